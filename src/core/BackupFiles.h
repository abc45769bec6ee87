#pragma once
// The dump files of the backup window and of the close with backup: which
// tables they hold, where they go and how they are named, and the two runs.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}

namespace BackupFiles {

// The tables the backup window dumps, in dump order.
const QStringList& BackupTables();
// The close with backup's tables: the backup window's and the workstations'
// scratch tables and the operation log.
QStringList CloseTables();
// The listed tables the connection's database holds, in list order.
QStringList PresentTables(db::Connection& c, const QStringList& listed);

// "ddMMyyyyHHmm".
QString Stamp(const QDateTime& at);
// folder + "\" + hotel name + word + stamp + ".sql" (program paths).
QString FileName(const QString& folder, const QString& hotelEName, const QString& word,
                 const QDateTime& at);
// Creates the folder (its last level only) when it is missing.
void MakeFolder(const QString& folder);
// "D:\<leaf>" when D: is writable, else "E:\<leaf>" when E: is, else "C:\<leaf>".
QString DriveFolder(const QString& leaf);

// What a run shows while it works.
struct Feedback {
    std::function<void(int percent)> progress;  // per file, 0 to 100
    std::function<void(bool busy)> busy;        // the button off while a dump runs
};

// The backup window's press: the drive copy first, then the Documents, local
// application-data and `boxFolder` copies ("ZKWdump" files). A failing dump
// raises its error; files written before it stay. Returns the files written.
QStringList RunBackup(db::Connection& c, const QString& hotelEName, const QString& boxFolder,
                      const Feedback& feedback = {});

// Whether this workstation has made its close dumps today for `database`.
bool ClosedToday(db::Connection& c, const QString& pcName, const QString& database);

// The close with backup's dumps (the drive copy, then the Documents and local
// application-data "Backup" copies) and, once all three are written, the
// guard row. Does nothing when ClosedToday. Returns the files written.
QStringList RunCloseBackup(db::Connection& c, const QString& hotelEName, const QString& pcName,
                           const QString& user, const QString& database,
                           const Feedback& feedback = {});

}  // namespace BackupFiles
