#pragma once
// The printed lists of the service limits: the parties' limited services
// and the rooms exempted from them. Hotel name, title, "التاريخ" with the
// time of printing, then one numbered line per row of the window's grid.
#include <QDateTime>

#include "platform/Report.h"

namespace db {
class Query;
}

Report Party_Limits_List(const QString& hotelName, const QDateTime& printedAt,
                         const db::Query& rows);
Report Room_Exemptions_List(const QString& hotelName, const QDateTime& printedAt,
                            const db::Query& rows);
