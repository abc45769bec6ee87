#pragma once
// The reserved rooms. One row of RoomStateList::Kinds().
#include "reports/RoomStateLists.h"

class TReserved_Rooms : public RoomStateList {
    Q_OBJECT
  public:
    explicit TReserved_Rooms(Session& session, QWidget* owner = nullptr)
        : RoomStateList(session, owner, Kind("TReserved_Rooms")) {}
};

extern TReserved_Rooms* TReserved_Rooms_Window;
