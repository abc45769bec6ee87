#include "reports/StatementDesk.h"

#include "core/HotelProfile.h"
#include "core/TMF.h"

StatementDesk DeskOf(const Session& session) {
    StatementDesk d;
    d.hotel = session.hotelCode;
    d.businessDate = session.businessDate.date();
    d.level = session.operatorLevel;
    d.hotelName = MF->PrnHotelName;
    return d;
}

void SetBusinessDate(Session& session, const QDate& day) {
    session.businessDate = QDateTime(day, QTime(0, 0));
    MF->ShowSession();
}

bool CaptionsFromAccounts(RevenueStatement::Variant v, const QString& hotel) {
    if (v != RevenueStatement::Variant::Vintaro && v != RevenueStatement::Variant::VintaroQuery)
        return false;
    return StatementCaptionsFromAccounts(v == RevenueStatement::Variant::VintaroQuery, hotel);
}

bool HasAlternativePrintout(const QString& hotel) {
    return AlternativeStatementFirst(hotel);
}
