#pragma once
// Bringing a stay checked out today back in house: the checks (each with its
// message, nothing written) and the restore, which runs as one transaction.
#include <QDate>
#include <QString>

namespace db {
class Connection;
}
struct Session;

struct UndoStay {
    QString guest, party, room;
    int pf = 0;
    int invoiceNo = 0;
    QDate exitDate;  // the departure day of the invoice's first guest
};

// Leaving the number field: the invoice's folio lines and its departed guest.
// Returns the refusal's message (empty when found) and fills guest and party.
QString Undo_Lookup(db::Connection& c, int invoiceNo, UndoStay& s);
// Every check of the undo, in order; the refusal's message or empty. The
// night audit (kNightAudit below level 9) and the business date are read
// from the database, after the look-up, and the session's date set from them.
QString Undo_Checks(Session& session, int invoiceNo, UndoStay& s);
// The restore and its log row, in one transaction. The checks are run again
// inside it, under the folio lock every save letting a room takes: another
// workstation may have let the room, restored the stay, started the night
// audit or posted the day meanwhile. Returns
// the refusal's message (nothing written) or empty.
QString Restore_Stay(Session& session, const UndoStay& s);
