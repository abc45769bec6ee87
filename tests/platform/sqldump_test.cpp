#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include "DatabaseImage.h"
#include "TestDb.h"
#include "platform/SqlDump.h"

// Backups written as SQL scripts and run back, against the private server and
// the stock client and dump programs.
class SqlDumpTest : public QObject {
    Q_OBJECT
    QString source;
    std::unique_ptr<db::Connection> conn;
    QTemporaryDir dir;

    static QString emptyDatabase(db::Connection& c) {
        const QString name =
            QStringLiteral("e_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        c.ExecSQL(QStringLiteral("CREATE DATABASE ") + name +
                  QStringLiteral(" CHARACTER SET latin1"));
        TestDb::dropAtExit(name);
        return name;
    }

    // Everything a table holds, as the stock client shows it, and its checksum
    // (which also tells NULL from the text "NULL").
    static QByteArray contents(const QString& database, const QString& table) {
        return TestDb::client(database,
                              "SELECT * FROM " + table.toUtf8() + " ORDER BY 1; CHECKSUM TABLE " +
                                  table.toUtf8() + " EXTENDED",
                              {QStringLiteral("--default-character-set=latin1")})
            .replace(database.toUtf8(), "db");
    }

    static QByteArray tableNames(const QString& database) {
        return TestDb::client(database, "SHOW TABLES");
    }

    static void checkProgress(const QList<int>& seen) {
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last(), 100);
        QCOMPARE(seen.count(100), 1);
        for (int i = 1; i < seen.size(); ++i) QVERIFY(seen[i - 1] < seen[i]);
    }

    QString path(const QString& name) const { return dir.filePath(name); }

  private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        source = TestDb::freshDatabase();
        conn = TestDb::connect(source);
        // Arabic as Windows-1256 bytes ("شاغرة" D4C7DBD1C9, "نزيل" E4D2EDE1); text
        // that looks like SQL; every byte a binary column can hold; a row whose
        // auto-increment key is 0.
        TestDb::client(
            source,
            "CREATE TABLE guests (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(60), note TEXT,"
            " amount DECIMAL(18,3), rate DOUBLE, d DATE, t TIME, dt DATETIME, ts TIMESTAMP NULL,"
            " flag TINYINT, pic BLOB, code VARBINARY(8), bits BIT(5)) DEFAULT CHARSET=latin1;\n"
            "SET SESSION sql_mode='NO_AUTO_VALUE_ON_ZERO';\n"
            "INSERT INTO guests VALUES\n"
            "(0, UNHEX('D4C7DBD1C9'), 'it''s a \\\\ back\\\\slash; -- not a comment', -12.345, 0.1,"
            " '2024-02-29', '23:59:59', '2024-03-01 06:00:00', '2024-03-31 02:30:00', -1,"
            " UNHEX('00FF0D0A1A275C22'), UNHEX('00'), b'10101'),\n"
            "(7, UNHEX('E4D2EDE1'), CONCAT('line1', CHAR(13), CHAR(10), 'tab', CHAR(9), '/* x */ "
            "#',"
            " CHAR(0), CHAR(26), '\"q\"`b`'), 1234567890123.5, -1e300, '0000-00-00', '-838:59:59',"
            " NULL, NULL, 127, '', '', b'0'),\n"
            "(8, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),\n"
            "(9, '', 'NULL', 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL);\n"
            "CREATE TABLE nothing (k CHAR(3) PRIMARY KEY) DEFAULT CHARSET=latin1;\n"
            "CREATE TABLE many (n INT PRIMARY KEY, txt VARCHAR(300)) DEFAULT CHARSET=latin1;\n"
            "INSERT INTO many SELECT seq, CONCAT(seq, REPEAT(UNHEX('C7E4'), 140)) FROM "
            "seq_1_to_6000;\n"
            "CREATE TABLE unlisted (x INT);\n"
            "INSERT INTO unlisted VALUES (1);\n",
            {QStringLiteral("--default-character-set=latin1")});
    }

    // Our backup loads back into an empty database, through the stock client
    // and through Restore, with every byte of every row as it was.
    void backupLoadsBack_data() {
        QTest::addColumn<bool>("stockClient");
        QTest::newRow("stock client") << true;
        QTest::newRow("restore") << false;
    }
    void backupLoadsBack() {
        QFETCH(bool, stockClient);
        const QString file = path(QStringLiteral("backup.sql"));
        QList<int> seen;
        SqlDump::Backup(
            *conn, file,
            {QStringLiteral("guests"), QStringLiteral("nothing"), QStringLiteral("many")},
            [&](int p) { seen << p; });
        checkProgress(seen);

        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray script = f.readAll();
        QVERIFY(script.contains("\xD4\xC7\xDB\xD1\xC9"));  // the bytes themselves, not UTF-8
        QVERIFY(script.count("INSERT INTO `many`") > 1);   // the big table comes in batches

        const QString target = emptyDatabase(*conn);
        if (stockClient) {
            TestDb::client(target, script, {QStringLiteral("--default-character-set=latin1")});
        } else {
            conn->ChangeDatabase(target);
            seen.clear();
            SqlDump::Restore(*conn, file, [&](int p) { seen << p; });
            checkProgress(seen);
            conn->ChangeDatabase(source);
        }
        QCOMPARE(tableNames(target), QByteArray("guests\nmany\nnothing\n"));
        for (const QString table : {"guests", "many", "nothing"})
            QCOMPARE(contents(target, table), contents(source, table));
    }

    void backupWithoutListTakesEveryTable() {
        const QString file = path(QStringLiteral("all.sql"));
        SqlDump::Backup(*conn, file);
        const QString target = emptyDatabase(*conn);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        TestDb::client(target, f.readAll(), {QStringLiteral("--default-character-set=latin1")});
        QCOMPARE(tableNames(target), tableNames(source));
        QCOMPARE(contents(target, "unlisted"), contents(source, "unlisted"));
    }

    void failedBackupLeavesNoFile() {
        const QString file = path(QStringLiteral("failed.sql"));
        QVERIFY_THROWS_EXCEPTION(
            db::Error,
            SqlDump::Backup(*conn, file, {QStringLiteral("guests"), QStringLiteral("nosuch")}));
        QVERIFY(!QFile::exists(file));
    }

    // Another desk checks a guest in while the backup runs: the guest and its
    // rent line are in the backup both or neither (here neither: the backup
    // holds the database as it was when it started), and that desk is not
    // held up.
    void backupIsOneSnapshotWhileOtherDesksWrite() {
        const auto checkIn = [](db::Connection& c, int folio, const QString& name) {
            db::Transaction tr(c);
            db::Exec(c,
                     "INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, EnterD, ETime) "
                     "VALUES (:N, :R, :F, :F, '2026-12-13', '14:00:00')",
                     {{"N", name}, {"R", QString::number(100 + folio)}, {"F", folio}});
            db::Exec(
                c,
                "INSERT INTO newdaily (PF, Invoce_No, Room, ServCode, XDate, XTime, Debit) "
                "VALUES (:F, :F, :R, 1, '2026-12-13', '14:00:00', :D)",
                {{"R", QString::number(100 + folio)}, {"F", folio}, {"D", Money::fromFils(25500)}});
            tr.commit();
        };
        checkIn(*conn, 1, QString::fromUtf8("نزيل أول"));
        const QString guests = QStringLiteral("SELECT * FROM tenantd ORDER BY ID");
        const QString lines = QStringLiteral("SELECT * FROM newdaily ORDER BY Sn");
        const QStringList guestsBefore = TestDb::rows(*conn, guests);
        const QStringList linesBefore = TestDb::rows(*conn, lines);

        auto otherDesk = TestDb::connect(source);
        otherDesk->ExecSQL("SET SESSION lock_wait_timeout=5, innodb_lock_wait_timeout=5");
        bool written = false;
        const QString file = path(QStringLiteral("snapshot.sql"));
        SqlDump::Backup(*conn, file, {QStringLiteral("newdaily"), QStringLiteral("tenantd")},
                        [&](int) {
                            if (written) return;
                            checkIn(*otherDesk, 2, QString::fromUtf8("نزيل ثان"));
                            written = true;
                        });
        QVERIFY(written);
        QCOMPARE(TestDb::rows(*conn, guests).size(), 2);
        QCOMPARE(TestDb::rows(*conn, lines).size(), 2);

        const QString target = emptyDatabase(*conn);
        conn->ChangeDatabase(target);
        SqlDump::Restore(*conn, file);
        QCOMPARE(TestDb::rows(*conn, guests), guestsBefore);
        QCOMPARE(TestDb::rows(*conn, lines), linesBefore);
        conn->ChangeDatabase(source);
        db::Exec(*conn, "DELETE FROM tenantd");
        db::Exec(*conn, "DELETE FROM newdaily");
    }

    // The snapshot cannot be taken inside the caller's own transaction
    // without committing it: the backup refuses and the work stays open.
    void backupRefusedInsideATransaction() {
        db::Transaction tr(*conn);
        db::Exec(*conn, "INSERT INTO unlisted VALUES (2)");
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 SqlDump::Backup(*conn, path(QStringLiteral("intr.sql"))));
        QVERIFY(conn->InTransaction());
        QCOMPARE(TestDb::rows(*conn, "SELECT x FROM unlisted ORDER BY x"), QStringList({"1", "2"}));
    }  // rolled back

    // A dump written by the stock dump program, with its executable comments,
    // locks and a trigger between DELIMITER lines, restores through Restore.
    void stockDumpRestores() {
        TestDb::client(source,
                       "CREATE TRIGGER many_bi BEFORE INSERT ON many FOR EACH ROW BEGIN\n"
                       "  SET NEW.txt = CONCAT(NEW.txt, ';');\n"
                       "  SET NEW.n = NEW.n + 1;\n"
                       "END",
                       {QStringLiteral("--delimiter=$$")});
        QProcess dump;
        dump.setStandardOutputFile(path(QStringLiteral("stock.sql")));
        dump.start(
            QStringLiteral("mariadb-dump"),
            {QStringLiteral("--no-defaults"), QStringLiteral("-S"), TestDb::socketPath(),
             QStringLiteral("-uroot"), QStringLiteral("--default-character-set=latin1"), source});
        QVERIFY(dump.waitForFinished(120000));
        QCOMPARE(dump.exitCode(), 0);
        TestDb::client(source, "DROP TRIGGER many_bi");

        const QString target = emptyDatabase(*conn);
        conn->ChangeDatabase(target);
        QList<int> seen;
        SqlDump::Restore(*conn, path(QStringLiteral("stock.sql")), [&](int p) { seen << p; });
        checkProgress(seen);
        conn->ChangeDatabase(source);

        QCOMPARE(tableNames(target), tableNames(source));
        for (const QString table : {"guests", "many", "nothing", "unlisted"})
            QCOMPARE(contents(target, table), contents(source, table));
        QCOMPARE(TestDb::client(target,
                                "SELECT TRIGGER_NAME FROM information_schema.TRIGGERS "
                                "WHERE TRIGGER_SCHEMA=DATABASE()"),
                 QByteArray("many_bi\n"));
    }

    // A hotel's database of its own making, in utf8mb4 names: a table and a
    // column named in Arabic, a table in mixed case, every byte in a latin1
    // column, Arabic in a utf8mb4 one, triggers in a firing order of their
    // own, a view over a view whose name sorts first, routines and an event,
    // one routine made over a latin1 connection with Windows-1256 bytes in
    // its text, and one defined by another user.
    static QString hotelOfItsOwn(db::Connection& c) {
        const QString name = emptyDatabase(c);
        QByteArray everyByte;
        for (int b = 0; b < 256; ++b) everyByte += char(b);
        TestDb::client(
            name,
            "CREATE TABLE `Rooms` (RoomNo VARCHAR(10) PRIMARY KEY, `الحالة` VARCHAR(300),"
            " floor INT NOT NULL DEFAULT 1) DEFAULT CHARSET=latin1;\n"
            "INSERT INTO `Rooms` VALUES ('101', UNHEX('" +
                everyByte.toHex() +
                "'), 1), ('102', UNHEX('D4C7DBD1C9'), 2);\n"
                "CREATE TABLE `نزلاء` (id INT AUTO_INCREMENT PRIMARY KEY, `الاسم` VARCHAR(40)"
                " CHARACTER SET utf8mb4 COMMENT 'اسم النزيل', stamp DATETIME NULL)"
                " DEFAULT CHARSET=latin1 AUTO_INCREMENT=50;\n"
                "INSERT INTO `نزلاء` (id, `الاسم`) VALUES (1, 'نزيل أول'), (2, NULL);\n"
                "CREATE TABLE audit (n INT AUTO_INCREMENT PRIMARY KEY, what VARCHAR(40)"
                " CHARACTER SET utf8mb4);\n"
                "CREATE TRIGGER `نزلاء_قبل` BEFORE INSERT ON `نزلاء` FOR EACH ROW"
                " SET NEW.stamp = '2026-01-01 00:00:00';\n"
                "CREATE TRIGGER rooms_au AFTER UPDATE ON `Rooms` FOR EACH ROW"
                " INSERT INTO audit (what) VALUES (NEW.RoomNo);\n"
                "CREATE TRIGGER rooms_first AFTER UPDATE ON `Rooms` FOR EACH ROW PRECEDES rooms_au"
                " INSERT INTO audit (what) VALUES ('أولاً');\n"
                "CREATE VIEW b_under AS SELECT id, `الاسم` FROM `نزلاء` WHERE `الاسم` <> 'لا "
                "أحد';\n"
                "CREATE VIEW a_over AS SELECT `الاسم` FROM b_under;\n"
                "CREATE PROCEDURE `عدّ`(IN x INT) SELECT COUNT(*) + x FROM audit;\n"
                "CREATE FUNCTION twice(x INT) RETURNS INT DETERMINISTIC RETURN x * 2;\n"
                "CREATE DEFINER=`someone`@`localhost` FUNCTION theirs() RETURNS INT"
                " SQL SECURITY INVOKER RETURN 1;\n"
                "SET SESSION sql_mode = 'ANSI_QUOTES';\n"
                "CREATE EVENT tidy ON SCHEDULE EVERY 1 DAY STARTS '2030-01-01 00:00:00' DISABLE"
                " DO DELETE FROM audit;\n",
            {QStringLiteral("--default-character-set=utf8mb4")});
        TestDb::client(name, "CREATE PROCEDURE latin_text() SELECT '\xC7\xE1\xC7\xD3\xE3';",
                       {QStringLiteral("--default-character-set=latin1")});
        return name;
    }

    // A backup of the whole database gives it back, name for name and byte
    // for byte, with its views, triggers, routines and events: loaded by the
    // stock client into an empty database, and by Restore into a database
    // that holds a table of the same name in lower case and things of its
    // own, which the restore does not leave behind. The user who took it is
    // the definer of what it made; another user's object comes back defined
    // by the user who restores.
    void wholeBackupGivesTheDatabaseBack_data() {
        QTest::addColumn<bool>("stockClient");
        QTest::newRow("stock client, empty database") << true;
        QTest::newRow("restore over a database of its own") << false;
    }
    void wholeBackupGivesTheDatabaseBack() {
        QFETCH(bool, stockClient);
        const QString hotel = hotelOfItsOwn(*conn);
        conn->ChangeDatabase(hotel);
        const QString file = path(QStringLiteral("whole.sql"));
        QList<int> seen;
        SqlDump::Backup(*conn, file, {}, [&](int p) { seen << p; });
        checkProgress(seen);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray script = f.readAll();
        QVERIFY(!script.contains("someone"));

        const QString target = emptyDatabase(*conn);
        if (stockClient) {
            TestDb::client(target, script, {QStringLiteral("--default-character-set=latin1")});
        } else {
            TestDb::client(target,
                           "CREATE TABLE rooms (x INT); CREATE TABLE extra (y INT);"
                           "CREATE VIEW v_extra AS SELECT 1 AS one;"
                           "CREATE PROCEDURE p_extra() SELECT 1;"
                           "CREATE EVENT e_extra ON SCHEDULE EVERY 1 DAY DISABLE DO SELECT 1;");
            conn->ChangeDatabase(target);
            seen.clear();
            SqlDump::Restore(*conn, file, [&](int p) { seen << p; });
            checkProgress(seen);
        }
        conn->ChangeDatabase(source);
        QStringList expected = DatabaseImage::Of(hotel);
        expected.replaceInStrings(QStringLiteral("someone@localhost"),
                                  QStringLiteral("root@localhost"));
        const QStringList differ = DatabaseImage::Differences(expected, DatabaseImage::Of(target));
        QVERIFY2(differ.isEmpty(), qPrintable('\n' + differ.join('\n')));
        // The triggers fire in the restored database as they did.
        TestDb::client(target, "UPDATE `Rooms` SET floor = 3 WHERE RoomNo = '102'");
        QCOMPARE(TestDb::client(target, "SELECT what FROM audit ORDER BY n",
                                {QStringLiteral("--default-character-set=utf8mb4")}),
                 QString::fromUtf8("أولاً\n102\n").toUtf8());
    }

    // A user not shown a view's or a routine's text (no SHOW VIEW, not the
    // routine's definer): the survey names them as not in the backup, and
    // the backup holds the rest, its tables, triggers and event.
    void objectsNotShownAreNamed() {
        const QString hotel = hotelOfItsOwn(*conn);
        const QByteArray user =
            "r_" + QUuid::createUuid().toString(QUuid::Id128).left(12).toLatin1();
        TestDb::client(hotel, "CREATE USER '" + user +
                                  "'@'localhost' IDENTIFIED BY 'pw';"
                                  "GRANT SELECT, EXECUTE, TRIGGER, EVENT ON `" +
                                  hotel.toLatin1() + "`.* TO '" + user + "'@'localhost';");
        db::Connection reader;
        reader.Username = QString::fromLatin1(user);
        reader.Password = QStringLiteral("pw");
        reader.Database = hotel;
        reader.UnixSocket = TestDb::socketPath();
        reader.CharSet = QStringLiteral("Latin1");
        reader.Open();
        const SqlDump::Whole whole = SqlDump::Survey(reader);
        QCOMPARE(whole.notHeld,
                 QStringList({QStringLiteral("العرض a_over"), QStringLiteral("العرض b_under"),
                              QStringLiteral("الدالة theirs"), QStringLiteral("الدالة twice"),
                              QStringLiteral("الإجراء latin_text"), QStringLiteral("الإجراء عدّ")}));
        const QString file = path(QStringLiteral("reader.sql"));
        SqlDump::Backup(reader, file);
        reader.Close();
        TestDb::client(hotel, "DROP USER '" + user + "'@'localhost'");
        const QString target = emptyDatabase(*conn);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        TestDb::client(target, f.readAll(), {QStringLiteral("--default-character-set=latin1")});
        // Everything the target holds; of the source, all but views and routines.
        const QByteArray objects =
            "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
            "AND TABLE_TYPE IN (@kinds) UNION ALL SELECT TRIGGER_NAME FROM "
            "information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE() UNION ALL SELECT "
            "ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE() "
            "AND @routines UNION ALL SELECT EVENT_NAME FROM information_schema.EVENTS WHERE "
            "EVENT_SCHEMA = DATABASE() ORDER BY 1";
        const QStringList utf8{QStringLiteral("--default-character-set=utf8mb4")};
        QCOMPARE(
            TestDb::client(target,
                           QByteArray(objects)
                               .replace("@kinds", "'BASE TABLE', 'VIEW'")
                               .replace("@routines", "TRUE"),
                           utf8),
            TestDb::client(
                hotel,
                QByteArray(objects).replace("@kinds", "'BASE TABLE'").replace("@routines", "FALSE"),
                utf8));
    }

    // A script that changes the session and then fails leaves the program's
    // connection as it was: latin1 Arabic, key checks, its own database.
    void failedRestoreLeavesSessionAsItWas() {
        const QString file = path(QStringLiteral("broken.sql"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            "SET NAMES utf8mb4;\nSET FOREIGN_KEY_CHECKS=0, SQL_MODE='ANSI_QUOTES';\n"
            "USE mysql;\nLOCK TABLES db READ;\nSELECT 1;\nTHIS IS NOT SQL;\n");
        f.close();
        QVERIFY_THROWS_EXCEPTION(db::Error, SqlDump::Restore(*conn, file));

        // (Asked apart: in a statement that reads a table the server gives
        // @@foreign_key_checks as 0.)
        db::Query q(conn.get());
        q.SQL.Add(
            "SELECT DATABASE(), @@foreign_key_checks, @@sql_mode LIKE '%ANSI_QUOTES%', HEX(:X1)");
        q["X1"] = QString::fromUtf8("نزيل");
        q.Open();
        QCOMPARE(q.Fields(0).AsString(), source);
        QCOMPARE(q.Fields(1).AsInteger(), 1);
        QCOMPARE(q.Fields(2).AsInteger(), 0);
        QCOMPARE(q.Fields(3).AsString(), QStringLiteral("E4D2EDE1"));
        q.Close();
        q.SQL.Clear();
        q.SQL.Add("SELECT COUNT(*) FROM guests");  // no table lock left behind
        q.Open();
        QCOMPARE(q.Fields(0).AsInteger(), 4);
    }

    void statementsSplitAtDelimitersOutsideQuotesAndComments_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QList<QByteArray>>("statements");
        using L = QList<QByteArray>;
        QTest::newRow("plain") << QByteArray("select 1;\n  select 2 ;")
                               << L{"select 1", "select 2"};
        QTest::newRow("last without delimiter")
            << QByteArray("select 1;select 2\n") << L{"select 1", "select 2"};
        QTest::newRow("quotes") << QByteArray("insert t values ('a;b',\"c;d\");select `x;y`;")
                                << L{"insert t values ('a;b',\"c;d\")", "select `x;y`"};
        QTest::newRow("escaped and doubled quotes")
            << QByteArray("select 'a\\';b', 'c'';d', \"e\\\";f\";select 2;")
            << L{"select 'a\\';b', 'c'';d', \"e\\\";f\"", "select 2"};
        QTest::newRow("backslash ends a string")
            << QByteArray("select 'a\\\\';select 2;") << L{"select 'a\\\\'", "select 2"};
        QTest::newRow("line comments")
            << QByteArray("-- it's; a comment\nselect 1 # don't;\n;select 5--1;")
            << L{"select 1", "select 5--1"};
        QTest::newRow("block comment") << QByteArray("/* a;\n'b */select/*c*/1;") << L{"select 1"};
        QTest::newRow("executable comments kept")
            << QByteArray("/*!40101 SET NAMES latin1 */;\n/*M!100616 SET @x=1*/;")
            << L{"/*!40101 SET NAMES latin1 */", "/*M!100616 SET @x=1*/"};
        QTest::newRow("delimiter lines")
            << QByteArray(
                   "DELIMITER ;;\ncreate trigger x begin set a=1; end ;;\ndelimiter ;  -- back\n"
                   "select 1;")
            << L{"create trigger x begin set a=1; end", "select 1"};
        QTest::newRow("comments only") << QByteArray("-- a\n/* b */ ;\n# c") << L{};
    }
    void statementsSplitAtDelimitersOutsideQuotesAndComments() {
        QFETCH(QByteArray, script);
        QFETCH(QList<QByteArray>, statements);
        QCOMPARE(SqlDump::Statements(script), statements);
    }
};

QTEST_GUILESS_MAIN(SqlDumpTest)
#include "sqldump_test.moc"
