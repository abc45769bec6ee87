/*
 * Drives the departure of one guest from a shared room, mostly through the window and once by
 * calling the departure function directly, and checks what the database holds afterwards. Before
 * each test a desk is opened, the session and clock are fixed, and three guests are registered in
 * room 201. A typical test lists the room, chooses a guest by name, confirms, and then compares
 * the message boxes, the remaining guests, the history row and the log row. Other tests expect
 * refusals, closing the window, a failing delete or another workstation's change to leave the data
 * as it should be.
 */
#include <QLineEdit>
#include <QTest>

#include "../reception/DemoDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/GuestLeaving.h"
#include "cashier/TCh_Status.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"

// One guest of a shared room departs. Room 201 holds three guests of one stay
// (folio of room 201, invoice 40, three persons), listed by registration:
// سالم (companion), علي (the main guest), خالد (companion). Business date
// 10/03/2025; the workstation's clock 11/03/2025 09:15:30.
namespace {

// The tables a snapshot covers; a test that expects "nothing written" proves it for these tables.
const QStringList kTables = {"tenantd", "trans", "traceop", "temperson", "temp"};
// Read back as "name|count|main mark", for example "سالم|3|0". Ordering by ID gives the order of
// registration, which decides who takes over from a departed main guest.
const QString kRoom = "SELECT TenantN, Single, GStatus FROM tenantd WHERE RoomNo='201' ORDER BY ID";

}  // namespace

class GuestLeavingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    // Taken over from the desk in init, so it is replaced for each test.
    std::unique_ptr<db::Connection> check;
    MessageRecorder* boxes = nullptr;
    // Folio number of room 201, read back from the database in init; guest() writes it into every
    // row it inserts.
    int pf = 0;

    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }
    void exec(const QString& sql) { check->ExecSQL(sql); }
    QByteArray snapshot() { return TestDb::snapshot(desk.dbName, kTables); }
    // Puts a guest straight into the in-house table. %4 occurs in many text columns and arg()
    // replaces all its occurrences, so guest 2 gets BP2, P2, N2 and so on: a value copied from the
    // wrong guest or into the wrong column shows up in the comparison. Folio, invoice 40 and
    // account are the same whatever the room.
    void guest(const QString& room, const QString& name, int gstatus, int single, int n) {
        exec(QString("INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, AccNo, AgencyID, "
                     "NationID, EnterD, ETime, ExitDate, BD, BP, Passport, NationalID, Gender, "
                     "Job, Address, ComeFrom, Goingto, Email, GroupName, Company, GuestNotes, "
                     "GuestType, GStatus, Single, ShiftNo, OpID, Phone, MotherName, paxCount) "
                     "VALUES ('%1', '%2', %3, 40, 7001, 2, 1, '2025-03-08', '14:30:00', "
                     "'2025-03-12', '01/02/1980', 'BP%4', 'P%4', 'N%4', 'ذكر', 'J%4', 'A%4', "
                     "'C%4', 'G%4', 'e%4@x', 'T%4', 'CO%4', 'notes%4', 0, %5, %6, 4, 1, "
                     "'091%4', 'M%4', 3)")
                 .arg(name, room)
                 .arg(pf)
                 .arg(n)
                 .arg(gstatus)
                 .arg(single));
    }
    // Gives 0 when no guest has that name.
    int idOf(const QString& name) {
        return rows("SELECT ID FROM tenantd WHERE TenantN='" + name + "'").value(0).toInt();
    }
    // The window listing `room`.
    std::unique_ptr<TCh_Status> listed(const QString& room) {
        auto w = std::make_unique<TCh_Status>(MF->session);
        w->E1->setText(room);
        w->B1Click();
        return w;
    }
    // Finds the guest's row by name, so the tests do not depend on the order of the grid; -1 if
    // the guest is not listed.
    int rowOf(TCh_Status& w, const QString& name) {
        QueryModel* m = w.Grid->queryModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->text(r, "TenantN") == name) return r;
        return -1;
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() {
        desk.open();
        // Must follow open(), which supplies the connection.
        check = std::move(desk.check);
        // These differ from the shift 4 and operator 1 stored with the guests, so the history row
        // shows which of the two was used.
        MF->session.shiftNo = 6;
        MF->session.operatorId = 3;
        MF->session.workstation = "DESK1";
        Clock::setFixed(QDateTime(QDate(2025, 3, 11), QTime(9, 15, 30)));
        boxes = new MessageRecorder;
        exec("INSERT INTO portfolio (RoomNo) VALUES ('201')");
        // The insert above names no folio number; the database assigns it, and the newest is the
        // highest.
        pf = rows("SELECT MAX(PF) FROM portfolio").value(0).toInt();
        // The order of these three inserts matters: سالم gets the lowest ID and is therefore the
        // earliest companion, although علي is the main guest.
        guest("201", "سالم", 0, 3, 1);
        guest("201", "علي", 1, 3, 2);
        guest("201", "خالد", 0, 3, 3);
    }

    // The recorder and the fixed time are set for each test in init and must not carry over into
    // the next one.
    void cleanup() {
        delete boxes;
        Clock::setFixed({});
    }

    // Who leaves decides which row takes the lowered count and the main
    // guest's mark: the main guest stays main; a departed main guest hands
    // over to the earliest registered companion. Never two main guests.
    void oneOfThreeLeaves_data() {
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("gstatus");
        QTest::addColumn<QStringList>("remaining");
        // With علي gone, سالم has the lowest ID: his row takes both the count 3 - 1 = 2 and the
        // mark 1, while خالد keeps his old 3. Only the main guest's row has its count lowered.
        QTest::newRow("the main guest") << "علي" << 2 << 1 << QStringList{"سالم|2|1", "خالد|3|0"};
        QTest::newRow("the last companion")
            << "خالد" << 3 << 0 << QStringList{"سالم|3|0", "علي|2|1"};
        QTest::newRow("the first companion")
            << "سالم" << 1 << 0 << QStringList{"علي|2|1", "خالد|3|0"};
    }

    void oneOfThreeLeaves() {
        QFETCH(QString, leaving);
        QFETCH(int, number);
        QFETCH(int, gstatus);
        // the room next door, whose guests keep their count and marks
        guest("202", "جار", 1, 2, 5);
        // These two share folio and invoice number with room 201, so an update keyed on either of
        // those instead of the room would change them and fail the comparison below.
        guest("202", "مرافق", 0, 2, 6);
        const QString nextDoor = "SELECT * FROM tenantd WHERE RoomNo='202' ORDER BY ID";
        const QStringList nextDoorBefore = rows(nextDoor);
        auto w = listed("201");
        QCOMPARE(w->GuestCount, 3);
        w->ChooseGuest(rowOf(*w, leaving));
        QCOMPARE(w->E2->text(), leaving);
        w->B2Click();
        QCOMPARE(boxes->texts(), QStringList{"تم مغادرة النزيل من الغرفة"});
        // Compares with the "remaining" column of the current data row.
        QTEST(rows(kRoom), "remaining");
        QCOMPARE(rows(nextDoor), nextDoorBefore);
        QCOMPARE(w->GuestCount, 2);
        QVERIFY(w->E2->text().isEmpty());

        const QString n = QString::number(number);
        QVariantMap history = readRow(*check, "SELECT * FROM trans");
        // The serial number is generated, so it is only checked to be positive and is taken out
        // before the comparison.
        QVERIFY(history.take("Sn").toInt() > 0);
        // Most values are the guest's own, but the departure date and time come from the clock
        // rather than the planned 12/03, shift and operator come from the session, and the group
        // name is empty although the guest had one. The count is still 3, as it was before the
        // departure, and the main mark is the one the guest held.
        compareRow(history, {{"ID", "0"},
                             {"TenantN", leaving},
                             {"RoomNo", "201"},
                             {"PF", QString::number(pf)},
                             {"Invoice_No", "40"},
                             {"AccNo", "7001"},
                             {"AgencyID", "2"},
                             {"NationID", "1"},
                             {"EnterD", "2025-03-08"},
                             {"ETime", "14:30:00"},
                             {"ExitDate", "2025-03-11"},
                             {"ExitTime", "09:15:30"},
                             {"BD", "01/02/1980"},
                             {"BP", "BP" + n},
                             {"Passport", "P" + n},
                             {"NationalID", "N" + n},
                             {"Gender", "ذكر"},
                             {"Job", "J" + n},
                             {"Address", "A" + n},
                             {"ComeFrom", "C" + n},
                             {"Goingto", "G" + n},
                             {"Email", "e" + n + "@x"},
                             {"GroupName", ""},
                             {"Company", "CO" + n},
                             {"GuestNotes", "notes" + n},
                             {"GuestType", "0"},
                             {"GStatus", QString::number(gstatus)},
                             {"Single", "3"},
                             {"ShiftNo", "6"},
                             {"OpID", "3"},
                             {"Phone", "091" + n},
                             {"MotherName", "M" + n},
                             {"paxCount", "3"},
                             {"InvFlag", "0"}});
        QCOMPARE(rows("SELECT COUNT(*) FROM trans"), QStringList{"1"});
        QVariantMap log = readRow(*check, "SELECT * FROM traceop");
        QVERIFY(log.take("SN").toInt() > 0);
        // The log row carries the guest's name and room but folio 0, and the clock's date, 11/03,
        // rather than the business date.
        compareRow(log, {{"Operator", "admin"},
                         {"XDate", "2025-03-11"},
                         {"XTime", "09:15:30"},
                         {"Operation", "ازالة نزيل"},
                         {"Details", leaving},
                         {"PC", "DESK1"},
                         {"RoomNo", "201"},
                         {"PF", "0"}});
    }

    // What the window refuses; nothing is written. A room with guests, one
    // too, lists them in an enabled grid; a room without is a disabled one.
    void refusals_data() {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("gridEnabled");
        QTest::newRow("a single guest cannot be chosen")
            << "202" << QStringList{"لا يمكن مغادرة نزيل واحد بالغرفة من هذا النموذج"} << true;
        QTest::newRow("an empty room")
            << "101" << QStringList{"لا يوجد نزلاء بهذه الغرفة"} << false;
        QTest::newRow("no such room")
            << "9x" << QStringList{"لا توجد غرفة بهذا الرقم", "لا يوجد نزلاء بهذه الغرفة"} << false;
    }

    void refusals() {
        QFETCH(QString, room);
        // Added for every case, and before the snapshot, so the snapshot comparison covers only
        // what the window does.
        guest("202", "وحيد", 1, 1, 4);
        const QByteArray before = snapshot();
        TCh_Status w(MF->session);
        w.E1->setText(room);
        w.E1Exit();
        w.B1Click();
        QTEST(w.Grid->isEnabled(), "gridEnabled");
        // Choosing and confirming are tried even after a refused listing; the messages are
        // compared as a whole list, so one extra box from either call would fail the case.
        w.ChooseGuest(0);
        w.B2Click();
        QTEST(boxes->texts(), "messages");
        QVERIFY(w.E2->text().isEmpty());
        QCOMPARE(snapshot(), before);
    }

    void closingMovesNobody_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("the close box") << true;
        QTest::newRow("اغلاق") << false;
    }

    // A chosen guest stays when the window closes, either way; the move-guest
    // transit table is emptied, the departure transit table is not touched.
    void closingMovesNobody() {
        QFETCH(bool, closeBox);
        exec("INSERT INTO temp (TenantN, RoomNo) VALUES ('منقول', '105')");
        // A row for another room and guest, standing for a departure under way elsewhere.
        exec("INSERT INTO temperson (TENANTN, ROOMNO, ID) VALUES ('جهاز آخر', '305', 77)");
        auto w = listed("201");
        w->ChooseGuest(rowOf(*w, "خالد"));
        QCOMPARE(w->E2->text(), QString("خالد"));
        w->show();
        if (closeBox)
            w->close();
        else
            w->B3->click();
        QVERIFY(boxes->texts().isEmpty());
        // The count is still 3 on each row: choosing alone changes nothing. The extra parentheses
        // keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(rows(kRoom), (QStringList{"سالم|3|0", "علي|3|1", "خالد|3|0"}));
        QCOMPARE(rows("SELECT COUNT(*) FROM trans"), QStringList{"0"});
        QCOMPARE(rows("SELECT COUNT(*) FROM temp"), QStringList{"0"});
        QCOMPARE(rows("SELECT TENANTN FROM temperson"), QStringList{"جهاز آخر"});
    }

    // Listing a room leaves another workstation's departure in transit alone.
    void listingLeavesOtherWorkstationsAlone() {
        exec("INSERT INTO temperson (TENANTN, ROOMNO, ID) VALUES ('جهاز آخر', '305', 77)");
        auto w = listed("201");
        QCOMPARE(rows("SELECT TENANTN FROM temperson"), QStringList{"جهاز آخر"});
    }

    // The guest's row is never both in history and in house.
    void failureAfterTheHistoryRowChangesNothing() {
        // Makes the database refuse the delete of the in-house row. The comparison then holds only
        // if whatever was written before the delete has been undone too. The trigger is not
        // dropped here, so the tests that follow need init to give them a desk without it.
        exec(
            "CREATE TRIGGER stop_it BEFORE DELETE ON tenantd FOR EACH ROW SIGNAL SQLSTATE "
            "'45000' SET MESSAGE_TEXT='stop'");
        const QByteArray before = snapshot();
        // Called directly, not through the window, so that the database error reaches the test.
        QVERIFY_THROWS_EXCEPTION(db::Error, Guest_Leaves(MF->session, idOf("خالد"), "201"));
        QCOMPARE(snapshot(), before);
    }

    // Another workstation acted between the listing and the departure.
    void guestGoneOrAloneMeanwhile_data() {
        QTest::addColumn<QStringList>("meanwhile");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<int>("departed");  // history and log rows written
        QTest::newRow("the chosen guest already left")
            << QStringList{"DELETE FROM tenantd WHERE TenantN='خالد'"} << QStringList{}
            << QStringList{"سالم|3|0", "علي|3|1"} << 0;
        QTest::newRow("the chosen guest is now alone")
            << QStringList{"DELETE FROM tenantd WHERE TenantN<>'خالد'"}
            << QStringList{"لا يمكن ازالة آخر نزيل بالغرفة"} << QStringList{"خالد|3|0"} << 0;
        // The SQL delete does not touch the stored counts, so علي still has 3 when خالد leaves and
        // ends with 3 - 1 = 2, although he is then the only guest left.
        QTest::newRow("another guest left: of two, one may still leave")
            << QStringList{"DELETE FROM tenantd WHERE TenantN='سالم'"}
            << QStringList{"تم مغادرة النزيل من الغرفة"} << QStringList{"علي|2|1"} << 1;
    }

    void guestGoneOrAloneMeanwhile() {
        QFETCH(QStringList, meanwhile);
        auto w = listed("201");
        w->ChooseGuest(rowOf(*w, "خالد"));
        // Runs after the guest was chosen, so the window still shows the old list when the
        // departure is confirmed.
        for (const QString& s : meanwhile) exec(s);
        w->B2Click();
        QTEST(boxes->texts(), "messages");
        QTEST(rows(kRoom), "remaining");
        QFETCH(int, departed);
        // History and log must agree: a departure writes one row in each, a refused one writes
        // none in either.
        QCOMPARE(rows("SELECT COUNT(*) FROM trans"), QStringList{QString::number(departed)});
        QCOMPARE(rows("SELECT COUNT(*) FROM traceop"), QStringList{QString::number(departed)});
    }

    // Ctrl+A and its speed button open the window after their log rows.
    void commandsOpenTheWindow_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("MN34 (Ctrl+A)") << "MN34" << QStringList{"فتح شاشة|ازالة نزيل|0|0"};
        // The speed button logs its own caption first and then the same row as the menu command,
        // so the order of the two is part of the check.
        QTest::newRow("the speed button MN69")
            << "MN69" << QStringList{"فتح شاشة|مغادرة نزيل|0|0", "فتح شاشة|ازالة نزيل|0|0"};
    }

    void commandsOpenTheWindow() {
        QFETCH(QString, command);
        // Has to exist before the command runs in order to record the window it opens.
        FormRecorder forms;
        MF->RunCommand(command);
        QCOMPARE(forms.opened, QStringList{"TCh_Status"});
        QTEST(rows("SELECT Operation, Details, RoomNo, PF FROM traceop ORDER BY SN"), "log");
    }
};

PMS_TEST_MAIN(GuestLeavingTest)
#include "guest_leaving_test.moc"
