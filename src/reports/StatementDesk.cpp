#include "reports/StatementDesk.h"

#include "core/HotelProfile.h"
#include "core/TMF.h"

StatementDesk CurrentDesk() {
    StatementDesk d;
    d.hotel = MF->session.hotelCode;
    d.businessDate = MF->session.businessDate.date();
    d.level = MF->session.operatorLevel;
    d.hotelName = MF->PrnHotelName;
    return d;
}

db::Connection& DeskConnection() {
    return MF->MyConnection1;
}

void SetBusinessDate(const QDate& day) {
    MF->session.businessDate = QDateTime(day, QTime(0, 0));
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
