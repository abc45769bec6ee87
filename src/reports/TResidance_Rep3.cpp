/*
 * Shows the guests in the hotel as housekeeping's list and lays it out for printing. The
 * constructor hands ResidenceList the window's settings and two select lists, one with plain
 * column names and one over the alias a. Printout runs no query of its own: it prints the rows
 * MyQuery1 holds.
 */
#include "reports/TResidance_Rep3.h"

#include "reports/ReportFilters.h"

TResidance_Rep3* Residance_Rep3 = nullptr;

TResidance_Rep3::TResidance_Rep3(Session& session, QWidget* owner)
    : ResidenceList(session, owner,
                    InHouseLists::ResidenceConfig(
                        "Residance_Rep3", "قائمة النزلاء بالفندق - خاصة بشؤون الغرف", "عرض الكل"),
                    QStringLiteral("Select RoomNo,TenantN, nations.Nation, agency_info.Agency, "
                                   "Passport,BD,Job,ComeFrom,EnterD, ExitDate, AccNo, GuestNotes"),
                    QStringLiteral("Select a.RoomNo, a.TenantN, nations.Nation, a.Passport, "
                                   "agency_info.Agency, a.EnterD, a.ExitDate, a.GuestNotes, "
                                   "a.accno")) {}

Report TResidance_Rep3::Printout() const {
    Report r = basePrintout(QStringLiteral("قائمة النزلاء"), ReportFilters::PrintedAt());
    // The columns below find their values by field name, so RoomNo, TenantN, Nation, EnterD and
    // ExitDate must keep these names in the select lists above.
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 50);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 25);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 25);
    r.AddColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 25);
    r.AddColumn(QStringLiteral("الملاحظات"), QString(), 50);  // for housekeeping's notes
    r.SetRows(MyQuery1);
    return r;
}
