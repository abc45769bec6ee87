#pragma once
// The in-house guests of an agency.
#include "reports/AgencySearch.h"

class TAgency_Search2 : public AgencySearch {
    Q_OBJECT
  public:
    explicit TAgency_Search2(Session& session, QWidget* owner = nullptr);
    ReportStatement statement() const override;
    Report Printout() const override;
    // The title click writes the show's log row again.
    void AgencyTitleClick(int column);
};

extern TAgency_Search2* Agency_Search2;
