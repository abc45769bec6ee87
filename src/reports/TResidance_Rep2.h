#pragma once
// The guests present in the hotel on a date, real rooms only.
#include <QTime>

#include "reports/InHouseLists.h"

class QDateEdit;

class TResidance_Rep2 : public ReportWindow {
    Q_OBJECT
  public:
    explicit TResidance_Rep2(Session& session, QWidget* owner = nullptr);
    QDateEdit* DateTimePicker1 = nullptr;
    QTime ActivatedAt;  // the printout's time
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    void defaults() override;
};

extern TResidance_Rep2* Residance_Rep2;
