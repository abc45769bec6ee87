#include <QLineEdit>
#include <QTest>

#include "Departures.h"
#include "FolioDesk.h"
#include "RowCheck.h"
#include "TestApp.h"
#include "cashier/CashierDb.h"
#include "cashier/Folio.h"
#include "cashier/GuestLeaving.h"
#include "cashier/Reprints.h"
#include "cashier/TRecovery_Data.h"
#include "reception/RoomMoves.h"
#include "reports/RevenueStatement.h"

// Stays whose rows hold a date as a lax server stored it: empty as
// 0000-00-00, partial with a zero month or day, or with a zero year (which
// the program reads as no date). A server in MySQL's default
// mode refuses to write such a date again; every save that copies or groups a
// stay's rows carries it as NULL (what the program writes for an empty date)
// and every other value as it was. Business date 10/03/2025, clock 11:00.
//   201 (invoice 40, cash, settled): Badr, the main guest, and Amal, every
//        column filled, a service detail, a cancelled line;
//   202 (invoice 41, cash): Carim, the room a guest moves into;
//   203 (invoice 42, cash): Dina, the stay no save touches, whose rows hold
//        the same zero date.
namespace {

const QStringList kStayTables = {"tenantd",       "trans",      "newdaily",
                                 "transnewdaily", "invdetails", "transinvdetails"};

// The key each table's rows are read back by, in the order they were written.
QString KeyOf(const QString& table) {
    return table == "tenantd" ? "ID" : "Sn";
}

}  // namespace

class ZeroDatesTest : public DeparturesTestBase {
    Q_OBJECT
    int pf201 = 0, pf202 = 0, pf203 = 0;

    void exec(const QString& sql) { check->ExecSQL(sql); }

    // The date laid down as a lax server wrote it: the test's own client
    // session without a mode.
    void layDown(const QString& table, const QString& column, const QString& date,
                 const QString& where) {
        TestDb::client(desk.dbName, QString("SET SESSION sql_mode=''; UPDATE %1 SET %2='%3' "
                                            "WHERE %4")
                                        .arg(table, column, date, where)
                                        .toLatin1());
    }

    // Every row of `table` that `where` selects, whole, in the order written.
    QList<QVariantMap> wholeRows(const QString& table, const QString& where) {
        QList<QVariantMap> all;
        const QString key = KeyOf(table);
        for (const QString& k :
             rows(QString("SELECT %1 FROM %2 WHERE %3 ORDER BY %1").arg(key, table, where)))
            all << readRow(*check, QString("SELECT * FROM %1 WHERE %2=%3").arg(table, key, k));
        return all;
    }

    // Rows as the stock client prints them, a zero date as 0000-00-00 and
    // NULL as NULL, columns joined by "|".
    QStringList printed(const QString& sql) {
        const QString out = QString::fromUtf8(
            TestDb::client(desk.dbName, ("SET SESSION sql_mode=''; " + sql + ";").toUtf8()));
        QStringList lines = out.split('\n', Qt::SkipEmptyParts);
        for (QString& l : lines) l.replace('\t', '|');
        return lines;
    }

    // The stays no save of the case may touch, every row of theirs.
    QStringList untouched(const QList<int>& pfs) {
        QStringList all;
        for (int pf : pfs)
            for (const QString& t : kStayTables)
                all << t + ":"
                    << printed(QString("SELECT * FROM %1 WHERE PF=%2 ORDER BY 1").arg(t).arg(pf));
        return all;
    }

    // The row a copy writes from `source`: `set`'s columns as it gives
    // them, the date laid down zero (read as an empty date, not as NULL) as
    // NULL, every other column as the source held it.
    static QVariantMap carried(const QVariantMap& source, const QVariantMap& written,
                               QVariantMap set, const QString& zeroColumn) {
        for (auto it = source.begin(); it != source.end(); ++it)
            if (it.key().compare(zeroColumn, Qt::CaseInsensitive) == 0 && it.value() == QString() &&
                !it.value().isNull())
                for (auto w = written.begin(); w != written.end(); ++w)
                    if (w.key().compare(zeroColumn, Qt::CaseInsensitive) == 0 &&
                        !set.contains(w.key()))
                        set.insert(w.key(), QVariant());
        return copiedRow(source, written, set);
    }

    // `written` are the copies of `sources`, one for one.
    static void compareCopies(const QList<QVariantMap>& written, const QList<QVariantMap>& sources,
                              const QString& key, const QVariantMap& set, const QString& zeroColumn,
                              const QString& sourceKeyInCopy = QString()) {
        QCOMPARE(written.size(), sources.size());
        for (int i = 0; i < written.size(); ++i) {
            QVariantMap s = set;
            s[key] = written[i].value(key);  // the copy's own key
            if (!sourceKeyInCopy.isEmpty()) s[sourceKeyInCopy] = sources[i].value("ID");
            compareRow(written[i], carried(sources[i], written[i], s, zeroColumn));
        }
    }

    int idOf(const QString& name) {
        return rows("SELECT ID FROM tenantd WHERE TenantN='" + name + "'").value(0).toInt();
    }

    void checkOut201() { d.checkOut("201"); }

    void undo201() {
        TRecovery_Data w(MF->session);
        w.E1->setText("40");
        w.E1Exit();
        w.B1Click();
        QCOMPARE(boxes->last(), QString("تم استرجاع فاتورة النزيل بنجاح"));
        boxes->clear();
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() {
        openDesk();
        pf201 = d.inHouse({"201", 40, 0, {"Badr", "Amal"}});
        pf202 = d.inHouse({"202", 41, 0, {"Carim"}});
        pf203 = d.inHouse({"203", 42, 0, {"Dina"}});
        exec(
            "UPDATE tenantd SET ExitDate='2025-03-12', BD='17/05/1980', BP='Sirte', "
            "Passport=CONCAT('P', ID), NationalID=CONCAT('N', ID), Gender='M', Job='Engineer', "
            "Address='Benghazi', ComeFrom='Misrata', Goingto='Tobruk', Email='g@x.ly', "
            "GuestNotes='quiet', Phone=CONCAT('091', ID), MotherName='Fatima', GuestType=1");
        exec("UPDATE tenantd SET GroupName='T1', paxCount=2, Blk=0 WHERE TenantN='Amal'");
        PutEveryKindOfRow(*check, pf201, pf202);
        exec(QString("INSERT INTO invdetails (DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, "
                     "XDate, XTime, ShiftNo, PF, Invoce_No, Code, Servcode) VALUES (12, '203', "
                     "'R', 'S', 1, 6, 6, '2025-03-09', '09:00:00', 4, %1, 42, 7, 12)")
                 .arg(pf203));
    }

    void cleanup() { closeDesk(); }

    // Each save on a stay with one date column zero at a time: the rows it
    // writes carry the zero date as NULL and every other column as the source
    // row held it; the stays it does not act on keep every row, their own
    // zero dates too.
    void copiesCarryAnEmptyDateAsNull_data() {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("whose");  // the stay's rows, or one guest's
        const QString zero = "0000-00-00", part = "2025-00-08", day = "2025-03-00";
        QTest::newRow("check-out, zero arrival") << "check-out"
                                                 << "tenantd"
                                                 << "EnterD" << zero << "stay";
        QTest::newRow("check-out, arrival month zero") << "check-out"
                                                       << "tenantd"
                                                       << "EnterD" << part << "stay";
        QTest::newRow("check-out, folio line zero") << "check-out"
                                                    << "newdaily"
                                                    << "XDate" << zero << "stay";
        QTest::newRow("check-out, service detail day zero") << "check-out"
                                                            << "invdetails"
                                                            << "XDate" << day << "stay";
        QTest::newRow("guest move, zero arrival") << "guest move"
                                                  << "tenantd"
                                                  << "EnterD" << zero << "Badr";
        QTest::newRow("guest move, arrival day zero") << "guest move"
                                                      << "tenantd"
                                                      << "EnterD" << day << "Badr";
        QTest::newRow("guest move, zero departure") << "guest move"
                                                    << "tenantd"
                                                    << "ExitDate" << zero << "Badr";
        QTest::newRow("guest move, departure month zero") << "guest move"
                                                          << "tenantd"
                                                          << "ExitDate" << part << "Badr";
        QTest::newRow("guest leaving, zero arrival") << "guest leaving"
                                                     << "tenantd"
                                                     << "EnterD" << zero << "Amal";
        QTest::newRow("guest leaving, arrival month zero") << "guest leaving"
                                                           << "tenantd"
                                                           << "EnterD" << part << "Amal";
        QTest::newRow("undo, zero arrival") << "undo"
                                            << "trans"
                                            << "EnterD" << zero << "stay";
        // The first guest's departure is the day the undo checks: a companion's.
        QTest::newRow("undo, companion's departure day zero") << "undo"
                                                              << "trans"
                                                              << "ExitDate" << day << "Amal";
        QTest::newRow("undo, service detail zero") << "undo"
                                                   << "transinvdetails"
                                                   << "XDate" << zero << "stay";
    }

    void copiesCarryAnEmptyDateAsNull() {
        try {
            copyCase();
        } catch (const db::Error& e) {
            QFAIL(qPrintable("the save was refused: " + e.text()));
        }
    }

  private:
    void copyCase() {
        QFETCH(QString, save);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, date);
        QFETCH(QString, whose);
        if (save == "undo") checkOut201();
        const QString stay = QString("PF=%1").arg(pf201);
        const QString moving = QString("ID=%1").arg(idOf("Badr"));
        const QString leaving = QString("ID=%1").arg(idOf("Amal"));
        layDown(table, column, date,
                whose == "stay" ? stay : stay + " AND TenantN='" + whose + "'");
        if (table != "trans" && table != "transinvdetails")
            layDown(table, column, date, QString("PF=%1").arg(pf203));
        const QStringList others =
            untouched(save == "guest move" ? QList<int>{pf203} : QList<int>{pf202, pf203});
        const QString session = QString::number(MF->session.operatorId);

        if (save == "check-out") {
            const auto guests = wholeRows("tenantd", stay);
            const auto lines = wholeRows("newdaily", stay + " AND CheckedOut=0");
            const auto details = wholeRows("invdetails", stay);
            checkOut201();
            QCOMPARE(rows("SELECT COUNT(*) FROM tenantd WHERE " + stay), QStringList{"0"});
            compareCopies(wholeRows("trans", stay), guests, "Sn",
                          {{"Invoice_No", "40"},
                           {"ExitDate", "2025-03-10"},
                           {"ExitTime", "11:00:00"},
                           {"OpID", session},
                           {"paxCount", "0"},
                           {"InvFlag", "0"}},
                          table == "tenantd" ? column : QString(), "ID");
            // the line's shift is not carried to history
            compareCopies(wholeRows("transnewdaily", stay), lines, "Sn",
                          {{"CheckedOut", "1"}, {"ShiftNo", "0"}},
                          table == "newdaily" ? column : QString());
            compareCopies(wholeRows("transinvdetails", stay), details, "Sn", {},
                          table == "invdetails" ? column : QString());
        } else if (save == "guest move") {
            const auto guest = wholeRows("tenantd", moving);
            QCOMPARE(int(MoveGuest(MF->session, idOf("Badr"), "201", "202")),
                     int(GuestMoveResult::Moved));
            compareCopies(wholeRows("tenantd", "TenantN='Badr'"), guest, "ID",
                          {{"RoomNo", "202"},
                           {"PF", QString::number(pf202)},
                           {"Invoce_No", "41"},
                           {"Single", "2"},
                           {"GStatus", "0"}},
                          column);
            QCOMPARE(rows("SELECT COUNT(*) FROM temp"), QStringList{"0"});
        } else if (save == "guest leaving") {
            const auto guest = wholeRows("tenantd", leaving);
            QCOMPARE(int(Guest_Leaves(MF->session, idOf("Amal"), "201")), int(LeavingResult::Done));
            compareCopies(wholeRows("trans", stay), guest, "Sn",
                          {{"ID", "0"},
                           {"GroupName", ""},
                           {"Invoice_No", "40"},
                           {"ExitDate", "2025-03-10"},
                           {"ExitTime", "11:00:00"},
                           {"ShiftNo", QString::number(MF->session.shiftNo)},
                           {"OpID", session},
                           {"InvFlag", "0"}},
                          column);
        } else if (save == "undo") {
            const auto guests = wholeRows("trans", stay);
            const auto details = wholeRows("transinvdetails", stay);
            undo201();
            QCOMPARE(rows("SELECT COUNT(*) FROM trans WHERE " + stay), QStringList{"0"});
            auto restored = wholeRows("tenantd", stay);
            compareCopies(restored, guests, "ID",
                          {{"Invoce_No", "40"}, {"paxCount", "0"}, {"Blk", "0"}},
                          table == "trans" ? column : QString());
            compareCopies(wholeRows("invdetails", stay), details, "Sn", {},
                          table == "transinvdetails" ? column : QString());
        }
        QCOMPARE(boxes->texts(), QStringList());
        QCOMPARE(untouched(save == "guest move" ? QList<int>{pf203} : QList<int>{pf202, pf203}),
                 others);
    }

  private slots:
    // The copies made to be shown, the folio's open lines and a departed
    // stay's lines for a reprint, give with a zero date what they give with
    // the whole one, that date empty.
    void shownCopiesCarryAnEmptyDateAsNull_data() {
        QTest::addColumn<QString>("date");
        QTest::newRow("zero") << "0000-00-00";
        QTest::newRow("month zero") << "2025-00-09";
        QTest::newRow("year zero") << "0000-03-09";
    }
    void shownCopiesCarryAnEmptyDateAsNull() {
        QFETCH(QString, date);
        const QString scratch = ScratchName(MF->TempFileName);
        const QString rent = QString("PF=%1 AND ServCode=1").arg(pf202);
        auto folio = [&] {
            Load_Folio(MF->session, scratch, pf202, "202");
            return wholeRows(scratch, "1=1");
        };
        QList<QVariantMap> expected = folio();
        layDown("newdaily", "XDate", date, rent);
        const QString rentSn = rows("SELECT Sn FROM newdaily WHERE " + rent).value(0);
        for (QVariantMap& r : expected)
            if (r.value("Sn").toString() == rentSn) r["XDATE"] = QVariant();
        const QList<QVariantMap> shown = folio();
        QCOMPARE(shown.size(), expected.size());
        for (int i = 0; i < shown.size(); ++i) compareRow(shown[i], expected[i]);

        checkOut201();
        db::Query q(&MF->session.db());
        auto reprint = [&] {
            Open_Accumulated_Lines(MF->session.db(), q, scratch, pf201);
            return printed("SELECT * FROM " + scratch + " ORDER BY XTIME, AccNo");
        };
        QStringList lines = reprint();
        layDown("transnewdaily", "XDate", date, QString("PF=%1 AND ServCode=1").arg(pf201));
        // the rent line, posted at 12:00 on 09/03/2025
        QCOMPARE(lines.filter("|2025-03-09|12:00:00|").size(), 1);
        lines.replaceInStrings("|2025-03-09|12:00:00|", "|NULL|12:00:00|");
        QCOMPARE(reprint(), lines);
    }

    // The night audit with a guest in house whose arrival is zero: the day
    // prepares as it does with the arrival whole (the balances' arrival
    // empty) and posts.
    void dayPostsWithAZeroArrivalInHouse_data() {
        QTest::addColumn<QString>("date");
        QTest::newRow("zero") << "0000-00-00";
        QTest::newRow("day zero") << "2025-03-00";
        QTest::newRow("year zero") << "0000-03-08";
    }
    void dayPostsWithAZeroArrivalInHouse() {
        using namespace RevenueStatement;
        QFETCH(QString, date);
        db::Connection& c = MF->session.db();
        const QDate day = DemoDesk::kBusinessDay;
        const Prepared whole = Prepare(c, Variant::Vintaro, day);
        QCOMPARE(int(whole.outcome), int(Prepared::Outcome::Prepared));
        const QString balances = "SELECT * FROM roombalance ORDER BY RoomNo, Invoce_No";
        QStringList expected = printed(balances);
        const QStringList prepared = printed("SELECT * FROM tempdailystnew");
        layDown("tenantd", "EnterD", date, QString("PF IN (%1, %2)").arg(pf201).arg(pf203));
        for (QString& r : expected)
            if (r.startsWith("201|") || r.startsWith("203|")) {
                QVERIFY(r.contains("|2025-03-08 00:00:00|"));
                r.replace("|2025-03-08 00:00:00|", "|NULL|");
            }
        const Prepared p = Prepare(c, Variant::Vintaro, day);
        QCOMPARE(int(p.outcome), int(Prepared::Outcome::Prepared));
        QCOMPARE(printed(balances), expected);
        QCOMPARE(printed("SELECT * FROM tempdailystnew"), prepared);
        QCOMPARE(int(WritePost(c, Variant::Vintaro, p.row)), int(PostOutcome::Posted));
        QVERIFY(IsPosted(c, day));
        // the guests' own rows keep what the lax server wrote
        QCOMPARE(printed("SELECT COUNT(*) FROM tenantd WHERE CAST(EnterD AS CHAR)='" + date + "'"),
                 QStringList{"3"});
    }
};

PMS_TEST_MAIN(ZeroDatesTest)
#include "zero_dates_test.moc"
