/*
 * Runs the main window's commands by name, and in places by button, handler or key press, and
 * compares what each leaves behind: windows opened, rows in traceop, the business date, panels and
 * flags. Qt calls init before each test function and each data row, so every case starts from its
 * own opened fixture, fixed clock and seed rows. Tests that open windows create FakeWindows before
 * the command runs, and it records the openings in order. The _data functions hold the expected
 * results as tables, and the function of the same name runs one row at a time.
 */
#include "CoreFixture.h"
#include "TestApp.h"
#include "core/HotelProfile.h"
#include "core/MainCommands.h"
#include "core/TPasswordDlg.h"
#include "core/Tcheck_user.h"
#include "platform/Clock.h"

// The main window's commands: windows chosen by hotel code, operation-log
// rows, business-date rules and the special commands.
class DispatchTest : public QObject {
    Q_OBJECT
    CoreFixture fx;

    // Gathers the window names FakeWindows is to stand in for: those in the command table, then
    // those a command picks while running, such as the revenue and rent windows chosen by hotel
    // code. A new window picked that way has to be added to the second group.
    QStringList allWindows() const {
        QStringList names;
        // Table entries without a window are skipped, which keeps empty names out of the list.
        for (const MainCommand& c : MainCommands())
            if (c.window) names << QString::fromLatin1(c.window);
        names << RoomRackWindow << "TBaian_Eradat_Morvel"
              << "TBaian_Ilmestra"
              << "TBaian_Eradat_Vintaro"
              << "TBaian_Eradat_VintaroQuery"
              << "TManuelRate2"
              << "TCatagRoomCharge";
        // Commands may share a window, and a name added by hand may also be in the table; one copy
        // of each is enough.
        names.removeDuplicates();
        return names;
    }
    // Sets the hotel in both places, the info table and the main window's ThisHotel, so that they
    // agree. The old row is deleted first, leaving exactly one. The name goes into the SQL text as
    // it stands, so it must not contain a single quote.
    void setHotel(const QString& hotel) {
        fx.sql(QStringLiteral("delete from info"));
        fx.sql(QStringLiteral("insert into info (TopHeader) values ('%1')").arg(hotel));
        fx.mf->ThisHotel = hotel;
    }
    // Turns each log row into one string with bars between the four fields, for example "فتح
    // شاشة|تبديل غرفة|0|0". An empty field shows as two bars side by side.
    QStringList logRows() const {
        db::Query q(&fx.mf->MyConnection1);
        // Sorting by SN fixes the order of the rows, which matters where one command writes two,
        // as MN68 does.
        q.SQL.Add(QStringLiteral("select Operation, Details, RoomNo, PF from traceop order by SN"));
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << QStringList{q.Fields(0).AsString(), q.Fields(1).AsString(),
                                q.Fields(2).AsString(), q.Fields(3).AsString()}
                        .join(QLatin1Char('|'));
        return rows;
    }

  private slots:
    void init() {
        fx.open();
        // The clock says 15 March while the last daily statement below is of 10 March. The gap
        // lets a test tell a date taken from the clock (15 March) from the day after the last
        // statement (11 March).
        Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        // The flag starts at 1, so nightAuditorSignOut can see whether a command turned it to 0.
        fx.sql(QStringLiteral("insert into naflag (NAF) values (1)"));
        fx.sql(QStringLiteral("insert into dailystatementnew (XDate) values ('2024-03-10')"));
        fx.mf->SB1->SetPanel(6, QStringLiteral("سالم"));
    }
    void cleanup() {
        fx.close();
        // The null date-time replaces the fixed one, so 15 March does not stay set once the test
        // is over.
        Clock::setFixed(QDateTime());
    }

    // Each row gives a hotel code, a command and the windows expected in opening order; an empty
    // list means that nothing may open. The letter case of the codes is part of the case, so keep
    // it when editing a row.
    void windowsByHotelCode_data() {
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("windows");
        // The same entry appears twice because the command opens the rack two times for this
        // hotel; a single opening would fail the comparison.
        QTest::newRow("XKovantis rack twice")
            << "XKovantis"
            << "MN2" << QStringList{"TRoomRack:TTenant_Kovantis", "TRoomRack:TTenant_Kovantis"};
        QTest::newRow("Varnisko: no rack") << "Varnisko"
                                           << "MN2" << QStringList();
        QTest::newRow("morvel: no rack") << "morvel"
                                         << "MN2" << QStringList();
        QTest::newRow("QUARNEFEL any case")
            << "quarnefel"
            << "MN67" << QStringList{"TRoomRack:TTenant_QuarnefelPoints"};
        QTest::newRow("zelmonti") << "zelmonti"
                                  << "MN2" << QStringList{"TRoomRack:TTenant_Zelmonti"};
        QTest::newRow("Rastomel, menu") << "Rastomel"
                                        << "N34" << QStringList{"TBaian_Eradat_Vintaro"};
        // The menu command N34 and the button command MN81 choose separately: for this hotel the
        // menu opens a window and the button opens none, while for Jostavel below it is the other
        // way round.
        QTest::newRow("Rastomel, button") << "Rastomel"
                                          << "MN81" << QStringList();
        QTest::newRow("Ilmestra, menu") << "Ilmestra"
                                        << "N34" << QStringList{"TBaian_Ilmestra"};
        QTest::newRow("Ilmestra, button") << "Ilmestra"
                                          << "MN81" << QStringList{"TBaian_Ilmestra"};
        QTest::newRow("morvel, menu") << "morvel"
                                      << "N34" << QStringList{"TBaian_Eradat_Morvel"};
        QTest::newRow("Gelvistro, menu") << "Gelvistro"
                                         << "N34" << QStringList{"TBaian_Eradat_Vintaro"};
        QTest::newRow("Gelvistro, button") << "Gelvistro"
                                           << "MN81" << QStringList{"TBaian_Eradat_VintaroQuery"};
        QTest::newRow("Jostavel, button") << "jostavel"
                                          << "MN81" << QStringList{"TBaian_Eradat_Vintaro"};
        QTest::newRow("Jostavel, menu") << "Jostavel"
                                        << "N34" << QStringList();
        // Exactly one window is expected, so a button that went on to open a second one would fail
        // here.
        QTest::newRow("Isventa, button stops") << "ISVENTA"
                                               << "MN81" << QStringList{"TBaian_Eradat_Vintaro"};
        QTest::newRow("unknown, menu") << "Nowhere"
                                       << "N34" << QStringList();
        QTest::newRow("morvel, rent") << "morvel"
                                      << "MN83" << QStringList{"TManuelRate2"};
        QTest::newRow("Gelvistro, rent") << "Gelvistro"
                                         << "MN83" << QStringList{"TCatagRoomCharge"};
    }
    void windowsByHotelCode() {
        QFETCH(QString, hotel);
        QFETCH(QString, command);
        QFETCH(QStringList, windows);
        FakeWindows fake(allWindows());
        setHotel(hotel);
        // One room with status 1 is the whole hotel, so the share worked out for the status bar is
        // 1 of 1, shown as "1 = 100.00%".
        fx.sql(QStringLiteral("insert into status (Room, Status) values ('101', 1)"));
        fx.mf->RunCommand(command);
        QCOMPARE(fake.opened, windows);
        // The panel is checked for both rack commands even where no window is expected: for
        // Varnisko the list is empty, yet the figure must still be filled in.
        if (command == QLatin1String("MN2") || command == QLatin1String("MN67"))
            QCOMPARE(fx.mf->SB2->Panel(3), QStringLiteral("1 = 100.00%"));
    }

    void operationLogRows_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("windows");
        QTest::newRow("MN32") << "MN32" << QStringList{"فتح شاشة|تبديل غرفة|0|0"}
                              << QStringList{"TChange_Room"};
        // Only MN68 is run. Both rows must come from that one command, in this order, with a
        // single window opened.
        QTest::newRow("MN68 then MN35")
            << "MN68"
            << QStringList{"فتح شاشة|تعديل بيانات نزيل|0|0",
                           "تعديل بيانات|فتح شاشة تعديل بيانات نزيل|0|0"}
            << QStringList{"TModify_Lodger"};
        QTest::newRow("MN79 then MN48") << "MN79" << QStringList{"فتح شاشة|ارصدة النزلاء|0|0"}
                                        << QStringList{"TNewBalancesQuery"};
        QTest::newRow("N34") << "N34" << QStringList{"فتح شاشة|بيان الايرادات|0|0"}
                             << QStringList{"TBaian_Eradat_Vintaro"};
        QTest::newRow("N11") << "N11"
                             << QStringList{"اسعار خاصة|فتح شاشة ضبط اسعار خاصة للماستر|0|0"}
                             << QStringList{"TmasterSpecialPrice"};
        QTest::newRow("MN98 hidden")
            << "MN98" << QStringList{"التعديل والحذف|فتح شاشة التعديل والحذف|0|0"}
            << QStringList{"TUtility"};
        QTest::newRow("MN22, no row") << "MN22" << QStringList() << QStringList{"TRecepitForm"};
        // Both lists are empty, so the case fails if the command either writes a row or opens a
        // window.
        QTest::newRow("MN64 does nothing") << "MN64" << QStringList() << QStringList();
    }
    void operationLogRows() {
        QFETCH(QString, command);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, windows);
        FakeWindows fake(allWindows());
        // The hotel is fixed because N34 depends on it: Gelvistro gives TBaian_Eradat_Vintaro, as
        // its row expects, whereas Jostavel would open nothing.
        setHotel(QStringLiteral("Gelvistro"));
        fx.mf->RunCommand(command);
        QCOMPARE(logRows(), rows);
        QCOMPARE(fake.opened, windows);
    }

    // Calls the click handler directly. The expected row carries the words for all rooms in
    // Details and leaves RoomNo empty, hence the two bars together.
    void rentByHandLogsForAllRooms() {
        FakeWindows fake(allWindows());
        setHotel(QStringLiteral("Morvel"));
        fx.mf->MN83Click();
        QCOMPARE(logRows(), QStringList{"فتح شاشة الايجار يدوي|كل الغرف||0"});
    }

    void commandBusinessDate_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QDate>("date");  // invalid: unchanged
        // These follow from init: today is the fixed clock's date, and next is the day after the
        // statement of 10 March.
        const QDate today(2024, 3, 15), next(2024, 3, 11);
        QTest::newRow("guest card, Gelvistro") << "MN1"
                                               << "Gelvistro" << next;
        QTest::newRow("guest card, Nestrova") << "MN1"
                                              << "Nestrova" << today;
        QTest::newRow("guest card, quarnefel") << "MN1"
                                               << "quarnefel" << today;
        QTest::newRow("guest card, Rastomel") << "MN1"
                                              << "Rastomel" << next;
        QTest::newRow("room rack, Gelvistro") << "MN2"
                                              << "Gelvistro" << QDate();
        QTest::newRow("room rack, Yselmora") << "MN2"
                                             << "Yselmora" << today;
        QTest::newRow("room rack, brontevik") << "MN2"
                                              << "brontevik" << today;
        QTest::newRow("refund, pirnello lower case") << "MN23"
                                                     << "pirnello" << QDate();
        QTest::newRow("refund, Pirnello") << "MN74"
                                          << "Pirnello" << today;
    }
    void commandBusinessDate() {
        QFETCH(QString, command);
        QFETCH(QString, hotel);
        QFETCH(QDate, date);
        fx.mf->ThisHotel = hotel;
        // A date far from both 11 and 15 March 2024, so a command that leaves the business date
        // alone can be told from one that sets it to either.
        const QDateTime before(QDate(2000, 1, 1), QTime(0, 0));
        fx.mf->ToDaySystemDate = before;
        FormRecorder forms;  // a wired window (the room rack) is closed unshown
        fx.mf->RunCommand(command);
        QCOMPARE(fx.mf->ToDaySystemDate.date(), date.isValid() ? date : before.date());
    }

    // Tries the guest account twice, first from the button with a wrong password and then through
    // MN36 with the right one. The refusal must show two messages and open nothing.
    void guestAccountAsksForThePassword() {
        fx.addOperator(4, QStringLiteral("منى"), 3, QStringLiteral("4444"));
        FakeWindows fake({"TExitFormNew"});
        MessageRecorder rec;
        FormRecorder forms;
        QString typed = QStringLiteral("0000");
        // The handler captures typed by reference, so changing the string later changes the answer
        // to the next password dialog without a new handler.
        forms.handler = [&](QDialog& w) { return AnswerPassword(w, typed); };
        fx.mf->ThisHotel = QStringLiteral("Rastomel");
        fx.mf->Button(QStringLiteral("btn3"))->click();
        QCOMPARE(rec.texts(), QStringList({"Incorrect Password ! ", "لا يوجد مشغل بهذا الرقم"}));
        QCOMPARE(fake.opened, QStringList());
        typed = QStringLiteral("4444");
        fx.mf->ThisHotel = QStringLiteral("Rastomel");
        fx.mf->RunCommand(QStringLiteral("MN36"));
        QCOMPARE(fake.opened, QStringList{"TExitFormNew"});
        // The folio window works for the main window's session in the name of
        // the operator who confirmed it.
        QCOMPARE(fake.sessions, QList<const Session*>{&fx.mf->session});
        QCOMPARE(fake.confirmed, QStringList{"4"});
        QCOMPARE(fx.mf->NewMainOperatorID, 4);
        // For the same hotel the guest card command moves the date to 11 March; this one must set
        // it to the clock's day.
        QCOMPARE(fx.mf->ToDaySystemDate.date(), QDate(2024, 3, 15));
        // A single row is expected after two attempts, so the refused one must not have been
        // logged.
        QCOMPARE(logRows(), QStringList{"فتح شاشة|قائمة حساب|0|0"});
    }

    void shiftCloseSignsInAgain_data() {
        QTest::addColumn<QString>("closeAccount");
        QTest::addColumn<QStringList>("dialogs");
        QTest::newRow("closed") << "OK" << QStringList{"Tcheck_user"};
        QTest::newRow("left") << "NO" << QStringList();
    }
    void shiftCloseSignsInAgain() {
        QFETCH(QString, closeAccount);
        QFETCH(QStringList, dialogs);
        FakeWindows fake({"TShift_Account"});
        // The real shift window is replaced, so its outcome is set here at the moment it would
        // open; RunCommand then acts on the value when the window is done.
        fake.onOpen = [&](const QString&) { fx.mf->CLOSE_ACCOUNT = closeAccount; };
        FormRecorder forms;
        fx.mf->CLOSE_ACCOUNT = QStringLiteral("OK");  // a previous close leaves no trace
        fx.mf->RunCommand(QStringLiteral("MN62"));
        QCOMPARE(fake.opened, QStringList{"TShift_Account"});
        QCOMPARE(forms.opened, dialogs);
    }

    // The two levels sit on either side of the limit: signing out at level 7 leaves the flag at
    // the 1 set in init, and at level 8 it must read 0.
    void nightAuditorSignOut_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("naf");
        QTest::newRow("level 7") << 7 << 1;
        QTest::newRow("level 8") << 8 << 0;
    }
    void nightAuditorSignOut() {
        QFETCH(int, level);
        QFETCH(int, naf);
        fx.mf->SetComponentEnabled(QStringLiteral("MN66"), true);
        fx.mf->SetComponentEnabled(QStringLiteral("N48"), true);
        fx.mf->OperatorLevel = level;
        fx.mf->RunCommand(QStringLiteral("N48"));
        QCOMPARE(fx.mf->Get_NightAuditor_Status(), naf);
    }

    void receiptAdjustmentCaption() {
        FakeWindows fake({"TAdjust_receipt"});
        fx.mf->SetComponentEnabled(QStringLiteral("MN65"), true);
        fx.mf->RunCommand(QStringLiteral("N129"));
        QCOMPARE(fake.captions, QStringList{"ضبط ارقام ايصالات القبض"});
    }

    void endCommandAsksFirst() {
        MessageRecorder rec;
        // The refusal has to be tried first: after a Yes the program is already marked as
        // terminated, and a No could no longer be shown to leave it running.
        rec.answer(MsgResult::No);
        fx.mf->RunCommand(QStringLiteral("MN9"));
        QVERIFY(!Program::Terminated());
        rec.answer(MsgResult::Yes);
        fx.mf->RunCommand(QStringLiteral("MN9"));
        QVERIFY(Program::Terminated());
        QCOMPARE(logRows(), QStringList());
    }

    void appearanceIsStoredForTheOperator() {
        fx.addOperator(3, QStringLiteral("سالم"), 3, QStringLiteral("1234"));
        fx.mf->session.operatorId = 3;
        fx.mf->Save_Skin(QStringLiteral("/skins/Blue/Ocean.skn"));
        // The path is stored in two parts: the folder with the platform's own separators, and the
        // file name without its extension, so Ocean.skn becomes Ocean. The tab is what fx.sql puts
        // between columns. The query has no condition and relies on operator 3 being the only row
        // in staffd.
        QCOMPARE(fx.sql(QStringLiteral("select SkinDir, Skin from staffd")),
                 QDir::toNativeSeparators(QStringLiteral("/skins/Blue")).toUtf8() + "\tOcean");
    }

    void shortcuts_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("Ctrl+Alt+K") << QKeySequence("Ctrl+Alt+K") << "TQueryxxx";
        QTest::newRow("Ctrl+Alt+U") << QKeySequence("Ctrl+Alt+U") << "TForm1";
        QTest::newRow("Alt+Backspace") << QKeySequence("Alt+Backspace") << "TAdd_AccNo";
        QTest::newRow("Alt+Shift+Backspace") << QKeySequence("Alt+Shift+Backspace") << "TTraceop2";
        QTest::newRow("Ctrl+F5") << QKeySequence("Ctrl+F5") << "TNEW1Preview_Invoice";
        QTest::newRow("F4") << QKeySequence("F4") << "TRecepitForm";
    }
    // Sends real key presses to the shown main window, so the binding of key to command is tested
    // along with the command. Rights are granted and loaded before the key is sent.
    void shortcuts() {
        QFETCH(QKeySequence, key);
        QFETCH(QString, window);
        FakeWindows fake(allWindows());
        fx.grantAll(3, QStringLiteral("سالم"));
        fx.mf->Load_Rights(QStringLiteral("سالم"));
        // The console and the conflicts tool open for level 9 only.
        fx.mf->OperatorLevel = 9;
        fx.mf->show();
        QApplication::setActiveWindow(fx.mf.get());
        // Qt delivers a window's shortcuts only while that window is active, and activation can
        // lag behind show, so the test waits before sending the key.
        QVERIFY(QTest::qWaitForWindowActive(fx.mf.get()));
        QTest::keySequence(fx.mf.get(), key);
        // Comparing the whole list also catches a key that opens its window twice or sets off a
        // second command.
        QCOMPARE(fake.opened, QStringList{window});
    }
};

PMS_TEST_MAIN(DispatchTest)
#include "dispatch_test.moc"
