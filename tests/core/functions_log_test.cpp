/*
 * Checks how the business date is worked out from posted daily statements and the hotel code, what
 * the operation and screen logs write, and how a grid's Ctrl+Delete is intercepted and logged.
 * init() fixes the clock and fills in the operator, the PC name and a date that the tests do not
 * expect, so the log rows can be compared as exact text. The functions read that state from MF and
 * its session, which is why a test changes the session before calling them.
 */
#include <QAction>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "TestApp.h"
#include "TestDb.h"
#include "core/Functions.h"
#include "core/TMF.h"
#include "kit/GridCtrlDelete.h"
#include "platform/Clock.h"

// Business date, operation log, screen log and the grids' Ctrl+Delete guard.
class FunctionsLogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    // The 250 milliseconds matter: the log tests expect 15:04:05.250, so a time stored in whole
    // seconds would fail.
    const QDateTime now{QDate(2026, 3, 20), QTime(15, 4, 5, 250)};

    void exec(const QString& sql) { MF->MyConnection1.ExecSQL(sql); }

    // Gives one string per row with the columns joined by "|", so comparing with a one-item list
    // also checks that exactly one row was written.
    QStringList rows(const QString& sql) { return TestDb::rows(MF->MyConnection1, sql); }

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, TestDb::freshDatabase());
    }

    // Runs before each test and data row, so a changed operator name or hotel date does not carry
    // over to the next.
    void init() {
        for (const char* t : {"dailystatementnew", "traceop", "trace2"})
            exec(QStringLiteral("DELETE FROM %1").arg(t));
        Clock::setFixed(now);
        MF->session.operatorName = QStringLiteral("سالم");
        MF->session.operatorId = 3;
        MF->GenPCName = "DESK-2";
        // No test expects 1 January, so a Set_System_Date() that left this field alone would be
        // noticed.
        MF->ToDaySystemDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    }

    // The clock was fixed for the tests by init(); after the last one the fixed time is replaced
    // by a null QDateTime.
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    void lastClosedDay() {
        QCOMPARE(Last_Closed_Day(MF->MyConnection1), QDate(2026, 3, 19));  // none posted: yesterday
        // The later date is inserted first, so 10 March is found only by comparing dates, not by
        // taking the last row added.
        exec("INSERT INTO dailystatementnew (XDate) VALUES ('2026-03-10'), ('2026-03-08')");
        QCOMPARE(Last_Closed_Day(MF->MyConnection1), QDate(2026, 3, 10));
    }

    void systemDateByHotelCode_data() {
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<bool>("posted");  // a statement of 10/03/2026 exists
        QTest::addColumn<QString>("panel");
        const QString today = "20/03/2026", nextDay = "11/03/2026";
        // These codes get the clock's date, 20 March, even though a statement of 10 March is
        // posted. Three spellings of one code are listed because each of them is accepted.
        for (const char* code : {"Yselmora", "QUARNEFEL", "fermanto", "lorvessa", "Nestrova",
                                 "Rastomel", "BRONTEVIK", "brontevik", "Brontevik"})
            QTest::newRow(code) << code << true << today;
        // Other codes get the day after the last statement, 11 March. The first three differ from
        // codes above only in letter case, so the comparison is case-sensitive; an empty code also
        // lands here.
        for (const char* code : {"yselmora", "quarnefel", "RASTOMEL", "Pirnello", "Ilmestra", ""})
            QTest::newRow(code) << code << true << nextDay;
        // With nothing posted the last closed day is yesterday, 19 March, and the day after it is
        // 20 March again.
        QTest::newRow("no statement yet") << "Ilmestra" << false << today;
    }
    void systemDateByHotelCode() {
        QFETCH(QString, hotel);
        QFETCH(bool, posted);
        QFETCH(QString, panel);
        if (posted) exec("INSERT INTO dailystatementnew (XDate) VALUES ('2026-03-10')");
        MF->ThisHotel = hotel;
        Set_System_Date(MF->session);
        QCOMPARE(MF->session.businessDate.toString("dd/MM/yyyy"), panel);
        // The date is kept in two places, the session and MF, and both must agree; the one in MF
        // is set to midnight.
        QCOMPARE(MF->ToDaySystemDate,
                 QDateTime(QDate::fromString(panel, "dd/MM/yyyy"), QTime(0, 0)));
    }

    void operationLog_data() {
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("pf");
        QTest::addColumn<QString>("row");
        // Holds two columns, date and time, already joined by "|", to be put into the expected
        // rows as one piece.
        const QString day = "20/03/2026|15:04:05.250";
        QTest::newRow("room and folio")
            << QStringLiteral("سالم") << "101"
            << "512" << QStringLiteral("سالم|%1|حذف|تفاصيل|DESK-2|101|512").arg(day);
        // When no room or folio is concerned the zeros are stored as zeros; the columns are not
        // left empty.
        QTest::newRow("nothing concerned")
            << QStringLiteral("سالم") << "0"
            << "0" << QStringLiteral("سالم|%1|حذف|تفاصيل|DESK-2|0|0").arg(day);
        QTest::newRow("programmer is logged too")
            << QStringLiteral("مبرمج النظام") << "0"
            << "0" << QStringLiteral("مبرمج النظام|%1|حذف|تفاصيل|DESK-2|0|0").arg(day);
    }
    void operationLog() {
        QFETCH(QString, operatorName);
        QFETCH(QString, room);
        QFETCH(QString, pf);
        QFETCH(QString, row);
        // Must come before the call, since the logged name is taken from the session and not
        // passed as an argument.
        MF->session.operatorName = operatorName;
        Register_Operation(MF->session, QStringLiteral("حذف"), QStringLiteral("تفاصيل"), room,
                           pf.toInt());
        // The time is cast to text so that its milliseconds can be compared literally.
        QCOMPARE(
            rows("SELECT Operator, XDate, CAST(XTime AS CHAR), Operation, Details, PC, RoomNo, PF "
                 "FROM traceop"),
            QStringList{row});
    }

    void screenLog() {
        Register_Screen(MF->session, QStringLiteral("شاشة الحسابات"));
        QCOMPARE(rows("SELECT XDate, CAST(XTime AS CHAR), opid, Fn FROM trace2"),
                 QStringList{QStringLiteral("20/03/2026|15:04:05.250|3|شاشة الحسابات")});
    }

    // Modifiers and key travel as int and are cast back to their Qt types when the click is sent.
    void gridCtrlDelete_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("guarded");
        QTest::newRow("Ctrl+Delete") << int(Qt::ControlModifier) << int(Qt::Key_Delete) << true;
        QTest::newRow("Delete") << int(Qt::NoModifier) << int(Qt::Key_Delete) << false;
        // The guard wants Ctrl alone: an added Shift makes it another shortcut and the key passes
        // through.
        QTest::newRow("Ctrl+Shift+Delete")
            << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_Delete) << false;
        QTest::newRow("Ctrl+Backspace")
            << int(Qt::ControlModifier) << int(Qt::Key_Backspace) << false;
    }
    void gridCtrlDelete() {
        QFETCH(int, modifiers);
        QFETCH(int, key);
        QFETCH(bool, guarded);

        struct Grid : QTableView {
            int keys = 0;  // presses of the key under test
            int key = 0;
            void keyPressEvent(QKeyEvent* e) override {
                // QTest::keyClick() also sends presses for the modifier keys, so counting
                // everything would make the guarded count of 0 impossible to reach.
                if (e->key() == key) ++keys;
                QTableView::keyPressEvent(e);
            }
        };
        QWidget window;
        window.setWindowTitle(QStringLiteral("بيانات النزلاء"));
        auto* grid = new Grid;
        grid->setParent(&window);
        QStandardItemModel model(2, 2);
        grid->setModel(&model);
        int triggered = 0;
        // The window has its own Ctrl+Delete shortcut, so the guard has to stop both ways the key
        // could act: through the grid and through the action.
        auto* action = new QAction(&window);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        connect(action, &QAction::triggered, [&] { ++triggered; });
        window.addAction(action);
        GridCtrlDelete::Install(grid, MF->session);
        window.show();
        // Focus and shortcuts work only in a window that is really shown, so the test waits for it
        // before sending keys.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        grid->setFocus();
        grid->key = key;

        QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (guarded) {
            QCOMPARE(grid->keys, 0);
            QCOMPARE(triggered, 0);
            // The screen log receives the operator's ID from the session and the title of the
            // grid's window.
            QCOMPARE(rows("SELECT opid, Fn FROM trace2"),
                     QStringList{QStringLiteral("3|بيانات النزلاء")});
        } else {
            // An unguarded key must still arrive somewhere. Either the grid or the action may take
            // it, so the sum is checked, and nothing may be logged.
            QVERIFY(grid->keys + triggered > 0);
            QVERIFY(rows("SELECT Fn FROM trace2").isEmpty());
        }
    }
};

PMS_TEST_MAIN(FunctionsLogTest)
#include "functions_log_test.moc"
