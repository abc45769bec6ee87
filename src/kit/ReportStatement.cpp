#include "kit/ReportStatement.h"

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
    for (auto& p : params_)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return *this;
        }
    params_.append({name, value});
    return *this;
}

QStringList ReportStatement::Lines(const QString& order) const {
    QStringList out = lines_;
    const QString o = order.isEmpty() ? order_ : order;
    if (!o.isEmpty()) out << o;
    return out;
}

void ReportStatement::ApplyTo(db::Query& query, const QString& order) const {
    query.Close();
    query.SQL.Clear();
    for (const QString& line : Lines(order)) query.SQL.Add(line);
    for (const auto& p : params_) query.ParamByName(p.first) = p.second;
}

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
    if (keys.contains(QLatin1Char('\'')) || keys.contains(QLatin1Char('"')) ||
        keys.contains(QLatin1Char('`')) || limit.match(keys).hasMatch())
        return {};
    // The keys, split at the commas outside parentheses.
    QStringList split;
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

std::optional<PageFromTheEnd> FromTheEnd(qint64 length, qint64 first, int rows) {
    const qint64 end = std::min(first + rows, length);
    if (first < 0 || end <= first || length - end >= first) return std::nullopt;
    return PageFromTheEnd{length - end, int(end - first)};
}

void OpenFromTheEnd(const ReportStatement& s, const QString& backwards, qint64 skip, int rows,
                    db::Query& into) {
    s.ApplyTo(into, backwards);
    into.SQL.Add(skip > 0 ? QStringLiteral("limit %1, %2").arg(skip).arg(rows)
                          : QStringLiteral("limit ") + QString::number(rows));
    into.Open();
    into.ReverseRows();
}
