#pragma once
// The breakfast list of the guests in house, real rooms only.
#include "reports/InHouseLists.h"

class QLineEdit;

class TBreakfast : public ReportWindow {
    Q_OBJECT
  public:
    explicit TBreakfast(Session& session, QWidget* owner = nullptr);
    QLineEdit* Edit1 = nullptr;  // "عدد النزلاء"
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    void afterShow() override;
};

extern TBreakfast* Breakfast;
