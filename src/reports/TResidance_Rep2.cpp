/*
 * Lists the guests up to a chosen date by uniting rows of tenantd with rows of trans. defaults
 * sets the picker to the business date and notes the time, statement binds the picker's date, and
 * Printout prints the rows of MyQuery1 under a date and that noted time. The grid and the printout
 * find their fields by the names the select gives them.
 */
#include "reports/TResidance_Rep2.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

#include "kit/Controls.h"
#include "platform/Clock.h"

TResidance_Rep2* Residance_Rep2 = nullptr;

TResidance_Rep2::TResidance_Rep2(Session& session, QWidget* owner)
    : ReportWindow(
          session, owner,
          InHouseLists::Config("Residance_Rep2", "قائمة النزلاء بالفندق", "عرض الكل",
                               ReportConfig::Order::Highlight,
                               {QStringLiteral("بحث عن "), QStringLiteral("عرض قائمة النزلاء")})) {
    DateTimePicker1 = Kit::NewDate(this, "DateTimePicker1");
    Filters->addWidget(new QLabel(QStringLiteral("التاريخ"), this));
    Filters->addWidget(DateTimePicker1);
    Filters->addStretch(1);
    Kit::SetFocusOrder({DateTimePicker1, b1});
    // The fields are looked up by name, so Agent and ExitTime depend on the aliases in the first
    // select of statement.
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 65);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 170);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agent"), 110);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("وقت الدخول"), QStringLiteral("ETime"), 70);
    Model->addColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 85);
    Model->addColumn(QStringLiteral("وقت المغادرة"), QStringLiteral("ExitTime"), 70);
}

void TResidance_Rep2::defaults() {
    // The starting date is the session's business date, which need not be the calendar date.
    DateTimePicker1->setDate(session().businessDate.date());
    // The time is taken once, when the defaults are set. The printout shows this time and not the
    // moment of printing.
    ActivatedAt = Clock::TimeNow();
    DateTimePicker1->setFocus();
}

// Rows of tenantd need just an entry on or before D1, while rows of trans must also have left on
// or after it. With D1 on the 10th, a trans stay from the 8th to the 10th is listed, but one that
// ended on the 9th or began on the 11th is not. Guests without a matching agency or nation drop
// out of either half.
ReportStatement TResidance_Rep2::statement() const {
    ReportStatement s;
    // Union pairs columns by position, so both selects must keep the same ten in the same order.
    // It also merges identical rows. The final order applies to the united result, and the single
    // bind of D1 serves all three places where it appears.
    s.Add(QStringLiteral("Select TenantN, nations.Nation, RoomNo, Passport, Job, ETime, EnterD, "
                         "agency_info.Agency as Agent, ExitDate, ETime as ExitTime"))
        .Add(QStringLiteral("From tenantd, nations,agency_info"))
        .Add(QStringLiteral("Where RoomNo in ( Select room from price ) and agency_info.ID= "
                            "tenantd.AgencyID and nations.ID=tenantd.NationID and EnterD<= :D1"))
        .Add(QStringLiteral("Union"))
        .Add(QStringLiteral("Select TenantN, Nation, RoomNo, Passport, Job, ETime, EnterD, "
                            "agency_info.Agency as Agent, ExitDate, ExitTime"))
        .Add(QStringLiteral("From trans, nations,agency_info"))
        .Add(QStringLiteral("Where RoomNo in ( Select room from price ) and  agency_info.ID= "
                            "trans.AgencyID and nations.ID=trans.NationID and EnterD<= :D1 and "
                            "ExitDate>= :D1"))
        .Order(QStringLiteral("ORDER BY ROOMNO"))
        .Bind(QStringLiteral("D1"), DateTimePicker1->date());
    return s;
}

Report TResidance_Rep2::Printout() const {
    Report r =
        basePrintout(QStringLiteral("قائمة النزلاء"),
                     {QStringLiteral("التاريخ ") +
                          shownDate(DateTimePicker1).toString(QStringLiteral("dd/MM/yyyy")),
                      QStringLiteral("الوقت ") + ActivatedAt.toString(QStringLiteral("hh:mm:ss"))});
    // The printout is narrower than the grid: the job and the entry and exit times are shown on
    // screen but not printed.
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 45);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 22);
    r.AddColumn(QStringLiteral("الجهة"), QStringLiteral("Agent"), 30);
    r.AddColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 25);
    r.AddColumn(QStringLiteral("تاريخ الوصول"), QStringLiteral("EnterD"), 22);
    r.AddColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 22);
    r.SetRows(MyQuery1);
    return r;
}
