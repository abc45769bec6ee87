/*
 * Runs the receipt and refund windows, the folio window's postings and the save functions against
 * a test database, then compares the stored rows, the message boxes and the dialogs opened. Each
 * test prepares a stay, drives a window by calling its handlers in an operator's order, or hands
 * an entry straight to a save, and reads the tables back through a checking connection. Refusals
 * and failed writes are proved by a snapshot taken after the preparation, which must be unchanged
 * afterwards. Races use a second connection on a thread that writes between the moment a number is
 * shown and the moment it is saved. The database, fixed clock and recorders are renewed around
 * each test.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "MoneyDesk.h"
#include "RowCheck.h"
#include "TestApp.h"
#include "cashier/CompanyAccountSave.h"
#include "cashier/FolioCommands.h"
#include "cashier/ReceiptSave.h"
#include "cashier/TExitFormNew.h"
#include "cashier/TRecepitForm.h"
#include "cashier/TReturn.h"
#include "core/Functions.h"
#include "core/WindowRegistry.h"
#include "platform/Clock.h"
#include "printouts/ReceiptVoucher.h"

// Cash receipts and refunds of rooms on the demo desk: what a save writes,
// its refusals in order, a failure at the last write, numbers taken by two
// workstations, the folio's balance label and the voucher.
// Business date 10/03/2025, workstation clock 10/03/2025 11:00.
namespace {

// The fixed clock in init is built from this date, while the expected rows below spell out
// 2025-03-10 and 11:00:00 as text. Change them together or the row comparisons fail.
const QDate kBusiness(2025, 3, 10);

// Builds the expected receipt row, with values as text. Invoice 40, shift 5 and operator 1 are
// fixed here, so the stay under test must be opened with invoice 40, and a row saved by another
// operator needs its OpID replaced, as the transfer test does.
QVariantMap ReceiptRow(const QString& no, const QString& money, const QString& room,
                       const QString& name, int type, const QString& desc, const QString& bank,
                       const QString& cheque, int pf) {
    return {{"ReceiptNo", no},
            {"XMoney", money},
            {"XDate", "2025-03-10"},
            {"XTime", "11:00:00"},
            {"ROOMNO", room},
            {"Name", name},
            {"MoneyType", QString::number(type)},
            {"Description", desc},
            {"Bank", bank},
            {"CheckNo", cheque},
            {"Invoce_No", "40"},
            {"ShiftNo", "5"},
            {"OpID", "1"},
            {"PF", QString::number(pf)}};
}

// Builds the expected folio line. A receipt fills the credit and leaves the debit at 0.000, a
// refund does the reverse. Total is expected to be null, not zero, and the agency stays 0 unless
// the stay was opened with one.
QVariantMap LineRow(int pf, const QString& room, int code, const QString& doc, const QString& debit,
                    const QString& credit, int agency = 0) {
    return {{"PF", QString::number(pf)},
            {"Invoce_No", "40"},
            {"Room", room},
            {"ServCode", QString::number(code)},
            {"ShiftNo", "5"},
            {"XDate", "2025-03-10"},
            {"XTime", "11:00:00"},
            {"DocNo", doc},
            {"CheckedOut", "0"},
            {"OpID", "1"},
            {"Debit", debit},
            {"Credit", credit},
            {"AgencyID", QString::number(agency)},
            {"Total", QVariant()}};
}

// Builds the expected log row. Its PF is 0 even when the document belongs to a stay, so the log is
// tied to the stay by the room text and by the number in the details.
QVariantMap LogRow(const QString& operation, const QString& details, const QString& room) {
    return {{"Operator", "admin"}, {"XDate", "2025-03-10"},
            {"XTime", "11:00:00"}, {"Operation", operation},
            {"Details", details},  {"PC", "DESK1"},
            {"RoomNo", room},      {"PF", "0"}};
}

}  // namespace

// Qt Test calls init and cleanup around each test function and around each of its data rows, so no
// row sees what an earlier one wrote to the desk or recorded in the boxes.
class ReceiptTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    // Opened again by init for each test. It is declared after the TMF, so it is destroyed before
    // it.
    MoneyDesk d;
    // Collects the texts of message boxes. Tests compare the whole list, so an extra or missing
    // box fails them as surely as a wrong text.
    MessageRecorder* boxes = nullptr;
    // Answers the dialogs a window opens and keeps their class names in order, which lets a test
    // prove that no password was asked for.
    FormRecorder* forms = nullptr;

    // Reads one row without its serial number, which depends on insertion and is not worth
    // comparing. Map keys are case-sensitive and the tables spell the column both ways (receipt
    // has Sn, traceop has SN), so both are removed.
    QVariantMap row(const QString& sql) {
        QVariantMap r = readRow(*d.check, sql);
        r.remove("Sn");
        r.remove("SN");
        return r;
    }

    // A receipt window filled for room 201 as an operator would.
    std::unique_ptr<TRecepitForm> receiptFor(const QString& room, const QString& amount,
                                             int method = 0, int description = 1) {
        // Setting a field's text from code does not move the focus, so the handlers for leaving
        // the room and the amount are called by hand, each right after its own field is filled.
        // The room comes first, as it finds the stay and its payer.
        auto w = std::make_unique<TRecepitForm>(MF->session);
        w->FormShow();
        w->edtRoomNo->setText(room);
        w->RoomExit();
        w->EE4->setText(amount);
        w->AmountRule();
        // The index is what the row stores as MoneyType: 0 needs nothing more, 1 is a cheque and
        // wants its number and bank, 3 is a transfer and wants its bank.
        w->RG1->setCurrentIndex(method);
        w->EE5->setCurrentIndex(description);
        return w;
    }

    // A complete entry that the save accepts as it stands, with a typed number and the invoice of
    // the stay opened by the caller. The refusal rows spoil one or two fields of it, so the
    // message seen can only come from those.
    ReceiptEntry entryFor(int pf) {
        ReceiptEntry e;
        e.number = "0000001";
        e.automatic = false;
        e.roomText = e.rmNo = "201";
        e.pf = pf;
        e.payer = "سالم احمد";
        e.amount = "100.000";
        e.description = "مدفـــوع تحت الحسـاب";
        e.descriptionIndex = 1;
        e.paymentIndex = 0;
        e.invoiceNo = 40;
        return e;
    }

  private slots:
    // Made once for the whole run, unlike the desk and the recorders. The tests that switch the
    // hotel code therefore put it back themselves.
    void initTestCase() { mf = std::make_unique<TMF>(); }

    // The form recorder must exist before it is told how to answer password dialogs. A test that
    // needs another password or another dialog answered calls answerPasswords again and replaces
    // this default.
    void init() {
        d.open();
        Clock::setFixed(QDateTime(kBusiness, QTime(11, 0)));
        boxes = new MessageRecorder;
        forms = new FormRecorder;
        MoneyDesk::answerPasswords(*forms);
    }

    // Qt Test runs this after a failed test too, since a failing QCOMPARE only returns from the
    // test function. The recorders and the fixed clock thus do not leak into the next test.
    void cleanup() {
        delete boxes;
        delete forms;
        Clock::setFixed({});
    }

    // ---- cash receipt

    void receiptWritesDocumentCreditVoucherAndLog() {
        // Two guests show that the payer list offers both and preselects the first. The number
        // appears in two forms: 000001 in the window and the log, plain 1 in the receipt, the
        // folio line and the voucher table.
        const int pf = d.stay("201", 40, 0, {"سالم احمد", "منى علي"});
        auto w = receiptFor("201", "150.5");
        QCOMPARE(w->L1->text(), QString("000001"));
        QVERIFY(w->L1->isReadOnly());
        QCOMPARE(w->EE3->currentText(), QString("سالم احمد"));
        QCOMPARE(w->EE3->count(), 2);
        QCOMPARE(w->edtInv->text(), QString("000040"));
        // Leaving the amount field completes the text to three decimals, so 150.5 becomes 150.500,
        // and this is also what gets stored.
        QCOMPARE(w->EE4->text(), QString("150.500"));
        QVERIFY(!w->Edit1->text().isEmpty());
        QVERIFY(w->B1Click());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(boxes->texts(), QStringList{"تمت عملية تسجيل الإيصال المالي"});
        compareRow(row("SELECT * FROM receipt"), ReceiptRow("1", "150.500", "201", "سالم احمد", 0,
                                                            "مدفـــوع تحت الحسـاب", "", "", pf));
        // The receipt reaches the folio as a credit under service code 52. The number is recorded
        // in vouchers under the same code, which is what the next proposal is counted from.
        compareRow(row("SELECT * FROM newdaily"), LineRow(pf, "201", 52, "1", "0.000", "150.500"));
        QCOMPARE(d.rows("SELECT docno, code FROM vouchers"), QStringList{"1|52"});
        compareRow(row("SELECT * FROM traceop"), LogRow("استلام نقدية", "000001", "201"));
    }

    // A description other than the two listed ones cannot stay in the
    // pick-only list, so no receipt leaves the folio without its line.
    void presetDescriptionIsNotKept() {
        // A list that cannot be edited ignores setEditText, so the current text stays empty and
        // the two entries stay as they are. FormShow is not called here: the entries are already
        // there once the window is constructed.
        d.stay("201", 40, 0, {"سالم احمد"});
        auto w = std::make_unique<TRecepitForm>(MF->session);
        w->EE5->setEditText("اقفال حساب غرفة");
        QCOMPARE(w->EE5->currentText(), QString());
        QCOMPARE(w->EE5->count(), 2);
    }

    // A fault is one word or several joined by a plus sign, which the test splits and applies in
    // turn. An empty message means the save must succeed. The joined rows fix the order of the
    // checks, since both faults are present and only one may speak.
    void receiptRefusals_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        const QString night =
            "لا يمكنك اجراء هذه العملية الآن، يرجي الانتظار حتى ينتهي المراجع الليلي";
        QTest::newRow("night audit") << "night" << night;
        QTest::newRow("no number") << "number"
                                   << "يجب تحديد رقم الايصال";
        QTest::newRow("vacant room") << "vacant"
                                     << "هذا الغرفة  شاغرة";
        QTest::newRow("no payer") << "payer"
                                  << "يجب  تحديد جهة الدفع";
        // A receipt of 0 is refused, unlike a refund, which the refund test below saves with
        // 0.000.
        QTest::newRow("amount 0") << "amount"
                                  << "يجب  تحديد المبلغ المدفوع";
        // An empty amount is no amount at all, not a badly written one.
        QTest::newRow("no amount") << "noamount"
                                   << "يجب  تحديد المبلغ المدفوع";
        QTest::newRow("four decimals")
            << "decimals"
            << "المبلغ غير صحيح، يكتب المبلغ بثلاثة أرقام عشرية على الأكثر";
        QTest::newRow("no description") << "description"
                                        << "يجب  تحديد البيــان";
        QTest::newRow("no method") << "method"
                                   << "يجب  تحديد طريقة الدفع";
        QTest::newRow("cheque without number") << "cheque"
                                               << "يجب  تحديد رقم الصك";
        QTest::newRow("transfer without bank") << "transfer"
                                               << "يجب  تحديد اسم المصرف";
        QTest::newRow("used number") << "used"
                                     << "رقم الايصال هذا موجود سابقاً";
        QTest::newRow("wrong password") << "password"
                                        << "لا يوجد مشغل بهذا الرقم";
        // The limit is met at exactly 60 days. With the business date 2025-03-10, a last line of
        // 2025-01-09 is 60 days old and refused, one of 2025-01-10 is 59 days old and saved. Age
        // without the block flag does not matter, as the 400-day row shows.
        QTest::newRow("blocked, idle 60 days")
            << "blocked60"
            << "هذا الحساب موقوف مؤقتاً يرجي مراجعة الادارة المالية";
        QTest::newRow("vacant room and amount 0: the room speaks first") << "vacant+amount"
                                                                         << "هذا الغرفة  شاغرة";
        QTest::newRow("cheque and wrong password: the cheque speaks first")
            << "cheque+password"
            << "يجب  تحديد رقم الصك";
        // The night audit stops ordinary operators only. With the level raised to 9 the same entry
        // goes through while the audit flag is still set.
        QTest::newRow("night audit, level 9 operator: saved") << "night+level9"
                                                              << "";
        QTest::newRow("blocked, idle 59 days: saved") << "blocked59"
                                                      << "";
        QTest::newRow("not blocked, idle 400 days: saved") << "old"
                                                           << "";
    }

    void receiptRefusals() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        // With 1 the hotel types its receipt numbers by hand, which matches the entry's automatic
        // flag being false.
        MF->HotelReceiptNo = 1;
        const int pf = d.stay("201", 40, 0, {"سالم احمد"});
        // Holds number 7 for the used-number row. The entry gives it as 0000007, so the comparison
        // must be by value and not by text.
        d.exec("INSERT INTO receipt (ReceiptNo) VALUES (7)");
        ReceiptEntry e = entryFor(pf);
        QString password = DemoPassword(1);
        // Each branch changes one thing, either in the entry, on the desk or in the password, so
        // the words can be combined freely. A fault without a plus sign gives a list of one.
        for (const QString& f : fault.split('+')) {
            if (f == "night") d.exec("UPDATE naflag SET NAF=1");
            if (f == "level9") MF->OperatorLevel = 9;
            if (f == "number") e.number.clear();
            // Only the room number found is changed and the typed text stays 201, so vacancy is
            // judged by the room found.
            if (f == "vacant") e.rmNo = "102";
            if (f == "payer") e.payer.clear();
            if (f == "amount") e.amount = "0";
            if (f == "noamount") e.amount.clear();
            if (f == "decimals") e.amount = "12.3456";
            if (f == "description") e.description.clear();
            if (f == "method") e.paymentIndex = -1;
            if (f == "cheque") e.paymentIndex = 1;
            if (f == "transfer") e.paymentIndex = 3;
            if (f == "used") e.number = "0000007";
            if (f == "password") password = "wrong";
            // Idle time is made by a single charge dated that many days before the business date.
            // The three words differ only in the days and in whether the stay is marked blocked.
            if (f.startsWith("blocked") || f == "old") {
                const int days = f == "blocked60" ? 60 : f == "blocked59" ? 59 : 400;
                d.line(pf, "201", 1, "50.000", "0", kBusiness.addDays(-days));
                d.exec(QString("UPDATE tenantd SET Blk=%1").arg(f == "old" ? 0 : 1));
            }
        }
        // Replaces the answer set by init, because the password may just have been changed to a
        // wrong one.
        MoneyDesk::answerPasswords(*forms, password);
        // Taken after the faults are in place, as some of them write to the desk themselves. Any
        // later difference is the work of the save.
        const QByteArray before = d.snapshot();
        // The operator check is passed as a function, so the save decides when to ask. The row
        // with a bad cheque and a wrong password relies on this: the entry is checked first and
        // the password only afterwards.
        const MoneyDocResult r =
            Save_Receipt(MF->session, e, [] { return Confirm_Operator(MF->session, nullptr); });
        QCOMPARE(r.message, message);
        QCOMPARE(r.saved, message.isEmpty());
        // A refusal must leave every table in the snapshot as it was. An accepted entry is checked
        // for its number and for being tied to the right stay.
        if (!r.saved) QCOMPARE(d.snapshot(), before);
        if (r.saved)
            QCOMPARE(d.rows("SELECT ReceiptNo, PF FROM receipt WHERE ReceiptNo=1"),
                     QStringList{QString("1|%1").arg(pf)});
    }

    // The trigger rejects the log row, which is written after the document, the folio line and the
    // voucher number. All of them must vanish with it, otherwise the folio would show money with
    // no trace of who took it.
    void failureAtTheLastWriteLeavesNothing() {
        const int pf = d.stay("201", 40, 0, {"سالم احمد"});
        d.exec(
            "CREATE TRIGGER no_log BEFORE INSERT ON traceop FOR EACH ROW "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'log refused'");
        const QByteArray before = d.snapshot();
        auto w = receiptFor("201", "100");
        // The database error leaves the click handler as an exception instead of a refusal
        // message, and the success message must not have been shown before it.
        QVERIFY_THROWS_EXCEPTION(db::Error, w->B1Click());
        QCOMPARE(d.snapshot(), before);
        QVERIFY(!boxes->texts().contains("تمت عملية تسجيل الإيصال المالي"));
        // The number was taken inside the failed transaction, so it is free again and the next
        // proposal is still 1.
        QCOMPARE(Peek_Voucher_No(MF->MyConnection1, 52), QString("000001"));
        Q_UNUSED(pf);
    }

    // The automatic number is decided under the lock: the numbers another
    // workstation took meanwhile (an automatic one, or two receipts typed by
    // hand in a row) are passed over, and the operator told.
    void automaticNumberTakenMeanwhileGivesTheNext_data() {
        QTest::addColumn<QStringList>("meanwhile");  // the other workstation's writes
        QTest::addColumn<QStringList>("vouchers");   // numbers of code 52 taken
        QTest::addColumn<QStringList>("receipts");   // ReceiptNo|ROOMNO
        QTest::addColumn<QString>("number");
        // The other desk took number 1 in the proper way, with its voucher row, so this save moves
        // on to 2 and both numbers are recorded under code 52.
        QTest::newRow("automatic")
            << QStringList{"INSERT INTO vouchers (docno, code) VALUES (1, 52)",
                           "INSERT INTO receipt (ReceiptNo, ROOMNO) VALUES "
                           "(1, '305')"}
            << QStringList{"1", "2"} << QStringList{"1|305", "2|201"} << "2";
        // Receipts typed by hand leave no voucher row, so the voucher sequence alone would still
        // give 1. The save has to look at the receipts too, passes over 1 and 2, and records only
        // 3.
        QTest::newRow("two typed by hand in a row")
            << QStringList{"INSERT INTO receipt (ReceiptNo, ROOMNO) VALUES (1, '305')",
                           "INSERT INTO receipt (ReceiptNo, ROOMNO) VALUES (2, '306')"}
            << QStringList{"3"} << QStringList{"1|305", "2|306", "3|201"} << "3";
    }

    // The window must show its number before the other desk starts, otherwise it would simply
    // propose the later one and the race would not be tested.
    void automaticNumberTakenMeanwhileGivesTheNext() {
        QFETCH(QStringList, meanwhile);
        QFETCH(QString, number);
        const int pf = d.stay("201", 40, 0, {"سالم احمد"});
        auto w = receiptFor("201", "100");
        QCOMPARE(w->L1->text(), QString("000001"));
        // The other workstation needs a connection of its own: its lock then stands against this
        // session's save, which has to wait and decides the number only once the other rows are
        // there.
        auto other = TestDb::connect(d.desk.dbName);
        auto t = d.anotherWorkstation(*other, meanwhile);
        QVERIFY(w->B1Click());
        // Joined before the tables are read, so both desks are finished when the rows are
        // compared.
        t.join();
        QTEST(d.rows("SELECT docno FROM vouchers WHERE code=52 ORDER BY docno"), "vouchers");
        QTEST(d.rows("SELECT ReceiptNo, ROOMNO FROM receipt ORDER BY ReceiptNo"), "receipts");
        QCOMPARE(d.rows("SELECT DocNo FROM newdaily"), QStringList{number});
        // The notice of the changed number comes before the success message. It shows seven
        // digits, 0000002 or 0000003, where the window proposed six.
        QCOMPARE(
            boxes->texts(),
            (QStringList{"رقم الايصال المعروض استخدم في جهاز آخر، رقم هذا الايصال 000000" + number,
                         "تمت عملية تسجيل الإيصال المالي"}));
        Q_UNUSED(pf);
    }

    // When the sequence has reached the largest number the receipt and
    // refund windows propose none, and the save says so as the numbering
    // does, before anything else and without asking for a number the
    // operator cannot type (the field is read-only); nothing is written, the
    // other stay's rows stay as they were.
    void noNumberLeftIsRefusedAsTheNumberingRefuses_data() {
        QTest::addColumn<bool>("receipt");
        QTest::newRow("receipt") << true;
        QTest::newRow("refund") << false;
    }
    // Runs the same case through both windows, since each counts in its own series: code 52 for
    // receipts, 56 for refunds. 2147483647 is the largest signed 32-bit integer, so there is no
    // next number to give.
    void noNumberLeftIsRefusedAsTheNumberingRefuses() {
        QFETCH(bool, receipt);
        d.stay("201", 40, 0, {"سالم احمد"});
        const int other = d.stay("202", 41, 0, {"منى علي"});
        d.line(other, "202", 52, "0", "70.000", kBusiness);
        d.exec(QString("INSERT INTO receipt (ReceiptNo, XMoney, ROOMNO, PF) VALUES (2147483647, "
                       "70, '202', %1)")
                   .arg(other));
        // Only the series under test is brought to its end in vouchers. This row is what leaves
        // the window without a proposal.
        d.exec(QString("INSERT INTO vouchers (docno, code) VALUES (2147483647, %1)")
                   .arg(receipt ? 52 : 56));
        const QByteArray before = d.snapshot();
        // Starts as true so that the final check can pass only if one of the two clicks really
        // returned false.
        bool saved = true;
        if (receipt) {
            auto w = receiptFor("201", "100");
            QCOMPARE(w->L1->text(), QString());
            QVERIFY(w->L1->isReadOnly());
            saved = w->B1Click();
        } else {
            // The refund window is filled as completely as the receipt window, so that no other
            // check has a reason to refuse before the missing number does.
            TReturn w(MF->session);
            w.FormShow();
            QCOMPARE(w.L1->text(), QString());
            QVERIFY(w.L1->isReadOnly());
            w.E1->setText("201");
            w.RoomExit();
            w.E4->setText("100");
            w.AmountExit();
            w.E5->setCurrentIndex(1);
            w.RG1->setCurrentIndex(0);
            saved = w.B1Click();
        }
        QVERIFY(!saved);
        QCOMPARE(boxes->texts(), QStringList{"لا يوجد رقم متاح لهذا السند: بلغ التسلسل أكبر رقم "
                                             "ممكن (2147483647)، ولم يُحفظ شيء"});
        QCOMPARE(forms->opened, QStringList{});  // no operator asked for
        QCOMPARE(d.snapshot(), before);
    }

    // The folio window's posting of a receipt or a refund numbers it the same
    // way: with no number left, the window proposes none and the posting is
    // refused with the numbering's words, nothing written.
    void folioPostingWithNoNumberLeft_data() {
        // The code decides which document the folio window writes: 52 goes to receipt and 56 to
        // paidout.
        QTest::addColumn<int>("code");
        QTest::newRow("receipt") << 52;
        QTest::newRow("refund") << 56;
    }
    void folioPostingWithNoNumberLeft() {
        QFETCH(int, code);
        // Each test here that opens the folio window sets these names before constructing it.
        MF->TempFileName = "TempPC1";
        MF->TempSplitFileName = "MasterTempPC1";
        MF->OperatorLevel = 5;
        d.stay("201", 40, 0, {"سالم احمد"});
        const int other = d.stay("202", 41, 0, {"منى علي"});
        d.line(other, "202", 52, "0", "70.000", kBusiness);
        d.exec(QString("INSERT INTO receipt (ReceiptNo, XMoney, ROOMNO, PF) VALUES (2147483647, "
                       "70, '202', %1)")
                   .arg(other));
        // Both document tables hold the top number in both rows, while the voucher row below
        // belongs only to the code being posted.
        d.exec(QString("INSERT INTO paidout (ReturnNo, XMoney, ROOMNO, PF) VALUES (2147483647, "
                       "5, '202', %1)")
                   .arg(other));
        d.exec(QString("INSERT INTO vouchers (docno, code) VALUES (2147483647, %1)").arg(code));
        const QByteArray before = d.snapshot();

        TExitFormNew folio(MF->session);
        folio.FormActivate();
        // The room is entered before the code, and leaving the code field is the step that fills
        // in the number. Here it leaves the number empty, and the amount is still given so that
        // nothing else is lacking.
        folio.edtRoomNo->setText("201");
        folio.RoomEnter();
        folio.CCB1->setEditText(QString::number(code));
        folio.CodeBoxLeft();
        QCOMPARE(folio.Edit4->text(), QString());
        folio.Edit6->setText("30");
        folio.BB2Click();
        QCOMPARE(boxes->texts(), QStringList{"لا يوجد رقم متاح لهذا السند: بلغ التسلسل أكبر رقم "
                                             "ممكن (2147483647)، ولم يُحفظ شيء"});
        QCOMPARE(d.snapshot(), before);
    }

    // A typed number is treated differently from a proposed one: when it is taken meanwhile the
    // save refuses it and does not move on, because the operator may have copied it from a paper
    // slip.
    void typedNumberSavedMeanwhileIsRefused() {
        MF->HotelReceiptNo = 1;
        d.stay("201", 40, 0, {"سالم احمد"});
        auto w = receiptFor("201", "100");
        QVERIFY(!w->L1->isReadOnly());
        w->L1->setText("12");
        // Leaving the field pads 12 to seven digits. The number is still free at this point, so
        // the refusal below can only come from the check made at the save.
        w->L1Exit();
        QCOMPARE(w->L1->text(), QString("0000012"));
        auto other = TestDb::connect(d.desk.dbName);
        auto t = d.anotherWorkstation(
            *other, {"INSERT INTO receipt (ReceiptNo, ROOMNO) VALUES (12, '305')"});
        QVERIFY(!w->B1Click());
        t.join();
        QCOMPARE(boxes->texts(), QStringList{"رقم الايصال هذا موجود سابقاً"});
        // Only the other desk's receipt exists. The refused save left neither a folio line nor a
        // voucher number behind.
        QCOMPARE(d.rows("SELECT ROOMNO FROM receipt"), QStringList{"305"});
        QCOMPARE(d.rows("SELECT COUNT(*) FROM newdaily"), QStringList{"0"});
        QCOMPARE(d.rows("SELECT COUNT(*) FROM vouchers"), QStringList{"0"});
    }

    // A value transfer out of a folio writes a receipt row numbered in the
    // transfers' own sequence: the receipts' sequence does not pass over it,
    // so the hotel's first cash receipt is number 1. Cancelling the transfer
    // then takes its own row only. The stay next door keeps its rows.
    void firstReceiptAfterATransfer() {
        // Follows one folio through three steps: a transfer of 30.000 under code 54, a cash
        // receipt of 100.000 under code 52, then the cancelling of the transfer. Both documents
        // lie in the receipt table with number 1.
        MF->TempFileName = "TempPC1";
        MF->TempSplitFileName = "MasterTempPC1";
        MF->OperatorLevel = 5;
        const int pf = d.stay("201", 40, 0, {"سالم احمد"});
        const int other = d.stay("202", 41, 0, {"منى علي"});
        d.line(other, "202", 1, "70.000", "0", kBusiness);
        d.line(other, "202", 3, "9.000", "0", kBusiness, 4, 2);
        d.exec(QString("INSERT INTO receipt (ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, "
                       "MoneyType, Description, Bank, CheckNo, Invoce_No, ShiftNo, OpID, PF) "
                       "VALUES (5, 20, '2025-03-09', '09:00:00', '202', 'منى علي', 1, 'دفعة', "
                       "'مصرف الوحدة', 'C-5', 41, 4, 3, %1)")
                   .arg(other));
        // The placeholder stands for the table name, so one text serves the lines and the receipts
        // of the stay next door, both before and after.
        const QString nextDoor = "SELECT * FROM %1 WHERE PF=" + QString::number(other);
        const QStringList lines = d.rows(nextDoor.arg("newdaily")),
                          receipts = d.rows(nextDoor.arg("receipt"));

        TExitFormNew folio(MF->session);
        folio.FormActivate();
        folio.edtRoomNo->setText("201");
        folio.RoomEnter();
        folio.CCB1->setEditText("54");
        folio.CodeBoxLeft();
        // The description is set after the code field is left. The text matters later, as it is
        // what tells the two receipt rows apart.
        folio.CCB2->setEditText("نقل قيمة");
        QCOMPARE(folio.Edit4->text(), QString("000001"));
        folio.Edit6->setText("30");
        folio.BB2Click();
        QVariantMap transfer =
            ReceiptRow("1", "30.000", "201", "سالم احمد", 0, "نقل قيمة", "", "", pf);
        transfer["OpID"] = "2";  // the signed-in operator, no confirmation
        compareRow(row("SELECT * FROM receipt WHERE PF=" + QString::number(pf)), transfer);

        // Paid by cheque, so the row carries a bank and a cheque number that the transfer's row
        // lacks. The comparison after the cancelling would notice if the wrong row had survived.
        auto w = receiptFor("201", "100", 1);
        QCOMPARE(w->L1->text(), QString("000001"));
        w->EE9->setText("C-77");
        w->EE8->setText("مصرف الجمهورية");
        QVERIFY(w->B1Click());
        // Two rows with the same number and the same PF are correct here, because they belong to
        // different series. A lookup by number and PF alone would match both.
        QCOMPARE(d.rows("SELECT ReceiptNo, Description FROM receipt WHERE PF=" +
                        QString::number(pf) + " ORDER BY Sn"),
                 (QStringList{"1|نقل قيمة", "1|مدفـــوع تحت الحسـاب"}));
        const QVariantMap receipt =
            ReceiptRow("1", "100.000", "201", "سالم احمد", 1, "مدفـــوع تحت الحسـاب",
                       "مصرف الجمهورية", "C-77", pf);
        compareRow(row("SELECT * FROM receipt WHERE PF=" + QString::number(pf) +
                       " ORDER BY Sn DESC LIMIT 1"),
                   receipt);
        // The transfer records two numbers under code 54 and the receipt one under 52, which is
        // why the receipt still starts at 1.
        QCOMPARE(d.rows("SELECT docno, code FROM vouchers ORDER BY code, docno"),
                 (QStringList{"1|52", "1|54", "2|54"}));

        // The transfer's line cancelled: its receipt row goes, the receipt stays.
        const QString sn =
            d.rows("SELECT Sn FROM newdaily WHERE ServCode=54 AND PF=" + QString::number(pf))
                .value(0);
        Folio f;
        f.GenPF = pf;
        f.RmNo = "201";
        // The line handed over repeats what was posted, with document 1 and 30.000 in the credit,
        // and the serial number points to the stored row.
        FolioLine line{sn.toInt(), 54,      kBusiness, "قيمة محولة الى حساب آخر",
                       "1",        "0.000", "30.000"};
        QVERIFY(
            Delete_Folio_Line(FolioDesk(MF->session, MF->NewMainOperatorID), f, line, "201").done);
        // Deleting by number and PF alone would have taken the cash receipt along with the
        // transfer. The full row is compared to show that it was neither removed nor altered.
        compareRow(row("SELECT * FROM receipt WHERE PF=" + QString::number(pf)), receipt);
        QCOMPARE(d.rows(nextDoor.arg("newdaily")), lines);
        QCOMPARE(d.rows(nextDoor.arg("receipt")), receipts);
    }

    // In automatic numbering a receipt or a refund takes the next number no
    // document of its series holds: a company receipt typed over its proposal
    // and a company refund hold numbers the sequence has not passed yet, and
    // another workstation may write a document on the number shown (then the
    // operator is told the number used). The other stay keeps its lines.
    void automaticNumberPassesOverAHeldNumber_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("vouchers");
        QTest::addColumn<QStringList>("texts");
        const QString saved = "تمت عملية تسجيل الإيصال المالي";
        const QString changed = "رقم الايصال المعروض استخدم في جهاز آخر، رقم هذا الايصال 0000002";
        // The company receipt is typed as 2 while 1 is proposed, and leaves no voucher row. The
        // following room receipt takes 1, so the next proposal would be 2 by the voucher sequence
        // but is shown as 3. The vouchers therefore hold 1 and 3.
        QTest::newRow("receipt after a company receipt typed over its proposal")
            << "receipt"
            << "company receipt"
            << "000003"
            << "3" << QStringList{"1|201", "2|99999", "3|201"} << QStringList{"1", "3"}
            << QStringList{saved};
        // The company refund holds number 1 without a voucher row. The refund window already shows
        // 2, so no notice of a changed number is due.
        QTest::newRow("refund after a company refund")
            << "refund"
            << "company refund"
            << "000002"
            << "2" << QStringList{"1|99999", "2|201"} << QStringList{"2"} << QStringList{saved};
        // Here the window shows 1 while it is still free, and the other desk writes it afterwards.
        // The save moves on to 2 and the notice comes first.
        QTest::newRow("receipt on a number another desk typed meanwhile")
            << "receipt"
            << "meanwhile"
            << "000001"
            << "2" << QStringList{"1|99999", "2|201"} << QStringList{"2"}
            << QStringList{changed, saved};
        QTest::newRow("refund on a number another desk typed meanwhile")
            << "refund"
            << "meanwhile"
            << "000001"
            << "2" << QStringList{"1|99999", "2|201"} << QStringList{"2"}
            << QStringList{changed, saved};
    }
    // The documents already held are written before the window opens, the meanwhile document only
    // after the window has shown its number. That difference decides whether the operator is given
    // a notice.
    void automaticNumberPassesOverAHeldNumber() {
        QFETCH(QString, kind);
        QFETCH(QString, held);
        QFETCH(QString, shown);
        QFETCH(QString, doc);
        const bool receipt = kind == "receipt";
        const int pf = d.stay("201", 40, 0, {"سالم احمد"});
        const int other = d.stay("202", 41, 0, {"منى علي"});
        // The neighbour gets a line under both codes, so a save that touched lines by service code
        // instead of by stay would be caught for receipts and refunds alike.
        d.line(other, "202", 52, "0", "70.000", kBusiness);
        d.line(other, "202", 56, "20.000", "0", kBusiness);
        const QStringList otherLines = d.rows("SELECT * FROM newdaily WHERE Room='202'");
        const auto confirm = [] { return Confirm_Operator(MF->session, nullptr); };
        if (held == "company receipt") {
            CompanyReceiptEntry e;
            // The proposal is kept beside the number, so the save can tell that 000002 was typed
            // over 000001.
            e.proposal = Peek_Voucher_No(MF->MyConnection1, 52);
            e.number = "000002";
            e.companyName = "شركة الواحة للخدمات النفطية";
            e.companyId = "1";
            e.amount = "500";
            e.paymentIndex = 0;
            QVERIFY(Save_Company_Receipt(MF->session, e, confirm).saved);
            // A room receipt that uses up number 1, so that the held number 2 is the very next one
            // in the sequence.
            QVERIFY(receiptFor("201", "10")->B1Click());
        }
        if (held == "company refund") {
            CompanyRefundEntry e;
            // The number equals the proposal, so this refund is saved as proposed and not as typed
            // over.
            e.number = e.proposal = SixDigits(Next_Company_Refund_No(MF->MyConnection1));
            e.companyName = "شركة الواحة للخدمات النفطية";
            e.companyId = "1";
            e.amount = "40";
            e.description = "رد مبلغ زائد";
            e.paymentIndex = 0;
            QVERIFY(Save_Company_Refund(MF->session, e, confirm).saved);
        }
        // The saves above showed boxes of their own. They are dropped so that the comparison
        // covers only the save under test.
        boxes->clear();
        // The window has to outlive the block that fills it, because it is clicked only after the
        // other desk has started. Only one of the two pointers is set.
        std::unique_ptr<TRecepitForm> receiptWindow;
        std::unique_ptr<TReturn> refundWindow;
        if (receipt) {
            receiptWindow = receiptFor("201", "100");
            QCOMPARE(receiptWindow->L1->text(), shown);
        } else {
            refundWindow = std::make_unique<TReturn>(MF->session);
            refundWindow->FormShow();
            QCOMPARE(refundWindow->L1->text(), shown);
            refundWindow->E1->setText("201");
            refundWindow->RoomExit();
            refundWindow->E4->setText("100");
            refundWindow->AmountExit();
            refundWindow->E5->setCurrentIndex(1);
            refundWindow->RG1->setCurrentIndex(0);
        }
        auto otherDesk = TestDb::connect(d.desk.dbName);
        // Declared after the connection it uses: if a check fails and the test returns early, the
        // jthread joins in its destructor before the connection is closed. When no other desk is
        // needed it stays empty, hence the joinable test below.
        std::jthread desk;
        if (held == "meanwhile")
            desk = d.anotherWorkstation(
                *otherDesk,
                {receipt ? "INSERT INTO receipt (ReceiptNo, ROOMNO) VALUES (1, '99999')"
                         : "INSERT INTO paidout (ReturnNo, ROOMNO) VALUES (1, '99999')"});
        QVERIFY(receipt ? receiptWindow->B1Click() : refundWindow->B1Click());
        if (desk.joinable()) desk.join();
        QTEST(boxes->texts(), "texts");
        QTEST(d.rows(receipt ? "SELECT ReceiptNo, ROOMNO FROM receipt ORDER BY ReceiptNo"
                             : "SELECT ReturnNo, ROOMNO FROM paidout ORDER BY ReturnNo"),
              "documents");
        QTEST(d.rows(QString("SELECT docno FROM vouchers WHERE code=%1 ORDER BY docno")
                         .arg(receipt ? 52 : 56)),
              "vouchers");
        // The document number is part of the condition because the first data row has already left
        // a line for document 1 on the same room.
        compareRow(row(QString("SELECT * FROM newdaily WHERE Room='201' AND DocNo=%1").arg(doc)),
                   receipt ? LineRow(pf, "201", 52, doc, "0.000", "100.000")
                           : LineRow(pf, "201", 56, doc, "100.000", "0.000"));
        QCOMPARE(d.rows("SELECT * FROM newdaily WHERE Room='202'"), otherLines);
    }

    // The folio window's receipt and refund postings number as the receipt
    // window does: automatic numbering passes over a number a document holds
    // (told when it is not the number shown), a typed number held by a
    // document is refused, also when another workstation saves it while this
    // one waits for the lock; a refusal writes nothing. The other stay keeps
    // its lines.
    void folioPostingNumbers_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("number");     // Edit4; empty: the number the window shows
        QTest::addColumn<QString>("before");     // written before the window shows the folio
        QTest::addColumn<QString>("meanwhile");  // written by another desk holding the lock
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("ledger");  // ServCode|DocNo|Debit|Credit of room 201
        QTest::addColumn<QStringList>("texts");
        const QString used = "رقم الايصال هذا موجود سابقاً";
        // The folio window has its own wording for a changed number and writes it with six digits,
        // where the receipt window uses seven.
        const QString notice = "تم استخدام الرقم المعروض من محطة أخرى، وسجل المستند برقم 000002";
        const QString companyRefund = "INSERT INTO paidout (ReturnNo, ROOMNO) VALUES (1, '99999')";
        const QString companyReceipt =
            "INSERT INTO receipt (ReceiptNo, ROOMNO) VALUES (1, '99999')";
        // The held number is there before the folio is shown, so 2 is proposed from the start and
        // the posting is silent.
        QTest::newRow("refund after a company refund")
            << "56" << false << "" << companyRefund << "" << QStringList{"1|99999", "2|201"}
            << QStringList{"56|2|25.000|0.000"} << QStringList{};
        QTest::newRow("refund on a number another desk wrote meanwhile")
            << "56" << false << ""
            << "" << companyRefund << QStringList{"1|99999", "2|201"}
            << QStringList{"56|2|25.000|0.000"} << QStringList{notice};
        QTest::newRow("receipt on a number another desk wrote meanwhile")
            << "52" << false << ""
            << "" << companyReceipt << QStringList{"1|99999", "2|201"}
            << QStringList{"52|2|0.000|25.000"} << QStringList{notice};
        // The typed number is free when it is entered and taken when the lock is gained. The
        // posting refuses it, so the ledger stays empty and only the other desk's receipt remains.
        QTest::newRow("typed receipt number another desk saved meanwhile")
            << "52" << true << "12"
            << ""
            << "INSERT INTO receipt (ReceiptNo, ROOMNO) VALUES (12, '305')" << QStringList{"12|305"}
            << QStringList{} << QStringList{used};
        QTest::newRow("typed refund number held")
            << "56" << true << "7"
            << "INSERT INTO paidout (ReturnNo, ROOMNO) VALUES (7, '99999')"
            << "" << QStringList{"7|99999"} << QStringList{} << QStringList{used};
        QTest::newRow("typed refund number another desk saved meanwhile")
            << "56" << true << "7"
            << ""
            << "INSERT INTO paidout (ReturnNo, ROOMNO) VALUES (7, '305')" << QStringList{"7|305"}
            << QStringList{} << QStringList{used};
    }
    // One body serves automatic and typed numbers. The two texts, before and meanwhile, differ
    // only in when they are written: before the window reads the numbers, or while its posting
    // waits for the lock.
    void folioPostingNumbers() {
        QFETCH(QString, code);
        QFETCH(bool, typed);
        QFETCH(QString, number);
        QFETCH(QString, before);
        QFETCH(QString, meanwhile);
        // Decides whether the number is typed by hand (1) or proposed (0), for refunds as well as
        // for receipts.
        MF->HotelReceiptNo = typed ? 1 : 0;
        MF->TempFileName = "TempPC1";
        MF->TempSplitFileName = "MasterTempPC1";
        const int pf = d.stay("201", 40, 0, {"سالم احمد"});
        const int other = d.stay("202", 41, 0, {"منى علي"});
        d.line(other, "202", 52, "0", "70.000", kBusiness);
        d.line(other, "202", 56, "20.000", "0", kBusiness);
        const QStringList otherLines = d.rows("SELECT * FROM newdaily WHERE Room='202'");
        if (!before.isEmpty()) d.exec(before);
        TExitFormNew folio(MF->session);
        folio.FormActivate();
        folio.edtRoomNo->setText("201");
        folio.RoomEnter();
        folio.CCB1->setEditText(code);
        folio.CodeBoxLeft();
        // Set after the code field has been left, since that is the step which fills in the
        // number.
        if (typed) folio.Edit4->setText(number);
        // In automatic numbering a document written beforehand holds 1, so 2 is shown. Otherwise 1
        // is shown, even in the rows where another desk is about to take it.
        QCOMPARE(folio.Edit4->text(),
                 typed ? number : QString(before.isEmpty() ? "000001" : "000002"));
        folio.Edit6->setText("25");
        boxes->clear();
        auto otherDesk = TestDb::connect(d.desk.dbName);
        std::jthread desk;
        if (!meanwhile.isEmpty()) desk = d.anotherWorkstation(*otherDesk, {meanwhile});
        folio.BB2Click();
        if (desk.joinable()) desk.join();
        QTEST(boxes->texts(), "texts");
        QTEST(d.rows(code == "52" ? "SELECT ReceiptNo, ROOMNO FROM receipt ORDER BY ReceiptNo"
                                  : "SELECT ReturnNo, ROOMNO FROM paidout ORDER BY ReturnNo"),
              "documents");
        // Read by PF, so only the stay's own lines count: a refund of 25 stands in the debit, a
        // receipt in the credit, and a refused posting leaves the list empty.
        QTEST(d.rows(QString("SELECT CONCAT(ServCode, '|', DocNo, '|', Debit, '|', Credit) FROM "
                             "newdaily WHERE PF=%1")
                         .arg(pf)),
              "ledger");
        QCOMPARE(d.rows("SELECT * FROM newdaily WHERE Room='202'"), otherLines);
    }

    void roomFieldRules_data() {
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("pf");  // 1: the stay's PF, 0: none
        QTest::newRow("room with guests") << "Gelvistro"
                                          << "201"
                                          << "201"
                                          << "" << 1;
        QTest::newRow("vacant room") << "Gelvistro"
                                     << "102"
                                     << "102"
                                     << "هذا الغرفة  شاغرة" << 0;
        QTest::newRow("no such room") << "Gelvistro"
                                      << "999"
                                      << "999"
                                      << "لا توجد غرفة بهذا الرقم" << 0;
        // An account number is accepted in the room field just as a room is, provided a stay is
        // open on it.
        QTest::newRow("temporary account") << "Gelvistro"
                                           << "7001"
                                           << "7001"
                                           << "" << 1;
        // In this hotel a room is entered by its letter. The lower-case letter is shown in upper
        // case and leads to the stay on room 1003.
        QTest::newRow("lorvessa letter") << "lorvessa"
                                         << "c"
                                         << "C"
                                         << "" << 1;
        // The number of the very room behind the letter is refused here, although a stay is open
        // on it: only the letter is a valid entry.
        QTest::newRow("lorvessa digits") << "lorvessa"
                                         << "1003"
                                         << "1003"
                                         << "لا توجد غرفة بهذا الرقم" << 0;
    }

    void roomFieldRules() {
        QFETCH(QString, hotel);
        QFETCH(QString, typed);
        QFETCH(int, pf);
        // The hotel code is held in two places, on the main object and in its session, and both
        // must agree while the window works. They are put back together at the end, because the
        // main object serves the whole run.
        MF->ThisHotel = hotel;
        MF->session.hotelCode = hotel;
        const int stayPf = d.stay(hotel == "lorvessa" ? "1003"
                                  : typed == "7001"   ? "7001"
                                                      : "201",
                                  40, 0, {"سالم احمد"});
        auto w = std::make_unique<TRecepitForm>(MF->session);
        w->edtRoomNo->setText(typed);
        w->RoomExit();
        QTEST(w->edtRoomNo->text(), "shown");
        QTEST(boxes->last(), "message");
        // A room that was refused must leave the window without a stay, so that a save could not
        // post on a folio found earlier.
        QCOMPARE(w->PFolio, pf ? stayPf : 0);
        MF->ThisHotel = MF->session.hotelCode = "Gelvistro";
    }

    // The line's party is the one of the room found, not of the typed text.
    void lorvessaLetterPostsOnItsRoom() {
        // The stay is opened with agency 2, and the folio line must carry it although the operator
        // typed a letter. Receipt and line store the room 1003, while the log keeps the C that was
        // entered.
        MF->ThisHotel = MF->session.hotelCode = "lorvessa";
        const int pf = d.stay("1003", 40, 2, {"سالم احمد"});
        auto w = receiptFor("C", "20");
        QVERIFY(w->B1Click());
        QCOMPARE(d.rows("SELECT ROOMNO, PF FROM receipt"), QStringList{QString("1003|%1").arg(pf)});
        QCOMPARE(d.rows("SELECT Room, AgencyID, Credit FROM newdaily"),
                 QStringList{"1003|2|20.000"});
        QCOMPARE(d.rows("SELECT RoomNo FROM traceop"), QStringList{"C"});
        MF->ThisHotel = MF->session.hotelCode = "Gelvistro";
    }

    void recodeOf51() {
        // Alt+F8 in the number field turns service code 51 into 52. No room is chosen in the
        // window and the second row belongs to another stay in the other table, so the change
        // covers both tables as a whole.
        const int pf = d.stay("201", 40, 0, {"سالم احمد"});
        d.line(pf, "201", 51, "0", "10.000", kBusiness);
        d.exec("INSERT INTO transnewdaily (PF, Room, ServCode, Credit) VALUES (3, '305', 51, 5)");
        auto w = std::make_unique<TRecepitForm>(MF->session);
        QTest::keyClick(w->L1, Qt::Key_F8, Qt::AltModifier);
        QCOMPARE(d.rows("SELECT ServCode FROM newdaily UNION ALL SELECT ServCode FROM "
                        "transnewdaily"),
                 (QStringList{"52", "52"}));
        QCOMPARE(boxes->texts(), QStringList{"ok"});
    }

    // ---- print

    void refusedSaveOfAPrintPreviewsNothing() {
        // The bank is given, so the print's own check passes and the message comes from the save.
        // Printing saves first: with the save refused there is no preview and no line in the log,
        // and the password is not asked for.
        d.stay("201", 40, 0, {"سالم احمد"});
        auto w = receiptFor("201", "100", 1);  // cheque without its number
        w->EE8->setText("مصرف الجمهورية");
        w->sBitBtn2Click();
        QCOMPARE(boxes->texts(), QStringList{"يجب  تحديد رقم الصك"});
        QCOMPARE(forms->opened, QStringList{});
        QCOMPARE(d.rows("SELECT COUNT(*) FROM traceop"), QStringList{"0"});
    }

    // A cheque without its bank stops the print with the print's own
    // message, before the save is tried: nothing is written.
    void printWantsTheChequesBank() {
        // The reverse of the case above: the cheque number is there and the bank is missing, so
        // the print stops by itself with a wording different from that of the save.
        d.stay("201", 40, 0, {"سالم احمد"});
        auto w = receiptFor("201", "100", 1);
        w->EE9->setText("4471");
        w->sBitBtn2Click();
        QCOMPARE(boxes->texts(), QStringList{"الرجاء تحديد اسم المصرف"});
        QCOMPARE(forms->opened, QStringList{});
        QCOMPARE(d.rows("SELECT COUNT(*) FROM receipt"), QStringList{"0"});
        QCOMPARE(d.rows("SELECT COUNT(*) FROM traceop"), QStringList{"0"});
    }

    void printSavesPreviewsAndLogsTheSavedNumber() {
        d.stay("201", 40, 0, {"سالم احمد"});
        auto w = receiptFor("201", "75.25");
        w->sBitBtn2Click();
        // The order matters: the operator confirms, the receipt is saved, and only then does the
        // preview open, so a voucher on paper has a stored receipt behind it.
        QCOMPARE(forms->opened.size(), 2);  // the password, then the preview
        QCOMPARE(forms->opened.first(), QString("TPasswordDlg"));
        // Two log rows result, the receipt first and the printing second. The save logs the number
        // with six digits, the print with the seven that appear on the voucher.
        QCOMPARE(d.rows("SELECT Operation, Details, RoomNo FROM traceop ORDER BY SN"),
                 (QStringList{"استلام نقدية|000001|201", "طباعة ايصال قبض|0000001|201"}));
        QCOMPARE(w->voucher.number, QString("0000001"));
        QCOMPARE(w->voucher.amount, QString("75.250"));
    }

    // Checks the voucher by the text inside the exported PDF, not by its looks. The data is filled
    // in by hand, so neither a stay nor a save is involved.
    void voucherPdfText() {
        ReceiptVoucherData v;
        v.hotelName = "فندق جلفيسترو";
        v.number = "0000012";
        v.room = "201";
        v.date = kBusiness;
        v.payer = "سالم احمد";
        v.description = "مدفـــوع تحت الحسـاب";
        v.amount = "150.500";
        QTemporaryDir dir;
        const QString pdf = dir.filePath("voucher.pdf");
        QVERIFY(Receipt_Voucher(v).ExportPdf(pdf));
        QProcess p;
        // Needs the pdftotext program on the machine. The dash sends the text to standard output,
        // and if the program cannot be started the wait returns false and the test fails here.
        p.start("pdftotext", {pdf, "-"});
        QVERIFY(p.waitForFinished());
        // pdftotext gives Arabic as presentation forms, in logical or visual order.
        const QString text =
            QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
        // The words are looked for singly, because the extracted text may change the order of
        // words and the spaces between them. Normalising first turns the presentation forms back
        // into ordinary letters, which makes them comparable.
        for (const QString& word :
             QStringList{"فندق", "جلفيسترو", "0000012", "سالم", "احمد", "150.500"}) {
            // A text given in visual order has its letters back to front, so the reversed word
            // counts as found too. For an amount this means 150.500 or 005.051.
            QString reversed = word;
            std::reverse(reversed.begin(), reversed.end());
            QVERIFY2(text.contains(word) || text.contains(reversed),
                     qPrintable(word + " not in: " + text));
        }
    }

    // ---- the folio's balance label

    void balanceLabelReceiptCreditsTheFolio() {
        // The charge of 120.000 is the whole balance, so a receipt for the same amount must bring
        // the label to 0.000.
        const int pf = d.stay("201", 40, 0, {"سالم احمد"});
        d.line(pf, "201", 1, "120.000", "0", kBusiness);
        // The folio window opens the receipt window through the registry, so without this entry
        // the click on the balance would have no window to open.
        WindowRegistry::Register("TRecepitForm", WindowRegistry::OpenerFor(RecepitForm));
        // Plays the operator inside the receipt dialog. Neither room nor amount is typed: the
        // handlers run on what the folio handed over, which is how the test shows that room 201
        // and 120.000 arrive already filled in. Any other dialog passed to this function is
        // rejected.
        MoneyDesk::answerPasswords(*forms, DemoPassword(1), [](QDialog& dlg) {
            if (auto* r = qobject_cast<TRecepitForm*>(&dlg)) {
                r->FormShow();
                r->RoomExit();
                r->AmountRule();
                r->RG1->setCurrentIndex(0);
                r->EE5->setCurrentIndex(0);
                r->B1Click();
                return r->result();
            }
            return int(QDialog::Rejected);
        });
        MF->TempFileName = "TempPC1";
        MF->TempSplitFileName = "MasterTempPC1";
        TExitFormNew folio(MF->session);
        folio.FormActivate();
        folio.edtRoomNo->setText("201");
        folio.RoomEnter();
        QCOMPARE(folio.L7->text(), QString("120.000"));
        folio.L7Click();
        QCOMPARE(d.rows("SELECT Room, ServCode, Credit FROM newdaily WHERE ServCode=52"),
                 QStringList{"201|52|120.000"});
        // The label is read again without entering the room a second time, so the folio must have
        // refreshed itself when the receipt window closed.
        QCOMPARE(folio.L7->text(), QString("0.000"));
    }

    // ---- refund

    void refundDebitsTheFolioWhateverTheDescription() {
        // A refund stands in the debit under code 56. Unlike the receipt window's list, this
        // description takes free text, and the money is posted all the same.
        const int pf = d.stay("201", 40, 0, {"سالم احمد"});
        TReturn w(MF->session);
        w.FormShow();
        QCOMPARE(w.L1->text(), QString("000001"));
        w.E1->setText("201");
        w.RoomExit();
        w.E4->setText("30");
        w.AmountExit();
        w.E5->setEditText("رد تأمين");
        // Method 2 is saved with the bank name and cheque number empty, as the expected row shows.
        w.RG1->setCurrentIndex(2);
        QVERIFY(w.B1Click());
        compareRow(row("SELECT * FROM paidout"), {{"ReturnNo", "1"},
                                                  {"XMoney", "30.000"},
                                                  {"XDate", "2025-03-10"},
                                                  {"XTime", "11:00:00"},
                                                  {"ROOMNO", "201"},
                                                  {"Name", "سالم احمد"},
                                                  {"Description", "رد تأمين"},
                                                  {"ShiftNo", "5"},
                                                  {"Invoce_No", "40"},
                                                  {"PF", QString::number(pf)},
                                                  {"OpID", "1"},
                                                  {"MoneyType", "2"},
                                                  {"BankName", ""},
                                                  {"ChequeNo", ""}});
        compareRow(row("SELECT * FROM newdaily"), LineRow(pf, "201", 56, "1", "30.000", "0.000"));
        compareRow(row("SELECT * FROM traceop"), LogRow("تسجيل ايصال ترجيع", "000001", "201"));
        // The window stays, cleared, with the next number; the next save takes it.
        QCOMPARE(w.E1->text(), QString());
        QCOMPARE(w.L1->text(), QString("000002"));
        // The second save runs in the same window, so everything has to be entered again. An
        // amount of 0 is accepted here and stored as 0.000, and it takes number 2 like any other
        // refund.
        w.E1->setText("201");
        w.RoomExit();
        w.E4->setText("0");
        w.AmountExit();
        w.E5->setCurrentIndex(0);
        w.RG1->setCurrentIndex(0);
        QVERIFY(w.B1Click());
        QCOMPARE(d.rows("SELECT ReturnNo, XMoney FROM paidout ORDER BY ReturnNo"),
                 (QStringList{"1|30.000", "2|0.000"}));
        QCOMPARE(d.rows("SELECT docno FROM vouchers WHERE code=56 ORDER BY docno"),
                 (QStringList{"1", "2"}));
    }

    // The refund checks its fields in an order of its own. The last row has two faults and shows
    // that the description is examined before the room.
    void refundRefusals_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no number") << "number"
                                   << "يجب  تحديد رقم الايصال";
        QTest::newRow("used number") << "used"
                                     << "رقم الايصال هذا موجود سابقاً";
        QTest::newRow("no recipient") << "recipient"
                                      << "يجب  تحديد اسم المستلم";
        // Refused because the field is empty, not because the amount is too small: a written 0
        // passes, as the test above shows.
        QTest::newRow("no amount") << "amount"
                                   << "يجب  تحديد المبلغ المرجع";
        QTest::newRow("no description") << "description"
                                        << "يجب  تحديد البيــــان";
        QTest::newRow("vacant room") << "vacant"
                                     << "هذا الغرفة  شاغرة";
        QTest::newRow("no method") << "method"
                                   << "يجب  تحديد طريقة الدفع";
        QTest::newRow("blocked") << "blocked"
                                 << "هذا الحساب موقوف مؤقتاً يرجي مراجعة الادارة المالية";
        QTest::newRow("no description and vacant: the description speaks first")
            << "description+vacant"
            << "يجب  تحديد البيــــان";
    }

    void refundRefusals() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        MF->HotelReceiptNo = 1;
        const int pf = d.stay("201", 40, 0, {"سالم احمد"});
        // Number 7 is held in trans_return and not in paidout, so the search for a used number has
        // to cover both tables. The entry is otherwise complete and carries the free number 3.
        d.exec("INSERT INTO trans_return (ReturnNo) VALUES (7)");
        RefundEntry e;
        e.number = "0000003";
        e.automatic = false;
        e.roomText = e.rmNo = "201";
        e.recipient = "سالم احمد";
        e.amount = "5.000";
        e.description = "تسوية حساب نزيل";
        e.paymentIndex = 0;
        for (const QString& f : fault.split('+')) {
            if (f == "number") e.number.clear();
            if (f == "used") e.number = "7";
            if (f == "recipient") e.recipient.clear();
            if (f == "amount") e.amount.clear();
            if (f == "description") e.description.clear();
            if (f == "vacant") e.rmNo = "102";
            if (f == "method") e.paymentIndex = -1;
            if (f == "blocked") {
                // One day beyond the 60-day limit: the last line is dated 2025-01-08 and the stay
                // is marked blocked.
                d.line(pf, "201", 1, "50.000", "0", kBusiness.addDays(-61));
                d.exec("UPDATE tenantd SET Blk=1");
            }
        }
        const QByteArray before = d.snapshot();
        const MoneyDocResult r =
            Save_Refund(MF->session, e, [] { return Confirm_Operator(MF->session, nullptr); });
        // Every row of this table expects a refusal, so the snapshot must be unchanged in each
        // case.
        QCOMPARE(r.message, message);
        QCOMPARE(d.snapshot(), before);
    }

    // The refund window follows the same rule as the receipt window: the letter is logged in upper
    // case, while the document and the folio line store room 1003 and the stay's agency. The
    // amount handler is not called here, and the 5 is still posted as 5.000.
    void refundOfALorvessaLetter() {
        MF->ThisHotel = MF->session.hotelCode = "lorvessa";
        const int pf = d.stay("1003", 40, 2, {"سالم احمد"});
        TReturn w(MF->session);
        w.FormShow();
        w.E1->setText("c");
        w.RoomExit();
        w.E4->setText("5");
        w.E5->setCurrentIndex(1);
        w.RG1->setCurrentIndex(0);
        QVERIFY(w.B1Click());
        QCOMPARE(d.rows("SELECT ROOMNO, PF FROM paidout"), QStringList{QString("1003|%1").arg(pf)});
        QCOMPARE(d.rows("SELECT Room, AgencyID, Debit FROM newdaily"), QStringList{"1003|2|5.000"});
        QCOMPARE(d.rows("SELECT RoomNo FROM traceop"), QStringList{"C"});
        MF->ThisHotel = MF->session.hotelCode = "Gelvistro";
    }

    // The same broken log as in the receipt test, now for the refund. The paid-out row, the debit
    // and the voucher number must all be undone, and no message may tell the operator otherwise.
    void refundFailureAtTheLastWriteLeavesNothing() {
        d.stay("201", 40, 0, {"سالم احمد"});
        d.exec(
            "CREATE TRIGGER no_log BEFORE INSERT ON traceop FOR EACH ROW "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'log refused'");
        const QByteArray before = d.snapshot();
        TReturn w(MF->session);
        w.FormShow();
        w.E1->setText("201");
        w.RoomExit();
        w.E4->setText("5");
        w.E5->setCurrentIndex(1);
        w.RG1->setCurrentIndex(0);
        QVERIFY_THROWS_EXCEPTION(db::Error, w.B1Click());
        QCOMPARE(d.snapshot(), before);
        QCOMPARE(boxes->texts(), QStringList{});
        // Read through the working connection after the failure: number 1 was not used up, so the
        // next refund leaves no gap.
        QCOMPARE(Peek_Voucher_No(MF->MyConnection1, 56), QString("000001"));
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the code generated
// by moc has to be included at the end, after the full class definition.
PMS_TEST_MAIN(ReceiptTest)
#include "receipt_test.moc"
