/*
 * Gives the statement windows a small copy of the session fields they read, moves the business
 * date, and answers the two hotel-code questions.
 */
#include "reports/StatementDesk.h"

#include "core/HotelProfile.h"
#include "kit/Session.h"

StatementDesk DeskOf(const Session& session) {
    StatementDesk d;
    d.hotel = session.hotelCode;
    d.businessDate = session.businessDate.date();
    d.level = session.operatorLevel;
    d.hotelName = session.printing.hotelName;
    return d;
}

// Stored as midnight, so DeskOf reads the same day back through date(). The callback may be empty,
// hence the test.
void SetBusinessDate(Session& session, const QDate& day) {
    session.businessDate = QDateTime(day, QTime(0, 0));
    if (session.changed) session.changed();
}

// Variants other than the two general ones get false without a look at the hotel code.
bool CaptionsFromAccounts(RevenueStatement::Variant v, const QString& hotel) {
    if (v != RevenueStatement::Variant::Vintaro && v != RevenueStatement::Variant::VintaroQuery)
        return false;
    return StatementCaptionsFromAccounts(v == RevenueStatement::Variant::VintaroQuery, hotel);
}

bool HasAlternativePrintout(const QString& hotel) {
    return AlternativeStatementFirst(hotel);
}
