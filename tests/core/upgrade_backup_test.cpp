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
        SchemaLoad::PointWorkstation(drives.path(), database, user);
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
    // The cost box, whole: the backup's size, file and the free disk there
    // (short of the backup, or not known), what the backup cannot hold, the
    // tables to rename, and each table to rebuild with its rows and size,
    // their total, and the largest, which the server needs free again.
    void costBox_data() {
        QTest::addColumn<SchemaUpgrade::Survey>("survey");
        QTest::addColumn<SchemaUpgrade::Backup>("backup");
        QTest::addColumn<QString>("text");
        const QString head = QStringLiteral(
            "تحديث قاعدة البيانات «hotel» لهذا الإصدار من البرنامج:\n"
            "تؤخذ أولاً نسخة احتياطية كاملة منها، نحو 43 ميغابايت، في الملف "
            "\u2066D:\\PMSBackup\\hotelUpgrade171220260900.sql\u2069\n");
        const QString file = QStringLiteral("D:\\PMSBackup\\hotelUpgrade171220260900.sql");
        const qint64 mb = 1 << 20;
        SchemaUpgrade::Survey both;
        both.toRename = QStringList{"NewDaily", "Rooms"};
        SchemaUpgrade::DatedTable history;
        history.name = "newdaily";
        history.rows = 1310000;
        history.bytes = 120 * mb;
        SchemaUpgrade::DatedTable guests;
        guests.name = "tenantd";
        guests.rows = 24000;
        guests.bytes = 9 * mb;
        both.dated = {guests, history};
        QTest::newRow("rename and rebuild, the disk enough")
            << both << SchemaUpgrade::Backup{file, 43 * mb - 5, 500 * mb, {}}
            << head + QStringLiteral(
                          "والمساحة الفارغة هناك 500 ميغابايت.\n"
                          "يُعاد تسمية جدولان بحروف صغيرة: NewDaily، Rooms.\n"
                          "يُعاد بناء جدولان لتقبل تواريخها الفراغ: newdaily (نحو 1310000 صف، 120 "
                          "ميغابايت)، tenantd (نحو 24000 صف، 9.0 ميغابايت)؛ فيها معاً نحو "
                          "1334000 صف و129 ميغابايت، ويحتاج خادم قاعدة البيانات مساحة فارغة "
                          "لا تقل عن 120 ميغابايت (حجم أكبرها) أثناء ذلك. قد يستغرق ذلك دقائق في "
                          "فندق كبير، ولا يعمل البرنامج على قاعدة البيانات حتى ينتهي.\n"
                          "هل تريد المتابعة؟");
        SchemaUpgrade::Survey renameOnly;
        renameOnly.toRename = QStringList{"Rooms"};
        QTest::newRow("the disk short, objects not shown")
            << renameOnly
            << SchemaUpgrade::Backup{file,
                                     43 * mb,
                                     40 * mb,
                                     {QStringLiteral("الإجراء p"), QStringLiteral("الحدث e")}}
            << head + QStringLiteral(
                          "والمساحة الفارغة هناك 40 ميغابايت، ولا تكفيها.\n"
                          "لا يرى مستخدم قاعدة البيانات نص ما يلي، فلا تحمله النسخة: الإجراء p، "
                          "الحدث e.\n"
                          "يُعاد تسمية جدول واحد بحروف صغيرة: Rooms.\n"
                          "هل تريد المتابعة؟");
        QTest::newRow("the free disk not known")
            << renameOnly << SchemaUpgrade::Backup{file, 43 * mb, -1, {}}
            << head + QStringLiteral(
                          "يُعاد تسمية جدول واحد بحروف صغيرة: Rooms.\n"
                          "هل تريد المتابعة؟");
    }
    void costBox() {
        QFETCH(SchemaUpgrade::Survey, survey);
        QFETCH(SchemaUpgrade::Backup, backup);
        QFETCH(QString, text);
        const QString said = SchemaUpgrade::Cost(survey, QStringLiteral("hotel"), backup);
        QVERIFY2(said == text, qPrintable(said + QStringLiteral("\n-- expected --\n") + text));
    }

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
            // tablecase: as spelled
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
            QRegularExpression(QStringLiteral("نسخة احتياطية كاملة منها، نحو ([\\d.]+) ميغابايت"))
                .match(boxes.records[0].text);
        QVERIFY2(said.hasMatch(), qPrintable(boxes.records[0].text));
        const double fileMb = double(QFileInfo(file).size()) / (1 << 20);
        const double saidMb = said.captured(1).toDouble();
        QVERIFY2(saidMb <= fileMb * 1.2 && saidMb >= fileMb * 0.8,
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

    // Run again on a database it brought up to date (a table of the schema
    // dropped meanwhile), it asks nothing and takes no backup: the schema
    // makes the table again, and the box says the database is up to date.
    void upToDateTakesNoBackup() {
        const QString hotel = SchemaLoad::upgradedCarriedOverHotel();
        const QStringList before = DatabaseImage::Of(hotel);
        TestDb::client(hotel, "DROP TABLE backups");
        const SchemaLoad::User user(hotel, rights());
        QTemporaryDir drives;
        workstation(drives, hotel, user);
        MessageRecorder boxes;
        boxes.fallbackQuestion = MsgResult::No;
        db::Connection c;
        c.UnixSocket = TestDb::socketPath();
        QCOMPARE(SchemaUpgrade::Command(c), 0);
        QCOMPARE(boxes.records.size(), 1);
        QCOMPARE(int(boxes.records[0].icon), int(MsgIcon::Information));
        QCOMPARE(boxes.records[0].text,
                 QStringLiteral("قاعدة البيانات «%1» محدَّثة لهذا الإصدار من البرنامج: لا جدول "
                                "فيها يُعاد تسميته أو بناؤه، فلم تؤخذ لها نسخة احتياطية.")
                     .arg(hotel));
        QCOMPARE(QDir(drives.path() + "/C/PMSBackup").entryList(QDir::Files), QStringList());
        const QStringList differ = DatabaseImage::Differences(before, DatabaseImage::Of(hotel));
        QVERIFY2(differ.isEmpty(), qPrintable('\n' + differ.join('\n')));
    }
};

Q_DECLARE_METATYPE(SchemaUpgrade::Survey)
Q_DECLARE_METATYPE(SchemaUpgrade::Backup)

PMS_TEST_MAIN(UpgradeBackupTest)
#include "upgrade_backup_test.moc"
