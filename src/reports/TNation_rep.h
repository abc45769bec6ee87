/*
 * Declares a search window whose two combo boxes act as one choice of nationality through Pair,
 * which the filter check and the query both consult.
 */
#pragma once
// Guests found by nationality.
#include "reports/GuestSearches.h"
#include "reports/ReportFilters.h"

class QComboBox;

class TNation_rep : public ReportWindow {
    Q_OBJECT
  public:
    explicit TNation_rep(Session& session, QWidget* owner = nullptr);
    QComboBox* EE1 = nullptr;  // identifiers
    QComboBox* E1 = nullptr;   // names
    ReportFilters::ComboPair* Pair = nullptr;
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    bool checkFilters() override;
    void defaults() override;
};

extern TNation_rep* Nation_rep;
