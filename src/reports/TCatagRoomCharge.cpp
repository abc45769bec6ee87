/*
 * Shows the rent of a period grouped by room type, with a total under the printed list. defaults()
 * puts the business date in both pickers, checkFilters() has the start date judged, and
 * statement() then turns the two dates into the query. The rent rules and the SQL sit in
 * ServicesReview, so the window only passes dates and shows the result.
 */
#include "reports/TCatagRoomCharge.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "reports/ServicesReview.h"

TCatagRoomCharge* CatagRoomCharge = nullptr;

namespace {

ReportConfig rentConfig() {
    ReportConfig c;
    c.objectName = "CatagRoomCharge";
    c.caption = QStringLiteral("تحليل الايجار");
    c.showCaption = QStringLiteral("عرض الكل");
    c.print = ReportConfig::Print::Preview;
    return c;
}

}  // namespace

TCatagRoomCharge::TCatagRoomCharge(Session& session, QWidget* owner)
    : ReportWindow(session, owner, rentConfig()) {
    DTP1 = Kit::NewDate(this, "DTP1");
    DTP2 = Kit::NewDate(this, "DTP2");
    Filters->addWidget(new QLabel(QStringLiteral("من تاريخ"), this));
    Filters->addWidget(DTP1);
    Filters->addWidget(new QLabel(QStringLiteral("الى تاريخ"), this));
    Filters->addWidget(DTP2);
    Filters->addStretch(1);
    Kit::SetFocusOrder({DTP1, DTP2, b1});
    Model->addColumn(QStringLiteral("نوع الغرفة"), QStringLiteral("RName"), 160);
    Model->addColumn(QStringLiteral("عدد الغرف"), QStringLiteral("Rcount"), 80);
    Model->addColumn(QStringLiteral("اجمالي الايجار"), QStringLiteral("RTotal"), 110,
                     QueryModel::Format::Money);
}

// Starts from the session's business date, which can differ from the calendar date that Printout()
// puts on the sheet.
void TCatagRoomCharge::defaults() {
    DTP1->setDate(session().businessDate.date());
    DTP2->setDate(session().businessDate.date());
    DTP1->setFocus();
}

// CheckRentPeriod() answers with the text of the refusal, and an empty text means the period is
// accepted. It is given the start date and the business date, not DTP2.
bool TCatagRoomCharge::checkFilters() {
    const QString refusal =
        ServicesReview::CheckRentPeriod(DTP1->date(), session().businessDate.date());
    if (refusal.isEmpty()) return true;
    Messages::Warning(refusal);
    return false;
}

ReportStatement TCatagRoomCharge::statement() const {
    return ServicesReview::RentAnalysis(DTP1->date(), DTP2->date());
}

Report TCatagRoomCharge::Printout() const {
    Report r = basePrintout(
        QStringLiteral("تحليل الايجار"),
        {QStringLiteral("التاريخ ") + Clock::Today().toString(QStringLiteral("dd/MM/yyyy"))});
    // RName, Rcount and RTotal must match the column names in the result of RentAnalysis(), as in
    // the grid.
    r.AddColumn(QStringLiteral("نوع الغرفة"), QStringLiteral("RName"), 70);
    r.AddColumn(QStringLiteral("عدد الغرف"), QStringLiteral("Rcount"), 30);
    r.AddColumn(QStringLiteral("اجمالي الايجار"), QStringLiteral("RTotal"), 40, Report::Align::Left,
                QStringLiteral("0.000"));
    // The rows have to be set before the summary below, since SumMoney() adds up the report's own
    // rows.
    r.SetRows(MyQuery1);
    r.Summary.Text(100, 1, 30, 6, QStringLiteral("الاجمالي")).Bold();
    // The total's mask groups thousands while the column's does not: 1234.5 reads 1,234.500 here
    // and 1234.500 in a row.
    r.Summary
        .Text(0, 1, 40, 6,
              Report::FormatValue(QVariant::fromValue(r.SumMoney(QStringLiteral("RTotal"))),
                                  QStringLiteral("###,###,##0.000")))
        .Bold()
        .Aligned(Report::Align::Left);
    return r;
}
