#include "reports/TDaily_ExceptExit.h"

#include "core/TMF.h"

TDaily_ExceptExit* Daily_ExceptExit = nullptr;

TDaily_ExceptExit::TDaily_ExceptExit(QWidget* owner)
    : MovementList(owner,
                   MovementLists::Config("Daily_ExceptExit", "قائمة المتوقع مغادرتهم",
                                         "النزلاء المتوقع مغادرتهم", "المتوقع مغادرتهم"),
                   false, false) {
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 170);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 85);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("مكان الاقامة"), QStringLiteral("Address"), 100);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 110);
}

ReportStatement TDaily_ExceptExit::statement() const {
    ReportStatement s;
    s.Add(QStringLiteral("Select TenantN, nations.Nation, agency_info.Agency, Passport, EnterD, "
                         "Roomno, job, Address, Comefrom, BD"))
        .Add(QStringLiteral("From tenantd, nations, agency_info"))
        .Add(QStringLiteral("where  RoomNo in ( Select room from price ) and ExitDate= :X1 and "
                            "tenantd.NationID=nations.ID and tenantd.AgencyID=agency_info.ID "))
        .Order(QStringLiteral("Order By RoomNo"))
        .Bind(QStringLiteral("X1"), DT1->date());
    return s;
}

Report TDaily_ExceptExit::Printout() const {
    Report r = basePrintout(QStringLiteral("قائمة النزلاء المتوقع مغادرتهم بتاريخ ") +
                            MovementLists::Day(DT1->date()));
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 45);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 22);
    r.AddColumn(QStringLiteral("رقم. الجواز"), QStringLiteral("Passport"), 25);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 22);
    r.AddColumn(QStringLiteral("المهنة "), QStringLiteral("Job"), 22);
    r.AddColumn(QStringLiteral("اسم الوكيل / الجهة"), QStringLiteral("Agency"), 30);
    r.SetRows(MyQuery1);
    return r;
}
