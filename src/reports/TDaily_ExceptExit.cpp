#include "reports/TDaily_ExceptExit.h"

TDaily_ExceptExit* Daily_ExceptExit = nullptr;

TDaily_ExceptExit::TDaily_ExceptExit(QWidget* owner)
    : MovementList(owner, Kind("TDaily_ExceptExit")) {}

ReportStatement TDaily_ExceptExit::statement() const {
    return dayStatement(
        QStringLiteral("Select TenantN, nations.Nation, agency_info.Agency, Passport, EnterD, "
                       "Roomno, job, Address, Comefrom, BD"),
        QStringLiteral("From tenantd, nations, agency_info"),
        QStringLiteral("where  RoomNo in ( Select room from price ) and ExitDate= :X1 and "
                       "tenantd.NationID=nations.ID and tenantd.AgencyID=agency_info.ID "));
}
