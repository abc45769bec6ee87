// The database server stopped (power cut of the server, killed) while a
// workstation saves a check-out, or just before: the program shows its error
// box, the server's recovery leaves nothing of the save written, and once the
// server is back the next action works on the same connection, without
// restarting the program.
//
// The test runs a private server of its own next to the suite's (the suite's
// directory with "-stop" added), so the other tests never see it stop.
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <thread>

#include "DeskRules.h"
#include "TestApp.h"
#include "Workstation.h"
#include "platform/AppErrors.h"

namespace {

const QStringList kTables = {"tenantd",    "trans",           "newdaily",  "transnewdaily",
                             "invdetails", "transinvdetails", "portfolio", "status",
                             "receipt",    "traceop"};

const QString kServerAway =
    "انقطع الاتصال بخادم قاعدة البيانات ولم تتم العملية، يرجى المحاولة مرة أخرى";

QString serverDir() {
    return qEnvironmentVariable("QUORVINTALE_TEST_DB");
}

void script(const QString& command) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start("bash", {TestDb::sourceDir() + "/scripts/testdb.sh", command, serverDir()});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        throw std::runtime_error("testdb.sh " + command.toStdString() + " failed");
}

// Kills the server outright (no shutdown: what a power cut leaves).
void killServer() {
    QFile f(serverDir() + "/pid");
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("no server pid");
    const pid_t pid = pid_t(f.readAll().trimmed().toLongLong());
    ::kill(pid, SIGKILL);
    for (int i = 0; i < 100 && ::kill(pid, 0) == 0; ++i) QThread::msleep(50);
}

}  // namespace

class ServerStopTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;

    QByteArray snapshot() { return TestDb::snapshot(desk.dbName, kTables); }

  private slots:
    void initTestCase() {
        script("start");
        // Every commit on disk at once, so the kill loses only what was not
        // committed.
        auto c = TestDb::connect("pms_template");
        c->ExecSQL("SET GLOBAL innodb_flush_log_at_trx_commit=1");
        mf = std::make_unique<TMF>();
    }
    // A case that failed with the server away leaves it running for the next.
    void cleanup() {
        QProcess ping;
        ping.start("mariadb-admin",
                   {"--no-defaults", "-S", TestDb::socketPath(), "-uroot", "ping"});
        if (!ping.waitForFinished(30000) || ping.exitCode() != 0) script("resume");
    }
    void cleanupTestCase() {
        mf.reset();
        script("stop");
    }

    void stoppedServer_data() {
        QTest::addColumn<bool>("underTheSave");
        QTest::newRow("while the check-out waits inside its transaction") << true;
        QTest::newRow("just before the check-out") << false;
    }
    void stoppedServer() {
        QFETCH(bool, underTheSave);

        // Room 101 let today and settled, ready to check out.
        desk.open();
        Workstation::Desk d(desk.dbName, 1);
        QVERIFY(d.checkIn("101", false, 1));
        const QStringList s101 =
            d.rows("SELECT PF, Invoce_No FROM tenantd WHERE RoomNo='101'").first().split('|');
        const int pf = s101[0].toInt();
        QVERIFY(d.post("101", pf, Money::parse("80.250")));
        const Folio f = d.folio("101", pf);
        QVERIFY(d.receipt("101", pf, s101[1].toInt(), f.DebitSide - f.CreditSide));
        const QByteArray before = snapshot();
        d.boxes.clear();

        // Another workstation holds room 101's status, the check-out's last
        // write, so the check-out waits there with the rest written; the
        // server is killed then.
        std::unique_ptr<db::Connection> holder;
        std::thread killer;
        if (underTheSave) {
            holder = TestDb::connect(desk.dbName);
            holder->StartTransaction();
            TestDb::rows(*holder, "SELECT * FROM status WHERE Room=101 FOR UPDATE");
            const QString holderId = TestDb::rows(*holder, "SELECT CONNECTION_ID()").value(0);
            const QString dbName = desk.dbName;
            killer = std::thread([dbName, holderId] {
                auto look = TestDb::connect(dbName);
                for (int i = 0; i < 300; ++i) {
                    const QStringList waiting = TestDb::rows(
                        *look,
                        "SELECT trx_rows_modified FROM information_schema.INNODB_TRX WHERE "
                        "trx_state='LOCK WAIT' AND trx_query LIKE 'Update status%' AND "
                        "trx_mysql_thread_id<>" +
                            holderId);
                    if (!waiting.isEmpty() && waiting.first().toInt() > 0) break;
                    QThread::msleep(100);
                }
                killServer();
            });
        } else {
            killServer();
        }

        // The check-out as the window runs it: an error leaving the save
        // reaches the application's error box.
        const bool finished = AppErrors::Guard([&] { d.checkOut("101", pf, false); });
        if (killer.joinable()) killer.join();
        QVERIFY(!finished);
        // The check-out's question, then the error box, the program's own.
        QStringList errors;
        for (const MessageRecord& r : d.boxes.records)
            if (r.icon == MsgIcon::Error) errors << r.text;
        QCOMPARE(errors, QStringList{kServerAway});

        script("resume");
        QCOMPARE(snapshot(), before);

        // The next action on the same connection of the program.
        d.boxes.clear();
        QVERIFY(d.checkOut("101", pf, false));
        QCOMPARE(d.boxes.texts().filter(kServerAway), QStringList());
        QCOMPARE(d.rows("SELECT COUNT(*) FROM tenantd WHERE RoomNo='101'"), QStringList{"0"});
        QCOMPARE(d.rows("SELECT InvFlag FROM trans WHERE PF=" + s101[0]), QStringList{"0"});
        QCOMPARE(d.rows("SELECT Status FROM status WHERE Room=101"), QStringList{"2"});
        QCOMPARE(DeskRules::Broken(d.c()), QStringList());
    }
};

int main(int argc, char** argv) {
    // The private server of this test, next to the suite's.
    qputenv("QUORVINTALE_TEST_DB",
            (qEnvironmentVariable("QUORVINTALE_TEST_DB") + "-stop").toUtf8());
    PmsApplication app(argc, argv);
    Application::Prepare(app);
    ServerStopTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "server_stop_test.moc"
