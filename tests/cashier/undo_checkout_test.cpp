/*
 * Checks out a stay through the real folio window, then brings it back through the undo window and
 * compares the database before and after. Setup and comparisons go by direct SQL over one
 * connection, while the windows work through the session of the main form. Each case first lays
 * down the stay, then checks it out, may alter rows to provoke a refusal, and then runs the undo.
 * Message boxes and the password dialog are answered by recorders, whose collected texts are
 * compared as well.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "FolioDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/TExitFormNew.h"
#include "cashier/TRecovery_Data.h"
#include "core/TMF.h"
#include "core/TPasswordDlg.h"
#include "platform/Clock.h"

// Bringing a checked-out stay back in house. Stays leave through the folio
// window's own check-outs; business date 10/03/2025, clock 10/03/2025 11:00.
namespace {

// What snapshot() compares. Because traceop is among them, a refused or failed undo that left just
// a trace row behind would still fail the comparison.
const QStringList kTables = {"tenantd",    "trans",           "newdaily",  "transnewdaily",
                             "invdetails", "transinvdetails", "portfolio", "status",
                             "movement",   "traceop"};
// Sn sets the order but is not selected, so this pins the content and sequence of the lines, not
// their numbers. Without a WHERE it covers the lines of all stays in newdaily.
const QString kLedger =
    "SELECT PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, CheckedOut, OpID, "
    "Debit, Credit FROM newdaily ORDER BY Sn";
const QString kDetails =
    "SELECT DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, XDate, XTime, ShiftNo, PF, "
    "Invoce_No, Code, Servcode FROM invdetails ORDER BY Sn";

}  // namespace

// Qt Test runs init and cleanup around every test and every data row, so each refusal starts from
// a newly opened desk. The main form alone lives for the whole run.
class UndoCheckOutTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    // Separate from the session the windows use, so it sees what they have saved, not what they
    // hold in memory.
    std::unique_ptr<db::Connection> check;
    MessageRecorder* boxes = nullptr;
    FormRecorder* forms = nullptr;
    // The PF of the stay laid down last; companyStay sets it, so line() and the queries built on
    // it need that call first.
    int pf = 0;

    // One string per row, its columns joined by "|", as in "1|مشغولة"; a query without rows gives
    // an empty list.
    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }
    void exec(const QString& sql) { check->ExecSQL(sql); }
    QByteArray snapshot() { return TestDb::snapshot(desk.dbName, kTables); }

    // Company stay in 301 on invoice 60 (party 1, 10% discount): two guests,
    // rent 300, a receipt of 100, a discount posted by hand today, one
    // service line; a company receipt of the party whose number reads
    // "000060" too.
    void companyStay(const QString& room = "301") {
        exec(QString("INSERT INTO portfolio (RoomNo) VALUES ('%1')").arg(room));
        // The insert leaves PF to the server, so the number is read back as the highest one. The
        // guests, lines and service details below all hang on it.
        pf = rows("SELECT MAX(PF) FROM portfolio").value(0).toInt();
        const QStringList guests = {"شركة", "مرافق"};
        // The first guest gets GStatus 1 and the second 0. The index also goes into the personal
        // fields (P0 and P1, 0910 and 0911), so a swap of the two guests' data on the way back
        // would show.
        for (int i = 0; i < 2; ++i)
            exec(QString("INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, AgencyID, "
                         "NationID, EnterD, ETime, ExitDate, GStatus, Single, ShiftNo, OpID, "
                         "Passport, NationalID, Phone, MotherName, Job, Address, GroupName, "
                         "Company, Email) VALUES ('%1', '%2', %3, 60, 1, 1, '2025-03-08', "
                         "'14:30:00', '2025-03-12', %4, 2, 4, 1, 'P%5', 'N%5', '091%5', 'M%5', "
                         "'J', 'A', 'G', 'C', 'e@x')")
                     .arg(guests[i], room)
                     .arg(pf)
                     .arg(i == 0 ? 1 : 0)
                     .arg(i));
        exec(QString("UPDATE status SET Status=1 WHERE Room='%1'").arg(room));
        line(room, 1, "300.000", "0", 0, "2025-03-09");
        line(room, 52, "0", "100.000", 4, "2025-03-09");
        // The hand discount has document number 7. That sets it apart from lines of the same code
        // with DocNo 0, which must be gone after the undo while this one stays.
        line(room, 53, "0", "5.000", 7, "2025-03-10");
        exec(QString("INSERT INTO invdetails (DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, "
                     "XDate, XTime, ShiftNo, PF, Invoce_No, Code, Servcode) VALUES (3, '%1', "
                     "'R', 'S', 2, 10, 20, '2025-03-09', '09:00:00', 4, %2, 60, 7, 12)")
                 .arg(room)
                 .arg(pf));
        // No PF is given, and the row later reads PF 0. Invoice 60 padded to six digits is also
        // "000060", so an undo that deleted movements by DocNo alone would take this receipt with
        // it.
        exec(
            "INSERT INTO movement (AgencyID, Name, XDate, DocNo, Credit, GroupName, ShiftNo) "
            "VALUES (1, 'R', '2025-03-10', '000060', 20, 'RECEIPT', '000005')");
    }
    void line(const QString& room, int code, const QString& debit, const QString& credit, int doc,
              const QString& date) {
        PutLine(*check, pf, room, 60, code, debit, credit, doc,
                QDate::fromString(date, Qt::ISODate));
    }

    // invoiceOnly presses the button that writes the invoice and leaves the guests in house;
    // otherwise the stay leaves altogether. The handler is set before the click because the
    // password dialog opens during it.
    void checkOut(const QString& room = "301", bool invoiceOnly = false) {
        TExitFormNew w(MF->session);
        w.FormActivate();
        w.edtRoomNo->setText(room);
        w.RoomEnter();
        w.RGPrint->setCurrentIndex(2);
        forms->handler = [](QDialog& d) { return AnswerPassword(d); };
        invoiceOnly ? w.B9Click() : w.B4Click();
        // The window empties the room field once the check-out has gone through, so this confirms
        // the setup. The boxes are then cleared so that later comparisons see the undo's messages
        // alone.
        QVERIFY(w.edtRoomNo->text().isEmpty());
        boxes->clear();
    }

    // Goes straight to the button without E1Exit, so B1Click has to look up the invoice and make
    // its checks by itself.
    void undo(TRecovery_Data& w, const QString& invoice = "60") {
        w.E1->setText(invoice);
        w.B1Click();
    }

    // The neighbours of the stay brought back: an earlier stay of another
    // room in history (guests, lines, service details, its movement) and a
    // stay in house next door with a company credit posted today and a
    // cancelled line. Every row of theirs, as a list to compare.
    QStringList neighbours() {
        // Selected by PF in the tables that carry one, and by room in status. Both stays are
        // listed whole, so a change in any column of theirs shows.
        QStringList all;
        for (const QString& t :
             QStringList{"tenantd", "trans", "newdaily", "transnewdaily", "invdetails",
                         "transinvdetails", "portfolio", "movement"})
            all += rows(QString("SELECT * FROM %1 WHERE PF IN (77, 78) ORDER BY 1").arg(t));
        return all + rows("SELECT * FROM status WHERE Room IN ('302', '303')");
    }
    void putNeighbours() {
        // Departed on the business date too, so the date alone does not tell this stay from the
        // one being undone.
        exec(
            "INSERT INTO trans (TenantN, RoomNo, PF, Invoice_No, ExitDate) VALUES ('سابق', "
            "'302', 77, 50, '2025-03-10')");
        exec(
            "INSERT INTO transnewdaily (PF, Invoce_No, Room, ServCode, XDate, XTime, DocNo, "
            "CheckedOut, OpID, Debit, Credit) VALUES (77, 50, '302', 1, '2025-03-10', "
            "'09:00:00', 0, 1, 1, 90, 0), (77, 50, '302', 50, '2025-03-10', '10:00:00', 0, 1, "
            "1, 0, 90)");
        // Same DocNo, Code and Servcode as the company stay's service line: matching details by
        // those instead of by PF would mix the two stays.
        exec(
            "INSERT INTO transinvdetails (DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, "
            "XDate, XTime, ShiftNo, PF, Invoce_No, Code, Servcode) VALUES (3, '302', 'R', 'S', "
            "1, 10, 10, '2025-03-09', '09:00:00', 4, 77, 50, 7, 12)");
        // Carries the same "000060" as invoice 60, in the INVOICE group this time, so DocNo and
        // group together are still not enough to pick the movement to delete; the PF is.
        exec(
            "INSERT INTO movement (AgencyID, Name, XDate, DocNo, Credit, GroupName, ShiftNo, PF) "
            "VALUES (1, 'سابق', '2025-03-10', '000060', 90, 'INVOICE', '000005', 77)");
        exec("INSERT INTO portfolio (PF, RoomNo) VALUES (78, '303')");
        exec(
            "INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, AgencyID, NationID, EnterD, "
            "GStatus, Single, ShiftNo, OpID) VALUES ('جار', '303', 78, 61, 1, 1, '2025-03-09', "
            "1, 1, 4, 1)");
        PutLine(*check, 78, "303", 61, 1, "80.000", "0", 0, DemoDesk::kBusinessDay);
        // A credit dated today with DocNo 0: an undo that removed such lines by code and day,
        // without the PF, would take this one and fail the comparison of neighbours.
        PutLine(*check, 78, "303", 61, 50, "0", "80.000", 0, DemoDesk::kBusinessDay);
        PutLine(*check, 78, "303", 61, 5, "6.000", "0", 8, DemoDesk::kBusinessDay);
        exec("UPDATE newdaily SET CheckedOut=2 WHERE PF=78 AND ServCode=5");
        exec(
            "INSERT INTO invdetails (DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, XDate, "
            "XTime, ShiftNo, PF, Invoce_No, Code, Servcode) VALUES (8, '303', 'R', 'S', 1, 6, 6, "
            "'2025-03-10', '09:00:00', 4, 78, 61, 7, 12)");
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() {
        check = OpenFolioDesk(desk);
        // The main form outlives the desk, so its receipt number is set again here rather than
        // carried over from the test before.
        MF->HotelReceiptNo = 1;
        boxes = new MessageRecorder;
        forms = new FormRecorder;
    }

    // Runs after a failed test as well, so the recorders and the fixed clock do not reach the next
    // one.
    void cleanup() {
        delete boxes;
        delete forms;
        Clock::setFixed({});
    }

    // A company stay checked out comes back in house as it was: its guests,
    // open lines (its cancelled line still cancelled) and service details;
    // the rows of every other stay, in house or in history, stay as they are.
    void companyStayComesBack() {
        companyStay();
        line("301", 5, "12.000", "0", 9, "2025-03-10");
        exec(QString("UPDATE newdaily SET CheckedOut=2 WHERE PF=%1 AND ServCode=5").arg(pf));
        putNeighbours();
        const QStringList neighboursBefore = neighbours();
        const QStringList ledgerBefore = rows(kLedger);
        // "ORDER BY" occurs once in kDetails, so the replacement slips the PF condition in just
        // before it.
        const QString details =
            QString(kDetails).replace("ORDER BY", QString("WHERE PF=%1 ORDER BY").arg(pf));
        const QStringList detailsBefore = rows(details);
        checkOut();
        // Two rows: the receipt from companyStay and the one the check-out added for the company.
        // After the undo the receipt alone must be left.
        QCOMPARE(rows("SELECT COUNT(*) FROM movement WHERE PF<>77"), QStringList{"2"});
        QVERIFY(rows("SELECT COUNT(*) FROM newdaily WHERE ServCode IN (50, 53) AND DocNo=0")
                    .value(0)
                    .toInt() > 0);

        TRecovery_Data w(MF->session);
        w.E1->setText("60");
        w.E1Exit();
        QCOMPARE(w.E2->text(), QString("شركة"));
        QCOMPARE(w.E3->text(), QString("شركة الواحة للخدمات النفطية"));
        w.B1Click();
        QCOMPARE(boxes->texts(), (QStringList{"هل ترغب في استرجاع فاتورة النزيل شركة",
                                              "تم استرجاع فاتورة النزيل بنجاح"}));
        QVERIFY(w.E1->text().isEmpty() && w.E2->text().isEmpty());

        // Two values differ from what companyStay wrote: ExitDate is the day of the check-out, 10
        // March, not the planned 12 March, and OpID is 2, not 1. The undo does not bring back the
        // earlier ones.
        QVariantMap main = {{"TenantN", "شركة"},
                            {"RoomNo", "301"},
                            {"PF", pf},
                            {"Invoce_No", 60},
                            {"AccNo", 0},
                            {"AgencyID", 1},
                            {"NationID", 1},
                            {"EnterD", "2025-03-08"},
                            {"ETime", "14:30:00"},
                            {"ExitDate", "2025-03-10"},
                            {"BD", ""},
                            {"BP", ""},
                            {"Passport", "P0"},
                            {"NationalID", "N0"},
                            {"Gender", ""},
                            {"Job", "J"},
                            {"Address", "A"},
                            {"ComeFrom", ""},
                            {"Goingto", ""},
                            {"Email", "e@x"},
                            {"GroupName", "G"},
                            {"Company", "C"},
                            {"GuestNotes", ""},
                            {"GuestType", 0},
                            {"GStatus", 1},
                            {"Single", 2},
                            {"ShiftNo", 4},
                            {"OpID", 2},
                            {"Phone", "0910"},
                            {"MotherName", "M0"},
                            {"paxCount", 0},
                            {"Blk", 0}};
        QVariantMap actual = readRow(*check, "SELECT * FROM tenantd WHERE PF<>78 ORDER BY ID");
        // The guest's ID is left out of the comparison, as the row is written anew on its return.
        actual.remove("ID");
        compareRow(actual, main);
        QCOMPARE(rows("SELECT TenantN, GStatus, NationalID, Phone, MotherName FROM tenantd "
                      "WHERE PF<>78 ORDER BY ID"),
                 (QStringList{"شركة|1|N0|0910|M0", "مرافق|0|N1|0911|M1"}));
        // every line as it was before the check-out, open again; the hand
        // discount stays
        QCOMPARE(rows(kLedger), ledgerBefore);
        QCOMPARE(rows(details), detailsBefore);
        // History must be empty for this PF, or a second check-out would double it. portfolio has
        // no row for the stay either, which is why one is inserted below before checking out
        // again.
        for (const QString& t :
             QStringList{"trans", "transnewdaily", "transinvdetails", "portfolio"})
            QCOMPARE(rows(QString("SELECT COUNT(*) FROM %1 WHERE PF=%2").arg(t).arg(pf)),
                     QStringList{"0"});
        QCOMPARE(rows("SELECT GroupName, DocNo, PF, Credit FROM movement WHERE PF<>77"),
                 QStringList{"RECEIPT|000060|0|20.000"});
        QCOMPARE(neighbours(), neighboursBefore);
        QCOMPARE(rows("SELECT Status, Description FROM status WHERE Room='301'"),
                 QStringList{"1|مشغولة"});
        // The filter skips traces of other operations. The undo's own trace names guest and
        // invoice in its text and has PF 0.
        QCOMPARE(rows("SELECT Operation, Details, RoomNo, PF FROM traceop WHERE Operation LIKE "
                      "'استرجاع%'"),
                 QStringList{"استرجاع فاتورة نزيل|شركة رقم 60|301|0"});

        // the stay checks out again
        exec(QString("INSERT INTO portfolio (PF, RoomNo) VALUES (%1, '301')").arg(pf));
        checkOut();
        QCOMPARE(rows("SELECT COUNT(*) FROM tenantd WHERE PF=" + QString::number(pf)),
                 QStringList{"0"});
        // Exactly one history row per guest after leaving twice: rows left over from the first
        // check-out would show here.
        QCOMPARE(rows("SELECT TenantN, Invoice_No, PF FROM trans WHERE PF<>77 ORDER BY Sn"),
                 (QStringList{QString("شركة|60|%1").arg(pf), QString("مرافق|60|%1").arg(pf)}));
        QCOMPARE(rows("SELECT Status FROM status WHERE Room='301'"), QStringList{"2"});
    }

    // The last two rows break two conditions at once and so pin the order of the checks: lines
    // first, then the date, then who is in house.
    void refusals_data() {
        QTest::addColumn<QStringList>("after");  // statements run after the check-out
        QTest::addColumn<bool>("invoiceOnly");
        QTest::addColumn<QString>("message");
        const QString yesterday = "UPDATE trans SET ExitDate='2025-03-09'";
        // Deletes from newdaily and leaves history alone: the undo needs the stay's lines still
        // there and refuses without them.
        const QString linesGone = "DELETE FROM newdaily WHERE Invoce_No=60";
        const QString letAgain =
            "INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No) VALUES ('جديد', '301', 999, 70)";
        QTest::newRow("lines gone")
            << QStringList{linesGone} << false << "لا يمكن استعادة هذه الفاتورة";
        // The lines keep number 60 while the departed guests move to 61, so the check on lines
        // passes and the search for the departed invoice finds nothing.
        QTest::newRow("no such invoice") << QStringList{"UPDATE trans SET Invoice_No=61"} << false
                                         << "لا توجد فاتورة مغادرة بهذا الرقم";
        QTest::newRow("yesterday")
            << QStringList{yesterday} << false << "لا يمكن استعادة فاتورة مغادرة بتاريخ سابق";
        // Copies one departed guest under invoice 61 with the same PF, so the folio no longer
        // belongs to a single invoice.
        QTest::newRow("two invoices on one folio")
            << QStringList{"INSERT INTO trans (TenantN, PF, Invoice_No, AgencyID, ExitDate) "
                           "SELECT 'x', PF, 61, 1, ExitDate FROM trans LIMIT 1"}
            << false << "لا يمكن استعادة هذه الفاتورة لوجود اكثر من غرفة مغادرة بنفس رقم النزيل";
        QTest::newRow("invoice only, still in house")
            << QStringList{} << true
            << "لا يمكن استعادة هذه الفاتورة لوجود فاتورة مقيمة بنفس رقم النزيل";
        // The new guest has another PF (999) and another invoice (70); the room alone is shared.
        // The refusal is worded like the one for a stay still in house.
        QTest::newRow("room let again")
            << QStringList{letAgain} << false
            << "لا يمكن استعادة هذه الفاتورة لوجود فاتورة مقيمة بنفس رقم النزيل";
        QTest::newRow("lines gone and yesterday: the lines speak")
            << QStringList{yesterday, linesGone} << false << "لا يمكن استعادة هذه الفاتورة";
        QTest::newRow("yesterday and let again: the date speaks")
            << QStringList{yesterday, letAgain} << false
            << "لا يمكن استعادة فاتورة مغادرة بتاريخ سابق";
    }

    void refusals() {
        QFETCH(QStringList, after);
        QFETCH(bool, invoiceOnly);
        companyStay();
        checkOut("301", invoiceOnly);
        for (const QString& sql : after) exec(sql);
        // Taken after the extra statements, so the comparison measures the undo and not the setup.
        const QByteArray before = snapshot();
        TRecovery_Data w(MF->session);
        undo(w);
        // Joining the texts makes this a check on the number of boxes too: a question or a success
        // message beside the refusal would fail it.
        QTEST(boxes->texts().join("\n"), "message");
        QVERIFY(w.E2->text().isEmpty());
        QCOMPARE(snapshot(), before);
    }

    void leavingTheNumberNamesOrRefuses() {
        companyStay();
        checkOut();
        TRecovery_Data w(MF->session);
        // 77 is an invoice number here, with neither lines nor departed guests. The message is the
        // one for missing lines, again because the lines are checked first.
        w.E1->setText("77");
        w.E1Exit();
        QCOMPARE(boxes->texts(), QStringList{"لا يمكن استعادة هذه الفاتورة"});
        QVERIFY(w.E2->text().isEmpty() && w.E3->text().isEmpty());
    }

    void answeringNoChangesNothing() {
        companyStay();
        checkOut();
        const QByteArray before = snapshot();
        boxes->answer(MsgResult::No);
        TRecovery_Data w(MF->session);
        undo(w);
        QCOMPARE(snapshot(), before);
        // The name stays on the window after a No, whereas a completed undo empties the fields.
        QCOMPARE(w.E2->text(), QString("شركة"));
    }

    void failureAtTheLastStepChangesNothing() {
        companyStay();
        checkOut();
        // The trigger makes the insert of the trace row fail, after the undo's other changes. It
        // is created after the check-out so that it cannot stop that one; the snapshot then shows
        // whether everything was rolled back.
        exec(
            "CREATE TRIGGER stop_it BEFORE INSERT ON traceop FOR EACH ROW SIGNAL SQLSTATE '45000' "
            "SET MESSAGE_TEXT='stop'");
        const QByteArray before = snapshot();
        TRecovery_Data w(MF->session);
        w.E1->setText("60");
        // The database error has to leave B1Click; swallowed there, the operator would not learn
        // that nothing was saved.
        QVERIFY_THROWS_EXCEPTION(db::Error, w.B1Click());
        QCOMPARE(snapshot(), before);
        QVERIFY(!boxes->texts().contains("تم استرجاع فاتورة النزيل بنجاح"));
    }
};

PMS_TEST_MAIN(UndoCheckOutTest)
#include "undo_checkout_test.moc"
