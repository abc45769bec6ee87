/*
 * Collects a guest's details, checks the room and hands both to Check_In_Guest. Focus and key
 * events caught in eventFilter drive most of it: entering a field may load its list, leaving it
 * checks the value or fills its partner, and Enter runs the field's own action or moves along
 * focusOrder_. Enter in the room field enables the name and the save once the room passes, and
 * RmNo holds the room last checked. After a save the pane beside the fields keeps that guest's
 * invoice and party, from which btnsaveClick adds service limits.
 */
#include "reception/TApplicationForm.h"

#include "core/WindowRegistry.h"
#include "kit/GridCtrlDelete.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <memory>

#include "core/Functions.h"
#include "core/HotelProfile.h"
#include "kit/Controls.h"
#include "kit/DecimalField.h"
#include "platform/AppErrors.h"
#include "platform/Clock.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/PagedQueryModel.h"
#include "printouts/TGuestCard.h"
#include "reception/LimitPane.h"
#include "reception/ServiceLimits.h"
#include "reception/SimilarNames.h"
#include "reception/TComp_Rep2.h"
#include "reception/TMasters_Rep.h"
#include "reception/TMesg.h"
#include "reception/TName_Rep.h"
#include "reception/TNations.h"
#include "reception/TReserv_Date_Rep.h"

TApplicationForm* ApplicationForm = nullptr;

namespace {

using Kit::DigitsOnly;
using Kit::Unselect;

// Rows of the similar-names list read at a time (a few screens of its grid).
constexpr int kSimilarPageRows = 30;

const QString kNoRoom = QStringLiteral("لا توجد غرفة بهذا الرقم");
const QString kRoomNotReady = QStringLiteral("هذه الغرفة غير جاهزة، يجب تغيير حالة الغرفة");
const QString kNoParty = QStringLiteral("لا توجد جهة بهذا الاسم");
const QString kNoNation = QStringLiteral("لا توجد جنسية بهذا الاسم");
const QString kNoAccount = QStringLiteral("لا يوجد حساب مؤقت بهذا الرقم");
// These two texts are the items of RG1 in this order, are compared with the Gender of a found
// guest and are handed to Check_In_Guest. A change here affects all three uses.
const QString kMale = QStringLiteral("ذكر");
const QString kFemale = QStringLiteral("انثى");

// Pads with zeros on the left, so 42 becomes 000042. Six is a minimum width: a longer number is
// shown whole.
QString SixDigits(int n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// Empties a box that was empty before a filler ran: the filler's first item
// must not turn up as the field's text.
template <class Fill>
void FillKeepingText(QComboBox* c, Fill fill) {
    const QString text = c->currentText();
    fill();
    // The index is set before the text because choosing an index replaces the text of the box. A
    // text missing from the new list ends with index -1 but still shows.
    c->setCurrentIndex(c->findText(text, Qt::MatchExactly));
    c->setEditText(text);
}

// Qt reports the main key as Key_Return and the one on the keypad as Key_Enter.
bool IsEnter(QKeyEvent* k) {
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

}  // namespace

TApplicationForm::TApplicationForm(Session& session, QWidget* owner)
    : DocumentForm(session, owner, "ApplicationForm", QStringLiteral("نموذج تسكين")),
      similarQuery_(&session.db()) {
    // The form moves the focus along its own chain on Enter.
    setProperty("ownEnter", true);
    buildControls();
    buildPopup();
}

// Makes the controls first, then the layout, the limit pane and the focus order, and links the
// signals at the end. The focus order and the event filters take controls that must already exist,
// so a new field has to be created above them.
void TApplicationForm::buildControls() {
    e3 = Kit::NewEdit(this, "e3");
    // The pattern also matches empty text, so the field can be cleared. Small letters are accepted
    // here and raised by e3Exit.
    e3->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), e3));
    InvNoLabel = new QLabel(QStringLiteral("000000"), this);
    InvNoLabel->setObjectName(QStringLiteral("InvNoLabel"));
    InvNoLabel->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    Edit3 = Kit::NewEdit(this, "Edit3");
    e1 = Kit::NewEdit(this, "e1", 45);
    CB11 = Kit::NewCombo(this, "CB11");
    DigitsOnly(CB11->lineEdit());
    CB11->setMaximumWidth(70);
    CB1 = Kit::NewCombo(this, "CB1");
    RG1 = Kit::NewCombo(this, "RG1");
    RG1->addItems({kMale, kFemale});
    edtMotherName = Kit::NewEdit(this, "edtMotherName", 30);
    edtMotherName->setPlaceholderText(QStringLiteral("اسم الام هنا"));
    DTP3 = Kit::NewDate(this, "DTP3", Kit::DateKind::Birth);
    e2 = Kit::NewEdit(this, "e2", 15);
    Edit9 = Kit::NewEdit(this, "Edit9", 15);
    E8 = Kit::NewCombo(this, "E8", 20);
    E7 = Kit::NewCombo(this, "E7", 25);
    Edit1 = Kit::NewCombo(this, "Edit1", 25);
    ED9 = Kit::NewCombo(this, "ED9", 20);
    Edit5 = Kit::NewEdit(this, "Edit5", 40);
    // An e-mail address is written left to right, even among the Arabic fields.
    Edit5->setLayoutDirection(Qt::LeftToRight);
    E9 = Kit::NewCombo(this, "E9", 45);
    Edit8 = Kit::NewEdit(this, "Edit8", 40);
    edtphone = Kit::NewEdit(this, "edtphone", 30);
    DT1 = Kit::NewDate(this, "DT1");
    // The arrival date and time are set by code, so both boxes are read-only and take no focus.
    // DT1 is also the day from which fieldLeft counts the length of stay.
    DT1->setReadOnly(true);
    DT1->setCalendarPopup(false);
    DT1->setFocusPolicy(Qt::NoFocus);
    DTP2 = Kit::NewTime(this, "DTP2", QStringLiteral("hh:mm:ss AP"));
    DTP2->setReadOnly(true);
    DTP2->setFocusPolicy(Qt::NoFocus);
    edt1 = Kit::NewEdit(this, "edt1");
    DigitsOnly(edt1);
    edt1->setMaximumWidth(50);
    DTP4 = Kit::NewDate(this, "DTP4");
    CCBB1 = new QComboBox(this);
    CCBB1->setObjectName(QStringLiteral("CCBB1"));
    CCBB1->addItems({QStringLiteral("نزلاء"), QStringLiteral("ادارة الفندق")});
    // No guest type is chosen at first. Entry passes the index on, so -1 tells the check-in that
    // none was picked.
    CCBB1->setCurrentIndex(-1);
    E66 = Kit::NewCombo(this, "E66");
    DigitsOnly(E66->lineEdit());
    E66->setMaximumWidth(90);
    E6 = Kit::NewCombo(this, "E6");
    Edit6 = Kit::NewEdit(this, "Edit6");
    DigitsOnly(Edit6);
    Edit2 = Kit::NewEdit(this, "Edit2", 20);
    Edit4 = Kit::NewEdit(this, "Edit4", 30);

    // Fields that Tab passes by; Enter still reaches them.
    for (QWidget* w :
         {static_cast<QWidget*>(Edit3), static_cast<QWidget*>(e1), static_cast<QWidget*>(Edit8)})
        w->setFocusPolicy(Qt::ClickFocus);

    B1 = Kit::NewButton(this, "B1", QStringLiteral("حفظ"));
    BitBtn3 = Kit::NewButton(this, "BitBtn3", QStringLiteral("طباعة"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("تراجع"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("اغلاق"));
    for (QPushButton* b : {B1, BitBtn3, B2, B3}) b->setMinimumWidth(90);
    connect(B1, &QPushButton::clicked, this, &TApplicationForm::B1Click);
    connect(B2, &QPushButton::clicked, this, &TApplicationForm::B2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TApplicationForm::BitBtn3Click);
    connect(B3, &QPushButton::clicked, this, &QDialog::reject);

    // The model gets the form's own query, the same object that Find_Similar reopens and
    // Load_Tenant_Data_From_Archive reads. The loading reads more fields than the four columns
    // shown here.
    similarModel_ = new PagedQueryModel(&similarQuery_, this);
    similarModel_->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 220);
    similarModel_->addColumn(QStringLiteral("هاتف"), QStringLiteral("Phone"), 110);
    similarModel_->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 110);
    similarModel_->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 110);
    DBGrid2 = new DbGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setQueryModel(similarModel_);
    DBGrid2->setFixedHeight(140);
    DBGrid2->hide();
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this,
            [this] { Load_Tenant_Data_From_Archive(); });
    GridCtrlDelete::Install(DBGrid2, session());

    // Layout: pairs of caption and field, two pairs a row.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    int row = 0;
    auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
        return l;
    };
    // The caption goes into the given column and the field into the one after it. A call with
    // plain row is followed by another on the same line; row++ marks the last one on a line.
    auto pair = [&](int r, int column, const QString& caption, QWidget* field, int span = 1) {
        grid->addWidget(label(caption), r, column);
        grid->addWidget(field, r, column + 1, 1, span);
    };
    auto both = [](QWidget* a, QWidget* b) {
        // The box has no parent yet and gets one when the grid is nested in the form's layout. The
        // stretch of 1 gives spare width to the second widget, so a code box such as CB11 stays
        // narrow beside its name.
        auto* box = new QWidget;
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a);
        h->addWidget(b, 1);
        return box;
    };
    pair(row, 0, QStringLiteral("رقـم الغرفـة"), e3);
    pair(row++, 2, QStringLiteral("رقم الفاتورة"), InvNoLabel);
    pair(row++, 0, QStringLiteral("رقـم الحجــز"), Edit3);
    pair(row++, 0, QStringLiteral("اسـم النـزيـل"), e1, 3);
    pair(row++, 0, QStringLiteral("الجنسيــــــــة"), both(CB11, CB1), 3);
    pair(row, 0, QStringLiteral("الجنـــــــــس"), RG1);
    grid->addWidget(edtMotherName, row++, 2, 1, 2);
    pair(row++, 0, QStringLiteral("تاريخ الميلاد"), DTP3);
    pair(row, 0, QStringLiteral("رقم اثبات هوية"), e2);
    pair(row++, 2, QStringLiteral("الرقم الوطني"), Edit9);
    pair(row, 0, QStringLiteral("المهنـــــــــــة"), E8);
    pair(row++, 2, QStringLiteral("مكان الميلاد"), E7);
    pair(row, 0, QStringLiteral("قــــادم مـــــن"), Edit1);
    pair(row++, 2, QStringLiteral("متجـــــه الى"), ED9);
    pair(row, 0, QStringLiteral("بريد الكتروني"), Edit5);
    pair(row++, 2, QStringLiteral("العنــــــــوان"), E9);
    pair(row, 0, QStringLiteral("اسم الجهة"), Edit8);
    pair(row++, 2, QStringLiteral("رقم الهاتف"), edtphone);
    pair(row, 0, QStringLiteral("تاريخ الوصول"), DT1);
    pair(row++, 2, QStringLiteral("وقت الدخول"), DTP2);
    pair(row, 0, QStringLiteral("تاريخ المغادرة"), both(edt1, DTP4));
    pair(row++, 2, QStringLiteral("نوع التسكين"), CCBB1);
    pair(row++, 0, QStringLiteral("طريقـة الدفـع"), both(E66, E6), 3);
    pair(row, 0, QStringLiteral("حساب مؤقت"), Edit6);
    pair(row++, 2, QStringLiteral("رقم الرحلة"), Edit2);
    pair(row++, 0, QStringLiteral("ملاحظـــــات"), Edit4, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The paying party and the address show whole: their boxes grow to
    // their texts, and the form with them.
    Kit::GrowToText(E6);
    Kit::GrowToText(E9);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {B1, BitBtn3, B2, B3}) buttons->addWidget(b);
    buttons->addStretch();

    auto* main = new QVBoxLayout;
    main->addLayout(grid);
    main->addLayout(buttons);
    main->addWidget(DBGrid2);
    // The entry panel on the right, the service-limit pane on the left. The
    // window fits its contents: it grows with the similar-names list and
    // shrinks back when the list is hidden.
    auto* areas = new QHBoxLayout(this);
    areas->setSizeConstraint(QLayout::SetFixedSize);
    areas->addLayout(main);
    buildLimitPane(areas);

    // Focus colours: lime while a field has the focus.
    setStyleSheet(
        QStringLiteral("QLineEdit, QComboBox, QDateEdit, QTimeEdit { background: palette(window); }"
                       "#Edit6 { background: white; }"
                       "QLineEdit:focus, QComboBox:focus, QDateEdit:focus, #Edit6:focus "
                       "{ background: lime; }"));

    // The one focus order of the form: Tab follows it, and so does Enter
    // (the room and booking fields, the buttons and the list of similar
    // names answer Enter themselves).
    const auto filled = [](QComboBox* c) { return [c] { return !c->currentText().isEmpty(); }; };
    // The filled tests read their box when they are called, so they see the text of that moment
    // and not that of construction. They tie each name box to its code box: CB1 to CB11 and E6 to
    // E66.
    focusOrder_ = Kit::FocusOrder({{e3},
                                   {Edit3},
                                   {e1},
                                   {CB11},
                                   {CB1, filled(CB11)},
                                   {RG1},
                                   {edtMotherName},
                                   {DTP3},
                                   {e2},
                                   {Edit9},
                                   {E8},
                                   {E7},
                                   {Edit1},
                                   {ED9},
                                   {Edit5},
                                   {E9},
                                   {Edit8},
                                   {edt1},
                                   {DTP4},
                                   {CCBB1},
                                   {E66},
                                   {E6, filled(E66)},
                                   {Edit6},
                                   {Edit2},
                                   {Edit4, {}, B1},
                                   {edtphone, {}, E8},
                                   {B1},
                                   {BitBtn3},
                                   {B2},
                                   {B3}});

    for (QWidget* w : findChildren<QWidget*>()) {
        // An editable combo box has a line edit inside it, which is passed over. fieldEntered and
        // fieldLeft compare with the combo itself, so the combo is the one that must be watched.
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())) continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPushButton*>(w) || w == DBGrid2)
            w->installEventFilter(this);
    }

    // textEdited fires for typing but not for setText, so the upper-casing in e3Exit does not
    // disable the save again.
    connect(e3, &QLineEdit::textEdited, this, [this] {
        // A changed room must pass the room check again before a save.
        if (B1->isEnabled()) Disable_Items();
    });
    // The list follows the name only while it is open. F1 in this field opens and closes it.
    connect(e1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (DBGrid2->isVisible()) Find_Similar(text);
    });
    // The four links below rely on a code box and its name box listing their entries in the same
    // order. activated fires when the operator chooses an item, not on setCurrentIndex, so the two
    // links of a pair do not set each other off.
    connect(E6, &QComboBox::activated, E66, [this](int i) { E66->setCurrentIndex(i); });
    connect(E66, &QComboBox::activated, E6, [this](int i) { E6->setCurrentIndex(i); });
    connect(CB1, &QComboBox::activated, CB11, [this](int i) { CB11->setCurrentIndex(i); });
    connect(CB11, &QComboBox::activated, CB1, [this](int i) { CB1->setCurrentIndex(i); });
    // Index 1 is the female item. currentIndexChanged also fires when code sets the index, so this
    // runs for a guest loaded from the archive too; that method fills in the nationality before
    // the gender, and the text is there to be changed.
    connect(RG1, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i == 1 && !CB1->currentText().isEmpty())
            CB1->setEditText(Feminine_Form(CB1->currentText()));
    });
    Disable_Items();
}

void TApplicationForm::buildLimitPane(QBoxLayout* beside) {
    // The pointers copied below refer to the pane's own widgets, so they are valid only as long as
    // the pane is.
    limitPane = new LimitPane(session(), this, QStringLiteral("تحديد الخدمات المحظورة"), true);
    cbbSrvsCode = limitPane->cbbSrvsCode;
    cbbSrvsName = limitPane->cbbSrvsName;
    edtMaxAmount = limitPane->edtMaxAmount;
    btnsave = limitPane->btnsave;
    dbgrd1 = limitPane->dbgrd1;
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
        return l;
    };
    // Six zeros mean that no guest has been checked in for this pane. btnsaveClick compares with
    // exactly this text, so the two must change together.
    lblInvoiceNo = label("lblInvoiceNo", QStringLiteral("000000"));
    lblTenantName = label("lblTenantName", {});
    lblAgencyId = label("lblAgencyId", {});
    lblAgencyName = label("lblAgencyName", {});
    auto* shown = new QGridLayout;
    shown->addWidget(new QLabel(QStringLiteral("رقم الفاتورة"), this), 0, 0);
    shown->addWidget(lblInvoiceNo, 0, 1);
    shown->addWidget(new QLabel(QStringLiteral("اسم النزيل"), this), 1, 0);
    shown->addWidget(lblTenantName, 1, 1);
    shown->addWidget(new QLabel(QStringLiteral("الجهة"), this), 2, 0);
    auto* party = new QHBoxLayout;
    party->addWidget(lblAgencyId);
    party->addWidget(lblAgencyName, 1);
    shown->addLayout(party, 2, 1);
    // insertLayout needs a box layout, and the cast is not checked at run time: the pane's layout
    // has to stay a QVBoxLayout. Position 0 puts the invoice, guest and party above the pane's own
    // controls.
    static_cast<QVBoxLayout*>(limitPane->layout())->insertLayout(0, shown);
    limitPane->setMinimumWidth(330);
    beside->addWidget(limitPane);
    connect(btnsave, &QPushButton::clicked, this, &TApplicationForm::btnsaveClick);
}

// Runs at the end of a passed room check, so that limits cannot be added to the former guest's
// invoice while the next one is being entered.
void TApplicationForm::resetLimitPane() {
    lblInvoiceNo->setText(QStringLiteral("000000"));
    for (QLabel* l : {lblTenantName, lblAgencyId, lblAgencyName}) l->clear();
    limitPane->Reset();
}

void TApplicationForm::btnsaveClick() {
    AppErrors::Guard([this] {
        if (lblInvoiceNo->text() == QStringLiteral("000000")) {
            Messages::Warning(QStringLiteral("يجب تسكين النزيل اولا ثم تحديد خدماته"));
            return;
        }
        // The values come from the labels and from GenxRoomNo and GenxPF, which save() filled at
        // the last check-in. The entry fields cannot be used here, as clearForNextGuest has
        // emptied them by then.
        const int invoiceNo = Limit_Number(lblInvoiceNo->text());
        // An empty result counts as success, and other text is the reason shown to the operator.
        // For invoice 42 and party 7 the joined text passed along is 000042=>7.
        const QString refused = Add_Invoice_Limit(
            session(), Limit_Number(lblAgencyId->text()), Limit_Number(cbbSrvsCode->currentText()),
            DecimalAmount(edtMaxAmount->text()), invoiceNo,
            lblInvoiceNo->text() + QStringLiteral("=>") + lblAgencyId->text(), GenxRoomNo, GenxPF);
        // The list is read again before the result is looked at, so the grid is up to date after a
        // refusal as well.
        limitPane->List(invoiceNo);
        if (!refused.isEmpty()) {
            Messages::Error(refused);
            return;
        }
        Messages::Box(QStringLiteral("تم نحديد هذه الخدمة للجهة بصورة صحيحة"),
                      MsgIcon::Confirmation);
        edtMaxAmount->setText(QStringLiteral("0.000"));
        cbbSrvsCode->setFocus(Qt::OtherFocusReason);
    });
}

// Ties a key to an action, with a line in the menu only when shown is true. The action is added to
// the form itself so that its key works while the menu is closed. The lambda holds its own copy of
// the function, because it runs long after this call has returned.
void TApplicationForm::addPopup(const QString& caption, const QKeySequence& key, bool shown,
                                const std::function<void()>& action) {
    auto* a = new QAction(caption, this);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, [action] { AppErrors::Guard(action); });
    addAction(a);
    if (shown) PopupMenu1->addAction(a);
}

// T follows from the global pointer that is passed, so a caller names just that pointer.
// FormActivate runs once the window call has returned, to refresh the party lists and clear the
// load flags.
template <class T>
void TApplicationForm::openFromPopup(T*& global) {
    Forms::OpenMade<T>(this, global, new T(session(), this));
    FormActivate();
}

void TApplicationForm::buildPopup() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in the form's coordinates, while popup expects a place on the
    // screen.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
    // The two room items have no action.
    addPopup(QStringLiteral("اصدار ايصال استلام نقدية"), QKeySequence(Qt::Key_F4), false,
             [this] { WindowRegistry::Open(QStringLiteral("TRecepitForm"), session(), this); });
    addPopup(QStringLiteral("قائمــــــة الحجـــــز"), QKeySequence(Qt::Key_F6), true, [this] {
        Forms::OpenMade(this, Reserv_Date_Rep, new TReserv_Date_Rep(session(), this));
        FormActivate();
    });
    addPopup(QStringLiteral("بحث عن الغرف المخصصة"), QKeySequence(Qt::Key_F7), true, [] {});
    addPopup(QStringLiteral("تغيير حالة الغرف"), QKeySequence(Qt::Key_F8), false, [] {});
    addPopup(QStringLiteral("دليل الجنسيات"), QKeySequence(Qt::Key_F3), true,
             [this] { pickNationality(); });
    addPopup(QStringLiteral("بحث حسب الاسم"), QKeySequence(Qt::Key_F12), false,
             [this] { openFromPopup(Name_Rep); });
    addPopup(QStringLiteral("بحث حساب مؤقت"), QKeySequence(Qt::SHIFT | Qt::Key_F3), true,
             [this] { openFromPopup(Masters_Rep); });
    addPopup(QStringLiteral("بحث جهة حسابات جارية"), QKeySequence(Qt::CTRL | Qt::Key_F3), true,
             [this] { openFromPopup(Comp_Rep2); });
}

// The choice is copied into local variables when the window is accepted, so the window itself is
// not needed afterwards. The lambdas hold these locals by reference, which relies on OpenMade not
// returning before the window is closed.
void TApplicationForm::pickNationality() {
    QString id, nation, englishName;
    bool picked = false;
    Forms::OpenMade<TNations>(this, Nations, new TNations(session(), this), [&](TNations& n) {
        n.Place = 1;
        connect(&n, &QDialog::accepted, this, [&] {
            picked = n.Picked.Picked();
            id = n.Picked.ID;
            nation = n.Picked.Name;
            englishName = n.Picked.Extra;
        });
    });
    if (picked) {
        CB11->setEditText(id);
        CB1->setEditText(nation);
        E7->setEditText(englishName);
        // With this mark the FormActivate call below returns early. Otherwise it would send the
        // focus to the room field and disable the name and the save in the middle of an entry.
        COME_FROM_ADD_TENANT = QStringLiteral("okokok");
    }
    FormActivate();
    // One call fills both boxes, so the two wrappers are nested and each keeps the text of its own
    // box. Is_Nation_loaded is set after this because FormActivate has just cleared it.
    FillKeepingText(CB11, [this] {
        FillKeepingText(CB1, [this] { Fill_Nations(session().db(), CB11, CB1); });
    });
    Is_Nation_loaded = true;
}

// ---------------------------------------------------------------- state

void TApplicationForm::Enable_Items() {
    e1->setEnabled(true);
    B1->setEnabled(true);
}

void TApplicationForm::Disable_Items() {
    e1->setEnabled(false);
    B1->setEnabled(false);
}

void TApplicationForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimized window
    // is restored. Resetting the form then would wipe out what has been typed.
    if (event->spontaneous()) return;
    AppErrors::Guard([this] {
        FormShow();
        FormActivate();
    });
}

void TApplicationForm::FormShow() {
    for (QLineEdit* e : {e1, e2, Edit9, e3}) e->clear();
    for (QComboBox* c : {E7, E8, Edit1, E9}) c->clear();
    for (QComboBox* c : {E6, E66, CB1}) Unselect(c);
    // The dates start from the session's business date, which need not be the calendar day, while
    // the time is taken from the clock.
    const QDate business = session().businessDate.date();
    DT1->setDate(business);
    DTP4->setDate(business);
    DTP2->setTime(Clock::TimeNow());
    DTP3->setDate(business);
}

void TApplicationForm::FormActivate() {
    // For such hotels the business date becomes today at midnight. The value belongs to the
    // session and not to this form, so other code that reads it from the same session sees the
    // change.
    if (CheckInFormSetsToday(session().hotelCode))
        session().businessDate = QDateTime(Clock::Today(), QTime(0, 0));
    // Both texts are kept before the one call that refills the two boxes and are put back after
    // it, so that returning from a look-up window does not lose the party already entered.
    const QString party = E6->currentText(), partyId = E66->currentText();
    Fill_Active_Agencies(session().db(), E6, E66);
    E6->setCurrentIndex(E6->findText(party, Qt::MatchExactly));
    E6->setEditText(party);
    E66->setCurrentIndex(E66->findText(partyId, Qt::MatchExactly));
    E66->setEditText(partyId);
    // With the flags cleared, a list is read again the next time one of its boxes is entered while
    // empty, which picks up new entries.
    Is_Nation_loaded = Is_Places_Loaded = Is_Jobs_Loaded = false;
    if (COME_FROM_ADD_TENANT == QStringLiteral("okokok")) return;
    focusRoom();
    Disable_Items();
    FillKeepingText(
        CB1, [this] { Fill_Distinct_Nations(session().db(), CB1, QStringLiteral("nations")); });
    limitPane->FillServices();
}

void TApplicationForm::focusRoom() {
    e3->setFocus(Qt::OtherFocusReason);
    e3->selectAll();
}

// ---------------------------------------------------------------- room check

void TApplicationForm::refuseRoom(bool withBox, const QString& text) {
    // The two message forms lead to the same state: the name and the save are disabled, and the
    // focus is in the room field with its text selected for retyping.
    if (withBox)
        TMesg::Show(this, text);
    else
        Messages::Error(text);
    Disable_Items();
    focusRoom();
}

// Handles Enter in the room field. An unknown room is refused at once; for a known one e3Exit
// makes the full check, and its refusals disable again what is enabled here.
void TApplicationForm::e3Enter() {
    if (e3->text().isEmpty()) return;
    RmNo = e3->text();
    if (!Room_Exists(session().db(), RmNo)) {
        refuseRoom(false, kNoRoom);
        return;
    }
    // A disabled field cannot take the focus, so the name is enabled before the focus is moved to
    // it below.
    Enable_Items();
    if (!e3Exit()) return;
    // Moving the focus makes the room field send its focus-out event within the setFocus call, and
    // fieldLeft would then run e3Exit a second time and repeat its questions. The flag needs to
    // cover just this one call.
    skipRoomExit_ = true;
    e1->setFocus(Qt::OtherFocusReason);
    skipRoomExit_ = false;
}

// Makes the full room check, on Enter and on leaving the field. False means that the room was
// refused or that the operator declined to add a guest; an empty field passes without a check.
// MajorGuest ends as 1 for a free room and 0 for an occupied one.
bool TApplicationForm::e3Exit() {
    if (e3->text().isEmpty()) return true;
    // RmNo takes the upper-case form, so r12 is checked as R12. save() raises the field's text in
    // the same way before comparing the two.
    e3->setText(e3->text().toUpper());
    RmNo = e3->text();
    if (!Room_Exists(session().db(), RmNo)) {
        refuseRoom(true, kNoRoom);
        return false;
    }
    if (!Is_Room_Ready(session().db(), RmNo)) {
        refuseRoom(true, kRoomNotReady);
        return false;
    }
    MajorGuest = 1;
    if (Room_Occupied(session().db(), RmNo)) {
        // A further guest in an occupied room goes with the invoice the room already has, so no
        // new number is shown.
        InvNoLabel->setText(SixDigits(Room_Invoice_No(session().db(), RmNo)));
        MajorGuest = 0;
        // The operator is asked only when the two counts are equal. With an occupancy of 2, one
        // guest in the room lets the next pass without a question, while two guests bring it up.
        if (Room_Occupancy(session().db(), RmNo) == Guests_In_Room(session().db(), RmNo)) {
            TMesg::Show(this, QStringLiteral("الغرفة مشغولة، هل ترغب في اضافة نزيل"));
            if (!Messages::AskWarning(QStringLiteral(" هل ترغب في اضافة نزيل للغرفة"))) {
                Disable_Items();
                focusRoom();
                return false;
            }
            limitPane->List(lblInvoiceNo->text().toInt());
        }
    } else {
        // For a free room this number is a forecast. Check_In_Guest settles the real one, and
        // save() tells the operator when it differs.
        InvNoLabel->setText(SixDigits(Next_Invoice_No(session().db())));
        limitPane->CloseGrid();
    }
    resetLimitPane();
    return true;
}

// ---------------------------------------------------------------- look-ups

void TApplicationForm::Find_Similar(const QString& prefix) {
    similarQuery_.Close();
    similarQuery_.SQL.Clear();
    // The persons whose names start with the typed text, whichever kaf it
    // was written with, in name order whichever kaf each was written with
    // (SimilarNames); only as many rows as the grid shows a few times over
    // are read: more as the list is scrolled.
    auto names = std::make_shared<SimilarNames>(prefix);
    // The callback holds a share of the search object, so the search lives on after this method
    // returns, for as long as the model keeps the callback to read more rows.
    similarModel_->openPagedMore(
        kSimilarPageRows, [this, names](int limit) { return names->Open(similarQuery_, limit); });
}

void TApplicationForm::Load_Tenant_Data_From_Archive() {
    const int row = DBGrid2->currentRow();
    // Without a current row or an open query the entry stays as it is.
    if (row < 0 || !similarQuery_.Active()) return;
    // Grid rows count from 0 and records from 1, so the first row is record 1.
    similarQuery_.setRecNo(row + 1);
    auto f = [this](const char* name) {
        return similarQuery_.FieldByName(QLatin1String(name)).AsString();
    };
    e1->setText(f("TenantN"));
    CB11->setEditText(f("NationID"));
    // The name is looked up by the stored code instead of being taken from the archive's own
    // Nation column. A code that is no number is looked up as 0.
    CB1->setEditText(Nation_Name(session().db(), f("NationID").toInt()));
    e2->setText(f("Passport"));
    // The birth date is held as text with the day first: 05/03/1980 is 5 March 1980.
    DTP3->setDate(QDate::fromString(f("BD"), QStringLiteral("dd/MM/yyyy")));
    E7->setEditText(f("BP"));
    E8->setEditText(f("job"));
    E9->setEditText(f("Address"));
    Edit1->setEditText(f("ComeFrom"));
    ED9->setEditText(f("Goingto"));
    Edit5->setText(f("Email"));
    edtphone->setText(f("Phone"));
    edtMotherName->setText(f("MotherName"));
    const QString gender = f("Gender");
    if (gender == kMale) RG1->setCurrentIndex(0);
    if (gender == kFemale) RG1->setCurrentIndex(1);
    DBGrid2->hide();
    e1->setFocus(Qt::OtherFocusReason);
}

// Handles Enter in the booking field. A row in details fills the name, account, notes, departure
// and party; without one, just a name is looked up through Reservation_Name. In both cases the
// focus goes on to the room field, since the room still has to be checked.
void TApplicationForm::Edit3Enter() {
    if (Edit3->text().isEmpty()) return;
    db::Query q(&session().db());
    q.SQL.Add(QStringLiteral(
        "Select b.agencyID, b.Name, b.FromDate, b.Todate, b.ReservNo, b.RoomType, b.AccNo, "
        "b.Notes"));
    q.SQL.Add(QStringLiteral("From details b where b.ReservNo= :X1"));
    q.ParamByName(QStringLiteral("X1")) = Edit3->text();
    q.Open();
    if (!q.IsEmpty()) {
        // The name field may still be disabled here, before the room check. That stops typing but
        // not setText.
        e1->setText(q.FieldByName(QStringLiteral("Name")).AsString());
        Edit6->setText(q.FieldByName(QStringLiteral("AccNo")).AsString());
        Edit4->setText(q.FieldByName(QStringLiteral("Notes")).AsString());
        DTP4->setDate(q.FieldByName(QStringLiteral("Todate")).AsDate());
        const int agency = int(q.FieldByName(QStringLiteral("agencyID")).AsInteger());
        E66->setEditText(QString::number(agency));
        E6->setEditText(Active_Agency_Name(session().db(), agency));
    } else {
        e1->setText(Reservation_Name(session().db(), Edit3->text()));
    }
    e3->setFocus(Qt::OtherFocusReason);
}

// Birth place, origin, address and destination share one list of places, so one flag covers all
// four boxes. Boxes that already hold a text keep it.
void TApplicationForm::fillPlaces() {
    for (QComboBox* c : {E7, Edit1, E9, ED9})
        FillKeepingText(c, [this, c] {
            Fill_Distinct_Values(session().db(), c, QStringLiteral("Place"),
                                 QStringLiteral("places"));
        });
    Is_Places_Loaded = true;
}

// ---------------------------------------------------------------- keys and focus

void TApplicationForm::fieldEntered(QWidget* w) {
    if (w == e1 || w == E9) Arabic_Keyboard();
    if (w == Edit5) English_Keyboard();
    // The lists are read when they are first needed and not when the form opens. A box that
    // already holds text does not trigger a read, and the flag prevents a second one until it is
    // cleared again.
    if ((w == CB11 || w == CB1) && static_cast<QComboBox*>(w)->currentText().isEmpty() &&
        !Is_Nation_loaded) {
        Fill_Nations(session().db(), CB11, CB1);
        // Without this the first nationality in the list could show up as if it had been chosen
        // for the guest.
        Unselect(CB11);
        Unselect(CB1);
        Is_Nation_loaded = true;
    }
    if (w == E8 && E8->currentText().isEmpty() && !Is_Jobs_Loaded) {
        FillKeepingText(E8, [this] {
            Fill_Distinct_Values(session().db(), E8, QStringLiteral("Job"), QStringLiteral("jobs"));
        });
        Is_Jobs_Loaded = true;
    }
    if ((w == E7 || w == Edit1 || w == E9 || w == ED9) &&
        static_cast<QComboBox*>(w)->currentText().isEmpty() && !Is_Places_Loaded)
        fillPlaces();
}

// Checks a value when its field is left and keeps the code and name boxes in step. Leaving E66 or
// CB11 sets the name from the code, and leaving CB1 sets the code from the name. At most one
// branch runs for a field, so a new check for a field already handled belongs inside its branch.
void TApplicationForm::fieldLeft(QWidget* w) {
    if (w == e3 && !skipRoomExit_) {
        e3Exit();
    } else if (w == Edit5) {
        Arabic_Keyboard();
    } else if (w == Edit6 && !Edit6->text().isEmpty()) {
        // An account that is refused brings the focus back, and the field's tooltip repeats the
        // reason. For an accepted one the tooltip shows the name found in tenantd, where the
        // account number is looked for in the RoomNo column.
        if (!Is_Open_MasterNo(session().db(), Edit6->text())) {
            Messages::Error(kNoAccount);
            Edit6->setFocus(Qt::OtherFocusReason);
            Edit6->setToolTip(kNoAccount);
        } else {
            db::Query q(&session().db());
            q.SQL.Add(QStringLiteral("Select TenantN From tenantd Where RoomNo= :X1"));
            q.ParamByName(QStringLiteral("X1")) = Edit6->text();
            q.Open();
            Edit6->setToolTip(q.FieldByName(QStringLiteral("TenantN")).AsString());
        }
    } else if (w == E66 && !E66->currentText().isEmpty()) {
        E6->setEditText(Active_Agency_Name(session().db(), E66->currentText().toInt()));
    } else if (w == E6 && !E6->currentText().isEmpty() &&
               E6->findText(E6->currentText(), Qt::MatchExactly) < 0) {
        // A party name outside the list has no code to go with it, so the code is unselected while
        // the typed name stays.
        Messages::Error(kNoParty);
        Unselect(E66);
    } else if (w == CB11) {
        CB1->setEditText(CB11->currentText().isEmpty()
                             ? QString()
                             : Nation_Name(session().db(), CB11->currentText().toInt()));
    } else if (w == CB1 && !CB1->currentText().isEmpty()) {
        // The position of the name is used as the position of the code, which holds only while CB1
        // and CB11 list the nationalities in the same order.
        const int i = CB1->findText(CB1->currentText(), Qt::MatchExactly);
        if (i < 0) {
            Messages::Error(kNoNation);
            Unselect(CB11);
        } else {
            CB11->setCurrentIndex(i);
        }
    } else if (w == edt1 && !edt1->text().isEmpty()) {
        // The number of days is added to the arrival date: 3 days from 30 January give 2 February.
        // Nothing works the other way, so a departure date changed by hand leaves the number of
        // days as it was.
        DTP4->setDate(DT1->date().addDays(edt1->text().toInt()));
    }
}

bool TApplicationForm::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            AppErrors::Guard([&] { fieldEntered(w); });
            break;
        case QEvent::FocusOut: {
            // Another window taking the focus (a message box) is no leaving.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                AppErrors::Guard([&] { fieldLeft(w); });
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            // This combination is tested before the other keys and works in whichever watched
            // control has the focus. Returning true keeps the key from the field, where it would
            // delete text.
            if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::ControlModifier) {
                AppErrors::Guard([this] { Register_Screen(session(), windowTitle()); });
                return true;
            }
            if (w == e1 && k->key() == Qt::Key_F1) {
                // Opening the list searches at once for the name already typed, as the link on
                // textChanged would wait for the next change.
                DBGrid2->setVisible(!DBGrid2->isVisible());
                if (DBGrid2->isVisible()) AppErrors::Guard([this] { Find_Similar(e1->text()); });
                return true;
            }
            if (!IsEnter(k)) break;
            // Enter ends here for the watched controls, so QDialog does not also press a default
            // button. Controls without an action of their own pass the focus along focusOrder_.
            if (auto* button = qobject_cast<QPushButton*>(w))
                button->click();
            else if (w == e3)
                AppErrors::Guard([this] { e3Enter(); });
            else if (w == Edit3)
                AppErrors::Guard([this] { Edit3Enter(); });
            else if (w == DBGrid2)
                AppErrors::Guard([this] { Load_Tenant_Data_From_Archive(); });
            else
                focusOrder_.MoveOnEnter(w);
            return true;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- save

CheckInEntry TApplicationForm::Entry() const {
    CheckInEntry e;
    // The room is the one last checked and not the text of the field. save() makes sure that the
    // two agree before it calls this method.
    e.room = RmNo;
    e.guestName = e1->text();
    e.nationId = CB11->currentText();
    const QString gender = RG1->currentText();
    const int genderIndex = RG1->findText(gender, Qt::MatchExactly);
    // An empty box counts as male, and a text that is neither of the two items gives an empty
    // gender. The text as shown goes along in genderText, so the check-in can tell these cases
    // apart.
    e.gender = gender.isEmpty() || genderIndex == 0 ? kMale
               : genderIndex == 1                   ? kFemale
                                                    : QString();
    e.genderText = gender;
    e.birthDate = DTP3->date();
    e.passport = e2->text();
    e.nationalId = Edit9->text();
    e.job = E8->currentText();
    e.birthPlace = E7->currentText();
    e.comeFrom = Edit1->currentText();
    e.goingTo = ED9->currentText();
    e.email = Edit5->text();
    e.address = E9->currentText();
    e.company = Edit8->text();
    e.phone = edtphone->text();
    e.motherName = edtMotherName->text();
    e.tripNo = Edit2->text();
    e.notes = Edit4->text();
    e.arrival = DT1->date();
    e.departure = DTP4->date();
    e.guestType = CCBB1->currentIndex();
    e.guestTypeText = CCBB1->currentText();
    e.agencyId = E66->currentText();
    e.agencyName = E6->currentText();
    // Records whether the party's name stands in the list exactly as written or was typed freely,
    // which the name alone would not show.
    e.agencyNameListed = E6->findText(e.agencyName, Qt::MatchExactly) >= 0;
    e.tempAccount = Edit6->text();
    e.bookingNo = Edit3->text();
    // The zeros in front do not matter to toInt: 000042 gives 42, and the empty state 000000 gives
    // 0.
    e.shownInvoiceNo = InvNoLabel->text().toInt();
    return e;
}

void TApplicationForm::B1Click() {
    AppErrors::Guard([this] { save(); });
}

void TApplicationForm::save() {
    // The save works on the room the room check accepted, and only while the
    // room field still shows it.
    if (RmNo.isEmpty() || e3->text().toUpper() != RmNo) {
        refuseRoom(false, kNoRoom);
        return;
    }
    const CheckInResult r = Check_In_Guest(session(), Entry());
    // When refused returns true nothing below runs, so the fields are not cleared and can be
    // corrected. The callback unselects the party's code if the result asks for that.
    if (refused(r, [&] {
            if (r.clearAgencyId) Unselect(E66);
        }))
        return;
    InvNoLabel->setText(SixDigits(r.invoiceNo));
    // The room, party and guest name must be copied before clearForNextGuest empties their
    // sources. btnsaveClick uses these copies later, when limits are set for the guest just
    // checked in.
    GenxRoomNo = RmNo;
    GenxPF = r.pf;
    lblInvoiceNo->setText(SixDigits(r.invoiceNo));
    lblAgencyId->setText(E66->currentText());
    lblTenantName->setText(e1->text());
    lblAgencyName->setText(E6->currentText());
    if (r.invoiceChanged)
        Messages::Info(QStringLiteral("رقم الفاتورة المعروض استخدم في جهاز آخر، رقم فاتورة هذا "
                                      "النزيل ") +
                       SixDigits(r.invoiceNo));
    clearForNextGuest();
    Messages::Box(QStringLiteral("تم تسجيل بيانات هذا النزيل  بنجاح"), MsgIcon::Confirmation);
}

// Leaves no checked room behind: RmNo is empty and the save is disabled, so the next guest needs a
// new room check even for the same room. The limit pane is not touched, as it has to go on showing
// the guest just saved.
void TApplicationForm::clearForNextGuest() {
    for (QLineEdit* e : {e1, e2, Edit9, e3, Edit5, Edit6, Edit3, Edit2, Edit4, Edit8}) e->clear();
    // The job and place lists are read again on first use, with today's new entries.
    for (QComboBox* c : {E7, E8, E9, ED9, Edit1}) {
        c->clear();
        c->clearEditText();
    }
    Is_Places_Loaded = Is_Jobs_Loaded = false;
    for (QComboBox* c : {CCBB1, E6, E66, CB1, CB11}) Unselect(c);
    DTP3->setDate(session().businessDate.date());
    DT1->setDate(session().businessDate.date());
    focusRoom();
    InvNoLabel->setText(QStringLiteral("000000"));
    RmNo.clear();
    Disable_Items();
}

// Empties the entry on the screen and does not touch a guest already saved. As the room field is
// now empty, save() refuses until a room has been entered again.
void TApplicationForm::B2Click() {
    for (QLineEdit* e : {e1, Edit6, e2, Edit9, e3, Edit5, Edit2, edtMotherName, Edit8}) e->clear();
    for (QComboBox* c : {E7, E6, E66, E8, E9, ED9, Edit1, CB1, CB11}) Unselect(c);
    DT1->setDate(session().businessDate.date());
}

void TApplicationForm::BitBtn3Click() {
    AppErrors::Guard([this] {
        // Dates are left blank while there is no guest name, so an empty form does not print the
        // default dates. With a name, 5 March 2024 prints as 05/03/2024.
        const auto day = [this](const QDate& d) {
            return e1->text().isEmpty() ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
        };
        // The card is filled from what the fields show, with no save or room check before it. The
        // card object is local and is gone when this function ends, so the printing must not need
        // it any longer than that.
        TGuestCard card(session().printing, this);
        card.PrintRegisterationCard(
            session().printing.logo, session().printing.hotelName, session().printing.hotelEName,
            e1->text(), edtMotherName->text(), CB1->currentText(), e2->text(), day(DTP3->date()),
            E7->currentText(), E8->currentText(), E9->currentText(), E6->currentText(), e3->text(),
            day(DT1->date()), day(DTP4->date()), Edit1->currentText(), ED9->currentText(),
            Edit5->text());
    });
}
