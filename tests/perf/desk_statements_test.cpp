#include <mysql.h>

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <memory>

#include "BenchHotel.h"
#include "DeskActions.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "core/TPasswordDlg.h"

// The desk's actions (the benchmark's table of them) on a small generated
// history: what they send reaches the history through indexes, and the
// number of statements of the saves stays what it is (round trips are most
// of a desk action's time).
namespace {

// A table read without an index (a full scan of the table or of one of its
// indexes) may have at most this many rows: every history table of the
// fixture has more, every settings table fewer.
constexpr qint64 kScanLimit = 1000;

struct PlanRow {
    QString table, type, key, extra;
    qint64 rows = 0;
};

}  // namespace

class DeskStatementsTest : public QObject, BenchHotel {
    Q_OBJECT

    void sql(db::Connection& c, const QByteArray& statement) {
        if (mysql_real_query(c.handle(), statement.constData(), statement.size()) != 0)
            QFAIL(mysql_error(c.handle()));
        if (MYSQL_RES* r = mysql_store_result(c.handle())) mysql_free_result(r);
    }

    // The statements the main window's connection sent while `a` ran once,
    // read back from the server's general log. A statement reaches the log
    // table in its own time on a busy server, so the capture ends with a
    // marker statement on the same connection and waits until the log holds
    // it; a log that cannot be read fails the test with the server's error.
    QList<QByteArray> capture(const Bench::Action& a, QString* error) {
        Bench::SignInDesk(MF->MyConnection1);
        [&] { QVERIFY(a.prepare()); }();
        sql(*check, "SET GLOBAL log_output = 'TABLE'");
        sql(*check, "TRUNCATE TABLE mysql.general_log");
        sql(*check, "SET GLOBAL general_log = 1");
        const bool done = a.run();
        // The action may have opened its connection again (the thread changes).
        const QByteArray thread = QByteArray::number(mysql_thread_id(MF->MyConnection1.handle()));
        const QByteArray marker = "SELECT 'end of the captured action'";
        sql(MF->MyConnection1, marker);
        QList<QByteArray> out;
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            out.clear();
            const QByteArray read =
                "SELECT argument FROM mysql.general_log WHERE command_type = 'Query' "
                "AND thread_id = " +
                thread + " ORDER BY event_time";
            if (mysql_real_query(check->handle(), read.constData(), read.size()) != 0) {
                *error = QString::fromUtf8(mysql_error(check->handle()));
                break;
            }
            MYSQL_RES* r = mysql_store_result(check->handle());
            bool ended = false;
            while (MYSQL_ROW row = r ? mysql_fetch_row(r) : nullptr) {
                const QByteArray s(row[0], int(mysql_fetch_lengths(r)[0]));
                if (s == marker)
                    ended = true;
                else
                    out << s;
            }
            if (r) mysql_free_result(r);
            if (ended) break;
            if (waited.elapsed() > 60000) {
                *error = QStringLiteral("the general log never received the end of the action");
                break;
            }
            QThread::msleep(50);
        }
        sql(*check, "SET GLOBAL general_log = 0");
        [&] { QVERIFY2(done, qPrintable(boxes->texts().join(" / "))); }();
        return out;
    }

    // The plan of a statement, on the second connection.
    QList<PlanRow> explain(const QByteArray& statement, QString* error) {
        QList<PlanRow> plan;
        const QByteArray q = "EXPLAIN " + statement;
        if (mysql_real_query(check->handle(), q.constData(), q.size()) != 0) {
            *error = QString::fromUtf8(mysql_error(check->handle()));
            return plan;
        }
        MYSQL_RES* r = mysql_store_result(check->handle());
        if (!r) return plan;
        QStringList names;
        for (unsigned i = 0; i < mysql_num_fields(r); ++i)
            names << QString::fromLatin1(mysql_fetch_field_direct(r, i)->name);
        while (MYSQL_ROW row = mysql_fetch_row(r)) {
            auto at = [&](const char* n) {
                const int i = int(names.indexOf(QLatin1String(n)));
                return i >= 0 && row[i] ? QString::fromLatin1(row[i]) : QString();
            };
            plan << PlanRow{at("table"), at("type"), at("key"), at("Extra"),
                            at("rows").toLongLong()};
        }
        mysql_free_result(r);
        return plan;
    }

    static bool explainable(const QByteArray& statement) {
        const QByteArray s = statement.trimmed().toLower();
        if (s.contains("get_lock") || s.contains("release_lock") || s.contains("last_insert_id"))
            return false;
        return s.startsWith("select") || s.startsWith("update") || s.startsWith("delete") ||
               s.startsWith("insert") || s.startsWith("replace");
    }

  private slots:
    void initTestCase() { startBench(); }
    void cleanupTestCase() { stopBench(); }

    // Every statement of an action reads the history through an index, and
    // the index the action's main statement needs is used.
    void historyThroughIndexes_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("keys");
        // each table through one index: no merge of two, no second one
        // filtering the first one's rows
        QTest::addColumn<bool>("oneIndex");
        QTest::newRow("start") << "sign-in and start with room counters"
                               << QStringList{"ix_status_status"} << false;
        QTest::newRow("folio") << "open a stay's folio" << QStringList{"ix_newdaily_pf"} << false;
        QTest::newRow("posting") << "post a service line" << QStringList{"ix_newdaily_pf"} << false;
        QTest::newRow("invoice-only")
            << "invoice-only check-out" << QStringList{"ix_newdaily_pf", "ix_tenantd_pf"} << false;
        QTest::newRow("check-out")
            << "room check-out with its move to history"
            << QStringList{"ix_newdaily_pf", "ix_tenantd_pf", "ix_invdetails_pf"} << false;
        QTest::newRow("check-in") << "check-in save of a walk-in"
                                  << QStringList{"ix_tenantd_roomno"} << false;
        QTest::newRow("search, one letter")
            << "guest search in history: \"م\"" << QStringList{"ix_trans_tenantn"} << false;
        QTest::newRow("search, a rare name")
            << "guest search in history: \"زينب علي\"" << QStringList{"ix_trans_tenantn"} << false;
        QTest::newRow("statement") << "revenue statement prepare and post"
                                   << QStringList{"ix_newdaily_xdate", "PRIMARY"} << false;
        QTest::newRow("operator log")
            << "operator log of a day" << QStringList{"ix_traceop_xdate_sn", "PRIMARY"} << false;
        QTest::newRow("receipt") << "cash receipt" << QStringList{"ix_newdaily_pf"} << false;
        QTest::newRow("undo") << "undo a check-out" << QStringList{"ix_trans_invoice_no"} << false;
        QTest::newRow("rack repaint") << "room rack repaint" << QStringList{} << false;
        QTest::newRow("rack hover")
            << "room rack hover over an occupied room" << QStringList{} << false;
        QTest::newRow("balances") << "guests' balances" << QStringList{"ix_newdaily_pf"} << false;
        QTest::newRow("arrivals") << "arrivals of a month" << QStringList{"ix_trans_enterd"}
                                  << true;
        QTest::newRow("payments") << "payments list of a month"
                                  << QStringList{"ix_receipt_xdate", "ix_trans_receipt_xdate",
                                                 "ix_paidout_xdate", "ix_trans_return_xdate"}
                                  << false;
    }

    void historyThroughIndexes() {
        QFETCH(QString, action);
        QFETCH(QStringList, keys);
        QFETCH(bool, oneIndex);
        const Bench::Action* a = find(action);
        QVERIFY2(a, qPrintable(action));
        QString error;
        const QList<QByteArray> sent = capture(*a, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!sent.isEmpty());
        QSet<QString> used;
        QStringList scans;
        for (const QByteArray& s : sent) {
            if (!explainable(s)) continue;
            QString error;
            const QList<PlanRow> plan = explain(s, &error);
            if (!error.isEmpty()) scans << error + ": " + db::fromAnsi(s);
            for (const PlanRow& p : plan) {
                // An index merge names its keys together.
                for (const QString& k : p.key.split(QRegularExpression("[,|]"), Qt::SkipEmptyParts))
                    used << k;
                if (oneIndex && (p.type == "index_merge" || p.type.contains('|')))
                    scans << QString("%1 of %2 by %3: %4")
                                 .arg(p.type, p.table, p.key, db::fromAnsi(s));
                if ((p.type == "ALL" || p.type == "index") && p.rows > kScanLimit)
                    scans << QString("%1 rows of %2: %3").arg(p.rows).arg(p.table, db::fromAnsi(s));
            }
        }
        QVERIFY2(scans.isEmpty(), qPrintable(scans.join("\n")));
        for (const QString& k : keys) QVERIFY2(used.contains(k), qPrintable(k));
    }

    // The statements of the saves, as the benchmark counted them; one more
    // is one more round trip for every guest. The saves take one front office
    // lock (one GET_LOCK and its release, where the check-in and the
    // invoice-only check-out took two) and read the stay again with a
    // locking read; a posting's folio is copied at READ COMMITTED. Under the
    // lock each money save reads again, in one statement, what another desk
    // may have changed since its window checked it: the night-audit flag, the
    // business date and the account's suspension (a posting also its service
    // limit, in a statement of its own).
    void roundTrips_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<qint64>("statements");
        QTest::newRow("check-in") << "check-in save of a walk-in" << qint64(42);
        QTest::newRow("posting") << "post a service line" << qint64(28);
        QTest::newRow("invoice-only") << "invoice-only check-out" << qint64(22);
        QTest::newRow("check-out") << "room check-out with its move to history" << qint64(22);
        QTest::newRow("receipt") << "cash receipt" << qint64(17);
        // one statement reads every row and its totals, however many guests
        QTest::newRow("balances") << "guests' balances" << qint64(1);
        // the list copied in one statement however many receipts and
        // refunds, its totals summed from the rows read
        QTest::newRow("payments list") << "payments list of a month" << qint64(8);
    }

    void roundTrips() {
        QFETCH(QString, action);
        const Bench::Action* a = find(action);
        QVERIFY2(a, qPrintable(action));
        Bench::SignInDesk(MF->MyConnection1);
        QVERIFY(a->prepare());
        const qint64 before = Bench::StatementsSent(MF->MyConnection1);
        QVERIFY2(a->run(), qPrintable(boxes->texts().join(" / ")));
        QTEST(Bench::StatementsSent(MF->MyConnection1) - before - 1, "statements");
    }
};

PMS_TEST_MAIN(DeskStatementsTest)
#include "desk_statements_test.moc"
