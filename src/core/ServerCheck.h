#pragma once
// What the program needs of the database it signs in to: a server of a
// supported version that does not write its binary log as statements (the
// folio and the payments list copy rows at READ COMMITTED, which such a
// server refuses), and every table of the schema, named in lower case as
// the program names it, each table under one spelling and with the indexes
// the schema adds to it (statements name some of them). A server that
// compares table names letter by letter (lower_case_table_names=0, the Linux
// default) finds a table created in another letter case under that spelling
// only, and may hold a second, empty table under the lower case one beside
// it.
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace ServerCheck {

// The tables of the schema (schema/schema.sql, compiled into the program), in
// lower case, in the schema's order.
const QStringList& SchemaTables();
// The CREATE TABLE names of a schema script, in its order.
QStringList TablesOf(const QByteArray& script);

// An index of a table, both named in lower case.
struct Index {
    QString table, name;
    bool operator==(const Index&) const = default;
};
// The indexes the schema adds to tables made before them, in its order:
// the upgrade makes each one a database lacks, and statements name some
// (a list forced onto one), which fail on a database without it.
const QList<Index>& SchemaAddedIndexes();
// The CREATE INDEX statements of a schema script, in its order.
QList<Index> IndexesOf(const QByteArray& script);

// The server's version as VERSION() gives it, read: MariaDB presents itself
// to old clients as "5.5.5-" followed by its own version
// ("5.5.5-10.11.6-MariaDB-0+deb12u1"), which is the version read.
QString VersionOf(const QString& reported);
// Whether the program works with a server of that version (as VERSION()
// gives it): MySQL 5.7 and later, MariaDB 10.3 and later. A version that
// cannot be read is taken as supported.
bool Supported(const QString& version);

// Tests: the version the check takes in place of the server's (a null
// string: the server's own).
void setVersion(const QString& reported);

struct Result {
    QString tooOld;               // the server's version (read) when it is older than supported
    bool statementLog = false;    // the binary log written as statements (binlog_format=STATEMENT)
    QList<QStringList> twoCases;  // tables held under more than one spelling, each's spellings
    QStringList missing;          // schema tables the database lacks in any letter case
    QStringList otherCase;        // present in another letter case only, as spelled there
    QStringList oldDates;  // schema tables whose dates refuse an empty date (NOT NULL, a default)
    bool unfinished = false;     // an upgrade stopped before its end (its record held)
    QStringList missingIndexes;  // added indexes a table that is there lacks, by name
    bool ok() const {
        return tooOld.isEmpty() && !statementLog && twoCases.isEmpty() && missing.isEmpty() &&
               otherCase.isEmpty() && oldDates.isEmpty() && missingIndexes.isEmpty() && !unfinished;
    }
};

// Checks the connected server's version and binary log format (the
// session's, as the program's statements are logged) and compares the database's tables
// with `required` (lower case), and the indexes the schema adds with those of
// the required tables there; reads only.
Result Check(db::Connection& c, const QStringList& required = SchemaTables());

// The operator's message for a database the program cannot work with
// (empty when `r` is fine), in Arabic: a server older than supported first,
// then a binary log written as statements, then the tables held under two
// spellings, then which tables are missing, which indexes the tables there
// lack, which tables are spelled in another letter case and which hold dates
// as an earlier version declared them, then an upgrade stopped before its
// end; each of these last is put right by the
// upgrade, whose command the message names.
QString Message(const Result& r, const QString& database);

// The command that brings a hotel's database up to date.
inline constexpr char kUpgradeCommand[] = "quorvintale --upgrade";
// The upgrade's record (core/SchemaUpgrade), held from before its first
// change until its end: the tables whose dates it has still to clear.
inline constexpr char kUpgradeRecord[] = "quorvintale_upgrade";

}  // namespace ServerCheck
