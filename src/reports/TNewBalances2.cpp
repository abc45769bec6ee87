/*
 * Lists guest balances narrowed by one of four radio filters, with totals, a printout and a
 * payment request. The radios and both edits are gathered into a GuestBalances::Demand, which
 * checkFilters validates, statement turns into a query and display runs into MyQuery1. The
 * printout and the payment request work from the rows of that last display, so a filter changed
 * afterwards has no effect on them until the next one.
 */
#include "reports/TNewBalances2.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "printouts/TGuestCard.h"
#include "reports/TNewBalancesParts.h"

TNewBalances2* NewBalances2 = nullptr;

namespace {

ReportConfig demandConfig() {
    ReportConfig c;
    c.objectName = "NewBalances2";
    c.caption = QStringLiteral("الارصدة حسب الطلب");
    c.print = ReportConfig::Print::Preview;
    return c;
}

}  // namespace

TNewBalances2::TNewBalances2(Session& session, QWidget* owner)
    : ReportWindow(session, owner, demandConfig()) {
    auto radio = [this](const char* objName, const char* text) {
        auto* r = new QRadioButton(QString::fromUtf8(text), this);
        r->setObjectName(QLatin1String(objName));
        Filters->addWidget(r);
        return r;
    };
    RG1 = radio("RG1", "حساب مؤقت");
    E1 = Kit::NewEdit(this, "E1");
    Filters->addWidget(E1);
    RG2 = radio("RG2", "رصيد مدين اكبر من ");
    RG22 = radio("RG22", "رصيد مدين أقل  من ");
    RG222 = radio("RG222", "رصيـــد عــــــام = 0");
    E2 = Kit::NewEdit(this, "E2");
    Filters->addWidget(E2);
    Filters->addStretch(1);
    // The clicked signal comes from the user's choice and not from setChecked, so checking a radio
    // in code leaves both edits as they are. Clearing the other edit here keeps a value of the
    // previous filter from travelling along in the Demand.
    connect(RG1, &QRadioButton::clicked, this, [this] {
        E1->setFocus();
        E2->clear();
    });
    for (QRadioButton* r : {RG2, RG22, RG222})
        connect(r, &QRadioButton::clicked, this, [this] {
            E2->setFocus();
            E1->clear();
        });
    E1->setProperty("ownEnter", true);
    E2->setProperty("ownEnter", true);
    connect(E1, &QLineEdit::returnPressed, this, [this] { b1->setFocus(); });
    connect(E2, &QLineEdit::returnPressed, this, [this] { b1->setFocus(); });

    B3 = Kit::NewButton(this, "B3", QStringLiteral("رسائل مطالبة الغرف"));
    B3->setAutoDefault(false);
    Buttons->insertWidget(2, B3);
    connect(B3, &QPushButton::clicked, this, &TNewBalances2::B3Click);

    LB1 = BalancesParts::TotalLabel(this, "LB1", "red");
    LB2 = BalancesParts::TotalLabel(this, "LB2", "green");
    LB3 = BalancesParts::TotalLabel(this, "LB3", "blue");
    Main->insertLayout(2, BalancesParts::TotalsRow(this, {{QStringLiteral("مدين"), LB1},
                                                          {QStringLiteral("دائن"), LB2},
                                                          {QStringLiteral("الرصيد"), LB3}}));

    // The grid leaves out the entry date, yet PrintColumns prints EnterD, so the statement behind
    // this window has to keep returning that field.
    BalancesParts::GridColumns(Model, QStringLiteral("حساب مؤقت"), false);

    PopupMenu1 = new QMenu(this);
    N1 = new QAction(QStringLiteral("ضبط الارصدة"), this);
    N1->setObjectName(QStringLiteral("N1"));
    N1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    // Adding the action to the window as well as to the menu lets Ctrl+J work while the menu is
    // closed.
    addAction(N1);
    PopupMenu1->addAction(N1);
    connect(N1, &QAction::triggered, this, &TNewBalances2::N1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
}

GuestBalances::Demand TNewBalances2::Demand() const {
    using F = GuestBalances::Demand::Filter;
    GuestBalances::Demand d;
    // The first checked radio in this order decides, and with none checked the filter is None.
    // Both texts are passed whatever the filter: with RG2 checked and 500 in E2 the result is
    // Above with amount "500", plus whatever E1 holds.
    d.filter = RG1->isChecked()     ? F::Account
               : RG2->isChecked()   ? F::Above
               : RG22->isChecked()  ? F::Below
               : RG222->isChecked() ? F::Zero
                                    : F::None;
    d.account = E1->text();
    d.amount = E2->text();
    return d;
}

ReportStatement TNewBalances2::statement() const {
    return GuestBalances::DemandGrid(Demand());
}

bool TNewBalances2::checkFilters() {
    const GuestBalances::Refusal r = GuestBalances::CheckDemand(Demand());
    // A refusal carries its message and the name of the field at fault; any name other than E1
    // sends the focus to E2.
    if (!r.Refused()) return true;
    Messages::Error(r.message);
    (r.field == QLatin1String("E1") ? E1 : E2)->setFocus();
    return false;
}

void TNewBalances2::display() {
    // The totals go back to zero before the query runs, so a failed display cannot leave the
    // previous figures standing beside an emptied grid.
    for (QLabel* l : {LB1, LB2, LB3}) l->setText(QStringLiteral("0.000"));
    GuestBalances::Result r;
    try {
        r = GuestBalances::DisplayDemand(session().db(), Demand(), MyQuery1);
    } catch (...) {
        // Closing the query and refreshing the model drops the old rows, and canPrint turns false
        // with the inactive query. The exception is then passed on to the caller.
        MyQuery1.Close();
        Model->refresh();
        throw;
    }
    Model->refresh();
    DBGrid1->showFromStart();
    LB1->setText(Format_Money(r.debit));
    LB2->setText(Format_Money(r.credit));
    // The sign is kept here: a debit of 500 against a credit of 200 gives -300, so a net debit
    // shows as negative.
    LB3->setText(Format_Money(r.credit - r.debit));
}

Report TNewBalances2::Printout() const {
    Report r =
        basePrintout(BalancesParts::Title(session().businessDate.date()), BalancesParts::Labels());
    BalancesParts::PrintColumns(r);
    // The rows must be set before SumMoney and PageSums, since both read them through the report.
    r.SetRows(MyQuery1);
    auto mask = [](Money m) {
        return Report::FormatValue(QVariant::fromValue(m), QStringLiteral("0.000"));
    };
    // These sums are taken from the printed rows and not from the labels. Their positions, 22 and
    // 0 from the left, put them under the DB and CB columns.
    r.Summary.Text(130, 1, 30, 6, QStringLiteral("الإجمالي")).Bold();
    r.Summary.Text(22, 1, 22, 6, mask(r.SumMoney(QStringLiteral("DB")))).Bold();
    r.Summary.Text(0, 1, 22, 6, mask(r.SumMoney(QStringLiteral("CB")))).Bold();
    r.PageFooter.PageNumber(80, 0, 30, 5, QStringLiteral("صفحة %1"));
    BalancesParts::PageSums(r);
    return r;
}

void TNewBalances2::B3Click() {
    if (!MyQuery1.Active() || Model->rowCount() == 0) return;
    const int row = DBGrid1->currentRow();
    if (row < 0) return;
    TGuestCard card(session().printing, this);
    // The amount handed over is the DB text of the current row, or an empty string when the query
    // counts too few records to include that row.
    card.PaymentRequest(
        Model->text(row, QStringLiteral("RoomNo")), Model->text(row, QStringLiteral("TenantN")),
        MyQuery1.RecordCount() > row ? Model->text(row, QStringLiteral("DB")) : QString());
}

void TNewBalances2::N1Click() {
    Messages::Info(QStringLiteral("تم ضبط الارصدة"));
}
