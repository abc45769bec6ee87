#include "reports/AuthorityLists.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/TMF.h"
#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Spreadsheet.h"
#include "reports/ReportFilters.h"

TPassports* Passports = nullptr;
TSecurity_Report* Security_Report = nullptr;

namespace {

ReportConfig passportsConfig() {
    ReportConfig c;
    c.objectName = "Passports";
    c.caption = QStringLiteral("قوائم الجوازات");
    c.order = ReportConfig::Order::Highlight;
    c.doubleClick = ReportConfig::DoubleClick::Own;
    c.print = ReportConfig::Print::Preview;
    c.showLog = ReportLog{QStringLiteral("عرض"), QStringLiteral("قوائم الجوازات")};
    c.printLog = ReportLog{QStringLiteral("طباعة"), QStringLiteral("قوائم الجوازات")};
    return c;
}

ReportConfig securityConfig() {
    ReportConfig c;
    c.objectName = "Security_Report";
    c.caption = QStringLiteral("القوائم الامنية");
    c.showCaption = QStringLiteral("القوائم الامنية");
    c.order = ReportConfig::Order::Plain;
    c.print = ReportConfig::Print::Preview;
    return c;
}

}  // namespace

// ---- passports

TPassports::TPassports(QWidget* owner)
    : ReportWindow(owner, passportsConfig()), TempQuery(&MF->MyConnection1) {
    ListModel = new QueryModel(&TempQuery, this);
    ListModel->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TENANTN"), 200);
    DBGrid2 = new DbGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setQueryModel(ListModel);
    Main->insertWidget(2, DBGrid2);
    BtnClear = Kit::NewButton(this, "BtnClear", QStringLiteral("مسح القائمة"));
    Buttons->insertWidget(2, BtnClear);
    connect(BtnClear, &QPushButton::clicked, this, &TPassports::ClearClick);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { RemoveListRow(i.row()); });
    // the close button empties the list for everyone
    disconnect(b3, nullptr, this, nullptr);
    connect(b3, &QPushButton::clicked, this, [this] {
        db::Exec(MF->MyConnection1, QStringLiteral("Delete From TempData"));
        reject();
    });

    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 70);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 90);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
}

void TPassports::defaults() {
    reloadList();
}

ReportStatement TPassports::statement() const {
    ReportStatement s;
    s.Add(QStringLiteral("Select RoomNo, TenantN, Nations.Nation, BD, Passport, Job, EnterD"))
        .Add(QStringLiteral("From TenantD, Nations"))
        .Add(QStringLiteral(
            "Where Nations.ID=TenantD.NationID and RoomNo in ( Select room from price )"))
        .Order(QStringLiteral("Order By RoomNo"));
    return s;
}

void TPassports::reloadList() {
    TempQuery.Close();
    TempQuery.SQL.Clear();
    TempQuery.SQL.Add(QStringLiteral(
        "Select Sn, TENANTN, NATION, BD, PASSPORT, JOB, ENTERD, ROOMNO From TempData Order By Sn"));
    TempQuery.Open();
    ListModel->refresh();
}

void TPassports::ownDoubleClick(int row) {
    Q_UNUSED(row);
    AddCurrentGuest();
}

void TPassports::AddCurrentGuest() {
    // any current guest is added, the only one of a list of one too
    if (!MyQuery1.Active() || Model->rowCount() == 0) return;
    const int row = DBGrid1->currentRow() < 0 ? 0 : DBGrid1->currentRow();
    auto t = [&](const char* field) { return Model->text(row, QString::fromLatin1(field)); };
    const QDate entered = QDate::fromString(t("EnterD"), QStringLiteral("dd/MM/yyyy"));
    db::Query q(&MF->MyConnection1);
    db::Prepare(q,
                QStringLiteral("Insert into TempData (TENANTN, NATION, BD, PASSPORT, JOB, ENTERD, "
                               "ROOMNO) Values (:X1, :X2, :X3, :X4, :X5, :X6, :X7)"),
                {{QStringLiteral("X1"), t("TenantN")},
                 {QStringLiteral("X2"), t("Nation")},
                 {QStringLiteral("X3"), t("BD")},
                 {QStringLiteral("X4"), t("Passport")},
                 {QStringLiteral("X5"), t("Job")},
                 {QStringLiteral("X7"), t("RoomNo")}});
    if (entered.isValid())
        q.ParamByName(QStringLiteral("X6")) = entered;
    else
        q.ParamByName(QStringLiteral("X6")).Clear();
    q.ExecSQL();
    log(ReportLog{QStringLiteral("اضافة"), QStringLiteral("قوائم الجوازات"), QString()});
    reloadList();
}

void TPassports::RemoveListRow(int row) {
    if (!TempQuery.Active() || row < 0 || row >= ListModel->rowCount()) return;
    db::Exec(MF->MyConnection1, QStringLiteral("Delete From TempData Where Sn= :X1"),
             {{QStringLiteral("X1"), ListModel->text(row, QStringLiteral("Sn")).toInt()}});
    reloadList();
}

void TPassports::ClearClick() {
    if (!Messages::AskWarning(QStringLiteral("هل ترغب في مسح جميع الاسماء من قائمة الجوازات")))
        return;
    db::Exec(MF->MyConnection1, QStringLiteral("Delete From TempData"));
    reloadList();
}

Report TPassports::Printout() const {
    Report r;
    r.title = QStringLiteral("قائمة تسجيل الجوازات");
    const double w = r.PrintableSize().width();
    double y = 0;
    for (const QString& t :
         {QStringLiteral("الادارة العامة للجوازات والجنسية"), QStringLiteral("وزارة العدل"),
          QStringLiteral("فرع الجوازات والجنسية بالمنطقة"), MF->PrnHotelName,
          QStringLiteral("قسم الاستقبال والايواء")}) {
        r.Title.Text(w / 2, y, w / 2, 6, t).Bold();
        y += 6;
    }
    r.Title.Text(0, y, w, 8, QStringLiteral("قائمة تسجيل الجوازات"))
        .Bold()
        .Size(13)
        .Aligned(Report::Align::Center);
    r.Title.Text(
        0, y + 9, w, 6,
        QStringLiteral("التاريخ ") + Clock::Today().toString(QStringLiteral("dd/MM/yyyy")));
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("ROOMNO"), 15);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TENANTN"), 50);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("NATION"), 22);
    r.AddColumn(QStringLiteral("رقم. الجواز"), QStringLiteral("PASSPORT"), 25);
    r.AddColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 22);
    r.AddColumn(QStringLiteral("المهنة"), QStringLiteral("JOB"), 22);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("ENTERD"), 22);
    r.PageFooter
        .Text(0, 0, w, 10,
              QStringLiteral("تنص المادة  (15) من  القانون رقم (17) لسنة 1962 على انه يجب "
                             "على مديري الفنـــادق والمحـــلات العامـــة الأخرى التي تقبل "
                             "الزوار للإقامة فيها بأجــر "))
        .Wrap();
    r.PageFooter
        .Text(0, 10, w, 10,
              QStringLiteral("بان يقدموا لأقرب مركز إقامة الأجانب خلال (48)ساعة من نزول "
                             "اى اجنبى لديهم بياناً بأسماء النزلاء وأفراد عائلاتهم وغير "
                             "ذلك من البيانات المتعلقة  بحالتهم والغرض من إقامتهم"))
        .Wrap();
    r.SetRows(TempQuery);
    return r;
}

// ---- security lists

TSecurity_Report::TSecurity_Report(QWidget* owner) : ReportWindow(owner, securityConfig()) {
    dtpDT1 = Kit::NewDate(this, "dtpDT1");
    dtpDT2 = Kit::NewDate(this, "dtpDT2");
    Filters->addWidget(new QLabel(QStringLiteral("من"), this));
    Filters->addWidget(dtpDT1);
    Filters->addWidget(new QLabel(QStringLiteral("الى"), this));
    Filters->addWidget(dtpDT2);
    Filters->addStretch(1);
    Kit::SetFocusOrder({dtpDT1, dtpDT2, b1});
    BtnExcel = Kit::NewButton(this, "BtnExcel", QStringLiteral("الى الاكسل"));
    Buttons->insertWidget(2, BtnExcel);
    connect(BtnExcel, &QPushButton::clicked, this, &TSecurity_Report::ExportClick);
    DBGrid1->setObjectName(QStringLiteral("DBGrid2"));

    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("ر.الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 110);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 85);
}

void TSecurity_Report::defaults() {
    dtpDT1->setDate(MF->ToDaySystemDate.date());
    dtpDT2->setDate(MF->ToDaySystemDate.date());
    dtpDT1->setFocus();
}

ReportStatement TSecurity_Report::statement() const {
    const QString select = QStringLiteral(
        "Select a.RoomNo, a.TenantN, b.Nation, c.Agency, a.Passport, a.MotherName, "
        "a.BD,a.Job,a.ComeFrom, a.EnterD, a.ExitDate, a.AccNo, a.GuestNotes, ");
    ReportStatement s;
    // the two states are parameters of the select lists
    s.Add(select + QStringLiteral(":S1 as State"))
        .Add(QStringLiteral("From TenantD a, Nations b, Agency_Info c"))
        .Add(QStringLiteral("where a.RoomNo in ( Select room from price ) and a.NationID=b.ID and "
                            "a.AgencyID=c.ID and (EnterD >=  :D1 and EnterD <= :D2)  "))
        .Add(QStringLiteral("Union all "))
        .Add(select + QStringLiteral(":S1 as State"))
        .Add(QStringLiteral("From Trans a, Nations b, Agency_Info c"))
        .Add(QStringLiteral("where (EnterD>= :D1 and EnterD<= :D2) and a.RoomNo in ( Select room "
                            "from price ) And a.NationID=b.ID and c.ID=a.AgencyID and "
                            "a.InvFlag= :X3"))
        .Add(QStringLiteral("Union all "))
        .Add(QStringLiteral("Select d.RoomNo , d.TenantN, e.Nation, f.Agency, d.Passport, "
                            "d.MotherName, d.BD, d.Job, d.ComeFrom, d.EnterD, d.ExitDate, "
                            "d.AccNo, d.GuestNotes, :S2 as State"))
        .Add(QStringLiteral("From Trans d, Nations e, Agency_Info f"))
        .Add(QStringLiteral("where d.RoomNo in ( Select room from price ) and d.NationID=e.ID and "
                            "d.AgencyID=f.ID and InvFlag= :X3 and (ExitDate  >=  :D1 and "
                            "ExitDate <= :D2) "))
        .Order(QStringLiteral("ORDER BY ROOMNO"))
        .Bind(QStringLiteral("S1"), QStringLiteral("مقيم"))
        .Bind(QStringLiteral("S2"), QStringLiteral("مغادر"))
        .Bind(QStringLiteral("D1"), dtpDT1->date())
        .Bind(QStringLiteral("D2"), dtpDT2->date())
        .Bind(QStringLiteral("X3"), QStringLiteral("0"));
    return s;
}

void TSecurity_Report::ExportClick() {
    if (!MyQuery1.Active() || Model->rowCount() == 0) return;
    const QStringList captions{QStringLiteral("الغرفة"),         QStringLiteral("الاسم"),
                               QStringLiteral("الجنسية"),        QStringLiteral("رقم الجواز"),
                               QStringLiteral("اسم الام"),       QStringLiteral("ت. الميلاد"),
                               QStringLiteral("الجهة"),          QStringLiteral("تاريخ الدخول"),
                               QStringLiteral("تاريخ المغادرة"), QStringLiteral("ملاحظات")};
    const QStringList fields{"RoomNo", "TenantN", "Nation", "Passport", "MotherName",
                             "BD",     "Agency",  "EnterD", "ExitDate", "GuestNotes"};
    QList<QVariantList> rows;
    for (int r = 0; r < Model->rowCount(); ++r) {
        QVariantList row;
        for (const QString& f : fields) row << QVariant(Model->text(r, f));
        rows << row;
    }
    Spreadsheet::Options o;
    o.headerRow = 5;
    const auto result = Spreadsheet::ExportGrid(captions, rows, o);
    if (!result) Messages::Error(result.error);
}

Report TSecurity_Report::Printout() const {
    const QDateTime now = Clock::Now();
    Report r = basePrintout(
        QStringLiteral("قائمة الوصول والمغادرة"),
        {ReportFilters::ShortPeriodLabel(dtpDT1->date(), dtpDT2->date()),
         QStringLiteral("التاريخ ") + now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))});
    r.SetLandscape();
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 48);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 22);
    r.AddColumn(QStringLiteral("رقم. الجواز"), QStringLiteral("Passport"), 25);
    r.AddColumn(QStringLiteral("اسم الام"), QStringLiteral("MotherName"), 35);
    r.AddColumn(QStringLiteral("تاريخ الميلاد"), QStringLiteral("BD"), 22);
    r.AddColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 22);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 22);
    r.AddColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 22);
    r.AddColumn(QStringLiteral("الحالة"), QStringLiteral("State"), 15);
    r.SetRows(MyQuery1);
    return r;
}
