#pragma once
// The printed booking lists (landscape): the hotel name, the list's title,
// the period and the time of printing, then one numbered line per booking
// detail. The allocated-room column shows `assignedField`, or stays empty
// when it is empty; `withAssigned` false leaves the column out.
#include <QDate>
#include <QDateTime>

#include "platform/Report.h"

namespace db {
class Query;
}

Report Booking_List(const QString& hotelName, const QString& title, const QDate& from,
                    const QDate& to, const QDateTime& printedAt, bool withAssigned,
                    const QString& assignedField, const db::Query& rows);
