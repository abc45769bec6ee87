#pragma once
// The screen-guard log (Trace2) of a period with the operators' names.
#include "reports/PeriodLists.h"

class TTraceop2 : public PeriodList {
    Q_OBJECT
  public:
    explicit TTraceop2(Session& session, QWidget* owner = nullptr);
    Report Printout() const override;
    ReportStatement statement() const override;
};

extern TTraceop2* Traceop2;
