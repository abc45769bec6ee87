#pragma once
// Dates as a lax server left them. An earlier program on a server without
// strict modes stored an empty date as 0000-00-00 and a partial one with a
// zero month or day (2024-00-10). Such a row reads as an empty date, but a
// server in MySQL's default mode (NO_ZERO_DATE, NO_ZERO_IN_DATE,
// STRICT_TRANS_TABLES) refuses to write the value again, so a statement that
// copies a stay's rows (INSERT ... SELECT) or groups them through a table of
// its own fails on one such row. Every such statement selects the column
// through DateOrNull: an empty date is carried as NULL, what the program
// writes for an empty date and reads as one; a whole date (a zero year too,
// which those modes take) is carried as it is.
#include <QString>

namespace db {

// The SQL of `column` (a DATE or DATETIME column, qualified as the statement
// needs) with a zero date, or a date with a zero month or day, as NULL.
// MONTH and DAYOFMONTH give 0 for such a date on MySQL and MariaDB alike,
// and read it without a warning in any mode.
inline QString DateOrNull(const QString& column) {
    return QStringLiteral("CASE WHEN MONTH(%1) = 0 OR DAYOFMONTH(%1) = 0 THEN NULL ELSE %1 END")
        .arg(column);
}

}  // namespace db
