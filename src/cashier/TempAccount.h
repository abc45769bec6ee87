#pragma once
// Temporary accounts: a folio that belongs to no room, opened on a number
// that is neither an open account nor a room (by convention 7000 to 9999).
#include <QString>
#include <functional>

#include "platform/Messages.h"

struct Session;
namespace db {
class Connection;
}

// One above the lowest account number in use within [first, last] whose
// successor is free; empty when no account lies in the range.
QString Free_Master_No(db::Connection& c, int first, int last);
// True when the number cannot open an account: an account is open on it, or
// it is a room of the hotel.
bool Master_No_Used(db::Connection& c, const QString& accountNo);

struct TempAccountEntry {
    QString accountNo;  // digits
    QString name;
    QString notes;
    QString agencyNo;  // the party number list's text; empty: none
    int shownInvoiceNo = 0;
};

struct TempAccountResult {
    bool saved = false;
    QString message;  // the refusal
    MsgIcon icon = MsgIcon::Error;
    QString focus;  // control to correct
    int pf = 0;
    int invoiceNo = 0;
    bool invoiceChanged = false;  // another workstation took the number shown
};

// The checks in order (night audit, number, name, number in use, the
// operator's confirmation through `confirm`, which returns the confirmed
// operator's ID or 0), then one transaction: the account's folio number,
// its guest row with an invoice number from the numbering service, and the
// log row. A folio number that history already carries refuses the save and
// leaves every table as it was; the next save draws a higher one.
TempAccountResult Save_Temp_Account(Session& s, const TempAccountEntry& e,
                                    const std::function<int()>& confirm);
