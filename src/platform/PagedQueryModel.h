#pragma once
// A QueryModel over a list that may hold years of rows: the query is read a
// page at a time, the first page at once and more as the grid is scrolled to
// its end. A list that can count its rows and read any piece of them
// (`Reach`) goes to its end without reading what lies before it: the model
// then knows the whole list's length and reads the rows the grid shows,
// wherever they are, a page at a time, keeping a few pages. A list whose
// order is unique and can be turned (`Reach::between`) reads a page next to
// a page it holds from that page's keys: rows another desk adds or takes
// away meanwhile move no row of it, and where a page meets both neighbours
// the rows between them are counted again and the list's length set to
// them.
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <optional>

#include "platform/QueryModel.h"

class PagedQueryModel : public QueryModel {
    Q_OBJECT
  public:
    using QueryModel::QueryModel;
    ~PagedQueryModel() override;

    // A read made on the window's thread from the list shown and run off
    // it: opens `into`, which stands on a connection of its own, using that
    // connection for any statement it needs.
    using Read = std::function<void(db::Query& into)>;

    // How the rows after the first pages are reached: `last` opens `into`
    // with the list's last `rows` rows and answers how many rows the whole
    // list holds (one statement, the rows before taken from the server and
    // let go); `rows` gives the read that opens its query with the list's
    // rows from `first` (0-based, in the list's order) up to `rows` of them
    // (a page far from those held: its places show empty until it came).
    // `between` (optional) opens `into` with up to `rows` rows of the list
    // after the row `after` and before the row `before` (either may be
    // null), those next to `before` when `fromBefore`, in the list's order.
    struct Reach {
        std::function<qint64(db::Query& into, int rows)> last;
        std::function<Read(int first, int rows)> rows;
        std::function<void(db::Query& into, const db::RowAt* after, const db::RowAt* before,
                           int rows, bool fromBefore)>
            between;
        // With `between`: the whole list's length counted on the connection
        // given, off the window's thread. End then reads the list's last
        // page (after the rows read) at once and shows it; the list's
        // length is set when the count comes.
        std::function<qint64(db::Connection& on)> count;
        // With `count` (optional): the list's length when the window knows
        // it already, asked after End read the last page; End then counts
        // nothing.
        std::function<std::optional<qint64>()> length;
        bool able() const { return last && rows; }
    };

    // `read(limit)` opens the query afresh with at most its first `limit`
    // rows. The model starts with `pageRows` rows and reads twice as many
    // each time the grid is scrolled to the end; the rows shown so far come
    // back first. Opening the query otherwise and calling refresh() shows
    // it whole.
    void openPaged(int pageRows, std::function<void(int limit)> read, Reach reach = {});
    // The same, for a list whose reads may give more or fewer rows than the
    // limit: `read(limit)` opens the query with at least its first rows up
    // to `limit` (every row of the list that comes before the last one it
    // holds) and answers whether rows of the list may remain unread.
    void openPagedMore(int pageRows, std::function<bool(int limit)> read, Reach reach = {});
    void refresh();
    // Reads the rest of the list into the query at once, in one read
    // (printing): the rows shown so far come back first, the others are
    // added after them, so the place in the list stays.
    void readAll();
    // Whether rows of the list are not in the query (unread, or read only
    // into the pages the grid looked at).
    bool partial() const { return paged_ && (more_ || whole_); }
    // The rows of the list beyond the first ones, held in pages (tests).
    int pagedRowsHeld() const;
    // Whether row `row` stands at its place in the list: once the list's
    // end was read, a row past the first rows read has its place once the
    // list's length is known (its running number is shown then).
    bool placed(int row) const { return !whole_ || known_ || row < shown_; }
    // Whether a count of the list's length is on its way (tests, the
    // benchmark).
    Q_INVOKABLE bool counting() const { return whole_ && !known_; }
    // Whether a page far from those held is being read (tests, the
    // benchmark).
    Q_INVOKABLE bool reading() const { return farBusy_; }

  signals:
    // The list's length came from its count, off the window's thread.
    void lengthCounted(qint64 length);

  public:
    // End and Ctrl+End: a list that can reach its end reads its last page
    // and its length; another reads its rest (readAll).
    void prepareLastRow() override;
    // Page Down that would pass the rows read reads more first.
    void prepareRow(int row) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Pages of rows kept at most (beside the first rows read).
    static constexpr int kPagesKept = 8;

  protected:
    db::Field cell(int row, int index) const override;

  private:
    // Reads the list again with `limit` rows and tells the views: the rows
    // shown so far changed, the others inserted.
    void readUpTo(int limit);
    // A piece of the list after the rows the query holds.
    struct Page {
        int first = 0;
        int count = 0;  // the places of the list it stands for
        std::shared_ptr<db::Query> rows;
        // The rows found between two neighbours less the places they had:
        // the list's length is set by it once the page is painted (settle).
        int grow = 0;
        // A page read from the neighbour after it that filled its room: the
        // places it grows by go before it, and until then its first place
        // shows its row `skip` (its places the rows next to that neighbour).
        bool growBefore = false;
        int skip = 0;
        // A page far from those held, on its way: its places show empty;
        // `read` is its read while it waits for its turn.
        bool pending = false;
        Read read;
        int id = 0;
    };
    // The page that holds `row` (read when none holds it); null when it
    // cannot be read.
    const Page* pageOf(int row) const;
    void dropPages();
    // Gives the list the rows pages found between their neighbours.
    void settle();
    // Counts the list's length on a connection of its own, off the window's
    // thread; `counted` takes it.
    void startCount();
    void counted(int generation, qint64 length);

    std::function<bool(int)> read_;
    Reach reach_;
    bool paged_ = false;
    bool more_ = false;
    int limit_ = 0;
    int shown_ = 0;  // the rows the views know of, while paged
    // Once the end was asked for: the whole list's rows, the query holding
    // its first `shown_`, the others read in pages as they are shown.
    bool whole_ = false;
    int total_ = 0;
    int pageRows_ = 0;
    mutable std::list<Page> pages_;  // the latest used first
    mutable bool settling_ = false;  // a settle() is on its way
    bool known_ = true;              // the list's length is known (counted)
    int generation_ = 0;             // of the list read: a count of another is let go
    // The server session of the count on its way (-1: none yet or done),
    // whose statement is stopped when its list is no longer shown.
    std::shared_ptr<std::atomic<qint64>> countSession_;
    void stopCount();

    // Far pages are read one at a time, the latest asked for first, on a
    // connection kept for them, off the window's thread.
    struct FarLink;
    void readFar();
    void farRead(int generation, int id, std::shared_ptr<db::Query> rows);
    void stopFar();
    std::shared_ptr<FarLink> far_;
    bool farBusy_ = false;
    int lastPageId_ = 0;
};
