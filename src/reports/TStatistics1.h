#pragma once
// The departed guests of a period counted by nationality.
#include "reports/PeriodLists.h"

class TStatistics1 : public PeriodList {
    Q_OBJECT
  public:
    explicit TStatistics1(Session& session, QWidget* owner = nullptr);
    ReportStatement statement() const override;
    Report Printout() const override;
};

extern TStatistics1* Statistics1;
