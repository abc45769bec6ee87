#pragma once
// The screen-guard log (Trace2) of a period with the operators' names.
#include "reports/ReportWindow.h"

class QDateEdit;

class TTraceop2 : public ReportWindow {
    Q_OBJECT
  public:
    explicit TTraceop2(QWidget* owner = nullptr);
    QDateEdit* DT1 = nullptr;
    QDateEdit* DT2 = nullptr;
    Report Printout() const override;

    ReportStatement statement() const override;

  protected:
    void defaults() override;
};

extern TTraceop2* Traceop2;
