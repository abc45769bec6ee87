#pragma once
// The departures of one day: stays closed by a room check-out (InvFlag 0)
// in real rooms. One row of MovementList::Kinds().
#include "reports/MovementLists.h"

class TDaily_Exit2 : public MovementList {
    Q_OBJECT
  public:
    explicit TDaily_Exit2(Session& session, QWidget* owner = nullptr)
        : MovementList(session, owner, Kind("TDaily_Exit2")) {}
};

extern TDaily_Exit2* Daily_Exit2;
