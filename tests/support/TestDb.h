#pragma once
// The test suite's private MariaDB server (started by the CTest fixture) and
// fresh databases copied from the schema template.
#include <QDate>
#include <QString>
#include <memory>

#include "platform/Database.h"

namespace TestDb {

QString socketPath();
// An empty database with every table of the schema, as a copy of the
// template is made; returns its name. In a case (not initTestCase) it may be
// an earlier case's database of this program that no connection is on any
// more, put back first as it was made. Dropped when the test program ends
// (see dropAtExit); with QUORVINTALE_KEEP_TEST_DB set, none is handed twice.
QString freshDatabase();
// Drops `database` from the test server when this process ends normally
// (after main returns or exit()), whatever the tests' outcome, so that runs
// after runs leave the server as empty as they found it. With
// QUORVINTALE_KEEP_TEST_DB=1 in the environment every such database is kept
// instead, and its name printed on the standard error when the program ends,
// for looking at a failure with the stock client (scripts/testdb.sh says how
// to reach the server).
void dropAtExit(const QString& database);
// The environment variable that keeps the test databases.
inline constexpr char kKeepVariable[] = "QUORVINTALE_KEEP_TEST_DB";
// A connection to `database` (as the program opens it: latin1).
std::unique_ptr<db::Connection> connect(const QString& database);
// Opens `connection` on `database` of the test server (as the program opens
// it: latin1).
void open(db::Connection& connection, const QString& database);
// The rows of a select, each as its fields' texts joined by "|".
QStringList rows(db::Connection& connection, const QString& sql);
// The session of `connection` (its CONNECTION_ID()).
qint64 sessionId(db::Connection& connection);
// Waits until session `id` waits for a named lock (GET_LOCK), as `watcher`
// sees it; false when it did not within `limitMs` (the limit only ends a
// hang: a save that never asks for the lock).
bool waitUntilWaitingForLock(db::Connection& watcher, qint64 id, int limitMs = 20000);
// The rows `connection`'s session has read so far, through an index or the
// whole table (the server's read handlers next, prev and rnd_next): the
// difference over a statement tells how much of a table it read.
qint64 rowsRead(db::Connection& connection);
// The statements `connection`'s session has sent so far, this one counted
// (the server's Questions): the difference over an action, less one, is how
// many it sent.
qint64 statementsSent(db::Connection& connection);
// Runs the stock `mariadb` client on `database` with `sql` on standard input;
// returns its standard output (tab-separated, no column names). Fails the
// test on a non-zero exit. A process each call: for checks that need the stock
// client; set-up runs its SQL on a connection (db::Exec, SqlDump::Restore).
QByteArray client(const QString& database, const QByteArray& sql,
                  const QStringList& extraArgs = {});
// Every row of `tables` in `database`, as the stock client prints them: for
// comparing a hotel before and after an action that must change nothing.
QByteArray snapshot(const QString& database, const QStringList& tables);
// The business date the tests load the demo hotel on, so that their dates
// do not move with the day they run.
inline const QDate kDemoDay{2026, 12, 13};
// Loads the demo data into `database` (in-process, on a connection of its
// own), opening on business date `day`; an invalid day loads it as a newcomer
// does, on the server's date.
void loadDemo(const QString& database, const QDate& day = kDemoDay);

// The checkout the tests were built from (demo data, pictures), as CTest
// names it ($QUORVINTALE_SOURCE_DIR).
QString sourceDir();

}  // namespace TestDb
