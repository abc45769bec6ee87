#pragma once
// The guests expected to leave on a day, real rooms only. One row of
// MovementList::Kinds().
#include "reports/MovementLists.h"

class TDaily_ExceptExit : public MovementList {
    Q_OBJECT
  public:
    explicit TDaily_ExceptExit(Session& session, QWidget* owner = nullptr)
        : MovementList(session, owner, Kind("TDaily_ExceptExit")) {}
};

extern TDaily_ExceptExit* Daily_ExceptExit;
