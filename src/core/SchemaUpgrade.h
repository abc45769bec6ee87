#pragma once
// The upgrade of a hotel's existing database to this version of the program,
// run by the program started with --upgrade on a workstation (its connection
// file and secrets). schema/schema.sql declares a new database; on a database
// an earlier version left it refuses to load (see its first lines) and names
// this command.
//
// The upgrade changes the program's own tables only: the schema's, and the
// workstations' folio scratch pairs (a table and "Master" + its name, with
// the scratch tables' columns). In them, and only there:
// * on a server that compares table names letter by letter
//   (lower_case_table_names=0), a table named in mixed case by an earlier
//   version is renamed in lower case (one RENAME TABLE for all);
// * a date column that refuses the empty date the program writes (NOT NULL,
//   or a default such as 0000-00-00) is declared as the schema declares its
//   own, taking NULL with no default (a column of the primary key NOT NULL),
//   and in its table each date with a zero year, month or day becomes NULL
//   (db::ZeroDate, the rule by which db::DateOrNull copies a date);
// * then the schema is run over it: missing tables, columns, keys, indexes.
// Any other table of the database, its definition and its rows, is left as
// it is.
//
// A stop anywhere (the program killed, the machine off, the server gone, a
// statement refused) is finished by the next run. Before its first change a
// run writes a record, a table of its own (ServerCheck::kUpgradeRecord)
// holding every table whose dates are to be cleared; each table's line goes
// in the same transaction as the UPDATE that clears its dates, and the
// record itself once the schema has run over the database. Held, the record
// makes the start check and the schema script name the upgrade as
// unfinished, and the next survey finishes what it names. The rename and the
// ALTERs commit on their own (DDL), so they are read again from the
// catalogue: a table renamed or declared again has none left to do.
// A record rather than a survey of the rows: the start check runs at every
// start of every workstation and the schema script in plain SQL, and a date
// column's zero dates are no one range of an index (a zero month or day of
// any year), so finding them reads every row of the largest tables; nor do
// rows show a stop inside the schema's run (an index not yet made). The
// record names only what a run of the program began, so the next run
// changes nothing else.
//
// It refuses before it changes anything: a table of the program's held under
// two spellings; and, when tables are to be renamed, a loading user who
// lacks a right that shows every view (SHOW VIEW), trigger (TRIGGER),
// stored routine (EXECUTE) or event (EVENT) with its text, on every server,
// whatever a release shows such a user; and a view, trigger, routine or
// event whose text names a table to be renamed (as the server compares
// names, letter by letter) or cannot be read.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}

namespace SchemaUpgrade {

// A program's table whose date columns are to be declared again.
struct DatedTable {
    QString name;          // in lower case
    QStringList columns;   // the date columns declared again, in their order
    QStringList zeroable;  // the date columns outside the primary key
    QString alter, update;
    qint64 rows = 0;   // as the catalogue estimates them
    qint64 bytes = 0;  // data and indexes
};

struct Survey {
    QList<QStringList> twoSpellings;  // the program's tables held twice, each's spellings
    QStringList toRename;             // as spelled, in the order of their lower case names
    QStringList rightsMissing;        // rights the rename needs that the user lacks
    QStringList naming;               // "view X", "trigger X", "procedure X", ...
    QStringList unreadable;           // the same, whose text the user is not shown
    QList<DatedTable> dated;  // also a table a stopped run left (an empty alter when declared)
    bool unfinished = false;  // a run stopped before its end: its record held
    bool refused() const {
        return !twoSpellings.isEmpty() || !rightsMissing.isEmpty() || !naming.isEmpty() ||
               !unreadable.isEmpty();
    }
    qint64 rows() const;
    qint64 bytes() const;
    qint64 largest() const;  // the bytes of the largest table to rebuild
};

// What the upgrade of the connection's database would do, read only.
// `schemaTables` are the schema's tables in lower case.
Survey Read(db::Connection& c, const QStringList& schemaTables);

// The operator's message for a refused upgrade, in Arabic (empty when none).
QString Refusal(const Survey& s, const QString& database);
// What the upgrade will take, in Arabic: the tables to rename and to
// rebuild, their rows and the free disk the server needs.
QString Cost(const Survey& s, const QString& database);

// Receives each step before it runs: its text, the steps done, the steps.
using Progress = std::function<void(const QString& text, int done, int total)>;

// Brings the database up to date as `s` says (a survey that is not refused),
// then runs `schema` (the schema's text) over it, its record kept until the
// end. The session's own settings are as they were afterwards.
void Run(db::Connection& c, const Survey& s, const QByteArray& schema,
         const Progress& progress = {});

// The command: `c` opened as the workstation's connection file and secrets
// say, the survey (a refusal shown, and the end), its cost shown and
// confirmed, the project's own backup of the whole database, the upgrade with
// its progress, and what was done. Returns the program's exit code.
int Command(db::Connection& c);

}  // namespace SchemaUpgrade
