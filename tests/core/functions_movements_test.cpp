#include <QtTest>

#include "TestDb.h"
#include "core/Functions.h"
#include "core/TMF.h"
#include "platform/Clock.h"

// Company accounts, the shift record, the repair tool's deletions, temporary
// accounts and the discount arithmetic, against a real database.
class FunctionsMovementsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    const QDate day{2026, 3, 11};

    void exec(const QString& sql) { MF->MyConnection1.ExecSQL(sql); }

    QStringList rows(const QString& sql) { return TestDb::rows(MF->MyConnection1, sql); }

    void post(int code, int docNo, int fils, int shift = 7) {
        MF->session.shiftNo = shift;
        Post_Daily_Line(MF->MyConnection1, code, "101", 500, docNo, 900, 4, 0,
                        Money::fromFils(fils), day);
        MF->session.shiftNo = 7;
    }

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, TestDb::freshDatabase());
    }

    void init() {
        for (const char* t : {"NewDaily", "Shifts", "Movement", "Paidout", "InvDetails",
                              "MoneyTrans", "Traceop", "TenantD", "Agency_Info"})
            exec(QStringLiteral("DELETE FROM %1").arg(t));
        Clock::setFixed(QDateTime(QDate(2026, 3, 12), QTime(9, 30, 15)));
        MF->ToDaySystemDate = QDateTime(day, QTime(0, 0));
        MF->ThisHotel = "Nestrova";
        MF->session.operatorName = QStringLiteral("سالم");
        MF->session.shiftNo = 7;
        MF->session.operatorId = 3;
    }

    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    void shiftRecord_data() {
        QTest::addColumn<bool>("cancelledReceipt");
        QTest::addColumn<QString>("cash");
        QTest::newRow("receipts less refunds") << false << "130.000";
        QTest::newRow("cancelled receipt and refund left out") << true << "130.000";
    }
    void shiftRecord() {
        QFETCH(bool, cancelledReceipt);
        QFETCH(QString, cash);
        post(52, 1, 100000);
        post(77, 2, 50000);
        post(51, 3, 30000);  // paid in full: not cash of the shift
        post(56, 4, 20000);
        post(52, 5, 999000, 6);  // another shift
        post(56, 6, 999000, 8);
        if (cancelledReceipt) {
            post(52, 7, 10000);
            post(56, 8, 5000);
            exec("UPDATE NewDaily SET CheckedOut = 2 WHERE DocNo IN (7, 8)");
        }
        Close_Shift_Record(MF->MyConnection1, QStringLiteral("سالم"), QStringLiteral("ملاحظة"));
        QCOMPARE(rows("SELECT XDATE, XTIME, OPERATOR, ROOM_SERVICES, GEN_SERVICES, CASH_MONEY, "
                      "TOTAL_DEBIT, RETURNSS, Notes FROM Shifts"),
                 QStringList{QStringLiteral("11/03/2026|09:30:15|سالم|0.000|0.000|%1|0.000|20.000|"
                                            "ملاحظة")
                                 .arg(cash)});
    }

    void companyAccount() {
        exec(
            "INSERT INTO Movement (AgencyID, DocNo, Credit, Debit, Balance) VALUES "
            "(5, '0000001', 100, 0, 9), (5, '0000002', 0, 30, 9), (6, '0000003', 7, 0, 9), "
            "(5, '0000004', 50, 0, 9)");
        Rebuild_Agency_Balance(MF->MyConnection1, 5);
        QCOMPARE(rows("SELECT AgencyID, Balance FROM Movement ORDER BY Sn"),
                 (QStringList{"5|100.000", "5|70.000", "6|9.000", "5|120.000"}));
        QCOMPARE(Agency_Balance(MF->MyConnection1, 5), Money::fromFils(120000));
        QCOMPARE(Agency_Deposits(MF->MyConnection1, 5), Money::fromFils(150000));
        QCOMPARE(Agency_Draws(MF->MyConnection1, 5), Money::fromFils(30000));
        QCOMPARE(Agency_Balance(MF->MyConnection1, 8), Money());
        QCOMPARE(Agency_Deposits(MF->MyConnection1, 8), Money());
    }

    void deleteMovementDoc() {
        exec(
            "INSERT INTO Movement (AgencyID, DocNo) VALUES (5, '0000042'), (5, '42'), "
            "(5, '0000043')");
        Delete_Movement_Doc(MF->MyConnection1, 42);
        QCOMPARE(rows("SELECT DocNo FROM Movement ORDER BY Sn"), (QStringList{"42", "0000043"}));
    }

    void deleteRefundCancelsItsFolioLine() {
        exec(
            "INSERT INTO Paidout (ReturnNo, XMoney, XDate, PF) VALUES (17, 20, '2026-03-11', 500), "
            "(18, 20, '2026-03-11', 500)");
        post(56, 17, 20000);
        post(56, 18, 20000);
        post(52, 17, 20000);
        exec(  // the same refund number on another day, and on another folio
            "INSERT INTO NewDaily (PF, Invoce_No, Room, ServCode, XDate, DocNo, Debit) VALUES "
            "(500, 900, '101', 56, '2026-03-10', 17, 20), (501, 901, '102', 56, '2026-03-11', "
            "17, 20)");
        Delete_Refund(MF->MyConnection1, 500, 900, 17, day, Money::fromFils(20000), "101");
        QCOMPARE(rows("SELECT ReturnNo FROM Paidout"), QStringList{"18"});
        QCOMPARE(rows("SELECT ServCode, DocNo, CheckedOut FROM NewDaily ORDER BY Sn"),
                 (QStringList{"56|17|2", "56|18|0", "52|17|0", "56|17|0", "56|17|0"}));
        QCOMPARE(rows("SELECT Operation, Details, RoomNo, PF FROM Traceop"),
                 QStringList{QStringLiteral("حذف|ترجيع  بقيمة 20|101|0")});
    }

    void deleteServiceLine() {
        exec(
            "INSERT INTO InvDetails (XDate, Catagory, PF, Invoce_No, Total) VALUES "
            "('2026-03-11', 'a', 500, 900, 12.5), ('2026-03-11', 'a', 500, 900, 12.4), "
            "('2026-03-11', 'b', 500, 900, 12.5), ('2026-03-10', 'a', 500, 900, 12.5)");
        Delete_Service_Line(MF->MyConnection1, 500, 900, "a", day, Money::fromFils(12500));
        QCOMPARE(rows("SELECT COUNT(*) FROM InvDetails"), QStringList{"3"});
        QCOMPARE(rows("SELECT COUNT(*) FROM InvDetails WHERE Catagory = 'a' AND Total = 12.5 "
                      "AND XDate = '2026-03-11'"),
                 QStringList{"0"});
    }

    void deleteMoneyTransfer() {
        exec(
            "INSERT INTO MoneyTrans (PF, Catagory, Invoce_No, Debit, Credit) VALUES "
            "(500, 'x', 900, 0, 12.5), (500, 'x', 900, 0, 13)");
        Delete_Money_Transfer(MF->MyConnection1, 500, QStringLiteral("نقل قيمة"), "101", 900,
                              Money(), Money::fromFils(12500));
        QCOMPARE(rows("SELECT COUNT(*) FROM MoneyTrans"), QStringList{"2"});
        Delete_Money_Transfer(MF->MyConnection1, 500, "x", "101", 900, Money(),
                              Money::fromFils(12500));
        QCOMPARE(rows("SELECT Credit FROM MoneyTrans"), QStringList{"13.000"});
        QCOMPARE(rows("SELECT Details FROM Traceop ORDER BY SN"),
                 (QStringList{QStringLiteral("نقل قيمة رقم 900 بقيمة 12.5"),
                              QStringLiteral("x رقم 900 بقيمة 12.5")}));
    }

    void masterAccount() {
        Insert_Master_Account(MF->MyConnection1, QStringLiteral("شركة"), "7001", "addr", "notes",
                              900, 500, 5, 7001);
        QCOMPARE(
            rows("SELECT TenantN, EnterD, ExitDate, RoomNo, BD, ETime, Address, PF, Single, "
                 "Invoce_No, AccNo, AgencyID, GuestNotes, NationID, OpID, GStatus FROM TenantD"),
            QStringList{QStringLiteral("شركة|11/03/2026|11/03/2026|7001|11/03/2026|09:30:15|"
                                       "addr|500|0|900|7001|5|notes|0|3|1")});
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
        QTest::newRow("rounded") << "33.333"
                                 << "12.5"
                                 << "4.167";
        QTest::newRow("negative") << "-33.333"
                                  << "12.5"
                                  << "-4.167";
    }
    void percentOf() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, result);
        QCOMPARE(Percent_Of(Money::parse(a), Money::parse(b)).toString(), result);
    }

    void discountAmount_data() {
        QTest::addColumn<int>("agency");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("result");
        QTest::newRow("amount") << 5 << "12.5"
                                << "350" << 0 << "12.500";
        QTest::newRow("empty amount") << 5 << ""
                                      << "350" << 0 << "0.000";
        QTest::newRow("percentage") << 5 << "15"
                                    << "200" << 1 << "30.000";
        QTest::newRow("company rate") << 5 << "0"
                                      << "350.000" << 2 << "35.000";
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
        exec("INSERT INTO Agency_Info (ID, Agency, DISCOUNT) VALUES (5, 'c', 10)");
        QCOMPARE(Discount_Amount(MF->MyConnection1, agency, Money::parse(value),
                                 Money::parse(amount), mode)
                     .toString(),
                 result);
    }
};

QTEST_MAIN(FunctionsMovementsTest)
#include "functions_movements_test.moc"
