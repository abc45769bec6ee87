#pragma once
// The printed account lists of the party and temporary-account searches:
// a title band with the hotel name, the list's title and the date, then one
// numbered row per listed account.
#include <QDate>

#include "platform/Report.h"

namespace db {
class Query;
}

// `columns` are (caption, field, width in mm) after the running number "ر.م".
Report Accounts_List(const QString& hotelName, const QString& title, const QDate& date,
                     const QList<Report::Column>& columns, const db::Query& rows);
