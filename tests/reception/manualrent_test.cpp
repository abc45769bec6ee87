/*
 * Posts one night's rent for the demo hotel's stays and compares the invoice, folio and trace rows
 * left in the database with complete expected rows. Before each test, init reopens the desk, fixes
 * the clock and inserts the stays, so expected counts and serial numbers start from empty posting
 * tables. Two tests go through the window and its confirmation message, while the others call
 * PostManualRent directly. The last two cover a lock held by another session and an insert that
 * fails part way.
 */
#include <QDateEdit>
#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <thread>

#include "DemoDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/Numbering.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "reception/TManuelRate2.h"

// The manual rent posting on the demo hotel at 14:00 on 10/03/2025, for the
// night of 11/03/2025, over these stays:
//   101 (folio 300): main guest for 2 persons, a companion row saying 3;
//   102 (folio 301): a cash companion listed first, the main guest paid by
//        agency 2, which has a price of 99.125 for one person in type 1;
//   103 (folio 302): charged to temporary account 7001 (special 95.250);
//   104 (folio 303): no row marked main guest: the lowest row (2 persons);
//   7001 (folio 304): the temporary account itself, no room.
class ManualRentTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    // Set-up rows are written and results read back through desk.check; dbName lets a test open
    // another session on the same database.
    DemoDesk desk;
    // One day after the fixed clock's date, so a line dated by the clock instead of the chosen
    // night fails the comparison.
    const QDate kNight{2025, 3, 11};

    QStringList rows(const QString& sql) { return TestDb::rows(*desk.check, sql); }
    void exec(const QString& sql) { desk.check->ExecSQL(sql); }

    // Price and Total both take the rate, because it covers the room for the night and is not
    // multiplied by Qty: room 101 has Qty 2, Price 130.000 and Total 130.000.
    QVariantMap invLine(int sn, int docNo, const QString& room, int persons, const QString& rate,
                        int pf, int invoice) {
        return {{"Sn", QString::number(sn)},
                {"DocNo", QString::number(docNo)},
                {"ROOM", room},
                {"Catagory", "ايجار غرفة"},
                {"SERVICE", "ايجار غرفة رقم " + room + " ليوم 11/03/2025"},
                {"Qty", QString::number(persons)},
                {"Price", rate},
                {"Total", rate},
                {"XDate", "2025-03-11"},
                {"XTime", "14:00:00"},
                {"ShiftNo", "5"},
                {"PF", QString::number(pf)},
                {"Invoce_No", QString::number(invoice)},
                {"Code", "0"},
                {"Servcode", "0"}};
    }
    // AgencyID is expected as 0 for every stay, even room 102, whose main guest has agency 2.
    // Total is expected as an invalid QVariant, not as "0.000".
    QVariantMap folioLine(int sn, int pf, int invoice, const QString& room, int docNo,
                          const QString& rate) {
        return {{"Sn", QString::number(sn)},
                {"PF", QString::number(pf)},
                {"Invoce_No", QString::number(invoice)},
                {"Room", room},
                {"ServCode", "1"},
                {"ShiftNo", "5"},
                {"XDate", "2025-03-11"},
                {"XTime", "14:00:00"},
                {"DocNo", QString::number(docNo)},
                {"CheckedOut", "0"},
                {"OpID", "2"},
                {"Debit", rate},
                {"Credit", "0.000"},
                {"AgencyID", "0"},
                {"Total", QVariant()}};
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }
    void init() {
        desk.open();
        // Supplies the 14:00:00 on the posted lines and the 2025-03-10 on the trace row.
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(14, 0, 0)));
        // Single differs between rows of the same room, so the posted Qty shows which row was
        // read: 2 and not 3 for room 101, 2 and not 1 for room 104.
        exec(
            "INSERT INTO tenantd (ID, TenantN, RoomNo, PF, Invoce_No, AccNo, AgencyID, GStatus, "
            "Single) VALUES "
            "(1, 'A', '101', 300, 30, 0, 0, 1, 2), (2, 'B', '101', 300, 30, 0, 0, 0, 3), "
            "(3, 'C', '102', 301, 31, 0, 0, 0, 1), (4, 'D', '102', 301, 31, 0, 2, 1, 1), "
            "(5, 'E', '103', 302, 32, 7001, 0, 1, 1), "
            "(6, 'F', '104', 303, 33, 0, 0, 0, 2), (7, 'G', '104', 303, 33, 0, 0, 0, 1), "
            "(8, 'H', '7001', 304, 34, 7001, 0, 1, 1)");
        // Room 102 has one person and must be charged 99.125, so a posting that read Price2 would
        // show up as 120.000.
        exec(
            "INSERT INTO specialprice (Comp_ID, Comp_Name, RoomType, Price1, Price2) VALUES "
            "(2, 'Agency', 1, '99.125', '120.000')");
        exec("INSERT INTO mastersp VALUES (7001, '95.250')");
    }

    void postsOneNightPerStay() {
        MessageRecorder msgs;
        TManuelRate2 w(MF->session);
        w.show();
        QCOMPARE(w.DTP1->date(), DemoDesk::kBusinessDay);
        // The field opens on the business day; changing it proves that the posting takes its date
        // from the field.
        w.DTP1->setDate(kNight);
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList({"هل انت متأكد من تسجيل الايجار لكل الغرف", "ok"}));
        QCOMPARE(msgs.records.first().icon, MsgIcon::Warning);
        QVERIFY(msgs.records.last().plain);

        // Five stays give four lines, because the account 7001 is not charged as a room. The
        // counts also catch extra rows that the reads by room below would miss.
        QCOMPARE(rows("SELECT count(*) FROM invdetails"), QStringList{"4"});
        QCOMPARE(rows("SELECT count(*) FROM newdaily"), QStringList{"4"});
        compareRow(readRow(*desk.check, "SELECT * FROM invdetails WHERE ROOM='101'"),
                   invLine(1, 0, "101", 2, "130.000", 300, 30));
        compareRow(readRow(*desk.check, "SELECT * FROM invdetails WHERE ROOM='102'"),
                   invLine(2, 0, "102", 1, "99.125", 301, 31));
        compareRow(readRow(*desk.check, "SELECT * FROM invdetails WHERE ROOM='103'"),
                   invLine(3, 0, "103", 1, "95.250", 302, 32));
        compareRow(readRow(*desk.check, "SELECT * FROM invdetails WHERE ROOM='104'"),
                   invLine(4, 0, "104", 2, "160.000", 303, 33));
        compareRow(readRow(*desk.check, "SELECT * FROM newdaily WHERE Room='101'"),
                   folioLine(1, 300, 30, "101", 0, "130.000"));
        compareRow(readRow(*desk.check, "SELECT * FROM newdaily WHERE Room='102'"),
                   folioLine(2, 301, 31, "102", 0, "99.125"));
        // The stay charged to account 7001 is the one whose folio line has DocNo 1; its invoice
        // line keeps 0.
        compareRow(readRow(*desk.check, "SELECT * FROM newdaily WHERE Room='103'"),
                   folioLine(3, 302, 32, "103", 1, "95.250"));
        compareRow(readRow(*desk.check, "SELECT * FROM newdaily WHERE Room='104'"),
                   folioLine(4, 303, 33, "104", 0, "160.000"));
        // One trace row stands for the whole run, so RoomNo is empty and PF is 0. Its date is the
        // clock's day, not the night charged.
        compareRow(readRow(*desk.check, "SELECT * FROM traceop"),
                   {{"SN", "1"},
                    {"Operator", "admin"},
                    {"XDate", "2025-03-10"},
                    {"XTime", "14:00:00"},
                    {"Operation", "تسجيل الايجار يدوي"},
                    {"Details", "كل الغرف"},
                    {"PC", "DESK1"},
                    {"RoomNo", ""},
                    {"PF", "0"}});
    }

    // A repeat adds lines and neither replaces nor refuses them: room 101 ends with two lines of
    // 130.000, which sum to 260.000.
    void theSameDateTwicePostsTwice() {
        MessageRecorder msgs;
        PostManualRent(MF->session, kNight);
        PostManualRent(MF->session, kNight);
        QCOMPARE(
            rows("SELECT Room, count(*), sum(Debit) FROM newdaily GROUP BY Room ORDER BY Room"),
            QStringList({"101|2|260.000", "102|2|198.250", "103|2|190.500", "104|2|320.000"}));
    }

    void noPostsNothingAndStillSaysOk() {
        MessageRecorder msgs;
        // The answer has to be queued before the click that asks the question.
        msgs.answer(MsgResult::No);
        TManuelRate2 w(MF->session);
        w.show();
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList({"هل انت متأكد من تسجيل الايجار لكل الغرف", "ok"}));
        // Counts cannot be negative, so a sum of 0 proves that all three tables are empty.
        QCOMPARE(rows("SELECT (SELECT count(*) FROM invdetails) + (SELECT count(*) FROM newdaily) "
                      "+ (SELECT count(*) FROM traceop)"),
                 QStringList{"0"});
    }

    // Another workstation is checking out room 101 while the rent is posted:
    // the posting waits for its save and charges only the stays still in.
    void waitsForACheckOutInProgress() {
        const QString lock = Numbering::LockName(MF->MyConnection1, Numbering::Series::Folio);
        // GET_LOCK belongs to a session, so the lock must be held on a second connection to make
        // the posting wait.
        auto other = TestDb::connect(desk.dbName);
        other->ExecSQL(QString("DO GET_LOCK('%1', 5)").arg(lock));
        // It goes on once the posting waits for it.
        bool waited = false;
        // The session id is read in the capture, on this thread, so the worker never touches
        // MyConnection1 while the posting is using it.
        std::thread checkOut([&, id = TestDb::sessionId(MF->MyConnection1)] {
            waited = TestDb::waitUntilWaitingForLock(*other, id);
            // The stay goes before the lock is released, so a posting that reads the stays after
            // getting the lock cannot see room 101.
            other->ExecSQL("DELETE FROM tenantd WHERE RoomNo='101'");
            other->ExecSQL(QString("DO RELEASE_LOCK('%1')").arg(lock));
        });
        PostManualRent(MF->session, kNight);
        checkOut.join();
        // Read only after join, when the worker has finished writing it. Without this check the
        // test could pass merely because the delete ran first.
        QVERIFY(waited);
        QCOMPARE(rows("SELECT count(*) FROM newdaily WHERE Room='101'"), QStringList{"0"});
        QCOMPARE(rows("SELECT count(*) FROM invdetails WHERE ROOM='101'"), QStringList{"0"});
        // With room 101 gone, room 102 takes serial number 1 instead of 2.
        compareRow(readRow(*desk.check, "SELECT * FROM newdaily WHERE Room='102'"),
                   folioLine(1, 301, 31, "102", 0, "99.125"));
        compareRow(readRow(*desk.check, "SELECT * FROM invdetails WHERE ROOM='102'"),
                   invLine(1, 0, "102", 1, "99.125", 301, 31));
        QCOMPARE(rows("SELECT Room FROM newdaily ORDER BY Room"),
                 QStringList({"102", "103", "104"}));
    }

    // A room that fails half-way leaves no line of the rooms before it, and
    // no log row: a rerun charges each room once.
    void aFailureHalfWayPostsNothing() {
        // Room 104 is the last one posted, so the lines of the other three rooms have already been
        // written when the trigger raises its error.
        exec(
            "CREATE TRIGGER refuse_104 BEFORE INSERT ON invdetails FOR EACH ROW "
            "BEGIN IF NEW.ROOM = '104' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
            "'refused'; END IF; END");
        QVERIFY_THROWS_EXCEPTION(std::exception, PostManualRent(MF->session, kNight));
        QCOMPARE(rows("SELECT (SELECT count(*) FROM invdetails) + (SELECT count(*) FROM newdaily) "
                      "+ (SELECT count(*) FROM traceop)"),
                 QStringList{"0"});
        // The trigger must go first, or the rerun would be refused as well.
        exec("DROP TRIGGER refuse_104");
        PostManualRent(MF->session, kNight);
        // There is no DISTINCT, so a line left over from the failed run would show as a repeated
        // room.
        QCOMPARE(rows("SELECT Room FROM newdaily ORDER BY Room"),
                 QStringList({"101", "102", "103", "104"}));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it.
PMS_TEST_MAIN(ManualRentTest)
#include "manualrent_test.moc"
