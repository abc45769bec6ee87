/*
 * Drives the room rack window without a user: a test seeds the hotel's tables, builds a TRoomRack
 * for one member class, calls its handlers or sends it events, and compares the pictures, panels,
 * tooltips and messages that result. One database, one picture folder and one main window
 * connection serve the whole run, so what one test leaves in them is what the next one meets,
 * apart from what init() resets. Table-driven tests pair a _data function with the function of the
 * same name. Status rows have to be in place before a rack is activated or repainted, because that
 * is when the plan reads them. Message and form recorders have to exist before the action whose
 * boxes or windows they catch.
 */
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/HotelProfile.h"
#include "core/TMF.h"
#include "core/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/StatusBar.h"
#include "rack/TRoomRack.h"

// The room rack against a small hotel of its own: every member's data file,
// the pictures each member paints, the guest panels, the tooltips, the
// opener's letter-case rules and the repaint after the windows it opens.
class RackTest : public QObject {
    Q_OBJECT
    QTemporaryDir drives;
    // Kept for the whole run because demoHotelPlan points the shared connection at another
    // database and needs this name to point it back.
    QString dbName;
    // Owns the main window that the tests reach through MF. It is built in initTestCase and lives
    // as long as the test object, so racks made on a test's stack are gone before it.
    std::unique_ptr<TMF> mf;

    // The disk folder that stands for C:\Hotel\Data: a drive letter becomes a folder of that name
    // under the temporary directory, so C: is drives/C and Z: is drives/Z. A test that removes a
    // picture here takes it away from the rack as well.
    QString dataFolder() const { return drives.path() + "/C/Hotel/Data"; }
    // Fills a folder with the rack's own pictures from the source tree. An older copy is removed
    // first because QFile::copy refuses to overwrite an existing file, and the check on the copy
    // would then fail.
    void putPictures(const QString& folder) {
        QDir().mkpath(folder);
        const QDir source(TestDb::sourceDir() + "/src/rack/pictures");
        for (const QString& f : source.entryList(QDir::Files)) {
            QFile::remove(folder + "/" + f);
            QVERIFY(QFile::copy(source.filePath(f), folder + "/" + f));
        }
    }
    // Runs a statement on the main window's connection, the same one the racks read through, so a
    // change is visible to the next repaint or hover. Args are bound by name, :X1 taking the value
    // listed under X1.
    void exec(const QString& sql, db::Args args = {}) { db::Exec(MF->MyConnection1, sql, args); }
    // Status rows "room:code" replace the table.
    void statuses(const QStringList& rows) {
        // The table is emptied first, so an empty list leaves no status rows at all. "101:3"
        // becomes room 101, code 3 and the description "state 3", the text that description
        // tooltips are checked against. init() does not clear this table, so a test that depends
        // on codes has to call this itself.
        exec("DELETE FROM status");
        for (const QString& r : rows)
            exec("INSERT INTO status (Room, Status, Description) VALUES (:X1, :X2, :X3)",
                 {{"X1", r.section(':', 0, 0)},
                  {"X2", r.section(':', 1, 1).toInt()},
                  {"X3", "state " + r.section(':', 1, 1)}});
    }
    // Guests G1.. of a room, in registration order.
    void guests(const QString& room, int count) {
        // Deletes the guests of every room, not just of the one given, so a call with count 0
        // leaves the hotel empty. The ids 1 and 1 are the Libyan nationality and the Oasis agency
        // from initTestCase, and the entry date comes back in the panels as 10/03/2025; the
        // expected lines are built from these values.
        exec("DELETE FROM tenantd");
        for (int i = 1; i <= count; ++i)
            exec(
                "INSERT INTO tenantd (TenantN, RoomNo, NationID, AgencyID, EnterD) "
                "VALUES (:X1, :X2, 1, 1, '2025-03-10')",
                {{"X1", QStringLiteral("G%1").arg(i)}, {"X2", room}});
    }
    // Gives the position of a room in the member's cells. Images, Labels and shownFiles run
    // parallel to the cells, so the same index serves all of them. A room that is not on the plan
    // gives -1, which must not be used to index Images or Labels.
    static int indexOf(const TRoomRack& w, const QString& room) {
        for (int i = 0; i < int(w.member().cells.size()); ++i)
            if (w.member().cells[i].room == room) return i;
        return -1;
    }
    // The file name of the picture a room shows now. The value() lookup turns the -1 of an unknown
    // room into an empty string, so a room off the plan and a room without a picture read alike
    // here.
    static QString shown(const TRoomRack& w, const QString& room) {
        return w.shownFiles.value(indexOf(w, room));
    }
    // The statements the main window's connection has sent so far (the
    // question counts itself).
    static qint64 statementsSent() {
        // Session scope keeps other connections out of the count. If the first call returns 50 and
        // one statement follows, the second call returns 52, itself included; a caller therefore
        // takes one off the difference to get the statements in between.
        db::Query q(&MF->MyConnection1);
        q.SQL.Add("SHOW SESSION STATUS LIKE 'Questions'");
        q.Open();
        return q.FieldByName("Value").AsString().toLongLong();
    }
    // The three guest lines from top to bottom. Their widgets are numbered 1, 3 and 4, so the
    // second guest is in Panel3 and the third or last one in Panel4.
    static QStringList panels(const TRoomRack& w) {
        return {w.Panel1->text(), w.Panel3->text(), w.Panel4->text()};
    }

  private slots:
    void initTestCase() {
        QVERIFY(drives.isValid());
        // Set before the main window is built, so the drive folders are already redirected to the
        // temporary directory whenever a path is first resolved.
        qputenv("QUORVINTALE_DRIVES", drives.path().toLocal8Bit());
        dbName = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, dbName);
        exec("INSERT INTO nations (ID, Nation) VALUES (1, 'Libyan'), (2, 'Egyptian')");
        exec("INSERT INTO agency_info (ID, Agency) VALUES (1, 'Oasis')");
        exec("INSERT INTO rtypes (RType, RName) VALUES (1, 'Suite')");
        // Just 101 and 102 get a price row. The tooltip tests depend on 103 having none, and
        // categoryPicture deletes the rows it adds for 301 and 302.
        exec(
            "INSERT INTO roomcatag (Room, RType, Price, Price2, Price3) "
            "VALUES ('101', 1, 120, 150.5, 180), ('102', 1, 90, 100, 110)");
    }
    // Runs before each test function and again before each of its data rows. The drives folder is
    // rebuilt because several tests delete or rename pictures, and GenImgPath is set back because
    // pictureFolderSetting changes it. Guests are cleared too, while status, roomcatag and the
    // main window's ThisHotel keep what the last test left.
    void init() {
        QDir(drives.path()).removeRecursively();
        putPictures(dataFolder());
        MF->GenImgPath = "C:\\Hotel\\Data";
        exec("DELETE FROM tenantd");
    }

    // Every member's data file against its Part: class, codes, rooms, the
    // first and last room's picture, and no two pictures on one another.
    void everyMemberDataFile_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("codes");  // "*": letter case ignored
        QTest::addColumn<int>("rooms");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QRect>("firstPicture");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QRect>("lastPicture");
        // Builds one data row and uses the member name as its tag as well. The codes column is the
        // member's code list joined by commas, in data file order, with a star after a code that
        // ignores letter case. For a member with room groups the picture rectangles are measured
        // from the group's corner, not from the window's.
        auto row = [](const char* m, const char* codes, int rooms, const char* first, QRect fp,
                      const char* last, QRect lp) {
            QTest::newRow(m) << QString(m) << QString(codes) << rooms << QString(first) << fp
                             << QString(last) << lp;
        };
        row("TTenant_Gelvistro", "Gelvistro", 35, "101", QRect(18, 14, 20, 20), "605",
            QRect(504, 299, 20, 19));
        row("TTenant_Hembriol", "Hembriol", 63, "101", QRect(17, 14, 20, 20), "709",
            QRect(475, 253, 20, 20));
        row("TTenant_Ferulo", "Ferulo", 39, "101", QRect(18, 14, 20, 20), "706",
            QRect(623, 355, 20, 19));
        row("TTenant_Gostrevi", "Gostrevi", 37, "101", QRect(18, 14, 20, 20), "704",
            QRect(381, 355, 20, 19));
        row("TTenant_Morvel", "Morvel", 49, "101", QRect(19, 14, 20, 20), "510",
            QRect(729, 312, 20, 20));
        row("TTenant_Ambrevol", "Ambrevol", 32, "201", QRect(17, 13, 20, 20), "702",
            QRect(94, 281, 20, 20));
        row("TTenant_Lumovar", "LUMOVAR*", 82, "101", QRect(19, 14, 20, 20), "707",
            QRect(325, 302, 20, 20));
        row("TTenant_vintaro", "vintaro", 80, "101", QRect(19, 14, 20, 20), "2002",
            QRect(523, 345, 20, 20));
        row("TTenant_Kerbindo", "Kerbindo", 42, "101", QRect(19, 14, 20, 20), "314",
            QRect(688, 148, 20, 20));
        row("TTenant_Yortavin", "Yortavin", 37, "101", QRect(17, 21, 20, 20), "607",
            QRect(525, 423, 20, 20));
        row("TTenant_Kovantis", "XKovantis", 70, "101", QRect(17, 14, 20, 20), "702",
            QRect(75, 253, 20, 20));
        row("TTenant_Drevanil", "Drevanil", 96, "101", QRect(21, 22, 20, 20), "616",
            QRect(872, 303, 20, 20));
        row("TTenant_HORVANTI", "horvanti", 78, "1101", QRect(21, 22, 20, 20), "3505",
            QRect(878, 245, 20, 20));
        // The empty codes column says that no hotel code opens this member. It is reached from the
        // HORVANTI rack by its sub-rack button, as repaintsAfterItsWindows shows.
        row("TTenant_Horvanti4", "", 45, "4101", QRect(18, 14, 20, 20), "4703",
            QRect(176, 352, 20, 20));
        // Two exact codes that differ in one capital: both spellings open the member, while a
        // third such as ZELMONTI does not.
        row("TTenant_Zelmonti", "zelmonti,Zelmonti", 54, "101", QRect(17, 21, 81, 68), "604",
            QRect(310, 496, 81, 68));
        row("TTenant_Belsunto", "abelsunto", 40, "101", QRect(26, 16, 20, 20), "607",
            QRect(626, 298, 20, 20));
        row("TTenant_QNF2", "QNF2", 52, "101", QRect(17, 30, 20, 20), "413",
            QRect(709, 291, 20, 20));
        row("TTenant_Elbrisco", "Elbrisco*", 63, "101", QRect(17, 14, 20, 20), "709",
            QRect(475, 253, 20, 20));
        row("TTenant_Belsunto2", "abelsunto2", 34, "101", QRect(26, 16, 20, 20), "705",
            QRect(601, 352, 20, 20));
        row("TTenant_Nestrova", "Nestrova", 29, "201", QRect(17, 13, 20, 20), "701",
            QRect(22, 276, 20, 20));
        row("TTenant_Lorvessa", "lorvessa", 14, "1010", QRect(21, 14, 20, 20), "1003",
            QRect(166, 173, 20, 20));
        row("TTenant_Pirnello", "pirnello*", 30, "101", QRect(17, 14, 20, 20), "605",
            QRect(549, 364, 20, 20));
        row("TTenant_Fermanto", "fermanto", 28, "101", QRect(17, 14, 20, 20), "704",
            QRect(513, 414, 20, 20));
        row("TTenant_Cormesto", "cormesto*", 78, "201", QRect(21, 22, 20, 20), "713",
            QRect(702, 304, 20, 20));
        row("TTenant_Tembrolo", "Tembrolo*", 43, "106", QRect(17, 30, 20, 20), "315",
            QRect(640, 209, 20, 20));
        row("TTenant_ALJurmello", "JURMELLOHT*", 37, "101", QRect(19, 14, 20, 20), "602",
            QRect(119, 422, 20, 20));
        row("TTenant_Ilmestra", "Ilmestra", 403, "220", QRect(20, 10, 20, 20), "1462",
            QRect(174, 534, 20, 20));
        row("TTenant_Horvanti3", "HORVANTI3*", 77, "101", QRect(19, 14, 20, 20), "711",
            QRect(707, 352, 20, 20));
        row("TTenant_Isventa", "Isventa*", 42, "201", QRect(19, 12, 20, 20), "708",
            QRect(865, 297, 20, 19));
        row("TTenant_QuarnefelPoints", "QUARNEFEL*", 207, "4100", QRect(22, 8, 20, 20), "4636",
            QRect(896, 548, 20, 20));
        row("TTenant_Dovrelan", "DOVRELAN", 42, "101", QRect(18, 14, 20, 20), "706",
            QRect(622, 352, 24, 19));
        row("TTenant_Rastomel", "Rastomel*", 52, "A1", QRect(23, 18, 20, 17), "C28",
            QRect(175, 228, 20, 20));
        row("TTenant_Jostavel", "Jostavel*", 62, "101", QRect(21, 22, 20, 20), "414",
            QRect(759, 189, 20, 20));
        row("TTenant_Wendrolis", "Wendrolis*", 56, "101", QRect(21, 22, 20, 20), "229",
            QRect(759, 213, 20, 20));
        row("TTenant_Brontevik", "BRONTEVIK*", 58, "101", QRect(17, 30, 20, 20), "303",
            QRect(136, 315, 20, 20));
    }
    void everyMemberDataFile() {
        QFETCH(QString, member);
        QFETCH(QString, codes);
        QFETCH(int, rooms);
        QFETCH(QString, first);
        QFETCH(QRect, firstPicture);
        QFETCH(QString, last);
        QFETCH(QRect, lastPicture);
        const RackMember m = LoadRackMember(member);
        QCOMPARE(m.className, member);
        // Writes the loaded codes back in the notation of the data column, so one comparison
        // covers the spellings, their order and the letter-case flag of each.
        QStringList read;
        for (const RackHotelCode& c : m.codes) read << c.code + (c.anyCase ? "*" : "");
        QCOMPARE(read.join(','), codes);
        // The opener opens this member for its codes, by the same comparison:
        // the code in other letter case only where case is ignored or where
        // that spelling is a code of its own.
        auto named = [&m](const QString& spelling) {
            for (const RackHotelCode& c : m.codes)
                if (c.anyCase ? c.code.toUpper() == spelling.toUpper() : c.code == spelling)
                    return true;
            return false;
        };
        // A code has to open its member as spelled, and its small and capital forms are then
        // checked against what the code list itself predicts. For Zelmonti the small form is a
        // code of its own and must open the member, while the capital form must not.
        // RackMembersFor and the lambda have to agree in both directions.
        for (const RackHotelCode& c : m.codes) {
            QVERIFY(RackMembersFor(c.code).contains(member));
            for (const QString& spelling : {c.code.toLower(), c.code.toUpper()})
                QCOMPARE(RackMembersFor(spelling).contains(member), named(spelling));
        }
        QCOMPARE(int(m.cells.size()), rooms);
        QCOMPARE(m.cells.front().room, first);
        QCOMPARE(m.cells.front().picture, firstPicture);
        QCOMPARE(m.cells.back().room, last);
        QCOMPARE(m.cells.back().picture, lastPicture);
        // Catches a room number that occurs twice. indexOf() returns the first match, so a second
        // cell of the same number could never be looked up by the tests.
        QSet<QString> seen;
        for (size_t i = 0; i < m.cells.size(); ++i) {
            QVERIFY2(!seen.contains(m.cells[i].room), qPrintable(m.cells[i].room));
            seen << m.cells[i].room;
            // Inside the window, or inside the room group that holds it;
            // the groups take turns, so only cells of one group may meet.
            const int g = m.cells[i].group;
            // A cell with a group of 0 or more has coordinates relative to that group's rectangle,
            // so its bounds are the group's size; a negative group means the cell lies directly in
            // the client area. The rectangle is placed at 0,0 because just the size matters.
            const QSize area = g >= 0 ? m.groups.at(g).rect.size() : m.client;
            QVERIFY2(QRect(QPoint(0, 0), area).contains(m.cells[i].picture),
                     qPrintable(m.cells[i].room));
            // Starting at i + 1 compares each pair once, which for the 403 rooms of Ilmestra is
            // 403 x 402 / 2 = 81003 pairs. Two cells fail when they share a group and at least one
            // pixel; pictures that merely touch at their edges pass.
            for (size_t j = i + 1; j < m.cells.size(); ++j)
                QVERIFY2(m.cells[i].group != m.cells[j].group ||
                             !m.cells[i].picture.intersects(m.cells[j].picture),
                         qPrintable(m.cells[i].room + " " + m.cells[j].room));
        }
        // The window builds from it.
        TRoomRack w(MF->session, nullptr, member);
        // The loaded numbers must reach the real window too: its size and title come from the data
        // file, and there is one image per room, which the index-based helpers rely on.
        QCOMPARE(w.size(), m.client);
        QCOMPARE(w.windowTitle(), m.caption);
        QCOMPARE(int(w.Images.size()), rooms);
    }
    // Every hotel code that opens a rack opens a member that has its plan.
    void everyOpenedMemberHasItsPlan() {
        // Profiles without a rack member are skipped, since such a hotel has no rack to open. An
        // empty cell list is the sign that no plan was found for a name, so a profile that names a
        // member without a data file fails here and not at the desk.
        for (const HotelProfile& p : HotelProfiles()) {
            if (!p.rackMember) continue;
            const RackMember m = LoadRackMember(QString::fromLatin1(p.rackMember));
            QVERIFY2(!m.cells.empty(), p.rackMember);
        }
    }
    // The same 35 classes that everyMemberDataFile_data lists. Adding a member means raising this
    // number and giving it a row there, otherwise its data file goes unchecked.
    void membersOfThisFamilyAreAllThere() { QCOMPARE(RackMemberClasses().size(), 35); }
    // A member without a plan tells so when the rack would show, and the
    // rack closes.
    void memberWithoutAPlan() {
        // The member is named through the window property here, not through the constructor, so
        // this also covers that way of choosing it. The closing is waited for because it may come
        // only after show() has returned, and the result must be Rejected as with any other way
        // out.
        MessageRecorder msgs;
        TRoomRack w(MF->session);
        w.setProperty(RackMemberProperty, "TTenant_Nowhere");
        w.show();
        QCOMPARE(msgs.texts(), QStringList{"لا توجد بيانات خريطة الغرف TTenant_Nowhere"});
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    // The picture each status code paints on a fresh plan ("" keeps the room
    // without a picture).
    void paintsEachCode_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("noEntry");
        // One entry per member, unfolded below into seven data rows. The position in files is the
        // status code, an empty name means that the member paints nothing for it, and noEntry
        // lists the codes that also switch the room's cursor. Ambrevol paints codes 2 and 4 with
        // the same picture and bars both.
        struct Row {
            const char* member;
            const char* room;
            QStringList files;  // codes 0 to 5
            QList<int> noEntry;
        };
        const Row rows[] = {
            {"TTenant_Gelvistro",
             "101",
             {"Blue.JPG", "Red.JPG", "maintenance.jpg", "Service.JPG", "Reserved.JPG",
              "BLOCKED.JPG"},
             {}},
            {"TTenant_Hembriol",
             "101",
             {"Blue.JPG", "Red.JPG", "Maintenance.JPG", "Service.JPG", "", ""},
             {}},
            {"TTenant_Ambrevol",
             "201",
             {"Blue.JPG", "Red.JPG", "maintenance.JPG", "Service.JPG", "maintenance.JPG", ""},
             {2, 4}},
            {"TTenant_vintaro",
             "2002",
             {"Blue.JPG", "Red.JPG", "maintenance.JPG", "Service.JPG", "RESERVED.JPG", ""},
             {}},
            {"TTenant_HORVANTI",
             "3505",
             {"Blue.JPG", "Red.JPG", "maintenance.JPG", "Service.JPG", "Reserved.JPG", ""},
             {}},
            {"TTenant_Horvanti4",
             "4703",
             {"Blue.JPG", "Red.JPG", "maintenance.JPG", "Service.JPG", "Reserved.JPG",
              "BLOCKED.JPG"},
             {}},
            {"TTenant_Yortavin",
             "607",
             {"Blue.JPG", "Red.JPG", "maintenance.JPG", "Service.JPG", "", ""},
             {}},
            {"TTenant_Lumovar",
             "707",
             {"Blue.JPG", "Red.JPG", "maintenance.JPG", "Service.JPG", "Reserved.JPG", ""},
             {}},
            {"TTenant_QNF2",
             "413",
             {"Blue.JPG", "Red.JPG", "maintenance.JPG", "Service.JPG", "RESERVED.JPG", ""},
             {2}},
        };
        for (const Row& r : rows) {
            // Code 6 lies past the end of the six names, where value() returns an empty string, so
            // every member is also checked against a code that none of them paints. Nine members
            // with seven codes make 63 rows.
            for (int code = 0; code <= 6; ++code)
                QTest::addRow("%s code %d", r.member, code)
                    << QString(r.member) << QString(r.room) << code << r.files.value(code)
                    << r.noEntry.contains(code);
        }
    }
    void paintsEachCode() {
        QFETCH(QString, member);
        QFETCH(QString, room);
        QFETCH(int, code);
        QFETCH(QString, file);
        QFETCH(bool, noEntry);
        // The code is stored before the rack is built, so activation paints it onto a room that
        // has had no picture yet. That is why an unpainted code is seen here as an empty name and
        // not as the picture of an earlier status.
        statuses({room + ":" + QString::number(code)});
        MessageRecorder msgs;
        TRoomRack w(MF->session, nullptr, member);
        w.FormActivate();
        QCOMPARE(shown(w, room), file);
        // Checks the widget as well as the recorded name: the label holds a pixmap exactly when a
        // name is expected. The file names are compared with their letter case, so Maintenance.JPG
        // and maintenance.JPG count as different expectations although they come from one picture.
        QCOMPARE(w.Images[indexOf(w, room)]->pixmap().isNull(), file.isEmpty());
        QCOMPARE(w.Images[indexOf(w, room)]->cursor().shape() == Qt::ForbiddenCursor, noEntry);
        QCOMPARE(msgs.texts(), QStringList());
    }

    // A code the member does not paint keeps the room's previous picture, and
    // the no-entry cursor stays after the room is painted vacant.
    void unpaintedCodeKeepsThePicture() {
        // Hembriol paints codes 0 to 3. Room 101 goes from 1 to 5, which it does not paint, and
        // stays on Red.JPG; room 102 goes from 2 to 0, which it does paint, and turns to Blue.JPG.
        statuses({"101:1", "102:2"});
        TRoomRack w(MF->session, nullptr, "TTenant_Hembriol");
        w.FormActivate();
        statuses({"101:5", "102:0"});
        w.Refresh_Pc_Status();
        QCOMPARE(shown(w, "101"), QString("Red.JPG"));
        QCOMPARE(shown(w, "102"), QString("Blue.JPG"));

        // QNF2 bars a room under code 2. After the change to 0 the picture is the vacant one while
        // the forbidden cursor is still there, so the cursor cannot be taken as a sign of the
        // present status.
        statuses({"102:2"});
        TRoomRack q(MF->session, nullptr, "TTenant_QNF2");
        q.FormActivate();
        statuses({"102:0"});
        q.Refresh_Pc_Status();
        QCOMPARE(shown(q, "102"), QString("Blue.JPG"));
        QCOMPARE(q.Images[indexOf(q, "102")]->cursor().shape(), Qt::ForbiddenCursor);
    }

    // Rooms not on the plan, and each rack's own range of the three-building hotel.
    void roomsOffThePlanPaintNothing() {
        statuses({"0:1", "606:1", "105:1", "3505:1", "4101:1", "3600:1"});
        TRoomRack g(MF->session, nullptr, "TTenant_Gelvistro");
        g.FormActivate();
        // Collects the rooms that got a picture. Of the six status rows just 105 belongs to the
        // Gelvistro plan; the others must be passed over without disturbing it.
        QStringList painted;
        for (int i = 0; i < int(g.shownFiles.size()); ++i)
            if (!g.shownFiles[i].isEmpty()) painted << g.member().cells[i].room;
        QCOMPARE(painted, QStringList{"105"});
        TRoomRack h(MF->session, nullptr, "TTenant_HORVANTI");
        TRoomRack h4(MF->session, nullptr, "TTenant_Horvanti4");
        MessageRecorder msgs;
        h.FormActivate();
        h4.FormActivate();
        QCOMPARE(shown(h, "3505"), QString("Red.JPG"));
        QCOMPARE(shown(h4, "4101"), QString("Red.JPG"));
        // indexOf() never returns less than -1, so a sum of -2 proves that 3600 is on neither
        // plan.
        QCOMPARE(indexOf(h, "3600") + indexOf(h4, "3600"), -2);
    }

    // Beyond the 78 rows of its buildings the three-building rack paints on
    // and shows no box.
    void threeBuildingsRepaintWithoutBoxes() {
        // Rooms 1001 to 1080 plus 1101 give 81 rows, three more than the 78 cells of the HORVANTI
        // plan. Room 1101 is inserted last and must still turn red, which shows that the surplus
        // rows do not end the painting early. Activation and a second repaint are both covered by
        // the one message check.
        QStringList rows;
        for (int i = 1; i <= 80; ++i) rows << QString("%1:0").arg(1000 + i);
        rows << "1101:1";
        statuses(rows);
        MessageRecorder msgs;
        TRoomRack h(MF->session, nullptr, "TTenant_HORVANTI");
        h.FormActivate();
        h.Refresh_Pc_Status();
        QCOMPARE(msgs.texts(), QStringList());
        QCOMPARE(shown(h, "1101"), QString("Red.JPG"));
    }

    // Guest panels for one to four guests: first, second and last or third row,
    // the narrow second line of exactly two guests.
    void guestPanels_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");
        // Builds the expected panel line for room 101. The gap is added to a space that is already
        // there, so the usual four give five spaces between the fields and a gap of one gives two.
        auto line = [](int g, const char* gap = "    ") {
            const QString s = QString::fromLatin1(gap);
            return QStringLiteral("الغرفة ") + "101=> " + s + QString("G%1").arg(g) + " " + s +
                   "Libyan" + " " + s + "Oasis" + " " + s + "10/03/2025";
        };
        const QString narrow2 = line(2, " ");
        for (const char* m : {"TTenant_Gelvistro", "TTenant_Hembriol", "TTenant_vintaro"}) {
            QTest::addRow("%s none", m) << QString(m) << 0 << QStringList{"", "", ""};
            QTest::addRow("%s one", m) << QString(m) << 1 << QStringList{line(1), "", ""};
            QTest::addRow("%s two", m) << QString(m) << 2 << QStringList{line(1), line(2), ""};
            QTest::addRow("%s three", m)
                << QString(m) << 3 << QStringList{line(1), line(2), line(3)};
            // With four guests the members differ in what the last panel holds: these three show
            // G4, so G3 appears nowhere, while Ambrevol and Yortavin below keep G3 and leave G4
            // out. With three guests both rules give the same result, which is why a fourth one is
            // needed to tell them apart.
            QTest::addRow("%s four: the last", m)
                << QString(m) << 4 << QStringList{line(1), line(2), line(4)};
        }
        QTest::newRow("Ambrevol four: the third")
            << "TTenant_Ambrevol" << 4 << QStringList{line(1), line(2), line(3)};
        // The narrow spacing applies to the second line when there are exactly two guests. With
        // three guests the same line is back at full spacing, as the next row shows.
        QTest::newRow("Yortavin two: narrow second")
            << "TTenant_Yortavin" << 2 << QStringList{line(1), narrow2, ""};
        QTest::newRow("Yortavin three: full lines")
            << "TTenant_Yortavin" << 3 << QStringList{line(1), line(2), line(3)};
        QTest::newRow("Yortavin four: the third")
            << "TTenant_Yortavin" << 4 << QStringList{line(1), line(2), line(3)};
        QTest::newRow("Fermanto two: narrow second")
            << "TTenant_Fermanto" << 2 << QStringList{line(1), narrow2, ""};
        QTest::newRow("Horvanti4 one") << "TTenant_Horvanti4" << 1 << QStringList{line(1), "", ""};
    }
    void guestPanels() {
        QFETCH(QString, member);
        QFETCH(int, count);
        QFETCH(QStringList, expected);
        guests("101", count);
        TRoomRack w(MF->session, nullptr, member);
        // Left-over text in the middle panel proves that a load also empties the panels it has no
        // guest for; without it, a panel never touched would pass as cleared.
        w.Panel3->setText("old");  // a room hovered before
        w.Load_Room_Hint("101");
        QCOMPARE(panels(w), expected);
    }

    // The inner join: a guest without a nationality row is not listed.
    void guestWithoutNationalityIsNotListed() {
        guests("101", 2);
        // Nationality 9 has no row in nations, so G1 drops out of the join and G2 moves up into
        // the first panel. After the second update no guest is left in the result, and the line of
        // G2 must go away as well.
        exec("UPDATE tenantd SET NationID=9 WHERE TenantN='G1'");
        TRoomRack w(MF->session, nullptr, "TTenant_Gelvistro");
        w.Load_Room_Hint("101");
        QCOMPARE(w.Panel1->text(),
                 QStringLiteral("الغرفة ") + "101=>     G2     Libyan     Oasis     10/03/2025");
        exec("UPDATE tenantd SET NationID=9");
        w.Load_Room_Hint("101");
        QCOMPARE(panels(w), (QStringList{"", "", ""}));
    }

    // The mouse over a room shows its guests, over a band clears them (where
    // the member's bands do), and over a label nothing.
    void mouseOverRoomsBandsAndLabels_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("bandClears");
        QTest::newRow("model") << "TTenant_Gelvistro" << true;
        QTest::newRow("Yortavin: bands keep the guests") << "TTenant_Yortavin" << false;
    }
    void mouseOverRoomsBandsAndLabels() {
        QFETCH(QString, member);
        QFETCH(bool, bandClears);
        guests("101", 1);
        TRoomRack w(MF->session, nullptr, member);
        const QString guest =
            QStringLiteral("الغرفة ") + "101=>     G1     Libyan     Oasis     10/03/2025";
        // Sent straight to the widgets, so neither the position of the real pointer nor the window
        // being shown matters. The same event serves for the picture, the label and the band.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.Images[indexOf(w, "101")], &move);
        QCOMPARE(w.Panel1->text(), guest);
        // The label belongs to room 102 while the panel shows 101, so a label that loaded its own
        // room or cleared the panels would be noticed.
        QApplication::sendEvent(w.Labels[indexOf(w, "102")], &move);
        QCOMPARE(w.Panel1->text(), guest);
        QApplication::sendEvent(w.Shapes[0], &move);
        QCOMPARE(w.Panel1->text(), bandClears ? QString() : guest);
    }

    // Moving within one room reads its guests once; reaching another room
    // (or a band, or a repaint) reads them afresh.
    void hoverReadsOncePerRoom() {
        guests("101", 1);
        statuses({"101:1"});
        TRoomRack w(MF->session, nullptr, "TTenant_Gelvistro");
        // The table is changed behind the rack's back between hovers, and Panel3 tells whether it
        // was read again: it is filled with two guests and empty with one. The second hover of 101
        // still shows one guest although two are stored, and after a detour over 102 the second
        // one appears.
        w.hoverRoom("101");
        guests("101", 2);
        w.hoverRoom("101");
        QCOMPARE(w.Panel3->text(), QString());
        w.hoverRoom("102");
        w.hoverRoom("101");
        QCOMPARE(w.Panel3->text(),
                 QStringLiteral("الغرفة ") + "101=>     G2     Libyan     Oasis     10/03/2025");
        // The same check for the two other ways to forget the room: a band in between, where the
        // change from two guests to one must show, and a repaint, where the change back to two
        // must show.
        guests("101", 1);
        w.hoverBand(0);
        w.hoverRoom("101");
        QCOMPARE(w.Panel3->text(), QString());
        guests("101", 2);
        w.Refresh_Pc_Status();
        w.hoverRoom("101");
        QVERIFY(!w.Panel3->text().isEmpty());
    }

    // A room marked for the press reads its guests again when pressed, where
    // moving within it reads nothing; a room without the mark does not
    // answer the press.
    void pressReadsTheRoomAgain_data() {
        // Both rooms are on the Hembriol plan; whether a room answers the press is part of the
        // member's data, and 402 has the mark while 101 has not.
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("answers");
        QTest::newRow("marked") << "402" << true;
        QTest::newRow("not marked") << "101" << false;
    }
    void pressReadsTheRoomAgain() {
        QFETCH(QString, room);
        QFETCH(bool, answers);
        guests(room, 1);
        TRoomRack w(MF->session, nullptr, "TTenant_Hembriol");
        QLabel* image = w.Images[indexOf(w, room)];
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        const QString first =
            QStringLiteral("الغرفة ") + room + "=>     G1     Libyan     Oasis     10/03/2025";
        const QString second =
            QStringLiteral("الغرفة ") + room + "=>     G2     Libyan     Oasis     10/03/2025";
        // The first move loads G1. A second guest is stored, and the second move must change
        // nothing, so what appears after the press is due to the press alone.
        QApplication::sendEvent(image, &move);
        QCOMPARE(panels(w), (QStringList{first, "", ""}));
        guests(room, 2);
        QApplication::sendEvent(image, &move);
        QCOMPARE(panels(w), (QStringList{first, "", ""}));
        QApplication::sendEvent(image, &press);
        const QStringList after =
            answers ? QStringList{first, second, ""} : QStringList{first, "", ""};
        QCOMPARE(panels(w), after);
    }

    // Enter on a room the arrows selected does what a press on its picture
    // does: a room marked for the press reads its guests again, another
    // room nothing; the rack stays open either way.
    void enterOnASelectedRoom_data() {
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("answers");
        QTest::newRow("marked") << "402" << true;
        QTest::newRow("not marked") << "101" << false;
    }
    void enterOnASelectedRoom() {
        QFETCH(QString, room);
        QFETCH(bool, answers);
        guests(room, 1);
        TRoomRack w(MF->session, nullptr, "TTenant_Hembriol");
        w.show();
        // Key events go to a window that really is active, so the test waits for that. Showing the
        // window also activates the rack, which has to be over before the room is selected.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.selectRoom(indexOf(w, room));
        // Takes the focus off whatever control has it, so that Return is handled by the rack
        // itself and does not click a button that happened to be focused.
        if (QWidget* focused = w.focusWidget()) focused->clearFocus();
        const QString first =
            QStringLiteral("الغرفة ") + room + "=>     G1     Libyan     Oasis     10/03/2025";
        const QString second =
            QStringLiteral("الغرفة ") + room + "=>     G2     Libyan     Oasis     10/03/2025";
        // Selecting a room already loads its guests, as a hover does. The second guest is
        // therefore added after this check, and any change that follows comes from Return.
        QCOMPARE(panels(w), (QStringList{first, "", ""}));
        guests(room, 2);
        QTest::keyClick(&w, Qt::Key_Return);
        const QStringList after =
            answers ? QStringList{first, second, ""} : QStringList{first, "", ""};
        QCOMPARE(panels(w), after);
        QVERIFY(w.isVisible());
    }

    // Where an arrow takes the selection over a plan of two rows, the second
    // shorter and a little lower on its right, with a room not on show.
    void arrowsOverThePlan_data() {
        // from and to are positions in the plan, with -1 for no selection. Right runs on from the
        // end of a row, 3 to 4, while Up and Down stay put when there is no row beyond. From 3 at
        // x 120 the lower row offers x 0 and x 40, so Down lands on 5.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // 0 1 2 3
        // 4 5 (6 hidden)
        QTest::newRow("none, Right: the first") << -1 << int(Qt::Key_Right) << 0;
        QTest::newRow("none, Up: the first") << -1 << int(Qt::Key_Up) << 0;
        QTest::newRow("Right") << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("Left") << 1 << int(Qt::Key_Left) << 0;
        QTest::newRow("Left on the first stays") << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("Right past the row's end") << 3 << int(Qt::Key_Right) << 4;
        QTest::newRow("Right over the hidden room stays") << 5 << int(Qt::Key_Right) << 5;
        QTest::newRow("Down: below") << 1 << int(Qt::Key_Down) << 5;
        QTest::newRow("Down: the nearest across") << 3 << int(Qt::Key_Down) << 5;
        QTest::newRow("Up: above") << 4 << int(Qt::Key_Up) << 0;
        QTest::newRow("Up on the top row stays") << 2 << int(Qt::Key_Up) << 2;
        QTest::newRow("Down on the last row stays") << 4 << int(Qt::Key_Down) << 4;
        QTest::newRow("another key stays") << 1 << int(Qt::Key_Home) << 1;
        QTest::newRow("from a hidden room: the first") << 6 << int(Qt::Key_Left) << 0;
    }
    void arrowsOverThePlan() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        // Room 5 starts at y 44 and its neighbour at y 40, and both still count as one row. The
        // empty rectangle stands for a room not on show: it is never a target, and with nothing
        // after it Right from 5 has nowhere to go.
        const std::vector<QRect> plan = {QRect(0, 0, 20, 20),
                                         QRect(40, 0, 20, 20),
                                         QRect(80, 0, 20, 20),
                                         QRect(120, 0, 20, 20),
                                         QRect(0, 40, 20, 20),
                                         QRect(40, 44, 20, 20),
                                         QRect()};
        QCOMPARE(RackNextRoom(plan, from, key), to);
    }

    // The room's type and prices as the tooltip; members that differ.
    void priceTooltip() {
        // Prices are written with three decimals and the currency mark after each, so 150.5 reads
        // 150.500. The room type's name comes first, taken from the Suite row of initTestCase.
        const QString d = QStringLiteral(" د.ل ");
        const QString suite = "Suite 120.000" + d + "150.500" + d + "180.000" + d;
        const QString second = "Suite 90.000" + d + "100.000" + d + "110.000" + d;
        statuses({"101:0", "102:0", "202:0"});
        TRoomRack g(MF->session, nullptr, "TTenant_Gelvistro");
        g.FormActivate();
        // This member fills the tooltip on hover, so painting alone leaves it empty. Room 103 has
        // no price row and still gets a line: the empty type name, its space and the three
        // currency marks without numbers.
        QCOMPARE(g.Images[indexOf(g, "101")]->toolTip(), QString());
        g.hoverRoom("101");
        QCOMPARE(g.Images[indexOf(g, "101")]->toolTip(), suite);
        g.hoverRoom("103");  // no price row
        QCOMPARE(g.Images[indexOf(g, "103")]->toolTip(), " " + d + d + d);

        // vintaro sets it when painting, ending in a line feed and a carriage
        // return; the hover of 101 keeps that text, others lose the two.
        TRoomRack v(MF->session, nullptr, "TTenant_vintaro");
        v.FormActivate();
        QCOMPARE(v.Images[indexOf(v, "101")]->toolTip(), suite + "\n\r");
        QCOMPARE(v.Images[indexOf(v, "102")]->toolTip(), second + "\n\r");
        // Both rooms are hovered after the same painting, which brings out the difference: 101
        // keeps the two closing characters and 102 is rewritten without them.
        v.hoverRoom("101");
        v.hoverRoom("102");
        QCOMPARE(v.Images[indexOf(v, "101")]->toolTip(), suite + "\n\r");
        QCOMPARE(v.Images[indexOf(v, "102")]->toolTip(), second);

        // Kovantis: room 202 never; a repaint empties every tooltip.
        TRoomRack k(MF->session, nullptr, "TTenant_Kovantis");
        k.FormActivate();
        // Room 202 is hovered and keeps an empty tooltip, while 101 gets its price line by the
        // same call. The repaint then empties 101 again, so for this member the text lasts until
        // the next painting.
        k.hoverRoom("202");
        k.hoverRoom("101");
        QCOMPARE(k.Images[indexOf(k, "202")]->toolTip(), QString());
        QCOMPARE(k.Images[indexOf(k, "101")]->toolTip(), suite);
        k.Refresh_Pc_Status();
        QCOMPARE(k.Images[indexOf(k, "101")]->toolTip(), QString());

        // Status description members show the row's text, and no prices.
        TRoomRack h(MF->session, nullptr, "TTenant_Hembriol");
        h.FormActivate();
        // The text comes from the description that statuses() stores with code 0. Room 101 has a
        // price row as well, so the check also shows that this member ignores it.
        h.hoverRoom("101");
        QCOMPARE(h.Images[indexOf(h, "101")]->toolTip(), QString("state 0"));
    }

    // The opener tests each code by its own letter-case rule; every code,
    // also one that opens nothing, recounts the rooms.
    void opener_data() {
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("model") << "Gelvistro" << QStringList{"TTenant_Gelvistro"};
        QTest::newRow("model, small letters") << "gelvistro" << QStringList();
        QTest::newRow("zelmonti") << "zelmonti" << QStringList{"TTenant_Zelmonti"};
        QTest::newRow("Zelmonti") << "Zelmonti" << QStringList{"TTenant_Zelmonti"};
        QTest::newRow("ZELMONTI") << "ZELMONTI" << QStringList();
        QTest::newRow("lumovar, any case") << "lumovar" << QStringList{"TTenant_Lumovar"};
        QTest::newRow("ELBRISCO, any case") << "ELBRISCO" << QStringList{"TTenant_Elbrisco"};
        QTest::newRow("PIRNELLO, any case") << "PIRNELLO" << QStringList{"TTenant_Pirnello"};
        // This code is stored in small letters and compared exactly, so its capital form opens
        // nothing. The next row shows that the leading X of XKovantis is part of the code too.
        QTest::newRow("ABELSUNTO2") << "ABELSUNTO2" << QStringList();
        QTest::newRow("Kovantis without X") << "Kovantis" << QStringList();
        // Adds three rows for a code that ignores letter case: as written here, in small letters
        // and in capitals. Each spelling has to open the one member named.
        auto any = [](const char* code, const char* member) {
            const QString c(code);
            for (const QString& spelling : {c, c.toLower(), c.toUpper()})
                QTest::addRow("%s as %s", code, qPrintable(spelling))
                    << spelling << QStringList{QString(member)};
        };
        any("Cormesto", "TTenant_Cormesto");
        any("Tembrolo", "TTenant_Tembrolo");
        any("JurmelloHT", "TTenant_ALJurmello");
        any("Horvanti3", "TTenant_Horvanti3");
        any("Isventa", "TTenant_Isventa");
        any("Quarnefel", "TTenant_QuarnefelPoints");
        any("Rastomel", "TTenant_Rastomel");
        any("Jostavel", "TTenant_Jostavel");
        any("Wendrolis", "TTenant_Wendrolis");
        any("Brontevik", "TTenant_Brontevik");
        QTest::newRow("Ilmestra") << "Ilmestra" << QStringList{"TTenant_Ilmestra"};
        QTest::newRow("ILMESTRA: exact only") << "ILMESTRA" << QStringList();
        QTest::newRow("ilmestra: exact only") << "ilmestra" << QStringList();
        QTest::newRow("DOVRELAN") << "DOVRELAN" << QStringList{"TTenant_Dovrelan"};
        QTest::newRow("Dovrelan: exact only") << "Dovrelan" << QStringList();
        QTest::newRow("no rack") << "Nowhere" << QStringList();
    }
    void opener() {
        QFETCH(QString, hotel);
        QFETCH(QStringList, opened);
        statuses({"101:1", "102:0"});
        MF->ThisHotel = hotel;
        // The old text proves that the recount really wrote the panel, also for a hotel that opens
        // no rack. One occupied room out of the two status rows gives 1 = 50.00%.
        MF->SB2->SetPanel(3, "stale");
        FormRecorder forms;
        QStringList members;
        // Takes the place of the window's modal run, so the click returns without a user. The cast
        // relies on the rack being the sole kind of window this click opens here. The rack is
        // activated inside the handler because it lives no longer than the opener's call.
        forms.handler = [&](QDialog& w) {
            auto& rack = static_cast<TRoomRack&>(w);
            members << rack.member().className;
            rack.FormActivate();
            return int(QDialog::Rejected);
        };
        MF->MN2Click();
        QCOMPARE(members, opened);
        QCOMPARE(MF->SB2->Panel(3), QString("1 = 50.00%"));
    }

    // BRONTEVIK's rack first dates the session by the computer; another
    // hotel's rack leaves the business date as it was.
    void rackSetsTheBusinessDate_data() {
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<bool>("today");
        QTest::newRow("BRONTEVIK") << "BRONTEVIK" << true;
        QTest::newRow("brontevik") << "brontevik" << true;
        QTest::newRow("Jostavel keeps it") << "Jostavel" << false;
    }
    void rackSetsTheBusinessDate() {
        QFETCH(QString, hotel);
        QFETCH(bool, today);
        const QDateTime before(QDate(2025, 1, 5), QTime(0, 0));
        // The fixed time has an hour in it so that the cut to midnight shows: 12 March 2025, 9:30
        // becomes 12 March 2025, 0:00 in the session's date. Jostavel must keep 5 January.
        Clock::setFixed(QDateTime(QDate(2025, 3, 12), QTime(9, 30)));
        MF->ThisHotel = hotel;
        MF->ToDaySystemDate = before;
        FormRecorder forms;
        forms.handler = [](QDialog&) { return int(QDialog::Rejected); };
        MF->MN2Click();
        // The clock is released before the comparison, because a failed QCOMPARE leaves the
        // function at once and the later tests would then run on the fixed date.
        Clock::setFixed(QDateTime());
        QCOMPARE(MF->ToDaySystemDate, today ? QDateTime(QDate(2025, 3, 12), QTime(0, 0)) : before);
    }

    // The eight guest panels: rows 1 to 7 in SP1 to SP7, the last row in
    // SP8; what a room with fewer guests does not fill is emptied.
    void eightGuestPanels_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("shown");  // guest number per panel, 0: empty
        for (const char* m : {"TTenant_Cormesto", "TTenant_Horvanti3"}) {
            QTest::addRow("%s none", m) << QString(m) << 0 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
            QTest::addRow("%s one", m) << QString(m) << 1 << QList<int>{1, 0, 0, 0, 0, 0, 0, 0};
            QTest::addRow("%s seven: the eighth empty", m)
                << QString(m) << 7 << QList<int>{1, 2, 3, 4, 5, 6, 7, 0};
            QTest::addRow("%s eight", m) << QString(m) << 8 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
            // Ten guests show the rule of the last panel: G8 and G9 are left out and G10 takes
            // SP8. Seven guests must leave SP8 empty, so the last row is not repeated there.
            QTest::addRow("%s ten: the last in the eighth", m)
                << QString(m) << 10 << QList<int>{1, 2, 3, 4, 5, 6, 7, 10};
        }
    }
    void eightGuestPanels() {
        QFETCH(QString, member);
        QFETCH(int, count);
        QFETCH(QList<int>, shown);
        guests("301", count);
        TRoomRack w(MF->session, nullptr, member);
        // Old text in all eight panels makes sure that the unused ones are emptied and not simply
        // left alone.
        for (QLabel* p : w.SP) p->setText("old");  // a room hovered before
        w.hoverRoom("301");
        QStringList expected, got;
        // Turns the guest numbers into panel lines, with 0 as an empty panel. This line has its
        // own layout: no word before the room number, two spaces between the fields and three
        // before the date.
        for (int g : shown)
            expected << (g ? QString("301=>  G%1  Libyan  Oasis   10/03/2025").arg(g) : QString());
        for (QLabel* p : w.SP) got << p->text();
        QCOMPARE(got, expected);
        QVERIFY(w.Panel1->isHidden());
        // Two columns of four panels, 23 high, the member's first top down.
        const int top = member == "TTenant_Cormesto" ? 349 : 389;
        // The gaps between the rows are uneven, 33, 28 and 29, so the tops are listed instead of
        // computed. For Cormesto they are 349, 382, 410 and 439, and panels 5 to 8 use the same
        // tops in the right column.
        const QList<int> tops{top, top + 33, top + 61, top + 90};
        QCOMPARE(int(w.SP.size()), 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(w.SP[i]->geometry(),
                     i < 4 ? QRect(7, tops[i], 291, 23) : QRect(304, tops[i - 4], 289, 23));
    }

    // A member of its own colour paints its window so; the others keep the
    // button face colour.
    void windowColour_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QColor>("colour");  // invalid: the button face
        QTest::newRow("Rastomel, pale green") << "TTenant_Rastomel" << QColor(217, 255, 217);
        QTest::newRow("Cormesto, button face") << "TTenant_Cormesto" << QColor();
    }
    void windowColour() {
        QFETCH(QString, member);
        QFETCH(QColor, colour);
        TRoomRack w(MF->session, nullptr, member);
        // The comparison colour is read from the application's palette, not written down, so the
        // check holds under any desktop style. autoFillBackground has to go with a colour of its
        // own, since without it a widget need not paint its palette colour.
        const QColor face = QApplication::palette(&w).color(QPalette::Window);
        QCOMPARE(w.palette().color(QPalette::Window), colour.isValid() ? colour : face);
        QCOMPARE(w.autoFillBackground(), colour.isValid());
    }

    // The room-category picture: shown from its file, none without a path,
    // and a file that cannot be read told once per room while the rack is
    // open, the frame staying empty; addresses and shares are not read.
    void categoryPicture_data() {
        QTest::addColumn<QString>("xpic");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("told");
        QTest::newRow("present") << "C:\\Hotel\\Pics\\suite.jpg" << true << false;
        // The file on disk is suite.jpg, so this row passes when names are found whatever their
        // letter case, also on a file system that tells them apart.
        QTest::newRow("present, other letter case")
            << "C:\\Hotel\\Pics\\SUITE.JPG" << true << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("missing") << "C:\\Hotel\\Pics\\none.jpg" << false << true;
        QTest::newRow("not a picture") << "C:\\Hotel\\Pics\\notes.txt" << false << true;
        QTest::newRow("network share") << "\\\\server\\Pics\\suite.jpg" << false << true;
        QTest::newRow("address") << "http://server/suite.jpg" << false << true;
    }
    void categoryPicture() {
        QFETCH(QString, xpic);
        QFETCH(bool, shown);
        QFETCH(bool, told);
        const QString pics = drives.path() + "/C/Hotel/Pics";
        QDir().mkpath(pics);
        // Any readable image will do here, so the red status picture is copied under the name of
        // the category picture. The text file beside it exists but cannot be decoded, which is a
        // different failure from a missing file and must lead to the same message.
        QFile::copy(dataFolder() + "/Red.JPG", pics + "/suite.jpg");
        QFile notes(pics + "/notes.txt");
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("no picture");
        notes.close();
        // Room 301 carries the path under test and 302 an empty one, so moving from one to the
        // other shows whether the frame is cleared.
        exec(
            "REPLACE INTO roomcatag (Room, RType, Price, Price2, Price3, xpic) "
            "VALUES ('301', 1, 95, 100, 110, :X1), ('302', 1, 95, 100, 110, '')",
            {{"X1", xpic}});
        MessageRecorder msgs;
        TRoomRack w(MF->session, nullptr, "TTenant_Cormesto");
        // Three visits to the same room: the picture state must be right after each of them, while
        // a file that cannot be read may bring up one message in all.
        for (int move = 0; move < 3; ++move) {
            w.hoverRoom("301", true);
            QCOMPARE(w.img1->pixmap().isNull(), !shown);
        }
        QCOMPARE(w.Genxpic, xpic);
        QCOMPARE(msgs.texts().size(), told ? 1 : 0);
        if (told) QVERIFY(msgs.texts().first().contains(xpic));
        // Another room, and a band, clear the frame.
        w.hoverRoom("301", true);
        // 302 has an empty path, so the frame has to be emptied rather than keep the picture of
        // 301. Coming back to 301 after that must not tell of the bad file a second time.
        w.hoverRoom("302");
        QVERIFY(w.img1->pixmap().isNull());
        w.hoverRoom("301");
        w.hoverBand(0);
        QVERIFY(w.img1->pixmap().isNull());
        QCOMPARE(msgs.texts().size(), told ? 1 : 0);
        // A new opening tells it again.
        TRoomRack again(MF->session, nullptr, "TTenant_Cormesto");
        // The memory of what has been told belongs to the rack window, so a second window starts
        // afresh and brings the count from one to two.
        again.hoverRoom("301");
        QCOMPARE(msgs.texts().size(), told ? 2 : 0);
        // init() does not restore the price table, so the two extra rows are taken out here.
        exec("DELETE FROM roomcatag WHERE Room IN ('301', '302')");
    }

    // Room groups: the keys, whatever the modifiers, and the popup entries
    // switch the group shown; each switch empties the guest panels.
    void roomGroups_data() {
        QTest::addColumn<QString>("member");
        // Steps are separated by spaces and carried out on one window in turn. After the colon
        // there is one digit per group, 1 for visible, so "10" means the first of two groups is
        // shown. Quarnefel has a single group, whose digit says whether the plan is there at all.
        QTest::addColumn<QString>("steps");  // key or entry:visible groups after it
        QTest::newRow("Ilmestra keys")
            << "TTenant_Ilmestra"
            << "start:10 PgDown:01 Down:01 Up:10 ShiftPgDown:01 PgUp:10 CtrlDown:01 F5:01";
        QTest::newRow("Ilmestra popup and buttons")
            << "TTenant_Ilmestra"
            << "popup2:01 popup1:10 popup1:10 SpeedButton1:01 SpeedButton2:10";
        QTest::newRow("Quarnefel hides and shows its plan")
            << "TTenant_QuarnefelPoints"
            << "start:1 Down:0 PgDown:0 Up:1 PgDown:0 AltPgUp:1";
    }
    void roomGroups() {
        QFETCH(QString, member);
        QFETCH(QString, steps);
        guests("101", 1);
        TRoomRack w(MF->session, nullptr, member);
        w.show();
        for (const QString& step : steps.split(' ')) {
            const QString what = step.section(':', 0, 0);
            // The marker text is set afresh for each step, so its disappearance can be laid to
            // that step. The second popup1 in a row changes no group and still has to clear it.
            w.Panel1->setText("guest");
            const QMap<QString, QPair<int, Qt::KeyboardModifiers>> keys = {
                {"PgDown", {Qt::Key_PageDown, Qt::NoModifier}},
                {"PgUp", {Qt::Key_PageUp, Qt::NoModifier}},
                {"Down", {Qt::Key_Down, Qt::NoModifier}},
                {"Up", {Qt::Key_Up, Qt::NoModifier}},
                {"ShiftPgDown", {Qt::Key_PageDown, Qt::ShiftModifier}},
                {"CtrlDown", {Qt::Key_Down, Qt::ControlModifier}},
                {"AltPgUp", {Qt::Key_PageUp, Qt::AltModifier}},
                {"F5", {Qt::Key_F5, Qt::NoModifier}}};
            // Switching steps are expected to empty the panels; F5 is an ordinary key without
            // effect on groups, and start does nothing at all, so both must leave the marker in
            // place.
            bool clears = true;
            if (keys.contains(what)) {
                QKeyEvent press(QEvent::KeyPress, keys[what].first, keys[what].second);
                QApplication::sendEvent(&w, &press);
                clears = what != "F5";
            } else if (what.startsWith("popup")) {
                // The number after the word popup picks the entry by its caption, and the action
                // is triggered directly, so no menu has to be opened.
                const int n = what.mid(5).toInt();
                const QString caption = n == 1 ? "المجموعة الاولى" : "المجموعة الثانية";
                for (QAction* a : w.actions())
                    if (a->text() == caption) a->trigger();
            } else if (what.startsWith("SpeedButton")) {
                w.findChild<QAbstractButton*>(what)->click();
            } else {
                clears = false;
            }
            QString visible;
            for (QWidget* g : w.Groups) visible += g->isVisible() ? "1" : "0";
            QVERIFY2(visible == step.section(':', 1), qPrintable(step + " gave " + visible));
            QCOMPARE(w.Panel1->text(), clears ? QString() : QString("guest"));
            QVERIFY(w.isVisible());
        }
        // Esc closes; the guest panels stay outside the hidden plan.
        QVERIFY(w.Panel1->isVisible());
        // Shift is held to show that Esc, like the group keys, acts whatever the modifiers. The
        // rack still has to be open after all the steps before this closes it.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier);
        QApplication::sendEvent(&w, &esc);
        QVERIFY(!w.isVisible());
    }

    // Each group button's arrow points the way its member's data says: the
    // arrow head's wide base lies low in a down arrow, high in an up one.
    void groupButtonArrows_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("up");
        QTest::newRow("first group's button, down") << "SpeedButton1" << false;
        QTest::newRow("second group's button, up") << "SpeedButton2" << true;
    }
    void groupButtonArrows() {
        QFETCH(QString, button);
        QFETCH(bool, up);
        TRoomRack w(MF->session, nullptr, "TTenant_Ilmestra");
        auto* b = w.findChild<QAbstractButton*>(button);
        QVERIFY(b);
        const QImage arrow = b->icon().pixmap(32, 48).toImage();
        // The sample points below are fixed pixels, so they mean something at exactly this size.
        QCOMPARE(arrow.size(), QSize(32, 48));
        // Column 4 is close to the left edge, where just the wide base of the arrow head reaches.
        // In a down arrow row 28 is painted and row 19 is transparent, and in an up arrow it is
        // the reverse; testing both points rules out an empty and a filled icon.
        QCOMPARE(qAlpha(arrow.pixel(4, 28)) > 0, !up);
        QCOMPARE(qAlpha(arrow.pixel(4, 19)) > 0, up);
    }

    // One status query paints both groups; the hidden group keeps its pictures.
    void roomGroupsPaintTogether() {
        // Rooms 220 and 1462 lie in different groups, and activation happens while the first group
        // is on show. Room 1462 must have its picture all the same, and the switch to the second
        // group must not cost 220 its own.
        statuses({"220:1", "1462:3", "241:2"});
        TRoomRack w(MF->session, nullptr, "TTenant_Ilmestra");
        w.FormActivate();
        w.showGroup(1);
        QCOMPARE(shown(w, "220"), QString("Red.JPG"));
        QCOMPARE(shown(w, "1462"), QString("Service.JPG"));
        QCOMPARE(shown(w, "241"), QString("maintenance.JPG"));
        QCOMPARE(w.Images[indexOf(w, "1462")]->parentWidget(), w.Groups[1]);
    }

    // The unit walk reads each unit's own row by its id; a unit without a
    // row shows vacant, a code it does not paint keeps the picture, and a
    // missing picture is told once per walk while the others are painted.
    void unitWalk() {
        // C8 gets code 5, which this member does not paint, and row 13 names no unit. B1 has no
        // row and must therefore show vacant.
        statuses({"A1:1", "B12:3", "C28:4", "C8:5", "13:1"});
        MessageRecorder msgs;
        TRoomRack w(MF->session, nullptr, "TTenant_Rastomel");
        w.FormActivate();
        QCOMPARE(msgs.texts(), QStringList());
        QCOMPARE(shown(w, "A1"), QString("RED.JPG"));
        QCOMPARE(shown(w, "B12"), QString("Service.JPG"));
        QCOMPARE(shown(w, "C28"), QString("Reserved.JPG"));
        QCOMPARE(shown(w, "B1"), QString("Blue.JPG"));  // row "13" is no unit
        QCOMPARE(shown(w, "C8"), QString());
        // Of the 52 units just C8 is without a picture, so this one number also proves that the
        // other 51 were painted, nearly all of them without a status row.
        QCOMPARE(w.shownFiles.count(QString()), 1);
        // The picture of occupied is gone: the others are painted, one box.
        QVERIFY(QFile::remove(dataFolder() + "/Red.JPG"));
        statuses({"A1:0", "A2:1", "A3:1", "C8:0"});
        w.Refresh_Pc_Status();
        QCOMPARE(msgs.texts(),
                 QStringList{QStringLiteral("تعذر تحميل صور حالة الغرف التالية، فبقيت غرفها "
                                            "على صورها السابقة:\nC:\\Hotel\\Data\\RED.JPG")});
        QCOMPARE(shown(w, "A1"), QString("Blue.JPG"));
        QCOMPARE(shown(w, "A2"), QString("Blue.JPG"));
        QCOMPARE(shown(w, "C8"), QString("Blue.JPG"));
        // The hover of a unit: its guests by the unit id, no price and no box.
        exec("DELETE FROM tenantd");
        msgs.clear();
        w.hoverRoom("A2");
        QCOMPARE(w.Images[indexOf(w, "A2")]->toolTip(), QString());
        QCOMPARE(panels(w), (QStringList{"", "", ""}));
        QCOMPARE(msgs.texts(), QStringList());
    }

    // The stand-by picture: painted first, replaced by the code's own when
    // that exists; the service code has no stand-by.
    void standByPicture_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("file");
        // removed lists the files to delete before the rack is built, parted by commas.
        // Service.JPG doubles as the stand-by: without Red.JPG code 1 shows it, and without
        // Service.JPG code 5 still shows its own BLOCKED.JPG. With both files gone code 2 leaves
        // the fresh room without a picture.
        QTest::newRow("own picture") << 1 << ""
                                     << "Red.JPG";
        QTest::newRow("own missing: stand-by") << 1 << "Red.JPG"
                                               << "Service.JPG";
        QTest::newRow("reserved, upper case name") << 4 << ""
                                                   << "RESERVED.JPG";
        QTest::newRow("service") << 3 << ""
                                 << "Service.JPG";
        QTest::newRow("stand-by missing") << 5 << "Service.JPG"
                                          << "BLOCKED.JPG";
        QTest::newRow("both missing: as before") << 2 << "Service.JPG,maintenance.JPG"
                                                 << "";
    }
    void standByPicture() {
        QFETCH(int, code);
        QFETCH(QString, removed);
        QFETCH(QString, file);
        // Skipping empty parts matters for the rows that remove nothing: an empty name would
        // otherwise ask for the folder itself to be removed, and the check would fail. init() puts
        // the deleted files back before the next row.
        for (const QString& f : removed.split(',', Qt::SkipEmptyParts))
            QVERIFY(QFile::remove(dataFolder() + "/" + f));
        statuses({"215:" + QString::number(code)});
        MessageRecorder msgs;
        TRoomRack w(MF->session, nullptr, "TTenant_Wendrolis");
        w.FormActivate();
        QCOMPARE(shown(w, "215"), file);
        QCOMPARE(msgs.texts(), QStringList());
    }

    // The plan shows what the operator has just changed in a window the rack
    // opened, whether or not the member's entry repaints by itself.
    void repaintsAfterItsWindows_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("file");
        QTest::newRow("model, check-in") << "TTenant_Gelvistro"
                                         << "TApplicationForm" << 1 << "Red.JPG";
        QTest::newRow("model, room status") << "TTenant_Gelvistro"
                                            << "TStatus" << 3 << "Service.JPG";
        QTest::newRow("Kerbindo check-in, no own repaint") << "TTenant_Kerbindo"
                                                           << "TApplicationForm" << 1 << "Red.JPG";
        QTest::newRow("Lumovar check-in, no own repaint") << "TTenant_Lumovar"
                                                          << "TApplicationForm" << 1 << "Red.JPG";
        QTest::newRow("Tembrolo check-in, no own repaint") << "TTenant_Tembrolo"
                                                           << "TApplicationForm" << 1 << "Red.JPG";
        QTest::newRow("Ilmestra check-in, no own repaint")
            << "TTenant_Ilmestra"
            << "TApplicationForm" << 3 << "Service.JPG";
        QTest::newRow("Brontevik check-in, no own repaint") << "TTenant_Brontevik"
                                                            << "TApplicationForm" << 1 << "Red.JPG";
        QTest::newRow("Rastomel room status, unit walk") << "TTenant_Rastomel"
                                                         << "TStatus" << 1 << "RED.JPG";
        QTest::newRow("HORVANTI, building 4 rack") << "TTenant_HORVANTI"
                                                   << "TTenant_Horvanti4" << 2 << "maintenance.JPG";
    }
    void repaintsAfterItsWindows() {
        QFETCH(QString, member);
        QFETCH(QString, window);
        QFETCH(int, code);
        QFETCH(QString, file);
        // The member's first room is used, so one test body serves plans with quite different room
        // numbers, unit names included.
        const QString room = LoadRackMember(member).cells.front().room;
        statuses({room + ":0"});
        TRoomRack w(MF->session, nullptr, member);
        w.FormActivate();
        QCOMPARE(shown(w, room), QString("Blue.JPG"));
        FormRecorder forms;
        QStringList seen;
        forms.handler = [&](QDialog& d) {
            // All racks share the class TRoomRack, so a sub-rack is told apart by its member name,
            // while any other window goes by its own class name.
            seen << (qobject_cast<TRoomRack*>(&d) ? static_cast<TRoomRack&>(d).member().className
                                                  : d.metaObject()->className());
            // The change is written while the opened window is still running, after the rack was
            // painted vacant. The rack can show it only by reading the table again once the window
            // has returned.
            statuses({room + ":" + QString::number(code)});  // what the window saves
            return int(QDialog::Accepted);
        };
        // Picks the control that belongs to the expected window; what remains is the sub-rack,
        // which the HORVANTI row opens by its button. The check on seen then confirms that the
        // right window came up, and came up once.
        if (window == "TApplicationForm")
            w.N3Click();
        else if (window == "TStatus")
            w.N13Click();
        else
            w.SubRackButton->click();
        QCOMPARE(seen, QStringList{window});
        QCOMPARE(shown(w, room), file);
    }

    // A repaint is one statement whatever the member: the plain status read,
    // the unit walk and the price line painted with each room.
    void repaintIsOneStatement_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("rooms");
        QTest::addColumn<QStringList>("shownAfter");
        QTest::addColumn<QStringList>("tips");
        const QString d = QStringLiteral(" د.ل ");
        QTest::newRow("plain") << "TTenant_Gelvistro" << QStringList{"101:1", "102:0", "105:3"}
                               << QStringList{"Red.JPG", "Blue.JPG", "Service.JPG"}
                               << QStringList{"", "", ""};
        QTest::newRow("unit walk")
            << "TTenant_Rastomel" << QStringList{"A1:1", "B12:3", "A2:0"}
            << QStringList{"RED.JPG", "Service.JPG", "Blue.JPG"} << QStringList{"", "", ""};
        // 103 has no catalogue row: its line has empty values, as its hover's
        QTest::newRow("price line")
            << "TTenant_vintaro" << QStringList{"101:1", "102:0", "103:3"}
            << QStringList{"Red.JPG", "Blue.JPG", "Service.JPG"}
            << QStringList{"Suite 120.000" + d + "150.500" + d + "180.000" + d + "\n\r",
                           "Suite 90.000" + d + "100.000" + d + "110.000" + d + "\n\r",
                           " " + d + d + d + "\n\r"};
    }
    void repaintIsOneStatement() {
        QFETCH(QString, member);
        QFETCH(QStringList, rooms);
        QFETCH(QStringList, shownAfter);
        QFETCH(QStringList, tips);
        // The first activation meets an empty table. The rows under test are written afterwards
        // and before the counter is read, so their own inserts are not counted as part of the
        // repaint.
        statuses({});
        MessageRecorder msgs;
        TRoomRack w(MF->session, nullptr, member);
        w.FormActivate();
        statuses(rooms);
        const qint64 before = statementsSent();
        w.Refresh_Pc_Status();
        // The second reading of the counter adds itself, hence the extra one taken off: a repaint
        // of one statement gives a difference of two. A lookup per room would show here as soon as
        // a room is painted.
        QCOMPARE(statementsSent() - before - 1, qint64(1));
        QStringList files, shownTips;
        for (const QString& r : rooms) {
            const QString room = r.section(':', 0, 0);
            files << shown(w, room);
            shownTips << w.Images[indexOf(w, room)]->toolTip();
        }
        QCOMPARE(files, shownAfter);
        QCOMPARE(shownTips, tips);
        QCOMPARE(msgs.texts(), QStringList());
    }

    // The Space bar never closes the rack, whichever closing control it has
    // and wherever the focus is; a click still closes it.
    void spaceBarKeepsTheRackOpen_data() {
        QTest::addColumn<QString>("member");
        // The three rows cover three kinds of closing control. Drevanil matters because its button
        // comes first in the tab order and so could have the focus as soon as the rack opens.
        QTest::newRow("speed button") << "TTenant_Gelvistro";
        QTest::newRow("button first in the tab order") << "TTenant_Drevanil";
        QTest::newRow("button") << "TTenant_vintaro";
    }
    void spaceBarKeepsTheRackOpen() {
        QFETCH(QString, member);
        TRoomRack w(MF->session, nullptr, member);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(w.CloseButton);
        // Space is sent first to the focused closing control itself and then to the window, since
        // a focused button would normally take Space as a click. The final click makes sure the
        // control still works and was not merely disabled.
        w.CloseButton->setFocus();
        QTest::keyClick(w.CloseButton, Qt::Key_Space);
        QTest::keyClick(&w, Qt::Key_Space);
        QVERIFY(w.isVisible());
        w.CloseButton->click();
        QVERIFY(!w.isVisible());
    }

    // Back at the rack after working in another window, the rooms other
    // desks changed meanwhile show at once.
    void repaintsWhenActiveAgain() {
        statuses({"101:0"});
        TRoomRack w(MF->session, nullptr, "TTenant_Gelvistro");
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(shown(w, "101"), QString("Blue.JPG"));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        statuses({"101:1"});  // another desk checks a guest in
        // The new status is stored and the plan still shows the old one, which proves that the red
        // picture below comes from the rack becoming active again. The waits for the active window
        // are needed because the window system hands over activation some time after the request.
        QCOMPARE(shown(w, "101"), QString("Blue.JPG"));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(shown(w, "101"), QString("Red.JPG"));
    }

    // The popup's keys act only where the member attaches it; the closing
    // controls close.
    void popupAndClosing_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("close");
        // Each entry is written as its text, a space and its shortcut, in menu order. An empty
        // list means that the member attaches no popup, and an empty close name means that it has
        // no closing control, so the second half of the test is skipped for it.
        QTest::newRow("model") << "TTenant_Gelvistro"
                               << QStringList{"نموذج تسكين F1", "ضبط حالة الغرف F8", "خروج Esc"}
                               << "SpeedButton1";
        QTest::newRow("Ambrevol: not attached") << "TTenant_Ambrevol" << QStringList() << "B3";
        QTest::newRow("Kerbindo: no room status")
            << "TTenant_Kerbindo" << QStringList{"نموذج تسكين F1", "خروج Esc"} << "SpeedButton1";
        QTest::newRow("Drevanil") << "TTenant_Drevanil"
                                  << QStringList{"نموذج تسكين F1", "ضبط حالة الغرف F8", "اغلاق Esc"}
                                  << "B3";
        QTest::newRow("Yortavin: no closing control")
            << "TTenant_Yortavin" << QStringList{"نموذج تسكين F1", "خروج Esc"} << "";
    }
    void popupAndClosing() {
        QFETCH(QString, member);
        QFETCH(QStringList, entries);
        QFETCH(QString, close);
        TRoomRack w(MF->session, nullptr, member);
        QStringList attached;
        // The window's own action list is read, because a shortcut works in the rack only when its
        // action is attached there.
        for (QAction* a : w.actions()) attached << a->text() + " " + a->shortcut().toString();
        QCOMPARE(attached, entries);
        QCOMPARE(w.CloseButton ? w.CloseButton->objectName() : QString(), close);
        if (w.CloseButton) {
            w.show();
            w.CloseButton->click();
            QVERIFY(!w.isVisible());
            QCOMPARE(w.result(), int(QDialog::Rejected));
        }
    }

    // A missing picture skips that room and is reported once per repaint;
    // the other rooms are painted.
    void missingPicture_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("alone");  // a painter called on its own
        // This member looks in the data folder and then on Z:, and its message names the last
        // place it tried. A repaint gathers its failures into one text, while a painter called by
        // itself uses a shorter wording, so the two are listed in separate columns.
        QTest::newRow("data folder or Z:")
            << "TTenant_Hembriol"
            << QStringList{QStringLiteral(
                   "تعذر تحميل صور حالة الغرف التالية، فبقيت غرفها على صورها "
                   "السابقة:\nZ:\\Data\\Red.JPG")}
            << QStringList{QStringLiteral("تعذر تحميل صورة حالة الغرفة: Z:\\Data\\Red.JPG")};
        QTest::newRow("data folder: silent")
            << "TTenant_Gelvistro" << QStringList() << QStringList();
    }
    void missingPicture() {
        QFETCH(QString, member);
        QFETCH(QStringList, messages);
        statuses({"101:0", "102:0", "103:0"});
        TRoomRack w(MF->session, nullptr, member);
        w.FormActivate();
        QVERIFY(QFile::remove(dataFolder() + "/Red.JPG"));
        // Rooms 101 and 103 both need the missing picture and stay on the vacant one from the
        // first painting, with one message between them. Room 102 lies between them and must still
        // change, and 104, which had no status row before, gets its first picture.
        statuses({"101:1", "102:3", "103:1", "104:0"});
        MessageRecorder msgs;
        w.Refresh_Pc_Status();
        QCOMPARE(msgs.texts(), messages);
        QCOMPARE(shown(w, "101"), QString("Blue.JPG"));
        QCOMPARE(shown(w, "102"), QString("Service.JPG"));
        QCOMPARE(shown(w, "103"), QString("Blue.JPG"));
        QCOMPARE(shown(w, "104"), QString("Blue.JPG"));
        msgs.clear();
        // Calls the occupied painter for one room outside a repaint. The picture is still missing,
        // so the room stays vacant and the message, if the member gives one, is the single-room
        // one.
        w.TurnOn("104");
        QTEST(msgs.texts(), "alone");
        QCOMPARE(shown(w, "104"), QString("Blue.JPG"));
        // The Z: folder is the fallback, its file named in any letter case.
        putPictures(drives.path() + "/Z/Data");
        // The fallback copy gets a small-letter name, so finding it also proves that the search on
        // Z: ignores letter case. Gelvistro never looks there and keeps its vacant picture,
        // without a word as before.
        QFile::rename(drives.path() + "/Z/Data/Red.JPG", drives.path() + "/Z/Data/red.jpg");
        msgs.clear();
        w.Refresh_Pc_Status();
        QCOMPARE(msgs.texts(), QStringList());
        QCOMPARE(shown(w, "101"),
                 member == "TTenant_Hembriol" ? QString("Red.JPG") : QString("Blue.JPG"));
    }

    // Picture folder members load from the main window's folder setting, silently.
    void pictureFolderSetting() {
        statuses({"201:1"});
        putPictures(drives.path() + "/D/Pics");
        MF->GenImgPath = "D:\\Pics";
        // Red.JPG is left in D:\Pics alone, so a red room can have got its picture from nowhere
        // but the folder in the setting.
        QFile::remove(dataFolder() + "/Red.JPG");
        MessageRecorder msgs;
        TRoomRack w(MF->session, nullptr, "TTenant_Nestrova");
        w.FormActivate();
        QCOMPARE(shown(w, "201"), QString("Red.JPG"));
        // The second rack is built after the setting points to a folder that does not exist: the
        // room stays without a picture and no message appears, which sets these members apart from
        // those that report a missing file.
        MF->GenImgPath = "D:\\Nothing";
        TRoomRack e(MF->session, nullptr, "TTenant_Nestrova");
        e.FormActivate();
        QCOMPARE(shown(e, "201"), QString());
        QCOMPARE(msgs.texts(), QStringList());
    }

    // With RACK_SHOTS set to a folder, the eight-guest and the two-group
    // plans are saved there as pictures, every room in a state of its own.
    void plansAsPictures() {
        const QString folder = qEnvironmentVariable("RACK_SHOTS");
        // Skipped in an ordinary run, because the result is pictures for a person to look at. The
        // checks below cover just the writing of the files.
        if (folder.isEmpty()) QSKIP("RACK_SHOTS not set");
        for (const char* name : {"TTenant_Cormesto", "TTenant_Ilmestra"}) {
            const RackMember m = LoadRackMember(name);
            QStringList rows;
            // The codes run 0 to 5 and start again, so neighbouring rooms differ and every status
            // picture the member has turns up on the plan.
            for (int i = 0; i < int(m.cells.size()); ++i)
                rows << m.cells[i].room + ":" + QString::number(i % 6);
            statuses(rows);
            guests(m.cells[3].room, 8);
            QDir().mkpath(drives.path() + "/C/Hotel/Pics");
            QImage room(180, 120, QImage::Format_RGB32);
            room.fill(QColor(170, 200, 230));
            QPainter p(&room);
            p.fillRect(20, 60, 140, 40, QColor(150, 90, 60));
            p.fillRect(30, 20, 40, 30, QColor(250, 250, 210));
            // The painter has to let go of the image before it is saved.
            p.end();
            QVERIFY(room.save(drives.path() + "/C/Hotel/Pics/suite.png"));
            exec(
                "REPLACE INTO roomcatag (Room, RType, Price, Price2, Price3, xpic) "
                "VALUES (:X1, 1, 95, 100, 110, :X2)",
                {{"X1", m.cells[3].room}, {"X2", "C:\\Hotel\\Pics\\suite.png"}});
            TRoomRack w(MF->session, nullptr, name);
            w.show();
            w.FormActivate();
            w.hoverRoom(m.cells[3].room);
            // Gives the event loop time to lay out and paint before the window is grabbed.
            QTest::qWait(100);
            QVERIFY(w.grab().save(folder + "/" + name + ".png"));
            // Cormesto has no groups and gives one picture. Ilmestra gives a second one, after the
            // switch to its other group.
            if (!w.Groups.empty()) {
                w.showGroup(1);
                QTest::qWait(100);
                QVERIFY(w.grab().save(folder + "/" + name + "-2.png"));
            }
        }
    }

    // The demo hotel's plan shows every room in a picture. With
    // RACK_SCREENSHOT set, the plan is saved there as a picture.
    void demoHotelPlan() {
        const QString demo = TestDb::freshDatabase();
        TestDb::loadDemo(demo);
        // From here on the shared connection serves the demo hotel, and the main window and the
        // new rack read from it until the test switches back at the end.
        TestDb::open(MF->MyConnection1, demo);
        const QString room =
            TestDb::rows(MF->MyConnection1, "SELECT RoomNo FROM tenantd LIMIT 1").value(0);
        TRoomRack w(MF->session, nullptr, "TTenant_Gelvistro");
        w.FormActivate();
        // No room may be left without a picture, so the demo data has to suit this plan with codes
        // that the member paints. The hover check is passed over when the demo has no guest, since
        // room is then empty.
        QCOMPARE(w.shownFiles.count(QString()), 0);
        if (!room.isEmpty()) {
            w.hoverRoom(room);
            QVERIFY(!w.Panel1->text().isEmpty());
        }
        const QString shot = qEnvironmentVariable("RACK_SCREENSHOT");
        if (!shot.isEmpty()) {
            w.show();
            QTest::qWait(200);
            QVERIFY(w.grab().save(shot));
        }
        // Points the connection back at the database with the nations, agency and price rows that
        // the other tests expect.
        TestDb::open(MF->MyConnection1, dbName);
    }
};

// The test class is declared in this source file and not in a header, so its moc code has to be
// included here, after the class.
PMS_TEST_MAIN(RackTest)
#include "rack_test.moc"
