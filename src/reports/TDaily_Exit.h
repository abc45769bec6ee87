#pragma once
// The departures of a period: stays closed by a room check-out (InvFlag 0)
// in real rooms, with an optional nationality filter, by day, room and the
// stay's serial (each row one place; a title's column comes before them).
#include "reports/MovementLists.h"

class TDaily_Exit : public MovementList {
    Q_OBJECT
  public:
    explicit TDaily_Exit(Session& session, QWidget* owner = nullptr);
    ReportStatement statement() const override;
};

extern TDaily_Exit* Daily_Exit;
