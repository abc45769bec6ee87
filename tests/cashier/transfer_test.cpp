/*
 * Drives the transfer window and the room log as an operator would, then reads the outcome back
 * from the database. init seeds an occupied room 201 (invoice 40, no party) and 202 (invoice 41,
 * party 2), and window() opens the form with 201 as the giving side. The transfer cases put a room
 * in E3, run E3Exit to find its folio and then B1Click to post, in that order. Cases that must
 * write nothing compare a snapshot from before with one from after, and the messages are gathered
 * in boxes, renewed for each case.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "../reception/DemoDesk.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/TRoomLog.h"
#include "cashier/TTransfer_Form.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"

// A folio's balance moved to another room's folio, and the room log.
// Business date 10/03/2025, clock 10/03/2025 11:00 unless a case moves it; the
// signed-in operator 2.
namespace {

// The tables covered by snapshot(); a change in another table would not be noticed by the
// comparisons built on it.
const QStringList kTables = {"newdaily", "traceop"};
const QString kLines =
    "SELECT Room, PF, Invoce_No, ServCode, XDate, DocNo, CheckedOut, OpID, Debit, Credit FROM "
    "newdaily ORDER BY Sn";

}  // namespace

class TransferTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    // Taken over from desk by init, so the helpers here go through check and not through
    // desk.check.
    std::unique_ptr<db::Connection> check;
    // Owned by the fixture: init allocates it and cleanup deletes it, so a case sees only messages
    // shown since its own init.
    MessageRecorder* boxes = nullptr;
    // Folio numbers assigned by the database, known only after init; expected lines must be built
    // from these and not from fixed numbers.
    int pf201 = 0, pf202 = 0;

    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }
    void exec(const QString& sql) { check->ExecSQL(sql); }
    QByteArray snapshot() { return TestDb::snapshot(desk.dbName, kTables); }
    // Inserts the portfolio row first and reads its number back as MAX(PF), then ties the guest to
    // it. This holds as long as the newest folio has the highest number and nothing else inserts
    // in between. An agency of 0 means a stay without a party, as for room 201.
    int stay(const QString& room, int invoice, int agency, const QString& guest) {
        exec(QString("INSERT INTO portfolio (RoomNo) VALUES ('%1')").arg(room));
        const int pf = rows("SELECT MAX(PF) FROM portfolio").value(0).toInt();
        exec(QString("INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, AgencyID, EnterD, "
                     "GStatus, Single) VALUES ('%1', '%2', %3, %4, %5, '2025-03-08', 1, 1)")
                 .arg(guest, room)
                 .arg(pf)
                 .arg(invoice)
                 .arg(agency));
        return pf;
    }

    // The window as the folio window of 201 presets it.
    std::unique_ptr<TTransfer_Form> window(const QString& mony, const QString& amount,
                                           Session& session = MF->session) {
        auto w = std::make_unique<TTransfer_Form>(session);
        w->E1->setText("201");
        w->E2->setText("سالم");
        // Invoice 40 of room 201 padded to six digits, the same form in which E3Exit fills Edit1
        // for the other room (000041).
        w->Edit2->setText("000040");
        w->E6->setText(amount);
        // The signed balance is handed over apart from the amount in E6, as the two may differ:
        // one case has -150.000 here and 100.500 there.
        w->setProperty("Mony", mony);
        return w;
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() {
        desk.open();
        check = std::move(desk.check);
        // Night audit off by default; refusals() sets the flag to 1 for the rows that expect the
        // audit message.
        exec("UPDATE naflag SET NAF=0");
        MF->OperatorLevel = 5;
        Clock::setFixed(QDateTime(DemoDesk::kBusinessDay, QTime(11, 0)));
        boxes = new MessageRecorder;
        // Needs check, which is set above. Both stays are made anew for each case, so their folio
        // numbers are stored again too.
        pf201 = stay("201", 40, 0, "سالم");
        pf202 = stay("202", 41, 2, "علي");
    }

    void cleanup() {
        delete boxes;
        Clock::setFixed({});
    }

    void sides_data() {
        QTest::addColumn<QString>("mony");
        QTest::addColumn<QString>("amount");
        // Room|PF|Invoce_No|ServCode|XDate|DocNo|CheckedOut|OpID|Debit|Credit, with PF1 and PF2
        // standing for the folio numbers of 201 and 202. sides() ignores the OpID field and
        // expects 3 in its place.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("log");  // Operation|Details|RoomNo|PF
        // A negative balance is a debt of 201: the other room is debited with 55 and 201 is
        // credited with 54, which clears the 150.000. The debit line comes first in both
        // directions.
        QTest::newRow("owing 150.000")
            << "-150.000"
            << "150.000"
            << QStringList{"202|PF2|41|55|10/03/2025|40|0|2|150.000|0.000",
                           "201|PF1|40|54|10/03/2025|41|0|2|0.000|150.000"}
            << QStringList{"نقل قيمة|201|201|0", "قيمة منقولة|202|202|0", "نقل قيمة|201|201|0",
                           "منقولة الى الغرفة|202|202|0"};
        // With credit to give away the sides swap: 201 takes 55 and 202 takes 54, and two log rows
        // are written instead of four.
        QTest::newRow("40.000 of credit")
            << "40.000"
            << "40.000"
            << QStringList{"201|PF1|40|55|10/03/2025|41|0|2|40.000|0.000",
                           "202|PF2|41|54|10/03/2025|40|0|2|0.000|40.000"}
            << QStringList{"نقل قيمة|201|201|0", "منقولة الى الغرفة|202|202|0"};
        // The sign of Mony still picks the sides, while the lines carry the amount typed: 100.500
        // moves and 49.500 of the debt stays with 201.
        QTest::newRow("amount lowered by hand")
            << "-150.000"
            << "100.500"
            << QStringList{"202|PF2|41|55|10/03/2025|40|0|2|100.500|0.000",
                           "201|PF1|40|54|10/03/2025|41|0|2|0.000|100.500"}
            << QStringList{"نقل قيمة|201|201|0", "قيمة منقولة|202|202|0", "نقل قيمة|201|201|0",
                           "منقولة الى الغرفة|202|202|0"};
    }

    void sides() {
        QFETCH(QString, mony);
        QFETCH(QString, amount);
        QFETCH(QStringList, lines);
        auto w = window(mony, amount);
        w->E3->setText("202");
        // Called by hand, since setText does not move the focus. It looks up the guest and invoice
        // of 202, which the click below depends on.
        w->E3Exit();
        QCOMPARE(w->E4->text(), QString("علي"));
        QCOMPARE(w->Edit1->text(), QString("000041"));
        // Past midnight of the business day; the lines carry the operator who
        // confirmed last at the desk (3), not the one signed in (2), and each
        // room's party.
        MF->NewMainOperatorID = 3;
        // The calendar is now on 11/03 while the expected XDate remains 10/03/2025, so the lines
        // must take the business day for the date and the clock for the time.
        Clock::setFixed(QDateTime(DemoDesk::kBusinessDay.addDays(1), QTime(0, 20)));
        w->B1Click();
        QCOMPARE(boxes->texts(), QStringList{"تمت عملية نقل القيمة"});
        QStringList whole;
        // Fills in the real folio numbers and widens ten fields to the thirteen columns selected
        // below. "202|PF2|41|55|10/03/2025|40|0|2|150.000|0.000" becomes 202, its folio, 41, 55,
        // shift 5, 10/03/2025, 00:20:00, 40, 0, operator 3, 150.000, 0.000 and party 2.
        for (QString& l : lines) {
            l.replace("PF1", QString::number(pf201)).replace("PF2", QString::number(pf202));
            const QStringList f = l.split('|');
            whole << QStringList{f[0],
                                 f[1],
                                 f[2],
                                 f[3],
                                 "5",
                                 f[4],
                                 "00:20:00",
                                 f[5],
                                 f[6],
                                 "3",
                                 f[8],
                                 f[9],
                                 f[0] == "202" ? "2" : "0"}
                         .join('|');
        }
        // Read without a filter, so an extra line anywhere in newdaily fails as well, and so does
        // a changed order of the two.
        QCOMPARE(rows("SELECT Room, PF, Invoce_No, ServCode, ShiftNo, XDate, XTime, DocNo, "
                      "CheckedOut, OpID, Debit, Credit, AgencyID FROM newdaily ORDER BY Sn"),
                 whole);
        QTEST(rows("SELECT Operation, Details, RoomNo, PF FROM traceop ORDER BY SN"), "log");
    }

    // A second desk's transfer: its lines carry the operator who confirmed
    // last at that desk (9), not the main window's last (3), and its log
    // rows that desk's operator and workstation.
    void linesOfASecondDesk() {
        MF->NewMainOperatorID = 3;
        // A copy, so the operator, workstation and confirming id set below leave the main window's
        // session as it was. It is declared before the window and therefore outlives it.
        Session desk2 = MF->session;
        desk2.operatorName = "مراجع";
        desk2.workstation = "DESK2";
        desk2.confirmedOperatorId = 9;
        auto w = window("-150.000", "150.000", desk2);
        w->E3->setText("202");
        w->E3Exit();
        w->B1Click();
        QCOMPARE(boxes->texts(), QStringList{"تمت عملية نقل القيمة"});
        QCOMPARE(
            rows("SELECT Room, PF, Invoce_No, ServCode, ShiftNo, XDate, XTime, DocNo, "
                 "CheckedOut, OpID, Debit, Credit, AgencyID FROM newdaily ORDER BY Sn"),
            (QStringList{
                QString("202|%1|41|55|5|10/03/2025|11:00:00|40|0|9|150.000|0.000|2").arg(pf202),
                QString("201|%1|40|54|5|10/03/2025|11:00:00|41|0|9|0.000|150.000|0").arg(pf201)}));
        QCOMPARE(rows("SELECT Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF FROM "
                      "traceop ORDER BY SN"),
                 (QStringList{"مراجع|10/03/2025|11:00:00|نقل قيمة|201|DESK2|201|0",
                              "مراجع|10/03/2025|11:00:00|قيمة منقولة|202|DESK2|202|0",
                              "مراجع|10/03/2025|11:00:00|نقل قيمة|201|DESK2|201|0",
                              "مراجع|10/03/2025|11:00:00|منقولة الى الغرفة|202|DESK2|202|0"}));
        // The transfer at the second desk must not overwrite the id remembered for the main one.
        QCOMPARE(MF->NewMainOperatorID, 3);
    }

    void refusals_data() {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("mony");
        QTest::addColumn<int>("audit");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("messages");
        const QString audit =
            "لا يمكنك اجراء هذه العملية الآن، يرجي الانتظار حتى ينتهي المراجع الليلي";
        // Two messages from two steps: leaving the field refuses the vacant room and clears it,
        // and the button then finds no room to transfer to.
        QTest::newRow("vacant room")
            << "101"
            << "-5.000" << 0 << 5
            << QStringList{"هذه الغرفة غير مشغولة", "يجب  تحديد الغرفة المنقول لها القيمة"};
        // Leaving the field is silent for an unknown number, so the one message comes from the
        // button.
        QTest::newRow("unknown number")
            << "555"
            << "-5.000" << 0 << 5 << QStringList{"يجب  تحديد الغرفة المنقول لها القيمة"};
        QTest::newRow("the same room")
            << "201"
            << "-5.000" << 0 << 5 << QStringList{"لا يمكن نقل القيمة الى نفس الغرفة"};
        // A high operator level gives no way past the night audit.
        QTest::newRow("night audit, level 9") << "202"
                                              << "-5.000" << 1 << 9 << QStringList{audit};
        // Both refusals apply here; a single message shows that the audit is checked first and
        // ends the attempt.
        QTest::newRow("night audit and the same room: the audit speaks")
            << "201"
            << "-5.000" << 1 << 5 << QStringList{audit};
        // The amount is 5 all the same, so it is the zero balance that stops the transfer, without
        // a message or a line.
        QTest::newRow("zero balance: nothing, no success") << "202"
                                                           << "0.000" << 0 << 5 << QStringList{};
    }

    void refusals() {
        QFETCH(QString, to);
        QFETCH(QString, mony);
        QFETCH(int, audit);
        QFETCH(int, level);
        exec(QString("UPDATE naflag SET NAF=%1").arg(audit));
        MF->OperatorLevel = level;
        // Taken after the flag is set and before the window exists, so both the field exit and the
        // click fall within the comparison.
        const QByteArray before = snapshot();
        auto w = window(mony, "5");
        w->E3->setText(to);
        w->E3Exit();
        w->B1Click();
        QTEST(boxes->texts(), "messages");
        QCOMPARE(snapshot(), before);
    }

    // Enter on the room taken finds its folio and goes to the transfer
    // button; a vacant room is refused and cleared, an unknown number keeps
    // the focus. Return and the keypad's Enter do the same; other keys reach
    // the field (a digit is typed) or the window (Escape closes it). Nothing
    // is written by a key.
    void keysInTheRoomTaken_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("fields");  // room|folio|guest afterwards
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QStringList>("messages");
        const int none = int(Qt::NoModifier);
        const int keypad = int(Qt::KeypadModifier);
        const QStringList vacant{"هذه الغرفة غير مشغولة"};
        // Two keys times three kinds of room make six rows, which keeps Return and the keypad's
        // Enter bound to the same results.
        for (const auto& [name, key, modifiers] :
             {std::tuple{"Return", int(Qt::Key_Return), none},
              std::tuple{"keypad Enter", int(Qt::Key_Enter), keypad}}) {
            // name is a plain C string; as a QString it can be joined to the literals with +.
            const QString n = name;
            QTest::newRow(qPrintable(n + " on an occupied room"))
                << "202" << key << modifiers << "202|000041|علي"
                << "B1" << true << QStringList{};
            // All three fields end up empty, so a refused number cannot linger beside the guest or
            // folio of another room.
            QTest::newRow(qPrintable(n + " on a vacant room")) << "101" << key << modifiers << "||"
                                                               << "E3" << true << vacant;
            QTest::newRow(qPrintable(n + " on an unknown number"))
                << "555" << key << modifiers << "555||"
                << "E3" << true << QStringList{};
        }
        // The digit completes 202, an occupied room, yet folio and guest stay empty: typing alone
        // starts no lookup.
        QTest::newRow("a digit") << "20" << int(Qt::Key_2) << none << "202||"
                                 << "E3" << true << QStringList{};
        // The typed room stays and no folio is looked up, as the window closes without treating
        // the key as an entry.
        QTest::newRow("Escape") << "202" << int(Qt::Key_Escape) << none << "202||"
                                << "E3" << false << QStringList{};
    }
    void keysInTheRoomTaken() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, fields);
        QFETCH(QString, focus);
        QFETCH(bool, open);
        QFETCH(QStringList, messages);
        const QByteArray before = snapshot();
        auto w = window("-5.000", "5");
        w->show();
        QApplication::setActiveWindow(w.get());
        // Focus moves reliably only in an active window, so the case waits for it before giving E3
        // the focus and sending keys.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->E3->setFocus();
        QTest::keyClicks(w->E3, typed);
        QTest::keyClick(w->E3, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QStringList({w->E3->text(), w->Edit1->text(), w->E4->text()}).join('|'), fields);
        // Asks the window for its focus child, not the application, so the answer also holds after
        // Escape has hidden the window.
        QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), focus);
        QCOMPARE(w->isVisible(), open);
        QCOMPARE(boxes->texts(), messages);
        QCOMPARE(snapshot(), before);
    }

    void failureAtTheSecondLineLeavesNeither() {
        // Lets the 55 line for room 202 in and refuses the 54 line for 201. As the debit goes
        // first, the failure strikes when one half is already written, and the equal snapshots
        // then show that this half was taken back too.
        exec(
            "CREATE TRIGGER stop_it BEFORE INSERT ON newdaily FOR EACH ROW BEGIN IF NEW.ServCode "
            "= 54 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='stop'; END IF; END");
        const QByteArray before = snapshot();
        auto w = window("-150.000", "150.000");
        w->E3->setText("202");
        w->E3Exit();
        // The database error must leave B1Click as an exception, and the success message must not
        // have been shown before it.
        QVERIFY_THROWS_EXCEPTION(db::Error, w->B1Click());
        QCOMPARE(snapshot(), before);
        QVERIFY(boxes->texts().isEmpty());
    }

    void roomLogSinceArrival() {
        // Row a lies before the arrival and d belongs to another room, so both must be left out.
        // Rows b and c are inserted against their time order, so the expected c, b proves sorting
        // by date and not by insertion.
        exec(
            "INSERT INTO traceop (Operator, XDate, XTime, Operation, Details, RoomNo) VALUES "
            "('a', '2025-03-07', '10:00:00', 'قبل', 'x', '201'), "
            "('b', '2025-03-09', '12:00:00', 'ثاني', 'y', '201'), "
            "('c', '2025-03-08', '09:00:00', 'اول', 'z', '201'), "
            "('d', '2025-03-09', '08:00:00', 'غرفة اخرى', 'w', '202')");
        TRoomLog w(MF->session);
        // Room and arrival date are set before FormActivate, which is called directly here because
        // the window is never shown.
        w.setProperty("RoomNo", "201");
        w.setProperty("EnterD", QDate(2025, 3, 8));
        w.FormActivate();
        QueryModel* m = w.Grid->queryModel();
        QStringList shown;
        // The first five columns are operator, date, time, operation and details; the dates appear
        // as day/month/year.
        for (int r = 0; r < m->rowCount(); ++r)
            shown << QStringList{m->text(r, 0), m->text(r, 1), m->text(r, 2), m->text(r, 3),
                                 m->text(r, 4)}
                         .join("|");
        QCOMPARE(shown,
                 (QStringList{"c|08/03/2025|09:00:00|اول|z", "b|09/03/2025|12:00:00|ثاني|y"}));
    }
};

// The moc file is included after this line because the Q_OBJECT class is defined in a source file
// and not in a header.
PMS_TEST_MAIN(TransferTest)
#include "transfer_test.moc"
