#pragma once
// What the program needs of the database it signs in to: every table of the
// schema, named in lower case as the program names it. A server that compares
// table names letter by letter (lower_case_table_names=0, the Linux default)
// finds a table created in another letter case under that spelling only.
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

struct Result {
    QStringList missing;    // schema tables the database lacks in any letter case
    QStringList otherCase;  // present in another letter case only, as spelled there
    bool ok() const { return missing.isEmpty() && otherCase.isEmpty(); }
};

// Compares the connected database's tables with `required` (lower case).
Result Check(db::Connection& c, const QStringList& required = SchemaTables());

// The operator's message for a database the program cannot work with
// (empty when `r` is fine): which tables are missing and which are spelled in
// another letter case, in Arabic.
QString Message(const Result& r, const QString& database);

}  // namespace ServerCheck
