/*
 * Checks what posting a folio line or a night's room rent writes to the database, and which price
 * the rent takes. Rows go in through Post_Daily_Line() or Post_Room_Rent(), come back through
 * dailyLine() and rentLine(), and are compared with a default row in which a test overrides just
 * the columns it is about. The tests share the global MF, with its connection, session and hotel
 * settings, and a fixed clock. initTestCase() has to build the TMF and open the database before
 * init() can empty the tables and put back the same starting rows ahead of each test.
 */
#include <QTest>

#include "RowCheck.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/Functions.h"
#include "core/TMF.h"
#include "platform/Clock.h"

// Folio lines, room rent and special prices against a real database.
class FunctionsPostingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    // One day behind the date that at() gives the clock, so an XDate taken from the clock would
    // show as 2026-03-12 and fail.
    const QDate day{2026, 3, 11};

    void exec(const QString& sql) { MF->MyConnection1.ExecSQL(sql); }

    QStringList rows(const QString& sql) { return TestDb::rows(MF->MyConnection1, sql); }

    void at(const QTime& t) { Clock::setFixed(QDateTime(QDate(2026, 3, 12), t)); }

    // The folio line written, every column but Sn (the auto-increment).
    QVariantMap dailyLine() {
        // There is no WHERE, so this is meant for a table that holds a single line; init() empties
        // it first.
        return readRow(MF->MyConnection1,
                       "SELECT PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
                       "CheckedOut, OpID, Debit, Credit, AgencyID, Total FROM newdaily");
    }
    // The rent line written, every column but Sn (the auto-increment).
    QVariantMap rentLine() {
        return readRow(MF->MyConnection1,
                       "SELECT DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, XDate, XTime, "
                       "ShiftNo, PF, Invoce_No, Code, Servcode FROM invdetails");
    }

    // The row is a copy, and insert() replaces the value of a key already there. A misspelt column
    // in changes would be added as an extra key instead of replacing one.
    static QVariantMap with(QVariantMap row, const QVariantMap& changes) {
        for (auto i = changes.begin(); i != changes.end(); ++i) row.insert(i.key(), i.value());
        return row;
    }
    // A folio line of room 101's stay posted at 14:25:36 by operator 4 in shift 7.
    QVariantMap expectedDaily(const QVariantMap& changes) const {
        // Debit and Credit both start at zero, so a test has to name the side it expects. Total is
        // expected without a value.
        return with({{"PF", 500},
                     {"Invoce_No", 900},
                     {"Room", "101"},
                     {"ServCode", 1},
                     {"ShiftNo", 7},
                     {"XDate", "2026-03-11"},
                     {"XTime", "14:25:36"},
                     {"DocNo", 0},
                     {"CheckedOut", 0},
                     {"OpID", 4},
                     {"Debit", "0.000"},
                     {"Credit", "0.000"},
                     {"AgencyID", 12},
                     {"Total", QVariant()}},
                    changes);
    }
    // Room 101's rent line of the 11th for one person at 100.000.
    QVariantMap expectedRent(const QVariantMap& changes) const {
        return with({{"DocNo", 0},
                     {"ROOM", "101"},
                     {"Catagory", QStringLiteral("ايجار غرفة")},
                     {"SERVICE", QStringLiteral("ايجار غرفة رقم 101 ليوم 11/03/2026")},
                     {"Qty", 1},
                     {"Price", "100.000"},
                     {"Total", "100.000"},
                     {"XDate", "2026-03-11"},
                     {"XTime", "14:25:36"},
                     {"ShiftNo", 7},
                     {"PF", 500},
                     {"Invoce_No", 900},
                     {"Code", 0},
                     {"Servcode", 0}},
                    changes);
    }

    // The rate handed in is fixed at 100000 fils, or 100.000, so another amount in a posted line
    // must come from a special price.
    void rent(int company = 0, int persons = 1, int accNo = 0, const QString& room = "101") {
        Post_Room_Rent(MF->session, 4, company, room, 500, persons, accNo, Money::fromFils(100000),
                       day);
    }

  private slots:
    // Runs once, before the first init(). MF is used right after the TMF is built, so the
    // construction has to come first.
    void initTestCase() {
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, TestDb::freshDatabase());
    }

    // Qt Test calls this before each test function and again before each data row, so no row sees
    // what another one posted.
    void init() {
        for (const char* t :
             {"newdaily", "invdetails", "tenantd", "price", "specialprice", "mastersp", "cashsp"})
            exec(QStringLiteral("DELETE FROM %1").arg(t));
        MF->ThisHotel = "Nestrova";
        // A quarter turns 40.000 into 50.000 in roomServiceSurcharge(). The hotel set above does
        // not add it, so code 4 stays at its plain amount elsewhere.
        MF->RoomServicePercentage = 0.25;
        // The rent's folio line names the operator handed to it, never the
        // main window's last confirmation.
        MF->NewMainOperatorID = 77;
        MF->session.shiftNo = 7;
        // The 789 milliseconds must not reach the stored time: XTime is expected as 14:25:36, cut
        // off and not rounded up to 37.
        at(QTime(14, 25, 36, 789));
        // The rent is handed neither invoice nor agency, so the 900 and 12 expected in its lines
        // have to be found through this row.
        exec(
            "INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, AgencyID) "
            "VALUES ('a', '101', 500, 900, 12)");
        // Room 101 is of type 2. Its six prices all differ, so an answer shows which column it was
        // read from.
        exec(
            "INSERT INTO price (Room, RType, Price, Price2, Price3, Price4, Price5, Price6) "
            "VALUES ('101', 2, 100, 120, 140, 160, 180, 200)");
    }

    // The fixed time was set through a static call and would outlive this object, so a null
    // QDateTime replaces it at the end.
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    void sideFollowsTheServiceCode_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        const QString amount = "12.500", zero = "0.000";
        // 49 and 55 sit directly on either side of the credits 50 to 54, so a range that is one
        // too wide shows here.
        for (int code : {1, 2, 4, 49, 55, 56})
            QTest::addRow("debit %d", code) << code << amount << zero;
        for (int code : {50, 51, 52, 53, 54, 77, 78})
            QTest::addRow("credit %d", code) << code << zero << amount;
        // These codes must write no line at all. A null QString, which differs from an empty one,
        // marks that for the isNull() test below.
        for (int code : {-1, 0, 57, 60, 76, 79, 99})
            QTest::addRow("nothing %d", code) << code << QString() << QString();
    }
    void sideFollowsTheServiceCode() {
        QFETCH(int, code);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        // 33 is the document number, 900 the invoice, 4 the operator and 12 the agency; 12500 fils
        // make the expected 12.500.
        Post_Daily_Line(MF->session, code, "101", 500, 33, 900, 4, 12, Money::fromFils(12500), day);
        if (debit.isNull()) {
            QVERIFY(rows("SELECT Sn FROM newdaily").isEmpty());
            return;
        }
        // The count shows that a code writes one line, not one for each side.
        QCOMPARE(rows("SELECT Sn FROM newdaily").size(), 1);
        compareRow(dailyLine(),
                   expectedDaily(
                       {{"ServCode", code}, {"DocNo", 33}, {"Debit", debit}, {"Credit", credit}}));
    }

    void roomServiceSurcharge_data() {
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("debit");
        // The surcharge needs both this exact spelling of the hotel and code 4. Each further row
        // changes one of the two and must stay at 40.000.
        QTest::newRow("Ilmestra room service") << "Ilmestra" << 4 << "50.000";
        QTest::newRow("other letter case") << "ILMESTRA" << 4 << "40.000";
        QTest::newRow("lower case") << "ilmestra" << 4 << "40.000";
        QTest::newRow("other hotel") << "Nestrova" << 4 << "40.000";
        QTest::newRow("other code") << "Ilmestra" << 5 << "40.000";
    }
    void roomServiceSurcharge() {
        QFETCH(QString, hotel);
        QFETCH(int, code);
        QFETCH(QString, debit);
        MF->ThisHotel = hotel;
        // 40000 fils plus the 25 percent from init() is 50000, so the surcharge is part of the
        // Debit itself.
        Post_Daily_Line(MF->session, code, "101", 500, 0, 900, 4, 12, Money::fromFils(40000), day);
        compareRow(dailyLine(), expectedDaily({{"ServCode", code}, {"Debit", debit}}));
    }

    void amountRoundedAndDateWithoutTime() {
        // The fourth decimal is rounded, giving 12.346. The 17:45 in the posting date must vanish:
        // XDate keeps the day, and XTime still comes from the clock.
        Post_Daily_Line(MF->session, 2, "101", 500, 0, 900, 4, 12, Money::fromDouble(12.3456),
                        QDateTime(day, QTime(17, 45)));
        compareRow(dailyLine(), expectedDaily({{"ServCode", 2}, {"Debit", "12.346"}}));
    }

    void columnTotalOfManyLinesDoesNotDrift() {
        Money sum;
        // i % 3 is zero in 100 of the 300 turns, so there are 100 lines of 0.100 and 200 of
        // 33.333. Neither amount is exact in binary, which is where a sum of doubles would drift.
        // Code 52 puts them in Credit.
        for (int i = 0; i < 300; ++i) {
            const Money amount = Money::fromDouble(i % 3 == 0 ? 0.1 : 33.333);
            Post_Daily_Line(MF->session, 52, "101", 500, i, 900, 4, 12, amount, day);
            sum += amount;
        }
        // 10000 + 6666600 = 6676600 fils, or 6676.600.
        QCOMPARE(sum, Money::fromFils(100 * 100 + 200 * 33333));
        QCOMPARE(rows("SELECT SUM(Credit) FROM newdaily"), QStringList{sum.toString()});
        db::Query q(&MF->MyConnection1);
        q.SQL.Add("SELECT Credit FROM newdaily");
        q.Open();
        // Adds the stored amounts one by one, so a loss in AsMoney() would show even when the
        // database's own SUM is right.
        Money read;
        for (q.First(); !q.Eof(); q.Next()) read += q.FieldByName("Credit").AsMoney();
        QCOMPARE(read, sum);
    }

    void lateArrivalWindow_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("posted");
        QTest::addColumn<bool>("late");
        // The window includes 06:00:00.000, and half a second later it is over. With the night
        // already posted, a call inside the window adds nothing while a later one posts again, so
        // posted and late are opposites in each row.
        QTest::newRow("midnight, night posted") << QTime(0, 0, 0) << false << true;
        QTest::newRow("05:59, night posted") << QTime(5, 59) << false << true;
        QTest::newRow("06:00:00, night posted") << QTime(6, 0, 0) << false << true;
        QTest::newRow("06:00:00.5, night posted") << QTime(6, 0, 0, 500) << true << false;
        QTest::newRow("06:00:01, night posted") << QTime(6, 0, 1) << true << false;
        QTest::newRow("14:00, night posted") << QTime(14, 0) << true << false;
    }
    void lateArrivalWindow() {
        QFETCH(QTime, time);
        QFETCH(bool, posted);
        QFETCH(bool, late);
        rent();  // the night, posted at 14:25
        at(time);
        rent();
        // The first call left one line in each table; the second adds one to both or to neither.
        QCOMPARE(rows("SELECT Sn FROM newdaily").size(), posted ? 2 : 1);
        QCOMPARE(rows("SELECT Sn FROM invdetails").size(), posted ? 2 : 1);

        // Without an earlier night the same call always posts, with the text of its window.
        init();
        // init() has also put the clock back to 14:25:36, so the tested time must be set again
        // after it.
        at(time);
        rent();
        // The late text has two spaces before the room number, one ending the literal and one
        // joined to it; the ordinary text has one. The date is the posting day, not the clock's.
        const QString text =
            late ? QStringLiteral("دخول متأخر لغرفة ") + " " + "101" + " " + "ليوم " + "11/03/2026"
                 : QStringLiteral("ايجار غرفة رقم") + " " + "101" + " " + "ليوم " + "11/03/2026";
        // Whole seconds only: 06:00:00.500 is expected as 06:00:00, though its text is that of the
        // ordinary rent.
        const QString clock = time.toString("hh:mm:ss");
        compareRow(rentLine(), expectedRent({{"SERVICE", text}, {"XTime", clock}}));
        compareRow(dailyLine(), expectedDaily({{"Debit", "100.000"}, {"XTime", clock}}));
    }

    void rentLines() {
        // The rate handed in is for the room, not for each person: Qty becomes 2 while Price,
        // Total and Debit stay at 100.000. The 120 for two persons in the price table is not used
        // here.
        rent(0, 2);
        compareRow(rentLine(), expectedRent({{"Qty", 2}}));
        compareRow(dailyLine(), expectedDaily({{"Debit", "100.000"}}));
    }

    void rentOfARoomWithoutGuests() {
        // Room 102 has no row in tenantd to take invoice and agency from. The rent is still
        // posted, with invoice 0 in both lines and agency -1 in the folio line.
        rent(0, 1, 0, "102");
        compareRow(rentLine(),
                   expectedRent({{"ROOM", "102"},
                                 {"SERVICE", QStringLiteral("ايجار غرفة رقم 102 ليوم 11/03/2026")},
                                 {"Invoce_No", 0}}));
        compareRow(
            dailyLine(),
            expectedDaily(
                {{"Room", "102"}, {"Invoce_No", 0}, {"Debit", "100.000"}, {"AgencyID", -1}}));
    }

    void specialPricePrecedence_data() {
        QTest::addColumn<bool>("company");
        QTest::addColumn<bool>("master");
        QTest::addColumn<bool>("cash");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("invDocNo");
        QTest::addColumn<int>("dailyDocNo");
        // Inside this function day hides the member date of the same name and is a time outside
        // the late window.
        const QTime day(14, 0), late(3, 0);
        QTest::newRow("rate brought") << false << false << false << day << "100.000" << 0 << 0;
        QTest::newRow("company") << true << false << false << day << "80.000" << 0 << 0;
        // In these rows the folio line has DocNo 1 when a cash or master price was used, but the
        // rent line has it only if the rent is also a late arrival. Cash by day gives 0 and 1,
        // cash at 03:00 gives 1 and 1.
        QTest::newRow("cash over company") << true << false << true << day << "70.000" << 0 << 1;
        QTest::newRow("cash, late arrival") << true << false << true << late << "70.000" << 1 << 1;
        QTest::newRow("master over cash") << false << true << true << day << "60.000" << 0 << 1;
        QTest::newRow("master over company") << true << true << false << late << "60.000" << 1 << 1;
    }
    void specialPricePrecedence() {
        QFETCH(bool, company);
        QFETCH(bool, master);
        QFETCH(bool, cash);
        QFETCH(QTime, time);
        QFETCH(QString, price);
        QFETCH(int, invDocNo);
        QFETCH(int, dailyDocNo);
        // The second row is for room type 3. A lookup that ignored room 101's type 2 could return
        // its 10 instead of 80.
        if (company)
            exec("INSERT INTO specialprice VALUES (5, 'c', 2, 80, 90), (5, 'c', 3, 10, 11)");
        if (master) exec("INSERT INTO mastersp VALUES (7001, 60)");
        if (cash) exec("INSERT INTO cashsp VALUES ('101', 70)");
        at(time);
        // Company 5 and account 7001 are handed in each time, so the tables that hold a row decide
        // the price. With none of them filled, the 100.000 stands.
        rent(5, 1, 7001);
        const QString clock = time.toString("hh:mm:ss");
        const QString text = time < QTime(6, 0)
                                 ? QStringLiteral("دخول متأخر لغرفة  101 ليوم 11/03/2026")
                                 : QStringLiteral("ايجار غرفة رقم 101 ليوم 11/03/2026");
        compareRow(rentLine(), expectedRent({{"DocNo", invDocNo},
                                             {"SERVICE", text},
                                             {"Price", price},
                                             {"Total", price},
                                             {"XTime", clock}}));
        compareRow(dailyLine(),
                   expectedDaily({{"DocNo", dailyDocNo}, {"Debit", price}, {"XTime", clock}}));
    }

    void companyPriceByPersons_data() {
        QTest::addColumn<int>("persons");
        QTest::addColumn<QString>("price");
        QTest::newRow("one person") << 1 << "80.000";
        // specialprice has one price for a single person and one for more, so five persons cost
        // 90.000 just as two do, not 450.000.
        QTest::newRow("two") << 2 << "90.000";
        QTest::newRow("five") << 5 << "90.000";
    }
    void companyPriceByPersons() {
        QFETCH(int, persons);
        QFETCH(QString, price);
        exec("INSERT INTO specialprice VALUES (5, 'c', 2, 80, 90)");
        // The lookup is also asked directly, so a failure tells a wrong price from a wrong
        // posting.
        QCOMPARE(Company_Special_Price(MF->MyConnection1, 5, 2, persons).toString(), price);
        rent(5, persons);
        compareRow(rentLine(),
                   expectedRent({{"Qty", persons}, {"Price", price}, {"Total", price}}));
        compareRow(dailyLine(), expectedDaily({{"Debit", price}}));
    }

    void companyWithoutTheRoomTypePostsZero() {
        exec("INSERT INTO specialprice VALUES (5, 'c', 3, 80, 90)");
        // This question takes no room type, so the row for type 3 is enough to answer yes. The
        // price for type 2 is then zero, and the rent is posted at 0.000 instead of falling back
        // to the 100.000 handed in.
        QVERIFY(Has_Company_Special_Price(MF->MyConnection1, 5));
        rent(5);
        compareRow(rentLine(), expectedRent({{"Price", "0.000"}, {"Total", "0.000"}}));
        compareRow(dailyLine(), expectedDaily({{"Debit", "0.000"}}));
    }

    void rateByPersons_data() {
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("persons");
        QTest::addColumn<int>("fils");
        // Follows the price row from init(): 100000 fils for one person, 20000 more for each
        // further one, 200000 for six. Seven persons get the sixth price, and an unknown room
        // gives zero.
        int fils = 100000;
        for (int persons = 1; persons <= 6; ++persons, fils += 20000)
            QTest::addRow("%d persons", persons) << "101" << persons << fils;
        QTest::newRow("7 persons") << "101" << 7 << 200000;
        QTest::newRow("no such room") << "999" << 2 << 0;
    }
    void rateByPersons() {
        QFETCH(QString, room);
        QFETCH(int, persons);
        QFETCH(int, fils);
        QCOMPARE(Room_Rate_By_Persons(MF->MyConnection1, room, persons), Money::fromFils(fils));
    }

    void specialPriceLookupsAndDeletes() {
        exec("INSERT INTO mastersp VALUES (7001, 60)");
        exec("INSERT INTO cashsp VALUES ('101', 70.5)");
        QCOMPARE(Get_Room_Type(MF->MyConnection1, "101"), 2);
        QCOMPARE(Get_Room_Type(MF->MyConnection1, "999"), 0);
        QVERIFY(!Has_Company_Special_Price(MF->MyConnection1, 5));
        QCOMPARE(Master_Special_Price(MF->MyConnection1, 7001), Money::fromFils(60000));
        QCOMPARE(Cash_Special_Price(MF->MyConnection1, "101"), Money::fromFils(70500));
        Delete_Master_Special_Price(MF->MyConnection1, 7001);
        Delete_Cash_Special_Price(MF->MyConnection1, "101");
        QVERIFY(!Has_Master_Special_Price(MF->MyConnection1, 7001));
        QVERIFY(!Has_Cash_Special_Price(MF->MyConnection1, "101"));
        // A line of code 2 for the same room and day must not pass for rent. It is checked before
        // rent() runs, because afterwards the answer would be true either way.
        Post_Daily_Line(MF->session, 2, "101", 500, 0, 900, 4, 12, Money::fromFils(5000),
                        day);  // no rent
        QVERIFY(!Rent_Already_Posted(MF->MyConnection1, "101", 500, day));
        rent();
        QVERIFY(Rent_Already_Posted(MF->MyConnection1, "101", 500, day));
        QVERIFY(!Rent_Already_Posted(MF->MyConnection1, "101", 501, day));
    }

    // Each delete takes its one row: the neighbour, another account or room
    // (and the same number as text of the other kind), stays whole.
    void specialPriceDeletes_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::newRow("master account") << "mastersp"
                                        << "accno";
        QTest::newRow("cash room") << "cashsp"
                                   << "roomno";
    }
    void specialPriceDeletes() {
        QFETCH(QString, table);
        QFETCH(QString, key);
        // 70010 begins with 7001, so a delete that matched on the beginning would take it too. The
        // INSERT names no columns and relies on both tables having the key first and the price
        // second.
        exec(QStringLiteral("INSERT INTO %1 VALUES ('7001', 60), ('7002', 61.5), ('70010', 62)")
                 .arg(table));
        if (table == "mastersp")
            Delete_Master_Special_Price(MF->MyConnection1, 7001);
        else
            Delete_Cash_Special_Price(MF->MyConnection1, "7001");
        const QString select = QStringLiteral("SELECT * FROM %1 WHERE %2 = :K").arg(table, key);
        QVERIFY(readRow(MF->MyConnection1, select, {{"K", QStringLiteral("7001")}}).isEmpty());
        compareRow(readRow(MF->MyConnection1, select, {{"K", QStringLiteral("7002")}}),
                   {{key, "7002"}, {"price", "61.500"}});
        compareRow(readRow(MF->MyConnection1, select, {{"K", QStringLiteral("70010")}}),
                   {{key, "70010"}, {"price", "62.000"}});
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file, and
// it has to come after the class.
PMS_TEST_MAIN(FunctionsPostingTest)
#include "functions_posting_test.moc"
