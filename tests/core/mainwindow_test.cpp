/*
 * Drives the main window's handlers against a test database and checks fields, status panels and
 * stored rows. The init and cleanup slots open and close the shared fixture fx around each test
 * and pin the clock, so expected dates can be constants. A test seeds tables through fx.sql, calls
 * handlers directly instead of waiting for events, and reads the results back. The start tests
 * close the fixture's connection and point the program at a temporary drive tree, where FormCreate
 * looks for its connection file. Recorders answer message boxes and forms, so they must exist
 * before the handler that opens one.
 */
#include <QDir>
#include <QFile>

#include "CoreFixture.h"
#include "TestApp.h"
#include "core/ConnectionFile.h"
#include "core/Tcheck_user.h"
#include "platform/Clock.h"

// The main window's start, activation, business date, services, counters,
// notes list and closing.
class MainWindowTest : public QObject {
    Q_OBJECT
    CoreFixture fx;

    // Clears the table first, so a test that calls this is left with exactly one settings row.
    // Name goes in as raw Windows-1256 bytes, cast to BINARY so the server does not convert them
    // again; activationReadsSettings expects them back as readable Arabic. The hotel text is
    // pasted into the SQL unescaped, so it must not contain a quote.
    void setInfo(const QString& hotel) {
        fx.sql(QStringLiteral("delete from info"));
        fx.sql(QStringLiteral("insert into info (TopHeader, Name, EName, ASub, ESub, Footer, "
                              "ReceiptSn) values ('%1', CAST(CONVERT('فندق' USING cp1256) AS "
                              "BINARY), 'Hotel', 'as', 'es', 'foot', 1)")
                   .arg(hotel));
    }
    // Numbers rooms upward from 101, the occupied ones first: setRooms(1, 2) gives 101 status 1,
    // then 102 and 103 status 0. Existing rows are kept, so the percentages a test expects hold
    // only if it starts from an empty status table.
    void setRooms(int occupied, int vacant) {
        for (int i = 0; i < occupied + vacant; ++i)
            fx.sql(QStringLiteral("insert into status (Room, Status) values ('%1', %2)")
                       .arg(101 + i)
                       .arg(i < occupied ? 1 : 0));
    }

  private slots:
    void init() {
        fx.open();
        Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        Clock::setComputerName(QStringLiteral("DESK-2"));
    }
    // The clock and computer name are set through static calls, not through the fixture, so
    // closing fx does not undo them. Null values are passed here to keep one test's fixed time out
    // of the next.
    void cleanup() {
        fx.close();
        Clock::setFixed(QDateTime());
        Clock::setComputerName(QString());
    }

    // Each row pairs a hotel code with the last posted statement date and the business date that
    // must follow. Three outcomes appear: the pinned clock's day (15/03/2024), the day after the
    // last statement (2024-03-10 gives 11/03/2024), and 30/12/1899 for a code that is not
    // recognised.
    void activationBusinessDate_data() {
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QString>("lastClosed");  // empty: no statement posted
        QTest::addColumn<QString>("date");        // as panel 0 shows it
        QTest::addColumn<int>("dailyRate");
        QTest::newRow("QUARNEFEL mixed case") << "QuarNeFel"
                                              << "2024-03-10"
                                              << "15/03/2024" << 0;
        QTest::newRow("Nestrova") << "Nestrova"
                                  << "2024-03-10"
                                  << "15/03/2024" << 0;
        // Case matters for this code: the same letters in lower case fall through to the
        // unrecognised date, while QuarNeFel and wendROLIS are accepted in mixed case. Folding
        // case for all codes alike would break this row and the one for morvel.
        QTest::newRow("nestrova lower case") << "nestrova"
                                             << "2024-03-10"
                                             << "30/12/1899" << 0;
        QTest::newRow("XKovantis second row wins") << "XKovantis"
                                                   << "2024-03-10"
                                                   << "11/03/2024" << 0;
        // The one row that expects a daily rate of 1. Its lower-case twin below gets neither the
        // rate nor the date.
        QTest::newRow("Morvel") << "Morvel"
                                << "2024-03-10"
                                << "11/03/2024" << 1;
        QTest::newRow("morvel lower case") << "morvel"
                                           << "2024-03-10"
                                           << "30/12/1899" << 0;
        QTest::newRow("Gelvistro") << "Gelvistro"
                                   << "2024-03-10"
                                   << "11/03/2024" << 0;
        // With no statement to count from, the date falls back to the pinned clock's day instead
        // of the unrecognised date.
        QTest::newRow("Gelvistro, nothing posted") << "Gelvistro"
                                                   << ""
                                                   << "15/03/2024" << 0;
        QTest::newRow("wendrolis any case") << "wendROLIS"
                                            << "2024-03-12"
                                            << "13/03/2024" << 0;
        QTest::newRow("unknown code") << "Nowhere"
                                      << "2024-03-10"
                                      << "30/12/1899" << 0;
    }
    void activationBusinessDate() {
        QFETCH(QString, hotel);
        QFETCH(QString, lastClosed);
        QFETCH(QString, date);
        QFETCH(int, dailyRate);
        setInfo(hotel);
        // Two statements are posted and the later one must decide. For 2024-03-10 the answer is
        // 11/03/2024; had the first row been used, it would be 02/01/2024. An empty lastClosed
        // leaves the table without rows.
        if (!lastClosed.isEmpty())
            fx.sql(QStringLiteral("insert into dailystatementnew (XDate) values ('2024-01-01'), "
                                  "('%1')")
                       .arg(lastClosed));
        // The order matters: activation works out the date from the settings, and the session's
        // business date is checked after the timer handler has run too. The timer is called by
        // hand, so the test does not depend on an event loop.
        fx.mf->FormActivate();
        fx.mf->Timer1Timer();
        QCOMPARE(fx.mf->session.businessDate.toString("dd/MM/yyyy"), date);
        QCOMPARE(fx.mf->HotelDailyRate, dailyRate);
        QCOMPARE(fx.mf->ThisHotel, hotel);
    }

    void activationReadsSettings() {
        setInfo(QStringLiteral("Gelvistro"));
        // A leftover value is planted so that the zero expected below proves activation overwrites
        // the fee, not merely that it started at zero.
        fx.mf->GenServiceFees = 3;
        fx.mf->FormActivate();
        QCOMPARE(fx.mf->PrnHotelName, QStringLiteral("فندق"));
        QCOMPARE(fx.mf->PrnHotelEName, QStringLiteral("Hotel"));
        QCOMPARE(fx.mf->PrnHotelFooter, QStringLiteral("foot"));
        QCOMPARE(fx.mf->HotelReceiptNo, 1);
        QCOMPARE(fx.mf->GenPCName, QStringLiteral("DESK-2"));
        QCOMPARE(fx.mf->GenServiceFees, 0.0);
        // Without a settings row the texts read empty and the date stays.
        fx.sql(QStringLiteral("delete from info"));
        // The second activation on the same window shows that the hotel code and receipt number
        // from the first one are cleared, not kept, when the settings row is gone.
        fx.mf->FormActivate();
        QCOMPARE(fx.mf->ThisHotel, QString());
        QCOMPARE(fx.mf->HotelReceiptNo, 0);
        QCOMPARE(fx.mf->ToDaySystemDate.date(), QDate(2024, 3, 15));
    }

    // Each panel text is a count and its share of the counted rooms, to two decimals. With 5
    // occupied and 15 vacant the total is 20, so 5 gives 25.00% and 15 gives 75.00%; 1 of 3 rounds
    // to 33.33% and 2 of 3 to 66.67%. Without rooms the share must read 0.00% instead of dividing
    // by zero.
    void roomCounters_data() {
        QTest::addColumn<int>("occupied");
        QTest::addColumn<int>("vacant");
        QTest::addColumn<QStringList>("panels");  // 0, 3, 6, 9, 12
        QTest::newRow("5 occupied, 15 vacant")
            << 5 << 15
            << QStringList{"0 = 0.00%", "5 = 25.00%", "15 = 75.00%", "0 = 0.00%", "0 = 0.00%"};
        QTest::newRow("no rooms") << 0 << 0
                                  << QStringList{"0 = 0.00%", "0 = 0.00%", "0 = 0.00%", "0 = 0.00%",
                                                 "0 = 0.00%"};
        QTest::newRow("1 of 3") << 1 << 2
                                << QStringList{"0 = 0.00%", "1 = 33.33%", "2 = 66.67%", "0 = 0.00%",
                                               "0 = 0.00%"};
    }
    void roomCounters() {
        QFETCH(int, occupied);
        QFETCH(int, vacant);
        QFETCH(QStringList, panels);
        setRooms(occupied, vacant);
        // Reserved and blocked rooms are not counted.
        fx.sql(QStringLiteral("insert into status (Room, Status) values ('900', 4), ('901', 5)"));
        // The two extra rooms must stay out of the total as well as out of the panels: counted in,
        // 5 occupied would be 5 of 22, or 22.73%, not 25.00%. In the row without rooms the table
        // therefore still holds two records while the total is zero.
        Refresh_Room_Counters();
        QStringList shown;
        for (int p : {0, 3, 6, 9, 12}) shown << fx.mf->SB2->Panel(p);
        QCOMPARE(shown, panels);
    }

    void roomStatusChange() {
        setRooms(0, 1);
        fx.mf->XChange_Room_Status(QStringLiteral("101"), 2);
        // The description is compared as hex because it is stored as Windows-1256 bytes. MySQL's
        // HEX writes capitals and Qt's toHex small letters, hence toUpper. The query needs no room
        // filter, as there is one room.
        QCOMPARE(fx.sql(QStringLiteral("select Status, HEX(Description) from status")),
                 QByteArray("2\t") + db::toAnsi(QStringLiteral("تحت التجهيز")).toHex().toUpper());
        fx.mf->XChange_Room_Status(QStringLiteral("101"), 5);
        // Status 5 has no description, so the text left by status 2 must be wiped. The comparison
        // inside the select yields 1 when the column is empty.
        QCOMPARE(fx.sql(QStringLiteral("select Status, Description = '' from status")),
                 QByteArray("5\t1"));
        // A room number that is not a number must raise an error instead of being passed over
        // silently.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 fx.mf->XChange_Room_Status(QStringLiteral("10a"), 1));
    }

    // The shift number is padded with zeros to six digits, so 41 reads 000041, and an empty table
    // gives 000000. The master number is valid as soon as tenantd holds it as a RoomNo; it is
    // checked before and after the insert so that a constant answer would fail.
    void shiftAndMasterLookups() {
        QCOMPARE(fx.mf->Get_ShiftNo(), QStringLiteral("000000"));
        fx.sql(QStringLiteral("insert into shifts (ShiftNo) values (7), (41)"));
        QCOMPARE(fx.mf->Get_ShiftNo(), QStringLiteral("000041"));
        QVERIFY(!fx.mf->Is_Valid_MasterNo(QStringLiteral("7001")));
        fx.sql(QStringLiteral("insert into tenantd (RoomNo) values ('7001')"));
        QVERIFY(fx.mf->Is_Valid_MasterNo(QStringLiteral("7001")));
    }

    // The flag lives in a table row, which is seeded first; the setters are then checked through
    // the reader, in both directions.
    void nightAuditFlag() {
        fx.sql(QStringLiteral("insert into naflag (NAF) values (0)"));
        fx.mf->NightAuditor_On();
        QCOMPARE(fx.mf->Get_NightAuditor_Status(), 1);
        fx.mf->NightAuditor_Off();
        QCOMPARE(fx.mf->Get_NightAuditor_Status(), 0);
    }

    // Five columns are joined by single blanks and empty ones are not skipped, so an all-empty
    // reminder still gives an item made of four blanks.
    void notesList() {
        fx.sql(
            QStringLiteral("insert into reminder (Room, Lodger, NoteFrom, Notes1, Notes2) "
                           "values ('101', 'Ali', 'desk', 'late', 'taxi'), ('', '', '', '', '')"));
        fx.mf->Load_Notes_From_Reminder_Table();
        QCOMPARE(fx.mf->ListBox1->count(), 2);
        QCOMPARE(fx.mf->ListBox1->item(0)->text(), QStringLiteral("101 Ali desk late taxi"));
        QCOMPARE(fx.mf->ListBox1->item(1)->text(), QStringLiteral("    "));
    }

    // Each answer is queued before close, since the question is asked inside that call. No must
    // leave the window open, nothing logged and the program running; Yes logs one row and ends the
    // program.
    void closeQuestion() {
        fx.mf->session.operatorName = QStringLiteral("سالم");
        MessageRecorder rec;
        rec.answer(MsgResult::No);
        QVERIFY(!fx.mf->close());
        QCOMPARE(fx.count(QStringLiteral("traceop")), 0);
        QVERIFY(!Program::Terminated());
        rec.answer(MsgResult::Yes);
        QVERIFY(fx.mf->close());
        QCOMPARE(
            rec.texts(),
            QStringList(2, QStringLiteral("هل ترغب في إنهاء عمل Quorvintale للخدمات الفندقية")));
        QCOMPARE(rec.records.first().icon, MsgIcon::Warning);
        QCOMPARE(fx.sql(QStringLiteral("select RoomNo, PF from traceop")), QByteArray("0\t0"));
        QVERIFY(Program::Terminated());
    }

    // ---- start

    void connectionFile_data() {
        // Lines count by position: server, user, temporary table suffix, three that these checks
        // do not look at, database, port. In the full sample the seventh line gives hot2 and the
        // eighth, trimmed, 3307; the ninth is ignored. A file that stops after two lines falls
        // back to hotel and 3306.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QString>("database");
        QTest::addColumn<int>("port");
        QTest::newRow("two lines") << QByteArray("srv\nusr\n") << ""
                                   << "hotel" << 3306;
        QTest::newRow("full, CRLF")
            << QByteArray("srv\r\nusr\r\nTmp1\r\na\r\nb\r\nc\r\nhot2\r\n 3307 \r\nx\r\n") << "Tmp1"
            << "hot2" << 3307;
    }
    void connectionFile() {
        QFETCH(QByteArray, content);
        QFETCH(QString, temp);
        QFETCH(QString, database);
        QFETCH(int, port);
        QTemporaryDir drives;
        // The variable makes a directory play the part of the drives, with C: mapped to its C
        // folder, while Locate still answers with a Windows path. It outlives the test but the
        // temporary directory does not, so a test that looks for the file sets its own.
        qputenv("QUORVINTALE_DRIVES", drives.path().toLocal8Bit());
        QDir().mkpath(drives.path() + "/C/Hotel");
        QFile f(drives.path() + "/C/quorvintaleIP.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        QCOMPARE(ConnectionFile::Locate(), QStringLiteral("C:\\quorvintaleIP.txt"));
        const ConnectionFile cf = ConnectionFile::Read(ConnectionFile::Locate());
        QCOMPARE(cf.Server(), QStringLiteral("srv"));
        QCOMPARE(cf.User(), QStringLiteral("usr"));
        QCOMPARE(cf.TempTable(), temp);
        QCOMPARE(cf.Database(), database);
        QCOMPARE(cf.Port(), port);
    }

    // A missing port line gives the default 3306, but a line that is present and blank is an
    // error. Index 7 is the eighth line.
    void portOfBlanksIsAnError() {
        ConnectionFile cf;
        cf.Lines = QStringList(8, QString());
        cf.Lines[7] = QStringLiteral("   ");
        QVERIFY_THROWS_EXCEPTION(std::exception, cf.Port());
    }

    void startWithoutConnectionFile() {
        QTemporaryDir drives;
        qputenv("QUORVINTALE_DRIVES", drives.path().toLocal8Bit());
        // The fixture's connection is closed first; otherwise the Connected check below would see
        // that one and say nothing about FormCreate.
        fx.mf->MyConnection1.Close();
        MessageRecorder rec;
        FormRecorder forms;
        fx.mf->FormCreate();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("quorvintaleIP File does not exist")});
        QVERIFY(rec.records.first().plain);
        QVERIFY(Program::Terminated());
        QVERIFY(!fx.mf->MyConnection1.Connected());
        QCOMPARE(forms.opened, QStringList());
    }

    void startSignsInAndFillsTheWindow() {
        QTemporaryDir drives;
        qputenv("QUORVINTALE_DRIVES", drives.path().toLocal8Bit());
        QDir().mkpath(drives.path() + "/C/Hotel");
        QFile f(drives.path() + "/C/Hotel/quorvintaleIP.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The three empty lines keep the database name in seventh place. No eighth line follows,
        // so the port is the default.
        f.write("localhost\nroot\nTmp1\n\n\n\n" + fx.dbName.toLatin1() + "\n");
        f.close();
        QFile other(drives.path() + "/C/quorvintaleIP.txt");  // not used: C:\Hotel comes first
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("elsewhere\nnobody\n");
        other.close();
        setInfo(QStringLiteral("Gelvistro"));
        setRooms(5, 15);
        fx.addOperator(3, QStringLiteral("سالم"), 3, QStringLiteral("1234"));
        fx.grantAll(3, QStringLiteral("سالم"));
        fx.sql(QStringLiteral("insert into reminder (Room, Lodger) values ('101', 'Ali')"));
        fx.mf->MyConnection1.Close();

        QString versionShown;
        FormRecorder forms;
        // Runs inside FormCreate, at the point where the sign-in form would wait for the user. The
        // version is read before FormActivate, which shows that it is filled in before the form
        // opens. CB3Exit has to follow the typed ID, as it picks the operator whose password is
        // then checked. The cast relies on the sign-in being the one form opened, which is
        // confirmed afterwards.
        forms.handler = [&](QDialog& w) {
            auto& d = static_cast<Tcheck_user&>(w);
            versionShown = d.sLabel3->text();
            d.FormActivate();
            d.CB3->setEditText(QStringLiteral("3"));
            d.CB3Exit();
            d.Edit2->setText(QStringLiteral("1234"));
            d.SpeedButton1Click();
            return d.result();
        };
        MessageRecorder rec;
        fx.mf->FormCreate();
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(forms.opened, QStringList{"Tcheck_user"});
        QCOMPARE(fx.mf->windowTitle(), QStringLiteral("root@localhost"));
        // Master is put in front of the third line of the file, Tmp1.
        QCOMPARE(fx.mf->TempSplitFileName, QStringLiteral("MasterTmp1"));
        QCOMPARE(fx.mf->GenDataBase, fx.dbName);
        QCOMPARE(fx.mf->ThisHotel, QStringLiteral("Gelvistro"));
        QCOMPARE(fx.mf->Label2->text(), QStringLiteral("1.0.0"));
        QCOMPARE(versionShown, QStringLiteral("1.0.0"));
        QCOMPARE(fx.mf->session.operatorName, QStringLiteral("سالم"));
        // Starting alone does not set the business date; it stays at the unset value until the
        // window is activated.
        QCOMPARE(fx.mf->session.businessDate.toString("dd/MM/yyyy"), QStringLiteral("30/12/1899"));
        QCOMPARE(fx.mf->SB2->Panel(3), QStringLiteral("5 = 25.00%"));
        QCOMPARE(fx.mf->ListBox1->count(), 1);
        QVERIFY(fx.mf->ComponentEnabled(QStringLiteral("MN22")));
        QVERIFY(fx.mf->Timer1->isActive() && fx.mf->Timer2->isActive());
        // QTimer counts in milliseconds, so this is ten minutes.
        QCOMPARE(fx.mf->Timer2->interval(), 600000);
        // The first activation then sets the business date.
        fx.mf->FormActivate();
        QCOMPARE(fx.mf->ToDaySystemDate.date(), QDate(2024, 3, 15));
    }

    // Leaving the sign-in must stop FormCreate, not just close the form. The room panel is the
    // witness: it is filled after a successful sign-in and must still be empty here.
    void startEndsWhenSignInExits() {
        QTemporaryDir drives;
        qputenv("QUORVINTALE_DRIVES", drives.path().toLocal8Bit());
        QDir().mkpath(drives.path() + "/C/Hotel");
        QFile f(drives.path() + "/C/Hotel/quorvintaleIP.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("localhost\nroot\n\n\n\n\n" + fx.dbName.toLatin1() + "\n");
        f.close();
        fx.mf->MyConnection1.Close();
        FormRecorder forms;
        forms.handler = [](QDialog& w) {
            static_cast<Tcheck_user&>(w).Exit1Click();
            return w.result();
        };
        fx.mf->FormCreate();
        QVERIFY(Program::Terminated());
        QCOMPARE(fx.mf->SB2->Panel(3), QString());  // nothing after the sign-in ran
    }

    // Server and user are those of the working start; the seventh line names a database that does
    // not exist. The connection error must leave FormCreate as an exception, before the sign-in
    // form opens.
    void startFailsOnABadServer() {
        QTemporaryDir drives;
        qputenv("QUORVINTALE_DRIVES", drives.path().toLocal8Bit());
        QDir().mkpath(drives.path() + "/C/Hotel");
        QFile f(drives.path() + "/C/Hotel/quorvintaleIP.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("localhost\nroot\n\n\n\n\nno_such_database_here\n");
        f.close();
        fx.mf->MyConnection1.Close();
        FormRecorder forms;
        QVERIFY_THROWS_EXCEPTION(db::Error, fx.mf->FormCreate());
        QCOMPARE(forms.opened, QStringList());
    }
};

// The class has Q_OBJECT inside a .cpp file, so the generated moc source must be included after
// its definition or the slots will not link.
PMS_TEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
