/*
 * Builds one list from three queries joined into one: guests in tenantd who entered in the period,
 * stays in trans that began in it, and stays in trans that ended in it. The two date boxes are the
 * parameters of statement(), and its rows reach the printout and the spreadsheet through MyQuery1.
 * The grid shows seven of the selected fields, while ExportClick() and Printout() also take
 * others, such as MotherName and BD, so the select list has to serve all three. Each of them finds
 * its fields by name.
 */
#include "reports/TSecurity_Report.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Spreadsheet.h"
#include "reports/ReportFilters.h"

TSecurity_Report* Security_Report = nullptr;

namespace {

ReportConfig securityConfig() {
    ReportConfig c;
    c.objectName = "Security_Report";
    c.caption = QStringLiteral("القوائم الامنية");
    c.showCaption = QStringLiteral("القوائم الامنية");
    c.order = ReportConfig::Order::Plain;
    c.print = ReportConfig::Print::Preview;
    return c;
}

}  // namespace

TSecurity_Report::TSecurity_Report(Session& session, QWidget* owner)
    : ReportWindow(session, owner, securityConfig()) {
    dtpDT1 = Kit::NewDate(this, "dtpDT1");
    dtpDT2 = Kit::NewDate(this, "dtpDT2");
    Filters->addWidget(new QLabel(QStringLiteral("من"), this));
    Filters->addWidget(dtpDT1);
    Filters->addWidget(new QLabel(QStringLiteral("الى"), this));
    Filters->addWidget(dtpDT2);
    Filters->addStretch(1);
    // The Excel button is left out of the order: it has nothing to export until b1 has shown a
    // list.
    Kit::SetFocusOrder({dtpDT1, dtpDT2, b1});
    BtnExcel = Kit::NewButton(this, "BtnExcel", QStringLiteral("الى الاكسل"));
    // Positions in a Qt layout count from 0, so 2 puts the button third in the row. The place
    // depends on the buttons already there.
    Buttons->insertWidget(2, BtnExcel);
    connect(BtnExcel, &QPushButton::clicked, this, &TSecurity_Report::ExportClick);
    // Replaces the grid's object name, so a lookup by object name in this window has to ask for
    // DBGrid2, although the member is still DBGrid1.
    DBGrid1->setObjectName(QStringLiteral("DBGrid2"));

    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("ر.الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 110);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 85);
}

// Both ends of the period start at the session's business date, not the clock's, so the first list
// covers that single day.
void TSecurity_Report::defaults() {
    dtpDT1->setDate(session().businessDate.date());
    dtpDT2->setDate(session().businessDate.date());
    dtpDT1->setFocus();
}

// "Union all" matches columns by position, takes their names from the first select and keeps
// duplicates. A stay in trans can therefore give two rows. For 1 to 5 March, a stay from 2 to 4
// March is listed as an arrival and as a departure, one from 28 February to 3 March as a departure
// only, and one from 4 to 9 March as an arrival only. Both dates are included, and a first date
// later than the second matches nothing.
ReportStatement TSecurity_Report::statement() const {
    // Shared by the first two selects, so both have to call their tables a, b and c. It ends with
    // a comma because State is appended to it. The third select writes the same thirteen fields
    // out with d, e and f; a field added here has to be added there at the same position.
    const QString select = QStringLiteral(
        "Select a.RoomNo, a.TenantN, b.Nation, c.Agency, a.Passport, a.MotherName, "
        "a.BD,a.Job,a.ComeFrom, a.EnterD, a.ExitDate, a.AccNo, a.GuestNotes, ");
    // D1 and D2 stand in all three selects and X3 in the two on trans, yet each is bound once, by
    // name. State follows the select a row came from: a stay in trans found by its entry date
    // carries S1, and one found by its exit date S2.
    ReportStatement s;
    // the two states are parameters of the select lists
    s.Add(select + QStringLiteral(":S1 as State"))
        .Add(QStringLiteral("From tenantd a, nations b, agency_info c"))
        .Add(QStringLiteral("where a.RoomNo in ( Select room from price ) and a.NationID=b.ID and "
                            "a.AgencyID=c.ID and (EnterD >=  :D1 and EnterD <= :D2)  "))
        .Add(QStringLiteral("Union all "))
        .Add(select + QStringLiteral(":S1 as State"))
        .Add(QStringLiteral("From trans a, nations b, agency_info c"))
        .Add(QStringLiteral("where (EnterD>= :D1 and EnterD<= :D2) and a.RoomNo in ( Select room "
                            "from price ) And a.NationID=b.ID and c.ID=a.AgencyID and "
                            "a.InvFlag= :X3"))
        .Add(QStringLiteral("Union all "))
        .Add(QStringLiteral("Select d.RoomNo , d.TenantN, e.Nation, f.Agency, d.Passport, "
                            "d.MotherName, d.BD, d.Job, d.ComeFrom, d.EnterD, d.ExitDate, "
                            "d.AccNo, d.GuestNotes, :S2 as State"))
        .Add(QStringLiteral("From trans d, nations e, agency_info f"))
        .Add(QStringLiteral("where d.RoomNo in ( Select room from price ) and d.NationID=e.ID and "
                            "d.AgencyID=f.ID and InvFlag= :X3 and (ExitDate  >=  :D1 and "
                            "ExitDate <= :D2) "))
        .Order(QStringLiteral("ORDER BY ROOMNO"))
        .Bind(QStringLiteral("S1"), QStringLiteral("مقيم"))
        .Bind(QStringLiteral("S2"), QStringLiteral("مغادر"))
        .Bind(QStringLiteral("D1"), dtpDT1->date())
        .Bind(QStringLiteral("D2"), dtpDT2->date())
        .Bind(QStringLiteral("X3"), QStringLiteral("0"));
    return s;
}

void TSecurity_Report::ExportClick() {
    // Without an open query or rows there is nothing to write, and the click does nothing, with no
    // message.
    if (!MyQuery1.Active() || Model->rowCount() == 0) return;
    // Captions and fields run in parallel, ten of each: the seventh caption, "الجهة", heads the
    // seventh field, Agency. Adding or moving one means doing the same in the other list, or the
    // headings shift against the data.
    const QStringList captions{QStringLiteral("الغرفة"),         QStringLiteral("الاسم"),
                               QStringLiteral("الجنسية"),        QStringLiteral("رقم الجواز"),
                               QStringLiteral("اسم الام"),       QStringLiteral("ت. الميلاد"),
                               QStringLiteral("الجهة"),          QStringLiteral("تاريخ الدخول"),
                               QStringLiteral("تاريخ المغادرة"), QStringLiteral("ملاحظات")};
    const QStringList fields{"RoomNo", "TenantN", "Nation", "Passport", "MotherName",
                             "BD",     "Agency",  "EnterD", "ExitDate", "GuestNotes"};
    // Dates as dates (the birth date too, kept as text dd/mm/yyyy).
    const QList<QVariantList> rows = Spreadsheet::QueryRows(MyQuery1, fields);
    Spreadsheet::Options o;
    o.headerRow = 5;
    const auto result = Spreadsheet::ExportGrid(captions, rows, o);
    // Only a failed export is reported from here.
    if (!result) Messages::Error(result.error);
}

// The period in the heading comes through shownDate(), not straight from the date boxes as in
// statement(). The printing time is the clock's, not the business date.
Report TSecurity_Report::Printout() const {
    const QDateTime now = Clock::Now();
    Report r = basePrintout(
        QStringLiteral("قائمة الوصول والمغادرة"),
        {ReportFilters::ShortPeriodLabel(shownDate(dtpDT1), shownDate(dtpDT2)),
         QStringLiteral("التاريخ ") + now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
        QPageLayout::Landscape);
    // The eleven widths add up to 258, so widening one column lengthens the line unless another
    // gives way.
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 48);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 22);
    r.AddColumn(QStringLiteral("رقم. الجواز"), QStringLiteral("Passport"), 25);
    r.AddColumn(QStringLiteral("اسم الام"), QStringLiteral("MotherName"), 35);
    r.AddColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 22);
    r.AddColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 22);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 22);
    r.AddColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 22);
    // State is printed but is not in the grid. On paper it tells apart the two rows of a stay that
    // began and ended within the period.
    r.AddColumn(QStringLiteral("الحالة"), QStringLiteral("State"), 15);
    r.SetRows(MyQuery1);
    return r;
}
