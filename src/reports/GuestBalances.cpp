#include "reports/GuestBalances.h"

namespace GuestBalances {

namespace {

const QString kGroup = QStringLiteral(
    "Group By tenantd.Invoce_no, tenantd.RoomNo, tenantd.TenantN, agency_info.Agency,  "
    "tenantd.EnterD, tenantd.AccNo, tenantd.AgencyID");

Result readTotals(db::Connection& c, const ReportStatement& s) {
    db::Query q(&c);
    s.ApplyTo(q);
    q.Open();
    Result r;
    r.debit = q.FieldByName(QStringLiteral("Debit")).AsMoney();
    r.credit = q.FieldByName(QStringLiteral("Credit")).AsMoney();
    return r;
}

}  // namespace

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
    if (choice.accounts == Accounts::Current && !empty)
        s.Bind(QStringLiteral("AgencyID"), choice.Number());
    if (choice.accounts == Accounts::Temporary && !empty)
        s.Bind(QStringLiteral("AccNo"), choice.Number());
    return s;
}

ReportStatement Totals(const Choice& choice) {
    ReportStatement s;
    s.Add(QStringLiteral("Select Sum(DB) as Debit, Sum(CB) as Credit From roombalance"));
    if (choice.accounts == Accounts::Current) {
        s.Add(choice.Empty() ? QStringLiteral("Where AgencyID<> :XX22")
                             : QStringLiteral("Where AgencyID= :XX22"));
        s.Bind(QStringLiteral("XX22"), choice.Empty() ? 0 : choice.Number());
    } else if (choice.accounts == Accounts::Temporary && !choice.Empty()) {
        // An empty box totals the rows listed, which are every row written.
        s.Add(QStringLiteral("Where AccNo= :XX33"));
        s.Bind(QStringLiteral("XX33"), choice.Number());
    }
    return s;
}

ReportStatement CurrentAccounts(const Choice& choice) {
    ReportStatement s;
    s.Add(QStringLiteral("Select Sum(Credit)-Sum(Debit)  CAB From movement "))
        .Add(choice.Empty() ? QStringLiteral(" Where AgencyID<> :XX22")
                            : QStringLiteral(" Where AgencyID= :XX22"))
        .Bind(QStringLiteral("XX22"), choice.Empty() ? 0 : choice.Number());
    return s;
}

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

ReportStatement GridRows(const QString& where) {
    ReportStatement s;
    s.Add(QStringLiteral("Select cast(RoomNo as signed) as RoomNo, Pf, Invoce_No, EnterD, "
                         "TenantN, Agent, AgencyID, Credit, Debit, CB, DB, AccNo "))
        .Add(QStringLiteral("From roombalance "))
        .AddIf(!where.isEmpty(), where)
        .Order(QStringLiteral("Order By RoomNo"));
    return s;
}

ReportStatement TableRows() {
    ReportStatement s;
    s.Add(QStringLiteral(
        "Select Invoce_No, RoomNo, TenantN, AccNo, Agent, EnterD, DB, CB From roombalance"));
    return s;
}

void Rebuild(db::Connection& c, const ReportStatement& source, bool withAgency) {
    db::Exec(c, QStringLiteral("Delete From roombalance"));
    // One statement writes every row, in the source's order. The source is
    // read as a table named TenantD so that its own order line orders the
    // rows; the balances are split here whether or not the source has them.
    db::Query ins(&c);
    ins.SQL.Add(withAgency ? QStringLiteral("Insert Into roombalance (RoomNo, Invoce_No, EnterD, "
                                            "TenantN, Agent, AgencyID, AccNo, DB, CB, Debit, "
                                            "Credit)")
                           : QStringLiteral("Insert Into roombalance (RoomNo, Invoce_No, EnterD, "
                                            "TenantN, Agent, AccNo, DB, CB, Debit, Credit)"));
    ins.SQL.Add(withAgency
                    ? QStringLiteral("Select tenantd.RoomNo, tenantd.Invoce_no, tenantd.EnterD, "
                                     "tenantd.TenantN, tenantd.Agency, tenantd.AgencyID, "
                                     "tenantd.AccNo,")
                    : QStringLiteral("Select tenantd.RoomNo, tenantd.Invoce_no, tenantd.EnterD, "
                                     "tenantd.TenantN, tenantd.Agency, tenantd.AccNo,"));
    ins.SQL.Add(QStringLiteral(
        "if(tenantd.Debit > tenantd.Credit, tenantd.Debit - tenantd.Credit, 0), "
        "if(tenantd.Credit > tenantd.Debit, tenantd.Credit - tenantd.Debit, 0), tenantd.Debit, "
        "tenantd.Credit From ("));
    for (const QString& line : source.Lines()) ins.SQL.Add(line);
    ins.SQL.Add(QStringLiteral(") tenantd"));
    ins.SQL.Add(source.OrderLine());
    for (const auto& p : source.Params()) ins.ParamByName(p.first) = p.second;
    ins.ExecSQL();
}

Result Display(db::Connection& c, const Choice& choice, bool splitInDatabase, db::Query& grid,
               db::Query& table) {
    grid.Close();
    table.Close();
    db::Transaction t(c);
    Rebuild(c, Source(choice, splitInDatabase), true);
    Result r = readTotals(c, Totals(choice));
    if (choice.accounts == Accounts::Current)
        r.current = db::Value(c, CurrentAccounts(choice).Text(),
                              {{"XX22", choice.Empty() ? 0 : choice.Number()}})
                        .AsMoney();
    GridRows().ApplyTo(grid);
    grid.Open();
    TableRows().ApplyTo(table);
    table.Open();
    t.commit();
    return r;
}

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
    const bool amount = !d.amount.trimmed().isEmpty();
    switch (d.filter) {
        case Demand::Filter::Above:
            if (amount)
                return GridRows(QStringLiteral("Where DB> :F1"))
                    .Bind(QStringLiteral("F1"),
                          QVariant::fromValue(Money::parse(d.amount.trimmed())));
            break;
        case Demand::Filter::Below:
            if (amount)
                return GridRows(QStringLiteral("Where CB=0 and DB< :F1"))
                    .Bind(QStringLiteral("F1"),
                          QVariant::fromValue(Money::parse(d.amount.trimmed())));
            break;
        case Demand::Filter::Zero:
            return GridRows(QStringLiteral("Where DB=0 and CB=0"));
        default:
            break;
    }
    return GridRows();
}

Result DisplayDemand(db::Connection& c, const Demand& d, db::Query& grid) {
    grid.Close();
    // An account typed, "0" too (the guests without a temporary account).
    std::optional<int> account;
    if (d.filter == Demand::Filter::Account && !d.account.trimmed().isEmpty())
        account = d.account.trimmed().toInt();
    db::Transaction t(c);
    Rebuild(c, DemandSource(account), false);
    const Result r = readTotals(c, Totals(Choice{}));
    DemandGrid(d).ApplyTo(grid);
    grid.Open();
    t.commit();
    return r;
}

}  // namespace GuestBalances
