#include "reports/TDaily_Enter.h"

#include <QComboBox>

#include "core/TMF.h"

TDaily_Enter* Daily_Enter = nullptr;

TDaily_Enter::TDaily_Enter(QWidget* owner)
    : MovementList(owner,
                   MovementLists::Config("Daily_Enter", "تقرير الوصول اليومي", "النزلاء اليوميين",
                                         "قائمة الوصول"),
                   true, true) {
    Model->addColumn(QStringLiteral("ر.م"), Report::RowNumber, 40);
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 170);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 85);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("مكان الاقامة"), QStringLiteral("Address"), 100);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 110);
    // every change of the name also moves the identifier
    connect(CB1, &QComboBox::currentIndexChanged, CB11, &QComboBox::setCurrentIndex);
}

ReportStatement TDaily_Enter::statement() const {
    const bool nat = NationFilter();
    ReportStatement s;
    s.Add(QStringLiteral("Select tenantd.TenantN, nations.nation, tenantd.Passport, tenantd.BD, "
                         "tenantd.EnterD, tenantd.Roomno, tenantd.job, tenantd.Address, "
                         "tenantd.Comefrom, agency_info.Agency"))
        .Add(QStringLiteral("From tenantd, nations, agency_info"))
        .Add(QStringLiteral("where (EnterD>= :X1 and EnterD<= :X11) and tenantd.RoomNo in ( "
                            "Select room from price )And tenantd.NationID=nations.ID and "
                            "tenantd.AgencyID=agency_info.ID"))
        .AddIf(nat, QStringLiteral(" and tenantd.NationID= :x4"))
        .Add(QStringLiteral("Union"))
        // The history is read from the days asked (its arrival-date index),
        // then each row's nationality and party, not party by party.
        .Add(QStringLiteral("Select Straight_Join trans.TenantN, nations.nation, trans.Passport,  "
                            "trans.BD, "
                            "trans.EnterD, trans.Roomno, trans.job, trans.Address, "
                            "trans.Comefrom, agency_info.Agency"))
        .Add(QStringLiteral("From trans, nations, agency_info"))
        .Add(QStringLiteral("where (EnterD>= :X1 and EnterD<= :X11) and trans.RoomNo in ( Select "
                            "room from price ) And trans.NationID=nations.ID and "
                            "agency_info.ID=trans.AgencyID and InvFlag= :X3"))
        .AddIf(nat, QStringLiteral(" and trans.NationID= :x4"))
        .Order(QStringLiteral("Order By EnterD, RoomNo"))
        .Bind(QStringLiteral("X1"), DT1->date())
        .Bind(QStringLiteral("X11"), DT2->date())
        .Bind(QStringLiteral("X3"), QStringLiteral("0"));
    if (nat) s.Bind(QStringLiteral("x4"), Nation->Id());
    return s;
}

Report TDaily_Enter::Printout() const {
    Report r = basePrintout(QStringLiteral("قائمة الوصول"),
                            {ReportFilters::PeriodLabel(DT1->date(), DT2->date()),
                             QStringLiteral("الوقت ") + MovementLists::TimeNow()});
    r.SetLandscape();
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 50);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 25);
    r.AddColumn(QStringLiteral("رقم اثبات هوية"), QStringLiteral("Passport"), 25);
    r.AddColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 22);
    r.AddColumn(QStringLiteral("المهنة "), QStringLiteral("Job"), 22);
    r.AddColumn(QStringLiteral("مكان الاقامة"), QStringLiteral("Address"), 30);
    r.AddColumn(QStringLiteral("ت. الدخول"), QStringLiteral("EnterD"), 22);
    r.AddColumn(QStringLiteral("اسم الوكيل / الجهة"), QStringLiteral("Agency"), 35);
    r.SetRows(MyQuery1);
    return r;
}
