/*
 * Runs the functions that fill combo boxes from database tables and checks the entries, their
 * order and the selected index, then checks some plain helpers that need no table. One TMF and one
 * database serve the whole run, and the tests reach the connection through MF. Qt Test calls
 * init() before each test function and again before each data row, so a test starts with its
 * tables emptied and inserts the rows it needs. Functions with a _data partner run once per row,
 * taking the row's values by column name through QFETCH.
 */
#include <QComboBox>
#include <QTest>

#include "TestApp.h"
#include "TestDb.h"
#include "core/Functions.h"
#include "core/TMF.h"
#include "platform/Forms.h"

// List fillers against a real database, keyboard layouts, number and date
// formats.
class FunctionsListsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;

    // Goes through MF, so it can be used only once initTestCase() has built the TMF and opened the
    // connection.
    void exec(const QString& sql) { MF->MyConnection1.ExecSQL(sql); }

    // Keeps the box's own order, so comparing the result with a list checks sorting and duplicates
    // as well as content.
    static QStringList items(const QComboBox& box) {
        QStringList out;
        for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
        return out;
    }

  private slots:
    // The TMF must come first, because the connection that TestDb::open() is given is reached
    // through MF.
    void initTestCase() {
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, TestDb::freshDatabase());
    }

    // Without this, rows left by one test would change the counts of the next; the accounts test,
    // for instance, leaves staffd, rtypes and agency_info filled.
    void init() {
        for (const char* t : {"nations", "jobs", "telcatagory", "accno", "staffd", "rtypes",
                              "agency_info", "tenantd"})
            exec(QStringLiteral("DELETE FROM %1").arg(t));
    }

    void nationsFillTwoBoxesInTheSameOrder() {
        QStringList values;
        // Both %1 marks take the same id, so id 7 gives (7, 'n7') and a name can later be traced
        // back to its ID.
        for (int id = 1; id <= 40; ++id) values << QStringLiteral("(%1, 'n%1')").arg(id);
        exec("INSERT INTO nations (ID, Nation) VALUES " + values.join(','));
        QComboBox ids, names;
        // This entry must be gone after the fill; if the box were only appended to, the count
        // would be 41.
        ids.addItem("stale");
        Fill_Nations(MF->MyConnection1, &ids, &names);
        QCOMPARE(ids.count(), 40);
        QCOMPARE(names.count(), 40);
        // Ties entry i of one box to entry i of the other without fixing the order itself: "7"
        // must stand beside "n7".
        for (int i = 0; i < 40; ++i) QCOMPARE("n" + ids.itemText(i), names.itemText(i));
        // Filling leaves nothing selected here, unlike Fill_Tel_Categories, which selects the
        // first entry.
        QCOMPARE(ids.currentIndex(), -1);
        QCOMPARE(names.currentIndex(), -1);
    }

    void distinctValues() {
        // B comes first and twice, so the expected A, B needs both sorting and removal of the
        // duplicate.
        exec("INSERT INTO jobs (Job) VALUES ('B'), ('A'), ('B')");
        exec(
            QStringLiteral("INSERT INTO nations (ID, Nation) VALUES (1, 'ليبي'), (2, 'ليبي'), "
                           "(3, 'مصري')"));
        QComboBox jobs, nations;
        Fill_Distinct_Values(MF->MyConnection1, &jobs, "Job", "jobs");
        QCOMPARE(items(jobs), (QStringList{"A", "B"}));
        Fill_Distinct_Nations(MF->MyConnection1, &nations, "nations");
        // Three rows hold two different names. Only the count and one member are checked, so the
        // order of nations is left open.
        QCOMPARE(nations.count(), 2);
        QVERIFY(items(nations).contains(QStringLiteral("مصري")));
    }

    // Each row is a column and table pair that must be refused. The first two use names that occur
    // in the database but not as an accepted pair; the last two put SQL text where a name belongs.
    void distinctValuesAcceptOnlyTheProgramsNames_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("table");
        QTest::newRow("other table") << "Operator"
                                     << "staffd";
        QTest::newRow("column of another table") << "Place"
                                                 << "jobs";
        QTest::newRow("statement in the name") << "Job"
                                               << "jobs; DELETE FROM jobs";
        QTest::newRow("expression as column") << "(SELECT Password2 FROM staffd)"
                                              << "jobs";
    }
    void distinctValuesAcceptOnlyTheProgramsNames() {
        QFETCH(QString, column);
        QFETCH(QString, table);
        QComboBox box;
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 Fill_Distinct_Values(MF->MyConnection1, &box, column, table));
        // Only the table is passed here, so this also requires that staffd and jobs are refused as
        // sources of nations.
        QVERIFY_THROWS_EXCEPTION(db::Error, Fill_Distinct_Nations(MF->MyConnection1, &box, table));
    }

    void telCategories() {
        // The first fill finds an empty table: no entries, and an index of -1 because there is
        // nothing to select.
        QComboBox ids, names;
        Fill_Tel_Categories(MF->MyConnection1, &ids, &names);
        QCOMPARE(ids.count(), 0);
        QCOMPARE(ids.currentIndex(), -1);
        exec("INSERT INTO telcatagory (CatID, Catagory) VALUES (2, 'hotels'), (5, 'taxis')");
        Fill_Tel_Categories(MF->MyConnection1, &ids, &names);
        QCOMPARE(items(ids), (QStringList{"2", "5"}));
        QCOMPARE(items(names), (QStringList{"hotels", "taxis"}));
        // With rows present the first pair is selected in both boxes, so the ID and the name shown
        // belong together.
        QCOMPARE(ids.currentIndex(), 0);
        QCOMPARE(names.currentIndex(), 0);
    }

    void accountsOperatorsTypesAgencies() {
        // Inserted as 52 then 4, so the expected 4, 52 shows that the box is ordered by number and
        // not by insertion. The names must follow their numbers.
        exec(
            QStringLiteral("INSERT INTO accno (AccNo, AccName) VALUES (52, 'دفعة'), (4, 'خدمات')"));
        QComboBox numbers, names;
        Fill_Accounts_By_No(MF->MyConnection1, &numbers, &names);
        QCOMPARE(items(numbers), (QStringList{"4", "52"}));
        QCOMPARE(items(names), (QStringList{QStringLiteral("خدمات"), QStringLiteral("دفعة")}));
        // The boxes still hold two entries from the call above. A count of 2 and not 4 shows that
        // they are emptied before being filled again.
        Fill_Accounts(MF->MyConnection1, &numbers, &names);
        QCOMPARE(numbers.count(), 2);

        exec("INSERT INTO staffd (Operator) VALUES ('salem'), ('omar')");
        QComboBox operators;
        Fill_Operators(MF->MyConnection1, &operators);
        // The order of operators is not checked, only how many there are and that one of them is
        // present.
        QCOMPARE(operators.count(), 2);
        QVERIFY(items(operators).contains("omar"));

        exec("INSERT INTO rtypes (RType, RName) VALUES (1, 'Single'), (2, 'Suite')");
        QComboBox types, typeNames;
        Fill_Room_Types(MF->MyConnection1, &types, &typeNames);
        QCOMPARE(items(types), (QStringList{"1", "2"}));
        QCOMPARE(items(typeNames), (QStringList{"Single", "Suite"}));

        // Agency 5 has Comp_Status 0 and must be left out; agency 6 has 1 and is the only entry
        // expected.
        exec(
            "INSERT INTO agency_info (ID, Agency, Comp_Status) VALUES (5, 'off', 0), (6, 'on', 1)");
        QComboBox agencyNames, agencyIds;
        // The box for names comes before the box for IDs here, the reverse of Fill_Nations and
        // Fill_Tel_Categories.
        Fill_Active_Agencies(MF->MyConnection1, &agencyNames, &agencyIds);
        QCOMPARE(items(agencyNames), QStringList{"on"});
        QCOMPARE(items(agencyIds), QStringList{"6"});
    }

    void roomGuests_data() {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("guests");
        // The test inserts ID 12 before ID 11, so "first" leads only if the guests are ordered by
        // ID.
        QTest::newRow("lowest ID first") << "101" << QStringList{"first", "second"};
        QTest::newRow("empty room") << "102" << QStringList{};
        // Pasted between double quotes, this text would turn the condition into RoomNo = "x" or
        // "1"="1" and list all three guests. Taken as a plain room number it matches none.
        QTest::newRow("quotes are data") << "x\" or \"1\"=\"1" << QStringList{};
    }
    void roomGuests() {
        QFETCH(QString, room);
        QFETCH(QStringList, guests);
        exec(
            "INSERT INTO tenantd (ID, TenantN, RoomNo) VALUES (12, 'second', '101'), "
            "(11, 'first', '101'), (13, 'other', '103')");
        QComboBox box;
        Fill_Room_Guests(MF->MyConnection1, room, &box);
        QCOMPARE(items(box), guests);
        // The first guest is selected when there is one; an empty room leaves the index at -1.
        QCOMPARE(box.currentIndex(), guests.isEmpty() ? -1 : 0);
    }

    void serviceCategories() {
        QComboBox box;
        Fill_Service_Categories(MF->MyConnection1, &box);
        // The test inserts nothing before this fill. The total and the entries at positions 0, 3
        // and 22 pin the list's order at both ends.
        QCOMPARE(box.count(), 23);
        QCOMPARE(box.itemText(0), QStringLiteral("ايجار غرفة"));
        QCOMPARE(box.itemText(3), QStringLiteral("خدمات الغرف"));
        QCOMPARE(box.itemText(22), QStringLiteral("الهواتف الغير محسوبة"));
    }

    void keyboardLayouts() {
        Arabic_Keyboard();
        // The names are Windows layout identifiers: 00000401 for Arabic and 00000409 for US
        // English.
        QCOMPARE(Forms::LastKeyboardLayout(), QString("00000401"));
        English_Keyboard();
        QCOMPARE(Forms::LastKeyboardLayout(), QString("00000409"));
    }

    void numberFormats_data() {
        // Amounts are given in thousandths, so 5000 prints as 5.000 with three decimals and as
        // 5.00 with two.
        QTest::addColumn<qint64>("fils");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("twoDecimals");
        QTest::newRow("5") << qint64(5000) << "5.000"
                           << "5.00";
        QTest::newRow("-1.5") << qint64(-1500) << "-1.500"
                              << "-1.50";
        QTest::newRow("12.5") << qint64(12500) << "12.500"
                              << "12.50";
        QTest::newRow("no grouping") << qint64(1234567891) << "1234567.891"
                                     << "1234567.89";
        // The third decimal is exactly 5: 2.345 goes up to 2.35. The next row mirrors it, -2.345
        // becoming -2.35 and not -2.34.
        QTest::newRow("half up") << qint64(2345) << "2.345"
                                 << "2.35";
        QTest::newRow("half away from zero") << qint64(-2345) << "-2.345"
                                             << "-2.35";
        QTest::newRow("zero") << qint64(0) << "0.000"
                              << "0.00";
    }
    void numberFormats() {
        QFETCH(qint64, fils);
        QFETCH(QString, money);
        QFETCH(QString, twoDecimals);
        QCOMPARE(Format_Money(Money::fromFils(fils)), money);
        QCOMPARE(Format_Two_Decimals(Money::fromFils(fils)), twoDecimals);
    }

    void feminineForm() {
        // The ending is added once; a word that already carries it comes back unchanged, so
        // calling the function twice does no harm.
        QCOMPARE(Feminine_Form(QStringLiteral("ليبي")), QStringLiteral("ليبية"));
        QCOMPARE(Feminine_Form(QStringLiteral("ليبية")), QStringLiteral("ليبية"));
    }

    void daysBetween_data() {
        QTest::addColumn<QDateTime>("a");
        QTest::addColumn<QDateTime>("b");
        QTest::addColumn<int>("days");
        const QDate d(2026, 3, 10);
        // From 8 March 18:00 to 10 March 12:00 is 42 hours. Only the full 24-hour periods count,
        // so the result is 1 although the dates are two days apart.
        QTest::newRow("less than two days")
            << QDateTime(d, QTime(12, 0)) << QDateTime(d.addDays(-2), QTime(18, 0)) << 1;
        QTest::newRow("whole days")
            << QDateTime(d, QTime(0, 0)) << QDateTime(d.addDays(-60), QTime(0, 0)) << 60;
        // The same 42 hours with the arguments swapped give -1 and not -2: the part day is dropped
        // towards zero in both directions.
        QTest::newRow("backwards")
            << QDateTime(d.addDays(-2), QTime(18, 0)) << QDateTime(d, QTime(12, 0)) << -1;
        // One hour apart across midnight and New Year: the calendar dates differ, but no full day
        // has passed, so the result is 0.
        QTest::newRow("across a year") << QDateTime(QDate(2026, 1, 1), QTime(0, 0))
                                       << QDateTime(QDate(2025, 12, 31), QTime(23, 0)) << 0;
    }
    void daysBetween() {
        QFETCH(QDateTime, a);
        QFETCH(QDateTime, b);
        QFETCH(int, days);
        QCOMPARE(Days_Between(a, b), days);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the .moc file must be included after it; without
// that the meta-object code is not compiled in and linking fails.
PMS_TEST_MAIN(FunctionsListsTest)
#include "functions_lists_test.moc"
