#pragma once
// What the agency searches share: the in-house guests of an agency
// (TAgency_Search2) and the departed guests of an agency who entered in a
// period (TAgency_Search).
#include "reports/ReportFilters.h"
#include "reports/ReportWindow.h"

class QComboBox;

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
    AgencySearch(Session& session, QWidget* owner, ReportConfig config);
    // The agency filter after the window's own filters, and the grid's
    // columns.
    void addAgencyFilter();
    bool checkFilters() override;
    std::optional<ReportLog> showLogRow() const override;
    // The card's agency is the one chosen in the filter.
    QString cardAgency(int row) const override;
    void defaults() override;
    // A printed column of the list: its caption, field and width in mm.
    struct PrintColumn {
        QString caption;
        QString field;
        double width;
    };
    // The printed list: the heading, then the row number and `columns`.
    Report agencyPrintout(bool withTime, const QList<PrintColumn>& columns) const;
    // The guests of the chosen agency (`where` ends on its condition,
    // "AgencyID= :X1"), by room.
    ReportStatement agencyStatement(const QString& select, const QString& from,
                                    const QString& where) const;
    // The configuration of an agency search: a double click opens the guest's
    // card.
    static ReportConfig SearchConfig(const char* name, ReportConfig::Order order);
};
