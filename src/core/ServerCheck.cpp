#include "core/ServerCheck.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include "platform/Database.h"

namespace ServerCheck {

QStringList TablesOf(const QByteArray& script) {
    static const QRegularExpression create(
        QStringLiteral("CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?`?([A-Za-z0-9_$]+)`?"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    // Comments may mention CREATE TABLE in prose: only statements count.
    for (QByteArray line : script.split('\n')) {
        const int comment = line.indexOf("--");
        if (comment >= 0) line.truncate(comment);
        const auto m = create.match(QString::fromLatin1(line));
        if (m.hasMatch()) names << m.captured(1);
    }
    return names;
}

const QStringList& SchemaTables() {
    static const QStringList tables = [] {
        QFile f(QStringLiteral(":/schema/schema.sql"));
        QStringList names;
        if (f.open(QIODevice::ReadOnly))
            for (const QString& t : TablesOf(f.readAll())) names << t.toLower();
        return names;
    }();
    return tables;
}

Result Check(db::Connection& c, const QStringList& required) {
    // Only a server that compares names letter by letter misses a table
    // spelled in another case.
    const bool exact =
        db::Value(c, QStringLiteral("SELECT @@lower_case_table_names")).AsInteger() == 0;
    db::Query q(&c);
    db::Prepare(q, QStringLiteral("SELECT table_name AS t FROM information_schema.tables "
                                  "WHERE table_schema = database()"));
    q.Open();
    QHash<QString, QString> present;  // lower case -> as spelled
    for (q.First(); !q.Eof(); q.Next()) {
        const QString name = q.FieldByName(QStringLiteral("t")).AsString();
        const QString lower = name.toLower();
        if (name == lower || !present.contains(lower)) present.insert(lower, name);
    }
    Result r;
    for (const QString& t : required) {
        const auto it = present.constFind(t);
        if (it == present.constEnd())
            r.missing << t;
        else if (exact && it.value() != t)
            r.otherCase << it.value();
    }
    return r;
}

QString Message(const Result& r, const QString& database) {
    if (r.ok()) return QString();
    QStringList parts;
    parts << QStringLiteral("لا يمكن العمل على قاعدة البيانات «%1»:").arg(database);
    if (!r.missing.isEmpty())
        parts << QStringLiteral("الجداول التالية غير موجودة: %1")
                     .arg(r.missing.join(QStringLiteral("، ")));
    if (!r.otherCase.isEmpty())
        parts << QStringLiteral(
                     "الجداول التالية أسماؤها بحروف كبيرة والخادم يفرق بين الحروف الكبيرة "
                     "والصغيرة في أسماء الجداول (lower_case_table_names=0): %1. "
                     "يجب إعادة تسميتها بحروف صغيرة، أو ضبط الخادم على "
                     "lower_case_table_names=1")
                     .arg(r.otherCase.join(QStringLiteral("، ")));
    return parts.join(QLatin1Char('\n'));
}

}  // namespace ServerCheck
