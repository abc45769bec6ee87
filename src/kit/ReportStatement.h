#pragma once
// The statement of a report window, built line by line in a fixed order:
// the lines (select, from, where), each optional line whose filter is in
// use, then the order line. Parameters are named and typed (dates as QDate,
// identifiers and counts as int, texts as QString) and are bound after the
// text is complete. The order line can be replaced (a click on a column
// title) without touching the rest.
#include <optional>

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/Database.h"

// The order line that gives a list's rows last first: every key of "Order
// By a, b Desc" the other way ("Order By a Desc, b"). Empty for a line it
// cannot turn (no "Order By", a quote, a limit).
QString ReversedOrder(const QString& line);

// A page of a list of `length` rows, its rows from `first` on (up to `rows`),
// read from the list's end in the other order: the rows to skip from the end
// and the rows to read, turned back afterwards. None for a page nearer the
// list's start, which is read from the start.
struct PageFromTheEnd {
    qint64 skip = 0;
    int rows = 0;
};
std::optional<PageFromTheEnd> FromTheEnd(qint64 length, qint64 first, int rows);

// One key of a list's order: the field of the rows that holds it, and its
// direction.
struct OrderKey {
    QString field;
    bool desc = false;
    bool operator==(const OrderKey&) const = default;
};

// The keys of an order by `field`, then by the list's own keys (`keys`,
// which make every row's place one), the field not repeated.
QList<OrderKey> KeysAfter(const QString& field, const QList<OrderKey>& keys);

// Columns of one select of a union that reads the table `from`, each given
// as its field's name and its expression there (the column of `from` of that
// name): those whose collation differs from the same column's of `as`,
// written to compare and order as that one does, in its character set and
// collation as the server holds them (the others are left out). A union
// orders its rows in one collation, and a table made elsewhere (a hotel's
// earlier database) may hold its text in another than the program's; with
// the text of `from` written as that of `as`, the list's order and the
// conditions that read a page from its neighbour's keys in each select
// compare alike. The server's catalogue is asked once a run of the program
// for each database and pair of tables.
// The collations ComparedAs read are read again (tests that alter a table's
// collation while the program runs).
void ForgetComparedAs();
QHash<QString, QString> ComparedAs(db::Connection& c, const QString& from, const QString& as,
                                   const QHash<QString, QString>& columns);

class ReportStatement {
  public:
    ReportStatement& Add(const QString& line);
    // Adds the line only when `on` holds.
    ReportStatement& AddIf(bool on, const QString& line);
    // The default order line (empty: none).
    ReportStatement& Order(const QString& line);
    // The list's order by its keys (the order line made of them); the
    // statement's pages may then be read from a neighbour's keys (Between).
    ReportStatement& OrderBy(const QList<OrderKey>& keys);
    // Where a condition on the order's keys goes: after the lines added so
    // far (the end of a select's where lines, one place for each select of
    // a union). `columns` gives a key field's expression there when the
    // field's name is not one (a constant, a column of two tables).
    ReportStatement& KeysHere(const QHash<QString, QString>& columns = {});
    // A parameter; a second value of the same name replaces the first.
    ReportStatement& Bind(const QString& name, const QVariant& value);

    // The lines as the query gets them; `order` replaces the default order line.
    QStringList Lines(const QString& order = {}) const;
    QString Text(const QString& order = {}) const { return Lines(order).join(QLatin1Char('\n')); }
    const QList<QPair<QString, QVariant>>& Params() const { return params_; }
    QString OrderLine() const { return order_; }
    const QList<OrderKey>& Keys() const { return keys_; }
    // The list's own keys: its first OrderBy, whatever order it was given
    // since (a title's column comes before them).
    const QList<OrderKey>& OwnKeys() const { return own_; }
    // Whether pages can be read from their neighbours' keys.
    bool Seekable() const { return !keys_.isEmpty() && !seekAt_.isEmpty(); }
    // The same statement in the order of `keys` (the order line made of
    // them), its seek places kept.
    ReportStatement OrderedBy(const QList<OrderKey>& keys) const;

    // Opens `into` with the statement's rows after the row `after` and
    // before the row `before` (either may be absent), up to `rows` of them:
    // those next to `after`, or with `fromBefore` those next to `before`
    // (read in the other order and turned back), in the list's order. Rows
    // added or taken away elsewhere in the list move no row of the page.
    void Between(db::Query& into, const db::RowAt* after, const db::RowAt* before, int rows,
                 bool fromBefore) const;
    // The last `rows` rows of the list, read in the other order with a limit
    // and turned back.
    void Last(db::Query& into, int rows) const { Between(into, nullptr, nullptr, rows, true); }

    // The statement that counts the rows of this one (in `order`).
    ReportStatement Counted(const QString& order = {}) const;
    // The count of `counted` (Counted, or a list's own) on a connection.
    static qint64 Count(const ReportStatement& counted, db::Connection& on);

    // Closes the query, puts the text into it, binds the parameters.
    void ApplyTo(db::Query& query, const QString& order = {}) const;

  private:
    QStringList lines_;
    QString order_;
    QList<OrderKey> keys_;
    QList<OrderKey> own_;
    // the line after which a key condition goes, and the keys' expressions there
    QList<QPair<int, QHash<QString, QString>>> seekAt_;
    QList<QPair<QString, QVariant>> params_;
};

// Opens `into` with the statement in the order `backwards` (its own order
// turned, ReversedOrder), `rows` rows after the `skip` last ones, the rows
// then turned back into the list's order.
void OpenFromTheEnd(const ReportStatement& s, const QString& backwards, qint64 skip, int rows,
                    db::Query& into);
