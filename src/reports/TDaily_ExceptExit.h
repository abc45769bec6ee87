#pragma once
// The guests expected to leave on a day, real rooms only.
#include "reports/MovementLists.h"

class TDaily_ExceptExit : public MovementList {
    Q_OBJECT
  public:
    explicit TDaily_ExceptExit(QWidget* owner = nullptr);
    Report Printout() const override;

    ReportStatement statement() const override;

  protected:
};

extern TDaily_ExceptExit* Daily_ExceptExit;
