#pragma once
// "مراجعة الخدمات المغادرة ": the lines of one service over a period, open
// lines and departed guests' lines together, with their general total.
#include "reports/ServiceWindow.h"

class QComboBox;
class QLineEdit;

class TX_Service_Rep : public ServiceWindow {
    Q_OBJECT
  public:
    explicit TX_Service_Rep(Session& session, QWidget* owner = nullptr);
    QLineEdit* E1 = nullptr;  // service number
    QComboBox* E2 = nullptr;  // service name

    ServicesReview::Filters Filters_() const { return filtersFor(ServiceName()); }
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    void defaults() override;
    void display() override;
    QString numberText() const override;
    void Excel1Click() override { BitBtn1Click(); }
    bool shiftWithAgency() const override { return false; }
    QString shiftCategory() const override { return {}; }
};

extern TX_Service_Rep* X_Service_Rep;
