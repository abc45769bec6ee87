#pragma once
// The arrivals of a period, real rooms only, with an optional nationality
// filter.
#include "reports/MovementLists.h"

class TDaily_Enter : public MovementList {
    Q_OBJECT
  public:
    explicit TDaily_Enter(QWidget* owner = nullptr);
    Report Printout() const override;

    ReportStatement statement() const override;

  protected:
};

extern TDaily_Enter* Daily_Enter;
