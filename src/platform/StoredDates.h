#pragma once
// Dates as a lax server left them. An earlier program on a server without
// strict modes stored an empty date as 0000-00-00 and a partial one with a
// zero month or day (2024-00-10). Such a row reads as an empty date, but a
// server in MySQL's default mode (NO_ZERO_DATE, NO_ZERO_IN_DATE,
// STRICT_TRANS_TABLES) refuses to write the value again, so a statement that
// copies a stay's rows (INSERT ... SELECT) or groups them through a table of
// its own fails on one such row. Every such statement selects the column
// through DateOrNull: a date with a zero year, month or day is carried as
// NULL, what the program writes for an empty date and reads as one (the
// program reads such a date as none: there is no year 0); a whole date is
// carried as it is. The upgrade of a hotel's database (core/SchemaUpgrade)
// turns such dates of the program's tables into NULL by the same rule, and
// leaves the hotel's own tables alone (a year-only date kept there on
// purpose stays so).
#include <QString>

namespace db {

// The condition that `column` (a DATE or DATETIME column) holds no whole
// date: a zero year, month or day. YEAR, MONTH and DAYOFMONTH give 0 for such
// a date on MySQL and MariaDB alike, and read it without a warning in any
// mode.
inline QString ZeroDate(const QString& column) {
    return QStringLiteral("YEAR(%1) = 0 OR MONTH(%1) = 0 OR DAYOFMONTH(%1) = 0").arg(column);
}

// The SQL of `column`, qualified as the statement needs, with a date that
// ZeroDate finds as NULL.
inline QString DateOrNull(const QString& column) {
    return QStringLiteral("CASE WHEN %1 THEN NULL ELSE %2 END").arg(ZeroDate(column), column);
}

}  // namespace db
