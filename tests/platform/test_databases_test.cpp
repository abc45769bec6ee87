#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QUuid>

#include <memory>

#include "TestDb.h"

// A case sees nothing another case wrote, though the databases of cases are
// handed from one case to the next; and a test program leaves no database
// behind on the test server: this program runs itself as a child that makes
// databases the ways the tests make them and ends, passing or failing, and
// then asks the server for them.
class TestDatabasesTest : public QObject {
    Q_OBJECT

    static constexpr char kChild[] = "QUORVINTALE_TESTDB_CHILD";

    // The database made before the cases, for the whole program, and the
    // databases of the cases below, handed from one case to the next.
    QString programWide, written, held;
    std::unique_ptr<db::Connection> holder;

    // Everything a case can see of `database`: every table, view, trigger,
    // routine and event with its rows and counters, as the stock dump writes
    // them, and the database's character set.
    static QByteArray everything(const QString& database) {
        QProcess p;
        p.start(QStringLiteral("mariadb-dump"),
                {QStringLiteral("--no-defaults"), QStringLiteral("-S"), TestDb::socketPath(),
                 QStringLiteral("-uroot"), QStringLiteral("--skip-comments"),
                 QStringLiteral("--routines"), QStringLiteral("--triggers"),
                 QStringLiteral("--events"), database});
        p.waitForFinished(120000);
        if (p.exitCode() != 0)
            QTest::qFail(p.readAllStandardError().constData(), __FILE__, __LINE__);
        return TestDb::client(database,
                              "SELECT default_character_set_name, default_collation_name FROM "
                              "information_schema.schemata WHERE schema_name=DATABASE()") +
               p.readAllStandardOutput();
    }
    // A database made as a fresh one always was: the template's tables
    // copied one by one.
    static QString madeByHand() {
        const QString name =
            QStringLiteral("t_hand_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        auto c = TestDb::connect(QStringLiteral("pms_template"));
        c->ExecSQL(QStringLiteral("CREATE DATABASE ") + name +
                   QStringLiteral(" CHARACTER SET latin1"));
        TestDb::dropAtExit(name);
        for (const QString& t :
             TestDb::rows(*c, QStringLiteral("SELECT table_name FROM information_schema.tables "
                                             "WHERE table_schema='pms_template'")))
            c->ExecSQL(QStringLiteral("CREATE TABLE %1.`%2` LIKE pms_template.`%2`").arg(name, t));
        return name;
    }
    // The server ends a closed connection a moment later.
    static void waitUntilNoConnectionIsOn(const QString& database) {
        auto c = TestDb::connect(QStringLiteral("pms_template"));
        QTRY_VERIFY_WITH_TIMEOUT(
            TestDb::rows(*c, QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist "
                                            "WHERE db='%1'")
                                 .arg(database)) == QStringList{"0"},
            30000);
    }
    // The number the next row of an operator and of a log line gets.
    static QStringList nextNumbers(const QString& database) {
        auto c = TestDb::connect(database);
        QStringList out;
        for (const char* table : {"staffd", "traceop"}) {
            c->ExecSQL(QStringLiteral("INSERT INTO %1 () VALUES ()").arg(QLatin1String(table)));
            out << TestDb::rows(*c, QStringLiteral("SELECT LAST_INSERT_ID()"));
        }
        return out;
    }

    static bool exists(const QString& name) {
        auto c = TestDb::connect(QStringLiteral("pms_template"));
        return !TestDb::rows(*c,
                             QStringLiteral("SELECT schema_name FROM "
                                            "information_schema.schemata WHERE schema_name='%1'")
                                 .arg(name))
                    .isEmpty();
    }

  private slots:
    void initTestCase() {
        if (!qEnvironmentVariableIsEmpty(kChild)) return;
        programWide = TestDb::freshDatabase();
        TestDb::connect(programWide)->ExecSQL(QStringLiteral("INSERT INTO naflag VALUES (7)"));
    }

    // A case writes what cases write: the demo hotel's rows, counters moved
    // (by rows written, by rows written and deleted, and by hand), a column
    // added, a column and an index changed, a table renamed, one dropped, a
    // table, view, trigger and routine of its own, and the database's
    // character set. Its trigger refuses to let the log's rows be deleted.
    void aCaseWritesEverywhere() {
        if (!qEnvironmentVariableIsEmpty(kChild)) QSKIP("the parent's");
        written = TestDb::freshDatabase();
        QVERIFY(written != programWide);
        TestDb::loadDemo(written);
        auto c = TestDb::connect(written);
        for (const char* sql : {
                 "INSERT INTO traceop (Operation) VALUES ('x')",
                 "INSERT INTO portfolio (RoomNo) VALUES ('101')",
                 "DELETE FROM portfolio",
                 "ALTER TABLE info ADD COLUMN Extra VARCHAR(30)",
                 "ALTER TABLE staffd MODIFY Skin VARCHAR(200) NOT NULL DEFAULT ''",
                 "CREATE INDEX ix_pc ON traceop (PC)",
                 "RENAME TABLE naflag TO naflag_away",
                 "DROP TABLE places",
                 "CREATE TABLE seq (n INT)",
                 "INSERT INTO seq VALUES (1)",
                 "CREATE VIEW pospc1 AS SELECT ID, Agency FROM agency_info",
                 "CREATE TRIGGER stop_it BEFORE DELETE ON traceop FOR EACH ROW "
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'",
                 "CREATE PROCEDURE counted() SELECT COUNT(*) FROM tenantd",
                 "ALTER TABLE reminder AUTO_INCREMENT=500",
             })
            c->ExecSQL(QString::fromLatin1(sql));
        c->ExecSQL(QStringLiteral("ALTER DATABASE ") + written +
                   QStringLiteral(" CHARACTER SET utf8mb4"));
        QVERIFY(everything(written) != everything(madeByHand()));
    }
    // The next case is handed that database again, put back as a fresh one
    // is made: it sees nothing of what the case wrote, and its counters give
    // the first numbers. The program's own database keeps its rows.
    void theNextCaseSeesNothingOfIt() {
        if (written.isEmpty()) QSKIP("runs after aCaseWritesEverywhere");
        waitUntilNoConnectionIsOn(written);
        const QString fresh = TestDb::freshDatabase();
        QCOMPARE(fresh, written);
        const QString byHand = madeByHand();
        QCOMPARE(everything(fresh), everything(byHand));
        QCOMPARE(nextNumbers(fresh), nextNumbers(byHand));
        QCOMPARE(
            TestDb::rows(*TestDb::connect(programWide), QStringLiteral("SELECT NAF FROM naflag")),
            QStringList{"7"});
    }
    // A database a connection is still on (a window of the case left open,
    // in a transaction, under a named lock) is handed to no later case while
    // the connection stays; once it is closed, it may be.
    void aCaseLeavesItsConnectionOn() {
        if (!qEnvironmentVariableIsEmpty(kChild)) QSKIP("the parent's");
        // The database the case before was handed, once free, is the only
        // one to hand: this case gets it, and no other comes before it when
        // it is handed again. (Taken while the server still ended the case
        // before's last connection, a busy server's way, that one would be
        // handed first below instead.)
        if (!written.isEmpty()) waitUntilNoConnectionIsOn(written);
        held = TestDb::freshDatabase();
        if (!written.isEmpty()) QCOMPARE(held, written);
        holder = TestDb::connect(held);
        holder->ExecSQL(QStringLiteral("START TRANSACTION"));
        holder->ExecSQL(QStringLiteral("INSERT INTO naflag VALUES (1)"));
        TestDb::rows(*holder, QStringLiteral("SELECT GET_LOCK('") + held + QStringLiteral("', 0)"));
    }
    void theNextCasesGetAnother_data() {
        QTest::addColumn<bool>("closed");
        QTest::newRow("the connection still on it") << false;
        QTest::newRow("the connection closed") << true;
    }
    void theNextCasesGetAnother() {
        QFETCH(bool, closed);
        if (held.isEmpty()) QSKIP("runs after aCaseLeavesItsConnectionOn");
        if (closed) {
            holder.reset();
            waitUntilNoConnectionIsOn(held);
        }
        const QString fresh = TestDb::freshDatabase();
        QCOMPARE(fresh == held, closed);
        QCOMPARE(everything(fresh), everything(madeByHand()));
        QCOMPARE(TestDb::rows(*TestDb::connect(fresh), QStringLiteral("SELECT IS_FREE_LOCK('") +
                                                           fresh + QStringLiteral("')")),
                 QStringList{"1"});
    }

    // The child's part: a fresh database and one made by hand and handed to
    // the clean-up, their names on the standard output; it fails when asked.
    void child() {
        if (qEnvironmentVariableIsEmpty(kChild)) QSKIP("run by childLeavesNoDatabase");
        const QString fresh = TestDb::freshDatabase();
        TestDb::loadDemo(fresh);
        const QString own = fresh + QStringLiteral("_own");
        auto c = TestDb::connect(fresh);
        c->ExecSQL(QStringLiteral("CREATE DATABASE ") + own);
        TestDb::dropAtExit(own);
        // A connection still open at the end holds no lock the drop waits for.
        c->ExecSQL(QStringLiteral("SELECT COUNT(*) FROM ") + fresh + QStringLiteral(".tenantd"));
        std::printf("database: %s\ndatabase: %s\n", qPrintable(fresh), qPrintable(own));
        std::fflush(stdout);
        if (qEnvironmentVariable(kChild) == QLatin1String("fail")) QFAIL("failing as asked");
        c.release();  // left open, as a test's window would leave its connection
    }

    void childLeavesNoDatabase_data() {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("keep");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("kept");
        QTest::newRow("passing") << "pass"
                                 << "" << 0 << false;
        QTest::newRow("failing") << "fail"
                                 << "" << 1 << false;
        QTest::newRow("keep set to 0") << "pass"
                                       << "0" << 0 << false;
        QTest::newRow("passing, kept when asked") << "pass"
                                                  << "1" << 0 << true;
        QTest::newRow("failing, kept when asked") << "fail"
                                                  << "1" << 1 << true;
    }
    void childLeavesNoDatabase() {
        QFETCH(QString, outcome);
        QFETCH(QString, keep);
        QFETCH(int, exitCode);
        QFETCH(bool, kept);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChild), outcome);
        env.remove(QString::fromLatin1(TestDb::kKeepVariable));
        if (!keep.isEmpty()) env.insert(QString::fromLatin1(TestDb::kKeepVariable), keep);
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child")});
        QVERIFY(p.waitForFinished(120000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), exitCode);

        QStringList names;
        for (const QString& line : out.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("database: "))) names << line.mid(10).trimmed();
        QCOMPARE(names.size(), 2);
        for (const QString& name : names) {
            QCOMPARE(exists(name), kept);
            QCOMPARE(err.contains(QStringLiteral("test database kept: ") + name), kept);
            if (kept) {
                auto c = TestDb::connect(QStringLiteral("pms_template"));
                c->ExecSQL(QStringLiteral("DROP DATABASE ") + name);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestDatabasesTest)
#include "test_databases_test.moc"
