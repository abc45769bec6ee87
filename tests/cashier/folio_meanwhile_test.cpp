// Two workstations on one folio. This desk's folio window shows a stay;
// another desk, on a connection of its own and through the program's own
// saves, then changes the stay's lines or its payer; then this desk saves
// something that settles or moves an amount computed from what its window
// showed, or posts a line for the payer shown. The save
// reads the folio again under the front office lock and refuses, writing
// nothing; the refusal is told once the lock is free, and the window shows
// the folio anew. Room 202's stay is the neighbour that must come out
// untouched. Business date 10/03/2025, clock 10/03/2025 11:00.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <thread>
#include <tuple>
#include <utility>

#include "FolioDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/CheckOut.h"
#include "cashier/Folio.h"
#include "cashier/FolioCommands.h"
#include "cashier/FolioTransfer.h"
#include "cashier/ReceiptSave.h"
#include "cashier/TExitFormNew.h"
#include "cashier/TTransfer_Form.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "core/TMF.h"
#include "core/TPasswordDlg.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "reception/CheckInSave.h"
#include "reception/GuestDataSave.h"
#include "reports/RevenueStatement.h"

namespace {

const QDate kBusiness = DemoDesk::kBusinessDay;
const QStringList kTables = {"tenantd",    "trans",           "newdaily",  "transnewdaily",
                             "invdetails", "transinvdetails", "portfolio", "status",
                             "movement",   "forbiddensrvs",   "traceop",   "invno",
                             "receipt",    "paidout",         "vouchers"};
const QString kChanged = "تغير حساب النزيل من محطة أخرى بعد عرضه، يرجى مراجعته بعد عرضه من جديد";
const QString kCollect = "الرجاء تحصيل المبلغ المستحق من الزبون";
const QString kGiveBack = "الرجاء ترجيع  المبلغ المستحق للزبون";
const QString kVacant = "هذا الغرفة  شاغرة";
const QString kEarlierDay = "لا يمكن حذف اي عملية بتاريخ سابق";
const QString kAuditText =
    "لا يمكنك اجراء هذه العملية الآن، يرجي الانتظار حتى ينتهي المراجع الليلي";
const QString kOasis = "شركة الواحة للخدمات النفطية";  // party 1, 10% discount
const QString kTwoAccounts =
    "نزلاء هذه الغرفة على حساب أكثر من جهة، يرجى تصحيح حساب النزيل من شاشة بيانات النزيل ثم "
    "عرض الحساب من جديد";

}  // namespace

class FolioMeanwhileTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    std::unique_ptr<db::Connection> check, other;
    // The other desk's session: this desk's, on the other connection.
    Session otherSession_;
    Session& otherSession() {
        otherSession_ = MF->session;
        otherSession_.connection = other.get();
        return otherSession_;
    }
    DeskState otherDesk() { return FolioDesk(otherSession(), MF->NewMainOperatorID); }
    std::unique_ptr<FormRecorder> forms;
    QStringList boxes;                 // the texts of the boxes told, questions left out
    QStringList heldBoxes;             // boxes shown while this desk held a transaction
    QStringList questions;             // the questions this desk was asked
    std::function<void()> onQuestion;  // the other desk, while this desk is asked
    int pf201 = 0, pf202 = 0;
    // The other desk's revenue statement being posted: committed from here.
    std::jthread posting;

    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }
    void exec(const QString& sql) { check->ExecSQL(sql); }
    QByteArray snapshot() { return TestDb::snapshot(desk.dbName, kTables); }

    int stay(const QString& room, int invoice, int agency, const QString& guest) {
        return PutInHouse(*check, room, invoice, agency, {guest});
    }
    void line(int pf, const QString& room, int inv, int code, const QString& debit,
              const QString& credit, int doc) {
        PutLine(*check, pf, room, inv, code, debit, credit, doc, kBusiness);
    }

    // ---- the other desk: its own connection, scratch tables and saves

    Folio otherFolio(const QString& room, int pf) {
        Folio f = Load_Folio(otherSession(), "`TempPC2`", pf, room);
        f.RmNo = room;
        return f;
    }
    void otherCharge(const QString& amount) {
        const Folio f = otherFolio("201", pf201);
        PostingEntry e{"2", "المطعم", "7", amount, "201", f.invoiceBox, QString::number(pf201)};
        QVERIFY(Post_Direct(otherDesk(), f, e).done);
    }
    void otherReceipt(const QString& amount) {
        ReceiptEntry e;
        e.number = "0000009";
        e.automatic = false;
        e.roomText = e.rmNo = "201";
        e.pf = pf201;
        e.payer = "سالم";
        e.amount = amount;
        e.description = "مدفـــوع تحت الحسـاب";
        e.descriptionIndex = 1;
        e.paymentIndex = 0;
        e.invoiceNo = 40;
        QVERIFY(Save_Receipt(otherSession(), e, [] { return 2; }).saved);
    }
    // The guest-data save of the other desk gives the stay another payer.
    void otherPayer(int agency, const QString& name) {
        const int id =
            rows(QString("SELECT ID FROM tenantd WHERE PF=%1").arg(pf201)).value(0).toInt();
        exec(QString("UPDATE tenantd SET BD='01/05/1980' WHERE ID=%1").arg(id));
        const LoadedGuest g = LoadGuest(*other, id);
        QVERIFY(g.found);
        GuestData now = g.data;
        now.agencyId = QString::number(agency);
        now.agencyName = name;
        const GuestSaveResult r =
            SaveGuest(otherSession(), id, "201", g.data, now, [] { return 3; });
        QVERIFY2(r.saved, qPrintable(r.message));
    }
    void otherAct(const QString& act) {
        if (act == "moved to cash") otherPayer(0, "نقدي");
        if (act == "moved to a company") otherPayer(1, kOasis);
        if (act == "charged and moved to a company") {
            otherCharge("5");
            otherPayer(1, kOasis);
        }
        if (act == "discount raised")
            other->ExecSQL("UPDATE agency_info SET DISCOUNT=20 WHERE ID=1");
        if (act == "charge") otherCharge("5");
        if (act == "charge and its payment") {
            otherCharge("5");
            otherReceipt("5");
        }
        if (act == "receipt") otherReceipt("110");
        if (act == "rent")
            Post_Daily_Line(otherSession(), 1, "201", pf201, 0, 40, 2, 0, Money::parse("100"),
                            kBusiness);
        if (act == "check-out") {
            const Folio f = otherFolio("201", pf201);
            FolioBoxes b{"201", f.invoiceBox,           QString::number(pf201),
                         "0",   MoneyText(f.DebitSide), MoneyText(f.CreditSide),
                         2};
            QVERIFY(Room_Check_Out(otherDesk(), f, b).done);
        }
        if (act == "transfer") {
            const Folio f = otherFolio("201", pf201);
            TransferRequest r{"201",
                              "000040",
                              "202",
                              "000041",
                              "علي",
                              Money::parse("110"),
                              Money::parse("-110"),
                              f.shownLines};
            QVERIFY(Transfer_Balance(otherDesk(), r).done);
        }
        if (act == "delete") {
            const Folio f = otherFolio("201", pf201);
            const int sn =
                rows(QString("SELECT Sn FROM newdaily WHERE ServCode=2 AND PF=%1").arg(pf201))
                    .value(0)
                    .toInt();
            FolioLine l{sn, 2, kBusiness, "المطعم", "5", "10.000", "0.000"};
            QVERIFY(Delete_Folio_Line(otherDesk(), f, l, "201").done);
        }
        if (act == "receipt deleted") {
            const Folio f = otherFolio("201", pf201);
            const int sn =
                rows(QString("SELECT Sn FROM newdaily WHERE ServCode=52 AND PF=%1").arg(pf201))
                    .value(0)
                    .toInt();
            FolioLine l{sn, 52, kBusiness, "دفعة على الحساب", "3", "0.000", "110.000"};
            QVERIFY(Delete_Folio_Line(otherDesk(), f, l, "201").done);
        }
        // A companion joins the stay at the other desk: the night's rent
        // is re-priced for two persons (130.000 instead of 100.000).
        if (act == "companion's check-in") {
            CheckInEntry e;
            e.room = "201";
            e.guestName = "هدى سالم";
            e.nationId = "1";
            e.arrival = kBusiness;
            e.departure = kBusiness.addDays(2);
            e.guestType = 0;
            e.guestTypeText = "نزلاء";
            e.agencyId = "0";
            e.agencyName = "نقدي";
            e.agencyNameListed = true;
            e.shownInvoiceNo = 40;
            const CheckInResult r = Check_In_Guest(otherSession(), e);
            QVERIFY2(r.saved, qPrintable(r.message));
            QCOMPARE(rows(QString("SELECT Debit FROM newdaily WHERE PF=%1 AND ServCode=1 AND "
                                  "CheckedOut=0")
                              .arg(pf201)),
                     QStringList{"130.000"});
        }
        if (act == "statement posted") {
            namespace rs = RevenueStatement;
            const rs::Prepared p = rs::Prepare(*other, rs::Variant::Vintaro, kBusiness);
            QCOMPARE(int(p.outcome), int(rs::Prepared::Outcome::Prepared));
            QCOMPARE(int(rs::WritePost(*other, rs::Variant::Vintaro, p.row)),
                     int(rs::PostOutcome::Posted));
        }
        // The day's statement being posted at the other desk as this desk
        // deletes: its row written, committed only once this desk waits
        // for it (or after five seconds, when this desk never does).
        if (act == "statement being posted") {
            other->ExecSQL("START TRANSACTION");
            other->ExecSQL("INSERT INTO dailystatementnew (XDate) VALUES ('2025-03-10')");
            posting = std::jthread([this, watch = TestDb::connect(desk.dbName)] {
                const QString waiting =
                    "SELECT COUNT(*) FROM information_schema.INNODB_TRX t JOIN "
                    "information_schema.PROCESSLIST p ON p.ID=t.trx_mysql_thread_id WHERE "
                    "t.trx_state='LOCK WAIT' AND p.DB=DATABASE()";
                // The server renews its list of transactions only when it was
                // not read for a tenth of a second.
                for (int i = 0; i < 25 && TestDb::rows(*watch, waiting).value(0) == "0"; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                other->ExecSQL("COMMIT");
            });
        }
        if (act == "night audit started") NightAuditor_On(*other);
        if (act == "split") {
            const Folio f = otherFolio("201", pf201);
            other->ExecSQL(
                QString("INSERT INTO MasterTempPC2 (sn, AccNo, Clasify, EClasify, Docno, "
                        "xdate, Credit, debit) SELECT Sn, ServCode, 'المطعم', "
                        "'Restaurant', DocNo, XDate, Credit, Debit FROM newdaily WHERE "
                        "ServCode=2 AND PF=%1")
                    .arg(pf201));
            QVERIFY(Make_Services_Invoice(otherDesk(), f, "`MasterTempPC2`", "000040").done);
        }
    }

    // The password dialog answered, and a transfer window asked for sent to
    // room 202.
    void answerTransferTo202() {
        forms->handler = [](QDialog& d) {
            if (auto* t = qobject_cast<TTransfer_Form*>(&d)) {
                t->E3->setText("202");
                t->E3Exit();
                t->B1Click();
                return int(QDialog::Rejected);
            }
            return AnswerPassword(d);
        };
    }

    // ---- this desk: what it does before the other desk acts, and the save

    void prepare(TExitFormNew& w, const QString& save) {
        if (save == "posting") {
            w.CCB1->setEditText("2");
            w.CodeBoxLeft();
            w.Edit4->setText("7");
            w.Edit6->setText("5");
        }
        if (save == "percentage") {
            w.CCB1->setEditText("53");
            w.CCB2->setEditText("تخفيض");
            w.Edit4->setText("0");
            w.Edit6->setText("10");
        }
        if (save == "services invoice") {
            w.CheckBox1Click();
            chooseLine(w, "2");
            w.DBGrid1DblClick();
        }
    }
    void press(TExitFormNew& w, const QString& save) {
        if (save == "room check-out") w.B4Click();
        if (save == "invoice check-out") w.B9Click();
        if (save == "transfer") w.B7Click();
        if (save == "percentage") w.SpeedButton3Click();
        if (save == "posting") w.BB2Click();
        if (save == "services invoice") w.sBitBtn4Click();
    }

    // Room 201's stay: the night's rent, a charge and the cash receipt that
    // paid both (its receipt row too), beside the neighbour's rows of every kind.
    void paidStay201() {
        pf201 = stay("201", 40, 0, "سالم");
        line(pf201, "201", 40, 1, "100.000", "0", 0);
        line(pf201, "201", 40, 2, "10.000", "0", 5);
        line(pf201, "201", 40, 52, "0", "110.000", 3);
        exec(QString("INSERT INTO receipt (ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, "
                     "MoneyType, Description, Invoce_No, ShiftNo, OpID, PF) VALUES (3, 110, "
                     "'2025-03-10', '09:00:00', '201', 'سالم', 0, 'دفعة على الحساب', 40, 4, 1, "
                     "%1)")
                 .arg(pf201));
        PutEveryKindOfRow(*check, pf201, pf202);
    }
    // Room 201's folio on this desk's window, confirmed by the desk's operator.
    static void show201(TExitFormNew& w) {
        w.confirmedOperatorId = MF->NewMainOperatorID;
        w.FormActivate();
        w.edtRoomNo->setText("201");
        w.RoomEnter();
    }
    // The folio's line of service `code` made current; false when none is shown.
    bool chooseLine(TExitFormNew& w, const QString& code) {
        const QStringList order = rows("SELECT AccNo FROM temppc1 ORDER BY XDATE, XTIME, Sn");
        if (!order.contains(code)) return false;
        w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(order.indexOf(code), 0));
        return true;
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() {
        check = OpenFolioDesk(desk);
        other = TestDb::connect(desk.dbName);
        exec("CREATE TABLE TempPC2 LIKE temppc1");
        exec("CREATE TABLE MasterTempPC2 LIKE mastertemppc1");
        exec("UPDATE naflag SET NAF=0");
        MF->HotelReceiptNo = 1;
        MF->CanMakeDiscount = true;
        boxes.clear();
        heldBoxes.clear();
        questions.clear();
        // Questions are answered Yes; the other boxes are what a desk is told.
        Messages::setHandler([this](const MessageRecord& m) {
            if (db::Transaction::active(MF->MyConnection1)) heldBoxes << m.text;
            if (m.buttons == MsgButtons::YesNo) {
                questions << m.text;
                if (onQuestion) std::exchange(onQuestion, {})();
                return MsgResult::Yes;
            }
            boxes << m.text;
            return MsgResult::Ok;
        });
        forms = std::make_unique<FormRecorder>();
        pf202 = stay("202", 41, 0, "علي");
        line(pf202, "202", 41, 1, "50.000", "0", 0);
        line(pf202, "202", 41, 52, "0", "20.000", 2);
    }

    void cleanup() {
        onQuestion = {};
        posting = {};
        MF->GenCanDeleteRate = false;
        forms.reset();
        Messages::setHandler({});
        other.reset();
        Clock::setFixed({});
    }

    // With nobody else on the folio the saves go ahead: the lines the window
    // showed are the lines read again.
    void unchangedFolioIsSaved_data() {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QStringList>("written");  // new ledger and detail rows, all but Sn
        QTest::addColumn<QStringList>("told");
        QTest::newRow("percentage of the rent shown")
            << "110.000"
            << "percentage"
            << QStringList{"NewDaily|PF201|40|201|53|5|10/03/2025|11:00:00|0|0|2|0.000|10.000|0|",
                           "InvDetails|0|201|تخفيض|تسجيل مباشر  تخفيض|1|10.000|10.000|10/03/2025|"
                           "11:00:00|5|PF201|40|0|0"}
            << QStringList{};
        QTest::newRow("transfer of the balance shown")
            << "0"
            << "transfer"
            << QStringList{"NewDaily|PF202|41|202|55|5|10/03/2025|11:00:00|40|0|2|110.000|0.000|0|",
                           "NewDaily|PF201|40|201|54|5|10/03/2025|11:00:00|41|0|2|0.000|110.000|0|"}
            << QStringList{"تمت عملية نقل القيمة"};
    }

    void unchangedFolioIsSaved() {
        QFETCH(QString, paid);
        QFETCH(QString, save);
        QFETCH(QStringList, written);
        pf201 = stay("201", 40, 0, "سالم");
        line(pf201, "201", 40, 1, "100.000", "0", 0);
        line(pf201, "201", 40, 2, "10.000", "0", 5);
        if (paid != "0") line(pf201, "201", 40, 52, "0", paid, 3);
        const QString lastLine = rows("SELECT MAX(Sn) FROM newdaily").value(0);
        forms->handler = [](QDialog& d) {
            if (auto* t = qobject_cast<TTransfer_Form*>(&d)) {
                t->E3->setText("202");
                t->E3Exit();
                t->B1Click();
            }
            return int(QDialog::Rejected);
        };
        TExitFormNew w(MF->session);
        show201(w);  // the desk confirmed its folio
        prepare(w, save);
        boxes.clear();
        press(w, save);

        QTEST(boxes, "told");
        QCOMPARE(heldBoxes, QStringList{});
        QCOMPARE(rows("SELECT 'NewDaily', PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, "
                      "DocNo, CheckedOut, OpID, Debit, Credit, AgencyID, Total FROM newdaily "
                      "WHERE Sn>" +
                      lastLine + " ORDER BY Sn") +
                     rows("SELECT 'InvDetails', DocNo, ROOM, Catagory, SERVICE, Qty, Price, "
                          "Total, XDate, XTime, ShiftNo, PF, Invoce_No, Code, Servcode FROM "
                          "invdetails ORDER BY Sn"),
                 written.replaceInStrings("PF201", QString::number(pf201))
                     .replaceInStrings("PF202", QString::number(pf202)));
    }

    // The night audit closes the business day at another desk after this
    // desk showed the folio: the save goes ahead and dates what it writes on
    // the new business day (the company's movement and lines, the transfer's
    // lines), and the desk works on that day from then on. The neighbour's
    // rows stay as they were.
    void dayClosedMeanwhile_data() {
        QTest::addColumn<int>("agency");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QStringList>("written");   // new ledger rows, all but Sn
        QTest::addColumn<QStringList>("movement");  // the movement rows, all but Sn
        QTest::newRow("room check-out, company")
            << 3 << "room check-out"
            << QStringList{"PF201|40|201|50|5|11/03/2025|11:00:00|0|1|2|0.000|110.000|3|"}
            << QStringList{
                   "3|سالم|201|PF201|11/03/2025|000040|0.000|110.000|-110.000|"
                   "000005|"};
        // the operator who confirmed with the password (1) posts it
        QTest::newRow("invoice check-out, company")
            << 3 << "invoice check-out"
            << QStringList{"PF201|40|201|50|5|11/03/2025|11:00:00|0|1|1|0.000|110.000|3|"}
            << QStringList{
                   "3|سالم|201|PF201|11/03/2025|000040|0.000|110.000|-110.000|"
                   "000005|"};
        QTest::newRow("transfer")
            << 0 << "transfer"
            << QStringList{"PF202|41|202|55|5|11/03/2025|11:00:00|40|0|2|110.000|0.000|0|",
                           "PF201|40|201|54|5|11/03/2025|11:00:00|41|0|2|0.000|110.000|0|"}
            << QStringList{};
    }
    void dayClosedMeanwhile() {
        QFETCH(int, agency);
        QFETCH(QString, save);
        QFETCH(QStringList, written);
        QFETCH(QStringList, movement);
        pf201 = stay("201", 40, agency, "سالم");
        line(pf201, "201", 40, 1, "100.000", "0", 0);
        line(pf201, "201", 40, 2, "10.000", "0", 5);
        PutLine(*check, pf202, "202", 41, 3, "8.000", "0", 11, kBusiness);
        exec(QString("UPDATE newdaily SET CheckedOut=2 WHERE PF=%1 AND ServCode=3").arg(pf202));
        const QString lastLine = rows("SELECT MAX(Sn) FROM newdaily").value(0);
        const QString neighbour =
            QString("SELECT * FROM newdaily WHERE PF=%1 ORDER BY Sn").arg(pf202);
        const QStringList neighbourBefore = rows(neighbour);
        answerTransferTo202();
        TExitFormNew w(MF->session);
        show201(w);
        w.RGPrint->setCurrentIndex(2);

        other->ExecSQL("INSERT INTO dailystatementnew (XDate) VALUES ('2025-03-10')");
        boxes.clear();
        press(w, save);

        QCOMPARE(MF->session.businessDate.date(), kBusiness.addDays(1));
        const QString pfs[] = {QString::number(pf201), QString::number(pf202)};
        QCOMPARE(rows("SELECT PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
                      "CheckedOut, OpID, Debit, Credit, AgencyID, Total FROM newdaily WHERE Sn>" +
                      lastLine + " ORDER BY Sn"),
                 written.replaceInStrings("PF201", pfs[0]).replaceInStrings("PF202", pfs[1]));
        QCOMPARE(rows("SELECT AgencyID, Name, RoomNo, PF, XDate, DocNo, Credit, Debit, Balance, "
                      "ShiftNo, GroupName FROM movement ORDER BY Sn"),
                 movement.replaceInStrings("PF201", pfs[0]));
        if (save != "transfer")
            QCOMPARE(rows("SELECT DISTINCT XDate FROM transnewdaily WHERE ServCode IN (50, 53)"),
                     QStringList{"11/03/2025"});
        QStringList neighbourNow = rows(neighbour);
        if (save == "transfer") neighbourNow.removeLast();  // its transfer line, checked above
        QCOMPARE(neighbourNow, neighbourBefore);
    }

    void refusedWhenChangedMeanwhile_data() {
        QTest::addColumn<int>("agency");
        QTest::addColumn<QString>("paid");   // the receipt on the folio when shown
        QTest::addColumn<QString>("other");  // what the other desk does meanwhile
        QTest::addColumn<QString>("save");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("shownAfter");  // debit|credit of the window afterwards
        QTest::newRow("room check-out, cash: a charge from the other desk")
            << 0 << "110.000"
            << "charge"
            << "room check-out" << QStringList{kCollect} << "115.000|110.000";
        QTest::newRow("room check-out, cash: both desks take the amount due")
            << 0 << "110.000"
            << "receipt"
            << "room check-out" << QStringList{kGiveBack} << "110.000|220.000";
        QTest::newRow("room check-out, cash: a charge and its payment")
            << 0 << "110.000"
            << "charge and its payment"
            << "room check-out" << QStringList{kChanged} << "115.000|115.000";
        QTest::newRow("room check-out, company: a charge from the other desk")
            << 3 << "0"
            << "charge"
            << "room check-out" << QStringList{kChanged} << "115.000|115.000";
        QTest::newRow("room check-out: the other desk checked the stay out")
            << 0 << "110.000"
            << "check-out"
            << "room check-out" << QStringList{kVacant} << "110.000|110.000";
        QTest::newRow("invoice check-out, cash: a charge from the other desk")
            << 0 << "110.000"
            << "charge"
            << "invoice check-out" << QStringList{kCollect} << "115.000|110.000";
        QTest::newRow("invoice check-out, company: a payment from the other desk")
            << 3 << "0"
            << "receipt"
            << "invoice check-out" << QStringList{kChanged} << "110.000|110.000";
        QTest::newRow("invoice check-out: the other desk checked the stay out")
            << 0 << "110.000"
            << "check-out"
            << "invoice check-out" << QStringList{kVacant} << "110.000|110.000";
        QTest::newRow("transfer: a charge from the other desk")
            << 0 << "0"
            << "charge"
            << "transfer" << QStringList{kChanged} << "115.000|0.000";
        QTest::newRow("transfer: both desks move the balance")
            << 0 << "0"
            << "transfer"
            << "transfer" << QStringList{kChanged} << "110.000|110.000";
        QTest::newRow("percentage: another night's rent from the other desk")
            << 0 << "110.000"
            << "rent"
            << "percentage" << QStringList{kChanged} << "210.000|110.000";
        QTest::newRow("services invoice: the chosen line deleted by the other desk")
            << 0 << "110.000"
            << "delete"
            << "services invoice" << QStringList{kChanged} << "100.000|110.000";
        QTest::newRow("services invoice: both desks split the line off")
            << 0 << "110.000"
            << "split"
            << "services invoice" << QStringList{kChanged} << "100.000|110.000";
        // The payer decides how the folio is settled (a company's current
        // account and discount, or cash that must net to zero) and is written
        // on every line: a save goes ahead only for the payer shown.
        QTest::newRow("room check-out, company: the other desk moved the stay to cash")
            << 3 << "0"
            << "moved to cash"
            << "room check-out" << QStringList{kChanged} << "110.000|0.000";
        QTest::newRow("invoice check-out, company: the other desk moved the stay to cash")
            << 3 << "0"
            << "moved to cash"
            << "invoice check-out" << QStringList{kChanged} << "110.000|0.000";
        QTest::newRow("room check-out, cash: the other desk moved the stay to a company")
            << 0 << "110.000"
            << "moved to a company"
            << "room check-out" << QStringList{kChanged} << "110.000|120.000";
        // The payer speaks before a cash folio's totals.
        QTest::newRow("room check-out, cash: charged and moved to a company meanwhile")
            << 0 << "110.000"
            << "charged and moved to a company"
            << "room check-out" << QStringList{kChanged} << "115.000|120.000";
        QTest::newRow("invoice check-out, cash: the other desk moved the stay to a company")
            << 0 << "110.000"
            << "moved to a company"
            << "invoice check-out" << QStringList{kChanged} << "110.000|120.000";
        QTest::newRow("room check-out, company: its discount raised meanwhile")
            << 1 << "0"
            << "discount raised"
            << "room check-out" << QStringList{kChanged} << "110.000|110.000";
        QTest::newRow("transfer: the other desk moved the stay to cash")
            << 1 << "150.000"
            << "moved to cash"
            << "transfer" << QStringList{kChanged} << "110.000|150.000";
        QTest::newRow("percentage: the other desk moved the stay to a company")
            << 0 << "110.000"
            << "moved to a company"
            << "percentage" << QStringList{kChanged} << "110.000|120.000";
        QTest::newRow("posting: the other desk moved the stay to cash")
            << 3 << "0"
            << "moved to cash"
            << "posting" << QStringList{kChanged} << "110.000|0.000";
    }

    void refusedWhenChangedMeanwhile() {
        QFETCH(int, agency);
        QFETCH(QString, paid);
        QFETCH(QString, other);
        QFETCH(QString, save);
        pf201 = stay("201", 40, agency, "سالم");
        line(pf201, "201", 40, 1, "100.000", "0", 0);
        line(pf201, "201", 40, 2, "10.000", "0", 5);
        if (paid != "0") line(pf201, "201", 40, 52, "0", paid, 3);
        PutEveryKindOfRow(*check, pf201, pf202);
        answerTransferTo202();
        TExitFormNew w(MF->session);
        show201(w);  // the desk confirmed its folio
        w.RGPrint->setCurrentIndex(2);
        prepare(w, save);

        otherAct(other);
        if (QTest::currentTestFailed()) return;
        const QByteArray meanwhile = snapshot();
        boxes.clear();
        press(w, save);

        QTEST(boxes, "told");
        QCOMPARE(heldBoxes, QStringList{});
        QCOMPARE(snapshot(), meanwhile);
        QTEST(w.DebitTot->text() + "|" + w.CreditTot->text(), "shownAfter");
        QCOMPARE(w.edtRoomNo->text(), QString("201"));
    }

    // A line deleted from the folio this desk showed goes only while it is
    // still that open line of the stay in house: once the other desk has
    // checked the stay out, cancelled the line or split it off, the deletion
    // is refused and writes nothing (the receipt of the line stays too).
    void deletionRefusedWhenChangedMeanwhile_data() {
        QTest::addColumn<QString>("line");   // the line this desk deletes: its code
        QTest::addColumn<QString>("other");  // what the other desk does meanwhile
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("shownAfter");  // debit|credit of the window afterwards
        QTest::newRow("the receipt, the stay checked out")
            << "52"
            << "check-out" << QStringList{kVacant} << "110.000|110.000";
        QTest::newRow("a charge, the stay checked out")
            << "2"
            << "check-out" << QStringList{kVacant} << "110.000|110.000";
        QTest::newRow("the receipt, deleted by the other desk")
            << "52"
            << "receipt deleted" << QStringList{kChanged} << "110.000|0.000";
        QTest::newRow("a charge, deleted by the other desk")
            << "2"
            << "delete" << QStringList{kChanged} << "100.000|110.000";
        QTest::newRow("a charge, split off by the other desk")
            << "2"
            << "split" << QStringList{kChanged} << "100.000|110.000";
        // The line still open, its amount changed: the deletion compares
        // the amounts shown too.
        QTest::newRow("the night's rent, re-priced by a companion's check-in")
            << "1"
            << "companion's check-in" << QStringList{kChanged} << "140.000|110.000";
    }

    void deletionRefusedWhenChangedMeanwhile() {
        QFETCH(QString, line);
        QFETCH(QString, other);
        MF->GenCanDeleteRate = true;  // a desk allowed to delete the rent
        paidStay201();
        TExitFormNew w(MF->session);
        show201(w);
        QVERIFY(chooseLine(w, line));

        otherAct(other);
        if (QTest::currentTestFailed()) return;
        const QByteArray meanwhile = snapshot();
        boxes.clear();
        w.N7Click();

        QTEST(boxes, "told");
        QCOMPARE(heldBoxes, QStringList{});
        QCOMPARE(snapshot(), meanwhile);
        QCOMPARE(rows("SELECT IS_FREE_LOCK('" +
                      Numbering::LockName(*check, Numbering::Series::Voucher) + "')"),
                 QStringList{"1"});
        QTEST(w.DebitTot->text() + "|" + w.CreditTot->text(), "shownAfter");
    }

    // Another desk closes the day of the line this desk deletes: it posts
    // the day's revenue statement or starts the night audit, after this desk
    // showed the folio or while it asks whether to delete. The deletion
    // reads the business day again under the lock and is refused as a line
    // of an earlier day, or as the postings are during the night audit;
    // nothing is written, the lock is free and the folio stays as shown.
    // The night audit running is refused before the question; a statement
    // posted is found only under the lock, after it.
    void deletionRefusedOnAClosedDay_data() {
        QTest::addColumn<QString>("line");     // the line this desk deletes: its code
        QTest::addColumn<QString>("other");    // what the other desk does
        QTest::addColumn<bool>("asked");       // while this desk is asked; else before it deletes
        QTest::addColumn<bool>("questioned");  // this desk asked whether to delete
        QTest::addColumn<QStringList>("told");
        QTest::newRow("a charge, the day's statement posted meanwhile")
            << "2"
            << "statement posted" << false << true << QStringList{kEarlierDay};
        QTest::newRow("the receipt, the day's statement posted while asked")
            << "52"
            << "statement posted" << true << true << QStringList{kEarlierDay};
        // Committed while the deletion reads the day again: a locking read
        // waits for it and sees it.
        QTest::newRow("a charge, the day's statement committed as the deletion reads the day")
            << "2"
            << "statement being posted" << true << true << QStringList{kEarlierDay};
        QTest::newRow("a charge, the night audit started meanwhile")
            << "2"
            << "night audit started" << false << false << QStringList{kAuditText};
        QTest::newRow("the receipt, the night audit started while asked")
            << "52"
            << "night audit started" << true << true << QStringList{kAuditText};
    }

    void deletionRefusedOnAClosedDay() {
        QFETCH(QString, line);
        QFETCH(QString, other);
        QFETCH(bool, asked);
        paidStay201();
        TExitFormNew w(MF->session);
        show201(w);
        QVERIFY(chooseLine(w, line));

        QByteArray meanwhile;
        auto act = [&] {
            otherAct(other);
            meanwhile = snapshot();
        };
        if (asked)
            onQuestion = act;
        else
            act();
        if (QTest::currentTestFailed()) return;
        boxes.clear();
        questions.clear();
        w.N7Click();
        posting = {};

        QVERIFY(!onQuestion);
        QFETCH(bool, questioned);
        QCOMPARE(questions.size(), questioned ? 1 : 0);
        QTEST(boxes, "told");
        QCOMPARE(heldBoxes, QStringList{});
        QCOMPARE(snapshot(), meanwhile);
        QCOMPARE(rows("SELECT IS_FREE_LOCK('" +
                      Numbering::LockName(*check, Numbering::Series::Voucher) + "')"),
                 QStringList{"1"});
        QCOMPARE(w.DebitTot->text() + "|" + w.CreditTot->text(), QString("110.000|110.000"));
    }

    // The night audit started at another desk while this desk is asked
    // whether to delete: the night auditor's own desk (level 9) deletes as
    // its postings post, any other level is refused as the postings are.
    void nightAuditStartedWhileAsked_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("a level-8 desk") << 8 << QStringList{kAuditText} << "110.000|110.000";
        QTest::newRow("the night auditor's desk") << 9 << QStringList{} << "100.000|110.000";
    }

    void nightAuditStartedWhileAsked() {
        QFETCH(int, level);
        MF->OperatorLevel = level;
        paidStay201();
        TExitFormNew w(MF->session);
        show201(w);
        QVERIFY(chooseLine(w, "2"));
        onQuestion = [&] { otherAct("night audit started"); };
        boxes.clear();
        w.N7Click();
        MF->OperatorLevel = 5;

        QVERIFY(!onQuestion);
        QTEST(boxes, "told");
        QTEST(w.DebitTot->text() + "|" + w.CreditTot->text(), "shownAfter");
        // the charge cancelled, or left open
        QCOMPARE(
            rows(QString("SELECT CheckedOut FROM newdaily WHERE PF=%1 AND ServCode=2").arg(pf201)),
            QStringList{level == 9 ? "2" : "0"});
    }

    // A stay whose guests are on two parties' accounts (older data): no desk
    // changed it, so every save that goes ahead only for the payer shown
    // tells what is wrong and where it is put right, not that another desk
    // changed the folio; nothing is written and the lock is free.
    void aStayOnTwoAccounts_data() {
        QTest::addColumn<int>("agency");     // the main guest's
        QTest::addColumn<int>("companion");  // the companion's
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("save");
        QTest::newRow("room check-out, cash main guest, a company's companion")
            << 0 << 3 << "110.000"
            << "room check-out";
        QTest::newRow("room check-out, a company's main guest, cash companion") << 3 << 0 << "0"
                                                                                << "room check-out";
        QTest::newRow("invoice check-out") << 0 << 3 << "110.000"
                                           << "invoice check-out";
        QTest::newRow("transfer") << 0 << 1 << "0"
                                  << "transfer";
        QTest::newRow("percentage") << 0 << 1 << "110.000"
                                    << "percentage";
        QTest::newRow("posting") << 3 << 0 << "0"
                                 << "posting";
    }

    void aStayOnTwoAccounts() {
        QFETCH(int, agency);
        QFETCH(int, companion);
        QFETCH(QString, paid);
        QFETCH(QString, save);
        pf201 = PutInHouse(*check, "201", 40, agency, {"سالم", "هدى"});
        exec(QString("UPDATE tenantd SET AgencyID=%1 WHERE TenantN='هدى'").arg(companion));
        line(pf201, "201", 40, 1, "100.000", "0", 0);
        line(pf201, "201", 40, 2, "10.000", "0", 5);
        if (paid != "0") line(pf201, "201", 40, 52, "0", paid, 3);
        PutEveryKindOfRow(*check, pf201, pf202);
        answerTransferTo202();
        TExitFormNew w(MF->session);
        show201(w);
        w.RGPrint->setCurrentIndex(2);
        prepare(w, save);
        const QByteArray before = snapshot();
        boxes.clear();
        press(w, save);

        QCOMPARE(boxes, QStringList{kTwoAccounts});
        QCOMPARE(heldBoxes, QStringList{});
        QCOMPARE(snapshot(), before);
        QCOMPARE(rows("SELECT IS_USED_LOCK('" +
                      Numbering::LockName(*check, Numbering::Series::Voucher) + "')"),
                 QStringList{""});
    }
};

PMS_TEST_MAIN(FolioMeanwhileTest)
#include "folio_meanwhile_test.moc"
