/*
 * Counts the stays in trans by nationality for a period of entry dates. PeriodList brings the two
 * date boxes, DT1 and DT2; this class adds the columns, the query and the printout with its grand
 * total.
 */
#include "reports/TStatistics1.h"

#include <QDateEdit>

#include "reports/ReportFilters.h"

TStatistics1* Statistics1 = nullptr;

namespace {

ReportConfig statisticsConfig() {
    ReportConfig c = PeriodList::Config("Statistics1", QStringLiteral("تقرير احصائي"),
                                        QStringLiteral("التقرير الاحصائي"));
    // Set after Config() has filled the whole structure, so that it replaces the caption given
    // there for the shown list.
    c.showCaption = QStringLiteral("احصائية الجنسيات");
    return c;
}

}  // namespace

TStatistics1::TStatistics1(Session& session, QWidget* owner)
    : PeriodList(session, owner, statisticsConfig()) {
    Model->addColumn(QStringLiteral("رقم الجنسية"), QStringLiteral("NationID"), 80);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 150);
    Model->addColumn(QStringLiteral("عدد النزلاء"), QStringLiteral("GN"), 80);
}

// It counts stays, not persons: a guest with three stays in the period adds three. The entry date
// decides, so a stay from 28 February to 3 March belongs to February. A nationality with no stays
// gets no row rather than a 0. Nation is in the grouping because SQL wants each selected column
// that is not an aggregate there.
ReportStatement TStatistics1::statement() const {
    ReportStatement s;
    s.Add(QStringLiteral("Select a.NationID, b.Nation , Count(a.ID) as GN"))
        .Add(QStringLiteral("From trans a, nations b"))
        .Add(QStringLiteral("Where RoomNo in ( Select room from price ) and  b.ID=a.NationID and "
                            "a.EnterD>= :D1 and a.EnterD<= :D2 "))
        .Add(QStringLiteral("Group By a.NationID, b.Nation"))
        .Order(QStringLiteral("Order By a.NationID, b.Nation"))
        .Bind(QStringLiteral("D1"), DT1->date())
        .Bind(QStringLiteral("D2"), DT2->date());
    return s;
}

Report TStatistics1::Printout() const {
    Report r =
        basePrintout(QStringLiteral("تقرير احصائي بالجنسيات"),
                     QStringList{ReportFilters::PeriodLabel(shownDate(DT1), shownDate(DT2))} +
                         ReportFilters::PrintedAt());
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Report::Align::Center);
    r.AddColumn(QStringLiteral("رقم ألجنسية"), QStringLiteral("NationID"), 30);
    r.AddColumn(QStringLiteral("الجنسيـــــــــــــــة"), QStringLiteral("Nation"), 70);
    r.AddColumn(QStringLiteral("عدد النزلاء"), QStringLiteral("GN"), 30);
    r.SetRows(MyQuery1);
    // the total prints with three decimals, as the hotels' returns show it
    const double sum = r.Sum(QStringLiteral("GN"));
    // The two boxes adjoin: the total takes 10 to 40 across and its label 40 to 100. Counts of 3
    // and 5 print as 8.000.
    r.Summary.Text(40, 0, 60, 7, QStringLiteral("الاجمالي")).Bold();
    r.Summary.Text(10, 0, 30, 7, QString::number(sum, 'f', 3)).Bold();
    return r;
}
