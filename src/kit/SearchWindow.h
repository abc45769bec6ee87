#pragma once
// A search-and-pick window: a grid over one list query, filled from the
// window's search fields. Opened with Place = 1 to choose a row, a
// double-click (or Enter or Space on the current row) hands the row back in
// Picked, sets Place back to 0 and closes with Accepted; otherwise a
// double-click, and Enter, does what the window makes of it (nothing by
// default). Closing the window in any way closes the list.
// Ctrl+Delete in the grid writes the caption to the screen log.
#include <QDialog>

#include <optional>

#include "kit/ReportStatement.h"
#include "kit/Session.h"
#include "platform/Database.h"
#include "platform/PagedQueryModel.h"

class DbGrid;
class QueryModel;

// The row a search window hands back.
struct PickResult {
    QString ID;
    QString Name;
    QString Extra;  // a third field where the window has one
    bool Picked() const { return !ID.isEmpty(); }
};

class SearchWindow : public QDialog {
    Q_OBJECT
  public:
    SearchWindow(Session& session, QWidget* owner, const char* objectName, const QString& caption);

    // The session the window works for.
    Session& session() const { return session_; }

    DbGrid* DBGrid1 = nullptr;
    QueryModel* Model = nullptr;

    int Place = 0;  // 1: opened to choose a row
    PickResult Picked;

    virtual void GridDblClick(int row);
    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The grid's fields that make the pick.
    void setPickFields(const QString& id, const QString& name, const QString& extra = {});
    // Clears the list query for a new search.
    db::Query& newList();
    // Opens the list set up with newList and shows it.
    void showList();
    // Opens the list of a statement and shows it. A list read a page at a
    // time whose statement has keys reads its end as its last page read
    // backwards, its length counted (countList), and its other pages from
    // their neighbours' keys.
    void showList(const ReportStatement& list);
    // The statement that counts the rows of the list shown by a statement
    // (default: its rows counted as a table of their own), run off the
    // window's thread once the list's end was shown.
    virtual ReportStatement countOf(const ReportStatement& list) const;
    // The length of that list when the window knows it already.
    virtual std::optional<qint64> knownLength() const { return length_; }
    // Lists that may hold years of rows are read a page at a time: the first
    // `rows` rows, and more as the grid is scrolled to the end (0: all rows).
    void setPageRows(int rows) { pageRows_ = rows; }
    // Runs when the window closes, before the list is closed.
    virtual void closing() {}
    // End in a list read a page at a time: opens `into` with the list's last
    // `rows` rows and answers the whole list's length. By default the list
    // is read through, only its last rows kept; a window whose list has a
    // whole order and a length it counted may read its end backwards.
    virtual qint64 readLast(db::Query& into, int rows);
    // The read of a page of such a list, its rows from `first` on
    // (0-based), up to `rows` of them, run off the window's thread: by
    // default the list with `limit first, rows`.
    virtual PagedQueryModel::Read readRows(int first, int rows) const;

  private:
    Session& session_;

  protected:
    db::Query Query1;  // the list

  private:
    void openPage(int limit);
    // Opens `into` with the list's SQL, `after` added, and the list's
    // parameters; with `last` >= 0 only its last rows are kept.
    void readList(db::Query& into, const QString& after, int last = -1);
    QString idField_, nameField_, extraField_;
    int pageRows_ = 0;
    QString listSql_;                      // the list's SQL without its row limit
    std::optional<ReportStatement> list_;  // the list's statement, when it has one
    std::optional<qint64> length_;         // the length of that list, once counted
};
