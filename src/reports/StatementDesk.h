#pragma once
// What the revenue statement windows read of the signed-in desk, and the
// hotel-code rules they follow. Kept in this one place so that both can be
// re-pointed at once.
#include <QDate>
#include <QString>

#include "reports/RevenueStatement.h"

namespace db {
class Connection;
}

struct StatementDesk {
    QString hotel;       // hotel code
    QDate businessDate;  // the business date
    int level = 0;       // operator level (9: night auditor)
    QString hotelName;   // printed hotel name
};

StatementDesk CurrentDesk();
db::Connection& DeskConnection();
// Moves the business date (the day after the newest posted day).
void SetBusinessDate(const QDate& day);

// Hotel codes whose statement printouts take the captions of items 1 to 12
// and 14 from the service-code table.
bool CaptionsFromAccounts(RevenueStatement::Variant v, const QString& hotel);
// The hotel whose general window previews its second printout first.
bool HasAlternativePrintout(const QString& hotel);
