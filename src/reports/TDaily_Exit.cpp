/*
 * Supplies the query for departures in a period, while the window, its date pickers and the
 * nationality choice come from MovementList.
 */
#include "reports/TDaily_Exit.h"

#include <QDateEdit>

TDaily_Exit* Daily_Exit = nullptr;

TDaily_Exit::TDaily_Exit(Session& session, QWidget* owner)
    : MovementList(session, owner, Kind("TDaily_Exit")) {}

// Straight_Join makes MySQL join the tables in the order written, so trans has to stay first in
// the From line for the forced index to drive the search.
ReportStatement TDaily_Exit::statement() const {
    // Read once and used twice, so that the nationality condition and the value for :x44 are
    // either both there or both absent.
    const bool nat = NationFilter();
    ReportStatement s;
    // The history is read from the days asked (its departure-date index),
    // then each row's nationality and party, not party by party.
    s.Add(QStringLiteral(
              "Select Straight_Join TenantN, nations.Nation, Passport, EnterD, "
              "Exitdate, Roomno, job, Address, Comefrom, agency_info.Agency, BD, trans.Sn"))
        .Add(QStringLiteral(
            "From trans Force Index (ix_trans_exitdate_roomno), nations, agency_info "))
        .Add(QStringLiteral("where ExitDate>= :X1 and ExitDate<= :X4 and RoomNo in ( Select "
                            "room from price ) And trans.NationID=nations.ID and "
                            "trans.AgencyID=agency_info.ID and InvFlag= :X3"))
        .AddIf(nat, QStringLiteral(" and trans.NationID= :x44"))
        .KeysHere({{QStringLiteral("Sn"), QStringLiteral("trans.Sn")}})
        .OrderBy({{QStringLiteral("Exitdate")}, {QStringLiteral("roomno")}, {QStringLiteral("Sn")}})
        .Bind(QStringLiteral("X1"), DT1->date())
        .Bind(QStringLiteral("X4"), DT2->date())
        .Bind(QStringLiteral("X3"), QStringLiteral("0"));
    if (nat) s.Bind(QStringLiteral("x44"), Nation->Id());
    return s;
}
