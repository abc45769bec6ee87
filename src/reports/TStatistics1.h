#pragma once
// Lists of a period: the departed guests counted by nationality
// (TStatistics1) and the room changes (TChange_Rep).
#include "reports/ReportWindow.h"

class QDateEdit;
class QLineEdit;
class QRadioButton;

class TStatistics1 : public ReportWindow {
    Q_OBJECT
  public:
    explicit TStatistics1(QWidget* owner = nullptr);
    QDateEdit* DT1 = nullptr;
    QDateEdit* DT2 = nullptr;
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    void defaults() override;
};

class TChange_Rep : public ReportWindow {
    Q_OBJECT
  public:
    explicit TChange_Rep(QWidget* owner = nullptr);
    QDateEdit* DTP1 = nullptr;
    QDateEdit* DTP2 = nullptr;
    QRadioButton* RG1 = nullptr;  // "من غرفة"
    QRadioButton* RG2 = nullptr;  // "الى غرفة"
    QLineEdit* Edit1 = nullptr;   // room
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    bool checkFilters() override;
};

extern TStatistics1* Statistics1;
extern TChange_Rep* Change_Rep;
