#pragma once
// The in-house or departed guests who entered in a period.
#include "reports/GuestSearches.h"

class QDateEdit;
class QRadioButton;

class TSearch_Date : public ReportWindow {
    Q_OBJECT
  public:
    explicit TSearch_Date(Session& session, QWidget* owner = nullptr);
    QDateEdit* DT1 = nullptr;
    QDateEdit* DT2 = nullptr;
    QRadioButton* InHouse = nullptr;   // "موجود حالياً"
    QRadioButton* Departed = nullptr;  // "موجود سابقاً"
    ReportStatement statement() const override;

  protected:
    void defaults() override;
};

extern TSearch_Date* Search_Date;
