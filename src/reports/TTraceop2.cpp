/*
 * Lists the rows of trace2 for a period, each with the operator's name from staffd. PeriodList
 * supplies the window and its two dates; this class adds the configuration, the columns, the SQL
 * and the printout. The field names in the statement, the grid and the printout must agree.
 */
#include "reports/TTraceop2.h"

#include <QDateEdit>

#include "reports/ReportFilters.h"

TTraceop2* Traceop2 = nullptr;

namespace {

ReportConfig traceop2Config() {
    ReportConfig c = PeriodList::Config("Traceop2", QStringLiteral("متابعة المشغلين 2"),
                                        QStringLiteral("قائمة الوصول"));
    c.order = ReportConfig::Order::Highlight;
    c.orderWord = QStringLiteral("Order by ");
    return c;
}

}  // namespace

TTraceop2::TTraceop2(Session& session, QWidget* owner)
    : PeriodList(session, owner, traceop2Config()) {
    // the result's own columns, titled by their field names
    for (const char* f : {"xdate", "xtime", "opid", "Operator", "FN"})
        Model->addColumn(QString::fromLatin1(f), QString::fromLatin1(f), 120);
}

// An inner join: a row whose opid has no match in staffd is not listed. Both dates are included.
// XDate carries no table prefix, which SQL accepts only while one of the two tables has such a
// column.
ReportStatement TTraceop2::statement() const {
    ReportStatement s;
    s.Add(QStringLiteral("Select a.xdate, a.xtime, a.opid, b.Operator,a.FN"))
        .Add(QStringLiteral("From trace2 a, staffd b"))
        .Add(QStringLiteral("where (XDate>= :X1 and XDate<= :X11) and a.Opid=b.operatorID"))
        .Bind(QStringLiteral("X1"), DT1->date())
        .Bind(QStringLiteral("X11"), DT2->date());
    return s;
}

Report TTraceop2::Printout() const {
    Report r =
        basePrintout(windowTitle(), {ReportFilters::PeriodLabel(shownDate(DT1), shownDate(DT2)),
                                     QStringLiteral("الوقت ") + ReportFilters::Stamp("hh:mm:ss")});
    // Numbers the printed rows; it is not a field of the query.
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Report::Align::Center);
    r.AddColumn(QStringLiteral("التاريخ"), QStringLiteral("xdate"), 25);
    r.AddColumn(QStringLiteral("الوقت"), QStringLiteral("xtime"), 25);
    r.AddColumn(QStringLiteral("رقم المشغل"), QStringLiteral("opid"), 22);
    r.AddColumn(QStringLiteral("اسم المشغل"), QStringLiteral("Operator"), 40);
    r.AddColumn(QStringLiteral("الشاشة"), QStringLiteral("FN"), 66);
    r.SetRows(MyQuery1);
    return r;
}
