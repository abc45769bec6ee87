/*
 * Corrects guests' stored data on a demo database and checks what was written, partly by calling
 * SaveGuest directly and partly by driving the TModify_Lodger window. The direct cases pass two
 * copies of a guest, one as loaded and one changed, and the save works from the difference.
 * Expected rows are read before the save and edited to the wanted outcome, so a stray write to
 * another column or another guest of the demo stays also fails. Refusals are proved by comparing
 * both tables before and after. The database, the clock and the three guests are set up again for
 * each case, which is why log numbers start at 1.
 */
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include "DemoDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "reception/GuestDataSave.h"
#include "reception/RoomMoves.h"
#include "reception/TModify_Lodger.h"

// Correcting a guest's data on the demo hotel at 17:00 on 10/03/2025. Room
// 101 holds the stay of folio 300: Salem (ID 1, every column filled) and
// Huda (ID 2); room 102 another cash stay (folio 301).
namespace {

// The tables snapshot() covers: the guests and the operation log. A write to another table would
// pass the before and after comparisons unnoticed.
const QStringList kTables = {"tenantd", "traceop"};

}  // namespace

// Qt Test runs initTestCase once, and init before each test function, or before each row where a
// function has a _data slot of the same name. Cases therefore share no rows, only the members
// below.
class GuestDataTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    // Rows are set up and read back through desk.check, while the code under test works through
    // MF->session or MF->MyConnection1.
    DemoDesk desk;
    // Counts the calls of the operatorOk() callback. One object serves the whole run, so init has
    // to set it back to 0.
    int confirmations = 0;

    void exec(const QString& sql) { desk.check->ExecSQL(sql); }
    QStringList rows(const QString& sql) { return TestDb::rows(*desk.check, sql); }
    // Each table's name goes in ahead of its rows, so a row cannot be taken for one of the other
    // table. Sorting by the first column keeps two snapshots of the same content equal.
    QStringList snapshot() {
        QStringList all;
        for (const QString& t : kTables) all << t << rows("SELECT * FROM " + t + " ORDER BY 1");
        return all;
    }
    // Stands in for the operator's confirmation: it counts the question and answers with operator
    // 2, whom the save accepts. An answer of 0 means refused, as refusals() shows. The lambda
    // holds this, so it must not outlive the test object.
    std::function<int()> operatorOk() {
        return [this] {
            ++confirmations;
            return 2;
        };
    }
    // The whole log row expected for a correction in room 101. PF is "0" for corrections, whereas
    // the row logged when the window loads a guest carries the folio, so that one is written out
    // in theWindowLoadsAndSaves.
    QVariantMap logRow(int sn, const QString& operation, const QString& details) {
        return {{"SN", QString::number(sn)},
                {"Operator", "admin"},
                {"XDate", "2025-03-10"},
                {"XTime", "17:00:00"},
                {"Operation", operation},
                {"Details", details},
                {"PC", "DESK1"},
                {"RoomNo", "101"},
                {"PF", "0"}};
    }
    // Reads the guest from the database on each call, so a second call gives a fresh copy that
    // changes to the first do not touch.
    GuestData loaded(int id = 1) { return LoadGuest(MF->MyConnection1, id).data; }

  private slots:
    // Built once for the run; init renews only the database, the clock and the counter.
    void initTestCase() { mf = std::make_unique<TMF>(); }
    void init() {
        desk.open();
        confirmations = 0;
        // Gives the log rows their fixed XDate and XTime. 17:00 also differs from Salem's arrival
        // at 13:45, so a window showing the clock's time would be noticed.
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(17, 0, 0)));
        // Salem and Huda share PF 300 and so form one stay; Omar, with PF 301, is the control who
        // must stay as he is. AgencyID 0 is the cash party. BD is text as day/month/year, unlike
        // the ISO dates beside it, and ETime is NULL for Huda and Omar.
        exec(
            "INSERT INTO tenantd (ID, TenantN, RoomNo, PF, Invoce_No, AccNo, AgencyID, NationID, "
            "EnterD, ETime, ExitDate, BD, BP, Passport, NationalID, Gender, Job, Address, "
            "ComeFrom, Goingto, Email, Company, GuestNotes, GuestType, GStatus, Single, ShiftNo, "
            "OpID, Phone, MotherName) VALUES "
            "(1, 'Salem', '101', 300, 30, 0, 0, 1, '2025-03-08', '13:45:00', '2025-03-12', "
            "'17/05/1980', 'Sirte', 'LY4455', '11980', 'ذكر', 'Engineer', 'Benghazi', "
            "'Misrata', 'Tobruk', 's@x.ly', 'Brega', 'quiet', 0, 1, 2, 4, 6, '0912', 'Fatima'), "
            "(2, 'Huda', '101', 300, 30, 0, 0, 1, '2025-03-08', NULL, '2025-03-12', "
            "'01/01/1990', '', '', '', 'انثى', '', '', '', '', '', '', '', 0, 0, 2, 4, 2, '', ''), "
            "(3, 'Omar', '102', 301, 31, 0, 0, 1, '2025-03-09', NULL, '2025-03-11', "
            "'02/02/1970', '', '', '', 'ذكر', '', '', '', '', '', '', '', 0, 1, 1, 4, 2, '', '')");
    }

    // A new paying party reaches every guest of the stay and no other; the
    // changed passport is its own column write with its log row.
    void aPartyChangeReachesTheWholeStay() {
        // The copy as loaded goes to the save as the old state and supplies the left side of each
        // "old => new" in the log.
        const GuestData kept = loaded();
        QCOMPARE(kept.agencyName, QString("نقدي"));
        GuestData now = kept;
        now.agencyId = "2";
        now.agencyName = "وكالة السفر الدولية";
        now.passport = "LY9999";
        // Read before the save, these rows become the expected result once the wanted changes are
        // entered below.
        QVariantMap salem = readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 1");
        QVariantMap huda = readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 2");
        const QVariantMap omar = readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 3");
        const GuestSaveResult r = SaveGuest(MF->session, 1, "101", kept, now, operatorOk());
        QVERIFY(r.saved);
        // Two fields changed, yet the operator is asked only once for the whole save.
        QCOMPARE(confirmations, 1);
        salem["AgencyID"] = "2";
        salem["Passport"] = "LY9999";
        // Huda takes over the party because it belongs to the stay, but not the passport, which is
        // Salem's own.
        huda["AgencyID"] = "2";
        compareRow(readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 1"), salem);
        compareRow(readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 2"), huda);
        compareRow(readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 3"), omar);
        // Three column values changed in two guests' rows, but the party counts as one change and
        // is logged once, not per guest.
        QCOMPARE(rows("SELECT count(*) FROM traceop"), QStringList{"2"});
        // The party's row comes before the passport's, and it names the parties rather than giving
        // their numbers 0 and 2.
        compareRow(readRow(*desk.check, "SELECT * FROM traceop WHERE SN = 1"),
                   logRow(1, "تعديل طريقة الدفع", "نقدي => وكالة السفر الدولية"));
        compareRow(readRow(*desk.check, "SELECT * FROM traceop WHERE SN = 2"),
                   logRow(2, "تعديل رقم الجواز", "LY4455 => LY9999"));
    }

    // A stay on two accounts (older data: Huda on agency 2, Salem cash) is
    // put right where the folio's refusal sends the operator: Huda's party
    // set to cash reaches every guest of the stay, Omar's stay untouched.
    void aStayOnTwoAccountsIsPutRight() {
        // Written by plain SQL, because the save itself would carry the party to both guests and
        // could not produce this state.
        exec("UPDATE tenantd SET AgencyID = 2 WHERE ID = 2");
        const GuestData kept = loaded(2);
        QCOMPARE(kept.agencyName, QString("وكالة السفر الدولية"));
        GuestData now = kept;
        now.agencyId = "0";
        now.agencyName = "نقدي";
        QVariantMap salem = readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 1");
        QVariantMap huda = readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 2");
        const QVariantMap omar = readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 3");
        QVERIFY(SaveGuest(MF->session, 2, "101", kept, now, operatorOk()).saved);
        // Only Huda's expected row is edited: Salem's AgencyID is 0 already, so writing cash to
        // the whole stay leaves his row as read.
        huda["AgencyID"] = "0";
        compareRow(readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 1"), salem);
        compareRow(readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 2"), huda);
        compareRow(readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 3"), omar);
        QCOMPARE(rows("SELECT count(*) FROM traceop"), QStringList{"1"});
        compareRow(readRow(*desk.check, "SELECT * FROM traceop"),
                   logRow(1, "تعديل طريقة الدفع", "وكالة السفر الدولية => نقدي"));
    }

    // One changed field: one log row with old and new value; the arrival
    // date is written without a log row; nothing changed: no log row.
    void oneLogRowPerChangedField_data() {
        // field selects the member to change and value is its new content as text; column and
        // stored give the expected change in Salem's row. An empty column means no change there,
        // an empty operation means no log row.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("details");
        // A save without any difference still reports success; it just leaves no trace.
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "";
        QTest::newRow("name") << "name"
                              << "Salim"
                              << "TenantN"
                              << "Salim"
                              << "تعديل اسم النزيل"
                              << "Salem => Salim";
        QTest::newRow("occupancy") << "single"
                                   << "3"
                                   << "Single"
                                   << "3"
                                   << "تعديل نوع الغرفة"
                                   << "2 => 3";
        // The emptied account number is stored as 0, while the log shows the text as entered, so
        // the details end right after the arrow and its space.
        QTest::newRow("temporary account 0") << "accNo"
                                             << ""
                                             << "AccNo"
                                             << "0"
                                             << "تعديل رقم الماستر"
                                             << "0 => ";
        QTest::newRow("phone") << "phone"
                               << "0944"
                               << "Phone"
                               << "0944"
                               << "تعديل رقم الهاتف"
                               << "0912 => 0944";
        // The log writes dates as day/month/year although the column returns them in ISO form.
        QTest::newRow("departure") << "exit"
                                   << "2025-03-14"
                                   << "ExitDate"
                                   << "2025-03-14"
                                   << "تعديل تاريخ المغادرة"
                                   << "12/03/2025 => 14/03/2025";
        // The column holds the number, but the log spells out the names belonging to types 0 and
        // 1.
        QTest::newRow("guest type") << "guestType"
                                    << "1"
                                    << "GuestType"
                                    << "1"
                                    << "تعديل نوع التسكين"
                                    << "نزلاء => استعمال الادارة";
        // The arrival moves from 2025-03-08 to 2025-03-07 in the row, and the log stays empty.
        QTest::newRow("arrival, no log") << "enter"
                                         << "2025-03-07"
                                         << "EnterD"
                                         << "2025-03-07"
                                         << ""
                                         << "";
    }
    void oneLogRowPerChangedField() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, operation);
        QFETCH(QString, details);
        const GuestData kept = loaded();
        GuestData now = kept;
        // A field without a line here leaves the copy unchanged, which is what the "nothing" row
        // relies on. A new data row for another field needs its own line, or the comparison of
        // Salem's row fails.
        if (field == "name") now.name = value;
        if (field == "single") now.single = value.toInt();
        if (field == "accNo") now.accNo = value;
        if (field == "phone") now.phone = value;
        if (field == "exit") now.exitDate = QDate::fromString(value, Qt::ISODate);
        if (field == "enter") now.enterDate = QDate::fromString(value, Qt::ISODate);
        if (field == "guestType") now.guestType = value.toInt();
        QVariantMap salem = readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 1");
        const QVariantMap huda = readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 2");
        const QVariantMap omar = readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 3");
        QVERIFY(SaveGuest(MF->session, 1, "101", kept, now, operatorOk()).saved);
        // Exactly one column of Salem's row may differ; the other two guests are compared as read.
        if (!column.isEmpty()) salem[column] = stored;
        compareRow(readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 1"), salem);
        compareRow(readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 2"), huda);
        compareRow(readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 3"), omar);
        if (operation.isEmpty()) {
            QCOMPARE(rows("SELECT count(*) FROM traceop"), QStringList{"0"});
        } else {
            QCOMPARE(rows("SELECT count(*) FROM traceop"), QStringList{"1"});
            compareRow(readRow(*desk.check, "SELECT * FROM traceop"),
                       logRow(1, operation, details));
        }
    }

    // A note of the column's full length changed into another: the note is
    // saved whole, and its log row holds as much of "old => new" as its
    // details column takes (500), not the server's refusal of the save.
    void aFullNoteChangedIntoAnotherIsLoggedAsFarAsTheLogHolds() {
        // Two different letters, so that the cut log text shows which part belongs to which note.
        // 255 characters fill the column.
        const QString old(255, QChar(0x0646)), changed(255, QChar(0x0645));
        exec("UPDATE tenantd SET GuestNotes = '" + old + "' WHERE ID = 1");
        const GuestData kept = loaded();
        GuestData now = kept;
        now.notes = changed;
        QVariantMap salem = readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 1");
        const QVariantMap huda = readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 2");
        QVERIFY(SaveGuest(MF->session, 1, "101", kept, now, operatorOk()).saved);
        // Only the log text is shortened; the note in the guest's row must arrive with all 255
        // characters.
        salem["GuestNotes"] = changed;
        compareRow(readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 1"), salem);
        compareRow(readRow(*desk.check, "SELECT * FROM tenantd WHERE ID = 2"), huda);
        QCOMPARE(rows("SELECT count(*) FROM traceop"), QStringList{"1"});
        // Both notes and the arrow make 255 + 4 + 255 = 514 characters. The first 500 keep the old
        // note, the arrow and 241 characters of the new one; the last 14 are dropped.
        compareRow(readRow(*desk.check, "SELECT * FROM traceop"),
                   logRow(1, "تعديل ملاحظات الغرفة", (old + " => " + changed).left(500)));
    }

    // A birth date stored without leading zeros is the same date written
    // differently: it counts as changed and is rewritten.
    void aBirthDateWithoutLeadingZerosCountsAsChanged() {
        exec("UPDATE tenantd SET BD = '7/5/1980' WHERE ID = 1");
        const GuestData kept = loaded();
        GuestData now = kept;
        // Both texts mean 7 May 1980, so only a comparison of the text, not of the date, finds a
        // change here.
        now.birthDate = "07/05/1980";
        QVERIFY(SaveGuest(MF->session, 1, "101", kept, now, operatorOk()).saved);
        QCOMPARE(rows("SELECT BD FROM tenantd WHERE ID = 1"), QStringList{"07/05/1980"});
        compareRow(readRow(*desk.check, "SELECT * FROM traceop"),
                   logRow(1, "تعديل تاريخ الميلاد", "7/5/1980 => 07/05/1980"));
    }

    // The checks in order; each writes nothing. A refused operator too.
    void refusals_data() {
        // asked is how often the operator callback must have run: 0 where a data check refuses
        // first, 1 where the refusal comes from the operator's answer.
        QTest::addColumn<QString>("nationId");
        QTest::addColumn<QString>("agencyId");
        QTest::addColumn<QString>("agencyName");
        QTest::addColumn<int>("operatorId");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("earlyDeparture");  // departure moved before the arrival
        QTest::newRow("no nationality")
            << ""
            << "0"
            << "نقدي" << 2 << "يجب تحديد الجنسية بصورة صحيحة" << 0 << false;
        QTest::newRow("no party") << "1"
                                  << "0"
                                  << "" << 2 << "يجب تحديد طريقة الدفع بصورة صحيحة" << 0 << false;
        // Number and name are both filled in, so this row gets past the check for a missing party
        // above and fails because the party does not exist.
        QTest::newRow("unknown party")
            << "1"
            << "9"
            << "جهة اخرى" << 2 << "لا توجد شركة بهذا الاسم، الرجاء التأكد من الاسم بصورة صحيحة" << 0
            << false;
        // The data are all valid here, so the save gets as far as asking, and the answer 0 stops
        // it.
        QTest::newRow("operator refused") << "1"
                                          << "0"
                                          << "نقدي" << 0 << "لا يوجد مشغل بهذا الرقم" << 1 << false;
        // Nationality and party are both missing; the one message shows which check comes first.
        QTest::newRow("nationality before party")
            << ""
            << ""
            << "" << 2 << "يجب تحديد الجنسية بصورة صحيحة" << 0 << false;
        // Operator 2 would be accepted but is not asked, so the dates are checked before the
        // confirmation.
        QTest::newRow("departure before arrival")
            << "1"
            << "0"
            << "نقدي" << 2 << "تاريخ المغادرة اقل من تاريخ الوصول" << 0 << true;
        // Two faults again: the party is reported, so its check precedes that of the dates.
        QTest::newRow("unknown party before the departure")
            << "1"
            << "9"
            << "جهة اخرى" << 2 << "لا توجد شركة بهذا الاسم، الرجاء التأكد من الاسم بصورة صحيحة" << 0
            << true;
    }
    void refusals() {
        QFETCH(QString, nationId);
        QFETCH(QString, agencyId);
        QFETCH(QString, agencyName);
        QFETCH(int, operatorId);
        QFETCH(QString, message);
        QFETCH(int, asked);
        const GuestData kept = loaded();
        GuestData now = kept;
        // Gives the save something to write in each row. In "operator refused" the other values
        // equal the stored ones, so without this an unchanged snapshot would prove little.
        now.name = "Changed";
        now.nationId = nationId;
        now.agencyId = agencyId;
        now.agencyName = agencyName;
        QFETCH(bool, earlyDeparture);
        // One day before the arrival of 2025-03-08, that is 2025-03-07.
        if (earlyDeparture) now.exitDate = now.enterDate.addDays(-1);
        const QStringList before = snapshot();
        int calls = 0;
        // A callback of its own instead of operatorOk(), since the answer varies by row and may be
        // a refusal.
        const GuestSaveResult r = SaveGuest(MF->session, 1, "101", kept, now, [&] {
            ++calls;
            return operatorId;
        });
        QVERIFY(!r.saved);
        QCOMPARE(r.message, message);
        QCOMPARE(calls, asked);
        // The snapshot includes the log, so a refused save must not leave a log row either.
        QCOMPARE(snapshot(), before);
    }

    // The window shows Salem; another desk, on its own connection and through
    // the program's own saves, then gives the stay another party or moves
    // Salem to room 102; this desk saves. The save reads the room's guests
    // again under the front office lock and refuses: it would write the old
    // party back on Salem's row alone (a stay on two accounts) or correct a
    // guest who is no longer in the room. Nothing is written, the lock is
    // free.
    void changedByAnotherDeskMeanwhile_data() {
        // The first two rows change the party elsewhere while this desk changes an unrelated field
        // or the party itself; both must be refused, so even an untouched party has to be current.
        QTest::addColumn<QString>("other");   // what the other desk does
        QTest::addColumn<QString>("change");  // what this desk changes
        QTest::newRow("the stay moved to a company; a new phone") << "stay to a company"
                                                                  << "phone";
        QTest::newRow("the stay moved to a company; another company") << "stay to a company"
                                                                      << "party";
        QTest::newRow("the guest moved to room 102; a new phone") << "guest moved"
                                                                  << "phone";
    }
    void changedByAnotherDeskMeanwhile() {
        QFETCH(QString, other);
        QFETCH(QString, change);
        MessageRecorder msgs;
        FormRecorder forms;
        // Answers the password window with operator 2's password, so nothing but the save's own
        // check can stop it.
        forms.handler = [](QDialog& d) { return AnswerPassword(d, DemoPassword(2)); };
        TModify_Lodger w(MF->session);
        w.show();
        w.Edit2->setText("1");
        w.B1Click();
        QCOMPARE(w.e1->text(), QString("Salem"));
        if (change == "phone") w.edtphone->setText("0955");
        // Number and name are set together, because the save refuses a party whose name is empty.
        // Party 1 differs both from the loaded 0 and from the 2 the other desk writes.
        if (change == "party") {
            w.EE6->setText("1");
            w.E6->setText(Agency_Name(MF->MyConnection1, 1));
        }

        // A named lock belongs to a database connection, so the second desk needs one of its own.
        // desk2 only borrows the pointer, and conn must live as long as desk2 is used.
        auto conn = TestDb::connect(desk.dbName);
        Session desk2 = MF->session;
        desk2.connection = conn.get();
        desk2.workstation = "DESK2";
        if (other == "stay to a company") {
            // The other desk works from Huda's data, not Salem's. The change still reaches Salem's
            // row, because the party is written to the whole stay.
            const LoadedGuest huda = LoadGuest(*conn, 2);
            GuestData now = huda.data;
            now.agencyId = "2";
            now.agencyName = "وكالة السفر الدولية";
            QVERIFY(SaveGuest(desk2, 2, "101", huda.data, now, [] { return 3; }).saved);
        }
        if (other == "guest moved")
            QCOMPARE(int(MoveGuest(desk2, 1, "101", "102")), int(GuestMoveResult::Moved));
        // Taken after the other desk has written, so its rows and log entries are part of the
        // expected state and only this desk's save is measured.
        const QStringList before = snapshot();
        w.B2Click();
        QCOMPARE(msgs.texts(), QStringList{"تغير حساب النزيل أو غرفته من محطة أخرى بعد عرضه، يرجى "
                                           "عرض بياناته من جديد"});
        QCOMPARE(snapshot(), before);
        // IS_USED_LOCK gives NULL when nobody holds the lock, which rows() returns as an empty
        // text. A lock left behind by the refusal would show a connection number here.
        QCOMPARE(rows(QString("SELECT IS_USED_LOCK('%1')")
                          .arg(Numbering::LockName(MF->MyConnection1, Numbering::Series::Folio))),
                 QStringList{""});
    }

    // A nationality name typed that is not in the list is refused on leaving
    // the field (the number is emptied) and again by the save, which writes
    // nothing and logs nothing; the other stays are untouched.
    void aNationalityNotInTheListIsRefused() {
        MessageRecorder msgs;
        FormRecorder forms;
        forms.handler = [](QDialog&) { return int(QDialog::Rejected); };
        TModify_Lodger w(MF->session);
        w.show();
        w.Edit2->setText("1");
        w.B1Click();
        const QString kept = w.cb1->currentText();
        // The load must have filled in a nationality; otherwise the emptied number further down
        // would prove nothing.
        QVERIFY(!kept.isEmpty());
        const QStringList before = snapshot();
        w.cb1->setEditText("مريخي");
        // Setting the text from code does not end the editing, so the signal that leaving the
        // field would send is emitted by hand.
        emit w.cb1->lineEdit()->editingFinished();
        QCOMPARE(msgs.texts(), QStringList{"لا توجد جنسية بهذا الاسم"});
        // If the old number stayed, the save could go through with a nationality that does not
        // match the typed name.
        QCOMPARE(w.CB11->currentText(), QString());
        w.B2Click();
        QCOMPARE(msgs.texts(),
                 QStringList({"لا توجد جنسية بهذا الاسم", "يجب تحديد الجنسية بصورة صحيحة"}));
        QCOMPARE(snapshot(), before);
        // The save is refused before the password window opens.
        QCOMPARE(forms.opened, QStringList());

        // The save alone: the number kept, the name typed.
        GuestData now = loaded();
        // The number is still valid, so this shows that SaveGuest checks the name itself and does
        // not depend on the window having emptied the number.
        now.nationName = "مريخي";
        now.phone = "0944";
        int asked = 0;
        const GuestSaveResult r = SaveGuest(MF->session, 1, "101", loaded(), now, [&] {
            ++asked;
            return 2;
        });
        QVERIFY(!r.saved);
        QCOMPARE(r.message, QString("يجب تحديد الجنسية بصورة صحيحة"));
        // The result also names the field to return to, here the nationality's number, although
        // the fault lies in the name.
        QCOMPARE(r.focus, QString("CB11"));
        QCOMPARE(asked, 0);
        QCOMPARE(snapshot(), before);
    }

    // The persons-in-room buttons show the stored count; a row without one
    // (a temporary account's row holds 0, older rows NULL) checks none.
    void personCountButtons_data() {
        QTest::addColumn<QString>("single");
        // Button ids start at 0, one below the count: 1 person is id 0 and 4 persons id 3. A count
        // of 5 has no button, so it checks none, like 0 and NULL.
        QTest::addColumn<int>("checked");  // the button's id, -1: none
        QTest::newRow("one") << "1" << 0;
        QTest::newRow("four") << "4" << 3;
        QTest::newRow("0") << "0" << -1;
        QTest::newRow("NULL") << "NULL" << -1;
        QTest::newRow("5") << "5" << -1;
    }
    void personCountButtons() {
        QFETCH(QString, single);
        // Joined in without quotes so that "NULL" becomes a real SQL NULL and not a text.
        exec("UPDATE tenantd SET Single = " + single + " WHERE ID = 3");
        MessageRecorder msgs;
        TModify_Lodger w(MF->session);
        w.show();
        w.Edit2->setText("3");
        w.B1Click();
        QCOMPARE(w.e1->text(), QString("Omar"));
        // QTEST takes the expected value straight from the data column "checked", which is why
        // that column is not fetched above.
        QTEST(w.RG->checkedId(), "checked");
        QCOMPARE(msgs.texts(), QStringList());
    }

    // Through the window: a load writes its log row; an unreadable stored
    // birth date leaves nothing loaded, so the save does nothing.
    void theWindowLoadsAndSaves() {
        MessageRecorder msgs;
        FormRecorder forms;
        forms.handler = [](QDialog& d) {
            if (auto* edit = d.findChild<QLineEdit*>()) edit->setText("x");
            return int(QDialog::Rejected);
        };
        TModify_Lodger w(MF->session);
        w.show();
        w.Edit2->setText("1");
        w.B1Click();
        QCOMPARE(w.e1->text(), QString("Salem"));
        QCOMPARE(w.e3->text(), QString("101"));
        QCOMPARE(w.DTP3->date(), QDate(1980, 5, 17));
        QCOMPARE(w.E6->text(), QString("نقدي"));
        // This row is written by the load alone, before any correction: Details holds the guest's
        // number and PF the folio of the stay.
        compareRow(readRow(*desk.check, "SELECT * FROM traceop"),
                   {{"SN", "1"},
                    {"Operator", "admin"},
                    {"XDate", "2025-03-10"},
                    {"XTime", "17:00:00"},
                    {"Operation", "عرض بيانات نزيل للتعديل"},
                    {"Details", "1"},
                    {"PC", "DESK1"},
                    {"RoomNo", "101"},
                    {"PF", "300"}});

        // This text cannot be read as a date, so loading Huda fails while the window still shows
        // Salem from the first load.
        exec("UPDATE tenantd SET BD = 'unknown' WHERE ID = 2");
        const QStringList before = snapshot();
        w.Edit2->setText("2");
        // The error leaves B1Click as an exception. The snapshot taken before it also shows that
        // the failed load writes no log row.
        QVERIFY_THROWS_EXCEPTION(db::Error, w.B1Click());
        // Salem has to be gone from the window too; otherwise the save below could act on him
        // while the number field says 2.
        QVERIFY(w.e1->text().isEmpty());
        QVERIFY(w.Edit3->text().isEmpty());
        w.B2Click();
        QCOMPARE(forms.opened, QStringList());
        QCOMPARE(snapshot(), before);
        QCOMPARE(msgs.texts(), QStringList());
    }

    // "وقت الدخول" shows the guest's own arrival time, not the clock's, and
    // the save leaves it as the row holds it.
    void theWindowShowsTheArrivalTime_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QTime>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("an arrival time") << 1 << QTime(13, 45) << "13:45:00";
        // A missing time is shown as 00:00, but the save must not turn the NULL into a stored
        // midnight.
        QTest::newRow("none on the row") << 3 << QTime(0, 0) << "";
    }
    void theWindowShowsTheArrivalTime() {
        QFETCH(int, id);
        QFETCH(QTime, shown);
        QFETCH(QString, stored);
        MessageRecorder msgs;
        FormRecorder forms;
        forms.handler = [](QDialog& d) { return AnswerPassword(d, DemoPassword(2)); };
        TModify_Lodger w(MF->session);
        w.show();
        w.Edit2->setText(QString::number(id));
        w.B1Click();
        QCOMPARE(w.DTP2->time(), shown);
        // Another field has to change so that the save really writes the row whose arrival time is
        // checked.
        w.e8->setText("Pilot");
        w.B2Click();
        QCOMPARE(msgs.texts(), QStringList());
        // rows() joins the columns with "|", so Salem gives "Pilot|13:45:00" and Omar, whose NULL
        // is read as an empty text, "Pilot|".
        QCOMPARE(TestDb::rows(
                     *desk.check,
                     QString("SELECT Job, IFNULL(ETime, '') FROM tenantd WHERE ID = %1").arg(id)),
                 QStringList{"Pilot|" + stored});
    }

    // From the keyboard alone: the number, Enter to "عرض", Enter loads; Tab
    // walks from the name to the nationality's number and name, and on to
    // "تعديل", where Enter saves after the operator's password.
    void theKeyboardAloneLoadsAndSaves() {
        MessageRecorder msgs;
        FormRecorder forms;
        forms.handler = [](QDialog& d) { return AnswerPassword(d, DemoPassword(2)); };
        TModify_Lodger w(MF->session);
        w.show();
        // Without an active window Qt reports no focus widget, and the focus checks below would
        // fail whatever the tab order.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.Edit2);
        QTest::keyClicks(w.Edit2, "1");
        QTest::keyClick(w.Edit2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.B1);
        // Enter in the number field only moves the focus; the guest is loaded by the second Enter,
        // on the button.
        QVERIFY(w.e1->text().isEmpty());
        QTest::keyClick(w.B1, Qt::Key_Return);
        QCOMPARE(w.e1->text(), QString("Salem"));
        // Loading clears the window first, as "تراجع" does: the focus is on
        // the number again, the name two Tabs on.
        QCOMPARE(QApplication::focusWidget(), w.Edit2);
        QTest::keyClick(w.Edit2, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.e1);
        // With the old name selected, typing replaces it; otherwise the letters would be added to
        // "Salem".
        w.e1->selectAll();
        QTest::keyClicks(w.e1, "Salim");
        QTest::keyClick(w.e1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.CB11);
        QTest::keyClick(w.CB11, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.cb1);
        // Stepping until the button is reached leaves the fields in between free to change. The
        // limit of 40 turns a tab order that never gets there into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 40 && QApplication::focusWidget() != w.B2; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.B2);
        QTest::keyClick(w.B2, Qt::Key_Return);

        QCOMPARE(forms.opened, QStringList{"TPasswordDlg"});
        QCOMPARE(msgs.texts(), QStringList());
        QCOMPARE(rows("SELECT ID, TenantN FROM tenantd ORDER BY ID"),
                 QStringList({"1|Salim", "2|Huda", "3|Omar"}));
        // SN 1 is the log row of the load, so the correction is number 2.
        compareRow(readRow(*desk.check, "SELECT * FROM traceop WHERE SN = 2"),
                   logRow(2, "تعديل اسم النزيل", "Salem => Salim"));
        QVERIFY(w.e1->text().isEmpty());  // the window cleared for the next guest
    }

    // The save's key, named in its tooltip, saves from the nationality's
    // name as "تعديل" does, without the Tabs down to it.
    void theSaveKeySavesFromAnyField() {
        MessageRecorder msgs;
        FormRecorder forms;
        forms.handler = [](QDialog& d) { return AnswerPassword(d, DemoPassword(2)); };
        TModify_Lodger w(MF->session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Edit2->setText("1");
        w.B1Click();
        w.e2->setText("LY9999");
        // The focus sits in a different field from the edited one, so the key has to work across
        // the window.
        w.cb1->setFocus();
        // Takes the text inside the brackets at the very end of the tooltip: one ending in
        // "(Ctrl+S)" would yield "Ctrl+S". Reading the key from there ties the test to what the
        // operator is told, so a tooltip naming the wrong key fails.
        static const QRegularExpression named(QStringLiteral("\\(([^()]+)\\)$"));
        const QRegularExpressionMatch key = named.match(w.B2->toolTip());
        QVERIFY2(key.hasMatch(), qPrintable(w.B2->toolTip()));
        // The key is sent to the focused field, not to the button, and is read in the portable
        // spelling, independent of the system's language.
        QTest::keySequence(QApplication::focusWidget(),
                           QKeySequence::fromString(key.captured(1), QKeySequence::PortableText));

        QCOMPARE(forms.opened, QStringList{"TPasswordDlg"});
        QCOMPARE(msgs.texts(), QStringList());
        // Huda and Omar had no passport stored and still have none.
        QCOMPARE(rows("SELECT ID, Passport FROM tenantd ORDER BY ID"),
                 QStringList({"1|LY9999", "2|", "3|"}));
        compareRow(readRow(*desk.check, "SELECT * FROM traceop WHERE SN = 2"),
                   logRow(2, "تعديل رقم الجواز", "LY4455 => LY9999"));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included below it for
// the test slots to be found.
PMS_TEST_MAIN(GuestDataTest)
#include "guest_data_test.moc"
