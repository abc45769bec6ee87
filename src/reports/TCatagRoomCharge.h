#pragma once
// "تحليل الايجار": the room rent of a period of at most the last three
// days, by room type.
#include "reports/ReportWindow.h"

class QDateEdit;

class TCatagRoomCharge : public ReportWindow {
    Q_OBJECT
  public:
    explicit TCatagRoomCharge(Session& session, QWidget* owner = nullptr);
    QDateEdit* DTP1 = nullptr;
    QDateEdit* DTP2 = nullptr;
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    void defaults() override;
    bool checkFilters() override;
};

extern TCatagRoomCharge* CatagRoomCharge;
