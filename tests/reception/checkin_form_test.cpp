/*
 * Drives a live TApplicationForm with keystrokes, focus changes and button clicks, and judges it
 * by its widgets, by the boxes it raises and by the rows it leaves in the database. QtTest calls
 * init() and cleanup() around every test and every data row, so each case gets its own form,
 * recorders and fixed clock. The form works through MF->session, while the test arranges and reads
 * tables through its own connection, check. Boxes end up in two places: TMesg texts in warnings,
 * message boxes in msgs. Several look-ups run when a field loses focus, so the order of setFocus()
 * calls is part of what is tested.
 */
#include <QTest>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DemoDesk.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "reception/TApplicationForm.h"
#include "reception/TMesg.h"
#include "reception/TNations.h"

// The check-in form driven as the receptionist does: the room check, the
// look-ups that fill the entry, and a walk-in saved through the form.
class CheckInFormTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    QString dbName;
    // Taken over from desk in init(). Tests use it both to put rows in place before the form acts
    // and to read what the form wrote.
    std::unique_ptr<db::Connection> check;
    std::unique_ptr<TApplicationForm> form;
    std::unique_ptr<MessageRecorder> msgs;
    std::unique_ptr<FormRecorder> windows;
    QStringList warnings;  // texts of the warning boxes TMesg

    void exec(const QString& sql) { check->ExecSQL(sql); }
    // Gives the first column of the first row. No row and an empty value both come back as an
    // empty string, so a comparison with "" cannot tell them apart.
    QString one(const QString& sql) {
        db::Query q(check.get());
        q.SQL.Add(sql);
        q.Open();
        return q.IsEmpty() ? QString() : q.Fields(0).AsString();
    }

    // Types a room the way the keyboard does, ending with Return, which is what starts the room
    // check. Clearing first matters on a second call: without it the new number would be added to
    // the one already there.
    void typeRoom(const QString& room) {
        form->e3->setFocus();
        form->e3->clear();
        QTest::keyClicks(form->e3, room);
        QTest::keyClick(form->e3, Qt::Key_Return);
    }
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
    // user, so the signal is sent by hand for the form to react. The text must be in the list
    // already: findText() gives -1 otherwise, and the box would end up with no choice.
    void choose(QComboBox* box, const QString& text) {
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    }

  private slots:
    // Runs once, before the first init(), so one TMF serves all the tests while the form is built
    // anew for each.
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() {
        // Tests count on the starting data here: walkInThroughTheForm() expects the first invoice
        // to be number 1, and keysInTheFields() expects no guest in room 101.
        desk.open();
        dbName = desk.dbName;
        check = std::move(desk.check);
        // Set before the form is built, so nothing depends on the real date. It is the same day
        // that the tests expect in the date fields and that "10/03/2025" stands for further down.
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
        msgs = std::make_unique<MessageRecorder>();
        windows = std::make_unique<FormRecorder>();
        warnings.clear();
        // Answers every window with Accepted, so a TMesg question counts as agreed to, and keeps
        // the text of TMesg boxes alone. Tests that need another answer from a window replace this
        // handler after init().
        windows->handler = [this](QDialog& d) {
            if (auto* m = qobject_cast<TMesg*>(&d)) warnings << m->Label1->text();
            return int(QDialog::Accepted);
        };
        form = std::make_unique<TApplicationForm>(MF->session);
        form->show();
        form->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks need this wait. If it fails, QtTest skips the test function.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup() {
        // The form goes first, while both recorders are still in place to take anything it might
        // raise as it closes.
        form.reset();
        windows.reset();
        msgs.reset();
        Clock::setFixed({});
    }

    void opensReadyForARoom() {
        QCOMPARE(form->windowTitle(), "نموذج تسكين");
        QCOMPARE(QApplication::focusWidget(), form->e3);
        QVERIFY(!form->e1->isEnabled());
        QVERIFY(!form->B1->isEnabled());
        QCOMPARE(form->DT1->date(), QDate(2025, 3, 10));
        QCOMPARE(form->DTP4->date(), QDate(2025, 3, 10));
        QVERIFY(form->E6->findText("نقدي") >= 0);
        // The payment names are loaded, as the line above shows, but none is chosen for the
        // receptionist.
        QCOMPARE(form->E6->currentText(), QString());
    }

    // Status is what room 101 is set to before its number is typed. Vacant and reserved rooms are
    // accepted, the other three states are refused with the same text. An occupied room asks
    // questions instead and is covered in walkInThroughTheForm().
    void roomCheck_data() {
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("boxes");  // warning boxes, then message boxes
        const QString notReady = "هذه الغرفة غير جاهزة، يجب تغيير حالة الغرفة";
        QTest::newRow("vacant") << "101" << 0 << true << QStringList();
        QTest::newRow("reserved") << "101" << 4 << true << QStringList();
        QTest::newRow("under preparation") << "101" << 2 << false << QStringList{notReady};
        QTest::newRow("under maintenance") << "101" << 3 << false << QStringList{notReady};
        QTest::newRow("blocked") << "101" << 5 << false << QStringList{notReady};
        // Room 101 is left vacant in this row, so the refusal can come only from the number typed.
        QTest::newRow("no such room")
            << "999" << 0 << false << QStringList{"لا توجد غرفة بهذا الرقم"};
    }

    void roomCheck() {
        QFETCH(QString, room);
        QFETCH(int, status);
        QFETCH(bool, accepted);
        QFETCH(QStringList, boxes);
        // The state is written after the form was built, so the refused rows pass only if the room
        // check reads the table when Return is pressed.
        exec(QString("UPDATE status SET Status=%1 WHERE Room='101'").arg(status));
        typeRoom(room);
        // The two sources are joined in a fixed order, warnings first, whatever the order in which
        // the boxes appeared.
        QCOMPARE(warnings + msgs->texts(), boxes);
        QCOMPARE(form->e1->isEnabled(), accepted);
        QCOMPARE(form->B1->isEnabled(), accepted);
        // An accepted room moves on to the guest's name; a refused one keeps the focus so the
        // number can be corrected.
        QCOMPARE(QApplication::focusWidget(), accepted ? form->e1 : form->e3);
        // An accepted room shows an invoice number padded to six digits, 1 becoming "000001". The
        // six zeros mean that no invoice is shown.
        QCOMPARE(form->InvNoLabel->text(), accepted ? "000001" : "000000");
    }

    void roomFieldTakesLettersAndDigits() {
        form->e3->setFocus();
        // The hyphen and the space are dropped as they are typed, so "12a- b" leaves "12ab".
        // Capitals come later, on leaving the field, which also runs the room check and so raises
        // the warning without Return being pressed.
        QTest::keyClicks(form->e3, "12a- b");
        QCOMPARE(form->e3->text(), "12ab");
        form->DTP4->setFocus();  // leaving the field
        QCOMPARE(form->e3->text(), "12AB");
        QCOMPARE(warnings, QStringList{"لا توجد غرفة بهذا الرقم"});
    }

    void walkInThroughTheForm() {
        // This has to come first: the save button stays disabled until a room has been accepted.
        typeRoom("101");
        // Arabic text is put in with insert(), because QTest::keyClicks() converts its characters
        // to Latin-1 and could not type it.
        form->e1->insert("محمد علي الطاهر");
        form->CB11->setFocus();  // fills the nationality lists
        // Choosing a name must also choose its ID in the parallel list: here CB11 follows with
        // "1", and below E66 follows the payment name with "0". The saved row is later checked for
        // that same NationID.
        choose(form->CB1, "ليبي");
        QCOMPARE(form->CB11->currentText(), "1");
        choose(form->E6, "نقدي");
        QCOMPARE(form->E66->currentText(), "0");
        choose(form->CCBB1, "نزلاء");
        // Typed as free text, not chosen from the list, so the field is also shown to be emptied
        // after the save when its text is not a choice.
        form->E8->setEditText("مهندس");
        // Enter on the last field moves to the save button, and Enter there saves.
        form->Edit4->setFocus();
        QTest::keyClick(form->Edit4, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->B1);
        QTest::keyClick(form->B1, Qt::Key_Return);

        // The text is compared exactly, including the two spaces before its last word.
        QCOMPARE(msgs->last(), "تم تسجيل بيانات هذا النزيل  بنجاح");
        QCOMPARE(msgs->records.last().icon, MsgIcon::Confirmation);
        // Joins the four columns so that one comparison covers the row: the name, room 101,
        // nationality 1 from CB11, and invoice 1, which the form showed as "000001". There is no
        // WHERE clause, so this relies on the new guest being the row found in tenantd.
        QCOMPARE(one("SELECT CONCAT(TenantN, '|', RoomNo, '|', NationID, '|', Invoce_No) "
                     "FROM tenantd"),
                 "محمد علي الطاهر|101|1|1");
        // The room just saved stays readable here although the room field itself is emptied.
        QCOMPARE(form->GenxRoomNo, "101");
        // Cleared for the next guest.
        QCOMPARE(form->e3->text(), QString());
        QCOMPARE(form->e1->text(), QString());
        QCOMPARE(form->E6->currentText(), QString());
        QCOMPARE(form->E8->currentText(), QString());
        QCOMPARE(form->InvNoLabel->text(), "000000");
        QVERIFY(!form->B1->isEnabled());
        QCOMPARE(QApplication::focusWidget(), form->e3);

        // The room is now occupied: the form shows its invoice and asks twice.
        msgs->clear();
        // The first question is a TMesg, which the handler from init() accepts, and the second is
        // a message box answered here. Both must be agreed to, so No to the second leaves the room
        // refused.
        msgs->answer(MsgResult::No);
        typeRoom("101");
        QCOMPARE(warnings, QStringList{"الغرفة مشغولة، هل ترغب في اضافة نزيل"});
        QCOMPARE(msgs->texts(), QStringList{" هل ترغب في اضافة نزيل للغرفة"});
        QCOMPARE(msgs->records.last().icon, MsgIcon::Warning);
        // The room's running invoice is shown, not the next number, and it shows even though
        // adding a guest was declined.
        QCOMPARE(form->InvNoLabel->text(), "000001");
        QVERIFY(!form->B1->isEnabled());
        msgs->answer(MsgResult::Yes);
        // Same room and same first question, but with Yes to the second the room is accepted. The
        // added guest leaves MajorGuest at 0.
        typeRoom("101");
        QVERIFY(form->B1->isEnabled());
        QCOMPARE(form->MajorGuest, 0);
    }

    // After a save and after "تراجع": which fields are emptied and which
    // keep what was typed (dates: back to the business date).
    void fieldsAfterSaveAndCancel_data() {
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QStringList>("states");
        // Each entry is an object name and its state, in the sequence of the order list in the
        // test, so a field added there needs an entry at the same place in both rows.
        QTest::newRow("save") << true
                              << QStringList{
                                     "e3 emptied",    "InvNoLabel emptied", "Edit3 emptied",
                                     "e1 emptied",    "CB11 emptied",       "CB1 emptied",
                                     "RG1 kept",      "edtMotherName kept", "DTP3 business day",
                                     "e2 emptied",    "Edit9 emptied",      "E8 emptied",
                                     "E7 emptied",    "Edit1 emptied",      "ED9 emptied",
                                     "Edit5 emptied", "E9 emptied",         "Edit8 emptied",
                                     "edtphone kept", "edt1 kept",          "DTP4 kept",
                                     "CCBB1 emptied", "E66 emptied",        "E6 emptied",
                                     "Edit6 emptied", "Edit2 emptied",      "Edit4 emptied"};
        // Six fields differ from the save row: InvNoLabel, Edit3, DTP3, CCBB1 and Edit4 keep their
        // contents here, while edtMotherName is emptied. RG1, edtphone, edt1 and DTP4 are kept in
        // both cases.
        QTest::newRow("cancel")
            << false
            << QStringList{
                   "e3 emptied",    "InvNoLabel kept", "Edit3 kept",    "e1 emptied",
                   "CB11 emptied",  "CB1 emptied",     "RG1 kept",      "edtMotherName emptied",
                   "DTP3 kept",     "e2 emptied",      "Edit9 emptied", "E8 emptied",
                   "E7 emptied",    "Edit1 emptied",   "ED9 emptied",   "Edit5 emptied",
                   "E9 emptied",    "Edit8 emptied",   "edtphone kept", "edt1 kept",
                   "DTP4 kept",     "CCBB1 kept",      "E66 emptied",   "E6 emptied",
                   "Edit6 emptied", "Edit2 emptied",   "Edit4 kept"};
    }

    // Fills every listed field, takes a snapshot, presses one button and then describes each field
    // by comparing it with the snapshot. The room is accepted first because the save button would
    // otherwise be disabled.
    void fieldsAfterSaveAndCancel() {
        QFETCH(bool, saving);
        QFETCH(QStringList, states);
        typeRoom("101");
        form->CB11->setFocus();  // fills the nationality lists
        form->e1->setFocus();
        // Set before the nationality is chosen, because a change of RG1 can rewrite the text of
        // CB1, as feminineNationality() shows.
        form->RG1->setCurrentIndex(1);
        choose(form->CB1, "ليبي");
        choose(form->E6, "نقدي");
        choose(form->CCBB1, "نزلاء");
        // The map is sorted by pointer, so the fields are filled in no particular order. That does
        // no harm because setText() moves no focus, and the look-ups that run on leaving a field
        // are not set off.
        const QMap<QLineEdit*, QString> edits = {{form->Edit3, "R90"},
                                                 {form->e1, "محمد علي الطاهر"},
                                                 {form->edtMotherName, "فاطمة"},
                                                 {form->e2, "LY445566"},
                                                 {form->Edit9, "119800517"},
                                                 {form->Edit5, "m@example.ly"},
                                                 {form->Edit8, "شركة البريقة"},
                                                 {form->edtphone, "0912223344"},
                                                 {form->edt1, "2"},
                                                 {form->Edit6, "5001"},
                                                 {form->Edit2, "TR-12"},
                                                 {form->Edit4, "غرفة هادئة"}};
        for (auto i = edits.begin(); i != edits.end(); ++i) i.key()->setText(i.value());
        const QMap<QComboBox*, QString> boxes = {{form->E8, "مهندس"},
                                                 {form->E7, "طرابلس"},
                                                 {form->Edit1, "مصراتة"},
                                                 {form->ED9, "سرت"},
                                                 {form->E9, "بنغازي"}};
        for (auto i = boxes.begin(); i != boxes.end(); ++i) i.key()->setEditText(i.value());
        form->DTP3->setDate(QDate(1980, 5, 17));
        // Both dates differ from 10 March 2025, so a date put back to the business day can be told
        // from one that was kept. Two nights from the 10th also agrees with the "2" in edt1.
        form->DTP4->setDate(QDate(2025, 3, 12));
        // Reduces each control to a string so that unlike kinds can be compared. A label of six
        // zeros reads as empty, which makes a reset invoice number count as emptied. A new kind of
        // control needs its own branch, since "?" would be the same before and after.
        const auto text = [](QObject* o) -> QString {
            if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
            if (auto* c = qobject_cast<QComboBox*>(o)) return c->currentText();
            if (auto* d = qobject_cast<QDateEdit*>(o)) return d->date().toString("dd/MM/yyyy");
            if (auto* l = qobject_cast<QLabel*>(o)) return l->text() == "000000" ? "" : l->text();
            return "?";
        };
        const QList<QObject*> order = {
            form->e3,       form->InvNoLabel,    form->Edit3, form->e1,    form->CB11,  form->CB1,
            form->RG1,      form->edtMotherName, form->DTP3,  form->e2,    form->Edit9, form->E8,
            form->E7,       form->Edit1,         form->ED9,   form->Edit5, form->E9,    form->Edit8,
            form->edtphone, form->edt1,          form->DTP4,  form->CCBB1, form->E66,   form->E6,
            form->Edit6,    form->Edit2,         form->Edit4};
        QMap<QObject*, QString> before;
        for (QObject* o : order) {
            before[o] = text(o);
            // A field that was empty beforehand would later pass as emptied without the button
            // having done anything, and the same holds for a date already on the business day.
            // Both are ruled out here, with the field's name in the failure message.
            QVERIFY2(!before[o].isEmpty(), qPrintable(o->objectName()));
            QVERIFY2(before[o] != "10/03/2025", qPrintable(o->objectName()));
        }

        if (saving)
            QTest::mouseClick(form->B1, Qt::LeftButton);
        else
            QTest::mouseClick(form->B2, Qt::LeftButton);
        if (saving) QCOMPARE(msgs->last(), "تم تسجيل بيانات هذا النزيل  بنجاح");

        QStringList actual;
        for (QObject* o : order) {
            const QString now = text(o);
            // For example, DTP3 goes from 17/05/1980 to 10/03/2025 on saving and reads "business
            // day", while DTP4 stays at 12/03/2025 and reads "kept". Any other value is spelled
            // out, so a failure shows what the field changed to.
            const QString state = now.isEmpty()         ? "emptied"
                                  : now == before[o]    ? "kept"
                                  : now == "10/03/2025" ? "business day"
                                                        : "changed to " + now;
            actual << o->objectName() + " " + state;
        }
        // Comparing whole lists checks all the fields in one step and reports the first place
        // where they differ.
        QCOMPARE(actual, states);
    }

    // Leaving a look-up field: the typed value, the message (none when the
    // value is known), and what the field and its partner show afterwards.
    // The partner is the parallel list (party, nationality) or, for the
    // temporary account, the field's hint.
    void lookUpFieldsWhenLeft_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("preset");  // the partner's choice before typing
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<QString>("partnerAfter");
        const QString noAccount = "لا يوجد حساب مؤقت بهذا الرقم";
        // A refused number stays in the field to be corrected, and its tooltip takes the text of
        // the message.
        QTest::newRow("account unknown") << "Edit6"
                                         << ""
                                         << "99" << noAccount << "99" << noAccount;
        // The test does add a tenantd row for 101, so this shows that a guest in an ordinary room
        // is not taken for a temporary account.
        QTest::newRow("account of a room") << "Edit6"
                                           << ""
                                           << "101" << noAccount << "101" << noAccount;
        QTest::newRow("account open") << "Edit6"
                                      << ""
                                      << "5001"
                                      << ""
                                      << "5001"
                                      << "حساب شركة النفط";
        // ID 2 is chosen beforehand so that its removal can be seen: an unknown name must not stay
        // paired with the ID of the earlier party.
        QTest::newRow("party unknown") << "E6"
                                       << "2"
                                       << "شركة مجهولة"
                                       << "لا توجد جهة بهذا الاسم"
                                       << "شركة مجهولة"
                                       << "";
        // a listed name typed: its ID is taken, as when chosen
        QTest::newRow("party listed") << "E6"
                                      << "2"
                                      << "نقدي"
                                      << ""
                                      << "نقدي"
                                      << "0";
        QTest::newRow("party ID active") << "E66"
                                         << ""
                                         << "1"
                                         << ""
                                         << "1"
                                         << "شركة الواحة للخدمات النفطية";
        // An inactive or unknown ID raises no message, unlike an unknown name. It stays in the
        // field and its name is simply left empty.
        QTest::newRow("party ID inactive") << "E66"
                                           << ""
                                           << "4"
                                           << ""
                                           << "4"
                                           << "";
        QTest::newRow("party ID unknown") << "E66"
                                          << ""
                                          << "77"
                                          << ""
                                          << "77"
                                          << "";
        QTest::newRow("nationality unknown") << "CB1"
                                             << "2"
                                             << "مريخي"
                                             << "لا توجد جنسية بهذا الاسم"
                                             << "مريخي"
                                             << "";
        QTest::newRow("nationality listed") << "CB1"
                                            << "2"
                                            << "تونسي"
                                            << ""
                                            << "تونسي"
                                            << "3";
        QTest::newRow("nationality ID") << "CB11"
                                        << ""
                                        << "3"
                                        << ""
                                        << "3"
                                        << "تونسي";
        // Here the preset is made in CB11 itself, which brings up its name in CB1. Emptying the ID
        // must then empty the name too, without a message.
        QTest::newRow("nationality ID emptied") << "CB11"
                                                << "2"
                                                << ""
                                                << ""
                                                << ""
                                                << "";
    }

    // Puts the field and its partner in their starting state, sets the text while the field has
    // the focus, then moves the focus away, which is what runs the look-up. Only then are the
    // message, the texts and the focus compared.
    void lookUpFieldsWhenLeft() {
        QFETCH(QString, field);
        QFETCH(QString, preset);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, fieldAfter);
        QFETCH(QString, partnerAfter);
        db::Query q(check.get());
        q.SQL.Add("INSERT INTO tenantd (TenantN, RoomNo, PF) VALUES (:X1, '5001', 400)");
        q["X1"] = QString("حساب شركة النفط");
        q.ExecSQL();
        // Present in every row, though only "account of a room" types this number.
        exec("INSERT INTO tenantd (TenantN, RoomNo, PF) VALUES ('x', '101', 401)");
        QWidget* w = form->findChild<QWidget*>(field);
        QVERIFY(w);
        QComboBox* box = qobject_cast<QComboBox*>(w);
        // Edit6 has no parallel list, so its partner is null and the tooltip is compared instead.
        QComboBox* partner = field == "E6"     ? form->E66
                             : field == "E66"  ? form->E6
                             : field == "CB1"  ? form->CB11
                             : field == "CB11" ? form->CB1
                                               : nullptr;
        // The nationality lists are filled when CB11 gets the focus. Without this the preset would
        // not be found and a listed nationality could not be matched.
        if (partner == form->CB11 || partner == form->CB1) form->CB11->setFocus();  // the lists
        if (!preset.isEmpty()) {
            // A preset is an ID, so it goes into the ID list of the pair, whichever side is under
            // test: CB11 for nationalities, E66 for parties. The form then fills in the name.
            QComboBox* ids = partner == form->CB11 || field == "CB11" ? form->CB11 : form->E66;
            choose(ids, preset);
        }
        w->setFocus();
        if (box)
            box->setEditText(typed);
        else
            static_cast<QLineEdit*>(w)->setText(typed);
        form->Edit2->setFocus();  // leaving the field

        QCOMPARE(msgs->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) QCOMPARE(msgs->records.last().icon, MsgIcon::Error);
        QCOMPARE(box ? box->currentText() : static_cast<QLineEdit*>(w)->text(), fieldAfter);
        QCOMPARE(partner ? partner->currentText() : w->toolTip(), partnerAfter);
        // A refused account keeps the focus.
        QCOMPARE(QApplication::focusWidget(),
                 field == "Edit6" && !message.isEmpty() ? w : form->Edit2);
    }

    void changedRoomMustBeCheckedAgain() {
        typeRoom("101");
        form->e3->setFocus();
        // Taking one character off an accepted number is enough to withdraw the acceptance, while
        // the focus is still in the field. This keeps a guest from being saved to a room other
        // than the one checked.
        QTest::keyClick(form->e3, Qt::Key_Backspace);
        QVERIFY(!form->B1->isEnabled());
    }

    // Ctrl+Delete in the form writes the form's caption to the screen log, on
    // the workstation's clock and for the signed-in operator, and deletes
    // nothing; Delete alone is the field's own.
    void ctrlDeleteLogsTheCaption_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QStringList>("logged");
        // The fields are the date, the time to the millisecond, the operator and the caption. The
        // room number stays "101", although a line edit on its own would take Ctrl+Delete as
        // deleting a word, so the form must handle the key before the field does.
        QTest::newRow("Ctrl+Delete") << int(Qt::ControlModifier) << "101"
                                     << QStringList{"11/03/2025|09:15:42.250|2|نموذج تسكين"};
        QTest::newRow("Delete") << int(Qt::NoModifier) << "01" << QStringList();
    }
    void ctrlDeleteLogsTheCaption() {
        QFETCH(int, modifiers);
        // Clears the log so that only what this key press writes is compared; the plain Delete row
        // expects it to stay empty.
        exec("DELETE FROM trace2");
        // Moved on a day after the form opened on the 10th, so an entry dated the 11th shows that
        // the log takes the clock's time and not the date the form started with.
        Clock::setFixed(QDateTime(QDate(2025, 3, 11), QTime(9, 15, 42, 250)));
        form->e3->setFocus();
        QTest::keyClicks(form->e3, "101");
        // Delete removes the character after the cursor. From the start of "101" it leaves "01";
        // at the end it would remove nothing and the two rows could not be told apart.
        form->e3->setCursorPosition(0);
        QTest::keyClick(form->e3, Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));
        QTEST(form->e3->text(), "left");
        QTEST(TestDb::rows(*check, "SELECT XDate, CAST(XTime AS CHAR), opid, Fn FROM trace2"),
              "logged");
    }

    void feminineNationality_data() {
        QTest::addColumn<QString>("nation");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ليبي") << "ليبي"
                              << "ليبية";
        // Guards against a second feminine ending being added to a name that already has one.
        QTest::newRow("already feminine") << "ليبية"
                                          << "ليبية";
    }

    void feminineNationality() {
        QFETCH(QString, nation);
        QFETCH(QString, shown);
        form->CB1->setEditText(nation);
        // Index 1 is the female choice, and selecting it is what rewrites the nationality, so the
        // text has to be in place beforehand.
        form->RG1->setCurrentIndex(1);
        QCOMPARE(form->CB1->currentText(), shown);
    }

    void nightsSetTheDeparture() {
        form->edt1->setFocus();
        // The letter is refused, leaving 3 nights. Leaving the field then sets the departure to 10
        // March plus 3 days, the 13th.
        QTest::keyClicks(form->edt1, "3x");
        form->DTP4->setFocus();
        QCOMPARE(form->edt1->text(), "3");
        QCOMPARE(form->DTP4->date(), QDate(2025, 3, 13));
    }

    void bookingNumberFillsTheEntry() {
        db::Query q(check.get());
        // Agency 1 is what later appears as "1" in E66 with its company name in E6. The name,
        // notes and departure date also come from this row.
        q.SQL.Add(
            "INSERT INTO details (ReservNo, Name, agencyID, Todate, AccNo, Notes) "
            "VALUES ('R77', :X1, 1, '2025-03-14', 0, :X2)");
        q["X1"] = QString("عمر المختار");
        q["X2"] = QString("غرفة هادئة");
        q.ExecSQL();
        form->Edit3->setFocus();
        QTest::keyClicks(form->Edit3, "R77");
        QTest::keyClick(form->Edit3, Qt::Key_Return);
        QCOMPARE(form->e1->text(), "عمر المختار");
        QCOMPARE(form->Edit4->text(), "غرفة هادئة");
        QCOMPARE(form->DTP4->date(), QDate(2025, 3, 14));
        QCOMPARE(form->E66->currentText(), "1");
        QCOMPARE(form->E6->currentText(), "شركة الواحة للخدمات النفطية");
        // A booking does not supply the room, so the focus goes to the room field, which still has
        // to be checked.
        QCOMPARE(QApplication::focusWidget(), form->e3);

        // No booking R78 exists. The name brought in by R77 must go, or the old guest would stand
        // under the new number.
        form->Edit3->setText("R78");
        form->Edit3->setFocus();
        QTest::keyClick(form->Edit3, Qt::Key_Return);
        QCOMPARE(form->e1->text(), QString());
    }

    // The form's fields from the keyboard: Enter on the room checks it, on
    // the booking number fills the entry from the booking, on another field
    // goes on along the entry order. Return and the keypad's Enter alike;
    // other keys reach the field (typed, the focus stays) or the form
    // (Escape closes it).
    void keysInTheFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");   // the field afterwards
        QTest::addColumn<QString>("focus");  // the focused control afterwards
        QTest::addColumn<QString>("guest");  // the guest's name afterwards
        QTest::addColumn<bool>("saveable");
        QTest::addColumn<bool>("open");
        // Three cases are repeated for both keys, with the key's name in front to keep the row
        // names distinct. The keypad's Enter carries KeypadModifier, so a handler that accepts
        // only unmodified keys would fail its rows.
        for (const auto& [keyName, key, modifiers] :
             {std::tuple{"Return", int(Qt::Key_Return), 0},
              std::tuple{"keypad Enter", int(Qt::Key_Enter), int(Qt::KeypadModifier)}}) {
            const QString k = keyName;
            QTest::newRow(qPrintable(k + " on the room")) << "e3"
                                                          << "101" << key << modifiers << "101"
                                                          << "e1"
                                                          << "" << true << true;
            // The name arrives from the booking, but the entry is not saveable because no room has
            // been checked yet.
            QTest::newRow(qPrintable(k + " on the booking number"))
                << "Edit3"
                << "R77" << key << modifiers << "R77"
                << "e3"
                << "عمر المختار" << false << true;
            // the notes go on to the save button, which waits for a room
            QTest::newRow(qPrintable(k + " on the notes")) << "Edit4"
                                                           << "x" << key << modifiers << "x"
                                                           << "Edit4"
                                                           << "" << false << true;
        }
        // The digit only extends the number: with no Enter and no leaving of the field, the room
        // check does not run, so no warning or acceptance follows.
        QTest::newRow("a digit on the room") << "e3"
                                             << "101" << int(Qt::Key_5) << 0 << "1015"
                                             << "e3"
                                             << "" << false << true;
        QTest::newRow("a letter on the booking number") << "Edit3"
                                                        << "R77" << int(Qt::Key_B) << 0 << "R77b"
                                                        << "Edit3"
                                                        << "" << false << true;
        QTest::newRow("a letter on the notes") << "Edit4"
                                               << "x" << int(Qt::Key_Y) << 0 << "xy"
                                               << "Edit4"
                                               << "" << false << true;
        // Escape closes the form without checking the room, although a valid number stands in the
        // field.
        QTest::newRow("Escape on the room") << "e3"
                                            << "101" << int(Qt::Key_Escape) << 0 << "101"
                                            << "e3"
                                            << "" << false << false;
        QTest::newRow("Escape on the booking number") << "Edit3"
                                                      << "R77" << int(Qt::Key_Escape) << 0 << "R77"
                                                      << "Edit3"
                                                      << "" << false << false;
    }
    void keysInTheFields() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        QFETCH(QString, guest);
        QFETCH(bool, saveable);
        QFETCH(bool, open);
        db::Query q(check.get());
        q.SQL.Add(
            "INSERT INTO details (ReservNo, Name, agencyID, Todate, AccNo, Notes) "
            "VALUES ('R77', :X1, 1, '2025-03-14', 0, '')");
        q["X1"] = QString("عمر المختار");
        q.ExecSQL();
        // The data names a control by its object name; the three fields used here are line edits,
        // so a wrong name or kind stops the test at the next line.
        auto* target = form->findChild<QLineEdit*>(field);
        QVERIFY(target);
        target->setFocus();
        // Typing leaves the cursor at the end, so a following character is added there: "101" and
        // then 5 gives "1015".
        QTest::keyClicks(target, typed);
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(target->text(), text);
        // The form is asked, not the application, because the Escape rows close the window. A
        // window still remembers its focus widget then, while the application would report none.
        QCOMPARE(form->focusWidget() ? form->focusWidget()->objectName() : QString(), focus);
        QCOMPARE(form->e1->text(), guest);
        QCOMPARE(form->B1->isEnabled(), saveable);
        QCOMPARE(form->isVisible(), open);
        QCOMPARE(msgs->texts(), QStringList());
        // None of these keys may save a guest, not even Enter on an accepted room.
        QCOMPARE(one("SELECT COUNT(*) FROM tenantd WHERE RoomNo='101'"), "0");
    }

    void similarNamesCopyAnArchivedPerson() {
        db::Query q(check.get());
        q.SQL.Add(
            "INSERT INTO personinfo (TenantN, NationID, Gender, BD, Passport, Phone) "
            "VALUES (:X1, 2, :X2, '01/02/1975', 'EG1234', '0912345678')");
        q["X1"] = QString("احمد سعيد");
        q["X2"] = QString("انثى");
        q.ExecSQL();
        typeRoom("101");
        // The accepted room has already moved the focus to the name. F1 there opens the grid of
        // archived persons, which then narrows as the name is entered.
        QTest::keyClick(form->e1, Qt::Key_F1);
        QVERIFY(form->DBGrid2->isVisible());
        form->e1->insert("احمد");
        QCOMPARE(form->DBGrid2->queryModel()->rowCount(), 1);
        form->DBGrid2->setFocus();
        // Return copies the current row, so one must be made current first; having the focus in
        // the grid does not choose it.
        form->DBGrid2->setCurrentIndex(form->DBGrid2->model()->index(0, 0));
        QTest::keyClick(form->DBGrid2, Qt::Key_Return);
        QVERIFY(!form->DBGrid2->isVisible());
        QCOMPARE(form->e1->text(), "احمد سعيد");
        QCOMPARE(form->CB11->currentText(), "2");
        // The archived person is a woman: her nationality reads in the feminine.
        QCOMPARE(form->CB1->currentText(), "مصرية");
        QCOMPARE(form->e2->text(), "EG1234");
        // The archive holds the date as text with the day first, so '01/02/1975' is 1 February.
        // The stored gender likewise becomes index 1 in RG1.
        QCOMPARE(form->DTP3->date(), QDate(1975, 2, 1));
        QCOMPARE(form->RG1->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), form->e1);
    }

    void nationalityPickedInTheNationsWindowStays() {
        // Replaces the handler from init() for this test and plays the user's pick in the window.
        // The cast is made without a test, so no other window may open here, which is why the room
        // typed next has to be one that is accepted without a question.
        windows->handler = [](QDialog& d) {
            auto& n = static_cast<TNations&>(d);
            n.Picked = {"2", "مصري", "Egyptian"};
            n.accept();
            return int(QDialog::Accepted);
        };
        typeRoom("101");
        QTest::keyClick(form.get(), Qt::Key_F3);
        QCOMPARE(windows->opened, QStringList{"TNations"});
        // The three parts of Picked go to three fields: "2" to CB11, the Arabic name to CB1 and
        // "Egyptian" to E7.
        QCOMPARE(form->CB11->currentText(), "2");
        QCOMPARE(form->CB1->currentText(), "مصري");
        QCOMPARE(form->E7->currentText(), "Egyptian");
        QCOMPARE(form->COME_FROM_ADD_TENANT, "okokok");
        // The two lists are parallel, so the ID and its name must sit at the same index. Matching
        // texts alone would not show that the lists still line up.
        QCOMPARE(form->CB11->findText("2"), form->CB1->findText("مصري"));
        // The entry is kept: the room stays accepted.
        QVERIFY(form->B1->isEnabled());
    }

    void popupSearches_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("F12") << int(Qt::Key_F12) << "TName_Rep";
        // A combination is carried as one integer, key and modifier together, so that it fits the
        // same column as plain F12 and can be turned back into a QKeySequence.
        QTest::newRow("Shift+F3") << (Qt::SHIFT | Qt::Key_F3).toCombined() << "TMasters_Rep";
        QTest::newRow("Ctrl+F3") << (Qt::CTRL | Qt::Key_F3).toCombined() << "TComp_Rep2";
    }

    void popupSearches() {
        QFETCH(int, key);
        QFETCH(QString, window);
        QTest::keySequence(form.get(), QKeySequence(key));
        // Comparing the whole list also checks that the shortcut opens exactly one window. The
        // handler from init() answers it.
        QCOMPARE(windows->opened, QStringList{window});
    }
};

// Q_OBJECT is used in a .cpp file, so the moc output has to be included after the class, as the
// last line does; without it the test's meta-object code would be missing at link time.
PMS_TEST_MAIN(CheckInFormTest)
#include "checkin_form_test.moc"
