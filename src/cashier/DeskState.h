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
// What a money save reads again under the front office lock, in one
// statement (another workstation may have started the night audit, posted
// the day or suspended the account since the window checked them).
struct DayAgain {
    int nightAuditFlag = 0;
    QDate lastClosedDay;   // the last posted day; yesterday when none is
    QDate lastLine;        // the folio's last line; ZeroDate() when none
    bool blocked = false;  // the folio's account marked blocked
};
DayAgain Read_Day_Again(db::Connection& c, int pf);
// AccountSuspended on what Read_Day_Again read.
bool AccountSuspended(const DayAgain& day, const DeskState& desk);
