/*
 * Collects guests into a passport list and prints that list as a form. The main grid shows the
 * guests found by statement; AddCurrentGuest copies one of them into the table tempdata, and
 * adding, removing and clearing all end in reloadList, which reopens TempQuery for the second grid
 * and the printout. The list lives in the database and no query here narrows it to a user or
 * station, so its changes reach every window that reads the table.
 */
#include "reports/TPassports.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

TPassports* Passports = nullptr;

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

}  // namespace

TPassports::TPassports(Session& session, QWidget* owner)
    : ReportWindow(session, owner, passportsConfig()), TempQuery(session.connection) {
    ListModel = new QueryModel(&TempQuery, this);
    // The name is the one field shown in this grid. The others are fetched for the printout, and
    // Sn for RemoveListRow.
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
    // With the earlier connection to this window cut, this handler has to close the window itself,
    // after emptying the table. The this-> is needed because the constructor's session parameter
    // hides the method of the same name.
    connect(b3, &QPushButton::clicked, this, [this] {
        db::Exec(this->session().db(), QStringLiteral("Delete From tempdata"));
        reject();
    });

    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 70);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 90);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
}

// Starts with the names already in tempdata, which may have been put there from another
// workstation.
void TPassports::defaults() {
    reloadList();
}

// The tables are joined on equality, so a guest whose NationID has no row in nations does not
// appear, nor does one whose room is missing from price.
ReportStatement TPassports::statement() const {
    ReportStatement s;
    // BD has no column in the grid, but AddCurrentGuest reads it by name, so it has to stay in the
    // select.
    s.Add(QStringLiteral("Select RoomNo, TenantN, nations.Nation, BD, Passport, Job, EnterD"))
        .Add(QStringLiteral("From tenantd, nations"))
        .Add(QStringLiteral(
            "Where nations.ID=tenantd.NationID and RoomNo in ( Select room from price )"))
        .Order(QStringLiteral("Order By RoomNo"));
    return s;
}

void TPassports::reloadList() {
    TempQuery.Close();
    TempQuery.SQL.Clear();
    // The insert in AddCurrentGuest gives no Sn, so the table itself must supply it. Sorting by it
    // also fixes the order of the printed list.
    TempQuery.SQL.Add(QStringLiteral(
        "Select Sn, TENANTN, NATION, BD, PASSPORT, JOB, ENTERD, ROOMNO From tempdata Order By Sn"));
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
    // Without a current row the first one is taken; the row count check above is what makes row 0
    // exist.
    const int row = DBGrid1->currentRow() < 0 ? 0 : DBGrid1->currentRow();
    auto t = [&](const char* field) { return Model->text(row, QString::fromLatin1(field)); };
    // The model hands the date over as text, so it is parsed back with the day first. Empty or
    // unreadable text gives an invalid date.
    const QDate entered = QDate::fromString(t("EnterD"), QStringLiteral("dd/MM/yyyy"));
    db::Query q(session().connection);
    db::Prepare(q,
                QStringLiteral("Insert into tempdata (TENANTN, NATION, BD, PASSPORT, JOB, ENTERD, "
                               "ROOMNO) Values (:X1, :X2, :X3, :X4, :X5, :X6, :X7)"),
                {{QStringLiteral("X1"), t("TenantN")},
                 {QStringLiteral("X2"), t("Nation")},
                 {QStringLiteral("X3"), t("BD")},
                 {QStringLiteral("X4"), t("Passport")},
                 {QStringLiteral("X5"), t("Job")},
                 {QStringLiteral("X7"), t("RoomNo")}});
    // X6 is left out of the values above because it needs a real date or a null, and it must be
    // filled before ExecSQL. An invalid entry date is stored as null instead of stopping the
    // insert.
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
    // The row is deleted by its Sn and not by its position, so names added or removed elsewhere
    // since the last reload cannot shift the deletion onto another guest.
    db::Exec(session().db(), QStringLiteral("Delete From tempdata Where Sn= :X1"),
             {{QStringLiteral("X1"), ListModel->text(row, QStringLiteral("Sn")).toInt()}});
    reloadList();
}

void TPassports::ClearClick() {
    if (!Messages::AskWarning(QStringLiteral("هل ترغب في مسح جميع الاسماء من قائمة الجوازات")))
        return;
    // There is no Where, so names added at other workstations go too; hence the question first.
    db::Exec(session().db(), QStringLiteral("Delete From tempdata"));
    reloadList();
}

Report TPassports::Printout() const {
    Report r;
    r.title = QStringLiteral("قائمة تسجيل الجوازات");
    const double w = r.PrintableSize().width();
    double y = 0;
    for (const QString& t :
         {QStringLiteral("الادارة العامة للجوازات والجنسية"), QStringLiteral("وزارة العدل"),
          QStringLiteral("فرع الجوازات والجنسية بالمنطقة"), session().printing.hotelName,
          QStringLiteral("قسم الاستقبال والايواء")}) {
        // The five lines are stacked 6 apart in the half of the page that starts at w / 2. After
        // them y is 30, so the heading takes 30 to 38 and the date begins at 39.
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
        .Text(0, 0, w, 13,
              QStringLiteral("تنص المادة  (15) من  القانون رقم (17) لسنة 1962 على انه يجب "
                             "على مديري الفنـــادق والمحـــلات العامـــة الأخرى التي تقبل "
                             "الزوار للإقامة فيها بأجــر "))
        .Wrap();
    // This continues the sentence of the block above, which is 13 high, so it starts at 13. A
    // change to that height has to move this block as well.
    r.PageFooter
        .Text(0, 13, w, 13,
              QStringLiteral("بان يقدموا لأقرب مركز إقامة الأجانب خلال (48)ساعة من نزول "
                             "اى اجنبى لديهم بياناً بأسماء النزلاء وأفراد عائلاتهم وغير "
                             "ذلك من البيانات المتعلقة  بحالتهم والغرض من إقامتهم"))
        .Wrap();
    // The rows come from the collected list and not from the main grid, as they stood at the last
    // reloadList.
    r.SetRows(TempQuery);
    return r;
}
