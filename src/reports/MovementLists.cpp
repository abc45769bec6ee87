#include "reports/MovementLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

#include "core/Functions.h"
#include "core/TMF.h"
#include "kit/Controls.h"
#include "platform/Clock.h"

TDaily_Enter* Daily_Enter = nullptr;
TDaily_Exit* Daily_Exit = nullptr;
TDaily_Exit2* Daily_Exit2 = nullptr;
TDaily_ExceptExit* Daily_ExceptExit = nullptr;

namespace {

ReportConfig config(const char* name, const char* caption, const char* showDetails,
                    const char* printDetails) {
    ReportConfig c;
    c.objectName = name;
    c.caption = QString::fromUtf8(caption);
    c.order = ReportConfig::Order::Highlight;
    c.print = ReportConfig::Print::Preview;
    c.showLog = ReportLog{QStringLiteral("عرض"), QString::fromUtf8(showDetails)};
    c.printLog = ReportLog{QStringLiteral("طباعة"), QString::fromUtf8(printDetails)};
    return c;
}

QString day(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}
QString now() {
    return Clock::TimeNow().toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace

MovementList::MovementList(QWidget* owner, ReportConfig config, bool period, bool nationality)
    : ReportWindow(owner, std::move(config)) {
    DT1 = Kit::NewDate(this, "DT1");
    Filters->addWidget(new QLabel(period ? QStringLiteral("من") : QStringLiteral("التاريخ"), this));
    Filters->addWidget(DT1);
    QList<QWidget*> order{DT1};
    if (period) {
        DT2 = Kit::NewDate(this, "DT2");
        Filters->addWidget(new QLabel(QStringLiteral("الى"), this));
        Filters->addWidget(DT2);
        order << DT2;
    }
    if (nationality) {
        NationCheck = new QCheckBox(QStringLiteral("الجنسية"), this);
        NationCheck->setObjectName(QStringLiteral("NationCheck"));
        CB11 = Kit::NewCombo(this, "CB11");
        CB1 = Kit::NewCombo(this, "CB1");
        CB11->setEditable(true);
        CB1->setEditable(true);
        CB11->setToolTip(QStringLiteral("Guest Nationality"));
        CB1->setToolTip(QStringLiteral("Guest Nationality"));
        Nation = new ReportFilters::ComboPair(
            CB11, CB1, [](int id) { return Nation_Name(MF->MyConnection1, id); },
            QStringLiteral("لا توجد جنسية بهذا الاسم"));
        connect(NationCheck, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                CB11->setFocus();
            else
                Nation->Clear();
        });
        Filters->addWidget(NationCheck);
        Filters->addWidget(CB11);
        Filters->addWidget(CB1, 1);
        order << CB11 << CB1;
    }
    Filters->addStretch(1);
    order << b1;
    Kit::SetFocusOrder(order);
}

bool MovementList::NationFilter() const {
    return NationCheck && NationCheck->isChecked() && !Nation->Empty();
}

void MovementList::defaults() {
    DT1->setDate(MF->ToDaySystemDate.date());
    if (DT2) DT2->setDate(MF->ToDaySystemDate.date());
    if (CB11) Fill_Nations(MF->MyConnection1, CB11, CB1);
    DT1->setFocus();
}

// ---- arrivals

TDaily_Enter::TDaily_Enter(QWidget* owner)
    : MovementList(owner,
                   config("Daily_Enter", "تقرير الوصول اليومي", "النزلاء اليوميين", "قائمة الوصول"),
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
    s.Add(QStringLiteral("Select TenantD.TenantN, Nations.nation, TenantD.Passport, TenantD.BD, "
                         "TenantD.EnterD, TenantD.Roomno, TenantD.job, TenantD.Address, "
                         "TenantD.Comefrom, Agency_Info.Agency"))
        .Add(QStringLiteral("From TenantD, Nations, Agency_Info"))
        .Add(QStringLiteral("where (EnterD>= :X1 and EnterD<= :X11) and TenantD.RoomNo in ( "
                            "Select room from price )And TenantD.NationID=Nations.ID and "
                            "TenantD.AgencyID=Agency_Info.ID"))
        .AddIf(nat, QStringLiteral(" and TenantD.NationID= :x4"))
        .Add(QStringLiteral("Union"))
        .Add(QStringLiteral("Select Trans.TenantN, Nations.nation, Trans.Passport,  Trans.BD, "
                            "Trans.EnterD, Trans.Roomno, Trans.job, Trans.Address, "
                            "Trans.Comefrom, Agency_Info.Agency"))
        .Add(QStringLiteral("From Trans, Nations, Agency_Info"))
        .Add(QStringLiteral("where (EnterD>= :X1 and EnterD<= :X11) and Trans.RoomNo in ( Select "
                            "room from price ) And Trans.NationID=Nations.ID and "
                            "Agency_Info.ID=Trans.AgencyID and InvFlag= :X3"))
        .AddIf(nat, QStringLiteral(" and Trans.NationID= :x4"))
        .Order(QStringLiteral("Order By EnterD, RoomNo"))
        .Bind(QStringLiteral("X1"), DT1->date())
        .Bind(QStringLiteral("X11"), DT2->date())
        .Bind(QStringLiteral("X3"), QStringLiteral("0"));
    if (nat) s.Bind(QStringLiteral("x4"), Nation->Id());
    return s;
}

Report TDaily_Enter::Printout() const {
    Report r = basePrintout(
        QStringLiteral("قائمة الوصول"),
        {ReportFilters::PeriodLabel(DT1->date(), DT2->date()), QStringLiteral("الوقت ") + now()});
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

// ---- departures of a period

TDaily_Exit::TDaily_Exit(QWidget* owner)
    : MovementList(
          owner,
          config("Daily_Exit", "قائمة المغادرين", "المغادرين اليوميين", "المغادريين اليوميين"),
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
    s.Add(QStringLiteral("Select TenantN, Nations.Nation, Passport, EnterD, Exitdate, Roomno, "
                         "job, Address, Comefrom, Agency_Info.Agency, BD"))
        .Add(QStringLiteral("From Trans, Nations, Agency_Info "))
        .Add(QStringLiteral("where ExitDate>= :X1 and ExitDate<= :X4 and RoomNo in ( Select "
                            "room from price ) And Trans.NationID=Nations.ID and "
                            "Trans.AgencyID=Agency_Info.ID and InvFlag= :X3"))
        .AddIf(nat, QStringLiteral(" and Trans.NationID= :x44"))
        .Order(QStringLiteral("Order By Exitdate, roomno"))
        .Bind(QStringLiteral("X1"), DT1->date())
        .Bind(QStringLiteral("X4"), DT2->date())
        .Bind(QStringLiteral("X3"), QStringLiteral("0"));
    if (nat) s.Bind(QStringLiteral("x44"), Nation->Id());
    return s;
}

Report TDaily_Exit::Printout() const {
    Report r = basePrintout(
        QStringLiteral("قائمة المغادرين"),
        {ReportFilters::PeriodLabel(DT1->date(), DT2->date()),
         QStringLiteral("التاريخ ") + day(DT1->date()), QStringLiteral("الوقت ") + now()});
    r.SetLandscape();
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("غرفة"), QStringLiteral("RoomNo"), 15);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 45);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 22);
    r.AddColumn(QStringLiteral("رقم اثبات هوية"), QStringLiteral("Passport"), 25);
    r.AddColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 22);
    r.AddColumn(QStringLiteral("المهنة "), QStringLiteral("Job"), 20);
    r.AddColumn(QStringLiteral("العنوان"), QStringLiteral("Address"), 28);
    r.AddColumn(QStringLiteral("اسم الوكيل / الجهة"), QStringLiteral("Agency"), 30);
    r.AddColumn(QStringLiteral("ت. الوصول"), QStringLiteral("EnterD"), 22);
    r.AddColumn(QStringLiteral("ت. المغادرة"), QStringLiteral("ExitDate"), 22);
    r.SetRows(MyQuery1);
    return r;
}

// ---- departures of one day

TDaily_Exit2::TDaily_Exit2(QWidget* owner)
    : MovementList(
          owner,
          config("Daily_Exit2", "قائمة المغادرين", "المغادرين اليوميين", "المغادريين اليوميين"),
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
    s.Add(QStringLiteral("Select TenantN, Nations.Nation, Passport, EnterD, Roomno, job, "
                         "Address, Comefrom, Agency_Info.Agency, BD"))
        .Add(QStringLiteral("From Trans, Nations, Agency_Info "))
        .Add(QStringLiteral("where  RoomNo in ( Select room from price ) and ExitDate= :X1 and  "
                            "Trans.NationID=Nations.ID and Trans.AgencyID=Agency_Info.ID and "
                            "InvFlag= :X3"))
        .Order(QStringLiteral("Order By RoomNo"))
        .Bind(QStringLiteral("X1"), DT1->date())
        .Bind(QStringLiteral("X3"), QStringLiteral("0"));
    return s;
}

Report TDaily_Exit2::Printout() const {
    Report r = basePrintout(QStringLiteral("قائمة المغادرين"),
                            {QStringLiteral("التاريخ ") + day(DT1->date())});
    r.SetLandscape();
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 45);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 22);
    r.AddColumn(QStringLiteral("رقم اثبات هوية"), QStringLiteral("Passport"), 25);
    r.AddColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 22);
    r.AddColumn(QStringLiteral("المهنة "), QStringLiteral("Job"), 22);
    r.AddColumn(QStringLiteral("مكان الاقامة"), QStringLiteral("Address"), 30);
    r.AddColumn(QStringLiteral("اسم الوكيل / الجهة"), QStringLiteral("Agency"), 32);
    r.AddColumn(QStringLiteral("قادم من"), QStringLiteral("ComeFrom"), 25);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 22);
    r.SetRows(MyQuery1);
    return r;
}

// ---- expected departures

TDaily_ExceptExit::TDaily_ExceptExit(QWidget* owner)
    : MovementList(owner,
                   config("Daily_ExceptExit", "قائمة المتوقع مغادرتهم", "النزلاء المتوقع مغادرتهم",
                          "المتوقع مغادرتهم"),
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
    s.Add(QStringLiteral("Select TenantN, Nations.Nation, Agency_Info.Agency, Passport, EnterD, "
                         "Roomno, job, Address, Comefrom, BD"))
        .Add(QStringLiteral("From TenantD, Nations, Agency_Info"))
        .Add(QStringLiteral("where  RoomNo in ( Select room from price ) and ExitDate= :X1 and "
                            "TenantD.NationID=Nations.ID and TenantD.AgencyID=Agency_Info.ID "))
        .Order(QStringLiteral("Order By RoomNo"))
        .Bind(QStringLiteral("X1"), DT1->date());
    return s;
}

Report TDaily_ExceptExit::Printout() const {
    Report r =
        basePrintout(QStringLiteral("قائمة النزلاء المتوقع مغادرتهم بتاريخ ") + day(DT1->date()));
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
