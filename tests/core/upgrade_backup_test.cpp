#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "DatabaseImage.h"
#include "SchemaLoad.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/SchemaUpgrade.h"
#include "core/Secrets.h"
#include "platform/Database.h"
#include "platform/SqlDump.h"

// The way back from an upgrade: the backup the upgrade takes first, restored
// by the program's own restore (the backup window's), gives back the
// database exactly as it was before the upgrade, the hotel's own table and
// column named in Arabic, its views, trigger, procedure and event with it,
// over the upgraded database or into a new one the schema made; and the
// cost box says that backup's size as the file turns out.
class UpgradeBackupTest : public QObject {
    Q_OBJECT

    // The rights the README names for the upgrade, and for making again
    // views and routines in a restore.
    static QString rights() {
        return QString::fromLatin1(SchemaLoad::kUpgradeRights) +
               QStringLiteral(", CREATE VIEW, CREATE ROUTINE, ALTER ROUTINE");
    }

    // A workstation under `drives` whose connection file and secrets name
    // `database` and `user`.
    static void workstation(const QTemporaryDir& drives, const QString& database,
                            const SchemaLoad::User& user) {
        qputenv("QUORVINTALE_DRIVES", drives.path().toLocal8Bit());
        QVERIFY(QDir().mkpath(drives.path() + "/C/Hotel"));
        QFile file(drives.path() + "/C/Hotel/quorvintaleIP.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("localhost\n" + user.name().toLatin1() + "\nTempPC1\n\n\n\n" +
                   database.toLatin1() + "\n");
        file.close();
        QFile secrets(drives.path() + "/secrets.ini");
        QVERIFY(secrets.open(QIODevice::WriteOnly));
        secrets.write("[database]\npassword=" + user.password().toLatin1() + "\n");
        secrets.close();
        qputenv("QUORVINTALE_SECRETS", secrets.fileName().toLocal8Bit());
        Secrets::Reload();
    }

    static std::unique_ptr<db::Connection> connectAs(const QString& database,
                                                     const SchemaLoad::User& user) {
        auto c = std::make_unique<db::Connection>();
        c->Username = user.name();
        c->Password = user.password();
        c->Database = database;
        c->UnixSocket = TestDb::socketPath();
        c->CharSet = QStringLiteral("Latin1");
        c->Open();
        return c;
    }

  private slots:
    void goingBack_data() {
        QTest::addColumn<bool>("sameDatabase");
        QTest::newRow("over the upgraded database") << true;
        QTest::newRow("into a new database the schema made") << false;
    }
    void goingBack() {
        QFETCH(bool, sameDatabase);
        const QString hotel = SchemaLoad::carriedOverHotel();
        TestDb::client(hotel, "DROP VIEW `InHouse`; DROP TRIGGER `NewDaily_Total`;");
        const SchemaLoad::User user(hotel, rights());
        const SchemaLoad::Loaded own = SchemaLoad::load(
            hotel,
            "CREATE TABLE `سجل` (n INT AUTO_INCREMENT PRIMARY KEY, `الغرفة` VARCHAR(10),"
            " `متى` DATETIME NULL) DEFAULT CHARSET=latin1;\n"
            "INSERT INTO `سجل` (`الغرفة`, `متى`) SELECT seq, '2026-12-01 10:00:00' + INTERVAL seq"
            " MINUTE FROM seq_1_to_150000;\n"
            "CREATE TRIGGER `سجل_الحالات` AFTER UPDATE ON `Status` FOR EACH ROW"
            " INSERT INTO `سجل` (`الغرفة`) VALUES ('حالة');\n"
            "CREATE VIEW b_log AS SELECT n, `الغرفة` FROM `سجل`;\n"
            "CREATE VIEW a_log AS SELECT `الغرفة` FROM b_log;\n"
            "CREATE PROCEDURE `تنظيف`() DELETE FROM `سجل`;\n"
            "CREATE EVENT weekly ON SCHEDULE EVERY 1 WEEK STARTS '2030-01-01 00:00:00' DISABLE"
            " DO DELETE FROM `سجل`;\n",
            &user, {QStringLiteral("--default-character-set=utf8mb4")});
        QVERIFY2(own.exitCode == 0, own.err.constData());
        const QStringList before = DatabaseImage::Of(hotel);

        QTemporaryDir drives;
        workstation(drives, hotel, user);
        MessageRecorder boxes;
        db::Connection c;
        c.UnixSocket = TestDb::socketPath();
        QCOMPARE(SchemaUpgrade::Command(c), 0);
        c.Close();
        const QStringList files = QDir(drives.path() + "/C/PMSBackup").entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        const QString file = drives.path() + "/C/PMSBackup/" + files[0];

        // The size the cost box said against the file (some 5 MB): within a
        // fifth of it.
        const QRegularExpressionMatch said =
            QRegularExpression(QStringLiteral("نسخة احتياطية كاملة منها، نحو (\\d+) ميغابايت"))
                .match(boxes.records[0].text);
        QVERIFY2(said.hasMatch(), qPrintable(boxes.records[0].text));
        const double fileMb = double(QFileInfo(file).size()) / (1 << 20);
        const double saidMb = said.captured(1).toDouble();
        QVERIFY2(saidMb <= fileMb * 1.2 + 1 && saidMb >= fileMb * 0.8,
                 qPrintable(QStringLiteral("said %1 MB, the file %2 MB").arg(saidMb).arg(fileMb)));

        QString target = hotel;
        if (!sameDatabase) {
            target = TestDb::freshDatabase();
            TestDb::client(target, QStringLiteral("GRANT %1 ON `%2`.* TO '%3'@'localhost'")
                                       .arg(rights(), target, user.name())
                                       .toLatin1());
        }
        SqlDump::Restore(*connectAs(target, user), file);
        const QStringList differ = DatabaseImage::Differences(before, DatabaseImage::Of(target));
        QVERIFY2(differ.isEmpty(), qPrintable('\n' + differ.join('\n')));
    }
};

PMS_TEST_MAIN(UpgradeBackupTest)
#include "upgrade_backup_test.moc"
