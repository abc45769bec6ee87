#pragma once
// The in-house list for housekeeping, real rooms only.
#include "reports/InHouseLists.h"

class TResidance_Rep3 : public ResidenceList {
    Q_OBJECT
  public:
    explicit TResidance_Rep3(Session& session, QWidget* owner = nullptr);
    Report Printout() const override;
};

extern TResidance_Rep3* Residance_Rep3;
