// The list windows by keys, offscreen: Ctrl+End, End and Page Down reach the
// true last row of a list read a page at a time, every row where reading the
// list from its start puts it (End and Ctrl+End read its last page backwards
// at once, its length counted after it on a connection of its own; the
// place in the list kept, the list not scrolled
// along the row); Home, Ctrl+Home, End and Ctrl+End
// keep the current column; a second display starts at its first row and first column; the bookings
// list takes the first typing; the filters come before the list in Tab order.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/TNEW1Preview_Invoice.h"
#include "core/TMF.h"
#include "kit/ReportStatement.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/PagedQueryModel.h"
#include "reception/TReservationBook2.h"
#include "reports/TDaily_Enter.h"
#include "reports/TDaily_Exit.h"
#include "reports/TMoney_Movement.h"
#include "reports/TSearch_Passport.h"
#include "reports/TTraceOp.h"

namespace {

const QDate kDay{2026, 3, 10};
constexpr int kRows = 335;      // departures, arrivals and log rows of January 2026
constexpr int kPassports = 46;  // of them, the passports holding "777"

// The list window of a case, shown over January with its first page; its
// grid and the texts of the whole list in its order, row by row.
struct Shown {
    std::unique_ptr<QDialog> window;
    DbGrid* grid = nullptr;
    QString field;  // the field that tells the rows apart
};

Shown ShowList(const QString& list) {
    Shown s;
    const QDate from(2026, 1, 1), to(2026, 1, 31);
    if (list.startsWith("TNEW1Preview_Invoice")) {
        auto w = std::make_unique<TNEW1Preview_Invoice>(MF->session);
        w->show();
        w->DT1->setDate(from);
        w->DT2->setDate(to);
        w->SB2->click();
        // the list again in the names' order, by its title
        if (list.endsWith("by name"))
            for (int i = 0; i < w->Model->columns().size(); ++i)
                if (w->Model->columns()[i].field.compare("TenantN", Qt::CaseInsensitive) == 0)
                    w->TitleClick(i);
        s.grid = w->DBGrid1;
        s.field = "invoice_No";
        s.window = std::move(w);
        return s;
    }
    std::unique_ptr<ReportWindow> w;
    if (list == "TSearch_Passport") {
        auto p = std::make_unique<TSearch_Passport>(MF->session);
        p->show();
        p->e1->setText("777");
        w = std::move(p);
        s.field = "Passport";
    } else {
        if (list.startsWith("TDaily_Exit")) w = std::make_unique<TDaily_Exit>(MF->session);
        if (list.startsWith("TDaily_Enter")) w = std::make_unique<TDaily_Enter>(MF->session);
        if (list == "TTraceOp") w = std::make_unique<TTraceOp>(MF->session);
        w->show();
        w->findChild<QDateEdit*>("DT1")->setDate(from);
        w->findChild<QDateEdit*>("DT2")->setDate(to);
        s.field = list == "TTraceOp" ? "Details" : "TenantN";
    }
    w->b1->click();
    // the arrivals in another order: a title click, pages by a row limit
    if (list.endsWith("by name")) w->TitleClick(2);
    s.grid = w->DBGrid1;
    s.window = std::move(w);
    return s;
}

QStringList Column(const QAbstractItemModel& m, const QString& field) {
    auto& q = static_cast<const QueryModel&>(m);
    QStringList out;
    for (int r = 0; r < q.rowCount(); ++r) out << q.text(r, field);
    return out;
}

}  // namespace

class ListKeysTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    std::unique_ptr<db::Connection> c;

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        const QString name = TestDb::freshDatabase();
        TestDb::open(MF->MyConnection1, name);
        c = TestDb::connect(name);
        MF->session.operatorName = "admin";
        MF->session.operatorId = 2;
        MF->session.operatorLevel = 9;
        MF->GenPCName = "DESK1";
        MF->session.workstation = "DESK1";
        MF->ToDaySystemDate = QDateTime(kDay, QTime(0, 0));
        MF->session.businessDate = MF->ToDaySystemDate;
        MF->PrnHotelName = "فندق الواحة";
        Clock::setFixed(QDateTime(kDay, QTime(11, 0)));
        db::Exec(*c, "insert into price (Room) values ('101'),('102'),('103'),('104')");
        db::Exec(*c, "insert into nations (ID, Nation) values (1, :N), (0, '')", {{"N", "ليبي"}});
        db::Exec(*c, "insert into agency_info (ID, Agency, Comp_Status) values (0, :A, 1)",
                 {{"A", "نقدي"}});
        db::Exec(*c, "insert into staffd (OperatorID, Operator) values (2, 'admin')");
        // 335 stays that arrived and left on one day of January, eleven a
        // day, and a log row each; a long name on every row, so the grid's
        // columns are wider than a window.
        const QString numbers = QStringLiteral("from seq_1_to_%1").arg(kRows);
        const QString day = "date_add('2026-01-01', interval (seq - 1) div 11 day)";
        db::Exec(
            *c,
            "insert into trans (TenantN, RoomNo, PF, NationID, AgencyID, EnterD, ExitDate, "
            "InvFlag, GStatus, Invoice_No, Passport, Job, Address) select concat('row ', "
            "lpad(seq, 3, '0'), ' ', repeat('عبدالسلام ', 8)), 101 + seq % 4, 500 + seq, 1, 0, " +
                day + ", " + day +
                ", 0, 1, seq, if(seq % 7 = 0 and seq <= 7 * :P, concat('P777', seq), "
                "concat('Q', seq)), '', '' " +
                numbers,
            {{"P", kPassports}});
        db::Exec(*c,
                 "insert into traceop (Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF) "
                 "select 'admin', " +
                     day +
                     ", '10:00:00', 'x', concat('row ', lpad(seq, 3, '0')), 'PC1', '101', 0 " +
                     numbers);
    }
    void cleanupTestCase() { Clock::setFixed({}); }

    // Ctrl+End, End, and Page Down at the end of the rows read reach the
    // list's true last row: the rows read whole are the list read from its
    // start, in its order, the first rows where they were; Ctrl+End and End
    // read its last page backwards in one statement (the arrivals in their
    // own order in three), its length counted on a connection of its own,
    // the first rows read staying the only ones held whole.
    void lastRowByKeys_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("rows");
        for (const char* list :
             {"TDaily_Exit", "TDaily_Enter", "TDaily_Enter by name", "TTraceOp", "TSearch_Passport",
              "TNEW1Preview_Invoice", "TNEW1Preview_Invoice by name"}) {
            const int rows = QString(list) == "TSearch_Passport" ? kPassports : kRows;
            QTest::newRow((QString(list) + " Ctrl+End").toUtf8()) << QString(list) << rows;
        }
    }
    void lastRowByKeys() {
        QFETCH(QString, list);
        QFETCH(int, rows);
        MessageRecorder boxes;
        // The list read whole from its start, in one read.
        QStringList inOrder;
        {
            Shown s = ShowList(list);
            auto* m = qobject_cast<PagedQueryModel*>(s.grid->model());
            m->readAll();
            inOrder = Column(*m, s.field);
        }
        QCOMPARE(inOrder.size(), rows);
        for (const auto& [key, modifier] :
             {std::pair{Qt::Key_End, Qt::ControlModifier}, std::pair{Qt::Key_End, Qt::NoModifier},
              std::pair{Qt::Key_PageDown, Qt::NoModifier}}) {
            const QString press = QKeySequence(key | modifier).toString();
            Shown s = ShowList(list);
            auto* m = qobject_cast<PagedQueryModel*>(s.grid->model());
            QVERIFY2(m && m->canFetchMore({}), qPrintable(list + ": no page left unread"));
            const QStringList first = Column(*m, s.field);
            s.grid->setFocus();
            s.grid->setCurrentIndex(m->index(0, 0));
            const int along = s.grid->horizontalScrollBar()->value();
            const qint64 before = TestDb::statementsSent(MF->MyConnection1);
            int presses = 0;
            for (int last = -1; s.grid->currentRow() != last && presses < rows; ++presses) {
                last = s.grid->currentRow();
                QTest::keyClick(s.grid, key, modifier);
                // Page Down never stops at the end of the rows read
                if (key == Qt::Key_PageDown && s.grid->currentRow() == m->rowCount() - 1)
                    QVERIFY2(!m->canFetchMore({}),
                             qPrintable(QStringLiteral("%1 %2: stopped at row %3 of %4")
                                            .arg(list, press)
                                            .arg(m->rowCount())
                                            .arg(rows)));
                if (key != Qt::Key_PageDown) break;
            }
            const qint64 statements = TestDb::statementsSent(MF->MyConnection1) - before - 1;
            QTRY_VERIFY(!m->counting());
            if (key == Qt::Key_End) {
                // Every end is its last page read backwards, the list's
                // length counted on a connection of its own; the arrivals'
                // last page over its last days: the first of those days in
                // either half, the page.
                QCOMPARE(statements, qint64(list == "TDaily_Enter" ? 3 : 1));
                QCOMPARE(m->query()->RecordCount(), first.size());
            }
            QCOMPARE(m->rowCount(), rows);
            QCOMPARE(s.grid->currentRow(), rows - 1);
            QVERIFY(!m->canFetchMore({}));
            const QStringList whole = Column(*m, s.field);
            QCOMPARE(whole.mid(0, first.size()), first);
            QCOMPARE(whole, inOrder);
            // the list goes down, not along the row
            QCOMPARE(s.grid->horizontalScrollBar()->value(), along);
        }
    }

    // The order line an end of a list is read from its end in: each key the
    // other way; nothing for a line that cannot be turned safely (the list
    // is then read through to its end).
    void reversedOrder_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reversed");
        QTest::newRow("keys") << "Order By Exitdate, roomno"
                              << "Order By Exitdate Desc, roomno Desc";
        QTest::newRow("one key, capitals") << "ORDER BY SN"
                                           << "Order By SN Desc";
        QTest::newRow("descending") << "Order By tenantd.RoomNo Desc"
                                    << "Order By tenantd.RoomNo";
        QTest::newRow("ascending, lower case") << "order by a asc, b desc"
                                               << "Order By a Desc, b";
        QTest::newRow("a call's commas")
            << "Order By cast(b.RoomNo as signed), b.Invoce_No"
            << "Order By cast(b.RoomNo as signed) Desc, b.Invoce_No Desc";
        QTest::newRow("a name starting desc") << "Order By descr"
                                              << "Order By descr Desc";
        QTest::newRow("blanks and a line's end") << "  order  by   Nation \n"
                                                 << "Order By Nation Desc";
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("not an order") << "group by a"
                                      << "";
        QTest::newRow("a limit") << "Order By Name limit 5"
                                 << "";
        QTest::newRow("a quote") << "Order By if(a, 'x', b)"
                                 << "";
        QTest::newRow("a parenthesis left open") << "Order By f(a, b"
                                                 << "";
        QTest::newRow("an empty key") << "Order By a,,b"
                                      << "";
    }
    void reversedOrder() {
        QFETCH(QString, line);
        QTEST(ReversedOrder(line), "reversed");
    }

    // Home and Ctrl+Home go to the first row, End and Ctrl+End to the last,
    // each keeping the current column; Home from the end reads nothing.
    void keysKeepTheColumn_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("toEnd");  // the last row current at the end, else the first
        for (const char* list : {"TDaily_Exit", "TNEW1Preview_Invoice"}) {
            const QString l = QString::fromLatin1(list);
            QTest::newRow(qPrintable(l + " End")) << l << QStringList{"End"} << true;
            QTest::newRow(qPrintable(l + " Ctrl+End")) << l << QStringList{"Ctrl+End"} << true;
            QTest::newRow(qPrintable(l + " Home from the end"))
                << l << QStringList{"End", "Home"} << false;
            QTest::newRow(qPrintable(l + " Ctrl+Home from the end"))
                << l << QStringList{"Ctrl+End", "Ctrl+Home"} << false;
            QTest::newRow(qPrintable(l + " a second Ctrl+Home"))
                << l << QStringList{"Ctrl+End", "Ctrl+Home", "Ctrl+Home"} << false;
            QTest::newRow(qPrintable(l + " Home from a middle row"))
                << l << QStringList{"PgDown", "Home"} << false;
        }
    }
    void keysKeepTheColumn() {
        QFETCH(QString, list);
        QFETCH(QStringList, keys);
        QFETCH(bool, toEnd);
        MessageRecorder boxes;
        Shown s = ShowList(list);
        const QAbstractItemModel& m = *s.grid->model();
        constexpr int kColumn = 3;
        s.grid->setFocus();
        s.grid->setCurrentIndex(m.index(2, kColumn));
        for (const QString& key : keys) {
            const QKeySequence k(key);
            QTest::keyClick(s.grid, Qt::Key(k[0].key()), k[0].keyboardModifiers());
        }
        QTRY_VERIFY(!static_cast<const PagedQueryModel&>(m).counting());
        const QModelIndex at = s.grid->currentIndex();
        QCOMPARE(at.row(), toEnd ? kRows - 1 : 0);
        QCOMPARE(at.column(), kColumn);
    }

    // A second display shows its list from the first row and the first
    // column, wherever the last one was left.
    void secondDisplayStartsAtTheTop_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("departures") << "TDaily_Exit";
        QTest::newRow("arrivals") << "TDaily_Enter";
        QTest::newRow("operator log") << "TTraceOp";
        QTest::newRow("checked-out invoices") << "TNEW1Preview_Invoice";
    }
    void secondDisplayStartsAtTheTop() {
        QFETCH(QString, list);
        MessageRecorder boxes;
        Shown s = ShowList(list);
        s.window->resize(500, 400);  // narrower than its columns
        QApplication::processEvents();
        QAbstractItemModel* m = s.grid->model();
        s.grid->setFocus();
        QTest::keyClick(s.grid, Qt::Key_End, Qt::ControlModifier);
        s.grid->scrollTo(m->index(m->rowCount() - 1, m->columnCount() - 1));
        QVERIFY(s.grid->verticalScrollBar()->value() > 0);
        QVERIFY(s.grid->horizontalScrollBar()->value() != s.grid->horizontalScrollBar()->minimum());
        if (auto* w = qobject_cast<ReportWindow*>(s.window.get())) {
            w->findChild<QDateEdit*>("DT1")->setDate(QDate(2026, 1, 2));
            w->b1->click();
        } else {
            static_cast<TNEW1Preview_Invoice&>(*s.window).SB2->click();
        }
        QApplication::processEvents();
        QCOMPARE(s.grid->rowAt(0), 0);
        // the first column, on the right, in view whole
        const QRect first = s.grid->visualRect(m->index(0, 0));
        QVERIFY2(s.grid->viewport()->rect().contains(first),
                 qPrintable(QStringLiteral("first column at %1..%2, view 0..%3")
                                .arg(first.left())
                                .arg(first.right())
                                .arg(s.grid->viewport()->width())));
    }

    // The bookings list opens with the focus in "من": the first typing (a
    // date, typed whole) goes there.
    void bookingsListTakesTheFirstTyping() {
        TReservationBook2 w(MF->session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* from = w.findChild<QDateEdit*>("DT1");
        QCOMPARE(QApplication::focusWidget(), from);
        const QDate day(from->date().year(), from->date().month(), 25);
        QTest::keyClicks(QApplication::focusWidget(), day.toString("dd/MM/yyyy"));
        QCOMPARE(from->date(), day);
    }

    // Tab goes along a list window's filters before the list: from the
    // first filter to the show button.
    void filtersComeBeforeTheList_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("walk");
        // the two radio buttons are one stop, the checked one (the arrows
        // move between them)
        QTest::newRow("payments list")
            << "TMoney_Movement" << QStringList{"RG2", "DTP1", "DTP2", "RG3",   "CB1", "CheckBox1",
                                                "E1",  "E2",   "CB4",  "Edit1", "b1"};
        QTest::newRow("departures")
            << "TDaily_Exit" << QStringList{"DT1", "DT2", "NationCheck", "CB11", "CB1", "b1"};
    }
    void filtersComeBeforeTheList() {
        QFETCH(QString, list);
        QFETCH(QStringList, walk);
        std::unique_ptr<ReportWindow> w;
        if (list == "TMoney_Movement")
            w = std::make_unique<TMoney_Movement>(MF->session);
        else
            w = std::make_unique<TDaily_Exit>(MF->session);
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->findChild<QWidget*>(walk.first())->setFocus(Qt::TabFocusReason);
        QStringList walked;
        while (walked.size() < walk.size()) {
            QWidget* at = QApplication::focusWidget();
            walked << (at ? at->objectName() : QStringLiteral("nothing"));
            // Tab, as often as the control takes it (a date's day, month, year)
            for (int i = 0; i < 4 && QApplication::focusWidget() == at; ++i)
                QTest::keyClick(at ? at : w.get(), Qt::Key_Tab);
        }
        QCOMPARE(walked, walk);
    }
};

PMS_TEST_MAIN(ListKeysTest)
#include "list_keys_test.moc"
