#pragma once
// "قائمة الورديات": the closed shifts of a range of shift numbers or of one
// closing date, with cash received, cash refunded and the net of each.
#include "reports/ReportWindow.h"

class QDateEdit;
class QLineEdit;
class QRadioButton;

class TShiftS_Op : public ReportWindow {
    Q_OBJECT
  public:
    explicit TShiftS_Op(Session& session, QWidget* owner = nullptr);

    QRadioButton* RG2 = nullptr;  // "حسب رقم الوردية"
    QLineEdit* E1 = nullptr;
    QLineEdit* E2 = nullptr;
    QRadioButton* RG1 = nullptr;  // "حسب تاريخ الاقفال"
    QDateEdit* DTP1 = nullptr;

    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    void defaults() override;
    bool checkFilters() override;
    void afterShow() override;
    void closing() override;
};

extern TShiftS_Op* ShiftS_Op;
