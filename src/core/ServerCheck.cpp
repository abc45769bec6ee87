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

bool Supported(const QString& version) {
    // "8.0.36", "5.7.44-log", "10.11.6-MariaDB-0+deb12u1".
    static const QRegularExpression number(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const auto m = number.match(version);
    if (!m.hasMatch()) return true;
    const int major = m.captured(1).toInt(), minor = m.captured(2).toInt();
    const bool mariaDb = version.contains(QStringLiteral("mariadb"), Qt::CaseInsensitive);
    const std::pair<int, int> least = mariaDb ? std::pair{10, 3} : std::pair{5, 7};
    return std::pair{major, minor} >= least;
}

Result Check(db::Connection& c, const QStringList& required) {
    db::Query q(&c);
    db::Prepare(q, QStringLiteral("SELECT VERSION() AS v, @@lower_case_table_names AS l"));
    q.Open();
    Result r;
    const QString version = q.FieldByName(QStringLiteral("v")).AsString();
    if (!Supported(version)) r.tooOld = version;
    // Only a server that compares names letter by letter misses a table
    // spelled in another case.
    const bool exact = q.FieldByName(QStringLiteral("l")).AsInteger() == 0;
    q.Close();
    db::Prepare(q, QStringLiteral("SELECT table_name AS t FROM information_schema.tables "
                                  "WHERE table_schema = database()"));
    q.Open();
    QHash<QString, QString> present;  // lower case -> as spelled
    for (q.First(); !q.Eof(); q.Next()) {
        const QString name = q.FieldByName(QStringLiteral("t")).AsString();
        const QString lower = name.toLower();
        if (name == lower || !present.contains(lower)) present.insert(lower, name);
    }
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
    if (!r.tooOld.isEmpty())
        parts << QStringLiteral(
                     "إصدار خادم قاعدة البيانات (%1) أقدم مما يعمل عليه البرنامج. "
                     "الخوادم التي يعمل عليها: MySQL 5.7 و8.0 وما بعدهما، "
                     "وMariaDB 10.3 وما بعده")
                     .arg(r.tooOld);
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
