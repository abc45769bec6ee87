/*
 * Builds the SELECTs that add up folio lines per invoice, opens them into the caller's grid query
 * and returns the debit and credit totals. A source statement groups the lines; balanceRows wraps
 * it to split each balance into CB and DB, and GridRows wraps that again to narrow and order the
 * rows. CheckDemand has to pass before DisplayDemand, because the later steps convert the typed
 * boxes without testing for errors. ExportRows reorders rows already read and runs no query.
 */
#include "reports/GuestBalances.h"

#include <algorithm>
#include <numeric>

#include "platform/Spreadsheet.h"

namespace GuestBalances {

namespace {

// grouped rows: ordered by the statement that adds this line
const QString kGroup = QStringLiteral(
    "Group By tenantd.Invoce_no, tenantd.RoomNo, tenantd.TenantN, agency_info.Agency,  "
    "tenantd.EnterD, tenantd.AccNo, tenantd.AgencyID");

// One row per invoice of `source`, with the columns and types the scratch
// table of balances (roombalance) holds; the balances are split here whether
// or not the source has them.
QStringList balanceRows(const ReportStatement& source, bool withAgency) {
    // Credit 150 and debit 100 give CB 50 and DB 0; equal sums give 0 in both. At least one side
    // is therefore 0, which the Below and Zero conditions build on.
    QStringList lines{
        QStringLiteral("Select i.RoomNo, i.Invoce_no as Invoce_No, cast(i.EnterD as datetime) as "
                       "EnterD, i.TenantN, i.Agency as Agent, "),
        withAgency ? QStringLiteral("i.AgencyID, ") : QStringLiteral("0 as AgencyID, "),
        QStringLiteral("i.AccNo, i.Credit, i.Debit, if(i.Credit > i.Debit, i.Credit - i.Debit, 0) "
                       "as CB, if(i.Debit > i.Credit, i.Debit - i.Credit, 0) as DB From (")};
    // The source's order is the export's, not the grid's: left out here.
    lines += source.Lines();
    // Relies on Lines() ending with the order line when one is set; a source without one must keep
    // its last line, which belongs to the statement proper.
    if (!source.OrderLine().isEmpty()) lines.removeLast();
    lines << QStringLiteral(") i");
    return lines;
}

// Gives the placeholders inside source's embedded lines, such as :AgencyID or :X2, their values on
// the outer statement. Placeholders the wrapper adds, such as :F1, are bound separately.
ReportStatement& bindAll(ReportStatement& s, const ReportStatement& source) {
    for (const auto& p : source.Params()) s.Bind(p.first, p.second);
    return s;
}

// Every row's DB and CB added up; `agencyOnly` leaves out the cash guests'.
Result sumRows(const db::Query& q, bool agencyOnly) {
    const QStringList names = q.FieldNames();
    auto column = [&](const char* name) {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    const int db = column("DB"), cb = column("CB"), agency = column("AgencyID");
    Result r;
    for (int row = 0; row < q.RecordCount(); ++row) {
        // An agency 0 row of DB 40 and an agency 7 row of DB 100 give a debit of 100 with
        // agencyOnly, 140 without.
        if (agencyOnly && q.FieldAt(row, agency).AsInteger() == 0) continue;
        r.debit += q.FieldAt(row, db).AsMoney();
        r.credit += q.FieldAt(row, cb).AsMoney();
    }
    return r;
}

// The demand's temporary account: one typed, "0" too (the guests without a
// temporary account).
std::optional<int> demandAccount(const Demand& d) {
    // A blank box means every account, while "0" means account 0. Text that is no whole number
    // would also become 0 here, so CheckDemand has to run first.
    if (d.filter == Demand::Filter::Account && !d.account.trimmed().isEmpty())
        return d.account.trimmed().toInt();
    return std::nullopt;
}

// The grid's narrowing of a checked demand by the size of the balance, the
// amount as :F1; empty when it lists every row.
QString narrowing(const Demand& d) {
    const bool amount = !d.amount.trimmed().isEmpty();
    switch (d.filter) {
        case Demand::Filter::Above:
            return amount ? QStringLiteral("Where DB> :F1") : QString();
        case Demand::Filter::Below:
            // CB=0 keeps guests in credit out: with an amount of 100, a row of DB 40 is listed but
            // one of CB 50 is not, although its DB is 0.
            return amount ? QStringLiteral("Where CB=0 and DB< :F1") : QString();
        case Demand::Filter::Zero:
            return QStringLiteral("Where DB=0 and CB=0");
        default:
            return {};
    }
}

}  // namespace

// Turns the choice into extra conditions on one common join. All adds none, nor does Current with
// an empty box, whose agency 0 rows are listed but not totalled by Display. An empty Temporary box
// lists the rooms not found in price.
ReportStatement Source(const Choice& choice, bool splitInDatabase) {
    const bool empty = choice.Empty();
    ReportStatement s;
    if (splitInDatabase)
        s.Add(QStringLiteral(
                  "Select (RoomNo) as RoomNo, tenantd.Invoce_no, tenantd.EnterD, tenantd.TenantN, "
                  "agency_info.Agency,  Sum(newdaily.Credit) as Credit, Sum(newdaily.Debit) as "
                  "Debit,tenantd.AccNo, tenantd.AgencyID, "))
            .Add(QStringLiteral("if  (Sum(newdaily.Credit)>Sum(newdaily.Debit),Sum(newdaily."
                                "Credit)-Sum(newdaily.Debit),0) as CB,       "))
            .Add(QStringLiteral("if  (Sum(newdaily.Debit)>Sum(newdaily.Credit),Sum(newdaily."
                                "Debit)-Sum(newdaily.Credit),0) as  DB"));
    else
        s.Add(QStringLiteral(
            "Select (RoomNo) as RoomNo, tenantd.Invoce_no, tenantd.EnterD, tenantd.TenantN, "
            "agency_info.Agency,  Sum(newdaily.Credit) as Credit, Sum(newdaily.Debit) as "
            "Debit,tenantd.AccNo, tenantd.AgencyID"));
    // Inner joins: an invoice without a folio line that passes CheckedOut<>2, or whose agency has
    // no row in agency_info, is not listed.
    s.Add(QStringLiteral("From tenantd, newdaily, agency_info"))
        .Add(QStringLiteral("Where tenantd.GStatus=1 and newdaily.CheckedOut<>2 and "
                            "tenantd.PF=newdaily.PF and tenantd.AgencyID=agency_info.ID"))
        .AddIf(choice.accounts == Accounts::Current && !empty,
               QStringLiteral(" and tenantd.AgencyID= :AgencyID"))
        .AddIf(choice.accounts == Accounts::Temporary && empty,
               QStringLiteral(" and RoomNo not in ( Select room from price ) "))
        .AddIf(choice.accounts == Accounts::Temporary && !empty,
               QStringLiteral(" and tenantd.AccNo= :AccNo"))
        .AddIf(choice.accounts == Accounts::InHouse,
               splitInDatabase
                   ? QStringLiteral(" and tenantd.RoomNo in ( Select room from price ) ")
                   : QStringLiteral(" and RoomNo in ( Select room from price )"))
        .Add(kGroup)
        .Order(QStringLiteral("Order By tenantd.RoomNo Desc"));
    // These tests repeat the ones that add :AgencyID and :AccNo to the text, so that text and
    // values match; change them together.
    if (choice.accounts == Accounts::Current && !empty)
        s.Bind(QStringLiteral("AgencyID"), choice.Number());
    if (choice.accounts == Accounts::Temporary && !empty)
        s.Bind(QStringLiteral("AccNo"), choice.Number());
    return s;
}

// Credit less debit, so 500 credit and 200 debit give 300. An empty box sums every agency but 0, a
// number that agency alone.
ReportStatement CurrentAccounts(const Choice& choice) {
    ReportStatement s;
    s.Add(QStringLiteral("Select Sum(Credit)-Sum(Debit)  CAB From movement "))
        .Add(choice.Empty() ? QStringLiteral(" Where AgencyID<> :XX22")
                            : QStringLiteral(" Where AgencyID= :XX22"))
        .Bind(QStringLiteral("XX22"), choice.Empty() ? 0 : choice.Number());
    return s;
}

// Selects no AgencyID, since :X2 fixes it at 0; callers pass withAgency as false, which writes a
// literal 0 in its place.
ReportStatement DemandSource(std::optional<int> account) {
    ReportStatement s;
    s.Add(QStringLiteral(
              "Select RoomNo, tenantd.Invoce_no, tenantd.EnterD, tenantd.TenantN, "
              "agency_info.Agency,  Sum(newdaily.Credit) as Credit, Sum(newdaily.Debit) as "
              "Debit,tenantd.AccNo"))
        .Add(QStringLiteral("From tenantd, newdaily, agency_info"))
        .Add(QStringLiteral("Where tenantd.AgencyID= :X2 and tenantd.GStatus=1 and "
                            "newdaily.CheckedOut<>2 and tenantd.PF=newdaily.PF and "
                            "tenantd.AgencyID=agency_info.ID "))
        .AddIf(account.has_value(), QStringLiteral("and tenantd.AccNo= :X1"))
        .Add(QStringLiteral("Group By tenantd.Invoce_no, tenantd.RoomNo, tenantd.TenantN, "
                            "agency_info.Agency,  tenantd.EnterD, tenantd.AccNo"))
        .Order(QStringLiteral("Order By tenantd.RoomNo"))
        .Bind(QStringLiteral("X2"), 0);
    if (account) s.Bind(QStringLiteral("X1"), *account);
    return s;
}

// The condition stands outside the derived table b, where CB and DB are plain columns that a Where
// can name. The cast orders rooms as numbers, 9 before 10, while RoomText keeps the written form
// that ExportRows sorts by.
ReportStatement GridRows(const ReportStatement& source, bool withAgency, const QString& where) {
    ReportStatement s;
    s.Add(
        QStringLiteral("Select cast(b.RoomNo as signed) as RoomNo, b.RoomNo as RoomText, "
                       "b.Invoce_No, b.EnterD, b.TenantN, b.Agent, b.AgencyID, b.Credit, "
                       "b.Debit, b.CB, b.DB, b.AccNo From ("));
    for (const QString& line : balanceRows(source, withAgency)) s.Add(line);
    s.Add(QStringLiteral(") b"))
        .AddIf(!where.isEmpty(), where)
        .Order(QStringLiteral("Order By cast(b.RoomNo as signed), b.Invoce_No"));
    return bindAll(s, source);
}

ReportStatement Grid(const Choice& choice, bool splitInDatabase) {
    return GridRows(Source(choice, splitInDatabase), true);
}

Result Display(db::Connection& c, const Choice& choice, bool splitInDatabase, db::Query& grid) {
    grid.Close();
    const bool current = choice.accounts == Accounts::Current;
    // The current accounts' balance is read with the rows, in one snapshot.
    std::optional<db::Transaction> t;
    if (current) t.emplace(c);
    Grid(choice, splitInDatabase).ApplyTo(grid);
    grid.Open();
    // Every row listed is totalled, but for the current accounts with an
    // empty box: their agencies' rows only.
    Result r = sumRows(grid, current && choice.Empty());
    if (current) {
        // Only the statement's text is used, so XX22 is passed again, under the same rule as in
        // CurrentAccounts; the two must agree.
        r.current = db::Value(c, CurrentAccounts(choice).Text(),
                              {{"XX22", choice.Empty() ? 0 : choice.Number()}})
                        .AsMoney();
        t->commit();
    }
    return r;
}

QList<QVariantList> ExportRows(const db::Query& grid, const QStringList& fields) {
    const QList<QVariantList> rows = Spreadsheet::QueryRows(grid, fields);
    const int room = int(grid.FieldNames().indexOf(QStringLiteral("RoomText")));
    if (room < 0) return rows;
    QList<int> order(rows.size());
    // Sorts row numbers, which index both rows and grid, so the two have to be in step. Rooms 9,
    // 10, 101 come out as 9, 101, 10; the stable sort keeps one room's invoices in grid order.
    std::iota(order.begin(), order.end(), 0);
    // The rooms' stored bytes compared as the server compares them.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return grid.FieldAt(a, room).raw() > grid.FieldAt(b, room).raw();
    });
    QList<QVariantList> out;
    out.reserve(rows.size());
    for (int i : order) out << rows[i];
    return out;
}

// Tests just the box the chosen filter uses; a blank one passes, as it narrows nothing. An account
// of 12.5 is refused.
Refusal CheckDemand(const Demand& d) {
    if (d.filter == Demand::Filter::Account && !d.account.trimmed().isEmpty()) {
        bool ok = false;
        d.account.trimmed().toInt(&ok);
        if (!ok) return {QStringLiteral("رقم الحساب المؤقت يجب ان يكون رقماً صحيحاً"), "E1"};
    }
    if ((d.filter == Demand::Filter::Above || d.filter == Demand::Filter::Below) &&
        !d.amount.trimmed().isEmpty()) {
        bool ok = false;
        Money::parse(d.amount.trimmed(), &ok);
        if (!ok) return {QStringLiteral("قيمة الرصيد يجب ان تكون رقماً"), "E2"};
    }
    return {};
}

ReportStatement DemandGrid(const Demand& d) {
    ReportStatement s = GridRows(DemandSource(demandAccount(d)), false, narrowing(d));
    // The Zero filter and a blank amount leave no :F1 in the text, so the amount is bound only
    // when the condition names it.
    if (narrowing(d).contains(QLatin1String(":F1")))
        s.Bind(QStringLiteral("F1"), QVariant::fromValue(Money::parse(d.amount.trimmed())));
    return s;
}

Result DisplayDemand(db::Connection& c, const Demand& d, db::Query& grid) {
    grid.Close();
    // A grid narrowed by the balance: the totals of every row are read
    // beside it, in one snapshot.
    const bool narrowed = !narrowing(d).isEmpty();
    std::optional<db::Transaction> t;
    if (narrowed) t.emplace(c);
    DemandGrid(d).ApplyTo(grid);
    grid.Open();
    if (!narrowed) return sumRows(grid, false);
    const ReportStatement source = DemandSource(demandAccount(d));
    // Leaves the narrowing out: with rows of DB 30 and 200 and Above 100, the grid lists one row
    // but the debit total is 230.
    ReportStatement totals;
    totals.Add(QStringLiteral("Select Sum(b.DB) as Debit, Sum(b.CB) as Credit From ("));
    for (const QString& line : balanceRows(source, false)) totals.Add(line);
    totals.Add(QStringLiteral(") b"));
    db::Query q(&c);
    bindAll(totals, source).ApplyTo(q);
    q.Open();
    Result r;
    r.debit = q.FieldByName(QStringLiteral("Debit")).AsMoney();
    r.credit = q.FieldByName(QStringLiteral("Credit")).AsMoney();
    t->commit();
    return r;
}

}  // namespace GuestBalances
