// A list read a page at a time reaches its end, and any row of it, without
// holding what lies before: End reads the list's last page and its length
// in one statement, the rows before let go as they come,
// Page Up from there, the scroll bar dragged anywhere and Home read only the
// page they show; the rows of a page are the list's rows at their places,
// the pages kept are few whatever the list's length, and printing still
// takes every row into the query, the place in the list kept. A list whose
// order has keys reads a page next to one it holds from that page's keys:
// walked from either end or from the middle, in any direction of its keys and
// with NULLs among them, it shows the rows of the list read once from its
// start, each once, even when another connection adds and takes away rows
// between two pages, and when its length, counted off the window's thread,
// comes after pages near its end were read.

#include <QDialog>
#include <QScrollBar>
#include <QSemaphore>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <mutex>

#include "TestApp.h"
#include "TestDb.h"
#include "kit/ReportStatement.h"
#include "platform/PagedQueryModel.h"

namespace {

constexpr int kRows = 5000;
constexpr int kFirstPage = 50;
constexpr int kKeyed = 3000;  // rows of the keyed list's table

// The keyed list's rows "id|grp|name", as the model shows them.
QStringList Shown(const QueryModel& m) {
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.text(r, QStringLiteral("id")) + '|' + m.text(r, QStringLiteral("grp")) + '|' +
                   m.text(r, QStringLiteral("name"));
    return out;
}

// Reads the model's rows from `from` to `to` (either way), as a grid
// scrolled along them would, letting the model settle after each (a page
// far from those held come).
void Walk(const PagedQueryModel& m, int from, int to) {
    const int step = from <= to ? 1 : -1;
    for (int r = from; r != to + step; r += step) {
        if (r >= m.rowCount()) break;
        m.text(r, QStringLiteral("id"));
        QCoreApplication::processEvents();
        QTRY_VERIFY(!m.reading());
    }
}

// A window with a grid on the numbered rows' list: its query and model
// (the number and the name), shown by show() at 400 by 400.
struct GridWindow {
    explicit GridWindow(db::Connection* c) : grid(new DbGrid(&w)), q(c), model(&q) {
        (new QVBoxLayout(&w))->addWidget(grid);
        model.addColumn(QStringLiteral("الرقم"), QStringLiteral("n"), 60);
        model.addColumn(QStringLiteral("الاسم"), QStringLiteral("name"), 120);
        grid->setQueryModel(&model);
    }
    // The numbered rows' list, ordered by its key.
    static ReportStatement Numbered() {
        ReportStatement s;
        s.Add("select n, name from pagedrows").Add("where n > 0").KeysHere().OrderBy({{"n"}});
        return s;
    }
    bool show() {
        w.resize(400, 400);
        w.show();
        return QTest::qWaitForWindowExposed(&w);
    }
    QDialog w;
    DbGrid* grid;
    db::Query q;
    PagedQueryModel model;
};

}  // namespace

class PagedModelTest : public QObject {
    Q_OBJECT
    std::unique_ptr<db::Connection> c;
    QString database;

    // The rows in view whose texts are not the list's row at that place.
    static QStringList WrongInView(const DbGrid& grid, const QueryModel& m) {
        QStringList wrong;
        const int top = grid.rowAt(0);
        int bottom = grid.rowAt(grid.viewport()->height() - 1);
        if (bottom < 0) bottom = m.rowCount() - 1;
        for (int r = top; r >= 0 && r <= bottom; ++r) {
            const QString want = QStringLiteral("%1|row %1").arg(r + 1);
            const QString got = m.text(r, 0) + '|' + m.text(r, 1);
            if (got != want) wrong << QStringLiteral("row %1: %2").arg(r).arg(got);
        }
        if (top < 0) wrong << QStringLiteral("no row in view");
        return wrong;
    }

  private slots:
    void initTestCase() {
        database = TestDb::freshDatabase();
        c = TestDb::connect(database);
        db::Exec(*c, QStringLiteral("CREATE TABLE pagedrows (n INT PRIMARY KEY, name "
                                    "VARCHAR(40)) DEFAULT CHARSET=latin1"));
        db::Exec(*c, QStringLiteral("INSERT INTO pagedrows SELECT seq, concat('row ', seq) FROM "
                                    "seq_1_to_%1")
                         .arg(kRows));
    }

    // A list of `length` rows in the order of `keys` (a group that is NULL
    // for every seventh row, ties broken by the row's number), walked after
    // End; with `change`, another connection adds two rows and takes one
    // away in the part not yet read, and the list shows them as the list
    // read once from its start does, its length with them.
    void pagesFromNeighbours_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("walk");
        QTest::addColumn<bool>("change");
        QTest::addColumn<bool>("late");
        QTest::addColumn<bool>("many");  // with change: some 150 rows taken away
        const QStringList orders{"grp, id", "grp desc, id", "grp, id desc"};
        for (const QString& keys : orders)
            for (const QString walk : {"up from the end", "down after the end", "from the middle"})
                for (int change : {0, 1, 2})
                    for (bool late : {false, true})
                        QTest::addRow("%s, %s%s%s", qPrintable(keys), qPrintable(walk),
                                      change == 1   ? ", rows added and taken away"
                                      : change == 2 ? ", a row added and many taken away"
                                                    : "",
                                      late ? ", the length counted after the walk" : "")
                            << keys << kKeyed << walk << (change > 0) << late << (change == 2);
        // the first page and the last exactly full, nothing between them;
        // then one row between them
        for (int length : {200, 201})
            for (const QString& keys : orders)
                for (bool late : {false, true})
                    QTest::addRow("%d rows, %s%s", length, qPrintable(keys),
                                  late ? ", the length counted after the walk" : "")
                        << keys << length << "up from the end" << false << late << false;
    }
    void pagesFromNeighbours() {
        QFETCH(QString, keys);
        QFETCH(int, length);
        QFETCH(QString, walk);
        QFETCH(bool, change);
        QFETCH(bool, late);
        QFETCH(bool, many);
        db::Exec(*c, "DROP TABLE IF EXISTS seekrows");
        db::Exec(*c,
                 "CREATE TABLE seekrows (id INT PRIMARY KEY, grp INT NULL, name VARCHAR(40)) "
                 "DEFAULT CHARSET=latin1");
        db::Exec(*c, QStringLiteral("INSERT INTO seekrows SELECT seq, if(seq % 7 = 0, NULL, seq % "
                                    "5), concat('row ', seq) FROM seq_1_to_%1")
                         .arg(length));
        QList<OrderKey> order;
        for (const QString& k : keys.split(", "))
            order << OrderKey{k.section(' ', 0, 0), k.endsWith(" desc")};
        ReportStatement s;
        s.Add("select id, grp, name from seekrows").Add("where id > 0").KeysHere().OrderBy(order);
        db::Query q(c.get());
        PagedQueryModel model(&q);
        for (const char* f : {"id", "grp", "name"})
            model.addColumn(QString::fromLatin1(f), QString::fromLatin1(f));
        const auto read = [&](int limit) {
            s.ApplyTo(q);
            q.SQL.Add(QStringLiteral("limit %1").arg(limit));
            q.Open();
        };
        PagedQueryModel::Reach reach{
            [&](db::Query& into, int rows) {
                const qint64 length = db::Value(*c, "select count(*) from seekrows").AsInteger();
                s.Last(into, rows);
                return length;
            },
            [&](int first, int rows) {
                return PagedQueryModel::Read([s, first, rows](db::Query& into) {
                    s.ApplyTo(into);
                    into.SQL.Add(QStringLiteral("limit %1, %2").arg(first).arg(rows));
                    into.Open();
                });
            },
            [&](db::Query& into, const db::RowAt* after, const db::RowAt* before, int rows,
                bool fromBefore) { s.Between(into, after, before, rows, fromBefore); },
            {}};
        // Late: End shows the last page at once, its length counted on a
        // connection of its own once the test lets it.
        QSemaphore counting;
        if (late)
            reach.count = [&counting](db::Connection& on) {
                counting.tryAcquire(1, 20000);
                return db::Value(on, "select count(*) from seekrows").AsInteger();
            };
        model.openPaged(100, read, reach);
        model.prepareLastRow();
        if (!late) QCOMPARE(model.rowCount(), length);
        const int shownLength = model.rowCount();
        if (late && length == kKeyed && walk == "up from the end") {
            // Before the length comes, the row above the last page is the
            // list's row before its last page, as Page Up shows it at once.
            const QStringList all =
                TestDb::rows(*c, "select id, grp, name from seekrows order by " + keys);
            const int above = shownLength - 101;
            const QString row = model.text(above, QStringLiteral("id")) + '|' +
                                model.text(above, QStringLiteral("grp")) + '|' +
                                model.text(above, QStringLiteral("name"));
            QCOMPARE(row, all.value(length - 101));
        }
        // Two pages read, then the rest.
        const int middle = length / 2;
        if (walk == "up from the end") Walk(model, shownLength - 1, shownLength - 300);
        if (walk == "down after the end") Walk(model, 0, 300);
        if (walk == "from the middle") Walk(model, middle, middle + 150);
        if (change) {
            // in group 0, which no walk read so far in any order
            auto other = TestDb::connect(database);
            db::Exec(*other,
                     "INSERT INTO seekrows VALUES (100001, 0, 'new 1'), (100002, 0, 'new 2')");
            db::Exec(*other, many ? "DELETE FROM seekrows WHERE grp = 0 AND id BETWEEN 700 AND 1500"
                                  : "DELETE FROM seekrows WHERE id = 1510");
        }
        if (late) {
            QVERIFY(model.counting());
            counting.release();
            QTRY_VERIFY(!model.counting());
        }
        if (walk == "up from the end") Walk(model, model.rowCount() - 301, 0);
        if (walk == "down after the end") Walk(model, 301, model.rowCount() - 1);
        if (walk == "from the middle") {
            Walk(model, middle + 151, model.rowCount() - 1);
            Walk(model, middle - 1, 0);
        }
        // the rows as the grid shows them from the top, the list's length
        // set where pages met
        Walk(model, 0, model.rowCount() - 1);
        // the list read once from its start, as it is now
        const QStringList expected =
            TestDb::rows(*c, "select id, grp, name from seekrows order by " + keys);
        const QStringList shown = Shown(model);
        for (int r = 0; r < qMax(shown.size(), expected.size()); ++r)
            QVERIFY2(shown.value(r) == expected.value(r),
                     qPrintable(QStringLiteral("row %1: %2, the list has %3")
                                    .arg(r)
                                    .arg(shown.value(r), expected.value(r))));
    }

    // A count on its way when the list is read again is stopped on the
    // server, not left to run to its end.
    void countOfAListReadAgainStops() {
        db::Query q(c.get());
        PagedQueryModel model(&q);
        model.addColumn(QStringLiteral("n"), QStringLiteral("n"));
        ReportStatement s = GridWindow::Numbered();
        const auto read = [&](int limit) {
            s.ApplyTo(q);
            q.SQL.Add(QStringLiteral("limit %1").arg(limit));
            q.Open();
        };
        // a count of some fifty seconds
        const QString slow = "select count(*) from pagedrows where sleep(0.01) = 0";
        PagedQueryModel::Reach reach{
            [](db::Query&, int) { return qint64(-1); },
            [](int, int) { return PagedQueryModel::Read([](db::Query&) {}); },
            [&](db::Query& into, const db::RowAt* after, const db::RowAt* before, int rows,
                bool fromBefore) { s.Between(into, after, before, rows, fromBefore); },
            [slow](db::Connection& on) { return db::Value(on, slow).AsInteger(); }};
        model.openPaged(100, read, reach);
        model.prepareLastRow();
        QVERIFY(model.counting());
        const QString running =
            "select count(*) from information_schema.PROCESSLIST where INFO = '" + slow + "'";
        QTRY_COMPARE(db::Value(*c, running).AsInteger(), qint64(1));
        model.openPaged(100, read, reach);
        QTRY_COMPARE_WITH_TIMEOUT(db::Value(*c, running).AsInteger(), qint64(0), 5000);
        QVERIFY(!model.counting());
    }

    // Each case: the steps taken from the first page shown, the row current
    // at the end and the statements the steps may send.
    void reachAnyRow_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("statements");
        QTest::newRow("Ctrl+End: its last page and length, one statement")
            << QStringList{"Ctrl+End"} << kRows - 1 << 1;
        QTest::newRow("End") << QStringList{"End"} << kRows - 1 << 1;
        QTest::newRow("Page Up from the end: the page before")
            << QStringList{"Ctrl+End", "PgUp", "PgUp", "PgUp", "PgUp",
                           "PgUp",     "PgUp", "PgUp", "PgUp"}
            << -1 << 3;
        QTest::newRow("the scroll bar dragged to the middle")
            << QStringList{"Ctrl+End", "middle"} << -1 << 3;
        QTest::newRow("Ctrl+Home from the end: nothing read")
            << QStringList{"Ctrl+End", "Ctrl+Home"} << 0 << 1;
        QTest::newRow("a second Ctrl+Home after the middle")
            << QStringList{"Ctrl+End", "middle", "Ctrl+Home", "Ctrl+Home"} << 0 << 3;
        QTest::newRow("Page Down from the first page reads the next pages")
            << QStringList{"PgDown", "PgDown", "PgDown", "PgDown", "PgDown"} << -1 << 1;
    }
    void reachAnyRow() {
        QFETCH(QStringList, steps);
        QFETCH(int, row);
        QFETCH(int, statements);
        GridWindow g(c.get());
        DbGrid* grid = g.grid;
        db::Query& q = g.q;
        PagedQueryModel& model = g.model;
        const QString list = QStringLiteral("SELECT n, name FROM pagedrows ORDER BY n");
        PagedQueryModel::Reach reach{
            [&](db::Query& into, int rows) {
                into.SQL.setText(list);
                return into.OpenLast(rows);
            },
            [&](int first, int rows) {
                return PagedQueryModel::Read([list, first, rows](db::Query& into) {
                    into.SQL.setText(list + QStringLiteral(" LIMIT %1, %2").arg(first).arg(rows));
                    into.Open();
                });
            }};
        model.openPaged(
            kFirstPage,
            [&](int limit) {
                q.Close();
                q.SQL.setText(list + QStringLiteral(" LIMIT %1").arg(limit));
                q.Open();
            },
            reach);
        QVERIFY(g.show());
        grid->setFocus();
        grid->setCurrentIndex(model.index(0, 1));
        const qint64 before = TestDb::statementsSent(*c);
        for (const QString& step : steps) {
            if (step == "middle") {
                grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
            } else {
                const QKeySequence key(step);
                QTest::keyClick(grid, Qt::Key(key[0].key()), key[0].keyboardModifiers());
            }
            QApplication::processEvents();
            // a page far from those held shows once it came
            QTRY_VERIFY2(!model.reading() && WrongInView(*grid, model).isEmpty(),
                         qPrintable(step + ": " + WrongInView(*grid, model).join(", ")));
        }
        const qint64 sent = TestDb::statementsSent(*c) - before - 1;  // less the one that asks
        const bool ended = steps.first() != "PgDown";
        // the whole list's length once the end was asked for
        QCOMPARE(model.rowCount(), ended ? kRows : int(q.RecordCount()));
        if (row >= 0) QCOMPARE(grid->currentIndex().row(), row);
        QCOMPARE(grid->currentIndex().column(), 1);  // the column kept
        QVERIFY2(sent <= statements, qPrintable(QString::number(sent)));
        if (ended) {
            // the query holds the first page only, the pages are few
            QCOMPARE(q.RecordCount(), kFirstPage);
            QVERIFY(model.pagedRowsHeld() <= PagedQueryModel::kPagesKept * 100);
            QVERIFY(model.partial());
        }
    }

    // After End the grid shows the list's last rows; when the length comes
    // (the places before the last page grow to it) the same rows stay in
    // view, the last current, and nothing is read for the places; the
    // same when rows a page found between its neighbours are placed.
    void lengthComingKeepsTheView() {
        GridWindow g(c.get());
        DbGrid* grid = g.grid;
        db::Query& q = g.q;
        PagedQueryModel& model = g.model;
        ReportStatement s = GridWindow::Numbered();
        QSemaphore counting;
        int far = 0;
        PagedQueryModel::Reach reach{
            [](db::Query&, int) { return qint64(-1); },
            [&far](int, int) {
                ++far;
                return PagedQueryModel::Read([](db::Query&) {});
            },
            [&](db::Query& into, const db::RowAt* after, const db::RowAt* before, int rows,
                bool fromBefore) { s.Between(into, after, before, rows, fromBefore); },
            [&counting](db::Connection& on) {
                counting.tryAcquire(1, 20000);
                return db::Value(on, "select count(*) from pagedrows").AsInteger();
            }};
        model.openPaged(
            kFirstPage,
            [&](int limit) {
                s.ApplyTo(q);
                q.SQL.Add(QStringLiteral("limit %1").arg(limit));
                q.Open();
            },
            reach);
        QVERIFY(g.show());
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(model.counting());
        const auto inView = [&] {
            QStringList rows;
            for (int r = grid->rowAt(0); r >= 0 && r <= grid->rowAt(grid->viewport()->height() - 1);
                 ++r)
                rows << model.text(r, 0);
            return rows;
        };
        const QStringList before = inView();
        QCOMPARE(before.last(), QString::number(kRows));
        counting.release();
        QTRY_VERIFY(!model.counting());
        QApplication::processEvents();
        QCOMPARE(model.rowCount(), kRows);
        QCOMPARE(inView(), before);
        QCOMPARE(grid->currentIndex().row(), kRows - 1);
        QVERIFY2(WrongInView(*grid, model).isEmpty(),
                 qPrintable(WrongInView(*grid, model).join(", ")));
        QCOMPARE(far, 0);
    }

    // A page far from those held (the scroll bar dragged) is read off the
    // window's thread: its places show empty and the window answers while
    // it comes; of two asked for while one is read, the later is read
    // next; a read of a list read again meanwhile is stopped on the
    // server.
    void farPagesComeWhileTheWindowAnswers() {
        GridWindow g(c.get());
        DbGrid* grid = g.grid;
        db::Query& q = g.q;
        PagedQueryModel& model = g.model;
        ReportStatement s = GridWindow::Numbered();
        std::atomic<double> pause{0.3};
        std::mutex readLock;
        QStringList asked, read;  // the pages' first rows
        PagedQueryModel::Reach reach{
            [](db::Query&, int) { return qint64(-1); },
            [&](int first, int rows) {
                asked << QString::number(first);
                return PagedQueryModel::Read([&, s, first, rows](db::Query& into) {
                    {
                        const std::lock_guard<std::mutex> hold(readLock);
                        read << QString::number(first);
                    }
                    db::Value(*into.connection(),
                              QStringLiteral("select sleep(%1)").arg(pause.load()));
                    s.ApplyTo(into);
                    into.SQL.Add(QStringLiteral("limit %1, %2").arg(first).arg(rows));
                    into.Open();
                });
            },
            [&](db::Query& into, const db::RowAt* after, const db::RowAt* before, int rows,
                bool fromBefore) { s.Between(into, after, before, rows, fromBefore); },
            [](db::Connection& on) {
                return db::Value(on, "select count(*) from pagedrows").AsInteger();
            }};
        const auto first = [&](int limit) {
            s.ApplyTo(q);
            q.SQL.Add(QStringLiteral("limit %1").arg(limit));
            q.Open();
        };
        model.openPaged(kFirstPage, first, reach);
        QVERIFY(g.show());
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(!model.counting());
        QCOMPARE(model.rowCount(), kRows);
        QScrollBar* bar = grid->verticalScrollBar();

        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(10);
        bar->setValue(bar->maximum() / 2);
        QApplication::processEvents();
        const int top = grid->rowAt(0);
        QVERIFY(model.reading());
        QCOMPARE(model.text(top, 1), QString());  // empty while it comes
        QTRY_VERIFY2(!model.reading() && WrongInView(*grid, model).isEmpty(),
                     qPrintable(WrongInView(*grid, model).join(", ")));
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));

        // a quarter, then an eighth and three quarters while the quarter
        // is read: the three quarters, in view, are read next
        asked.clear();
        read.clear();
        bar->setValue(bar->maximum() / 4);
        QApplication::processEvents();
        QVERIFY(model.reading());
        bar->setValue(bar->maximum() / 8);
        QApplication::processEvents();
        bar->setValue(bar->maximum() * 3 / 4);
        QApplication::processEvents();
        QTRY_VERIFY2(!model.reading() && WrongInView(*grid, model).isEmpty(),
                     qPrintable(WrongInView(*grid, model).join(", ")));
        QCOMPARE(asked.size(), 3);
        QCOMPARE(read.value(1), asked.value(2));

        // a read of some thirty seconds, then the list read again
        pause = 30;
        bar->setValue(bar->maximum() / 3);
        QApplication::processEvents();
        QVERIFY(model.reading());
        const QString running =
            "select count(*) from information_schema.PROCESSLIST where INFO = 'select sleep(30)'";
        QTRY_COMPARE(db::Value(*c, running).AsInteger(), qint64(1));
        model.openPaged(kFirstPage, first, reach);
        QTRY_COMPARE_WITH_TIMEOUT(db::Value(*c, running).AsInteger(), qint64(0), 5000);
        QTRY_VERIFY(!model.reading());
    }

    // Printing after the end was reached takes every row into the query;
    // the rows keep their places and the grid its row.
    void readAllAfterTheEnd() {
        DbGrid grid;
        db::Query q(c.get());
        PagedQueryModel model(&q);
        model.addColumn(QStringLiteral("الرقم"), QStringLiteral("n"));
        model.addColumn(QStringLiteral("الاسم"), QStringLiteral("name"));
        grid.setQueryModel(&model);
        const QString list = QStringLiteral("SELECT n, name FROM pagedrows ORDER BY n");
        auto open = [&](db::Query& into, const QString& sql) {
            into.Close();
            into.SQL.setText(sql);
            into.Open();
        };
        model.openPaged(
            kFirstPage, [&](int limit) { open(q, list + QStringLiteral(" LIMIT %1").arg(limit)); },
            {[&](db::Query& into, int rows) {
                 into.SQL.setText(list);
                 return into.OpenLast(rows);
             },
             [&](int first, int rows) {
                 return PagedQueryModel::Read([list, first, rows](db::Query& into) {
                     into.SQL.setText(list + QStringLiteral(" LIMIT %1, %2").arg(first).arg(rows));
                     into.Open();
                 });
             }});
        grid.show();
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid.currentIndex().row(), kRows - 1);
        model.readAll();
        QCOMPARE(q.RecordCount(), kRows);
        QCOMPARE(model.rowCount(), kRows);
        QVERIFY(!model.partial());
        QCOMPARE(model.pagedRowsHeld(), 0);
        QCOMPARE(grid.currentIndex().row(), kRows - 1);
        for (int r : {0, kFirstPage, kRows / 2, kRows - 1})
            QCOMPARE(model.text(r, 1), QStringLiteral("row %1").arg(r + 1));
    }
};

PMS_TEST_MAIN(PagedModelTest)
#include "paged_model_test.moc"
