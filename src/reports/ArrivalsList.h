#pragma once
// The arrivals list's statement and its pages. The list is the in-house and
// the departed guests who arrived in a period, duplicates removed, in arrival
// order. A page is the same list over a shorter period: up to the arrival
// day by which one half already holds the page's rows, so every row the page
// shows is where the whole list would show it, and the years after that day
// are not read.
#include <QDate>
#include <optional>

#include "kit/ReportStatement.h"

namespace db {
class Connection;
}

struct ArrivalsFilter {
    QDate from, to;             // arrival dates
    std::optional<int> nation;  // Nations.ID, when the list is for one nationality
};

// The whole list, in arrival order; the remaining columns order the guests
// who arrived in the same room on the same day, so every row has one place.
ReportStatement Arrivals_Statement(const ArrivalsFilter& f);

// The last arrival day a page of at least `rows` rows needs (the day of the
// `rows`-th arrival of the half that reaches it first); none when the whole
// list is within it.
std::optional<QDate> Arrivals_PageEnd(db::Connection& c, const ArrivalsFilter& f, int rows);
