/*
 * Exercises the saving of temporary accounts (guest rows whose room number is an account number)
 * through the entry window and, for a second desk, through the save function itself, then the
 * folio window that makes and closes such accounts. Each test runs on a demo database opened for
 * it, with a fixed clock, and judges the result by the message boxes recorded, the dialogs opened
 * and the rows left in the tables. Competing desks are played by a second connection, sometimes on
 * its own thread, because database locks belong to a connection. Refusals are proved by comparing
 * table snapshots from before and after.
 */
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "MoneyDesk.h"
#include "RowCheck.h"
#include "TestApp.h"
#include "cashier/TExitFormNew.h"
#include "cashier/TTemp_Invoice.h"
#include "cashier/TempAccount.h"
#include "core/Numbering.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "platform/ReportPreview.h"
#include "reception/CheckInSave.h"

// Opening temporary accounts. Business date 10/03/2025, clock 10/03/2025
// 11:20:05; the next invoice number 1; the demo admin's password confirms an operator.
namespace {

// The tables a refused save must leave alone: guest, folio, invoice number, operator log and
// history. Folio lines (newdaily) are not among them, so tests concerned with lines compare those
// separately.
const QStringList kTables = {"tenantd", "portfolio", "invno", "traceop", "trans"};
const QString kAudit = "لا يمكنك اجراء هذه العملية الآن، يرجي الانتظار حتى ينتهي المراجع الليلي";
const QString kUsed = "هذا الرقم مستخدم من قبل";
const QString kSaved = "تم تسجيل هذا الحساب بصورة صحيحة";

}  // namespace

class TempAccountTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    MoneyDesk d;
    // Both recorders are made in init() and deleted in cleanup(), which Qt Test runs around every
    // test function and data row. Boxes and opened forms therefore count from zero each time, and
    // a failed check does not leave a recorder behind for the next row.
    MessageRecorder* boxes = nullptr;
    FormRecorder* forms = nullptr;

    QStringList rows(const QString& sql) { return d.rows(sql); }
    void exec(const QString& sql) { d.exec(sql); }
    QByteArray snapshot() { return TestDb::snapshot(d.desk.dbName, kTables); }
    // An open account (or a stay charged to one) on `number`.
    void account(int number) {
        // A single arg() fills both places of %1, so 7000 becomes room '7000' and account number
        // 7000. No folio or invoice is given: the row exists only to make the number count as in
        // use.
        exec(QString("INSERT INTO tenantd (TenantN, RoomNo, AccNo, GStatus) VALUES ('حساب', "
                     "'%1', %1, 1)")
                 .arg(number));
    }
    // The window as the operator fills it: number (left), name, notes, party.
    std::unique_ptr<TTemp_Invoice> typed(const QString& number, const QString& name = "شركة النور",
                                         const QString& party = "2") {
        // The order follows the operator's. EE1Exit() is called by hand because setText() moves no
        // focus, and leaving the number is what fills E3 with the next invoice number. The save
        // later compares that shown number with the one it really gets, so a test that wants the
        // number to go stale must let the other desk act after this call.
        auto w = std::make_unique<TTemp_Invoice>(MF->session);
        w->FormActivate();
        w->EE1->setText(number);
        w->EE1Exit();
        w->E1->setText(name);
        w->E4->setText("وفد المؤتمر");
        w->E22->setCurrentIndex(w->E22->findText(party));
        return w;
    }
    // Finds the next folio number by using one up: a probe row takes a number, is read back as the
    // largest and is deleted, and the counter does not go back. If the probe gets 12, the next
    // real folio gets 13. The probe is gone before the caller takes its snapshot.
    int nextFolioNo() {
        exec("INSERT INTO portfolio (RoomNo) VALUES ('probe')");
        const int pf = rows("SELECT MAX(PF) FROM portfolio").value(0).toInt();
        exec("DELETE FROM portfolio WHERE RoomNo='probe'");
        return pf + 1;
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }

    // The database has to be open before the flag is updated, and the form recorder has to exist
    // before it is told how to answer passwords. A test that needs another answer replaces this
    // one afterwards.
    void init() {
        d.open();
        // Zero means no night audit is running. Together with level 5 below this is the normal
        // case; the refusal cases set the flag to 1, which stops level 5 but not level 9.
        exec("UPDATE naflag SET NAF=0");
        MF->session.businessDate = QDateTime(DemoDesk::kBusinessDay, QTime(0, 0));
        MF->session.workstation = "DESK1";
        MF->OperatorLevel = 5;
        Clock::setFixed(QDateTime(DemoDesk::kBusinessDay, QTime(11, 20, 5)));
        boxes = new MessageRecorder;
        forms = new FormRecorder;
        MoneyDesk::answerPasswords(*forms);
    }

    void cleanup() {
        delete forms;
        delete boxes;
        Clock::setFixed({});
    }

    // The proposal is one above the lowest number in use whose successor is
    // free; numbers below it are never offered, and the range's end is no
    // limit to the proposal.
    void freeNumber_data() {
        // In the gap case 7000 is passed over because 7001 is taken, and 7001 gives 7002; 7003
        // would give 7004 but comes later. With only 7005 in use the answer is 7006, not 7000.
        // Numbers 6999 and 10000 are no starting points, so with only those in use nothing is
        // proposed.
        QTest::addColumn<QList<int>>("inUse");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("a gap") << QList<int>{7000, 7001, 7003} << "7002";
        QTest::newRow("only 7005") << QList<int>{7005} << "7006";
        QTest::newRow("only 9999") << QList<int>{9999} << "10000";
        QTest::newRow("none in the range") << QList<int>{6999, 10000} << "";
        QTest::newRow("none at all") << QList<int>{} << "";
    }

    void freeNumber() {
        QFETCH(QList<int>, inUse);
        for (int n : inUse) account(n);
        TTemp_Invoice w(MF->session);
        // The field starts with a value so that the cases expecting an empty proposal prove that
        // the click cleared it. Starting from an empty field they would pass even if the click did
        // nothing.
        w.EE1->setText("1");
        w.SpeedButton1Click();
        QTEST(w.EE1->text(), "proposed");
    }

    // Leaving the number: an open account or a room of the hotel is refused
    // (vacant or not); any other number shows the next invoice number.
    void leavingTheNumber_data() {
        // A refused number leaves the invoice field empty, an accepted one shows the number padded
        // to six digits. 555 is accepted: the range matters to the proposal, not to a number typed
        // by hand.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("invoice");
        QTest::newRow("free") << "7002" << QStringList{} << "000001";
        QTest::newRow("outside the range") << "555" << QStringList{} << "000001";
        QTest::newRow("an open account") << "7000" << QStringList{kUsed} << "";
        QTest::newRow("a vacant room") << "101" << QStringList{kUsed} << "";
        QTest::newRow("an occupied room") << "102" << QStringList{kUsed} << "";
    }

    void leavingTheNumber() {
        account(7000);
        // Puts a guest in 102 while 101 stays empty, so the two room cases differ only in
        // occupancy and must still get the same refusal.
        d.stay("102", 40, 0, {"سالم"});
        QFETCH(QString, number);
        TTemp_Invoice w(MF->session);
        w.EE1->setText(number);
        w.EE1Exit();
        QTEST(boxes->texts(), "messages");
        QTEST(w.E3->text(), "invoice");
    }

    // The invoice numbers have reached the largest an INT holds (the number
    // after it could not be stored for the next account): the save is
    // refused as the numbering refuses and writes nothing; the open account
    // and the stay beside it stay as they were.
    void invoiceNumberPastTheLargestIsRefused() {
        account(7000);
        d.stay("102", 40, 0, {"سالم"});
        // 2147483647 is 2^31 - 1. The largest InvoiceNO is the next number to hand out, so an
        // account taking this one would need 2147483648 stored after it.
        exec("INSERT INTO invno (InvoiceNO) VALUES (2147483647)");
        const QByteArray before = snapshot();
        auto w = typed("7002");
        QString refusal;
        // Only the click is inside the try: filling in the window beforehand has to work even with
        // the numbers used up. If the click does not throw, the refusal text stays empty and the
        // comparison below fails.
        try {
            w->B1Click();
        } catch (const db::Error& e) {
            refusal = e.text();
        }
        QCOMPARE(refusal, QString("لا يوجد رقم متاح لهذه الفاتورة: بلغ التسلسل أكبر رقم ممكن "
                                  "(2147483647)، ولم يُحفظ شيء"));
        QVERIFY(!boxes->texts().contains(kSaved));
        QCOMPARE(snapshot(), before);
    }

    void saveWritesTheAccount() {
        auto w = typed("7002");
        QCOMPARE(w->E3->text(), QString("000001"));
        // Only the party number was chosen, in E22; the name in E2 has to follow from it.
        QCOMPARE(w->E2->currentText(), QString("وكالة السفر الدولية"));
        w->B1Click();
        QCOMPARE(forms->opened, QStringList{"TPasswordDlg"});
        QCOMPARE(boxes->texts(), QStringList{kSaved});

        const QStringList folio = rows("SELECT PF FROM portfolio WHERE RoomNo='7002'");
        QCOMPARE(folio.size(), 1);
        QVariantMap guest = readRow(*d.check, "SELECT * FROM tenantd");
        // The row's own number depends on the database counter, so it is only checked to be
        // positive and taken out. What remains has fixed expected values, including the columns
        // the window does not ask for, such as Address "None" and an exit date equal to the entry
        // date.
        QVERIFY(guest.take("ID").toInt() > 0);
        compareRow(guest, {{"TenantN", "شركة النور"},
                           {"RoomNo", "7002"},
                           {"PF", folio[0]},
                           {"Invoce_No", "1"},
                           {"AccNo", "7002"},
                           {"AgencyID", "2"},
                           {"NationID", "0"},
                           {"EnterD", "2025-03-10"},
                           {"ETime", "11:20:05"},
                           {"ExitDate", "2025-03-10"},
                           {"BD", "10/03/2025"},
                           {"BP", ""},
                           {"Passport", ""},
                           {"NationalID", ""},
                           {"Gender", ""},
                           {"Job", ""},
                           {"Address", "None"},
                           {"ComeFrom", ""},
                           {"Goingto", ""},
                           {"Email", ""},
                           {"GroupName", ""},
                           {"Company", ""},
                           {"GuestNotes", "وفد المؤتمر"},
                           {"GuestType", "0"},
                           {"GStatus", "1"},
                           {"Single", "0"},
                           {"ShiftNo", "0"},
                           {"OpID", "2"},
                           {"Phone", ""},
                           {"MotherName", ""},
                           {"paxCount", "0"},
                           {"Blk", "0"}});
        QVariantMap log = readRow(*d.check, "SELECT * FROM traceop");
        QVERIFY(log.take("SN").toInt() > 0);
        compareRow(log, {{"Operator", "admin"},
                         {"XDate", "2025-03-10"},
                         {"XTime", "11:20:05"},
                         {"Operation", "تسجيل"},
                         {"Details", "حساب مؤ قت"},
                         {"PC", "DESK1"},
                         {"RoomNo", "7002"},
                         {"PF", "0"}});
        // The account used invoice 1, and the table now holds 2, the number for the next one.
        QCOMPARE(rows("SELECT MAX(InvoiceNO) FROM invno"), QStringList{"2"});
        // Ready for the next account.
        QCOMPARE((QStringList{w->EE1->text(), w->E1->text(), w->E4->text(), w->E3->text(),
                              w->E22->currentText(), w->E2->currentText()}),
                 QStringList(6, QString()));
    }

    // A stale folio row left on the number is replaced by a new one.
    void staleFolioRowReplaced() {
        // A folio row without any guest row: the number is not in use by an account, so the save
        // must go through. The new folio must be higher than the stale one, which shows the old
        // row was not simply taken over.
        exec("INSERT INTO portfolio (RoomNo) VALUES ('7002')");
        const QString stale = rows("SELECT MAX(PF) FROM portfolio").value(0);
        auto w = typed("7002");
        w->B1Click();
        QCOMPARE(boxes->texts(), QStringList{kSaved});
        const QStringList folio = rows("SELECT PF FROM portfolio WHERE RoomNo='7002'");
        QCOMPARE(folio.size(), 1);
        QVERIFY(folio[0].toInt() > stale.toInt());
        QCOMPARE(rows("SELECT PF FROM tenantd"), folio);
    }

    // The checks in order; each case fails one, the last ones two (the
    // earlier check speaks). Nothing is written.
    void refusals_data() {
        // An empty focus means that the focus is not checked. The cases with two faults fix the
        // order of the checks: the audit comes before the number and the used-number check, the
        // number before the name, and the name before the used-number check. The level 9 case
        // leaves the number out, so the message about it proves that the audit check was passed.
        QTest::addColumn<int>("audit");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("focus");
        QTest::newRow("night audit") << 1 << 5 << "7002"
                                     << "س" << DemoPassword(1) << QStringList{kAudit} << "";
        QTest::newRow("no number")
            << 0 << 5 << ""
            << "س" << DemoPassword(1) << QStringList{"يجب تحديد رقم الحساب"} << "EE1";
        QTest::newRow("night audit, level 9 passes")
            << 1 << 9 << ""
            << "س" << DemoPassword(1) << QStringList{"يجب تحديد رقم الحساب"} << "EE1";
        QTest::newRow("no name") << 0 << 5 << "7002"
                                 << "" << DemoPassword(1) << QStringList{"يجب تحديد الاسم"} << "E1";
        QTest::newRow("an open account") << 0 << 5 << "7000"
                                         << "س" << DemoPassword(1) << QStringList{kUsed} << "EE1";
        QTest::newRow("a room") << 0 << 5 << "103"
                                << "س" << DemoPassword(1) << QStringList{kUsed} << "EE1";
        QTest::newRow("unknown password")
            << 0 << 5 << "7002"
            << "س"
            << "0000" << QStringList{"Incorrect Password ! ", "لا يوجد مشغل بهذا الرقم"} << "";
        QTest::newRow("no number and no name: the number speaks")
            << 0 << 5 << ""
            << "" << DemoPassword(1) << QStringList{"يجب تحديد رقم الحساب"} << "EE1";
        QTest::newRow("no name on an open account: the name speaks")
            << 0 << 5 << "7000"
            << "" << DemoPassword(1) << QStringList{"يجب تحديد الاسم"} << "E1";
        QTest::newRow("night audit and a room: the audit speaks")
            << 1 << 5 << "103"
            << "س" << DemoPassword(1) << QStringList{kAudit} << "";
        QTest::newRow("night audit and no number: the audit speaks")
            << 1 << 5 << ""
            << "س" << DemoPassword(1) << QStringList{kAudit} << "";
    }

    void refusals() {
        QFETCH(int, audit);
        QFETCH(int, level);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, focus);
        account(7000);
        exec(QString("UPDATE naflag SET NAF=%1").arg(audit));
        MF->OperatorLevel = level;
        MoneyDesk::answerPasswords(*forms, password);
        const QByteArray before = snapshot();
        // The window is filled here without typed(), because that leaves the number field and
        // would already report 7000 or 103 as used. The recorded messages must come from the save
        // alone.
        TTemp_Invoice w(MF->session);
        w.FormActivate();
        w.EE1->setText(number);
        w.E1->setText(name);
        w.show();
        w.B1Click();
        QTEST(boxes->texts(), "messages");
        QCOMPARE(snapshot(), before);
        if (!focus.isEmpty()) {
            // focusWidget() names the child that has the focus within this window, even when the
            // window is not the active one, so the check does not depend on the desktop.
            QVERIFY(w.focusWidget());
            QCOMPARE(w.focusWidget()->objectName(), focus);
        }
    }

    // A folio number that history already carries: refused, every table as it
    // was; the next save succeeds on a higher folio number.
    void folioNumberTakenInHistory() {
        // The number is worked out first and then planted in history, so the coming save draws
        // exactly this one and runs into it.
        const int taken = nextFolioNo();
        exec(QString("INSERT INTO trans (TenantN, RoomNo, PF) VALUES ('قديم', '305', %1)")
                 .arg(taken));
        const QByteArray before = snapshot();
        auto w = typed("7002");
        w->B1Click();
        QCOMPARE(boxes->texts(),
                 QStringList{
                     QString("The PortFolio  #%1  is already taken before in Trans !").arg(taken)});
        QCOMPARE(snapshot(), before);

        boxes->clear();
        // The refusal left the fields filled, so a second click is enough. The folio counter has
        // moved on although the rows are unchanged: if 13 was refused, this save gets 14. The
        // invoice is still 1, so the refused attempt did not use up an invoice number.
        w->B1Click();
        QCOMPARE(boxes->texts(), QStringList{kSaved});
        QCOMPARE(rows("SELECT RoomNo, PF, Invoce_No FROM tenantd"),
                 QStringList{QString("7002|%1|1").arg(taken + 1)});
        QCOMPARE(rows("SELECT PF FROM portfolio WHERE RoomNo='7002'"),
                 QStringList{QString::number(taken + 1)});
    }

    // Another workstation checked a guest in after this window showed the
    // invoice number: the account takes the next one and says so.
    void checkInOnAnotherConnectionFirst() {
        auto w = typed("7002");
        QCOMPARE(w->E3->text(), QString("000001"));
        auto other = TestDb::connect(d.desk.dbName);
        CheckInEntry e;
        e.room = "101";
        e.guestName = "محمد علي الطاهر";
        e.nationId = "3";
        e.gender = e.genderText = "ذكر";
        e.birthDate = QDate(1980, 5, 17);
        e.passport = "LY445566";
        e.arrival = DemoDesk::kBusinessDay;
        e.departure = DemoDesk::kBusinessDay.addDays(2);
        e.guestTypeText = "نزلاء";
        e.agencyId = "0";
        e.agencyName = "نقدي";
        e.agencyNameListed = true;
        // The other desk was shown the same number and saves first, so it keeps 1 and this
        // window's number goes stale.
        e.shownInvoiceNo = 1;
        // The copied session keeps the operator, date and settings; only the connection is
        // changed, so that the database sees two separate desks.
        Session otherDesk = MF->session;
        otherDesk.connection = other.get();
        const CheckInResult in = Check_In_Guest(otherDesk, e);
        QVERIFY(in.saved);
        boxes->clear();
        w->B1Click();
        QCOMPARE(boxes->texts(),
                 (QStringList{"رقم الفاتورة المعروض استخدم في جهاز آخر، رقم فاتورة هذا الحساب "
                              "000002",
                              kSaved}));
        QCOMPARE(rows("SELECT RoomNo, Invoce_No FROM tenantd ORDER BY ID"),
                 (QStringList{"101|1", "7002|2"}));
    }

    // Two desks open the same account: the other desk saves it while this
    // desk's password dialog is open. The account holds one guest row and
    // one folio, the other desk's; this desk is refused and writes nothing.
    void sameAccountFromTwoDesks() {
        auto w = typed("7002");
        auto other = TestDb::connect(d.desk.dbName);
        Session otherDesk = MF->session;
        otherDesk.connection = other.get();
        TempAccountResult theirs;
        // Runs inside this desk's click, on the same thread. The other desk's save must finish
        // before the handler returns, so the password has to be asked before the click takes the
        // numbering lock; otherwise the nested save would wait for a lock that cannot be released.
        // The password is then answered properly, so the refusal can only come from the account
        // being taken.
        forms->handler = [&](QDialog& dlg) {
            TempAccountEntry e;
            e.accountNo = "7002";
            e.name = "وفد آخر";
            e.agencyNo = "2";
            e.shownInvoiceNo = 1;
            theirs = Save_Temp_Account(otherDesk, e, [] { return 3; });
            return AnswerPassword(dlg);
        };
        w->B1Click();
        QVERIFY(theirs.saved);
        QVERIFY(!boxes->texts().contains(kSaved));
        QCOMPARE(boxes->texts().value(0), kUsed);
        // The guest row carries OpID 2, not the 3 that the callback returned. The single log row
        // checked below is the other desk's as well.
        QCOMPARE(rows("SELECT TenantN, RoomNo, AccNo, PF, Invoce_No, OpID FROM tenantd"),
                 QStringList{QString("وفد آخر|7002|7002|%1|1|2").arg(theirs.pf)});
        QCOMPARE(rows("SELECT PF, RoomNo FROM portfolio WHERE RoomNo='7002'"),
                 QStringList{QString("%1|7002").arg(theirs.pf)});
        QCOMPARE(rows("SELECT COUNT(*) FROM traceop"), QStringList{"1"});
    }

    // Another workstation is in the middle of a check-in: the save waits for
    // it and takes the number after the one it used.
    void saveWaitsForACheckInUnderway() {
        auto w = typed("7002");
        auto other = TestDb::connect(d.desk.dbName);
        const QString lock = Numbering::LockName(MF->MyConnection1, Numbering::Series::Folio);
        // A lock from GET_LOCK belongs to its connection, so the same connection has to release
        // it. The 5 is the longest wait in seconds for getting it.
        other->ExecSQL(QString("DO GET_LOCK('%1', 5)").arg(lock));
        // It goes on once the save waits for it.
        bool waited = false;
        // A thread is needed because the click blocks this one until the lock is free. The session
        // id is read here, before the thread starts, so the thread never touches this desk's
        // connection. The number is written before the lock is released, so the waiting save must
        // see it.
        std::thread checkIn([&, id = TestDb::sessionId(MF->MyConnection1)] {
            waited = TestDb::waitUntilWaitingForLock(*other, id);
            other->ExecSQL("INSERT INTO invno (InvoiceNO) VALUES (2)");
            other->ExecSQL(QString("DO RELEASE_LOCK('%1')").arg(lock));
        });
        w->B1Click();
        // Join comes before any check: a failing check returns from the test, and destroying a
        // thread that is still joinable ends the program. Only after it may `waited` be read.
        checkIn.join();
        QVERIFY(waited);
        QCOMPARE(rows("SELECT Invoce_No FROM tenantd"), QStringList{"2"});
        // Only the last box is compared, because the window showed invoice 1 and got 2, which
        // brings a notice first.
        QCOMPARE(boxes->texts().last(), kSaved);
    }

    // ---- accounts made and closed from the folio window

    std::unique_ptr<TExitFormNew> folioOf(const QString& room) {
        // These name the working tables of the folio window; the first is the one read back below
        // as temppc1. They must be set before the window is activated and the room entered.
        MF->TempFileName = "TempPC1";
        MF->TempSplitFileName = "MasterTempPC1";
        auto w = std::make_unique<TExitFormNew>(MF->session);
        w->FormActivate();
        w->edtRoomNo->setText(room);
        w->RoomEnter();
        return w;
    }

    // Two workstations make a services invoice at once: the one that waits
    // for the lock opens the next free account, not the one the other has
    // just opened (nor joins its folio). The stay in room 202 is untouched.
    void servicesInvoicesOfTwoDesksAtOnce() {
        const int pf = d.stay("201", 40, 0, {"سالم احمد"});
        d.line(pf, "201", 1, "120.000", "0", DemoDesk::kBusinessDay);
        d.line(pf, "201", 2, "10.000", "0", DemoDesk::kBusinessDay);
        const int other = d.stay("202", 41, 0, {"منى علي"});
        d.line(other, "202", 2, "15.000", "0", DemoDesk::kBusinessDay);
        const QStringList otherStay = rows("SELECT * FROM tenantd WHERE RoomNo='202'");
        const QStringList otherLines = rows("SELECT * FROM newdaily WHERE Room='202'");
        auto w = folioOf("201");
        w->CheckBox1Click();
        // The query's row position is used as the grid row, so its order has to match the grid's.
        // With codes 1 and 2 listed in that order, the double click falls on row 1, the service
        // line that is to move.
        const QStringList order = rows("SELECT AccNo FROM temppc1 ORDER BY XDATE, XTIME, Sn");
        for (int i = 0; i < order.size(); ++i)
            if (order[i] == "2") {
                w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(i, 0));
                w->DBGrid1DblClick();
            }
        // The other workstation holds the front office lock and opens account
        // 7001, the number this one found free before the lock.
        auto desk = TestDb::connect(d.desk.dbName);
        auto t = d.anotherWorkstation(
            *desk, {"INSERT INTO portfolio (RoomNo) VALUES ('7001')",
                    "INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, AccNo, GStatus) "
                    "SELECT 'خدمات', '7001', MAX(PF), 900, 7001, 1 FROM portfolio"});
        w->sBitBtn4Click();
        t.join();
        QCOMPARE(boxes->last(), QString("تم انشاء فاتورة خدمات جديدة تحت رقم  7002"));
        const QString otherPf = rows("SELECT PF FROM portfolio WHERE RoomNo='7001'").value(0);
        const QString newPf = rows("SELECT PF FROM portfolio WHERE RoomNo='7002'").value(0);
        QVERIFY(!newPf.isEmpty() && newPf != otherPf);
        QCOMPARE(rows("SELECT RoomNo, PF FROM tenantd WHERE RoomNo IN ('7001', '7002') ORDER BY "
                      "RoomNo"),
                 (QStringList{"7001|" + otherPf, "7002|" + newPf}));
        // The new account takes invoice 1 although 40, 41 and 900 are already on guest rows:
        // numbering goes by the invoice number table. The note keeps the invoice the services came
        // from, 000040.
        QCOMPARE(rows("SELECT TenantN, EnterD, ExitDate, RoomNo, BD, ETime, Address, PF, Single, "
                      "Invoce_No, AccNo, AgencyID, GuestNotes, NationID, OpID, GStatus FROM "
                      "tenantd WHERE RoomNo='7002'"),
                 QStringList{"سالم احمد|10/03/2025|10/03/2025|7002|10/03/2025|11:20:05||" + newPf +
                             "|0|1|7002|0|خدمات منقولة من فاتورة - 000040|0|2|1"});
        QCOMPARE(
            rows("SELECT Room, PF, Invoce_No, ServCode, Debit FROM newdaily WHERE Room IN "
                 "('201', '7001', '7002') ORDER BY Room, ServCode"),
            (QStringList{QString("201|%1|40|1|120.000").arg(pf), "7002|" + newPf + "|1|2|10.000"}));
        QCOMPARE(rows("SELECT * FROM newdaily WHERE Room='202'"), otherLines);
        QCOMPARE(rows("SELECT * FROM tenantd WHERE RoomNo='202'"), otherStay);
    }

    // The final detailed statement of a temporary account, printed once the
    // check-out has removed the account's rows, keeps the account's title
    // (the kind is the one the folio showed before the check-out); a room
    // keeps the invoice title. The stay in room 202 is untouched.
    void finalStatementOfATemporaryAccount_data() {
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("invoiceOnly");
        QTest::addColumn<bool>("statement");
        QTest::newRow("account, check-out") << "7005" << false << true;
        QTest::newRow("account, invoice only") << "7005" << true << true;
        QTest::newRow("room, check-out") << "201" << false << false;
    }
    void finalStatementOfATemporaryAccount() {
        QFETCH(QString, room);
        QFETCH(bool, invoiceOnly);
        QFETCH(bool, statement);
        const int pf = d.stay(room, 55, 0, {"وفد المؤتمر"});
        // The charge of 50.000 and the credit of 50.000 cancel out, so the folio is closed with
        // nothing owing.
        d.line(pf, room, 2, "50.000", "0", DemoDesk::kBusinessDay);
        d.line(pf, room, 52, "0", "50.000", DemoDesk::kBusinessDay);
        const int other = d.stay("202", 41, 0, {"منى علي"});
        d.line(other, "202", 2, "15.000", "0", DemoDesk::kBusinessDay);
        const QStringList otherStay = rows("SELECT * FROM tenantd WHERE RoomNo='202'");
        const QStringList otherLines = rows("SELECT * FROM newdaily WHERE Room='202'");
        MF->GenF8 = true;  // the operator may close an invoice alone
        auto w = folioOf(room);
        w->RGPrint->setCurrentIndex(1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("final.pdf");
        // Password dialogs are answered as usual and other dialogs reach this callback. The
        // preview is printed to a PDF file in the temporary folder and then dismissed.
        MoneyDesk::answerPasswords(*forms, DemoPassword(1), [&](QDialog& dialog) {
            if (auto* preview = qobject_cast<ReportPreview*>(&dialog)) {
                preview->printer()->setOutputFormat(QPrinter::PdfFormat);
                preview->printer()->setOutputFileName(pdf);
                preview->PrintPages();
            }
            return int(QDialog::Rejected);
        });
        invoiceOnly ? w->B9Click() : w->B4Click();
        // The check-out has removed the stay's rows before the print.
        if (!invoiceOnly)
            QCOMPARE(rows("SELECT COUNT(*) FROM tenantd WHERE PF=" + QString::number(pf)),
                     QStringList{"0"});
        QCOMPARE(forms->opened.count("ReportPreview"), 1);
        QProcess p;
        // Needs the pdftotext program on the machine; if it cannot start, waitForFinished()
        // returns false and the test fails. The final "-" sends the text to standard output.
        p.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        QVERIFY(p.waitForFinished());
        // Text taken from a PDF can hold Arabic presentation forms and direction marks. Form KC
        // folds the former into plain letters and the marks are removed, so neither can break up a
        // string being searched for.
        const QString text = QString::fromUtf8(p.readAllStandardOutput())
                                 .normalized(QString::NormalizationForm_KC)
                                 .remove(QRegularExpression("[\\x{202A}-\\x{202E}]"));
        // An account must show "Statement" and no 000055; a room must show 000055 and no
        // "Statement". Each line covers both directions, and the whole text is printed on failure.
        QVERIFY2(text.contains("Statement") == statement, qPrintable(text));
        QVERIFY2(text.contains("000055") != statement, qPrintable(text));
        QCOMPARE(rows("SELECT * FROM tenantd WHERE RoomNo='202'"), otherStay);
        QCOMPARE(rows("SELECT * FROM newdaily WHERE Room='202'"), otherLines);
    }

    void receiptWithF4() {
        TTemp_Invoice w(MF->session);
        // Triggers the menu action itself, so the test covers what the action opens and not the
        // key assigned to it.
        w.ReceiptItem->trigger();
        QCOMPARE(forms->opened, QStringList{"TRecepitForm"});
    }

    void openedFromTheMainWindow() {
        MF->RunCommand("MN24");
        QCOMPARE(forms->opened, QStringList{"TTemp_Invoice"});
    }
};

PMS_TEST_MAIN(TempAccountTest)
#include "temp_account_test.moc"
