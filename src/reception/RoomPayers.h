#pragma once
// The paying parties of a room's guests as a save finds them under the front
// office lock: every guest row of the room, not the first one only, since a
// stay whose guests are on two parties' accounts can be neither settled nor
// posted to.
#include <QList>
#include <QString>

namespace db {
class Connection;
}

struct GuestPayer {
    int id = 0;
    int pf = 0;
    int agencyId = 0;
};

// Locks every guest row of `room` until the caller's transaction ends and
// gives each one's ID, folio and paying party, in the order of their IDs.
// Read inside the transaction after the front office lock, so it is what
// the save's writes will find.
QList<GuestPayer> Lock_Room_Payers(db::Connection& c, const QString& room);
