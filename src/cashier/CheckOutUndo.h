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
};

// Leaving the number field: the invoice's folio lines and its departed guest.
// Returns the refusal's message (empty when found) and fills guest and party.
QString Undo_Lookup(db::Connection& c, int invoiceNo, UndoStay& s);
// Every check of the undo, in order; the refusal's message or empty.
QString Undo_Checks(db::Connection& c, int invoiceNo, const QDate& businessDate, UndoStay& s);
// The restore and its log row, in one transaction. The checks are run again
// inside it, under the folio lock every save letting a room takes: another
// workstation may have let the room or restored the stay meanwhile. Returns
// the refusal's message (nothing written) or empty.
QString Restore_Stay(const Session& session, const UndoStay& s, const QDate& businessDate);
