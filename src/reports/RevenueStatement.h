#pragma once
// The daily revenue statement that closes the business day: prepare (the day's
// folio lines totalled into one TempDailyStNew row, RoomBalance rebuilt),
// post (the prepared row copied into DailyStatementNew), reprint and the
// accumulated sums. Plain code on an explicit connection; the statement
// windows only ask, show and preview.
//
// A variant differs in its service-code map, the columns it posts (in post
// order), line 110, the transfer check and the refusal of a day without lines.
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/Money.h"

namespace db {
class Connection;
}

namespace RevenueStatement {

enum class Variant { Vintaro, VintaroQuery, Ilmestra, Morvel };

// One column of a variant's statement: the service code or line that fills
// it (0: never prepared) and whether the post copies it.
struct MapRow {
    int code;
    const char* column;
    bool posted;
};
// The variant's columns, the posted ones first in the order the post writes
// them. The general and query windows share one map.
const std::vector<MapRow>& ColumnMap(Variant v);
// The column a code fills in the variant, empty when none.
QString ColumnFor(Variant v, int code);

// Whether the variant computes line 110, checks transfers, refuses a day
// without lines, and splits balances in the invoice query.
bool HasLine110(Variant v);
bool ChecksTransfers(Variant v);
bool RefusesDayWithoutLines(Variant v);

// A stored amount: taken to four decimals, then to three (1.23449 -> 1.235).
Money StatementAmount(double value);

// One statement row (TempDailyStNew or DailyStatementNew): the day and each
// money column by name (letter case ignored); a null column is absent.
struct Row {
    QDate day;
    QMap<QString, Money> values;  // keys in lower case
    bool Has(const QString& column) const { return values.contains(column.toLower()); }
    Money Value(const QString& column) const { return values.value(column.toLower()); }
    // The column as printed: "0.000", empty when null.
    QString Text(const QString& column) const;
};

struct Prepared {
    enum class Outcome { Prepared, DayPosted, NoLines, PostedMidway };
    Outcome outcome = Outcome::DayPosted;
    Money general;  // line 107
    Money current;  // line 109
    bool transfersDiffer = false;
    Row row;  // the row read back
};

// Prepares the statement of `day` as one transaction under the front office
// lock, taken before anything is read: the checks, the lines, the
// RoomBalance rebuild, the TempDailyStNew row (in place of the day's row of
// an earlier prepare) and its read-back. Any failure or a day found posted
// part-way leaves both tables as they were.
Prepared Prepare(db::Connection& c, Variant v, const QDate& day);

// Whether DailyStatementNew has a row for the day.
bool IsPosted(db::Connection& c, const QDate& day);
// The day's GenBalance, 0 when the day has no posted row.
Money PreviousBalance(db::Connection& c, const QDate& day);
// The posted row of the day, if any.
std::optional<Row> PostedRow(db::Connection& c, const QDate& day);

enum class PostOutcome { Posted, AlreadyPosted };
// Inserts the posted columns of the day's last prepare and clears the
// night-audit flag in one transaction under the front office lock, taken
// before anything is read. The last prepare is the day's
// TempDailyStNew row, whichever workstation prepared it, or `prepared` (the
// window's own) when the table no longer holds the day. A day that another
// workstation posted first is refused with nothing written.
PostOutcome WritePost(db::Connection& c, Variant v, const Row& prepared);

// Sums of the accumulated statement over [from, to], one map per range, by
// the sum's name ("XX1" ...); empty sums count as 0.
using Sums = QMap<QString, Money>;
Sums AccumulatedSums(db::Connection& c, Variant v, const QDate& from, const QDate& to);
// The names of the sums of the variant's accumulated statement.
QStringList AccumulatedNames(Variant v);

// One room type of the day's rent (the general report).
struct RentLine {
    QString roomType;
    int rentCount = 0;
    Money rentTotal;
    Money breakfast;
    Money netRent;
};
QList<RentLine> RentByRoomType(db::Connection& c, const QDate& day);
// The occupancy text of a number of rent lines over the hotel's rooms.
QString OccupancyText(int rentCount, int rooms = 403);

}  // namespace RevenueStatement
