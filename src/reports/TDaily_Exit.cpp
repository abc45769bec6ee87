#include "reports/TDaily_Exit.h"

#include "core/TMF.h"

TDaily_Exit* Daily_Exit = nullptr;

TDaily_Exit::TDaily_Exit(QWidget* owner)
    : MovementList(owner,
                   MovementLists::Config("Daily_Exit", "قائمة المغادرين", "المغادرين اليوميين",
                                         "المغادريين اليوميين"),
                   true, true) {
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 170);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 85);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("مكان الاقامة"), QStringLiteral("Address"), 100);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 110);
    Model->addColumn(QStringLiteral("تاريخ الوصول"), QStringLiteral("EnterD"), 70);
    Model->addColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 70);
    Model->shortDates = {8, 9};
}

ReportStatement TDaily_Exit::statement() const {
    const bool nat = NationFilter();
    ReportStatement s;
    // The history is read from the days asked (its departure-date index),
    // then each row's nationality and party, not party by party.
    s.Add(QStringLiteral("Select Straight_Join TenantN, nations.Nation, Passport, EnterD, "
                         "Exitdate, Roomno, job, Address, Comefrom, agency_info.Agency, BD"))
        .Add(QStringLiteral(
            "From trans Force Index (ix_trans_exitdate_roomno), nations, agency_info "))
        .Add(QStringLiteral("where ExitDate>= :X1 and ExitDate<= :X4 and RoomNo in ( Select "
                            "room from price ) And trans.NationID=nations.ID and "
                            "trans.AgencyID=agency_info.ID and InvFlag= :X3"))
        .AddIf(nat, QStringLiteral(" and trans.NationID= :x44"))
        .Order(QStringLiteral("Order By Exitdate, roomno"))
        .Bind(QStringLiteral("X1"), DT1->date())
        .Bind(QStringLiteral("X4"), DT2->date())
        .Bind(QStringLiteral("X3"), QStringLiteral("0"));
    if (nat) s.Bind(QStringLiteral("x44"), Nation->Id());
    return s;
}

Report TDaily_Exit::Printout() const {
    Report r = basePrintout(QStringLiteral("قائمة المغادرين"),
                            {ReportFilters::PeriodLabel(DT1->date(), DT2->date()),
                             QStringLiteral("التاريخ ") + MovementLists::Day(DT1->date()),
                             QStringLiteral("الوقت ") + MovementLists::TimeNow()});
    r.SetLandscape();
    // The landscape page's 277 mm: a four-part name and a party's full name whole.
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 8, Report::Align::Center);
    r.AddColumn(QStringLiteral("غرفة"), QStringLiteral("RoomNo"), 12);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 55);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 15);
    r.AddColumn(QStringLiteral("رقم اثبات هوية"), QStringLiteral("Passport"), 25);
    r.AddColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 21);
    r.AddColumn(QStringLiteral("المهنة "), QStringLiteral("Job"), 22);
    r.AddColumn(QStringLiteral("العنوان"), QStringLiteral("Address"), 33);
    r.AddColumn(QStringLiteral("اسم الوكيل / الجهة"), QStringLiteral("Agency"), 43);
    r.AddColumn(QStringLiteral("ت. الوصول"), QStringLiteral("EnterD"), 21);
    r.AddColumn(QStringLiteral("ت. المغادرة"), QStringLiteral("ExitDate"), 21);
    r.SetRows(MyQuery1);
    return r;
}
