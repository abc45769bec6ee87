#pragma once
// What the revenue statement windows read of the session they work for, and
// the hotel-code rules they follow.
#include <QDate>
#include <QString>

#include "reports/RevenueStatement.h"

struct Session;

struct StatementDesk {
    QString hotel;       // hotel code
    QDate businessDate;  // the business date
    int level = 0;       // operator level (9: night auditor)
    QString hotelName;   // printed hotel name
};

StatementDesk DeskOf(const Session& session);
// Moves the session's business date (the day after the newest posted day)
// and tells the desk that shows it (Session::changed).
void SetBusinessDate(Session& session, const QDate& day);

// Hotel codes whose statement printouts take the captions of items 1 to 12
// and 14 from the service-code table.
bool CaptionsFromAccounts(RevenueStatement::Variant v, const QString& hotel);
// The hotel whose general window previews its second printout first.
bool HasAlternativePrintout(const QString& hotel);
