#pragma once
// A generated hotel with years of history, for measuring the desk's actions
// and guarding the statements they send. The same plan and seed always give
// the same rows.
#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace BigHotel {

struct Plan {
    int rooms = 500;
    int days = 5 * 365;         // history before the business date
    int occupancyPercent = 70;  // of room nights
    quint32 seed = 20261213;
    QDate businessDate{2026, 12, 13};  // the open day; the day before is the last closed
};

struct Totals {
    qint64 departedStays = 0, historyGuests = 0, historyLines = 0, inHouseStays = 0, openLines = 0,
           logRows = 0;
    int openShift = 0;
};

// Fills the connected database (schema and demo settings already loaded):
// rooms, companies, guests, departed stays with their folio lines, receipts,
// value transfers (their receipt rows beside their code-54 lines, numbered in
// the transfers' own sequence; a departed stay's archived), refunds and
// company movements, shifts, the operation and screen logs, a
// posted statement for every closed day and today's in-house guests with open
// folios. Rooms, guests and ledgers the database held are replaced.
// `progress` receives a line now and then.
Totals Generate(db::Connection& c, const Plan& plan,
                const std::function<void(const QString&)>& progress = {});

}  // namespace BigHotel
