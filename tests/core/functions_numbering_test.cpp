#include <QTest>
#include <functional>
#include <random>
#include <thread>
#include <tuple>

#include "EarlierFirstFree.h"
#include "RowCheck.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "core/TMF.h"

// Voucher, invoice, folio and document numbers against a real database.
class FunctionsNumberingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    QString dbName;

    void exec(const QString& sql) { MF->MyConnection1.ExecSQL(sql); }

    QStringList rows(const QString& sql) { return TestDb::rows(MF->MyConnection1, sql); }

    const QString kTransfer = "نقل قيمة";
    // A document of `table` holding `number`, with `description`.
    // A document holding `number` on folio 1. A receipt row (open in
    // `receipt`, archived in `trans_receipt`) comes as the program writes it,
    // beside the folio line of its kind: code 54 for a value transfer, 52 for
    // a receipt (open in newdaily, archived in transnewdaily); its
    // description is its kind's unless one is given. A refund row comes alone.
    void hold(const QString& table, int number, bool transfer, QString description = {}) {
        const bool receipt = table.contains("receipt");
        if (description.isEmpty()) description = transfer ? kTransfer : "دفعة على الحساب";
        db::Exec(MF->MyConnection1,
                 QStringLiteral("INSERT INTO %1 (%2, Description, PF) VALUES (:N, :D, 1)")
                     .arg(table, receipt ? "ReceiptNo" : "ReturnNo"),
                 {{"N", number}, {"D", description}});
        if (receipt)
            db::Exec(MF->MyConnection1,
                     QStringLiteral("INSERT INTO %1 (PF, ServCode, DocNo, Credit) VALUES (1, :C, "
                                    ":N, 10)")
                         .arg(table == "receipt" ? "newdaily" : "transnewdaily"),
                     {{"C", transfer ? 54 : 52}, {"N", number}});
    }
    // A counter of the server for this connection.
    qint64 status(const char* name) {
        return rows(QStringLiteral("SHOW SESSION STATUS LIKE '%1'").arg(name))
            .value(0)
            .section('|', 1)
            .toLongLong();
    }

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        dbName = TestDb::freshDatabase();
        TestDb::open(MF->MyConnection1, dbName);
    }

    void init() {
        for (const char* t :
             {"vouchers", "invno", "portfolio", "trans", "receiptno", "receipt", "trans_receipt",
              "paidout", "trans_return", "newdaily", "transnewdaily"})
            exec(QStringLiteral("DELETE FROM %1").arg(t));
    }

    void voucherNumbers_data() {
        QTest::addColumn<QString>("existing");  // rows of vouchers, "docno,code;..."
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("docno");  // the row written: docno and code
        QTest::addColumn<int>("storedCode");
        QTest::newRow("first refund") << "" << 56 << "000001" << 1 << 56;
        QTest::newRow("receipt") << "4,52;9,56" << 52 << "000005" << 5 << 52;
        QTest::newRow("51 counts as 52") << "4,52;9,51" << 51 << "000005" << 5 << 52;
        QTest::newRow("seven digits") << "1234566,54" << 54 << "1234567" << 1234567 << 54;
    }
    void voucherNumbers() {
        QFETCH(QString, existing);
        QFETCH(int, code);
        QFETCH(QString, shown);
        QFETCH(int, docno);
        QFETCH(int, storedCode);
        for (const QString& row : existing.split(';', Qt::SkipEmptyParts))
            exec(QStringLiteral("INSERT INTO vouchers (docno, code) VALUES (%1)").arg(row));
        db::Connection& c = MF->MyConnection1;
        QCOMPARE(Peek_Voucher_No(c, code), shown);
        const QStringList before = rows("SELECT docno, code FROM vouchers ORDER BY code, docno");
        db::Transaction tx(c);
        QCOMPARE(Reserve_Voucher_No(c, code), docno);
        tx.commit();
        compareRow(readRow(c, "SELECT * FROM vouchers WHERE docno = :D", {{"D", docno}}),
                   {{"docno", docno}, {"code", storedCode}});
        // The rows already there stay as they were.
        QCOMPARE(rows(QStringLiteral("SELECT docno, code FROM vouchers WHERE docno <> %1 ORDER BY "
                                     "code, docno")
                          .arg(docno)),
                 before);
    }

    void numbersAreTakenOnlyInsideATransaction() {
        db::Connection& c = MF->MyConnection1;
        QVERIFY_THROWS_EXCEPTION(db::Error, Reserve_Voucher_No(c, 52));
        QVERIFY_THROWS_EXCEPTION(db::Error, Numbering::Take_Invoice_No(c));
        QVERIFY_THROWS_EXCEPTION(db::Error, Add_Portfolio(c, "101"));
        QVERIFY_THROWS_EXCEPTION(db::Error, Numbering::Take_Doc_No(c));
        for (const char* t : {"vouchers", "invno", "portfolio", "receiptno"})
            QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)), QStringList{"0"});
    }

    // A rolled-back number is taken again by the next taker (a folio number,
    // an auto-increment, is skipped instead).
    void rolledBackNumberIsTakenAgain() {
        db::Connection& c = MF->MyConnection1;
        {
            db::Transaction tx(c);
            QCOMPARE(Numbering::Take_Invoice_No(c), 1);
            QCOMPARE(Reserve_Voucher_No(c, 52), 1);
            QCOMPARE(Numbering::Take_Doc_No(c), 1);
        }
        db::Transaction tx(c);
        QCOMPARE(Numbering::Take_Invoice_No(c), 1);
        QCOMPARE(Reserve_Voucher_No(c, 51), 1);
        QCOMPARE(Numbering::Take_Doc_No(c), 1);
        tx.commit();
        QCOMPARE(rows("SELECT InvoiceNO FROM invno"), QStringList{"2"});
        QCOMPARE(rows("SELECT docno, code FROM vouchers"), QStringList{"1|52"});
        QCOMPARE(rows("SELECT DocNo FROM receiptno"), QStringList{"1"});
        db::Transaction next(c);
        QCOMPARE(Numbering::Take_Invoice_No(c), 2);
        QCOMPARE(Numbering::Take_Doc_No(c), 2);
        next.commit();
        QCOMPARE(rows("SELECT InvoiceNO FROM invno ORDER BY 1"), (QStringList{"2", "3"}));
        QCOMPARE(rows("SELECT DocNo FROM receiptno"), QStringList{"2"});
    }

    // The series' lock is held until the transaction ends, whichever way.
    void lockHeldUntilTheTransactionEnds() {
        db::Connection& c = MF->MyConnection1;
        auto other = TestDb::connect(dbName);
        auto free = [&] {
            const bool got =
                TestDb::rows(*other, QString("SELECT GET_LOCK('%1', 0)")
                                         .arg(Numbering::LockName(MF->MyConnection1,
                                                                  Numbering::Series::Voucher))) ==
                QStringList{"1"};
            if (got)
                other->ExecSQL(
                    QString("DO RELEASE_LOCK('%1')")
                        .arg(Numbering::LockName(MF->MyConnection1, Numbering::Series::Voucher)));
            return got;
        };
        QVERIFY(free());
        for (bool commit : {true, false}) {
            db::Transaction tx(c);
            Reserve_Voucher_No(c, 56);
            QVERIFY(!free());
            if (commit) {
                tx.commit();
                QVERIFY(free());
            }
        }
        QVERIFY(free());
    }

    void twoWorkstationsNeverTakeTheSameNumber() {
        constexpr int perStation = 30;
        struct Taken {
            QList<int> invoices, vouchers, folios, docs;
            QString error;
        };
        auto station = [](std::unique_ptr<db::Connection> conn, Taken* t) {
            try {
                for (int i = 0; i < perStation; ++i) {
                    db::Transaction tx(*conn);
                    const int invoice = Numbering::Take_Invoice_No(*conn);
                    const int voucher = Reserve_Voucher_No(*conn, i % 2 ? 51 : 52);
                    const int folio = Add_Portfolio(*conn, "101");
                    const int doc = Numbering::Take_Doc_No(*conn);
                    if (i % 3 == 2) continue;  // this one rolls back
                    tx.commit();
                    t->invoices << invoice;
                    t->vouchers << voucher;
                    t->folios << folio;
                    t->docs << doc;
                }
            } catch (const std::exception& e) {
                t->error = QString::fromUtf8(e.what());
            }
        };
        Taken a, b;
        std::thread ta(station, TestDb::connect(dbName), &a);
        std::thread tb(station, TestDb::connect(dbName), &b);
        ta.join();
        tb.join();
        QCOMPARE(a.error, QString());
        QCOMPARE(b.error, QString());
        const int committed = 2 * (perStation - perStation / 3);
        auto all = [](QList<int> x, const QList<int>& y) {
            x << y;
            std::sort(x.begin(), x.end());
            return x;
        };
        QList<int> oneToN;
        for (int n = 1; n <= committed; ++n) oneToN << n;
        // Rolled-back numbers were taken again: the committed ones run 1..N.
        QCOMPARE(all(a.invoices, b.invoices), oneToN);
        QCOMPARE(all(a.vouchers, b.vouchers), oneToN);
        QCOMPARE(all(a.docs, b.docs), oneToN);
        const QList<int> folios = all(a.folios, b.folios);
        QCOMPARE(QSet<int>(folios.begin(), folios.end()).size(), committed);
        QCOMPARE(rows("SELECT COUNT(*), COUNT(DISTINCT docno), MAX(docno) FROM vouchers WHERE "
                      "code = 52"),
                 QStringList{QStringLiteral("%1|%1|%1").arg(committed)});
        QCOMPARE(rows("SELECT COUNT(*), MAX(InvoiceNO) FROM invno"),
                 QStringList{QStringLiteral("%1|%2").arg(committed).arg(committed + 1)});
        QCOMPARE(rows("SELECT DocNo FROM receiptno"), QStringList{QString::number(committed)});
    }

    void invoiceNumbers() {
        db::Connection& c = MF->MyConnection1;
        QCOMPARE(Next_Invoice_No(c), 1);
        db::Transaction tx(c);
        QCOMPARE(Numbering::Take_Invoice_No(c), 1);
        QCOMPARE(Next_Invoice_No(c), 2);
        exec("INSERT INTO invno VALUES (42)");
        QCOMPARE(Numbering::Take_Invoice_No(c), 42);
        tx.commit();
        QCOMPARE(rows("SELECT InvoiceNO FROM invno ORDER BY 1"), (QStringList{"2", "42", "43"}));
        exec("DELETE FROM invno");
        exec("INSERT INTO invno VALUES (0)");
        QCOMPARE(Next_Invoice_No(c), 1);
    }

    // The invoice numbers, the document counter and the folio numbers refuse
    // a take whose number, or the one stored after it, would pass the
    // largest an INT holds, and write nothing; the number below it is still
    // taken. The rows already there stay as they were.
    void numbersPastTheLargestAreRefused_data() {
        QTest::addColumn<QString>("table");     // invno, receiptno or portfolio
        QTest::addColumn<QString>("existing");  // its rows, "(...), (...)"
        QTest::addColumn<int>("taken");         // 0: refused
        QTest::addColumn<QStringList>("after");
        QTest::newRow("invoice at the largest")
            << "invno"
            << "(5), (2147483647)" << 0 << QStringList{"5", "2147483647"};
        QTest::newRow("invoice below it")
            << "invno"
            << "(5), (2147483646)" << 2147483646 << QStringList{"5", "2147483646", "2147483647"};
        QTest::newRow("document counter at the largest")
            << "receiptno"
            << "(2147483647)" << 0 << QStringList{"2147483647"};
        QTest::newRow("document counter below it")
            << "receiptno"
            << "(2147483646)" << 2147483647 << QStringList{"2147483647"};
        QTest::newRow("folio at the largest")
            << "portfolio"
            << "(7, '101'), (2147483647, '101')" << 0 << QStringList{"7|101", "2147483647|101"};
        QTest::newRow("folio below it") << "portfolio"
                                        << "(7, '101'), (2147483646, '101')" << 2147483647
                                        << QStringList{"7|101", "2147483646|101", "2147483647|102"};
    }
    void numbersPastTheLargestAreRefused() {
        QFETCH(QString, table);
        QFETCH(QString, existing);
        QFETCH(int, taken);
        // A folio number is an auto-increment, which deleting rows does not
        // take back.
        exec("TRUNCATE TABLE portfolio");
        exec(QStringLiteral("INSERT INTO %1 VALUES %2").arg(table, existing));
        const QString all = QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table);
        db::Connection& c = MF->MyConnection1;
        int n = 0;
        QString refusal;
        try {
            db::Transaction tx(c);
            n = table == "invno"       ? Numbering::Take_Invoice_No(c)
                : table == "receiptno" ? Numbering::Take_Doc_No(c)
                                       : Numbering::Take_Folio_No(c, "102");
            tx.commit();
        } catch (const db::Error& e) {
            refusal = e.text();
        }
        QCOMPARE(n, taken);
        const QString document = table == "invno"       ? "لهذه الفاتورة"
                                 : table == "receiptno" ? "لهذا السند"
                                                        : "لحساب الغرفة";
        QCOMPARE(refusal, taken ? QString()
                                : QStringLiteral("لا يوجد رقم متاح %1: بلغ التسلسل أكبر رقم "
                                                 "ممكن (2147483647)، ولم يُحفظ شيء")
                                      .arg(document));
        QTEST(rows(all), "after");
        exec("TRUNCATE TABLE portfolio");
    }

    void folioNumbers() {
        db::Transaction tx(MF->MyConnection1);
        const int pf = Add_Portfolio(MF->MyConnection1, "101");
        QCOMPARE(Add_Portfolio(MF->MyConnection1, "102"), pf + 1);
        tx.commit();
        QVERIFY(pf > 0);
        const QString select = "SELECT * FROM portfolio WHERE PF = :P";
        compareRow(readRow(MF->MyConnection1, select, {{"P", pf}}),
                   {{"PF", pf}, {"RoomNo", "101"}});
        compareRow(readRow(MF->MyConnection1, select, {{"P", pf + 1}}),
                   {{"PF", pf + 1}, {"RoomNo", "102"}});
        QCOMPARE(Portfolio_PF(MF->MyConnection1, "101"), pf);
        QCOMPARE(Portfolio_PF(MF->MyConnection1, "102"), pf + 1);
        QCOMPARE(Portfolio_PF(MF->MyConnection1, "103"), 0);
        QVERIFY(Room_In_Portfolio(MF->MyConnection1, "101"));
        QVERIFY(!Room_In_Portfolio(MF->MyConnection1, "103"));
        Delete_Room_Portfolio(MF->MyConnection1, "101");
        QVERIFY(!Room_In_Portfolio(MF->MyConnection1, "101"));
        Delete_PF_Portfolio(MF->MyConnection1, pf + 1);
        QVERIFY(!Room_In_Portfolio(MF->MyConnection1, "102"));
    }

    // By room every folio of the room goes; by folio only that one, the
    // room's other folio staying. The rows left stay whole.
    void portfolioDeletesTakeOnlyTheirRows_data() {
        QTest::addColumn<bool>("byRoom");
        QTest::addColumn<QString>("left");  // rooms of the folios left, in folio order
        QTest::newRow("by room") << true << "102,1010";
        QTest::newRow("by folio") << false << "102,101,1010";
    }
    void portfolioDeletesTakeOnlyTheirRows() {
        QFETCH(bool, byRoom);
        QFETCH(QString, left);
        db::Connection& c = MF->MyConnection1;
        QList<int> pfs;
        QStringList rooms{"101", "102", "101", "1010"};
        db::Transaction tx(c);
        for (const QString& room : rooms) pfs << Add_Portfolio(c, room);
        tx.commit();
        if (byRoom)
            Delete_Room_Portfolio(c, "101");
        else
            Delete_PF_Portfolio(c, pfs[0]);
        QCOMPARE(rows("SELECT RoomNo FROM portfolio ORDER BY PF").join(','), left);
        for (int i = 0; i < pfs.size(); ++i) {
            const QVariantMap got =
                readRow(c, "SELECT * FROM portfolio WHERE PF = :P", {{"P", pfs[i]}});
            if (i == 0 || (byRoom && rooms[i] == "101"))
                QVERIFY(got.isEmpty());
            else
                compareRow(got, {{"PF", pfs[i]}, {"RoomNo", rooms[i]}});
        }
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
        if (archived) exec(QStringLiteral("INSERT INTO trans (PF) VALUES (%1), (3)").arg(archived));
        QCOMPARE(PF_Taken_In_Trans(MF->MyConnection1, pf), taken);
    }

    void storeDocNo() {
        Store_Doc_No(MF->MyConnection1, "receiptno", 7);  // no row yet: nothing changes
        QVERIFY(rows("SELECT DocNo FROM receiptno").isEmpty());
        Store_Doc_No(MF->MyConnection1, "receiptno", 1);
        QCOMPARE(rows("SELECT DocNo FROM receiptno"), QStringList{"1"});
        Store_Doc_No(MF->MyConnection1, "receiptno", 7);
        QCOMPARE(rows("SELECT DocNo FROM receiptno"), QStringList{"7"});
    }

    void storeDocNoAcceptsOnlyCounterTables() {
        QVERIFY_THROWS_EXCEPTION(
            db::Error, Store_Doc_No(MF->MyConnection1, "ReceiptNo (DOCNO) VALUES (9); --", 1));
        QVERIFY_THROWS_EXCEPTION(db::Error, Store_Doc_No(MF->MyConnection1, "receipt", 1));
        QCOMPARE(rows("SELECT COUNT(*) FROM receipt"), QStringList{"0"});
    }

    void usedNumbers() {
        exec("INSERT INTO receipt (ReceiptNo) VALUES (5)");
        exec("INSERT INTO trans_receipt (ReceiptNo) VALUES (6)");
        exec("INSERT INTO paidout (ReturnNo) VALUES (8)");
        exec("INSERT INTO trans_return (ReturnNo) VALUES (9)");
        QVERIFY(Receipt_No_Used(MF->MyConnection1, 5));
        QVERIFY(Receipt_No_Used(MF->MyConnection1, 6));
        QVERIFY(!Receipt_No_Used(MF->MyConnection1, 8));
        QVERIFY(Return_No_Used(MF->MyConnection1, 8));
        QVERIFY(Return_No_Used(MF->MyConnection1, 9));
        QVERIFY(!Return_No_Used(MF->MyConnection1, 5));
    }

    // A value transfer's receipt row is numbered in the transfers' own
    // sequence: open or archived, it holds no receipt number, while a
    // receipt of the same number still does; a refund row holds its number
    // whatever its description. The row's folio line tells the two apart,
    // not the description: a receipt whose description reads as a
    // transfer's holds its number, a transfer whose description was edited
    // holds none.
    void transfersHoldNoReceiptNumber() {
        hold("receipt", 7, true);
        hold("trans_receipt", 10, true);
        hold("receipt", 11, true);
        hold("receipt", 11, false, "مدفوع بالكامل");
        hold("paidout", 12, false, kTransfer);
        hold("receipt", 13, false, kTransfer);
        hold("trans_receipt", 14, false, kTransfer);
        hold("receipt", 15, true, "نقل قيمة الى الغرفة 202");
        hold("trans_receipt", 16, true, "تحويل");
        db::Connection& c = MF->MyConnection1;
        QVERIFY(!Receipt_No_Used(c, 7));
        QVERIFY(!Receipt_No_Used(c, 10));
        QVERIFY(Receipt_No_Used(c, 11));
        QVERIFY(Return_No_Used(c, 12));
        QVERIFY(Receipt_No_Used(c, 13));
        QVERIFY(Receipt_No_Used(c, 14));
        QVERIFY(!Receipt_No_Used(c, 15));
        QVERIFY(!Receipt_No_Used(c, 16));
    }

    // The number a receipt or refund takes: the first from the sequence's
    // next one on that no document of the sequence holds. A run typed by hand
    // is passed over, in the open documents and in their archive alike, and
    // a gap in it is taken; a number held below the sequence's next one is
    // no obstacle. The number shown is the one taken, and the sequence
    // records it.
    void firstFreeNumber_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("last");  // the sequence's greatest number, 0: none
        // table:number[:kind], the kind "transfer", "edited transfer" (its
        // description changed) or "receipt read as transfer" (a receipt whose
        // description is a transfer's); a receipt otherwise
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<int>("number");  // 0: none left, the take refused
        QTest::newRow("receipts typed in both tables")
            << 52 << 0
            << QStringList{"receipt:1", "trans_receipt:2", "receipt:3", "trans_receipt:4"} << 5;
        QTest::newRow("a gap in the run")
            << 52 << 0 << QStringList{"receipt:1", "trans_receipt:2", "receipt:4"} << 3;
        QTest::newRow("numbers held below the sequence's next one")
            << 52 << 10
            << QStringList{"receipt:3", "trans_receipt:9", "receipt:11", "trans_receipt:12"} << 13;
        QTest::newRow("the first receipt after a transfer")
            << 52 << 0 << QStringList{"receipt:1:transfer"} << 1;
        QTest::newRow("transfers in the archive")
            << 52 << 0 << QStringList{"trans_receipt:1:transfer", "receipt:2", "receipt:3:transfer"}
            << 1;
        QTest::newRow("a receipt beside a transfer of its number")
            << 52 << 0 << QStringList{"receipt:1:transfer", "receipt:1", "trans_receipt:2:transfer"}
            << 2;
        QTest::newRow("receipts whose description reads as a transfer's")
            << 52 << 0
            << QStringList{"receipt:1:receipt read as transfer",
                           "trans_receipt:2:receipt read as transfer"}
            << 3;
        QTest::newRow("transfers whose description was edited")
            << 52 << 0
            << QStringList{"receipt:1:edited transfer", "trans_receipt:2:edited transfer"} << 1;
        QTest::newRow("51 counts as 52") << 51 << 0 << QStringList{"trans_receipt:1"} << 2;
        QTest::newRow("refunds typed in both tables")
            << 56 << 0 << QStringList{"paidout:1", "trans_return:2", "paidout:3", "receipt:4"} << 4;
        QTest::newRow("a refund row holds its number whatever its description")
            << 56 << 0 << QStringList{"trans_return:1:transfer"} << 2;
        QTest::newRow("transfers number on regardless of receipts")
            << 54 << 0 << QStringList{"receipt:1:transfer", "receipt:2"} << 1;
        // At the top of the range: the largest number is taken once; past it
        // no number is left (0 here) and nothing is written.
        QTest::newRow("the largest receipt number")
            << 52 << 2147483645 << QStringList{"trans_receipt:2147483646"} << 2147483647;
        QTest::newRow("a receipt with the largest number held")
            << 52 << 2147483646 << QStringList{"receipt:2147483647"} << 0;
        QTest::newRow("the largest number held by a transfer only")
            << 52 << 2147483646 << QStringList{"receipt:2147483647:transfer"} << 2147483647;
        QTest::newRow("a receipt after the sequence's largest number")
            << 52 << 2147483647 << QStringList{} << 0;
        QTest::newRow("a gap below the largest refund number")
            << 56 << 2147483640
            << QStringList{"paidout:2147483641", "trans_return:2147483642", "paidout:2147483644",
                           "trans_return:2147483647"}
            << 2147483643;
        QTest::newRow("refunds held up to the largest number")
            << 56 << 2147483645 << QStringList{"paidout:2147483646", "trans_return:2147483647"}
            << 0;
        QTest::newRow("a transfer after the sequence's largest number")
            << 54 << 2147483647 << QStringList{} << 0;
    }
    void firstFreeNumber() {
        QFETCH(int, code);
        QFETCH(int, last);
        QFETCH(QStringList, held);
        QFETCH(int, number);
        const int sequence = code == 51 ? 52 : code;
        if (last)
            exec(QStringLiteral("INSERT INTO vouchers (docno, code) VALUES (%1, %2)")
                     .arg(last)
                     .arg(sequence));
        for (const QString& h : held) {
            const QStringList f = h.split(':');
            const QString kind = f.value(2);
            hold(f[0], f[1].toInt(), kind.endsWith("transfer") && !kind.startsWith("receipt"),
                 kind == "edited transfer"            ? "نقل قيمة الى الغرفة 202"
                 : kind == "receipt read as transfer" ? kTransfer
                                                      : QString());
        }
        db::Connection& c = MF->MyConnection1;
        if (!number) {
            QCOMPARE(Peek_Voucher_No(c, code), QString());
            const QString before = rows("SELECT docno, code FROM vouchers").join(';');
            QString refusal;
            try {
                db::Transaction tx(c);
                Reserve_Voucher_No(c, code);
                tx.commit();
            } catch (const db::Error& e) {
                refusal = e.text();
            }
            QCOMPARE(refusal, QString("لا يوجد رقم متاح لهذا السند: بلغ التسلسل أكبر رقم ممكن "
                                      "(2147483647)، ولم يُحفظ شيء"));
            QCOMPARE(rows("SELECT docno, code FROM vouchers").join(';'), before);
            return;
        }
        QCOMPARE(Peek_Voucher_No(c, code), QStringLiteral("%1").arg(number, 6, 10, QChar('0')));
        db::Transaction tx(c);
        QCOMPARE(Reserve_Voucher_No(c, code), number);
        tx.commit();
        compareRow(readRow(c, "SELECT * FROM vouchers WHERE docno = :D AND code = :C",
                           {{"D", number}, {"C", sequence}}),
                   {{"docno", number}, {"code", sequence}});
        QCOMPARE(rows("SELECT COUNT(*) FROM vouchers"), QStringList{last ? "2" : "1"});
    }

    // After a long run of numbers typed by hand (the front office waits while
    // the next free number is searched) the search takes a few statements
    // more than without the run, not one per number or per batch of a fixed
    // size; and it reads the numbers held from the sequence's next one on,
    // not those below.
    void firstFreeTakesFewStatements() {
        db::Connection& c = MF->MyConnection1;
        auto sent = [&](const std::function<void()>& work) {
            const qint64 before = status("Questions");
            work();
            return status("Questions") - before;
        };
        auto peek = [&](int code) { return sent([&] { Peek_Voucher_No(c, code); }); };
        auto take = [&](int code) {
            return sent([&] {
                db::Transaction tx(c);
                Reserve_Voucher_No(c, code);
            });
        };
        const qint64 peekAlone = peek(52), takeAlone = take(52);
        QCOMPARE(peek(56), peekAlone);
        QCOMPARE(take(56), takeAlone);
        // 1 to 3000 typed by hand, odd numbers open, even ones archived.
        for (const auto& [table, column, odd] :
             {std::tuple{"receipt", "ReceiptNo", 1}, std::tuple{"trans_receipt", "ReceiptNo", 0},
              std::tuple{"paidout", "ReturnNo", 1}, std::tuple{"trans_return", "ReturnNo", 0}})
            exec(QStringLiteral("INSERT INTO %1 (%2) SELECT seq FROM seq_1_to_3000 WHERE "
                                "MOD(seq, 2) = %3")
                     .arg(table, column)
                     .arg(odd));
        for (int code : {52, 56}) {
            QCOMPARE(Peek_Voucher_No(c, code), QString("003001"));
            QCOMPARE_LE(peek(code), peekAlone + 5);
            QCOMPARE_LE(take(code), takeAlone + 5);
        }
        // With the sequences at 3000 and 40 more typed by hand, the search
        // reads those 40, not the 3000 below.
        exec("INSERT INTO vouchers (docno, code) VALUES (3000, 52), (3000, 56)");
        exec("INSERT INTO receipt (ReceiptNo) SELECT seq FROM seq_3001_to_3040");
        exec("INSERT INTO trans_return (ReturnNo) SELECT seq FROM seq_3001_to_3040");
        auto read = [&] { return status("Handler_read_next") + status("Handler_read_rnd_next"); };
        const qint64 readBefore = read();
        QCOMPARE(Peek_Voucher_No(c, 52), QString("003041"));
        QCOMPARE(Peek_Voucher_No(c, 56), QString("003041"));
        QVERIFY2(read() - readBefore < 1000, "the numbers below the sequence's next one were read");
    }

  private:
    static constexpr qint64 kNone = EarlierFirstFree::kNone;
    const QString kNoNumberLeft =
        "لا يوجد رقم متاح لهذا السند: بلغ التسلسل أكبر رقم ممكن (2147483647)، ولم يُحفظ شيء";

    // What a generated case holds: documents (number, description, folio) and
    // folio lines (folio, code, number) by table, and the sequences'
    // greatest numbers ("docno, code"; none: no row). Descriptions are a
    // transfer's ('T'), a receipt's ('R'), an edited transfer's ('U') and a
    // refund's ('F').
    struct Held {
        QMap<QString, QList<EarlierFirstFree::Document>> docs;
        QMap<QString, QList<EarlierFirstFree::Line>> lines;
        QStringList vouchers;
        void doc(const char* table, qint64 n, char description, int pf) {
            docs[table] << EarlierFirstFree::Document{n, text(description), pf};
        }
        void line(const char* table, int pf, int code, qint64 n) {
            lines[table] << EarlierFirstFree::Line{pf, code, n};
        }
        static QString text(char description) {
            switch (description) {
                case 'T':
                    return QStringLiteral("نقل قيمة");
                case 'R':
                    return QStringLiteral("دفعة");
                case 'U':
                    return QStringLiteral("تحويل");
                default:
                    return QStringLiteral("ترجيع");
            }
        }
        // The first free number of `code` from `next` on, as the earlier
        // walk found it over these rows.
        qint64 earlier(int code, qint64 next) const {
            const bool receipts = code == 52;
            const QList<EarlierFirstFree::Document> rows =
                receipts ? docs.value("receipt") + docs.value("trans_receipt")
                         : docs.value("paidout") + docs.value("trans_return");
            return EarlierFirstFree::Find(code, next, rows,
                                          lines.value("newdaily") + lines.value("transnewdaily"),
                                          text('T'));
        }
    };
    void write(const Held& h) {
        init();
        auto insert = [](const QString& table, const QString& columns, const QStringList& values,
                         const QStringList& texts) {
            for (qsizetype i = 0; i < values.size(); i += 1000) {
                db::Query q(&MF->MyConnection1);
                db::Prepare(q, QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                   .arg(table, columns, values.mid(i, 1000).join(',')));
                for (qsizetype t = 0; t < texts.size(); ++t)
                    if (q.SQL.Text().contains(QStringLiteral(":D%1").arg(t)))
                        q.ParamByName(QStringLiteral("D%1").arg(t)) = texts[t];
                q.ExecSQL();
            }
        };
        const QStringList texts{Held::text('T'), Held::text('R'), Held::text('U'), Held::text('F')};
        for (auto t = h.docs.cbegin(); t != h.docs.cend(); ++t) {
            QStringList values;
            for (const EarlierFirstFree::Document& d : t.value())
                values << QStringLiteral("(%1, :D%2, %3)")
                              .arg(d.number)
                              .arg(texts.indexOf(d.description))
                              .arg(d.pf);
            insert(t.key(),
                   t.key().contains("receipt") ? "ReceiptNo, Description, PF"
                                               : "ReturnNo, Description, PF",
                   values, texts);
        }
        for (auto t = h.lines.cbegin(); t != h.lines.cend(); ++t) {
            QStringList values;
            for (const EarlierFirstFree::Line& l : t.value())
                values << QStringLiteral("(%1, %2, %3, 10)").arg(l.pf).arg(l.code).arg(l.number);
            insert(t.key(), "PF, ServCode, DocNo, Credit", values, {});
        }
        for (const QString& v : h.vouchers)
            exec(QStringLiteral("INSERT INTO vouchers (docno, code) VALUES (%1)").arg(v));
    }

    // The receipt row of one kind, carrying `n`, and its folio line.
    void holdKind(Held& h, int kind, qint64 n, bool archived) {
        const char* rows = archived ? "trans_receipt" : "receipt";
        const char* lines = archived ? "transnewdaily" : "newdaily";
        const char* otherLines = archived ? "newdaily" : "transnewdaily";
        switch (kind) {
            case 0:  // a receipt
                h.doc(rows, n, 'R', 1), h.line(lines, 1, 52, n);
                break;
            case 1:  // a value transfer
                h.doc(rows, n, 'T', 1), h.line(lines, 1, 54, n);
                break;
            case 2:  // a transfer whose description was edited
                h.doc(rows, n, 'U', 2), h.line(lines, 2, 54, n);
                break;
            case 3:  // a receipt whose description reads as a transfer's
                h.doc(rows, n, 'T', 1), h.line(lines, 1, 51, n);
                break;
            case 4:  // a transfer's line on another folio: the row is a receipt
                h.doc(rows, n, 'T', 1), h.line(lines, 2, 54, n);
                break;
            case 5:  // its line archived while the row is not, or the other way
                h.doc(rows, n, 'T', 2), h.line(otherLines, 2, 54, n);
                break;
            case 6:  // both kinds of line: the description decides
                h.doc(rows, n, archived ? 'T' : 'R', 1);
                h.line(lines, 1, 54, n), h.line(lines, 1, 52, n);
                break;
            case 7:  // a row on no line: a receipt
                h.doc(rows, n, 'T', 1);
                break;
            default:  // a balance transfer's line carrying the number, no row
                h.line(lines, 3, 54, n);
        }
    }

  private slots:
    // The search gives the number the earlier walk gave over the same rows,
    // on generated receipts, transfers and refunds, open and archived, around
    // zero, among positive numbers and up to the largest; with the sequence's
    // next number inside, below or above what is held. Then runs around the
    // lengths of the search's batches and of its blocks of 64, with a number
    // only transfers hold somewhere in them, or none.
    void firstFreeAsTheEarlierWalk() {
        db::Connection& c = MF->MyConnection1;
        std::mt19937 rnd(20261215);
        auto pick = [&rnd](int n) { return int(rnd() % unsigned(n)); };
        auto compare = [&](const Held& h, const QString& what) {
            for (int code : {52, 56}) {
                const qint64 next =
                    db::Value(c, "SELECT IFNULL(MAX(docno), 0) + 1 FROM vouchers WHERE code = :C",
                              {{"C", code}})
                        .AsInteger();
                const qint64 expected = h.earlier(code, next);
                qint64 taken = kNone;
                try {
                    db::Transaction tx(c);  // rolled back
                    taken = Reserve_Voucher_No(c, code);
                } catch (const db::Error& e) {
                    QCOMPARE(e.text(), kNoNumberLeft);  // none left
                }
                QVERIFY2(taken == expected,
                         qPrintable(QStringLiteral("%1, code %2: %3 instead of %4")
                                        .arg(what)
                                        .arg(code)
                                        .arg(taken)
                                        .arg(expected)));
            }
        };
        const QList<qint64> bases{-30, 1, 700, 2147483647LL - 49};
        for (int i = 0; i < 160; ++i) {
            const qint64 base = bases[i % bases.size()];
            Held h;
            for (qint64 n = base; n < base + 50; ++n) {
                if (pick(10) < 7) holdKind(h, pick(9), n, pick(2));
                if (pick(10) < 2) holdKind(h, pick(9), n, pick(2));
                if (pick(10) < 6) h.doc(pick(2) ? "paidout" : "trans_return", n, 'F', 1);
            }
            for (int code : {52, 56})
                if (pick(5))
                    h.vouchers << QStringLiteral("%1, %2")
                                      .arg(std::min(base - 2 + pick(54), 2147483647LL))
                                      .arg(code);
            write(h);
            compare(h, QStringLiteral("case %1 from %2").arg(i).arg(base));
            if (QTest::currentTestFailed()) return;
        }
        for (int length : {63, 64, 65, 130, 319, 320, 321, 1343, 1344, 1345, 5000}) {
            for (int only : {-1, 0, length / 2, length - 1}) {
                Held h;
                const qint64 from = 1000;
                for (qint64 n = from; n < from + length; ++n) {
                    const qint64 k = n - from;
                    if (k == only)
                        holdKind(h, 1, n, pick(2));
                    else
                        holdKind(h, pick(8) == 0 ? 4 : 0, n, pick(2));
                    if (pick(20) == 0) holdKind(h, pick(9), n, pick(2));
                    h.doc(pick(2) ? "paidout" : "trans_return", n, 'F', 1);
                }
                h.vouchers << QStringLiteral("%1, 52").arg(from - 1)
                           << QStringLiteral("%1, 56").arg(from - 1);
                write(h);
                compare(h,
                        QStringLiteral("a run of %1, transfers only at %2").arg(length).arg(only));
                if (QTest::currentTestFailed()) return;
            }
        }
    }

    // A long run typed by hand above a gap just after the sequence's value
    // (a hotel that typed its numbers for years, then turns automatic
    // numbering on): the search reads the numbers up to the gap, not the run
    // above it. A gap in one table that the other table fills is no gap.
    void firstFreeStopsAtTheFirstGap_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("gap");     // the number no table holds
        QTest::addColumn<int>("filled");  // a number only the archive holds, 0: none
        QTest::newRow("receipts") << 52 << 11 << 5;
        QTest::newRow("refunds") << 56 << 7 << 0;
        QTest::newRow("the first number") << 52 << 1 << 2;
    }
    void firstFreeStopsAtTheFirstGap() {
        QFETCH(int, code);
        QFETCH(int, gap);
        QFETCH(int, filled);
        const bool receipts = code == 52;
        const QString open = receipts ? "receipt" : "paidout";
        const QString archive = receipts ? "trans_receipt" : "trans_return";
        const QString column = receipts ? "ReceiptNo" : "ReturnNo";
        // 1 to 5000 but the gap, odd numbers open, even ones archived; the
        // filled number only in the archive.
        exec(QStringLiteral("INSERT INTO %1 (%2) SELECT seq FROM seq_1_to_5000 WHERE MOD(seq, 2) "
                            "= 1 AND seq NOT IN (%3, %4)")
                 .arg(open, column)
                 .arg(gap)
                 .arg(filled));
        exec(QStringLiteral("INSERT INTO %1 (%2) SELECT seq FROM seq_1_to_5000 WHERE (MOD(seq, "
                            "2) = 0 OR seq = %4) AND seq <> %3")
                 .arg(archive, column)
                 .arg(gap)
                 .arg(filled));
        db::Connection& c = MF->MyConnection1;
        auto read = [&] {
            return status("Handler_read_key") + status("Handler_read_next") +
                   status("Handler_read_rnd_next");
        };
        const qint64 before = read();
        QCOMPARE(Peek_Voucher_No(c, code), QStringLiteral("%1").arg(gap, 6, 10, QChar('0')));
        const qint64 peeked = read() - before;
        QVERIFY2(peeked < 200, qPrintable(QString("%1 index reads").arg(peeked)));
        db::Transaction tx(c);
        QCOMPARE(Reserve_Voucher_No(c, code), gap);
        tx.commit();
        QCOMPARE(rows("SELECT docno, code FROM vouchers"),
                 QStringList{QStringLiteral("%1|%2").arg(gap).arg(code)});
    }
};

PMS_TEST_MAIN(FunctionsNumberingTest)
#include "functions_numbering_test.moc"
