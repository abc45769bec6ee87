#include <QLineEdit>
#include <QTest>

#include "DemoDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "reception/RoomMoves.h"
#include "reception/TChange_Room.h"

// Moving a whole stay from room 101 to a vacant room on the demo hotel at
// 15:30 on 10/03/2025. Room 101 holds the stay of folio 300 (two guests, a
// rent line, a receipt, a refund, a balance row and its folio row); an
// earlier stay of 101 (folio 250) left its own receipt and refund behind.
// Room 104 is occupied by another stay.
namespace {

const QStringList kTables = {"tenantd",   "newdaily", "receipt", "paidout", "roombalance",
                             "portfolio", "changes",  "status",  "cashsp",  "traceop"};

const char* kQuestion = "هل ترغب في تغيير غرفة النزيل";
const char* kAuditText = "لا يمكنك اجراء هذه العملية الآن، يرجي الانتظار حتى ينتهي المراجع الليلي";
const char* kFromVacant = "الغرفة المنتقل منها النزيل ليست مشغولة";
const char* kUnknown = "لا توجد غرفة بهذا الرقم";
const char* kToTaken = "الغرفة المنتقل اليها  النزيل ليست شاغرة";
const char* kPriceQuestion =
    "هذه الغرفة موجودة بقائمة الاسعار الخاصة، هل ترغب بحذفها من القائمة بعد التبديل";
const char* kDone = "تم نقل جميع بيانات النزيل للغرفة الجديدة";

}  // namespace

class RoomChangeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;

    void exec(const QString& sql) { desk.check->ExecSQL(sql); }
    QStringList rows(const QString& sql) { return TestDb::rows(*desk.check, sql); }
    QStringList snapshot() {
        QStringList all;
        for (const QString& t : kTables) all << t << rows("SELECT * FROM " + t + " ORDER BY 1, 2");
        return all;
    }
    QVariantMap row(const QString& sql) { return readRow(*desk.check, sql); }
    QVariantMap logRow(int sn, const QString& operation, const QString& details,
                       const QString& room) {
        return {{"SN", QString::number(sn)},
                {"Operator", "admin"},
                {"XDate", "2025-03-10"},
                {"XTime", "15:30:00"},
                {"Operation", operation},
                {"Details", details},
                {"PC", "DESK1"},
                {"RoomNo", room},
                {"PF", "0"}};
    }

    // Drives the window as the operator does: both rooms typed and left, a
    // reason, the button.
    void change(TChange_Room& w, const QString& from, const QString& to) {
        w.Edit1->setText(from);
        w.Edit1Exit();
        w.Edit2->setText(to);
        w.Edit2Exit();
        w.Edit6->setText("تكييف معطل");
        w.B1->setFocus();
        w.B1Click();
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }
    void init() {
        desk.open();
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(15, 30, 0)));
        exec(
            "INSERT INTO tenantd (ID, TenantN, RoomNo, PF, Invoce_No, AgencyID, GStatus, Single, "
            "EnterD) VALUES (1, 'Amal', '101', 300, 30, 0, 1, 2, '2025-03-08'), "
            "(2, 'Badr', '101', 300, 30, 0, 0, 2, '2025-03-08'), "
            "(3, 'Dalia', '104', 301, 31, 0, 1, 1, '2025-03-09')");
        exec("UPDATE status SET Status = 1 WHERE Room IN ('101', '104')");
        exec(
            "INSERT INTO newdaily (Sn, PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, "
            "DocNo, CheckedOut, OpID, Debit, Credit, AgencyID) VALUES "
            "(1, 300, 30, '101', 1, 5, '2025-03-10', '00:10:00', 0, 0, 2, '130.000', 0, 0), "
            "(2, 300, 30, '101', 52, 5, '2025-03-09', '11:00:00', 7, 0, 2, 0, '200.000', 0), "
            "(3, 301, 31, '104', 1, 5, '2025-03-10', '00:10:00', 0, 0, 2, '110.000', 0, 0)");
        exec(
            "INSERT INTO receipt (Sn, ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, Invoce_No, "
            "ShiftNo, OpID, PF) VALUES "
            "(1, 7, '200.000', '2025-03-09', '11:00:00', '101', 'Amal', 30, 4, 2, 300), "
            "(2, 3, '90.000', '2025-02-01', '10:00:00', '101', 'Old', 25, 1, 2, 250)");
        exec(
            "INSERT INTO paidout (Sn, ReturnNo, XMoney, XDate, XTime, ROOMNO, Name, ShiftNo, "
            "Invoce_No, PF, OpID) VALUES "
            "(1, 4, '20.000', '2025-03-10', '09:00:00', '101', 'Amal', 5, 30, 300, 2), "
            "(2, 2, '5.000', '2025-02-02', '09:00:00', '101', 'Old', 1, 25, 250, 2)");
        exec(
            "INSERT INTO roombalance (RoomNo, RmName, Pf, Invoce_No, TenantN, Debit, Credit) "
            "VALUES ('101', '101', 300, 30, 'Amal', '130.000', '200.000')");
        exec("INSERT INTO portfolio (PF, RoomNo) VALUES (300, '101'), (301, '104')");
    }

    // Every table the change writes, with every column; the earlier stay's
    // receipt and refund keep room 101.
    void movesTheStayWithItsRows() {
        const QVariantMap rent = row("SELECT * FROM newdaily WHERE Sn = 1");
        const QVariantMap payment = row("SELECT * FROM newdaily WHERE Sn = 2");
        const QVariantMap amal = row("SELECT * FROM tenantd WHERE ID = 1");
        const QVariantMap badr = row("SELECT * FROM tenantd WHERE ID = 2");
        const QVariantMap receipt = row("SELECT * FROM receipt WHERE Sn = 1");
        const QVariantMap refund = row("SELECT * FROM paidout WHERE Sn = 1");
        const QVariantMap balance = row("SELECT * FROM roombalance");
        const QStringList untouched = {rows("SELECT * FROM receipt WHERE Sn = 2").join(""),
                                       rows("SELECT * FROM paidout WHERE Sn = 2").join(""),
                                       rows("SELECT * FROM newdaily WHERE Sn = 3").join(""),
                                       rows("SELECT * FROM tenantd WHERE ID = 3").join("")};

        MessageRecorder msgs;
        TChange_Room w(MF->session);
        w.show();
        w.Edit1->setText("101");
        w.Edit1Exit();
        QCOMPARE(w.Edit3->text(), QString("300"));
        QCOMPARE(w.Edit5->text(), QString("Amal"));
        change(w, "101", "103");
        QCOMPARE(msgs.texts(), QStringList({kQuestion, kDone}));
        QCOMPARE(msgs.records.last().icon, MsgIcon::Confirmation);

        auto moved = [](QVariantMap r, const QString& column) {
            r[column] = "103";
            return r;
        };
        compareRow(row("SELECT * FROM newdaily WHERE Sn = 1"), moved(rent, "Room"));
        compareRow(row("SELECT * FROM newdaily WHERE Sn = 2"), moved(payment, "Room"));
        compareRow(row("SELECT * FROM tenantd WHERE ID = 1"), moved(amal, "RoomNo"));
        compareRow(row("SELECT * FROM tenantd WHERE ID = 2"), moved(badr, "RoomNo"));
        compareRow(row("SELECT * FROM receipt WHERE Sn = 1"), moved(receipt, "ROOMNO"));
        compareRow(row("SELECT * FROM paidout WHERE Sn = 1"), moved(refund, "ROOMNO"));
        compareRow(row("SELECT * FROM roombalance"), moved(balance, "RoomNo"));
        QCOMPARE(rows("SELECT PF, RoomNo FROM portfolio ORDER BY PF"),
                 QStringList({"300|103", "301|104"}));
        QCOMPARE(rows("SELECT Room, Status, Description FROM status WHERE Room IN "
                      "('101', '103', '104') ORDER BY Room"),
                 QStringList({"101|2|تحت التجهيز", "103|1|مشغولة", "104|1|تحت التجهيز"}));
        QCOMPARE(QStringList({rows("SELECT * FROM receipt WHERE Sn = 2").join(""),
                              rows("SELECT * FROM paidout WHERE Sn = 2").join(""),
                              rows("SELECT * FROM newdaily WHERE Sn = 3").join(""),
                              rows("SELECT * FROM tenantd WHERE ID = 3").join("")}),
                 untouched);
        compareRow(row("SELECT * FROM changes"), {{"XDate", "2025-03-10"},
                                                  {"XTime", "15:30:00"},
                                                  {"OperatorID", "2"},
                                                  {"FromRoom", "101"},
                                                  {"ToRoom", "103"},
                                                  {"Reason", "تكييف معطل"}});
        QCOMPARE(rows("SELECT count(*) FROM traceop"), QStringList{"2"});
        compareRow(row("SELECT * FROM traceop WHERE SN = 1"),
                   logRow(1, "تبديل غرفة", "من غرفة رقم101", "101"));
        compareRow(row("SELECT * FROM traceop WHERE SN = 2"),
                   logRow(2, "تبديل غرفة", "الى غرفة رقم103", "103"));
        // The window stays open and empty for the next change.
        for (QLineEdit* e : {w.Edit1, w.Edit2, w.Edit3, w.Edit5, w.Edit6})
            QVERIFY(e->text().isEmpty());
    }

    // Older data: the vacant room taken still holds folio rows of stays that
    // left it. The room ends with the moved stay's row alone; the other
    // stay's row stays as it was.
    void roomTakenWithOldFolioRows_data() {
        QTest::addColumn<QString>("oldRows");
        QTest::newRow("one old row") << "(250, '103')";
        QTest::newRow("two old rows") << "(250, '103'), (120, '103')";
    }
    void roomTakenWithOldFolioRows() {
        QFETCH(QString, oldRows);
        exec("INSERT INTO portfolio (PF, RoomNo) VALUES " + oldRows);
        MessageRecorder msgs;
        TChange_Room w(MF->session);
        w.show();
        change(w, "101", "103");
        QCOMPARE(msgs.texts(), QStringList({kQuestion, kDone}));
        QCOMPARE(rows("SELECT * FROM portfolio ORDER BY RoomNo, PF"),
                 QStringList({"300|103", "301|104"}));
        QCOMPARE(rows("SELECT Room FROM newdaily WHERE PF = 300 ORDER BY Sn"),
                 QStringList({"103", "103"}));
    }

    // From the keyboard alone: each room typed and Enter, the reason and
    // Enter, Enter on "تبديل" changes the room.
    void theKeyboardAloneChangesTheRoom() {
        MessageRecorder msgs;
        TChange_Room w(MF->session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.Edit1);
        QTest::keyClicks(w.Edit1, "101");
        QTest::keyClick(w.Edit1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.Edit2);
        QCOMPARE(w.Edit3->text(), QString("300"));
        QTest::keyClicks(w.Edit2, "103");
        QTest::keyClick(w.Edit2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.Edit6);
        QTest::keyClicks(w.Edit6, "noise");
        QTest::keyClick(w.Edit6, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.B1);
        QTest::keyClick(w.B1, Qt::Key_Return);
        QCOMPARE(msgs.texts(), QStringList({kQuestion, kDone}));
        QCOMPARE(rows("SELECT ID, RoomNo FROM tenantd ORDER BY ID"),
                 QStringList({"1|103", "2|103", "3|104"}));
        QCOMPARE(rows("SELECT FromRoom, ToRoom, Reason FROM changes"),
                 QStringList{"101|103|noise"});
        QCOMPARE(QApplication::focusWidget(), w.Edit1);
    }

    // The old room's cash special price: both answers write the log row
    // first; only Yes deletes the price.
    void specialPriceQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("pricesAfter");
        QTest::newRow("yes") << int(MsgResult::Yes) << QStringList();
        QTest::newRow("no") << int(MsgResult::No) << QStringList{"101|95.000"};
    }
    void specialPriceQuestion() {
        QFETCH(int, answer);
        QFETCH(QStringList, pricesAfter);
        exec("INSERT INTO cashsp (roomno, price) VALUES ('101', '95.000'), ('103', '80.000')");
        MessageRecorder msgs;
        msgs.answer(MsgResult::Yes);
        msgs.answer(MsgResult(answer));
        TChange_Room w(MF->session);
        w.show();
        change(w, "101", "103");
        QCOMPARE(msgs.texts(), QStringList({kQuestion, kPriceQuestion, kDone}));
        QCOMPARE(msgs.records[1].icon, MsgIcon::Confirmation);
        QCOMPARE(rows("SELECT roomno, price FROM cashsp WHERE roomno = '101'"), pricesAfter);
        QCOMPARE(rows("SELECT roomno, price FROM cashsp WHERE roomno = '103'"),
                 QStringList{"103|80.000"});
        QCOMPARE(rows("SELECT count(*) FROM traceop"), QStringList{"3"});
        compareRow(row("SELECT * FROM traceop WHERE SN = 1"),
                   logRow(1, "سعر خاص", "حذف السعر بعد تبديل الغرفة 101", "101"));
        QCOMPARE(rows("SELECT RoomNo FROM tenantd WHERE PF = 300"), QStringList({"103", "103"}));
    }

    // The checks in their order, with the field each refusal focuses; each
    // refusal leaves every table as it was. The stay left and the room taken
    // are read again under the lock as the change writes: another desk may
    // have moved the stay or let the room while this desk was asked about
    // the old room's special price.
    void refusals_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("nightAudit");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("meanwhile");  // the other desk's writes
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("focus");
        const int yes = int(MsgResult::Yes), no = int(MsgResult::No);
        const QStringList none;
        QTest::newRow("no room to leave")
            << ""
            << "103" << 0 << 1 << yes << none << QStringList() << "B1";
        QTest::newRow("no room to take") << "101"
                                         << "" << 0 << 1 << yes << none << QStringList() << "B1";
        QTest::newRow("night audit, level 5")
            << "101"
            << "103" << 1 << 5 << yes << none << QStringList{kAuditText} << "B1";
        QTest::newRow("night audit, level 9 passes to the question")
            << "101"
            << "103" << 1 << 9 << no << none << QStringList{kQuestion} << "B1";
        QTest::newRow("answered no")
            << "101"
            << "103" << 0 << 1 << no << none << QStringList{kQuestion} << "B1";
        QTest::newRow("room left is vacant")
            << "102"
            << "103" << 0 << 1 << yes << none << QStringList({kQuestion, kFromVacant}) << "Edit1";
        QTest::newRow("room taken unknown")
            << "101"
            << "999" << 0 << 1 << yes << none << QStringList({kUnknown, kQuestion, kUnknown})
            << "Edit2";
        QTest::newRow("room taken occupied")
            << "101"
            << "104" << 0 << 1 << yes << none << QStringList({kQuestion, kToTaken}) << "Edit2";
        QTest::newRow("same room")
            << "101"
            << "101" << 0 << 1 << yes << none << QStringList({kQuestion, kToTaken}) << "Edit2";
        // Two failing checks: the earlier one speaks.
        QTest::newRow("night audit before a vacant room")
            << "102"
            << "103" << 1 << 5 << yes << none << QStringList{kAuditText} << "B1";
        QTest::newRow("vacant room left before an unknown one")
            << "102"
            << "999" << 0 << 1 << yes << none << QStringList({kUnknown, kQuestion, kFromVacant})
            << "Edit1";
        // Read again under the lock.
        const QString stayMoved = "UPDATE tenantd SET RoomNo = '105' WHERE PF = 300";
        const QString roomLet =
            "INSERT INTO tenantd (ID, TenantN, RoomNo, PF, Invoce_No, AgencyID, GStatus, Single, "
            "EnterD) VALUES (4, 'Hana', '103', 302, 32, 0, 1, 1, '2025-03-10')";
        QTest::newRow("the stay moved out of the room left meanwhile")
            << "101"
            << "103" << 0 << 1 << yes << QStringList{stayMoved}
            << QStringList({kQuestion, kPriceQuestion, kFromVacant}) << "Edit1";
        QTest::newRow("the room taken let meanwhile")
            << "101"
            << "103" << 0 << 1 << yes << QStringList{roomLet}
            << QStringList({kQuestion, kPriceQuestion, kToTaken}) << "Edit2";
        QTest::newRow("both meanwhile: the room left speaks")
            << "101"
            << "103" << 0 << 1 << yes << QStringList{stayMoved, roomLet}
            << QStringList({kQuestion, kPriceQuestion, kFromVacant}) << "Edit1";
        QTest::newRow("night audit started and the stay moved meanwhile: the audit speaks")
            << "101"
            << "103" << 0 << 5 << yes << QStringList{"UPDATE naflag SET NAF = 1", stayMoved}
            << QStringList({kQuestion, kPriceQuestion, kAuditText}) << "B1";
    }
    void refusals() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, nightAudit);
        QFETCH(int, level);
        QFETCH(int, answer);
        QFETCH(QStringList, meanwhile);
        QFETCH(QStringList, messages);
        exec(QString("UPDATE naflag SET NAF = %1").arg(nightAudit));
        MF->OperatorLevel = level;
        if (!meanwhile.isEmpty())
            exec("INSERT INTO cashsp (roomno, price) VALUES ('101', '95.000')");
        QStringList before = snapshot();
        MessageRecorder msgs;
        msgs.fallbackQuestion = MsgResult(answer);
        if (!meanwhile.isEmpty())
            // The other desk writes while this desk is asked about the price.
            Messages::setHandler([&](const MessageRecord& m) {
                msgs.records << m;
                if (m.text == kPriceQuestion) {
                    for (const QString& sql : meanwhile) exec(sql);
                    before = snapshot();
                }
                return m.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult(answer);
            });
        TChange_Room w(MF->session);
        w.show();
        change(w, from, to);
        MF->OperatorLevel = 1;
        QCOMPARE(msgs.texts(), messages);
        QVERIFY(w.focusWidget());
        QTEST(w.focusWidget()->objectName(), "focus");
        QCOMPARE(snapshot(), before);
    }

    // A lettered room cannot take a status: the change fails as a whole.
    void aLetteredRoomChangesNothing() {
        exec("INSERT INTO status (Room, Status, Description) VALUES ('B7', 0, 'x')");
        const QStringList before = snapshot();
        MessageRecorder msgs;
        TChange_Room w(MF->session);
        w.show();
        w.Edit1->setText("101");
        w.Edit1Exit();
        w.Edit2->setText("b7");
        w.Edit2Exit();
        QCOMPARE(w.Edit2->text(), QString("B7"));
        QVERIFY_THROWS_EXCEPTION(db::Error, w.B1Click());
        QCOMPARE(msgs.texts(), QStringList{kQuestion});
        QCOMPARE(snapshot(), before);
    }
};

PMS_TEST_MAIN(RoomChangeTest)
#include "room_change_test.moc"
