#pragma once
// Moving a folio's balance, or part of it, to another room's folio: a pair of
// lines (54 out, 55 in) and their log rows, all in one transaction.
#include <QString>

#include "cashier/DeskState.h"
#include "cashier/Folio.h"
#include "platform/Money.h"

namespace db {
class Connection;
}

struct TransferRequest {
    QString fromRoom, fromInvoice;       // the folio shown
    QString toRoom, toInvoice, toGuest;  // the destination as looked up
    Money amount;                        // typed amount
    Money mony;                          // the folio's credit minus its debit
    OpenLines shown;                     // the folio's open lines and payer as shown
};

struct TransferResult {
    bool done = false;
    QString focus;  // control to focus after a refusal
};

// Runs the checks (each refusal shown), then the pair; the success message
// after the commit. A zero balance posts nothing and reports nothing. Inside
// the transaction both stays are read again, and the shown folio's payer and
// open lines: a balance that changed since it was shown is not moved. A
// refusal found there is told after the rollback.
TransferResult Transfer_Balance(const DeskState& desk, const TransferRequest& r);
