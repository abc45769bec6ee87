#include "reports/AccountSearches.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Functions.h"
#include "core/TMF.h"
#include "core/WindowRegistry.h"
#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

TMasters_Rep22* Masters_Rep22 = nullptr;
TAgency_Search2* Agency_Search2 = nullptr;
TAgency_Search* Agency_Search = nullptr;

// ---- temporary account

namespace {
ReportConfig mastersConfig() {
    ReportConfig c;
    c.objectName = "Masters_Rep22";
    c.caption = QStringLiteral("بحث عن النزلاء برقم الحساب المؤقت");
    c.print = ReportConfig::Print::Preview;
    return c;
}
}  // namespace

TMasters_Rep22::TMasters_Rep22(QWidget* owner) : ReportWindow(owner, mastersConfig()) {
    e1 = Kit::NewDigitsEdit(this, "e1");
    Edit1 = Kit::NewEdit(this, "Edit1");
    Edit1->setReadOnly(true);
    Filters->addWidget(new QLabel(QStringLiteral("رقم الحساب المؤقت"), this));
    Filters->addWidget(e1);
    Filters->addWidget(new QLabel(QStringLiteral("عدد السجلات"), this));
    Filters->addWidget(Edit1);
    Filters->addStretch(1);
    Kit::SetFocusOrder({e1, b1});
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 65);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 120);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("وقت الدخول"), QStringLiteral("ETime"), 70);
}

void TMasters_Rep22::defaults() {
    e1->setFocus();
}

bool TMasters_Rep22::checkFilters() {
    return !e1->text().isEmpty();
}

ReportStatement TMasters_Rep22::statement() const {
    ReportStatement s;
    s.Add(QStringLiteral("select TenantD.TenantN,Nations.Nation,RoomNo,Passport,Job,ETime,EnterD, "
                         "Agency_Info.Agency"))
        .Add(QStringLiteral("From TenantD, Agency_Info, Nations"))
        .Add(QStringLiteral("where Agency_Info.ID= TenantD.AgencyID and "
                            "Nations.ID=TenantD.NationID  AND AccNo= :X2"))
        .Bind(QStringLiteral("X2"), e1->text().toInt());
    return s;
}

void TMasters_Rep22::afterShow() {
    Edit1->setText(db::Value(MF->MyConnection1,
                             QStringLiteral("select Count(ID) AS ToT\nFrom TenantD\n"
                                            "where TenantD.AccNo= :X2"),
                             {{QStringLiteral("X2"), e1->text().toInt()}})
                       .AsString());
    if (Model->rowCount() == 0)
        Messages::Info(QStringLiteral("لا يوجد نزلاء تابع هده الحساب المؤقت"));
    e1->setFocus();
}

bool TMasters_Rep22::canPrint() const {
    return !e1->text().isEmpty() && MyQuery1.Active() && Model->rowCount() > 0;
}

Report TMasters_Rep22::Printout() const {
    Report r =
        basePrintout(QStringLiteral("قائمة النزلاء المقييمين التابعين لحساب مؤقت"),
                     {e1->text(), QStringLiteral("التاريخ ") +
                                      Clock::Today().toString(QStringLiteral("dd/MM/yyyy"))});
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Report::Align::Center);
    r.AddColumn(QStringLiteral("الاســـــــــــــــــــــــــــــــــــــــم"),
                QStringLiteral("TenantN"), 80);
    r.AddColumn(QStringLiteral("رقم الحساب"), QStringLiteral("RoomNo"), 30);
    r.AddColumn(QStringLiteral("الجهـــــــــــــــــــة"), QStringLiteral("Agency"), 60);
    r.SetRows(MyQuery1);
    return r;
}

void TMasters_Rep22::closing() {
    e1->clear();
}

// ---- agency searches

AgencySearch::AgencySearch(QWidget* owner, ReportConfig config)
    : ReportWindow(owner, std::move(config)) {
    E11 = Kit::NewCombo(this, "E11");
    E11->setEditable(true);
    E11->setToolTip(QStringLiteral("Agent Name"));
    E1 = Kit::NewCombo(this, "E1");
    E1->setEditable(true);
    Pair = new ReportFilters::ComboPair(
        E11, E1, [](int id) { return Agency_Name(MF->MyConnection1, id); },
        QStringLiteral("لا توجد جهة بهذا الاسم"));
    auto* search = new QAction(QStringLiteral("بحث عن جهة"), this);
    search->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
    addAction(search);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(search, &QAction::triggered, this, &AgencySearch::OpenCompanySearch);
}

void AgencySearch::OpenCompanySearch() {
    WindowRegistry::Open(QStringLiteral("TComp_Rep2"), this);
}

void AgencySearch::defaults() {
    Fill_Active_Agencies(MF->MyConnection1, E1, E11);
    E11->setFocus();
}

bool AgencySearch::checkFilters() {
    if (Pair->Empty()) {
        Messages::Error(QStringLiteral("يجب تحديد الجهة"));
        E11->setFocus();
        return false;
    }
    return true;
}

std::optional<ReportLog> AgencySearch::showLogRow() const {
    return ReportLog{QStringLiteral("عرض"), QStringLiteral("تقرير حسب الجهة ") + E1->currentText()};
}

QString AgencySearch::cardAgency(int) const {
    return E1->currentText();
}

Report AgencySearch::agencyPrintout(bool withTime) const {
    const QDateTime now = Clock::Now();
    QStringList labels{QStringLiteral("اسم الجهة ") + E1->currentText(),
                       QStringLiteral("التاريخ ") + now.toString(QStringLiteral("dd/MM/yyyy"))};
    if (withTime) labels << QStringLiteral("الوقت ") + now.toString(QStringLiteral("hh:mm:ss"));
    return basePrintout(QStringLiteral("قائمة النزلاء حسب الجهة"), labels);
}

namespace {
ReportConfig agencyConfig(const char* name, ReportConfig::Order order) {
    ReportConfig c;
    c.objectName = name;
    c.caption = QStringLiteral("بحث حسب الجهة");
    c.order = order;
    c.doubleClick = ReportConfig::DoubleClick::GuestCard;
    c.print = ReportConfig::Print::Preview;
    return c;
}
}  // namespace

TAgency_Search2::TAgency_Search2(QWidget* owner)
    : AgencySearch(owner, agencyConfig("Agency_Search2", ReportConfig::Order::Highlight)) {
    Filters->addWidget(new QLabel(QStringLiteral("الجهة"), this));
    Filters->addWidget(E11);
    Filters->addWidget(E1, 1);
    Kit::SetFocusOrder({E11, E1, b1});
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 65);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("قادم من"), QStringLiteral("ComeFrom"), 80);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->rowColour = [](const ReportModel& m, int row) -> std::optional<ReportModel::RowColours> {
        if (m.text(row, QStringLiteral("NationID")) == QStringLiteral("0"))
            return ReportModel::RowColours{QColor(204, 255, 204), QColor(Qt::blue)};
        return std::nullopt;
    };
    // the title click logs the show again before it re-orders
    disconnect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, nullptr);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TAgency_Search2::AgencyTitleClick);
}

void TAgency_Search2::AgencyTitleClick(int column) {
    if (!MyQuery1.Active() || Model->rowCount() == 0) return;
    TitleClick(column);
    if (auto row = showLogRow()) log(*row);
}

ReportStatement TAgency_Search2::statement() const {
    // birth place and address come with the rows for the guest card
    ReportStatement s;
    s.Add(QStringLiteral("Select TenantN, NationS.Nation, NationID, RoomNo, Passport, EnterD, Job, "
                         "BD, ComeFrom, ExitDate, BP, Address"))
        .Add(QStringLiteral("From TenantD, Nations"))
        .Add(QStringLiteral("Where RoomNo in ( Select room from price ) and "
                            "Nations.id=TenantD.NationID and AgencyID= :X1 "))
        .Order(QStringLiteral("ORDER BY ROOMNO"))
        .Bind(QStringLiteral("X1"), Pair->Id());
    return s;
}

Report TAgency_Search2::Printout() const {
    Report r = agencyPrintout(true);
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 50);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 22);
    r.AddColumn(QStringLiteral("رقم. الجواز"), QStringLiteral("Passport"), 25);
    r.AddColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 22);
    r.AddColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 22);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 22);
    r.SetRows(MyQuery1);
    return r;
}

TAgency_Search::TAgency_Search(QWidget* owner)
    : AgencySearch(owner, agencyConfig("Agency_Search", ReportConfig::Order::None)) {
    DT1 = Kit::NewDate(this, "DT1");
    DT2 = Kit::NewDate(this, "DT2");
    Filters->addWidget(new QLabel(QStringLiteral("من"), this));
    Filters->addWidget(DT1);
    Filters->addWidget(new QLabel(QStringLiteral("الى"), this));
    Filters->addWidget(DT2);
    Filters->addWidget(new QLabel(QStringLiteral("الجهة"), this));
    Filters->addWidget(E11);
    Filters->addWidget(E1, 1);
    Kit::SetFocusOrder({DT1, DT2, E11, E1, b1});
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 65);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("قادم من"), QStringLiteral("ComeFrom"), 80);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
}

void TAgency_Search::defaults() {
    AgencySearch::defaults();
    DT1->setDate(MF->ToDaySystemDate.date());
    DT2->setDate(MF->ToDaySystemDate.date());
    DT1->setFocus();
}

ReportStatement TAgency_Search::statement() const {
    ReportStatement s;
    s.Add(QStringLiteral("Select TenantN, NationS.Nation, RoomNo, Passport, EnterD, Job, BD, "
                         "ComeFrom, ExitDate, BP, Address"))
        .Add(QStringLiteral("From Trans, Nations"))
        .Add(QStringLiteral("Where Nations.id=Trans.NationID and AgencyID= :X1 and EnterD>= :D1 "
                            "and EnterD<= :D2"))
        .Order(QStringLiteral("ORDER BY ROOMNO"))
        .Bind(QStringLiteral("X1"), Pair->Id())
        .Bind(QStringLiteral("D1"), DT1->date())
        .Bind(QStringLiteral("D2"), DT2->date());
    return s;
}

Report TAgency_Search::Printout() const {
    Report r = agencyPrintout(false);
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 22);
    r.AddColumn(QStringLiteral("رقم. الجواز"), QStringLiteral("Passport"), 25);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 45);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 20);
    r.AddColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 20);
    r.AddColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 20);
    r.AddColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 20);
    r.SetRows(MyQuery1);
    return r;
}
