#include "reports/InHouseLists.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/TMF.h"
#include "kit/Controls.h"
#include "platform/Clock.h"

TResidance_Rep* Residance_Rep = nullptr;
TResidance_Rep3* Residance_Rep3 = nullptr;
TResidance_Rep2* Residance_Rep2 = nullptr;
TBreakfast* Breakfast = nullptr;

namespace {

ReportConfig config(const char* name, const char* caption, const char* show,
                    ReportConfig::Order order, ReportLog showLog) {
    ReportConfig c;
    c.objectName = name;
    c.caption = QString::fromUtf8(caption);
    c.showCaption = QString::fromUtf8(show);
    c.order = order;
    c.print = ReportConfig::Print::Preview;
    c.showLog = showLog;
    return c;
}

ReportConfig residenceConfig(const char* name, const char* caption, const char* show) {
    ReportConfig c = config(name, caption, show, ReportConfig::Order::Plain,
                            {QStringLiteral("عرض"), QStringLiteral("قائمة النزلاء")});
    c.orderMap = {{QStringLiteral("Nation"), QStringLiteral("order by nations.id")},
                  {QStringLiteral("Agency"), QStringLiteral("order by Agency_Info.id")}};
    c.orderWord = QStringLiteral("order by a.");
    return c;
}

QStringList printedAt() {
    const QDateTime now = Clock::Now();
    return {QStringLiteral("التاريخ ") + now.toString(QStringLiteral("dd/MM/yyyy")),
            QStringLiteral("الوقت ") + now.toString(QStringLiteral("hh:mm:ss"))};
}

void residenceColumns(QueryModel* m) {
    m->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    m->addColumn(QStringLiteral("النزيل"), QStringLiteral("TenantN"), 180);
    m->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    m->addColumn(QStringLiteral("ر.الجواز"), QStringLiteral("Passport"), 90);
    m->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 110);
    m->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    m->addColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 85);
}

const QString kResidenceFrom = QStringLiteral("From TenantD, Nations, Agency_Info");
const QString kResidenceWhere = QStringLiteral(
    "where RoomNo in ( Select room from price ) and TenantD.NationID=Nations.ID "
    "and TenantD.AgencyID=Agency_Info.ID ");

}  // namespace

ResidenceList::ResidenceList(QWidget* owner, ReportConfig config, QString select,
                             QString titleSelect)
    : ReportWindow(owner, std::move(config)),
      select_(std::move(select)),
      titleSelect_(std::move(titleSelect)) {
    DBGrid1->setObjectName(QStringLiteral("DBGrid2"));
    residenceColumns(Model);
}

ReportStatement ResidenceList::statement() const {
    ReportStatement s;
    s.Add(select_)
        .Add(kResidenceFrom)
        .Add(kResidenceWhere)
        .Order(QStringLiteral("ORDER BY ROOMNO"));
    return s;
}

ReportStatement ResidenceList::titleStatement() const {
    ReportStatement s;
    s.Add(titleSelect_)
        .Add(QStringLiteral("From TenantD a, Agency_Info, Nations"))
        .Add(
            QStringLiteral("where a.RoomNo in ( Select room from price ) and a.NationID=Nations.ID "
                           "and a.AgencyID=Agency_Info.ID "));
    return s;
}

// ---- in-house list

TResidance_Rep::TResidance_Rep(QWidget* owner)
    : ResidenceList(owner,
                    residenceConfig("Residance_Rep", "قائمة النزلاء بالفندق", "عرض النزلاء فقط"),
                    QStringLiteral("Select RoomNo,TenantN, Nations.Nation, Agency_Info.Agency, "
                                   "Passport, MotherName, BD,Job,ComeFrom, EnterD, ExitDate, "
                                   "AccNo, GuestNotes"),
                    QStringLiteral("Select a.RoomNo, a.TenantN, Nations.Nation, a.Passport, "
                                   "MotherName, Agency_Info.Agency, a.EnterD, a.ExitDate, "
                                   "a.GuestNotes, a.accno")) {
    b1->setToolTip(QStringLiteral("عرض النزلاء بالفندق بغض النظر عن تاريخ الوصول او المغادرة"));
    BtnNoNotes = Kit::NewButton(this, "BtnNoNotes", QStringLiteral("طباعة بدون ملاحظات"));
    Buttons->insertWidget(2, BtnNoNotes);
    connect(BtnNoNotes, &QPushButton::clicked, this, [this] { PrintoutWith(false).Preview(this); });
}

Report TResidance_Rep::PrintoutWith(bool notes) const {
    Report r = basePrintout(QStringLiteral("قائمة النزلاء"), printedAt());
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 45);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 22);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 22);
    r.AddColumn(QStringLiteral("اسم الوكيل / الجهة"), QStringLiteral("Agency"), 30);
    r.AddColumn(QStringLiteral("الماستر"), QStringLiteral("AccNo"), 16);
    if (notes) r.AddColumn(QStringLiteral("الملاحظات"), QStringLiteral("GuestNotes"), 30);
    r.SetRows(MyQuery1);
    return r;
}

// ---- housekeeping list

TResidance_Rep3::TResidance_Rep3(QWidget* owner)
    : ResidenceList(
          owner,
          residenceConfig("Residance_Rep3", "قائمة النزلاء بالفندق - خاصة بشؤون الغرف", "عرض الكل"),
          QStringLiteral("Select RoomNo,TenantN, Nations.Nation, Agency_Info.Agency, "
                         "Passport,BD,Job,ComeFrom,EnterD, ExitDate, AccNo, GuestNotes"),
          QStringLiteral("Select a.RoomNo, a.TenantN, Nations.Nation, a.Passport, "
                         "Agency_Info.Agency, a.EnterD, a.ExitDate, a.GuestNotes, "
                         "a.accno")) {}

Report TResidance_Rep3::Printout() const {
    Report r = basePrintout(QStringLiteral("قائمة النزلاء"), printedAt());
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

// ---- guests present on a date

TResidance_Rep2::TResidance_Rep2(QWidget* owner)
    : ReportWindow(owner,
                   config("Residance_Rep2", "قائمة النزلاء بالفندق", "عرض الكل",
                          ReportConfig::Order::Highlight,
                          {QStringLiteral("بحث عن "), QStringLiteral("عرض قائمة النزلاء")})) {
    DateTimePicker1 = Kit::NewDate(this, "DateTimePicker1");
    Filters->addWidget(new QLabel(QStringLiteral("التاريخ"), this));
    Filters->addWidget(DateTimePicker1);
    Filters->addStretch(1);
    Kit::SetFocusOrder({DateTimePicker1, b1});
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
    DateTimePicker1->setDate(MF->ToDaySystemDate.date());
    ActivatedAt = Clock::TimeNow();
    DateTimePicker1->setFocus();
}

ReportStatement TResidance_Rep2::statement() const {
    ReportStatement s;
    s.Add(QStringLiteral("Select TenantN, Nations.Nation, RoomNo, Passport, Job, ETime, EnterD, "
                         "Agency_Info.Agency as Agent, ExitDate, ETime as ExitTime"))
        .Add(QStringLiteral("From TenantD, Nations,Agency_Info"))
        .Add(QStringLiteral("Where RoomNo in ( Select room from price ) and Agency_Info.ID= "
                            "TenantD.AgencyID and Nations.ID=TenantD.NationID and EnterD<= :D1"))
        .Add(QStringLiteral("Union"))
        .Add(QStringLiteral("Select TenantN, Nation, RoomNo, Passport, Job, ETime, EnterD, "
                            "Agency_Info.Agency as Agent, ExitDate, ExitTime"))
        .Add(QStringLiteral("From Trans, Nations,Agency_Info"))
        .Add(QStringLiteral("Where RoomNo in ( Select room from price ) and  Agency_Info.ID= "
                            "Trans.AgencyID and Nations.ID=Trans.NationID and EnterD<= :D1 and "
                            "ExitDate>= :D1"))
        .Order(QStringLiteral("ORDER BY ROOMNO"))
        .Bind(QStringLiteral("D1"), DateTimePicker1->date());
    return s;
}

Report TResidance_Rep2::Printout() const {
    Report r =
        basePrintout(QStringLiteral("قائمة النزلاء"),
                     {QStringLiteral("التاريخ ") +
                          DateTimePicker1->date().toString(QStringLiteral("dd/MM/yyyy")),
                      QStringLiteral("الوقت ") + ActivatedAt.toString(QStringLiteral("hh:mm:ss"))});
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

// ---- breakfast

TBreakfast::TBreakfast(QWidget* owner)
    : ReportWindow(
          owner, config("Breakfast", "قائمة الافطار الصباحي", "عرض الكل", ReportConfig::Order::None,
                        {QStringLiteral("بحث عن "), QStringLiteral("جميع  نزلاء الغرف")})) {
    Edit1 = Kit::NewEdit(this, "Edit1");
    Edit1->setReadOnly(true);
    Filters->addWidget(new QLabel(QStringLiteral("عدد النزلاء"), this));
    Filters->addWidget(Edit1);
    Filters->addStretch(1);
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 65);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 170);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 110);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
}

ReportStatement TBreakfast::statement() const {
    ReportStatement s;
    s.Add(QStringLiteral("select TenantN, Nations.Nation, RoomNo, Passport, Job, ETime, EnterD, "
                         "Agency_Info.Agency"))
        .Add(QStringLiteral("From TenantD, Nations, Agency_Info  "))
        .Add(QStringLiteral("Where RoomNo in ( Select room from price ) and "
                            "TenantD.NationID=Nations.ID and TenantD.AgencyID=Agency_Info.ID"))
        .Order(QStringLiteral("ORDER BY ROOMNO"));
    return s;
}

void TBreakfast::afterShow() {
    Edit1->setText(
        db::Value(MF->MyConnection1, QStringLiteral("select Count(ID) AS ToT\nFrom TenantD\n"
                                                    "Where RoomNo in ( Select room from price ) "))
            .AsString());
}

Report TBreakfast::Printout() const {
    Report r = basePrintout(
        QStringLiteral("قائمة الافطار الصباحي"),
        {QStringLiteral("التاريخ ") + Clock::Today().toString(QStringLiteral("dd/MM/yyyy"))});
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 50);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 25);
    r.AddColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 35);
    r.AddColumn(QStringLiteral("الافطار"), QString(), 25);
    r.AddColumn(QStringLiteral("ملاحظات"), QString(), 30);
    r.SetRows(MyQuery1);
    return r;
}
