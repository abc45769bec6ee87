/*
 * Runs the functions that write, rebuild and delete accounting rows, and checks what is stored
 * afterwards, column by column in most cases. One TMF object and one freshly made database serve
 * the whole run, and the tests reach both through MF. Before every test the tables used here are
 * emptied and the clock, business date and session are set to the same values. A test then inserts
 * rows by SQL or by posting, calls the function under test and reads the tables back. The deletion
 * tests place near-identical rows beside the target, so a missing condition shows up as a changed
 * or lost neighbour.
 */
#include <QTest>

#include "RowCheck.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/Functions.h"
#include "core/TMF.h"
#include "platform/Clock.h"

// Company accounts, the shift record, the repair tool's deletions, temporary
// accounts and the discount arithmetic, against a real database.
class FunctionsMovementsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    // The hotel's business date, kept one day behind the fixed clock (12 March). A stored
    // 2026-03-11 therefore came from the business date and a stored 2026-03-12 from the clock.
    const QDate day{2026, 3, 11};

    void exec(const QString& sql) { MF->MyConnection1.ExecSQL(sql); }

    // Gives one string per row with its columns joined by "|", so ServCode 56, DocNo 17 and
    // CheckedOut 2 read as "56|17|2".
    QStringList rows(const QString& sql) { return TestDb::rows(MF->MyConnection1, sql); }

    // Posts one line on folio 500, invoice 900, room 101, dated on the business day. Amounts are
    // in thousandths: 20000 fils is stored as 20.000. The operator passed is 4 while the session
    // holds 3, so a stored OpID of 4 shows that the argument was used.
    void post(int code, int docNo, int fils, int shift = 7) {
        MF->session.shiftNo = shift;
        Post_Daily_Line(MF->session, code, "101", 500, docNo, 900, 4, 0, Money::fromFils(fils),
                        day);
        // Goes back to the fixed 7, not to whatever was set before. Tests that close the shift
        // after posting to shift 6 or 8 depend on this.
        MF->session.shiftNo = 7;
    }

    // Reads a single row by its Sn, bound to :S. A deleted row comes back as an empty map, which
    // the deletion tests use as proof that it is gone.
    QVariantMap row(const QString& sql, int sn) {
        return readRow(MF->MyConnection1, sql, {{"S", sn}});
    }
    // The highest Sn is the row inserted last. Tests count back from it instead of assuming 1,
    // because emptying a table with DELETE need not restart its auto-increment.
    int lastSn(const QString& table) {
        return rows(QStringLiteral("SELECT MAX(Sn) FROM %1").arg(table)).value(0).toInt();
    }
    // The log line of a deletion, every column but SN (the auto-increment).
    QVariantMap logLine() {
        // Descending SN puts the newest log line first.
        return readRow(MF->MyConnection1,
                       "SELECT Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF FROM "
                       "traceop ORDER BY SN DESC");
    }
    // The full log line expected after a deletion; only the details vary. Date and time are the
    // clock's, not the business date, and PF is 0 although the deletions are made on folio 500.
    static QVariantMap expectedLog(const QString& details) {
        return {{"Operator", QStringLiteral("سالم")},
                {"XDate", "2026-03-12"},
                {"XTime", "09:30:15"},
                {"Operation", QStringLiteral("حذف")},
                {"Details", details},
                {"PC", "WS-7"},
                {"RoomNo", "101"},
                {"PF", 0}};
    }

  private slots:
    // Runs once, before the first test. The TMF object has to exist before MF is used to open the
    // connection.
    void initTestCase() {
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, TestDb::freshDatabase());
    }

    // Qt Test calls this before each test function and again before each data row, so rows left by
    // one case can't disturb the row counts or sums of the next.
    void init() {
        for (const char* t : {"newdaily", "shifts", "movement", "paidout", "invdetails",
                              "moneytrans", "traceop", "tenantd", "agency_info"})
            exec(QStringLiteral("DELETE FROM %1").arg(t));
        // One day later than ToDaySystemDate on purpose: with equal dates, a function that took
        // the wrong one would still pass.
        Clock::setFixed(QDateTime(QDate(2026, 3, 12), QTime(9, 30, 15)));
        MF->ToDaySystemDate = QDateTime(day, QTime(0, 0));
        MF->ThisHotel = "Nestrova";
        MF->session.operatorName = QStringLiteral("سالم");
        MF->session.shiftNo = 7;
        MF->session.operatorId = 3;
        MF->session.workstation = "WS-7";
    }

    // Takes the fixed time away once all tests are done, by handing over a null date-time.
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    // Both cases expect the same cash. The second adds a cancelled receipt of 10.000 and a
    // cancelled refund of 5.000; if they were counted, cash would be 135.000 and refunds 25.000.
    void shiftRecord_data() {
        QTest::addColumn<bool>("cancelledReceipt");
        QTest::addColumn<QString>("cash");
        QTest::newRow("receipts less refunds") << false << "130.000";
        QTest::newRow("cancelled receipt and refund left out") << true << "130.000";
    }
    // Cash is codes 52 and 77 less the refunds of code 56: 100.000 + 50.000 - 20.000 = 130.000.
    // The 20.000 is also recorded by itself in RETURNSS.
    void shiftRecord() {
        QFETCH(bool, cancelledReceipt);
        QFETCH(QString, cash);
        post(52, 1, 100000);
        post(77, 2, 50000);
        post(51, 3, 30000);  // paid in full: not cash of the shift
        post(56, 4, 20000);
        // Shifts 6 and 8 lie on either side of 7, so a comparison by range instead of equality
        // would pull in one of the 999.000 amounts.
        post(52, 5, 999000, 6);  // another shift
        post(56, 6, 999000, 8);
        if (cancelledReceipt) {
            post(52, 7, 10000);
            post(56, 8, 5000);
            // CheckedOut 2 marks a line as cancelled; it is the same value Delete_Refund leaves on
            // a refund's line.
            exec("UPDATE newdaily SET CheckedOut = 2 WHERE DocNo IN (7, 8)");
        }
        // The shift number isn't an argument: it comes from the session, which post() has set back
        // to 7. The saved row pairs the business date with the clock's time.
        Close_Shift_Record(MF->session, QStringLiteral("سالم"), QStringLiteral("ملاحظة"));
        QCOMPARE(rows("SELECT COUNT(*) FROM shifts"), QStringList{"1"});
        // Every column but ShiftNo, the auto-increment.
        compareRow(
            readRow(MF->MyConnection1,
                    "SELECT XDATE, XTIME, OPERATOR, ROOM_SERVICES, GEN_SERVICES, CASH_MONEY, "
                    "TOTAL_DEBIT, RETURNSS, Notes FROM shifts"),
            {{"XDATE", "2026-03-11"},
             {"XTIME", "09:30:15"},
             {"OPERATOR", QStringLiteral("سالم")},
             {"ROOM_SERVICES", "0.000"},
             {"GEN_SERVICES", "0.000"},
             {"CASH_MONEY", cash},
             {"TOTAL_DEBIT", "0.000"},
             {"RETURNSS", "20.000"},
             {"Notes", QStringLiteral("ملاحظة")}});
    }

    // Every row starts with a wrong balance of 9, so a row the rebuild skips is noticed. For
    // company 5 the running balance is 100, then 100 - 30 = 70, then 70 + 50 = 120.
    void companyAccount() {
        exec(
            "INSERT INTO movement (AgencyID, Name, RoomNo, PF, XDate, DocNo, Credit, Debit, "
            "Balance, ShiftNo, GroupName) VALUES "
            "(5, 'c', '', 0, '2026-03-01', '0000001', 100, 0, 9, '3', 'RECEIPT'), "
            "(5, 'c', '101', 500, '2026-03-02', '0000002', 0, 30, 9, '4', 'g'), "
            "(6, 'd', '', 0, '2026-03-02', '0000003', 7, 0, 9, '4', 'RECEIPT'), "
            "(5, 'c', '', 0, '2026-03-03', '0000004', 50, 0, 9, '5', 'PAIDOUT')");
        // The four rows come from one INSERT, so their Sn values are taken as consecutive and the
        // first is the last minus 3.
        const int first = lastSn("movement") - 3;
        const QString select = "SELECT * FROM movement WHERE Sn = :S";
        QList<QVariantMap> before;
        for (int i = 0; i < 4; ++i) before << row(select, first + i);
        Rebuild_Agency_Balance(MF->MyConnection1, 5);
        // Only the balances of the company's rows change; the other company's row stays whole.
        const QStringList balances{"100.000", "70.000", QString(), "120.000"};
        // The null string at index 2 stands for company 6's row. The other expectations are the
        // old row with only Balance replaced, so a change to any other column fails as well.
        for (int i = 0; i < 4; ++i) {
            QVariantMap expected = before[i];
            if (!balances[i].isNull()) expected["Balance"] = balances[i];
            compareRow(row(select, first + i), expected);
        }
        // Balance is credits less debits: 100 + 50 - 30 = 120. Deposits add up the credits
        // whatever their GroupName, giving 150, and draws add up the debits, giving 30.
        QCOMPARE(Agency_Balance(MF->MyConnection1, 5), Money::fromFils(120000));
        QCOMPARE(Agency_Deposits(MF->MyConnection1, 5), Money::fromFils(150000));
        QCOMPARE(Agency_Draws(MF->MyConnection1, 5), Money::fromFils(30000));
        // A company with no movements gives zero for its balance and its deposits.
        QCOMPARE(Agency_Balance(MF->MyConnection1, 8), Money());
        QCOMPARE(Agency_Deposits(MF->MyConnection1, 8), Money());
    }

    void deleteMovementDoc() {
        exec(
            "INSERT INTO movement (AgencyID, DocNo) VALUES (5, '0000042'), (5, '42'), "
            "(5, '0000043')");
        // The number is matched as text padded to seven digits: 42 finds '0000042' but not '42'.
        Delete_Movement_Doc(MF->MyConnection1, 42);
        QCOMPARE(rows("SELECT DocNo FROM movement ORDER BY Sn"), (QStringList{"42", "0000043"}));
    }

    // The document's rows go, of whichever company; the same number written
    // otherwise, the other sign and the next number stay whole.
    void deleteMovementDocTakesOnlyItsRows_data() {
        // A negative number keeps its sign in front of the seven digits, so -42 is looked up as
        // "-0000042", eight characters long.
        QTest::addColumn<int>("docNo");
        QTest::addColumn<QString>("text");
        QTest::newRow("positive") << 42 << "0000042";
        QTest::newRow("negative") << -42 << "-0000042";
    }
    // Number 42 should remove two rows, one each of companies 5 and 6, and -42 only one. Credit,
    // Debit and Name differ from row to row, so a mixed-up row would be recognised.
    void deleteMovementDocTakesOnlyItsRows() {
        QFETCH(int, docNo);
        QFETCH(QString, text);
        exec(
            "INSERT INTO movement (AgencyID, Name, XDate, DocNo, Credit, Debit, Balance, ShiftNo, "
            "GroupName) VALUES "
            "(5, 'a', '2026-03-01', '0000042', 1, 0, 1, '3', 'RECEIPT'), "
            "(6, 'b', '2026-03-01', '0000042', 2, 0, 2, '3', 'RECEIPT'), "
            "(5, 'c', '2026-03-02', '-0000042', 0, 3, 3, '4', 'PAIDOUT'), "
            "(5, 'd', '2026-03-02', '42', 4, 0, 4, '4', 'RECEIPT'), "
            "(5, 'e', '2026-03-03', '0000043', 5, 0, 5, '5', 'RECEIPT')");
        const int first = lastSn("movement") - 4;
        const QString select = "SELECT * FROM movement WHERE Sn = :S";
        QList<QVariantMap> before;
        // Snapshots have to be taken before the deletion, since they supply both the expected
        // content of the surviving rows and the DocNo of the deleted ones.
        for (int i = 0; i < 5; ++i) before << row(select, first + i);
        Delete_Movement_Doc(MF->MyConnection1, docNo);
        for (int i = 0; i < 5; ++i) {
            // The stored text decides what is expected of each row: an exact match must be gone,
            // anything else must be unchanged. The name is printed on failure to tell which row
            // survived.
            if (before[i]["DocNo"] == text)
                QVERIFY2(row(select, first + i).isEmpty(),
                         qPrintable(before[i]["Name"].toString()));
            else
                compareRow(row(select, first + i), before[i]);
        }
    }

    // Deleting a refund treats the two tables differently: the paidout row is removed, while its
    // line in newdaily stays and is marked with CheckedOut 2.
    void deleteRefundCancelsItsFolioLine() {
        exec(
            "INSERT INTO paidout (ReturnNo, XMoney, XDate, PF) VALUES (17, 20, '2026-03-11', 500), "
            "(18, 20, '2026-03-11', 500)");
        post(56, 17, 20000);
        post(56, 18, 20000);
        // A receipt with the same document number, amount, day and folio. Only its service code
        // keeps it from being cancelled.
        post(52, 17, 20000);
        exec(  // the same refund number on another day, and on another folio
            "INSERT INTO newdaily (PF, Invoce_No, Room, ServCode, XDate, DocNo, Debit) VALUES "
            "(500, 900, '101', 56, '2026-03-10', 17, 20), (501, 901, '102', 56, '2026-03-11', "
            "17, 20)");
        Delete_Refund(MF->session, 500, 900, 17, day, Money::fromFils(20000), "101");
        QCOMPARE(rows("SELECT ReturnNo FROM paidout"), QStringList{"18"});
        // Rows come in insertion order: the three posted lines, then the two inserted by SQL. The
        // two final "56|17|0" entries are the other day's and the other folio's refund, both
        // untouched.
        QCOMPARE(rows("SELECT ServCode, DocNo, CheckedOut FROM newdaily ORDER BY Sn"),
                 (QStringList{"56|17|2", "56|18|0", "52|17|0", "56|17|0", "56|17|0"}));
        QCOMPARE(rows("SELECT COUNT(*) FROM traceop"), QStringList{"1"});
        // The details carry no refund number, leaving two spaces in a row, and the amount is
        // written as 20 without its decimals.
        compareRow(logLine(), expectedLog(QStringLiteral("ترجيع  بقيمة 20")));
    }

    // One neighbour at a time, differing from the refund in one condition of
    // the delete (Paidout) or of the cancel (NewDaily): it stays whole.
    void deleteRefundTakesOnlyItsRows_data() {
        // Each case supplies a neighbour for one or both tables, as a ready list of SQL values in
        // the column order noted here.
        QTest::addColumn<QString>("paidout");  // ReturnNo, XMoney, XDate, PF
        QTest::addColumn<QString>("daily");    // PF, Invoce_No, ServCode, XDate, DocNo, Debit
        QTest::newRow("refund number") << "18, 20, '2026-03-11', 500"
                                       << "500, 900, 56, '2026-03-11', 18, 20";
        QTest::newRow("day") << "17, 20, '2026-03-10', 500"
                             << "500, 900, 56, '2026-03-10', 17, 20";
        QTest::newRow("folio") << "17, 20, '2026-03-11', 501"
                               << "501, 900, 56, '2026-03-11', 17, 20";
        QTest::newRow("amount") << "17, 21, '2026-03-11', 500"
                                << "500, 900, 56, '2026-03-11', 17, 21";
        // Invoice and service code are conditions of the cancel only, so these two cases give no
        // neighbour for paidout.
        QTest::newRow("invoice") << ""
                                 << "500, 901, 56, '2026-03-11', 17, 20";
        QTest::newRow("service code") << ""
                                      << "500, 900, 55, '2026-03-11', 17, 20";
    }
    // In both tables the target goes in first and the neighbour second, so the neighbour is the
    // row with the highest Sn.
    void deleteRefundTakesOnlyItsRows() {
        QFETCH(QString, paidout);
        QFETCH(QString, daily);
        exec(
            "INSERT INTO paidout (ReturnNo, XMoney, XDate, XTime, ROOMNO, Name, ShiftNo, "
            "Invoce_No, PF, OpID) VALUES (17, 20, '2026-03-11', '10:00:00', '101', 'a', 7, 900, "
            "500, 4)");
        if (!paidout.isEmpty())
            exec(
                "INSERT INTO paidout (ReturnNo, XMoney, XDate, PF, XTime, ROOMNO, Name, ShiftNo, "
                "Invoce_No, OpID) VALUES (" +
                paidout + ", '11:00:00', '101', 'b', 6, 900, 5)");
        // Without a paidout neighbour this is the Sn of the refund itself; the snapshot taken from
        // it is then not compared.
        const int paidSn = lastSn("paidout");
        post(56, 17, 20000);
        // Has to be read here, before the next insert puts the neighbour at the top.
        const int targetSn = lastSn("newdaily");
        exec(
            "INSERT INTO newdaily (PF, Invoce_No, ServCode, XDate, DocNo, Debit, Room, ShiftNo, "
            "XTime, OpID, AgencyID) VALUES (" +
            daily + ", '101', 6, '11:00:00', 5, 3)");
        const int dailySn = lastSn("newdaily");
        const QString paidSelect = "SELECT * FROM paidout WHERE Sn = :S";
        const QString dailySelect = "SELECT * FROM newdaily WHERE Sn = :S";
        const QVariantMap paidBefore = row(paidSelect, paidSn);
        const QVariantMap dailyBefore = row(dailySelect, dailySn);

        Delete_Refund(MF->session, 500, 900, 17, day, Money::fromFils(20000), "101");

        if (paidout.isEmpty())
            QCOMPARE(rows("SELECT COUNT(*) FROM paidout"), QStringList{"0"});
        else {
            // One row left and equal to the neighbour's snapshot means that the refund, and
            // nothing else, was deleted.
            QCOMPARE(rows("SELECT COUNT(*) FROM paidout"), QStringList{"1"});
            compareRow(row(paidSelect, paidSn), paidBefore);
        }
        // Apart from CheckedOut the line is as post() wrote it: operator 4, shift 7, the business
        // date with the clock's time, and Total still null.
        compareRow(row(dailySelect, targetSn), {{"Sn", targetSn},
                                                {"PF", 500},
                                                {"Invoce_No", 900},
                                                {"Room", "101"},
                                                {"ServCode", 56},
                                                {"ShiftNo", 7},
                                                {"XDate", "2026-03-11"},
                                                {"XTime", "09:30:15"},
                                                {"DocNo", 17},
                                                {"CheckedOut", 2},
                                                {"OpID", 4},
                                                {"Debit", "20.000"},
                                                {"Credit", "0.000"},
                                                {"AgencyID", 0},
                                                {"Total", QVariant()}});
        compareRow(row(dailySelect, dailySn), dailyBefore);
    }

    // One neighbour at a time, differing from the line in one condition of the
    // delete: it stays whole.
    void deleteServiceLineTakesOnlyItsRow_data() {
        // The delete has five conditions, and each case breaks exactly one of them.
        QTest::addColumn<QString>("neighbour");  // XDate, Catagory, PF, Invoce_No, Total
        QTest::newRow("day") << "'2026-03-10', 'a', 500, 900, 12.5";
        QTest::newRow("category") << "'2026-03-11', 'b', 500, 900, 12.5";
        QTest::newRow("folio") << "'2026-03-11', 'a', 501, 900, 12.5";
        QTest::newRow("invoice") << "'2026-03-11', 'a', 500, 901, 12.5";
        QTest::newRow("amount") << "'2026-03-11', 'a', 500, 900, 12.4";
    }
    void deleteServiceLineTakesOnlyItsRow() {
        // The target is inserted before the neighbour, so lastSn gives the neighbour's row. That
        // row also differs in columns the delete doesn't look at, such as Qty and Price, which
        // lets the final comparison tell the two apart.
        QFETCH(QString, neighbour);
        const QString columns =
            "INSERT INTO invdetails (XDate, Catagory, PF, Invoce_No, Total, DocNo, ROOM, SERVICE, "
            "Qty, Price, XTime, ShiftNo, Code, Servcode) VALUES (";
        exec(columns +
             "'2026-03-11', 'a', 500, 900, 12.5, 3, '101', 's', 1, 12.5, '10:00:00', 7, 2, 4)");
        exec(columns + neighbour + ", 4, '101', 't', 2, 6.25, '11:00:00', 6, 3, 5)");
        const int sn = lastSn("invdetails");
        const QString select = "SELECT * FROM invdetails WHERE Sn = :S";
        const QVariantMap before = row(select, sn);
        // 12500 fils is 12.500 and matches the stored 12.5; the neighbour with 12.4 must not
        // match.
        Delete_Service_Line(MF->MyConnection1, 500, 900, "a", day, Money::fromFils(12500));
        QCOMPARE(rows("SELECT COUNT(*) FROM invdetails"), QStringList{"1"});
        compareRow(row(select, sn), before);
    }

    // Four rows, of which only the first meets every condition; the others differ in amount,
    // category or day. The second count confirms that the missing row is the right one.
    void deleteServiceLine() {
        exec(
            "INSERT INTO invdetails (XDate, Catagory, PF, Invoce_No, Total) VALUES "
            "('2026-03-11', 'a', 500, 900, 12.5), ('2026-03-11', 'a', 500, 900, 12.4), "
            "('2026-03-11', 'b', 500, 900, 12.5), ('2026-03-10', 'a', 500, 900, 12.5)");
        Delete_Service_Line(MF->MyConnection1, 500, 900, "a", day, Money::fromFils(12500));
        QCOMPARE(rows("SELECT COUNT(*) FROM invdetails"), QStringList{"3"});
        QCOMPARE(rows("SELECT COUNT(*) FROM invdetails WHERE Catagory = 'a' AND Total = 12.5 "
                      "AND XDate = '2026-03-11'"),
                 QStringList{"0"});
    }

    void deleteMoneyTransfer() {
        exec(
            "INSERT INTO moneytrans (PF, Catagory, Invoce_No, Debit, Credit) VALUES "
            "(500, 'x', 900, 0, 12.5), (500, 'x', 900, 0, 13)");
        // No row has this category, so nothing is deleted, yet the attempt is still logged.
        Delete_Money_Transfer(MF->session, 500, QStringLiteral("نقل قيمة"), "101", 900, Money(),
                              Money::fromFils(12500));
        QCOMPARE(rows("SELECT COUNT(*) FROM moneytrans"), QStringList{"2"});
        // Same folio, invoice and amounts with the right category: the 12.5 row goes and the 13
        // row stays because its credit differs.
        Delete_Money_Transfer(MF->session, 500, "x", "101", 900, Money(), Money::fromFils(12500));
        QCOMPARE(rows("SELECT Credit FROM moneytrans"), QStringList{"13.000"});
        // One log line per call, made of the category, the invoice number and the amount without
        // trailing zeros.
        QCOMPARE(rows("SELECT Details FROM traceop ORDER BY SN"),
                 (QStringList{QStringLiteral("نقل قيمة رقم 900 بقيمة 12.5"),
                              QStringLiteral("x رقم 900 بقيمة 12.5")}));
    }

    // One neighbour at a time, differing from the transfer in one condition of
    // the delete: it stays whole. The log line is written either way.
    void deleteMoneyTransferTakesOnlyItsRow_data() {
        // A map, not SQL text, because the same values are used twice: to build the INSERT and as
        // the row expected to survive.
        QTest::addColumn<QVariantMap>("neighbour");
        const QVariantMap transfer{{"PF", 500},
                                   {"Catagory", "x"},
                                   {"Invoce_No", 900},
                                   {"Debit", "0.000"},
                                   {"Credit", "12.500"}};
        // Copies the transfer and changes one column. Capturing by reference is fine since the
        // lambda is used only while this function runs.
        auto but = [&](const QString& column, const QVariant& value) {
            QVariantMap m = transfer;
            m[column] = value;
            return m;
        };
        QTest::newRow("folio") << but("PF", 501);
        QTest::newRow("category") << but("Catagory", "y");
        QTest::newRow("invoice") << but("Invoce_No", 901);
        // The delete is called with a debit of zero, so a row with debit 1.000 has to stay even
        // though its credit matches.
        QTest::newRow("debit") << but("Debit", "1.000");
        QTest::newRow("credit") << but("Credit", "13.000");
    }
    void deleteMoneyTransferTakesOnlyItsRow() {
        QFETCH(QVariantMap, neighbour);
        exec(
            "INSERT INTO moneytrans (PF, Catagory, Invoce_No, Debit, Credit) VALUES "
            "(500, 'x', 900, 0, 12.5)");
        // One arg() call with all the values fills the placeholders in a single pass, so a value
        // can't be mistaken for a later placeholder.
        exec(QStringLiteral("INSERT INTO moneytrans (PF, Catagory, Invoce_No, Debit, Credit) "
                            "VALUES (%1, '%2', %3, %4, %5)")
                 .arg(neighbour["PF"].toString(), neighbour["Catagory"].toString(),
                      neighbour["Invoce_No"].toString(), neighbour["Debit"].toString(),
                      neighbour["Credit"].toString()));
        Delete_Money_Transfer(MF->session, 500, "x", "101", 900, Money(), Money::fromFils(12500));
        QCOMPARE(rows("SELECT COUNT(*) FROM moneytrans"), QStringList{"1"});
        compareRow(readRow(MF->MyConnection1, "SELECT * FROM moneytrans"), neighbour);
        compareRow(logLine(), expectedLog(QStringLiteral("x رقم 900 بقيمة 12.5")));
    }

    // Invoice comes before folio in this call (900, then 500), the reverse of Delete_Refund and
    // Delete_Service_Line. Swapping them would still compile, and only the PF and Invoce_No checks
    // would catch it.
    void masterAccount() {
        Insert_Master_Account(MF->session, QStringLiteral("شركة"), "7001", "addr", "notes", 900,
                              500, 5, 7001);
        QCOMPARE(rows("SELECT COUNT(*) FROM tenantd"), QStringList{"1"});
        // Every column but ID, the auto-increment.
        QVariantMap actual = readRow(MF->MyConnection1, "SELECT * FROM tenantd");
        // The ID depends on earlier inserts, so it is dropped and every other column is compared.
        // Entry and exit are both the business date, BD holds that date day first, OpID is the
        // session's 3, and ShiftNo is 0 although the session is on shift 7.
        actual.remove("ID");
        compareRow(actual, {{"TenantN", QStringLiteral("شركة")},
                            {"RoomNo", "7001"},
                            {"PF", 500},
                            {"Invoce_No", 900},
                            {"AccNo", 7001},
                            {"AgencyID", 5},
                            {"NationID", 0},
                            {"EnterD", "2026-03-11"},
                            {"ETime", "09:30:15"},
                            {"ExitDate", "2026-03-11"},
                            {"BD", "11/03/2026"},
                            {"BP", ""},
                            {"Passport", ""},
                            {"NationalID", ""},
                            {"Gender", ""},
                            {"Job", ""},
                            {"Address", "addr"},
                            {"ComeFrom", ""},
                            {"Goingto", ""},
                            {"Email", ""},
                            {"GroupName", ""},
                            {"Company", ""},
                            {"GuestNotes", "notes"},
                            {"GuestType", 0},
                            {"GStatus", 1},
                            {"Single", 0},
                            {"ShiftNo", 0},
                            {"OpID", 3},
                            {"Phone", ""},
                            {"MotherName", ""},
                            {"paxCount", 0},
                            {"Blk", 0}});
    }

    void percentOf_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("result");
        QTest::newRow("200 x 15%") << "200"
                                   << "15"
                                   << "30.000";
        QTest::newRow("empty amount") << ""
                                      << "15"
                                      << "0.000";
        QTest::newRow("empty rate") << "200"
                                    << ""
                                    << "0.000";
        // 33.333 x 12.5 / 100 = 4.166625, which rounds to 4.167; cutting off after three decimals
        // would give 4.166.
        QTest::newRow("rounded") << "33.333"
                                 << "12.5"
                                 << "4.167";
        // The same product below zero must round to -4.167, so the sign doesn't change the size of
        // the result.
        QTest::newRow("negative") << "-33.333"
                                  << "12.5"
                                  << "-4.167";
    }
    // The rate is a Money value too, holding the percentage itself: 15 means 15%, so 200 x 15 /
    // 100 = 30.000.
    void percentOf() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, result);
        QCOMPARE(Percent_Of(Money::parse(a), Money::parse(b)).toString(), result);
    }

    void discountAmount_data() {
        // The mode decides what the value means: 0 takes it as the discount itself, 1 as a
        // percentage of the amount, and 2 disregards it and uses the company's own rate.
        QTest::addColumn<int>("agency");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("result");
        // In mode 0 the 350 plays no part: 12.5 comes back as 12.500.
        QTest::newRow("amount") << 5 << "12.5"
                                << "350" << 0 << "12.500";
        QTest::newRow("empty amount") << 5 << ""
                                      << "350" << 0 << "0.000";
        QTest::newRow("percentage") << 5 << "15"
                                    << "200" << 1 << "30.000";
        // The rate is the 10 stored in agency_info for company 5: 350.000 x 10 / 100 = 35.000.
        QTest::newRow("company rate") << 5 << "0"
                                      << "350.000" << 2 << "35.000";
        // Company 0 and company 9 have no row in agency_info, so there is no rate and the discount
        // is zero, not an error.
        QTest::newRow("no company") << 0 << "0"
                                    << "350.000" << 2 << "0.000";
        QTest::newRow("unknown company") << 9 << "0"
                                         << "350.000" << 2 << "0.000";
    }
    void discountAmount() {
        QFETCH(int, agency);
        QFETCH(QString, value);
        QFETCH(QString, amount);
        QFETCH(int, mode);
        QFETCH(QString, result);
        // Inserted again for each data row, because init() empties agency_info in between. The
        // rate of 10 matters only to the mode 2 cases.
        exec("INSERT INTO agency_info (ID, Agency, DISCOUNT) VALUES (5, 'c', 10)");
        QCOMPARE(Discount_Amount(MF->MyConnection1, agency, Money::parse(value),
                                 Money::parse(amount), mode)
                     .toString(),
                 result);
    }
};

// The include below brings in the moc output, which a Q_OBJECT class declared in a .cpp file needs
// in order to link.
PMS_TEST_MAIN(FunctionsMovementsTest)
#include "functions_movements_test.moc"
