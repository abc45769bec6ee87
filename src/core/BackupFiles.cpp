/*
 * Dumps the hotel's database tables to several SQL files, either on request or once a day per
 * workstation and database when closing. Both runs first cut a fixed table list down to the tables
 * the database really holds, then create the target folders, build time-stamped names and write
 * the same tables to each target in turn. Paths are built in the program's own "C:\..." form and
 * pass through Paths::Local just before the disk is touched. An error from a dump leaves the run
 * at once, so the close run then adds no row to the backups table and can be repeated.
 */
#include "core/BackupFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/SqlDump.h"

namespace BackupFiles {

namespace {

// Turns the button off for one dump and on again, also when it fails.
struct Busy {
    // A reference, not a copy: the Feedback must outlive this object. Both runs meet this, since
    // their caller's Feedback lasts for the whole call.
    const Feedback& f;
    explicit Busy(const Feedback& feedback) : f(feedback) {
        // An empty function is skipped, because calling an empty std::function throws; the default
        // Feedback of both runs has neither function set.
        if (f.busy) f.busy(true);
    }
    ~Busy() {
        if (f.busy) f.busy(false);
    }
};

// Takes a program path and converts it here, so callers keep the unconverted path for the list
// they return.
void Dump(db::Connection& c, const QString& file, const QStringList& tables, const Feedback& f) {
    SqlDump::Backup(c, Paths::Local(file), tables, f.progress);
}

// Adds the separator itself, so the folder must come without a trailing one: "D:" and "PMSBackup"
// give "D:\PMSBackup".
QString Join(const QString& folder, const QString& leaf) {
    return folder + QLatin1Char('\\') + leaf;
}

}  // namespace

const QStringList& BackupTables() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A name the database lacks does no harm here, as the runs pass the list through
    // PresentTables first.
    static const QStringList tables = {"accno",
                                       "addcutsreceipt",
                                       "agency_info",
                                       "all_service",
                                       "analysisid",
                                       "board",
                                       "cafeno",
                                       "cancel_recet",
                                       "cashsp",
                                       "changes",
                                       "dailyrate",
                                       "dailyreserv",
                                       "details",
                                       "excludeforbsrvs",
                                       "extnames",
                                       "forbiddensrvs",
                                       "found",
                                       "immediate",
                                       "info",
                                       "invdetails",
                                       "invno",
                                       "invoces",
                                       "jobs",
                                       "vorsteln",
                                       "list",
                                       "maintrequest",
                                       "maintsn",
                                       "mastersp",
                                       "minibarno",
                                       "mmovement",
                                       "moneytrans",
                                       "mosadaka",
                                       "motalabat",
                                       "movement",
                                       "movetemp",
                                       "naflag",
                                       "nations",
                                       "newdaily",
                                       "openmove",
                                       "paidout",
                                       "pbxbackup",
                                       "pbxconfig",
                                       "pbxdaily",
                                       "pbxextnames",
                                       "pbxhistory",
                                       "pbxlocalnames",
                                       "pbxprices",
                                       "pccatagoryid",
                                       "pcmovement",
                                       "pcnames",
                                       "personinfo",
                                       "places",
                                       "portfolio",
                                       "price",
                                       "prohibted",
                                       "prohservice",
                                       "receipt",
                                       "receiptno",
                                       "reminder",
                                       "reqno",
                                       "requests",
                                       "reserve",
                                       "reservesn",
                                       "resturantno",
                                       "returnno",
                                       "rights",
                                       "rightsnew",
                                       "rnotessn",
                                       "roombalance",
                                       "roombalanceca",
                                       "roomcatag",
                                       "roomitems",
                                       "roomnotes",
                                       "rooms",
                                       "rtypes",
                                       "service",
                                       "shiftdetails",
                                       "shifts",
                                       "specialprice",
                                       "staffd",
                                       "statid",
                                       "status",
                                       "telbook",
                                       "telcatagory",
                                       "teledaily",
                                       "telephone",
                                       "temp",
                                       "temp_service",
                                       "tempall",
                                       "tempallcomp",
                                       "tempdailyst",
                                       "tempdailyst2",
                                       "tempdailystnew",
                                       "tempdata",
                                       "tempfees",
                                       "tempmotalabat",
                                       "tempnetcharge",
                                       "temprequest",
                                       "tempritems",
                                       "tenantd",
                                       "tnames",
                                       "trans",
                                       "trans_receipt",
                                       "trans_return",
                                       "transinvdetails",
                                       "transnewdaily",
                                       "vouchers",
                                       "waiters",
                                       "xchange",
                                       "dailystatementnew",
                                       "dailystatementnewilmestra"};
    return tables;
}

QStringList CloseTables() {
    // Works on a copy, so the shared list stays as it is. The loops add mastertemppc1 to
    // mastertemppc15 and pospc1 to pospc6; with traceop that makes 22 names after the backup
    // window's tables.
    QStringList tables = BackupTables();
    for (int n = 1; n <= 15; ++n) tables << QStringLiteral("mastertemppc%1").arg(n);
    for (int n = 1; n <= 6; ++n) tables << QStringLiteral("pospc%1").arg(n);
    tables << QStringLiteral("traceop");
    return tables;
}

// Reads the names of the current database's tables into a set and keeps the listed names found
// there. Views are left out by the BASE TABLE condition. Tables that exist but are not listed are
// not added, so a new table has to be entered in the lists above to be dumped.
QStringList PresentTables(db::Connection& c, const QStringList& listed) {
    db::Query q(&c);
    db::Prepare(q, QStringLiteral("Select table_name as t From information_schema.tables "
                                  "Where table_schema = database() and table_type = 'BASE TABLE'"));
    q.Open();
    // Names are compared in lower case on both sides, because a server may report them in another
    // case than the list. The result keeps the list's spelling: a server table "Rooms" lets the
    // listed "rooms" through as "rooms".
    QSet<QString> present;
    for (q.First(); !q.Eof(); q.Next())
        present.insert(q.FieldByName(QStringLiteral("t")).AsString().toLower());
    q.Close();
    QStringList kept;
    for (const QString& t : listed)
        if (present.contains(t.toLower())) kept << t;
    return kept;
}

// Day first and down to the minute: 5 March 2024 at 14:07 gives "050320241407". Names therefore do
// not sort by date, and two stamps taken within one minute are equal.
QString Stamp(const QDateTime& at) {
    return at.toString(QStringLiteral("ddMMyyyyHHmm"));
}

// With folder "D:\PMSBackup", hotel name "Palm", word "ZKWdump" and the stamp above, the result is
// "D:\PMSBackup\PalmZKWdump050320241407.sql". The three middle parts are joined without
// separators, and the hotel name goes in unchanged, so it must be fit for a file name.
QString FileName(const QString& folder, const QString& hotelEName, const QString& word,
                 const QDateTime& at) {
    return Join(folder, hotelEName + word + Stamp(at) + QStringLiteral(".sql"));
}

void MakeFolder(const QString& folder) {
    const QString local = Paths::Local(folder);
    // Only the last level: a folder whose parent is missing stays missing and
    // the dump into it fails.
    if (!QFileInfo::exists(local)) QDir().mkdir(local);
}

// Tries D: before E: and takes the first writable one. C: is the last resort and is not tested, so
// a problem there shows up when the dump is written.
QString DriveFolder(const QString& leaf) {
    for (const char* drive : {"D:", "E:"})
        if (Paths::DriveWritable(QString::fromLatin1(drive)))
            return Join(QString::fromLatin1(drive), leaf);
    return Join(QStringLiteral("C:"), leaf);
}

// Writes four copies, one after another. The list of files reaches the caller only when all four
// succeed; an error on the third, say, leaves two files on disk but returns no list.
QStringList RunBackup(db::Connection& c, const QString& hotelEName, const QString& boxFolder,
                      const Feedback& feedback) {
    const QString word = QStringLiteral("ZKWdump");
    // Worked out once, so that the four copies are made from the same table list.
    const QStringList tables = PresentTables(c, BackupTables());
    QStringList written;

    const QString documents = Join(Paths::DocumentsFolder(), QStringLiteral("PMSBackup"));
    MakeFolder(documents);
    // These two names are fixed before the first dump starts, while the box copy's name is made
    // after it. A long first dump can thus give the box file a later minute than the others.
    const QString documentsFile = FileName(documents, hotelEName, word, Clock::Now());
    const QString appData = Join(Paths::LocalAppDataFolder(), QStringLiteral("PMSBackup"));
    MakeFolder(appData);
    const QString appDataFile = FileName(appData, hotelEName, word, Clock::Now());

    const QString drive = DriveFolder(QStringLiteral("PMSBackup"));
    MakeFolder(drive);
    const QString driveFile = FileName(drive, hotelEName, word, Clock::Now());
    {
        // The inner block ends this Busy right after the drive copy, so the button comes back on
        // for a moment before the second Busy turns it off for the remaining three copies.
        Busy b(feedback);
        Dump(c, driveFile, tables, feedback);
        written << driveFile;
    }

    // Reached after the drive copy is complete, so trouble with the box folder cannot cost the
    // user that first file.
    MakeFolder(boxFolder);
    const QString boxFile = FileName(boxFolder, hotelEName, word, Clock::Now());
    Busy b(feedback);
    for (const QString& file : {documentsFile, appDataFile, boxFile}) {
        Dump(c, file, tables, feedback);
        written << file;
    }
    return written;
}

// Looks for the row that RunCloseBackup inserts at its end. Workstation, day and database must all
// match, so another workstation, or the same one on another database, still makes its own dumps
// that day.
bool ClosedToday(db::Connection& c, const QString& pcName, const QString& database) {
    return db::Exists(
        c,
        QStringLiteral(
            "Select sn from backups where  Pcname= :x1 and  xdate= :x2 and xdatabase= :x3"),
        {{QStringLiteral("x1"), pcName},
         {QStringLiteral("x2"), Clock::Today()},
         {QStringLiteral("x3"), database}});
}

// An empty result means the dumps were already made today; a completed run returns three paths.
// The order is fixed: check the guard, prepare folders and names, dump, and insert the guard row
// last.
QStringList RunCloseBackup(db::Connection& c, const QString& hotelEName, const QString& pcName,
                           const QString& user, const QString& database, const Feedback& feedback) {
    if (ClosedToday(c, pcName, database)) return {};
    const QStringList tables = PresentTables(c, CloseTables());
    const QString word = QStringLiteral("PMSdump");

    const QString documents = Join(Paths::DocumentsFolder(), QStringLiteral("Backup"));
    MakeFolder(documents);
    const QString documentsFile = FileName(documents, hotelEName, word, Clock::Now());
    const QString appData = Join(Paths::LocalAppDataFolder(), QStringLiteral("Backup"));
    MakeFolder(appData);
    const QString appDataFile = FileName(appData, hotelEName, word, Clock::Now());

    QString driveFile;
    // The choice of drive also decides the names: D: gets the folder ZKWBackup and the word
    // "ZKWdump", while E: and C: get PMSBackup and "PMSdump". That is why DriveFolder, which uses
    // one folder name for every drive, does not serve here.
    if (Paths::DriveWritable(QStringLiteral("D:"))) {
        MakeFolder(QStringLiteral("D:\\ZKWBackup"));
        driveFile = FileName(QStringLiteral("D:\\ZKWBackup"), hotelEName, QStringLiteral("ZKWdump"),
                             Clock::Now());
    } else {
        const QString folder = Paths::DriveWritable(QStringLiteral("E:"))
                                   ? QStringLiteral("E:\\PMSBackup")
                                   : QStringLiteral("C:\\PMSBackup");
        MakeFolder(folder);
        driveFile = FileName(folder, hotelEName, word, Clock::Now());
    }

    QStringList written;
    // Lives until the function returns, so the button stays off through the three dumps and the
    // guard insert, and comes on again if one of them throws.
    Busy b(feedback);
    for (const QString& file : {driveFile, documentsFile, appDataFile}) {
        Dump(c, file, tables, feedback);
        written << file;
    }
    // The guard row only once every dump is written: a failed run can be
    // made again the same day.
    db::Exec(c,
             QStringLiteral("insert into backups (PcName, xdate, opid, xdatabase) values (:x1, "
                            ":x2, :x3, :x4)"),
             {{QStringLiteral("x1"), pcName},
              {QStringLiteral("x2"), Clock::Today()},
              {QStringLiteral("x3"), user},
              {QStringLiteral("x4"), database}});
    return written;
}

}  // namespace BackupFiles
