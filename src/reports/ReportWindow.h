#pragma once
// The report window every list of the front office is built on: a row of
// filters, a show button that builds one statement (ReportStatement) and
// opens it into the grid, re-ordering by a click on a column title, a guest
// card or the window's own action on a double-click, the Ctrl+Delete guard,
// a printout bound to the same rows and the operation-log rows. A window is
// a small class that gives its configuration (ReportConfig) and overrides the
// few hooks it needs; it never copies this plumbing.
#include <QColor>
#include <QDate>
#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

#include "kit/ReportStatement.h"
#include "kit/Session.h"
#include "platform/Database.h"
#include "platform/PagedQueryModel.h"
#include "platform/Report.h"

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// One operation-log row: operation word and details (room "0", folio 0
// unless the window says otherwise).
struct ReportLog {
    QString operation;
    QString details;
    QString room = QStringLiteral("0");
};

struct ReportConfig {
    enum class Order { None, Plain, Highlight };
    enum class Guard { Log, Silent };
    enum class DoubleClick { None, GuestCard, Own };
    enum class Print { None, Preview, Direct };

    const char* objectName = "";
    QString caption;
    QString showCaption = QStringLiteral("عرض");
    QString closeCaption = QStringLiteral("اغلاق");
    Order order = Order::None;
    Guard guard = Guard::Log;
    DoubleClick doubleClick = DoubleClick::None;
    Print print = Print::None;
    bool showOnActivate = false;  // the list runs at every activation
    bool totalLabel = false;      // "الاجمالي" + the number of rows
    // A list over years of history reads its rows a page at a time (the
    // first `pageRows`, more as the grid is scrolled); 0 reads it whole.
    int pageRows = 0;
    std::optional<ReportLog> showLog;
    std::optional<ReportLog> printLog;
    // Field (any letter case) to the whole order line that replaces
    // "order by " + field.
    QHash<QString, QString> orderMap;
    QString orderWord = QStringLiteral("order by ");
};

// The grid's model with the running number (field Report::RowNumber) and an
// optional row colour rule.
class ReportModel : public PagedQueryModel {
    Q_OBJECT
  public:
    struct RowColours {
        QColor background, text;
    };
    using ColourRule = std::function<std::optional<RowColours>(const ReportModel&, int row)>;
    using PagedQueryModel::PagedQueryModel;
    ColourRule rowColour;
    QList<int> shortDates;  // columns whose dates show "dd/mm/yy"
    QVariant data(const QModelIndex& index, int role) const override;
};

class ReportWindow : public QDialog {
    Q_OBJECT
  public:
    // The dialog's own open() stays beside this class's open(...).
    using QDialog::open;
    // A window works for the session it is made with: its connection,
    // operator, business date and hotel code.
    ReportWindow(Session& session, QWidget* owner, ReportConfig config);

    Session& session() const { return session_; }

    db::Query MyQuery1;
    ReportModel* Model = nullptr;
    DbGrid* DBGrid1 = nullptr;
    QPushButton* b1 = nullptr;  // show
    QPushButton* b2 = nullptr;  // print (none when the window does not print)
    QPushButton* b3 = nullptr;  // close
    QLabel* Total = nullptr;    // "الاجمالي"
    QHBoxLayout* Filters = nullptr;
    QHBoxLayout* Buttons = nullptr;
    QVBoxLayout* Main = nullptr;

    const ReportConfig& Config() const { return config_; }

    // The focus in the first filter, the defaults of the filters (a window
    // may put the focus elsewhere there), then the list where the window
    // shows at once:
    // at the first show, when the operator comes back from another window of
    // the program (openOther) and at an activation once the business date has
    // moved; never after the window's own boxes, previews and cards.
    virtual void FormActivate();
    void b1Click();
    void TitleClick(int column);
    void GridDblClick();
    void PrintClick();

    // The order line of a title click on `field`: the window's map, else the
    // order word and the field, which must be a field of the grid's columns;
    // empty when the field is refused.
    QString OrderLineFor(const QString& field) const;
    // The statement the last show or title click ran, as the query got it.
    QStringList LastLines() const { return lastLines_; }
    // The printout as it would print now (tests read its text).
    virtual Report Printout() const;
    // The statement of the filters as they stand, and the one a title click
    // re-orders (default: the statement of the list shown, whatever the
    // filters hold since; before a show, the statement of the filters).
    virtual ReportStatement statement() const = 0;
    virtual ReportStatement titleStatement() const;

    void done(int result) override;

  protected:
    // The member's checks before a show; false runs nothing (the member shows
    // its message).
    virtual bool checkFilters() { return true; }
    // The show itself: opens the statement into the grid. A window that
    // rebuilds a scratch table first does it here, in one transaction with
    // the grid's read.
    virtual void display() { run(statement()); }
    // After a show (counts, focus, messages).
    virtual void afterShow() {}
    virtual std::optional<ReportLog> showLogRow() const { return config_.showLog; }
    // Filter defaults at activation.
    virtual void defaults() {}
    // The window's own double-click action.
    virtual void ownDoubleClick(int row) { Q_UNUSED(row); }
    // The guest card's agency (default: the row's Agency).
    virtual QString cardAgency(int row) const;
    // Whether printing is allowed now (default: always).
    virtual bool canPrint() const { return true; }
    // Before the window closes (clear key edits, scratch tables).
    virtual void closing() {}

    // Opens a statement into the grid; a refused statement leaves the grid
    // empty and reaches the standard error box.
    void run(const ReportStatement& s, const QString& order = {});
    // Reads every row of the list shown into MyQuery1 (a list read a page at
    // a time before it is printed or exported); a list that can read only
    // what the grid lacks for its printout does so instead.
    virtual void readWhole();
    // Opens a page of a list read a page at a time: at least its first
    // `limit` rows in the list's order (default: the statement with a row
    // limit; INT_MAX: the whole list, in one statement); true when rows of
    // the list may remain unread.
    virtual bool readPage(const ReportStatement& s, const QString& order, int limit);
    // The rows of the whole list (the total label).
    qint64 countRows(const ReportStatement& s, const QString& order);
    // The statement that counts them (default: the list's rows counted as a
    // table of their own); a list shown a page at a time counts them after
    // its end is shown, off the window's thread.
    virtual ReportStatement countOf(const ReportStatement& s, const QString& order) const;
    // How that count is made on the connection given, off the window's
    // thread (default: countOf's statement); it touches nothing of the
    // window.
    virtual std::function<qint64(db::Connection&)> counter(const ReportStatement& s,
                                                           const QString& order) const;
    // The length of the list shown, once its total or its end counted it.
    std::optional<qint64> shownLength() const { return shownRows_; }
    // Opens `into` with the last `rows` rows of the list read a page at a
    // time, the rows before them let go as they come; the rows of the whole
    // list (End and Ctrl+End of a list without keys; one with keys reads its
    // last page backwards, after the rows read, and counts its length after
    // it, off the window's thread).
    virtual qint64 readLast(const ReportStatement& s, const QString& order, int rows,
                            db::Query& into);
    // A page next to a page held, of a list whose statement has keys
    // (ReportStatement::Between; a list reading its pages in pieces of
    // days narrows them here).
    virtual void readBetween(const ReportStatement& s, const db::RowAt* after,
                             const db::RowAt* before, int rows, bool fromBefore, db::Query& into);
    // The read of the list's rows from `first` (0-based), up to `rows` of
    // them: a page of the list's middle or end where the grid looks, read
    // off the window's thread (a list with keys: one nearer its end than
    // its start, once its length is known, read backwards from the end).
    virtual PagedQueryModel::Read readRows(const ReportStatement& s, const QString& order,
                                           int first, int rows) const;
    // Opens the statement into MyQuery1 with at most `limit` rows (0 or
    // INT_MAX: all).
    void open(const ReportStatement& s, const QString& order, int limit);
    // The hotel-name, title and date lines every printout starts with, on
    // its page (A4 portrait unless given): centred across the page's width.
    Report basePrintout(const QString& title, const QStringList& labels = {},
                        QPageLayout::Orientation orientation = QPageLayout::Portrait,
                        const QPageSize& paper = QPageSize(QPageSize::A4)) const;
    // What a filter box held when the list shown was read (before the first
    // show: what it holds now). A printout's heading and title name the list
    // shown, never what the boxes were changed to since.
    QDate shownDate(const QDateEdit* box) const;
    QString shownText(const QLineEdit* box) const;
    QString shownText(const QComboBox* box) const;
    // Opens another window of the program over this one (`open` returns when
    // it has closed); coming back, the window sets its defaults again.
    void openOther(const std::function<void()>& open);
    void log(const ReportLog& row) const;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The first control of a row of filters that takes the focus.
    QWidget* firstFilter(const QLayout* row) const;
    // Keeps what the filter boxes hold as the filters of the list shown.
    void keepShownFilters();

    // Tab goes from the show button along the row of buttons, then to the
    // grid: the filters lead to the show button, and printing is one Tab
    // further.
    void orderButtons();

    Session& session_;
    bool activated_ = false;
    QDate defaultsDay_;  // the business date the defaults were set for
    ReportConfig config_;
    QStringList lastLines_;
    std::optional<ReportStatement> shown_;
    QString shownOrder_;
    std::optional<qint64> shownRows_;  // the length of the list shown, once counted
    QHash<const QObject*, QVariant> shownFilters_;
};
