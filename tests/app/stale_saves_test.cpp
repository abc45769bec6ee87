// Two desks on one stay, for every save that changes a stay a window shows
// and is not a folio window's own (those are in folio_meanwhile_test). This
// desk loads the stay into the save's entry as its window shows it; another
// desk, on a connection of its own and through the program's own saves,
// checks the stay out or changes it; then this desk saves. The save reads
// what it decides on again under the front office lock and refuses with its
// window's message, writing nothing, and leaves the lock free. Room 201
// holds the stay (سالم, the main guest, and منى, invoice 40, cash, lines
// balanced at 110.000); room 202's stay (علي, invoice 41) is the neighbour
// that must come out untouched. Business date 10/03/2025, clock 10/03/2025
// 11:00.
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <tuple>

#include "../cashier/FolioDesk.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/CheckOut.h"
#include "cashier/CheckOutUndo.h"
#include "cashier/Folio.h"
#include "cashier/GuestLeaving.h"
#include "cashier/ReceiptSave.h"
#include "cashier/TBlockAcc.h"
#include "cashier/TCh_Status.h"
#include "cashier/TempAccount.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "reception/RoomMoves.h"
#include "reception/ServiceLimits.h"

namespace {

const QDate kBusiness = DemoDesk::kBusinessDay;
// Each refusal is proved by comparing a snapshot of these tables before and after the save, so a
// write to a table left out of this list would go unnoticed. A save that starts writing elsewhere
// needs its table added here.
const QStringList kTables = {
    "tenantd",   "trans",   "newdaily", "transnewdaily", "invdetails", "transinvdetails",
    "portfolio", "status",  "movement", "forbiddensrvs", "traceop",    "invno",
    "receipt",   "paidout", "vouchers", "changes",       "cashsp",     "roombalance"};
// These texts are compared whole with what the save tells, so spacing counts too, such as the two
// blanks before the last word here.
const QString kVacant = "هذا الغرفة  شاغرة";
const QString kNoGuests = "لا يوجد نزلاء بهذه الغرفة";
const QString kGuestsChanged =
    "تغير نزلاء الغرفة من محطة أخرى بعد عرضها، يرجى اختيار النزيل من جديد";
const QString kFromVacant = "الغرفة المنتقل منها النزيل ليست مشغولة";
const QString kToTaken = "الغرفة المنتقل اليها  النزيل ليست شاغرة";
const QString kShowAccount = "يرجي عرض الحساب بصورة صحيحة";
const QString kNoDeparted = "لا توجد فاتورة مغادرة بهذا الرقم";
const QString kRoomLet = "لا يمكن استعادة هذه الفاتورة لوجود فاتورة مقيمة بنفس رقم النزيل";
const QString kNumberUsed = "هذا الرقم مستخدم من قبل";

}  // namespace

// Each data row runs as: act of the other desk (may be none), load() on this desk, second act of
// the other desk, snapshot, save, snapshot again. The helpers set up and act; the one test slot
// holds the comparisons about the refusal itself.
class StaleSavesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    // `check` writes the fixture and reads results, while `other` carries the second desk's saves.
    // Neither is this desk's own MF->MyConnection1, so what they see of its work is what another
    // connection would see.
    std::unique_ptr<db::Connection> check, other;
    Session otherSession_;
    // Copies the main window's session afresh on each call and swaps only the connection, so both
    // desks share operator, shift and business date. The reference points at one member that the
    // next call overwrites. The separate connection matters because a named database lock belongs
    // to the connection that took it.
    Session& otherSession() {
        otherSession_ = MF->session;
        otherSession_.connection = other.get();
        return otherSession_;
    }
    std::unique_ptr<FormRecorder> forms;
    QStringList boxes;  // the texts of the boxes told, questions left out
    int pf201 = 0, pf202 = 0;
    int salem = 0, mona = 0;  // room 201's guests

    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }
    void exec(const QString& sql) { check->ExecSQL(sql); }
    QByteArray snapshot() { return TestDb::snapshot(desk.dbName, kTables); }

    // Rows of every kind the saves touch, on both stays: a service detail, a
    // limit, a cancelled line, the lines posted by operator 1 (not the one
    // signed in), and a cheque payment on the neighbour.
    void putStays() {
        pf201 = PutInHouse(*check, "201", 40, 0, {"سالم", "منى"});
        pf202 = PutInHouse(*check, "202", 41, 0, {"علي"});
        // Room 201's lines here are 100.000 + 10.000 debit against 110.000 credit, leaving nothing
        // open, whereas room 202's 50.000 against 20.000 leaves 30.000. Only 201 is ever checked
        // out in these tests.
        PutLine(*check, pf201, "201", 40, 1, "100.000", "0", 0, kBusiness);
        PutLine(*check, pf201, "201", 40, 2, "10.000", "0", 5, kBusiness);
        PutLine(*check, pf201, "201", 40, 52, "0", "110.000", 3, kBusiness);
        PutLine(*check, pf202, "202", 41, 1, "50.000", "0", 0, kBusiness);
        PutLine(*check, pf202, "202", 41, 52, "0", "20.000", 2, kBusiness);
        PutEveryKindOfRow(*check, pf201, pf202);
        // GStatus 1 marks the main guest and 0 the companion. With no matching row value(0) is
        // empty and the id becomes 0.
        salem = rows(QString("SELECT ID FROM tenantd WHERE PF=%1 AND GStatus=1").arg(pf201))
                    .value(0)
                    .toInt();
        mona = rows(QString("SELECT ID FROM tenantd WHERE PF=%1 AND GStatus=0").arg(pf201))
                   .value(0)
                   .toInt();
    }

    // ---- the other desk

    Folio otherFolio(const QString& room, int pf) {
        // Loads through a work table of the other desk's own, created in init(), so that its folio
        // does not overwrite the rows of this desk's temppc1.
        Folio f = Load_Folio(otherSession(), "`TempPC2`", pf, room);
        f.RmNo = room;
        return f;
    }
    // Fills the boxes from the folio loaded a moment before, so the check-out is given figures
    // that match the stored lines. A failed QVERIFY leaves only this helper, not the test that
    // called it; the caller has to ask currentTestFailed().
    void otherCheckOut() {
        const Folio f = otherFolio("201", pf201);
        FolioBoxes b{"201", f.invoiceBox,           QString::number(pf201),
                     "0",   MoneyText(f.DebitSide), MoneyText(f.CreditSide),
                     2};
        QVERIFY(Room_Check_Out(FolioDesk(otherSession(), MF->NewMainOperatorID), f, b).done);
    }
    // Runs the act whose name matches and does nothing for any other text; the empty `before`
    // column relies on that. A misspelt name would therefore also pass as no act at all.
    void otherAct(const QString& act) {
        if (act == "check-out") otherCheckOut();
        // Goes to 203 because this desk's own room change aims at 204. With 204 still vacant, the
        // refusal can come only from the room the guest moves out of.
        if (act == "room change")
            QCOMPARE(ChangeStayRoom(otherSession(), "201", "203", pf201, "طلب", false).message,
                     QString());
        // Takes the very room this desk's change is about to use, while the stay in 201 remains as
        // shown.
        if (act == "neighbour into 204")
            QCOMPARE(ChangeStayRoom(otherSession(), "202", "204", pf202, "طلب", false).message,
                     QString());
        // Needs 201 vacant, so its data row has the stay checked out first.
        if (act == "neighbour into 201") {
            QCOMPARE(ChangeStayRoom(otherSession(), "202", "201", pf202, "طلب", false).message,
                     QString());
        }
        if (act == "guest leaves")
            QCOMPARE(Guest_Leaves(otherSession(), mona, "201"), LeavingResult::Done);
        // Undo_Checks must run first: it fills `s` with the departed stay of invoice 40, which
        // Restore_Stay then puts back. An empty text from either means success.
        if (act == "undo") {
            UndoStay s;
            QCOMPARE(Undo_Checks(otherSession(), 40, s), QString());
            QCOMPARE(Restore_Stay(otherSession(), s), QString());
        }
        // Uses number 9001, the same as this desk's entry in load(), under a different account
        // name, so the two saves collide on the number alone.
        if (act == "temporary account")
            QVERIFY(Save_Temp_Account(otherSession(), {"9001", "حساب المؤتمر", "", "", 0}, [] {
                        return 3;
                    }).saved);
    }

    // ---- this desk: the save's entry loaded as its window shows the stay;
    // the save itself gives the message its window tells (empty: saved).

    std::function<QString()> load(const QString& save) {
        // The closures below keep a reference to this session, which lives as long as `mf`, but
        // copy ids and entries by value. What they hold is thus frozen at loading time and goes
        // stale when the other desk acts.
        Session& s = MF->session;
        if (save == "guest leaving") {
            // The window is shared because the returned closure must keep it open until the save,
            // and a std::function needs a copyable closure.
            auto w = std::make_shared<TCh_Status>(s);
            w->E1->setText("201");
            w->B1Click();
            w->ChooseGuest(1);  // listed by registration: سالم, منى
            // An empty function tells the test that the window did not show the expected guest;
            // its QVERIFY(saveNow) then fails instead of saving for the wrong one.
            if (w->GuestID != mona) return {};
            return [this, w] {
                boxes.clear();
                w->B2Click();
                // B2Click hands back no message, so the boxes it told stand in for one. Joining
                // them makes an unexpected second box fail the comparison.
                return boxes.join("|");
            };
        }
        if (save == "main guest")
            return [id = mona] { return MakeMainGuest(MF->MyConnection1, id, "201").message; };
        if (save == "room change")
            return [&s, pf = pf201] {
                return ChangeStayRoom(s, "201", "204", pf, "طلب النزيل", false).message;
            };
        if (save == "service limit")
            return [&s, pf = pf201] {
                return Add_Invoice_Limit(s, 0, 2, Money::parse("15"), 40, "المطعم", "201", pf);
            };
        // The pane tells nothing of a removal: it shows its list anew.
        if (save == "limit removal") {
            // The limit's serial is read now, as the pane's list would hold it, and not at the
            // moment of saving, when the check-out has already happened.
            const int sn = rows("SELECT sn FROM forbiddensrvs WHERE InvoiceNo=40").value(0).toInt();
            // The outcome is turned into text: "removed" if the limit was deleted, empty if
            // refused. Without this the "told" column could not tell the two apart.
            return [&s, sn, pf = pf201] {
                return Delete_Invoice_Limit(s, sn, "غسيل", "201", pf) ? "removed" : "";
            };
        }
        if (save == "receipt") {
            // The number is given by hand with `automatic` off. The entry is copied into the
            // closure, so it still names room 201 and its folio after the other desk has checked
            // the stay out.
            ReceiptEntry e;
            e.number = "0000009";
            e.automatic = false;
            e.roomText = e.rmNo = "201";
            e.pf = pf201;
            e.payer = "سالم";
            e.amount = "5";
            e.description = "مدفـــوع تحت الحسـاب";
            e.descriptionIndex = 1;
            e.paymentIndex = 0;
            e.invoiceNo = 40;
            return [&s, e] { return Save_Receipt(s, e, [] { return 2; }).message; };
        }
        if (save == "undo") {
            // The checks must pass at this point, or the row would prove nothing about a later
            // change. The closure then calls only Restore_Stay, which has to notice by itself that
            // the stay was restored or the room let.
            UndoStay shown;
            if (!Undo_Checks(s, 40, shown).isEmpty()) return {};
            return [&s, shown] { return Restore_Stay(s, shown); };
        }
        if (save == "temporary account")
            return [&s] {
                return Save_Temp_Account(s, {"9001", "حساب الوفد", "", "", 0}, [] { return 2; })
                    .message;
            };
        if (save == "suspension") {
            auto w = std::make_shared<TBlockAcc>(s, nullptr);
            w->EE1->setText("201");
            w->AccountExit();
            // Makes sure the window really loaded this folio before the other desk changes it;
            // otherwise the refusal could come from an account never shown.
            if (w->E4->text() != QString::number(pf201)) return {};
            return [this, w] {
                boxes.clear();
                w->B2Click();
                // Only the first box is compared here; with none told, value(0) gives an empty
                // text.
                return boxes.value(0);
            };
        }
        // An unknown save name ends as a failed QVERIFY(saveNow) in the test.
        return {};
    }

  private slots:
    // One main window serves all data rows; init() gives each row its database, connections and
    // stays anew.
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() {
        check = OpenFolioDesk(desk);
        other = TestDb::connect(desk.dbName);
        // LIKE copies the structure without rows, giving the other desk empty work tables.
        // otherFolio() names TempPC2, so these must exist before any check-out.
        exec("CREATE TABLE TempPC2 LIKE temppc1");
        exec("CREATE TABLE MasterTempPC2 LIKE mastertemppc1");
        exec("UPDATE naflag SET NAF=0");
        MF->HotelReceiptNo = 1;
        boxes.clear();
        // Questions are answered Yes so that a save runs on to its own decision; other boxes are
        // kept in `boxes`. The handler serves both desks, hence the clearing before this desk
        // saves.
        Messages::setHandler([this](const MessageRecord& m) {
            if (m.buttons == MsgButtons::YesNo) return MsgResult::Yes;
            boxes << m.text;
            return MsgResult::Ok;
        });
        forms = std::make_unique<FormRecorder>();
        forms->handler = [](QDialog& d) { return AnswerPassword(d); };
        putStays();
    }

    void cleanup() {
        forms.reset();
        // The handler captures `this`, so it must not outlast the test object.
        Messages::setHandler({});
        other.reset();
        Clock::setFixed({});
    }

    // An empty "told" is also what most saves give on success. In such rows the unchanged snapshot
    // is what proves that nothing was saved.
    void refusedWhenChangedMeanwhile_data() {
        QTest::addColumn<QString>("before");  // the other desk, before this desk shows the stay
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("other");  // the other desk, while this desk shows it
        QTest::addColumn<QString>("told");
        QTest::newRow("guest leaving: the stay checked out") << ""
                                                             << "guest leaving"
                                                             << "check-out" << kNoGuests;
        QTest::newRow("guest leaving: the stay moved to another room")
            << ""
            << "guest leaving"
            << "room change" << kNoGuests;
        // A guest gone already is passed over without a box; the list shows who is left.
        QTest::newRow("guest leaving: the guest left at the other desk") << ""
                                                                         << "guest leaving"
                                                                         << "guest leaves"
                                                                         << "";
        QTest::newRow("main guest: the stay checked out") << ""
                                                          << "main guest"
                                                          << "check-out" << kVacant;
        QTest::newRow("main guest: the stay moved to another room") << ""
                                                                    << "main guest"
                                                                    << "room change" << kVacant;
        QTest::newRow("main guest: the chosen guest left") << ""
                                                           << "main guest"
                                                           << "guest leaves" << kGuestsChanged;
        QTest::newRow("room change: the stay checked out") << ""
                                                           << "room change"
                                                           << "check-out" << kFromVacant;
        QTest::newRow("room change: the stay moved to another room")
            << ""
            << "room change"
            << "room change" << kFromVacant;
        QTest::newRow("room change: the room taken let meanwhile")
            << ""
            << "room change"
            << "neighbour into 204" << kToTaken;
        QTest::newRow("service limit: the stay checked out") << ""
                                                             << "service limit"
                                                             << "check-out" << kVacant;
        QTest::newRow("service limit: the stay moved to another room") << ""
                                                                       << "service limit"
                                                                       << "room change" << kVacant;
        QTest::newRow("limit removal: the stay checked out") << ""
                                                             << "limit removal"
                                                             << "check-out"
                                                             << "";
        QTest::newRow("suspension: the stay checked out") << ""
                                                          << "suspension"
                                                          << "check-out" << kShowAccount;
        QTest::newRow("suspension: the stay moved to another room")
            << ""
            << "suspension"
            << "room change" << kShowAccount;
        QTest::newRow("receipt: the stay checked out") << ""
                                                       << "receipt"
                                                       << "check-out" << kVacant;
        // The check-out beforehand gives both desks a departed invoice 40 to restore. The other
        // desk's undo then leaves no departed invoice for this one.
        QTest::newRow("undo: restored at the other desk first") << "check-out"
                                                                << "undo"
                                                                << "undo" << kNoDeparted;
        QTest::newRow("undo: the room let again") << "check-out"
                                                  << "undo"
                                                  << "neighbour into 201" << kRoomLet;
        QTest::newRow("temporary account: the number opened at the other desk")
            << ""
            << "temporary account"
            << "temporary account" << kNumberUsed;
    }

    void refusedWhenChangedMeanwhile() {
        QFETCH(QString, before);
        QFETCH(QString, save);
        // Within this slot `other` is the name of the act and hides the connection member of the
        // same name.
        QFETCH(QString, other);
        otherAct(before);
        // A failed check inside otherAct() returns only from there; without this the test would go
        // on with a stay in the wrong state.
        if (QTest::currentTestFailed()) return;
        const std::function<QString()> saveNow = load(save);
        QVERIFY(saveNow);
        otherAct(other);
        if (QTest::currentTestFailed()) return;
        // Taken after the other desk's act, so any difference found later comes from this desk's
        // save alone.
        const QByteArray meanwhile = snapshot();
        boxes.clear();

        const QString told = saveNow();
        QCOMPARE(snapshot(), meanwhile);
        QTEST(told, "told");
        // A refusal must also end its transaction; one left open would carry over into the next
        // save on this connection.
        QVERIFY(!db::Transaction::active(MF->MyConnection1));
        // Asked on `check`, a connection that took no part in the saves: IS_FREE_LOCK gives 1 only
        // if no connection holds the lock, so one still held by either desk would show as 0.
        QCOMPARE(rows("SELECT IS_FREE_LOCK('" +
                      Numbering::LockName(*check, Numbering::Series::Folio) + "')"),
                 QStringList{"1"});
    }
};

PMS_TEST_MAIN(StaleSavesTest)
#include "stale_saves_test.moc"
