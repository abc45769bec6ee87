#pragma once
// Allocating a real room to a booking detail, night by night, and the lists
// of bookings by their first night. Bookings come from outside; this side
// writes only the night rows of `booktrans`.
#include <QDate>
#include <QString>
#include <functional>

#include "platform/Messages.h"

namespace db {
class Connection;
}
struct Session;

// The chosen booking detail and the room typed, as the window shows them.
struct AllocationEntry {
    QString bookHeaderId;  // edtBookHeaderID
    int detailId = 0;      // edtDetailsID
    QString roomCount;     // edtRoomCount
    QString nights;        // edtNights
    QString roomTypeName;  // edtRoomName
    QString roomTypeId;    // edtRtypeID
    QDate firstNight;      // edtFromDate
    QString room;          // edtRoomNo
};

struct AllocationResult {
    bool saved = false;
    QString message;  // a refusal
    MsgIcon icon = MsgIcon::Error;
    QString focus;
};

// The allocation's checks in their order, then one row per night, all under
// a server lock and in one transaction so that two workstations never
// allocate one room-night twice. `askType` gets the question when the room's
// type differs from the booked one and says whether to go on.
AllocationResult AllocateRoom(Session& s, const AllocationEntry& e,
                              const std::function<bool(const QString&)>& askType);
QString AllocationLockName(db::Connection& c);
