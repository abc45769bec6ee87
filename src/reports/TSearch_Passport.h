#pragma once
// Guests found by passport, in house and departed.
#include <memory>

#include "reports/GuestSearches.h"

class QLineEdit;
struct PassportMatches;

// The guests whose passport holds the typed text: those in house, then the
// history's, each in passport order (the history's stays of one passport in
// the order they were written). `page` > 0 reads the history's first `page`
// matches only (with `backwards`, its last), 0 reads them all. With `among`,
// the history's matches are those of the stays with these serials and of
// the stays written after the stay `newer`, read by their keys, not found in
// the passports' index. `house` is the in-house passports as the history's
// compare (HousePassport), so that both are in the history's passport order.
ReportStatement Passport_Statement(const QString& typed, int page, bool backwards = false,
                                   const QList<qint64>* among = nullptr, qint64 newer = 0,
                                   const QString& house = QStringLiteral("tenantd.Passport"));
// The in-house passports written to compare as the history's do (its
// passports' index, whose order the list follows, may be in a collation
// other than the house's).
QString HousePassport(db::Connection& c);

class TSearch_Passport : public ReportWindow {
    Q_OBJECT
  public:
    explicit TSearch_Passport(Session& session, QWidget* owner = nullptr);
    ~TSearch_Passport() override;
    QLineEdit* e1 = nullptr;
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    bool checkFilters() override;
    // The show starts reading the history's matches' serials (below).
    void display() override;
    // The list's length from the matches read, not counted again.
    std::function<qint64(db::Connection&)> counter(const ReportStatement& s,
                                                   const QString& order) const override;
    bool readPage(const ReportStatement& s, const QString& order, int limit) override;
    // A page next to one held (the end: the last page after the rows read)
    // reads the history's matches by their serials once they are read (it
    // waits for them while they are read), else from its neighbour's
    // passport on; a page far from those held (the scroll bar dragged) reads
    // them up to its own last one.
    void readBetween(const ReportStatement& s, const db::RowAt* after, const db::RowAt* before,
                     int rows, bool fromBefore, db::Query& into) override;
    PagedQueryModel::Read readRows(const ReportStatement& s, const QString& order, int first,
                                   int rows) const override;
    std::optional<ReportLog> showLogRow() const override;
    void afterShow() override;
    void closing() override;

  public:
    // The serials of the history's matches, in the list's order, are read
    // once a list is shown, off the window's thread on connections of their
    // own (a number contained in the passport can use no index to seek: each
    // read near the list's end would read the passports' index again), the
    // list's end first. A number found in more than kMatchesKept stays keeps
    // only those of the stretches of the index at the list's end that hold
    // no more.
    static constexpr int kMatchesKept = 10000;

  private:
    std::shared_ptr<PassportMatches> matches_;
    QString house_ = QStringLiteral("tenantd.Passport");  // HousePassport, read at each show
    void stopMatches();
};

extern TSearch_Passport* Search_Passport;
