/*
 * Declares a window that takes an account number, shows the matching guests with their count and
 * prints them. The protected overrides check the number before the search and follow up its
 * result.
 */
#pragma once
// The in-house guests of a temporary account.
#include "reports/ReportWindow.h"

class QLineEdit;

class TMasters_Rep22 : public ReportWindow {
    Q_OBJECT
  public:
    explicit TMasters_Rep22(Session& session, QWidget* owner = nullptr);
    QLineEdit* e1 = nullptr;     // temporary account
    QLineEdit* Edit1 = nullptr;  // "عدد السجلات"
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    bool checkFilters() override;
    void afterShow() override;
    bool canPrint() const override;
    void defaults() override;
    void closing() override;
};

extern TMasters_Rep22* Masters_Rep22;
