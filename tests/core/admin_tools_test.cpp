/*
 * Drives the level 9 tools and the data repair window by calling their slots directly, then checks
 * both the grid they show and the rows left in a real database. Each test, and each data row of a
 * test, gets its own database and main window from the fixture, with the clock and the working day
 * fixed one day apart. Rows are put in through a separate client process, while the windows read
 * and write through the main window's connection. A recorder stands in for message boxes, so the
 * order and the wording of the questions are checked too.
 */
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QUuid>

#include "CoreFixture.h"
#include "RowCheck.h"
#include "TestApp.h"
#include "core/DataRepair.h"
#include "core/TForm1.h"
#include "core/TQueryxxx.h"
#include "core/TUtility.h"
#include "core/Txdatabase.h"
#include "kit/EditableGrid.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"

// The conflicts tool, the SQL console, the working-database change and the
// data repair tool against a real database.
class AdminToolsTest : public QObject {
    Q_OBJECT
    CoreFixture fx;

    // This helper and the next stand above the private slots on purpose: Qt Test runs each private
    // slot as a test, save init, cleanup and the _data functions. The query goes over the window's
    // own connection, so it also sees which schema that connection is on, which databaseChange
    // relies on.
    QStringList rows(const QString& sql) { return TestDb::rows(fx.mf->MyConnection1, sql); }
    void line(int sn, const QString& day, const QString& time, int servCode, int checkedOut,
              const QString& room = "101", int pf = 7) {
        // QString::arg fills the lowest number left, so the chain below follows the numbers %1 to
        // %7 and not the order of the columns; a new argument needs the next number and the
        // matching place in the chain. Invoice 8, document 30 and debit 10 are the same for every
        // line: the two-folio test needs that sharing, and the company receipt test needs document
        // 30 to meet its movement '0000030'.
        fx.sql(QStringLiteral("insert into newdaily (Sn, PF, Invoce_No, Room, ServCode, XDate, "
                              "XTime, CheckedOut, DocNo, Debit, Credit) values (%1, %7, 8, '%6', "
                              "%4, '%2', '%3', %5, 30, 10, 0)")
                   .arg(sn)
                   .arg(day, time)
                   .arg(servCode)
                   .arg(checkedOut)
                   .arg(room)
                   .arg(pf));
    }

  private slots:
    // Qt Test calls this before each data row as well, so a row starts with empty tables and
    // cannot lean on what an earlier row wrote.
    void init() {
        fx.open();
        // The clock says 2 May and the working day set below is 1 May. They differ so a test can
        // tell which one a window used: the rent erase starts on 1 May, while the before-image is
        // stamped 2024-05-02 09:30:15.
        Clock::setFixed(QDateTime(QDate(2024, 5, 2), QTime(9, 30, 15)));
        fx.mf->GenPCName = QStringLiteral("DESK-1");
        // This name is expected again in the Operator column of the before-images.
        fx.mf->session.operatorName = QStringLiteral("مدير");
        fx.mf->ToDaySystemDate = QDateTime(QDate(2024, 5, 1), QTime());
        fx.sql(QStringLiteral("insert into naflag (NAF) values (0)"));
    }
    // Runs after a failed check too, as Qt Test calls it in either case. The clock is set through
    // a static call and not through the fixture, so closing the main window alone would leave the
    // fixed time in place.
    void cleanup() {
        fx.close();
        Clock::setFixed(QDateTime());
    }

    // The conflicts tool and the console open for level 9 only.
    void toolsOpenForLevel9Only_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("conflicts, 9") << "N21" << 9 << QStringList{"TForm1"};
        QTest::newRow("conflicts, 8") << "N21" << 8 << QStringList();
        QTest::newRow("console, 9") << "Fill1" << 9 << QStringList{"TQueryxxx"};
        QTest::newRow("console, 0") << "Fill1" << 0 << QStringList();
    }
    void toolsOpenForLevel9Only() {
        QFETCH(QString, command);
        QFETCH(int, level);
        QFETCH(QStringList, opened);
        FakeWindows fake({"TForm1", "TQueryxxx"});
        fx.mf->OperatorLevel = level;
        fx.mf->RunCommand(command);
        QCOMPARE(fake.opened, opened);
    }

    // The rent erase takes both ends of its time window; lines marked deleted,
    // other services and other days stay.
    void eraseRentLines_data() {
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QTime>("to");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("14:00 to 15:00")
            << QTime(14, 0) << QTime(15, 0) << QStringList{"1", "4", "5", "6", "7"};
        // A window turned round holds no time at all, so the seven lines stay. The question and
        // the "ok" still appear, as the test expects the same two messages for both rows.
        QTest::newRow("from after to")
            << QTime(15, 0) << QTime(14, 0) << QStringList{"1", "2", "3", "4", "5", "6", "7"};
    }
    void eraseRentLines() {
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        QFETCH(QStringList, left);
        line(1, "2024-05-01", "13:59:59", 1, 0);
        line(2, "2024-05-01", "14:00:00", 1, 0);
        line(3, "2024-05-01", "15:00:00", 1, 1);
        line(4, "2024-05-01", "15:00:01", 1, 0);
        line(5, "2024-05-01", "14:30:00", 1, 2);
        line(6, "2024-05-01", "14:30:00", 5, 0);
        line(7, "2024-04-30", "14:30:00", 1, 0);
        MessageRecorder msgs;
        TForm1 w(fx.mf->session, fx.mf.get());
        // The defaults come from here, so it has to run before the times are set; the checks below
        // pin them to the working day, not the clock's day, and to 14:00.
        w.FormActivate();
        QCOMPARE(w.DateTimePicker1->date(), QDate(2024, 5, 1));
        QCOMPARE(w.DTP22->time(), QTime(14, 0));
        w.DTP22->setTime(from);
        w.DTP33->setTime(to);
        w.Button1Click();
        QCOMPARE(msgs.texts(), QStringList({"هل انت متأكد", "ok"}));
        QCOMPARE(rows("select Sn from newdaily order by Sn"), left);
    }

    // The purge removes closed and deleted lines before the day, and those
    // without a date (a zero date the upgrade made NULL, older than any day
    // as the zero date was); open lines of any day, or none, stay. Answered
    // No, nothing goes.
    void purgeKeepsOpenLines() {
        line(1, "2024-04-30", "10:00:00", 5, 0);
        line(2, "2024-04-30", "10:00:00", 5, 1);
        line(3, "2024-04-30", "10:00:00", 5, 2);
        line(4, "2024-05-01", "10:00:00", 5, 1);
        line(5, "2024-04-30", "10:00:00", 5, 1);
        line(6, "2024-04-30", "10:00:00", 5, 0);
        fx.sql("update newdaily set XDate = NULL where Sn in (5, 6)");
        MessageRecorder msgs;
        TForm1 w(fx.mf->session, fx.mf.get());
        w.FormActivate();
        // The answer serves one question. The first click is refused and leaves the six lines; the
        // second click has no answer queued and goes through.
        msgs.answer(MsgResult::No);
        w.Button2Click();
        QCOMPARE(fx.count("newdaily"), 6);
        w.Button2Click();
        QCOMPARE(rows("select Sn from newdaily order by Sn"), QStringList({"1", "4", "6"}));
    }

    // Room 101 is entered twice as occupied, so its GStatus adds up to 2 while the other rooms
    // give 0 and 1. Of the four lines, the first is the one to be found: the second has room
    // 99999, the third has folio 4, and the fourth is of the day before.
    void roomsAndLinesWithoutFolio() {
        fx.sql(
            QStringLiteral("insert into tenantd (RoomNo, PF, GStatus) values ('101', 1, 1), "
                           "('101', 1, 1), ('102', 2, 0), ('103', 3, 1)"));
        line(1, "2024-05-01", "10:00:00", 5, 0, "101", 0);
        line(2, "2024-05-01", "10:00:00", 5, 0, "99999", 0);
        line(3, "2024-05-01", "10:00:00", 5, 0, "102", 4);
        line(4, "2024-04-30", "10:00:00", 5, 0, "102", 0);
        TForm1 w(fx.mf->session, fx.mf.get());
        w.BitBtn1Click();
        QCOMPARE(rows("select RoomNo, Sum(GStatus) from tenantd group by RoomNo order by RoomNo"),
                 QStringList({"101|2", "102|0", "103|1"}));
        // Four tenantd rows make three rooms, so a count of 3 shows that the list has one row for
        // each room and keeps room 102, whose sum is 0.
        QCOMPARE(w.RoomsModel->rowCount(), 3);
        w.BitBtn3Click();
        QCOMPARE(w.LinesModel->rowCount(), 1);
        QCOMPARE(w.LinesModel->text(0, "Sn"), QStringLiteral("1"));
    }

    // The console runs what it is given; rows of one table with their key
    // can be edited.
    void consoleRunsAndShows() {
        line(1, "2024-05-01", "10:00:00", 5, 0);
        MessageRecorder msgs;
        TQueryxxx w(fx.mf->session, fx.mf.get());
        // A statement that returns no rows is answered with "Ok"; its effect is read back from the
        // table, not taken from the message.
        w.Memo1->setPlainText("update newdaily set ServCode=6");
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList{"Ok"});
        QCOMPARE(rows("select ServCode from newdaily"), QStringList{"6"});
        w.Memo1->setPlainText("select Sn, Room from newdaily");
        w.B1Click();
        // Sn, the key, is among the columns, so the result comes in the editable model. Column 1
        // is Room. The new value is set in the model first and sent to the database by writeRow.
        QVERIFY(w.Model);
        QCOMPARE(w.Model->rowCount(), 1);
        QVERIFY(w.Model->setData(w.Model->index(0, 1), "202", Qt::EditRole));
        QVERIFY(w.Model->writeRow(0));
        QCOMPARE(rows("select Room from newdaily"), QStringList{"202"});
        // A count has no key by which a row could be written back, so the result goes to
        // ReadModel. Model must be null again by then, or the grid of the former select would
        // still count as editable.
        w.Memo1->setPlainText("select count(*) from newdaily");
        w.B1Click();
        QVERIFY(!w.Model);
        QCOMPARE(w.ReadModel->rowCount(), 1);
    }

    // Only "hot" schemas are offered; the one in use is refused; a failed
    // switch leaves the connection where it was.
    void databaseChange() {
        // Ten hex digits of a fresh UUID keep the schema names apart from those of another run on
        // the same server. Two names begin with "hot" and the third does not, which gives the list
        // something to leave out.
        const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(10);
        const QString a = "hotqa" + tag, b = "hotqb" + tag, x = "xqa" + tag;
        for (const QString& s : {a, b, x}) fx.sql("create database " + s);
        // Done before the window is built, so that it opens with schema a as the one in use and
        // shows it in E1.
        fx.mf->MyConnection1.ChangeDatabase(a);
        MessageRecorder msgs;
        {
            Txdatabase w(fx.mf->session, *fx.mf, fx.mf.get());
            QStringList offered;
            for (int i = 0; i < w.CB1->count(); ++i) offered << w.CB1->itemText(i);
            QVERIFY(offered.contains(a) && offered.contains(b) && !offered.contains(x));
            // The server may hold schemas of other tests, so the list is checked by prefix and by
            // the three names made here, not by its length.
            for (const QString& s : offered) QVERIFY(s.startsWith("hot"));
            QCOMPARE(w.E1->text(), a);

            w.CB1->setCurrentIndex(w.CB1->findText(a));
            w.B1Click();
            QCOMPARE(msgs.texts(), QStringList{"قمت باختيار نفس قاعدة البيانات"});

            msgs.clear();
            w.CB1->setCurrentIndex(w.CB1->findText(b));
            w.B1Click();
            // After a switch the message, the main window's title, E1 and the connection itself
            // must agree; database() asks the server which schema is really in use.
            QCOMPARE(msgs.texts(), QStringList{"\r\nتم الانتقال الى قاعدة البيانات \n\r     " + b});
            QCOMPARE(fx.mf->windowTitle(), b);
            QCOMPARE(w.E1->text(), b);
            QCOMPARE(rows("select database()"), QStringList{b});

            // This name is put into the list by hand and no such schema is created, so the switch
            // fails on the server. The error leaves B1Click as an exception, and the connection
            // must still answer b, not a or nothing.
            w.CB1->addItem("hotgone" + tag);
            w.CB1->setCurrentIndex(w.CB1->count() - 1);
            QVERIFY_THROWS_EXCEPTION(db::Error, w.B1Click());
            QCOMPARE(rows("select database()"), QStringList{b});
        }
        // The connection goes back to the fixture's database before the drop, since dropping the
        // schema in use would leave it with none selected.
        fx.mf->MyConnection1.ChangeDatabase(fx.dbName);
        for (const QString& s : {a, b, x}) fx.sql("drop database " + s);
    }

    // Typed filter values are bound; a value that fits no filter shows the
    // error box and an empty grid.
    void repairFilters_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("refused");
        // For the next rows, table is the position in the window's list (0 NewDaily, 3 Status),
        // shown is the rows in the grid, and refused means one message box. The two lines have
        // folios 7 and 9, so folio 7 shows one row.
        QTest::newRow("folio") << 0 << "RG2"
                               << "7" << 1 << false;
        QTest::newRow("room of NewDaily") << 0 << "RG3"
                                          << "101" << 1 << false;
        // With no filter button the typed 7 is ignored and both lines are listed.
        QTest::newRow("no filter chosen") << 0 << ""
                                          << "7" << 2 << false;
        // The folio has to be a number, so this text is refused as a whole and not cut to its
        // leading 7.
        QTest::newRow("injection in the folio") << 0 << "RG2"
                                                << "7 or 1=1" << 0 << true;
        // A room is text, so the quotes are part of the value looked for. No room has that name:
        // the grid is empty, but nothing is refused.
        QTest::newRow("injection in the room") << 0 << "RG3"
                                               << "1' or '1'='1" << 0 << false;
        // Status does hold a row for room 101, yet the room filter is not offered for that table,
        // so the result is a message and no rows.
        QTest::newRow("room filter on Status") << 3 << "RG3"
                                               << "101" << 0 << true;
    }
    void repairFilters() {
        QFETCH(int, table);
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(int, shown);
        QFETCH(bool, refused);
        line(1, "2024-05-01", "10:00:00", 5, 0, "101", 7);
        line(2, "2024-05-01", "10:00:00", 5, 0, "102", 9);
        fx.sql("insert into status (Room, Status) values ('101', 1)");
        MessageRecorder msgs;
        TUtility w(fx.mf->session, fx.mf.get());
        w.CB111->setCurrentIndex(table);
        // An empty name gives null and no button is touched, which leaves the window in the state
        // it opens in.
        QRadioButton* chosen = button == "RG1"   ? w.RG1
                               : button == "RG2" ? w.RG2
                               : button == "RG3" ? w.RG3
                               : button == "RG4" ? w.RG4
                                                 : nullptr;
        if (chosen) chosen->setChecked(true);
        w.Edit1->setText(typed);
        w.B1Click();
        // A refused filter may leave no model at all, and that counts as 0 rows here.
        QCOMPARE(w.Model ? w.Model->rowCount() : 0, shown);
        QCOMPARE(msgs.records.size(), refused ? 1 : 0);
        QCOMPARE(fx.count("newdaily"), 2);
    }

    // "تعديل" only confirms, and only over a list that shows rows.
    void editButtonConfirms_data() {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("a row shown") << "101" << QStringList{"تمت عملية التعديل"};
        QTest::newRow("no row shown") << "102" << QStringList{};
    }
    void editButtonConfirms() {
        QFETCH(QString, room);
        line(1, "2024-05-01", "10:00:00", 5, 0);
        MessageRecorder msgs;
        TUtility w(fx.mf->session, fx.mf.get());
        // Pressed before any list was loaded, so the slot must cope with a window that has no rows
        // yet and stay silent.
        w.B2Click();
        QCOMPARE(msgs.texts(), QStringList{});
        w.CB111->setCurrentIndex(0);
        w.RG3->setChecked(true);
        w.Edit1->setText(room);
        w.B1Click();
        w.B2Click();
        QTEST(msgs.texts(), "messages");
        // The confirmation stands for no write: room and debit are as inserted. The column has
        // three decimals, so 10 reads back as 10.000.
        QCOMPARE(rows("select Room, Debit from newdaily"), QStringList{"101|10.000"});
    }

    // The company receipt's delete: its movement, the receipt mark and the
    // line go together with the before-image, or nothing goes.
    void companyReceiptDelete() {
        // Code 52 with room 99999 makes this a company receipt. Its document 30 corresponds to the
        // movement's '0000030', the same number padded to seven digits.
        line(1, "2024-05-01", "10:00:00", 52, 0, "99999", 7);
        fx.sql("insert into movement (AgencyID, DocNo, Credit) values (3, '0000030', 10)");
        MessageRecorder msgs;
        TUtility w(fx.mf->session, fx.mf.get());
        w.CB111->setCurrentIndex(0);
        w.B1Click();
        w.DBGrid1->setCurrentIndex(w.Model->index(0, 0));

        // Taking the table away makes the delete fail at whatever step first needs it. The
        // movement, the log and the line must then count 1, 0 and 1 as before; a movement removed
        // on its own would leave the company's account without its receipt.
        fx.sql("rename table newdaily to NewDaily_away");
        QVERIFY_THROWS_EXCEPTION(db::Error, w.B3Click());
        fx.sql("rename table NewDaily_away to newdaily");
        QCOMPARE(fx.count("movement"), 1);
        QCOMPARE(fx.count("list"), 0);
        QCOMPARE(fx.count("newdaily"), 1);

        // The failed attempt may have recorded its own question, so the list is emptied to see the
        // messages of the second click alone. The chosen row is still current from before.
        msgs.clear();
        w.B3Click();
        QCOMPARE(msgs.texts(), QStringList({"هل ترغب في حذف هذا السجل",
                                            "تم الغاء هذا الايصال من الحسابات الجارية "}));
        QCOMPARE(fx.count("movement"), 0);
        QCOMPARE(fx.count("newdaily"), 0);
        const QVariantMap image = readRow(fx.mf->MyConnection1, "select * from list");
        QCOMPARE(image.value("Operation").toString(), QStringLiteral("Delete"));
        QCOMPARE(image.value("TableNam").toString(), QStringLiteral("NewDaily"));
        QCOMPARE(image.value("Operator").toString(), QStringLiteral("مدير"));
        // The F fields count the table's columns from 0, so F0 is Sn and F3 the fourth column,
        // Room.
        QCOMPARE(image.value("F0").toString(), QStringLiteral("1"));
        QCOMPARE(image.value("F3").toString(), QStringLiteral("99999"));
    }

    // Older data: two folios whose lines carry the same invoice and document
    // number on the same day. Deleting a line of one marks that folio's
    // receipt line deleted and touches nothing of the other folio.
    void deleteWhereTwoFoliosShareInvoiceAndDocument_data() {
        QTest::addColumn<int>("chosen");   // Sn of the line deleted
        QTest::addColumn<int>("receipt");  // Sn of its folio's receipt line
        QTest::newRow("first folio's service") << 1 << 2;
        QTest::newRow("second folio's service") << 3 << 4;
    }
    void deleteWhereTwoFoliosShareInvoiceAndDocument() {
        QFETCH(int, chosen);
        QFETCH(int, receipt);
        line(1, "2024-05-01", "10:00:00", 5, 0, "101", 7);
        line(2, "2024-05-01", "10:05:00", 52, 0, "101", 7);
        line(3, "2024-05-01", "11:00:00", 5, 0, "102", 9);
        line(4, "2024-05-01", "11:05:00", 52, 0, "102", 9);
        // The same folio's receipt of another day stays as it is.
        line(5, "2024-04-30", "11:05:00", 52, 0, "101", 7);
        line(6, "2024-04-30", "11:05:00", 52, 0, "102", 9);
        const QString others =
            QStringLiteral("select * from newdaily where Sn not in (%1, %2) order by Sn")
                .arg(chosen)
                .arg(receipt);
        // Taken before the delete and compared whole afterwards, so a change in any column of the
        // other four lines would show, not just a missing line.
        const QStringList untouched = rows(others);
        QVariantMap marked =
            readRow(fx.mf->MyConnection1,
                    QStringLiteral("select * from newdaily where Sn=%1").arg(receipt));
        // The receipt line is expected with its one changed column: it stays in the table marked
        // 2, the value the erase and purge tests use for deleted lines.
        marked["CheckedOut"] = QStringLiteral("2");

        MessageRecorder msgs;
        TUtility w(fx.mf->session, fx.mf.get());
        w.CB111->setCurrentIndex(0);
        w.B1Click();
        int row = -1;
        // The grid's order is not assumed; the row is found by its Sn, with the column name
        // compared without regard to case.
        for (int r = 0; r < w.Model->rowCount(); ++r)
            for (auto [k, v] : w.Model->oldValues(r).asKeyValueRange())
                if (k.compare("Sn", Qt::CaseInsensitive) == 0 && v.toInt() == chosen) row = r;
        QVERIFY(row >= 0);
        w.DBGrid1->setCurrentIndex(w.Model->index(row, 0));
        w.B3Click();
        QCOMPARE(msgs.texts(), QStringList{"هل ترغب في حذف هذا السجل"});

        QCOMPARE(rows(QStringLiteral("select Sn from newdaily where Sn=%1").arg(chosen)),
                 QStringList());
        compareRow(readRow(fx.mf->MyConnection1,
                           QStringLiteral("select * from newdaily where Sn=%1").arg(receipt)),
                   marked);
        QCOMPARE(rows(others), untouched);
        // One before-image, that of the line removed; marking the receipt adds none.
        QCOMPARE(fx.count("list"), 1);
    }

    // The before-image names its table as the log's older rows do ("NewDaily",
    // "MOVEMENT"), whatever the letter case of the table itself, so a reader
    // searches the log by one spelling; the whole row, each field of the
    // changed row in the table's column order.
    void repairLogNamesTablesAsItsOlderRows_data() {
        QTest::addColumn<int>("table");  // list entry; -1 the company movements' button
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("logged");
        auto add = [](const char* name, int table, const char* action, const char* operation,
                      const char* logged) {
            QTest::newRow(name) << table << QString(action) << QString(operation)
                                << QString(logged);
        };
        add("room services, delete button", 0, "delete", "Delete", "NewDaily");
        add("room services, an edit", 0, "edit", "Before Modify", "NewDaily");
        // The -2 here stands for Button1, which lists the deleted lines, as -1 stands for BitBtn3;
        // neither is a place in the list.
        add("deleted lines, an edit", -2, "edit", "Before Modify", "NewDaily");
        add("company movements' button, an edit", -1, "edit", "Before Modify", "MOVEMENT");
        add("company movements, Ctrl+Delete", 2, "ctrl delete", "Delete", "MOVEMENT");
        add("guests, an edit", 1, "edit", "Before Modify", "TenantD");
        add("departed guests' services, an edit", 5, "edit", "Before Modify", "TransNewDaily");
        add("parties, an edit", 6, "edit", "Before Modify", "Agency_Info");
        add("guest archive, Ctrl+Delete", 15, "ctrl delete", "Delete", "Personinfo");
    }
    void repairLogNamesTablesAsItsOlderRows() {
        QFETCH(int, table);
        QFETCH(QString, action);
        QFETCH(QString, operation);
        QFETCH(QString, logged);
        // CheckedOut is 2 so that the deleted lines' button finds this line too, while the plain
        // NewDaily entry lists it just the same.
        line(1, "2024-05-01", "10:00:00", 5, 2, "101", 7);
        fx.sql("insert into movement (AgencyID, DocNo, Credit) values (3, '0000030', 10)");
        fx.sql("insert into tenantd (ID, TenantN, RoomNo, PF) values (4, 'Salem', '101', 7)");
        fx.sql(
            "insert into transnewdaily (Sn, PF, Room, ServCode, XDate, Debit) values (3, 6, "
            "'102', 5, '2024-04-20', 20)");
        fx.sql("insert into agency_info (ID, Agency) values (5, 'Tours')");
        fx.sql("insert into personinfo (TenantN, NationID) values ('Salem', 2)");
        MessageRecorder msgs;
        TUtility w(fx.mf->session, fx.mf.get());
        // The 3 is the AgencyID of the movement above, for the company movements' button. The
        // entries of the list are loaded with no filter chosen, so the typed value does not narrow
        // them.
        w.Edit1->setText("3");
        if (table == -1)
            w.BitBtn3Click();
        else if (table == -2)
            w.Button1Click();
        else {
            w.CB111->setCurrentIndex(table);
            w.B1Click();
        }
        QCOMPARE(w.Model->rowCount(), 1);
        // Read before the action, because the log must hold the row as it was and a delete leaves
        // nothing to read afterwards.
        const QVariantMap shown = readRow(fx.mf->MyConnection1, "select * from " + w.TableName);
        QVariantMap expected{{"Xdate", "2024-05-02"},
                             {"XTime", "09:30:15"},
                             {"Operator", "مدير"},
                             {"Operation", operation},
                             {"TableNam", logged}};
        // The log has the fields F0 to F37. Those beyond the table's last column must be null, so
        // with 20 columns F0 to F19 would be filled and F20 to F37 null.
        for (int i = 0; i < 38; ++i)
            expected.insert(QString("F%1").arg(i), i < w.Columns.size()
                                                       ? shown.value(w.Columns[i])
                                                       : QVariant(QMetaType::fromType<QString>()));
        w.DBGrid1->setCurrentIndex(w.Model->index(0, 0));
        if (action == "delete") {
            w.B3Click();
        } else if (action == "ctrl delete") {
            w.GridCtrlDelete(0);
        } else {
            // The last column is edited whatever the table is, which spares a column name for each
            // row of data. The new 9 must not appear in the log, since the image is of the row
            // before the edit.
            const int last = int(w.Columns.size()) - 1;
            QVERIFY(w.Model->setData(w.Model->index(0, last), 9, Qt::EditRole));
            QVERIFY(w.Model->writeRow(0));
        }
        compareRow(readRow(fx.mf->MyConnection1, "select * from list"), expected);
        QCOMPARE(fx.count("list"), 1);
    }

    // A receipt row keeps its description in the repair grid (other
    // workstations tell a value transfer from a receipt by it): the cell
    // takes no typing and nothing is written, while the row's other cells
    // still do, and so does the description of another table.
    void repairKeepsReceiptDescriptions_data() {
        QTest::addColumn<int>("table");  // list entry
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QStringList>("after");  // Description|Name of the row
        QTest::newRow("open receipts, the description")
            << 9 << "Description" << false << QStringList{"نقل قيمة|سالم"};
        QTest::newRow("archived receipts, the description")
            << 10 << "Description" << false << QStringList{"نقل قيمة|سالم"};
        QTest::newRow("open receipts, the payer")
            << 9 << "Name" << true << QStringList{"نقل قيمة|مصحح"};
        QTest::newRow("refunds, the description")
            << 11 << "Description" << true << QStringList{"مصحح|سالم"};
    }
    void repairKeepsReceiptDescriptions() {
        QFETCH(int, table);
        QFETCH(QString, column);
        // The three tables differ in the name of their key column alone, ReturnNo for paidout and
        // ReceiptNo for the others. The Arabic texts are bound over the program's own connection.
        for (const char* t : {"receipt", "trans_receipt", "paidout"})
            db::Exec(fx.mf->MyConnection1,
                     QStringLiteral("insert into %1 (%2, Name, Description, PF) values (3, :N, :D, "
                                    "7)")
                         .arg(t, QString(t) == "paidout" ? "ReturnNo" : "ReceiptNo"),
                     {{"N", QStringLiteral("سالم")}, {"D", QStringLiteral("نقل قيمة")}});
        MessageRecorder msgs;
        TUtility w(fx.mf->session, fx.mf.get());
        w.CB111->setCurrentIndex(table);
        w.B1Click();
        QCOMPARE(w.Model->rowCount(), 1);
        const int at = int(w.Columns.indexOf(column));
        // Without this check a missing column would give an invalid index, setData would refuse
        // it, and the rows expecting a refusal would pass for the wrong reason.
        QVERIFY(at >= 0);
        w.DBGrid1->setCurrentIndex(w.Model->index(0, 0));
        QTEST(w.Model->setData(w.Model->index(0, at), "مصحح", Qt::EditRole), "taken");
        // Called after a refusal as well, and its result is left aside: what counts is that the
        // stored row and the log show no write.
        w.Model->writeRow(0);
        QTEST(rows("select Description, Name from " + w.TableName), "after");
        QFETCH(bool, taken);
        QCOMPARE(fx.count("list"), taken ? 1 : 0);  // the before-image of a write
    }

    // An edit still pending in the repair grid goes with the window: written
    // after its before-image when "خروج" or the window's close ends it,
    // dropped when the window is destroyed while open (nothing is written
    // from its destructor, which has let go of the table and its columns).
    void pendingEditGoesWithTheWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("inEditor");
        QTest::newRow("exit button, typed") << "exit" << false;
        QTest::newRow("exit button, in its editor") << "exit" << true;
        QTest::newRow("window closed, in its editor") << "close" << true;
        QTest::newRow("destroyed open, typed") << "destroy" << false;
        QTest::newRow("destroyed open, in its editor") << "destroy" << true;
    }
    void pendingEditGoesWithTheWindow() {
        QFETCH(QString, how);
        QFETCH(bool, inEditor);
        // Two lines of the same room: one is edited, and the other shows that the write reaches a
        // single row.
        line(1, "2024-05-01", "10:00:00", 5, 0, "101", 7);
        line(2, "2024-05-01", "11:00:00", 5, 0, "101", 7);
        MessageRecorder msgs;
        // Held by a pointer so that the test can destroy the window while it is still open.
        auto w = std::make_unique<TUtility>(fx.mf->session, fx.mf.get());
        w->show();
        w->CB111->setCurrentIndex(w->CB111->findData("newdaily"));
        w->RG3->setChecked(true);
        w->Edit1->setText("101");
        w->B1Click();
        QCOMPARE(w->Model->rowCount(), 2);
        // Which line comes first in the grid is not assumed; its Sn is read here and used for
        // every later look at the row.
        const QString sn = w->Model->text(0, "Sn");
        const QVariantMap before =
            readRow(fx.mf->MyConnection1, "select * from newdaily where Sn= :X1", {{"X1", sn}});
        const QVariantMap other =
            readRow(fx.mf->MyConnection1, "select * from newdaily where Sn<> :X1", {{"X1", sn}});
        QVariantMap image{{"Xdate", "2024-05-02"},
                          {"XTime", "09:30:15"},
                          {"Operator", "مدير"},
                          {"Operation", "Before Modify"},
                          {"TableNam", "NewDaily"}};
        for (int i = 0; i < 38; ++i)
            image.insert(QString("F%1").arg(i), i < w->Columns.size()
                                                    ? before.value(w->Columns[i])
                                                    : QVariant(QMetaType::fromType<QString>()));
        const QModelIndex at = w->Model->index(0, int(w->Columns.indexOf("Debit")));
        w->DBGrid1->setFocus();
        w->DBGrid1->setCurrentIndex(at);
        // The two ways of leaving an edit pending. Text in the open editor has not reached the
        // model, so closing must first take it from there; a value set in the model waits only to
        // be written, as writeRow is not called.
        if (inEditor) {
            w->DBGrid1->edit(at);
            auto* editor = qobject_cast<QLineEdit*>(w->DBGrid1->indexWidget(at));
            QVERIFY(editor);
            editor->setText("12");
        } else {
            QVERIFY(w->Model->setData(at, "12", Qt::EditRole));
        }
        // For "destroy" neither branch is taken, and the reset below ends a window that is still
        // open. In the other two cases the reset comes after the edit has been dealt with.
        if (how == "exit")
            w->B4->click();
        else if (how == "close")
            w->close();
        w.reset();

        QCOMPARE(msgs.texts(), QStringList{});
        QVariantMap after = before;
        // Destroyed while open, the window leaves no before-image and the row stays as it was.
        // Otherwise the log holds the old row and the table the new debit, with 12 read back as
        // 12.000.
        if (how == "destroy") {
            QCOMPARE(fx.count("list"), 0);
        } else {
            after["Debit"] = "12.000";
            compareRow(readRow(fx.mf->MyConnection1, "select * from list"), image);
            QCOMPARE(fx.count("list"), 1);
        }
        compareRow(
            readRow(fx.mf->MyConnection1, "select * from newdaily where Sn= :X1", {{"X1", sn}}),
            after);
        compareRow(
            readRow(fx.mf->MyConnection1, "select * from newdaily where Sn<> :X1", {{"X1", sn}}),
            other);
    }

    // The window's popup menu, as the night auditor knows it.
    void repairMenuCaptions() {
        TUtility w(fx.mf->session, fx.mf.get());
        QStringList items;
        // Order counts as much as text here. Each action gives its caption, shortcut and
        // visibility; toString without an argument gives the portable form, so "Ctrl" does not
        // change with the language of the system.
        for (const QAction* a : w.actions())
            items << a->text() + "|" + a->shortcut().toString() + "|" +
                         (a->isVisible() ? "shown" : "hidden");
        QCOMPARE(items, QStringList({
                            "الحسابات الجارية|Ctrl+F6|shown",
                            "عرض فاتورة|Ctrl+F5|shown",
                            "Night Auditor On|Ctrl+Shift+N|shown",
                            "Night Auditor Off|Ctrl+N|hidden",
                            "Modify Draw Movement|Ctrl+A|shown",
                            "Update Movement|Ctrl+Z|shown",  // tablecase: caption
                            "Modify|Ctrl+Alt+Z|hidden",
                        }));
    }

    // The delete button removes NewDaily lines only; other tables stay.
    void deleteOnOtherTablesDoesNothing() {
        fx.sql("insert into status (Room, Status) values ('101', 1)");
        MessageRecorder msgs;
        TUtility w(fx.mf->session, fx.mf.get());
        w.CB111->setCurrentIndex(3);
        w.B1Click();
        w.DBGrid1->setCurrentIndex(w.Model->index(0, 0));
        w.B3Click();
        // The question is asked before the table matters, so it appears here too; the Yes that
        // follows simply has no effect on Status.
        QCOMPARE(msgs.texts(), QStringList{"هل ترغب في حذف هذا السجل"});
        QCOMPARE(fx.count("status"), 1);
    }

    // StaffD is shown without its digest column; an edit writes its
    // before-image first.
    void operatorsWithoutDigest() {
        // The number and the level are both 3, and the password's digest is stored as the program
        // stores it.
        fx.addOperator(3, QStringLiteral("سالم"), 3, QStringLiteral("1"));
        TUtility w(fx.mf->session, fx.mf.get());
        w.CB111->setCurrentIndex(13);
        w.B1Click();
        QVERIFY(!w.Columns.contains("Password2", Qt::CaseInsensitive));
        QVERIFY(w.Columns.contains("OpLevel"));
        const int level = int(w.Columns.indexOf("OpLevel"));
        QVERIFY(w.Model->setData(w.Model->index(0, level), 5, Qt::EditRole));
        QVERIFY(w.Model->writeRow(0));
        QCOMPARE(fx.sql("select OpLevel from staffd"), QByteArray("5"));
        // The digest column is not in the grid, so an edit of another column must leave the stored
        // value alone; a write that blanked it would lock the operator out.
        QCOMPARE(fx.sql("select Password2 from staffd"), sha1Hex("1"));
        // F2 is the third column shown, OpLevel. It holds 3, the level before the edit, while the
        // table already has 5.
        QCOMPARE(fx.sql("select concat(Operation, '|', F0, '|', F2) from list"),
                 QByteArray("Before Modify|3|3"));
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output is included here as well; the
// slots that Qt Test runs are found through that meta-object.
PMS_TEST_MAIN(AdminToolsTest)
#include "admin_tools_test.moc"
