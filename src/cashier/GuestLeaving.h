#pragma once
// One guest of a shared room departs while the others stay: the guest's row
// moves to the history table and the room's count drops by one. The folio,
// its lines and its invoice stay with the remaining guests.
#include <QString>

struct Session;
namespace db {
class Connection;
}

enum class LeavingResult {
    Done,
    NotFound,   // the guest is no longer in the room shown (another workstation acted first)
    LastGuest,  // the guest is alone in the room: the room is checked out instead
};

// In one transaction, under the front office lock and with the room's guest
// rows read again there (the guest must still be in `room`, the room the
// window listed, with another guest beside him): the log row, the guest's history row (Single as it
// was, the workstation's date and time, the room's PF), the guest's row
// deleted, and one remaining row takes Single - 1 and becomes the main guest:
// the main guest when one remains, else the lowest ID.
LeavingResult Guest_Leaves(Session& s, int guestId, const QString& room);
