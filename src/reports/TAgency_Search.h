#pragma once
// The departed guests of an agency who entered in a period.
#include "reports/AgencySearch.h"

class QDateEdit;

class TAgency_Search : public AgencySearch {
    Q_OBJECT
  public:
    explicit TAgency_Search(Session& session, QWidget* owner = nullptr);
    QDateEdit* DT1 = nullptr;
    QDateEdit* DT2 = nullptr;
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    void defaults() override;
};

extern TAgency_Search* Agency_Search;
