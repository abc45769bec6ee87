#pragma once
// Guests by the party that pays: the in-house guests of a temporary account
// (TMasters_Rep22), the in-house guests of an agency (TAgency_Search2) and
// the departed guests of an agency who entered in a period (TAgency_Search).
#include "reports/ReportFilters.h"
#include "reports/ReportWindow.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

class TMasters_Rep22 : public ReportWindow {
    Q_OBJECT
  public:
    explicit TMasters_Rep22(QWidget* owner = nullptr);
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

// The agency filter of the two agency searches, with the company search on
// Ctrl+F3.
class AgencySearch : public ReportWindow {
    Q_OBJECT
  public:
    QComboBox* E11 = nullptr;  // identifiers
    QComboBox* E1 = nullptr;   // names
    ReportFilters::ComboPair* Pair = nullptr;
    void OpenCompanySearch();

  protected:
    AgencySearch(QWidget* owner, ReportConfig config);
    bool checkFilters() override;
    std::optional<ReportLog> showLogRow() const override;
    // The card's agency is the one chosen in the filter.
    QString cardAgency(int row) const override;
    void defaults() override;
    Report agencyPrintout(bool withTime) const;
};

class TAgency_Search2 : public AgencySearch {
    Q_OBJECT
  public:
    explicit TAgency_Search2(QWidget* owner = nullptr);
    ReportStatement statement() const override;
    Report Printout() const override;
    // The title click writes the show's log row again.
    void AgencyTitleClick(int column);
};

class TAgency_Search : public AgencySearch {
    Q_OBJECT
  public:
    explicit TAgency_Search(QWidget* owner = nullptr);
    QDateEdit* DT1 = nullptr;
    QDateEdit* DT2 = nullptr;
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    void defaults() override;
};

extern TMasters_Rep22* Masters_Rep22;
extern TAgency_Search2* Agency_Search2;
extern TAgency_Search* Agency_Search;
