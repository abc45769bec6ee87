#include "platform/EitherKaf.h"

#include "platform/Database.h"

namespace db {

namespace {

constexpr QChar kKaf(0x0643);    // Arabic kaf, byte 0xDF
constexpr QChar kKeheh(0x06A9);  // Persian keheh, byte 0x98
// The kafs of the typed text whose spellings the index ranges enumerate.
constexpr int kRangeKafs = 3;

bool IsKaf(QChar c) {
    return c == kKaf || c == kKeheh;
}

// The column in the one spelling.
QString OneSpelling(const QString& column) {
    return QStringLiteral("Replace(%1, '%2', '%3')").arg(column, QString(kKeheh), QString(kKaf));
}

// "column like :PK0 or column like :PK1 ...": the rows whose names start with
// the pattern up to its third kaf, each of those kafs in either spelling;
// nothing when the pattern has no kaf or starts with a wildcard (no index
// range to seek).
QString Ranges(const QString& column, const QString& param, const QString& pattern,
               NameCondition& out) {
    if (pattern.isEmpty() || pattern.front() == QLatin1Char('%') ||
        pattern.front() == QLatin1Char('_'))
        return {};
    QList<int> kafs;
    int end = 0;
    for (int i = 0; i < pattern.size() && kafs.size() < kRangeKafs; ++i) {
        if (pattern.at(i) == QLatin1Char('\\')) {
            ++i;  // the escaped character is a letter like any other
            if (i >= pattern.size()) break;
        }
        if (IsKaf(pattern.at(i))) {
            kafs << i;
            end = i + 1;
        }
    }
    if (kafs.isEmpty()) return {};
    QStringList ors;
    for (int spelling = 0; spelling < (1 << kafs.size()); ++spelling) {
        QString head = pattern.left(end);
        for (int k = 0; k < kafs.size(); ++k) head[kafs[k]] = spelling & (1 << k) ? kKaf : kKeheh;
        const QString name = param + QStringLiteral("K") + QString::number(spelling);
        ors << column + QStringLiteral(" like :") + name;
        out.params.append({name, head + QLatin1Char('%')});
    }
    return QLatin1Char('(') + ors.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// The name as a LIKE pattern that matches it alone.
QString LikeLiteral(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

}  // namespace

QString WithArabicKaf(QString text) {
    return text.replace(kKeheh, kKaf);
}

void NameCondition::bindTo(Query& q) const {
    for (const auto& [name, value] : params) q.ParamByName(name) = value;
}

NameCondition KafEquals(const QString& column, const QString& param, const QString& name) {
    NameCondition c;
    const QString ranges = Ranges(column, param, LikeLiteral(name), c);
    if (ranges.isEmpty()) {
        c.sql = column + QStringLiteral("= :") + param;
        c.params.append({param, name});
        return c;
    }
    c.sql = QLatin1Char('(') + ranges + QStringLiteral(" and ") + OneSpelling(column) +
            QStringLiteral("= :") + param + QLatin1Char(')');
    c.params.append({param, WithArabicKaf(name)});
    return c;
}

NameCondition KafLike(const QString& column, const QString& param, const QString& pattern) {
    NameCondition c;
    if (!pattern.contains(kKaf) && !pattern.contains(kKeheh)) {
        c.sql = column + QStringLiteral(" like :") + param;
        c.params.append({param, pattern});
        return c;
    }
    const QString ranges = Ranges(column, param, pattern, c);
    c.sql = QLatin1Char('(') + (ranges.isEmpty() ? QString() : ranges + QStringLiteral(" and ")) +
            OneSpelling(column) + QStringLiteral(" like :") + param + QLatin1Char(')');
    c.params.append({param, WithArabicKaf(pattern)});
    return c;
}

}  // namespace db
