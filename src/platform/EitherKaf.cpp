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

// The spellings of `text` with each of the letters at `kafs` written with
// either kaf: 2 to the number of those kafs.
QStringList Spellings(const QString& text, const QList<int>& kafs) {
    QStringList out;
    for (int spelling = 0; spelling < (1 << kafs.size()); ++spelling) {
        QString s = text;
        for (int k = 0; k < kafs.size(); ++k) s[kafs[k]] = spelling & (1 << k) ? kKaf : kKeheh;
        out << s;
    }
    return out;
}

// "column like :PK0 or column like :PK1 ...": the rows whose names start with
// the pattern up to its first wildcard or its fourth kaf, each of the kafs
// before that in either spelling; nothing when the pattern starts with a
// wildcard (no index range to seek).
QString Ranges(const QString& column, const QString& param, const QString& pattern,
               NameCondition& out) {
    QList<int> kafs;
    int end = 0;
    for (int i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('%') || pattern.at(i) == QLatin1Char('_')) break;
        if (pattern.at(i) == QLatin1Char('\\')) {
            ++i;  // the escaped character is a letter like any other
            if (i >= pattern.size()) break;
        }
        if (IsKaf(pattern.at(i))) {
            if (kafs.size() == kRangeKafs) break;
            kafs << i;
        }
        end = i + 1;
    }
    if (end == 0) return {};
    QStringList ors;
    const QStringList heads = Spellings(pattern.left(end), kafs);
    for (int i = 0; i < heads.size(); ++i) {
        const QString name = param + QStringLiteral("K") + QString::number(i);
        ors << column + QStringLiteral(" like :") + name;
        out.params.append({name, heads[i] + QLatin1Char('%')});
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

QString OneSpelling(const QString& column) {
    return QStringLiteral("Replace(%1, '%2', '%3')").arg(column, QString(kKeheh), QString(kKaf));
}

QString WithArabicKaf(QString text) {
    return text.replace(kKeheh, kKaf);
}

void NameCondition::bindTo(Query& q) const {
    for (const auto& [name, value] : params) q.ParamByName(name) = value;
}

NameCondition KafEquals(const QString& column, const QString& param, const QString& name) {
    NameCondition c;
    QList<int> kafs;
    for (int i = 0; i < name.size(); ++i)
        if (IsKaf(name.at(i))) kafs << i;
    if (kafs.isEmpty()) {
        c.sql = column + QStringLiteral("= :") + param;
        c.params.append({param, name});
        return c;
    }
    if (kafs.size() <= kRangeKafs) {
        // Every spelling of the name itself: one index look-up each.
        QStringList names;
        const QStringList spellings = Spellings(name, kafs);
        for (int i = 0; i < spellings.size(); ++i) {
            const QString p = param + QStringLiteral("K") + QString::number(i);
            names << QLatin1Char(':') + p;
            c.params.append({p, spellings[i]});
        }
        c.sql =
            column + QStringLiteral(" in (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
        return c;
    }
    c.sql = QLatin1Char('(') + Ranges(column, param, LikeLiteral(name), c) +
            QStringLiteral(" and ") + OneSpelling(column) + QStringLiteral("= :") + param +
            QLatin1Char(')');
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
