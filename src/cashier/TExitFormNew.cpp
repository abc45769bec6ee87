/*
 * Displays a guest's folio and runs the desk work on it: posting, deleting, splitting, settling,
 * transferring, checking out and printing. A room or invoice number leads to Display_Invoce, where
 * Load_Folio fills the scratch table and the folio; showFolio then fills the grids from that
 * table. Commands get the desk state, the folio and the texts of the boxes and answer with flags:
 * reshow rebuilds the display through B1Click, done allows the follow-up. Printing reads the
 * scratch table, the folio and some boxes, so these must still describe the same stay when it
 * starts.
 */
#include "cashier/TExitFormNew.h"

#include "cashier/TReturn.h"
#include "cashier/TTransfer_Form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

#include "cashier/CashierDb.h"
#include "cashier/CheckOut.h"
#include "cashier/DeskState.h"
#include "cashier/FolioCommands.h"
#include "cashier/FolioInvoices.h"
#include "cashier/FolioRules.h"
#include "core/Functions.h"
#include "core/HotelProfile.h"
#include "core/WindowRegistry.h"
#include "kit/GridCtrlDelete.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"
#include "printouts/TGuestCard.h"

TExitFormNew* ExitFormNew = nullptr;

namespace {

const QString kShowFirst = QStringLiteral("يجب عرض بيانات النزيل قبل الطباعة");
const QString kNoRoom = QStringLiteral("لا توجد غرفة بهذا الرقم");
const QString kBadTable = QStringLiteral("اسم الجدول المؤقت في ملف الاتصال غير صالح");

// A caption with its value close beside it, the pair kept apart from the
// next one, so a value never reads as the next caption's.
void captionBeside(QHBoxLayout* row, QLabel* caption, QLabel* value) {
    auto* pair = new QHBoxLayout;
    pair->setSpacing(6);
    pair->addWidget(caption);
    pair->addWidget(value);
    row->addLayout(pair);
    row->addSpacing(24);
}

// Folio lines moved to the split show red on yellow.
class FolioLineModel : public QueryModel {
  public:
    using QueryModel::QueryModel;
    QVariant data(const QModelIndex& index, int role) const override {
        // The mark is read from the lines_ query and not from a visible column, so the query has
        // to select flg. A marked line gets a red background with yellow text; other roles and
        // lines fall through to QueryModel.
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) &&
            text(index.row(), QStringLiteral("flg")) == QLatin1String("1"))
            return role == Qt::BackgroundRole ? QColor(Qt::red) : QColor(Qt::yellow);
        return QueryModel::data(index, role);
    }
};

QLineEdit* Box(QWidget* parent, bool readOnly = false) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(readOnly);
    return e;
}

// A preset for a companion window: texts of its named controls and values of
// its named properties, set when it is created.
WindowRegistry::Preset Texts(QList<QPair<QString, QVariant>> values) {
    // The list is captured by value, so the preset can run after the caller's values are gone. A
    // name that belongs to a QLineEdit anywhere in the window sets its text; a name without such
    // an edit is set as a property of the window. Combo boxes are therefore not reached by this
    // helper.
    return [values](QDialog& w) {
        for (const auto& [name, value] : values) {
            if (auto* e = w.findChild<QLineEdit*>(name))
                e->setText(value.toString());
            else
                w.setProperty(name.toLatin1().constData(), value);
        }
    };
}

// Without money up to nine digits are allowed, and 999999999 still fits an int. With money
// "1234.567" is accepted and "1.2345" is not. An empty box is valid in both cases, so callers have
// to test for it. The validator limits typing only; setText is not held back by it.
void DigitsOnly(QLineEdit* e, bool money = false) {
    e->setValidator(new QRegularExpressionValidator(
        // Amounts: at most three decimals, and no more whole digits than
        // the amount columns hold.
        QRegularExpression(money ? QStringLiteral("[0-9]{0,12}\\.?[0-9]{0,3}")
                                 : QStringLiteral("[0-9]{0,9}")),
        e));
}

}  // namespace

// The three queries are tied to the session's connection before the body runs, because the grid
// models built below keep pointers to them. The constructor loads no folio; it fills only the
// service lists.
TExitFormNew::TExitFormNew(Session& session, QWidget* owner)
    : QDialog(owner),
      lines_(&session.db()),
      summary_(&session.db()),
      splitRows_(&session.db()),
      session_(session) {
    setObjectName(QStringLiteral("ExitFormNew"));
    setWindowTitle(QStringLiteral("قائمة حساب نزيل"));
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    top->addLayout(head);
    // Columns are counted in pairs of caption and field. Pair col puts its caption in grid column
    // col * 2 and its field in the next one, and a span of n pairs covers n * 2 - 1 columns. The
    // guest's name, with span 3 at pair 0, thus takes columns 1 to 5, and the party, with span 2,
    // takes columns 1 to 3.
    auto add = [&](int row, int col, const QString& caption, QWidget* w, int span = 1) {
        head->addWidget(new QLabel(caption, this), row, col * 2);
        head->addWidget(w, row, col * 2 + 1, 1, span * 2 - 1);
        return w;
    };
    edtRoomNo = Box(this);
    // The property is true on the edits whose returnPressed is connected to a handler below
    // (edtRoomNo, edtInvNo and Edit6) and false on Edit4, which has no handler of its own.
    edtRoomNo->setProperty("ownEnter", true);
    edtInvNo = Box(this);
    edtInvNo->setProperty("ownEnter", true);
    DigitsOnly(edtInvNo);
    edtPF = Box(this, true);
    edtEnterDate = Box(this, true);
    edtEnterTime = Box(this, true);
    E3 = Box(this);
    E3->setMaxLength(1);
    E3->setText(QStringLiteral("0"));
    CB1 = new QComboBox(this);
    cb5 = new QComboBox(this);
    cb5->setEnabled(false);
    CB55 = new QComboBox(this);
    CB55->setEnabled(false);
    // A guest's whole name and his party's show: the boxes grow to the
    // stay's texts, and the window with them; the name has a row of its own
    // and the party the room of two fields.
    for (QComboBox* box : {CB1, cb5, CB55}) box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Edit3 = Box(this, true);
    Edit1 = Box(this, true);
    add(0, 0, QStringLiteral("رقم الغرفة"), edtRoomNo);
    add(0, 1, QStringLiteral("رقم الفاتورة"), edtInvNo);
    add(0, 2, QStringLiteral("رقم الملف"), edtPF);
    add(1, 0, QStringLiteral("النزيل"), CB1, 3);
    add(2, 0, QStringLiteral("الجهة"), cb5, 2);
    add(2, 2, QStringLiteral("رقم الجهة"), CB55);
    add(3, 0, QStringLiteral("تاريخ الوصول"), edtEnterDate);
    add(3, 1, QStringLiteral("وقت الوصول"), edtEnterTime);
    add(3, 2, QStringLiteral("ساعات التأخير"), E3);
    add(4, 0, QStringLiteral("رقم الماستر"), Edit3);
    add(4, 1, QStringLiteral("ملاحظات"), Edit1);

    DBGrid1 = new DbGrid(this);
    linesModel_ = new FolioLineModel(&lines_, this);
    linesModel_->addColumn(QStringLiteral("ر. العملية"), QStringLiteral("Sn"), 80);
    linesModel_->addColumn(QStringLiteral("التاريخ"), QStringLiteral("XDate"), 90);
    linesModel_->addColumn(QStringLiteral("الوقت"), QStringLiteral("XTime"), 70);
    linesModel_->addColumn(QStringLiteral("المستند"), QStringLiteral("DocNo"), 70);
    linesModel_->addColumn(QStringLiteral("البيــــان"), QStringLiteral("Clasify"), 180);
    linesModel_->addColumn(QStringLiteral("مدين"), QStringLiteral("Debit"), 90,
                           QueryModel::Format::Money);
    linesModel_->addColumn(QStringLiteral("دائن"), QStringLiteral("Credit"), 90,
                           QueryModel::Format::Money);
    DBGrid1->setQueryModel(linesModel_);
    DBGrid2 = new DbGrid(this);
    summaryModel_ = new QueryModel(&summary_, this);
    summaryModel_->addColumn(QStringLiteral("الخدمة"), QStringLiteral("Clasify"), 160);
    summaryModel_->addColumn(QStringLiteral("الاجمالي"), QStringLiteral("Total"), 90,
                             QueryModel::Format::Money);
    DBGrid2->setQueryModel(summaryModel_);
    auto* grids = new QHBoxLayout;
    grids->addWidget(DBGrid1, 3);
    grids->addWidget(DBGrid2, 1);
    top->addLayout(grids);
    GridCtrlDelete::Install(DBGrid1, session_);
    GridCtrlDelete::Install(DBGrid2, session_);

    auto* totals = new QHBoxLayout;
    DebitTot = new QLabel(this);
    CreditTot = new QLabel(this);
    L7 = new QLabel(this);
    captionBeside(totals, new QLabel(QStringLiteral("مدين"), this), DebitTot);
    captionBeside(totals, new QLabel(QStringLiteral("دائن"), this), CreditTot);
    captionBeside(totals, new QLabel(QStringLiteral("الرصيد"), this), L7);
    totals->addStretch(1);
    RGPrint = new QComboBox(this);
    // The positions carry meaning: 0 prints the accumulated invoice, 1 the detailed one, 2
    // nothing. showFolio, printFinal and B00Click test these numbers, so the order of the entries
    // must not change without them.
    RGPrint->addItems(
        {QStringLiteral("تجميعية"), QStringLiteral("تحليلـــة"), QStringLiteral("بدون طباعة")});
    RGPrint->setCurrentIndex(-1);
    totals->addWidget(RGPrint);
    top->addLayout(totals);

    auto* post = new QHBoxLayout;
    CCB1 = new QComboBox(this);
    CCB1->setEditable(true);
    CCB2 = new QComboBox(this);
    CCB2->setEditable(true);
    Edit4 = Box(this);
    Edit4->setProperty("ownEnter", false);
    DigitsOnly(Edit4);
    Edit6 = Box(this);
    Edit6->setProperty("ownEnter", true);
    DigitsOnly(Edit6, true);
    // Named as the postings' refusals name the field to return to.
    edtRoomNo->setObjectName(QStringLiteral("edtRoomNo"));
    CCB1->setObjectName(QStringLiteral("CCB1"));
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit6->setObjectName(QStringLiteral("Edit6"));
    // Only digits can be typed as a service code, since CodeBoxLeft converts the text to a number
    // for its lookups.
    CCB1->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), CCB1));
    BB2 = new QPushButton(QStringLiteral("تسجيل خدمة"), this);
    SpeedButton3 = new QPushButton(QStringLiteral("تخفيض%"), this);
    for (QWidget* w : {static_cast<QWidget*>(CCB1), static_cast<QWidget*>(CCB2),
                       static_cast<QWidget*>(Edit4), static_cast<QWidget*>(Edit6),
                       static_cast<QWidget*>(BB2), static_cast<QWidget*>(SpeedButton3)})
        post->addWidget(w);
    top->addLayout(post);

    auto* buttons = new QHBoxLayout;
    B1 = new QPushButton(QStringLiteral("عرض"), this);
    B4 = new QPushButton(QStringLiteral("مغادرة غرفة"), this);
    B9 = new QPushButton(QStringLiteral("مغادرة فاتورة - F8"), this);
    B7 = new QPushButton(QStringLiteral("نقل رصيد"), this);
    B00 = new QPushButton(QStringLiteral("مبدئية"), this);
    B3 = new QPushButton(QStringLiteral("اغلاق"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("تجزئـة الفاتورة"), this);
    for (QWidget* w :
         {static_cast<QWidget*>(B1), static_cast<QWidget*>(B4), static_cast<QWidget*>(B9),
          static_cast<QWidget*>(B7), static_cast<QWidget*>(B00), static_cast<QWidget*>(CheckBox1),
          static_cast<QWidget*>(B3)})
        buttons->addWidget(w);
    top->addLayout(buttons);
    // These act on a displayed folio. Display_Invoce enables B4, B7 and B00 after a successful
    // load, while B9 depends on the desk's canCloseInvoice and is set by FormActivate.
    for (QPushButton* b : {B4, B9, B7, B00}) b->setEnabled(false);

    SplitPanel = new QWidget(this);
    auto* sp = new QVBoxLayout(SplitPanel);
    DBGrid4 = new DbGrid(SplitPanel);
    splitModel_ = new QueryModel(&splitRows_, this);
    splitModel_->addColumn(QStringLiteral("التاريخ"), QStringLiteral("XDate"), 90);
    splitModel_->addColumn(QStringLiteral("المستند"), QStringLiteral("DocNo"), 70);
    splitModel_->addColumn(QStringLiteral("البيــــان"), QStringLiteral("Clasify"), 160);
    splitModel_->addColumn(QStringLiteral("مدين"), QStringLiteral("Debit"), 90,
                           QueryModel::Format::Money);
    splitModel_->addColumn(QStringLiteral("دائن"), QStringLiteral("Credit"), 90,
                           QueryModel::Format::Money);
    DBGrid4->setQueryModel(splitModel_);
    GridCtrlDelete::Install(DBGrid4, session_);
    sp->addWidget(DBGrid4);
    auto* st = new QHBoxLayout;
    SplitDebit = new QLabel(QStringLiteral("0.000"), SplitPanel);
    SplitCredit = new QLabel(QStringLiteral("0.000"), SplitPanel);
    SplitBalance = new QLabel(QStringLiteral("0.000"), SplitPanel);
    captionBeside(st, new QLabel(QStringLiteral("اجمالي المدين"), SplitPanel), SplitDebit);
    captionBeside(st, new QLabel(QStringLiteral("اجمالي الدائن"), SplitPanel), SplitCredit);
    captionBeside(st, new QLabel(QStringLiteral("الرصيد"), SplitPanel), SplitBalance);
    st->addStretch(1);
    sBitBtn3 = new QPushButton(QStringLiteral("تراجع"), SplitPanel);
    sBitBtn4 = new QPushButton(QStringLiteral("انشاء فاتورة خدمات"), SplitPanel);
    st->addWidget(sBitBtn4);
    st->addWidget(sBitBtn3);
    sp->addLayout(st);
    top->addWidget(SplitPanel);
    // Hidden until CheckBox1Click opens a split. DBGrid1DblClick tests this state, so a
    // double-click on a folio line does nothing while no split is open.
    SplitPanel->hide();

    PopupMenu1 = new QMenu(this);
    // Adds an entry with an object name and connects it to this window. fn may be a member
    // function or a lambda, which is why its type is left to auto.
    auto item = [this](QMenu* m, const QString& text, const char* name, auto fn) {
        QAction* a = m->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    item(PopupMenu1, QStringLiteral("مغادرة الغرفة"), "N1", &TExitFormNew::B4Click);
    item(PopupMenu1, QStringLiteral("مغادرة فاتورة فقط"), "N2", &TExitFormNew::B9Click);
    item(PopupMenu1, QStringLiteral("حذف خدمة"), "N7", &TExitFormNew::N7Click);
    item(PopupMenu1, QStringLiteral("ايصال استلام نقدية"), "N8", &TExitFormNew::CashReceipt);
    item(PopupMenu1, QStringLiteral("Room logfile"), "N9", &TExitFormNew::RoomLogClick);
    item(PopupMenu1, QStringLiteral("بحث عن حساب مؤقت"), "N10",
         [this] { WindowRegistry::Open(QStringLiteral("TMasters_Rep"), session_, this); });
    item(PopupMenu1, QStringLiteral("توزيع الغرف"), "N11", [this] {
        // openRack is supplied from outside this window; while it is not set, the entry does
        // nothing.
        if (openRack) openRack();
    });
    item(PopupMenu1, QStringLiteral("طباعة مطالبة للغرفة"), "N12",
         &TExitFormNew::PaymentRequestClick);
    item(PopupMenu1, QStringLiteral("اعادة المؤشر الى رقم الغرفة"), "N13",
         [this] { edtRoomNo->setFocus(); });
    item(PopupMenu1, QStringLiteral("اعادة المؤشر الى تسجيل الخدمة"), "N14",
         [this] { CCB1->setFocus(); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    BalanceMenu = new QMenu(this);
    item(BalanceMenu, QStringLiteral("تسديد القيمة المستحقة"), "Pay", &TExitFormNew::PayBack);
    item(BalanceMenu, QStringLiteral("تحصيل القيمة المستحقة"), "Collect", &TExitFormNew::Collect);
    item(BalanceMenu, QStringLiteral("تحويل القيمة للآجــــــــل"), "Defer", &TExitFormNew::Defer);
    L7->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(L7, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { BalanceMenu->popup(L7->mapToGlobal(p)); });
    L7->installEventFilter(this);
    // The balance takes no focus: its click and its menu have keys of their own.
    L7->setToolTip(QStringLiteral("تسديد أو تحصيل الرصيد (F6)، قائمة الرصيد (F7)"));
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
            &TExitFormNew::L7Click);
    connect(new QShortcut(QKeySequence(Qt::Key_F7), this), &QShortcut::activated, this,
            [this] { BalanceMenu->popup(L7->mapToGlobal(L7->rect().center())); });
    // Space on a line moves it into the split or back, as Enter and a
    // double-click do.
    DBGrid1->installEventFilter(this);
    DBGrid4->installEventFilter(this);

    connect(edtRoomNo, &QLineEdit::returnPressed, this, &TExitFormNew::RoomEnter);
    connect(edtInvNo, &QLineEdit::returnPressed, this, &TExitFormNew::InvoiceEnter);
    connect(Edit6, &QLineEdit::returnPressed, this, &TExitFormNew::BB2Click);
    connect(B1, &QPushButton::clicked, this, &TExitFormNew::B1Click);
    connect(B3, &QPushButton::clicked, this, &TExitFormNew::CloseClick);
    connect(B4, &QPushButton::clicked, this, &TExitFormNew::B4Click);
    connect(B9, &QPushButton::clicked, this, &TExitFormNew::B9Click);
    connect(B7, &QPushButton::clicked, this, &TExitFormNew::B7Click);
    connect(B00, &QPushButton::clicked, this, &TExitFormNew::B00Click);
    connect(BB2, &QPushButton::clicked, this, &TExitFormNew::BB2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TExitFormNew::SpeedButton3Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TExitFormNew::CheckBox1Click);
    connect(sBitBtn3, &QPushButton::clicked, this, &TExitFormNew::sBitBtn3Click);
    connect(sBitBtn4, &QPushButton::clicked, this, &TExitFormNew::sBitBtn4Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TExitFormNew::DBGrid1DblClick);
    connect(DBGrid4, &QAbstractItemView::doubleClicked, this, &TExitFormNew::DBGrid4DblClick);
    // The party boxes are disabled and follow the chosen guest by position. This holds because
    // NewLoad_Room_Tenant_Name_Agent adds one entry to each of the three boxes for each row it
    // reads.
    connect(CB1, &QComboBox::currentIndexChanged, this, [this](int i) {
        cb5->setCurrentIndex(i);
        CB55->setCurrentIndex(i);
    });
    // activated reports only a choice by the user, so the two boxes can set each other without a
    // loop. A typed code is matched to its name by CodeBoxLeft instead.
    connect(CCB1, &QComboBox::activated, this, [this](int i) { CCB2->setCurrentIndex(i); });
    connect(CCB2, &QComboBox::activated, this, [this](int i) { CCB1->setCurrentIndex(i); });
    Fill_Accounts_By_No(Db(), CCB1, CCB2);
    CCB1->setCurrentIndex(-1);
    CCB2->setCurrentIndex(-1);
    CCB1->installEventFilter(this);
    CCB2->installEventFilter(this);
    resize(1000, 700);
}

TExitFormNew::~TExitFormNew() = default;

// A table name cannot be bound as a parameter, so it is joined into the SQL text. An empty result
// means that the configured name is not usable, and B1Click, InvoiceEnter and Display_Invoce
// report that before touching the database.
QString TExitFormNew::scratch() const {
    return ScratchName(desk().scratchTable);
}

// Built from the same configured name as scratch, so both tables belong to the same desk. It is
// tested for empty in the same way before statements are built from it.
QString TExitFormNew::split() const {
    return SplitName(desk().scratchTable);
}

bool TExitFormNew::eventFilter(QObject* watched, QEvent* e) {
    if (watched == L7 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        L7Click();
    // Space counts only without Ctrl, Shift or Alt; the keypad flag is ignored. Returning true
    // keeps the key from the grid, which could otherwise use it for its own selection.
    if ((watched == DBGrid1 || watched == DBGrid4) && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space &&
        !(static_cast<QKeyEvent*>(e)->modifiers() & ~Qt::KeypadModifier)) {
        if (watched == DBGrid1)
            DBGrid1DblClick();
        else
            DBGrid4DblClick();
        return true;
    }
    // The code and name boxes are left when the focus goes to another
    // control of this window; a message box or the box's own list taking
    // the focus is no leaving. (Their edits never see the focus come or go:
    // the combo boxes hold it.)
    const bool left = e->type() == QEvent::FocusOut &&
                      static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
                      static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason;
    if (watched == CCB1 && left) CodeBoxLeft();
    // An empty name passes. A name that is not on the list, compared whole and with its case, is
    // reported and the choice in the code box is dropped, so no code stays selected beside an
    // unknown name.
    if (watched == CCB2 && left && !CCB2->currentText().isEmpty() &&
        CCB2->findText(CCB2->currentText()) < 0) {
        Messages::Error(QStringLiteral("لا توجد خدمة  بهذا الاسم"));
        CCB1->setCurrentIndex(-1);
    }
    if ((watched == CCB1 || watched == CCB2) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Moving the focus also makes the box lose it, so after Enter in the code box
            // CodeBoxLeft runs as well and may send the focus on to the amount.
            Edit4->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Runs at each activation of the window and not only at the first show, so the date, the invoice
// button and the focus are set again when the operator returns to it.
bool TExitFormNew::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

void TExitFormNew::closeEvent(QCloseEvent* e) {
    L7->clear();
    edtInvNo->clear();
    DebitTot->clear();
    CreditTot->clear();
    edtRoomNo->clear();
    // The queries are closed with the window, so it holds no open result set and its grids are
    // empty when it is shown again.
    closeQueries();
    QDialog::closeEvent(e);
}

void TExitFormNew::CloseClick() {
    folio.Public_GroupName.clear();
    close();
}

void TExitFormNew::FormActivate() {
    // A copy taken before the business date may change; only canCloseInvoice is read from it
    // afterwards. For hotels where FolioFormSetsToday holds, the date is set to the clock's day at
    // each activation.
    const DeskState desk = this->desk();
    if (FolioFormSetsToday(desk.session.hotelCode)) SetDeskBusinessDate(session_, Clock::Today());
    B9->setEnabled(desk.canCloseInvoice);
    edtRoomNo->setFocus();
}

void TExitFormNew::closeQueries() {
    lines_.Close();
    summary_.Close();
    // A model does not notice that its query was closed; refreshing makes the grids drop their
    // rows.
    linesModel_->refresh();
    summaryModel_->refresh();
}

void TExitFormNew::ClearWindow() {
    closeQueries();
    edtRoomNo->clear();
    CB1->clear();
    cb5->clear();
    CB55->clear();
    L7->clear();
    edtInvNo->clear();
    DebitTot->clear();
    CreditTot->clear();
    E3->setText(QStringLiteral("0"));
    Edit1->clear();
    Edit3->clear();
    edtPF->clear();
    // RmNo is saved around the reset of the folio, so the room last asked for survives the
    // clearing. A caller that wants it gone clears it afterwards, as RoomEnter does for an unknown
    // room.
    const QString room = RmNo;
    folio = Folio();
    RmNo = room;
    edtRoomNo->setFocus();
}

void TExitFormNew::RoomEnter() {
    const QString typed = edtRoomNo->text();
    if (typed.isEmpty()) return;
    // RoomForTyped may turn the typed text into another room number, depending on the hotel; an
    // empty answer is treated like an unknown room. The number may belong to a room or to a master
    // account, so it is refused only when neither knows it.
    const QString room = FolioRules::RoomForTyped(session_.hotelCode, typed);
    if (room.isEmpty() || (!Room_Exists(Db(), room) && !Is_Valid_MasterNo(Db(), room))) {
        Messages::Error(kNoRoom);
        ClearWindow();
        RmNo.clear();
        return;
    }
    if (Room_Vacant(Db(), room)) {
        Messages::Error(QStringLiteral("هذا الغرفة  شاغرة"));
        ClearWindow();
        return;
    }
    B1->setEnabled(true);
    B1->setFocus();
    B1Click();
}

// Shows the room in the box, and also serves as the redisplay after postings, deletions, payments
// and transfers, which makes their changes visible. With an empty room box it returns at once, so
// callers need not test for a displayed room first.
void TExitFormNew::B1Click() {
    if (edtRoomNo->text().isEmpty()) return;
    const QString room = FolioRules::RoomForTyped(session_.hotelCode, edtRoomNo->text());
    if (scratch().isEmpty()) {
        Messages::Error(kBadTable);
        return;
    }
    // The scratch table is emptied only after its name has been tested, since the name becomes
    // part of the statement. The desk's previous folio lines are gone from here on.
    db::Exec(session_.db(), QStringLiteral("Delete From ") + scratch());
    RmNo = room;
    Display_Invoce(Room_PF(Db(), room));
}

void TExitFormNew::InvoiceEnter() {
    const QString number = edtInvNo->text();
    if (number.isEmpty()) return;
    if (!Invoice_No_Exists(Db(), ToIntOrZero(number))) {
        Messages::Error(QStringLiteral("لا توجد فاتورة مقيمة بهذا الرقم"));
        return;
    }
    if (scratch().isEmpty()) {
        Messages::Error(kBadTable);
        return;
    }
    const QString room = Invoice_Room(Db(), ToIntOrZero(number));
    // The room box and RmNo are set before the display because Display_Invoce passes the box's
    // text to Load_Folio and keeps RmNo across the load. The folio itself is found through the
    // invoice's PF and not through the room.
    edtRoomNo->setText(room);
    RmNo = room;
    Display_Invoce(Invoice_PF(Db(), ToIntOrZero(number)));
}

void TExitFormNew::NewLoad_Room_Tenant_Name_Agent(int PF, QComboBox* AgnID, QComboBox* LB1,
                                                  QComboBox* LB2) {
    db::Query q(&session_.db());
    // The join leaves out guests whose AgencyID has no row in agency_info. The rows come with the
    // highest GStatus first, and that first guest is the one selected below.
    db::Prepare(q,
                QStringLiteral("select GStatus,TenantN, AgencyID, agency_info.Agency From tenantd, "
                               "agency_info Where PF= :X1 and tenantd.AgencyID=agency_info.ID "
                               "ORDER BY GStatus desc"),
                {{QStringLiteral("X1"), PF}});
    q.Open();
    // Adding the first entry to an empty combo box selects it and fires currentIndexChanged, which
    // would move the party boxes in the middle of the filling. The guest box is silenced and the
    // three positions are set by hand at the end.
    const QSignalBlocker block(LB2);
    AgnID->clear();
    LB1->clear();
    LB2->clear();
    for (q.First(); !q.Eof(); q.Next()) {
        AgnID->addItem(q.FieldByName(QStringLiteral("AgencyID")).AsString());
        LB1->addItem(q.FieldByName(QStringLiteral("Agency")).AsString());
        LB2->addItem(q.FieldByName(QStringLiteral("TenantN")).AsString());
    }
    AgnID->setCurrentIndex(AgnID->count() ? 0 : -1);
    LB1->setCurrentIndex(LB1->count() ? 0 : -1);
    LB2->setCurrentIndex(LB2->count() ? 0 : -1);
}

// Replaces the whole display by the folio of ProPF. The boxes are emptied first, so nothing of the
// previous stay remains beside the new one, then Load_Folio fills the scratch table and the
// header, and the guests and grids follow. The room box must already hold the room, because it is
// passed to the load.
void TExitFormNew::Display_Invoce(int ProPF) {
    if (scratch().isEmpty()) {
        Messages::Error(kBadTable);
        return;
    }
    // Kept aside because the folio is replaced as a whole by the load; RmNo is put back directly
    // after it.
    const QString room = RmNo;
    L7->clear();
    edtInvNo->clear();
    Edit1->clear();
    Edit3->clear();
    E3->setText(QStringLiteral("0"));
    DebitTot->clear();
    CreditTot->clear();
    edtEnterDate->clear();
    edtEnterTime->clear();
    folio = Load_Folio(session_, scratch(), ProPF, edtRoomNo->text());
    RmNo = room;
    // Without a stay the grids and guest boxes are emptied, the invoice box shows 000000 and the
    // four folio buttons are switched off, so none of them can be pressed for a folio that is not
    // there.
    if (!folio.loaded) {
        Messages::Info(QStringLiteral("لا يوجد نزيل بهذه الغرفة"));
        closeQueries();
        CB1->clear();
        cb5->clear();
        CB55->clear();
        folio.GenNoPrint = false;
        edtRoomNo->setFocus();
        for (QPushButton* b : {B4, B9, B7, B00}) b->setEnabled(false);
        edtInvNo->setText(QStringLiteral("000000"));
        edtPF->clear();
        return;
    }
    edtEnterDate->setText(folio.GenEnterDate);
    edtEnterTime->setText(folio.GenEnterTime);
    Edit3->setText(folio.accountBox);
    edtInvNo->setText(folio.invoiceBox);
    // The boxes go in as number, party and guest, in that order. The guest box comes last because
    // it is the one whose signal is blocked while the lists are filled.
    NewLoad_Room_Tenant_Name_Agent(ProPF, CB55, cb5, CB1);
    edtPF->setText(QString::number(folio.GenPF));
    Edit1->setText(folio.guestNotes);
    for (QPushButton* b : {B4, B7, B00}) b->setEnabled(true);
    showFolio();
}

void TExitFormNew::showFolio() {
    CreditTot->setText(MoneyText(folio.CreditSide));
    DebitTot->setText(MoneyText(folio.DebitSide));
    // Only the colour tells the direction, since the label shows the amount without its sign: a
    // balance of -25.500 appears as 25.500 in green, and the same amount above zero in red. Code
    // that needs the direction compares the credit and debit totals, as L7Click does.
    const Money b = folio.BalanceSide;
    QString colour = QStringLiteral("black");
    if (b > Money()) colour = QStringLiteral("red");
    if (b < Money()) colour = QStringLiteral("green");
    L7->setText(MoneyText(b < Money() ? -b : b));
    L7->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    summary_.Close();
    // One row for each service. Total adds both sides, so a service with debits of 40 and 10 and
    // no credit shows 50.
    db::Prepare(summary_, QStringLiteral("SELECT AccNo, EClasify , Clasify ,Sum(Credit) as credit,"
                                         "Sum(Debit) as debit,Sum(Credit)+Sum(Debit)  as Total "
                                         "FROM ") +
                              scratch() +
                              QStringLiteral(" Group By AccNo, EClasify ,Clasify Order By AccNo"));
    summary_.Open();
    lines_.Close();
    // flg is selected for the colouring of split lines although it has no column, and AccNo for
    // the delete and split commands. sn comes last in the order to settle lines of the same date
    // and time.
    db::Prepare(lines_, QStringLiteral("SELECT Sn, AccNo, XDate, XTime, DocNo, Clasify, EClasify, "
                                       "Credit, Debit, flg FROM ") +
                            scratch() + QStringLiteral(" Order By XDate, XTime, sn "));
    lines_.Open();
    summaryModel_->refresh();
    linesModel_->refresh();
    // A folio marked GenNoPrint is fixed on the entry that prints nothing, and the box is locked.
    // Otherwise the choice goes back to the accumulated invoice at each display, whatever was
    // chosen before.
    if (folio.GenNoPrint) {
        RGPrint->setCurrentIndex(2);
        RGPrint->setEnabled(false);
    } else {
        RGPrint->setCurrentIndex(0);
        RGPrint->setEnabled(true);
    }
}

// Takes the texts as they stand on the screen. The check-outs call it before anything else,
// because a redisplay or ClearWindow changes the boxes and the printing afterwards needs the old
// values.
FolioBoxes TExitFormNew::boxes() const {
    FolioBoxes b;
    b.roomBox = edtRoomNo->text();
    b.invoiceBox = edtInvNo->text();
    b.folioBox = edtPF->text();
    b.lateHour = E3->text();
    b.debitTot = DebitTot->text();
    b.creditTot = CreditTot->text();
    b.printType = RGPrint->currentIndex();
    return b;
}

// Types other than 0 and 1 print nothing; that covers "no printing" (2) and no choice (-1).
void TExitFormNew::printFinal(int type, const QString& invoice, bool temporaryAccount) {
    if (type == 0) Print_English_Accumulated_Invoice(invoice);
    if (type == 1) printArabic(invoice, temporaryAccount);
}

void TExitFormNew::B4Click() {
    const FolioBoxes b = boxes();
    const Folio shown = folio;
    // Asked before the check-out, so the answer describes the account as it stood while it was
    // displayed. It matters only to the detailed invoice, so the database is not asked for the
    // other types.
    const bool temporary = b.printType == 1 && Is_Open_MasterNo(Db(), b.roomBox);
    const CheckOutResult r = Room_Check_Out(desk(), folio, b);
    if (r.focus == QLatin1String("RGPrint")) RGPrint->setFocus();
    if (r.reshow) B1Click();
    // Focus and redisplay are handled first because they can also accompany a check-out that did
    // not go through.
    if (!r.done) return;
    for (const QString& n : r.notices) Messages::Warning(n);
    ClearWindow();
    // The invoice prints from the scratch table of the last display.
    const Folio current = folio;
    folio = shown;
    // The print routines read the invoice, PF and room boxes for the operation log, so these are
    // put back beside the folio after the clearing. ClearWindow only closed the queries; the rows
    // of the scratch table are still there to print.
    edtInvNo->setText(b.invoiceBox);
    edtPF->setText(b.folioBox);
    edtRoomNo->setText(b.roomBox);
    printFinal(b.printType, b.invoiceBox, temporary);
    folio = current;
    ClearWindow();
}

void TExitFormNew::B9Click() {
    // The popup menu entry N2 calls this method directly and is not disabled with the button, so
    // the button's state is tested here.
    if (!B9->isEnabled()) return;
    const FolioBoxes b = boxes();
    const Folio shown = folio;
    const bool temporary = b.printType == 1 && Is_Open_MasterNo(Db(), b.roomBox);
    const CheckOutResult r = Invoice_Check_Out(desk(), folio, b, this);
    // A negative id means that no operator was confirmed, and the one remembered so far stays.
    if (r.confirmedOperatorId >= 0) confirmedOperatorId = r.confirmedOperatorId;
    if (r.focus == QLatin1String("RGPrint")) RGPrint->setFocus();
    if (r.reshow) B1Click();
    if (!r.done) return;
    // The folio was passed to the check-out, so the displayed one is put back before printing. The
    // boxes have not been cleared on this path and need no restoring.
    folio = shown;
    printFinal(b.printType, b.invoiceBox, temporary);
    ClearWindow();
}

PostingEntry TExitFormNew::posting() const {
    PostingEntry e;
    e.code = CCB1->currentText();
    e.name = CCB2->currentText();
    e.docNo = Edit4->text();
    e.amount = Edit6->text();
    e.roomBox = edtRoomNo->text();
    e.invoiceBox = edtInvNo->text();
    e.folioBox = edtPF->text();
    return e;
}

// The redisplay comes first so the new line and balance appear. Edit4 is unlocked because
// CodeBoxLeft may have made it read-only for the last code, and the focus ends in the code box,
// ready for the next posting.
void TExitFormNew::afterPosting() {
    B1Click();
    CCB1->setCurrentIndex(-1);
    CCB1->setEditText(QString());
    CCB2->setCurrentIndex(-1);
    CCB2->setEditText(QString());
    Edit4->clear();
    Edit4->setReadOnly(false);
    Edit6->clear();
    CCB1->setFocus();
}

void TExitFormNew::BB2Click() {
    const CommandResult r = Post_Direct(desk(), folio, posting());
    if (r.reshow) B1Click();
    if (!r.done) {
        // The answer names the field to return to by its object name, which is why the constructor
        // names edtRoomNo, CCB1, Edit4 and Edit6. The entry itself stays in the boxes for
        // correction.
        if (QWidget* w = findChild<QWidget*>(r.focus)) w->setFocus();
        return;
    }
    if (!r.notice.isEmpty()) Messages::Info(r.notice);
    afterPosting();
}

void TExitFormNew::SpeedButton3Click() {
    const CommandResult r = Post_Percentage(desk(), folio, posting());
    if (r.reshow) B1Click();
    // A reduction that was not made leaves the entry in the boxes; only a finished one clears them
    // through afterPosting.
    if (r.done) afterPosting();
}

void TExitFormNew::CodeBoxLeft() {
    const QString code = CCB1->currentText();
    if (code.isEmpty()) return;
    CCB2->setEditText(Account_Name(Db(), code.toInt()));
    // Unlocked first, because the code left before this one may have locked the document number.
    Edit4->setReadOnly(false);
    // Codes 54 and 55 get a proposed number even where receipt numbers are typed by hand, and it
    // stays editable. Another code, such as 12, gets a locked number where numbering is automatic;
    // with manual numbers its document box is left to the operator and the focus is not moved to
    // the amount.
    const bool transfer = code == QLatin1String("54") || code == QLatin1String("55");
    if (!desk().manualReceiptNumbers || transfer) {
        Edit4->setText(Peek_Voucher_No(Db(), code.toInt()));
        if (!transfer) Edit4->setReadOnly(true);
        Edit6->setFocus();
    }
}

void TExitFormNew::N7Click() {
    const int row = DBGrid1->currentRow();
    if (row < 0 || lines_.IsEmpty()) return;
    FolioLine line;
    // Grid rows count from 0 and records from 1, so row 0 is record 1. The query is moved to that
    // record and the fields below are read from it.
    lines_.setRecNo(row + 1);
    line.sn = int(lines_.FieldByName(QStringLiteral("Sn")).AsInteger());
    line.code = int(lines_.FieldByName(QStringLiteral("AccNo")).AsInteger());
    line.date = lines_.FieldByName(QStringLiteral("XDate")).AsDate();
    line.name = lines_.FieldByName(QStringLiteral("Clasify")).AsString();
    line.docNo = lines_.FieldByName(QStringLiteral("DocNo")).AsString();
    line.debit = Format_Money(lines_.FieldByName(QStringLiteral("Debit")).AsMoney());
    line.credit = Format_Money(lines_.FieldByName(QStringLiteral("Credit")).AsMoney());
    const CommandResult r = Delete_Folio_Line(desk(), folio, line, edtRoomNo->text());
    // Redisplayed after a deletion and also when the command asks for it; a refusal without that
    // request leaves the display as it is.
    if (r.done || r.reshow) B1Click();
}

void TExitFormNew::splitTotals() {
    db::Query q(&session_.db());
    // The database adds up the split table, so the labels match its rows. The balance is credit
    // minus debit: with 30 in debits and 10 in credits it comes to -20.
    db::Prepare(q, QStringLiteral("Select Sum(debit) as debit, sum(Credit) as credit, "
                                  "Sum(Credit)-Sum(Debit) as Balance from ") +
                       split());
    q.Open();
    SplitDebit->setText(MoneyText(q.FieldByName(QStringLiteral("debit")).AsMoney()));
    SplitCredit->setText(MoneyText(q.FieldByName(QStringLiteral("credit")).AsMoney()));
    SplitBalance->setText(MoneyText(q.FieldByName(QStringLiteral("Balance")).AsMoney()));
}

void TExitFormNew::CheckBox1Click() {
    // The check box works like a button and is unchecked at once. setChecked does not fire
    // clicked, so this method is not called again by it.
    CheckBox1->setChecked(false);
    if (split().isEmpty()) {
        Messages::Error(kBadTable);
        return;
    }
    // A split starts empty, so ticking the box again while one is open throws away the lines
    // chosen so far.
    db::Exec(session_.db(), QStringLiteral("Delete from ") + split());
    for (QLabel* l : {SplitDebit, SplitCredit, SplitBalance}) l->setText(QStringLiteral("0.000"));
    splitRows_.Close();
    // Prepared once here; moving a line in or out later only closes and opens the query again to
    // read the new rows.
    db::Prepare(splitRows_, QStringLiteral("Select * from ") + split());
    splitRows_.Open();
    splitModel_->refresh();
    SplitPanel->show();
}

void TExitFormNew::DBGrid1DblClick() {
    const int row = DBGrid1->currentRow();
    if (row < 0 || lines_.IsEmpty() || SplitPanel->isHidden() || split().isEmpty()) return;
    lines_.setRecNo(row + 1);
    const int code = int(lines_.FieldByName(QStringLiteral("AccNo")).AsInteger());
    // Lines with code 1 or 50 are passed over without a message and stay on the folio.
    if (code == 1 || code == 50) return;
    // A receipt, a value transfer or a refund stays with its document's row.
    if (Carries_Money_Row(code)) {
        Messages::Error(kMoneyLineStays);
        return;
    }
    const int sn = int(lines_.FieldByName(QStringLiteral("Sn")).AsInteger());
    db::Connection& c = session_.db();
    // sn identifies a line in both tables, so a line already copied is recognised by it and cannot
    // be counted twice in the split totals.
    if (db::Exists(
            c, QStringLiteral("Select xdate from ") + split() + QStringLiteral(" where sn= :x1 "),
            {{QStringLiteral("x1"), sn}})) {
        Messages::Error(QStringLiteral("تم نقل اختيار هذه الخدمة سابقاً"));
        return;
    }
    db::Exec(c,
             QStringLiteral("insert into ") + split() +
                 QStringLiteral(" (sn, AccNo, Clasify , EClasify ,Docno, xdate, Credit, debit) "
                                "Values (:x0, :x1, :x2, :x3, :x4, :x5, :x7, :x8) "),
             {{QStringLiteral("x0"), sn},
              {QStringLiteral("x1"), code},
              {QStringLiteral("x2"), lines_.FieldByName(QStringLiteral("Clasify")).AsString()},
              {QStringLiteral("x3"), lines_.FieldByName(QStringLiteral("EClasify")).AsString()},
              {QStringLiteral("x4"), lines_.FieldByName(QStringLiteral("DocNo")).AsString()},
              {QStringLiteral("x5"), lines_.FieldByName(QStringLiteral("XDate")).AsDate()},
              {QStringLiteral("x7"), lines_.FieldByName(QStringLiteral("Credit")).AsMoney()},
              {QStringLiteral("x8"), lines_.FieldByName(QStringLiteral("Debit")).AsMoney()}});
    splitTotals();
    splitRows_.Close();
    splitRows_.Open();
    splitModel_->refresh();
    // The copied line stays in the scratch table and is only marked. The lines query is opened
    // again afterwards because the colouring reads flg from its result.
    db::Exec(c, QStringLiteral("update ") + scratch() + QStringLiteral(" set flg=1 where sn= :x1"),
             {{QStringLiteral("x1"), sn}});
    lines_.Close();
    lines_.Open();
    linesModel_->refresh();
}

void TExitFormNew::DBGrid4DblClick() {
    const int row = DBGrid4->currentRow();
    if (row < 0 || splitRows_.IsEmpty()) return;
    splitRows_.setRecNo(row + 1);
    db::Exec(session_.db(),
             QStringLiteral("Delete from ") + split() + QStringLiteral(" where sn= :x1"),
             {{QStringLiteral("x1"), splitRows_.FieldByName(QStringLiteral("sn")).AsInteger()}});
    splitRows_.Close();
    splitRows_.Open();
    splitModel_->refresh();
}

// Gives up the split, and also closes the panel after sBitBtn4Click has made its invoice. Without
// a usable table name the database steps are left out, but the panel is still reset and hidden.
void TExitFormNew::sBitBtn3Click() {
    CheckBox1->setChecked(false);
    if (!split().isEmpty()) db::Exec(session_.db(), QStringLiteral("Delete from ") + split());
    for (QLabel* l : {SplitDebit, SplitCredit, SplitBalance}) l->setText(QStringLiteral("0.000"));
    splitRows_.Close();
    if (!split().isEmpty()) {
        db::Prepare(splitRows_, QStringLiteral("Select * from ") + split());
        splitRows_.Open();
    }
    splitModel_->refresh();
    SplitPanel->hide();
}

void TExitFormNew::sBitBtn4Click() {
    if (split().isEmpty()) {
        Messages::Error(kBadTable);
        return;
    }
    const CommandResult r = Make_Services_Invoice(desk(), folio, split(), edtInvNo->text());
    // When the command asks for a redisplay, the split is dropped together with it, since its
    // lines were copied from a display that is being replaced.
    if (r.reshow) {
        sBitBtn3Click();
        B1Click();
    }
    if (!r.done) {
        if (r.focus == QLatin1String("edtRoomNo")) edtRoomNo->setFocus();
        return;
    }
    // After success the window switches to the new account: the split is cleared, the scratch
    // table emptied, and the number from the answer becomes the room box and RmNo before its folio
    // is looked up by Room_PF.
    sBitBtn3Click();
    db::Exec(session_.db(), QStringLiteral("Delete From ") + scratch());
    const QString account = QString::number(r.number);
    edtRoomNo->setText(account);
    RmNo = account;
    Display_Invoce(Room_PF(Db(), account));
}

void TExitFormNew::Print_English_Accumulated_Invoice(const QString& INVNO) {
    // The operation is registered before the report is built, under the folio's own room number
    // and the texts of the invoice and PF boxes.
    Register_Operation(session(), QStringLiteral("طباعة فاتورة تجميعية"), edtInvNo->text(),
                       folio.GenRoomNo, ToIntOrZero(edtPF->text()));
    InvoiceHeader h;
    h.invoiceText = INVNO;
    h.partyId = folio.partyId();
    Report r = English_Accumulated_Invoice(session_, scratch(), folio, h);
    r.Preview(this);
}

void TExitFormNew::Print_Proforma_Arabic(const QString& INVNO) {
    // A proforma is printed while the stay is still displayed, so the account can be asked about
    // at this moment; the check-outs ask beforehand and call printArabic directly.
    printArabic(INVNO, Is_Open_MasterNo(Db(), edtRoomNo->text()));
}

void TExitFormNew::printArabic(const QString& INVNO, bool temporaryAccount) {
    // With an empty scratch table there is nothing to print, and the method ends without a preview
    // and without registering an operation.
    if (!db::Exists(session_.db(), QStringLiteral("SELECT Sn FROM ") + scratch())) return;
    InvoiceHeader h;
    h.invoiceText = INVNO;
    h.partyId = folio.partyId();
    h.accountBox = Edit3->text();
    h.temporaryAccount = temporaryAccount;
    Report r = Proforma_Arabic(session_, scratch(), folio, h);
    r.Preview(this);
    Register_Operation(session(), QStringLiteral("طباعة فاتورة مبدئية"), edtInvNo->text(),
                       edtRoomNo->text(), ToIntOrZero(edtPF->text()));
}

void TExitFormNew::B00Click() {
    // The party box is filled by the display, so an empty one means that no guest has been shown
    // yet.
    if (cb5->count() == 0) {
        Messages::Info(kShowFirst);
        return;
    }
    if (RGPrint->currentIndex() < 0) {
        Messages::Info(QStringLiteral("يجب تحديد نوع الطباعة تحليلة أو تجميعية"));
        RGPrint->setFocus();
        return;
    }
    // The header carries a word in place of an invoice number, because a proforma is not a
    // numbered invoice. With "no printing" chosen neither line applies and nothing happens.
    if (RGPrint->currentIndex() == 0) Print_English_Accumulated_Invoice(QStringLiteral("Proforma"));
    if (RGPrint->currentIndex() == 1) Print_Proforma_Arabic(QStringLiteral("مبدئية"));
}

void TExitFormNew::L7Click() {
    // Both totals are empty only while no folio is displayed, and then there is nothing to settle.
    if (CreditTot->text().isEmpty() && DebitTot->text().isEmpty()) return;
    const Money credit = Money::parse(CreditTot->text());
    const Money debit = Money::parse(DebitTot->text());
    // The balance label has no sign, so the direction comes from the totals: credits of 150.000
    // against debits of 120.000 lead to a repayment of 30.000. Equal totals open neither window,
    // but the folio is still redisplayed.
    if (credit > debit) PayBack();
    if (credit < debit) Collect();
    B1Click();
}

void TExitFormNew::PayBack() {
    // The balance menu calls this directly, without the comparison in L7Click, so the direction is
    // tested here too. Collect does the same for the opposite case.
    if (!(Money::parse(CreditTot->text()) > Money::parse(DebitTot->text()))) return;
    B4->setDefault(false);
    const QString room = edtRoomNo->text(), guest = CB1->currentText(), due = L7->text();
    // The texts are copied into the preset, so it does not depend on the boxes staying unchanged.
    // Texts is not used because the guest goes into an editable combo box, which that helper does
    // not fill. The cast requires that the registry creates a TReturn under this name.
    WindowRegistry::Open(QStringLiteral("TReturn"), session(), this, [=](QDialog& d) {
        auto& w = static_cast<TReturn&>(d);
        w.E1->setText(room);
        w.E3->setEditText(guest);
        w.E4->setText(due);
    });
}

void TExitFormNew::Collect() {
    if (!(Money::parse(CreditTot->text()) < Money::parse(DebitTot->text()))) return;
    B4->setDefault(false);
    WindowRegistry::Open(QStringLiteral("TRecepitForm"), session(), this,
                         Texts({{QStringLiteral("edtRoomNo"), edtRoomNo->text()},
                                {QStringLiteral("EE4"), L7->text()}}));
}

void TExitFormNew::Defer() {
    L7->setText(QStringLiteral("0.000"));
}

void TExitFormNew::CashReceipt() {
    WindowRegistry::Open(QStringLiteral("TRecepitForm"), session(), this,
                         Texts({{QStringLiteral("Who_Call_Me"), 0}}));
    if (!edtRoomNo->text().isEmpty()) B1Click();
}

void TExitFormNew::B7Click() {
    // Tested before anything is read from the window, so no transfer can be started from here
    // while the night audit blocks the desk.
    if (NightAuditBlocks(session_)) {
        Messages::Error(kNightAudit);
        return;
    }
    // An empty label means that no folio is shown, and "0.000" that there is no balance to move.
    if (L7->text().isEmpty() || L7->text() == QLatin1String("0.000")) return;
    const auto texts = Texts({{QStringLiteral("E2"), CB1->currentText()},
                              {QStringLiteral("E1"), edtRoomNo->text()},
                              {QStringLiteral("E6"), Format_Money(Money::parse(L7->text()))},
                              {QStringLiteral("Edit2"), edtInvNo->text()},
                              {QStringLiteral("Mony"), Format_Money(folio.BalanceTotParam)}});
    // The lines as displayed travel with the amount, so the transfer window works with what the
    // operator saw. They are no text or property, so the preset first applies the texts and then
    // sets them on the form itself.
    const OpenLines shown = folio.shownLines;
    WindowRegistry::Open(QStringLiteral("TTransfer_Form"), session(), this, [=](QDialog& d) {
        texts(d);
        auto& w = static_cast<TTransfer_Form&>(d);
        w.shownLines = shown;
    });
    B1Click();
}

void TExitFormNew::RoomLogClick() {
    const QString room = edtRoomNo->text();
    if (room.isEmpty()) return;
    // The box may hold a room or a master account number, so the text is refused only when it is
    // neither, as in RoomEnter.
    if (!Room_Exists(Db(), room) && !Is_Valid_MasterNo(Db(), room)) {
        Messages::Error(kNoRoom);
        return;
    }
    // The log starts from the displayed stay's arrival.
    WindowRegistry::Open(
        QStringLiteral("TRoomLog"), session(), this,
        Texts({{QStringLiteral("RoomNo"), room},
               {QStringLiteral("EnterD"),
                QDate::fromString(folio.GenEnterDate, QStringLiteral("dd/MM/yyyy"))}}));
}

void TExitFormNew::PaymentRequestClick() {
    if (edtRoomNo->text().isEmpty() || CB1->currentText().isEmpty()) return;
    TGuestCard card(session_.printing, this);
    card.QRLabel187 = session_.printing.hotelName;
    card.QRImage = session_.printing.logo;
    // The card has three sets of fields, A, E and F, and each receives the same room, guest and
    // balance. The balance is the label's text and so carries no sign.
    card.A1 = card.E1 = card.F1 = edtRoomNo->text();
    card.A2 = card.E2 = card.F2 = CB1->currentText();
    card.A3 = card.E3 = card.F3 = L7->text();
    card.PreviewPaymentRequest();
}
