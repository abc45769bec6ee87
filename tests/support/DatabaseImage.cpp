/*
 * Turns a database into a list of text lines and compares two such lists. Of queries the schema
 * through Lines, which runs each script with TestDb::client and replaces the database's own name
 * in the output, so images of differently named copies can be equal. Differences then works on the
 * two lists alone and needs no connection.
 */
#include "DatabaseImage.h"

#include "TestDb.h"

namespace DatabaseImage {

namespace {

// The name is replaced in three forms: in backquotes, in single quotes, and bare before a dot. For
// a database hotel7, the checksum row's hotel7.trans becomes db.trans. Blank lines are dropped.
QStringList Lines(const QString& database, const QByteArray& sql) {
    return QString::fromUtf8(
               TestDb::client(database, sql, {QStringLiteral("--default-character-set=utf8mb4")})
                   .replace('`' + database.toUtf8() + '`', "`db`")
                   .replace('\'' + database.toUtf8() + '\'', "'db'")
                   .replace(database.toUtf8() + '.', "db."))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray Quoted(const QString& name) {
    return '`' + name.toUtf8().replace('`', "``") + '`';
}

}  // namespace

QStringList Of(const QString& database) {
    QStringList out;
    // The binary order sorts names byte by byte, so names differing only in case keep a fixed
    // place.
    const QStringList tables =
        Lines(database,
              "SELECT TABLE_NAME, TABLE_TYPE FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
              "DATABASE() ORDER BY BINARY TABLE_NAME");
    // Only base tables go into this script, as one batch for a single client call; views get just
    // their "table" line here and their definitions from the query on VIEWS below.
    QByteArray sql;
    for (const QString& line : tables) {
        out << QStringLiteral("table ") + line;
        const QString name = line.section(QLatin1Char('\t'), 0, 0);
        if (line.endsWith(QLatin1String("BASE TABLE")))
            sql += "SHOW CREATE TABLE " + Quoted(name) + "; CHECKSUM TABLE " + Quoted(name) +
                   " EXTENDED;\n";
    }
    // A database without base tables leaves the script empty, and the client is not run for it.
    if (!sql.isEmpty()) out << Lines(database, sql);
    // The first column is a constant naming the kind of object, so the sorting starts at column 2.
    // Routines sort by type as well, because a procedure and a function may share a name.
    out << Lines(
        database,
        "SELECT 'view', TABLE_NAME, VIEW_DEFINITION, CHECK_OPTION, IS_UPDATABLE, DEFINER, "
        "SECURITY_TYPE, CHARACTER_SET_CLIENT, COLLATION_CONNECTION FROM "
        "information_schema.VIEWS WHERE TABLE_SCHEMA = DATABASE() ORDER BY 2;\n"
        "SELECT 'trigger', TRIGGER_NAME, EVENT_MANIPULATION, EVENT_OBJECT_TABLE, "
        "ACTION_ORDER, ACTION_STATEMENT, ACTION_TIMING, SQL_MODE, DEFINER, "
        "CHARACTER_SET_CLIENT, COLLATION_CONNECTION, DATABASE_COLLATION FROM "
        "information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE() ORDER BY 2;\n"
        "SELECT 'routine', ROUTINE_NAME, ROUTINE_TYPE, DTD_IDENTIFIER, ROUTINE_BODY, "
        "ROUTINE_DEFINITION, IS_DETERMINISTIC, SQL_DATA_ACCESS, SECURITY_TYPE, SQL_MODE, "
        "ROUTINE_COMMENT, DEFINER, CHARACTER_SET_CLIENT, COLLATION_CONNECTION, "
        "DATABASE_COLLATION FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = "
        "DATABASE() ORDER BY 2, 3;\n"
        "SELECT 'parameter', SPECIFIC_NAME, ROUTINE_TYPE, ORDINAL_POSITION, "
        "PARAMETER_MODE, PARAMETER_NAME, DTD_IDENTIFIER FROM information_schema.PARAMETERS "
        "WHERE SPECIFIC_SCHEMA = DATABASE() ORDER BY 2, 3, 4;\n"
        "SELECT 'event', EVENT_NAME, DEFINER, TIME_ZONE, EVENT_BODY, EVENT_DEFINITION, "
        "EVENT_TYPE, EXECUTE_AT, INTERVAL_VALUE, INTERVAL_FIELD, SQL_MODE, STARTS, ENDS, "
        "STATUS, ON_COMPLETION, EVENT_COMMENT, CHARACTER_SET_CLIENT, "
        "COLLATION_CONNECTION, DATABASE_COLLATION FROM information_schema.EVENTS WHERE "
        "EVENT_SCHEMA = DATABASE() ORDER BY 2;\n");
    return out;
}

// The result is empty exactly when the lists are equal. For x, y against y, z it gives "- x" and
// "+ z".
QStringList Differences(const QStringList& a, const QStringList& b) {
    QStringList out;
    for (const QString& line : a)
        if (!b.contains(line)) out << QStringLiteral("- ") + line;
    for (const QString& line : b)
        if (!a.contains(line)) out << QStringLiteral("+ ") + line;
    if (out.isEmpty() && a != b) out << QStringLiteral("the same lines in another order");
    return out;
}

}  // namespace DatabaseImage
