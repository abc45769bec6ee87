#include <QtTest>
#include <thread>

#include "TestDb.h"
#include "core/Functions.h"
#include "core/FunctionsInternal.h"
#include "core/TMF.h"

// Voucher, invoice, folio and document numbers against a real database.
class FunctionsNumberingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    QString dbName;

    void exec(const QString& sql) { MF->MyConnection1.ExecSQL(sql); }

    QStringList rows(const QString& sql) { return TestDb::rows(MF->MyConnection1, sql); }

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        dbName = TestDb::freshDatabase();
        TestDb::open(MF->MyConnection1, dbName);
    }

    void init() {
        for (const char* t : {"vouchers", "InvNo", "Portfolio", "Trans", "ReceiptNo", "Receipt",
                              "Trans_Receipt", "Paidout", "Trans_Return"})
            exec(QStringLiteral("DELETE FROM %1").arg(t));
    }

    void voucherNumbers_data() {
        QTest::addColumn<QString>("existing");  // rows of vouchers, "docno,code;..."
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("taken");  // row written by Reserve_Voucher_No
        QTest::newRow("first refund") << ""
                                      << "56"
                                      << "000001"
                                      << "1|56";
        QTest::newRow("receipt") << "4,52;9,56"
                                 << "52"
                                 << "000005"
                                 << "5|52";
        QTest::newRow("51 counts as 52") << "4,52;9,51"
                                         << "51"
                                         << "000005"
                                         << "5|52";
        QTest::newRow("seven digits") << "1234566,54"
                                      << "54"
                                      << "1234567"
                                      << "1234567|54";
    }
    void voucherNumbers() {
        QFETCH(QString, existing);
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QFETCH(QString, taken);
        for (const QString& row : existing.split(';', Qt::SkipEmptyParts))
            exec(QStringLiteral("INSERT INTO vouchers (docno, code) VALUES (%1)").arg(row));
        QCOMPARE(Peek_Voucher_No(code), shown);
        const QStringList before = rows("SELECT docno, code FROM vouchers");
        Reserve_Voucher_No(code);
        QStringList after = rows("SELECT docno, code FROM vouchers");
        for (const QString& row : before) after.removeOne(row);
        QCOMPARE(after, QStringList{taken});
        // The tables are unlocked again: another table reads normally.
        QCOMPARE(rows("SELECT COUNT(*) FROM InvNo"), QStringList{"0"});
    }

    void twoWorkstationsNeverTakeTheSameNumber() {
        constexpr int perStation = 40;
        auto station = [this](std::unique_ptr<db::Connection> conn, QStringList* shown) {
            db::Query q(conn.get());
            for (int i = 0; i < perStation; ++i) {
                *shown << fn::PeekVoucherNo(q, "52");
                fn::ReserveVoucherNo(q, i % 2 ? "51" : "52");
            }
        };
        QStringList shownA, shownB;
        std::thread a(station, TestDb::connect(dbName), &shownA);
        std::thread b(station, TestDb::connect(dbName), &shownB);
        a.join();
        b.join();
        QCOMPARE(
            rows("SELECT COUNT(*), COUNT(DISTINCT docno), MIN(docno), MAX(docno) FROM vouchers "
                 "WHERE code = 52"),
            QStringList{QStringLiteral("%1|%1|1|%1").arg(2 * perStation)});
        QCOMPARE(shownA.size(), perStation);
    }

    void failureBetweenLockAndUnlockReleasesTheLock_data() {
        QTest::addColumn<bool>("reserve");
        QTest::newRow("peek") << false;
        QTest::newRow("reserve") << true;
    }
    void failureBetweenLockAndUnlockReleasesTheLock() {
        QFETCH(bool, reserve);
        exec("ALTER TABLE vouchers CHANGE code code2 INT NOT NULL DEFAULT 0");
        const auto restore = qScopeGuard(
            [this] { exec("ALTER TABLE vouchers CHANGE code2 code INT NOT NULL DEFAULT 0"); });
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 reserve ? Reserve_Voucher_No("52") : (void)Peek_Voucher_No("52"));
        // This workstation reads other tables again ...
        QCOMPARE(rows("SELECT COUNT(*) FROM InvNo"), QStringList{"0"});
        // ... and another one can lock the table for writing.
        auto other = TestDb::connect(dbName);
        other->ExecSQL("SET SESSION lock_wait_timeout = 2");
        other->ExecSQL("lock table vouchers write");
        other->ExecSQL("unlock tables");
    }

    void codeThatIsNoNumberLeavesNoLock() {
        QVERIFY_THROWS_EXCEPTION(db::Error, Reserve_Voucher_No("5x"));
        QCOMPARE(rows("SELECT COUNT(*) FROM InvNo"), QStringList{"0"});
    }

    void invoiceNumbers() {
        QCOMPARE(Next_Invoice_No(), 1);
        Advance_Invoice_No(1);
        QCOMPARE(Next_Invoice_No(), 2);
        Advance_Invoice_No(41);
        QCOMPARE(Next_Invoice_No(), 42);
        exec("DELETE FROM InvNo");
        exec("INSERT INTO InvNo VALUES (0)");
        QCOMPARE(Next_Invoice_No(), 1);
    }

    void folioNumbers() {
        Add_Portfolio("101");
        Add_Portfolio("102");
        const int pf = Portfolio_PF("101");
        QVERIFY(pf > 0);
        QCOMPARE(Portfolio_PF("102"), pf + 1);
        QCOMPARE(Portfolio_PF("103"), 0);
        QVERIFY(Room_In_Portfolio("101"));
        QVERIFY(!Room_In_Portfolio("103"));
        Delete_Room_Portfolio("101");
        QVERIFY(!Room_In_Portfolio("101"));
        Delete_PF_Portfolio(pf + 1);
        QVERIFY(!Room_In_Portfolio("102"));
    }

    void pfTakenInTrans_data() {
        QTest::addColumn<int>("archived");  // 0: Trans empty
        QTest::addColumn<int>("pf");
        QTest::addColumn<bool>("taken");
        QTest::newRow("empty, 0") << 0 << 0 << true;
        QTest::newRow("empty, 1") << 0 << 1 << false;
        QTest::newRow("same") << 120 << 120 << true;
        QTest::newRow("lower") << 120 << 119 << true;
        QTest::newRow("higher") << 120 << 121 << false;
    }
    void pfTakenInTrans() {
        QFETCH(int, archived);
        QFETCH(int, pf);
        QFETCH(bool, taken);
        if (archived) exec(QStringLiteral("INSERT INTO Trans (PF) VALUES (%1), (3)").arg(archived));
        QCOMPARE(PF_Taken_In_Trans(pf), taken);
    }

    void storeDocNo() {
        Store_Doc_No("ReceiptNo", 7);  // no row yet: nothing changes
        QVERIFY(rows("SELECT DocNo FROM ReceiptNo").isEmpty());
        Store_Doc_No("ReceiptNo", 1);
        QCOMPARE(rows("SELECT DocNo FROM ReceiptNo"), QStringList{"1"});
        Store_Doc_No("ReceiptNo", 7);
        QCOMPARE(rows("SELECT DocNo FROM ReceiptNo"), QStringList{"7"});
    }

    void storeDocNoAcceptsOnlyCounterTables() {
        QVERIFY_THROWS_EXCEPTION(db::Error, Store_Doc_No("ReceiptNo (DOCNO) VALUES (9); --", 1));
        QVERIFY_THROWS_EXCEPTION(db::Error, Store_Doc_No("Receipt", 1));
        QCOMPARE(rows("SELECT COUNT(*) FROM Receipt"), QStringList{"0"});
    }

    void usedNumbers() {
        exec("INSERT INTO Receipt (ReceiptNo) VALUES (5)");
        exec("INSERT INTO Trans_Receipt (ReceiptNo) VALUES (6)");
        exec("INSERT INTO Paidout (ReturnNo) VALUES (8)");
        exec("INSERT INTO Trans_Return (ReturnNo) VALUES (9)");
        QVERIFY(Receipt_No_Used("5"));
        QVERIFY(Receipt_No_Used("000006"));
        QVERIFY(!Receipt_No_Used("8"));
        QVERIFY(Return_No_Used("8"));
        QVERIFY(Return_No_Used("9"));
        QVERIFY(!Return_No_Used("5"));
        QVERIFY_THROWS_EXCEPTION(db::Error, Receipt_No_Used("abc"));
    }
};

QTEST_MAIN(FunctionsNumberingTest)
#include "functions_numbering_test.moc"
