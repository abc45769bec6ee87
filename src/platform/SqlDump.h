#pragma once
// Database backups as SQL scripts, and running such scripts back.
//
// A backup is a byte-exact latin1 script: text columns carry the stored
// Windows-1256 bytes unchanged, binary columns are written in hex. For every
// table it drops the table, creates it as SHOW CREATE TABLE gives it and
// inserts the rows with multi-row INSERTs that name their columns. The stock
// client loads it: mariadb --default-character-set=latin1 <database> < file.
//
// Restore runs a script statement by statement on the connection: ours, or one
// written by mariadb-dump --default-character-set=latin1. The connection's
// session settings (character set, SQL mode, key checks, time zone, current
// database) are the same afterwards as before, also when a statement fails.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Database.h"

namespace SqlDump {

// Receives the share of the work done, 0 to 100; 100 comes last, once.
using Progress = std::function<void(int percent)>;

// Writes the connection's current database to `filePath` (replaced as a
// whole, and only when the dump succeeds). `tables` names the tables to dump
// in that order; empty means every base table. Database errors raise
// db::Error, file errors std::runtime_error.
void Backup(db::Connection& connection, const QString& filePath, const QStringList& tables = {},
            const Progress& progress = {});

// Runs the script in `filePath` on the connection. Statements run before a
// failing one stay done.
void Restore(db::Connection& connection, const QString& filePath, const Progress& progress = {});
// Runs the script `script` on the connection, as Restore runs a file's.
void Run(db::Connection& connection, const QByteArray& script, const Progress& progress = {});

// The statements of a script, without their delimiters and without comments;
// executable comments (/*!40101 ... */, /*M!100100 ... */) are kept, since the
// server runs them. "DELIMITER xx" lines change the delimiter.
QList<QByteArray> Statements(const QByteArray& script);

}  // namespace SqlDump
