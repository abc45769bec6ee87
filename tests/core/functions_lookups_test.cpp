/*
 * Checks the look-ups and small updates on stays, rooms, guests, agencies and settings by calling
 * them on known rows and comparing the answers, including the answer given when nothing matches.
 * init() empties the tables and lays down the same six rooms, one stay of three guests and one
 * account before each test and data row; the tests add what else they need. Updates are confirmed
 * by reading the rows back with plain SQL. The tests on names also cover the spellings of one
 * letter and the number of rows a look-up reads.
 */
#include <QTest>

#include "KafSpelling.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/Functions.h"
#include "core/TMF.h"

// Stay, room, guest and party look-ups and the one-line updates, against a
// real database holding a small hotel.
class FunctionsLookupsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;

    void exec(const QString& sql) { MF->MyConnection1.ExecSQL(sql); }

    // Reads the tables directly, so an update is checked without relying on the look-ups under
    // test; columns are joined by "|".
    QStringList rows(const QString& sql) { return TestDb::rows(MF->MyConnection1, sql); }

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, TestDb::freshDatabase());
        // roomsAndStays expects this date as the entry date of an empty room, so changing it here
        // means changing that row too.
        MF->ToDaySystemDate = QDateTime(QDate(2026, 3, 11), QTime(0, 0));
    }

    // The tables cleared include those that only single tests fill. A table newly used by a test
    // belongs in this list, or its rows will leak into later tests.
    void init() {
        for (const char* t :
             {"status",    "tenantd",     "price",     "newdaily",    "prohibted",   "personinfo",
              "places",    "jobs",        "details",   "dailyreserv", "agency_info", "nations",
              "accno",     "telcatagory", "staffd",    "shifts",      "info",        "xchange",
              "roomcatag", "rtypes",      "invdetails"})
            exec(QStringLiteral("DELETE FROM %1").arg(t));
        // One room for each status from 0 to 5, so that roomReadiness can try them all.
        exec(
            "INSERT INTO status (Room, Status) VALUES ('101', 1), ('102', 2), ('103', 4), "
            "('104', 3), ('105', 5), ('106', 0)");
        // Lists the same six rooms as status. 7001 is in neither table, which is what separates an
        // account from a room in these tests.
        exec(
            "INSERT INTO price (Room) VALUES ('101'), ('102'), ('103'), ('104'), ('105'), ('106')");
        // The three guests of 101 share PF 500 and invoice 900 but differ in ID, entry date and
        // Single, one of them NULL. They are inserted out of ID order, so looking for the first
        // guest cannot succeed by chance. The account 7001 differs in every one of these numbers,
        // so rows that are mixed up show.
        exec(
            "INSERT INTO tenantd (ID, TenantN, RoomNo, PF, Invoce_No, AgencyID, EnterD, Single, "
            "Blk) VALUES (12, 'second', '101', 500, 900, 12, '2026-03-09', 2, 1), "
            "(11, 'first', '101', 500, 900, 12, '2026-03-08', 2, 1), "
            "(13, 'third', '101', 500, 900, 12, '2026-03-10', NULL, 1), "
            "(14, 'account', '7001', 501, 901, 5, '2026-03-10', 0, 0)");
    }

    void roomReadiness_data() {
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("ready");
        QTest::newRow("occupied") << "101" << true;
        QTest::newRow("under preparation") << "102" << false;
        QTest::newRow("reserved") << "103" << true;
        QTest::newRow("maintenance") << "104" << false;
        QTest::newRow("blocked") << "105" << false;
        QTest::newRow("vacant") << "106" << true;
        // A room without a status row counts as ready: only a status of 2, 3 or 5 holds a room
        // back.
        QTest::newRow("missing from status") << "999" << true;
        // Pasted between double quotes, this text would add "or Status=2" to the condition, find
        // room 102 and answer false. As plain data it matches no room and the answer is true.
        QTest::newRow("quotes are data") << "999\" or Status=2 or \"1\"=\"2" << true;
    }
    void roomReadiness() {
        QFETCH(QString, room);
        QFETCH(bool, ready);
        QCOMPARE(Is_Room_Ready(MF->MyConnection1, room), ready);
    }

    void roomsAndStays_data() {
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("occupied");
        QTest::addColumn<int>("guests");
        QTest::addColumn<int>("occupancy");
        QTest::addColumn<int>("invoice");
        QTest::addColumn<int>("pf");
        QTest::addColumn<int>("agency");
        QTest::addColumn<QDate>("entered");
        QTest::addColumn<QString>("firstGuest");
        // Shows which row of the stay decides: the occupancy is 2 although one guest has NULL in
        // Single, the entry date is the latest of the three, 10 March, and the first guest is the
        // one with the lowest ID, 11.
        QTest::newRow("three guests")
            << "101" << true << true << 3 << 2 << 900 << 500 << 12 << QDate(2026, 3, 10) << "first";
        // The answers for a room without guests: 0 for counts and numbers, -1 for the agency, the
        // date set in initTestCase() for the entry and an empty name.
        QTest::newRow("empty room")
            << "106" << true << false << 0 << 0 << 0 << 0 << -1 << QDate(2026, 3, 11) << "";
        // An account can be occupied without existing as a room. Its Single is 0, yet the
        // occupancy comes back as 1.
        QTest::newRow("temporary account") << "7001" << false << true << 1 << 1 << 901 << 501 << 5
                                           << QDate(2026, 3, 10) << "account";
    }
    void roomsAndStays() {
        QFETCH(QString, room);
        QFETCH(bool, exists);
        QFETCH(bool, occupied);
        QFETCH(int, guests);
        QFETCH(int, occupancy);
        QFETCH(int, invoice);
        QFETCH(int, pf);
        QFETCH(int, agency);
        QFETCH(QDate, entered);
        QFETCH(QString, firstGuest);
        QCOMPARE(Room_Exists(MF->MyConnection1, room), exists);
        QCOMPARE(Room_Occupied(MF->MyConnection1, room), occupied);
        // Vacant is the exact opposite of occupied, also for 7001, which is not a room.
        QCOMPARE(Room_Vacant(MF->MyConnection1, room), !occupied);
        QCOMPARE(Guests_In_Room(MF->MyConnection1, room), guests);
        QCOMPARE(Room_Occupancy(MF->MyConnection1, room), occupancy);
        QCOMPARE(Room_Invoice_No(MF->MyConnection1, room), invoice);
        QCOMPARE(Room_PF(MF->MyConnection1, room), pf);
        QCOMPARE(Room_AgencyID(MF->MyConnection1, room), agency);
        QCOMPARE(Room_Enter_Date(MF->session, room), entered);
        QCOMPARE(First_Room_Guest(MF->MyConnection1, room), firstGuest);
    }

    // The updates act on a whole stay, so the three rows of 101 must end up equal while the
    // account keeps its own numbers.
    void stayUpdates() {
        Set_Room_Occupancy(MF->MyConnection1, "101", 3);
        QCOMPARE(Room_Occupancy(MF->MyConnection1, "101"), 3);
        // The number comes before the room in this call and the next, while Set_Room_Occupancy()
        // takes the room first.
        Set_Room_Invoice_No(MF->MyConnection1, 950, "101");
        Set_Room_PF(MF->MyConnection1, 550, "101");
        // DISTINCT folds the three rows into one only if all of them were changed, including the
        // one whose Single was NULL.
        QCOMPARE(rows("SELECT DISTINCT Invoce_No, PF, Single FROM tenantd WHERE RoomNo = '101'"),
                 QStringList{"950|550|3"});
        QCOMPARE(rows("SELECT Invoce_No, PF FROM tenantd WHERE RoomNo = '7001'"),
                 QStringList{"901|501"});
    }

    void invoicesAndAccounts() {
        QCOMPARE(Invoice_PF(MF->MyConnection1, 900), 500);
        // An unknown invoice gives 0 as its PF, and further down an empty string as its room.
        QCOMPARE(Invoice_PF(MF->MyConnection1, 999), 0);
        QCOMPARE(Invoice_Room(MF->MyConnection1, 901), QString("7001"));
        QCOMPARE(Invoice_Room(MF->MyConnection1, 999), QString());
        QVERIFY(Invoice_No_Exists(MF->MyConnection1, 900));
        QVERIFY(!Invoice_No_Exists(MF->MyConnection1, 999));
        // An open account needs a row in tenantd and a number that is not a room: 7001 has both,
        // 101 is a room and 7002 has no row.
        QVERIFY(Is_Open_MasterNo(MF->MyConnection1, "7001"));
        QVERIFY(!Is_Open_MasterNo(MF->MyConnection1, "101"));  // a room, not an account
        QVERIFY(!Is_Open_MasterNo(MF->MyConnection1, "7002"));
        QVERIFY(Is_Account_Blocked(MF->MyConnection1, 500));
        QVERIFY(!Is_Account_Blocked(MF->MyConnection1, 501));
        // A PF without any rows counts as not blocked, the same answer as for the account whose
        // Blk is 0.
        QVERIFY(!Is_Account_Blocked(MF->MyConnection1, 999));
    }

    void lastPostingDate() {
        // The latest row of PF 500 has CheckedOut 2 and still counts, so the date is 10 March and
        // not 9 March. The row of 501 must not be mixed in.
        exec(
            "INSERT INTO newdaily (PF, XDate, CheckedOut) VALUES (500, '2026-03-09', 0), "
            "(500, '2026-03-10', 2), (501, '2026-03-01', 0)");
        QCOMPARE(Last_Posting_Date(MF->MyConnection1, 500), QDate(2026, 3, 10));
        // Without postings the result is ZeroDate(), so callers have to compare with that value.
        QCOMPARE(Last_Posting_Date(MF->MyConnection1, 502), ZeroDate());
    }

    // A banned or archived guest is found whichever kaf each letter of the
    // row was written with and whichever each letter was typed with: every
    // stored spelling of a name of two kafs with every typed one. A name with
    // another letter, a longer or a shorter name is another name; a name of
    // four kafs is compared to its last letter; the name's own backslash and
    // wildcards are letters.
    void namesFoundWithEitherKaf_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        const QString name = QString::fromUtf8("كامران پاكزاد");
        // The pattern has one letter for each kaf in the name, in order. Four patterns stored
        // against four typed give 16 rows, and all of them must be found.
        for (const char* stored : {"hh", "kk", "hk", "kh"})
            for (const char* typed : {"hh", "kk", "hk", "kh"})
                QTest::newRow(QByteArray("stored ") + stored + ", typed " + typed)
                    << KafSpelled(name, stored) << KafSpelled(name, typed) << true;
        // Both kafs agree and only the final letter differs, so a comparison that stopped after
        // the last kaf would wrongly accept it.
        QTest::newRow("another letter")
            << KafSpelled(name, "hk") << KafSpelled(QString::fromUtf8("كامران پاكزار"), "hk")
            << false;
        // This row and the next try the extra letter on either side, so neither name may be
        // accepted as the beginning of the other.
        QTest::newRow("a longer name") << KafSpelled(QString::fromUtf8("كامران پاكزادي"), "hk")
                                       << KafSpelled(name, "hk") << false;
        QTest::newRow("a shorter name")
            << KafSpelled(name, "hk") << KafSpelled(QString::fromUtf8("كامران پاكزادي"), "hk")
            << false;
        const QString four = QString::fromUtf8("كمال كاظم الككلي");
        // Only the fourth kaf differs, so the spelling must be allowed to vary beyond the first
        // few.
        QTest::newRow("four kafs, the last spelled otherwise")
            << KafSpelled(four, "hkhk") << KafSpelled(four, "hkhh") << true;
        QTest::newRow("four kafs, every one spelled otherwise")
            << KafSpelled(four, "hkhk") << KafSpelled(four, "khkh") << true;
        // The kafs are spelled alike and the names part at the very last letter, after the fourth
        // kaf.
        QTest::newRow("four kafs, another last letter")
            << KafSpelled(four, "hkhk") << KafSpelled(QString::fromUtf8("كمال كاظم الككلى"), "hkhk")
            << false;
        // The C++ literal holds one backslash. If it were taken as an escape for the next
        // character, the name would no longer match itself.
        QTest::newRow("a backslash in the name")
            << KafSpelled(QString::fromUtf8("عمر\\كريم"), "h")
            << KafSpelled(QString::fromUtf8("عمر\\كريم"), "k") << true;
        // As a wildcard for one character, the underscore would match the x and the two names
        // would be taken for one.
        QTest::newRow("an underscore in the name is a letter")
            << KafSpelled(QString::fromUtf8("عمر_كريم"), "h")
            << KafSpelled(QString::fromUtf8("عمرxكريم"), "k") << false;
        // As a wildcard for any run of characters, the percent sign could stand for nothing and
        // the shorter name would match.
        QTest::newRow("a percent sign in the name is a letter")
            << KafSpelled(QString::fromUtf8("كريم%"), "h")
            << KafSpelled(QString::fromUtf8("كريم"), "k") << false;
    }
    void namesFoundWithEitherKaf() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        // Rows as another workstation wrote them, byte for byte, beside a
        // second guest.
        const QString hex = QString::fromLatin1(db::toAnsi(stored).toHex());
        // The X'...' literal puts the bytes into the column as they are, which keeps the chosen
        // spelling of each kaf. The second row makes sure that a table holding some other name
        // does not count as a hit.
        exec("INSERT INTO prohibted (Passport, Name) VALUES ('P9', X'" + hex + "'), ('P8', 'عمر')");
        exec("INSERT INTO personinfo (TenantN) VALUES (X'" + hex + "'), ('عمر')");
        QCOMPARE(Name_Prohibited(MF->MyConnection1, typed), found);
        QCOMPARE(Person_Info_Exists(MF->MyConnection1, typed), found);
    }

    // Both look-ups read the name's own rows through the name index, not
    // every name sharing its first letters: thousands of names start with
    // the same word in both spellings of its kaf.
    void nameLookUpsReadTheirOwnRows() {
        // The same first word with its kaf written as two different characters, each followed by a
        // space, as the bytes db::toAnsi() gives.
        const QString word = QString::fromLatin1(db::toAnsi(QString::fromUtf8("كامران ")).toHex());
        const QString other = QString::fromLatin1(db::toAnsi(QString::fromUtf8("کامران ")).toHex());
        for (const QString& w : {word, other}) {
            // seq_1_to_3000 is a MariaDB sequence table yielding the numbers 1 to 3000, so this
            // adds names made of the word and a number. Two spellings make 6000 such rows in each
            // table.
            exec("INSERT INTO personinfo (TenantN) SELECT CONCAT(X'" + w +
                 "', seq) FROM seq_1_to_3000");
            exec("INSERT INTO prohibted (Name) SELECT CONCAT(X'" + w +
                 "', seq) FROM seq_1_to_3000");
        }
        // Stored as "hk" and looked up below as "kh", so both kafs differ and the row cannot be
        // found by an exact match.
        const QString name = KafSpelled(QString::fromUtf8("كامران پاكزاد"), "hk");
        exec("INSERT INTO personinfo (TenantN) VALUES (X'" +
             QString::fromLatin1(db::toAnsi(name).toHex()) + "')");
        exec("INSERT INTO prohibted (Name) VALUES (X'" +
             QString::fromLatin1(db::toAnsi(name).toHex()) + "')");
        const QString typed = KafSpelled(QString::fromUtf8("كامران پاكزاد"), "kh");
        // The two functions have the same signature, so one loop can call both through pointers.
        for (auto lookUp : {&Name_Prohibited, &Person_Info_Exists}) {
            // Only the difference between two readings counts, since the inserts above and the
            // first look-up have already moved the counter.
            const qint64 before = TestDb::rowsRead(MF->MyConnection1);
            QVERIFY(lookUp(MF->MyConnection1, typed));
            const qint64 read = TestDb::rowsRead(MF->MyConnection1) - before;
            // Reading all names that share the first word would cost thousands of rows. The limit
            // of 20 leaves room for trying several spellings; on failure the actual number is
            // printed.
            QVERIFY2(read < 20, qPrintable(QString::number(read)));
        }
    }

    void guestsAndReservations() {
        exec(QStringLiteral("INSERT INTO prohibted (Passport, Name) VALUES ('P123', 'علي')"));
        QVERIFY(Passport_Prohibited(MF->MyConnection1, "P123"));
        QVERIFY(!Passport_Prohibited(MF->MyConnection1, "P124"));
        QVERIFY(Name_Prohibited(MF->MyConnection1, QStringLiteral("علي")));
        QVERIFY(!Name_Prohibited(MF->MyConnection1, QStringLiteral("عمر")));

        // Being on the prohibited list does not make a guest known here: the two look-ups use
        // separate tables.
        QVERIFY(!Person_Info_Exists(MF->MyConnection1, QStringLiteral("علي")));
        // The twelve values after the name all differ, so two arguments stored in each other's
        // columns would show in the comparison below.
        Add_Person_Info(MF->MyConnection1, QStringLiteral("علي"), "7", "m", "01/02/1990", "P1", "j",
                        "bp", "cf", "ad", "e@x", "gt", "091", "mm");
        QVERIFY(Person_Info_Exists(MF->MyConnection1, QStringLiteral("علي")));
        QCOMPARE(rows("SELECT NationID, Gender, BD, Passport, Job, BP, ComeFrom, Address, Email, "
                      "Goingto, Phone, MotherName FROM personinfo"),
                 QStringList{"7|m|01/02/1990|P1|j|bp|cf|ad|e@x|gt|091|mm"});

        // Places and jobs follow the same course: absent first, then added, then found.
        QVERIFY(!Place_Exists(MF->MyConnection1, QStringLiteral("طرابلس")));
        Add_Place(MF->MyConnection1, QStringLiteral("طرابلس"));
        QVERIFY(Place_Exists(MF->MyConnection1, QStringLiteral("طرابلس")));
        QVERIFY(!Job_Exists(MF->MyConnection1, "pilot"));
        Add_Job(MF->MyConnection1, "pilot");
        QVERIFY(Job_Exists(MF->MyConnection1, "pilot"));

        // One reservation has a row in each of two tables, and each table has its own function for
        // marking the arrival.
        exec("INSERT INTO details (ReservNo, Name) VALUES ('77', 'guest')");
        exec("INSERT INTO dailyreserv (ReserveNo) VALUES ('77')");
        QCOMPARE(Reservation_Name(MF->MyConnection1, "77"), QString("guest"));
        QCOMPARE(Reservation_Name(MF->MyConnection1, "78"), QString());
        // This call takes the arrival as text and the next one takes a number. The column names
        // differ too: ArrivStatus in details, ArriveStatus in dailyreserv.
        Set_Reservation_Arrival(MF->MyConnection1, "77", "1");
        Set_DailyReserv_Arrival(MF->MyConnection1, "77", 1);
        QCOMPARE(rows("SELECT ArrivStatus FROM details"), QStringList{"1"});
        QCOMPARE(rows("SELECT ArriveStatus FROM dailyreserv"), QStringList{"1"});
    }

    void activeAgencyName_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("active") << 6 << "active";
        QTest::newRow("inactive") << 5 << "";
        // This ID has Comp_Status 0 in the test's rows, like agency 5, but its name is returned
        // all the same.
        QTest::newRow("1612792 whatever its status") << 1612792 << "always";
        QTest::newRow("unknown") << 9 << "";
    }
    void activeAgencyName() {
        QFETCH(int, id);
        QFETCH(QString, name);
        exec(
            "INSERT INTO agency_info (ID, Agency, Comp_Status) VALUES (5, 'inactive', 0), "
            "(6, 'active', 1), (1612792, 'always', 0)");
        QCOMPARE(Active_Agency_Name(MF->MyConnection1, id), name);
    }

    void partiesCodesAndSettings() {
        exec("INSERT INTO agency_info (ID, Agency, Comp_Status) VALUES (5, 'inactive', 0)");
        // Agency_Name() ignores the status: agency 5 is inactive and its name is still given,
        // where Active_Agency_Name() returns an empty string.
        QCOMPARE(Agency_Name(MF->MyConnection1, 5), QString("inactive"));
        QCOMPARE(Agency_Name(MF->MyConnection1, 6), QString());
        QVERIFY(Agency_Exists(MF->MyConnection1, "inactive"));
        // This name is accepted although the table holds no agency with it, so the answer does not
        // depend on a row.
        QVERIFY(Agency_Exists(MF->MyConnection1, QStringLiteral("نقدي")));
        QVERIFY(!Agency_Exists(MF->MyConnection1, "other"));

        exec(QStringLiteral("INSERT INTO nations (ID, Nation) VALUES (7, 'ليبي')"));
        exec(QStringLiteral("INSERT INTO accno (AccNo, AccName) VALUES (4, 'خدمات الغرف')"));
        exec("INSERT INTO telcatagory (CatID, Catagory) VALUES (2, 'hotels')");
        QCOMPARE(Nation_Name(MF->MyConnection1, 7), QStringLiteral("ليبي"));
        // The look-ups by code answer an unknown code with an empty string, so a caller cannot
        // tell a missing row from an empty name.
        QCOMPARE(Nation_Name(MF->MyConnection1, 8), QString());
        QCOMPARE(Account_Name(MF->MyConnection1, 4), QStringLiteral("خدمات الغرف"));
        QCOMPARE(Account_Name(MF->MyConnection1, 5), QString());
        QCOMPARE(Tel_Category_Name(MF->MyConnection1, 2), QString("hotels"));
        QCOMPARE(Tel_Category_Name(MF->MyConnection1, 3), QString());

        exec("INSERT INTO staffd (OperatorID, Operator, Password2) VALUES (3, 'salem', 'abc123')");
        QCOMPARE(OperatorID_By_Password(MF->session, "abc123"), 3);
        QCOMPARE(Operator_By_Password(MF->session, "abc123"), QString("salem"));
        // A password that matches nobody gives ID 0 and an empty name, so callers must treat 0 as
        // no operator.
        QCOMPARE(OperatorID_By_Password(MF->session, "nope"), 0);
        QCOMPARE(Operator_By_Password(MF->session, "nope"), QString());

        exec("INSERT INTO shifts (ShiftNo, OPERATOR) VALUES (7, 'salem')");
        QCOMPARE(Shift_Operator(MF->MyConnection1, 7), QString("salem"));
        QCOMPARE(Shift_Operator(MF->MyConnection1, 8), QString());

        // info is still empty at this point, so the hotel code is an empty string. Once the row
        // exists, the code comes from TopHeader and the name from Name.
        QCOMPARE(Get_This_Hotel(MF->MyConnection1), QString());
        exec(QStringLiteral("INSERT INTO info (TopHeader, Name) VALUES ('Ilmestra', 'فندق')"));
        QCOMPARE(Get_This_Hotel(MF->MyConnection1), QString("Ilmestra"));
        QCOMPARE(Hotel_Name(MF->MyConnection1), QStringLiteral("فندق"));

        exec("INSERT INTO xchange (ID, ExRate) VALUES (1, 3.25)");
        QCOMPARE(Get_Exchange_Rate(MF->MyConnection1, 1), 3.25);
        // An unknown rate is 1.0 and not 0, so an amount multiplied by it stays unchanged.
        QCOMPARE(Get_Exchange_Rate(MF->MyConnection1, 2), 1.0);
    }

    void roomTypeHint() {
        exec("INSERT INTO rtypes (RType, RName) VALUES (2, 'Suite')");
        exec(
            "INSERT INTO roomcatag (Room, RType, Price, Price2, Price3) VALUES "
            "('101', 2, 100, 120, 140)");
        const QString dinar = QStringLiteral(" د.ل ");
        // The type's name, a space, then three prices with three decimals, each followed by the
        // currency text. That text has its own spaces on both sides, so none are added between
        // prices.
        QCOMPARE(Room_Type_Hint(MF->MyConnection1, "101"), "Suite" + QStringLiteral(" ") +
                                                               "100.000" + dinar + "120.000" +
                                                               dinar + "140.000" + dinar);
        // A room without a row in roomcatag loses the name and the prices, but the space and the
        // three currency texts stay.
        QCOMPARE(Room_Type_Hint(MF->MyConnection1, "102"),
                 QStringLiteral(" ") + dinar + dinar + dinar);
    }

    // The category and the code must match in the same row: changing either one alone gives false.
    void serviceCodeUsed() {
        exec(QStringLiteral("INSERT INTO invdetails (Code, Catagory) VALUES (12, 'المطعم')"));
        QVERIFY(Service_Code_Used(MF->MyConnection1, QStringLiteral("المطعم"), 12));
        QVERIFY(!Service_Code_Used(MF->MyConnection1, QStringLiteral("المقهى"), 12));
        QVERIFY(!Service_Code_Used(MF->MyConnection1, QStringLiteral("المطعم"), 13));
    }
};

// As with any Q_OBJECT class defined in a .cpp file, the .moc include has to follow the class.
PMS_TEST_MAIN(FunctionsLookupsTest)
#include "functions_lookups_test.moc"
