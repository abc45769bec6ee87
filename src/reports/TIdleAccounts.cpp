/*
 * Lists the accounts whose latest movement is no later than a chosen date, with their debit and
 * credit sums. defaults() proposes today, statement() groups the movements by account and filters
 * on the newest one, and Printout() prints the rows in MyQuery1 with totals. A click on the date
 * label does the same as the show button. Two actions, in a context menu and on the window itself,
 * open other reports.
 */
#include "reports/TIdleAccounts.h"

#include <QAction>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "core/WindowRegistry.h"
#include "kit/Controls.h"
#include "platform/Clock.h"

TIdleAccounts* IdleAccounts = nullptr;

namespace {

ReportConfig idleConfig() {
    ReportConfig c;
    c.objectName = "IdleAccounts";
    c.caption = QStringLiteral("قائمة الحسابات الراكدة");
    c.print = ReportConfig::Print::Preview;
    return c;
}

// Compares the formatted text, not the number, so a value that rounds to 0.000 is left blank too;
// 12.5 becomes 12.500. Only the debit and credit columns of the printout use it.
QString blankZero(const QVariant& v) {
    const QString t = Report::FormatValue(v, QStringLiteral("0.000"));
    return t == QLatin1String("0.000") ? QString() : t;
}

}  // namespace

TIdleAccounts::TIdleAccounts(Session& session, QWidget* owner)
    : ReportWindow(session, owner, idleConfig()) {
    DateLabel = new QLabel(QStringLiteral("من تاريخ"), this);
    DateLabel->setObjectName(QStringLiteral("DateLabel"));
    // QLabel has no clicked signal, so the window watches the label's events and eventFilter()
    // reacts to them.
    DateLabel->installEventFilter(this);
    DTP1 = Kit::NewDate(this, "DTP1");
    Filters->addWidget(DateLabel);
    Filters->addWidget(DTP1);
    Filters->addStretch(1);
    Kit::SetFocusOrder({DTP1, b1});

    // The spelling Invoce_no is that of the database column and has to stay the same here and in
    // the query.
    Model->addColumn(QStringLiteral("الفاتورة"), QStringLiteral("Invoce_no"), 70);
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 170);
    Model->addColumn(QStringLiteral("حساب مؤقت"), QStringLiteral("AccNo"), 70);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 120);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("آخر حركة"), QStringLiteral("LastOp"), 85);
    Model->addColumn(QStringLiteral("مدين"), QStringLiteral("Debit"), 90,
                     QueryModel::Format::Money);
    Model->addColumn(QStringLiteral("دائن"), QStringLiteral("Credit"), 90,
                     QueryModel::Format::Money);

    auto* menu = new QMenu(this);
    N3 = new QAction(QStringLiteral("بحث جهة حسابات جارية"), this);
    N3->setObjectName(QStringLiteral("N3"));
    N3->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
    N4 = new QAction(QStringLiteral("بحث حسابات مؤقته"), this);
    N4->setObjectName(QStringLiteral("N4"));
    // The actions are added to the window as well as to the menu; that is what lets the shortcut
    // of N3 work while the menu is closed.
    for (QAction* a : {N3, N4}) {
        addAction(a);
        menu->addAction(a);
    }
    // The opening is handed over as a function, so openOther() decides when it runs. The registry
    // finds the window by its class name, which keeps that class's header out of here.
    connect(N3, &QAction::triggered, this, [this] {
        openOther(
            [this] { WindowRegistry::Open(QStringLiteral("TComp_Rep2"), this->session(), this); });
    });
    connect(N4, &QAction::triggered, this, [this] {
        openOther([this] {
            WindowRegistry::Open(QStringLiteral("TMasters_Rep"), this->session(), this);
        });
    });
    // With this policy Qt emits customContextMenuRequested instead of showing a menu itself. The
    // signal gives a point relative to the window and popup() expects a screen position, hence
    // mapToGlobal().
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [menu, this](const QPoint& at) { menu->popup(mapToGlobal(at)); });
}

// Uses the calendar date, not the session's business date.
void TIdleAccounts::defaults() {
    DTP1->setDate(Clock::Today());
    DTP1->setFocus();
}

// Runs the show button's handler when the mouse is released on the label, then still passes the
// event on, so the label and the base class get to see it.
bool TIdleAccounts::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DateLabel && event->type() == QEvent::MouseButtonRelease) b1Click();
    return ReportWindow::eventFilter(watched, event);
}

// The date test stands in Having because it concerns the newest movement of the whole group. With
// D1 at 10 March, an account with movements on 2 and 9 March is listed with LastOp 9 March; one
// more on 11 March removes it. A test in Where would only drop that last movement and keep the
// account. An account with no matching newdaily row does not appear, and rows with CheckedOut 2
// count neither in the sums nor in LastOp. Columns selected without Sum or Max must also stand in
// Group By.
ReportStatement TIdleAccounts::statement() const {
    ReportStatement s;
    s.Add(QStringLiteral(
              "Select RoomNo, tenantd.Invoce_no, tenantd.EnterD, tenantd.TenantN, "
              "agency_info.Agency,  Sum(newdaily.Credit) as Credit, Sum(newdaily.Debit) as "
              "Debit, Max(newdaily.XDate) as LastOp, tenantd.AccNo, tenantd.AgencyID"))
        .Add(QStringLiteral("From tenantd, newdaily, agency_info"))
        .Add(QStringLiteral("Where tenantd.GStatus=1 and newdaily.CheckedOut<>2 and "
                            "tenantd.PF=newdaily.PF and tenantd.AgencyID=agency_info.ID "))
        .Add(QStringLiteral("Group By tenantd.Invoce_no, tenantd.RoomNo, tenantd.TenantN, "
                            "agency_info.Agency,  tenantd.EnterD, tenantd.AccNo, "
                            "tenantd.AgencyID"))
        .Add(QStringLiteral("Having Max(newdaily.XDate)<= :D1"))
        .Order(QStringLiteral("Order By tenantd.RoomNo"))
        .Bind(QStringLiteral("D1"), DTP1->date());
    return s;
}

Report TIdleAccounts::Printout() const {
    Report r = basePrintout(
        QStringLiteral("قائمة بالحسابات التي لم تتم عليها أي حركة من تاريخ ") +
            shownDate(DTP1).toString(QStringLiteral("dd/MM/yyyy")),
        {QStringLiteral("التاريخ ") + Clock::Today().toString(QStringLiteral("dd/MM/yyyy")),
         QStringLiteral("الوقت ") + Clock::TimeNow().toString(QStringLiteral("hh:mm:ss"))});
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("ر.الفاتورة"), QStringLiteral("Invoce_No"), 18);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 14);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 36);
    r.AddColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 26);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 21);
    r.AddColumn(QStringLiteral("آخر حركة"), QStringLiteral("LastOp"), 21);
    // AddColumn() returns the new column, so its formatter can be set on the spot. Zero amounts
    // are blank on paper, while the grid uses its own Money format.
    r.AddColumn(QStringLiteral("مدين"), QStringLiteral("Debit"), 21, Report::Align::Left)
        .formatter = blankZero;
    r.AddColumn(QStringLiteral("دائن"), QStringLiteral("Credit"), 21, Report::Align::Left)
        .formatter = blankZero;
    // Set before the totals below, which SumMoney() takes from these rows.
    r.SetRows(MyQuery1);
    // Totals do not go through blankZero(), so a sum of zero is printed as 0.000.
    auto mask = [](Money m) {
        return Report::FormatValue(QVariant::fromValue(m), QStringLiteral("0.000"));
    };
    r.Summary.Text(130, 1, 30, 6, QStringLiteral("الإجمالي")).Bold();
    r.Summary.Text(18, 1, 18, 6, mask(r.SumMoney(QStringLiteral("Debit")))).Bold();
    r.Summary.Text(0, 1, 18, 6, mask(r.SumMoney(QStringLiteral("Credit")))).Bold();
    r.PageFooter.PageNumber(80, 0, 30, 5, QStringLiteral("صفحة %1"));
    return r;
}
