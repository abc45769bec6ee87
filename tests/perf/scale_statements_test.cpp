#include <mysql.h>

#include <QTest>
#include <memory>

#include "BenchHotel.h"
#include "DeskActions.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/Functions.h"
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

    // The rows the connection's session has read so far, from tables and
    // indexes (one after another, not by key).
    static qint64 rowsRead(db::Connection& c) {
        const char* q =
            "SHOW SESSION STATUS WHERE Variable_name IN ('Handler_read_next', "
            "'Handler_read_prev', 'Handler_read_rnd_next')";
        if (mysql_real_query(c.handle(), q, qstrlen(q)) != 0) return -1;
        MYSQL_RES* r = mysql_store_result(c.handle());
        qint64 n = 0;
        while (MYSQL_ROW row = r ? mysql_fetch_row(r) : nullptr)
            n += QByteArray(row[1]).toLongLong();
        if (r) mysql_free_result(r);
        return n;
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
    // table:index pairs the action's statements must use. The similar names
    // are listed in the one spelling of their kafs, an order no index holds:
    // each spelling's rows are read a page at a time in the name index's
    // order, and only the page's rows are sorted.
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
        // a page of arrivals: the halves' first rows in arrival order, then
        // the list over the days they take
        QTest::newRow("arrivals of a year")
            << "arrivals of a year" << QStringList{"trans:ix_trans_enterd"};
        QTest::newRow("arrivals of five years")
            << "arrivals of five years" << QStringList{"trans:ix_trans_enterd"};
        // a page of invoices in departure order, the count from the index alone
        QTest::newRow("checked-out invoices of five years")
            << "checked-out invoices of five years"
            << QStringList{"a:ix_trans_exitdate", "a:ix_trans_exitdate_count"};
        // Ctrl+End: the rest of the list in one statement, through the same
        // indexes
        QTest::newRow("departures of a year, Ctrl+End")
            << "departures of a year, Ctrl+End" << QStringList{"trans:ix_trans_exitdate_roomno"};
        QTest::newRow("arrivals of a year, Ctrl+End")
            << "arrivals of a year, Ctrl+End" << QStringList{"trans:ix_trans_enterd"};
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
                // a column's collation: one table's definition, looked up
                // by its database and name, no rows read
                const bool definition = p.key == "TABLE_SCHEMA,TABLE_NAME" &&
                                        p.extra.contains("Open_frm_only") &&
                                        p.extra.contains("Scanned 0 databases");
                if (p.type == "ALL" && !definition && p.table != "price" && p.table != "nations" &&
                    p.table != "staffd" && p.table != "agency_info")
                    faults << "reads " + p.table + " whole: " + db::fromAnsi(s);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        for (const QString& r : reads)
            QVERIFY2(used.contains(r),
                     qPrintable(r + " not in " + QStringList(used.values()).join(", ")));
    }

    // A number contained in a passport can use no index to seek: the
    // history's passports are read from their own index (up to the page's
    // last match), and only the matching rows are fetched by their key, each
    // with its nationality and party by their keys. The in-house part is
    // small and stays as it was.
    void passportSearchReadsThePassportIndex() {
        const Bench::Action* a = find("passport search");
        QVERIFY(a);
        const QList<QByteArray> sent = capture(*a);
        QList<PlanRow> history;
        for (const QByteArray& s : sent) {
            if (!s.toLower().contains("passport like")) continue;
            QString error;
            const QList<PlanRow> plan = explain(s, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QSet<QString> parts;  // the selects that read the history
            for (const PlanRow& p : plan)
                if (p.table == "trans") parts << p.id;
            for (const PlanRow& p : plan)
                if (parts.contains(p.id) && !p.table.startsWith('<')) history << p;
        }
        QStringList got;
        for (const PlanRow& p : history) got << p.table + ":" + p.type + ":" + p.key;
        got.sort();
        QCOMPARE(got, QStringList({"agency_info:eq_ref:PRIMARY", "nations:eq_ref:PRIMARY",
                                   "trans:eq_ref:PRIMARY", "trans:index:ix_trans_passport"}));
    }

    // A page of arrivals reads the rows of its own days, not every arrival
    // of the period: the rows the server reads for the first page stay well
    // below the period's arrivals.
    void arrivalsPageReadsItsOwnDays_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("years");
        QTest::newRow("a year") << "arrivals of a year" << 1;
        QTest::newRow("five years") << "arrivals of five years" << 5;
    }
    void arrivalsPageReadsItsOwnDays() {
        QFETCH(QString, action);
        QFETCH(int, years);
        const Bench::Action* a = find(action);
        QVERIFY2(a, qPrintable(action));
        Bench::SignInDesk(MF->MyConnection1);
        QVERIFY(a->prepare());
        const QDate day = MF->session.businessDate.date();
        const qint64 arrivals =
            db::Value(*check, "select count(*) from trans where EnterD >= :F and EnterD <= :T",
                      {{"F", day.addYears(-years).addDays(1)}, {"T", day}})
                .AsInteger();
        db::Connection& c = MF->MyConnection1;
        const qint64 first = rowsRead(c);
        const qint64 before = rowsRead(c);
        const qint64 idle = before - first;  // what reading the status itself costs
        QVERIFY2(a->run(), qPrintable(boxes->texts().join(" / ")));
        const qint64 read = rowsRead(c) - before - idle;
        QVERIFY2(arrivals > 1000, qPrintable(QString::number(arrivals)));
        QVERIFY2(read * 2 < arrivals,
                 qPrintable(QString("%1 rows read for %2 arrivals").arg(read).arg(arrivals)));
    }

    // A keystroke of the similar names reads about a page of the name index
    // and its rows, not every name starting with the typed letters: the rows
    // the server reads stay well below the file's rows of the commonest first
    // letter.
    void similarNamesReadAboutAPage() {
        const Bench::Action* a = find("similar names per keystroke, 1 letter");
        QVERIFY(a);
        Bench::SignInDesk(MF->MyConnection1);
        QVERIFY(a->prepare());
        const qint64 letter =
            db::Value(*check,
                      "select count(*) from personinfo where TenantN like concat((select "
                      "left(TenantN, 1) as p from personinfo group by p order by count(*) desc "
                      "limit 1), '%')")
                .AsInteger();
        db::Connection& c = MF->MyConnection1;
        const qint64 first = rowsRead(c);
        const qint64 before = rowsRead(c);
        const qint64 idle = before - first;
        QVERIFY2(a->run(), qPrintable(boxes->texts().join(" / ")));
        const qint64 read = rowsRead(c) - before - idle;
        QVERIFY2(
            read * 2 < letter,
            qPrintable(QString("%1 rows read for %2 rows of the letter").arg(read).arg(letter)));
    }

    // A name looked up on the guests' file (the check-in's "is this guest on
    // file" look-up) reads the rows of its own spellings on the name index,
    // whichever kaf it starts with and however many names start with that
    // letter; a name of four kafs or more is narrowed by its start up to the
    // fourth kaf.
    void nameLookUpReadsItsOwnSpellings_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");  // the start the look-up narrows to
        QTest::newRow("a kaf first") << "كريم محمد الطاهر"
                                     << "كريم محمد الطاهر";
        QTest::newRow("a keheh first") << "کريم علي الورفلي"
                                       << "كريم علي الورفلي";
        QTest::newRow("three kafs") << "كريم خالد الككلي"
                                    << "كريم خالد الككلي";
        QTest::newRow("four kafs") << "كريم كريم الككلي"
                                   << "كريم كريم الك";
    }
    void nameLookUpReadsItsOwnSpellings() {
        QFETCH(QString, name);
        QFETCH(QString, start);
        auto spellings = [&](const QString& condition, const QString& text) {
            return db::Value(*check,
                             "select count(*) from personinfo where Replace(TenantN, 'ک', "
                             "'ك') " +
                                 condition,
                             {{"X", text}})
                .AsInteger();
        };
        const qint64 kafFirst = spellings("like :X", "ك%");
        const qint64 narrowed = spellings("like :X", start + "%");
        QVERIFY2(kafFirst > 30, qPrintable(QString::number(kafFirst)));
        db::Connection& c = MF->MyConnection1;
        Bench::Action lookUp{"look-up", [] { return true; },
                             [&] {
                                 Person_Info_Exists(c, name);
                                 return true;
                             }};
        const QList<QByteArray> sent = capture(lookUp);
        QStringList plan;
        for (const QByteArray& s : sent) {
            if (!s.toLower().contains("from personinfo")) continue;
            QString error;
            for (const PlanRow& p : explain(s, &error))
                plan << p.table + ":" + p.type + ":" + p.key;
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        QCOMPARE(plan, QStringList{"personinfo:range:ix_personinfo_tenantn"});
        const qint64 first = rowsRead(c);
        const qint64 before = rowsRead(c);
        Person_Info_Exists(c, name);
        const qint64 read = rowsRead(c) - before - (before - first);
        // A range's end costs one read more than its rows: eight spellings at most.
        QVERIFY2(read <= narrowed + 8,
                 qPrintable(QString("%1 rows read for %2 names of its start, %3 starting with "
                                    "a kaf")
                                .arg(read)
                                .arg(narrowed)
                                .arg(kafFirst)));
    }

    // One statement per keystroke of the similar-names list and per repaint
    // of the rack, however many rooms or names.
    void oneStatement_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("similar names, one letter") << "similar names per keystroke, 1 letter";
        QTest::newRow("similar names, two letters") << "similar names per keystroke, 2 letters";
        QTest::newRow("similar names, three letters") << "similar names per keystroke, 3 letters";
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
