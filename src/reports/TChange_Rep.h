/*
 * Declares the room change list with its filters: a period and, optionally, one room as origin or
 * destination.
 */
#pragma once
// The room changes of a period.
#include "reports/ReportWindow.h"

class QDateEdit;
class QLineEdit;
class QRadioButton;

class TChange_Rep : public ReportWindow {
    Q_OBJECT
  public:
    explicit TChange_Rep(Session& session, QWidget* owner = nullptr);
    QDateEdit* DTP1 = nullptr;
    QDateEdit* DTP2 = nullptr;
    QRadioButton* RG1 = nullptr;  // "من غرفة"
    QRadioButton* RG2 = nullptr;  // "الى غرفة"
    QLineEdit* Edit1 = nullptr;   // room
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    // False when a side is chosen but Edit1 is empty.
    bool checkFilters() override;
};

extern TChange_Rep* Change_Rep;
