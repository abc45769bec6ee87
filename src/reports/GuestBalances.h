#pragma once
// The guests' balances: RoomBalance rebuilt from the open folio lines of the
// in-house invoices (one row per main-guest invoice), its totals and the
// rows the windows show, print and export. A display runs in one
// transaction: the rebuild, the totals and the reads of the grid and of the
// table, so another workstation never reads a half-built table, a failure
// leaves the previous rows, and the window keeps the rows its own display
// wrote.
#include <QString>
#include <optional>

#include "platform/Database.h"
#include "platform/Money.h"
#include "kit/ReportStatement.h"

namespace GuestBalances {

// The account kind of the balances windows (RG11, RG22, RG33, rb1).
enum class Accounts { All, Current, Temporary, InHouse };

struct Choice {
    Accounts accounts = Accounts::All;
    QString number;  // the number box: agency or temporary account
    bool Empty() const { return number.trimmed().isEmpty(); }
    int Number() const { return number.trimmed().toInt(); }
};

// The invoices and their folio sums; `splitInDatabase` has the server
// compute CB and DB.
ReportStatement Source(const Choice& choice, bool splitInDatabase);
// The debit and credit totals of the rows written.
ReportStatement Totals(const Choice& choice);
// The current accounts' balance (Movement), for RG22 only.
ReportStatement CurrentAccounts(const Choice& choice);

// The lines of the direct guests (agency 0) of the balances on demand;
// `account` is the temporary account number (0: the guests without one),
// none for every account.
ReportStatement DemandSource(std::optional<int> account);

// The rows the grid shows, ordered by room; `where` narrows them.
ReportStatement GridRows(const QString& where = {});
// Every row of the table in the table's own order (the export).
ReportStatement TableRows();

struct Result {
    Money debit, credit;  // totals of DB and CB
    Money current;        // current accounts' balance (RG22), else 0
    Money Final() const { return current + credit - debit; }
};

// Deletes every RoomBalance row and writes one per row of `source`, in its
// order, with one statement (CB and DB split from the sums; AgencyID when
// `withAgency`). The source's order line names its columns as TenantD.X.
void Rebuild(db::Connection& c, const ReportStatement& source, bool withAgency);

// A whole display of TNewBalances / TNewBalancesQuery in one transaction;
// `grid` and `table` receive the rows read before the commit.
Result Display(db::Connection& c, const Choice& choice, bool splitInDatabase, db::Query& grid,
               db::Query& table);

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
// The grid's narrowing of a checked demand (an amount bound as a parameter).
ReportStatement DemandGrid(const Demand& d);
// Checks first, then the display in one transaction; totals cover every row
// written, whatever the balance filter.
Result DisplayDemand(db::Connection& c, const Demand& d, db::Query& grid);

}  // namespace GuestBalances
