#pragma once
// The departed rooms that are not ready yet. One row of RoomStateList::Kinds().
#include "reports/RoomStateLists.h"

class TNot_Ready_Rooms : public RoomStateList {
    Q_OBJECT
  public:
    explicit TNot_Ready_Rooms(Session& session, QWidget* owner = nullptr)
        : RoomStateList(session, owner, Kind("TNot_Ready_Rooms")) {}
};

extern TNot_Ready_Rooms* TNot_Ready_Rooms_Window;
