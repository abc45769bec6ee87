#pragma once
// The statement of a report window, built line by line in a fixed order:
// the lines (select, from, where), each optional line whose filter is in
// use, then the order line. Parameters are named and typed (dates as QDate,
// identifiers and counts as int, texts as QString) and are bound after the
// text is complete. The order line can be replaced (a click on a column
// title) without touching the rest.
#include <optional>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Query;
}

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

class ReportStatement {
  public:
    ReportStatement& Add(const QString& line);
    // Adds the line only when `on` holds.
    ReportStatement& AddIf(bool on, const QString& line);
    // The default order line (empty: none).
    ReportStatement& Order(const QString& line);
    // A parameter; a second value of the same name replaces the first.
    ReportStatement& Bind(const QString& name, const QVariant& value);

    // The lines as the query gets them; `order` replaces the default order line.
    QStringList Lines(const QString& order = {}) const;
    QString Text(const QString& order = {}) const { return Lines(order).join(QLatin1Char('\n')); }
    const QList<QPair<QString, QVariant>>& Params() const { return params_; }
    QString OrderLine() const { return order_; }

    // Closes the query, puts the text into it, binds the parameters.
    void ApplyTo(db::Query& query, const QString& order = {}) const;

  private:
    QStringList lines_;
    QString order_;
    QList<QPair<QString, QVariant>> params_;
};

// Opens `into` with the statement in the order `backwards` (its own order
// turned, ReversedOrder), `rows` rows after the `skip` last ones, the rows
// then turned back into the list's order.
void OpenFromTheEnd(const ReportStatement& s, const QString& backwards, qint64 skip, int rows,
                    db::Query& into);
