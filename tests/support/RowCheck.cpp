/*
 * Reads one database row into a map of texts, works out the row a copying save should give, and
 * compares two such maps. A test passes the written row to copiedRow for its column names, then
 * both maps to compareRow. All three keep NULL as a null QVariant, apart from the empty text.
 */
#include "RowCheck.h"

#include <QTest>

namespace {

// The fixed formats make the result independent of locale, so a test can write its expected values
// as literals.
QVariant Text(const db::Field& f) {
    if (f.IsNull()) return QVariant();
    switch (f.kind()) {
        case db::Field::Kind::Decimal:
            return f.AsMoney().toString();
        case db::Field::Kind::Date:
            return f.AsDate().toString(QStringLiteral("yyyy-MM-dd"));
        case db::Field::Kind::Time:
            return f.AsTime().toString(QStringLiteral("hh:mm:ss"));
        case db::Field::Kind::DateTime:
            return f.AsDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        default:
            return f.AsString();
    }
}

QString Shown(const QVariant& v) {
    return v.isNull() ? QStringLiteral("NULL") : QLatin1Char('"') + v.toString() + QLatin1Char('"');
}

}  // namespace

QVariantMap readRow(db::Connection& connection, const QString& sql, db::Args args) {
    db::Query q(&connection);
    db::Prepare(q, sql, args);
    q.Open();
    QVariantMap row;
    // Without this return, an empty result would be read as a row of fields.
    if (q.IsEmpty()) return row;
    for (int i = 0; i < q.FieldCount(); ++i) {
        const db::Field f = q.Fields(i);
        row.insert(f.FieldName(), Text(f));
    }
    return row;
}

void compareRow(const QVariantMap& actual, const QVariantMap& expected) {
    QStringList differences;
    // Columns of both sides, so that one missing on either is seen. Names match by exact case
    // here: "PF" and "pf" are two columns.
    QStringList columns = actual.keys() + expected.keys();
    columns.removeDuplicates();
    columns.sort(Qt::CaseInsensitive);
    for (const QString& c : columns) {
        if (!actual.contains(c)) {
            differences << QStringLiteral("%1: not in the row (expected %2)")
                               .arg(c, Shown(expected.value(c)));
        } else if (!expected.contains(c)) {
            differences
                << QStringLiteral("%1: not expected (actual %2)").arg(c, Shown(actual.value(c)));
        } else {
            const QVariant a = actual.value(c), e = expected.value(c);
            // NULL and "" give the same toString(), so nullness is compared as well.
            if (a.isNull() != e.isNull() || a.toString() != e.toString())
                differences
                    << QStringLiteral("%1: actual %2, expected %3").arg(c, Shown(a), Shown(e));
        }
    }
    if (!differences.isEmpty())
        QTest::qFail(
            qPrintable(QStringLiteral("rows differ in %1 column(s):\n  ").arg(differences.size()) +
                       differences.join(QStringLiteral("\n  "))),
            __FILE__, __LINE__);
}

QVariantMap copiedRow(const QVariantMap& source, const QVariantMap& written,
                      const QVariantMap& set) {
    QVariantMap byLowerName;
    for (auto it = source.begin(); it != source.end(); ++it)
        byLowerName.insert(it.key().toLower(), it.value());
    QVariantMap expected;
    // Only the columns of `written` are produced; a key of `set` outside them is ignored. With
    // "RoomNo" written and "roomno" = "12" in the source, the result holds "RoomNo" = "12".
    for (auto it = written.begin(); it != written.end(); ++it) {
        const QString c = it.key();
        if (set.contains(c))
            expected.insert(c, set.value(c));
        else if (byLowerName.contains(c.toLower()))
            expected.insert(c, byLowerName.value(c.toLower()));
        else
            expected.insert(c, QStringLiteral("(no source column)"));
    }
    return expected;
}
