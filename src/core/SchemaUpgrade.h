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
// names, letter by letter) or cannot be read, in the database or in any
// other database of the server the user may see (there it names the table
// with its database: `hotel`.`TenantD`; a database the user may not see is
// not looked at). Rights count held directly, on every database or through
// a role the session has enabled; on a MySQL server with partial revokes a
// right held on every database only is refused, since a revoke on this
// database would not show. It refuses as well, on every server, a trigger
// that runs when a table's dates become NULL (an UPDATE trigger on such a
// table: a hotel's audit row, a stamp rewritten, a refusal midway), and a
// user without TRIGGER, who would not see one; and another session on the
// database (`Sessions`, as far as the user may see them: every user's with
// PROCESS, else its own), for its statements would wait for that session's
// transaction and every desk's after them.
//
// The command's own statements wait kLockWaitSeconds for a table another
// session holds, then stop with the table and the sessions named; the
// statement that waited changed nothing. A cancel stops it at the next
// step (Cancelled): in the backup, before the rename or between two
// tables. What was done stays, and the next run finishes it.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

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

// Another session on the database, as the server lists it.
struct Session {
    qint64 id = 0;
    QString user, host;
    QString info;  // the statement it runs, empty when it waits for one
};

struct Survey {
    QList<QStringList> twoSpellings;  // the program's tables held twice, each's spellings
    QStringList toRename;             // as spelled, in the order of their lower case names
    QStringList rightsMissing;        // rights the upgrade needs that the user lacks
    QStringList naming;       // "view X", "trigger X", "procedure X", ... ("view db.X" elsewhere)
    QStringList unreadable;   // the same, whose text the user is not shown
    QList<DatedTable> dated;  // also a table a stopped run left (an empty alter when declared)
    bool unfinished = false;  // a run stopped before its end: its record held
    QStringList firing;       // "table.trigger": an UPDATE trigger on a table whose dates change
    QStringList globalOnly;   // rights held on every database only, partial revokes on
    QList<Session> sessions;  // other sessions on the database (Sessions; Read leaves it empty)
    bool refused() const {
        return !twoSpellings.isEmpty() || !rightsMissing.isEmpty() || !naming.isEmpty() ||
               !unreadable.isEmpty() || !firing.isEmpty() || !globalOnly.isEmpty() ||
               !sessions.isEmpty();
    }
    qint64 rows() const;
    qint64 bytes() const;
    qint64 largest() const;  // the bytes of the largest table to rebuild
};

// What the upgrade of the connection's database would do, read only.
// `schemaTables` are the schema's tables in lower case.
Survey Read(db::Connection& c, const QStringList& schemaTables);

// The other sessions on the connection's database that its user may see.
QList<Session> Sessions(db::Connection& c);

// How long the command's statements wait for a table another session holds.
inline constexpr int kLockWaitSeconds = 10;

// Thrown by the command's progress when the operator cancelled, at a step
// where the upgrade may stop.
class Cancelled : public std::runtime_error {
  public:
    Cancelled() : std::runtime_error("cancelled") {}
};

// The operator's message for a refused upgrade, in Arabic (empty when none).
QString Refusal(const Survey& s, const QString& database);
// Where the command stopped on an error: the upgrade's step under way (empty
// while the backup is written), the tables it takes, the backup once
// written, and the other sessions on the database then.
struct Stop {
    QString step;
    QStringList tables;
    QString backup;
    QList<Session> sessions;
};
// Why the command stopped and what to do, in Arabic (a wait for a table
// another session holds naming the table and the sessions, the server gone,
// any other error), the error's own words last, kept whole.
QString Stopped(const std::exception& e, const QString& database, const Stop& at);

// The backup taken before the upgrade: where it goes and what it will be.
struct Backup {
    QString file;         // as the program names it
    qint64 bytes = 0;     // about the file's size (SqlDump::Survey)
    qint64 free = -1;     // the free disk where it goes; -1 unknown
    QStringList notHeld;  // the objects the user is not shown, so not in it
};

// What the upgrade will take, in Arabic: the backup (its size, its file, the
// free disk there, what it cannot hold), the tables to rename, and the tables
// to rebuild, each with its rows and size, and the free disk the server needs
// (the largest of them again).
QString Cost(const Survey& s, const QString& database, const Backup& backup);

// Receives each step before it runs: its text, the steps done, the steps.
using Progress = std::function<void(const QString& text, int done, int total)>;

// Brings the database up to date as `s` says (a survey that is not refused),
// then runs `schema` (the schema's text) over it, its record kept until the
// end. The session's own settings are as they were afterwards.
void Run(db::Connection& c, const Survey& s, const QByteArray& schema,
         const Progress& progress = {});

// The command: `c` opened as the workstation's connection file and secrets
// say, the survey and the other sessions (a refusal shown, and the end), its
// cost shown and confirmed, the project's own backup of the whole database,
// the sessions again, the upgrade with its progress (a window from its first
// step, whose cancel stops it), and what was done, or where and why it
// stopped; with nothing to rename or rebuild, the schema only, without a
// question or a backup, and the database said up to date. Returns the
// program's exit code: 0 once the upgrade is done.
int Command(db::Connection& c);

}  // namespace SchemaUpgrade
