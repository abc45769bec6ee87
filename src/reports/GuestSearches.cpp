#include "reports/GuestSearches.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/Functions.h"
#include "core/TMF.h"
#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

TName_Rep2* Name_Rep2 = nullptr;
TSearch_Passport* Search_Passport = nullptr;
TNation_rep* Nation_rep = nullptr;
TSearch_Date* Search_Date = nullptr;

namespace {

ReportConfig config(const char* name, const char* caption, ReportConfig::Order order,
                    ReportConfig::Print print) {
    ReportConfig c;
    c.objectName = name;
    c.caption = QString::fromUtf8(caption);
    c.order = order;
    c.doubleClick = ReportConfig::DoubleClick::GuestCard;
    c.print = print;
    if (qstrcmp(name, "Search_Date") == 0)
        c.showLog = ReportLog{QStringLiteral("بحث"), QStringLiteral("حسب التاريخ")};
    if (qstrcmp(name, "Nation_rep") == 0)
        c.showLog = ReportLog{QStringLiteral("عرض"), QStringLiteral("تقرير حسب الجنسية")};
    return c;
}

void guestListPrintout(Report& r, const db::Query& rows) {
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Report::Align::Center);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 70);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 35);
    r.AddColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 25);
    r.AddColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 48);
    r.SetRows(rows);
}

}  // namespace

// ---- any part of the name

TName_Rep2::TName_Rep2(QWidget* owner)
    : ReportWindow(owner, config("Name_Rep2",
                                 "تقرير حسب أحرف من الاسم بالكامل - ولا يشترط ان تكون في بداية "
                                 "الاسم",
                                 ReportConfig::Order::Highlight, ReportConfig::Print::None)) {
    e1 = Kit::NewEdit(this, "e1");
    e1->setPlaceholderText(QStringLiteral("اكتب أي جزء من الاسم"));
    e1->installEventFilter(this);
    Filters->addWidget(new QLabel(QStringLiteral("الاسم"), this));
    Filters->addWidget(e1, 1);
    b1->hide();  // every change of the text searches
    connect(e1, &QLineEdit::textChanged, this, &TName_Rep2::Find_Similar);

    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("مكان الميلاد"), QStringLiteral("BP"), 90);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("وقت الدخول"), QStringLiteral("ETime"), 70);
    Model->addColumn(QStringLiteral("تاريخ الخروج"), QStringLiteral("ExitDate"), 85);
}

ReportStatement TName_Rep2::statement() const {
    ReportStatement s;
    s.Add(
         QStringLiteral("Select TenantN, Nations.Nation, RoomNo, Passport, PF, Gender, Job, "
                        "Invoce_No, ETime, EnterD, Agency_Info.Agency, Address, ExitDate, BD, BP "))
        .Add(QStringLiteral("From TenantD, Nations, Agency_Info"))
        .Add(QStringLiteral("where TenantD.NationID=Nations.ID and TenantD.AgencyID=Agency_Info.ID "
                            "and RoomNo in ( Select room from price )  and TenantN like :X"))
        .Bind(QStringLiteral("X"), Kit::ContainsPattern(e1->text()));
    return s;
}

void TName_Rep2::Find_Similar(const QString&) {
    Model->setHighlightedColumn(-1);
    run(statement());
}

bool TName_Rep2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == e1 && event->type() == QEvent::FocusOut && !e1->text().isEmpty())
        log(ReportLog{QStringLiteral("بحث عن نزيل بالاسم "), e1->text()});
    return ReportWindow::eventFilter(watched, event);
}

void TName_Rep2::closing() {
    e1->blockSignals(true);
    e1->clear();
    e1->blockSignals(false);
}

// ---- passport

TSearch_Passport::TSearch_Passport(QWidget* owner)
    : ReportWindow(owner, config("Search_Passport", "بحث عن نزيل بجواز سفر ...",
                                 ReportConfig::Order::None, ReportConfig::Print::Preview)) {
    e1 = Kit::NewDigitsEdit(this, "e1");
    Filters->addWidget(new QLabel(QStringLiteral("رقم الجواز"), this));
    Filters->addWidget(e1);
    Filters->addStretch(1);
    Kit::SetFocusOrder({e1, b1});
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 65);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 120);
    Model->addColumn(QStringLiteral("وقت الدخول"), QStringLiteral("ETime"), 70);
}

bool TSearch_Passport::checkFilters() {
    return !e1->text().isEmpty();
}

ReportStatement TSearch_Passport::statement() const {
    ReportStatement s;
    s.Add(QStringLiteral("select TenantN, Nations.Nation, RoomNo, Passport, Job, ETime, EnterD, "
                         "Agency_Info.Agency,  Address, ExitDate, BD, BP"))
        .Add(QStringLiteral("From TenantD, Nations, Agency_Info Where TenantD.NationID=Nations.ID "
                            "and TenantD.AgencyID=Agency_Info.ID and Passport Like :X1"))
        .Add(QStringLiteral("Union All "))
        .Add(QStringLiteral("select TenantN, Nations.Nation, RoomNo, Passport, Job,  ETime, "
                            "EnterD, Agency_Info.Agency, Address, ExitDate, BD, BP"))
        .Add(QStringLiteral("From Trans, Nations, Agency_Info"))
        .Add(QStringLiteral("Where Trans.NationID=Nations.ID and Trans.AgencyID=Agency_Info.ID "
                            "and Passport Like :X1"))
        .Bind(QStringLiteral("X1"), Kit::ContainsPattern(e1->text()));
    return s;
}

std::optional<ReportLog> TSearch_Passport::showLogRow() const {
    return ReportLog{QStringLiteral("بحث عن "), QStringLiteral("نزيل بجواز سفر  رقم") + e1->text(),
                     e1->text()};
}

void TSearch_Passport::afterShow() {
    if (Model->rowCount() == 0)
        Messages::Info(QStringLiteral("لا يوجد نزيل يحمل جواز سفر بهذا الرقم"));
    e1->setFocus();
}

Report TSearch_Passport::Printout() const {
    Report r = basePrintout(
        QStringLiteral("قائمة النزلاء"),
        {QStringLiteral("التاريخ ") + Clock::Today().toString(QStringLiteral("dd/MM/yyyy"))});
    guestListPrintout(r, MyQuery1);
    return r;
}

void TSearch_Passport::closing() {
    e1->clear();
}

// ---- nationality

TNation_rep::TNation_rep(QWidget* owner)
    : ReportWindow(owner, config("Nation_rep", "تقرير حسب الجنسية", ReportConfig::Order::None,
                                 ReportConfig::Print::Preview)) {
    EE1 = Kit::NewCombo(this, "EE1");
    EE1->setEditable(true);
    E1 = Kit::NewCombo(this, "E1");
    E1->setEditable(true);
    Pair = new ReportFilters::ComboPair(
        EE1, E1, [](int id) { return Nation_Name(MF->MyConnection1, id); },
        QStringLiteral("لا توجد جنسية بهذا الاسم"));
    connect(EE1, &QComboBox::currentIndexChanged, E1, &QComboBox::setCurrentIndex);
    Filters->addWidget(new QLabel(QStringLiteral("الجنسية"), this));
    Filters->addWidget(EE1);
    Filters->addWidget(E1, 1);
    Kit::SetFocusOrder({EE1, E1, b1});
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 65);
    Model->addColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 85);
}

void TNation_rep::defaults() {
    Fill_Nations(MF->MyConnection1, EE1, E1);
    E1->setFocus();
}

bool TNation_rep::checkFilters() {
    return !Pair->Empty();
}

ReportStatement TNation_rep::statement() const {
    // the chosen name is a text parameter of the select list
    ReportStatement s;
    s.Add(QStringLiteral("Select TenantN, NationID,  :XN as Nation, RoomNo, Passport, Job, ETime, "
                         "EnterD, Agency_Info.Agency, Address, ExitDate, BD, BP, ShiftNo"))
        .Add(QStringLiteral("from Tenantd, Agency_Info"))
        .Add(QStringLiteral("where Agency_info.ID= TenantD.AgencyID and NationID = :X1 "))
        .Order(QStringLiteral("ORDER BY TENANTN"))
        .Bind(QStringLiteral("XN"), E1->currentText())
        .Bind(QStringLiteral("X1"), Pair->Id());
    return s;
}

Report TNation_rep::Printout() const {
    Report r = basePrintout(QStringLiteral("قائمة بالنزلاء حسب الجنسية خلال الفترة "));
    r.pageSize = QPageSize(QPageSize::Letter);
    r.SetLandscape();
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الاســــــــــــــــــم"), QStringLiteral("TenantN"), 55);
    r.AddColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 20);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 25);
    r.AddColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 25);
    r.AddColumn(QStringLiteral("مكان الميلاد"), QStringLiteral("BP"), 25);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 25);
    r.AddColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 25);
    r.AddColumn(QStringLiteral("طريقة الدفع"), QStringLiteral("Agency"), 35);
    r.SetRows(MyQuery1);
    return r;
}

// ---- entry period

TSearch_Date::TSearch_Date(QWidget* owner)
    : ReportWindow(owner, config("Search_Date", "بحث حسب التاريخ", ReportConfig::Order::Highlight,
                                 ReportConfig::Print::None)) {
    DT1 = Kit::NewDate(this, "DT1");
    DT2 = Kit::NewDate(this, "DT2");
    InHouse = new QRadioButton(QStringLiteral("موجود حالياً"), this);
    InHouse->setObjectName(QStringLiteral("InHouse"));
    InHouse->setChecked(true);
    Departed = new QRadioButton(QStringLiteral("موجود سابقاً"), this);
    Departed->setObjectName(QStringLiteral("Departed"));
    for (QRadioButton* r : {InHouse, Departed})
        connect(r, &QRadioButton::clicked, b1, qOverload<>(&QWidget::setFocus));
    Filters->addWidget(new QLabel(QStringLiteral("من"), this));
    Filters->addWidget(DT1);
    Filters->addWidget(new QLabel(QStringLiteral("الى"), this));
    Filters->addWidget(DT2);
    Filters->addWidget(InHouse);
    Filters->addWidget(Departed);
    Filters->addStretch(1);
    Kit::SetFocusOrder({DT1, DT2, b1});
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 170);
    Model->addColumn(QStringLiteral("الجنس"), QStringLiteral("Gender"), 50);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("قادم من"), QStringLiteral("ComeFrom"), 80);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("وقت الدخول"), QStringLiteral("ETime"), 70);
    Model->addColumn(QStringLiteral("الوردية"), QStringLiteral("ShiftNo"), 55);
    Model->addColumn(QStringLiteral("الجهة "), QStringLiteral("Agency"), 110);
}

void TSearch_Date::defaults() {
    DT1->setDate(MF->ToDaySystemDate.date());
    DT2->setDate(MF->ToDaySystemDate.date());
    DT1->setFocus();
}

ReportStatement TSearch_Date::statement() const {
    QString select = QStringLiteral(
        "select TenantD.TenantN,Nations.Nation, TenantD.RoomNo, TenantD.Passport, TenantD.Gender, "
        "TenantD.Job, TenantD.ETime, TenantD.EnterD, Agency_Info.Agency, TenantD.Address, "
        "TenantD.ExitDate, TenantD.BD, TenantD.BP, TenantD.ShiftNo, TenantD.ComeFrom");
    QString from = QStringLiteral("From TenantD , Agency_Info, Nations ");
    QString where = QStringLiteral(
        "where Agency_Info.ID= TenantD.AgencyID and Nations.ID=TenantD.NationID and "
        "TenantD.EnterD>= :D1 and TenantD.EnterD<= :D2");
    if (Departed->isChecked()) {
        select.replace(QStringLiteral("TenantD."), QStringLiteral("Trans."));
        from = QStringLiteral("from Trans, Agency_Info, Nations ");
        where.replace(QStringLiteral("TenantD."), QStringLiteral("Trans."));
    }
    ReportStatement s;
    s.Add(select).Add(from).Add(where).Order(QStringLiteral("Order By EnterD"));
    s.Bind(QStringLiteral("D1"), DT1->date()).Bind(QStringLiteral("D2"), DT2->date());
    return s;
}
