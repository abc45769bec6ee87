/*
 * Drives the sign-in dialog, the confirmation dialog and the sign-out screen by filling their
 * boxes and calling or triggering their handlers, then checks the recorded messages, the session,
 * the main window and the rows of the traceop table. QtTest runs init() and cleanup() around each
 * test and each data row, so a test starts from the same operators, clock and empty log. Most
 * sign-in tests go through signIn(); the keyboard tests show the dialog and send it real key
 * events instead. Passwords outside the operators' table work only while a SecretsFile with their
 * digests is in scope, so it has to be created before the attempt.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include "CoreFixture.h"
#include "TestApp.h"
#include "core/TPasswordDlg.h"
#include "core/TTemp_LogOff.h"
#include "core/Tcheck_user.h"
#include "platform/Clock.h"

// Operator sign-in, the operator confirmation dialog and the sign-out screen
// against a real database.
class SigninTest : public QObject {
    Q_OBJECT
    CoreFixture fx;
    // Built on the fixture's main window and session, so it is created after fx.open() and reset
    // before fx.close().
    std::unique_ptr<Tcheck_user> dlg;

    // Types into the dialog as an operator would: ID (leaving the field
    // fills name, digest and level), then the password, then the button.
    void signIn(const QString& id, const QString& password, const QString& name = QString()) {
        // Called at each sign-in, so one test can sign in several times with the same dialog, and
        // operators added after init() are found too.
        dlg->FormActivate();
        dlg->CB3->setEditText(id);
        dlg->CB3Exit();
        // A null name keeps what CB3Exit() filled in. The name has to be typed after that call,
        // because leaving the ID sets CB1 itself.
        if (!name.isNull()) dlg->CB1->setEditText(name);
        dlg->Edit2->setText(password);
        dlg->SpeedButton1Click();
    }
    int traceRows() const { return fx.count(QStringLiteral("traceop")); }
    // Operation-log rows as the program reads them back.
    QStringList traceop() {
        // Reads over the main window's own connection. Sorting by SN gives the rows a fixed order,
        // so tests can compare them by position.
        db::Query q(&fx.mf->MyConnection1);
        q.SQL.Add(QStringLiteral("select * from traceop order by SN"));
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next()) {
            QStringList r;
            for (const char* f :
                 {"PC", "Operator", "XDate", "XTime", "Operation", "Details", "RoomNo", "PF"})
                r << q.FieldByName(QString::fromLatin1(f)).AsString();
            // A blank field leaves two bars side by side: a row without a room number ends in
            // "||0", the 0 being PF.
            rows << r.join(QLatin1Char('|'));
        }
        return rows;
    }

  private slots:
    // Sets up five operators, each for one case: 3 signs in normally, 9 has level 9, 5 has the
    // right A83 set to 0, 6 has no rights row, and 7 has its digest stored in upper case. All but
    // 9 share the password 1234, so a refusal of 5, 6 or 7 cannot come from a mistyped password.
    void init() {
        fx.open();
        // Log rows carry date and time, and the tests compare them as text (02/05/2024, 09:30:15),
        // so the clock has to stand still.
        Clock::setFixed(QDateTime(QDate(2024, 5, 2), QTime(9, 30, 15)));
        fx.mf->GenPCName = QStringLiteral("DESK-1");
        // One client process for the whole set-up.
        fx.sql(QStringList{
            QStringLiteral("insert into naflag (NAF) values (0)"),
            CoreFixture::operatorRow(3, QStringLiteral("سالم"), 3, QStringLiteral("1234")),
            CoreFixture::rightsRow(3, QStringLiteral("سالم"), QStringLiteral("A83=1")),
            CoreFixture::operatorRow(9, QStringLiteral("ليلي"), 9, QStringLiteral("9999")),
            CoreFixture::rightsRow(9, QStringLiteral("ليلي"), QStringLiteral("A83=1")),
            CoreFixture::operatorRow(5, QStringLiteral("ممنوع"), 5, QStringLiteral("1234")),
            CoreFixture::rightsRow(5, QStringLiteral("ممنوع"), QStringLiteral("A83=0")),
            CoreFixture::operatorRow(6, QStringLiteral("بلا صلاحيات"), 5, QStringLiteral("1234")),
            CoreFixture::operatorRow(7, QStringLiteral("كبير"), 4, QStringLiteral("1234")),
            CoreFixture::rightsRow(7, QStringLiteral("كبير"), QStringLiteral("A83=1")),
            QStringLiteral("update staffd set Password2=UPPER(Password2) where OperatorID=7")}
                   .join(QStringLiteral(";\n")));
        // The dialog exists before any test adds its own rows; it reads the operators later,
        // during the sign-in steps.
        dlg = std::make_unique<Tcheck_user>(fx.mf->session, *fx.mf, fx.mf.get());
    }
    void cleanup() {
        dlg.reset();
        fx.close();
        // The clock's setting is static and outlives the fixture; the null date-time takes this
        // test's fixed time out again.
        Clock::setFixed(QDateTime());
    }

    // The sign-in boxes from the keyboard: Enter on the ID goes to the
    // password (to the name when no ID is typed), on the name to the
    // password, on the password signs in (a refusal empties the boxes and
    // goes back to the ID); F5
    // on the password empties it.
    // Return and the keypad's Enter alike; other keys reach the box (a
    // digit is typed) or the dialog (Escape closes it).
    void keysInTheBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("fields");  // ID|name|password afterwards
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        // Every row in this loop is made twice, once per Enter key; the keypad's carries the
        // keypad modifier, as a real key press does.
        for (const auto& [keyName, key, modifiers] :
             {std::tuple{"Return", int(Qt::Key_Return), 0},
              std::tuple{"keypad Enter", int(Qt::Key_Enter), int(Qt::KeypadModifier)}}) {
            // The tuple holds a plain C string; as a QString it can be joined with the row's
            // ending by +.
            const QString k = keyName;
            // Typing 3 and pressing Enter leaves the ID box, so the look-up fills the name, while
            // the password stays empty and receives the focus.
            QTest::newRow(qPrintable(k + " on the ID")) << "CB3"
                                                        << "3" << key << modifiers << "3|سالم|"
                                                        << "Edit2" << true << none;
            QTest::newRow(qPrintable(k + " on no ID")) << "CB3"
                                                       << "" << key << modifiers << "||"
                                                       << "CB1" << true << none;
            QTest::newRow(qPrintable(k + " on the name")) << "CB1"
                                                          << "" << key << modifiers << "||"
                                                          << "Edit2" << true << none;
            // The test puts in operator 3 before it types into Edit2, so the name is there and
            // only the password is lacking. The refusal then empties the ID and the name too,
            // hence "||" and the focus back on CB3.
            QTest::newRow(qPrintable(k + " on no password"))
                << "Edit2"
                << "" << key << modifiers << "||"
                << "CB3" << true << QStringList{"يجب تحديد كلمة المرور"};
        }
        QTest::newRow("F5 on the password") << "Edit2"
                                            << "12" << int(Qt::Key_F5) << 0 << "3|سالم|"
                                            << "Edit2" << true << none;
        // The 1 is added to the 3 already typed. The name stays empty because the look-up runs
        // when the box is left, not at each digit.
        QTest::newRow("a digit on the ID") << "CB3"
                                           << "3" << int(Qt::Key_1) << 0 << "31||"
                                           << "CB3" << true << none;
        QTest::newRow("a digit on the password") << "Edit2"
                                                 << "12" << int(Qt::Key_3) << 0 << "3|سالم|123"
                                                 << "Edit2" << true << none;
        // The name is filled although no other box was entered: closing the dialog also counts as
        // leaving the ID.
        QTest::newRow("Escape on the ID") << "CB3"
                                          << "3" << int(Qt::Key_Escape) << 0 << "3|سالم|"
                                          << "CB3" << false << none;
    }
    void keysInTheBoxes() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, fields);
        QFETCH(QString, focus);
        QFETCH(bool, open);
        QFETCH(QStringList, messages);
        MessageRecorder msgs;
        // The key events go to the application's focus widget, which exists only while a window is
        // active, so the test waits for that before it types.
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        dlg->FormActivate();
        // Rows for the password box begin with operator 3 already looked up; otherwise the missing
        // name would be refused before the password mattered.
        if (box == "Edit2") {
            dlg->CB3->setEditText("3");
            dlg->CB3Exit();
        }
        // The box column holds Qt object names, so renaming a widget in the dialog makes this
        // look-up return null.
        auto* target = dlg->findChild<QWidget*>(box);
        QVERIFY(target);
        target->setFocus();
        // An empty text sends no key at all, so those rows test the key press alone.
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QStringList({dlg->CB3->currentText(), dlg->CB1->currentText(), dlg->Edit2->text()})
                     .join('|'),
                 fields);
        // The focus may sit on an unnamed inner widget; climbing to the first parent with a name
        // gives the box that the data row means. Asking the dialog rather than the application
        // still works after Escape has hidden it.
        QWidget* focused = dlg->focusWidget();
        while (focused && focused->objectName().isEmpty()) focused = focused->parentWidget();
        QCOMPARE(focused ? focused->objectName() : QString(), focus);
        QCOMPARE(dlg->isVisible(), open);
        QCOMPARE(msgs.texts(), messages);
        // No row here gets as far as the operation log: a sign-in without a password is refused
        // before anything is written.
        QCOMPARE(traceRows(), 0);
    }

    void listsFollowTheOperatorID() {
        dlg->FormActivate();
        // All five operators of init() are listed, including 5 and 6, who may not sign in; their
        // rights are checked only at the button.
        QCOMPARE(dlg->CB1->count(), 5);
        dlg->CB3->setEditText(QStringLiteral("9"));
        dlg->CB3Exit();
        QCOMPARE(dlg->CB1->currentText(), QStringLiteral("ليلي"));
        QCOMPARE(dlg->CB4->currentText(), QStringLiteral("9"));
        // CB2 holds the stored digest of the chosen operator, here the SHA-1 of 9999 in
        // hexadecimal, and never the password itself.
        QCOMPARE(dlg->CB2->currentText(), QString::fromLatin1(sha1Hex("9999")));
        // No operator has the ID 77. The name and digest must go blank, or operator 9's from the
        // step before would stay beside the new ID.
        dlg->CB3->setEditText(QStringLiteral("77"));
        dlg->CB3Exit();
        QCOMPARE(dlg->CB1->currentText(), QString());
        QCOMPARE(dlg->CB2->currentText(), QString());
        // Choosing a name selects the same operator's row in every list.
        dlg->CB1->setCurrentIndex(dlg->CB1->findText(QStringLiteral("سالم")));
        QCOMPARE(dlg->CB3->currentText(), QStringLiteral("3"));
        QCOMPARE(dlg->CB4->currentText(), QStringLiteral("3"));
    }

    // An ID too long for a number is refused as it is left, by the
    // program's error box; the lists stay as they were.
    void overlongOperatorIDIsRefused() {
        MessageRecorder rec;
        dlg->FormActivate();
        dlg->show();
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        dlg->CB3->setFocus();
        // Eleven nines are far above 2147483647, the largest 32-bit integer, so the conversion of
        // the ID fails.
        QTest::keyClicks(dlg->CB3, QStringLiteral("99999999999"));
        // Tab leaves the box through a real focus change, so the failed conversion ends in the
        // recorded message. The other tests call CB3Exit() directly, where an exception would
        // reach the test.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(rec.texts(), QStringList{"'99999999999' is not a valid integer value"});
        QCOMPARE(dlg->CB1->currentText(), QString());
        QCOMPARE(traceRows(), 0);
        dlg->hide();
    }

    void unknownNameIsRefused() {
        MessageRecorder rec;
        dlg->FormActivate();
        dlg->CB3->setEditText(QStringLiteral("3"));
        dlg->CB1->setEditText(QStringLiteral("غريب"));
        // Leaving the name box with an unknown name also clears the ID, so the 3 typed before
        // cannot be signed in under another name.
        dlg->CB1Exit();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("لا يوجد مشغل بهذا الاسم")});
        QCOMPARE(dlg->CB3->currentText(), QString());
    }

    void refusals_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");  // null: as the ID fills it
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // Shows how far the attempt got: 0 when a missing or reserved name or a missing password
        // stops it, 1 once the rights and the password are looked at, even though it is refused.
        QTest::addColumn<int>("logRows");
        QTest::newRow("no name") << "" << QString() << "1234"
                                 << "يجب تحديد اسم المشغل" << 0;
        QTest::newRow("no password") << "3" << QString() << ""
                                     << "يجب تحديد كلمة المرور" << 0;
        QTest::newRow("no name and no password: the name speaks first")
            << "" << QString() << ""
            << "يجب تحديد اسم المشغل" << 0;
        // The name a master sign-in records in the session cannot be used by typing it; it is
        // refused before any log row is written.
        QTest::newRow("programmer name") << ""
                                         << "مبرمج النظام"
                                         << "1234"
                                         << "لا يوجد  مشغل بهذا الاسم ياباشا" << 0;
        QTest::newRow("programmer name without a password: the password speaks first")
            << ""
            << "مبرمج النظام"
            << ""
            << "يجب تحديد كلمة المرور" << 0;
        // Operators 6 and 5 give their correct password in these two rows, so the message can only
        // come from their rights.
        QTest::newRow("no rights row") << "6" << QString() << "1234"
                                       << "هذا الرقم غير موجود في الصلاحيات" << 1;
        QTest::newRow("A83 is 0") << "5" << QString() << "1234"
                                  << "لا توجد لديك صلاحية لدخول منظومة الاستقبال والخزينة" << 1;
        QTest::newRow("wrong password") << "3" << QString() << "4321"
                                        << "كلمة المرور غير صحيحة" << 1;
        // The password 1234 is right, but the stored digest is compared letter by letter with one
        // in lower case, so upper-case hexadecimal does not match.
        QTest::newRow("upper-case stored digest") << "7" << QString() << "1234"
                                                  << "كلمة المرور غير صحيحة" << 1;
    }
    void refusals() {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(int, logRows);
        MessageRecorder rec;
        signIn(id, password, name);
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(traceRows(), logRows);
        // The dialog stays, emptied for the next try; the main window is untouched.
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        // Emptying the boxes keeps a refused password or ID from being sent again with the next
        // press of the button.
        QCOMPARE(dlg->Edit2->text(), QString());
        QCOMPARE(dlg->CB3->currentText(), QString());
        QCOMPARE(fx.mf->session.operatorName, QString());
        QVERIFY(!Program::Terminated());
    }

    void refusedAttemptLeavesItsLogRow() {
        MessageRecorder rec;
        signIn(QStringLiteral("5"), QStringLiteral("1234"));
        signIn(QStringLiteral("5"), QStringLiteral("1234"));
        // With the clock fixed, two equal attempts give two equal rows, which shows that repeated
        // refusals are each logged and not merged.
        const QString row = QStringLiteral(
            "DESK-1|ممنوع|02/05/2024|09:30:15|تشغيل المنظومة|تشغيل برنامج Quorvintale للخدمات "
            "الفندقية||0");
        QCOMPARE(traceop(), QStringList({row, row}));
    }

    void operatorSignsIn_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        // The text NULL is only a marker for the test: it inserts no row, which leaves the shifts
        // table empty.
        QTest::addColumn<QString>("lastShift");  // NULL: no shift closed yet
        // The open shift is the last closed one plus one, padded to six digits: 41 gives 000042,
        // and an empty table gives 000001.
        QTest::addColumn<QString>("shift");
        // The value naflag must hold afterwards: 1 after the sign-in of a level 9 operator, 0
        // after that of operator 3.
        QTest::addColumn<int>("naf");
        QTest::newRow("first shift") << "3"
                                     << "1234"
                                     << "NULL"
                                     << "000001" << 0;
        QTest::newRow("after shift 41") << "3"
                                        << "1234"
                                        << "41"
                                        << "000042" << 0;
        QTest::newRow("night auditor") << "9"
                                       << "9999"
                                       << "41"
                                       << "000042" << 1;
    }
    void operatorSignsIn() {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, lastShift);
        QFETCH(QString, shift);
        QFETCH(int, naf);
        if (lastShift != QLatin1String("NULL"))
            fx.sql(QStringLiteral("insert into shifts (ShiftNo) values (%1)").arg(lastShift));
        MessageRecorder rec;
        signIn(id, password);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(fx.mf->session.shiftText(), shift);
        QCOMPARE(QString::number(fx.mf->session.operatorId), id);
        QCOMPARE(fx.mf->session.operatorName, dlg->CB1->currentText());
        // The status bar shows the session.
        QCOMPARE(fx.mf->SB1->PanelLabel(6)->text(), dlg->CB1->currentText());
        QCOMPARE(fx.mf->SB1->PanelLabel(9)->text(), shift);
        QCOMPARE(fx.mf->SB1->PanelLabel(12)->text(), id);
        QCOMPARE(fx.mf->OperatorIDNo, id.toInt());
        // The data rows use only operators 9 and 3, so naf also tells which level to expect.
        QCOMPARE(fx.mf->OperatorLevel, naf ? 9 : 3);
        // init() stored a single row with 0, so a 1 here was written by the sign-in itself.
        QCOMPARE(fx.sql(QStringLiteral("select NAF from naflag")).toInt(), naf);
        for (const char* item : {"MN66", "N52", "N48"})
            QCOMPARE(fx.mf->ComponentEnabled(QString::fromLatin1(item)), naf == 1);
        QCOMPARE(traceop().size(), 1);
        QVERIFY(traceop().first().startsWith("DESK-1|" + dlg->CB1->currentText() + "|"));
    }

    void arabicPasswordDigestIsOverWindows1256Bytes() {
        const QString password = QStringLiteral("كلمة سر");
        // The digest depends on the encoding. These seven characters are 7 bytes in Windows-1256
        // but 13 in UTF-8, so hashing UTF-8 text would no longer match such stored passwords. The
        // next check has the database server compute the same digest independently.
        QCOMPARE(Password_Digest(password), QString::fromLatin1(sha1Hex(db::toAnsi(password))));
        QCOMPARE(Password_Digest(password).toLatin1(),
                 fx.sql(QStringLiteral("select SHA1(CONVERT('كلمة سر' USING cp1256))")));
        fx.addOperator(12, QStringLiteral("عربي"), 2, password);
        fx.addRights(12, QStringLiteral("عربي"), QStringLiteral("A83=1"));
        MessageRecorder rec;
        signIn(QStringLiteral("12"), password);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(fx.mf->session.operatorName, QStringLiteral("عربي"));
    }

    void builtInPasswordsAreSettings() {
        // The two spaces at the end belong to the password; trimming the typed text anywhere on
        // its way would change the digest and refuse it.
        const QByteArray master = "master-pass-0123456789A  ";
        SecretsFile secrets("[passwords]\nmaster=" + sha1Hex(master) +
                            "\nsupport=" + sha1Hex("Sup-port77") + "\n");
        MessageRecorder rec;
        // Operator 3 is only the ID in the box: the built-in password decides the identity, and
        // the session gets the ID 0 instead of 3.
        signIn(QStringLiteral("3"), QString::fromLatin1(master));
        QCOMPARE(fx.mf->session.operatorName, QStringLiteral("مبرمج النظام"));
        QCOMPARE(QString::number(fx.mf->session.operatorId), QStringLiteral("0"));
        QCOMPARE(fx.mf->session.shiftText(), QStringLiteral("000001"));
        // The same dialog signs in again, and the second identity has to replace the first in the
        // session.
        signIn(QStringLiteral("3"), QStringLiteral("Sup-port77"));
        QCOMPARE(fx.mf->session.operatorName, QStringLiteral("Tech-Support"));
        QCOMPARE(rec.texts(), QStringList());
        // Both sign-ins are in the operation log under their identity.
        const QStringList rows = traceop();
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[0].startsWith(QStringLiteral("DESK-1|مبرمج النظام|")));
        QVERIFY(rows[1].startsWith(QStringLiteral("DESK-1|Tech-Support|")));
    }

    // A built-in sign-in after a night auditor's session: no level, no
    // level-9 items, no rights of the operator before it, no admin tools.
    void builtInSignInInheritsNothing_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("identity");
        QTest::newRow("master") << "master-pass-0123456789A  "
                                << "مبرمج النظام";
        QTest::newRow("support") << "Sup-port77"
                                 << "Tech-Support";
    }
    void builtInSignInInheritsNothing() {
        QFETCH(QString, password);
        QFETCH(QString, identity);
        SecretsFile secrets("[passwords]\nmaster=" + sha1Hex("master-pass-0123456789A  ") +
                            "\nsupport=" + sha1Hex("Sup-port77") + "\n");
        // init() gave operator 9 a rights row with A83 alone; it is removed so that the full
        // rights granted next are the only ones.
        fx.sql(QStringLiteral("delete from rightsnew where UID=9"));
        fx.grantAll(9, QStringLiteral("ليلي"));
        MessageRecorder rec;
        signIn(QStringLiteral("9"), QStringLiteral("9999"));
        // Gives the main window something to inherit: the two checks below make sure that the
        // level and a granted item are really there before the built-in sign-in takes them away.
        fx.mf->Load_Rights(fx.mf->session.operatorName);
        QCOMPARE(fx.mf->OperatorLevel, 9);
        QVERIFY(fx.mf->ComponentEnabled(QStringLiteral("MN1")));

        signIn(QStringLiteral("3"), password);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(fx.mf->session.operatorName, identity);
        QCOMPARE(fx.mf->OperatorIDNo, 0);
        QCOMPARE(fx.mf->OperatorLevel, 0);
        // The first three items depend on level 9, while MN1 was enabled by the rights loaded
        // above; both kinds must be off again.
        for (const char* item : {"MN66", "N52", "N48", "MN1", "MN36"})
            QVERIFY2(!fx.mf->ComponentEnabled(QString::fromLatin1(item)), item);
        QVERIFY(!fx.mf->GenF8);
        QVERIFY(!fx.mf->CanMakeDiscount);
        // Windows opened by the two commands would be listed in fake.opened, so an empty list
        // means that neither command got through.
        FakeWindows fake({"TForm1", "TQueryxxx"});
        fx.mf->RunCommand(QStringLiteral("N21"));
        fx.mf->RunCommand(QStringLiteral("Fill1"));
        QCOMPARE(fake.opened, QStringList());
    }

    void withoutSettingsNoBuiltInPasswordWorks() {
        MessageRecorder rec;
        // With no settings in place the text is just a password for operator 3, and it gets the
        // ordinary wrong-password message.
        signIn(QStringLiteral("3"), QStringLiteral("master-pass-0123456789A  "));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("كلمة المرور غير صحيحة")});
    }

    void masterPasswordNeedsAnOperatorRow() {
        const QByteArray master = "master-pass-0123456789A  ";
        SecretsFile secrets("[passwords]\nmaster=" + sha1Hex(master) + "\n");
        fx.sql(QStringLiteral("delete from staffd"));
        MessageRecorder rec;
        // Name typed, no ID: the check of the rights row cannot read an ID.
        QVERIFY_THROWS_EXCEPTION(std::exception, signIn(QString(), QString::fromLatin1(master),
                                                        QStringLiteral("أي اسم")));
        // The exception comes before the session is filled, but after the attempt has been logged,
        // hence the one row below.
        QCOMPARE(fx.mf->session.operatorName, QString());
        QCOMPARE(traceRows(), 1);
    }

    void exitEndsTheProgram() {
        // Triggers the action rather than calling its handler, so the connection between the two
        // is tested as well.
        dlg->Exit1->trigger();
        QVERIFY(Program::Terminated());
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
    }

    // ---- operator confirmation

    void confirmation_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("operator") << "9999" << 9 << QStringList();
        QTest::newRow("wrong") << "0000" << 0 << QStringList{"Incorrect Password ! "};
        QTest::newRow("empty") << "" << 0 << QStringList{"Incorrect Password ! "};
        // The master password opens the sign-in but confirms nothing: here only an operator's own
        // password counts.
        QTest::newRow("master") << "master-pass-0123456789A  " << 0
                                << QStringList{"Incorrect Password ! "};
    }
    void confirmation() {
        QFETCH(QString, typed);
        QFETCH(int, id);
        QFETCH(QStringList, messages);
        SecretsFile secrets("[passwords]\nmaster=" + sha1Hex("master-pass-0123456789A  ") + "\n");
        MessageRecorder rec;
        FormRecorder forms;
        // The dialog is modal and would wait for input, so the handler answers it with the typed
        // text and returns its result.
        forms.handler = [&](QDialog& w) { return AnswerPassword(w, typed); };
        // The confirming operator is handed to the caller and kept as the
        // desk's last confirmation (0 after a refusal).
        fx.mf->NewMainOperatorID = 77;
        // The 77 set before belongs to no operator, so finding 9 or 0 afterwards proves that the
        // value was written, also after a refusal.
        QCOMPARE(Confirm_Operator(fx.mf->session, fx.mf.get()), id);
        QCOMPARE(fx.mf->session.confirmedOperatorId, id);
        QCOMPARE(fx.mf->NewMainOperatorID, id);
        QCOMPARE(rec.texts(), messages);
        QCOMPARE(forms.opened, QStringList{"TPasswordDlg"});
    }

    void confirmationWrongPasswordKeepsTheDialog() {
        MessageRecorder rec;
        TPasswordDlg d(fx.mf->session);
        d.Edit1->setText(QStringLiteral("0000"));
        d.BitBtn2Click();
        // The dialog was never run with exec(), so its result stays 0 until the handler accepts
        // it.
        QCOMPARE(d.result(), 0);  // not closed
        QCOMPARE(d.Edit1->text(), QString());
        d.Edit1->setText(QStringLiteral("1234"));
        d.BitBtn2Click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // No ID is asked for, so the password alone picks the operator. Operators 3, 5 and 6 share
        // 1234 and any of them may be found; 7 has it too, but its upper-case digest does not
        // match.
        QVERIFY(d.NewGenOpID == 3 || d.NewGenOpID == 5 || d.NewGenOpID == 6);
    }

    // ---- sign-out screen

    void signOutScreen() {
        SecretsFile secrets("[passwords]\nlogoff=" + sha1Hex("unlock0123456789") + "\n");
        // The session is filled by hand instead of signing in, so the log is still empty when the
        // screen opens.
        fx.mf->session.operatorName = QStringLiteral("سالم");
        fx.mf->session.operatorId = 3;
        fx.mf->OperatorIDNo = 3;
        MessageRecorder rec;
        TTemp_LogOff screen(fx.mf->session, *fx.mf, fx.mf.get());
        screen.SpeedButton1Click();                     // empty password: nothing
        screen.Edit2->setText(QStringLiteral("1234"));  // an operator's password does not open it
        screen.SpeedButton1Click();
        // Two presses, one message: the empty password passed in silence and only the wrong one
        // was reported.
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("كلمة المرور غير صحيحة")});
        QCOMPARE(screen.result(), 0);
        QCOMPARE(screen.Edit2->text(), QString());
        screen.Edit2->setText(QStringLiteral("unlock0123456789"));
        screen.SpeedButton1Click();
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        QCOMPARE(fx.mf->session.operatorName, QStringLiteral("مبرمج النظام"));
        // The open shift stays the one after the last closed (none yet).
        QCOMPARE(fx.mf->session.shiftText(), QStringLiteral("000001"));
        // Only the name changes to the built-in identity; the operator's ID stays 3 in the session
        // and in the main window.
        QCOMPARE(QString::number(fx.mf->session.operatorId), QStringLiteral("3"));
        QCOMPARE(fx.mf->OperatorIDNo, 3);
        // The single row comes from the accepted password. A refused one leaves none, as the next
        // test shows with its count of 0.
        QCOMPARE(traceRows(), 1);
        QVERIFY(!Program::Terminated());
    }

    void signOutScreenWithoutSettingOnlyEnds() {
        MessageRecorder rec;
        TTemp_LogOff screen(fx.mf->session, *fx.mf, fx.mf.get());
        // The same password opened the screen in the test before; without the logoff setting it is
        // refused like any other, and only the second button leads out.
        screen.Edit2->setText(QStringLiteral("unlock0123456789"));
        screen.SpeedButton1Click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("كلمة المرور غير صحيحة")});
        screen.SpeedButton2Click();
        QVERIFY(Program::Terminated());
        QCOMPARE(traceRows(), 0);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the .moc include below has to stay after
// it, or its meta-object would be undefined at link time.
PMS_TEST_MAIN(SigninTest)
#include "signin_test.moc"
