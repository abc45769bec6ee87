#include "RowCheck.h"

#include <QTest>

namespace {

const QString kNull = QStringLiteral("<NULL>");

QString text(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return kNull;
    if (v.canConvert<Money>() && v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toString();
    switch (v.metaType().id()) {
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case QMetaType::QTime:
            return v.toTime().toString(QStringLiteral("hh:mm:ss"));
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
            return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        }
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        default:
            return v.toString();
    }
}

}  // namespace

QVariantMap readRow(db::Connection& connection, const QString& sql, db::Args args) {
    db::Query q(&connection);
    db::Prepare(q, sql, args).Open();
    if (q.RecordCount() != 1) {
        const QString msg = QStringLiteral("readRow: %1 rows instead of one from: %2")
                                .arg(q.RecordCount())
                                .arg(sql);
        QTest::qFail(msg.toUtf8().constData(), __FILE__, __LINE__);
        throw std::runtime_error(msg.toStdString());
    }
    QVariantMap row;
    for (const QString& name : q.FieldNames()) {
        const db::Field f = q.FieldByName(name);
        row.insert(name, f.IsNull() ? QVariant() : QVariant(f.AsString()));
    }
    return row;
}

void compareRow(const QVariantMap& actual, const QVariantMap& expected) {
    QStringList diffs;
    QStringList columns = actual.keys();
    for (const QString& k : expected.keys())
        if (!columns.contains(k)) columns << k;
    for (const QString& c : columns) {
        if (!actual.contains(c)) {
            diffs << QStringLiteral("%1: not in the row (expected '%2')").arg(c, text(expected[c]));
            continue;
        }
        if (!expected.contains(c)) {
            diffs << QStringLiteral("%1: not expected (row has '%2')").arg(c, text(actual[c]));
            continue;
        }
        const QString a = text(actual[c]), e = text(expected[c]);
        if (a != e) diffs << QStringLiteral("%1: actual '%2', expected '%3'").arg(c, a, e);
    }
    if (diffs.isEmpty()) return;
    for (const QString& d : diffs) qWarning("%s", qPrintable(d));
    QTest::qFail(qPrintable(QStringLiteral("row differs in %1 column(s): %2")
                                .arg(diffs.size())
                                .arg(diffs.join(QStringLiteral("; ")))),
                 __FILE__, __LINE__);
}
