// Two desks at once on the saves that decide on what another desk writes
// under the front office lock: the other desk holds the lock and writes
// while this desk's save runs, then lets go. Each save takes the lock before
// it reads what it decides on, so it waits and decides on what the other
// desk wrote, never on what the database held before it waited. The
// payments list, which every workstation shares, is filled by one desk at a
// time under a lock of its own.
//
// The demo hotel at the folio desk (business date 10/03/2025, clock 11:00),
// the open shift 2 (shift 1 is closed). Room 201 (invoice 40) and room 202
// (invoice 41) are in house; the temporary account 9001 (invoice 50) is
// open. The shift's money lies on both stays, with a cancelled receipt of
// the shift and a receipt of the closed shift that the close must leave out.
// The undo's cases add a stay of room 205 (invoice 60) checked out today,
// the guest move's a companion of room 201 and a stay in room 204.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <thread>

#include "../cashier/FolioDesk.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/CheckOut.h"
#include "cashier/CheckOutUndo.h"
#include "cashier/DeskState.h"
#include "cashier/Folio.h"
#include "cashier/FolioCommands.h"
#include "cashier/FolioTransfer.h"
#include "cashier/ReceiptNumbers.h"
#include "cashier/ReceiptSave.h"
#include "cashier/TAdjust_receipt.h"
#include "cashier/TShift_Account.h"
#include "cashier/TempAccount.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "reception/AgreedPrices.h"
#include "reception/RoomMoves.h"
#include "reception/ServiceLimits.h"
#include "reception/TStatus.h"
#include "reception/Tforbiddensrvs.h"
#include "reports/Payments.h"

// Runs each front office save while a second database session holds the folio lock, and checks
// that the save decides on what that session wrote. For each table row, shown() prepares the stay
// and window and returns the save as a callable. waitsForTheOtherDesk() then takes the lock on
// `other`, starts a thread that writes and releases once the save is seen waiting, and runs the
// save on the test thread. What the operator was told and the rows left behind are read through
// `check`, a third session. twoDesksListPaymentsAtOnce() uses the same sessions for the shared
// payments list.
class LockFirstTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    std::unique_ptr<db::Connection> check, other;
    std::unique_ptr<MessageRecorder> boxes;
    // Folio numbers as PutInHouse() returned them for this case. They are not fixed, so the
    // expected rows carry the markers PF and PF202, which are replaced before comparing.
    int pf201 = 0, pf202 = 0;

    // rows() and exec() go through `check`, so preparing and looking never use the session that
    // holds the lock or the one whose save waits for it.
    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }
    void exec(const QString& sql) { check->ExecSQL(sql); }

    // A line of the open shift 2 on `room`'s folio, posted at 09:00.
    void shiftLine(int pf, const QString& room, int invoice, int code, const QString& debit,
                   const QString& credit, int doc, int checkedOut) {
        // Each arg() fills the lowest marker still open, so the chain follows the marker numbers
        // and not the order of the parameters: doc is %5, checkedOut %6, and debit and credit come
        // last. The two amounts stand unquoted in the SQL and must be number literals such as
        // "30.000".
        exec(QString("INSERT INTO newdaily (PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, "
                     "DocNo, CheckedOut, OpID, Debit, Credit) VALUES (%1, %2, '%3', %4, 2, "
                     "'2025-03-10', '09:00:00', %5, %6, 1, %7, %8)")
                 .arg(pf)
                 .arg(invoice)
                 .arg(room)
                 .arg(code)
                 .arg(doc)
                 .arg(checkedOut)
                 .arg(debit, credit));
    }

    // This desk's save as its window runs it, its window shown first; the
    // save gives what the window tells.
    std::function<QString()> shown(const QString& which) {
        // The callables keep a reference to the session, so they read its values when the save
        // runs and not when it was prepared.
        Session& s = MF->session;
        // The session's shift is 2, set in init(). A false result becomes a text of its own, so a
        // close that was refused shows up in the comparison of what was told.
        if (which == "shift close")
            return [&s] {
                return Close_Shift(s, "admin", "اقفال المساء") ? "closed" : "closed elsewhere";
            };
        if (which == "temporary account")
            return [&s] {
                return Save_Temp_Account(s, {"9002", "وفد المؤتمر", "", "", 0}, [] { return 2; })
                    .message;
            };
        // The save answers with an enum and the texts lie in the table, so each outcome is turned
        // into the sentence the operator would read. Added leaves the switch and returns t.added
        // below it.
        if (which == "special price of an account")
            return [&s] {
                const SpecialPriceTable& t = MasterSpecialPrices();
                switch (AddSpecialPrice(s, t, "9001", "75.500")) {
                    case SpecialPriceSave::KeyMissing:
                        return t.keyMissing;
                    case SpecialPriceSave::Taken:
                        return t.taken;
                    case SpecialPriceSave::Added:
                        break;
                }
                return t.added;
            };
        if (which == "receipt") {
            ReceiptEntry e;
            // The number is given and not drawn: with automatic off, the receipt is expected as
            // ReceiptNo 12, the log keeps "0000012" as typed, and the count of invno must stay as
            // it was.
            e.number = "0000012";
            e.automatic = false;
            e.roomText = e.rmNo = "201";
            e.pf = pf201;
            e.payer = "سالم";
            e.amount = "15.250";
            e.description = "مدفـــوع تحت الحسـاب";
            e.descriptionIndex = 1;
            e.paymentIndex = 0;
            e.invoiceNo = 40;
            // The entry is captured by copy because the local one is gone by the time the save
            // runs; only the session is held by reference.
            return [&s, e] { return Save_Receipt(s, e, [] { return 2; }).message; };
        }
        if (which == "refund") {
            RefundEntry e;
            e.number = "0000013";
            e.automatic = false;
            e.roomText = e.rmNo = "201";
            e.recipient = "سالم";
            e.amount = "5";
            e.description = "ارجاع تأمين";
            e.paymentIndex = 0;
            e.invoiceNo = 40;
            return [&s, e] { return Save_Refund(s, e, [] { return 2; }).message; };
        }
        if (which == "party limit") {
            // std::function needs a copyable callable, so the window is held by a shared_ptr. The
            // callable keeps it alive until the test method ends.
            auto w = std::make_shared<Tforbiddensrvs>(s);
            w->show();
            // QComboBox sends activated only for a choice made by the user, not for
            // setCurrentIndex(), so the signal is emitted by hand to make the window react as it
            // would to an operator.
            auto choose = [](QComboBox* box, const QString& text) {
                box->setCurrentIndex(box->findText(text));
                emit box->activated(box->currentIndex());
            };
            choose(w->cbbAgencyid, "2");
            choose(w->cbbSrvsCode, "4");
            w->edtMaxAmount->setText("12.000");
            return [this, w] {
                // Boxes that came up while the window was being prepared are dropped, so the text
                // returned holds only what the click on save brought up.
                boxes->clear();
                w->btnSave->click();
                return boxes->texts().join("|");
            };
        }
        // Only the folio number is copied into the callable, by an init capture, which spares it
        // from holding the test object.
        if (which == "room change")
            return [&s, pf = pf201] {
                return ChangeStayRoom(s, "201", "203", pf, "طلب النزيل", false).message;
            };
        if (which == "undo") {
            // Room 205's stay (folio 900, invoice 60), checked out today: its
            // guest and its line in history, the line closed.
            exec(
                "INSERT INTO trans (TenantN, RoomNo, PF, Invoice_No, AgencyID, NationID, EnterD, "
                "ETime, ExitDate, GStatus, Single, ShiftNo, OpID) VALUES ('مغادر', '205', 900, "
                "60, 0, 1, '2025-03-08', '14:30:00', '2025-03-10', 1, 1, 2, 1)");
            // The same line goes into the live table and into history, both with CheckedOut=1. A
            // refused undo must leave the two as they are, and undoLook reads them separately for
            // that reason.
            for (const char* table : {"newdaily", "transnewdaily"})
                exec(QString("INSERT INTO %1 (PF, Invoce_No, Room, ServCode, ShiftNo, XDate, "
                             "XTime, DocNo, CheckedOut, OpID, Debit, Credit) VALUES (900, 60, "
                             "'205', 1, 2, '2025-03-09', '08:00:00', 0, 1, 1, 50, 0)")
                         .arg(table));
            exec("UPDATE status SET Status=2 WHERE Room='205'");
            UndoStay shown;
            // The checks run here, before the other desk has written anything, and have to pass.
            // The refusals the table expects can then come only from Restore_Stay(), which runs
            // while the lock is contested. If the checks refuse, an empty function is returned and
            // QVERIFY(saveNow) stops the case.
            if (!Undo_Checks(s, 60, shown).isEmpty()) return {};
            return [&s, shown] {
                // An empty text means the stay was restored. It is turned into "restored" so that
                // an undo that went through where a refusal is expected fails with a readable
                // difference.
                const QString refused = Restore_Stay(s, shown);
                return refused.isEmpty() ? QString("restored") : refused;
            };
        }
        if (which == "guest move") {
            exec(QString("INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, AgencyID, NationID, "
                         "EnterD, ETime, GStatus, Single, ShiftNo, OpID) VALUES ('منى', '201', "
                         "%1, 40, 0, 1, '2025-03-08', '14:30:00', 0, 1, 4, 1)")
                     .arg(pf201));
            // The folio number of room 204 is not kept here; the test looks it up in portfolio
            // when it replaces the marker PF204.
            PutInHouse(*check, "204", 42, 0, {"سمير"});
            // The move takes the guest's ID in tenantd, which the database gave on insert, so it
            // is read back by name.
            const int mona = rows("SELECT ID FROM tenantd WHERE TenantN='منى'").value(0).toInt();
            return [&s, mona] {
                switch (MoveGuest(s, mona, "201", "204")) {
                    case GuestMoveResult::Moved:
                        return QString("moved");
                    case GuestMoveResult::NightAudit:
                        return kNightAudit;
                    default:
                        return QString("refused");
                }
            };
        }
        // The entry names invoice 40, the one room 201 held when the window read it. The cases
        // then either replace the stay behind that number or leave it alone.
        if (which == "exemption")
            return [&s] { return Add_Exemption(s, {0, "نقدي", 2, "المطعم", 40, "201"}); };
        if (which == "receipt number cancelled") {
            // The code is entered and the number brought up before the lock is taken, so the
            // window shows 000001. The other desk adds the next number while btn1Click() waits,
            // and the number cancelled becomes 000002.
            auto w = std::make_shared<TAdjust_receipt>(s);
            w->edt11->setText("52");
            w->CodeExit();
            w->btn4Click();
            return [this, w] {
                boxes->clear();
                w->btn1Click();
                QStringList told;
                // Yes/No boxes are questions asked on the way and are left out, so the text
                // compared holds only what the operator is told.
                for (const MessageRecord& m : boxes->records)
                    if (m.buttons != MsgButtons::YesNo) told << m.text;
                return told.join("|");
            };
        }
        if (which == "room state") {
            // The room and its new state are chosen beforehand, while room 104 is still free to
            // change; only B1Click() runs against the lock.
            auto w = std::make_shared<TStatus>(s);
            w->E1->setText("104");
            w->CB1->setCurrentIndex(2);  // under maintenance
            return [this, w] {
                boxes->clear();
                w->B1Click();
                return boxes->texts().join("|");
            };
        }
        // The folio window's saves, on the folio as the window shows it:
        // what they tell, questions left out.
        const QString room = which == "room check-out" ? "202" : "201";
        // The check-out works on room 202 and the other folio saves on room 201, so the folio
        // number has to follow the room picked above.
        const int pf = room == "201" ? pf201 : pf202;
        // The folio is loaded before the other desk writes, so the save starts from what is now an
        // old picture. It is shared because the save is copied into the callable that is returned,
        // and both copies must work on the same folio.
        auto f = std::make_shared<Folio>(Load_Folio(s, "`temppc1`", pf, room));
        f->RmNo = room;
        // This local `desk` hides the member of the same name. It is captured by copy, since the
        // saves run after this method has returned.
        const DeskState desk = FolioDesk(s, 2);
        // One entry serves both posting cases: service 2 for 10 on room 201. Direct posting is
        // expected to write it as a debit of 10.000.
        const PostingEntry e{"2", "المطعم", "7", "10", room, f->invoiceBox, QString::number(pf)};
        // This stays empty for a name that none of the branches below knows.
        std::function<void()> save;
        if (which == "room check-out")
            save = [desk, f, room, pf] {
                // The two sides are passed as text taken from the folio when the save runs, so
                // they are the amounts the window showed before the other desk wrote.
                Room_Check_Out(desk, *f,
                               {room, f->invoiceBox, QString::number(pf), "0",
                                MoneyText(f->DebitSide), MoneyText(f->CreditSide), 2});
            };
        if (which == "direct posting") save = [desk, f, e] { Post_Direct(desk, *f, e); };
        if (which == "percentage posting") save = [desk, f, e] { Post_Percentage(desk, *f, e); };
        if (which == "services invoice") {
            // A restaurant line of the stay, chosen for the services invoice.
            exec(QString("INSERT INTO newdaily (PF, Invoce_No, Room, ServCode, ShiftNo, XDate, "
                         "XTime, DocNo, CheckedOut, OpID, Debit, Credit) VALUES (%1, 40, '201', 2, "
                         "2, '2025-03-10', '10:00:00', 5, 0, 1, 12, 0)")
                     .arg(pf));
            // The line just posted is copied with its Sn, so the order matters: insert it into
            // newdaily first, then select it by service and folio. Its time of 10:00 also keeps it
            // out of the closing check, which reads the 09:00 lines.
            exec(QString("INSERT INTO mastertemppc1 (sn, AccNo, Clasify, EClasify, Docno, xdate, "
                         "Credit, debit) SELECT Sn, ServCode, 'المطعم', 'Restaurant', DocNo, "
                         "XDate, Credit, Debit FROM newdaily WHERE ServCode=2 AND PF=%1")
                     .arg(pf));
            *f = Load_Folio(s, "`temppc1`", pf, room);
            // Loading again, so that the folio includes the new line, replaced the whole object.
            // The room has to be set a second time.
            f->RmNo = room;
            save = [desk, f] { Make_Services_Invoice(desk, *f, "`mastertemppc1`", f->invoiceBox); };
        }
        if (which == "value transfer")
            save = [desk, f] {
                // The amount moved is the whole balance of room 201: the credit of 100.000 less
                // the debit of 30.000 gives 70, the same figure the two sides of the folio give.
                Transfer_Balance(desk, {"201", "40", "202", "41", "علي", Money::parse("70"),
                                        f->CreditSide - f->DebitSide, f->shownLines});
            };
        // An unknown name gives an empty function, which the test reports through QVERIFY; calling
        // an empty std::function would throw instead.
        if (!save) return {};
        return [this, save] {
            boxes->clear();
            save();
            QStringList told;
            for (const MessageRecord& m : boxes->records)
                if (m.buttons != MsgButtons::YesNo) told << m.text;
            return told.join("|");
        };
    }

  private slots:
    // One TMF serves all the cases, so session values changed by one could reach the next. init()
    // sets again those the cases depend on.
    void initTestCase() { mf = std::make_unique<TMF>(); }

    // Qt Test runs this before each test method and before each row of a data table, so no row
    // builds on what an earlier one wrote.
    void init() {
        // This comes first: exec() works through `check`, and the second session connects to the
        // database prepared here.
        check = OpenFolioDesk(desk);
        // MySQL grants a named lock to a session, and a session that already holds it gets it
        // again without waiting. The other desk therefore needs a connection of its own.
        other = TestDb::connect(desk.dbName);
        MF->session.shiftNo = 2;
        MF->session.blockDays = 0;  // a suspended account refuses money at once
        exec("UPDATE naflag SET NAF=0");
        // The callables from shown() clear and read this recorder, so it has to exist before a
        // case is prepared.
        boxes = std::make_unique<MessageRecorder>();
        // The folio numbers are kept because the lines below and the expected rows refer to them.
        pf201 = PutInHouse(*check, "201", 40, 0, {"سالم"});
        pf202 = PutInHouse(*check, "202", 41, 2, {"علي"});
        PutInHouse(*check, "9001", 50, 0, {"وفد الشركة"});
        exec("UPDATE tenantd SET AccNo=9001 WHERE RoomNo='9001'");
        // The shift's own money on room 201 is 100.000 in and 30.000 out. With the 25.5 the other
        // desk adds in the close's case, the shift comes to 100 + 25.5 - 30 = 95.500.
        shiftLine(pf201, "201", 40, 52, "0", "100.000", 7, 0);
        shiftLine(pf201, "201", 40, 56, "30.000", "0", 3, 0);
        shiftLine(pf202, "202", 41, 52, "0", "40.000", 8, 2);  // cancelled
        // This line comes out with ShiftNo 4, as the closing check of each case shows, so its
        // 20.000 has no part in the close of shift 2.
        PutLine(*check, pf202, "202", 41, 52, "0", "20.000", 6, DemoDesk::kBusinessDay);
    }

    void cleanup() {
        boxes.reset();
        // MySQL frees a session's named locks when its connection ends, so a case that stopped
        // early does not leave the lock held for the next one.
        other.reset();
        Clock::setFixed({});
    }

    void waitsForTheOtherDesk_data() {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QStringList>("meanwhile");  // the other desk, holding the lock
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("look");  // queries of what the save wrote, in order
        // their rows, each after its query's number; PF is room 201's folio,
        // PF202 room 202's
        QTest::addColumn<QStringList>("expected");

        // The shift's money counts the receipt the other desk was saving.
        QTest::newRow("shift close: a receipt of the shift saved at the other desk")
            << "shift close"
            << QStringList{"INSERT INTO newdaily (PF, Invoce_No, Room, ServCode, ShiftNo, XDate, "
                           "XTime, DocNo, CheckedOut, OpID, Debit, Credit) SELECT PF, 41, '202', "
                           "52, 2, '2025-03-10', '10:59:00', 9, 0, 1, 0, 25.5 FROM tenantd WHERE "
                           "RoomNo='202'"}
            << "closed"
            << QStringList{"SELECT * FROM shifts WHERE ShiftNo > 1",
                           "SELECT Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF "
                           "FROM traceop"}
            << QStringList{"0 2|10/03/2025|11:00:00|admin|0.000|0.000|95.500|0.000|30.000|"
                           "اقفال المساء",
                           "1 admin|10/03/2025|11:00:00|خدمات|اقفال حساب وردية|DESK1|0|0"};
        // Only the third query gives a row: no guest and no folio exist for 9002, so queries 0 and
        // 1 add nothing to the list and "2 0" stands alone.
        QTest::newRow("temporary account: the night audit started at the other desk")
            << "temporary account" << QStringList{"UPDATE naflag SET NAF=1"} << MoneyMsg::NightAudit
            << QStringList{"SELECT RoomNo FROM tenantd WHERE RoomNo='9002'",
                           "SELECT RoomNo FROM portfolio WHERE RoomNo='9002'",
                           "SELECT COUNT(*) FROM traceop"}
            << QStringList{"2 0"};
        // The account's check-out removes its special price under the lock:
        // a price written after it would go to the account's next holder.
        QTest::newRow("special price: the account checked out at the other desk")
            << "special price of an account"
            << QStringList{"DELETE FROM tenantd WHERE RoomNo='9001'",
                           "DELETE FROM portfolio WHERE RoomNo='9001'"}
            << MasterSpecialPrices().keyMissing
            << QStringList{"SELECT * FROM mastersp", "SELECT COUNT(*) FROM traceop"}
            << QStringList{"1 0"};
        // The money documents read the night audit, the day and the
        // account's suspension again under the lock.
        QTest::newRow("receipt: the day posted at the other desk")
            << "receipt"
            << QStringList{"INSERT INTO dailystatementnew (XDate) VALUES ('2025-03-10')"} << ""
            << QStringList{"SELECT ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, MoneyType, "
                           "Description, Bank, CheckNo, Invoce_No, ShiftNo, OpID, PF FROM receipt "
                           "WHERE ReceiptNo=12",
                           "SELECT PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
                           "CheckedOut, OpID, Debit, Credit, AgencyID, Total FROM newdaily WHERE "
                           "DocNo=12",
                           "SELECT Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF "
                           "FROM traceop"}
            << QStringList{"0 12|15.250|11/03/2025|11:00:00|201|سالم|0|مدفـــوع تحت الحسـاب|||40|2|2|PF",
                           "1 PF|40|201|52|2|11/03/2025|11:00:00|12|0|2|0.000|15.250|0|",
                           "2 admin|10/03/2025|11:00:00|استلام نقدية|0000012|DESK1|201|0"};
        // Blk=1 marks the account, and with blockDays at 0 from init() it refuses money at once.
        // The receipt was prepared while the account was still open.
        QTest::newRow("receipt: the account suspended at the other desk")
            << "receipt" << QStringList{"UPDATE tenantd SET Blk=1 WHERE RoomNo='201'"}
            << MoneyMsg::Suspended
            << QStringList{"SELECT COUNT(*) FROM receipt WHERE ReceiptNo=12",
                           "SELECT COUNT(*) FROM newdaily WHERE DocNo=12",
                           "SELECT COUNT(*) FROM traceop"}
            << QStringList{"0 0", "1 0", "2 0"};
        QTest::newRow("refund: the night audit started at the other desk")
            << "refund" << QStringList{"UPDATE naflag SET NAF=1"} << MoneyMsg::NightAudit
            << QStringList{"SELECT COUNT(*) FROM paidout",
                           "SELECT COUNT(*) FROM newdaily WHERE DocNo=13",
                           "SELECT COUNT(*) FROM traceop"}
            << QStringList{"0 0", "1 0", "2 0"};
        // The folio window's saves read them again under the lock too.
        QTest::newRow("room check-out: the night audit started at the other desk")
            << "room check-out" << QStringList{"UPDATE naflag SET NAF=1"} << MoneyMsg::NightAudit
            << QStringList{"SELECT RoomNo, PF FROM tenantd WHERE RoomNo='202'",
                           "SELECT COUNT(*) FROM trans", "SELECT COUNT(*) FROM traceop"}
            << QStringList{"0 202|PF202", "1 0", "2 0"};
        // Unlike the audit's case, this block concerns room 202 alone. The guest stays in house
        // and no history row is written.
        QTest::newRow("room check-out: the account suspended at the other desk")
            << "room check-out" << QStringList{"UPDATE tenantd SET Blk=1 WHERE RoomNo='202'"}
            << MoneyMsg::Suspended
            << QStringList{"SELECT RoomNo, PF FROM tenantd WHERE RoomNo='202'",
                           "SELECT COUNT(*) FROM trans", "SELECT COUNT(*) FROM traceop"}
            << QStringList{"0 202|PF202", "1 0", "2 0"};
        // A posted day does not refuse the posting; it moves it. The line and its invoice detail
        // are expected on 11/03/2025, the day after the one posted, although the folio was loaded
        // on the 10th.
        QTest::newRow("direct posting: the day posted at the other desk")
            << "direct posting"
            << QStringList{"INSERT INTO dailystatementnew (XDate) VALUES ('2025-03-10')"} << ""
            << QStringList{"SELECT PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
                           "CheckedOut, OpID, Debit, Credit, AgencyID, Total FROM newdaily "
                           "WHERE ServCode=2",
                           "SELECT * FROM invdetails"}
            << QStringList{"0 PF|40|201|2|2|11/03/2025|11:00:00|1|0|2|10.000|0.000|0|",
                           "1 1|1|201|المطعم|تسجيل مباشر  المطعم|1|10.000|10.000|11/03/2025|"
                           "11:00:00|2|PF|40|0|0"};
        // The limit is 0 for service 2 on invoice 40, and the posting is for 10, so it is refused
        // with nothing written to the folio, the details or the log.
        QTest::newRow("direct posting: a limit set on the invoice at the other desk")
            << "direct posting"
            << QStringList{"INSERT INTO forbiddensrvs (Agencyid, ServCode, maxamount, InvoiceNo) "
                           "VALUES (0, 2, 0, 40)"}
            << "هذه الخدمة محظورة علي الفاتورة رقم 000040"
            << QStringList{"SELECT COUNT(*) FROM newdaily WHERE ServCode=2",
                           "SELECT COUNT(*) FROM invdetails", "SELECT COUNT(*) FROM traceop"}
            << QStringList{"0 0", "1 0", "2 0"};
        QTest::newRow("percentage posting: the account suspended at the other desk")
            << "percentage posting" << QStringList{"UPDATE tenantd SET Blk=1 WHERE RoomNo='201'"}
            << MoneyMsg::Suspended
            << QStringList{"SELECT COUNT(*) FROM newdaily WHERE ServCode=2",
                           "SELECT COUNT(*) FROM invdetails", "SELECT COUNT(*) FROM traceop"}
            << QStringList{"0 0", "1 0", "2 0"};
        // Codes 54 and 55 are looked for on all folios, so a transfer that wrote only one of its
        // sides would show here too.
        QTest::newRow("value transfer: the night audit started at the other desk")
            << "value transfer" << QStringList{"UPDATE naflag SET NAF=1"} << MoneyMsg::NightAudit
            << QStringList{"SELECT COUNT(*) FROM newdaily WHERE ServCode IN (54, 55)",
                           "SELECT COUNT(*) FROM traceop"}
            << QStringList{"0 0", "1 0"};
        // The restaurant line must still be on room 201 with its 12.000. The three guests counted
        // are those init() put in 201, 202 and 9001, so no further account was opened.
        QTest::newRow("services invoice: the night audit started at the other desk")
            << "services invoice" << QStringList{"UPDATE naflag SET NAF=1"} << MoneyMsg::NightAudit
            << QStringList{"SELECT Room, PF, Invoce_No, Debit FROM newdaily WHERE ServCode=2",
                           "SELECT COUNT(*) FROM tenantd", "SELECT COUNT(*) FROM traceop"}
            << QStringList{"0 201|PF|40|12.000", "1 3", "2 0"};
        // All that a move touches has to stay: the guest in 201, room 201 occupied, room 203 free,
        // and no row in changes or the log.
        QTest::newRow("room change: the night audit started at the other desk")
            << "room change" << QStringList{"UPDATE naflag SET NAF=1"} << MoneyMsg::NightAudit
            << QStringList{"SELECT RoomNo, PF FROM tenantd WHERE RoomNo IN ('201', '203')",
                           "SELECT Room, Status FROM status WHERE Room IN ('201', '203') ORDER "
                           "BY Room",
                           "SELECT COUNT(*) FROM changes", "SELECT COUNT(*) FROM traceop"}
            << QStringList{"0 201|PF", "1 201|1", "1 203|0", "2 0", "3 0"};
        // The undo reads the night audit and the day again under the lock:
        // a desk signed in before the day was posted does not reopen the
        // posted day's lines, nor a day whose statement the audit prepared.
        const QStringList undoLook = {
            "SELECT TenantN, RoomNo, PF, Invoice_No, ExitDate FROM trans WHERE PF=900",
            "SELECT COUNT(*) FROM tenantd WHERE PF=900 OR RoomNo='205'",
            "SELECT Room, CheckedOut, Debit FROM newdaily WHERE PF=900",
            "SELECT Room, CheckedOut, Debit FROM transnewdaily WHERE PF=900",
            "SELECT Status FROM status WHERE Room='205'",
            "SELECT COUNT(*) FROM traceop"};
        // The stay as shown() prepared it: the guest in history only, both copies of the line
        // closed, the room's status still 2 and nothing logged. The three undo cases share this,
        // since each of them is refused.
        const QStringList undoUntouched = {"0 مغادر|205|900|60|10/03/2025",
                                           "1 0",
                                           "2 205|1|50.000",
                                           "3 205|1|50.000",
                                           "4 2",
                                           "5 0"};
        QTest::newRow("undo of a check-out: the night audit started at the other desk")
            << "undo" << QStringList{"UPDATE naflag SET NAF=1"} << kNightAudit << undoLook
            << undoUntouched;
        // Once the 10th is posted, the check-out of 10/03/2025 belongs to an earlier day, and the
        // undo is refused for its date.
        QTest::newRow("undo of a check-out: the day posted at the other desk")
            << "undo" << QStringList{"INSERT INTO dailystatementnew (XDate) VALUES ('2025-03-10')"}
            << "لا يمكن استعادة فاتورة مغادرة بتاريخ سابق" << undoLook << undoUntouched;
        // Both refuse: the night audit speaks first.
        QTest::newRow("undo of a check-out: the day posted and the next audit started")
            << "undo"
            << QStringList{"INSERT INTO dailystatementnew (XDate) VALUES ('2025-03-10')",
                           "UPDATE naflag SET NAF=1"}
            << kNightAudit << undoLook << undoUntouched;
        // One query can give several rows, which then carry the same number: the three guests all
        // begin with 0, in the order they were inserted.
        QTest::newRow("guest move: the night audit started at the other desk")
            << "guest move" << QStringList{"UPDATE naflag SET NAF=1"} << kNightAudit
            << QStringList{"SELECT TenantN, RoomNo, PF, Invoce_No, AgencyID, GStatus FROM tenantd "
                           "WHERE RoomNo IN ('201', '204') ORDER BY ID",
                           "SELECT COUNT(*) FROM temp", "SELECT COUNT(*) FROM traceop"}
            << QStringList{"0 سالم|201|PF|40|0|1", "0 منى|201|PF|40|0|0", "0 سمير|204|PF204|42|0|1",
                           "1 0", "2 0"};
        // The exemption is written on the invoice the room holds under the
        // lock, never on one the window read before another desk checked
        // the stay out and let the room again.
        QTest::newRow("exemption: the stay checked out and the room let at the other desk")
            << "exemption"
            << QStringList{"INSERT INTO trans (TenantN, RoomNo, PF, Invoice_No, ExitDate) SELECT "
                           "TenantN, RoomNo, PF, Invoce_No, '2025-03-10' FROM tenantd WHERE "
                           "RoomNo='201'",
                           "DELETE FROM tenantd WHERE RoomNo='201'",
                           "INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, GStatus) VALUES "
                           "('نزيل جديد', '201', 0, 61, 1)"}
            << kExemptionStayChanged
            << QStringList{"SELECT COUNT(*) FROM excludeforbsrvs", "SELECT COUNT(*) FROM traceop"}
            << QStringList{"0 0", "1 0"};
        // The opposite case: the other desk's write concerns room 202, so the exemption goes
        // through and nothing is told. It shows that the save refuses over a change of its own
        // stay and not over just any write made while it waited.
        QTest::newRow("exemption: the neighbour's guest changed at the other desk")
            << "exemption"
            << QStringList{"UPDATE tenantd SET TenantN='علي محمد' WHERE RoomNo='202'"} << ""
            << QStringList{"SELECT AgencyID, InvoiceNo, RoomNo, ServCode, MaxAmount FROM "
                           "excludeforbsrvs",
                           "SELECT Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF "
                           "FROM traceop"}
            << QStringList{"0 0|40|201|2|0.000",
                           "1 admin|10/03/2025|11:00:00|استثناء خدمات|نقدي|DESK1|201=>المطعم|40"};
        // The number cancelled is the one the sequence holds under the lock;
        // the log names it, and the operator is told it is not the one shown.
        QTest::newRow("receipt number cancelled: the number shown taken at the other desk")
            << "receipt number cancelled"
            << QStringList{"INSERT INTO vouchers (docno, code) SELECT COALESCE(MAX(docno), 0) + 1, "
                           "52 FROM vouchers WHERE code=52"}
            << "الرقم المعروض 000001 استخدم من محطة أخرى، وتم الغاء الايصال رقم 000002"
            << QStringList{"SELECT docno FROM vouchers WHERE code=52 ORDER BY docno DESC LIMIT 2",
                           "SELECT Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF "
                           "FROM traceop"}
            << QStringList{"0 2", "0 1",
                           "1 admin|10/03/2025|11:00:00|الغاء ايصال قبض|000002|DESK1|000002|0"};
        // The room was free when the window chose its new state. The save must leave the status 1
        // that the other desk wrote and tell that the room is occupied.
        QTest::newRow("room state: the room let at the other desk")
            << "room state"
            << QStringList{"INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, GStatus) VALUES "
                           "('نزيل جديد', '104', 0, 60, 1)",
                           "UPDATE status SET Status=1, Description='مشغولة' WHERE Room='104'"}
            << "هذه الغرفة مشغولة"
            << QStringList{"SELECT Room, Status, Description FROM status WHERE Room='104'"}
            << QStringList{"0 104|1|مشغولة"};
        // The window asks for party 2 and service 4 with 12.000, the pair the other desk has just
        // stored as number 31 with 9. The message names 31, and the stored 9.000 stays.
        QTest::newRow("party limit: the same limit set at the other desk")
            << "party limit"
            << QStringList{"INSERT INTO forbiddensrvs (sn, Agencyid, ServCode, maxamount) "
                           "VALUES (31, 2, 4, 9)"}
            << " سبق تحديد هذه الخدمة لهذه الجهة  تسلسل رقم 31"
            << QStringList{"SELECT * FROM forbiddensrvs", "SELECT COUNT(*) FROM traceop"}
            << QStringList{"0 31|2|4|9.000|", "1 0"};
    }

    void waitsForTheOtherDesk() {
        QFETCH(QString, save);
        QFETCH(QStringList, meanwhile);
        QFETCH(QStringList, look);
        // All preparation happens here, before the lock is taken, so the save starts from the
        // state before the other desk's writes.
        const std::function<QString()> saveNow = shown(save);
        QVERIFY(saveNow);
        // Counted after the preparation, so numbers that putting guests in house may have used are
        // not laid to the save.
        const QStringList invnoBefore = rows("SELECT COUNT(*) FROM invno");
        const QString lock = Numbering::LockName(*check, Numbering::Series::Folio);
        // GET_LOCK gives 1 when the lock is granted and 0 when the five seconds run out, so the
        // case goes on only if the other desk really holds it.
        QCOMPARE(TestDb::rows(*other, QString("SELECT GET_LOCK('%1', 5)").arg(lock)),
                 QStringList{"1"});
        // The other desk goes on once the save waits for it.
        bool waited = false;
        // The session id is read on the test thread, before the new thread starts, so this desk's
        // connection is not used from two threads. The variables captured by reference are
        // declared earlier, and std::jthread joins when it is destroyed, so they outlive the
        // thread.
        std::jthread otherDesk([&, id = TestDb::sessionId(MF->MyConnection1)] {
            waited = TestDb::waitUntilWaitingForLock(*other, id);
            // The writes and the release follow whatever the wait reported. A save that did not
            // wait is then caught by the check of `waited` and does not leave the lock held.
            for (const QString& sql : meanwhile) other->ExecSQL(sql);
            other->ExecSQL(QString("DO RELEASE_LOCK('%1')").arg(lock));
        });
        QString told;
        // An exception becomes text, so the thread is still joined and the failure appears as a
        // difference in what was told.
        try {
            told = saveNow();
        } catch (const std::exception& error) {
            told = "failed: " + QString::fromUtf8(error.what());
        }
        // `waited` is a plain bool set by the other thread; it may be read only after this join.
        otherDesk.join();

        // QTEST compares with the column "told" of the current row, which is why that column is
        // not fetched above.
        QTEST(told, "told");
        QStringList found;
        // Each row is tagged with the index of its query. A query without rows adds nothing, so a
        // missing row and a row of zero are told apart.
        for (int i = 0; i < look.size(); ++i)
            for (const QString& r : rows(look[i])) found << QString("%1 %2").arg(i).arg(r);
        QFETCH(QStringList, expected);
        // The longer markers are replaced first, because "PF" is also the start of them: with
        // folio 7 for room 201, "PF202" would otherwise turn into "7202".
        expected.replaceInStrings("PF202", QString::number(pf202));
        expected.replaceInStrings("PF204",
                                  rows("SELECT PF FROM portfolio WHERE RoomNo='204'").value(0));
        QCOMPARE(found, expected.replaceInStrings("PF", QString::number(pf201)));
        // Judged after the rows, so that a save that both skipped the wait and wrote something
        // wrong is reported with what it wrote.
        QVERIFY2(waited, "the save did not wait for the other desk");
        // No number taken; the stays' own lines come out as they were.
        QCOMPARE(rows("SELECT COUNT(*) FROM invno"), invnoBefore);
        QCOMPARE(rows("SELECT Room, ServCode, ShiftNo, DocNo, CheckedOut, Debit, Credit FROM "
                      "newdaily WHERE XTime='09:00:00' ORDER BY Sn"),
                 QStringList({"201|52|2|7|0|0.000|100.000", "201|56|2|3|0|30.000|0.000",
                              "202|52|2|8|2|0.000|40.000", "202|52|4|6|0|0.000|20.000"}));
        // Refused saves must end their transaction as well as finished ones; one left open would
        // carry over into the next work on this connection.
        QVERIFY(!db::Transaction::active(MF->MyConnection1));
        // Asked from a third session: the answer is 1 only when neither desk holds the lock any
        // more, so the save has to give it back on its refusals too.
        QCOMPARE(rows("SELECT IS_FREE_LOCK('" + lock + "')"), QStringList{"1"});
    }

    // Two desks list the payments at once while the list all workstations
    // share is empty: each display waits for the other's instead of both
    // emptying the list and then deadlocking as they fill it. Every insert
    // into the list is slowed down, so that the second display starts while
    // the first one is filling it.
    void twoDesksListPaymentsAtOnce() {
        exec("DELETE FROM mmovement");
        exec(QString("INSERT INTO receipt (ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, "
                     "MoneyType, Description, Invoce_No, ShiftNo, OpID, PF) VALUES (7, 100, "
                     "'2025-03-10', '09:00:00', '201', 'سالم', 0, 'دفعة', 40, 2, 1, %1), (6, 20, "
                     "'2025-03-09', '09:00:00', '202', 'علي', 1, 'دفعة', 41, 1, 1, %2)")
                 .arg(pf201)
                 .arg(pf202));
        // A trigger may not return a result set, so the outcome of SLEEP is put into a user
        // variable. It fires for each row, so filling the list with the two receipts takes about
        // 0.6 seconds.
        exec(
            "CREATE TRIGGER slow_list BEFORE INSERT ON mmovement FOR EACH ROW SET @slept = "
            "SLEEP(0.3)");
        Payments::Filters f;
        // The range begins a day early to take in the cheque of the 9th together with the cash of
        // the 10th.
        f.from = DemoDesk::kBusinessDay.addDays(-1);
        f.to = DemoDesk::kBusinessDay;
        // The starting text is cleared only after Display() has returned, so a thread that did not
        // get that far fails the comparison.
        QString otherFailed = "not run";
        Payments::Totals theirs;
        std::jthread otherDesk([&] {
            try {
                db::Query grid(other.get());
                theirs = Payments::Display(*other, f, grid);
                otherFailed.clear();
            } catch (const std::exception& e) {
                otherFailed = QString::fromUtf8(e.what());
            }
        });
        // The other desk gets 100 ms to start; its first insert alone takes 300 ms, so this desk's
        // display begins while the list is being filled.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QString failed;
        Payments::Totals mine;
        db::Query grid(&MF->MyConnection1);
        // A deadlock reported by the database arrives here as an exception. It is kept as text, so
        // the thread is still joined and the trigger dropped before the test fails.
        try {
            mine = Payments::Display(MF->MyConnection1, f, grid);
        } catch (const std::exception& e) {
            failed = QString::fromUtf8(e.what());
        }
        otherDesk.join();
        // Dropped ahead of the comparisons, because a failing QCOMPARE returns from the method at
        // once.
        exec("DROP TRIGGER slow_list");
        QCOMPARE(otherFailed, QString());
        QCOMPARE(failed, QString());
        // Both desks must see the whole list once, 2 documents with 100 in cash and 20 in cheques,
        // whichever of them filled it first.
        for (const Payments::Totals& t : {theirs, mine}) {
            QCOMPARE(t.count, 2);
            QCOMPARE(t.cashReceipts, Money::parse("100"));
            QCOMPARE(t.cheques, Money::parse("20"));
        }
        // Two displays leave two rows and not four: the later one does not add its rows to those
        // of the earlier one.
        QCOMPARE(rows("SELECT DocNo, RECEIPTS, MType FROM mmovement ORDER BY DocNo"),
                 QStringList({"6|20.000|صك", "7|100.000|نقدا"}));
    }
};

// The test class with its Q_OBJECT is declared in a .cpp file, so the .moc include that follows is
// needed to supply its meta-object code.
PMS_TEST_MAIN(LockFirstTest)
#include "lock_first_test.moc"
