// List fillers of the input fields, keyboard layouts and number formats.
#include <QComboBox>

#include "core/Functions.h"
#include "core/FunctionsInternal.h"
#include "platform/Forms.h"

using fn::Prepare;

namespace {

// Fills one or two boxes from the rows of an open query, one item per row.
void FillBoxes(db::Query& q, QComboBox* first, const QString& firstField,
               QComboBox* second = nullptr, const QString& secondField = QString()) {
    // Both boxes are emptied before the first row is read, so a query without rows leaves them
    // empty instead of showing the items of an earlier fill.
    first->clear();
    if (second) second->clear();
    q.First();
    while (!q.Eof()) {
        // Both items of a row are added in the same pass, so equal indexes in the two boxes belong
        // to one row. Callers may find the ID of a chosen name by its index as long as neither box
        // is changed alone.
        first->addItem(q.FieldByName(firstField).AsString());
        if (second) second->addItem(q.FieldByName(secondField).AsString());
        // The loop ends only because this moves the cursor; a `continue` placed above it would
        // repeat the same row forever.
        q.Next();
    }
    // Qt makes the first item current when it is added to an empty box, so the choice is taken
    // back here. Fillers that want a preset call SelectFirst afterwards.
    first->setCurrentIndex(-1);
    if (second) second->setCurrentIndex(-1);
}

// An empty box stays at index -1, so callers need not test whether the query gave rows.
void SelectFirst(QComboBox* box) {
    if (box->count() > 0) box->setCurrentIndex(0);
}

// Column and table names that the program passes to the distinct-value
// fillers; no other name reaches the statement text, and a table name reaches
// it in lower case, as every table is named.
bool KnownTable(const QString& table) {
    static const QStringList tables = {QStringLiteral("nations"), QStringLiteral("jobs"),
                                       QStringLiteral("places")};
    // Letter case is ignored here, so "JOBS" passes; the fillers then write the table name with
    // toLower() to get "jobs".
    return tables.contains(table, Qt::CaseInsensitive);
}

// Column and table must match as one pair: "Job" with "jobs" passes, while "Place" with "jobs" is
// refused although both names occur in the list. A new list needs its pair here and its table in
// KnownTable.
bool KnownColumn(const QString& column, const QString& table) {
    static const QList<QPair<QString, QString>> pairs = {
        {QStringLiteral("Job"), QStringLiteral("jobs")},
        {QStringLiteral("Place"), QStringLiteral("places")},
        {QStringLiteral("Nation"), QStringLiteral("nations")}};
    for (const auto& [c, t] : pairs)
        if (c.compare(column, Qt::CaseInsensitive) == 0 &&
            t.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

// The statement has no ORDER BY, so the items stand in whatever order the database returns the
// rows; the two boxes still agree with each other.
void Fill_Nations(db::Connection& c, QComboBox* ids, QComboBox* names) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Select ID, Nation"), QStringLiteral("From nations")});
    q.Open();
    FillBoxes(q, ids, QStringLiteral("ID"), names, QStringLiteral("Nation"));
    q.Close();
}

void Fill_Distinct_Nations(db::Connection& c, QComboBox* box, const QString& table) {
    // With the column fixed to Nation, the pair check lets only "nations" through: "jobs" is a
    // known table but throws here. The test comes before the statement is built because a table
    // name cannot be bound as a parameter.
    if (!KnownTable(table) || !KnownColumn(QStringLiteral("Nation"), table))
        throw db::Error(0, QStringLiteral("Unknown table '%1'").arg(table));
    db::Query q(&c);
    // GROUP BY folds repeated names into one row, so each nation is listed once.
    Prepare(q, {QStringLiteral("Select NATION"), QStringLiteral("From ") + table.toLower(),
                QStringLiteral("GROUP BY NATION"), QStringLiteral("ORDER BY NATION")});
    q.Open();
    FillBoxes(q, box, QStringLiteral("NATION"));
    q.Close();
}

void Fill_Distinct_Values(db::Connection& c, QComboBox* box, const QString& column,
                          const QString& table) {
    if (!KnownTable(table) || !KnownColumn(column, table))
        throw db::Error(0, QStringLiteral("Unknown column '%1' of table '%2'").arg(column, table));
    db::Query q(&c);
    // The column keeps the caller's spelling in the statement and as the field name read by
    // FillBoxes, while the table is lowered: "job" and "JOBS" give "Select job From jobs".
    Prepare(q, {QStringLiteral("Select ") + column, QStringLiteral("From ") + table.toLower(),
                QStringLiteral("GROUP BY ") + column, QStringLiteral("Order BY ") + column});
    q.Open();
    FillBoxes(q, box, column);
    q.Close();
}

void Fill_Tel_Categories(db::Connection& c, QComboBox* ids, QComboBox* names) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("select CatID, Catagory"), QStringLiteral("From telcatagory")});
    q.Open();
    FillBoxes(q, ids, QStringLiteral("CatID"), names, QStringLiteral("Catagory"));
    // FillBoxes leaves both boxes at -1, so this must follow it. Selecting the first item in both
    // keeps the ID and the name on the same row.
    SelectFirst(ids);
    SelectFirst(names);
    q.Close();
}

void Fill_Accounts(db::Connection& c, QComboBox* numbers, QComboBox* names) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Select AccNo, AccName From accno")});
    q.Open();
    FillBoxes(q, numbers, QStringLiteral("AccNo"), names, QStringLiteral("AccName"));
}

// Differs from Fill_Accounts in sorting by account number and in writing the number as a plain
// integer text.
void Fill_Accounts_By_No(db::Connection& c, QComboBox* numbers, QComboBox* names) {
    db::Query q(&c);
    Prepare(q,
            {QStringLiteral("SELECT AccNo, AccName"), QStringLiteral("FROM accno order By AccNo")});
    q.Open();
    numbers->clear();
    names->clear();
    for (q.First(); !q.Eof(); q.Next()) {
        numbers->addItem(QString::number(q.FieldByName(QStringLiteral("AccNo")).AsInteger()));
        names->addItem(q.FieldByName(QStringLiteral("AccName")).AsString());
    }
    numbers->setCurrentIndex(-1);
    names->setCurrentIndex(-1);
    q.Close();
}

void Fill_Operators(db::Connection& c, QComboBox* box) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Select *"), QStringLiteral("From staffd")});
    q.Open();
    FillBoxes(q, box, QStringLiteral("Operator"));
    q.Close();
}

void Fill_Room_Types(db::Connection& c, QComboBox* types, QComboBox* names) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Select RType, RName"), QStringLiteral("From rtypes")});
    q.Open();
    FillBoxes(q, types, QStringLiteral("RType"), names, QStringLiteral("RName"));
    q.Close();
}

void Fill_Active_Agencies(db::Connection& c, QComboBox* names, QComboBox* ids) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("SELECT Agency, Id"), QStringLiteral("From agency_info"),
                QStringLiteral("Where Comp_Status= :X1")});
    // Only agencies whose Comp_Status is true are listed; Active_Agency_Name tests the same
    // column.
    q.ParamByName(QStringLiteral("X1")) = true;
    q.Open();
    FillBoxes(q, names, QStringLiteral("AGENCY"), ids, QStringLiteral("ID"));
    q.Close();
}

void Fill_Room_Guests(db::Connection& c, const QString& room, QComboBox* box) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("select ID,TenantN"), QStringLiteral("from tenantd"),
                QStringLiteral("where RoomNo= :X1"), QStringLiteral("ORDER BY ID")});
    q.ParamByName(QStringLiteral("X1")) = room;
    q.Open();
    FillBoxes(q, box, QStringLiteral("TenantN"));
    // Rows come by ascending ID, so the preset guest is the one with the lowest ID, the same that
    // First_Room_Guest names.
    SelectFirst(box);
    q.Close();
}

// The list is built at the first call and then shared, so the returned reference stays valid while
// the program runs. Its order is the order of the items in the box.
const QStringList& Service_Categories() {
    static const QStringList categories = {QStringLiteral("ايجار غرفة"),
                                           QStringLiteral("المقهى"),
                                           QStringLiteral("المطعم"),
                                           QStringLiteral("خدمات الغرف"),
                                           QStringLiteral("ثلاجة الغرف"),
                                           QStringLiteral("المآدب والحفلات"),
                                           QStringLiteral("الهاتف"),
                                           QStringLiteral("بريد مصور"),
                                           QStringLiteral("كافيتريا"),
                                           QStringLiteral("المغسلة"),
                                           QStringLiteral("تسجيل جواز"),
                                           QStringLiteral("سيارة اجرة"),
                                           QStringLiteral("خدمات انترنت"),
                                           QStringLiteral("متنوعات"),
                                           QStringLiteral("امانات"),
                                           QStringLiteral("حسابات جارية"),
                                           QStringLiteral("المدفوعات"),
                                           QStringLiteral("تخفيض"),
                                           QStringLiteral("الترجيعات"),
                                           QStringLiteral("نقل قيمة"),
                                           QStringLiteral("قيمة منقولة"),
                                           QStringLiteral("مدفوعات حسابات جارية"),
                                           QStringLiteral("الهواتف الغير محسوبة")};
    return categories;
}

// The connection is not used, since the items come from the fixed list and not from a table.
void Fill_Service_Categories(db::Connection&, QComboBox* box) {
    box->clear();
    box->addItems(Service_Categories());
    box->setCurrentIndex(-1);
}

// ---- keyboard layouts

void English_Keyboard() {
    Forms::LoadKeyboardLayout(QStringLiteral("00000409"));
}

void Arabic_Keyboard() {
    Forms::LoadKeyboardLayout(QStringLiteral("00000401"));
}

// ---- numbers and dates

QString Format_Money(Money value) {
    // The width 2 is a minimum: shorter texts get leading spaces and longer ones are never cut.
    return value.toString().rightJustified(2);
}

QString Format_Two_Decimals(Money value) {
    const std::int64_t fils = value.fils();
    // Thousandths are rounded to hundredths with halves going away from zero: 1235 fils give 124
    // and -1235 give -124. The 5 takes the sign of the value because integer division cuts toward
    // zero.
    const std::int64_t cents = fils >= 0 ? (fils + 5) / 10 : (fils - 5) / 10;
    const std::int64_t a = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'))
        .rightJustified(2);
}

QString Feminine_Form(const QString& word) {
    const QChar taMarbuta(0x0629);
    // A word that already ends in the letter comes back unchanged, so a second call adds nothing.
    // An empty word yields the letter alone.
    return word.endsWith(taMarbuta) ? word : word + taMarbuta;
}

int Days_Between(const QDateTime& a, const QDateTime& b) {
    constexpr qint64 msPerDay = 24 * 60 * 60 * 1000;
    // Whole calendar days plus the difference of the clock times, so a daylight saving change
    // between the two does not shift the count. From 1 May 12:00 (b) to 3 May 10:00 (a) it is 48 -
    // 2 = 46 hours, which gives 1; swapped, the result is -1.
    const qint64 ms = b.date().daysTo(a.date()) * msPerDay +
                      (a.time().msecsSinceStartOfDay() - b.time().msecsSinceStartOfDay());
    return int(ms / msPerDay);  // cut toward zero
}

int Year_Of_Date(const QDate& date) {
    // An invalid date gives 0, as QDate defines it; Month_Of_Date does the same.
    return date.year();
}

int Month_Of_Date(const QDate& date) {
    return date.month();
}
