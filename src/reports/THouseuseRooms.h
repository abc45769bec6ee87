#pragma once
// The rooms in house use. One row of RoomStateList::Kinds().
#include "reports/RoomStateLists.h"

class THouseuseRooms : public RoomStateList {
    Q_OBJECT
  public:
    explicit THouseuseRooms(Session& session, QWidget* owner = nullptr)
        : RoomStateList(session, owner, Kind("THouseuseRooms")) {}
};

extern THouseuseRooms* THouseuseRooms_Window;
