// A generated hotel with a year of history survives the trip through the
// program's backup into the stock client, and through the stock dump program
// into the program's restore: every table comes back with every row.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "BigHotel.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/SqlDump.h"

namespace {

// Every base table of `database` with its row count and checksum, one line
// each ("table rows checksum"), in name order.
QStringList TableSums(const QString& database) {
    const QStringList tables =
        QString::fromLatin1(TestDb::client(database,
                                           "SELECT TABLE_NAME FROM "
                                           "information_schema.TABLES WHERE "
                                           "TABLE_SCHEMA=DATABASE() AND "
                                           "TABLE_TYPE='BASE TABLE' ORDER BY 1"))
            .split('\n', Qt::SkipEmptyParts);
    QStringList sums;
    for (const QString& t : tables) {
        const QByteArray sql = "SELECT COUNT(*) FROM `" + t.toLatin1() + "`; CHECKSUM TABLE `" +
                               t.toLatin1() + "` EXTENDED;";
        const QStringList out =
            QString::fromLatin1(TestDb::client(database, sql)).split('\n', Qt::SkipEmptyParts);
        sums << t + " " + out.value(0) + " " + out.value(1).section('\t', 1);
    }
    return sums;
}

}  // namespace

class BackupRoundTripTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    std::unique_ptr<db::Connection> conn;
    QTemporaryDir dir;
    QString source;
    QStringList sourceSums;

    QString emptyDatabase(const QString& suffix) {
        const QString name = source + suffix;
        conn->ExecSQL("CREATE DATABASE `" + name + "`");
        TestDb::dropAtExit(name);
        return name;
    }
    // The same tables, rows and checksums as the generated hotel.
    void compareWithSource(const QString& copy) {
        const QStringList sums = TableSums(copy);
        QCOMPARE(sums.size(), sourceSums.size());
        for (int i = 0; i < sums.size(); ++i) QCOMPARE(sums[i], sourceSums[i]);
    }

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        source = TestDb::freshDatabase();
        TestDb::loadDemo(source);
        conn = TestDb::connect(source);
        BigHotel::Plan plan;
        plan.rooms = 20;
        plan.days = 365;
        plan.seed = 11;
        plan.businessDate = QDate(2025, 3, 10);
        const BigHotel::Totals totals = BigHotel::Generate(*conn, plan);
        qInfo("generated hotel: %lld departed stays, %lld history lines, %lld in house",
              totals.departedStays, totals.historyLines, totals.inHouseStays);
        QVERIFY(totals.departedStays > 1000);
        sourceSums = TableSums(source);
        QVERIFY(!sourceSums.isEmpty());
    }

    // The program's backup, loaded by the stock client into a fresh database.
    void programBackupLoadsInStockClient() {
        const QString file = dir.filePath("program.sql");
        SqlDump::Backup(*conn, file);
        const QString copy = emptyDatabase("_a");
        QFile script(file);
        QVERIFY(script.open(QIODevice::ReadOnly));
        TestDb::client(copy, script.readAll(), {"--default-character-set=latin1"});
        compareWithSource(copy);
    }

    // The stock dump program's script, run back by the program's restore.
    void stockDumpRestoresThroughProgram() {
        const QString file = dir.filePath("stock.sql");
        QProcess dump;
        dump.setStandardOutputFile(file);
        dump.start("mariadb-dump", {"--no-defaults", "-S", TestDb::socketPath(), "-uroot",
                                    "--default-character-set=latin1", source});
        QVERIFY(dump.waitForFinished(120000));
        QCOMPARE(dump.exitCode(), 0);
        const QString copy = emptyDatabase("_b");
        auto target = TestDb::connect(copy);
        SqlDump::Restore(*target, file);
        compareWithSource(copy);
    }
};

PMS_TEST_MAIN(BackupRoundTripTest)
#include "backup_roundtrip_test.moc"
