#pragma once
// The guests' balances: the open folio lines of the in-house invoices summed
// per main-guest invoice, each invoice's balance split into its debit (DB)
// and credit (CB) side, its totals and the rows the windows show, print and
// export. A display reads the rows straight from the folio lines and writes
// nothing: the window keeps the rows it read for its printout and its
// export, whatever another workstation does meanwhile.
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

#include "kit/ReportStatement.h"
#include "platform/Database.h"
#include "platform/Money.h"

namespace GuestBalances {

// The account kind of the balances windows (RG11, RG22, RG33, rb1).
enum class Accounts { All, Current, Temporary, InHouse };

struct Choice {
    Accounts accounts = Accounts::All;
    QString number;  // the number box: agency or temporary account
    bool Empty() const { return number.trimmed().isEmpty(); }
    int Number() const { return number.trimmed().toInt(); }
};

// The invoices and their folio sums, by room as written from the highest;
// `splitInDatabase` has the server compute CB and DB.
ReportStatement Source(const Choice& choice, bool splitInDatabase);
// The current accounts' balance (Movement), for RG22 only.
ReportStatement CurrentAccounts(const Choice& choice);

// The lines of the direct guests (agency 0) of the balances on demand;
// `account` is the temporary account number (0: the guests without one),
// none for every account.
ReportStatement DemandSource(std::optional<int> account);

// The rows the grid shows: one per invoice of `source`, its sums split into
// CB and DB (the agency 0 unless `withAgency`), ordered by room number;
// `where` narrows them by those columns. RoomText is the room as written.
ReportStatement GridRows(const ReportStatement& source, bool withAgency, const QString& where = {});

// The grid of the balances windows: the rows of the choice's source.
ReportStatement Grid(const Choice& choice, bool splitInDatabase);

struct Result {
    Money debit, credit;  // totals of DB and CB
    Money current;        // current accounts' balance (RG22), else 0
    Money Final() const { return current + credit - debit; }
};

// A whole display of TNewBalances / TNewBalancesQuery: the grid's rows into
// `grid`, and the totals of the rows the choice totals (the current
// accounts with an empty box: every agency's rows but the cash guests').
Result Display(db::Connection& c, const Choice& choice, bool splitInDatabase, db::Query& grid);

// The export of the rows a display read: the named columns of each row, in
// the order of the list's statement (the rooms as written, from the
// highest), not the grid's.
QList<QVariantList> ExportRows(const db::Query& grid, const QStringList& fields);

// The balances on demand (TNewBalances2).
struct Demand {
    enum class Filter { None, Account, Above, Below, Zero };  // -, RG1, RG2, RG22, RG222
    Filter filter = Filter::None;
    QString account;  // E1
    QString amount;   // E2
};
// The refusal of the demand's boxes, empty when they can be used: a
// temporary account must be a whole number, an amount a number.
struct Refusal {
    QString message;
    QString field;  // "E1" or "E2"
    bool Refused() const { return !message.isEmpty(); }
};
Refusal CheckDemand(const Demand& d);
// The grid of a checked demand: its account's rows, narrowed by the size of
// the balance (an amount bound as a parameter).
ReportStatement DemandGrid(const Demand& d);
// Checks first, then the display; totals cover every row of the account,
// whatever the balance filter.
Result DisplayDemand(db::Connection& c, const Demand& d, db::Query& grid);

}  // namespace GuestBalances
