#pragma once
// The in-house list with the guests' notes, real rooms only.
#include "reports/InHouseLists.h"

class TResidance_Rep : public ResidenceList {
    Q_OBJECT
  public:
    explicit TResidance_Rep(Session& session, QWidget* owner = nullptr);
    QPushButton* BtnNoNotes = nullptr;  // "طباعة بدون ملاحظات"
    // The printout with or without the notes column.
    Report PrintoutWith(bool notes) const;
    Report Printout() const override { return PrintoutWith(true); }
};

extern TResidance_Rep* Residance_Rep;
