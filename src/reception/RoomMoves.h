#pragma once
// Moving guests between rooms: the whole stay to a vacant room, one guest
// into another occupied room of the same paying party, and the room's main
// guest. Checks and writes live here, apart from their windows, so that they
// run and are tested on their own. Every check runs before anything is
// written, and each change is one transaction: a failure leaves every table
// as it was.
#include <QString>

#include "platform/Messages.h"

namespace db {
class Connection;
}
struct Session;

// A refused step: its message, the box's icon and the field to focus (object
// name, may be empty). An empty message passes.
struct StayRefusal {
    QString message;
    MsgIcon icon = MsgIcon::Error;
    QString focus;
    bool refused() const { return !message.isEmpty(); }
};

// ---- room change

// The night audit (read on the caller's connection) refuses every level but 9.
StayRefusal NightAuditRefusal(Session& s);
// The checks after the operator's question: the room left has guests, the
// room taken exists and has none.
StayRefusal CheckRoomChange(db::Connection& c, const QString& from, const QString& to);
// The writes of a room change, in one transaction on the main window's
// connection it is given (room statuses too): the old
// room's cash special price (deleted when asked; the log row whenever it has
// one), the stay's folio lines, guests, room statuses, the stay's receipts
// and refunds (those of the old room and the stay's folio), room balance,
// folio row and the Changes row. Refused (nothing written) when, read again
// under the front office lock, the stay has left the room (the message of
// a room left without guests) or the room taken has guests.
StayRefusal ChangeStayRoom(Session& s, const QString& from, const QString& to, int pf,
                           const QString& reason, bool deleteSpecialPrice);

// ---- one guest into another room

// More than ten guests in the room.
bool ROOM_IS_FULL(db::Connection& c, const QString& room);
// The refusal of a move into a room on another party's account.
inline const QString kOtherPartyRoom =
    QStringLiteral("لا يمكن نقل  شخص من  غرفة الى غرفة على حساب جهة اخرى");
// The checks of the move, in their order.
StayRefusal CheckGuestMove(db::Connection& c, int guestId, const QString& from, const QString& to);
// The server lock that lets one move run at a time.
QString GuestMoveLockName(db::Connection& c);
// NoGuest: the guest is no longer in the room left, or is its last guest;
// Vacant: the room joined has no guest any more; OtherParty: a guest of the
// room joined is on another party's account than the guest (all read again
// under the lock, another workstation may have changed them since the
// checks); NightAudit: the night audit runs (read first under the front
// office lock) and the operator is no night auditor: kNightAudit.
enum class GuestMoveResult { Moved, Busy, NoGuest, Vacant, OtherParty, NightAudit };
// Moves the guest row through the transit table `temp` into the target room,
// under the move lock (not waited for) and in one transaction: the target's
// folio row when missing, the new guest row (its head count, the target's
// folio and invoice number, GStatus 0), the old row deleted, and the last guest left made main
// guest. Busy: another workstation is moving a guest or `temp` holds a row.
GuestMoveResult MoveGuest(Session& s, int guestId, const QString& from, const QString& to);

// ---- main guest

// The room a typed text stands for; `current` when a lettered edition gets
// anything but one of its letters.
QString MainGuestRoom(const QString& hotel, const QString& typed, const QString& current);
// The guest becomes main guest and every other guest of the room a
// companion, both in one transaction. Refused (nothing written) when, read
// again under the front office lock, the room has no guest any more or the
// guest is no longer among them.
StayRefusal MakeMainGuest(db::Connection& c, int guestId, const QString& room);
