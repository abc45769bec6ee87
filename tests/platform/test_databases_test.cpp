#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include "TestDb.h"

// A test program leaves no database behind on the test server: this program
// runs itself as a child that makes databases the ways the tests make them
// and ends, passing or failing, and then asks the server for them.
class TestDatabasesTest : public QObject {
    Q_OBJECT

    static constexpr char kChild[] = "QUORVINTALE_TESTDB_CHILD";

    static bool exists(const QString& name) {
        auto c = TestDb::connect(QStringLiteral("pms_template"));
        return !TestDb::rows(*c,
                             QStringLiteral("SELECT schema_name FROM "
                                            "information_schema.schemata WHERE schema_name='%1'")
                                 .arg(name))
                    .isEmpty();
    }

  private slots:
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
