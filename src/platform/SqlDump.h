#pragma once
// Database backups as SQL scripts, and running such scripts back.
//
// A backup of listed tables is a byte-exact latin1 script: text columns carry
// the stored Windows-1256 bytes unchanged, binary columns are written in hex.
// For every table it drops the table, creates it as SHOW CREATE TABLE gives
// it and inserts the rows with multi-row INSERTs that name their columns. The
// stock client loads it: mariadb --default-character-set=latin1 <db> < file.
//
// A backup of the whole database is written in utf8mb4, so that a table or
// column named in any script keeps its name, and a latin1 column's stored
// bytes come back as they were (the server's latin1 maps every byte to a
// character of its own). After the tables and their rows it holds the views
// (each first made as a placeholder of its columns, so that a view may read
// another), the triggers (each table's in the order they fire), the stored
// routines and the events the user is shown, each made in its own character
// set, SQL mode and (an event) time zone. A DEFINER clause is kept when it
// names the user who takes the backup, else left out: such an object comes
// back defined by the user who restores it. Its first line marks it, and the
// program's restore of it first empties the database (its events, routines,
// views and tables), so that the database ends as it was, whatever letter
// case its tables' names had. The stock client loads it into an empty
// database.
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
// in that order; empty means the whole database. Database errors raise
// db::Error, file errors std::runtime_error.
void Backup(db::Connection& connection, const QString& filePath, const QStringList& tables = {},
            const Progress& progress = {});

// What a backup of the whole database of the connection will be.
struct Whole {
    qint64 bytes = 0;     // about the file's size: each table's first rows in the script,
                          // times its rows as the catalogue estimates them
    QStringList notHeld;  // the objects the user is not shown, in Arabic ("العرض X")
};
Whole Survey(db::Connection& connection);

// Runs the script in `filePath` on the connection. Statements run before a
// failing one stay done. Returns whether the script was a backup of the whole
// database.
bool Restore(db::Connection& connection, const QString& filePath, const Progress& progress = {});
// Runs the script `script` on the connection, as Restore runs a file's.
void Run(db::Connection& connection, const QByteArray& script, const Progress& progress = {});

// The statements of a script, without their delimiters and without comments;
// executable comments (/*!40101 ... */, /*M!100100 ... */) are kept, since the
// server runs them. "DELIMITER xx" lines change the delimiter.
QList<QByteArray> Statements(const QByteArray& script);

}  // namespace SqlDump
