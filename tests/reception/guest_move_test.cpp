#include <QLineEdit>
#include <QTest>

#include "DemoDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/CheckOut.h"
#include "cashier/DeskState.h"
#include "cashier/Folio.h"
#include "cashier/GuestLeaving.h"
#include "core/Numbering.h"
#include "core/TMF.h"
#include "kit/Session.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "reception/GuestDataSave.h"
#include "reception/RoomMoves.h"
#include "reception/TCh_Person_Room.h"
#include "reception/TMainGuestChange.h"

// Moving one guest between occupied rooms, and choosing a room's main guest,
// on the demo hotel at 16:00 on 10/03/2025:
//   101 (folio 300, cash): Badr, the main guest, with every column filled,
//        and Amal;
//   102 (folio 301, cash): Carim alone;
//   103 (folio 302): Dina, paid by agency 2.
namespace {

const QStringList kTables = {"tenantd", "temp", "portfolio", "newdaily", "traceop", "status"};
const char* kNoTarget = "يجب تحديد الغرفة المراد الانتقال اليها";
const char* kFull = "لايوجد مكان شاغر في هذه الغرفة";
const char* kVacant = "هذا الغرفة  شاغرة";
const char* kSame = "الغرفة المنتقل منها هي نفس الغرفة المنتقل اليها";
const char* kOtherParty = "لا يمكن نقل  شخص من  غرفة الى غرفة على حساب جهة اخرى";
const char* kBusy = "لا يمكن نقل أكثر من نزيل في نفس الوقت";
const char* kGuestsChanged = "تغير نزلاء الغرفة من محطة أخرى بعد عرضها، يرجى اختيار النزيل من جديد";

}  // namespace

class GuestMoveTest : public QObject {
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
    // Adds `count` guests of `party` to `room`.
    void fill(const QString& room, int count, int party = 0) {
        for (int i = 0; i < count; ++i)
            exec(QString("INSERT INTO tenantd (TenantN, RoomNo, PF, AgencyID) "
                         "VALUES ('Guest%1', '%2', 500, %3)")
                     .arg(i)
                     .arg(room)
                     .arg(party));
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }
    void init() {
        desk.open();
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(16, 0, 0)));
        exec(
            "INSERT INTO tenantd (ID, TenantN, RoomNo, PF, Invoce_No, AccNo, AgencyID, NationID, "
            "EnterD, ETime, ExitDate, BD, BP, Passport, NationalID, Gender, Job, Address, "
            "ComeFrom, Goingto, Email, Company, GuestNotes, GuestType, GStatus, Single, ShiftNo, "
            "OpID, Phone, MotherName, Blk) VALUES "
            "(1, 'Badr', '101', 300, 30, 7001, 0, 3, '2025-03-08', '13:45:00', '2025-03-12', "
            "'17/05/1980', 'Sirte', 'LY4455', '11980', 'M', 'Engineer', 'Benghazi', 'Misrata', "
            "'Tobruk', 'b@x.ly', 'Brega', 'quiet', 1, 1, 2, 4, 6, '0912223344', 'Fatima', 1), "
            "(2, 'Amal', '101', 300, 30, 0, 0, 0, '2025-03-08', NULL, NULL, '', '', '', '', '', "
            "'', '', '', '', '', '', '', 0, 0, 2, 4, 2, '', '', 0)");
        exec(
            "INSERT INTO tenantd (ID, TenantN, RoomNo, PF, Invoce_No, AgencyID, GStatus, Single) "
            "VALUES (3, 'Carim', '102', 301, 31, 0, 1, 1), (4, 'Dina', '103', 302, 32, 2, 1, 1)");
        exec("INSERT INTO portfolio (PF, RoomNo) VALUES (300, '101'), (301, '102'), (302, '103')");
        exec("UPDATE status SET Status = 1 WHERE Room IN ('101', '102', '103')");
    }

    // The new row carries the guest's columns, takes the target's folio and
    // head count, and the guest left behind becomes main guest.
    void movesTheGuestThroughTheWindow() {
        QVariantMap expected = readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 1");
        const QVariantMap carim = readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 3");
        MessageRecorder msgs;
        TCh_Person_Room w(MF->session);
        w.show();
        w.E1->setText("101");
        w.E1Exit();
        w.B1Click();
        QCOMPARE(w.GuestCount, 2);
        w.DB1DblClick(0);
        QCOMPARE(w.E2->text(), QString("Badr"));
        w.Edit1->setText("102");
        w.Edit1Exit();
        w.B2Click();
        QCOMPARE(msgs.texts(), QStringList{"تمت عملية النقل بنجاح"});
        QCOMPARE(msgs.records.last().icon, MsgIcon::Confirmation);

        const QVariantMap moved =
            readRow(*desk.check, "SELECT * FROM tenantd WHERE TenantN = 'Badr'");
        expected["ID"] = moved["ID"];
        QVERIFY(moved["ID"].toInt() > 4);
        expected["RoomNo"] = "102";
        // The guest joins the room's stay: its folio and its invoice number.
        expected["PF"] = "301";
        expected["Invoce_No"] = "31";
        expected["Single"] = "2";
        expected["GStatus"] = "0";
        compareRow(moved, expected);
        compareRow(readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 3"), carim);
        QCOMPARE(rows("SELECT ID, RoomNo, GStatus, Single FROM tenantd WHERE ID IN (1, 2)"),
                 QStringList{"2|101|1|2"});
        QCOMPARE(rows("SELECT count(*) FROM temp"), QStringList{"0"});
        QCOMPARE(rows("SELECT PF, RoomNo FROM portfolio ORDER BY PF"),
                 QStringList({"300|101", "301|102", "302|103"}));
        compareRow(readRow(*desk.check, "SELECT * FROM traceop"), {{"SN", "1"},
                                                                   {"Operator", "admin"},
                                                                   {"XDate", "2025-03-10"},
                                                                   {"XTime", "16:00:00"},
                                                                   {"Operation", "نقل نزيل "},
                                                                   {"Details", "الى غرفة رقم102"},
                                                                   {"PC", "DESK1"},
                                                                   {"RoomNo", "101"},
                                                                   {"PF", "0"}});
        // The room left is listed again; the fields are cleared.
        QCOMPARE(w.GuestCount, 1);
        QVERIFY(w.E2->text().isEmpty() && w.Edit1->text().isEmpty());
    }

    void aLoneGuestCannotBeChosen() {
        MessageRecorder msgs;
        TCh_Person_Room w(MF->session);
        w.show();
        w.E1->setText("102");
        w.B1Click();
        w.DB1DblClick(0);
        QCOMPARE(msgs.texts(), QStringList{"لا يمكن نقل نزيل واحد بالغرفة من هذا النموذج"});
        QCOMPARE(w.GuestID, 0);
        QVERIFY(w.E2->text().isEmpty());
    }

    // Enter or Space on a row of the list chooses its guest, as a
    // double-click does; a room's only guest is refused the same way.
    void aKeyChoosesTheGuest_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        const QStringList alone{"لا يمكن نقل نزيل واحد بالغرفة من هذا النموذج"};
        QTest::newRow("Enter") << int(Qt::Key_Return) << "101"
                               << "Amal" << none;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "101"
                                      << "Amal" << none;
        QTest::newRow("Space") << int(Qt::Key_Space) << "101"
                               << "Amal" << none;
        QTest::newRow("Enter, a lone guest") << int(Qt::Key_Return) << "102"
                                             << "" << alone;
    }
    void aKeyChoosesTheGuest() {
        QFETCH(int, key);
        QFETCH(QString, room);
        QFETCH(QString, chosen);
        QFETCH(QStringList, messages);
        MessageRecorder msgs;
        TCh_Person_Room w(MF->session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClicks(w.E1, room);
        QTest::keyClick(w.E1, Qt::Key_Return);  // lists the room
        QCOMPARE(w.GuestCount, room == "101" ? 2 : 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // to "عرض"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // to the list
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.DB1));
        if (room == "101") QTest::keyClick(w.DB1, Qt::Key_Down);  // the second guest
        QTest::keyClick(w.DB1, Qt::Key(key));
        QCOMPARE(w.E2->text(), chosen);
        QCOMPARE(w.GuestID, chosen.isEmpty() ? 0 : 2);
        QCOMPARE(msgs.texts(), messages);
        QCOMPARE(QApplication::focusWidget(),
                 chosen.isEmpty() ? static_cast<QWidget*>(w.DB1) : static_cast<QWidget*>(w.Edit1));
    }

    // The checks in their order; a refusal writes nothing.
    void checks_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("extraGuests");
        QTest::addColumn<int>("extraParty");
        QTest::addColumn<QString>("message");
        QTest::newRow("no target") << "" << 0 << 0 << kNoTarget;
        QTest::newRow("ten guests take one more") << "102" << 9 << 0 << "";
        QTest::newRow("eleven guests are full") << "102" << 10 << 0 << kFull;
        QTest::newRow("vacant target") << "105" << 0 << 0 << kVacant;
        QTest::newRow("same room") << "101" << 0 << 0 << kSame;
        QTest::newRow("another party") << "103" << 0 << 0 << kOtherParty;
        // Two failing checks: the earlier speaks.
        QTest::newRow("full before another party") << "103" << 10 << 2 << kFull;
    }
    void checks() {
        QFETCH(QString, target);
        QFETCH(int, extraGuests);
        QFETCH(int, extraParty);
        QFETCH(QString, message);
        if (extraGuests) fill(target, extraGuests, extraParty);
        const QStringList before = snapshot();
        const StayRefusal r = CheckGuestMove(MF->MyConnection1, 1, "101", target);
        QCOMPARE(r.message, message);
        QCOMPARE(snapshot(), before);
        if (message.isEmpty()) {
            QVERIFY(MoveGuest(MF->session, 1, "101", target) == GuestMoveResult::Moved);
            QCOMPARE(rows("SELECT Single FROM tenantd WHERE TenantN = 'Badr'"), QStringList{"11"});
        }
    }

    // A move under way elsewhere: another workstation holding the move, or a
    // row left in the transit table.
    void oneMoveAtATime() {
        auto other = TestDb::connect(desk.dbName);
        QCOMPARE(db::Value(*other, "SELECT GET_LOCK(:N, 0)", {{"N", GuestMoveLockName(*other)}})
                     .AsInteger(),
                 1);
        const QStringList before = snapshot();
        QVERIFY(MoveGuest(MF->session, 1, "101", "102") == GuestMoveResult::Busy);
        QCOMPARE(snapshot(), before);
        other.reset();

        exec("INSERT INTO temp (TenantN) VALUES ('Stuck')");
        const QStringList stuck = snapshot();
        MessageRecorder msgs;
        TCh_Person_Room w(MF->session);
        w.show();
        w.E1->setText("101");
        w.B1Click();
        w.DB1DblClick(0);
        w.Edit1->setText("102");
        w.B2Click();
        QCOMPARE(msgs.texts(), QStringList{kBusy});
        QCOMPARE(msgs.records.last().icon, MsgIcon::Warning);
        QCOMPARE(snapshot(), stuck);
    }

    // A failure after the new row was written leaves the guest where he was
    // and no transit row.
    void aFailureHalfWayMovesNothing() {
        exec(
            "CREATE TRIGGER no_delete BEFORE DELETE ON tenantd FOR EACH ROW "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
        const QStringList before = snapshot();
        QVERIFY_THROWS_EXCEPTION(db::Error, MoveGuest(MF->session, 1, "101", "102"));
        QCOMPARE(snapshot(), before);
        exec("DROP TRIGGER no_delete");
        QVERIFY(MoveGuest(MF->session, 1, "101", "102") == GuestMoveResult::Moved);
    }

    // The target's missing folio row is made with the stay's own folio, the
    // one the guest joins: no new folio number is taken; the other rooms'
    // rows stay as they were.
    void aTargetWithoutFolioRowGetsTheStaysFolio() {
        exec("DELETE FROM portfolio WHERE RoomNo = '102'");
        const QVariantMap dina = readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 4");
        QVERIFY(MoveGuest(MF->session, 1, "101", "102") == GuestMoveResult::Moved);
        QCOMPARE(rows("SELECT PF, RoomNo FROM portfolio ORDER BY PF"),
                 QStringList({"300|101", "301|102", "302|103"}));
        QCOMPARE(rows("SELECT PF, Invoce_No FROM tenantd WHERE TenantN = 'Badr'"),
                 QStringList{"301|31"});
        compareRow(readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 4"), dina);
    }

    // Another workstation changed the rooms after the checks: the move reads
    // them again under its lock and writes nothing.
    void roomsChangedMeanwhile_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("result");
        QTest::newRow("target checked out")
            << "DELETE FROM tenantd WHERE RoomNo = '102'" << int(GuestMoveResult::Vacant);
        QTest::newRow("guest left")
            << "DELETE FROM tenantd WHERE ID = 1" << int(GuestMoveResult::NoGuest);
        QTest::newRow("guest now alone")
            << "DELETE FROM tenantd WHERE ID = 2" << int(GuestMoveResult::NoGuest);
    }
    void roomsChangedMeanwhile() {
        QFETCH(QString, meanwhile);
        QFETCH(int, result);
        QCOMPARE(CheckGuestMove(MF->MyConnection1, 1, "101", "102").message, QString());
        exec(meanwhile);
        const QStringList before = snapshot();
        QCOMPARE(int(MoveGuest(MF->session, 1, "101", "102")), result);
        QCOMPARE(snapshot(), before);
    }

    // The paying party decides under the move's lock on every guest row of
    // the room joined: another desk gave that room's stay another party
    // after the checks (through its guest-data save), or the room holds,
    // after its first guest, a guest on another account (older data). The
    // move is refused, through the window with its message, writes nothing
    // and leaves both locks free; room 103's stay is untouched.
    void anotherPartyUnderTheLock_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("window");
        QTest::newRow("the other desk moved the room joined to a company") << "other desk" << false;
        QTest::newRow("a later guest of the room joined on another account")
            << "later guest" << false;
        QTest::newRow("a later guest on another account, through the window")
            << "later guest" << true;
    }
    void anotherPartyUnderTheLock() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, window);
        exec("UPDATE tenantd SET BD='02/02/1970', EnterD='2025-03-09', NationID=1 WHERE ID=3");
        MessageRecorder msgs;
        TCh_Person_Room w(MF->session);
        w.show();
        w.E1->setText("101");
        w.B1Click();
        w.DB1DblClick(0);
        w.Edit1->setText("102");
        w.Edit1Exit();
        if (!window)
            QCOMPARE(CheckGuestMove(MF->MyConnection1, 1, "101", "102").message, QString());
        if (meanwhile == "other desk") {
            auto conn = TestDb::connect(desk.dbName);
            Session other = MF->session;
            other.connection = conn.get();
            other.workstation = "DESK2";
            const LoadedGuest g = LoadGuest(*conn, 3);
            GuestData now = g.data;
            now.agencyId = "2";
            now.agencyName = "وكالة السفر الدولية";
            QVERIFY(SaveGuest(other, 3, "102", g.data, now, [] { return 3; }).saved);
        } else {
            exec(
                "INSERT INTO tenantd (ID, TenantN, RoomNo, PF, Invoce_No, AgencyID, GStatus, "
                "Single) VALUES (7, 'Ghada', '102', 301, 31, 2, 0, 2)");
        }
        const QStringList before = snapshot();
        if (window) {
            w.B2Click();
            QCOMPARE(msgs.texts(), QStringList{kOtherParty});
            QCOMPARE(msgs.records.last().icon, MsgIcon::Error);
        } else {
            QCOMPARE(int(MoveGuest(MF->session, 1, "101", "102")),
                     int(GuestMoveResult::OtherParty));
        }
        QCOMPARE(snapshot(), before);
        QCOMPARE(
            rows("SELECT IS_USED_LOCK('" + GuestMoveLockName(*desk.check) + "'), IS_USED_LOCK('" +
                 Numbering::LockName(*desk.check, Numbering::Series::Folio) + "')"),
            QStringList{"|"});
    }

    // The stay left behind keeps exactly one main guest, whoever moves: the
    // night audit's balances read a stay through its main guest only.
    void theRoomLeftKeepsOneMainGuest_data() {
        QTest::addColumn<int>("guest");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("the main guest moves: the earliest companion")
            << 1 << QStringList{"2|1", "5|0"};
        QTest::newRow("a companion moves: the main guest stays") << 2 << QStringList{"1|1", "5|0"};
    }
    void theRoomLeftKeepsOneMainGuest() {
        QFETCH(int, guest);
        QFETCH(QStringList, left);
        exec(
            "INSERT INTO tenantd (ID, TenantN, RoomNo, PF, Invoce_No, AgencyID, GStatus, Single) "
            "VALUES (5, 'Emad', '101', 300, 30, 0, 0, 3)");
        const QStringList others = rows("SELECT * FROM tenantd WHERE RoomNo IN ('102', '103')");
        QCOMPARE(int(MoveGuest(MF->session, guest, "101", "102")), int(GuestMoveResult::Moved));
        QCOMPARE(rows("SELECT ID, GStatus FROM tenantd WHERE RoomNo='101' ORDER BY ID"), left);
        QCOMPARE(rows("SELECT * FROM tenantd WHERE RoomNo IN ('102', '103') AND ID<>" +
                      QString::number(guest) + " AND ID<=4"),
                 others);
    }

    // ---- main guest

    // The window lists room 101 and Amal is chosen; another desk, on a
    // connection of its own and through its own save, then checks the stay
    // out or lets Amal leave before "نزيل رئيسي" is pressed. The operator is
    // told the refusal, never that the main guest changed; nothing is
    // written, the lock is free and the window lists the room as it is now.
    void mainGuestRefusedThroughTheWindow_data() {
        QTest::addColumn<QString>("other");
        QTest::addColumn<QStringList>("told");  // the refusal first, then the list's own word
        QTest::addColumn<QStringList>("listedAfter");
        QTest::newRow("the stay checked out at another desk")
            << "check-out" << QStringList{kVacant, "لا يوجد نزلاء بهذه الغرفة"} << QStringList{};
        QTest::newRow("the chosen guest left at another desk")
            << "guest leaves" << QStringList{kGuestsChanged} << QStringList{"Badr"};
    }
    void mainGuestRefusedThroughTheWindow() {
        QFETCH(QString, other);
        // Room 101's folio: the night's rent, paid.
        exec(
            "INSERT INTO newdaily (PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
            "OpID, Debit, Credit) VALUES (300, 30, '101', 1, 4, '2025-03-10', '09:00:00', 0, 1, "
            "110, 0), (300, 30, '101', 52, 4, '2025-03-10', '09:30:00', 7, 1, 0, 110)");
        MessageRecorder msgs;
        TMainGuestChange w(MF->session);
        w.show();
        w.E1->setText("101");
        w.E1Exit();
        w.B1Click();
        QCOMPARE(w.listed(), QStringList({"Badr", "Amal"}));
        w.DB1DblClick(1);
        QCOMPARE(w.E2->text(), QString("Amal"));

        const std::unique_ptr<db::Connection> c = TestDb::connect(desk.dbName);
        Session otherDesk = MF->session;
        otherDesk.connection = c.get();
        if (other == "check-out") {
            c->ExecSQL("CREATE TABLE TempPC2 LIKE temppc1");
            Folio f = Load_Folio(otherDesk, "`TempPC2`", 300, "101");
            f.RmNo = "101";
            const FolioBoxes b{"101", f.invoiceBox, "300", "0", "110.000", "110.000", 2};
            QVERIFY(Room_Check_Out(FolioDesk(otherDesk, 2), f, b).done);
        }
        if (other == "guest leaves")
            QCOMPARE(Guest_Leaves(otherDesk, 2, "101"), LeavingResult::Done);
        const QStringList meanwhile = snapshot();
        msgs.clear();
        w.BitBtn1Click();

        QTEST(msgs.texts(), "told");
        QCOMPARE(msgs.records.first().icon, MsgIcon::Error);
        QCOMPARE(snapshot(), meanwhile);
        QCOMPARE(rows("SELECT IS_FREE_LOCK('" +
                      Numbering::LockName(*desk.check, Numbering::Series::Folio) + "')"),
                 QStringList{"1"});
        QTEST(w.listed(), "listedAfter");
        QVERIFY(w.E2->text().isEmpty());
    }

    // A lettered room: the room is bound as text; closing by the title bar
    // applies the chosen guest.
    void mainGuestOfALetteredRoom() {
        exec("INSERT INTO status (Room, Status, Description) VALUES ('B7', 1, 'x')");
        exec(
            "INSERT INTO tenantd (ID, TenantN, RoomNo, GStatus) VALUES "
            "(10, 'Hadi', 'B7', 1), (11, 'Ilham', 'B7', 0), (12, 'Jamal', 'B7', 0)");
        MessageRecorder msgs;
        TMainGuestChange w(MF->session);
        w.show();
        w.E1->setText("b7");
        w.E1Exit();
        QCOMPARE(w.RmNo, QString("B7"));
        w.B1Click();
        QCOMPARE(w.listed(), QStringList({"Hadi", "Ilham", "Jamal"}));
        w.DB1DblClick(2);
        w.BitBtn1Click();
        QCOMPARE(msgs.texts(), QStringList{"تم تغيير النزيل الرئيسي بالغرفة"});
        QCOMPARE(rows("SELECT ID, GStatus FROM tenantd WHERE RoomNo = 'B7' ORDER BY ID"),
                 QStringList({"10|0", "11|0", "12|1"}));
        QCOMPARE(w.listed(), QStringList({"Jamal", "Hadi", "Ilham"}));
        w.DB1DblClick(2);
        w.close();
        QCOMPARE(rows("SELECT ID, GStatus FROM tenantd WHERE RoomNo = 'B7' ORDER BY ID"),
                 QStringList({"10|0", "11|1", "12|0"}));
        QCOMPARE(rows("SELECT count(*) FROM traceop"), QStringList{"0"});
    }

    // Enter in the room field takes the room and moves on to the show
    // button; other keys only type.
    void enterInTheRoomFieldTakesTheRoom() {
        exec("INSERT INTO status (Room, Status, Description) VALUES ('B7', 1, 'x')");
        exec("INSERT INTO tenantd (ID, TenantN, RoomNo, GStatus) VALUES (10, 'Hadi', 'B7', 1)");
        MessageRecorder msgs;
        TMainGuestChange w(MF->session);
        w.show();
        QTest::keyClicks(w.E1, "b7");
        QCOMPARE(w.RmNo, QString());
        QTest::keyClick(w.E1, Qt::Key_Return);
        QCOMPARE(w.RmNo, QString("B7"));
        QCOMPARE(w.E1->text(), QString("B7"));
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.B1));
        QCOMPARE(msgs.texts(), QStringList());
    }

    // The keys its two fields answer themselves, and the ones they leave to
    // the field and the window: Enter (either key) in the room field takes
    // the room and goes to the show button, in the name field only goes
    // there; a letter types (the name field is read-only: it holds the guest
    // chosen), Escape closes the window. The room field holds
    // "b7" untaken when a key reaches the name field.
    void keysInTheFields_data() {
        QTest::addColumn<QString>("field");  // "room" or "name"
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("room");      // taken room
        QTest::addColumn<QString>("roomText");  // the room field afterwards
        QTest::addColumn<QString>("nameText");  // the name field afterwards
        QTest::addColumn<QString>("focus");     // object name of the focused control
        QTest::addColumn<bool>("open");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        QTest::newRow("Return in the room field") << "room" << int(Qt::Key_Return) << "B7"
                                                  << "B7"
                                                  << ""
                                                  << "B1" << true << none;
        QTest::newRow("keypad Enter in the room field") << "room" << int(Qt::Key_Enter) << "B7"
                                                        << "B7"
                                                        << ""
                                                        << "B1" << true << none;
        QTest::newRow("Return in the room field, no such room")
            << "room:zz" << int(Qt::Key_Return) << "ZZ"
            << "ZZ"
            << ""
            << "B1" << true << QStringList{"لا توجد غرفة بهذا الرقم"};
        QTest::newRow("Return in the name field") << "name" << int(Qt::Key_Return) << ""
                                                  << "b7"
                                                  << "Hadi"
                                                  << "B1" << true << none;
        QTest::newRow("keypad Enter in the name field") << "name" << int(Qt::Key_Enter) << ""
                                                        << "b7"
                                                        << "Hadi"
                                                        << "B1" << true << none;
        QTest::newRow("a letter in the room field") << "room" << int(Qt::Key_X) << ""
                                                    << "b7x"
                                                    << ""
                                                    << "E1" << true << none;
        QTest::newRow("a letter in the name field") << "name" << int(Qt::Key_X) << ""
                                                    << "b7"
                                                    << "Hadi"
                                                    << "E2" << true << none;
        QTest::newRow("Escape in the room field") << "room" << int(Qt::Key_Escape) << ""
                                                  << "b7"
                                                  << ""
                                                  << "E1" << false << none;
        QTest::newRow("Escape in the name field") << "name" << int(Qt::Key_Escape) << ""
                                                  << "b7"
                                                  << "Hadi"
                                                  << "E2" << false << none;
    }
    void keysInTheFields() {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(QString, room);
        QFETCH(QString, roomText);
        QFETCH(QString, nameText);
        QFETCH(QString, focus);
        QFETCH(bool, open);
        QFETCH(QStringList, messages);
        exec("INSERT INTO status (Room, Status, Description) VALUES ('B7', 1, 'x')");
        exec("INSERT INTO tenantd (ID, TenantN, RoomNo, GStatus) VALUES (10, 'Hadi', 'B7', 1)");
        MessageRecorder msgs;
        TMainGuestChange w(MF->session);
        w.show();
        QTest::keyClicks(w.E1, field.startsWith("room:") ? field.mid(5) : QString("b7"));
        QLineEdit* target = w.E1;
        if (field == "name") {
            target = w.E2;
            target->setText("Hadi");  // read-only: a guest chosen from the list
            target->setFocus();
        }
        QTest::keyClick(target, Qt::Key(key), Qt::NoModifier);
        QCOMPARE(w.RmNo, room);
        QCOMPARE(w.E1->text(), roomText);
        QCOMPARE(w.E2->text(), nameText);
        QCOMPARE(w.focusWidget() ? w.focusWidget()->objectName() : QString(), focus);
        QCOMPARE(w.isVisible(), open);
        QCOMPARE(msgs.texts(), messages);
        QCOMPARE(rows("SELECT ID, GStatus FROM tenantd WHERE RoomNo = 'B7'"), QStringList{"10|1"});
    }

    // The move window's fields answer Enter themselves: in the room left it
    // takes the room and lists its guests, in the room taken it takes that
    // room, and in both name and room taken it goes to the move button;
    // other keys reach the field (a letter types) or the window (Escape
    // closes it).
    void keysInTheMoveFields_data() {
        QTest::addColumn<QString>("field");  // "from", "name" or "to"
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("listed");     // guests listed
        QTest::addColumn<QString>("taken");  // the room taken, as kept
        QTest::addColumn<QString>("texts");  // from|name|to fields afterwards
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("open");
        QTest::newRow("Return in the room left") << "from" << int(Qt::Key_Return) << 2 << ""
                                                 << "101||b7"
                                                 << "E1" << true;
        QTest::newRow("keypad Enter in the room left") << "from" << int(Qt::Key_Enter) << 2 << ""
                                                       << "101||b7"
                                                       << "E1" << true;
        QTest::newRow("Return in the name field") << "name" << int(Qt::Key_Return) << 0 << ""
                                                  << "101|Amal|b7"
                                                  << "B2" << true;
        QTest::newRow("Return in the room taken") << "to" << int(Qt::Key_Return) << 0 << "B7"
                                                  << "101||B7"
                                                  << "B2" << true;
        QTest::newRow("keypad Enter in the room taken") << "to" << int(Qt::Key_Enter) << 0 << "B7"
                                                        << "101||B7"
                                                        << "B2" << true;
        QTest::newRow("a letter in the room left") << "from" << int(Qt::Key_X) << 0 << ""
                                                   << "101x||b7"
                                                   << "E1" << true;
        QTest::newRow("a letter in the room taken") << "to" << int(Qt::Key_X) << 0 << ""
                                                    << "101||b7x"
                                                    << "Edit1" << true;
        QTest::newRow("Escape in the room taken") << "to" << int(Qt::Key_Escape) << 0 << ""
                                                  << "101||b7"
                                                  << "Edit1" << false;
    }
    void keysInTheMoveFields() {
        QFETCH(QString, field);
        QFETCH(int, key);
        MessageRecorder msgs;
        TCh_Person_Room w(MF->session);
        w.show();
        QTest::keyClicks(w.E1, "101");
        w.Edit1->setText("b7");
        QLineEdit* target = field == "from" ? w.E1 : field == "to" ? w.Edit1 : w.E2;
        if (field == "name") w.E2->setText("Amal");  // read-only: the guest chosen
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), Qt::NoModifier);
        QTEST(w.DB1->model()->rowCount(), "listed");
        QTEST(w.RmNo2, "taken");
        QTEST(QStringList({w.E1->text(), w.E2->text(), w.Edit1->text()}).join('|'), "texts");
        QTEST(w.focusWidget() ? w.focusWidget()->objectName() : QString(), "focus");
        QTEST(w.isVisible(), "open");
        QCOMPARE(msgs.texts(), QStringList());
    }

    // In the lettered edition "C" stands for room 1003; other text keeps the
    // room chosen before.
    void lorvessaLetters_data() {
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("room");
        QTest::newRow("C") << "lorvessa"
                           << "c"
                           << "1003";
        QTest::newRow("N") << "lorvessa"
                           << "N"
                           << "1014";
        QTest::newRow("not a letter keeps the room") << "lorvessa"
                                                     << "101"
                                                     << "1001";
        QTest::newRow("other hotels take the text") << "Gelvistro"
                                                    << "101"
                                                    << "101";
    }
    void lorvessaLetters() {
        QFETCH(QString, hotel);
        QFETCH(QString, typed);
        QFETCH(QString, room);
        QCOMPARE(MainGuestRoom(hotel, typed.toUpper(), "1001"), room);
    }
    void lorvessaListsRoom1003() {
        MF->ThisHotel = "lorvessa";
        exec("INSERT INTO status (Room, Status, Description) VALUES ('1003', 1, 'x')");
        exec("INSERT INTO tenantd (TenantN, RoomNo, GStatus) VALUES ('Kamal', '1003', 1)");
        MessageRecorder msgs;
        TMainGuestChange w(MF->session);
        w.show();
        w.E1->setText("C");
        w.E1Exit();
        w.B1Click();
        MF->ThisHotel = "Gelvistro";
        QCOMPARE(msgs.texts(), QStringList());
        QCOMPARE(w.RmNo, QString("1003"));
        QCOMPARE(w.listed(), QStringList{"Kamal"});
    }
};

PMS_TEST_MAIN(GuestMoveTest)
#include "guest_move_test.moc"
