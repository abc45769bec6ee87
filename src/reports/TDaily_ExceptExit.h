#pragma once
// The guests expected to leave on a day, real rooms only.
#include "reports/MovementLists.h"

class TDaily_ExceptExit : public MovementList {
    Q_OBJECT
  public:
    explicit TDaily_ExceptExit(QWidget* owner = nullptr);
    ReportStatement statement() const override;
};

extern TDaily_ExceptExit* Daily_ExceptExit;
