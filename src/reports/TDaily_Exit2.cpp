#include "reports/TDaily_Exit2.h"

TDaily_Exit2* Daily_Exit2 = nullptr;

TDaily_Exit2::TDaily_Exit2(QWidget* owner) : MovementList(owner, Kind("TDaily_Exit2")) {}

ReportStatement TDaily_Exit2::statement() const {
    ReportStatement s = dayStatement(
        QStringLiteral("Select TenantN, nations.Nation, Passport, EnterD, Roomno, job, "
                       "Address, Comefrom, agency_info.Agency, BD"),
        QStringLiteral("From trans, nations, agency_info "),
        QStringLiteral("where  RoomNo in ( Select room from price ) and ExitDate= :X1 and  "
                       "trans.NationID=nations.ID and trans.AgencyID=agency_info.ID and "
                       "InvFlag= :X3"));
    s.Bind(QStringLiteral("X3"), QStringLiteral("0"));
    return s;
}
