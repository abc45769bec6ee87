#pragma once
// The occupied rooms with the number of guests in each. One row of RoomStateList::Kinds().
#include "reports/RoomStateLists.h"

class TCurrent_Situation : public RoomStateList {
    Q_OBJECT
  public:
    explicit TCurrent_Situation(Session& session, QWidget* owner = nullptr)
        : RoomStateList(session, owner, Kind("TCurrent_Situation")) {}
};

extern TCurrent_Situation* TCurrent_Situation_Window;
