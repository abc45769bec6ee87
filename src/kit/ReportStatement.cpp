/*
 * Builds a report's SQL from lines, an order and named parameters, and reads it whole, counted or
 * a page at a time. ApplyTo fills a query with the full statement, and Counted wraps it in a
 * count. Between reads the rows next to a known row by its key values, while FromTheEnd and
 * OpenFromTheEnd fetch a page nearer the end in reversed order and turn it back. ComparedAs
 * converts column expressions to another table's collation and shares its cache between threads
 * under a mutex.
 */
#include "kit/ReportStatement.h"

#include <array>
#include <mutex>
#include <optional>

#include <algorithm>

#include <QRegularExpression>

#include "platform/Database.h"

ReportStatement& ReportStatement::Add(const QString& line) {
    lines_ << line;
    return *this;
}

ReportStatement& ReportStatement::AddIf(bool on, const QString& line) {
    if (on) lines_ << line;
    return *this;
}

ReportStatement& ReportStatement::Order(const QString& line) {
    order_ = line;
    return *this;
}

ReportStatement& ReportStatement::Bind(const QString& name, const QVariant& value) {
    // A name bound again, in whatever case, takes the new value instead of standing twice.
    for (auto& p : params_)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return *this;
        }
    params_.append({name, value});
    return *this;
}

ReportStatement& ReportStatement::OrderBy(const QList<OrderKey>& keys) {
    keys_ = keys;
    // own_ keeps the first keys given; a later order replaces keys_ and order_ alone.
    if (own_.isEmpty()) own_ = keys;
    QStringList parts;
    for (const OrderKey& k : keys)
        parts << k.field + (k.desc ? QStringLiteral(" Desc") : QString());
    order_ = QStringLiteral("Order By ") + parts.join(QStringLiteral(", "));
    return *this;
}

// Marks the place below the lines added so far. Between writes its condition there beginning with
// "and ", so a Where with a condition must already stand above it.
ReportStatement& ReportStatement::KeysHere(const QHash<QString, QString>& columns) {
    seekAt_.append({int(lines_.size()), columns});
    return *this;
}

ReportStatement ReportStatement::OrderedBy(const QList<OrderKey>& keys) const {
    ReportStatement s = *this;
    s.OrderBy(keys);
    return s;
}

// Puts `field` first, ascending, and drops its old place: Room before the keys Day, Room Desc
// gives Room, Day.
QList<OrderKey> KeysAfter(const QString& field, const QList<OrderKey>& keys) {
    QList<OrderKey> out{{field, false}};
    for (const OrderKey& k : keys)
        if (k.field.compare(field, Qt::CaseInsensitive) != 0) out << k;
    return out;
}

namespace {

// The columns of a table whose collation differs from those of another:
// their name, character set and collation. Read once a run of the program
// for each database and pair of tables (the tables are not altered while
// desks work: the upgrade runs alone).
using Differing = QList<std::array<QString, 3>>;
std::mutex differingLock;
QHash<QString, Differing> differingRead;

}  // namespace

void ForgetComparedAs() {
    const std::lock_guard<std::mutex> hold(differingLock);
    differingRead.clear();
}

// Answers only for the columns whose collation differs between the two tables, each converted to
// that of `as`; a column that agrees is absent from the result. An expression x.Name may come back
// as "Convert(x.Name Using utf8mb4) Collate utf8mb4_bin".
QHash<QString, QString> ComparedAs(db::Connection& c, const QString& from, const QString& as,
                                   const QHash<QString, QString>& columns) {
    std::mutex& lock = differingLock;
    QHash<QString, Differing>& read = differingRead;
    // The null character between the parts keeps "ab", "c" and "a", "bc" from making the same key.
    const QString key =
        QStringList{c.Server, QString::number(c.Port), c.UnixSocket, c.Database, from, as}.join(
            QChar(0));
    std::optional<Differing> differing;
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (read.contains(key)) differing = read.value(key);
    }
    // The lock is not held while the server is asked, so a slow query does not block other
    // threads. Two of them may read the same pair, and the later one stores its answer over the
    // first.
    if (!differing) {
        db::Query q(&c);
        // each table's definition looked up by its name; the server compares the names
        db::Prepare(
            q,
            QStringLiteral("Select a.Column_Name, a.Character_Set_Name, a.Collation_Name From "
                           "information_schema.Columns a, information_schema.Columns f Where "
                           "a.Table_Schema = Database() and a.Table_Name = :A and "
                           "f.Table_Schema = Database() and f.Table_Name = :F and "
                           "f.Column_Name = a.Column_Name and f.Collation_Name <> "
                           "a.Collation_Name"),
            {{QStringLiteral("A"), as}, {QStringLiteral("F"), from}});
        q.Open();
        // Set before the rows are read, so a pair with no differing column is remembered as well.
        differing.emplace();
        for (int r = 0; r < q.RecordCount(); ++r)
            differing->append({q.FieldAt(r, 0).AsString(), q.FieldAt(r, 1).AsString(),
                               q.FieldAt(r, 2).AsString()});
        const std::lock_guard<std::mutex> hold(lock);
        read.insert(key, *differing);
    }
    QHash<QString, QString> out;
    for (const auto& [name, charset, collation] : *differing)
        for (auto it = columns.begin(); it != columns.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                out.insert(it.key(), QStringLiteral("Convert(%1 Using %2) Collate %3")
                                         .arg(it.value(), charset, collation));
    return out;
}

namespace {

QVariant KeyValue(const db::RowAt& r, const QString& field) {
    return r.query->FieldAt(r.row, field).Value();
}

// A key with no entry in `columns` is used under its own name.
QString ColumnOf(const QHash<QString, QString>& columns, const QString& field) {
    for (auto it = columns.begin(); it != columns.end(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0) return it.value();
    return field;
}

// The condition that holds for the rows on one side of the key values
// `values` in the order of `keys`: those after them (`later`) or before.
// A NULL comes before every value, as the server orders it. The first key's
// own bound leads where it is a plain one, so the server reads from it.
QString Beyond(const QList<OrderKey>& keys, const QHash<QString, QString>& columns,
               const QVariantList& values, bool later, const QString& prefix) {
    // For the ascending keys Day, No and the rows after a mark, prefix KeyA gives "Day >= :KeyA0
    // and ((Day > :KeyA0) or (Day = :KeyA0 and No > :KeyA1))".
    QStringList any;
    QStringList same;
    QString lead;
    for (int i = 0; i < keys.size(); ++i) {
        const QString c = ColumnOf(columns, keys[i].field);
        const QString p = QStringLiteral(":") + prefix + QString::number(i);
        const bool null = values[i].isNull();
        // towards the greater values, NULL being the least
        const bool greater = later != keys[i].desc;
        // Nothing sorts below NULL, so towards the smaller values a NULL leaves the step empty;
        // the later keys can still add theirs among the rows equal to it.
        QString step;
        if (greater)
            step = null ? c + QStringLiteral(" is not null") : c + QStringLiteral(" > ") + p;
        else if (!null)
            step = QStringLiteral("(") + c + QStringLiteral(" < ") + p + QStringLiteral(" or ") +
                   c + QStringLiteral(" is null)");
        // The bound follows from the terms below and changes no result. Towards the smaller values
        // it would shut out the NULLs, and against a NULL it would never hold.
        if (i == 0 && greater && !null)
            lead = c + QStringLiteral(" >= ") + p + QStringLiteral(" and ");
        if (!step.isEmpty())
            any << QStringLiteral("(") + (same + QStringList{step}).join(QStringLiteral(" and ")) +
                       QStringLiteral(")");
        // A later key counts only among rows equal in the keys before it. NULL needs "is null",
        // since "=" never holds for it.
        same << (null ? c + QStringLiteral(" is null") : c + QStringLiteral(" = ") + p);
    }
    // No row lies on that side, as before a row whose single ascending key is NULL, so the
    // condition must match nothing.
    if (any.isEmpty()) return QStringLiteral("1=0");
    return lead + QStringLiteral("(") + any.join(QStringLiteral(" or ")) + QStringLiteral(")");
}

}  // namespace

// Reads up to `rows` rows strictly beyond the marks given; either mark may be null and then sets
// no bound. The conditions go in only at places set by KeysHere, and the order comes from the keys
// of OrderBy, not from a line given to Order.
void ReportStatement::Between(db::Query& into, const db::RowAt* after, const db::RowAt* before,
                              int rows, bool fromBefore) const {
    // The values are taken out before `into` is closed, so a mark may be a row of that same query.
    QVariantList afterValues, beforeValues;
    for (const OrderKey& k : keys_) {
        if (after) afterValues << KeyValue(*after, k.field);
        if (before) beforeValues << KeyValue(*before, k.field);
    }
    into.Close();
    into.SQL.Clear();
    // Goes one past the last line, so a place marked below all lines gets its condition too.
    for (int i = 0; i <= lines_.size(); ++i) {
        for (const auto& [at, columns] : seekAt_) {
            if (at != i) continue;
            if (after)
                into.SQL.Add(QStringLiteral("and ") +
                             Beyond(keys_, columns, afterValues, true, QStringLiteral("KeyA")));
            if (before)
                into.SQL.Add(QStringLiteral("and ") +
                             Beyond(keys_, columns, beforeValues, false, QStringLiteral("KeyB")));
        }
        if (i < lines_.size()) into.SQL.Add(lines_[i]);
    }
    // With fromBefore the directions are turned, so the limit keeps the rows nearest to `before`
    // and not the first ones of the list; ReverseRows then restores the reading order.
    QStringList parts;
    for (const OrderKey& k : keys_)
        parts << k.field + (k.desc != fromBefore ? QStringLiteral(" Desc") : QString());
    into.SQL.Add(QStringLiteral("Order By ") + parts.join(QStringLiteral(", ")));
    into.SQL.Add(QStringLiteral("limit ") + QString::number(rows));
    for (const auto& p : params_) into.ParamByName(p.first) = p.second;
    // Beyond writes no parameter for a NULL value, so the names are looked up in the finished text
    // and the missing ones skipped.
    const QStringList named = db::parameterNames(into.SQL.Text());
    for (int i = 0; i < keys_.size(); ++i) {
        const QString n = QString::number(i);
        const auto bind = [&](const QString& name, const QVariant& v) {
            if (!named.contains(name, Qt::CaseInsensitive)) return;
            if (v.isNull())
                into.ParamByName(name).Clear();
            else
                into.ParamByName(name) = v;
        };
        if (after) bind(QStringLiteral("KeyA") + n, afterValues[i]);
        if (before) bind(QStringLiteral("KeyB") + n, beforeValues[i]);
    }
    into.Open();
    if (fromBefore) into.ReverseRows();
}

// An order given here stands in for the statement's own in this call alone.
QStringList ReportStatement::Lines(const QString& order) const {
    QStringList out = lines_;
    const QString o = order.isEmpty() ? order_ : order;
    if (!o.isEmpty()) out << o;
    return out;
}

ReportStatement ReportStatement::Counted(const QString& order) const {
    ReportStatement c;
    c.Add(QStringLiteral("select count(*) from (")).Add(Text(order)).Add(QStringLiteral(") as l"));
    // The inner text still names its parameters, so their values must go along.
    c.params_ = params_;
    return c;
}

qint64 ReportStatement::Count(const ReportStatement& counted, db::Connection& on) {
    db::Query q(&on);
    counted.ApplyTo(q);
    q.Open();
    return q.Fields(0).AsInteger();
}

void ReportStatement::ApplyTo(db::Query& query, const QString& order) const {
    query.Close();
    query.SQL.Clear();
    for (const QString& line : Lines(order)) query.SQL.Add(line);
    for (const auto& p : params_) query.ParamByName(p.first) = p.second;
}

// Turns "Order By Day Desc, No" into "Order By Day, No Desc". An empty answer means the line could
// not be turned, so it must be checked before use.
QString ReversedOrder(const QString& line) {
    static const QRegularExpression orderBy(
        QStringLiteral("^\\s*order\\s+by\\s+(.+)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression limit(QStringLiteral("\\blimit\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression direction(
        QStringLiteral("^(.*\\S)\\s+(asc|desc)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = orderBy.match(line);
    if (!m.hasMatch()) return {};
    const QString keys = m.captured(1);
    // Quotes could hide commas or parentheses that the split would misread, and a limit would keep
    // other rows once the order is turned.
    if (keys.contains(QLatin1Char('\'')) || keys.contains(QLatin1Char('"')) ||
        keys.contains(QLatin1Char('`')) || limit.match(keys).hasMatch())
        return {};
    // The keys, split at the commas outside parentheses.
    QStringList split;
    // In "If(a, b, c), No" the first two commas stand at depth 1, so the keys are "If(a, b, c)"
    // and "No".
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i] == QLatin1Char('(')) ++depth;
        if (keys[i] == QLatin1Char(')') && --depth < 0) return {};
        if (keys[i] == QLatin1Char(',') && depth == 0) {
            split << keys.mid(start, i - start);
            start = i + 1;
        }
    }
    if (depth != 0) return {};
    split << keys.mid(start);
    QStringList turned;
    for (const QString& key : split) {
        const QString k = key.trimmed();
        // A doubled or trailing comma leaves an empty key, and the whole line is refused.
        if (k.isEmpty()) return {};
        const QRegularExpressionMatch d = direction.match(k);
        if (!d.hasMatch())
            turned << k + QStringLiteral(" Desc");
        else if (d.captured(2).compare(QStringLiteral("desc"), Qt::CaseInsensitive) == 0)
            turned << d.captured(1);
        else
            turned << d.captured(1) + QStringLiteral(" Desc");
    }
    return QStringLiteral("Order By ") + turned.join(QStringLiteral(", "));
}

// Chooses the end only when fewer rows follow the page than precede it. Of 100 rows, first 90 and
// rows 20 give end 100, so skip 0 and read 10; first 40 gives end 60, and 40 rows after are not
// fewer than 40 before, so there is no answer. A page past the last row has none either.
std::optional<PageFromTheEnd> FromTheEnd(qint64 length, qint64 first, int rows) {
    const qint64 end = std::min(first + rows, length);
    if (first < 0 || end <= first || length - end >= first) return std::nullopt;
    return PageFromTheEnd{length - end, int(end - first)};
}

// `backwards` is the full reversed order line, and `skip` counts the rows after the page. The
// order should settle ties, or equal rows may come differently from the two ends.
void OpenFromTheEnd(const ReportStatement& s, const QString& backwards, qint64 skip, int rows,
                    db::Query& into) {
    s.ApplyTo(into, backwards);
    into.SQL.Add(skip > 0 ? QStringLiteral("limit %1, %2").arg(skip).arg(rows)
                          : QStringLiteral("limit ") + QString::number(rows));
    into.Open();
    // The rows arrived last first; this gives them back in the list's own order.
    into.ReverseRows();
}
