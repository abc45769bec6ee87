// A workstation killed in the middle of a save (power cut, task manager):
// the program runs the save in a process of its own, another connection holds
// a table the save is about to write so the save waits there, inside its
// transaction, and the process is killed (SIGKILL). The server rolls the
// transaction back: every table is as before, the front office's rules hold,
// and the same save run again completes.
//
// Started with "--action <database> <action> <args...>" the test binary is
// the killed workstation (desk 2) and prints "done" or "refused".
#include <QApplication>
#include <QProcess>
#include <QtTest>

#include "DeskRules.h"
#include "Workstation.h"
#include "reports/RevenueStatement.h"

namespace {

// These are the tables snapshot() dumps for the before-and-after comparison. A table left out
// could keep rows of a half-done save without the comparison noticing.
const QStringList kTables = {"TenantD",    "Trans",           "NewDaily",          "TransNewDaily",
                             "InvDetails", "TransInvDetails", "Portfolio",         "Status",
                             "Movement",   "Receipt",         "Paidout",           "InvNo",
                             "vouchers",   "Traceop",         "DailyStatementNew", "NAFlag"};

// Here a[0] is the database, a[1] the action and the rest its arguments. An unknown action leaves
// done false and prints "refused". The exit code is 0 either way, so the parent has to read the
// printed word.
int RunAction(const QStringList& a) {
    TMF mf;
    Workstation::Desk d(a.value(0), 2);
    const QString action = a.value(1);
    auto pfOf = [&](const QString& room) {
        return d.rows("SELECT PF FROM TenantD WHERE RoomNo='" + room + "'").value(0).toInt();
    };
    bool done = false;
    if (action == "check-out") done = d.checkOut(a[2], pfOf(a[2]), false);
    if (action == "invoice-check-out") done = d.checkOut(a[2], pfOf(a[2]), true);
    // The argument is the invoice number the test read before checking the room out, since by then
    // the room's TenantD row can no longer supply it.
    if (action == "undo") done = d.undo(a[2].toInt());
    if (action == "transfer") {
        const int toInvoice =
            d.rows("SELECT Invoce_No FROM TenantD WHERE RoomNo='" + a[3] + "'").value(0).toInt();
        done = d.transfer(a[2], pfOf(a[2]), a[3], toInvoice);
    }
    if (action == "post-statement") {
        using namespace RevenueStatement;
        const Prepared p = Prepare(d.c(), Variant::Vintaro, DemoDesk::kBusinessDay);
        // The && keeps WritePost from running on a row that Prepare did not report as Prepared.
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
    std::unique_ptr<db::Connection> holder;  // holds the table the save waits on

    QStringList rows(const QString& sql) { return TestDb::rows(*desk.check, sql); }
    QByteArray snapshot() {
        QByteArray all;
        for (const QString& t : kTables)
            all += TestDb::client(desk.dbName, ("SELECT * FROM " + t + ";").toLatin1());
        return all;
    }
    // Runs this same binary again, and main() turns to RunAction on "--action". It returns without
    // waiting, because the first run is meant to hang on the held table.
    QProcess* start(const QStringList& action) {
        auto* p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(),
                 QStringList{"--action", desk.dbName} + action);
        return p;
    }
    // The desk's statement that waits for a table lock, once it waits: "ID|SQL".
    QString waitingStatement() {
        // 300 polls of 100 ms give the desk about 30 seconds to reach the lock. Filtering on the
        // database name keeps sessions of other databases out.
        for (int i = 0; i < 300; ++i) {
            const QStringList w =
                rows("SELECT ID, INFO FROM information_schema.PROCESSLIST WHERE DB='" +
                     desk.dbName + "' AND STATE LIKE 'Waiting for table%'");
            if (!w.isEmpty()) return w.first();
            QTest::qWait(100);
        }
        // An empty result fails the caller's check, as each case names a non-empty waitsIn.
        return QString();
    }
    // The server ends a session separately from the client process, so the tables may be compared
    // only once this connection id has left the process list.
    void waitGone(const QString& id) {
        for (int i = 0; i < 300; ++i) {
            if (rows("SELECT ID FROM information_schema.PROCESSLIST WHERE ID=" + id).isEmpty())
                return;
            QTest::qWait(100);
        }
        QFAIL("the killed desk's connection stayed");
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void killedInsideTheSave_data() {
        QTest::addColumn<QStringList>("action");
        QTest::addColumn<QString>("table");     // held by the other connection
        QTest::addColumn<QString>("waitsIn");   // the statement the desk waits in
        QTest::addColumn<QString>("finished");  // a select, empty once the save completed
        const QString out101 = "SELECT ID FROM TenantD WHERE RoomNo='101'";
        QTest::newRow("check-out before the guests move")
            << QStringList{"check-out", "101"} << "Trans"
            << "Insert into Trans" << out101;
        QTest::newRow("check-out after the guests moved")
            << QStringList{"check-out", "101"} << "Status"
            << "Update Status" << out101;
        // Left open at the "=" because the invoice number exists only after check-in; the test
        // appends it, so invoice 7 would give "Invoce_No=7".
        const QString oldInvoice = "SELECT ID FROM TenantD WHERE RoomNo='101' AND Invoce_No=";
        QTest::newRow("invoice check-out after the new folio")
            << QStringList{"invoice-check-out", "101"} << "InvNo"
            << "InvNo" << oldInvoice;
        QTest::newRow("invoice check-out before the guests are copied")
            << QStringList{"invoice-check-out", "101"} << "Trans"
            << "Insert into Trans" << oldInvoice;
        // Turns the test round: one row while room 101 has no guest, none once the guest is back,
        // so that empty still means completed.
        const QString back =
            "SELECT 1 FROM DUAL WHERE NOT EXISTS (SELECT ID FROM TenantD "
            "WHERE RoomNo='101')";
        QTest::newRow("undo after the guests are back") << QStringList{"undo"} << "TransNewDaily"
                                                        << "TransNewDaily" << back;
        QTest::newRow("undo before the room status") << QStringList{"undo"} << "Status"
                                                     << "Update Status" << back;
        QTest::newRow("transfer after both lines")
            << QStringList{"transfer", "101", "102"} << "Traceop"
            << "Traceop"
            << "SELECT 1 FROM DUAL WHERE NOT EXISTS (SELECT Sn FROM NewDaily WHERE ServCode=55)";
        QTest::newRow("statement post before the night-audit flag")
            << QStringList{"post-statement"} << "NAFlag"
            << "NAFlag"
            << "SELECT 1 FROM DUAL WHERE NOT EXISTS (SELECT * FROM DailyStatementNew WHERE "
               "XDate='2025-03-10')";
    }
    void killedInsideTheSave() {
        QFETCH(QStringList, action);
        QFETCH(QString, table);
        QFETCH(QString, waitsIn);
        QFETCH(QString, finished);

        // Rooms 101 (cash, owing 80.250 beyond its rent) and 102 let today.
        desk.open();
        Workstation::MakeScratchTables(*desk.check, 2);
        {
            Workstation::Desk d(desk.dbName, 1);
            QVERIFY(d.checkIn("101", false, 1));
            QVERIFY(d.checkIn("102", false, 2));
            // Columns come joined by "|", so s101[0] is the PF and s101[1] the invoice number.
            const QStringList s101 =
                d.rows("SELECT PF, Invoce_No FROM TenantD WHERE RoomNo='101'").first().split('|');
            QVERIFY(d.post("101", s101[0].toInt(), Money::parse("80.250")));
            if (action.first() == "undo") {
                QVERIFY(d.checkOut("101", s101[0].toInt(), false));
                action << s101[1];
            }
            if (action.first() == "invoice-check-out") finished += s101[1];
        }
        // Taken after the set-up and before the lock, since a dump from another connection would
        // itself wait on a write-locked table.
        const QByteArray before = snapshot();

        holder = TestDb::connect(desk.dbName);
        // A WRITE lock makes other sessions wait for reads as well as writes, so the desk stops at
        // its first statement that touches this table.
        holder->ExecSQL("LOCK TABLES " + table + " WRITE");
        QProcess* killed = start(action);
        const QString waiting = waitingStatement();
        // section('|', 1) keeps everything after the first bar, so "42|Update Status ..." gives
        // the statement even if it contains bars itself. Matching it proves the save stopped at
        // the intended step.
        QVERIFY2(waiting.section('|', 1).contains(waitsIn, Qt::CaseInsensitive),
                 qPrintable(waiting));
        killed->kill();
        QVERIFY(killed->waitForFinished(10000));
        // Released only after the process is dead; earlier, the waiting statement would go through
        // and the save could finish.
        holder->ExecSQL("UNLOCK TABLES");
        waitGone(waiting.section('|', 0, 0));

        QCOMPARE(snapshot(), before);
        QCOMPARE(DeskRules::Broken(*desk.check), QStringList());

        QProcess* again = start(action);
        QVERIFY(again->waitForFinished(60000));
        // The rerun gets the same arguments with nothing held, so "done" also shows that the
        // killed run left nothing behind that blocks it.
        QCOMPARE(QString::fromUtf8(again->readAllStandardOutput()).trimmed(), QString("done"));
        QCOMPARE(rows(finished), QStringList());
        QCOMPARE(DeskRules::Broken(*desk.check), QStringList());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Checked before qExec, which would not know "--action". mid(2) drops the program name and the
    // flag, so the database becomes a[0].
    if (args.value(1) == "--action") return RunAction(args.mid(2));
    KilledDeskTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "killed_desk_check.moc"
