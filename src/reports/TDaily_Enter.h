#pragma once
// The arrivals of a period, real rooms only, with an optional nationality
// filter.
#include <future>
#include <memory>
#include <optional>

#include "reports/ArrivalsList.h"
#include "reports/MovementLists.h"

class TDaily_Enter : public MovementList {
    Q_OBJECT
  public:
    explicit TDaily_Enter(Session& session, QWidget* owner = nullptr);

    ReportStatement statement() const override;
    // The filters as they stand.
    ArrivalsFilter filter() const;
    // The rows the grid holds, then the rest of the list once it was read
    // for printing.
    Report Printout() const override;

  protected:
    void display() override;
    // A page in arrival order is the list over the period up to the day
    // that holds its rows; a list ordered by a column title is cut by rows.
    bool readPage(const ReportStatement& s, const QString& order, int limit) override;
    // A page next to a page held, in arrival order, reads only the days
    // that hold it.
    void readBetween(const ReportStatement& s, const db::RowAt* after, const db::RowAt* before,
                     int rows, bool fromBefore, db::Query& into) override;
    // A page of the list in arrival order nearer its end than its start,
    // once the end gave its length: read backwards over the last days only.
    PagedQueryModel::Read readRows(const ReportStatement& s, const QString& order, int first,
                                   int rows) const override;
    // Before printing, a list in arrival order reads only the days after the
    // rows the grid holds (ArrivalsRows); the grid keeps its rows.
    void readWhole() override;
    void closing() override;

  private:
    // Whether the list is read in arrival order, not a title's.
    static bool inArrivalOrder(const ReportStatement& s, const QString& order);
    // Opens `into` with `rows` rows of the list in arrival order after its
    // `skip` last ones, read backwards over the days that hold them; false
    // when those days do not hold them all (the page is then read another
    // way). `shown` is the list's filter; the statements go on `into`'s
    // connection.
    static bool readTail(const ArrivalsFilter& shown, qint64 skip, int rows, db::Query& into);

    ArrivalsFilter shownFilter_;  // the filters of the list shown
    // The last day whose rows the grid holds, while the list in arrival order
    // is read a page at a time.
    std::optional<QDate> heldTo_;
    // End, as it reads the list's last page, looks up off the window's
    // thread, on a connection of its own, the first day of the list's last
    // kTailPages pages' rows; the page before the last is read first from
    // that day, with no look-up of its own.
    static constexpr int kTailPages = 3;
    void lookUpTail(const ArrivalsFilter& f, int rows);
    std::shared_ptr<db::Connection> tailLink_;
    std::future<QDate> tailFrom_;
    std::shared_ptr<const ArrivalsRows> printed_;  // what the printout prints
};

extern TDaily_Enter* Daily_Enter;
