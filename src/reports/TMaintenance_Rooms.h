#pragma once
// The rooms under maintenance. One row of RoomStateList::Kinds().
#include "reports/RoomStateLists.h"

class TMaintenance_Rooms : public RoomStateList {
    Q_OBJECT
  public:
    explicit TMaintenance_Rooms(Session& session, QWidget* owner = nullptr)
        : RoomStateList(session, owner, Kind("TMaintenance_Rooms")) {}
};

extern TMaintenance_Rooms* TMaintenance_Rooms_Window;
