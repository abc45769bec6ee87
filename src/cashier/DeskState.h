#pragma once
// The signed-in desk as the folio window reads it: the session (operator,
// shift, business date, workstation, hotel) and, beside it, the operator's
// folio rights and the hotel's settings that the main window holds. Read in
// this one place.
#include <QDate>
#include <QString>

#include "kit/Session.h"

namespace db {
class Connection;
}

struct DeskState {
    explicit DeskState(Session& s) : session(s) {}
    Session& session;
    int confirmedOperatorId = 0;  // operator who confirmed the window with a password
    bool canDiscount = false;
    bool canDeleteRent = false;
    bool canCloseInvoice = false;
    bool manualReceiptNumbers = false;
    int blockDays = 60;
    double serviceFees = 0;
    int firstAccountNo = 7000;
    int lastAccountNo = 9999;
    QString scratchTable;

    QDate businessDate() const { return session.businessDate.date(); }
    db::Connection& db() const { return session.db(); }
};

// The desk of session `s`, confirmed by the operator `confirmedOperatorId`.
DeskState FolioDesk(Session& s, int confirmedOperatorId);
// Sets the business date of the desk's session.
void SetDeskBusinessDate(Session& s, const QDate& date);
// The folio has had no line for the desk's block days and is marked blocked.
bool AccountSuspended(db::Connection& c, int pf, const DeskState& desk);
// The night audit runs and the session's operator is no supervisor.
bool NightAuditBlocks(const Session& s);
// The same, with the night-audit flag as a statement already read it.
bool NightAuditBlocks(const Session& s, int flag);
