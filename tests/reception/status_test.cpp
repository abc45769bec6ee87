/*
 * Drives the TStatus window against a database loaded with the demo hotel and judges each save by
 * reading the status table back with SQL. One database and one TMF serve the whole run, so rows
 * written by one test are still there for the next; a test that depends on a room's starting state
 * sets it first with setStatus or reads it beforehand. MessageRecorder collects what the window
 * tells the user, so a silent save and a refusal can be told apart. Most tests call B1Click
 * directly; the keyboard tests show the window and send real key events.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "reception/TStatus.h"

// The room status window against the demo hotel: each list position writes
// its code and text, rooms with guests and saves without a state are refused.
class StatusTest : public QObject {
    Q_OBJECT
    QString dbName;
    // Owns the main object for the whole run; the tests reach it through MF.
    std::unique_ptr<TMF> mf;

    // Gives the room's code and text joined by a bar, such as "2|x", so one comparison covers both
    // columns.
    QString statusOf(const QString& room) {
        db::Query q(&MF->MyConnection1);
        q.SQL.Add("select Status, Description from status where Room= :X1");
        q["X1"] = room;
        q.Open();
        return q.FieldByName("Status").AsString() + "|" + q.FieldByName("Description").AsString();
    }
    // Only updates, so a room without a status row stays without one. The text 'x' differs from
    // every text in the list, which makes a later write visible even when the code stays the same.
    void setStatus(const QString& room, int code) {
        TestDb::client(dbName,
                       QString("update status set Status=%1, Description='x' where Room='%2'")
                           .arg(code)
                           .arg(room)
                           .toUtf8());
    }

  private slots:
    void initTestCase() {
        dbName = TestDb::freshDatabase();
        TestDb::loadDemo(dbName);
        // 1003 gets a status row for the letter tests; 102 gets a guest; 7001 has a guest row
        // under an account number for the refusal tests.
        TestDb::client(dbName,
                       "insert into status (Room, Status) values ('1003', 0);"
                       "insert into tenantd (TenantN, RoomNo, PF) values ('guest', '102', 1);"
                       "insert into tenantd (TenantN, RoomNo, PF) values ('account', '7001', 2);");
        // The TMF has to exist before its connection can be opened on the new database.
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, dbName);
        MF->session.operatorId = 1;
    }
    // Qt Test runs this before every test and every data row, so a hotel name set by the letter or
    // key tests does not carry over.
    void init() { MF->ThisHotel = "Gelvistro"; }

    // Position and code are not the same number: position 0 writes 0, but positions 1 to 4 write 2
    // to 5. Code 1 has no position in the list.
    void positionWritesItsCode_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        QTest::newRow("vacant") << 0 << QString("0|شاغرة");
        QTest::newRow("preparation") << 1 << QString("2|تحت التجهيز");
        QTest::newRow("maintenance") << 2 << QString("3|تحت الصيانة");
        QTest::newRow("reserved, elongated text") << 3 << QString("4|محجـــوزة");
        QTest::newRow("blocked") << 4 << QString("5|بلوك");
    }
    void positionWritesItsCode() {
        QFETCH(int, position);
        QFETCH(QString, expected);
        setStatus("101", 5);  // from blocked, any state can be set
        // Taken after setStatus and before the save, so a write that reaches another room's row
        // shows as a difference.
        const QByteArray others = TestDb::client(dbName, "select * from status where Room<>'101'");
        MessageRecorder msgs;
        TStatus w(MF->session);
        w.E1->setText("101");
        w.CB1->setCurrentIndex(position);
        w.B1Click();
        QVERIFY(msgs.records.isEmpty());
        // In the blocked row the code is 5 before and after; only the text changing from 'x'
        // proves the write.
        QCOMPARE(statusOf("101"), expected);
        QCOMPARE(TestDb::client(dbName, "select * from status where Room<>'101'"), others);
        // ready for the next room
        QVERIFY(w.E1->text().isEmpty());
        // -1 is Qt's index for no selection, so the next room needs a state chosen anew.
        QCOMPARE(w.CB1->currentIndex(), -1);
    }

    // Together the rows pin the order of the checks: the room exists, it has no guest, a state is
    // chosen.
    void refusalsLeaveStatusUnchanged_data() {
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("message");
        QTest::newRow("room with a guest") << "102" << 0 << "هذه الغرفة مشغولة";
        QTest::newRow("no such room") << "999" << 0 << "لا توجد غرفة بهذا الرقم";
        // a temporary account holds guests but is no room: the room check speaks first
        QTest::newRow("temporary account") << "7001" << 0 << "لا توجد غرفة بهذا الرقم";
        QTest::newRow("empty room") << "" << 0 << "لا توجد غرفة بهذا الرقم";
        QTest::newRow("no state chosen") << "103" << -1 << "الرجاء اختيار حالة الغرفة";
        // a room with a guest and no state: the room speaks first
        QTest::newRow("room with a guest, no state") << "102" << -1 << "هذه الغرفة مشغولة";
    }
    void refusalsLeaveStatusUnchanged() {
        QFETCH(QString, room);
        QFETCH(int, position);
        QFETCH(QString, message);
        // Codes 1 and 2 differ from the 0 that position 0 would write, so a save that slipped
        // through would show.
        setStatus("102", 1);
        setStatus("103", 2);
        const QString before102 = statusOf("102"), before103 = statusOf("103");
        MessageRecorder msgs;
        TStatus w(MF->session);
        w.E1->setText(room);
        w.CB1->setCurrentIndex(position);
        w.B1Click();
        // Comparing the whole list demands exactly one message, which also makes first() below
        // valid.
        QCOMPARE(msgs.texts(), QStringList{message});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Error);
        QCOMPARE(statusOf("102"), before102);
        QCOMPARE(statusOf("103"), before103);
        QCOMPARE(w.E1->text(), room);  // kept for correction
    }

    // Calls the write directly, without the button's checks. The list ends at position 4, so 5 is
    // just past it and -1 is no selection.
    void positionOutsideTheListWritesNothing() {
        setStatus("101", 2);
        TStatus w(MF->session);
        w.Change_Room_Status("101", 5);
        w.Change_Room_Status("101", -1);
        QCOMPARE(statusOf("101"), QString("2|x"));
    }

    // A letter counts on from 1000: A is 1001, c is 1003 in either case, N the fourteenth is 1014.
    // O is past the last room and gives an empty string, as do a typed number and two letters.
    void lorvessaLettersNameRooms_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("room");
        QTest::newRow("A") << "A"
                           << "1001";
        QTest::newRow("c") << "c"
                           << "1003";
        QTest::newRow("N") << "N"
                           << "1014";
        QTest::newRow("O") << "O"
                           << "";
        QTest::newRow("number") << "1003"
                                << "";
        QTest::newRow("two letters") << "AB"
                                     << "";
    }
    void lorvessaLettersNameRooms() {
        QFETCH(QString, typed);
        QFETCH(QString, room);
        QCOMPARE(Room_Of_Entry("lorvessa", typed), room);
        // Under another hotel name the entry comes back as typed, even a single letter.
        QCOMPARE(Room_Of_Entry("Gelvistro", typed), typed);
    }

    void lorvessaLetterIsUpperCasedAndSaved() {
        MF->ThisHotel = "lorvessa";
        MessageRecorder msgs;
        TStatus w(MF->session);
        w.show();
        // Key events and focus changes need an active window.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.E1->setFocus();
        QTest::keyClicks(w.E1, "c");
        QTest::keyClick(w.E1, Qt::Key_Return);  // Enter moves on to the list
        QCOMPARE(w.E1->text(), QString("C"));
        w.CB1->setCurrentIndex(2);
        w.B1Click();
        QVERIFY(msgs.records.isEmpty());
        // The field held the letter; RmNo holds the room it stands for.
        QCOMPARE(w.RmNo, QString("1003"));
        QCOMPARE(statusOf("1003"), QString("3|تحت الصيانة"));
    }

    // Enter on the room goes to the state list; on the list it goes to
    // "تسجيل", saving nothing. The room is upper-cased as it loses the focus. Return and the
    // keypad's Enter alike; other keys reach the field (a letter is typed, a list moves) or the
    // window (Escape closes it).
    void keysInTheFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("room");   // the room field afterwards
        QTest::addColumn<int>("state");      // the list's position afterwards
        QTest::addColumn<QString>("focus");  // the focused control afterwards
        QTest::addColumn<bool>("open");
        const int keypad = int(Qt::KeypadModifier);
        QTest::newRow("Return on the room")
            << "E1" << int(Qt::Key_Return) << 0 << "C" << 1 << "CB1" << true;
        QTest::newRow("keypad Enter on the room")
            << "E1" << int(Qt::Key_Enter) << keypad << "C" << 1 << "CB1" << true;
        QTest::newRow("Return on the list")
            << "CB1" << int(Qt::Key_Return) << 0 << "C" << 1 << "B1" << true;
        QTest::newRow("keypad Enter on the list")
            << "CB1" << int(Qt::Key_Enter) << keypad << "C" << 1 << "B1" << true;
        // The focus stays in the field, so the text is not upper-cased: "c" becomes "cd".
        QTest::newRow("a letter on the room")
            << "E1" << int(Qt::Key_D) << 0 << "cd" << 1 << "E1" << true;
        QTest::newRow("Down on the list")
            << "CB1" << int(Qt::Key_Down) << 0 << "C" << 2 << "CB1" << true;
        // Closing the window also takes the focus from the field, hence "C", while focusWidget()
        // still names the field.
        QTest::newRow("Escape on the room")
            << "E1" << int(Qt::Key_Escape) << 0 << "C" << 1 << "E1" << false;
        QTest::newRow("Escape on the list")
            << "CB1" << int(Qt::Key_Escape) << 0 << "C" << 1 << "CB1" << false;
    }
    void keysInTheFields() {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, room);
        QFETCH(int, state);
        QFETCH(QString, focus);
        QFETCH(bool, open);
        MF->ThisHotel = "lorvessa";
        MessageRecorder msgs;
        const QString before = statusOf("1003");
        TStatus w(MF->session);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Lower case, so that the field losing the focus can be seen in its text.
        w.E1->setText("c");
        w.CB1->setCurrentIndex(1);
        // The data rows name the controls by their Qt object names, the same names the focus check
        // compares.
        QWidget* target = w.findChild<QWidget*>(field);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.E1->text(), room);
        QCOMPARE(w.CB1->currentIndex(), state);
        QCOMPARE(w.focusWidget() ? w.focusWidget()->objectName() : QString(), focus);
        QCOMPARE(w.isVisible(), open);
        QCOMPARE(msgs.texts(), QStringList());
        QCOMPARE(statusOf("1003"), before);
    }
};

PMS_TEST_MAIN(StatusTest)
#include "status_test.moc"
