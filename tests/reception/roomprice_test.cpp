/*
 * Drives TRoomPrice and RoomPriceList against a fresh test database and checks the rows, log
 * lines, messages and printed text they leave behind. initTestCase sets up one TMF, one database
 * and one picture file for the whole run, while init empties and refills the four tables before
 * each test, so a test may change them freely. The saving tests open the window, find a room's
 * grid row by its number, double-click it, edit the fields, call the button handler directly and
 * then read the tables back through c().
 */
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "reception/TRoomPrice.h"

// The room-prices window on three rooms of two types (and a room whose type
// is missing): rates saved to both tables, the first three logged, the
// picture kept or replaced, "ضبط" all or nothing, and the price list.
class RoomPriceTest : public QObject {
    Q_OBJECT
    QString dbName;
    std::unique_ptr<TMF> mf;
    // Deleted with the fixture object, so the path of room.png stays valid through every test that
    // picks it.
    QTemporaryDir dir;

    // Goes through the global MF, so it works only once initTestCase has constructed TMF.
    db::Connection& c() { return MF->MyConnection1; }
    // The table name is pasted in because SQL placeholders cannot stand for identifiers; the room
    // number is bound as :X1.
    QVariantMap room(const QString& table, const QString& no) {
        return readRow(c(), QString("select * from %1 where Room= :X1").arg(table), {{"X1", no}});
    }
    // Sorted by Room so that two snapshots of an unchanged table compare equal, whatever order the
    // server would return.
    QStringList table(const QString& t) {
        return TestDb::rows(c(), QString("select * from %1 order by Room").arg(t));
    }
    // One string per log row with its columns joined by "|", in SN order, so a test can compare
    // the whole log with a literal list.
    QStringList log() {
        return TestDb::rows(c(), "select Operation, Details, RoomNo, PF from traceop order by SN");
    }
    // Looks the row up by room number, so tests do not depend on the grid's sort order. Returns -1
    // when the room is not listed, which listsRoomsWithKnownTypes uses as its check.
    int rowOf(TRoomPrice& w, const QString& no) {
        for (int r = 0; r < w.Model->rowCount(); ++r)
            if (w.Model->text(r, "Room") == no) return r;
        return -1;
    }
    // Builds the expected row for either table; p must hold six rates, in the order of cols. For
    // roomcatag the caller adds xpic, which price does not have.
    QVariantMap rates(const QString& type, const QStringList& p, const QString& no = "101") {
        QVariantMap m{{"Room", no}, {"RType", type}};
        const QStringList cols = {"Price", "Price2", "Price3", "Price4", "Price5", "Price6"};
        for (int i = 0; i < 6; ++i) m.insert(cols[i], p[i]);
        return m;
    }

  private slots:
    void initTestCase() {
        dbName = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(c(), dbName);
        MF->session.operatorName = "sara";
        MF->session.workstation = "DESK1";
        MF->PrnHotelName = "فندق الاختبار";
        // A fixed clock makes dates predictable: the price list test expects 10/03/2025.
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(10, 30, 0)));
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(dir.filePath("room.png")));
    }
    // Qt Test calls this before each test function and also before each data row, so one row's
    // saves never reach the next.
    void init() {
        for (const char* t : {"rtypes", "price", "roomcatag", "traceop"})
            c().ExecSQL(QString("delete from %1").arg(t));
        db::Exec(c(), "insert into rtypes (RType, RName) values (1, :A1), (2, :A2)",
                 {{"A1", QString("مفردة")}, {"A2", QString("مزدوجة")}});
        // Room 999 has type 7, which rtypes lacks, so lists should leave it out. Rooms 102 and 103
        // share type and rates.
        c().ExecSQL(
            "insert into price values ('101', 1, 50, 60, 70, 80, 90, 100), "
            "('102', 2, 65, 75, 85, 95, 105, 115), ('103', 2, 65, 75, 85, 95, 105, 115), "
            "('999', 7, 1, 1, 1, 1, 1, 1)");
        // Only 101 and 102 enter the catalogue; 103 stays out so that fillCatalogue has both
        // clashing rooms and a new one. The backslashes are escaped twice, for C++ and for MySQL,
        // so the stored path is C:\Hotel\Pics\101.jpg.
        c().ExecSQL(
            "insert into roomcatag select Room, RType, Price, Price2, Price3, Price4, Price5, "
            "Price6, 'C:\\\\Hotel\\\\Pics\\\\101.jpg' from price where Room in ('101', '102')");
    }

    void listsRoomsWithKnownTypes() {
        TRoomPrice w(MF->session);
        w.show();
        QCOMPARE(w.Model->rowCount(), 3);
        QCOMPARE(rowOf(w, "999"), -1);
        QCOMPARE(w.CB1->count(), 2);
    }

    // Typed rates are saved in both tables, empty ones as 0; only the
    // first three rates write log rows, each with old and new rate.
    void savesRatesAndLogsTheFirstThree_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("logged");
        // Rate 3 is typed as 70 over a stored 70.000 and logs nothing, so a different spelling of
        // the same amount is no change. Rate 4 falls from 80 to 0 and is saved without a log row.
        QTest::newRow("first three and more")
            << QStringList{"120", "", "70", "", "90.5", "100"}
            << QStringList{"120.000", "0.000", "70.000", "0.000", "90.500", "100.000"}
            << QStringList{"ضبط سعر الغرفة|شخص 50.000 ==> 120.000|101|0",
                           "ضبط سعر الغرفة|شخصين 60.000 ==> 0.000|101|0"};
        QTest::newRow("only the fourth")
            << QStringList{"50", "60", "70", "88", "90", "100"}
            << QStringList{"50.000", "60.000", "70.000", "88.000", "90.000", "100.000"}
            << QStringList{};
        QTest::newRow("third only")
            << QStringList{"50.000", "60", "70.25", "80", "90", "100"}
            << QStringList{"50.000", "60.000", "70.250", "80.000", "90.000", "100.000"}
            << QStringList{"ضبط سعر الغرفة|ثلاث اشخاص 70.000 ==> 70.250|101|0"};
    }
    void savesRatesAndLogsTheFirstThree() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, saved);
        QFETCH(QStringList, logged);
        MessageRecorder msgs;
        TRoomPrice w(MF->session);
        w.show();
        w.GridDblClick(rowOf(w, "101"));
        // The double-click must load the stored rates into the fields and into the static
        // OldRates, which supplies the old side of "50.000 ==> 120.000".
        QCOMPARE(w.E2->text(), QString("50.000"));
        QCOMPARE(TRoomPrice::OldRates,
                 (QStringList{"50.000", "60.000", "70.000", "80.000", "90.000", "100.000"}));
        // rateFields() has to follow the order Price, Price2 to Price6, because typed[i] is later
        // checked against the i-th column in rates().
        for (int i = 0; i < 6; ++i) w.rateFields()[i]->setText(typed[i]);
        // The room starts as type 1; choosing the second name must store the number 2 in RType,
        // not the text.
        w.CB1->setCurrentIndex(w.CB1->findText("مزدوجة"));
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList{"تمت عملية تحديد السعر"});
        compareRow(room("price", "101"), rates("2", saved));
        // The picture was not touched, so saving new rates must carry the old path over into the
        // catalogue row.
        QVariantMap catalogue = rates("2", saved);
        catalogue.insert("xpic", "C:\\Hotel\\Pics\\101.jpg");
        compareRow(room("roomcatag", "101"), catalogue);
        QCOMPARE(log(), logged);
        // Room 102 already has type 2, the type just given to 101, so this catches an update that
        // selects rows by type instead of by room.
        compareRow(
            room("price", "102"),
            rates("2", {"65.000", "75.000", "85.000", "95.000", "105.000", "115.000"}, "102"));
    }

    // A picture picked through the dialog is saved; cancelling keeps the
    // stored one; a missing file shows nothing and is saved unchanged.
    void pictureKeptOrReplaced_data() {
        QTest::addColumn<bool>("pick");
        QTest::addColumn<bool>("newShown");
        QTest::newRow("kept") << false << false;
        QTest::newRow("picked") << true << true;
    }
    void pictureKeptOrReplaced() {
        QFETCH(bool, pick);
        QFETCH(bool, newShown);
        const QString file = dir.filePath("room.png");
        MessageRecorder msgs;
        DialogRecorder dialogs;
        // The dialog's reply has to be set before PickPicture runs, since the dialog is answered
        // from the recorder.
        if (pick)
            dialogs.answer(file);
        else
            dialogs.cancel();
        TRoomPrice w(MF->session);
        w.show();
        w.GridDblClick(rowOf(w, "101"));
        QCOMPARE(w.xRoompic, QString("C:\\Hotel\\Pics\\101.jpg"));
        w.PickPicture();
        QCOMPARE(dialogs.records.size(), 1);
        QCOMPARE(dialogs.records[0].kind, SystemDialogs::Kind::OpenFile);
        // room.png is a real image written in initTestCase, so picking it gives a pixmap; the
        // stored C:\Hotel path is expected to load nothing.
        QCOMPARE(w.img1->pixmap().isNull(), !newShown);
        w.B1Click();
        QCOMPARE(room("roomcatag", "101").value("xpic").toString(),
                 pick ? file : QString("C:\\Hotel\\Pics\\101.jpg"));
    }

    void noTypeChosenWritesNothing() {
        const QStringList before = table("price") + table("roomcatag");
        MessageRecorder msgs;
        TRoomPrice w(MF->session);
        w.show();
        w.GridDblClick(rowOf(w, "101"));
        w.CB1->setCurrentIndex(-1);
        w.E2->setText("");
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList{"يجب تحديد نوع الغرفة"});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Error);
        // Both tables are compared whole, so a refused save may not have written even one of the
        // two.
        QCOMPARE(table("price") + table("roomcatag"), before);
        QVERIFY(log().isEmpty());
        TRoomPrice none(MF->session);  // no room chosen: nothing at all
        none.show();
        none.B1Click();
        // The count is still 1 from the first window's error, so the second click added no
        // message.
        QCOMPARE(msgs.records.size(), 1);
    }

    // "ضبط" copies every listed room with no picture; meeting a room already
    // there it stops with the error and leaves the table as it was.
    void fillCatalogue() {
        const QStringList before = table("roomcatag");
        MessageRecorder msgs;
        TRoomPrice w(MF->session);
        w.show();
        // Rooms 101 and 102 are already in the catalogue, so the copy must fail. Comparing with
        // the snapshot proves that 103 was not left behind by a half-finished run, and no "Ok" may
        // appear.
        QVERIFY_THROWS_EXCEPTION(db::Error, w.B2Click());
        QCOMPARE(table("roomcatag"), before);
        QVERIFY(msgs.records.isEmpty());
        c().ExecSQL("delete from roomcatag");
        w.B2Click();
        QCOMPARE(msgs.texts(), QStringList{"Ok"});
        compareRow(room("roomcatag", "103"), {{"Room", "103"},
                                              {"RType", "2"},
                                              {"Price", "65.000"},
                                              {"Price2", "75.000"},
                                              {"Price3", "85.000"},
                                              {"Price4", "95.000"},
                                              {"Price5", "105.000"},
                                              {"Price6", "115.000"},
                                              {"xpic", ""}});
        // group_concat folds the table into one row, so this checks the exact set of rooms: 999 is
        // missing because its type is unknown.
        QCOMPARE(TestDb::rows(c(), "select group_concat(Room order by Room) from roomcatag"),
                 QStringList{"101,102,103"});
    }

    // Seven types: the summary names the first six with their room counts;
    // the footer reads "Page 1 of 1".
    void priceListSummaryAndPageLine() {
        c().ExecSQL("delete from rtypes");
        c().ExecSQL("delete from price");
        // Rooms 101 to 107 get types 1 to 7, one each; room 201 below then gives type 1 a second
        // room.
        for (int t = 1; t <= 7; ++t) {
            db::Exec(c(), "insert into rtypes (RType, RName) values (:X1, :X2)",
                     {{"X1", t}, {"X2", QString("Type%1").arg(t)}});
            db::Exec(c(), "insert into price (Room, RType, Price) values (:X1, :X2, 10)",
                     {{"X1", QString::number(100 + t)}, {"X2", t}});
        }
        c().ExecSQL("insert into price (Room, RType, Price) values ('201', 1, 10)");
        const QStringList lines = RoomPriceList(c(), "فندق الاختبار", Clock::Now()).TextLines();
        QCOMPARE(lines.count("Type1"), 3);  // two rooms listed, one summary pair
        QCOMPARE(lines.count("Type6"), 2);
        QCOMPARE(lines.count("Type7"), 1);  // listed, not summed up
        // The summary follows the room list, so the last "Type1" starts it. From there names and
        // counts alternate: Type1 with 2 rooms, Type2 with 1.
        const int summary = lines.lastIndexOf("Type1");
        QCOMPARE(lines.mid(summary, 4), (QStringList{"Type1", "2", "Type2", "1"}));
        QVERIFY(lines.contains("Page 1 of 1"));
        QVERIFY(lines.contains("قائمة بأنواع الغرف واسعارها"));
        QVERIFY(lines.contains("10/03/2025"));
        // printing writes its log row
        MessageRecorder msgs;
        FormRecorder forms;
        TRoomPrice w(MF->session);
        w.show();
        w.B3Click();
        // Exactly one row is expected, so building the list directly above must not log; only the
        // print button does.
        QCOMPARE(log(), QStringList{"طباعة|قائمة باسعار الغرف|0|0"});
    }
};

// A Q_OBJECT class defined in a .cpp needs its moc output included after the class, or its
// meta-object code is missing at link time.
PMS_TEST_MAIN(RoomPriceTest)
#include "roomprice_test.moc"
