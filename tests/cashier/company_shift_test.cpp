/*
 * Drives the cashier windows and the save functions behind them against a demo desk that init
 * opens again before each test, then reads the written tables back as text. Most tests seed rows
 * by SQL, fill a window, call its handler directly and compare the message boxes, the rows or a
 * snapshot of the tables; a few send real keys and need an active window for that. The shared mf
 * is made once and outlives the tests, while the clock, the recorders and the terminated flag are
 * set in init and put back in cleanup.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "MoneyDesk.h"
#include "RowCheck.h"
#include "TestApp.h"
#include "cashier/CompanyAccountSave.h"
#include "cashier/TAdjust_receipt.h"
#include "cashier/TAutoSN.h"
#include "cashier/TBlockAcc.h"
#include "cashier/TBriefComp_Rep.h"
#include "cashier/TComp_Return.h"
#include "cashier/TCompany.h"
#include "cashier/TReceipt_Review.h"
#include "cashier/TShift_Account.h"
#include "core/Functions.h"
#include "core/Program.h"
#include "core/Secrets.h"
#include "platform/Clock.h"
#include "platform/Report.h"

// Company current accounts, the shift close, the numbering windows, the
// review, the suspension and the company statement on the demo desk.
// Business date 10/03/2025, workstation clock 10/03/2025 11:00.
namespace {

// Many expected rows spell this day out as 2025-03-10 or 10/03/2025, so moving it means changing
// those literals as well.
const QDate kBusiness(2025, 3, 10);
// Has to read exactly as company 1 is named in the demo data: the receipt and refund windows take
// the name from their own lists, and the written rows are compared with this text.
const QString kOasis = "شركة الواحة للخدمات النفطية";

}  // namespace

class CompanyShiftTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    // The helpers below work on its check connection, which exists once init has called open.
    MoneyDesk d;
    // Both recorders are owned by hand: init makes them and cleanup deletes them, so a test starts
    // with no boxes and no opened windows left from the one before.
    MessageRecorder* boxes = nullptr;
    FormRecorder* forms = nullptr;

    // Reads one row as a map of column to value without its serial number, which is removed under
    // both spellings because the keys of a QVariantMap are case sensitive. Where a table holds
    // several rows the caller sorts or filters for the one it means, as with ORDER BY Sn DESC for
    // the newest movement.
    QVariantMap row(const QString& sql) {
        QVariantMap r = readRow(*d.check, sql);
        r.remove("Sn");
        r.remove("SN");
        return r;
    }
    // Seeds a company movement. The amounts come credit first, the reverse of MoneyDesk::line,
    // which takes debit first. Balance goes in as 0, so a correct balance found later must have
    // been worked out from the Credit and Debit columns and not carried on from these rows.
    void movement(int agency, const QString& credit, const QString& debit) {
        d.exec(QString("INSERT INTO movement (AgencyID, Name, Credit, Debit, Balance) VALUES "
                       "(%1, 'x', %2, %3, 0)")
                   .arg(agency)
                   .arg(credit, debit));
    }
    // A company receipt window with company 1 chosen.
    std::unique_ptr<TCompany> companyReceipt(const QString& amount, int company = 1) {
        // FE2 lists the company numbers and FE1 the names in the same order, so the index found
        // for the number also picks the name. A number not in the list gives index -1 and leaves
        // both without a choice. Handlers are called by hand because setting a text from code
        // moves no focus, so nothing would run AmountExit.
        auto w = std::make_unique<TCompany>(MF->session);
        w->FormShow();
        w->FE2->setCurrentIndex(w->FE2->findText(QString::number(company)));
        w->FE1->setCurrentIndex(w->FE2->currentIndex());
        w->FE5->setText(amount);
        w->AmountExit();
        w->FE3->setCurrentIndex(0);
        return w;
    }
    // The refund's counterpart of companyReceipt, with CB2 for the numbers and CB1 for the names.
    // The payment method starts at index 0, cash, which needs neither a cheque number nor a bank;
    // a test wanting another method changes it afterwards.
    std::unique_ptr<TComp_Return> companyRefund(const QString& amount, int company = 1) {
        auto w = std::make_unique<TComp_Return>(MF->session);
        w->FormShow();
        w->CB2->setCurrentIndex(w->CB2->findText(QString::number(company)));
        w->CB1->setCurrentIndex(w->CB2->currentIndex());
        w->E4->setText(amount);
        w->AmountExit();
        w->cbbrg1->setCurrentIndex(0);
        w->E5->setCurrentIndex(0);
        return w;
    }

  private slots:
    // Made once and before the first init, since MoneyDesk::open writes its settings through MF.
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() {
        // Besides the tables this puts MF->HotelReceiptNo back to 0. numberingMode leaves it at 1,
        // and the tests that follow would otherwise run in the other numbering mode.
        d.open();
        // The clock starts on the business day itself. Tests of work past midnight move it to the
        // next day, which is how they tell a date taken from the business day from one taken from
        // the clock.
        Clock::setFixed(QDateTime(kBusiness, QTime(11, 0)));
        boxes = new MessageRecorder;
        forms = new FormRecorder;
        // With this default a confirmed document carries OpID 1. A test that needs a failed
        // confirmation sets another answer for itself.
        MoneyDesk::answerPasswords(*forms);
        // A shift close marks the program as terminated, and that flag is global: cleared here and
        // in cleanup, it cannot leak from one test into the next.
        Program::ResetTerminated();
    }

    void cleanup() {
        delete boxes;
        delete forms;
        // An empty QDateTime takes the fixed time away again.
        Clock::setFixed({});
        Program::ResetTerminated();
    }

    // ---- company receipt

    // Paid by card past midnight of the business day; confirmed by operator
    // 1 while operator 2 is signed in.
    void companyReceiptOnAFreshAccount() {
        auto w = companyReceipt("100");
        QCOMPARE(w->L1->text(), QString("000001"));
        // The index of the payment method is what the receipt stores: 2 here comes back as
        // MoneyType 2 below.
        w->FE3->setCurrentIndex(2);
        // At 00:40 on 11/03 the two dates differ. The rows below must keep XDate 2025-03-10, the
        // business day, while XTime follows the clock with 00:40:00.
        Clock::setFixed(QDateTime(kBusiness.addDays(1), QTime(0, 40)));
        QVERIFY(w->B1Click());
        QCOMPARE(boxes->texts(), QStringList{"تم اضافة هذا المبلغ لرصيد الشركة"});
        // The account had no movements, so the balance equals the credit. DocNo and ShiftNo are
        // kept here as text padded to six digits, 000001 and 000005, while the receipt and the
        // folio line hold the plain numbers 1 and 5.
        compareRow(row("SELECT * FROM movement"), {{"AgencyID", "1"},
                                                   {"Name", kOasis},
                                                   {"RoomNo", ""},
                                                   {"PF", "0"},
                                                   {"XDate", "2025-03-10"},
                                                   {"DocNo", "000001"},
                                                   {"Credit", "100.000"},
                                                   {"Debit", "0.000"},
                                                   {"Balance", "100.000"},
                                                   {"ShiftNo", "000005"},
                                                   {"GroupName", "RECEIPT"}});
        // A company's receipt belongs to no folio: PF and Invoce_No are 0 and the room is written
        // as 99999.
        compareRow(row("SELECT * FROM receipt"), {{"ReceiptNo", "1"},
                                                  {"XMoney", "100.000"},
                                                  {"XDate", "2025-03-10"},
                                                  {"XTime", "00:40:00"},
                                                  {"ROOMNO", "99999"},
                                                  {"Name", kOasis},
                                                  {"MoneyType", "2"},
                                                  {"Description", "مدفوعات حسابات جارية"},
                                                  {"Bank", ""},
                                                  {"CheckNo", ""},
                                                  {"Invoce_No", "0"},
                                                  {"ShiftNo", "5"},
                                                  {"OpID", "1"},
                                                  {"PF", "0"}});
        // The same money as a folio line: service code 77, the amount in Credit, and AgencyID
        // telling which company paid, since PF 0 and room 99999 are shared by the companies.
        QCOMPARE(d.rows("SELECT PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
                        "CheckedOut, OpID, Debit, Credit, AgencyID FROM newdaily"),
                 QStringList{"0|0|99999|77|5|10/03/2025|00:40:00|1|0|1|0.000|100.000|1"});
        // An automatic number is recorded under code 52, the receipts' sequence. A number typed by
        // the operator leaves this table alone, as companyReceiptTypedNumber checks.
        QCOMPARE(d.rows("SELECT docno, code FROM vouchers"), QStringList{"1|52"});
        QCOMPARE(d.rows("SELECT Operation, Details, RoomNo FROM traceop"),
                 QStringList{"اضافة مبلغ لرصيد شركة|" + kOasis + "|999"});
        // After the save the window stays usable and already proposes the number that follows.
        QCOMPARE(w->L1->text(), QString("000002"));
    }

    void companyReceiptBalanceFromTheSums() {
        // 500 - 200 + 50 = 350. The 900 of company 2 must stay out of the sum, and the seeded
        // Balance columns, all 0, must not be taken as a starting point.
        movement(1, "500", "0");
        movement(1, "0", "200");
        movement(2, "900", "0");
        auto w = companyReceipt("50");
        QVERIFY(w->B1Click());
        QCOMPARE(d.rows("SELECT Balance FROM movement WHERE GroupName='RECEIPT'"),
                 QStringList{"350.000"});
    }

    // A number typed over the proposal is the operator's own: checked and used as typed.
    void companyReceiptTypedNumber_data() {
        // Three outcomes: 40 is free and saved, 7 is taken and refused, and 2147483648 is one past
        // the largest signed 32-bit integer, so it is refused with the message for a number still
        // to be given and not wrapped or cut to another value.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("receipts");
        QTest::newRow("free") << "40"
                              << "تم اضافة هذا المبلغ لرصيد الشركة" << QStringList{"40", "7"};
        QTest::newRow("used") << "7"
                              << "رقم الايصال هذا موجود سابقاً" << QStringList{"7"};
        QTest::newRow("past the largest a receipt holds")
            << "2147483648"
            << "يجب تحديد رقم الايصال" << QStringList{"7"};
    }

    void companyReceiptTypedNumber() {
        // Number 7 is taken both in the archive, trans_receipt, and in the current receipts. The
        // second row is also why 7 appears in each expected list.
        d.exec("INSERT INTO trans_receipt (ReceiptNo) VALUES (7)");
        d.exec("INSERT INTO receipt (ReceiptNo) VALUES (7)");
        auto w = companyReceipt("10");
        QFETCH(QString, typed);
        w->L1->setText(typed);
        // The returned value is not compared because the rows expect both a save and refusals; the
        // last message and the receipts left in the table tell which of them happened.
        w->B1Click();
        QTEST(boxes->last(), "message");
        QTEST(d.rows("SELECT ReceiptNo FROM receipt ORDER BY ReceiptNo DESC"), "receipts");
        // Holds for the saved number 40 as well: a typed number does not move the automatic
        // sequence.
        QCOMPARE(d.rows("SELECT COUNT(*) FROM vouchers"), QStringList{"0"});
    }

    // The receipts' sequence one below the largest number a receipt can
    // hold: the window proposes the largest number itself, whole (ten
    // digits), and the save takes it.
    void companyReceiptProposesTheLargestNumberWhole() {
        // The sequence and the receipts both stand at 2147483646, so the next number is
        // 2147483647, the largest a signed 32-bit integer holds. Numbers are otherwise shown
        // padded to six digits, and the ten digits must pass through that formatting uncut.
        d.exec("INSERT INTO vouchers (code, docno) VALUES (52, 2147483646)");
        d.exec("INSERT INTO receipt (ReceiptNo) VALUES (2147483646)");
        auto w = companyReceipt("10");
        QCOMPARE(w->L1->text(), QString("2147483647"));
        QVERIFY(w->B1Click());
        QCOMPARE(boxes->texts(), QStringList{"تم اضافة هذا المبلغ لرصيد الشركة"});
        // The first row was seeded with nothing but its number, hence its amount of 0.000 and
        // empty name. The second is the saved one.
        QCOMPARE(d.rows("SELECT ReceiptNo, XMoney, Name FROM receipt ORDER BY ReceiptNo"),
                 QStringList({"2147483646|0.000|", "2147483647|10.000|" + kOasis}));
        QCOMPARE(d.rows("SELECT DocNo, Credit FROM movement"), QStringList{"2147483647|10.000"});
    }

    void companyReceiptStopsSilentlyWithoutNameOrAmount() {
        // Company 1 is chosen and the amount is left empty. The save has to give up before it asks
        // for a password, which is why the list of opened windows must be empty too.
        auto w = companyReceipt("");
        const QByteArray before = d.snapshot();
        QVERIFY(!w->B1Click());
        QCOMPARE(boxes->texts(), QStringList{});
        QCOMPARE(forms->opened, QStringList{});
        QCOMPARE(d.snapshot(), before);
    }

    void companyReceiptFailureAtTheLastWrite() {
        // The trigger makes the database itself refuse the folio line, so the save fails in the
        // middle of its work and not in its own checks of the entry.
        d.exec(
            "CREATE TRIGGER no_line BEFORE INSERT ON newdaily FOR EACH ROW "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'line refused'");
        // Taken before the window opens, so the comparison also covers anything that opening it
        // might write.
        const QByteArray before = d.snapshot();
        auto w = companyReceipt("100");
        // The database error has to reach the caller. The equal snapshot then shows that no
        // movement, receipt or used number stays behind from a save that did not finish, and no
        // box may claim success.
        QVERIFY_THROWS_EXCEPTION(db::Error, w->B1Click());
        QCOMPARE(d.snapshot(), before);
        QCOMPARE(boxes->texts(), QStringList{});
    }

    // ---- company refund

    // A name of more than 40 characters is kept whole, as the receipt keeps it.
    void companyRefundRebuildsEveryBalance() {
        // The demo desk gets one more company, whose name is longer than 40 characters. It is
        // inserted before the window is made, so that the window's lists can offer it.
        d.exec(
            "INSERT INTO agency_info (ID, Agency, Comp_Status) VALUES (9, "
            "'الشركة العامة للكهرباء والمياه والخدمات الفنية', 1)");
        const QString longName = "الشركة العامة للكهرباء والمياه والخدمات الفنية";
        // Both rows start with Balance 0 although the true running balances are 500 and 400. The
        // refund has to correct these older rows too, not just write its own.
        movement(9, "500", "0");
        movement(9, "0", "100");
        // The current refunds reach 11 and trans_return reaches 14. The proposal is one past the
        // larger of the two, so 15: looking at paidout alone would give 12.
        d.exec("INSERT INTO paidout (ReturnNo) VALUES (11)");
        d.exec("INSERT INTO trans_return (ReturnNo) VALUES (14)");
        auto w = companyRefund("150", 9);
        QCOMPARE(w->Edit2->text(), QString("000015"));
        w->E5->setEditText("رد مبلغ زائد");
        QVERIFY(w->B1Click());
        QCOMPARE(boxes->texts(), QStringList{"تمت عملية تسجيل الإيصال المالي"});
        // The running balance in the order of Sn: 500, then 500 - 100 = 400, then 400 - 150 = 250.
        QCOMPARE(d.rows("SELECT Credit, Debit, Balance FROM movement ORDER BY Sn"),
                 (QStringList{"500.000|0.000|500.000", "0.000|100.000|400.000",
                              "0.000|150.000|250.000"}));
        // The newest movement is the refund's. It carries the amount in Debit, since the refund
        // lowers what the company has in its account.
        compareRow(row("SELECT * FROM movement ORDER BY Sn DESC"), {{"AgencyID", "9"},
                                                                    {"Name", longName},
                                                                    {"RoomNo", ""},
                                                                    {"PF", "0"},
                                                                    {"XDate", "2025-03-10"},
                                                                    {"DocNo", "000015"},
                                                                    {"Credit", "0.000"},
                                                                    {"Debit", "150.000"},
                                                                    {"Balance", "250.000"},
                                                                    {"ShiftNo", "000005"},
                                                                    {"GroupName", "PAIDOUT"}});
        compareRow(row("SELECT * FROM paidout WHERE ReturnNo=15"), {{"ReturnNo", "15"},
                                                                    {"XMoney", "150.000"},
                                                                    {"XDate", "2025-03-10"},
                                                                    {"XTime", "11:00:00"},
                                                                    {"ROOMNO", "99999"},
                                                                    {"Name", longName},
                                                                    {"Description", "رد مبلغ زائد"},
                                                                    {"ShiftNo", "5"},
                                                                    {"Invoce_No", "0"},
                                                                    {"PF", "0"},
                                                                    {"OpID", "1"},
                                                                    {"MoneyType", "0"},
                                                                    {"BankName", ""},
                                                                    {"ChequeNo", ""}});
        // The folio line carries the same 150 in Credit, under service code 78, although the
        // movement has it in Debit. The two tables do not share a sign rule, so neither column can
        // be copied from the other.
        QCOMPARE(d.rows("SELECT Room, ServCode, DocNo, Debit, Credit, AgencyID FROM newdaily"),
                 QStringList{"99999|78|15|0.000|150.000|9"});
        QCOMPARE(d.rows("SELECT Operation, Details, RoomNo FROM traceop"),
                 QStringList{"تسجيل ايصال ترجيع|000015|999"});
        QCOMPARE(w->Edit2->text(), QString("000016"));
        // The save also empties the list of descriptions, so a test that needs the description
        // reads it before saving.
        QCOMPARE(w->E5->count(), 0);
    }

    // A refund by cheque, written past midnight of the business day and
    // confirmed by an operator (3) other than the one signed in (2): every
    // column of the refund, its company movement and its folio line.
    void companyRefundByChequeEveryColumn() {
        movement(1, "400", "0");
        Clock::setFixed(QDateTime(kBusiness.addDays(1), QTime(0, 40)));
        // The save function is called without its window, so the fields a window would have filled
        // are given here. Equal number and proposal mean the operator kept the proposed number,
        // and the save numbers the refund automatically.
        CompanyRefundEntry e;
        e.number = e.proposal = "000001";
        e.companyName = kOasis;
        e.companyId = "1";
        e.amount = "120.5";
        e.description = "رد تأمين";
        e.paymentIndex = 1;
        e.chequeNo = "778812";
        e.bank = "مصرف الجمهورية";
        // The callback supplies the operator who confirms. Its 3 must come back as OpID in the
        // refund and in the folio line; no password dialog takes part.
        const MoneyDocResult r = Save_Company_Refund(MF->session, e, [] { return 3; });
        QVERIFY(r.saved);
        // The payment index is stored as it is, 1 for a cheque. As with the receipt, the time is
        // the clock's 00:40 and the date stays the business day.
        compareRow(row("SELECT * FROM paidout"), {{"ReturnNo", "1"},
                                                  {"XMoney", "120.500"},
                                                  {"XDate", "2025-03-10"},
                                                  {"XTime", "00:40:00"},
                                                  {"ROOMNO", "99999"},
                                                  {"Name", kOasis},
                                                  {"Description", "رد تأمين"},
                                                  {"ShiftNo", "5"},
                                                  {"Invoce_No", "0"},
                                                  {"PF", "0"},
                                                  {"OpID", "3"},
                                                  {"MoneyType", "1"},
                                                  {"BankName", "مصرف الجمهورية"},
                                                  {"ChequeNo", "778812"}});
        // Total is left unset by the save, so it is expected as null and not as 0.000.
        compareRow(row("SELECT * FROM newdaily"), {{"PF", "0"},
                                                   {"Invoce_No", "0"},
                                                   {"Room", "99999"},
                                                   {"ServCode", "78"},
                                                   {"ShiftNo", "5"},
                                                   {"XDate", "2025-03-10"},
                                                   {"XTime", "00:40:00"},
                                                   {"DocNo", "1"},
                                                   {"CheckedOut", "0"},
                                                   {"OpID", "3"},
                                                   {"Debit", "0.000"},
                                                   {"Credit", "120.500"},
                                                   {"AgencyID", "1"},
                                                   {"Total", QVariant()}});
        // 400 - 120.5 = 279.5. The movement has no column here for the confirming operator or the
        // cheque; those are kept in the refund.
        compareRow(row("SELECT * FROM movement ORDER BY Sn DESC"), {{"AgencyID", "1"},
                                                                    {"Name", kOasis},
                                                                    {"RoomNo", ""},
                                                                    {"PF", "0"},
                                                                    {"XDate", "2025-03-10"},
                                                                    {"DocNo", "000001"},
                                                                    {"Credit", "0.000"},
                                                                    {"Debit", "120.500"},
                                                                    {"Balance", "279.500"},
                                                                    {"ShiftNo", "000005"},
                                                                    {"GroupName", "PAIDOUT"}});
    }

    // The fault column names what is spoiled in an otherwise valid entry, and a plus sign joins
    // two faults. The joined rows fix the order of the checks: company before amount, amount
    // before payment method.
    void companyRefundRefusals_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no company") << "name"
                                    << "يجب  تحديد اسم الشركة";
        QTest::newRow("no amount") << "amount"
                                   << "يجب  تحديد المبلغ المرجع";
        QTest::newRow("no method") << "method"
                                   << "يجب  تحديد طريقة الدفع";
        QTest::newRow("cheque without number") << "cheque"
                                               << "يجب  تحديد رقم الصك";
        QTest::newRow("transfer without bank") << "transfer"
                                               << "يجب  تحديد اسم المصرف";
        QTest::newRow("wrong password") << "password"
                                        << "لا يوجد مشغل بهذا الرقم";
        QTest::newRow("typed number used") << "used"
                                           << "رقم الايصال هذا موجود سابقاً";
        QTest::newRow("no amount and no method: the amount speaks first")
            << "amount+method"
            << "يجب  تحديد المبلغ المرجع";
        QTest::newRow("no company and no amount: the company speaks first")
            << "name+amount"
            << "يجب  تحديد اسم الشركة";
    }

    void companyRefundRefusals() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        // With 3 used in trans_return, the 000004 below is the next free number, and the row for a
        // used number has one to collide with.
        d.exec("INSERT INTO trans_return (ReturnNo) VALUES (3)");
        CompanyRefundEntry e;
        e.number = e.proposal = "000004";
        e.companyName = kOasis;
        e.companyId = "1";
        e.amount = "10";
        e.paymentIndex = 0;
        // chequeNo and bank are left empty for every row. Cash does not mind that, method 1 then
        // lacks its cheque number, and method 3 is refused for the missing bank.
        for (const QString& f : fault.split('+')) {
            if (f == "name") e.companyName.clear();
            if (f == "amount") e.amount.clear();
            if (f == "method") e.paymentIndex = -1;
            if (f == "cheque") e.paymentIndex = 1;
            if (f == "transfer") e.paymentIndex = 3;
            // Replaces the handler set by init for the rest of this row; init makes a new recorder
            // for the next one.
            if (f == "password") MoneyDesk::answerPasswords(*forms, "wrong");
            // The proposal stays 000004, so the differing number counts as typed by the operator
            // and is checked as it stands.
            if (f == "used") e.number = "3";
        }
        const QByteArray before = d.snapshot();
        // Confirm_Operator opens the real password dialog, which the form recorder answers. That
        // way the wrong password is refused along the same path as in the windows.
        const MoneyDocResult r = Save_Company_Refund(
            MF->session, e, [] { return Confirm_Operator(MF->session, nullptr); });
        QCOMPARE(r.message, message);
        // A refusal may leave no trace in the compared tables, whichever check it comes from.
        QCOMPARE(d.snapshot(), before);
    }

    // Enter in the refund's payment method: cash goes on to the description,
    // any other method to the cheque number.
    void companyRefundMethodEnter_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("next");
        QTest::newRow("cash") << 0 << "E5";
        QTest::newRow("cheque") << 1 << "EE9";
        QTest::newRow("card") << 2 << "EE9";
    }

    void companyRefundMethodEnter() {
        QFETCH(int, method);
        auto w = companyRefund("10");
        w->show();
        // Keyboard focus exists only in an active window, so the test waits for activation before
        // it sets the focus and sends Enter.
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->cbbrg1->setCurrentIndex(method);
        w->cbbrg1->setFocus();
        QTest::keyClick(w->cbbrg1, Qt::Key_Return);
        // Checked first because the next line asks the focused widget for its name, and there may
        // be none.
        QVERIFY(QApplication::focusWidget());
        QTEST(QApplication::focusWidget()->objectName(), "next");
        QCOMPARE(boxes->texts(), QStringList{});
    }

    // Another company's refund typed by hand as a large number. After the
    // largest number a refund can hold no automatic number is left: the
    // window proposes none and takes a number typed; a save that numbers
    // automatically (the window had proposed a number before the largest was
    // typed at another desk) is refused as the numbering refuses, and writes
    // nothing. One below it, the largest number itself is proposed and taken.
    void companyRefundPastTheLargestNumber_data() {
        QTest::addColumn<int>("held");          // the other company's refund number
        QTest::addColumn<QString>("proposed");  // the number the window proposes
        QTest::addColumn<QString>("typed");     // typed over it
        QTest::addColumn<int>("saved");         // the refund's number; 0: refused
        QTest::newRow("automatic: refused") << 2147483647 << ""
                                            << "" << 0;
        QTest::newRow("typed in the window: saved") << 2147483647 << ""
                                                    << "000005" << 5;
        QTest::newRow("the largest number proposed and saved") << 2147483646 << "2147483647"
                                                               << "" << 2147483647;
    }
    void companyRefundPastTheLargestNumber() {
        QFETCH(int, held);
        QFETCH(QString, proposed);
        QFETCH(QString, typed);
        QFETCH(int, saved);
        // For the refused row this is "0", which is not the number of any refund seeded here.
        const QString number = QString::number(saved);
        movement(1, "400", "0");
        // Company 9's stored balance is 0 although its sums give -35. If the refund of company 1
        // rebuilt balances beyond its own company, this row would change and the last comparison
        // would show it.
        movement(9, "0", "35");
        d.exec(QString("INSERT INTO paidout (ReturnNo, XMoney, XDate, ROOMNO, Name, Description) "
                       "VALUES (%1, 35, '2025-03-09', '99999', 'شركة أخرى', 'رد')")
                   .arg(held));
        d.line(0, "99999", 78, "0", "35", kBusiness.addDays(-1));
        // The other company's rows, whole.
        auto others = [&] {
            // In the refund and folio tables the new document is told apart by its number; in the
            // movements the company does it, as the rows of company 1 are expected to change.
            return d.rows("SELECT * FROM paidout WHERE ReturnNo<>" + number) +
                   d.rows("SELECT * FROM movement WHERE AgencyID=9") +
                   d.rows("SELECT * FROM newdaily WHERE DocNo<>" + number);
        };
        const QStringList before = others();
        // With no number left the function returns 0 and the window shows an empty field. Both fit
        // one data column because the empty text converts to 0.
        QCOMPARE(Next_Company_Refund_No(MF->MyConnection1), proposed.toInt());
        auto w = companyRefund("10");
        QCOMPARE(w->Edit2->text(), proposed);
        if (saved != 0) {
            // Read before the save, which empties the list of descriptions.
            const QString description = w->E5->currentText();
            if (!typed.isEmpty()) w->Edit2->setText(typed);
            // The movement keeps the number as the window shows it, so 000005 there stands beside
            // a plain 5 in the refund. Hence the text is taken from the field and not from the
            // saved number.
            const QString docNo = w->Edit2->text();
            QVERIFY(w->B1Click());
            compareRow(row("SELECT * FROM paidout WHERE ReturnNo=" + number),
                       {{"ReturnNo", number},
                        {"XMoney", "10.000"},
                        {"XDate", "2025-03-10"},
                        {"XTime", "11:00:00"},
                        {"ROOMNO", "99999"},
                        {"Name", kOasis},
                        {"Description", description},
                        {"ShiftNo", "5"},
                        {"Invoce_No", "0"},
                        {"PF", "0"},
                        {"OpID", "1"},
                        {"MoneyType", "0"},
                        {"BankName", ""},
                        {"ChequeNo", ""}});
            // Filtering on Debit leaves out the seeded credit of 400 and finds the refund alone.
            // Its balance is 400 - 10 = 390.
            compareRow(row("SELECT * FROM movement WHERE AgencyID=1 AND Debit<>0"),
                       {{"AgencyID", "1"},
                        {"Name", kOasis},
                        {"RoomNo", ""},
                        {"PF", "0"},
                        {"XDate", "2025-03-10"},
                        {"DocNo", docNo},
                        {"Credit", "0.000"},
                        {"Debit", "10.000"},
                        {"Balance", "390.000"},
                        {"ShiftNo", "000005"},
                        {"GroupName", "PAIDOUT"}});
            compareRow(row("SELECT * FROM newdaily WHERE DocNo=" + number),
                       {{"PF", "0"},
                        {"Invoce_No", "0"},
                        {"Room", "99999"},
                        {"ServCode", "78"},
                        {"ShiftNo", "5"},
                        {"XDate", "2025-03-10"},
                        {"XTime", "11:00:00"},
                        {"DocNo", number},
                        {"CheckedOut", "0"},
                        {"OpID", "1"},
                        {"Debit", "0.000"},
                        {"Credit", "10.000"},
                        {"AgencyID", "1"},
                        {"Total", QVariant()}});
        } else {
            // Taken after the window was opened and before the save, so it isolates what the
            // refused save itself would write.
            const QByteArray snapshot = d.snapshot();
            CompanyRefundEntry e;
            // Number and proposal are equal, so 000005 counts as the window's own proposal. The
            // save looks for an automatic number again and finds the sequence at its end, even
            // though 5 itself is free.
            e.number = e.proposal = "000005";
            e.companyName = kOasis;
            e.companyId = "1";
            e.amount = "10";
            e.description = "رد";
            e.paymentIndex = 0;
            // Stays empty if the save throws nothing, so a refund wrongly saved fails at the
            // comparison of the text.
            QString refusal;
            try {
                Save_Company_Refund(MF->session, e, [] { return 1; });
            } catch (const db::Error& error) {
                refusal = error.text();
            }
            QCOMPARE(refusal, QString("لا يوجد رقم متاح لهذا السند: بلغ التسلسل أكبر رقم ممكن "
                                      "(2147483647)، ولم يُحفظ شيء"));
            QCOMPARE(d.snapshot(), snapshot);
        }
        // Checked after the saved and the refused rows alike.
        QCOMPARE(others(), before);
    }

    void twoCompanyRefundsAtOnceTakeTwoNumbers() {
        auto w = companyRefund("10");
        QCOMPARE(w->Edit2->text(), QString("000001"));
        // The thread uses this connection by reference. Declared before t, it is destroyed after
        // it, and a jthread joins on destruction, so a failed check that leaves the test early
        // does not pull the connection away.
        auto other = TestDb::connect(d.desk.dbName);
        // The lock is already held when this call returns, since it is taken on the test's own
        // thread. The save below therefore meets a held lock, waits about 300 ms, and by then
        // refund 1 has been written by the other side.
        auto t = d.anotherWorkstation(
            *other, {"INSERT INTO paidout (ReturnNo, ROOMNO) VALUES (1, '99999')"});
        QVERIFY(w->B1Click());
        t.join();
        QCOMPARE(d.rows("SELECT ReturnNo FROM paidout ORDER BY ReturnNo"), (QStringList{"1", "2"}));
        // The window had proposed 000001. The movement must carry the number finally taken,
        // 000002, and not the one that was on the screen.
        QCOMPARE(d.rows("SELECT DocNo FROM movement"), QStringList{"000002"});
    }

    // ---- shift close

    void shiftTotal() {
        // The total of shift 5 is 300 + 200 - 50 = 450: credits under codes 52 and 77 less the
        // debit under code 56.
        const int pf = d.stay("201", 40, 0, {"سالم"});
        d.line(pf, "201", 52, "0", "300", kBusiness, 5);
        d.line(0, "99999", 77, "0", "200", kBusiness, 5);
        d.line(pf, "201", 56, "50", "0", kBusiness, 5);
        // A credit of the same shift under code 51 is not money the shift took in, so these 1000
        // must stay out of the total.
        d.line(pf, "201", 51, "0", "1000", kBusiness, 5);
        // cancelled lines of every kind the total reads are left out
        d.line(pf, "201", 52, "0", "70", kBusiness, 5, 2);
        d.line(0, "99999", 77, "0", "40", kBusiness, 5, 2);
        d.line(pf, "201", 56, "25", "0", kBusiness, 5, 2);
        // Shift 4 is another shift; its 30 would make the total 480.
        d.line(pf, "201", 52, "0", "30", kBusiness, 4);
        TShift_Account w(MF->session);
        QCOMPARE(w.OperatorName->text(), QString("admin"));
        // The total appears after a password is accepted, so PasswordEnter is called as Enter in
        // the field would.
        w.Edit2->setText(DemoPassword(1));
        w.PasswordEnter();
        QCOMPARE(w.Edit1->text(), QString("450.000"));
        // A shift without lines gives a plain zero amount and no error from an empty sum.
        QCOMPARE(Shift_Total(MF->MyConnection1, 6), Money());
    }

    // The shift's row, closed past midnight of the business day: its money
    // is the shift's own receipts less its refunds, cancelled lines and
    // other shifts' lines left out.
    void shiftCloseWritesTheShiftAndEndsTheProgram() {
        // The same sums as in shiftTotal, 300 + 200 - 50 = 450, here followed into the row that
        // the close writes.
        const int pf = d.stay("201", 40, 0, {"سالم"});
        d.line(pf, "201", 52, "0", "300", kBusiness, 5);
        d.line(0, "99999", 77, "0", "200", kBusiness, 5);
        d.line(pf, "201", 56, "50", "0", kBusiness, 5);
        d.line(pf, "201", 52, "0", "70", kBusiness, 5, 2);
        d.line(0, "99999", 77, "0", "40", kBusiness, 5, 2);
        d.line(pf, "201", 56, "25", "0", kBusiness, 5, 2);
        d.line(pf, "201", 52, "0", "30", kBusiness, 4);
        // A refund of shift 4: counted by mistake, it would lower the money to 441 and raise the
        // refunds to 59.
        d.line(pf, "201", 56, "9", "0", kBusiness, 4);
        TShift_Account w(MF->session);
        // A close without a password is refused with a message, and the program must go on
        // running.
        w.B2Click();
        QCOMPARE(boxes->texts(), QStringList{"يجب ادخال بطاقة المشغل"});
        QVERIFY(!Program::Terminated());
        w.Edit2->setText(DemoPassword(1));
        w.PasswordEnter();
        QCOMPARE(w.Edit1->text(), QString("450.000"));
        w.Edit3->setText("تسليم العهدة");
        // Moved after the total was shown, so the written time, 00:50:00, has to be read from the
        // clock at the close itself, while the date stays the business day.
        Clock::setFixed(QDateTime(kBusiness.addDays(1), QTime(0, 50)));
        w.B2Click();
        // The close ends the program through this flag, which cleanup resets.
        QVERIFY(Program::Terminated());
        QVERIFY(w.accountClosed);
        // The shift table is read from its highest number, so the row just written is the one
        // compared. CASH_MONEY is already net of the refunds: 450 with the 50 beside it in
        // RETURNSS, not 500.
        QCOMPARE(d.rows("SELECT XDATE, XTIME, OPERATOR, ROOM_SERVICES, GEN_SERVICES, CASH_MONEY, "
                        "TOTAL_DEBIT, RETURNSS, Notes FROM shifts ORDER BY ShiftNo DESC LIMIT 1"),
                 QStringList{"10/03/2025|00:50:00|admin|0.000|0.000|450.000|0.000|50.000|تسليم "
                             "العهدة"});
        QCOMPARE(d.rows("SELECT Operation, Details, RoomNo FROM traceop"),
                 QStringList{"خدمات|اقفال حساب وردية|0"});
    }

    void shiftPasswordOfAnotherOperator() {
        // Passwords are stored as digests, so the demo password of operator 3 is set through the
        // same function that the windows compare with.
        d.exec(QString("UPDATE staffd SET Password2='%1' WHERE OperatorID=3")
                   .arg(Password_Digest("5555")));
        TShift_Account w(MF->session);
        w.Edit2->setText("5555");
        w.PasswordEnter();
        QCOMPARE(boxes->texts(),
                 QStringList{" يا استاذ فاطمة عمر يجب ان يقوم admin باقفال حساب الوردية "});
        // Someone else's valid password must show no total, and it is wiped from the field so that
        // it cannot be used for the close.
        QCOMPARE(w.Edit1->text(), QString());
        QCOMPARE(w.Edit2->text(), QString());
        // This one belongs to no operator and gets its own message, which names nobody.
        w.Edit2->setText("0000");
        w.PasswordEnter();
        QCOMPARE(boxes->last(), QString("لا يوجد مستخدم بهذ الرقم"));
        w.B3Click();
        QVERIFY(!w.accountClosed);
    }

    // ---- numbering mode, adjustment, review

    void numberingMode() {
        TAutoSN w(MF->session);
        // With the choice left as the window opened it there is nothing to change, so the click
        // stays silent.
        w.B1Click();
        QCOMPARE(boxes->texts(), QStringList{});
        w.RG1->setCurrentIndex(1);
        w.B1Click();
        // The mode has to change in both places: in the info table for later starts, and in MF for
        // the windows of the running program.
        QCOMPARE(d.rows("SELECT ReceiptSn FROM info"), QStringList{"1"});
        QCOMPARE(MF->HotelReceiptNo, 1);
        QCOMPARE(boxes->texts(), QStringList{"تم ضبط طريقة الترقيم بصورة صحيحة"});
    }

    void adjustment_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QStringList>("vouchers");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("asked");  // the questions, each answered Yes
        // The two spaces at the end belong to the message; the number asked for is appended
        // straight after them.
        const QString set = "هل ترغب فعلاً في ضبط رقم الايصال للرقم  ";
        // The sequence stands at 250, so the next number is 251. Code 51 has no sequence row of
        // its own here and still shows this number.
        QTest::newRow("51 shows sequence 52")
            << "51"
            << "refresh"
            << "000251" << QStringList{"250|52"} << QStringList{} << QStringList{};
        // The table holds the last number used, so making 1000 the next one means writing 999.
        QTest::newRow("set 1000") << "52"
                                  << "1000"
                                  << "001000" << QStringList{"999|52", "250|52"}
                                  << QStringList{"ضبط ترقيم ايصالات|1000"}
                                  << QStringList{set + "1000"};
        // 99 is written, but the highest number still decides and 250 stays above it, so 251
        // remains next. The question and the log entry come all the same.
        QTest::newRow("set 100 changes nothing")
            << "52"
            << "100"
            << "000251" << QStringList{"250|52", "99|52"} << QStringList{"ضبط ترقيم ايصالات|100"}
            << QStringList{set + "100"};
        // After 2147483647 there is no next number, and the label stays empty instead of showing
        // an overflowed value.
        QTest::newRow("at the largest number none is shown")
            << "52"
            << "largest"
            << "" << QStringList{"2147483647|52", "250|52"} << QStringList{} << QStringList{};
        // Skipping uses up 251 and moves on to 252. The log names the number given up, not the new
        // one.
        QTest::newRow("skip logs the number shown")
            << "52"
            << "skip"
            << "000252" << QStringList{"251|52", "250|52"} << QStringList{"الغاء ايصال قبض|000251"}
            << QStringList{"هل ترغب فعلاً في الغاء ايصال والتخطي للرقم التالي "};
    }

    void adjustment() {
        QFETCH(QString, code);
        QFETCH(QString, action);
        // The starting point of each row; the lists of expected vouchers count on this 250.
        d.exec("INSERT INTO vouchers (docno, code) VALUES (250, 52)");
        if (action == "largest")
            d.exec("INSERT INTO vouchers (docno, code) VALUES (2147483647, 52)");
        TAdjust_receipt w(MF->session);
        w.edt11->setText(code);
        w.CodeExit();
        // A known code brings up the account's name. Without one the buttons refuse, as
        // adjustmentNeedsAnAccount shows.
        QVERIFY(!w.edt22->text().isEmpty());
        // Runs for each action, so the number is on the screen before the skip; for the refresh
        // and largest rows it is the whole action.
        w.btn4Click();
        if (action == "skip")
            w.btn1Click();
        else if (action != "refresh" && action != "largest") {
            w.edt1->setText(action);
            w.btn3Click();
        }
        QTEST(w.lbl1->text(), "next");
        QTEST(d.rows("SELECT docno, code FROM vouchers ORDER BY docno DESC"), "vouchers");
        QTEST(d.rows("SELECT Operation, RoomNo FROM traceop"), "log");
        QTEST(boxes->texts(), "asked");
    }

    void adjustmentNeedsAnAccount() {
        TAdjust_receipt w(MF->session);
        // No account has this code, so the window has nothing to adjust: the button answers with a
        // message and must not start a sequence.
        w.edt11->setText("4321");
        w.CodeExit();
        w.btn1Click();
        QCOMPARE(boxes->texts(), QStringList{"يجب تحديد المركز المراد ضبط ايصالاته"});
        QCOMPARE(d.rows("SELECT COUNT(*) FROM vouchers"), QStringList{"0"});
    }

    void reviewFindsArchivedReceiptAndRefund() {
        // The receipt is put in the archive table alone and the refund in the current one alone,
        // so the review has to look beyond the current receipts.
        d.exec(
            "INSERT INTO trans_receipt (ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, "
            "MoneyType, Description, Bank, CheckNo) VALUES (31, 80.5, '2025-02-01', "
            "'10:00:00', '305', 'سالم', 1, 'دفعة', 'مصرف الوحدة', 'C-77')");
        d.exec(
            "INSERT INTO paidout (ReturnNo, XMoney, XDate, ROOMNO, Name, Description, "
            "MoneyType) VALUES (5, 12, '2025-03-01', '201', 'منى', 'رد', 0)");
        TReceipt_Review w(MF->session);
        w.E1->setText("31");
        w.BitBtn1Click();
        const QStringList shown = {w.EE2->text(), w.EE3->text(), w.EE4->text(),
                                   w.EE5->text(), w.EE6->text(), w.EE7->currentText(),
                                   w.EE8->text(), w.EE9->text()};
        // Stored values come back in display form: the date day first, 80.5 with three decimals,
        // and method 1 as the word for a cheque.
        QCOMPARE(shown, (QStringList{"01/02/2025", "80.500", "سالم", "305", "دفعة", "صـك",
                                     "مصرف الوحدة", "C-77"}));
        QVERIFY(!w.Edit1->text().isEmpty());
        QVERIFY(w.List().TextLines().contains("80.500"));
        // Switches the search from receipts to refunds; number 5 exists just as a refund.
        w.RG->setCurrentIndex(1);
        w.E1->setText("5");
        w.BitBtn1Click();
        QCOMPARE(w.EE4->text(), QString("منى"));
        // No refund has this number. The fields of the refund shown before must be cleared, so
        // that they cannot be taken for an answer, and the date goes back to the business day.
        w.E1->setText("6");
        w.BitBtn1Click();
        QCOMPARE(boxes->texts(), QStringList{"لا يوجد ايصال بهذا الرقم"});
        QCOMPARE(w.EE4->text(), QString());
        QCOMPARE(w.EE2->text(), QString("10/03/2025"));
    }

    // A value transfer's receipt row is numbered in the transfers' own
    // sequence, so it may carry a receipt's number: the review shows the
    // receipt, whichever row was written first. The transfer is told by the
    // folio line it wrote (code 54, its number, its folio), whatever its
    // description reads: a receipt that reads "نقل قيمة" is shown, a
    // transfer whose description was edited is not.
    void reviewShowsTheReceiptNotATransferOfItsNumber_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("shown");  // the fields, or the box told
        // Number 8 stands in the receipts twice: a transfer of 30 in folio 31, written first, and
        // a receipt of 45.25 in folio 33. The amount and payer expected here are the receipt's.
        QTest::newRow("a receipt beside a transfer of its number")
            << 8 << QStringList{"10/03/2025", "45.250", "منى",         "305",
                                "دفعة",       "صـك",    "مصرف الوحدة", "C-9"};
        QTest::newRow("an archived transfer") << 9 << QStringList{"لا يوجد ايصال بهذا الرقم"};
        // Receipt 10 shares folio 31 with transfer 8. Its own folio line has code 52, so neither
        // the description nor the folio alone may hide it: the number has to match as well.
        QTest::newRow("a receipt whose description reads as a transfer's")
            << 10 << QStringList{"08/03/2025", "60.000", "سالم", "201", "نقل قيمة", "نقداُ", "", ""};
        QTest::newRow("a transfer whose description was edited")
            << 11 << QStringList{"لا يوجد ايصال بهذا الرقم"};
    }
    void reviewShowsTheReceiptNotATransferOfItsNumber() {
        // number, amount, day, room, payer, method, description, bank,
        // cheque, folio, and the folio line the row was written beside
        const QList<QStringList> documents = {
            {"receipt", "8", "30", "2025-03-09", "201", "سالم", "0", "نقل قيمة", "", "", "31",
             "newdaily", "54"},
            {"receipt", "8", "45.25", "2025-03-10", "305", "منى", "1", "دفعة", "مصرف الوحدة", "C-9",
             "33", "newdaily", "52"},
            {"trans_receipt", "9", "12", "2025-03-01", "202", "علي", "0", "نقل قيمة", "", "", "32",
             "transnewdaily", "54"},
            {"receipt", "10", "60", "2025-03-08", "201", "سالم", "0", "نقل قيمة", "", "", "31",
             "newdaily", "52"},
            {"trans_receipt", "11", "15", "2025-03-02", "202", "علي", "0", "نقل قيمة الى 204", "",
             "", "32", "transnewdaily", "54"}};
        // The lists are read by position. r[0] and r[11] name the two tables, so an archived
        // document gets its folio line in the archive as well, and r[12] is the service code that
        // decides between transfer (54) and receipt (52).
        for (const QStringList& r : documents) {
            // A table name cannot be bound as a parameter, so it is joined into the text, while
            // the values are bound.
            db::Exec(MF->MyConnection1,
                     "INSERT INTO " + r[0] +
                         " (ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, MoneyType, "
                         "Description, Bank, CheckNo, PF) VALUES (:N, :M, :D, '09:00:00', :R, "
                         ":P, :T, :X, :B, :C, :F)",
                     {{"N", r[1]},
                      {"M", Money::parse(r[2])},
                      {"D", QDate::fromString(r[3], Qt::ISODate)},
                      {"R", r[4]},
                      {"P", r[5]},
                      {"T", r[6].toInt()},
                      {"X", r[7]},
                      {"B", r[8]},
                      {"C", r[9]},
                      {"F", r[10].toInt()}});
            // The line repeats the document's folio, number and day. Those are what link it to the
            // row above; without it a transfer would look like a receipt.
            db::Exec(MF->MyConnection1,
                     "INSERT INTO " + r[11] +
                         " (PF, Room, ServCode, DocNo, XDate, Credit) VALUES (:F, :R, :S, :N, "
                         ":D, :M)",
                     {{"F", r[10].toInt()},
                      {"R", r[4]},
                      {"S", r[12].toInt()},
                      {"N", r[1].toInt()},
                      {"D", QDate::fromString(r[3], Qt::ISODate)},
                      {"M", Money::parse(r[2])}});
        }
        QFETCH(int, number);
        TReceipt_Review w(MF->session);
        w.E1->setText(QString::number(number));
        w.BitBtn1Click();
        // Either the eight fields or the boxes, so one data column can describe both a found
        // receipt and a refusal.
        const QStringList shown =
            boxes->texts().isEmpty()
                ? QStringList{w.EE2->text(), w.EE3->text(),        w.EE4->text(), w.EE5->text(),
                              w.EE6->text(), w.EE7->currentText(), w.EE8->text(), w.EE9->text()}
                : boxes->texts();
        QTEST(shown, "shown");
    }

    // ---- suspension and statement

    void suspensionOnEveryRowOfOneFolioOnly() {
        // Two guests share this folio and so have two rows; the stay in 202 is there to show that
        // the lock goes no further.
        const int pf = d.stay("201", 40, 0, {"سالم", "منى"});
        d.stay("202", 41, 0, {"علي"});
        TBlockAcc w(MF->session);
        // Locking before an account has been shown is refused, since there is no folio to lock
        // yet.
        w.B2Click();
        QCOMPARE(boxes->texts(), QStringList{"يرجي عرض الحساب بصورة صحيحة"});
        w.EE1->setText("201");
        w.AccountExit();
        QCOMPARE(w.E4->text(), QString::number(pf));
        w.B2Click();
        QCOMPARE(boxes->last(), QString("تم قفل الحساب بصورة مؤقته"));
        // Both rows of room 201 are locked, not just the main guest's, and 202 keeps 0.
        QCOMPARE(d.rows("SELECT RoomNo, Blk FROM tenantd ORDER BY ID"),
                 (QStringList{"201|1", "201|1", "202|0"}));
        w.EE1->setText("999");
        w.AccountExit();
        QCOMPARE(boxes->last(), QString("لا يوجد حساب بهذا الرقم"));
    }

    // Enter in the account number shows the account and goes on to the lock
    // button.
    void suspensionEnterGoesToLock() {
        const int pf = d.stay("201", 40, 0, {"سالم"});
        TBlockAcc w(MF->session);
        w.show();
        // The Enter key reaches the field only if this window is active and the field has the
        // focus.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.EE1->setFocus();
        QTest::keyClicks(w.EE1, "201");
        QTest::keyClick(w.EE1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.B2));
        QCOMPARE(w.E4->text(), QString::number(pf));
        // No box means that Enter moved to the button without pressing it: the lock itself would
        // have announced that the account was closed.
        QCOMPARE(boxes->texts(), QStringList{});
    }

    // The cashier windows whose fields answer Enter themselves: the receipt
    // number shows its receipt, the account number shows the account and
    // goes to the lock button, the company's number and name go on, the
    // account code shows its name and goes to the number wanted, the
    // operator's password shows the shift's total and the notes go to the
    // close button. Return and the keypad's Enter do the same; other keys
    // reach the field (typed) or the window (Escape closes it).
    std::unique_ptr<QDialog> deskWindow(const QString& name) {
        // Any name not listed here gives the shift window, so a misspelt name in the data shows up
        // as a missing field later and not here.
        if (name == "review") return std::make_unique<TReceipt_Review>(MF->session);
        if (name == "suspension") return std::make_unique<TBlockAcc>(MF->session);
        if (name == "statement") return std::make_unique<TBriefComp_Rep>(MF->session);
        if (name == "adjustment") return std::make_unique<TAdjust_receipt>(MF->session);
        return std::make_unique<TShift_Account>(MF->session);
    }
    // What each window shows from the field's Enter.
    static QString shownBy(QDialog* w) {
        // The casts are tried in turn, and the shift window is the remainder, used without a
        // check. A new window in deskWindow needs its own line above that one.
        if (auto* r = qobject_cast<TReceipt_Review*>(w))
            return r->EE4->text() + "|" + r->EE3->text();
        if (auto* b = qobject_cast<TBlockAcc*>(w)) return b->E1->text() + "|" + b->Edit1->text();
        if (auto* c = qobject_cast<TBriefComp_Rep*>(w))
            return c->CB1->currentText() + "|" + c->L01->text();
        if (auto* a = qobject_cast<TAdjust_receipt*>(w)) return a->edt22->text();
        auto* s = qobject_cast<TShift_Account*>(w);
        return s->Edit1->text();
    }
    // What is not a combo box is taken to be a line edit, which holds for the fields named in the
    // data below.
    static QString textOf(QWidget* field) {
        if (auto* c = qobject_cast<QComboBox*>(field)) return c->currentText();
        return qobject_cast<QLineEdit*>(field)->text();
    }

    void keysInTheCashierFields_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");   // the field afterwards
        QTest::addColumn<QString>("focus");  // the focused control afterwards
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QStringList>("messages");
        const int none = int(Qt::NoModifier);
        const int keypad = int(Qt::KeypadModifier);
        const QStringList quiet;
        // Payer and amount, as shownBy joins them for the review. A bare "|" in the rows below
        // means both fields are empty.
        const QString receipt = "سالم|80.500";
        const QString company = "شركة الواحة للخدمات النفطية";
        struct Enter {
            const char* name;
            int key;
            int modifiers;
        };
        // The rows of this loop are made twice, once for each Enter key. The keypad's key carries
        // its modifier, as a real keyboard would send it.
        for (const Enter& e : {Enter{"Return", int(Qt::Key_Return), none},
                               Enter{"keypad Enter", int(Qt::Key_Enter), keypad}}) {
            // Returns an address because a lambda with a deduced type would return the row by
            // value, and QTestData cannot be copied.
            const auto row = [&](const char* what) {
                return &QTest::newRow(qPrintable(QString(e.name) + " " + what));
            };
            *row("on the receipt number") << "review"
                                          << "E1"
                                          << "31" << e.key << e.modifiers << "31"
                                          << "E1" << receipt << true << quiet;
            *row("on a receipt number not found")
                << "review"
                << "E1"
                << "32" << e.key << e.modifiers << "32"
                << "E1"
                << "|" << true << QStringList{"لا يوجد ايصال بهذا الرقم"};
            *row("on the account number") << "suspension"
                                          << "EE1"
                                          << "201" << e.key << e.modifiers << "201"
                                          << "B2"
                                          << "سالم|08/03/2025" << true << quiet;
            *row("on the company number") << "statement"
                                          << "CB2"
                                          << "1" << e.key << e.modifiers << "1"
                                          << "CB1" << company + "|" << true << quiet;
            *row("on the company name") << "statement"
                                        << "CB1"
                                        << "" << e.key << e.modifiers << ""
                                        << "BitBtn5"
                                        << "|" << true << quiet;
            // the search number's Enter is the window's rule: on to the next field
            *row("on the company search number") << "statement"
                                                 << "E1"
                                                 << "1" << e.key << e.modifiers << "1"
                                                 << "CB2" << company + "|" << true << quiet;
            *row("on the account code") << "adjustment"
                                        << "edt11"
                                        << "52" << e.key << e.modifiers << "52"
                                        << "edt1"
                                        << "دفعة على الحساب" << true << quiet;
            *row("on the password")
                << "shift"
                << "Edit2" << DemoPassword(1) << e.key << e.modifiers << DemoPassword(1) << "Edit3"
                << "0.000" << true << quiet;
            *row("on the notes") << "shift"
                                 << "Edit3"
                                 << "x" << e.key << e.modifiers << "x"
                                 << "B2"
                                 << "" << true << quiet;
        }
        // A typed digit lands in the field and nothing is looked up yet: 31 becomes 315 and the
        // other fields stay empty.
        QTest::newRow("a digit on the receipt number") << "review"
                                                       << "E1"
                                                       << "31" << int(Qt::Key_5) << none << "315"
                                                       << "E1"
                                                       << "|" << true << quiet;
        QTest::newRow("a digit on the account number") << "suspension"
                                                       << "EE1"
                                                       << "201" << int(Qt::Key_5) << none << "2015"
                                                       << "EE1"
                                                       << "|" << true << quiet;
        QTest::newRow("a digit on the company number") << "statement"
                                                       << "CB2"
                                                       << "1" << int(Qt::Key_5) << none << "15"
                                                       << "CB2"
                                                       << "|" << true << quiet;
        // The code becomes 525 and no name appears, as the account is looked up on Enter or on
        // leaving the field.
        QTest::newRow("a digit on the account code") << "adjustment"
                                                     << "edt11"
                                                     << "52" << int(Qt::Key_5) << none << "525"
                                                     << "edt11"
                                                     << "" << true << quiet;
        QTest::newRow("a letter in the notes") << "shift"
                                               << "Edit3"
                                               << "x" << int(Qt::Key_Y) << none << "xy"
                                               << "Edit3"
                                               << "" << true << quiet;
        // the company number, left as the window closes, still names its company
        for (const auto& [window, field, typed, left] :
             {std::tuple{"review", "E1", "31", QString("|")},
              std::tuple{"suspension", "EE1", "201", QString("|")},
              std::tuple{"statement", "CB2", "1", company + "|"},
              std::tuple{"adjustment", "edt11", "52", QString()},
              std::tuple{"shift", "Edit3", "x", QString()}})
            QTest::newRow(qPrintable(QString("Escape on %1 of the %2").arg(field, window)))
                << window << field << typed << int(Qt::Key_Escape) << none << typed << field << left
                << false << quiet;
        // closing the shift window forgets the password typed
        QTest::newRow("Escape on Edit2 of the shift") << "shift"
                                                      << "Edit2"
                                                      << "1" << int(Qt::Key_Escape) << none << ""
                                                      << "Edit2"
                                                      << "" << false << quiet;
    }
    void keysInTheCashierFields() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        QFETCH(QString, shown);
        QFETCH(bool, open);
        QFETCH(QStringList, messages);
        // The seeds serve all the windows at once, whichever the row opens: the stay for the
        // suspension, the archived receipt 31 for the review and the sequence for the adjustment.
        d.stay("201", 40, 0, {"سالم"});
        d.exec(
            "INSERT INTO trans_receipt (ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, "
            "MoneyType, Description, Bank, CheckNo) VALUES (31, 80.5, '2025-02-01', "
            "'10:00:00', '305', 'سالم', 1, 'دفعة', 'مصرف الوحدة', 'C-77')");
        d.exec("INSERT INTO vouchers (docno, code) VALUES (250, 52)");
        const std::unique_ptr<QDialog> w = deskWindow(window);
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Found by object name, so the names in the data must match those the windows give their
        // fields.
        auto* target = w->findChild<QWidget*>(field);
        QVERIFY(target);
        target->setFocus();
        // The keys go to the widget that really holds the focus, which need not be the target
        // itself when a control passes its focus on.
        QTest::keyClicks(QApplication::focusWidget(), typed);
        // Drops anything told while the window opened or the text was typed; the messages compared
        // below come from the one key alone.
        boxes->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        // Asks the window and not the application, because after Escape the window is hidden and
        // the application no longer reports its focus. A nameless inner widget is answered for by
        // its nearest named parent.
        QWidget* focused = w->focusWidget();
        while (focused && focused->objectName().isEmpty()) focused = focused->parentWidget();
        QCOMPARE(textOf(target), text);
        QCOMPARE(focused ? focused->objectName() : QString(), focus);
        QCOMPARE(shownBy(w.get()), shown);
        // Escape has to close the window, and the other keys must leave it open; Enter in
        // particular must not act as a default button that closes the dialog.
        QCOMPARE(w->isVisible(), open);
        QCOMPARE(boxes->texts(), messages);
    }

    void statement() {
        movement(1, "500", "0");
        movement(1, "0", "200");
        // The opening balance lies in its own table. It does not count among the movements shown
        // but enters the final balance: 100 + 500 - 200 = 400.
        d.exec("INSERT INTO openmove (AGENCYID, Credit, Debit) VALUES (1, 100, 0)");
        TBriefComp_Rep w(MF->session);
        w.CB2->setCurrentIndex(w.CB2->findText("1"));
        w.CB1->setCurrentIndex(w.CB2->currentIndex());
        w.BitBtn5Click();
        QCOMPARE((QStringList{w.L01->text(), w.L02->text(), w.L03->text(), w.L04->text()}),
                 (QStringList{"500.000", "200.000", "400.000", "0.000"}));
        // Company 2 has no movements. The figures must go to zero and not keep those of company 1.
        w.CB2->setCurrentIndex(w.CB2->findText("2"));
        w.BitBtn5Click();
        QCOMPARE((QStringList{w.L01->text(), w.L02->text(), w.L03->text()}),
                 (QStringList{"0.000", "0.000", "0.000"}));
        w.BitBtn3Click();
        // Two statements shown and the last click leave a single entry in the log.
        QCOMPARE(d.rows("SELECT Operation, RoomNo FROM traceop"),
                 QStringList{"عرض حساب الشركات|999"});
    }
};

PMS_TEST_MAIN(CompanyShiftTest)
#include "company_shift_test.moc"
