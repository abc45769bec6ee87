// A workstation killed in the middle of a save (power cut, task manager):
// the program runs the save in a process of its own; another connection
// holds a row lock the save needs at one of its later statements, so the save
// waits there inside its open transaction, having written rows already; the
// process is then killed (SIGKILL). The server rolls the transaction back:
// every table is as before, the front office's rules hold, and the same save
// run again completes.
//
// Started with "--action <database> <action> <args...>" the test binary is
// the killed workstation (desk 2) and prints "done" or "refused".
#include <QApplication>
#include <QProcess>
#include <QTest>

#include "DeskRules.h"
#include "TestApp.h"
#include "Workstation.h"
#include "reports/RevenueStatement.h"

namespace {

const QStringList kTables = {"tenantd",    "trans",           "newdaily",          "transnewdaily",
                             "invdetails", "transinvdetails", "portfolio",         "status",
                             "movement",   "receipt",         "paidout",           "invno",
                             "vouchers",   "traceop",         "dailystatementnew", "naflag"};

int RunAction(const QStringList& a) {
    TMF mf;
    Workstation::Desk d(a.value(0), 2);
    const QString action = a.value(1);
    auto pfOf = [&](const QString& room) {
        return d.rows("SELECT PF FROM tenantd WHERE RoomNo='" + room + "'").value(0).toInt();
    };
    bool done = false;
    if (action == "check-out") done = d.checkOut(a[2], pfOf(a[2]), false);
    if (action == "invoice-check-out") done = d.checkOut(a[2], pfOf(a[2]), true);
    if (action == "undo") done = d.undo(a[2].toInt());
    if (action == "transfer") {
        const int toInvoice =
            d.rows("SELECT Invoce_No FROM tenantd WHERE RoomNo='" + a[3] + "'").value(0).toInt();
        done = d.transfer(a[2], pfOf(a[2]), a[3], toInvoice);
    }
    if (action == "post-statement") {
        using namespace RevenueStatement;
        const Prepared p = Prepare(d.c(), Variant::Vintaro, DemoDesk::kBusinessDay);
        done = p.outcome == Prepared::Outcome::Prepared &&
               WritePost(d.c(), Variant::Vintaro, p.row) == PostOutcome::Posted;
    }
    QTextStream(stdout) << (done ? "done" : "refused") << '\n';
    return 0;
}

}  // namespace

class KilledDeskTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    std::unique_ptr<db::Connection> holder;  // holds the rows the save waits on

    QStringList rows(const QString& sql) { return TestDb::rows(*desk.check, sql); }
    QByteArray snapshot() { return TestDb::snapshot(desk.dbName, kTables); }
    QProcess* start(const QStringList& action) {
        auto* p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 QStringList{"--action", desk.dbName} + action);
        children << p;
        return p;
    }
    QList<QProcess*> children;
    // The desk's transaction once it waits for a row lock:
    // "connection|rows written|statement".
    QString waitingTransaction(const QString& holderId) {
        for (int i = 0; i < 300; ++i) {
            // Other tests share the server: only this hotel's desk counts.
            const QStringList w = rows(
                "SELECT t.trx_mysql_thread_id, t.trx_rows_modified, t.trx_query FROM "
                "information_schema.INNODB_TRX t JOIN information_schema.PROCESSLIST p ON "
                "p.ID=t.trx_mysql_thread_id WHERE t.trx_state='LOCK WAIT' AND p.DB='" +
                desk.dbName + "' AND t.trx_mysql_thread_id<>" + holderId);
            if (!w.isEmpty()) return w.first();
            QTest::qWait(100);
        }
        return QString();
    }
    void waitGone(const QString& id) {
        for (int i = 0; i < 300; ++i) {
            if (rows("SELECT ID FROM information_schema.PROCESSLIST WHERE ID=" + id).isEmpty())
                return;
            QTest::qWait(100);
        }
        QFAIL("the killed desk's connection stayed");
    }

    // The server ends a finished desk's session a moment after its process:
    // wait until only this process's two connections remain.
    void deskSessionsEnded() {
        const QString others =
            "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB=DATABASE() AND "
            "ID<>CONNECTION_ID()";
        for (int i = 0; i < 300 && rows(others).value(0).toInt() > 1; ++i) QTest::qWait(100);
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }
    // A case that failed leaves no desk waiting and no rows held.
    void cleanup() {
        for (QProcess* p : children) {
            p->kill();
            p->waitForFinished(10000);
        }
        children.clear();
        holder.reset();
    }

    // Each case: the rows another workstation holds (":PF" is room 101's
    // folio) and the statement of the save that waits for them, after the
    // save's earlier statements have written. A check-out reads its folio
    // lines for update before it writes, so the place where the history
    // copies would go is held instead.
    void killedInsideTheSave_data() {
        QTest::addColumn<QStringList>("action");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("waitsIn");
        QTest::addColumn<QString>("finished");  // a select, empty once the save completed
        const QString out101 = "SELECT ID FROM tenantd WHERE RoomNo='101'";
        QTest::newRow("check-out, guests moved, closing the folio")
            << QStringList{"check-out", "101"} << "SELECT * FROM portfolio WHERE PF=:PF FOR UPDATE"
            << "FROM portfolio" << out101;
        QTest::newRow("check-out, all moved, room status last")
            << QStringList{"check-out", "101"} << "SELECT * FROM status WHERE Room=101 FOR UPDATE"
            << "Update status" << out101;
        const QString oldInvoice = "SELECT ID FROM tenantd WHERE RoomNo='101' AND Invoce_No=";
        QTest::newRow("invoice check-out, new folio, taking the invoice number")
            << QStringList{"invoice-check-out", "101"} << "SELECT * FROM invno FOR UPDATE"
            << "FROM invno FOR UPDATE" << oldInvoice;
        QTest::newRow("invoice check-out, guests copied, copying the folio lines")
            << QStringList{"invoice-check-out", "101"}
            << "SELECT * FROM transnewdaily WHERE PF=:PF FOR UPDATE"
            << "Insert into transnewdaily" << oldInvoice;
        const QString back =
            "SELECT 1 FROM DUAL WHERE NOT EXISTS (SELECT ID FROM tenantd "
            "WHERE RoomNo='101')";
        QTest::newRow("undo, guests back, clearing history")
            << QStringList{"undo"} << "SELECT * FROM transnewdaily WHERE PF=:PF FOR UPDATE"
            << "Delete From transnewdaily" << back;
        QTest::newRow("undo, all back, room status last")
            << QStringList{"undo"} << "SELECT * FROM status WHERE Room=101 FOR UPDATE"
            << "Update status" << back;
        QTest::newRow("transfer, both lines posted, operations log")
            << QStringList{"transfer", "101", "102"} << "SELECT * FROM traceop FOR UPDATE"
            << "traceop"
            << "SELECT 1 FROM DUAL WHERE NOT EXISTS (SELECT Sn FROM newdaily WHERE ServCode=55)";
        QTest::newRow("statement post, row written, night-audit flag")
            << QStringList{"post-statement"} << "SELECT * FROM naflag FOR UPDATE"
            << "naflag"
            << "SELECT 1 FROM DUAL WHERE NOT EXISTS (SELECT * FROM dailystatementnew WHERE "
               "XDate='2025-03-10')";
    }
    void killedInsideTheSave() {
        QFETCH(QStringList, action);
        QFETCH(QString, held);
        QFETCH(QString, waitsIn);
        QFETCH(QString, finished);

        // Rooms 101 (cash, owing 80.250 beyond its rent) and 102 let today;
        // for a check-out 101's folio is settled first, so the killed desk
        // writes nothing before the check-out itself.
        desk.open();
        Workstation::MakeScratchTables(*desk.check, 2);
        QString pf;
        {
            Workstation::Desk d(desk.dbName, 1);
            QVERIFY(d.checkIn("101", false, 1));
            QVERIFY(d.checkIn("102", false, 2));
            const QStringList s101 =
                d.rows("SELECT PF, Invoce_No FROM tenantd WHERE RoomNo='101'").first().split('|');
            pf = s101[0];
            QVERIFY(d.post("101", pf.toInt(), Money::parse("80.250")));
            const Folio f = d.folio("101", pf.toInt());
            if (action.first().endsWith("check-out"))
                QVERIFY(d.receipt("101", pf.toInt(), s101[1].toInt(), f.DebitSide - f.CreditSide));
            if (action.first() == "undo") {
                QVERIFY(d.checkOut("101", pf.toInt(), false));
                action << s101[1];
            }
            if (action.first() == "invoice-check-out") finished += s101[1];
        }
        const QByteArray before = snapshot();

        holder = TestDb::connect(desk.dbName);
        const QString holderId = TestDb::rows(*holder, "SELECT CONNECTION_ID()").value(0);
        holder->StartTransaction();
        TestDb::rows(*holder, QString(held).replace(":PF", pf));
        QProcess* killed = start(action);
        const QStringList waiting = waitingTransaction(holderId).split('|');
        QVERIFY2(waiting.size() >= 3, "the desk never waited for the held rows");
        QVERIFY2(waiting.mid(2).join('|').contains(waitsIn, Qt::CaseInsensitive),
                 qPrintable(waiting.join('|')));
        QVERIFY2(waiting[1].toInt() > 0, qPrintable("written nothing yet: " + waiting.join('|')));
        killed->kill();
        QVERIFY(killed->waitForFinished(10000));
        holder->Rollback();
        waitGone(waiting[0]);

        QCOMPARE(snapshot(), before);
        QStringList broken = DeskRules::Broken(*desk.check);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));

        QProcess* again = start(action);
        QVERIFY(again->waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(again->readAllStandardOutput()).trimmed(), QString("done"));
        QCOMPARE(rows(finished), QStringList());
        holder.reset();
        deskSessionsEnded();
        broken = DeskRules::Broken(*desk.check);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
    }
};

int main(int argc, char** argv) {
    PmsApplication app(argc, argv);
    Application::Prepare(app);
    const QStringList args = app.arguments();
    if (args.value(1) == "--action") return RunAction(args.mid(2));
    KilledDeskTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "killed_desk_test.moc"
