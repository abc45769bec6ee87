#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "SchemaLoad.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/SchemaUpgrade.h"
#include "core/Secrets.h"
#include "core/ServerCheck.h"
#include "platform/Database.h"
#include "platform/ProgressWindow.h"

// The program started with --upgrade on a workstation whose connection file
// names the carried-over hotel (its view and trigger dropped, as the README
// tells the hotel, or left): what it will take is asked first; on a yes the
// whole database is written to a backup before anything changes, then the
// upgrade runs with its progress and says what it did; a no, or a refusal
// (the view left, on a server that renames), changes nothing and writes no
// backup.
class UpgradeCommandTest : public QObject {
    Q_OBJECT

    static QStringList structure(const QString& database) {
        return QString::fromLatin1(
                   TestDb::client(database,
                                  "SELECT CONCAT_WS(' ', table_name, column_name, column_type, "
                                  "is_nullable, IFNULL(column_default, '-')) FROM "
                                  "information_schema.columns WHERE table_schema = DATABASE() "
                                  "ORDER BY 1"))
            .split('\n', Qt::SkipEmptyParts);
    }

  private slots:
    void theCommand_data() {
        QTest::addColumn<bool>("viewLeft");  // the hotel's view not dropped
        QTest::addColumn<bool>("yes");       // the answer to what it will take
        QTest::newRow("confirmed") << false << true;
        QTest::newRow("declined") << false << false;
        QTest::newRow("refused") << true << true;
    }
    void theCommand() {
        QFETCH(bool, viewLeft);
        QFETCH(bool, yes);
        const QString hotel = SchemaLoad::carriedOverHotel();
        TestDb::client(hotel, viewLeft ? "DROP TRIGGER `NewDaily_Total`;"
                                       : "DROP VIEW `InHouse`; DROP TRIGGER `NewDaily_Total`;");
        const SchemaLoad::User user(hotel, QString::fromLatin1(SchemaLoad::kUpgradeRights));
        QTemporaryDir drives;
        SchemaLoad::PointWorkstation(drives.path(), hotel, user);

        const QStringList before = structure(hotel);
        MessageRecorder boxes;
        boxes.fallbackQuestion = yes ? MsgResult::Yes : MsgResult::No;
        QStringList steps;
        ProgressWindow::setHandler([&](const ProgressWindow::StepRecord& r) {
            if (!r.text.isEmpty() && !steps.contains(r.text)) steps << r.text;
            return true;
        });
        db::Connection c;
        c.UnixSocket = TestDb::socketPath();
        const int exit = SchemaUpgrade::Command(c);
        ProgressWindow::setHandler({});
        const QStringList backups = QDir(drives.path() + "/C/PMSBackup").entryList(QDir::Files);

        // A server that keeps every name in lower case renames nothing: the
        // view breaks nothing there.
        const bool refused =
            viewLeft &&
            TestDb::client("pms_template", "SELECT @@lower_case_table_names").trimmed() == "0";
        if (refused || !yes) {
            QCOMPARE(exit, 1);
            QCOMPARE(boxes.records.size(), 1);
            QCOMPARE(int(boxes.records[0].icon),
                     int(refused ? MsgIcon::Error : MsgIcon::Confirmation));
            if (refused)
                QVERIFY2(boxes.last().contains(QStringLiteral("عرض \u2066InHouse\u2069")),
                         qPrintable(boxes.last()));
            QCOMPARE(backups, QStringList());
            QCOMPARE(steps, QStringList());
            QCOMPARE(structure(hotel), before);
            return;
        }
        QCOMPARE(exit, 0);
        QCOMPARE(boxes.records.size(), 2);
        // What it will take, asked first: the tables to rename, those to
        // rebuild with their rows, and the free disk the server needs.
        const QString asked = boxes.records[0].text;
        QCOMPARE(int(boxes.records[0].icon), int(MsgIcon::Confirmation));
        QVERIFY2(asked.startsWith(QStringLiteral("تحديث قاعدة البيانات «%1»").arg(hotel)),
                 qPrintable(asked));
        QVERIFY2(asked.contains(QStringLiteral("يحتاج خادم قاعدة البيانات مساحة فارغة")),
                 qPrintable(asked));
        QCOMPARE(
            asked.contains(QStringLiteral("يُعاد تسمية")),
            TestDb::client("pms_template", "SELECT @@lower_case_table_names").trimmed() == "0");
        // The backup, written before the rename: the tables as they were.
        QCOMPARE(backups.size(), 1);
        QVERIFY2(backups[0].startsWith(hotel + "Upgrade"), qPrintable(backups[0]));
        QFile dump(drives.path() + "/C/PMSBackup/" + backups[0]);
        QVERIFY(dump.open(QIODevice::ReadOnly));
        const QByteArray dumped = dump.readAll();
        QVERIFY(dumped.contains("`XDATE` date NOT NULL DEFAULT '0000-00-00'"));
        QVERIFY(boxes.records[1].text.contains(backups[0]));
        QCOMPARE(int(boxes.records[1].icon), int(MsgIcon::Information));
        // Its progress named each table rebuilt.
        QVERIFY(steps.filter(QRegularExpression("^الجدول tenantd ")).size() == 1);
        QVERIFY(steps.filter(QRegularExpression("^الجدول temppc1 ")).size() == 1);
        // The program now starts on it.
        const auto check = TestDb::connect(hotel);
        QVERIFY(ServerCheck::Check(*check).ok());
    }
};

PMS_TEST_MAIN(UpgradeCommandTest)
#include "upgrade_command_test.moc"
