#pragma once
// The arrivals and departures of a period with their identity data,
// printed and exported to a spreadsheet, for the authorities.
#include "reports/ReportWindow.h"

class QDateEdit;

class TSecurity_Report : public ReportWindow {
    Q_OBJECT
  public:
    explicit TSecurity_Report(Session& session, QWidget* owner = nullptr);
    QDateEdit* dtpDT1 = nullptr;
    QDateEdit* dtpDT2 = nullptr;
    QPushButton* BtnExcel = nullptr;  // "الى الاكسل"
    ReportStatement statement() const override;
    void ExportClick();
    Report Printout() const override;

  protected:
    void defaults() override;
};

extern TSecurity_Report* Security_Report;
