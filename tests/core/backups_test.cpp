#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "CoreFixture.h"
#include "RowCheck.h"
#include "TestApp.h"
#include "core/BackupFiles.h"
#include "core/TBackups.h"
#include "core/TCloseZKW.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/SqlDump.h"

// The backup window's four dumps and its restore, and the close with backup:
// files on drives under a temporary root, the special folders in a temporary
// home.
class BackupsTest : public QObject {
    Q_OBJECT
    CoreFixture fx;
    std::unique_ptr<QTemporaryDir> root;

    QString drives() const { return root->filePath("drives"); }
    QString home() const { return root->filePath("home"); }
    void makeDrive(const QString& letter) { QDir().mkpath(drives() + "/" + letter); }
    // Every file under the temporary root, relative to it, sorted.
    QStringList files() const {
        QStringList found;
        QDirIterator it(root->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) found << QDir(root->path()).relativeFilePath(it.next());
        found.sort();
        return found;
    }
    QByteArray content(const QString& relative) const {
        QFile f(root->filePath(relative));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

  private slots:
    void init() {
        root = std::make_unique<QTemporaryDir>();
        qputenv("QUORVINTALE_DRIVES", drives().toLocal8Bit());
        qputenv("HOME", home().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        QDir().mkpath(home() + "/Documents");
        QDir().mkpath(home() + "/.local/share");
        makeDrive("C");
        fx.open();
        Clock::setFixed(QDateTime(QDate(2024, 5, 2), QTime(9, 30, 15)));
        fx.mf->PrnHotelEName = QStringLiteral("Oasis");
        fx.mf->GenPCName = QStringLiteral("DESK-1");
        fx.mf->GenUser = QStringLiteral("pms");
        fx.mf->GenDataBase = QStringLiteral("hotdata");
        fx.sql(QStringLiteral("insert into agency_info (ID, Agency) values (1, 'x')"));
    }
    void cleanup() {
        fx.close();
        Clock::setFixed(QDateTime());
        root.reset();
    }

    void namesAndStamp() {
        QCOMPARE(BackupFiles::FileName("D:\\PMSBackup", "Oasis", "ZKWdump",
                                       QDateTime(QDate(2024, 12, 1), QTime(23, 5, 59))),
                 QStringLiteral("D:\\PMSBackup\\OasisZKWdump011220242305.sql"));
        QCOMPARE(BackupFiles::FileName("C:\\PMSBackup", "", "PMSdump",
                                       QDateTime(QDate(2024, 1, 9), QTime(7, 0))),
                 QStringLiteral("C:\\PMSBackup\\PMSdump090120240700.sql"));
    }

    // A dump takes the listed tables the database holds as tables: a view
    // that bears a listed table's name (a hotel's own, in a database moved
    // to this program) is not dumped as one, nor a table the database lacks.
    void onlyTablesAreDumped() {
        fx.sql(QStringLiteral("create view pospc1 as select ID, Agency from agency_info"));
        QCOMPARE(BackupFiles::PresentTables(fx.mf->MyConnection1,
                                            {"agency_info", "pospc1", "pospc2", "traceop"}),
                 QStringList({"agency_info", "traceop"}));
        fx.sql(QStringLiteral("drop view pospc1"));
    }

    // The folder box's preset and where the four copies go, by the drives
    // that can be written to.
    void fourCopies_data() {
        QTest::addColumn<QStringList>("drivesThere");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("written");
        const QString name = "OasisZKWdump020520240930.sql";
        const QStringList special{"home/.local/share/PMSBackup/" + name,
                                  "home/Documents/PMSBackup/" + name};
        QTest::newRow("D writable")
            << QStringList{"D", "E"} << "D:\\PMSBackup"
            << QStringList{"drives/D/Box/" + name, "drives/D/PMSBackup/" + name} + special;
        QTest::newRow("D missing, E writable")
            << QStringList{"E"} << "E:\\PMSBackup"
            << QStringList{"drives/E/Box/" + name, "drives/E/PMSBackup/" + name} + special;
        QTest::newRow("neither: C")
            << QStringList() << "C:\\PMSBackup"
            << QStringList{"drives/C/Box/" + name, "drives/C/PMSBackup/" + name} + special;
    }
    void fourCopies() {
        QFETCH(QStringList, drivesThere);
        QFETCH(QString, preset);
        QFETCH(QStringList, written);
        for (const QString& d : drivesThere) makeDrive(d);
        MessageRecorder msgs;
        TBackups w(fx.mf->session, fx.mf.get());
        w.FormShow();
        QCOMPARE(w.edt2->text(), preset);
        w.edt2->setText(preset.left(3) + "Box");
        w.btn1Click();
        QStringList expected = written;
        expected.sort();
        QCOMPARE(files(), expected);
        QCOMPARE(msgs.texts(), QStringList{"تمت العملية بنجاح"});
        QCOMPARE(w.pb1->value(), 100);
        QVERIFY(w.btn1->isEnabled());
        // The window's tables only: the operation log is not among them.
        const QByteArray dump = content(written.first());
        QVERIFY(dump.contains("INSERT INTO `agency_info`"));
        QVERIFY(!dump.contains("`traceop`"));
    }

    // The box left at its preset: the drive copy is written twice, three files.
    void presetBoxWritesThreeFiles() {
        makeDrive("D");
        MessageRecorder msgs;
        TBackups w(fx.mf->session, fx.mf.get());
        w.FormShow();
        w.btn1Click();
        QCOMPARE(files().size(), 3);
    }

    // A folder whose parent is missing cannot be made: the copies before it
    // stay, no success message, the button is on again.
    void folderThatCannotBeMade() {
        makeDrive("D");
        MessageRecorder msgs;
        TBackups w(fx.mf->session, fx.mf.get());
        w.FormShow();
        w.edt2->setText("D:\\No\\Such");
        QVERIFY_THROWS_EXCEPTION(std::exception, w.btn1Click());
        QCOMPARE(files().size(), 3);
        QCOMPARE(msgs.texts(), QStringList());
        QVERIFY(w.btn1->isEnabled());
    }

    // A dump run back into a fresh database gives the same rows, byte for
    // byte: Arabic text and amounts to the thousandth.
    void dumpRestoresTheSameRows() {
        makeDrive("D");
        fx.sql(
            QStringLiteral("insert into newdaily (PF, Invoce_No, Room, ServCode, XDate, XTime, "
                           "Debit, Credit) values (7, 8, '101', 1, '2024-05-01', '14:00:00', "
                           "12.345, 0.001)"));
        fx.sql(
            QStringLiteral("update agency_info set Agency=CAST(CONVERT('شركة الواحة' USING "
                           "cp1256) AS BINARY)"));
        const QStringList written =
            BackupFiles::RunBackup(fx.mf->MyConnection1, "Oasis", "D:\\Box");
        const QString other = TestDb::freshDatabase();
        auto target = TestDb::connect(other);
        SqlDump::Restore(*target, Paths::Local(written.last()));
        for (const QString& sql : {QStringLiteral("select * from newdaily"),
                                   QStringLiteral("select * from agency_info")}) {
            const QVariantMap restored = readRow(*target, sql);
            QVERIFY(!restored.isEmpty());
            compareRow(restored, readRow(fx.mf->MyConnection1, sql));
        }
        const QByteArray hex = "select hex(Agency) from agency_info";
        QCOMPARE(TestDb::client(other, hex), TestDb::client(fx.dbName, hex));
        QCOMPARE(TestDb::client(other, "select Debit, Credit from newdaily").trimmed(),
                 QByteArray("12.345\t0.001"));
    }

    // Restore: nothing at all below level 4; from level 4 the question, then
    // the file, then the script runs back.
    void restoreByLevel_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("filePicked");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<QString>("agency");
        QTest::newRow("level 3: nothing") << 3 << true << true << 0 << 0 << "changed";
        QTest::newRow("level 4, No") << 4 << false << true << 1 << 0 << "changed";
        QTest::newRow("level 4, no file") << 4 << true << false << 1 << 1 << "changed";
        QTest::newRow("level 4, restored") << 4 << true << true << 1 << 1 << "x";
    }
    void restoreByLevel() {
        QFETCH(int, level);
        QFETCH(bool, yes);
        QFETCH(bool, filePicked);
        QFETCH(int, questions);
        QFETCH(int, dialogs);
        QFETCH(QString, agency);
        makeDrive("D");
        const QStringList written =
            BackupFiles::RunBackup(fx.mf->MyConnection1, "Oasis", "D:\\Box");
        fx.sql(QStringLiteral("update agency_info set Agency='changed'"));
        fx.mf->OperatorLevel = level;
        MessageRecorder msgs;
        msgs.answer(yes ? MsgResult::Yes : MsgResult::No);
        DialogRecorder files;
        if (filePicked)
            files.answer(Paths::Local(written.first()));
        else
            files.cancel();
        TBackups w(fx.mf->session, fx.mf.get());
        w.R1Click();
        QCOMPARE(msgs.records.size(), questions);
        if (questions)
            QCOMPARE(msgs.records.first().text,
                     QStringLiteral("في حالة الاستعادة ستفقد كل البيانات السابقة ولن تستطيع "
                                    "استعادتها , هل ترغب في الاستمرار"));
        QCOMPARE(files.records.size(), dialogs);
        // The file is chosen knowing where it goes: the database in use.
        if (dialogs)
            QCOMPARE(files.records.first().title,
                     QStringLiteral("اختر ملف النسخة الاحتياطية، ستتم الاستعادة في قاعدة "
                                    "البيانات الحالية: ") +
                         fx.dbName);
        QCOMPARE(QString::fromUtf8(fx.sql("select Agency from agency_info")), agency);
    }

    // A backup of the whole database (the upgrade's) restored from the
    // window: the database as it was, a box saying so and that the program
    // ends, and the program ends. A backup of listed tables leaves it
    // running (above).
    void restoreOfTheWholeDatabaseEndsTheProgram() {
        const QString file = root->filePath(QStringLiteral("whole.sql"));
        SqlDump::Backup(fx.mf->MyConnection1, file);
        fx.sql(QStringLiteral("update agency_info set Agency='changed'"));
        // tablecase: as spelled
        fx.sql(QStringLiteral("create table if not exists Agency_Info (x int)"));
        fx.mf->OperatorLevel = 4;
        MessageRecorder msgs;
        msgs.answer(MsgResult::Yes);
        DialogRecorder files;
        files.answer(file);
        TBackups w(fx.mf->session, fx.mf.get());
        w.R1Click();
        QCOMPARE(msgs.records.size(), 2);
        QCOMPARE(int(msgs.records[1].icon), int(MsgIcon::Information));
        QCOMPARE(msgs.records[1].text,
                 QStringLiteral("استُعيدت قاعدة البيانات «%1» كلها كما كانت عند أخذ النسخة "
                                "الاحتياطية. يُغلق البرنامج الآن؛ إن كانت النسخة مأخوذة قبل "
                                "تحديث قاعدة البيانات فلا يعمل عليها إلا الإصدار السابق من "
                                "البرنامج، أو هذا الإصدار بعد تحديثها من جديد "
                                "(quorvintale --upgrade).")
                     .arg(fx.dbName));
        QVERIFY(Program::Terminated());
        QCOMPARE(QString::fromUtf8(fx.sql("select Agency from agency_info")), QStringLiteral("x"));
        QCOMPARE(fx.sql("select count(*) from information_schema.tables where table_schema = "
                        // tablecase: as spelled
                        "database() and table_name = 'Agency_Info' collate utf8_bin"),
                 QByteArray("0"));
    }

    // Close with backup: the drive copy by the drives there, the two special
    // copies, then the guard row; the program ends.
    void closeFirstUse_data() {
        QTest::addColumn<QStringList>("drivesThere");
        QTest::addColumn<QString>("driveCopy");
        QTest::newRow("D") << QStringList{"D", "E"}
                           << "drives/D/ZKWBackup/OasisZKWdump020520240930.sql";
        QTest::newRow("E") << QStringList{"E"} << "drives/E/PMSBackup/OasisPMSdump020520240930.sql";
        QTest::newRow("C") << QStringList() << "drives/C/PMSBackup/OasisPMSdump020520240930.sql";
    }
    void closeFirstUse() {
        QFETCH(QStringList, drivesThere);
        QFETCH(QString, driveCopy);
        for (const QString& d : drivesThere) makeDrive(d);
        TCloseZKW w(fx.mf->session, fx.mf.get());
        w.btn1Click();
        QStringList expected{driveCopy, "home/.local/share/Backup/OasisPMSdump020520240930.sql",
                             "home/Documents/Backup/OasisPMSdump020520240930.sql"};
        expected.sort();
        QCOMPARE(files(), expected);
        compareRow(readRow(fx.mf->MyConnection1, "select * from backups"),
                   {{"sn", "1"},
                    {"PcName", "DESK-1"},
                    {"xdate", "2024-05-02"},
                    {"opid", "pms"},
                    {"xdatabase", "hotdata"}});
        QVERIFY(Program::Terminated());
        // The close's tables include the operation log.
        QVERIFY(content(driveCopy).contains("`traceop`"));
    }

    // A guard row of this workstation, day and database ends the program at
    // once; another workstation's, or another day's, does not.
    void closeGuard_data() {
        QTest::addColumn<QString>("pc");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("database");
        QTest::addColumn<int>("files");
        QTest::newRow("same workstation and day") << "DESK-1"
                                                  << "2024-05-02"
                                                  << "hotdata" << 0;
        QTest::newRow("another workstation") << "DESK-2"
                                             << "2024-05-02"
                                             << "hotdata" << 3;
        QTest::newRow("yesterday") << "DESK-1"
                                   << "2024-05-01"
                                   << "hotdata" << 3;
        QTest::newRow("another database") << "DESK-1"
                                          << "2024-05-02"
                                          << "hotother" << 3;
    }
    void closeGuard() {
        QFETCH(QString, pc);
        QFETCH(QString, day);
        QFETCH(QString, database);
        QFETCH(int, files);
        fx.sql(QStringLiteral("insert into backups (PcName, xdate, opid, xdatabase) values ('%1', "
                              "'%2', 'pms', '%3')")
                   .arg(pc, day, database));
        TCloseZKW w(fx.mf->session, fx.mf.get());
        w.btn1Click();
        QCOMPARE(this->files().size(), files);
        QCOMPARE(fx.count("backups"), files ? 2 : 1);
        QVERIFY(Program::Terminated());
    }

    // A failing dump leaves no guard row and the program running; the close
    // can be made again.
    void closeFailingDump() {
        makeDrive("D");
        QFile blocker(drives() + "/D/ZKWBackup");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TCloseZKW w(fx.mf->session, fx.mf.get());
        QVERIFY_THROWS_EXCEPTION(std::exception, w.btn1Click());
        QCOMPARE(fx.count("backups"), 0);
        QVERIFY(!Program::Terminated());
        QVERIFY(w.btn1->isEnabled());
        QFile::remove(drives() + "/D/ZKWBackup");
        w.btn1Click();
        QCOMPARE(fx.count("backups"), 1);
        QVERIFY(Program::Terminated());
    }

    // Neither window can be left with Alt+F4 or Escape.
    void altF4IsSwallowed() {
        TCloseZKW close(fx.mf->session, fx.mf.get());
        TBackups backups(fx.mf->session, fx.mf.get());
        for (QDialog* w : {static_cast<QDialog*>(&close), static_cast<QDialog*>(&backups)}) {
            w->show();
            QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(!w->close());
            QVERIFY(w->isVisible());
            QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        }
        QVERIFY(close.windowFlags() & Qt::WindowStaysOnTopHint);
    }
};

PMS_TEST_MAIN(BackupsTest)
#include "backups_test.moc"
