/*
 * Runs one data-driven Qt test over rack windows, with a row for each member naming the behaviour
 * expected of it. initTestCase builds a temporary drive, the pictures, a database and one TMF,
 * which the rows then share. For each row everyMember refills the guest, status and price tables,
 * opens the window, sends it mouse moves and compares the panels, tooltips, cursors, popup and
 * closing control with the row. The expected panel texts come from the small builders above the
 * slots, so the guests inserted and the guests listed there have to change together.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "rack/TRoomRack.h"

// Every rack member on one small hotel with guests in two of its rooms and a
// room in each status: the guests its own query finds for the room under the
// mouse (and only for that room), how its panels show them, what its pictures'
// tooltips say, which codes it paints and which get the no-entry cursor, its
// popup and its closing control.
class RackMembersTest : public QObject {
    Q_OBJECT
    QTemporaryDir drives;
    QString dbName;
    // Declared after drives, so it is destroyed before the temporary directory is removed.
    std::unique_ptr<TMF> mf;

    // Goes through MF, so it may be called only once initTestCase has built the TMF and opened its
    // connection.
    void exec(const QString& sql, db::Args args = {}) { db::Exec(MF->MyConnection1, sql, args); }
    // The date goes in as ISO text, and neither id is checked here, which lets everyMember
    // register guests whose ids match no lookup row.
    void guest(const QString& name, const QString& room, int nation, int agency,
               const QString& date) {
        exec(
            "INSERT INTO tenantd (TenantN, RoomNo, NationID, AgencyID, EnterD) "
            "VALUES (:X1, :X2, :X3, :X4, :X5)",
            {{"X1", name}, {"X2", room}, {"X3", nation}, {"X4", agency}, {"X5", date}});
    }
    // The position found in cells also indexes Images and shownFiles, which run parallel to it; -1
    // means the member has no such room.
    static int indexOf(const TRoomRack& w, const QString& room) {
        for (int i = 0; i < int(w.member().cells.size()); ++i)
            if (w.member().cells[i].room == room) return i;
        return -1;
    }
    // A member with SP labels is read from those alone, any other from Panel1, Panel3 and Panel4.
    // The list must have as many entries as expectedPanels returns, eight or three, because the
    // comparison covers length as well as text.
    static QStringList shownPanels(const TRoomRack& w) {
        QStringList texts;
        if (!w.SP.empty())
            for (QLabel* p : w.SP) texts << p->text();
        else
            texts << w.Panel1->text() << w.Panel3->text() << w.Panel4->text();
        return texts;
    }
    static void moveOver(QWidget* widget) {
        // sendEvent delivers the move synchronously, so the hover handler has finished when this
        // returns and no real pointer or event loop is involved.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    struct Guest {
        const char* name;
        const char* nation;
        const char* agency;
        const char* date;
    };
    // The guests of the room under test as its query must find them, in
    // registration order, and of the neighbouring room.
    static std::vector<Guest> roomGuests() {
        // Each entry is the displayed form of a row inserted by everyMember: G1 has nation 1,
        // agency 2 and date 2025-03-10, which gives Libyan, Sahara and 10/03/2025. Joining the
        // nation by the agency id would give Egyptian instead.
        return {{"G1", "Libyan", "Sahara", "10/03/2025"},
                {"G2", "Egyptian", "Oasis", "11/03/2025"},
                {"G3", "Libyan", "Oasis", "12/03/2025"},
                {"G4", "Egyptian", "Sahara", "13/03/2025"}};
    }
    static std::vector<Guest> neighbourGuests() {
        return {{"H1", "Egyptian", "Oasis", "01/02/2025"},
                {"H2", "Libyan", "Sahara", "02/02/2025"}};
    }
    // The gap comes on top of the fixed blanks: four spaces put five between two fields, one space
    // puts two. The comparison is exact, so every blank counts.
    static QString line(const QString& room, const Guest& g, const QString& gap) {
        return QStringLiteral("الغرفة ") + room + "=> " + gap + g.name + " " + gap + g.nation +
               " " + gap + g.agency + " " + gap + g.date;
    }
    // Two blanks separate the fields but three stand before the date, and no word precedes the
    // room.
    static QString eightLine(const QString& room, const Guest& g) {
        return room + "=>  " + g.name + "  " + g.nation + "  " + g.agency + "   " + g.date;
    }
    // What the panels show for the guests found, by the member's way of
    // showing them: "last" (first, second, last), "third" (first three),
    // "narrow" (first three, two guests: a narrow second line), "eight".
    static QStringList expectedPanels(const QString& kind, const QString& room,
                                      const std::vector<Guest>& found) {
        const QString full = "    ";
        if (kind == "eight") {
            QStringList texts;
            // Unused places must be empty strings rather than absent: four guests give four lines
            // and four blanks.
            for (int i = 0; i < 8; ++i)
                texts << (i < int(found.size()) ? eightLine(room, found[i]) : QString());
            return texts;
        }
        // Starts with three blanks so that places without a guest are expected empty; an empty
        // list of guests therefore describes cleared panels.
        QStringList texts{"", "", ""};
        const int n = int(found.size());
        if (n >= 1) texts[0] = line(room, found[0], full);
        // Narrow applies only at exactly two guests, so the neighbour with two gets the one-space
        // gap while the room with four keeps the full one.
        if (n >= 2)
            texts[1] = line(room, found[1], kind == "narrow" && n == 2 ? QString(" ") : full);
        // With four guests "last" picks G4 and "third" picks G3. With exactly three the two kinds
        // would agree, which is why the room under test needs a fourth.
        if (n >= 3) texts[2] = line(room, found[kind == "last" ? n - 1 : 2], full);
        return texts;
    }

  private slots:
    void initTestCase() {
        QVERIFY(drives.isValid());
        // The drive letter becomes a directory below this path: C:\Hotel\Data, set further down as
        // the picture path, is the C/Hotel/Data folder created here.
        qputenv("QUORVINTALE_DRIVES", drives.path().toLocal8Bit());
        const QString data = drives.path() + "/C/Hotel/Data";
        QDir().mkpath(data);
        const QDir source(TestDb::sourceDir() + "/src/rack/pictures");
        for (const QString& f : source.entryList(QDir::Files))
            QVERIFY(QFile::copy(source.filePath(f), data + "/" + f));
        dbName = TestDb::freshDatabase();
        // Has to precede the open and the inserts, which all use the connection reached through
        // MF.
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, dbName);
        MF->GenImgPath = "C:\\Hotel\\Data";
        // Nation and agency identifiers cross, so a query joining a guest's
        // nation by its agency (or the other way round) shows other names.
        exec("INSERT INTO nations (ID, Nation) VALUES (1, 'Libyan'), (2, 'Egyptian')");
        exec("INSERT INTO agency_info (ID, Agency) VALUES (1, 'Oasis'), (2, 'Sahara')");
        exec("INSERT INTO rtypes (RType, RName) VALUES (1, 'Suite'), (2, 'Double')");
    }

    void everyMember_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("lastCode");        // painted codes 0 to this one
        QTest::addColumn<QList<int>>("noEntry");  // codes whose picture forbids entry
        // The room's tooltip after the first repaint, after the hover, after
        // a second repaint: P price, L price line, D status text, - empty.
        QTest::addColumn<QString>("tips");
        // The kind handed to expectedPanels.
        QTest::addColumn<QString>("panels");
        // Whether moving onto the first of the Shapes empties the panels or leaves the last room's
        // guests standing.
        QTest::addColumn<bool>("bandClears");
        // Whether the popup's actions are also added to the window itself.
        QTest::addColumn<bool>("attached");
        QTest::addColumn<QStringList>("popup");  // "-": a separator
        // Object name of the closing control, empty when the member has none.
        QTest::addColumn<QString>("close");

        // Each entry is the action's text, a blank and its shortcut, the form in which everyMember
        // reads the popup back.
        const QString checkIn = QStringLiteral("نموذج تسكين F1");
        const QString status = QStringLiteral("ضبط حالة الغرف F8");
        const QString statusShort = QStringLiteral("حالة الغرف F8");
        const QString exit = QStringLiteral("خروج Esc");
        const QString shut = QStringLiteral("اغلاق Esc");
        const QStringList standard{checkIn, "-", status, "-", exit};
        const QStringList noSeparator{checkIn, status, "-", exit};
        const QStringList closing{checkIn, status, shut};
        const QStringList shortStatus{checkIn, statusShort, shut};
        const QStringList noStatus{checkIn, "-", exit};
        // The member name doubles as the row's tag, so a single member can be run by it and a
        // failure names it.
        auto row = [](const char* m, int last, QList<int> noEntry, const char* tips,
                      const char* panels, bool bandClears, bool attached, QStringList popup,
                      const char* close) {
            QTest::newRow(m) << QString(m) << last << noEntry << QString(tips) << QString(panels)
                             << bandClears << attached << popup << QString(close);
        };
        // Read "-PP" as no tooltip until the hover, then the price, which the second repaint
        // leaves in place. A last code of 5 means that all the codes tried are painted.
        row("TTenant_Gelvistro", 5, {}, "-PP", "last", true, true, standard, "SpeedButton1");
        row("TTenant_Hembriol", 3, {}, "DDD", "last", true, true, standard, "SpeedButton1");
        row("TTenant_Ferulo", 5, {}, "-PP", "last", true, true, standard, "SpeedButton1");
        row("TTenant_Gostrevi", 5, {}, "-PP", "last", true, true, standard, "SpeedButton1");
        row("TTenant_Morvel", 5, {}, "-PP", "last", true, true, standard, "SpeedButton1");
        // Codes 2 and 4 are painted and still forbid entry. This is the one row whose window does
        // not offer the popup's actions.
        row("TTenant_Ambrevol", 4, {2, 4}, "---", "third", true, false, noSeparator, "B3");
        row("TTenant_Lumovar", 4, {}, "-PP", "last", true, true,
            {checkIn, "-", statusShort, "-", exit}, "SpeedButton1");
        row("TTenant_vintaro", 4, {}, "LLL", "last", true, true, noSeparator, "B3");
        row("TTenant_Kerbindo", 3, {}, "-PP", "last", true, true, noStatus, "SpeedButton1");
        // Here the band leaves the panels alone, so after it the neighbour's two guests must still
        // show, the second on its narrow line.
        row("TTenant_Yortavin", 3, {}, "DDD", "narrow", false, true, noStatus, "");
        // Here the second repaint takes away the price that the hover had set.
        row("TTenant_Kovantis", 3, {}, "-P-", "last", true, true, noSeparator, "SpeedButton1");
        row("TTenant_Drevanil", 5, {}, "-PP", "last", true, true, closing, "B3");
        row("TTenant_HORVANTI", 4, {}, "-P-", "last", true, true, {checkIn, status, "-", shut},
            "B3");
        row("TTenant_Horvanti4", 5, {}, "-PP", "last", true, true, standard, "SpeedButton1");
        row("TTenant_Zelmonti", 3, {}, "---", "last", true, true, noStatus, "");
        row("TTenant_Belsunto", 3, {}, "---", "last", true, true, standard, "B3");
        row("TTenant_QNF2", 4, {2}, "DDD", "last", true, true, shortStatus, "SpeedButton1");
        row("TTenant_Elbrisco", 3, {}, "DDD", "last", true, true, noSeparator, "SpeedButton1");
        row("TTenant_Belsunto2", 3, {}, "---", "last", true, true,
            {checkIn, "-", QStringLiteral("تغيير حالة الغرف F8"), "-", exit}, "B3");
        row("TTenant_Nestrova", 4, {2, 4}, "---", "third", true, true, noSeparator, "B3");
        row("TTenant_Lorvessa", 4, {2, 4}, "---", "third", true, true, noSeparator, "B3");
        row("TTenant_Pirnello", 4, {2, 4}, "---", "third", true, true, noSeparator, "B3");
        row("TTenant_Fermanto", 3, {}, "DDD", "narrow", false, true, standard, "");
        row("TTenant_Cormesto", 5, {}, "-PP", "eight", true, true, closing, "B3");
        row("TTenant_Tembrolo", 4, {2}, "DDD", "last", true, true, shortStatus, "SpeedButton1");
        row("TTenant_ALJurmello", 3, {}, "DDD", "third", false, true,
            {checkIn, "-", statusShort, "-", exit}, "");
        row("TTenant_Ilmestra", 4, {}, "-PP", "last", true, true,
            {QStringLiteral("المجموعة الاولى PgUp"), QStringLiteral("المجموعة الثانية PgDown"), "-",
             checkIn},
            "");
        row("TTenant_Horvanti3", 5, {}, "-PP", "eight", true, true, closing, "B3");
        row("TTenant_Isventa", 4, {}, "-PP", "last", true, true, standard, "SpeedButton1");
        row("TTenant_QuarnefelPoints", 4, {}, "-PP", "last", true, true,
            {checkIn, "-", QStringLiteral("ضبط حالة غرف F8")}, "");
        row("TTenant_Dovrelan", 5, {}, "-PP", "last", true, true, standard, "SpeedButton1");
        // Unit ids are no room numbers: no price on the hover.
        row("TTenant_Rastomel", 4, {}, "---", "last", true, true, {checkIn, "-", status},
            "SpeedButton1");
        row("TTenant_Jostavel", 5, {}, "-PP", "last", true, true, closing, "B3");
        row("TTenant_Wendrolis", 5, {}, "-PP", "last", true, true, closing, "B3");
        row("TTenant_Brontevik", 4, {2}, "DDD", "last", true, true, shortStatus, "SpeedButton1");
    }
    void everyMember() {
        QFETCH(QString, member);
        QFETCH(int, lastCode);
        QFETCH(QList<int>, noEntry);
        QFETCH(QString, tips);
        QFETCH(QString, panels);
        QFETCH(bool, bandClears);
        QFETCH(bool, attached);
        QFETCH(QStringList, popup);
        QFETCH(QString, close);
        const RackMember m = LoadRackMember(member);
        // Two rooms for the hovers plus one for each of the six codes.
        QVERIFY(m.cells.size() >= 8);
        // The room under test, its neighbour, and six rooms in codes 0 to 5.
        const QString room = m.cells[0].room;
        const QString neighbour = m.cells[1].room;
        QStringList coded;
        for (int i = 2; i < 8; ++i) coded << m.cells[i].room;

        // The rows share one database, so what the previous member left must go before this one's
        // rooms are filled.
        exec("DELETE FROM tenantd");
        exec("DELETE FROM status");
        exec("DELETE FROM roomcatag");
        // Registration order: a guest whose nationality has no row and one
        // whose agency has none stand between the listed ones; the
        // neighbour's guests share the date and names of nothing.
        guest("G1", room, 1, 2, "2025-03-10");
        guest("G2", room, 2, 1, "2025-03-11");
        // Nation 7 and, below, agency 8 have no lookup row, so an inner join drops these guests.
        // If NoNation were kept it would be the third guest found, and the "third" and "eight"
        // kinds would show it in G3's place.
        guest("NoNation", room, 7, 1, "2025-03-11");
        guest("G3", room, 1, 1, "2025-03-12");
        guest("NoAgency", room, 1, 8, "2025-03-12");
        guest("H1", neighbour, 2, 1, "2025-02-01");
        guest("G4", room, 2, 2, "2025-03-13");
        guest("H2", neighbour, 1, 2, "2025-02-02");
        exec(
            "INSERT INTO status (Room, Status, Description) VALUES (:X1, 1, 'taken'), "
            "(:X2, 1, 'next door')",
            {{"X1", room}, {"X2", neighbour}});
        for (int code = 0; code <= 5; ++code)
            exec("INSERT INTO status (Room, Status, Description) VALUES (:X1, :X2, 'other')",
                 {{"X1", coded[code]}, {"X2", code}});
        // Price rows are keyed by number, so a member whose rooms are not numeric gets none and
        // its tooltip cannot show a price.
        bool numbered = false;
        room.toInt(&numbered);
        if (numbered)
            exec(
                "INSERT INTO roomcatag (Room, RType, Price, Price2, Price3) VALUES "
                "(:X1, 1, 120, 150.5, 180), (:X2, 2, 90, 100, 110)",
                {{"X1", room.toInt()}, {"X2", neighbour.toInt()}});

        // Stands before the window so that messages raised while it is built and activated are
        // recorded too.
        MessageRecorder msgs;
        TRoomRack w(MF->session, nullptr, member);
        // Counts as the first repaint, the one the first letter of tips describes.
        w.FormActivate();

        // Painted codes and the no-entry cursor.
        for (int code = 0; code <= 5; ++code) {
            const int i = indexOf(w, coded[code]);
            const QString what = QStringLiteral("code %1").arg(code);
            // Comparing the two truths checks both directions: with a last code of 3, codes 0 to 3
            // must have a picture file and codes 4 and 5 must have none.
            QVERIFY2(w.shownFiles[i].isEmpty() == (code > lastCode), qPrintable(what));
            QVERIFY2(
                (w.Images[i]->cursor().shape() == Qt::ForbiddenCursor) == noEntry.contains(code),
                qPrintable(what));
        }
        QVERIFY(!w.shownFiles[indexOf(w, room)].isEmpty());

        // Tooltips: repaint, hover, repaint.
        const QString d = QStringLiteral(" د.ل ");
        // Built from the type name of RType 1 and the prices 120, 150.5 and 180, each shown with
        // three decimals.
        const QString price = "Suite 120.000" + d + "150.500" + d + "180.000" + d;
        auto tip = [&](QChar c) {
            switch (c.unicode()) {
                case 'P':
                    return price;
                case 'L':
                    return price + "\n\r";
                case 'D':
                    // The description stored for this room alone; the others carry different
                    // words, so a status taken from the wrong room fails.
                    return QStringLiteral("taken");
                default:
                    return QString();
            }
        };
        QLabel* picture = w.Images[indexOf(w, room)];
        QCOMPARE(picture->toolTip(), tip(tips[0]));

        // The hover of the room shows its own guests only, found through
        // their nationality and agency rows.
        for (QLabel* p : w.SP) p->setText("old");
        // Stale text that the hover must overwrite. Members without SP labels are covered by this
        // line, as the loop above does nothing for them.
        w.Panel3->setText("old");
        moveOver(picture);
        QCOMPARE(picture->toolTip(), tip(tips[1]));
        QCOMPARE(shownPanels(w), expectedPanels(panels, room, roomGuests()));
        // Going from four guests to two also proves that the third line is emptied and does not
        // keep G3 or G4.
        moveOver(w.Images[indexOf(w, neighbour)]);
        QCOMPARE(shownPanels(w), expectedPanels(panels, neighbour, neighbourGuests()));
        moveOver(w.Shapes[0]);
        QCOMPARE(shownPanels(w), bandClears ? expectedPanels(panels, neighbour, {})
                                            : expectedPanels(panels, neighbour, neighbourGuests()));
        // Called directly to get the second repaint without waiting for whatever normally triggers
        // it.
        w.Refresh_Pc_Status();
        QCOMPARE(picture->toolTip(), tip(tips[2]));
        // Nothing above, from construction to the last repaint, may have raised a message.
        QCOMPARE(msgs.texts(), QStringList());

        // The popup, and whether the window offers it.
        QStringList entries;
        for (QAction* a : w.PopupMenu1->actions())
            entries << (a->isSeparator() ? QString("-")
                                         : a->text() + " " + a->shortcut().toString());
        QCOMPARE(entries, popup);
        // Separators are not counted: the standard popup has five entries, two of them separators,
        // so three actions are expected on the window, or none when it is not attached.
        QCOMPARE(int(w.actions().size()),
                 attached ? int(popup.size() - popup.count(QString("-"))) : 0);
        // A missing control reads as an empty string, which matches rows with an empty close name.
        QCOMPARE(w.CloseButton ? w.CloseButton->objectName() : QString(), close);
    }
};

// The moc include that follows must stay, because the Q_OBJECT class is defined in this source
// file and its meta-object code has to be compiled with it.
PMS_TEST_MAIN(RackMembersTest)
#include "rack_members_test.moc"
