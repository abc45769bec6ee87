/*
 * Drives the guest folio window, and the commands behind it, on a demo hotel database and checks
 * what they show, write, log and refuse. A case builds its stays with plain SQL, opens the window,
 * displays a room, presses buttons or calls a command directly, and then reads the tables back.
 * init prepares the desk and makes the message and form recorders for each case, and cleanup
 * removes them and releases the clock. Many cases also build a neighbouring stay and compare its
 * rows before and after, which catches a statement that reaches past the displayed folio. Refusals
 * are told by their message text and, where nothing may be written, by a snapshot of the tables.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "FolioDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/CashierDb.h"
#include "cashier/CheckOut.h"
#include "cashier/FolioCommands.h"
#include "cashier/FolioInvoices.h"
#include "cashier/ReceiptNumbers.h"
#include "cashier/TExitFormNew.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "core/TMF.h"
#include "core/TPasswordDlg.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "reports/Payments.h"

// The guest folio window on the demo hotel: what a display shows, the two
// check-outs, direct postings, line deletion, the split and the invoices.
// Business date 10/03/2025, workstation clock 10/03/2025 11:00.
namespace {

// Postings are expected under this date even when a case moves the clock to 11 March after
// midnight. Several SQL texts below spell the date out as '2025-03-10', and the day before as
// '2025-03-09', so changing it here means changing them too.
const QDate kBusiness(2025, 3, 10);
// The tables a snapshot compares. The scratch tables temppc1 and mastertemppc1 are not in the
// list, nor are cashsp, mastersp and receiptno, so a change there passes a snapshot comparison
// unnoticed; the cases that care about them read them with their own SELECT.
const QStringList kTables = {"tenantd",    "trans",           "newdaily",  "transnewdaily",
                             "invdetails", "transinvdetails", "portfolio", "status",
                             "movement",   "forbiddensrvs",   "traceop",   "invno",
                             "receipt",    "paidout",         "vouchers"};

}  // namespace

// Qt Test runs each private slot as a case, takes its rows from the slot of the same name ending
// in _data, and calls init and cleanup around each row. A row therefore can't rely on what the row
// before it left in the recorders.
class FolioTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    // Refilled by init for each case. Its dbName is where snapshot() looks and where the cases
    // that play a second workstation open their extra connection.
    DemoDesk desk;
    // Used to build the stays and to read the results. init replaces it, so a reference to it must
    // not be kept beyond one case.
    std::unique_ptr<db::Connection> check;
    // Made in init and deleted in cleanup. Cases call clear() on it after the room is displayed
    // when they compare the whole list of texts, so that messages from the preparation don't
    // count.
    MessageRecorder* boxes = nullptr;
    // Lists the dialogs opened by name, such as TPasswordDlg and ReportPreview, and answers them
    // through its handler. An empty list proves that a refusal came before any dialog.
    FormRecorder* forms = nullptr;

    // One string for each row with the columns joined by '|', money with three decimals and dates
    // as dd/MM/yyyy, for example "99999999|56|5.000". The expected values in this class are
    // written in that form, so the column order of a SELECT and of its expected string must change
    // together.
    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }
    void exec(const QString& sql) { check->ExecSQL(sql); }
    // Contents of kTables for comparing before and after. Take it after the stays, triggers and
    // flags of the case are in place, otherwise the preparation itself shows up as a difference.
    QByteArray snapshot() { return TestDb::snapshot(desk.dbName, kTables); }

    // A stay: guests (the first is the main guest), party, invoice; returns its PF.
    int stay(const QString& room, int invoice, int agency, const QStringList& guests,
             int nation = 1, const QString& company = "") {
        // The portfolio row comes first because its insertion creates the PF that the guests and
        // lines carry. The highest PF is then the one just made, which holds as long as nothing
        // else adds a folio between the two statements.
        exec(QString("INSERT INTO portfolio (RoomNo) VALUES ('%1')").arg(room));
        const int pf = rows("SELECT MAX(PF) FROM portfolio").value(0).toInt();
        // The first guest gets GStatus 1 and the others 0, while Single carries the size of the
        // party: three guests give 1 and 3, 0 and 3, 0 and 3, with passports P0, P1 and P2. The
        // values are put in by chained arg calls, so a name holding a percent sign and a digit
        // would be taken for a marker by the calls after it.
        for (int i = 0; i < guests.size(); ++i)
            exec(QString("INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, AgencyID, "
                         "NationID, EnterD, ETime, GStatus, Single, ShiftNo, OpID, Company, "
                         "Passport) VALUES ('%1', '%2', %3, "
                         "%4, %5, %6, '2025-03-08', '14:30:00', %7, %8, 4, 1, '%9', 'P%10')")
                     .arg(guests[i], room)
                     .arg(pf)
                     .arg(invoice)
                     .arg(agency)
                     .arg(nation)
                     .arg(i == 0 ? 1 : 0)
                     .arg(guests.size())
                     .arg(company)
                     .arg(i));
        // Status 1 marks the room as occupied. Without it the display would answer that the room
        // is vacant, as it does for room 101, where no case puts a stay. A check-out is expected
        // to turn the value into 2.
        exec(QString("UPDATE status SET Status=1 WHERE Room='%1'").arg(room));
        return pf;
    }
    // Puts one open line on the folio. The lines come out with the time 09:00:00, shift 4 and
    // operator 1, which sets them apart from lines posted through the window, stamped with the
    // fixed clock, shift 5 and the confirming operator. Amounts are passed as text, so no
    // floating-point rounding enters the figures.
    void line(int pf, const QString& room, int inv, int code, const QString& debit,
              const QString& credit, int doc = 0, const QDate& d = kBusiness) {
        PutLine(*check, pf, room, inv, code, debit, credit, doc, d);
    }

    // Activation is called by hand, before anything is typed or displayed. The caller owns the
    // window, and it ends with the case, ahead of the recorders that cleanup deletes.
    std::unique_ptr<TExitFormNew> window() {
        auto w = std::make_unique<TExitFormNew>(MF->session);
        w->FormActivate();
        return w;
    }
    // Types the room number and calls the handler of the Enter key. On success the window's folio,
    // totals, lists and the scratch table temppc1 describe this room; on a refusal the message is
    // in boxes, so cases that expect one check it after this call.
    void show(TExitFormNew& w, const QString& room) {
        w.edtRoomNo->setText(room);
        w.RoomEnter();
    }

    // The password dialog answered with the demo password.
    void answerPasswords() {
        // The handler stays in force for each dialog opened until the case ends or sets another
        // one. Cases that need a wrong password or another operator's password install their own
        // handler instead.
        forms->handler = [](QDialog& d) { return AnswerPassword(d); };
    }

  private slots:
    // One TMF serves the whole run, so a setting changed on MF in one case lasts into the
    // following ones unless something sets it again. That is why init repeats some settings and
    // deletionByKind puts its right back through a scope guard.
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() {
        check = OpenFolioDesk(desk);
        // With 1 the operator types the receipt number, and a number already used is refused. The
        // case on automatic numbers sets it to 0 after init, so this line has to run before each
        // case.
        MF->HotelReceiptNo = 1;
        // The refusals of code 53, the discount, depend on the operator lacking this right.
        MF->CanMakeDiscount = false;
        boxes = new MessageRecorder;
        forms = new FormRecorder;
    }

    // Qt Test calls this after a failed row as well, so the recorders don't pile up and a clock
    // moved to 11 March doesn't reach the next case.
    void cleanup() {
        delete boxes;
        delete forms;
        Clock::setFixed({});
    }

    // ---- display

    void display_data() {
        QTest::addColumn<int>("agency");
        QTest::addColumn<QStringList>("debits");
        QTest::addColumn<QStringList>("credits");
        QTest::addColumn<int>("nation");
        QTest::addColumn<QString>("debitTot");
        QTest::addColumn<QString>("creditTot");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QStringList>("displayLines");  // Sn|AccNo|Credit
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("party");  // the party list's one entry
        // rent is the first debit in every case
        QTest::newRow("cash balanced")
            << 0 << QStringList{"120.000"} << QStringList{"120.000"} << 1 << "120.000"
            << "120.000"
            << "0.000"
            << "black" << QStringList{} << ""
            << "نقدي";
        // The balance is the debits less the credits: 120.000 + 15.500 - 0.000 = 135.500, shown in
        // red because the guest owes it. A cash stay gets neither a discount line nor a company
        // line.
        QTest::newRow("cash owes")
            << 0 << QStringList{"120.000", "15.500"} << QStringList{} << 1 << "135.500"
            << "0.000"
            << "135.500"
            << "red" << QStringList{} << ""
            << "نقدي";
        // The discount comes from the rent alone: 5.000 on a rent of 50.000, the second 50.000
        // being another service. The company line then takes what is still open, 100.000 - 30.000
        // - 5.000 = 65.000, so the credits reach 30.000 + 5.000 + 65.000 = 100.000 and the balance
        // is zero.
        QTest::newRow("company: discount 5 and company line 65")
            << 1 << QStringList{"50.000", "50.000"} << QStringList{"30.000"} << 1 << "100.000"
            << "100.000"
            << "0.000"
            << "black" << QStringList{"99999999|56|5.000", "999999999|50|65.000"} << ""
            << "شركة الواحة للخدمات النفطية";
        // The discount of 5.000 is still added, 200.000 + 5.000 = 205.000, but nothing is left for
        // the company to pay, so no company line appears. The 105.000 in the guest's favour is
        // shown without a sign and told by the green colour.
        QTest::newRow("company, credits above debits")
            << 2 << QStringList{"100.000"} << QStringList{"200.000"} << 1 << "100.000"
            << "205.000"
            << "105.000"
            << "green" << QStringList{"99999999|56|5.000"} << ""
            << "وكالة السفر الدولية";
        // Nation 77 has no match, and the display then answers as if the room held no guest and
        // leaves the totals and lists empty. The colour given here is not compared, since the
        // balance is empty.
        QTest::newRow("nationality missing")
            << 0 << QStringList{"120.000"} << QStringList{} << 77 << ""
            << ""
            << ""
            << "black" << QStringList{} << "لا يوجد نزيل بهذه الغرفة"
            << "";
    }

    // Displays room 201 beside an occupied room 202 and compares the totals, the lists and the
    // lines that exist only on the display. The neighbour has a rent of 90.000 and a payment of
    // 35.000, so a query not limited to the stay would show in the totals at once.
    void display() {
        QFETCH(int, agency);
        QFETCH(QStringList, debits);
        QFETCH(QStringList, credits);
        QFETCH(int, nation);
        // the stay next door: another party, two guests, its own lines
        const int next = stay("202", 41, 4, {"جار", "مرافق الجار"});
        line(next, "202", 41, 1, "90.000", "0");
        line(next, "202", 41, 52, "0", "35.000", 9);
        const int pf = stay("201", 40, agency, {"سالم احمد"}, nation);
        // The first debit becomes the rent, code 1, and the later ones code 2. The loop index
        // doubles as the document number, so the rent carries 0, the number other rent lines here
        // have as well.
        for (int i = 0; i < debits.size(); ++i)
            line(pf, "201", 40, i == 0 ? 1 : 2, debits[i], "0", i);
        for (const QString& c : credits) line(pf, "201", 40, 52, "0", c, 9);
        auto w = window();
        show(*w, "201");
        // the guest and party lists hold this stay's one guest and its party
        QFETCH(QString, party);
        auto items = [](const QComboBox* b) {
            QStringList l;
            for (int i = 0; i < b->count(); ++i) l << b->itemText(i);
            return l;
        };
        // An empty party stands for a refused display, where the three lists must stay empty.
        // Otherwise each holds exactly one entry, which would be two or more if the neighbour's
        // guests or party were read too.
        QCOMPARE(items(w->CB1), party.isEmpty() ? QStringList() : QStringList{"سالم احمد"});
        QCOMPARE(items(w->cb5), party.isEmpty() ? QStringList() : QStringList{party});
        QCOMPARE(items(w->CB55),
                 party.isEmpty() ? QStringList() : QStringList{QString::number(agency)});
        QTEST(w->DebitTot->text(), "debitTot");
        QTEST(w->CreditTot->text(), "creditTot");
        QTEST(w->L7->text(), "balance");
        QFETCH(QString, colour);
        // The colour has a meaning only beside an amount, so it is skipped when the balance is
        // empty.
        if (!w->L7->text().isEmpty()) QVERIFY(w->L7->styleSheet().contains(colour));
        // Serials from 99999999 up belong to lines the display works out itself: 99999999 is the
        // discount, code 56, and 999999999 the company's share, code 50. They exist in the scratch
        // table and not in newdaily until a check-out posts lines of its own.
        QTEST(rows("SELECT Sn, AccNo, Credit FROM temppc1 WHERE Sn >= 99999999 ORDER BY Sn"),
              "displayLines");
        QFETCH(QString, message);
        QCOMPARE(boxes->last(), message);
    }

    // The party with ID 1612187 is treated apart: its discount is half of the open debits of all
    // services, not its DISCOUNT rate of the rent. Here (100.000 + 40.000) / 2 = 70.000, where 10
    // percent of the rent would give 10.000. Its NoPrint flag sets the print choice to 2, none,
    // and locks it.
    void displayHalfDebitPartyAndNoPrint() {
        exec(
            "INSERT INTO agency_info (ID, Agency, Comp_Status, DISCOUNT, NoPrint) VALUES "
            "(1612187, 'P', 1, '10.000', 1)");
        const int pf = stay("202", 41, 1612187, {"ب"});
        line(pf, "202", 41, 1, "100.000", "0");
        line(pf, "202", 41, 2, "40.000", "0");
        auto w = window();
        show(*w, "202");
        // half of all open debits, whatever the party's rate; no print forced
        QCOMPARE(rows("SELECT Credit FROM temppc1 WHERE Sn=99999999"), QStringList{"70.000"});
        QCOMPARE(w->RGPrint->currentIndex(), 2);
        QVERIFY(!w->RGPrint->isEnabled());
    }

    // Finds a folio by its invoice number. The typed 55 is shown again as 000055 and leads to
    // account 7005, whose guest has nation 0 and is displayed all the same. An unknown invoice,
    // 999, gives a message and leaves the balance of the folio already shown, so the window
    // doesn't lose its stay through a typing mistake.
    void displayByInvoiceAndTemporaryAccount() {
        const int pf = stay("7005", 55, 0, {"حساب مؤقت"}, 0);
        line(pf, "7005", 55, 3, "12.000", "0");
        auto w = window();
        w->edtInvNo->setText("55");
        w->InvoiceEnter();
        QCOMPARE(w->edtRoomNo->text(), QString("7005"));
        QCOMPARE(w->RmNo, QString("7005"));
        QCOMPARE(w->edtInvNo->text(), QString("000055"));
        QCOMPARE(w->L7->text(), QString("12.000"));
        w->edtInvNo->setText("999");
        w->InvoiceEnter();
        QCOMPARE(boxes->last(), QString("لا توجد فاتورة مقيمة بهذا الرقم"));
        QCOMPARE(w->L7->text(), QString("12.000"));
    }

    // Two different refusals: 999 is no room at all, while 101 exists and has no stay. The whole
    // list of messages is compared, so each display must give exactly one, and the room box is
    // empty afterwards.
    void unknownAndVacantRooms() {
        auto w = window();
        show(*w, "999");
        show(*w, "101");
        QCOMPARE(boxes->texts(), (QStringList{"لا توجد غرفة بهذا الرقم", "هذا الغرفة  شاغرة"}));
        QVERIFY(w->edtRoomNo->text().isEmpty());
    }

    // The scratch table's name comes from a setting and goes into SQL as an identifier, which
    // can't be bound as a parameter, so the name itself must be refused. The row with Sn 5 put
    // into temppc1 beforehand would be gone if the display had cleared or refilled the table, and
    // the snapshot shows that trans is still whole.
    void scratchNameHoldingSqlIsRefused() {
        MF->TempFileName = "TempPC1; DROP TABLE trans";
        exec("INSERT INTO temppc1 (Sn) VALUES (5)");
        stay("203", 42, 0, {"ج"});
        const QByteArray before = snapshot();
        auto w = window();
        show(*w, "203");
        QCOMPARE(boxes->last(), QString("اسم الجدول المؤقت في ملف الاتصال غير صالح"));
        QCOMPARE(rows("SELECT Sn FROM temppc1"), QStringList{"5"});
        QCOMPARE(snapshot(), before);
    }

    // ---- room check-out

    // The check-out's first checks in order, each refusal with nothing
    // written: nothing shown, the night audit running (below level 9), an
    // invoice box empty or "000000".
    void checkOutRefusalsInOrder_data() {
        // Rows with two faults fix the order of the checks, because the one message that comes out
        // names the check that ran first: nothing shown, then the night audit, then the invoice
        // box.
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("audit");
        QTest::addColumn<QString>("invoiceBox");
        QTest::addColumn<QString>("message");
        const QString audit =
            "لا يمكنك اجراء هذه العملية الآن، يرجي الانتظار حتى ينتهي المراجع الليلي";
        const QString badInvoice = "رقم الفاتورة غير صحيح يرجى عرض حساب النزيل من جديد";
        QTest::newRow("invoice box empty") << true << false << "" << badInvoice;
        QTest::newRow("invoice box 000000") << true << false << "000000" << badInvoice;
        QTest::newRow("night audit before an empty invoice box") << true << true << "" << audit;
        QTest::newRow("night audit before 000000") << true << true << "000000" << audit;
        QTest::newRow("nothing shown before the night audit")
            << false << true << ""
            << "يجب عرض بيانات النزيل قبل الطباعة";
    }

    // Calls Room_Check_Out directly, since the window would fill the boxes itself. The totals
    // passed are equal, 120.000 and 120.000, so the fault under test is what refuses and not an
    // open balance.
    void checkOutRefusalsInOrder() {
        QFETCH(bool, shown);
        QFETCH(bool, audit);
        QFETCH(QString, invoiceBox);
        const int pf = stay("201", 40, 0, {"سالم"});
        line(pf, "201", 40, 1, "120.000", "0");
        line(pf, "201", 40, 52, "0", "120.000", 3);
        auto w = window();
        show(*w, "201");
        // An empty Folio stands for a window that has displayed nothing, although the room is
        // occupied and the boxes are filled. The check must look at the folio and not at the text
        // in the boxes.
        const Folio f = shown ? w->folio : Folio{};
        const FolioBoxes b{"201", invoiceBox, QString::number(pf), "0", "120.000", "120.000", 2};
        if (audit) NightAuditor_On(*check);
        // The guard ends the audit also when a comparison below fails and leaves the function
        // early; otherwise the audit could stay on for later cases. Ending it in the rows that
        // didn't start it is part of the plan.
        const auto auditOff = qScopeGuard([this] { NightAuditor_Off(*check); });
        // Taken after the audit has been switched on, so that whatever the switch writes is in
        // both snapshots and the comparison sees the check-out alone.
        const QByteArray before = snapshot();
        boxes->clear();
        QVERIFY(!Room_Check_Out(FolioDesk(MF->session, MF->NewMainOperatorID), f, b).done);
        QFETCH(QString, message);
        QCOMPARE(boxes->texts(), QStringList{message});
        QCOMPARE(snapshot(), before);
    }

    // The credits miss the debit of 120.000 by one thousandth on either side, the smallest step of
    // the three decimals. 119.999 asks to collect the rest from the guest and 120.001 to give it
    // back, so the comparison must be exact and not rounded to two decimals.
    void cashCheckOutNeedsEqualTotals_data() {
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("message");
        QTest::newRow("119.999") << "119.999"
                                 << "الرجاء تحصيل المبلغ المستحق من الزبون";
        QTest::newRow("120.001") << "120.001"
                                 << "الرجاء ترجيع  المبلغ المستحق للزبون";
    }

    void cashCheckOutNeedsEqualTotals() {
        QFETCH(QString, credit);
        const int pf = stay("201", 40, 0, {"سالم"});
        line(pf, "201", 40, 1, "120.000", "0");
        line(pf, "201", 40, 52, "0", credit, 3);
        auto w = window();
        show(*w, "201");
        const QByteArray before = snapshot();
        boxes->clear();
        w->B4Click();
        QTEST(boxes->last(), "message");
        QCOMPARE(snapshot(), before);
        // The refusal comes before any dialog or preview is opened.
        QVERIFY(forms->opened.isEmpty());
    }

    // A cash check-out moves the stay's guests, service details and open
    // lines to history; its cancelled line stays where it is, not copied, and
    // the stay next door (open and cancelled lines, service details, guests)
    // comes out untouched.
    void cashCheckOutMovesThreeGuests() {
        const int next = stay("202", 41, 0, {"جار"});
        line(next, "202", 41, 1, "80.000", "0");
        line(next, "202", 41, 5, "7.000", "0", 6);
        exec(QString("INSERT INTO invdetails (DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, "
                     "XDate, XTime, ShiftNo, PF, Invoce_No, Code, Servcode) VALUES (6, '202', "
                     "'F', 'L', 1, 7, 7, '2025-03-10', '09:00:00', 4, %1, 41, 0, 5)")
                 .arg(next));
        const int pf = stay("201", 40, 0, {"سالم", "علي", "عمر"});
        line(pf, "201", 40, 1, "120.000", "0");
        line(pf, "201", 40, 52, "0", "120.000", 3);
        line(pf, "201", 40, 5, "15.000", "0", 5);
        // Cancels the service line of both stays, CheckedOut 2, so that each folio holds a line
        // the check-out must leave alone. The neighbour's payment posted after it stays open.
        exec(QString("UPDATE newdaily SET CheckedOut=2 WHERE PF IN (%1, %2) AND ServCode=5")
                 .arg(pf)
                 .arg(next));
        line(next, "202", 41, 52, "0", "30.000", 7);
        exec(QString("INSERT INTO invdetails (DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, "
                     "XDate, XTime, ShiftNo, PF, Invoce_No, Code, Servcode) VALUES (0, '201', "
                     "'R', 'S', 1, 120, 120, '2025-03-10', '09:00:00', 4, %1, 40, 0, 1)")
                 .arg(pf));
        // Every row of the neighbour the check-out could reach by mistake, whole and in one list.
        // It is read once before and once after, so even a changed column with the row still
        // present is noticed.
        auto nextStay = [&] {
            const QString p = QString::number(next);
            return rows("SELECT * FROM newdaily WHERE PF=" + p + " ORDER BY Sn") +
                   rows("SELECT * FROM invdetails WHERE PF=" + p) +
                   rows("SELECT * FROM tenantd WHERE PF=" + p) +
                   rows("SELECT * FROM portfolio WHERE PF=" + p) +
                   rows("SELECT * FROM status WHERE Room='202'");
        };
        const QStringList nextBefore = nextStay();
        const QStringList cancelled =
            rows(QString("SELECT * FROM newdaily WHERE PF=%1 AND CheckedOut=2").arg(pf));
        QCOMPARE(cancelled.size(), 1);
        // Service limits belong to an invoice. Both have the same party 0 and the same code 3 and
        // differ in the invoice alone, so only a deletion by invoice removes 40 and keeps 41.
        exec(
            "INSERT INTO forbiddensrvs (Agencyid, ServCode, maxamount, InvoiceNo) VALUES "
            "(0, 3, 0, 40), (0, 3, 0, 41)");
        auto w = window();
        show(*w, "201");
        // Choice 2 is no printing, so the check-out doesn't open a preview and writes no printing
        // rows into the log.
        w->RGPrint->setCurrentIndex(2);
        w->B4Click();
        // The guests keep their own entry data, passport, GStatus, party size and shift 4, while
        // the exit date and time come from the desk and OpID becomes 2, the operator signed in,
        // instead of the 1 stored at entry. InvFlag 0 marks a departure from the room; an
        // invoice-only check-out writes 1.
        QCOMPARE(
            rows("SELECT ID, TenantN, RoomNo, PF, Invoice_No, AgencyID, NationID, EnterD, "
                 "ETime, ExitDate, ExitTime, Passport, GStatus, Single, ShiftNo, OpID, "
                 "InvFlag FROM trans ORDER BY Sn"),
            (QStringList{
                QString("2|سالم|201|%1|40|0|1|08/03/2025|14:30:00|10/03/2025|11:00:00|P0|1|3|4|2|0")
                    .arg(pf),
                QString("3|علي|201|%1|40|0|1|08/03/2025|14:30:00|10/03/2025|11:00:00|P1|0|3|4|2|0")
                    .arg(pf),
                QString("4|عمر|201|%1|40|0|1|08/03/2025|14:30:00|10/03/2025|11:00:00|P2|0|3|4|2|0")
                    .arg(pf)}));
        QCOMPARE(rows("SELECT COUNT(*) FROM tenantd WHERE PF=" + QString::number(pf)),
                 QStringList{"0"});
        QCOMPARE(
            rows("SELECT ROOM, Catagory, SERVICE, Qty, Price, Total, Code, XDate, XTime, "
                 "ShiftNo, PF, DocNo, Invoce_No, Servcode FROM transinvdetails"),
            QStringList{
                QString("201|R|S|1|120.000|120.000|0|10/03/2025|09:00:00|4|%1|0|40|1").arg(pf)});
        QCOMPARE(rows("SELECT COUNT(*) FROM invdetails WHERE PF=" + QString::number(pf)),
                 QStringList{"0"});
        // History receives the two open lines with CheckedOut 1 and ShiftNo 0, though lines made
        // by line() carry shift 4 in newdaily. The cancelled charge of 15.000 is not among them.
        QCOMPARE(rows("SELECT PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
                      "CheckedOut, OpID, Debit, Credit FROM transnewdaily ORDER BY Sn"),
                 (QStringList{
                     QString("%1|40|201|1|0|10/03/2025|09:00:00|0|1|1|120.000|0.000").arg(pf),
                     QString("%1|40|201|52|0|10/03/2025|09:00:00|3|1|1|0.000|120.000").arg(pf)}));
        // The lines stay in newdaily after the copy: the open ones are marked 1, the cancelled one
        // remains 2. Guests and service details, by contrast, are deleted from their tables once
        // they are in history.
        QCOMPARE(rows(QString("SELECT ServCode, CheckedOut FROM newdaily WHERE PF=%1 ORDER BY Sn")
                          .arg(pf)),
                 (QStringList{"1|1", "52|1", "5|2"}));
        QCOMPARE(rows(QString("SELECT * FROM newdaily WHERE PF=%1 AND CheckedOut=2").arg(pf)),
                 cancelled);
        QCOMPARE(nextStay(), nextBefore);
        // One portfolio row is left, the neighbour's, so the folio that departs gives up its row.
        QCOMPARE(rows("SELECT COUNT(*) FROM portfolio"), QStringList{"1"});
        QCOMPARE(rows("SELECT Status FROM status WHERE Room='201'"), QStringList{"2"});
        QCOMPARE(rows("SELECT InvoiceNo FROM forbiddensrvs"), QStringList{"41"});
        QCOMPARE(rows("SELECT Operation, Details, RoomNo, PF FROM traceop ORDER BY XTime"),
                 QStringList{"مغادرة غرفة| فاتورة 000040|201|0"});
        QVERIFY(w->edtRoomNo->text().isEmpty());
        // Displaying the room again proves that the check-out really freed it: status 2 is
        // answered as vacant.
        show(*w, "201");
        QCOMPARE(boxes->last(), QString("هذا الغرفة  شاغرة"));
    }

    // A check-out drops the agreed price of the room that leaves (or of the
    // temporary account of its number) with a log row and a warning; the
    // prices of the other rooms and accounts stay, and so does the stay next
    // door.
    void checkOutDropsItsAgreedPrice_data() {
        // The two rows differ in the table the price is kept in. A room such as 201 loses its row
        // in cashsp, an account such as 7005 its row in mastersp. The log also differs: the room's
        // row carries the PF, the account's row 0.
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("cash");    // cashsp left: roomno|price
        QTest::addColumn<QStringList>("master");  // mastersp left: accno|price
        QTest::addColumn<QString>("log");         // Details|RoomNo|PF of the price's log row
        QTest::addColumn<QString>("warning");
        QTest::newRow("room")
            << "201" << QStringList{"202|80.000"} << QStringList{"7005|60.000", "7006|65.000"}
            << "حذف السعر بعد مغادرة الغرفة وفد|201|PF"
            << "هذه الغرفة كانت تتمتع بسعر خاص، وتم حذفها من قائمة الاسعار الخاصة";
        QTest::newRow("temporary account")
            << "7005" << QStringList{"201|95.000", "202|80.000"} << QStringList{"7006|65.000"}
            << "حذف السعر بعد مغادرة الماستر وفد|7005|0"
            << "هذه الماستر كان يتمتع بسعر خاص، وتم حذفها من قائمة الاسعار الخاصة";
    }

    // Plays both kinds of departure with the same code, as the room number alone decides between
    // the price tables. Each table holds a second price that must survive, and the stay in 202 has
    // an agreed price of its own.
    void checkOutDropsItsAgreedPrice() {
        QFETCH(QString, room);
        exec("INSERT INTO cashsp (roomno, price) VALUES ('201', 95), ('202', 80)");
        exec("INSERT INTO mastersp (accno, price) VALUES (7005, 60), (7006, 65)");
        const int next = stay("202", 41, 0, {"جار"});
        line(next, "202", 41, 1, "80.000", "0");
        const QString nextGuests = "SELECT * FROM tenantd WHERE RoomNo='202'";
        const QString nextStatus = "SELECT * FROM status WHERE Room='202'";
        const QStringList guestsBefore = rows(nextGuests), statusBefore = rows(nextStatus);
        const int pf = stay(room, 40, 0, {"سالم"});
        // The guest's note ends up at the close of the log text, so the expected Details finish
        // with it.
        exec("UPDATE tenantd SET GuestNotes='وفد' WHERE PF=" + QString::number(pf));
        line(pf, room, 40, 1, "120.000", "0");
        line(pf, room, 40, 52, "0", "120.000", 3);
        auto w = window();
        show(*w, room);
        w->RGPrint->setCurrentIndex(2);
        boxes->clear();
        w->B4Click();
        QVERIFY(w->edtRoomNo->text().isEmpty());
        QTEST(rows("SELECT roomno, price FROM cashsp ORDER BY roomno"), "cash");
        QTEST(rows("SELECT accno, price FROM mastersp ORDER BY accno"), "master");
        QFETCH(QString, log);
        QFETCH(QString, warning);
        // The departure writes other log rows too, so only those whose operation is the agreed
        // price are compared. Messages are filtered the same way, by the words they contain.
        QCOMPARE(rows("SELECT Operation, Details, RoomNo, PF FROM traceop ORDER BY SN")
                     .filter(QRegularExpression("^سعر خاص\\|")),
                 QStringList{"سعر خاص|" + log.replace("PF", QString::number(pf))});
        QCOMPARE(boxes->texts().filter("سعر خاص"), QStringList{warning});
        QCOMPARE(rows(nextGuests), guestsBefore);
        QCOMPARE(rows(nextStatus), statusBefore);
    }

    void companyCheckOut_data() {
        QTest::addColumn<int>("agency");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("movement");    // Credit|Debit|Balance
        QTest::addColumn<QStringList>("posted");  // ServCode|Credit of 50 and 53
        // What the company owes is posted under code 50: 300.000 - 100.000 = 200.000. In movement
        // the same amount is the debit, and the balance is -200.000.
        QTest::newRow("300/100") << 3 << "300.000"
                                 << "100.000"
                                 << "0.000|200.000|-200.000" << QStringList{"50|200.000"};
        // Credits above the debits turn the company line negative, 100.000 - 150.000 = -50.000,
        // which closes the folio all the same. Movement then takes 50.000 as a credit, and its
        // balance is expected as 0.000.
        QTest::newRow("credits 50 above") << 3 << "100.000"
                                          << "150.000"
                                          << "50.000|0.000|0.000" << QStringList{"50|-50.000"};
        // The discount is 30.000 on a rent of 300.000 and is posted under code 53, where the
        // display uses 56. The company pays 300.000 - 100.000 - 30.000 = 170.000. The company line
        // is written before the discount line.
        QTest::newRow("discounted")
            << 1 << "300.000"
            << "100.000"
            << "0.000|170.000|-170.000" << QStringList{"50|170.000", "53|30.000"};
        // The discount the folio shows is the one read again under the lock.
        QTest::newRow("half of the open debits")
            << 1612187 << "300.000"
            << "100.000"
            << "0.000|50.000|-50.000" << QStringList{"50|50.000", "53|150.000"};
    }

    // Checks out a company stay and follows its closing lines into newdaily, history, movement and
    // the log. The folio doesn't have to balance beforehand as a cash one does, because the
    // company line takes up the difference.
    void companyCheckOut() {
        QFETCH(int, agency);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        if (agency == 1612187)
            exec(
                "INSERT INTO agency_info (ID, Agency, Comp_Status, DISCOUNT, NoPrint) VALUES "
                "(1612187, 'P', 1, '10.000', 0)");
        const int pf = stay("301", 60, agency, {"شركة"});
        line(pf, "301", 60, 1, debit, "0");
        line(pf, "301", 60, 52, "0", credit, 4);
        // No party may switch printing off here, so that the print choice set below is the one
        // that counts.
        exec("UPDATE agency_info SET NoPrint=0");
        auto w = window();
        show(*w, "301");
        w->RGPrint->setCurrentIndex(2);
        // The late hours. For a company stay they give a log row of their own, written before the
        // departure's.
        w->E3->setText("2");
        // Past midnight of the business day, a confirming operator (3) who is
        // not the one signed in (2).
        w->confirmedOperatorId = 3;
        // The lines must carry 01:30:00 from the clock but 10/03/2025 from the business day. Dates
        // taken from the clock would put them on 11 March.
        Clock::setFixed(QDateTime(QDate(2025, 3, 11), QTime(1, 30)));
        w->B4Click();
        QFETCH(QStringList, posted);
        QStringList lines;
        // Each closing line is expected whole: shift 5, document 0, already marked as checked out,
        // operator 3 who confirmed, no debit, and the party's ID. arg with two texts fills the two
        // lowest markers left, the code and the amount, and the last call puts in the party.
        for (const QString& p : posted)
            lines << QString("%1|60|301|%2|5|10/03/2025|01:30:00|0|1|3|0.000|%3|%4")
                         .arg(pf)
                         .arg(p.section('|', 0, 0), p.section('|', 1, 1))
                         .arg(agency);
        QCOMPARE(rows("SELECT PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
                      "CheckedOut, OpID, Debit, Credit, AgencyID FROM newdaily WHERE ServCode IN "
                      "(50, 53) ORDER BY Sn"),
                 lines);
        QCOMPARE(
            rows("SELECT AgencyID, Name, RoomNo, XDate, DocNo, GroupName, ShiftNo, PF FROM "
                 "movement"),
            QStringList{QString("%1|شركة|301|10/03/2025|000060||000005|%2").arg(agency).arg(pf)});
        QTEST(rows("SELECT CONCAT(Credit, '|', Debit, '|', Balance) FROM movement").value(0),
              "movement");
        QTEST(rows("SELECT CONCAT(ServCode, '|', Credit) FROM transnewdaily WHERE ServCode IN "
                   "(50, 53) ORDER BY Sn"),
              "posted");
        QCOMPARE(rows("SELECT Operation, Details, RoomNo, PF FROM traceop ORDER BY XTime"),
                 (QStringList{QString("خروج متأخر|2 000060|301|%1").arg(pf),
                              QString("مغادرة غرفة| فاتورة 000060|301|%1").arg(pf)}));
    }

    // A company stay whose folio holds a cancelled rent night (code 1,
    // CheckedOut 2) besides its open one: the nights, the rent and the
    // company's discount leave it out on the folio's totals, on what the
    // invoice prints and on the check-out's discount and company lines; the
    // cancelled line stays where it is, and so does the stay next door with
    // its own cancelled night.
    void companyFolioLeavesCancelledRentOut_data() {
        // The cancelled night of 500.000 is chosen so that counting it would change each figure.
        // With it the rent would be 800.000 and the nights two; without it the discount is 30.000
        // or 300.000 / 2 = 150.000, and the company pays 170.000 or 50.000.
        QTest::addColumn<int>("agency");
        QTest::addColumn<QStringList>("displayLines");  // Sn|AccNo|Credit
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("movement");    // Credit|Debit|Balance
        QTest::addColumn<QStringList>("posted");  // ServCode|Credit of 50 and 53
        QTest::newRow("discount rate of the rent")
            << 1 << QStringList{"99999999|56|30.000", "999999999|50|170.000"} << "30.000"
            << "0.000|170.000|-170.000" << QStringList{"50|170.000", "53|30.000"};
        QTest::newRow("half of the open debits")
            << 1612187 << QStringList{"99999999|56|150.000", "999999999|50|50.000"} << "150.000"
            << "0.000|50.000|-50.000" << QStringList{"50|50.000", "53|150.000"};
    }
    // Follows the same stay through three readers of the folio, the display, the figures for the
    // invoice and the check-out, which must all leave the cancelled night out.
    void companyFolioLeavesCancelledRentOut() {
        QFETCH(int, agency);
        QFETCH(QString, discount);
        if (agency == 1612187)
            exec(
                "INSERT INTO agency_info (ID, Agency, Comp_Status, DISCOUNT, NoPrint) VALUES "
                "(1612187, 'P', 1, '10.000', 0)");
        const int next = stay("302", 61, agency, {"جار"});
        line(next, "302", 61, 1, "80.000", "0");
        // The neighbour's second night lies on 9 March, and the update below finds it by that
        // date, so its night of 10 March stays open.
        line(next, "302", 61, 1, "80.000", "0", 0, kBusiness.addDays(-1));
        exec(QString("UPDATE newdaily SET CheckedOut=2 WHERE PF=%1 AND XDate='2025-03-09'")
                 .arg(next));
        const int pf = stay("301", 60, agency, {"شركة"});
        line(pf, "301", 60, 1, "500.000", "0", 0, kBusiness.addDays(-1));
        // This cancels every line the folio has so far, so it must run before the open rent and
        // the payment are added. Moved further down, it would cancel them as well.
        exec(QString("UPDATE newdaily SET CheckedOut=2 WHERE PF=%1").arg(pf));
        line(pf, "301", 60, 1, "300.000", "0");
        line(pf, "301", 60, 52, "0", "100.000", 4);
        exec("UPDATE agency_info SET NoPrint=0");
        const QString nextLines =
            QString("SELECT * FROM newdaily WHERE PF=%1 ORDER BY Sn").arg(next);
        const QStringList nextBefore = rows(nextLines);
        // Kept as a whole row for the comparison after the check-out: the cancelled line must
        // change in no column, its folio, invoice and amounts included.
        const QString cancelled =
            QString("SELECT * FROM newdaily WHERE PF=%1 AND CheckedOut=2").arg(pf);
        const QVariantMap cancelledBefore = readRow(*check, cancelled);

        auto w = window();
        show(*w, "301");
        QCOMPARE(w->DebitTot->text(), QString("300.000"));
        // The credits on the display include the worked-out lines: 100.000 + 30.000 + 170.000, or
        // 100.000 + 150.000 + 50.000. Both give 300.000, which is why one expected value serves
        // both rows.
        QCOMPARE(w->CreditTot->text(), QString("300.000"));
        QCOMPARE(w->L7->text(), QString("0.000"));
        QTEST(rows("SELECT Sn, AccNo, Credit FROM temppc1 WHERE Sn >= 99999999 ORDER BY Sn"),
              "displayLines");
        // What the invoice prints of the stay.
        QCOMPARE(QStringList({w->folio.TotNights, MoneyText(w->folio.GenAccomodation),
                              MoneyText(w->folio.Comp_Discount)}),
                 QStringList({"1", "300.000", discount}));

        w->RGPrint->setCurrentIndex(2);
        w->E3->setText("2");
        w->confirmedOperatorId = 3;
        w->B4Click();
        QFETCH(QStringList, posted);
        QStringList lines;
        for (const QString& p : posted)
            lines << QString("%1|60|301|%2|5|10/03/2025|11:00:00|0|1|3|0.000|%3|%4|")
                         .arg(pf)
                         .arg(p.section('|', 0, 0), p.section('|', 1, 1))
                         .arg(agency);
        QCOMPARE(rows("SELECT PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
                      "CheckedOut, OpID, Debit, Credit, AgencyID, Total FROM newdaily WHERE "
                      "ServCode IN (50, 53) ORDER BY Sn"),
                 lines);
        QTEST(rows("SELECT CONCAT(Credit, '|', Debit, '|', Balance) FROM movement").value(0),
              "movement");
        QTEST(rows("SELECT CONCAT(ServCode, '|', Credit) FROM transnewdaily WHERE ServCode IN "
                   "(50, 53) ORDER BY Sn"),
              "posted");
        compareRow(readRow(*check, cancelled), cancelledBefore);
        QCOMPARE(rows(QString("SELECT count(*) FROM transnewdaily WHERE CheckedOut=2")),
                 QStringList{"0"});
        QCOMPARE(rows(nextLines), nextBefore);
    }

    // A printed final invoice is logged with the departure, in the order
    // written: the invoice-only departure first, then the printing, then the
    // late hour and the departure itself, and last the printout's own row;
    // an invoice not printed is not logged as printed. The stay next door
    // keeps its rows.
    void printedInvoiceLogged_data() {
        // The late hours are set to 2 in each row, yet only the company rows expect a log entry
        // for them. The room check-out writes them together with the invoice number and the PF,
        // the invoice-only one as a bare 2 with PF 0. The printout's own row, written last, is the
        // one that names the kind printed.
        QTest::addColumn<bool>("invoiceOnly");
        QTest::addColumn<int>("agency");
        QTest::addColumn<int>("print");        // RGPrint: 0 English, 1 Arabic, 2 none
        QTest::addColumn<QStringList>("log");  // Operation|Details|RoomNo|PF
        QTest::newRow("room, cash, English")
            << false << 0 << 0
            << QStringList{"طباعة فاتورة نهائية|000040|201|0", "مغادرة غرفة| فاتورة 000040|201|0",
                           "طباعة فاتورة تجميعية|000040|201|PF"};
        QTest::newRow("room, company, Arabic")
            << false << 3 << 1
            << QStringList{"طباعة فاتورة نهائية|000040|201|0", "خروج متأخر|2 000040|201|PF",
                           "مغادرة غرفة| فاتورة 000040|201|PF",
                           "طباعة فاتورة مبدئية|000040|201|PF"};
        QTest::newRow("invoice only, cash, Arabic")
            << true << 0 << 1
            << QStringList{"مغادرة فاتورة فقط|000040|201|0", "طباعة فاتورة نهائية|000040|201|0",
                           "مغادرة فاتورة| فاتورة 000040|201|0",
                           "طباعة فاتورة مبدئية|000040|201|PF"};
        QTest::newRow("invoice only, company, English")
            << true << 3 << 0
            << QStringList{"مغادرة فاتورة فقط|000040|201|0", "طباعة فاتورة نهائية|000040|201|0",
                           "خروج متأخر|2|201|0", "مغادرة فاتورة| فاتورة 000040|201|0",
                           "طباعة فاتورة تجميعية|000040|201|PF"};
        QTest::newRow("invoice only, not printed")
            << true << 0 << 2 << QStringList{"مغادرة فاتورة| فاتورة 000040|201|0"};
    }

    // Plays the room check-out or the invoice-only one by the flag and compares the complete log
    // in the order written. The neighbour's lines and guests are read before and after.
    void printedInvoiceLogged() {
        QFETCH(bool, invoiceOnly);
        QFETCH(int, agency);
        QFETCH(int, print);
        QFETCH(QStringList, log);
        exec("UPDATE agency_info SET NoPrint=0");
        const int next = stay("202", 41, 0, {"جار"});
        line(next, "202", 41, 1, "80.000", "0");
        auto nextStay = [&] {
            return rows("SELECT * FROM newdaily WHERE PF=" + QString::number(next)) +
                   rows("SELECT * FROM tenantd WHERE PF=" + QString::number(next));
        };
        const QStringList nextBefore = nextStay();
        const int pf = stay("201", 40, agency, {"سالم"});
        line(pf, "201", 40, 1, "120.000", "0");
        // A cash folio must balance before it can leave, so it gets a payment equal to the rent.
        // The company folio is left open and is closed by its company line.
        if (agency == 0) line(pf, "201", 40, 52, "0", "120.000", 3);
        answerPasswords();
        auto w = window();
        show(*w, "201");
        w->RGPrint->setCurrentIndex(print);
        w->E3->setText("2");
        invoiceOnly ? w->B9Click() : w->B4Click();
        // An emptied room box is the sign of a finished check-out. On a refusal the messages
        // recorded so far are printed with the failure, which tells the reason at once.
        QVERIFY2(w->edtRoomNo->text().isEmpty(), qPrintable(boxes->texts().join(" / ")));
        // Operator, date, time and workstation are the desk's.
        QStringList expected;
        // The expected text is cut at '|' into operation, details, room and PF and put together
        // again with the desk's columns between them. PF stands for the stay's number, unknown
        // until the case runs.
        for (const QString& l : log) {
            const QStringList f = l.split('|');
            const QString pfText = f[3] == "PF" ? QString::number(pf) : f[3];
            expected << "admin|10/03/2025|11:00:00|" + f[0] + "|" + f[1] + "|DESK1|" + f[2] + "|" +
                            pfText;
        }
        // All rows carry the same time, as the clock is fixed, so the serial is the one thing that
        // gives the order of writing.
        const QStringList logged = rows(
            "SELECT Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF FROM traceop "
            "ORDER BY SN");
        QCOMPARE(logged, expected);
        QCOMPARE(forms->opened.contains("ReportPreview"), print != 2);
        QCOMPARE(nextStay(), nextBefore);
    }

    void failedLastWriteLeavesEverything_data() {
        QTest::addColumn<bool>("invoiceOnly");
        QTest::newRow("room check-out") << false;
        QTest::newRow("invoice only") << true;
    }

    // Makes a write of the check-out fail and expects everything before it to be taken back. The
    // error must reach the caller as db::Error, and the invoice must not be printed for a
    // departure that didn't happen, although printing was chosen.
    void failedLastWriteLeavesEverything() {
        QFETCH(bool, invoiceOnly);
        const int pf = stay("301", 60, 1, {"شركة"});
        line(pf, "301", 60, 1, "100.000", "0");
        auto w = window();
        show(*w, "301");
        w->RGPrint->setCurrentIndex(0);
        // The trigger is created after the stay and the display, because stay() itself updates
        // status and would be stopped by it. The room check-out fails when it changes the room's
        // status, the invoice-only one when it writes to the log.
        exec(invoiceOnly
                 ? "CREATE TRIGGER stop_it BEFORE INSERT ON traceop FOR EACH ROW SIGNAL SQLSTATE "
                   "'45000' SET MESSAGE_TEXT='stop'"
                 : "CREATE TRIGGER stop_it BEFORE UPDATE ON status FOR EACH ROW SIGNAL SQLSTATE "
                   "'45000' SET MESSAGE_TEXT='stop'");
        const QByteArray before = snapshot();
        answerPasswords();
        QVERIFY_THROWS_EXCEPTION(db::Error, invoiceOnly ? w->B9Click() : w->B4Click());
        QCOMPARE(snapshot(), before);
        QVERIFY(!forms->opened.contains("ReportPreview"));
    }

    // ---- invoice-only check-out

    // An invoice-only check-out of a company stay: the guests stay in the room
    // on a new folio and invoice, the old folio's open lines go to history,
    // its cancelled line stays cancelled, and the stay next door (lines,
    // service details, limits) comes out untouched.
    void invoiceOnlyCompany() {
        // The highest row of invno is the next number to be given. With 300 alone in the table the
        // new invoice takes 300 and leaves 301 for the next one.
        exec("DELETE FROM invno");
        exec("INSERT INTO invno VALUES (300)");
        const int next = stay("402", 106, 3, {"ج"});
        line(next, "402", 106, 1, "70.000", "0");
        line(next, "402", 106, 5, "4.000", "0", 8);
        exec(QString("INSERT INTO invdetails (DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, "
                     "XDate, XTime, ShiftNo, PF, Invoce_No, Code, Servcode) VALUES (8, '402', "
                     "'F', 'L', 1, 4, 4, '2025-03-10', '09:00:00', 4, %1, 106, 0, 5)")
                 .arg(next));
        const int pf = stay("401", 105, 3, {"أ", "ب"});
        line(pf, "401", 105, 1, "80.000", "0");
        line(pf, "401", 105, 5, "9.000", "0", 9);
        exec(QString("UPDATE newdaily SET CheckedOut=2 WHERE PF IN (%1, %2) AND ServCode=5")
                 .arg(pf)
                 .arg(next));
        // One limit for each invoice. The guests stay on under a new invoice, so the limit of 105
        // has to follow them to 300, while that of 106 must not move.
        exec(
            "INSERT INTO forbiddensrvs (Agencyid, ServCode, maxamount, InvoiceNo) VALUES "
            "(3, 2, 0, 105), (3, 4, 0, 106)");
        auto nextStay = [&] {
            const QString p = QString::number(next);
            return rows("SELECT * FROM newdaily WHERE PF=" + p + " ORDER BY Sn") +
                   rows("SELECT * FROM invdetails WHERE PF=" + p) +
                   rows("SELECT * FROM tenantd WHERE PF=" + p) +
                   rows("SELECT * FROM forbiddensrvs WHERE InvoiceNo=106") +
                   rows("SELECT * FROM status WHERE Room='402'");
        };
        const QStringList nextBefore = nextStay();
        const QStringList cancelled =
            rows(QString("SELECT * FROM newdaily WHERE PF=%1 AND CheckedOut=2").arg(pf));
        answerPasswords();
        auto w = window();
        show(*w, "401");
        w->RGPrint->setCurrentIndex(2);
        w->B9Click();
        // The invoice-only check-out asks for the password once and opens nothing else, as no
        // printing was chosen.
        QCOMPARE(forms->opened, QStringList{"TPasswordDlg"});
        // The stays were built before, so a higher PF can only come from the check-out, which
        // opened a new folio for the guests who remain.
        const QString newPf = rows("SELECT MAX(PF) FROM portfolio").value(0);
        QVERIFY(newPf.toInt() > pf);
        // The guests are copied to history under the old invoice and the old folio, with InvFlag 1
        // for a departure of the invoice alone.
        QCOMPARE(rows("SELECT TenantN, Invoice_No, PF, InvFlag FROM trans ORDER BY Sn"),
                 (QStringList{QString("أ|105|%1|1").arg(pf), QString("ب|105|%1|1").arg(pf)}));
        // DISTINCT leaves a single row only if both guests were moved to the same invoice and
        // folio.
        QCOMPARE(rows("SELECT DISTINCT Invoce_No, PF FROM tenantd WHERE RoomNo='401'"),
                 QStringList{"300|" + newPf});
        QCOMPARE(rows("SELECT InvoiceNO FROM invno ORDER BY InvoiceNO"),
                 (QStringList{"300", "301"}));
        QVERIFY(w->edtRoomNo->text().isEmpty());
        QCOMPARE(rows("SELECT InvoiceNo FROM forbiddensrvs WHERE ServCode=2"), QStringList{"300"});
        // The old folio keeps its lines: the rent closed, the charge still cancelled, and the
        // company line, code 50, added and closed at once. History gets the rent and the company
        // line without the cancelled charge.
        QCOMPARE(rows(QString("SELECT ServCode, CheckedOut FROM newdaily WHERE PF=%1 ORDER BY Sn")
                          .arg(pf)),
                 (QStringList{"1|1", "5|2", "50|1"}));
        QCOMPARE(rows(QString("SELECT * FROM newdaily WHERE PF=%1 AND CheckedOut=2").arg(pf)),
                 cancelled);
        QCOMPARE(rows(QString("SELECT PF, ServCode FROM transnewdaily ORDER BY Sn")),
                 (QStringList{QString("%1|1").arg(pf), QString("%1|50").arg(pf)}));
        QCOMPARE(nextStay(), nextBefore);
    }

    // A cash folio of 80.000 without a payment is refused here too, but only after the password
    // has been answered. The dialog must therefore be in the list of opened forms, unlike in the
    // room check-out's refusal.
    void invoiceOnlyCashUnequalRefusedAfterPassword() {
        const int pf = stay("401", 105, 0, {"أ"});
        line(pf, "401", 105, 1, "80.000", "0");
        answerPasswords();
        auto w = window();
        show(*w, "401");
        const QByteArray before = snapshot();
        boxes->clear();
        w->B9Click();
        QCOMPARE(forms->opened, QStringList{"TPasswordDlg"});
        QCOMPARE(boxes->last(), QString("الرجاء تحصيل المبلغ المستحق من الزبون"));
        QCOMPARE(snapshot(), before);
    }

    // Proves that the new invoice number is read after the lock is held. A number read before the
    // wait would be 300, which the other workstation takes meanwhile.
    void invoiceOnlyWaitsForACheckInsNumber() {
        exec("DELETE FROM invno");
        exec("INSERT INTO invno VALUES (300)");
        const int pf = stay("401", 105, 3, {"أ"});
        line(pf, "401", 105, 1, "80.000", "0");
        answerPasswords();
        auto w = window();
        show(*w, "401");
        w->RGPrint->setCurrentIndex(2);
        // another workstation's check-in holds the invoice series and takes 300
        auto other = TestDb::connect(desk.dbName);
        // The named lock belongs to this connection, so the same one has to release it. It is
        // taken before the thread starts, so the window can't get ahead of it, however late the
        // thread runs.
        other->ExecSQL(
            QString("DO GET_LOCK('%1', 10)")
                .arg(Numbering::LockName(MF->MyConnection1, Numbering::Series::Invoice)));
        // Holds the lock a little longer so that the window is already waiting, then writes 301 as
        // the next free number and releases it. The thread uses the connection by reference and is
        // declared after it, so it is joined before the connection goes away.
        std::jthread checkIn([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other->ExecSQL("INSERT INTO invno (InvoiceNO) VALUES (301)");
            other->ExecSQL(
                QString("DO RELEASE_LOCK('%1')")
                    .arg(Numbering::LockName(MF->MyConnection1, Numbering::Series::Invoice)));
        });
        // Blocks in this thread until the other side releases the lock.
        w->B9Click();
        checkIn.join();
        // The window finds 301 as the next number, takes it for the guests and adds 302 for
        // whoever comes next.
        QCOMPARE(rows("SELECT DISTINCT Invoce_No FROM tenantd"), QStringList{"301"});
        QCOMPARE(rows("SELECT InvoiceNO FROM invno ORDER BY InvoiceNO"),
                 (QStringList{"300", "301", "302"}));
    }

    // ---- postings

    void postings_data() {
        // Each row gives what is typed and the rows expected in the ledger and in the three
        // document tables. PF in an expected text is replaced by the stay's number later on. The
        // forms of the four texts follow the column lists of the SELECT statements in postings().
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("ledger");  // ServCode|DocNo|Debit|Credit
        QTest::addColumn<QStringList>("receipts");
        QTest::addColumn<QStringList>("paidouts");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QString>("message");
        // What the window's confirmation went through before the posting
        // (empty: the window as opened, confirmed by operator 3), and the
        // operator the line carries.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("opId");
        QTest::newRow("52 manual")
            << "52"
            << "دفعة على الحساب"
            << "17"
            << "150.5" << QStringList{"52|17|0.000|150.500"}
            << QStringList{"17|150.500|10/03/2025|00:30:00|201|سالم|0|دفعة على الحساب|||40|5|2|PF"}
            << QStringList{} << QStringList{} << ""
            << ""
            << "3";
        // A refund is a debit and has its row in paidout, not in receipt. The description there is
        // a fixed text and not the name typed in the window.
        QTest::newRow("56 refund")
            << "56"
            << "ترجيع نقدي"
            << "8"
            << "20" << QStringList{"56|8|20.000|0.000"} << QStringList{}
            << QStringList{"8|20.000|10/03/2025|00:30:00|201|سالم|ترجيع مباشر|5|40|PF|2"}
            << QStringList{} << ""
            << ""
            << "3";
        // The name decides here and not the code: typed with code 2 and document 99, the line is
        // posted under code 54 with number 1, because a transfer takes its number from its own
        // series. Its document goes to receipt.
        QTest::newRow("transfer out whatever the code")
            << "2"
            << "نقل قيمة"
            << "99"
            << "30" << QStringList{"54|1|0.000|30.000"}
            << QStringList{"1|30.000|10/03/2025|00:30:00|201|سالم|0|نقل قيمة|||40|5|2|PF"}
            << QStringList{} << QStringList{} << ""
            << ""
            << "3";
        // Code 60 leaves a row in invdetails alone, so the folio's totals don't change. The typed
        // name serves as the category, and the service text is built from a fixed opening and that
        // name.
        QTest::newRow("code 60: detail row, no ledger line")
            << "60" << "خدمة" << "5" << "7" << QStringList{} << QStringList{} << QStringList{}
            << QStringList{"5|201|خدمة|تسجيل مباشر  خدمة|1|7.000|7.000|10/03/2025|00:30:00|5|PF|40|0"}
            << "" << "" << "3";
        QTest::newRow("limited service")
            << "3"
            << "المشروبات"
            << "5"
            << "7" << QStringList{} << QStringList{} << QStringList{} << QStringList{}
            << "هذه الخدمة محظورة علي الفاتورة رقم 000040"
            << ""
            << "3";
        QTest::newRow("53 without the right")
            << "53"
            << "تخفيض"
            << "5"
            << "7" << QStringList{} << QStringList{} << QStringList{} << QStringList{}
            << "لا يمكنك تسجيل تخفيض، يرجى مراجعة صلاحيات المشغل"
            << ""
            << "3";
        // The invoice check-out asks for the password again: the window then
        // posts for the operator who answered it, or for nobody (0) once it
        // was not answered, never for the operator of its opening.
        QTest::newRow("52 manual, a check-out confirmed by operator 1 and refused")
            << "52"
            << "دفعة على الحساب"
            << "17"
            << "150.5" << QStringList{"52|17|0.000|150.500"}
            << QStringList{"17|150.500|10/03/2025|00:30:00|201|سالم|0|دفعة على الحساب|||40|5|2|PF"}
            << QStringList{} << QStringList{} << ""
            << "check-out confirmed"
            << "1";
        QTest::newRow("52 manual, a check-out's password not answered")
            << "52"
            << "دفعة على الحساب"
            << "17"
            << "150.5" << QStringList{"52|17|0.000|150.500"}
            << QStringList{"17|150.500|10/03/2025|00:30:00|201|سالم|0|دفعة على الحساب|||40|5|2|PF"}
            << QStringList{} << QStringList{} << ""
            << "check-out not confirmed"
            << "0";
    }

    // Posts one entry through the window and compares the four places a posting can write to, so
    // that a row in the wrong table is found as well as a missing one.
    void postings() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, doc);
        QFETCH(QString, amount);
        const int pf = stay("201", 40, 0, {"سالم"});
        // Limits on the invoice: only a service line reads them, so the
        // refund, the receipt and the transfer out post whatever their code.
        exec(
            "INSERT INTO forbiddensrvs (Agencyid, ServCode, maxamount, InvoiceNo) VALUES "
            "(0, 3, 0, 40), (0, 56, 0, 40), (0, 52, 0, 40), (0, 2, 0, 40)");
        auto w = window();
        show(*w, "201");
        // The window opened confirmed by operator 3; the line carries the
        // window's confirming operator, the documents the one signed in (2).
        w->confirmedOperatorId = 3;
        QFETCH(QString, before);
        // Lets an invoice-only check-out change the confirming operator before the posting. With
        // operator 1's password the check-out goes on to the missing print choice, index -1, and
        // is refused there. With 0000 no operator is found. In both cases the room stays on
        // display, so the posting below can follow.
        if (!before.isEmpty()) {
            // Refused after the password: no print type chosen.
            forms->handler = [&](QDialog& d) {
                return AnswerPassword(
                    d, before == "check-out confirmed" ? DemoPassword(1) : QString("0000"));
            };
            w->RGPrint->setCurrentIndex(-1);
            w->B9Click();
            QCOMPARE(forms->opened, QStringList{"TPasswordDlg"});
            QCOMPARE(boxes->last(), QString(before == "check-out confirmed"
                                                ? "يجب تحديد نوع الطباعة تحليلة أو تجميعية"
                                                : "لا يوجد مشغل بهذا الرقم"));
            QCOMPARE(w->edtRoomNo->text(), QString("201"));
        }
        const QString p = QString::number(pf);
        w->CCB1->setEditText(code);
        w->CCB2->setEditText(name);
        w->Edit4->setText(doc);
        w->Edit6->setText(amount);
        boxes->clear();
        // Past midnight of the business day.
        Clock::setFixed(QDateTime(QDate(2025, 3, 11), QTime(0, 30)));
        w->BB2Click();
        QFETCH(QStringList, receipts);
        QFETCH(QStringList, paidouts);
        QFETCH(QStringList, details);
        QFETCH(QStringList, ledger);
        QFETCH(QString, opId);
        QStringList lines;
        // The line carries the confirming operator of the row, while the receipt and paidout texts
        // end in or contain operator 2, the one signed in. CheckedOut is 0, since a new posting is
        // open.
        for (const QString& l : ledger)
            lines << QString("%1|40|201|%2|5|10/03/2025|00:30:00|%3|0|%4|%5|%6|0")
                         .arg(p, l.section('|', 0, 0), l.section('|', 1, 1), opId,
                              l.section('|', 2, 2), l.section('|', 3, 3));
        // Limited to the stay and compared in full, so a posting that should write no ledger line
        // must leave this list empty.
        QCOMPARE(rows("SELECT PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
                      "CheckedOut, OpID, Debit, Credit, AgencyID FROM newdaily WHERE PF=" +
                      p),
                 lines);
        QCOMPARE(rows("SELECT ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, MoneyType, "
                      "Description, Bank, CheckNo, Invoce_No, ShiftNo, OpID, PF FROM receipt"),
                 receipts.replaceInStrings("PF", p));
        QCOMPARE(rows("SELECT ReturnNo, XMoney, XDate, XTime, ROOMNO, Name, Description, "
                      "ShiftNo, Invoce_No, PF, OpID FROM paidout"),
                 paidouts.replaceInStrings("PF", p));
        QCOMPARE(rows("SELECT DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, XDate, XTime, "
                      "ShiftNo, PF, Invoce_No, Code FROM invdetails"),
                 details.replaceInStrings("PF", p));
        QTEST(boxes->last(), "message");
    }

    // The posting's checks in order, each refusal with its focus and
    // nothing written.
    void postingRefusalsInOrder_data() {
        // Faults are joined with '+', and a row with two of them shows which check comes first.
        // Together they fix the order service, document, amount, unknown room, missing display and
        // discount right. The focus is the name of the box the operator is sent back to.
        QTest::addColumn<QString>("faults");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no room") << "room"
                                 << "يجب اختيار  رقم الغرفة  أولاً"
                                 << "edtRoomNo";
        QTest::newRow("no service") << "service"
                                    << "يجب اختيار نوع الخدمة أولاً"
                                    << "CCB1";
        QTest::newRow("no document") << "doc"
                                     << "يجب ادخال رقم المستند بصورة صحيحة"
                                     << "Edit4";
        QTest::newRow("no amount") << "amount"
                                   << "يجب ادخال السعر  بصورة صحيحة"
                                   << "Edit6";
        QTest::newRow("room never shown") << "unshown"
                                          << "يجب عرض حساب الغرفة اولاً"
                                          << "edtRoomNo";
        QTest::newRow("discount without the right")
            << "discount"
            << "لا يمكنك تسجيل تخفيض، يرجى مراجعة صلاحيات المشغل"
            << "CCB1";
        QTest::newRow("service before document") << "service+doc"
                                                 << "يجب اختيار نوع الخدمة أولاً"
                                                 << "CCB1";
        QTest::newRow("document before amount") << "doc+amount"
                                                << "يجب ادخال رقم المستند بصورة صحيحة"
                                                << "Edit4";
        QTest::newRow("amount before the unknown room") << "unshown+unknown+amount"
                                                        << "يجب ادخال السعر  بصورة صحيحة"
                                                        << "Edit6";
        QTest::newRow("unknown room before the missing display") << "unshown+unknown"
                                                                 << "لا توجد غرفة بهذا الرقم"
                                                                 << "edtRoomNo";
        QTest::newRow("missing display before the discount right") << "unshown+discount"
                                                                   << "يجب عرض حساب الغرفة اولاً"
                                                                   << "edtRoomNo";
    }

    // Starts from a complete entry and spoils one field for each fault named, then calls
    // Post_Direct without the window. The names must match those in the data rows exactly, because
    // an unknown name would change nothing here.
    void postingRefusalsInOrder() {
        QFETCH(QString, faults);
        const int pf = stay("201", 40, 0, {"سالم"});
        stay("202", 41, 0, {"جار"});
        auto w = window();
        show(*w, "201");
        Folio f = w->folio;
        PostingEntry e{"2", "المطعم", "7", "10", "201", "000040", QString::number(pf)};
        for (const QString& fault : faults.split('+')) {
            if (fault == "room") e.roomBox.clear();
            if (fault == "service") e.code.clear();
            if (fault == "doc") e.docNo.clear();
            if (fault == "amount") e.amount.clear();
            // The room box stays filled, so the refusal has to come from the empty folio.
            if (fault == "unshown") f = Folio{};
            if (fault == "unknown") e.roomBox = "999";
            if (fault == "discount") e.code = "53";
        }
        const QByteArray before = snapshot();
        boxes->clear();
        const CommandResult r = Post_Direct(FolioDesk(MF->session, MF->NewMainOperatorID), f, e);
        QVERIFY(!r.done);
        QFETCH(QString, message);
        // The whole list is compared, so the command must stop at its first refusal and give no
        // second message.
        QCOMPARE(boxes->texts(), QStringList{message});
        QTEST(r.focus, "focus");
        QCOMPARE(snapshot(), before);
    }

    // The first posting takes 17 and the second, typed the same way in the same window, is
    // refused. receiptno had 3 and afterwards holds one row with 17, so the last number typed
    // replaces the old one instead of being added to it.
    void receiptNumberUsedTwiceIsRefused() {
        exec("INSERT INTO receiptno (DocNo) VALUES (3)");
        stay("201", 40, 0, {"سالم"});
        auto w = window();
        show(*w, "201");
        // The boxes are filled again on each pass, so the second posting doesn't depend on what
        // the window keeps in them after the first.
        for (int i = 0; i < 2; ++i) {
            w->CCB1->setEditText("52");
            w->CCB2->setEditText("دفعة على الحساب");
            w->Edit4->setText("17");
            w->Edit6->setText("150.5");
            w->BB2Click();
        }
        QCOMPARE(boxes->last(), QString("رقم الايصال هذا موجود سابقاً"));
        QCOMPARE(rows("SELECT COUNT(*) FROM receipt"), QStringList{"1"});
        QCOMPARE(rows("SELECT DocNo FROM receiptno"), QStringList{"17"});
    }

    // The automatic number is decided under the lock: the numbers another
    // workstation took meanwhile (an automatic one, or two receipts typed by
    // hand in a row) are passed over.
    void automaticNumberTakenByAnotherWorkstation_data() {
        // Both tables count when a number is chosen. In the first row another automatic receipt
        // has put 1 into vouchers, so 2 is next. In the second row 1 and 2 exist as receipts
        // without a voucher, so both are passed over and only 3 is entered in vouchers.
        QTest::addColumn<QStringList>("meanwhile");  // the other workstation's writes
        QTest::addColumn<QStringList>("vouchers");   // numbers of code 52 taken
        QTest::addColumn<QStringList>("receipts");
        QTest::addColumn<QString>("number");
        QTest::newRow("automatic")
            << QStringList{"INSERT INTO vouchers (docno, code) VALUES (1, 52)"}
            << QStringList{"1", "2"} << QStringList{"2"} << "000002";
        QTest::newRow("two typed by hand in a row")
            << QStringList{"INSERT INTO receipt (ReceiptNo, ROOMNO, Description) VALUES (1, "
                           "'202', 'دفعة على الحساب'), (2, '202', 'دفعة على الحساب')"}
            << QStringList{"3"} << QStringList{"1", "2", "3"} << "000003";
    }

    // The number shown in the window is only looked up and not reserved, so it can be out of date
    // when the posting runs. The posting must choose again once it holds the lock of the voucher
    // series.
    void automaticNumberTakenByAnotherWorkstation() {
        QFETCH(QStringList, meanwhile);
        QFETCH(QString, number);
        // Zero turns on automatic numbers. It is set after init, which has just put 1 there.
        MF->HotelReceiptNo = 0;
        stay("201", 40, 0, {"سالم"});
        auto w = window();
        show(*w, "201");
        w->CCB1->setEditText("52");
        w->CCB2->setEditText("دفعة على الحساب");
        w->Edit4->setText(Peek_Voucher_No(MF->MyConnection1, 52));
        w->Edit6->setText("10");
        auto other = TestDb::connect(desk.dbName);
        // Taken before the thread starts and given back by the same connection, as the named lock
        // belongs to it. The window's posting then has to wait until the other writes are done.
        other->ExecSQL(
            QString("DO GET_LOCK('%1', 10)")
                .arg(Numbering::LockName(MF->MyConnection1, Numbering::Series::Voucher)));
        std::jthread otherPost([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            for (const QString& sql : meanwhile) other->ExecSQL(sql);
            other->ExecSQL(
                QString("DO RELEASE_LOCK('%1')")
                    .arg(Numbering::LockName(MF->MyConnection1, Numbering::Series::Voucher)));
        });
        w->BB2Click();
        otherPost.join();
        QTEST(rows("SELECT docno FROM vouchers WHERE code=52 ORDER BY docno"), "vouchers");
        QTEST(rows("SELECT ReceiptNo FROM receipt ORDER BY ReceiptNo"), "receipts");
        // The ledger stores the number as an integer, 2 or 3, while the message names it with six
        // digits, as 000002 or 000003. The operator has to be told, since it differs from the
        // number first shown.
        QCOMPARE(rows("SELECT DocNo FROM newdaily WHERE ServCode=52"),
                 QStringList{QString::number(number.toInt())});
        QVERIFY(boxes->texts().join(' ').contains(number));
    }

    // ---- deletion

    void deletionRefusalsInOrder() {
        const int pf = stay("201", 40, 0, {"سالم"});
        line(pf, "201", 40, 2, "10.000", "0", 5, kBusiness.addDays(-1));
        line(pf, "201", 40, 1, "120.000", "0");
        auto w = window();
        show(*w, "201");
        // The folio is the one displayed, while the four lines are built by hand. Each of them is
        // refused, so their serials don't have to match rows of the table.
        const Folio f = w->folio;
        FolioLine old{1, 2, kBusiness.addDays(-1), "المطعم", "5", "10.000", "0.000"};
        FolioLine rent{2, 1, kBusiness, "ايجار الغرفة", "0", "120.000", "0.000"};
        FolioLine discount{99999999, 56, kBusiness, "تخفيض", "0", "0.000", "5.000"};
        FolioLine service{3, 2, kBusiness, "المطعم", "5", "10.000", "0.000"};
        boxes->clear();
        // The level is the same for the four calls, yet only the last one is refused for it. The
        // earlier date, the rent and the worked-out discount are therefore checked before the
        // operator's level.
        MF->OperatorLevel = 3;
        Delete_Folio_Line(FolioDesk(MF->session, MF->NewMainOperatorID), f, old, "201");
        Delete_Folio_Line(FolioDesk(MF->session, MF->NewMainOperatorID), f, rent, "201");
        Delete_Folio_Line(FolioDesk(MF->session, MF->NewMainOperatorID), f, discount, "201");
        Delete_Folio_Line(FolioDesk(MF->session, MF->NewMainOperatorID), f, service, "201");
        QCOMPARE(
            boxes->texts(),
            (QStringList{
                "لا يمكن حذف اي عملية بتاريخ سابق", "لا يمكن حذف ايجار الغرفة، يرجى مراجعة المشرف",
                "لا يمكن حذف تخفيض الحسابات الجارية، يجب ازالة نسبة التخفيض من بيانات الشركة",
                "لا توجد لديك صلاحية للحذف ،يرجى مراجعة مستوى المشغل "}));
    }

    // Document numbers are not unique across stays. Folio 900 has a receipt 17 like the stay's
    // own, besides a refund and a detail row, and a deletion by number alone would take its
    // receipt too.
    void deletionTouchesOnlyTheDisplayedStay() {
        exec("INSERT INTO receipt (ReceiptNo, XMoney, PF, Description) VALUES (17, 50, 900, 'x')");
        exec("INSERT INTO paidout (ReturnNo, XMoney, PF) VALUES (8, 5, 900)");
        exec(
            "INSERT INTO invdetails (DocNo, Catagory, XDate, PF) VALUES (5, "
            "'المطعم', '2025-03-10', 900)");
        const int pf = stay("201", 40, 0, {"سالم"});
        line(pf, "201", 40, 52, "0", "50.000", 17);
        exec(QString("INSERT INTO receipt (ReceiptNo, XMoney, PF, Description) VALUES (17, 50, "
                     "%1, 'y')")
                 .arg(pf));
        auto w = window();
        show(*w, "201");
        // The stay has a single line, so this is its serial. The deletion finds the line by it,
        // and the line is not removed but marked 2.
        const int sn =
            rows("SELECT Sn FROM newdaily WHERE PF=" + QString::number(pf)).value(0).toInt();
        FolioLine receipt{sn, 52, kBusiness, "دفعة على الحساب", "17", "0.000", "50.000"};
        const CommandResult r = Delete_Folio_Line(FolioDesk(MF->session, MF->NewMainOperatorID),
                                                  w->folio, receipt, "201");
        QVERIFY(r.done);
        QCOMPARE(rows("SELECT ReceiptNo, PF, Description FROM receipt"), QStringList{"17|900|x"});
        QCOMPARE(rows("SELECT ReturnNo, PF FROM paidout"), QStringList{"8|900"});
        QCOMPARE(rows("SELECT DocNo, PF FROM invdetails"), QStringList{"5|900"});
        QCOMPARE(rows("SELECT CheckedOut FROM newdaily WHERE Sn=" + QString::number(sn)),
                 QStringList{"2"});
        // A payment on account is logged twice, first with the debit, here 0.000, and then with
        // the credit of 50.000.
        QCOMPARE(rows("SELECT Operation, Details FROM traceop ORDER BY XTime"),
                 (QStringList{"حذف|دفعة على الحساب رقم 17 بقيمة 0.000",
                              "حذف|دفعة على الحساب رقم 17 بقيمة 50.000"}));
    }

    // Each kind of line removes its own document of the displayed stay only:
    // another stay holds rows of the same number and name, and the stay
    // itself a receipt of the same number of the other kind. Detail rows of
    // the line's number and name go: a service's on any day, any other
    // kind's only of the business day. The line is cancelled (rent also
    // loses its number) and the deletion logged.
    void deletionByKind_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QStringList>("gone");  // the stay's rows that go
        QTest::addColumn<QString>("docAfter");
        QTest::addColumn<QStringList>("log");
        // Three detail rows go: the two written under the line's name for 10 and 9 March, and the
        // extra restaurant row, which has the same name here. The laundry row of the same number
        // stays.
        QTest::newRow("service") << 2 << "المطعم"
                                 << "10.000"
                                 << "0.000" << QStringList(3, "invdetails|5|المطعم|PF") << "5"
                                 << QStringList{"حذف|المطعم رقم 5 بقيمة 10.000|201"};
        // For rent too the detail rows of both days go, which makes two. The line's document
        // number becomes 0, unlike that of the other kinds, which keep 5.
        QTest::newRow("rent") << 1 << "ايجار غرفة"
                              << "120.000"
                              << "0.000" << QStringList(2, "invdetails|5|ايجار غرفة|PF") << "0"
                              << QStringList{"حذف|ايجار غرفة رقم 5 بقيمة 120.000|201"};
        // The refund row and one detail row go. No log row is expected for this kind.
        QTest::newRow("refund") << 56 << "ترجيع نقدية"
                                << "5.000"
                                << "0.000"
                                << QStringList{"paidout|5|PF", "invdetails|5|ترجيع نقدية|PF"} << "5"
                                << QStringList{};
        // Both receipts of the stay have number 5, and only the transfer's goes; the payment's
        // stays. Like a payment, the transfer is logged twice, with the debit and with the credit.
        QTest::newRow("value transferred out")
            << 54 << "نقل قيمة"
            << "0.000"
            << "30.000" << QStringList{"receipt|5|PF|نقل قيمة", "invdetails|5|نقل قيمة|PF"} << "5"
            << QStringList{"حذف|نقل قيمة رقم 5 بقيمة 0.000|201",
                           "حذف|نقل قيمة رقم 5 بقيمة 30.000|201"};
        QTest::newRow("payment on account")
            << 52 << "دفعة على الحساب"
            << "0.000"
            << "50.000" << QStringList{"receipt|5|PF|دفعة", "invdetails|5|دفعة على الحساب|PF"}
            << "5"
            << QStringList{"حذف|دفعة على الحساب رقم 5 بقيمة 0.000|201",
                           "حذف|دفعة على الحساب رقم 5 بقيمة 50.000|201"};
    }

    // Builds two stays with the same documents, works out the expected tables from the state
    // before by taking away the rows of the data set, and compares them with the state after the
    // deletion.
    void deletionByKind() {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        MF->GenCanDeleteRate = true;
        // The right to delete rent is needed by the rent row and must not last, because
        // deletionRefusalsInOrder expects the rent to be refused.
        const auto rentRight = qScopeGuard([] { MF->GenCanDeleteRate = false; });
        const int other = stay("202", 41, 0, {"خالد"});
        const int pf = stay("201", 40, 0, {"سالم"});
        for (const int p : {other, pf}) {
            const QString room = p == pf ? "201" : "202";
            line(p, room, p == pf ? 40 : 41, code, debit, credit, 5);
            // The receipt rows below come beside their folio lines.
            if (code != 54) line(p, room, p == pf ? 40 : 41, 54, "0", "30", 5);
            if (code != 52) line(p, room, p == pf ? 40 : 41, 52, "0", "50", 5);
            exec(QString("INSERT INTO invdetails (DocNo, Catagory, XDate, PF) VALUES (5, '%1', "
                         "'2025-03-10', %2), (5, '%1', '2025-03-09', %2), (5, 'المطعم', "
                         "'2025-03-10', %2), (5, 'الغسيل', '2025-03-10', %2)")
                     .arg(name)
                     .arg(p));
            exec(QString("INSERT INTO paidout (ReturnNo, XMoney, PF) VALUES (5, 5, %1)").arg(p));
            exec(QString("INSERT INTO receipt (ReceiptNo, XMoney, PF, Description) VALUES (5, 30, "
                         "%1, 'نقل قيمة'), (5, 50, %1, 'دفعة')")
                     .arg(p));
        }
        const QString p = QString::number(pf);
        const QString sn = rows("SELECT Sn FROM newdaily WHERE PF=" + p).value(0);
        // The four tables in one list, each row opening with its table's name, so that a row can
        // be named in the data set and searched for as text. Both stays are in it, which covers
        // the neighbour as well.
        auto ledger = [&] {
            return rows(
                       "SELECT 'invdetails', DocNo, Catagory, PF FROM invdetails ORDER BY PF, "
                       "Catagory") +
                   rows("SELECT 'paidout', ReturnNo, PF FROM paidout ORDER BY PF") +
                   rows(
                       "SELECT 'receipt', ReceiptNo, PF, Description FROM receipt ORDER BY PF, "
                       "Description") +
                   rows(
                       "SELECT 'newdaily', Sn, PF, ServCode, DocNo, CheckedOut FROM newdaily "
                       "ORDER BY Sn");
        };
        QStringList expected = ledger();
        QFETCH(QStringList, gone);
        QFETCH(QString, docAfter);
        // removeOne takes a single occurrence, so a row listed three times must be present three
        // times. A row that isn't there fails at once and is printed, which also guards against a
        // mistake in the data set.
        for (QString g : gone) QVERIFY2(expected.removeOne(g.replace("PF", p)), qPrintable(g));
        const QString lineRow = QString("newdaily|%1|%2|%3|5|0").arg(sn, p).arg(code);
        // Needed before the replacement, because indexOf would give -1 for a missing row and that
        // is no valid position.
        QVERIFY(expected.contains(lineRow));
        expected.replace(expected.indexOf(lineRow),
                         QString("newdaily|%1|%2|%3|%4|2").arg(sn, p).arg(code).arg(docAfter));
        // Tables that no kind of deletion may touch. They are compared as a whole, apart from the
        // list above, where changes are expected.
        const QStringList keep = {"tenantd", "trans", "portfolio", "status", "vouchers", "invno"};
        const QByteArray kept = TestDb::snapshot(desk.dbName, keep);
        auto w = window();
        show(*w, "201");
        const FolioLine l{sn.toInt(), code, kBusiness, name, "5", debit, credit};
        boxes->clear();
        const CommandResult r =
            Delete_Folio_Line(FolioDesk(MF->session, MF->NewMainOperatorID), w->folio, l, "201");
        QVERIFY(r.done);
        // The question names the debit, or the credit of a line without one.
        const QString amount = debit != "0.000" ? debit : credit;
        // The question names the line by its serial and not by its document number 5. It must be
        // the first message, as it has to be asked before anything is deleted.
        QCOMPARE(boxes->texts().value(0),
                 "هل انت متأكد من حذف عملية " + name + " رقم " + sn + " بقيمة " + amount + " د.ل ");
        QCOMPARE(ledger(), expected);
        QFETCH(QStringList, log);
        QCOMPARE(rows("SELECT Operation, Details, RoomNo FROM traceop ORDER BY SN"), log);
        QCOMPARE(TestDb::snapshot(desk.dbName, keep), kept);
    }

    // A receipt's or a transfer's line takes its own receipt row, told by
    // the line, whatever the row's description reads: never the row of
    // another number on the stay, nor the row of the same number and
    // description on another stay.
    void deletionTakesItsOwnReceiptRow_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("a receipt whose description reads as a transfer's")
            << 52 << "دفعة على الحساب"
            << "نقل قيمة";
        QTest::newRow("a transfer whose description was edited") << 54 << "نقل قيمة"
                                                                 << "نقل قيمة الى الغرفة 202";
        QTest::newRow("a receipt") << 52 << "دفعة على الحساب"
                                   << "دفعة على الحساب";
        QTest::newRow("a transfer") << 54 << "نقل قيمة"
                                    << "نقل قيمة";
    }

    // Since a description can be edited, it can't tell a receipt from a transfer. The case gives
    // the same description to rows of different kinds and stays and expects only the row belonging
    // to the deleted line to go.
    void deletionTakesItsOwnReceiptRow() {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(QString, description);
        const int other = stay("202", 41, 0, {"خالد"});
        const int pf = stay("201", 40, 0, {"سالم"});
        // Writes a folio line and its receipt together, as the pair is what the deletion goes by.
        // The texts are bound as parameters, so their content needs no quoting.
        auto receipt = [&](int p, int number, int lineCode, const QString& text) {
            const QString room = p == pf ? "201" : "202";
            line(p, room, p == pf ? 40 : 41, lineCode, "0", "30", number);
            db::Exec(MF->MyConnection1,
                     "INSERT INTO receipt (ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, "
                     "MoneyType, Description, Bank, CheckNo, Invoce_No, ShiftNo, OpID, PF) "
                     "VALUES (:N, 30, '2025-03-10', '09:00:00', :R, 'سالم', 0, :D, '', '', :I, "
                     "4, 1, :P)",
                     {{"N", number}, {"R", room}, {"D", text}, {"I", p == pf ? 40 : 41}, {"P", p}});
        };
        receipt(pf, 5, code, description);
        // The same stay and description but another number and the other kind. A deletion by
        // description would take this row along.
        receipt(pf, 6, code == 52 ? 54 : 52, description);
        receipt(other, 5, code, description);
        const QString sn =
            rows(QString("SELECT Sn FROM newdaily WHERE PF=%1 AND DocNo=5").arg(pf)).value(0);
        const QString all =
            "SELECT ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, MoneyType, Description, Bank, "
            "CheckNo, Invoce_No, ShiftNo, OpID, PF FROM receipt ORDER BY Sn";
        QStringList expected = rows(all);
        // The rows are listed by serial and the stay's number 5 was written first, so the first
        // one is the row that must go. What remains must come out unchanged in each column read.
        expected.removeFirst();  // the stay's row of number 5
        auto w = window();
        show(*w, "201");
        const FolioLine l{sn.toInt(), code, kBusiness, name, "5", "0.000", "30.000"};
        QVERIFY(Delete_Folio_Line(FolioDesk(MF->session, MF->NewMainOperatorID), w->folio, l, "201")
                    .done);
        QCOMPARE(rows(all), expected);
    }

    // ---- split

    void splitNewAccountNumber_data() {
        // The new account is the number after the highest in use: 7001 gives 7002. With no account
        // at all the count starts at 7001, not 7000.
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QString>("account");
        QTest::newRow("7000 and 7001 used") << QStringList{"7000", "7001"} << "7002";
        QTest::newRow("none used") << QStringList{} << "7001";
    }

    void splitNewAccountNumber() {
        QFETCH(QStringList, used);
        for (const QString& a : used) stay(a, 1, 0, {"حساب"}, 0);
        // an earlier stay of room 201 with a line of the same number and code
        line(5, "201", 40, 2, "9.000", "0", 5);
        const int pf = stay("201", 40, 0, {"سالم"});
        line(pf, "201", 40, 1, "120.000", "0");
        line(pf, "201", 40, 2, "10.000", "0", 5);
        line(pf, "201", 40, 3, "4.000", "0", 6);
        auto w = window();
        show(*w, "201");
        w->CheckBox1Click();
        // Read in the order the grid uses, by date, time and serial, so that the position in this
        // list is the row number in the grid. If the grid's order changes, this query has to
        // follow.
        const QStringList order = rows("SELECT Sn, AccNo FROM temppc1 ORDER BY XDATE, XTIME, Sn");
        for (int i = 0; i < order.size(); ++i) {
            // Only the restaurant line, code 2, is double-clicked and so chosen for the new
            // invoice. The rent and the other charge stay on the room.
            if (!order[i].endsWith("|2")) continue;
            w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(i, 0));
            w->DBGrid1DblClick();
        }
        w->sBitBtn4Click();
        QFETCH(QString, account);
        QCOMPARE(boxes->last(), "تم انشاء فاتورة خدمات جديدة تحت رقم  " + account);
        const QString newPf =
            rows("SELECT PF FROM tenantd WHERE RoomNo='" + account + "'").value(0);
        QCOMPARE(rows("SELECT Room, ServCode, Debit FROM newdaily WHERE PF=" + newPf),
                 QStringList{account + "|2|10.000"});
        QCOMPARE(rows("SELECT PF, Room FROM newdaily WHERE PF=5"), QStringList{"5|201"});
        // After the save the window shows the new account instead of the room, with the moved
        // 10.000 as its balance. Steps that need the room's folio again must display it first.
        QCOMPARE(w->edtRoomNo->text(), account);
        QCOMPARE(w->L7->text(), QString("10.000"));
        // The split's log row: the invoice split, the new account and the
        // invoice number it took.
        const QString invoice =
            rows("SELECT Invoce_No FROM tenantd WHERE RoomNo='" + account + "'").value(0);
        QCOMPARE(rows("SELECT COUNT(*) FROM traceop WHERE Operation='تجزئة فاتورة'"),
                 QStringList{"1"});
        // Serial and time are taken out of the row first, as the one is not known and the other
        // can come with or without milliseconds. The rest is compared column by column. The PF
        // column of this log row holds the new invoice number, not a folio.
        QVariantMap log = readRow(*check, "SELECT * FROM traceop WHERE Operation='تجزئة فاتورة'");
        QVERIFY(log.take("SN").toInt() > 0);
        // read back with its milliseconds or without, as the server gives it
        QCOMPARE(log.take("XTime").toString().left(8), QString("11:00:00"));
        compareRow(log, {{"Operator", MF->session.operatorName},
                         {"XDate", "2025-03-10"},
                         {"Operation", "تجزئة فاتورة"},
                         {"Details", "000040"},
                         {"PC", MF->session.workstation},
                         {"RoomNo", account},
                         {"PF", invoice}});
    }

    // A receipt (52), a value transfer (54) and a refund (56) carry their
    // document's row on their folio, which tells the row apart and finds it
    // (the payments list, the receipt review, the numbering, the line's
    // deletion): such a line stays on its folio. Room 201's folio (cash,
    // invoice 40) holds the rent, a restaurant charge and the money line,
    // posted at the folio window, with (for the refund) the earlier payment
    // it gives back from; room 202's stay is the neighbour. The split takes
    // the restaurant line and refuses the money line, in the window and in
    // the save itself (the line put in the split table by other means);
    // the services invoice then holds the restaurant line alone, and the
    // payments list, the receipt review and the next receipt number are
    // what they were. Then the money line is deleted, or either folio is
    // checked out (the services invoice once paid at the window): the rows
    // of newdaily, receipt and paidout come out whole as listed, and the
    // payments list totals as given.
    void splitLeavesMoneyLinesOnTheirFolio_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("lines");      // newdaily of 201 and the account, by Sn
        QTest::addColumn<QStringList>("documents");  // their receipt, then paidout, rows
        // cash in|cash out|cards|cheques|cheques out|transfers|rows (the neighbour's cheque 20)
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("review");  // the money line's document found by its number
        // A receipt of 100.000 counts as cash in while it exists and drops out when its line is
        // deleted. The neighbour's cheque of 20.000 is in each total, so the count is 1 after the
        // deletion and 2 after the room's check-out. Paying the services invoice adds 30.000,
        // which makes 130.000 and 3 rows.
        QTest::newRow("receipt, then deleted")
            << "receipt"
            << "deleted" << QStringList{"cancelled 2", "rent 0", "restaurant 0", "money 2"}
            << QStringList{} << "0.000|0.000|0.000|20.000|0.000|0.000|1"
            << "";
        QTest::newRow("receipt, then the room's folio checked out")
            << "receipt"
            << "room checked out" << QStringList{"cancelled 2", "rent 1", "restaurant 0", "money 1"}
            << QStringList{"money"} << "100.000|0.000|0.000|20.000|0.000|0.000|2"
            << "100.000";
        QTest::newRow("receipt, then the services invoice checked out")
            << "receipt"
            << "services invoice checked out"
            << QStringList{"cancelled 2", "rent 0", "restaurant 1", "money 0", "payment 1"}
            << QStringList{"money", "payment"} << "130.000|0.000|0.000|20.000|0.000|0.000|3"
            << "100.000";
        // A value transfer's row is no payment and no receipt: the list and
        // the review pass it over, before the split and after.
        QTest::newRow("transfer, then deleted")
            << "transfer"
            << "deleted" << QStringList{"cancelled 2", "rent 0", "restaurant 0", "money 2"}
            << QStringList{} << "0.000|0.000|0.000|20.000|0.000|0.000|1"
            << "";
        QTest::newRow("transfer, then the room's folio checked out")
            << "transfer"
            << "room checked out" << QStringList{"cancelled 2", "rent 1", "restaurant 0", "money 1"}
            << QStringList{"money"} << "0.000|0.000|0.000|20.000|0.000|0.000|1"
            << "";
        QTest::newRow("transfer, then the services invoice checked out")
            << "transfer"
            << "services invoice checked out"
            << QStringList{"cancelled 2", "rent 0", "restaurant 1", "money 0", "payment 1"}
            << QStringList{"money", "payment"} << "30.000|0.000|0.000|20.000|0.000|0.000|2"
            << "";
        // The earlier payment of 120.000 stays when the refund of 20.000 is deleted, so cash in is
        // 120.000 and cash out 0.000. With the refund kept, cash out is 20.000, and the payment of
        // 30.000 on the services invoice raises cash in to 150.000.
        QTest::newRow("refund, then deleted")
            << "refund"
            << "deleted"
            << QStringList{"cancelled 2", "rent 0", "restaurant 0", "paid 0", "money 2"}
            << QStringList{"paid"} << "120.000|0.000|0.000|20.000|0.000|0.000|2"
            << "";
        QTest::newRow("refund, then the room's folio checked out")
            << "refund"
            << "room checked out"
            << QStringList{"cancelled 2", "rent 1", "restaurant 0", "paid 1", "money 1"}
            << QStringList{"paid", "money"} << "120.000|20.000|0.000|20.000|0.000|0.000|3"
            << "20.000";
        QTest::newRow("refund, then the services invoice checked out")
            << "refund"
            << "services invoice checked out"
            << QStringList{"cancelled 2", "rent 0",  "restaurant 1",
                           "paid 0",      "money 0", "payment 1"}
            << QStringList{"paid", "payment", "money"}
            << "150.000|20.000|0.000|20.000|0.000|0.000|4"
            << "20.000";
    }

    // Goes through the whole life of a money line: posted at the window, left out of a split, then
    // deleted or checked out. What the desks read of it is compared across the split, and the
    // tables are compared in full at the end.
    void splitLeavesMoneyLinesOnTheirFolio() {
        QFETCH(QString, kind);
        QFETCH(QString, then);
        const int pf202 = stay("202", 41, 0, {"علي"});
        line(pf202, "202", 41, 1, "50.000", "0");
        line(pf202, "202", 41, 52, "0", "20.000", 2);
        const int pf201 = stay("201", 40, 0, {"سالم"});
        // Runs before the other lines of room 201, so the cancelled line it adds has the lowest
        // serial. That is why "cancelled" comes first in each list of expected lines.
        PutEveryKindOfRow(*check, pf201, pf202);
        line(pf201, "201", 40, 1, "100.000", "0");
        line(pf201, "201", 40, 2, "30.000", "0", 5);
        // The refund needs money to be given back. Without the restaurant line the folio then
        // balances, 100.000 rent + 20.000 refund = 120.000 paid, so the later cash check-out of
        // the room is accepted.
        if (kind == "refund") {
            line(pf201, "201", 40, 52, "0", "120.000", 3);
            exec(QString("INSERT INTO receipt (ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, "
                         "MoneyType, Description, Invoce_No, ShiftNo, OpID, PF) VALUES (3, 120, "
                         "'2025-03-10', '09:00:00', '201', 'سالم', 0, 'دفعة على الحساب', 40, 4, "
                         "1, %1)")
                     .arg(pf201));
        }
        // The table name goes into the query twice, as a label and as the table, and one arg call
        // fills both. ORDER BY 2 sorts by the table's first column, as the label is the first one
        // of the result.
        auto neighbour = [&] {
            QStringList all;
            for (const char* table : {"newdaily", "receipt", "paidout", "tenantd", "invdetails"})
                all << rows(QString("SELECT '%1', t.* FROM %1 t WHERE PF=%2 ORDER BY 2")
                                .arg(table)
                                .arg(pf202));
            return all;
        };
        const QStringList neighbourBefore = neighbour();

        // The money line, posted at the folio window (numbers typed; the
        // transfer takes its own), the line by the operator who confirmed.
        auto w = window();
        w->confirmedOperatorId = 3;
        show(*w, "201");
        const QMap<QString, QStringList> post = {
            {"receipt", {"52", "دفعة على الحساب", "17", "100"}},
            {"transfer", {"54", "نقل قيمة", "", "100"}},
            {"refund", {"56", "ترجيع نقدي", "8", "20"}}};
        w->CCB1->setEditText(post[kind][0]);
        w->CCB2->setEditText(post[kind][1]);
        w->Edit4->setText(post[kind][2].isEmpty() ? "0" : post[kind][2]);
        w->Edit6->setText(post[kind][3]);
        w->BB2Click();
        // The line just posted is the stay's only one with the time of the clock, 11:00:00; the
        // lines put in with SQL have 09:00:00.
        const QString money =
            rows(QString("SELECT Sn FROM newdaily WHERE PF=%1 AND XTime='11:00:00'").arg(pf201))
                .value(0);
        QVERIFY(!money.isEmpty());
        // The typed numbers are 17 and 8. The transfer ignores the 0 in the box and takes 1 from
        // its own series.
        const int number = kind == "receipt" ? 17 : kind == "refund" ? 8 : 1;
        QCOMPARE(rows("SELECT DocNo FROM newdaily WHERE Sn=" + money),
                 QStringList{QString::number(number)});

        // What the desks read of the money: the payments list of the day,
        // the money line's document found by its number, the next receipt number.
        auto reads = [&] {
            Payments::Filters f;
            f.from = f.to = kBusiness;
            db::Query grid(check.get());
            const Payments::Totals t = Payments::Display(*check, f, grid);
            const FoundDocument d =
                kind == "refund" ? Find_Refund(*check, number) : Find_Receipt(*check, number);
            return QStringList{Format_Money(t.cashReceipts),  Format_Money(t.cashRefunds),
                               Format_Money(t.cards),         Format_Money(t.cheques),
                               Format_Money(t.chequeRefunds), Format_Money(t.transfers),
                               QString::number(t.count)}
                       .join('|') +
                   " review " + (d.found ? Format_Money(d.amount) : QString()) + " next " +
                   Next_Voucher_Text(*check, 52);
        };
        const QString readBefore = reads();

        // The split: the restaurant line taken, the money line refused.
        w->CheckBox1Click();
        // Same order as the grid, so the place of a serial in this list is its row. The list is
        // read before the first double-click and used for both lines.
        const QStringList order = rows("SELECT Sn FROM temppc1 ORDER BY XDATE, XTIME, Sn");
        boxes->clear();
        for (const QString& sn :
             {rows("SELECT Sn FROM newdaily WHERE ServCode=2 AND PF=" + QString::number(pf201))
                  .value(0),
              money}) {
            w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(order.indexOf(sn), 0));
            w->DBGrid1DblClick();
        }
        // Exactly one message for two double-clicks: the restaurant line is taken silently and the
        // money line refused. The split table then holds code 2 alone.
        QCOMPARE(boxes->texts(), QStringList{kMoneyLineStays});
        QCOMPARE(rows("SELECT AccNo FROM mastertemppc1"), QStringList{"2"});
        // The save reads the lines itself: the money line in the split table
        // is refused there too, nothing written.
        exec(
            "INSERT INTO mastertemppc1 (sn, AccNo, Clasify, EClasify, Docno, xdate, Credit, "
            "debit) SELECT Sn, ServCode, 'x', 'x', DocNo, XDate, Credit, Debit FROM newdaily "
            "WHERE Sn=" +
            money);
        const QByteArray beforeSave = snapshot();
        boxes->clear();
        w->sBitBtn4Click();
        QCOMPARE(boxes->texts(), QStringList{kMoneyLineStays});
        QCOMPARE(snapshot(), beforeSave);
        // Without it, the services invoice is made.
        exec("DELETE FROM mastertemppc1 WHERE sn=" + money);
        boxes->clear();
        w->sBitBtn4Click();
        QCOMPARE(boxes->texts(), QStringList{"تم انشاء فاتورة خدمات جديدة تحت رقم  7001"});
        // The totals, the document found by its number and the next receipt number are the same as
        // before, so the split touched no money.
        QCOMPARE(reads(), readBefore);
        const QStringList account = rows("SELECT PF, Invoce_No FROM tenantd WHERE RoomNo='7001'");
        QCOMPARE(account.size(), 1);

        if (then == "deleted") {
            // The save has switched the window to account 7001, so the room has to be displayed
            // again before its line can be picked and deleted.
            show(*w, "201");
            const QStringList shown = rows("SELECT Sn FROM temppc1 ORDER BY XDATE, XTIME, Sn");
            w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(shown.indexOf(money), 0));
            w->N7Click();
        }
        // The room's folio balances once the restaurant line has left: 100.000 rent against the
        // receipt or the transfer of 100.000, or 120.000 on both sides for the refund.
        if (then == "room checked out") {
            show(*w, "201");
            w->RGPrint->setCurrentIndex(2);
            w->B4Click();
        }
        // The window still shows account 7001, so no display is needed. The payment of 30.000
        // equals the restaurant charge, which a cash check-out requires.
        if (then == "services invoice checked out") {
            w->CCB1->setEditText("52");
            w->CCB2->setEditText("دفعة على الحساب");
            w->Edit4->setText("18");
            w->Edit6->setText("30");
            w->BB2Click();
            w->RGPrint->setCurrentIndex(2);
            w->B4Click();
        }

        // The rows as they come out, every column but the serial.
        const QString pfA = account.value(0).section('|', 0, 0);
        const QString invA = account.value(0).section('|', 1, 1);
        // Complete lines with PF201, PFA and INVA for numbers known only now and S for the state.
        // The restaurant line has the account's folio, invoice and room but keeps its shift, time
        // and document number. Lines posted at the window have shift 5 and operator 3.
        const QMap<QString, QString> lineRows = {
            {"cancelled", "PF201|40|201|3|4|10/03/2025|09:00:00|11|S|1|8.000|0.000|0|"},
            {"rent", "PF201|40|201|1|4|10/03/2025|09:00:00|0|S|1|100.000|0.000|0|"},
            {"restaurant", "PFA|INVA|7001|2|4|10/03/2025|09:00:00|5|S|1|30.000|0.000|0|"},
            {"paid", "PF201|40|201|52|4|10/03/2025|09:00:00|3|S|1|0.000|120.000|0|"},
            {"payment", "PFA|INVA|7001|52|5|10/03/2025|11:00:00|18|S|3|0.000|30.000|0|"},
            {"money",
             kind == "receipt"    ? "PF201|40|201|52|5|10/03/2025|11:00:00|17|S|3|0.000|100.000|0|"
             : kind == "transfer" ? "PF201|40|201|54|5|10/03/2025|11:00:00|1|S|3|0.000|100.000|0|"
                                  : "PF201|40|201|56|5|10/03/2025|11:00:00|8|S|3|20.000|0.000|0|"}};
        // The documents name operator 2, who is signed in, where the lines posted at the window
        // name operator 3. The earlier payment, written with SQL, keeps shift 4 and operator 1.
        const QMap<QString, QString> documentRows = {
            {"paid",
             "receipt|3|120.000|10/03/2025|09:00:00|201|سالم|0|دفعة على الحساب|||40|4|1|"
             "PF201"},
            {"payment",
             "receipt|18|30.000|10/03/2025|11:00:00|7001|سالم|0|دفعة على الحساب|||"
             "INVA|5|2|PFA"},
            {"money", kind == "receipt"
                          ? "receipt|17|100.000|10/03/2025|11:00:00|201|سالم|0|دفعة على الحساب|||"
                            "40|5|2|PF201"
                      : kind == "transfer"
                          ? "receipt|1|100.000|10/03/2025|11:00:00|201|سالم|0|نقل قيمة|||40|5|2|"
                            "PF201"
                          : "paidout|8|20.000|10/03/2025|11:00:00|201|سالم|ترجيع مباشر|5|40|"
                            "PF201|2|0||"}};
        auto whole = [&](QString row) {
            return row.replace("PF201", QString::number(pf201))
                .replace("PFA", pfA)
                .replace("INVA", invA);
        };
        QFETCH(QStringList, lines);
        QStringList expectedLines;
        // An entry such as "rent 1" is cut into the name of the line and its state: 0 open, 1
        // checked out, 2 cancelled. The state replaces S between its bars, so an S elsewhere would
        // be left alone.
        for (const QString& l : lines)
            expectedLines << whole(lineRows[l.section(' ', 0, 0)])
                                 .replace("|S|", "|" + l.section(' ', 1, 1) + "|");
        QFETCH(QStringList, documents);
        QStringList expectedDocuments;
        for (const QString& d : documents) expectedDocuments << whole(documentRows[d]);
        const QString both = QString("%1, %2").arg(pf201).arg(pfA);
        QCOMPARE(rows("SELECT PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
                      "CheckedOut, OpID, Debit, Credit, AgencyID, Total FROM newdaily WHERE PF IN "
                      "(" +
                      both + ") ORDER BY Sn"),
                 expectedLines);
        // Receipts first and refunds after them, each by serial. The documents of the data rows
        // have to be listed in that order, whatever the order of posting.
        QCOMPARE(rows("SELECT 'receipt', ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, MoneyType, "
                      "Description, Bank, CheckNo, Invoce_No, ShiftNo, OpID, PF FROM receipt "
                      "WHERE PF IN (" +
                      both + ") ORDER BY Sn") +
                     rows("SELECT 'paidout', ReturnNo, XMoney, XDate, XTime, ROOMNO, Name, "
                          "Description, ShiftNo, Invoce_No, PF, OpID, MoneyType, BankName, "
                          "ChequeNo FROM paidout WHERE PF IN (" +
                          both + ") ORDER BY Sn"),
                 expectedDocuments);
        QFETCH(QString, totals);
        QFETCH(QString, review);
        // The totals hold no blank, so the text up to the first one is the whole list of totals.
        // The review is the part between the two marks.
        QCOMPARE(reads().section(' ', 0, 0), totals);
        QCOMPARE(reads().section(" review ", 1).section(" next ", 0, 0), review);
        QCOMPARE(neighbour(), neighbourBefore);
    }

    // ---- printouts

    // The print button: the kind chosen prints one preview and logs it, and
    // writes nothing else; no print chosen prints nothing; nothing shown is
    // told.
    void printButtonByKind_data() {
        // Kind 0 prints the accumulated invoice and kind 1 the detailed one, and the log names
        // them differently. The last row chooses a valid kind with nothing displayed, so its
        // message is due to the missing folio.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("log");  // Operation|Details|RoomNo|PF
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("accumulated")
            << 0 << true << QStringList{"طباعة فاتورة تجميعية|000060|301|PF"} << QStringList{};
        QTest::newRow("detailed") << 1 << true << QStringList{"طباعة فاتورة مبدئية|000060|301|PF"}
                                  << QStringList{};
        QTest::newRow("no print") << 2 << true << QStringList{} << QStringList{};
        QTest::newRow("nothing shown")
            << 0 << false << QStringList{} << QStringList{"يجب عرض بيانات النزيل قبل الطباعة"};
    }

    // Presses the print button and compares the log, the previews and the rest of the tables. The
    // stay in 302 is there to show up in the snapshot if printing touched other folios.
    void printButtonByKind() {
        QFETCH(int, kind);
        QFETCH(bool, shown);
        const int next = stay("302", 61, 0, {"جار"});
        line(next, "302", 61, 1, "40.000", "0");
        const int pf = stay("301", 60, 1, {"شركة الواحة الضيف"});
        line(pf, "301", 60, 1, "50.000", "0");
        auto w = window();
        if (shown) show(*w, "301");
        w->RGPrint->setCurrentIndex(kind);
        // Empties the log so that the rows read afterwards come from the print alone, and so that
        // the snapshot below is taken with an empty log.
        exec("DELETE FROM traceop");
        const QByteArray before = snapshot();
        boxes->clear();
        forms->opened.clear();
        w->B00Click();
        QFETCH(QStringList, log);
        QCOMPARE(rows("SELECT Operation, Details, RoomNo, PF FROM traceop ORDER BY SN"),
                 log.replaceInStrings("PF", QString::number(pf)));
        // Each print gives one log row and one preview, so the number of expected log rows is also
        // the number of previews, zero included.
        QCOMPARE(forms->opened.count("ReportPreview"), log.size());
        QTEST(boxes->texts(), "messages");
        // the log row is all a print writes
        exec("DELETE FROM traceop");
        QCOMPARE(snapshot(), before);
    }

    // Builds both printouts from the scratch table the display has just filled. The figures are
    // those of the first company case: debits of 100.000 against 30.000 paid, 5.000 discount and
    // 65.000 for the company, which leaves 0.000.
    void printoutsAsPdfText() {
        const int pf = stay("301", 60, 1, {"شركة الواحة الضيف"}, 1, "");
        line(pf, "301", 60, 1, "50.000", "0");
        line(pf, "301", 60, 2, "50.000", "0");
        line(pf, "301", 60, 52, "0", "30.000", 4);
        auto w = window();
        show(*w, "301");
        InvoiceHeader h;
        h.invoiceText = "000060";
        h.partyId = "1";
        QTemporaryDir dir;
        const Report english = English_Accumulated_Invoice(MF->session, "`temppc1`", w->folio, h);
        QVERIFY(english.ExportPdf(dir.filePath("e.pdf")));
        QProcess p;
        // Needs the pdftotext program on the machine; the final dash sends the text to standard
        // output. If it can't be started, waitForFinished returns false and the case fails here.
        p.start("pdftotext", {"-layout", dir.filePath("e.pdf"), "-"});
        QVERIFY(p.waitForFinished());
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains("Invoice # 000060") || text.contains("000060"), qPrintable(text));
        QVERIFY(text.contains("Page 1 of 1"));
        QVERIFY(text.contains("100.000"));
        QVERIFY(text.contains("Credit"));
        // The Arabic names are looked up in the report's own lines and not in the text taken from
        // the PDF. The company line and the discount must be among them, since they exist only on
        // the display.
        const QStringList lines = english.TextLines();
        QVERIFY(lines.contains("شركة الواحة الضيف"));
        QVERIFY(lines.contains("حسابات جارية"));
        QVERIFY(lines.contains("تخفيض"));
        QVERIFY(lines.contains("0.000"));
        // For an account that is not a room the Arabic printout is headed as a statement. The
        // header is changed after the English report was built, so that one is not affected.
        h.temporaryAccount = true;
        const QStringList arabic =
            Proforma_Arabic(MF->session, "`temppc1`", w->folio, h).TextLines();
        QVERIFY(arabic.contains("كشف حساب Statement "));
        QVERIFY(arabic.contains("شركة الواحة الضيف"));
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the moc output has to be included below
// it. Without that include the slots have no meta-object and the program doesn't link.
PMS_TEST_MAIN(FolioTest)
#include "folio_test.moc"
