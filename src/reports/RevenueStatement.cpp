/*
 * Turns the newdaily lines of one day into a single tempdailystnew row, then copies that row into
 * dailystatementnew, where its presence marks the day as closed. Prepare computes the numbered
 * totals and passes each to Store, which uses the variant's column map to pick the column to
 * update. WritePost walks the same map in order to build its insert, so the maps steer both
 * halves. Both run as one transaction that takes the folio lock before reading, and leaving either
 * without a commit undoes its writes. The accumulated sums read posted rows only, so a day counts
 * there once it is posted, while the rent report reads newdaily directly.
 */
#include "reports/RevenueStatement.h"

#include <cmath>

#include "core/Functions.h"
#include "core/Numbering.h"
#include "platform/Database.h"
#include "platform/StoredDates.h"

namespace RevenueStatement {

namespace {

// MariaDB's duplicate-key error.
constexpr unsigned kDuplicateKey = 1062;
// The CheckedOut value that keeps a newdaily line out of the day's totals. The invoice query and
// the rent query spell the same 2 inside their SQL, so a change here has to be made there too.
constexpr int kDeleted = 2;
// Lines on this Room value are left out of totals 102 and 103 and are the only ones counted in 104
// and 110.
constexpr int kCompanyRoom = 99999;

// The rows marked false at the end are filled by the prepare but skipped by the post, so their
// figures stay in tempdailystnew. The same code can mean another column in another variant: 10 is
// Laundry here and Fax in the next map.
const std::vector<MapRow> kVintaro = {
    {1, "RoomRate", true},         {2, "Rest02", true},       {3, "Rest03", true},
    {4, "Rest04", true},           {5, "Cafe05", true},       {6, "Cafe06", true},
    {7, "Cafe07", true},           {8, "Telephone", true},    {10, "Laundry", true},
    {11, "Passport", true},        {9, "PrePaid", true},      {12, "Africa", true},
    {14, "Miscellanoues", true},   {50, "CompCredit", true},  {51, "FullPaid", true},
    {52, "Deposite", true},        {53, "Discount", true},    {54, "TransTo", true},
    {55, "TransFrom", true},       {56, "PaidOut", true},     {106, "CreditBalance", true},
    {105, "DebitBalance", true},   {107, "GenBalance", true}, {108, "PrevBalance", true},
    {109, "CurrentBalance", true}, {104, "CAPayment", true},  {103, "CashPayment", true},
    {101, "SumDebit", true},       {102, "SumCredit", true},  {13, "Conference", false},
    {15, "Parking", false},        {16, "Rent", false},       {17, "Banquet", false},
    {18, "MiniBar", false},        {20, "Damaged", false},    {21, "Park", false},
    {49, "Amanat", false},
};

// Passport and PrePaid carry code 0, which ColumnFor never matches, so no stored line fills them.
// They are still marked as posted, so WritePost lists both columns in its insert.
const std::vector<MapRow> kIlmestra = {
    {1, "RoomRate", true},
    {2, "Rest02", true},
    {3, "Rest03", true},
    {4, "Rest04", true},
    {5, "Cafe05", true},
    {6, "Cafe06", true},
    {7, "Cafe07", true},
    {8, "Telephone", true},
    {10, "Fax", true},
    {11, "Laundry", true},
    {0, "Passport", true},
    {0, "PrePaid", true},
    {12, "Africa", true},
    {13, "Conference", true},
    {14, "Meeting", true},
    {15, "Parking", true},
    {16, "Rent", true},
    {17, "Banquet", true},
    {18, "MiniBar", true},
    {20, "Damaged", true},
    {21, "Park", true},
    {23, "Miscellanoues", true},
    {49, "Amanat", true},
    {50, "CompCredit", true},
    {51, "FullPaid", true},
    {52, "Deposite", true},
    {53, "Discount", true},
    {54, "TransTo", true},
    {55, "TransFrom", true},
    {56, "PaidOut", true},
    {106, "CreditBalance", true},
    {105, "DebitBalance", true},
    {107, "GenBalance", true},
    {108, "PrevBalance", true},
    {109, "CurrentBalance", true},
    {104, "CAPayment", true},
    {103, "CashPayment", true},
    {101, "SumDebit", true},
    {102, "SumCredit", true},
    {110, "CAPaidOut", true},
};

// Code 9 is Fax, 10 is Laundry and 13 is Africa here, so codes cannot be carried over from the
// other maps. Conference has code 0: it is posted but not filled by a stored line.
const std::vector<MapRow> kMorvel = {
    {1, "RoomRate", true},     {2, "Rest02", true},          {3, "Rest03", true},
    {4, "Rest04", true},       {5, "Cafe05", true},          {6, "Cafe06", true},
    {7, "Cafe07", true},       {8, "Telephone", true},       {9, "Fax", true},
    {10, "Laundry", true},     {13, "Africa", true},         {0, "Conference", true},
    {14, "Meeting", true},     {15, "Parking", true},        {16, "Rent", true},
    {17, "Banquet", true},     {18, "MiniBar", true},        {20, "Damaged", true},
    {21, "Park", true},        {23, "Miscellanoues", true},  {49, "Amanat", true},
    {50, "CompCredit", true},  {51, "FullPaid", true},       {52, "Deposite", true},
    {53, "Discount", true},    {54, "TransTo", true},        {55, "TransFrom", true},
    {56, "PaidOut", true},     {106, "CreditBalance", true}, {105, "DebitBalance", true},
    {107, "GenBalance", true}, {108, "PrevBalance", true},   {109, "CurrentBalance", true},
    {104, "CAPayment", true},  {103, "CashPayment", true},   {101, "SumDebit", true},
    {102, "SumCredit", true},
};

// An aggregate without Group By returns one row even when no line matches; its value is then NULL,
// so callers meet a null amount and not a missing row.
Money Sum(db::Connection& c, const QString& sql, db::Args args) {
    return db::Value(c, sql, args).AsMoney();
}

// The prepared day was posted while the statement was being stored.
struct PostedMidway {};

// The store routine: one line of the statement into the day's row.
class Store {
  public:
    Store(db::Connection& c, Variant v, const QDate& day) : c_(c), v_(v), day_(day) {}

    // The posted check runs for every line stored, not just the first, so a post that lands
    // between two lines still stops the prepare. The exception carries control out of the nested
    // calls to Prepare, which returns without committing.
    void operator()(int code, double total) {
        // A locking read sees a post committed by another workstation since
        // this prepare began.
        if (db::Exists(c_,
                       QStringLiteral("Select Xdate From dailystatementnew where Xdate= :X1 "
                                      "LOCK IN SHARE MODE"),
                       {{"X1", day_}}))
            throw PostedMidway{};
        const QString column = ColumnFor(v_, code);
        // The two transfer totals are kept as passed in, before StatementAmount rounds them, and
        // whether or not the variant has a column for them. Prepare compares them once all lines
        // are stored.
        if (code == 54) trans54 = total;
        if (code == 55) trans55 = total;
        if (!inserted_) {
            // The day's row of an earlier prepare (this workstation's or
            // another's) gives way: the table holds the day's last prepare.
            db::Exec(c_, QStringLiteral("Delete From tempdailystnew where Xdate= :X1"),
                     {{"X1", day_}});
            // The row starts with its date alone; this line and later ones fill it by updates,
            // which would match nothing if the insert had not come first.
            db::Exec(c_, QStringLiteral("Insert Into tempdailystnew (Xdate) Values (:X1)"),
                     {{"X1", day_}});
            inserted_ = true;
        }
        // A code with no column in this variant, such as 78 from the grouped query, is dropped
        // here. The return comes after the insert, so the day's row exists even if the first code
        // had no column.
        if (column.isEmpty()) return;
        // A column name cannot be a bound parameter, so it is joined into the text; it comes from
        // the constant maps. The update replaces the value and does not add to it, so a code has
        // to arrive as one finished total: storing 10 and then 5 leaves 5.
        db::Exec(c_,
                 QStringLiteral("Update tempdailystnew Set ") + column +
                     QStringLiteral(" = :X1 where Xdate= :D1"),
                 {{"X1", StatementAmount(total)}, {"D1", day_}});
    }
    void operator()(int code, Money total) { (*this)(code, total.toDouble()); }

    // Both start at 0, so a day with no lines of code 54 or 55 compares as equal.
    double trans54 = 0;
    double trans55 = 0;

  private:
    db::Connection& c_;
    Variant v_;
    QDate day_;
    // Limits the delete and insert to the first call. One Store therefore serves one prepare of
    // one day; a second Store for the day would discard the figures of the first.
    bool inserted_ = false;
};

// Grouped by the arrival date as the balances take it (`db::DateOrNull`), so
// that the grouping's own table holds no date a strict server refuses; Min
// only names the group's one date (MariaDB matches no expression to its
// GROUP BY).
QString InvoiceQuery(Variant v) {
    const QString enterD = db::DateOrNull(QStringLiteral("tenantd.EnterD"));
    const QString select =
        QStringLiteral(
            "Select RoomNo, tenantd.Invoce_no, Min(%1) as EnterD, tenantd.TenantN, "
            "agency_info.Agency,  \n Sum(newdaily.Credit) as Credit, Sum(newdaily.Debit) as "
            "Debit,tenantd.AccNo")
            .arg(enterD);
    const QString split = QStringLiteral(
        ", \nif  (Sum(newdaily.Credit)>Sum(newdaily.Debit),Sum(newdaily.Credit)-Sum(newdaily."
        "Debit),0) as CB,       \nif  (Sum(newdaily.Debit)>Sum(newdaily.Credit),Sum(newdaily."
        "Debit)-Sum(newdaily.Credit),0) as  DB");
    // No date condition appears here: an invoice's balance runs over its lines of every day,
    // unlike the day totals in Prepare. The tables are joined by equality, so an invoice with no
    // remaining lines or no matching agency row does not appear.
    return select + (v == Variant::VintaroQuery ? split : QString()) +
           QStringLiteral(
               "\nFrom tenantd, newdaily, agency_info\n"
               "Where tenantd.GStatus=1 and newdaily.CheckedOut<>2 and tenantd.PF=newdaily.PF "
               "and tenantd.AgencyID=agency_info.ID\n"
               "Group By tenantd.Invoce_no, tenantd.RoomNo, tenantd.TenantN, agency_info.Agency,  "
               "%1, tenantd.AccNo\n"
               "Order By tenantd.RoomNo")
               .arg(enterD);
}

// One statement for every in-house invoice: the balances the invoice query
// sums, split into the debit and the credit side.
void RebuildRoomBalance(db::Connection& c, Variant v) {
    // The whole table is replaced, not just one day's part. The caller's transaction has to cover
    // both statements, or a failed insert would leave the table empty.
    db::Exec(c, QStringLiteral("Delete From roombalance"));
    // At most one side is above zero: debit 120 and credit 150 give DB 0 and CB 30, and equal sums
    // give 0 on both sides.
    db::Exec(c, QStringLiteral("Insert Into roombalance (RoomNo, Invoce_No, EnterD, TenantN, "
                               "Agent, AccNo, DB, CB, Debit, Credit) Select i.RoomNo, "
                               "i.Invoce_no, i.EnterD, i.TenantN, i.Agency, i.AccNo, if(i.Debit > "
                               "i.Credit, i.Debit - i.Credit, 0), if(i.Credit > i.Debit, "
                               "i.Credit - i.Debit, 0), i.Debit, i.Credit From (") +
                    InvoiceQuery(v) + QStringLiteral(") i Order By i.RoomNo"));
}

// Reads the record the query stands on, so the query must be open and not empty. Every column
// except the date is taken as money, and a null one is left out of the map, which is how Text can
// later tell an empty column from a zero. Keys are lowered to match the lookups in Row.
Row ReadRow(const db::Query& q) {
    Row row;
    for (int i = 0; i < q.FieldCount(); ++i) {
        const db::Field f = q.Fields(i);
        if (f.FieldName().compare(QLatin1String("XDate"), Qt::CaseInsensitive) == 0)
            row.day = f.AsDate();
        else if (!f.IsNull())
            row.values.insert(f.FieldName().toLower(), f.AsMoney());
    }
    return row;
}

}  // namespace

const std::vector<MapRow>& ColumnMap(Variant v) {
    switch (v) {
        case Variant::Ilmestra:
            return kIlmestra;
        case Variant::Morvel:
            return kMorvel;
        default:
            return kVintaro;
    }
}

QString ColumnFor(Variant v, int code) {
    // Without this guard code 0 would match the placeholder rows, for example Passport in the
    // Ilmestra map.
    if (code <= 0) return {};
    for (const MapRow& r : ColumnMap(v))
        if (r.code == code) return QString::fromLatin1(r.column);
    return {};
}

// Has to agree with the column map: only the Ilmestra map gives code 110 a column, and elsewhere
// the total would be computed and then dropped by Store.
bool HasLine110(Variant v) {
    return v == Variant::Ilmestra;
}
bool ChecksTransfers(Variant v) {
    return v != Variant::Morvel;
}
bool RefusesDayWithoutLines(Variant v) {
    return v == Variant::Morvel;
}

// Rounds twice, half away from zero each time. 1.23449 becomes 12345 ten-thousandths, then (12345
// + 5) / 10 = 1235, which is 1.235, where a single rounding would give 1.234. Integer division
// cuts toward zero, so negatives need the mirrored branch: -12345 gives -12350 / 10 = -1235, while
// adding 5 would give -1234.
Money StatementAmount(double value) {
    const double tenThousandths = std::round(value * 10000.0);
    const auto q = static_cast<std::int64_t>(tenThousandths);
    return Money::fromFils(q >= 0 ? (q + 5) / 10 : (q - 5) / 10);
}

QString Row::Text(const QString& column) const {
    return Has(column) ? Value(column).toString() : QString();
}

// A plain read, which inside a transaction may keep answering from an earlier snapshot; Store asks
// the same question with a locking read for that reason.
bool IsPosted(db::Connection& c, const QDate& day) {
    return db::Exists(c, QStringLiteral("Select Xdate From dailystatementnew where Xdate= :X1"),
                      {{"X1", day}});
}

Money PreviousBalance(db::Connection& c, const QDate& day) {
    return db::Value(c, QStringLiteral("Select GenBalance From dailystatementnew where Xdate= :D1"),
                     {{"D1", day}})
        .AsMoney();
}

std::optional<Row> PostedRow(db::Connection& c, const QDate& day) {
    db::Query q(&c);
    db::Prepare(q, QStringLiteral("Select * From dailystatementnew Where XDate= :X1"),
                {{"X1", day}});
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return ReadRow(q);
}

Prepared Prepare(db::Connection& c, Variant v, const QDate& day) {
    Prepared out;
    db::Transaction t(c);
    // The front office lock before the first read: a save or another
    // desk's prepare or post in flight commits first, and every read below
    // sees the books as they then are.
    Numbering::Lock(c, Numbering::Series::Folio);
    if (IsPosted(c, day)) {
        out.outcome = Prepared::Outcome::DayPosted;
        return out;
    }
    // One line that is not marked deleted is enough to go on, whatever its service code or room.
    if (RefusesDayWithoutLines(v) &&
        !db::Exists(c,
                    QStringLiteral("Select ServCode\nFrom newdaily\nWhere XDate= :D1 and "
                                   "CheckedOut<> :X1"),
                    {{"D1", day}, {"X1", kDeleted}})) {
        out.outcome = Prepared::Outcome::NoLines;
        return out;
    }

    Store store(c, v, day);
    // Only the midway post is turned into an outcome. A database error passes through to the
    // caller, with the transaction still uncommitted.
    try {
        const Money sumDebit =
            Sum(c,
                QStringLiteral("Select Sum(Debit) as  Total From newdaily Where "
                               "XDate= :D1 and ((ServCode>= :X1 AND  "
                               "ServCode<= :X2) or ServCode= :X3 or ServCode= "
                               ":X4) and CheckedOut<> :XX99 "),
                {{"D1", day}, {"X1", 1}, {"X2", 49}, {"X3", 55}, {"X4", 56}, {"XX99", kDeleted}});
        store(101, sumDebit);
        const Money sumCredit =
            Sum(c,
                QStringLiteral("Select Sum(Credit) as  Total From newdaily Where XDate= :D1 and "
                               "(ServCode>= :X1 AND  ServCode<= :X2) and Room<> :X3 and "
                               "CheckedOut<> :XX99"),
                {{"D1", day}, {"X1", 50}, {"X2", 54}, {"X3", kCompanyRoom}, {"XX99", kDeleted}});
        store(102, sumCredit);
        const Money paidIn =
            Sum(c,
                QStringLiteral("Select Sum(Credit) as  Total From newdaily Where XDate= :D1 and "
                               "CheckedOut<> :XX99 and ((ServCode= :X1 or ServCode= :X2) and Room "
                               "<> :X3) "),
                {{"D1", day}, {"X1", 52}, {"X2", 51}, {"X3", kCompanyRoom}, {"XX99", kDeleted}});
        const Money paidOut =
            Sum(c,
                QStringLiteral("Select Sum(Debit) as  Total From newdaily Where XDate= :D1 and "
                               "CheckedOut<> :XX99 and (ServCode= :X1 and Room<> :X3) "),
                {{"D1", day}, {"X1", 56}, {"X3", kCompanyRoom}, {"XX99", kDeleted}});
        // Codes 51 and 52 received less code 56 paid out: 300 in and 20 out store 280. The result
        // is negative when more was paid out than came in.
        store(103, paidIn - paidOut);
        const QString companyLine = QStringLiteral(
            "Select Sum(Credit) as  Total From newdaily Where XDate= :D1 and CheckedOut<> :XX99 "
            "and (ServCode= :X1 and Room= :X3) ");
        store(104, Sum(c, companyLine,
                       {{"D1", day}, {"X1", 77}, {"X3", kCompanyRoom}, {"XX99", kDeleted}}));
        if (HasLine110(v))
            store(110, Sum(c, companyLine,
                           {{"D1", day}, {"X1", 78}, {"X3", kCompanyRoom}, {"XX99", kDeleted}}));

        // Has to run before the query below, which would otherwise total the balances left by an
        // earlier rebuild.
        RebuildRoomBalance(c, v);
        db::Query q(&c);
        db::Prepare(q,
                    QStringLiteral("Select Sum(DB) as Debit, Sum(CB) as Credit From roombalance"));
        q.Open();
        const Money debitBalance = q.FieldByName(QStringLiteral("Debit")).AsMoney();
        const Money creditBalance = q.FieldByName(QStringLiteral("Credit")).AsMoney();
        q.Close();
        // The general balance comes from the open invoices, while the current balance below is
        // carried forward from the day before. They are two separate routes to a closing figure;
        // both are returned to the caller and not compared here.
        out.general = debitBalance - creditBalance;
        // Only the calendar day just before is looked up. If that day has no posted row the
        // previous balance is 0, even when an older day was posted.
        const Money previous = PreviousBalance(c, day.addDays(-1));
        // With 1000 carried over, 250 debited and 180 credited, the current balance is 1070.
        out.current = previous + sumDebit - sumCredit;
        store(105, debitBalance);
        store(106, creditBalance);
        store(107, out.general);
        store(108, previous);
        store(109, out.current);

        // grouped rows: in any order, each stored as its service's figure
        db::Prepare(q,
                    QStringLiteral("Select ServCode, Sum(Credit) as Credit, Sum(Debit) as Debit\n"
                                   "From newdaily\n"
                                   "Where XDate= :D1 and CheckedOut<> :X1 and Servcode<> :X2 \n"
                                   "Group By ServCode"),
                    {{"D1", day}, {"X1", kDeleted}, {"X2", 77}});
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            store(int(q.FieldByName(QStringLiteral("ServCode")).AsInteger()),
                  q.FieldByName(QStringLiteral("Credit")).AsMoney() +
                      q.FieldByName(QStringLiteral("Debit")).AsMoney());
        q.Close();
        // Only sets a flag; the prepare still commits, and the caller decides what a difference
        // means. Both totals were converted from Money in the same way, so equal amounts compare
        // equal as doubles.
        out.transfersDiffer = ChecksTransfers(v) && store.trans54 != store.trans55;

        db::Prepare(q, QStringLiteral("Select * From tempdailystnew Where Xdate= :D1"),
                    {{"D1", day}});
        q.Open();
        // The caller receives the figures as the table holds them, after rounding and the column's
        // own type, so what is shown matches what a later post reads.
        out.row = ReadRow(q);
    } catch (const PostedMidway&) {
        out.outcome = Prepared::Outcome::PostedMidway;
        return out;  // the transaction rolls back
    }
    t.commit();
    out.outcome = Prepared::Outcome::Prepared;
    return out;
}

PostOutcome WritePost(db::Connection& c, Variant v, const Row& prepared) {
    db::Transaction t(c);
    // The front office lock first, as the prepare takes it: a prepare in
    // flight at another desk has stored its row before it is read here.
    Numbering::Lock(c, Numbering::Series::Folio);
    // The day's last prepare, whichever workstation made it; the window's own
    // when a statement window's activation has emptied the table since.
    db::Query last(&c);
    // The locking read returns the latest committed row and holds it until this transaction ends,
    // so it cannot be replaced while it is being copied.
    db::Prepare(last, QStringLiteral("Select * From tempdailystnew Where Xdate= :D1 FOR UPDATE"),
                {{"D1", prepared.day}});
    last.Open();
    const Row row = last.IsEmpty() ? prepared : ReadRow(last);
    last.Close();

    // The three lists grow in step, except that the date has a column and a parameter but no entry
    // in the values. The first posted column, RoomRate, thus gets :X1 while the values are still
    // empty.
    QStringList columns{QStringLiteral("Xdate")}, params{QStringLiteral(":D1")};
    QStringList values;
    for (const MapRow& r : ColumnMap(v)) {
        if (!r.posted) continue;
        columns << QString::fromLatin1(r.column);
        params << QStringLiteral(":X%1").arg(values.size() + 1);
        // Value yields a default amount for a column that is null in the prepared row, so the
        // posted row receives an amount there and not NULL.
        values << row.Value(QString::fromLatin1(r.column)).toString();
    }
    db::Query q(&c);
    db::Prepare(q, QStringLiteral("Insert Into dailystatementnew (") +
                       columns.join(QStringLiteral(", ")) + QStringLiteral(") Values (") +
                       params.join(QStringLiteral(", ")) + QStringLiteral(")"));
    q.ParamByName(QStringLiteral("D1")) = row.day;
    for (int i = 0; i < values.size(); ++i)
        q.ParamByName(QStringLiteral("X%1").arg(i + 1)) = values[i];
    // No check for an existing row comes first; the table's unique key decides. If two desks post
    // the same day, the second insert fails with the duplicate-key error and is reported as
    // already posted. Other errors are passed on.
    try {
        q.ExecSQL();
    } catch (const db::Error& e) {
        if (e.code() != kDuplicateKey) throw;
        return PostOutcome::AlreadyPosted;
    }
    // Runs before the commit and on the same connection, so the flag is cleared only together with
    // a stored statement. The duplicate-key return above leaves it untouched.
    NightAuditor_Off(c);
    t.commit();
    return PostOutcome::Posted;
}

// These names have to match the aliases in AccumulatedSums, which looks each one up as a field.
// For Ilmestra the number is the service code, so XX49 is Amanat. For the others XX1 to XX19 are
// running positions, so Amanat is XX15 and CompCredit, code 50, is XX16.
QStringList AccumulatedNames(Variant v) {
    if (v == Variant::Ilmestra)
        return {"XX1",  "XX2",  "XX3",  "XX4",  "XX5",  "XX6",  "XX7",  "XX8",  "XX10", "XX11",
                "XX12", "XX13", "XX14", "XX15", "XX16", "XX17", "XX18", "XX20", "XX21", "XX23",
                "XX49", "XX50", "XX51", "XX52", "XX53", "XX54", "XX55", "XX56"};
    QStringList names;
    for (int n = 1; n <= 19; ++n) names << QStringLiteral("XX%1").arg(n);
    return names << QStringLiteral("XX199");
}

// Both ends of the range count, so passing the same date twice gives the sums of that single day.
// Days without a posted row add nothing.
Sums AccumulatedSums(db::Connection& c, Variant v, const QDate& from, const QDate& to) {
    QString sql;
    if (v == Variant::Ilmestra)
        sql = QStringLiteral(
            "Select Sum(RoomRate) as XX1, Sum(Rest02) as XX2, Sum(Rest03) as XX3, Sum(Rest04) as "
            "XX4, Sum(Cafe05) as XX5, \nSum(Cafe06) as XX6, Sum(Cafe07) as XX7, Sum(Telephone) as "
            "XX8, Sum(Fax) as XX10, Sum(Laundry) as XX11, \nSum(Africa) as XX12, Sum(Conference) "
            "as XX13, Sum(Meeting) as XX14, Sum(Parking) as XX15, Sum(Rent) as XX16, \n "
            "Sum(Banquet) as XX17, Sum(MiniBar) as XX18, Sum(Damaged) as XX20,  Sum(Park) as XX21, "
            "Sum(Miscellanoues) as XX23, Sum(Amanat) as XX49, \nSum(CompCredit) as "
            "XX50,Sum(FullPaid) as XX51,Sum(Deposite) as XX52, Sum(Discount) as "
            "XX53,Sum(TransTo) as XX54,\nSum(TransFrom) as XX55,Sum(PaidOut) as XX56\n"
            "From dailystatementnew\nWhere Xdate>= :D1 and Xdate<= :D2");
    else
        sql = QStringLiteral(
            "Select Sum(RoomRate) as XX1, Sum(Rest02) as XX2, Sum(Rest03) as XX3, Sum(Rest04) as "
            "XX4, Sum(Cafe05) as XX5, Sum(Cafe06) as XX6, Sum(Cafe07) as XX7, Sum(Telephone) as "
            "XX8, Sum(Prepaid) as XX9, Sum(Laundry) as XX10, \nSum(Passport) as XX11, Sum(Africa) "
            "as XX12, Sum(Conference) as XX13, Sum(Miscellanoues) as XX14, Sum(Amanat) as XX15, "
            "Sum(CompCredit) as XX16, Sum(Deposite) as XX17, Sum(Discount) as XX18, Sum(PaidOut) "
            "as XX19, Sum(CAPayment) as XX199\nFrom dailystatementnew\n"
            "Where Xdate>= :D1 and Xdate<= :D2");
    db::Query q(&c);
    db::Prepare(q, sql, {{"D1", from}, {"D2", to}});
    q.Open();
    Sums sums;
    for (const QString& name : AccumulatedNames(v))
        sums.insert(name, q.FieldByName(name).AsMoney());
    return sums;
}

// Counts only lines of service code 1. Breakfast is the type's BFprice times the number of lines,
// and net rent is what remains: three lines of 40 with a BFprice of 5 give 120, 15 and 105. The
// inner joins leave out lines whose room has no price row or whose type is not in rtypes.
QList<RentLine> RentByRoomType(db::Connection& c, const QDate& day) {
    db::Query q(&c);
    db::Prepare(q,
                QStringLiteral(
                    "Select count(a.debit) as guestCount,sum(a.debit) as rentotal, sum(a.debit) "
                    "-count(a.debit)* c.BFprice as NetRent, b.rtype, \nc.BFprice *count(a.debit) "
                    "as BFprice,  count(b.rtype) as rentcount, c.RName\nFrom newdaily a \n"
                    "inner join price b on a.Room=b.room\ninner join rtypes c on b.RType = "
                    "c.RType\nWhere  a.XDate= :d1 and a.Servcode=1 and a.Checkedout<>2 \n"
                    "Group By b.rtype, c.RName, c.BFprice Order By b.rtype"),
                {{"d1", day}});
    q.Open();
    QList<RentLine> lines;
    for (q.First(); !q.Eof(); q.Next())
        lines << RentLine{q.FieldByName(QStringLiteral("RName")).AsString(),
                          int(q.FieldByName(QStringLiteral("rentcount")).AsInteger()),
                          q.FieldByName(QStringLiteral("rentotal")).AsMoney(),
                          q.FieldByName(QStringLiteral("BFprice")).AsMoney(),
                          q.FieldByName(QStringLiteral("NetRent")).AsMoney()};
    return lines;
}

// Pads with zeros to five characters: 100 lines over 403 rooms print 24.81%, and 8 lines print
// 01.99%. A full house prints 100.00%, since the width is only a minimum. The room count must not
// be 0, because the division is done in doubles and would print no usable number.
QString OccupancyText(int rentCount, int rooms) {
    return QStringLiteral("%1%").arg(double(rentCount) / rooms * 100.0, 5, 'f', 2,
                                     QLatin1Char('0'));
}

}  // namespace RevenueStatement
