#pragma once
// Guests found by passport, in house and departed.
#include "reports/GuestSearches.h"

class QLineEdit;

// The guests whose passport holds the typed text: those in house, then the
// history's, each in passport order (the history's stays of one passport in
// the order they were written). `page` > 0 reads the history's first `page`
// matches only (with `backwards`, its last), 0 reads them all.
ReportStatement Passport_Statement(const QString& typed, int page, bool backwards = false);

class TSearch_Passport : public ReportWindow {
    Q_OBJECT
  public:
    explicit TSearch_Passport(Session& session, QWidget* owner = nullptr);
    QLineEdit* e1 = nullptr;
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    bool checkFilters() override;
    bool readPage(const ReportStatement& s, const QString& order, int limit) override;
    // A page next to one held (the end: the last page after the rows read)
    // reads the history's matches from its neighbour's passport on; a page
    // far from those held (the scroll bar dragged) reads them up to its own
    // last one.
    void readBetween(const ReportStatement& s, const db::RowAt* after, const db::RowAt* before,
                     int rows, bool fromBefore, db::Query& into) override;
    PagedQueryModel::Read readRows(const ReportStatement& s, const QString& order, int first,
                                   int rows) const override;
    std::optional<ReportLog> showLogRow() const override;
    void afterShow() override;
    void closing() override;
};

extern TSearch_Passport* Search_Passport;
