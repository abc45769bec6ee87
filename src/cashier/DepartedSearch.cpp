#include "cashier/DepartedSearch.h"

#include <QStringList>

#include "kit/Controls.h"
#include "platform/EitherKaf.h"

SearchRefusal Check_Departed_Search(const DepartedFilters& f) {
    if (f.byAccount && f.accountNo.isEmpty())
        return {QStringLiteral("يجب تحديد رقم الماستر"), QStringLiteral("Edit2")};
    if (f.byRange && f.firstInvoice.isEmpty())
        return {QStringLiteral("يجب تحديد بداية تسلسل الفواتير"), QStringLiteral("Edit4")};
    if (f.byRange && f.lastInvoice.isEmpty())
        return {QStringLiteral("يجب تحديد نهاية تسلسل الفواتير"), QStringLiteral("Edit6")};
    if (f.byName && f.name.isEmpty())
        return {QStringLiteral("يجب تحديد اسم النزيل بصورة صحيحة"), QStringLiteral("Edit5")};
    return {};
}

namespace {

// The history rows of the search, `a`, read from `from`: the period and the
// filters in use; `join` is the condition that joins them to their parties
// (empty: none).
ReportStatement& AddDepartedRows(ReportStatement& s, const DepartedFilters& f, const QString& from,
                                 const QString& join = {}) {
    const bool partyNo = f.byParty && !f.partyNo.isEmpty();
    // Either kaf the name was written with.
    const db::NameCondition name =
        db::KafLike(QStringLiteral("a.TenantN"), QStringLiteral("X7"), Kit::PrefixPattern(f.name));
    s.Add(from)
        .Add(QStringLiteral("Where a.ExitDate>= :D1 and a.ExitDate<= :D2 and ") + join +
             QStringLiteral("a.GStatus<> 0 and a.InvFlag<> :X3 "))
        .AddIf(f.byAccount, QStringLiteral(" and a.AccNo= :X4"))
        .AddIf(f.byRange, QStringLiteral(" and a.Invoice_No>= :X5 and a.Invoice_No<= :X6"))
        .AddIf(f.byName, QStringLiteral(" and ") + name.sql)
        .AddIf(partyNo, QStringLiteral(" and a.AgencyID= :X8"))
        .AddIf(f.byParty && !partyNo, QStringLiteral(" and a.AgencyID<> 0"))
        .Bind(QStringLiteral("D1"), f.from)
        .Bind(QStringLiteral("D2"), f.to)
        .Bind(QStringLiteral("X3"), QStringLiteral("2"));
    if (f.byAccount) s.Bind(QStringLiteral("X4"), f.accountNo.toInt());
    if (f.byRange) {
        s.Bind(QStringLiteral("X5"), f.firstInvoice.toInt());
        s.Bind(QStringLiteral("X6"), f.lastInvoice.toInt());
    }
    if (f.byName)
        for (const auto& [param, value] : name.params) s.Bind(param, value);
    if (partyNo) s.Bind(QStringLiteral("X8"), f.partyNo.toInt());
    return s;
}

}  // namespace

QList<OrderKey> DepartedKeys() {
    return {{QStringLiteral("ExitDate")}, {QStringLiteral("Sn")}};
}

ReportStatement Departed_Statement(const DepartedFilters& f) {
    ReportStatement s;
    // The history is read first, by the days asked (or the number or name
    // typed), then each row's party: not party by party through the years.
    s.Add(QStringLiteral(
        "Select Straight_Join a.roomno, a.pf, a.invoice_No, a.accno, a.AgencyID, a.TenantN, "
        "b.Agency, a.EnterD, a.ExitTime, a.ExitDate, (Select Sum(c.Credit) "
        "from  transnewdaily c where (c.pf=a.pf) and (c.servcode=50 or "
        "c.servcode=54)) as total, a.Sn "));
    // Stays of one departure day keep their order from page to page.
    return AddDepartedRows(s, f, QStringLiteral("From trans a, agency_info b"),
                           QStringLiteral("a.AgencyID=b.ID and "))
        .KeysHere({{QStringLiteral("ExitDate"), QStringLiteral("a.ExitDate")},
                   {QStringLiteral("Sn"), QStringLiteral("a.Sn")}})
        .OrderBy(DepartedKeys());
}

ReportStatement Departed_Count(const DepartedFilters& f) {
    ReportStatement s;
    // The period's rows are counted in the departure-date index that holds
    // the columns of the search, without reading the rows themselves or
    // looking each one's party up; the rows of the parties no longer on file
    // (the list leaves them out) are taken away, found party by party from
    // the parties the history names.
    s.Add(QStringLiteral("Select (Select Count(*)"));
    AddDepartedRows(s, f, QStringLiteral("From trans a"));
    s.Add(QStringLiteral(") - (Select Count(*)"));
    AddDepartedRows(s, f,
                    QStringLiteral("From (Select Distinct AgencyID From trans) p Straight_Join "
                                   "trans a On a.AgencyID=p.AgencyID and Not Exists (Select 1 "
                                   "From agency_info b Where b.ID=p.AgencyID)"));
    return s.Add(QStringLiteral(") as Found"));
}

ReportStatement Departed_Sorted(const QDate& from, const QDate& to, const QString& field) {
    static const QStringList listed = {
        QStringLiteral("roomno"), QStringLiteral("pf"),       QStringLiteral("invoice_No"),
        QStringLiteral("accno"),  QStringLiteral("TenantN"),  QStringLiteral("Agency"),
        QStringLiteral("EnterD"), QStringLiteral("ExitTime"), QStringLiteral("ExitDate")};
    ReportStatement s;
    if (!listed.contains(field, Qt::CaseInsensitive)) return s;
    // by the column, then as the search: each row one place
    s.Add(QStringLiteral(
              "Select Straight_Join roomno, pf, invoice_No, accno, TenantN, agency_info.Agency, "
              "EnterD, ExitTime, ExitDate, trans.Sn"))
        .Add(QStringLiteral("From trans, agency_info"))
        .Add(QStringLiteral("Where ExitDate>= :D1 and ExitDate<= :D2 and "
                            "trans.AgencyID=agency_info.ID and GStatus<> 0"))
        .KeysHere({{QStringLiteral("Sn"), QStringLiteral("trans.Sn")}})
        .OrderBy(KeysAfter(field, DepartedKeys()))
        .Bind(QStringLiteral("D1"), from)
        .Bind(QStringLiteral("D2"), to);
    return s;
}
