#pragma once
// The blocked rooms. One row of RoomStateList::Kinds().
#include "reports/RoomStateLists.h"

class TBlocked_Rooms : public RoomStateList {
    Q_OBJECT
  public:
    explicit TBlocked_Rooms(QWidget* owner = nullptr)
        : RoomStateList(owner, Kind("TBlocked_Rooms")) {}
};

extern TBlocked_Rooms* TBlocked_Rooms_Window;
