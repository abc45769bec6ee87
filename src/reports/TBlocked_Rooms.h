#pragma once
// The blocked rooms. One row of RoomStateList::Kinds().
#include "reports/RoomStateLists.h"

class TBlocked_Rooms : public RoomStateList {
    Q_OBJECT
  public:
    explicit TBlocked_Rooms(Session& session, QWidget* owner = nullptr)
        : RoomStateList(session, owner, Kind("TBlocked_Rooms")) {}
};

extern TBlocked_Rooms* TBlocked_Rooms_Window;
