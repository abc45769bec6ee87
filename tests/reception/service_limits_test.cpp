/*
 * Checks how service limits and room exemptions are entered, listed, removed, logged and printed.
 * Each test gets its own opened demo desk and a fixed clock from init, then drives a window the
 * way an operator would and reads the stored rows back through the desk's checking connection.
 * Stored rows are compared field by field with the expected rows that LogRow and LimitRow build.
 * Tests that follow the keyboard focus first wait for the window to become active, since focus is
 * not reliable before that.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "DemoDesk.h"
#include "PdfText.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/Forms.h"
#include "platform/QueryModel.h"
#include "printouts/BookingList.h"
#include "printouts/ServiceLimitLists.h"
#include "reception/LimitPane.h"
#include "reception/TApplicationForm.h"
#include "reception/TBlackList.h"
#include "reception/TExcludforbSrvs.h"
#include "reception/TMesg.h"
#include "reception/TModify_Lodger.h"
#include "reception/TReserv_Date_Rep.h"
#include "reception/Tforbiddensrvs.h"

// Service limits on the demo hotel at 11:30:00 on 10/03/2025 (business day
// 10/03/2025, shift 5): the check-in form's pane on the invoice saved last,
// the guest-data window's pane on the loaded guest's invoice, the per-party
// window's lists and the room exemptions, and the printed lists.
namespace {

// Builds the expected traceop row. Operator, workstation, date and time are the same in each entry
// because the clock is fixed at 11:30:00 on 10/03/2025; the caller gives only what differs. The
// room and PF columns are passed as text because the exemption window stores other values there.
QVariantMap LogRow(int sn, const QString& operation, const QString& details, const QString& room,
                   const QString& pf) {
    return {{"SN", QString::number(sn)},
            {"Operator", "admin"},
            {"XDate", "2025-03-10"},
            {"XTime", "11:30:00"},
            {"Operation", operation},
            {"Details", details},
            {"PC", "DESK1"},
            {"RoomNo", room},
            {"PF", pf}};
}

// Builds the expected forbiddensrvs row. The maximum is given as the stored text with three
// decimals, "12.500" rather than "12.5".
QVariantMap LimitRow(int sn, int party, int code, const QString& max, const QVariant& invoice) {
    return {{"sn", QString::number(sn)},
            {"Agencyid", QString::number(party)},
            {"ServCode", QString::number(code)},
            {"maxamount", max},
            {"InvoiceNo", invoice}};
}

// The booking list window's own list, opened for the test's printout.
struct BookingsOfPeriod : TReserv_Date_Rep {
    using TReserv_Date_Rep::Query1;
    using TReserv_Date_Rep::TReserv_Date_Rep;
};

}  // namespace

class ServiceLimitsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    // Gives each test its demo data and the connection named check, through which rows are
    // prepared and read back. The tests rely on init opening it anew: several expect an empty
    // limit table at the start.
    DemoDesk desk;

    void exec(const QString& sql) { desk.check->ExecSQL(sql); }
    QStringList rows(const QString& sql) { return TestDb::rows(*desk.check, sql); }
    // setCurrentIndex does not emit activated, which a real choice by the user does, so the signal
    // is sent by hand. Without it the paired list would not follow. A text that is not in the list
    // gives index -1 and clears the choice.
    static void choose(QComboBox* box, const QString& text) {
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    }
    // A guest of room 103 on invoice 40, folio 400, paid by party 2.
    void guestIn103() {
        exec(
            "INSERT INTO tenantd (ID, TenantN, RoomNo, PF, Invoce_No, AccNo, AgencyID, NationID, "
            "EnterD, ExitDate, BD, Gender, GuestType, Single) VALUES "
            "(7, 'Salem', '103', 400, 40, 0, 2, 1, '2025-03-09', '2025-03-12', '17/05/1980', "
            "'ذكر', 0, 1)");
    }

  private slots:
    // The main window is created once, while the database is opened again for each test in init.
    void initTestCase() { mf = std::make_unique<TMF>(); }
    void init() {
        desk.open();
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(11, 30, 0)));
        MF->PrnHotelName = "فندق جلفيسترو";
    }
    // QtTest also runs this after a failed test, so a fixed clock does not carry over.
    void cleanup() { Clock::setFixed({}); }

    // ---- the check-in form's pane

    // Before any save the pane refuses, even with a service chosen; the save
    // fills its labels, a limit of 12.5 is kept as 12.500 on the saved
    // guest's invoice with its log row, and the same pair may be added
    // again. The room check then resets the labels: an occupied room lists
    // the limits of the invoice shown before the reset, a vacant room closes
    // the grid.
    void checkInPane() {
        MessageRecorder msgs;
        FormRecorder windows;
        // Windows that open along the way, for instance while the guest is saved, are accepted at
        // once so that the test does not stop at them.
        windows.handler = [](QDialog&) { return int(QDialog::Accepted); };
        TApplicationForm form(MF->session);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.cbbSrvsCode->count(), 7);  // codes 2 to 49 of the demo
        QCOMPARE(form.cbbSrvsName->itemText(3), "ثلاجة غرف");
        // A service is chosen on purpose before the first click: the refusal then has to come from
        // the missing guest and not from an empty choice.
        choose(form.cbbSrvsCode, "5");
        QCOMPARE(form.cbbSrvsName->currentText(), "ثلاجة غرف");
        form.btnsave->click();
        QCOMPARE(msgs.texts(), QStringList{"يجب تسكين النزيل اولا ثم تحديد خدماته"});
        QCOMPARE(msgs.records.last().icon, MsgIcon::Warning);
        QCOMPARE(rows("SELECT count(*) FROM forbiddensrvs"), QStringList{"0"});

        // Types a room and presses Return, because the room check is set off by the key and not by
        // setting the text. Clearing first matters as the field is used again for later rooms.
        auto typeRoom = [&](const QString& room) {
            form.e3->setFocus();
            form.e3->clear();
            QTest::keyClicks(form.e3, room);
            QTest::keyClick(form.e3, Qt::Key_Return);
        };
        typeRoom("101");
        form.e1->insert("محمد علي الطاهر");
        form.CB11->setFocus();
        choose(form.CB1, "ليبي");
        choose(form.E6, "وكالة السفر الدولية");
        choose(form.CCBB1, "نزلاء");
        form.B1->click();
        QCOMPARE(msgs.last(), "تم تسجيل بيانات هذا النزيل  بنجاح");
        // The save assigns the PF, so it is read back instead of assumed; the log row further down
        // has to carry the same value.
        const QString pf = rows("SELECT PF FROM tenantd").value(0);
        QCOMPARE(form.lblInvoiceNo->text(), "000001");
        QCOMPARE(form.lblAgencyId->text(), "2");
        QCOMPARE(form.lblTenantName->text(), "محمد علي الطاهر");
        QCOMPARE(form.lblAgencyName->text(), "وكالة السفر الدولية");

        msgs.clear();
        // The check-in may write log entries of its own, so the count is taken after it, and the
        // limit's entry is expected at the next number.
        const int traces = rows("SELECT count(*) FROM traceop").value(0).toInt();
        choose(form.cbbSrvsName, "ثلاجة غرف");
        form.edtMaxAmount->setText("12.5");
        form.btnsave->click();
        QCOMPARE(msgs.texts(), QStringList{"تم نحديد هذه الخدمة للجهة بصورة صحيحة"});
        QCOMPARE(msgs.records.last().icon, MsgIcon::Confirmation);
        // The label shows the invoice as 000001, while the limit row stores plain 1. The log entry
        // below keeps the padded form, "000001=>2".
        compareRow(readRow(*desk.check, "SELECT * FROM forbiddensrvs"),
                   LimitRow(1, 2, 5, "12.500", "1"));
        compareRow(readRow(*desk.check, "SELECT * FROM traceop ORDER BY SN DESC LIMIT 1"),
                   LogRow(traces + 1, "تحديد خدمات", "000001=>2", "101", pf));
        QCOMPARE(form.edtMaxAmount->text(), "0.000");
        QCOMPARE(QApplication::focusWidget(), form.cbbSrvsCode);
        // After a save the amount is back at 0.000 but the service is still chosen, so a second
        // click adds the same pair with a limit of zero. Expected are two rows, 2|5|12.500|1 and
        // 2|5|0.000|1.
        form.btnsave->click();
        QCOMPARE(rows("SELECT concat(Agencyid, '|', ServCode, '|', maxamount, '|', InvoiceNo) "
                      "FROM forbiddensrvs ORDER BY sn"),
                 QStringList({"2|5|12.500|1", "2|5|0.000|1"}));
        const QueryModel* grid = form.limitPane->Model;
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->text(0, "agency"), "وكالة السفر الدولية");

        // An occupied room (the question answered Yes) lists the invoice the
        // pane showed, then the pane starts over.
        msgs.answer(MsgResult::Yes);
        typeRoom("101");
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(form.lblInvoiceNo->text(), "000000");
        for (QLabel* l : {form.lblAgencyId, form.lblTenantName, form.lblAgencyName})
            QCOMPARE(l->text(), QString());
        QCOMPARE(form.cbbSrvsCode->currentIndex(), -1);
        // The reset has to bring back the refusal too: without an invoice in the pane there is
        // nothing to attach a limit to.
        msgs.clear();
        form.btnsave->click();
        QCOMPARE(msgs.texts(), QStringList{"يجب تسكين النزيل اولا ثم تحديد خدماته"});
        typeRoom("102");
        QVERIFY(!form.limitPane->Listed());
        QCOMPARE(grid->rowCount(), 0);
    }

    // ---- the guest-data window's pane

    // Without a loaded guest the pane refuses, even with a service chosen.
    // A loaded guest's limit carries the party number shown in EE6 (changed
    // on screen, not saved), the service name, invoice and party in its log
    // row; "0.000" is stored as 0.000.
    void guestDataPane() {
        guestIn103();
        MessageRecorder msgs;
        TModify_Lodger w(MF->session);
        w.show();
        // As in the check-in test, the service is chosen first so that the missing guest is the
        // only reason left for refusing.
        choose(w.cbbSrvsCode, "4");
        w.btnsave->click();
        QCOMPARE(msgs.texts(), QStringList{"يجب اختيار النزيل اولا ثم تحديد خدماته"});
        QCOMPARE(msgs.records.last().icon, MsgIcon::Warning);
        QCOMPARE(rows("SELECT count(*) FROM forbiddensrvs"), QStringList{"0"});

        // Both rows have the same party and service and differ only in the invoice. Only the one
        // for invoice 40 may be listed, which shows that the pane goes by invoice. The highest
        // number is 6, so the next saved limit is expected as 7.
        exec(
            "INSERT INTO forbiddensrvs (sn, Agencyid, ServCode, maxamount, InvoiceNo) VALUES "
            "(5, 2, 2, '3.000', 40), (6, 2, 2, '3.000', 41)");
        w.Edit2->setText("7");
        w.B1Click();
        QCOMPARE(w.limitPane->Model->rowCount(), 1);
        QCOMPARE(w.limitPane->Model->text(0, "InvoiceNo"), "40");
        // The stored guest belongs to party 2. Typing 3 without saving the guest tells the two
        // sources apart, and the new limit is expected with party 3.
        w.EE6->setText("3");
        choose(w.cbbSrvsName, "خدمات غرف");
        QCOMPARE(w.cbbSrvsCode->currentText(), "4");
        msgs.clear();
        w.btnsave->click();
        QCOMPARE(msgs.texts(), QStringList{"تم نحديد هذه الخدمة للجهة بصورة صحيحة"});
        compareRow(readRow(*desk.check, "SELECT * FROM forbiddensrvs WHERE sn = 7"),
                   LimitRow(7, 3, 4, "0.000", "40"));
        compareRow(readRow(*desk.check, "SELECT * FROM traceop ORDER BY SN DESC LIMIT 1"),
                   LogRow(2, "تحديد خدمات", "خدمات غرف Inv=40Agency=>3", "103", "400"));
        QCOMPARE(w.limitPane->Model->rowCount(), 2);

        // Removing: No keeps the row; Yes puts the row's service and maximum
        // back into the fields, deletes it and logs it; the list read again
        // has no invoice column.
        msgs.clear();
        msgs.answer(MsgResult::No);
        w.dbgrd1DblClick(0);
        QCOMPARE(msgs.texts(), QStringList{"هل ترغب فعلاً في حذف هذه الخدمة المحددة للجهة "});
        QCOMPARE(rows("SELECT count(*) FROM forbiddensrvs"), QStringList{"3"});
        msgs.answer(MsgResult::Yes);
        // Row 0 is the limit numbered 5, so 6 and 7 remain, and its service 2 and maximum 3.000
        // appear in the fields, ready to be entered again.
        w.dbgrd1DblClick(0);
        QCOMPARE(rows("SELECT sn FROM forbiddensrvs ORDER BY sn"), QStringList({"6", "7"}));
        QCOMPARE(w.cbbSrvsCode->currentText(), "2");
        QCOMPARE(w.cbbSrvsName->currentText(), "المقهى");
        QCOMPARE(w.edtMaxAmount->text(), "3.000");
        // The party in the log entry comes from the window, 3, although the deleted row was stored
        // for party 2.
        compareRow(readRow(*desk.check, "SELECT * FROM traceop ORDER BY SN DESC LIMIT 1"),
                   LogRow(3, "الغاء تحديد خدمات", "المقهى Inv=40Agency=>3", "103", "400"));
        QCOMPARE(w.limitPane->Model->rowCount(), 1);
        // The reloaded list has no invoice column, and the model answers a missing field with an
        // empty text.
        QCOMPARE(w.limitPane->Model->text(0, "InvoiceNo"), QString());
        QCOMPARE(w.limitPane->Model->text(0, "accname"), "خدمات غرف");

        // "تراجع" empties the choice and closes the grid.
        w.btnClearClick();
        QCOMPARE(w.cbbSrvsCode->currentIndex(), -1);
        QCOMPARE(w.edtMaxAmount->text(), "0.000");
        QCOMPARE(w.limitPane->Model->rowCount(), 0);
    }

    // Enter follows the guest's data, not the tab order; entering the notes
    // or the company switches to the Arabic layout.
    // Return and the keypad's Enter alike.
    void guestDataEnterOrder_data() {
        // The chain turns 15 fields into 14 steps, each field leading to the next. Five further
        // steps start at fields outside the chain, which makes 19, and each is run with Return and
        // with the keypad's Enter, 38 rows in all. A new field belongs at its place in the chain.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const QStringList chain = {"e1",    "cb1", "ComboBox1", "DTP3",  "e2",
                                   "Edit8", "e8",  "e7",        "Edit1", "Edit5",
                                   "Edit6", "e9",  "E6",        "Edit9", "Edit4"};
        QList<std::pair<QString, QString>> steps;
        for (int i = 0; i + 1 < chain.size(); ++i) steps.append(std::pair(chain[i], chain[i + 1]));
        steps.append(std::pair<QString, QString>("EE6", "E6"));
        steps.append(std::pair<QString, QString>("DT1", "DTP2"));
        steps.append(std::pair<QString, QString>("DT2", "DTP2"));
        steps.append(std::pair<QString, QString>("DTP2", "E6"));
        steps.append(std::pair<QString, QString>("Edit2", "B1"));
        for (const auto& [from, to] : steps) {
            QTest::newRow(qPrintable(from)) << from << to << int(Qt::Key_Return) << 0;
            // A real keypad Enter arrives as its own key code together with the keypad modifier,
            // so both are sent.
            QTest::newRow(qPrintable("keypad Enter on " + from))
                << from << to << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        }
    }
    // Fields are found by object name, so renaming a widget breaks its row even if the order is
    // unchanged.
    void guestDataEnterOrder() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        MessageRecorder msgs;
        TModify_Lodger w(MF->session);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget* start = w.findChild<QWidget*>(from);
        QVERIFY(start);
        start->setFocus();
        // The key goes to the widget that really holds the focus, which can differ from the
        // starting one if that passes its focus on to another widget.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
    }

    // Keys other than Enter on the fields that answer Enter reach the field
    // (a digit is typed where the field takes one, the focus stays) or the
    // window (Escape closes it), in the guest's data and the per-party
    // limits alike.
    void otherKeysOnTheEnterFields_data() {
        // Each of the 15 guest fields gets a digit and an Escape. For the party window the digit
        // is tried only on the amount, while Escape is tried on the four lists as well.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");  // the field's text afterwards
        QTest::addColumn<bool>("open");
        const QStringList lodger = {"e1", "e2", "Edit8", "e8",  "e7",    "Edit1", "Edit5", "Edit6",
                                    "e9", "E6", "Edit4", "EE6", "Edit9", "Edit2", "Edit7"};
        for (const QString& f : lodger) {
            // the company's name is shown from its number, never typed
            QTest::newRow(qPrintable("a digit on " + f))
                << "lodger" << f << int(Qt::Key_5) << (f == "E6" ? "" : "5") << true;
            QTest::newRow(qPrintable("Escape on " + f))
                << "lodger" << f << int(Qt::Key_Escape) << "" << false;
        }
        QTest::newRow("a digit on the amount") << "limits"
                                               << "edtMaxAmount" << int(Qt::Key_5) << "5" << true;
        for (const QString& f :
             {"cbbAgencyid", "cbbAgencyName", "cbbSrvsCode", "cbbSrvsName", "edtMaxAmount"})
            QTest::newRow(qPrintable("Escape on " + f))
                << "limits" << f << int(Qt::Key_Escape) << "" << false;
    }
    // The two windows are unrelated classes, so they are held as QDialog and their fields are
    // looked up by name. The expected text is the field's whole content after the key, which is
    // why the field is emptied first.
    void otherKeysOnTheEnterFields() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, open);
        MessageRecorder msgs;
        std::unique_ptr<QDialog> w;
        if (window == "lodger")
            w = std::make_unique<TModify_Lodger>(MF->session);
        else
            w = std::make_unique<Tforbiddensrvs>(MF->session);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QWidget* start = w->findChild<QWidget*>(field);
        QVERIFY(start);
        start->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(start)) edit->clear();
        if (auto* list = qobject_cast<QComboBox*>(start)) list->setEditText(QString());
        // Only one key is sent, so for a digit the text has to be exactly "5", and for E6 it has
        // to stay empty.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(w->isVisible(), open);
        // The focus is compared only while the window is open; after Escape the window is hidden
        // and no longer holds it.
        if (open) QCOMPARE(QApplication::focusWidget(), start);
        if (auto* edit = qobject_cast<QLineEdit*>(start)) QCOMPARE(edit->text(), text);
        if (auto* list = qobject_cast<QComboBox*>(start)) QCOMPARE(list->currentText(), text);
        // No message may appear, not even when Escape closes the window from a list that was just
        // emptied.
        QCOMPARE(msgs.texts(), QStringList());
    }
    void arabicFields_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("layout");
        // These are Windows keyboard layout identifiers, kept as text because that is how the
        // layout is loaded and reported.
        const QString arabic = "00000401", english = "00000409";
        QTest::newRow("notes") << "TModify_Lodger"
                               << "Edit4" << arabic;
        QTest::newRow("company") << "TModify_Lodger"
                                 << "Edit7" << arabic;
        QTest::newRow("passport") << "TModify_Lodger"
                                  << "e2" << english;
        for (const char* f : {"E4", "E5", "E2", "E3"})
            QTest::newRow(qPrintable(QString("ban ") + f)) << "TBlackList" << f << arabic;
        QTest::newRow("ban passport") << "TBlackList"
                                      << "E6" << english;
    }
    // Each field is focused once in a new window, and the layout loaded last is compared with the
    // expected one.
    void arabicFields() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, layout);
        std::unique_ptr<QDialog> w;
        if (window == "TBlackList")
            w = std::make_unique<TBlackList>(MF->session);
        else
            w = std::make_unique<TModify_Lodger>(MF->session);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The window may already have put its focus on the field under test. Removing it first
        // makes sure that setFocus really causes a focus change.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        // Starting from English means that an Arabic result can come only from entering the field.
        // For the passport rows the expected layout is the one already loaded.
        Forms::LoadKeyboardLayout("00000409");
        w->findChild<QWidget*>(field)->setFocus();
        QCOMPARE(Forms::LastKeyboardLayout(), layout);
    }

    // ---- the per-party window

    // Leaving a list whose text is none of its items names what is missing
    // and the pair loses its choice; a listed text chooses its pair.
    void partyListsWhenLeft_data() {
        // An empty message marks a listed text, and pair is what the other list has to show
        // afterwards. For example "5" in cbbSrvsCode brings "ثلاجة غرف" in cbbSrvsName, while "9"
        // leaves both empty.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("pair");
        QTest::newRow("unknown party id") << "cbbAgencyid"
                                          << "77"
                                          << "لا توجد جهة بهذا الاسم"
                                          << "";
        QTest::newRow("unknown party name") << "cbbAgencyName"
                                            << "شركة"
                                            << "لا توجد جهة بهذا الاسم"
                                            << "";
        QTest::newRow("unknown code") << "cbbSrvsCode"
                                      << "9"
                                      << "لا توجد خدمة بهذا الرقم"
                                      << "";
        QTest::newRow("unknown service") << "cbbSrvsName"
                                         << "مسبح"
                                         << "لا توجد خدمة بهذا الاسم"
                                         << "";
        QTest::newRow("listed code") << "cbbSrvsCode"
                                     << "5"
                                     << ""
                                     << "ثلاجة غرف";
        QTest::newRow("listed party") << "cbbAgencyName"
                                      << "وكالة السفر الدولية"
                                      << ""
                                      << "2";
    }
    void partyListsWhenLeft() {
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, pair);
        MessageRecorder msgs;
        Tforbiddensrvs w(MF->session);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* box = w.findChild<QComboBox*>(list);
        // Code and name lists work in pairs, party with party and service with service; this finds
        // the partner of the list under test.
        QComboBox* other = box == w.cbbAgencyid     ? w.cbbAgencyName
                           : box == w.cbbAgencyName ? w.cbbAgencyid
                           : box == w.cbbSrvsCode   ? w.cbbSrvsName
                                                    : w.cbbSrvsCode;
        // Both lists start with a choice, so an empty partner afterwards shows that the choice was
        // taken away and not that it was never there.
        box->setCurrentIndex(0);
        other->setCurrentIndex(0);
        box->setFocus();
        // Writing the edit text alone leaves the current index where it was, as typing does; the
        // text is checked only when the focus moves on to the amount.
        box->setEditText(typed);
        w.edtMaxAmount->setFocus();
        QCOMPARE(msgs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) QCOMPARE(msgs.records.last().icon, MsgIcon::Error);
        // A refused text is removed from the list, a listed one stays as typed.
        QCOMPARE(box->currentText(), message.isEmpty() ? typed : QString());
        QCOMPARE(other->currentText(), pair);
    }

    void partyEnterOrder() {
        Tforbiddensrvs w(MF->session);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The code and the name of a pair lead to the same next field, since choosing either one
        // settles both.
        const QList<QPair<QWidget*, QWidget*>> steps = {{w.cbbAgencyid, w.cbbSrvsCode},
                                                        {w.cbbAgencyName, w.cbbSrvsCode},
                                                        {w.cbbSrvsCode, w.edtMaxAmount},
                                                        {w.cbbSrvsName, w.edtMaxAmount},
                                                        {w.edtMaxAmount, w.btnSave}};
        for (const auto& [from, to] : steps) {
            from->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), to);
            // The first key press has moved the focus away, so it is set back before the keypad's
            // Enter is tried.
            from->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(QApplication::focusWidget(), to);
        }
    }

    // The list shows each row's invoice when the window opens; read again
    // after a save, its invoice column stays empty.
    void partyListAfterASave() {
        // The existing row belongs to another party and carries an invoice, so the list has
        // something in that column to show first and to leave out later.
        exec(
            "INSERT INTO forbiddensrvs (sn, Agencyid, ServCode, maxamount, InvoiceNo) VALUES "
            "(8, 1, 2, '0.000', 44)");
        MessageRecorder msgs;
        Tforbiddensrvs w(MF->session);
        w.show();
        QCOMPARE(w.Model->text(0, "InvoiceNo"), "44");
        choose(w.cbbAgencyName, "وكالة السفر الدولية");
        choose(w.cbbSrvsCode, "3");
        w.btnSaveClick();
        QCOMPARE(msgs.texts(), QStringList{"تم نحديد هذه الخدمة للجهة بصورة صحيحة"});
        // The list covers all parties: the old row stays first and the new one follows, although
        // they belong to different parties.
        QCOMPARE(w.Model->rowCount(), 2);
        QCOMPARE(w.Model->text(0, "sn"), "8");
        QCOMPARE(w.Model->text(0, "InvoiceNo"), QString());
        QCOMPARE(w.Model->text(1, "agency"), "وكالة السفر الدولية");
    }

    // "استثناء غرف" needs the party and the service, then opens the
    // exemptions with both preset.
    void exemptionsFromThePartyWindow() {
        MessageRecorder msgs;
        FormRecorder windows;
        QStringList preset;
        windows.handler = [&](QDialog& d) {
            // Casting to a reference throws if some other window was opened, so a wrong window
            // cannot pass unnoticed. The fields are read here because the handler sees the window
            // after it has been preset.
            auto& x = dynamic_cast<TExcludforbSrvs&>(d);
            preset << x.edtAgencyid->text() << x.edtAgencyName->text() << x.edtSrvsCode->text()
                   << x.edtSrvsName->text();
            return int(QDialog::Rejected);
        };
        Tforbiddensrvs w(MF->session);
        w.show();
        choose(w.cbbAgencyName, "وكالة السفر الدولية");
        // Only the party is chosen at this point, so the click has to end in the message without
        // opening a window.
        w.btnExclude->click();
        QCOMPARE(msgs.texts(), QStringList{"يجب تحديد الجهة ومركز الخدمة"});
        QCOMPARE(windows.opened, QStringList());
        msgs.clear();
        choose(w.cbbSrvsCode, "5");
        w.btnExclude->click();
        QCOMPARE(msgs.texts(), QStringList());
        QCOMPARE(windows.opened, QStringList{"TExcludforbSrvs"});
        QCOMPARE(preset, QStringList({"2", "وكالة السفر الدولية", "5", "ثلاجة غرف"}));
    }

    // ---- the room exemptions

    // The room check shows the invoice and first guest; a save writes
    // MaxAmount 0 with its log row and empties the seven fields; nothing is
    // saved without a guest; a deleted row comes back into the fields.
    void roomExemptions() {
        guestIn103();
        MessageRecorder msgs;
        TExcludforbSrvs w(MF->session);
        // Fills in by hand what the party window presets, so the exemption window can be tested
        // alone.
        w.edtAgencyid->setText("2");
        w.edtAgencyName->setText("وكالة السفر الدولية");
        w.edtSrvsCode->setText("5");
        w.edtSrvsName->setText("ثلاجة غرف");
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.edtRoomNo);

        QTest::keyClicks(w.edtRoomNo, "999");
        // The check returns false for an unknown room, which tells its caller that the room was
        // not accepted.
        QVERIFY(!w.edtRoomNoExit());
        QCOMPARE(msgs.texts(), QStringList{"لا توجد غرفة بهذا الرقم"});
        // The rejected room is still in the field, so this shows that a save depends on a guest
        // being shown and not on a typed room.
        w.btnSaveClick();  // no guest shown: nothing happens
        QCOMPARE(rows("SELECT count(*) FROM excludeforbsrvs"), QStringList{"0"});

        msgs.clear();
        w.edtRoomNo->setFocus();
        // setText replaces the rejected 999, then Return runs the room check. It finds the guest
        // from guestIn103, so invoice 40 and his name appear without a message.
        w.edtRoomNo->setText("103");
        QTest::keyClick(w.edtRoomNo, Qt::Key_Return);  // Enter goes on to "حفظ"
        QCOMPARE(QApplication::focusWidget(), w.btnSave);
        QCOMPARE(msgs.texts(), QStringList());
        QCOMPARE(w.edtRoomInvNo->text(), "40");
        QCOMPARE(w.edtTenantName->text(), "Salem");
        w.btnSaveClick();
        QCOMPARE(msgs.texts(), QStringList{"تم استثناء هذه الغرفة من القيمة المحددة لهذه الجهة"});
        QCOMPARE(msgs.records.last().icon, MsgIcon::Confirmation);
        compareRow(readRow(*desk.check, "SELECT * FROM excludeforbsrvs"), {{"sn", "1"},
                                                                           {"AgencyID", "2"},
                                                                           {"InvoiceNo", "40"},
                                                                           {"RoomNo", "103"},
                                                                           {"ServCode", "5"},
                                                                           {"MaxAmount", "0.000"}});
        // This log entry uses the columns in its own way: the party's name is in the details, room
        // and service share the room column, and the invoice 40 is in the PF column.
        compareRow(readRow(*desk.check, "SELECT * FROM traceop"),
                   LogRow(1, "استثناء خدمات", "وكالة السفر الدولية", "103=>ثلاجة غرف", "40"));
        for (QLineEdit* e : {w.edtAgencyid, w.edtAgencyName, w.edtSrvsCode, w.edtSrvsName,
                             w.edtRoomNo, w.edtTenantName, w.edtRoomInvNo})
            QCOMPARE(e->text(), QString());
        QCOMPARE(w.Model->rowCount(), 1);

        msgs.clear();
        // No answer was set for the question, and the reply the recorder gives by itself lets the
        // deletion go ahead.
        w.DBGrid1DblClick(0);
        QCOMPARE(msgs.texts(), QStringList{"هل ترغب فعلاً في حذف هذه الغرفة من الخدمات المستثناة "});
        QCOMPARE(rows("SELECT count(*) FROM excludeforbsrvs"), QStringList{"0"});
        QCOMPARE(w.edtRoomNo->text(), "103");
        QCOMPARE(w.edtAgencyName->text(), "وكالة السفر الدولية");
        QCOMPARE(w.edtSrvsName->text(), "ثلاجة غرف");
        // On deletion the room column holds the service code first and then the room, "5=>103",
        // the reverse of the order used when saving.
        compareRow(readRow(*desk.check, "SELECT * FROM traceop WHERE SN = 2"),
                   LogRow(2, "حذف استثناء خدمات", "وكالة السفر الدولية", "5=>103", "40"));
    }

    // ---- printed lists

    // The per-party list, the exemptions and the booking list through PDF
    // text: title, hotel, an Arabic party name.
    void printedLists() {
        // The limit has no invoice. It still has to be printed, because the query joins only the
        // party and the service and so keeps rows with a null invoice.
        exec(
            "INSERT INTO forbiddensrvs (sn, Agencyid, ServCode, maxamount, InvoiceNo) VALUES "
            "(1, 1, 5, '20.000', NULL)");
        exec(
            "INSERT INTO excludeforbsrvs (AgencyID, InvoiceNo, RoomNo, ServCode, MaxAmount) "
            "VALUES (2, 40, '103', 5, 0)");
        db::Query limits(&MF->MyConnection1);
        db::Prepare(limits,
                    "Select a.sn, a.Agencyid, b.agency, a.ServCode, c.accname, "
                    "a.maxamount, a.InvoiceNo from forbiddensrvs a inner join "
                    "agency_info b on a.Agencyid=b.id inner join accno c on "
                    "a.ServCode=c.AccNo");
        limits.Open();
        // The list reads its rows from a query that is already open. Hotel name and time are
        // passed in, which makes the printed 10/03/2025 11:30:00 predictable.
        QString text = PdfText(Party_Limits_List(MF->PrnHotelName, Clock::Now(), limits));
        // Searches the complete text of the PDF for each expected part; on failure the message
        // shows the missing part followed by all the text that was found.
        for (const char* s :
             {"قائمة بالجهات محظورة الخدمات او المقيدة بقيمة محددة", "فندق جلفيسترو",
              "شركة الواحة للخدمات النفطية", "ثلاجة غرف", "20.000", "10/03/2025 11:30:00"})
            QVERIFY2(text.contains(QString(s)), qPrintable(QString(s) + "\n" + text));

        db::Query rooms(&MF->MyConnection1);
        db::Prepare(rooms,
                    "Select a.sn, a.AgencyID, a.InvoiceNo, a.RoomNo, a.ServCode, "
                    "a.MaxAmount, b.agency, c.accname from excludeforbsrvs a inner join "
                    "agency_info b on a.Agencyid=b.id inner join accno c on "
                    "a.ServCode=c.AccNo");
        rooms.Open();
        text = PdfText(Room_Exemptions_List(MF->PrnHotelName, Clock::Now(), rooms));
        for (const char* s : {"قائمة بالغرف المستثناة من الخدمات المحظورة", "وكالة السفر الدولية",
                              "103", "ثلاجة غرف"})
            QVERIFY2(text.contains(QString(s)), qPrintable(QString(s) + "\n" + text));

        // Moves the booking to the fixed business day. The window is used without entering any
        // dates, so the booking has to fall on that day to be listed.
        exec("UPDATE bookingdetails SET FromDate = '2025-03-10' WHERE id = 1");
        BookingsOfPeriod w(MF->session);
        w.show();
        w.B1Click();
        QCOMPARE(w.Model->rowCount(), 1);
        // The printout takes its rows from the window's own query, so B1Click has to run first.
        // The period passed for the heading is the single day to which the booking was moved.
        text = PdfText(Booking_List(MF->PrnHotelName, w.printTitle(), QDate(2025, 3, 10),
                                    QDate(2025, 3, 10), Clock::Now(), false, {}, w.Query1));
        for (const char* s : {"سجل الحجز خلال فترة", "فندق جلفيسترو", "وكالة السفر الدولية",
                              "سالم المبروك", "BK-1001"})
            QVERIFY2(text.contains(QString(s)), qPrintable(QString(s) + "\n" + text));
    }
};

// As the test class lives in this source file, its generated .moc has to be included after it.
PMS_TEST_MAIN(ServiceLimitsTest)
#include "service_limits_test.moc"
