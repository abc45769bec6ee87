/*
 * Checks two things on one freshly made database: that the statements behind the lists reach the
 * history tables through an index, and that each menu command opens its one window and writes the
 * log row expected of it. initTestCase loads 1200 days of history and refreshes the table
 * statistics, because the server's choice of plan depends on both. The plan test builds every
 * statement, picks one by number and runs it under EXPLAIN on MF's connection. The command test
 * goes through MF->RunCommand and reads the log back over the second connection, `check`.
 */
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "reports/GuestBalances.h"
#include "reports/Payments.h"
#include "reports/ServicesReview.h"
#include "reports/TIdleAccounts.h"
#include "reports/TShiftS_Op.h"

// The commands of the balances, payments, shift and services lists, and the
// plans of their statements on three years of history.
class ReportListsWiringTest : public QObject {
    Q_OBJECT
    QString dbName;
    std::unique_ptr<TMF> mf;
    std::unique_ptr<db::Connection> check;

    // Every history table the statement reads, with its access type and key.
    QStringList plan(const ReportStatement& s) {
        db::Query q(&MF->MyConnection1);
        // EXPLAIN goes in as a line before the statement's own, and the parameters are bound as
        // for a real run, so the plan is the one chosen for these dates and shift numbers.
        q.SQL.Add("EXPLAIN");
        for (const QString& line : s.Lines()) q.SQL.Add(line);
        for (const auto& p : s.Params()) q[p.first] = p.second;
        q.Open();
        static const QStringList history{"newdaily",     "transnewdaily", "a",
                                         "receipt",      "trans_receipt", "paidout",
                                         "trans_return", "shifts"};
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString table = q.FieldByName("table").AsString().toLower();
            // EXPLAIN shows a table under its alias, which is why the list holds "a" beside real
            // table names. Tables outside the list are dropped and may be read in full.
            if (history.contains(table))
                out << table + ":" + q.FieldByName("type").AsString() + ":" +
                           q.FieldByName("key").AsString();
        }
        return out;
    }

  private slots:
    void initTestCase() {
        dbName = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, dbName);
        check = TestDb::connect(dbName);
        MF->session.operatorName = "admin";
        MF->ToDaySystemDate = QDateTime(QDate(2026, 3, 10), QTime(0, 0));
        Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(11, 30, 5)));
        // three years: four lines a day on folios of their own, departed
        // copies, receipts and refunds, a shift a day
        check->ExecSQL("set max_recursive_iterations=5000");
        // Gives i from 0 to 1199, so the dates run from 2023-01-01 to 2026-04-14 and the day asked
        // for, 2026-03-09, is i = 1163, well inside the history.
        const QString days =
            "with recursive n(i) as (select 0 union all select i+1 from n where i<1199) ";
        // ServCode 1+(i%4)*17 goes through 1, 18, 35 and 52 in turn, so a filter on service 1
        // meets a quarter of the debit lines.
        check->ExecSQL(
            "insert into newdaily (PF, Room, ServCode, XDate, XTime, DocNo, "
            "CheckedOut, Debit, Credit) " +
            days +
            "select 10000+i, '101', 1+(i%4)*17, date_add('2023-01-01', interval i day), "
            "'10:00:00', i, 0, 10, 0 from n "
            "union all select 10000+i, '102', 52, date_add('2023-01-01', interval i "
            "day), '11:00:00', i, 0, 0, 10 from n");
        check->ExecSQL(
            "insert into transnewdaily (PF, Room, ServCode, XDate, DocNo, CheckedOut, "
            "Debit) " +
            days +
            "select 20000+i, '103', 1+(i%4)*17, date_add('2023-01-01', interval i day), "
            "i, 1, 10 from n");
        for (const char* t : {"receipt", "trans_receipt"})
            check->ExecSQL(
                QString("insert into %1 (ReceiptNo, XMoney, XDate, ShiftNo, OpID) ").arg(t) + days +
                "select i+1, 10, date_add('2023-01-01', interval i day), i+1, 2 from n");
        for (const char* t : {"paidout", "trans_return"})
            check->ExecSQL(
                QString("insert into %1 (ReturnNo, XMoney, XDate, ShiftNo, OpID) ").arg(t) + days +
                "select i+1, 5, date_add('2023-01-01', interval i day), i+1, 2 from n");
        check->ExecSQL("insert into shifts (ShiftNo, XDATE, OPERATOR) " + days +
                       "select i+1, date_add('2023-01-01', interval i day), 'admin' from n");
        check->ExecSQL(
            "insert into tenantd (TenantN, RoomNo, PF, Invoce_No, GStatus) values "
            "('a', '101', 11199, 1, 1), ('b', '102', 11198, 2, 1)");
        check->ExecSQL("insert into agency_info (ID, Agency) values (0, 'cash')");
        // Without fresh statistics the optimiser could judge the tables by their size before the
        // inserts and pick another plan.
        for (const char* t : {"newdaily", "transnewdaily", "receipt", "trans_receipt", "paidout",
                              "trans_return", "shifts", "tenantd"})
            check->ExecSQL(QString("analyze table %1").arg(t));
    }
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    void historyReadThroughAnIndex_data() {
        QTest::addColumn<int>("which");
        const char* names[] = {
            "balances",          "balances on demand", "idle accounts",    "departed services",
            "departed total",    "room services",      "room total",       "shift receipts by time",
            "shift refunds",     "rent analysis",      "receipts by date", "refunds by date",
            "receipts by shift", "refunds by shift",   "shifts by number", "shifts by date"};
        for (int i = 0; i < int(std::size(names)); ++i) QTest::newRow(names[i]) << i;
    }
    void historyReadThroughAnIndex() {
        QFETCH(int, which);
        const QDate day(2026, 3, 9);
        ServicesReview::Filters f;
        f.service = 1;
        f.serviceName = "rent";
        f.from = f.to = day;
        ServicesReview::ShiftPeriod shift{day, day.addDays(1), true, QTime(22, 0), QTime(6, 0)};
        Payments::Filters byDate;
        byDate.from = byDate.to = day;
        Payments::Filters byShift;
        byShift.byShift = true;
        // Shift numbers were loaded as i+1, from 1 to 1200, so both bounds exist and the range is
        // two shifts out of 1200.
        byShift.shiftFrom = "1100";
        byShift.shiftTo = "1101";
        TIdleAccounts idle(MF->session);
        idle.FormActivate();
        TShiftS_Op shifts(MF->session);
        shifts.FormActivate();
        shifts.E1->setText("1100");
        shifts.E2->setText("1101");
        // The last two entries of `all` are the same call. The radio button checked here makes
        // them differ: entry 14 goes by number, entry 15 by date.
        if (which == 14) shifts.RG2->setChecked(true);
        if (which == 15) shifts.RG1->setChecked(true);
        // The order has to match `names` in the data function, as `which` is an index into both.
        // All the statements are built for each row, but only one is explained.
        const QList<ReportStatement> all{GuestBalances::Source({}, false),
                                         GuestBalances::DemandSource(std::nullopt),
                                         idle.statement(),
                                         ServicesReview::DepartedList(f),
                                         ServicesReview::DepartedTotal(f),
                                         ServicesReview::RoomList(f),
                                         ServicesReview::RoomTotal(f),
                                         ServicesReview::ShiftReceipts(shift),
                                         ServicesReview::ShiftRefunds(shift),
                                         ServicesReview::RentAnalysis(day, day),
                                         Payments::Receipts(byDate),
                                         Payments::Refunds(byDate),
                                         Payments::Receipts(byShift),
                                         Payments::Refunds(byShift),
                                         shifts.statement(),
                                         shifts.statement()};
        const QStringList rows = plan(all[which]);
        // With no history table in the plan the loop below would pass without testing anything.
        QVERIFY(!rows.isEmpty());
        // The entries read table:type:key. Type ALL is a full scan, and the colons on both sides
        // keep a key or table name that contains ALL from matching.
        for (const QString& r : rows) QVERIFY2(!r.contains(":ALL:"), qPrintable(rows.join(", ")));
    }

    void commandsOpenTheirWindows_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("logged");  // "فتح شاشة" details, empty: none
        QTest::newRow("N33") << "N33"
                             << "TNewBalances"
                             << "";
        QTest::newRow("MN48") << "MN48"
                              << "TNewBalancesQuery"
                              << "";
        // MN48 and MN79 open the same window but only MN79 is logged, so the log row depends on
        // the command and not on the window.
        QTest::newRow("MN79") << "MN79"
                              << "TNewBalancesQuery"
                              << "ارصدة النزلاء";
        QTest::newRow("MN49") << "MN49"
                              << "TNewBalances2"
                              << "";
        QTest::newRow("MN94") << "MN94"
                              << "TIdleAccounts"
                              << "";
        QTest::newRow("MN50") << "MN50"
                              << "TX_Service_Rep"
                              << "";
        QTest::newRow("N6") << "N6"
                            << "TX_Service_Rep"
                            << "";
        QTest::newRow("MN82") << "MN82"
                              << "TX_Service_Rep2011"
                              << "مراجعة الخدمات";
        QTest::newRow("MN31") << "MN31"
                              << "TMoney_Movement"
                              << "";
        QTest::newRow("MN80") << "MN80"
                              << "TMoney_Movement"
                              << "قائمة المدفوعات";
        QTest::newRow("MN52") << "MN52"
                              << "TShiftS_Op"
                              << "";
        QTest::newRow("N112") << "N112"
                              << "TShifts_Operator"
                              << "";
        QTest::newRow("MN83") << "MN83"
                              << "TCatagRoomCharge"
                              << "";
    }
    void commandsOpenTheirWindows() {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, logged);
        // Emptied for each row, so that the rows read back come from this command alone.
        check->ExecSQL("delete from traceop");
        FormRecorder forms;
        MF->RunCommand(command);
        // Compares the whole list, so a command that opens a second window fails as well as one
        // that opens none.
        QCOMPARE(forms.opened, QStringList{window});
        db::Query q(check.get());
        q.SQL.Add("select Operation, Details from traceop");
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next())
            rows << q.FieldByName("Operation").AsString() + "|" +
                        q.FieldByName("Details").AsString();
        QCOMPARE(rows, logged.isEmpty() ? QStringList{} : QStringList{"فتح شاشة|" + logged});
    }
};

PMS_TEST_MAIN(ReportListsWiringTest)
#include "report_lists_wiring_test.moc"
