/*
 * Shows guest balances for a chosen kind of account, with totals, a debit or credit message, a
 * printout and a spreadsheet export. Choice() turns the radio buttons and Edit1 into a
 * GuestBalances::Choice, from which display() opens MyQuery1 and fills the total labels. display()
 * also sets BalanceValue and BalanceType, which Printout() reads, so it has to run before
 * printing. N3 and N4 fill in the account through a search window. The window's name, caption and
 * split_ come through the second constructor.
 */
#include "reports/TNewBalances.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "core/Functions.h"
#include "core/WindowRegistry.h"
#include "kit/Controls.h"
#include "kit/SearchWindow.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Spreadsheet.h"
#include "reports/TNewBalancesParts.h"

TNewBalances* NewBalances = nullptr;

namespace {

const QString kMoneyMask = QStringLiteral("###,###,##0.000");

}  // namespace

TNewBalances::TNewBalances(Session& session, QWidget* owner)
    : TNewBalances(session, owner, "NewBalances", QStringLiteral("بيان بارصدة النزلاء"), false) {}

TNewBalances::TNewBalances(Session& session, QWidget* owner, const char* name,
                           const QString& caption, bool splitInDatabase)
    : ReportWindow(session, owner,
                   [&] {
                       // The base class is built before the members, so the configuration is put
                       // together from the constructor's parameters in a lambda called on the
                       // spot.
                       ReportConfig c;
                       c.objectName = name;
                       c.caption = caption;
                       c.print = ReportConfig::Print::Preview;
                       return c;
                   }()),
      split_(splitInDatabase) {
    auto radio = [this](const char* objName, const char* text) {
        // The captions are Arabic in UTF-8 and need fromUtf8(); Latin-1 is enough for the plain
        // object names.
        auto* r = new QRadioButton(QString::fromUtf8(text), this);
        r->setObjectName(QLatin1String(objName));
        Filters->addWidget(r);
        return r;
    };
    RG11 = radio("RG11", "جميع الحسابات");
    RG22 = radio("RG22", "حسابات  جارية");
    RG33 = radio("RG33", "حسـابات مؤقتة - ماستر");
    rb1 = radio("rb1", "الغرف المقيمة");
    RG11->setChecked(true);
    Edit1 = Kit::NewDigitsEdit(this, "Edit1");
    Edit2 = Kit::NewEdit(this, "Edit2");
    Edit2->setReadOnly(true);
    Edit2->setFocusPolicy(Qt::NoFocus);
    Filters->addWidget(Edit1);
    Filters->addWidget(Edit2, 1);
    Edit1->installEventFilter(this);
    // RG11 goes straight to the show button; RG22 and RG33 go to the number box first.
    connect(RG11, &QRadioButton::clicked, this, [this] { b1->setFocus(); });
    connect(RG22, &QRadioButton::clicked, this, [this] { Edit1->setFocus(); });
    connect(RG33, &QRadioButton::clicked, this, [this] { Edit1->setFocus(); });
    Kit::SetFocusOrder({Edit1, b1});

    sLabel1 = BalancesParts::TotalLabel(this, "sLabel1", "black");
    LB1 = BalancesParts::TotalLabel(this, "LB1", "red");
    LB2 = BalancesParts::TotalLabel(this, "LB2", "green");
    LB3 = BalancesParts::TotalLabel(this, "LB3", "blue");
    Main->insertLayout(
        2, BalancesParts::TotalsRow(this, {{QStringLiteral("رصيد حسابات جارية"), sLabel1},
                                           {QStringLiteral("رصيد حسابات المقيمة"), LB1},
                                           {QString(), LB2},
                                           {QStringLiteral("الرصيـــــــــد النهائــي"), LB3}}));

    BalancesParts::GridColumns(Model, QStringLiteral("رقم الحساب"), true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto popup = [this](const char* objName, const char* text, const QKeySequence& key) {
        auto* a = new QAction(QString::fromUtf8(text), this);
        a->setObjectName(QLatin1String(objName));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        // Adding the action to the window as well as to the menu lets its shortcut work while the
        // menu is closed.
        addAction(a);
        PopupMenu1->addAction(a);
        return a;
    };
    N1 = popup("N1", "تصدير الى الكسل", QKeySequence(Qt::CTRL | Qt::Key_J));
    N3 = popup("N3", "بحث جهة حسابات جارية", QKeySequence(Qt::CTRL | Qt::Key_F3));
    N4 = popup("N4", "بحث حسابات مؤقته", QKeySequence());
    connect(N1, &QAction::triggered, this, &TNewBalances::N1Click);
    connect(N3, &QAction::triggered, this, &TNewBalances::N3Click);
    connect(N4, &QAction::triggered, this, &TNewBalances::N4Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a position inside the window, while popup() wants screen coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
}

GuestBalances::Choice TNewBalances::Choice() const {
    GuestBalances::Choice c;
    // The buttons exclude one another, so the order of the tests does not matter; RG11 is not
    // tested because All is what remains.
    c.accounts = RG22->isChecked()   ? GuestBalances::Accounts::Current
                 : RG33->isChecked() ? GuestBalances::Accounts::Temporary
                 : rb1->isChecked()  ? GuestBalances::Accounts::InHouse
                                     : GuestBalances::Accounts::All;
    c.number = Edit1->text();
    return c;
}

ReportStatement TNewBalances::statement() const {
    return GuestBalances::Grid(Choice(), split_);
}

bool TNewBalances::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::FocusOut) Edit1Exit();
    return ReportWindow::eventFilter(watched, event);
}

void TNewBalances::Edit1Exit() {
    const QString number = Edit1->text().trimmed();
    if (number.isEmpty()) return;
    // The same number means an agency under RG22 and a temporary account under RG33, so the button
    // decides the lookup. Agency_Name() gets an integer, First_Room_Guest() the text itself.
    if (RG22->isChecked())
        Edit2->setText(Agency_Name(session().db(), number.toInt()));
    else if (RG33->isChecked())
        Edit2->setText(First_Room_Guest(session().db(), number));
}

void TNewBalances::display() {
    // Zeroed first so that a failed query does not leave the totals of the previous list on
    // screen.
    for (QLabel* l : {sLabel1, LB1, LB2, LB3}) l->setText(QStringLiteral("0.000"));
    GuestBalances::Result r;
    try {
        r = GuestBalances::Display(session().db(), Choice(), split_, MyQuery1);
    } catch (...) {
        MyQuery1.Close();
        Model->refresh();
        throw;
    }
    Model->refresh();
    DBGrid1->showFromStart();
    auto money = [](Money m) { return Report::FormatValue(QVariant::fromValue(m), kMoneyMask); };
    sLabel1->setText(r.current.toString());
    LB1->setText(money(r.debit));
    LB2->setText(money(r.credit));
    const Money final = r.Final();
    LB3->setText(money(final));
    // The amount is kept without its sign and BalanceType carries the side: a final balance of
    // -125.500 gives 125.500 and the debit text, 40.000 gives 40.000 and the credit text.
    BalanceValue = final < Money() ? -final : final;
    if (final < Money()) {
        BalanceType = QStringLiteral("الرصيد مدين");
        Messages::Error(QStringLiteral("الرصيـــــد مــــــديـن"));
    } else if (final > Money()) {
        BalanceType = QStringLiteral("الرصيد دائن");
        Messages::Info(QStringLiteral("الرصيـــــد دائـــــــن"));
    }
}

Report TNewBalances::basePrint() const {
    // Title, columns, rows and footer without totals; Printout() adds the summary on top of this.
    Report r =
        basePrintout(BalancesParts::Title(session().businessDate.date()), BalancesParts::Labels());
    BalancesParts::PrintColumns(r);
    r.SetRows(MyQuery1);
    r.PageFooter.Text(150, 0, 40, 5, Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    r.PageFooter.PageNumber(80, 0, 30, 5, QStringLiteral("صفحة %1"));
    return r;
}

Report TNewBalances::Printout() const {
    Report r = basePrint();
    // The sums run over the rows that basePrint() handed to the report, so that call has to come
    // first.
    const Money db = r.SumMoney(QStringLiteral("DB"));
    const Money cb = r.SumMoney(QStringLiteral("CB"));
    r.Summary.Text(130, 1, 30, 6, QStringLiteral("الإجمالي")).Bold();
    r.Summary.Text(22, 1, 22, 6, BalancesParts::BlankZero(QVariant::fromValue(db))).Bold();
    r.Summary.Text(0, 1, 22, 6, BalancesParts::BlankZero(QVariant::fromValue(cb))).Bold();
    // Side and amount come from the last display(), not from the two sums above.
    r.Summary.Text(130, 8, 40, 6, BalanceType).Bold();
    r.Summary.Text(80, 8, 40, 6, Report::FormatValue(QVariant::fromValue(BalanceValue), kMoneyMask))
        .Bold();
    BalancesParts::PageSums(r);
    return r;
}

void TNewBalances::N1Click() {
    // Without an open query there is nothing to export, and the action ends without a message.
    if (!MyQuery1.Active()) return;
    // These eight captions stand in the same order as the eight fields below; a column added to
    // one list has to be added at the same place in the other.
    const QStringList captions{QStringLiteral("الفاتورة"),   QStringLiteral("ر.الغرفة"),
                               QStringLiteral("اسم النزيل"), QStringLiteral("رقم الماستر"),
                               QStringLiteral("الجهـة"),     QStringLiteral("تاريخ الدخول"),
                               QStringLiteral("رصيد مدين"),  QStringLiteral("رصيد دائن")};
    // Amounts as numbers and the arrival as a date, so that the sheet sums.
    const QList<QVariantList> rows = GuestBalances::ExportRows(
        MyQuery1, {QStringLiteral("Invoce_No"), QStringLiteral("RoomText"),
                   QStringLiteral("TenantN"), QStringLiteral("AccNo"), QStringLiteral("Agent"),
                   QStringLiteral("EnterD"), QStringLiteral("DB"), QStringLiteral("CB")});
    Spreadsheet::Options o;
    // The eight captions go on row 5, columns 2 to 9, which leaves room above them for the hotel
    // name at row 2, column 2.
    o.headerRow = 5;
    o.firstColumn = 2;
    o.cells = {{2, 2, session().printing.hotelName}};
    if (!Spreadsheet::ExportGrid(captions, rows, o))
        Messages::Error(QStringLiteral("حدث خطأ أثناء فتح برنامج الجداول الالكترونية الاكسل"));
}

void TNewBalances::N3Click() {
    pickAccount(QStringLiteral("TComp_Rep2"));
}

void TNewBalances::N4Click() {
    pickAccount(QStringLiteral("TMasters_Rep"));
}

void TNewBalances::pickAccount(const QString& searchWindow) {
    WindowRegistry::Pick(searchWindow, session(), this, [this](const PickResult& row) {
        // The picked row brings both number and name, so the lookup in Edit1Exit() is not needed
        // here.
        Edit1->setText(row.ID);
        Edit2->setText(row.Name);
    });
}
