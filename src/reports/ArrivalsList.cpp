#include "reports/ArrivalsList.h"

#include "platform/Database.h"

namespace {

// The two halves of the list: their columns, tables and conditions.
struct Half {
    const char* columns;
    const char* from;
    const char* cutFrom;  // the same, read in arrival order through the arrival-date index
    const char* where;
    const char* nation;
};

const Half InHouse{
    "Select tenantd.TenantN, nations.nation, tenantd.Passport, tenantd.BD, tenantd.EnterD, "
    "tenantd.Roomno, tenantd.job, tenantd.Address, tenantd.Comefrom, agency_info.Agency",
    "From tenantd, nations, agency_info",
    "From tenantd Force Index (ix_tenantd_enterd), nations, agency_info",
    "where (EnterD>= :X1 and EnterD<= :X11) and tenantd.RoomNo in ( Select room from price )And "
    "tenantd.NationID=nations.ID and tenantd.AgencyID=agency_info.ID",
    " and tenantd.NationID= :x4"};

// The history is read from the days asked (its arrival-date index), then
// each row's nationality and party, not party by party.
const Half Departed{
    "Select Straight_Join trans.TenantN, nations.nation, trans.Passport,  trans.BD, "
    "trans.EnterD, trans.Roomno, trans.job, trans.Address, trans.Comefrom, agency_info.Agency",
    "From trans, nations, agency_info",
    "From trans Force Index (ix_trans_enterd), nations, agency_info",
    "where (EnterD>= :X1 and EnterD<= :X11) and trans.RoomNo in ( Select room from price ) And "
    "trans.NationID=nations.ID and agency_info.ID=trans.AgencyID and InvFlag= :X3",
    " and trans.NationID= :x4"};

ReportStatement& AddHalf(ReportStatement& s, const Half& h, const QString& columns, bool nation,
                         bool cut = false) {
    return s.Add(columns)
        .Add(QString::fromUtf8(cut ? h.cutFrom : h.from))
        .Add(QString::fromUtf8(h.where))
        .AddIf(nation, QString::fromUtf8(h.nation));
}

ReportStatement& BindFilter(ReportStatement& s, const ArrivalsFilter& f, bool history) {
    s.Bind(QStringLiteral("X1"), f.from).Bind(QStringLiteral("X11"), f.to);
    if (history) s.Bind(QStringLiteral("X3"), QStringLiteral("0"));
    if (f.nation) s.Bind(QStringLiteral("x4"), *f.nation);
    return s;
}

}  // namespace

ReportStatement Arrivals_Statement(const ArrivalsFilter& f) {
    ReportStatement s;
    const bool nat = f.nation.has_value();
    AddHalf(s, InHouse, QString::fromUtf8(InHouse.columns), nat);
    s.Add(QStringLiteral("Union"));
    AddHalf(s, Departed, QString::fromUtf8(Departed.columns), nat);
    s.Order(
        QStringLiteral("Order By EnterD, RoomNo, TenantN, Nation, Passport, BD, Job, Address, "
                       "ComeFrom, Agency"));
    return BindFilter(s, f, true);
}

std::optional<QDate> Arrivals_PageEnd(db::Connection& c, const ArrivalsFilter& f, int rows) {
    std::optional<QDate> end;
    const bool nat = f.nation.has_value();
    for (const Half* h : {&InHouse, &Departed}) {
        // The half's own rows in arrival order, through its arrival-date
        // index, up to the `rows`-th one.
        const bool history = h == &Departed;
        const QString table = history ? QStringLiteral("trans") : QStringLiteral("tenantd");
        ReportStatement s;
        AddHalf(s, *h,
                QStringLiteral("Select ") +
                    (history ? QStringLiteral("Straight_Join ") : QString()) + table +
                    QStringLiteral(".EnterD"),
                nat, true)
            .Add(QStringLiteral("Order By ") + table + QStringLiteral(".EnterD"))
            .Add(QStringLiteral("limit ") + QString::number(qMax(1, rows) - 1) +
                 QStringLiteral(", 1"));
        db::Query q(&c);
        BindFilter(s, f, history).ApplyTo(q);
        q.Open();
        if (q.Eof()) continue;
        const QDate day = q.Fields(0).AsDate();
        if (!end || day < *end) end = day;
    }
    return end;
}
