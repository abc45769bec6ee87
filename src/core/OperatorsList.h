#pragma once
// The printed list of operators: their numbers and names, A4 portrait.
#include <QDateTime>

#include "platform/Report.h"

namespace db {
class Query;
}

Report Operators_List(const QString& hotelName, const QDateTime& printedAt, const db::Query& rows);
