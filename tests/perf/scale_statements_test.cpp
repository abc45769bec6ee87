#include <mysql.h>

#include <QtTest>
#include <memory>

#include "BenchHotel.h"
#include "DeskActions.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"

// What keeps the desk quick over years of history, on a small generated
// history: the lists that grow with the years read their first rows through
// an index in the list's own order (no sort of the whole period, no scan of
// the years outside it), the similar-names list and the rack's repaint are
// one statement each, and the rack's guests come through the room index.
namespace {

struct PlanRow {
    QString id, table, type, key, extra;
};

}  // namespace

class ScaleStatementsTest : public QObject, BenchHotel {
    Q_OBJECT

    void sql(db::Connection& c, const QByteArray& statement) {
        if (mysql_real_query(c.handle(), statement.constData(), statement.size()) != 0)
            QFAIL(mysql_error(c.handle()));
        if (MYSQL_RES* r = mysql_store_result(c.handle())) mysql_free_result(r);
    }

    // The statements the main window's connection sent while `a` ran once.
    QList<QByteArray> capture(const Bench::Action& a) {
        Bench::SignInDesk(MF->MyConnection1);
        [&] { QVERIFY(a.prepare()); }();
        const QByteArray thread = QByteArray::number(mysql_thread_id(MF->MyConnection1.handle()));
        sql(*check, "SET GLOBAL log_output = 'TABLE'");
        sql(*check, "TRUNCATE TABLE mysql.general_log");
        sql(*check, "SET GLOBAL general_log = 1");
        const bool done = a.run();
        sql(*check, "SET GLOBAL general_log = 0");
        [&] { QVERIFY2(done, qPrintable(boxes->texts().join(" / "))); }();
        QList<QByteArray> out;
        const QByteArray read =
            "SELECT argument FROM mysql.general_log WHERE command_type = "
            "'Query' AND thread_id = " +
            thread + " ORDER BY event_time";
        if (mysql_real_query(check->handle(), read.constData(), read.size()) != 0) return out;
        MYSQL_RES* r = mysql_store_result(check->handle());
        while (MYSQL_ROW row = mysql_fetch_row(r))
            out << QByteArray(row[0], int(mysql_fetch_lengths(r)[0]));
        mysql_free_result(r);
        return out;
    }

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
            plan << PlanRow{at("id"), at("table").toLower(), at("type"), at("key"), at("Extra")};
        }
        mysql_free_result(r);
        return plan;
    }

  private slots:
    void initTestCase() { startBench(); }
    void cleanupTestCase() { stopBench(); }

    // The list's page is read through the index that gives the list's order:
    // no sort of the period's rows and no table read whole. `reads` are the
    // table:index pairs the action's statements must use.
    void listsReadThroughTheirIndexes_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("reads");
        QTest::newRow("similar names")
            << "similar names per keystroke, 1 letter"
            << QStringList{"personinfo:ix_personinfo_tenantn", "nations:PRIMARY"};
        QTest::newRow("departures of a year")
            << "departures of a year" << QStringList{"trans:ix_trans_exitdate_roomno"};
        QTest::newRow("departures of five years")
            << "departures of five years" << QStringList{"trans:ix_trans_exitdate_roomno"};
        // the period's bounds a day at a time, then the log in its own order
        QTest::newRow("operator log of a year")
            << "operator log of a year"
            << QStringList{"traceop:ix_traceop_xdate_sn", "traceop:PRIMARY"};
        QTest::newRow("rack guests")
            << "room rack hover over an occupied room" << QStringList{"tenantd:ix_tenantd_roomno"};
    }
    void listsReadThroughTheirIndexes() {
        QFETCH(QString, action);
        QFETCH(QStringList, reads);
        const Bench::Action* a = find(action);
        QVERIFY2(a, qPrintable(action));
        const QList<QByteArray> sent = capture(*a);
        QVERIFY(!sent.isEmpty());
        QSet<QString> used;
        QStringList faults;
        for (const QByteArray& s : sent) {
            const QByteArray lower = s.trimmed().toLower();
            if (!lower.startsWith("select") || lower.contains("get_lock")) continue;
            QString error;
            const QList<PlanRow> plan = explain(s, &error);
            if (!error.isEmpty()) faults << error + ": " + db::fromAnsi(s);
            for (const PlanRow& p : plan) {
                for (const QString& k : p.key.split(',', Qt::SkipEmptyParts))
                    used << p.table + ":" + k;
                if (p.table.startsWith('<')) continue;  // derived tables and unions
                const bool page = lower.contains("\nlimit ");
                if (page && p.extra.contains("filesort"))
                    faults << "sorts " + p.table + ": " + db::fromAnsi(s);
                if (p.type == "ALL" && p.table != "price" && p.table != "nations" &&
                    p.table != "staffd" && p.table != "agency_info")
                    faults << "reads " + p.table + " whole: " + db::fromAnsi(s);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        for (const QString& r : reads)
            QVERIFY2(used.contains(r),
                     qPrintable(r + " not in " + QStringList(used.values()).join(", ")));
    }

    // A number contained in a passport can use no index: the history is read
    // once from end to end and each match's nationality and party come by
    // their keys, not the history again through the nationality index for
    // every nationality. The in-house part is small and stays as it was.
    void passportSearchReadsTheHistoryOnce() {
        const Bench::Action* a = find("passport search");
        QVERIFY(a);
        const QList<QByteArray> sent = capture(*a);
        QList<PlanRow> history;
        for (const QByteArray& s : sent) {
            if (!s.toLower().contains("passport like")) continue;
            QString error;
            const QList<PlanRow> plan = explain(s, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QString part;
            for (const PlanRow& p : plan)
                if (p.table == "trans") part = p.id;
            for (const PlanRow& p : plan)
                if (p.id == part) history << p;
        }
        QStringList got;
        for (const PlanRow& p : history) got << p.table + ":" + p.type;
        QCOMPARE(got, QStringList({"trans:ALL", "nations:eq_ref", "agency_info:eq_ref"}));
    }

    // One statement per keystroke of the similar-names list and per repaint
    // of the rack, however many rooms or names.
    void oneStatement_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("similar names, one letter") << "similar names per keystroke, 1 letter";
        QTest::newRow("similar names, two letters") << "similar names per keystroke, 2 letters";
        QTest::newRow("rack repaint") << "room rack repaint";
    }
    void oneStatement() {
        QFETCH(QString, action);
        const Bench::Action* a = find(action);
        QVERIFY2(a, qPrintable(action));
        Bench::SignInDesk(MF->MyConnection1);
        QVERIFY(a->prepare());
        const qint64 before = Bench::StatementsSent(MF->MyConnection1);
        QVERIFY2(a->run(), qPrintable(boxes->texts().join(" / ")));
        QCOMPARE(Bench::StatementsSent(MF->MyConnection1) - before - 1, qint64(1));
    }
};

PMS_TEST_MAIN(ScaleStatementsTest)
#include "scale_statements_test.moc"
