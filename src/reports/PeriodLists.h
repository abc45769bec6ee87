#pragma once
// What the lists over a plain period share: the statistics by nationality
// (TStatistics1) and the screen-guard log (TTraceop2). A from and a to date
// set to the business day at every activation, a grid that logs nothing
// and a previewed printout with its log row.
#include "reports/ReportWindow.h"

class QDateEdit;

class PeriodList : public ReportWindow {
    Q_OBJECT
  public:
    QDateEdit* DT1 = nullptr;
    QDateEdit* DT2 = nullptr;

    // The configuration of such a list: silent guard, preview, and the print
    // log row with its details.
    static ReportConfig Config(const char* name, const QString& caption,
                               const QString& printDetails);

  protected:
    PeriodList(Session& session, QWidget* owner, ReportConfig config);
    void defaults() override;
};
