#pragma once
// The arrivals list's statement and its pages. The list is the in-house and
// the departed guests who arrived in a period, duplicates removed, in arrival
// order. A page is the same list over a shorter period: up to the arrival
// day by which one half already holds the page's rows, so every row the page
// shows is where the whole list would show it, and the years after that day
// are not read.
#include <QDate>
#include <QHash>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "kit/ReportStatement.h"

namespace db {
class Connection;
class Query;
}  // namespace db

struct ArrivalsFilter {
    QDate from, to;             // arrival dates
    std::optional<int> nation;  // Nations.ID, when the list is for one nationality
    // the in-house half's text columns written as the history's compare
    // (ArrivalsHouse); the others as the house's own
    QHash<QString, QString> house;
};

// The in-house guests' text columns the list is ordered by that compare
// otherwise than the history's same column (a hotel's history may be in a
// collation other than the house's), each written to compare as that one:
// the halves then order as one.
QHash<QString, QString> ArrivalsHouse(db::Connection& c);

// The whole list, in arrival order; the remaining columns order the guests
// who arrived in the same room on the same day, so every row has one place.
// `byArrivalIndex` reads both halves through their arrival-date indexes (a
// long period read at once).
ReportStatement Arrivals_Statement(const ArrivalsFilter& f, bool byArrivalIndex = false);

// The last arrival day a page of at least `rows` rows needs (the day of the
// `rows`-th arrival of the half that reaches it first); none when the whole
// list is within it.
std::optional<QDate> Arrivals_PageEnd(db::Connection& c, const ArrivalsFilter& f, int rows);

// The first arrival day the list's last `rows` rows need (the day of the
// `rows`-th arrival from the end of the half that reaches it nearer the
// end): from that day on, the list holds them, unless rows alike in every
// column were joined into one; none when neither half holds that many.
std::optional<QDate> Arrivals_TailStart(db::Connection& c, const ArrivalsFilter& f, qint64 rows);

// The first arrival day of the list's last `rows` rows counted over both
// halves together (each half's last `rows` arrival days read through its
// arrival-date index): from that day on the list holds them, unless rows
// alike in every column were joined into one; the period's first day when
// the halves hold fewer.
QDate Arrivals_TailStartOfBoth(db::Connection& c, const ArrivalsFilter& f, int rows);

// The last arrival day of a piece of the list from `f.from` that holds at most
// about `rows` rows of the history (the day of its `rows`-th row, read from the
// arrival-date index alone); none when the history holds fewer up to `f.to`.
std::optional<QDate> Arrivals_PieceEnd(db::Connection& c, const ArrivalsFilter& f, int rows);

// The rows a printout of the list prints: the rows a grid already holds,
// copied, then the rest of the list as the server sent them, a value made
// only when a page that shows it is painted.
class ArrivalsRows {
  public:
    // Rows of the history in one piece of the rest: the server removes a
    // piece's duplicates and orders it in memory, where a year at once would
    // go to a table on disk.
    static constexpr int kPieceRows = 10000;

    // The rows `held` holds: the list from its first day up to a day, every
    // row of that day included.
    explicit ArrivalsRows(const db::Query& held);
    // Reads the list over `rest` after the held rows, a piece at a time:
    // each piece the list over whole days (Arrivals_PieceEnd), so the
    // pieces one after the other are the list over `rest`.
    void ReadRest(db::Connection& c, const ArrivalsFilter& rest, int pieceRows = kPieceRows);

    int RowCount() const;
    int Pieces() const { return int(pieces_.size()); }
    // A field of a row (any letter case), as Report::SetRows gives it.
    QVariant Value(int row, const QString& field) const;

  private:
    int column(const QString& field) const;

    QStringList fields_;
    QList<QVariantList> held_;
    std::vector<std::unique_ptr<db::Query>> pieces_;
    std::vector<int> ends_;  // the rows after the held ones up to the end of each piece
    mutable QHash<QString, int> columns_;
};
