// A second workstation changes the stay between the window's reading and the
// save: the save reads the stay again inside its transaction and refuses with
// the window's own message, writing nothing; a shift is closed once.
#include <QTest>

#include "TestApp.h"
#include "Workstation.h"

class StayLeftMeanwhileTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk demo;
    std::unique_ptr<Workstation::Desk> desk;

    QStringList rows(const QString& sql) { return TestDb::rows(*demo.check, sql); }
    // What a save on the stay would add to.
    QString written() {
        return rows(
                   "SELECT (SELECT COUNT(*) FROM receipt), (SELECT COUNT(*) FROM paidout), "
                   "(SELECT COUNT(*) FROM newdaily), (SELECT COUNT(*) FROM trans), "
                   "(SELECT COUNT(*) FROM invno)")
            .value(0);
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }
    void init() {
        demo.open();
        desk = std::make_unique<Workstation::Desk>(demo.dbName, 1);
    }
    void cleanup() { desk.reset(); }

    void saveRefusedWhenStayLeft_data() {
        QTest::addColumn<QString>("op");
        QTest::newRow("receipt") << "receipt";
        QTest::newRow("refund") << "refund";
        QTest::newRow("folio posting") << "post";
        QTest::newRow("room check-out") << "checkout";
        QTest::newRow("invoice check-out") << "invoice";
    }
    // The window read the stay in house; another workstation checked it out
    // (its guest rows went to history) before this one saved.
    void saveRefusedWhenStayLeft() {
        QFETCH(QString, op);
        QVERIFY(desk->checkIn("105", false, 1));
        const QStringList s = rows("SELECT PF, Invoce_No FROM tenantd WHERE RoomNo='105'");
        const int pf = s.value(0).section('|', 0, 0).toInt();
        const int invoice = s.value(0).section('|', 1, 1).toInt();
        Folio f = desk->folio("105", pf);
        QVERIFY(f.loaded);
        FolioBoxes b;
        b.roomBox = "105";
        b.invoiceBox = f.invoiceBox;
        b.folioBox = QString::number(pf);
        b.debitTot = b.creditTot = "0.000";
        b.printType = 2;
        const QString before = written();
        // The other workstation's check-out: after the money window's own
        // checks (while its operator confirms), before its transaction.
        auto leave = [&] { demo.check->ExecSQL("DELETE FROM tenantd WHERE RoomNo='105'"); };
        auto confirmMeanwhile = [&] {
            leave();
            return 2;
        };
        if (op != "receipt" && op != "refund") leave();
        desk->boxes.clear();
        bool done = true;
        if (op == "receipt") {
            ReceiptEntry e;
            e.number = "0000001";
            e.roomText = e.rmNo = "105";
            e.pf = pf;
            e.payer = "سالم احمد";
            e.amount = "10.000";
            e.description = "مدفـــوع تحت الحسـاب";
            e.descriptionIndex = 1;
            e.paymentIndex = 0;
            e.invoiceNo = invoice;
            const MoneyDocResult r = Save_Receipt(MF->session, e, confirmMeanwhile);
            done = r.saved;
            QCOMPARE(r.message, QString("هذا الغرفة  شاغرة"));
        }
        if (op == "refund") {
            RefundEntry e;
            e.number = "0000001";
            e.roomText = e.rmNo = "105";
            e.recipient = "سالم احمد";
            e.amount = "10.000";
            e.description = "ترجيع";
            e.paymentIndex = 0;
            e.invoiceNo = invoice;
            const MoneyDocResult r = Save_Refund(MF->session, e, confirmMeanwhile);
            done = r.saved;
            QCOMPARE(r.message, QString("هذا الغرفة  شاغرة"));
        }
        if (op == "post") {
            PostingEntry e;
            e.code = "2";
            e.name = "المطعم";
            e.docNo = "1";
            e.amount = "10.000";
            e.roomBox = "105";
            e.invoiceBox = f.invoiceBox;
            e.folioBox = QString::number(pf);
            done = Post_Direct(desk->desk(), f, e).done;
        }
        if (op == "checkout") done = Room_Check_Out(desk->desk(), f, b).done;
        if (op == "invoice") done = Invoice_Check_Out(desk->desk(), f, b, nullptr).done;
        QVERIFY(!done);
        if (op != "receipt" && op != "refund")
            QCOMPARE(desk->boxes.last(), QString("هذا الغرفة  شاغرة"));
        QCOMPARE(written(), before);
    }

    // A room change whose room another workstation let after the checks.
    void roomChangeToARoomLetMeanwhile() {
        QVERIFY(desk->checkIn("105", false, 1));
        const int pf = rows("SELECT PF FROM tenantd WHERE RoomNo='105'").value(0).toInt();
        QCOMPARE(CheckRoomChange(desk->c(), "105", "106").message, QString());
        QVERIFY(desk->checkIn("106", false, 2));
        const QString before =
            rows("SELECT GROUP_CONCAT(RoomNo, PF ORDER BY ID) FROM tenantd").value(0) + written();
        QVERIFY(ChangeStayRoom(MF->session, "105", "106", pf, "طلب النزيل", false).refused());
        QCOMPARE(
            rows("SELECT GROUP_CONCAT(RoomNo, PF ORDER BY ID) FROM tenantd").value(0) + written(),
            before);
        QCOMPARE(rows("SELECT COUNT(*) FROM changes").value(0), QString("0"));
    }

    // An undo of a check-out whose room another workstation let after the
    // checks: refused with the window's message, nothing restored.
    void undoIntoARoomLetMeanwhile() {
        QVERIFY(desk->checkIn("105", false, 1));
        const QStringList s = rows("SELECT PF FROM tenantd WHERE RoomNo='105'");
        QVERIFY(desk->checkOut("105", s.value(0).toInt(), false));
        const int invoice = rows("SELECT MAX(Invoice_No) FROM trans").value(0).toInt();
        UndoStay stay;
        QCOMPARE(Undo_Checks(MF->session, invoice, stay), QString());
        QVERIFY(desk->checkIn("105", false, 2));
        const QString before = written() + rows("SELECT COUNT(*) FROM tenantd").value(0);
        QCOMPARE(Restore_Stay(MF->session, stay),
                 QString("لا يمكن استعادة هذه الفاتورة لوجود فاتورة مقيمة بنفس رقم النزيل"));
        QCOMPARE(written() + rows("SELECT COUNT(*) FROM tenantd").value(0), before);
    }

    // Two workstations of one operator close the same shift: one Shifts row.
    void shiftClosedOnce() {
        const int before = rows("SELECT COUNT(*) FROM shifts").value(0).toInt();
        MF->session.shiftNo = rows("SELECT IFNULL(MAX(ShiftNo),0)+1 FROM shifts").value(0).toInt();
        QVERIFY(Close_Shift(MF->session, "admin", "اقفال"));
        QVERIFY(!Close_Shift(MF->session, "admin", "اقفال"));
        QCOMPARE(rows("SELECT COUNT(*) FROM shifts").value(0).toInt(), before + 1);
    }
};

PMS_TEST_MAIN(StayLeftMeanwhileTest)
#include "stay_left_meanwhile_test.moc"
