#pragma once
// The ready rooms. One row of RoomStateList::Kinds().
#include "reports/RoomStateLists.h"

class TEmpty_Rooms : public RoomStateList {
    Q_OBJECT
  public:
    explicit TEmpty_Rooms(Session& session, QWidget* owner = nullptr)
        : RoomStateList(session, owner, Kind("TEmpty_Rooms")) {}
};

extern TEmpty_Rooms* TEmpty_Rooms_Window;
