#pragma once
// Guests found by passport, in house and departed.
#include "reports/GuestSearches.h"

class QLineEdit;

class TSearch_Passport : public ReportWindow {
    Q_OBJECT
  public:
    explicit TSearch_Passport(Session& session, QWidget* owner = nullptr);
    QLineEdit* e1 = nullptr;
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    bool checkFilters() override;
    std::optional<ReportLog> showLogRow() const override;
    void afterShow() override;
    void closing() override;
};

extern TSearch_Passport* Search_Passport;
