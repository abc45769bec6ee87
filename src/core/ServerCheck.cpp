/*
 * Decides whether the program can work on the connected database and words what stands in the way.
 * The built-in schema script is parsed into table names and added indexes; Check() holds the
 * caller's table list and those indexes against the server's settings and catalogue and gathers
 * the differences in a Result, which Message() turns into Arabic text for the operator. Tables are
 * looked up in lower case, so the caller's list must be in lower case too. The parsed schema is
 * kept once read, while the server is asked again at each Check().
 */
#include "core/ServerCheck.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include "platform/Database.h"

namespace ServerCheck {

namespace {

// The matches of `statement` in the lines of a script, its comments left out
// (they may mention a statement in prose).
QList<QRegularExpressionMatch> matchesOf(const QByteArray& script,
                                         const QRegularExpression& statement) {
    // Each line is matched on its own and gives one match at most, so the script must keep a
    // statement's opening words and its names together on one line, with no second such statement
    // after them.
    QList<QRegularExpressionMatch> found;
    for (QByteArray line : script.split('\n')) {
        const int comment = line.indexOf("--");
        if (comment >= 0) line.truncate(comment);
        const auto m = statement.match(QString::fromLatin1(line));
        if (m.hasMatch()) found << m;
    }
    return found;
}

QByteArray schemaScript() {
    QFile f(QStringLiteral(":/schema/schema.sql"));
    // A script that cannot be opened reads as empty, and the table and index lists drawn from it
    // are then empty as well.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

QStringList TablesOf(const QByteArray& script) {
    static const QRegularExpression create(
        QStringLiteral("CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?`?([A-Za-z0-9_$]+)`?"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    // The name is kept as the script spells it; SchemaTables() does the lower-casing.
    for (const auto& m : matchesOf(script, create)) names << m.captured(1);
    return names;
}

QList<Index> IndexesOf(const QByteArray& script) {
    static const QRegularExpression create(
        QStringLiteral("CREATE\\s+INDEX\\s+`?([A-Za-z0-9_$]+)`?\\s+ON\\s+`?([A-Za-z0-9_$]+)`?"),
        QRegularExpression::CaseInsensitiveOption);
    QList<Index> indexes;
    // The statement names the index first and the table second, while Index takes the table first,
    // hence captured(2) before captured(1). Both are in lower case to compare equal with the
    // LOWER() columns read in Check().
    for (const auto& m : matchesOf(script, create))
        indexes << Index{m.captured(2).toLower(), m.captured(1).toLower()};
    return indexes;
}

const QStringList& SchemaTables() {
    static const QStringList tables = [] {
        QStringList names;
        for (const QString& t : TablesOf(schemaScript())) names << t.toLower();
        return names;
    }();
    return tables;
}

const QList<Index>& SchemaAddedIndexes() {
    static const QList<Index> indexes = IndexesOf(schemaScript());
    return indexes;
}

QString VersionOf(const QString& reported) {
    // MariaDB may put "5.5.5-" before its real version for the sake of old clients:
    // "5.5.5-10.11.6-MariaDB" becomes "10.11.6-MariaDB". The lookahead asks for another version
    // number after the prefix, so "5.5.5-log" stays whole.
    static const QRegularExpression oldClients(QStringLiteral("^5\\.5\\.5-(?=\\d+\\.\\d+)"));
    QString v = reported;
    return v.remove(oldClients);
}

bool Supported(const QString& version) {
    // "8.0.36", "5.7.44-log", "10.11.6-MariaDB-0+deb12u1".
    static const QRegularExpression number(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const QString read = VersionOf(version);
    const auto m = number.match(read);
    // A version that does not start with two numbers cannot be judged, and is let through rather
    // than refused.
    if (!m.hasMatch()) return true;
    const int major = m.captured(1).toInt(), minor = m.captured(2).toInt();
    const bool mariaDb = read.contains(QStringLiteral("mariadb"), Qt::CaseInsensitive);
    // The pairs compare as numbers, major first: MariaDB 10.11 passes 10.3 although "11" sorts
    // before "3" as text, MySQL 8.0 passes 5.7 on its major alone, and 5.6 fails.
    const std::pair<int, int> least = mariaDb ? std::pair{10, 3} : std::pair{5, 7};
    return std::pair{major, minor} >= least;
}

namespace {
QString testVersion;
}

// Replaces the version the server reports in later calls of Check(). A null string brings the
// server's own answer back; an empty one that is not null still counts as a replacement.
void setVersion(const QString& reported) {
    testVersion = reported;
}

Result Check(db::Connection& c, const QStringList& required) {
    db::Query q(&c);
    // The b column is 1 only when the server keeps a binary log and this session writes to it;
    // with either off, the log's format does not matter.
    db::Prepare(q, QStringLiteral("SELECT VERSION() AS v, @@lower_case_table_names AS l, "
                                  "@@log_bin AND @@sql_log_bin AS b, @@binlog_format AS f"));
    q.Open();
    Result r;
    const QString version = VersionOf(
        testVersion.isNull() ? q.FieldByName(QStringLiteral("v")).AsString() : testVersion);
    if (!Supported(version)) r.tooOld = version;
    // Such a server refuses every write at READ COMMITTED (ERROR 1665).
    r.statementLog = q.FieldByName(QStringLiteral("b")).AsInteger() == 1 &&
                     q.FieldByName(QStringLiteral("f"))
                             .AsString()
                             .compare(QLatin1String("STATEMENT"), Qt::CaseInsensitive) == 0;
    // Only a server that compares names letter by letter misses a table
    // spelled in another case.
    const bool exact = q.FieldByName(QStringLiteral("l")).AsInteger() == 0;
    q.Close();
    db::Prepare(q, QStringLiteral("SELECT table_name AS t FROM information_schema.tables "
                                  "WHERE table_schema = database()"));
    q.Open();
    // Grouping by lower-case name lets one pass over the catalogue serve the search for double
    // spellings, for the upgrade's record and for each required table.
    QMap<QString, QStringList> spellings;  // lower case -> as spelled
    for (q.First(); !q.Eof(); q.Next()) {
        const QString name = q.FieldByName(QStringLiteral("t")).AsString();
        spellings[name.toLower()] << name;
    }
    // A second spelling is a second table: the program would work on the
    // lower case one and never see the rows of the other.
    for (QStringList& names : spellings)
        if (names.size() > 1) {
            // Sorted so that the message does not depend on the order in which the catalogue lists
            // the tables.
            names.sort();
            r.twoCases << names;
        }
    r.unfinished = spellings.contains(QLatin1String(kUpgradeRecord));
    for (const QString& t : required) {
        // With "tenantd" required, no spelling at all makes it missing, and "TenantD" alone is
        // reported only where the server tells the two apart. A table held under two spellings is
        // already in twoCases and is not named again here.
        const auto it = spellings.constFind(t);
        if (it == spellings.constEnd())
            r.missing << t;
        else if (exact && it->size() == 1 && it->first() != t)
            r.otherCase << it->first();
    }
    q.Close();
    // Dates declared as an earlier version declared them refuse the empty
    // date the program writes (NULL).
    db::Prepare(
        q, QStringLiteral("SELECT DISTINCT table_name AS t FROM information_schema.columns WHERE "
                          "table_schema = database() AND data_type IN ('date', 'datetime') AND "
                          "(IFNULL(column_default, 'NULL') <> 'NULL' OR is_nullable = 'NO' AND "
                          "column_key <> 'PRI') ORDER BY table_name"));
    // IFNULL brings together the two ways servers report a column without a default, SQL NULL and
    // the text 'NULL'. AND binds tighter than OR, so a primary key column may be NOT NULL but is
    // still listed when it has a default of its own.
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString name = q.FieldByName(QStringLiteral("t")).AsString();
        // The query sees every table of the database; those the caller did not ask for are passed
        // over, whatever their dates.
        if (required.contains(name.toLower())) r.oldDates << name;
    }
    q.Close();
    // A statement that names an index its table lacks fails in the server's
    // words; the indexes of a missing table are the table's.
    QStringList names;
    // The names can be quoted without escaping because the pattern in IndexesOf() admits only
    // letters, digits, underscore and dollar.
    for (const Index& i : SchemaAddedIndexes()) names << QStringLiteral("'%1'").arg(i.name);
    // An empty list would make "IN ()", which the server rejects as a syntax error.
    if (names.isEmpty()) return r;
    db::Prepare(q, QStringLiteral("SELECT LOWER(table_name) AS t, LOWER(index_name) AS i FROM "
                                  "information_schema.statistics WHERE table_schema = database() "
                                  "AND index_name IN (%1)")
                       .arg(names.join(QLatin1Char(','))));
    q.Open();
    // The query filters by index name only, so the table is kept beside it: an index of the same
    // name on another table must not count. An index over several columns appears once for each
    // column, which does no harm to a contains() test.
    QList<Index> there;
    for (q.First(); !q.Eof(); q.Next())
        there << Index{q.FieldByName(QStringLiteral("t")).AsString(),
                       q.FieldByName(QStringLiteral("i")).AsString()};
    for (const Index& i : SchemaAddedIndexes())
        if (required.contains(i.table) && !r.missing.contains(i.table) && !there.contains(i))
            r.missingIndexes << i.name;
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
    if (r.statementLog)
        parts << QStringLiteral(
            "خادم قاعدة البيانات يكتب سجله الثنائي بصيغة العبارات (binlog_format=STATEMENT)، "
            "فيرفض عرض الفاتورة وقائمة المدفوعات. يجب ضبط الخادم على binlog_format=MIXED أو "
            "binlog_format=ROW");
    if (!r.twoCases.isEmpty()) {
        QStringList tables;
        // The spellings of one table are joined with "and", and the tables with the Arabic comma,
        // so the operator can see which names belong together.
        for (const QStringList& names : r.twoCases) tables << names.join(QStringLiteral(" و"));
        parts << QStringLiteral(
                     "الجداول التالية موجودة باسمين لا يختلفان إلا في الحروف الكبيرة والصغيرة، "
                     "والبرنامج لا يرى إلا الاسم بالحروف الصغيرة: %1. يجب حذف الزائد من كل "
                     "جدولين بعد نقل ما فيه من بيانات إلى الآخر، ثم تحديث قاعدة البيانات")
                     .arg(tables.join(QStringLiteral("، ")));
    }
    if (!r.missing.isEmpty())
        parts << QStringLiteral("الجداول التالية غير موجودة: %1")
                     .arg(r.missing.join(QStringLiteral("، ")));
    if (!r.missingIndexes.isEmpty())
        parts << QStringLiteral("الفهارس التالية غير موجودة: %1")
                     .arg(r.missingIndexes.join(QStringLiteral("، ")));
    if (!r.otherCase.isEmpty())
        parts << QStringLiteral(
                     "الجداول التالية أسماؤها بحروف كبيرة والخادم يفرق بين الحروف الكبيرة "
                     "والصغيرة في أسماء الجداول (lower_case_table_names=0): %1. "
                     "يعيد تحديث قاعدة البيانات تسميتها بحروف صغيرة")
                     .arg(r.otherCase.join(QStringLiteral("، ")));
    if (!r.oldDates.isEmpty())
        parts << QStringLiteral(
                     "الجداول التالية تواريخها كما عرّفها إصدار سابق للبرنامج ولا تقبل "
                     "التاريخ الفارغ: %1")
                     .arg(r.oldDates.join(QStringLiteral("، ")));
    if (r.unfinished)
        parts << QStringLiteral("توقف تحديث قاعدة البيانات لهذا الإصدار قبل أن ينتهي");
    // The upgrade command is offered only for findings about the database's own tables and
    // indexes. A server that is too old or logs by statement has to be changed itself, so those
    // two alone end the message without the command.
    if (!r.twoCases.isEmpty() || !r.missing.isEmpty() || !r.missingIndexes.isEmpty() ||
        !r.otherCase.isEmpty() || !r.oldDates.isEmpty() || r.unfinished)
        parts << QStringLiteral(
                     "تُحدَّث قاعدة البيانات لهذا الإصدار بتشغيل البرنامج على جهاز العمل بالأمر: "
                     "%1")
                     .arg(QString::fromLatin1(kUpgradeCommand));
    return parts.join(QLatin1Char('\n'));
}

}  // namespace ServerCheck
