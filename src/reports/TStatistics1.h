#pragma once
// The departed guests of a period counted by nationality.
#include "reports/ReportWindow.h"

class QDateEdit;

class TStatistics1 : public ReportWindow {
    Q_OBJECT
  public:
    explicit TStatistics1(QWidget* owner = nullptr);
    QDateEdit* DT1 = nullptr;
    QDateEdit* DT2 = nullptr;
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    void defaults() override;
};

extern TStatistics1* Statistics1;
