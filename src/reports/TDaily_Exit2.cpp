#include "reports/TDaily_Exit2.h"

#include "core/TMF.h"

TDaily_Exit2* Daily_Exit2 = nullptr;

TDaily_Exit2::TDaily_Exit2(QWidget* owner)
    : MovementList(owner,
                   MovementLists::Config("Daily_Exit2", "قائمة المغادرين", "المغادرين اليوميين",
                                         "المغادريين اليوميين"),
                   false, false) {
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 170);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 85);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("مكان الاقامة"), QStringLiteral("Address"), 100);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 110);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
}

ReportStatement TDaily_Exit2::statement() const {
    ReportStatement s;
    s.Add(QStringLiteral("Select TenantN, nations.Nation, Passport, EnterD, Roomno, job, "
                         "Address, Comefrom, agency_info.Agency, BD"))
        .Add(QStringLiteral("From trans, nations, agency_info "))
        .Add(QStringLiteral("where  RoomNo in ( Select room from price ) and ExitDate= :X1 and  "
                            "trans.NationID=nations.ID and trans.AgencyID=agency_info.ID and "
                            "InvFlag= :X3"))
        .Order(QStringLiteral("Order By RoomNo"))
        .Bind(QStringLiteral("X1"), DT1->date())
        .Bind(QStringLiteral("X3"), QStringLiteral("0"));
    return s;
}

Report TDaily_Exit2::Printout() const {
    Report r = basePrintout(QStringLiteral("قائمة المغادرين"),
                            {QStringLiteral("التاريخ ") + MovementLists::Day(DT1->date())});
    r.SetLandscape();
    // A four-part name and a party's full name whole, on the landscape page.
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 12);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 55);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 15);
    r.AddColumn(QStringLiteral("رقم اثبات هوية"), QStringLiteral("Passport"), 25);
    r.AddColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 21);
    r.AddColumn(QStringLiteral("المهنة "), QStringLiteral("Job"), 22);
    r.AddColumn(QStringLiteral("مكان الاقامة"), QStringLiteral("Address"), 33);
    r.AddColumn(QStringLiteral("اسم الوكيل / الجهة"), QStringLiteral("Agency"), 43);
    r.AddColumn(QStringLiteral("قادم من"), QStringLiteral("ComeFrom"), 18);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 21);
    r.SetRows(MyQuery1);
    return r;
}
