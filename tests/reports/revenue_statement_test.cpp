/*
 * Runs the statement engine against a test database and compares the rows it writes, read back as
 * text joined by '|', with literal expected rows. Prepare fills tempdailystnew and rebuilds
 * roombalance for a day; WritePost then puts the day into dailystatementnew and sets naflag. The
 * slots share one fixture that is opened again before each run, so they may change the ledger or
 * add triggers without cleaning up. Failures are provoked with database triggers, and a snapshot
 * of the four tables before and after shows whether anything was left behind.
 */
#include <QTest>

#include "StatementFixture.h"
#include "TestApp.h"
#include "TestDb.h"
#include "platform/Database.h"
#include "reports/RevenueStatement.h"

// The statement engine on a small hotel: the prepared row and the rebuilt
// balances of each variant, the posted columns, refusals that leave every
// table as it was, failures part-way, two workstations posting one day, the
// accumulated sums, the rent by room type, and that the statement's queries
// read the ledger and the posted statements through their keys.
using namespace RevenueStatement;
// Lets a Variant travel in a QVariant, which addColumn and QFETCH rely on. The macro has to stand
// at global scope with the fully qualified name.
Q_DECLARE_METATYPE(RevenueStatement::Variant)

namespace {

// The tables the engine writes, and so the ones a refusal or a failure must leave unchanged.
// newdaily is not among them, so a test may still add ledger lines after taking its snapshot.
const QStringList kTables = {"tempdailystnew", "roombalance", "dailystatementnew", "naflag"};

// Columns in SELECT * order; NULL means no line of the day fell into that column. The balances can
// be checked by hand: 335.750 debit less 100.000 credit gives the general balance 235.750, and
// 40.000 from before plus 285.750 debits less 250.000 credits gives the current 75.750.
const QString kVintaroRow =
    "2025-03-10|240.000|20.500|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|3.000|NULL|NULL|NULL|"
    "NULL|NULL|NULL|NULL|7.250|NULL|NULL|90.000|150.000|NULL|10.000|10.000|5.000|100.000|335.750|"
    "235.750|40.000|75.750|200.000|235.000|285.750|250.000|NULL|NULL|NULL";
// Same ledger as above, other columns: 7.250 moves and the last column is filled with 15.000. The
// totals equal Vintaro's, so they do not depend on the column a charge lands in.
const QString kIlmestraRow =
    "2025-03-10|240.000|20.500|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|3.000|7.250|NULL|NULL|"
    "NULL|NULL|NULL|NULL|NULL|NULL|NULL|90.000|150.000|NULL|10.000|10.000|5.000|100.000|335.750|"
    "235.750|40.000|75.750|200.000|235.000|285.750|250.000|NULL|NULL|15.000";
// Here 3.000 lies one column earlier than in the other two rows and 7.250 shares Ilmestra's
// column; the last column is NULL again.
const QString kMorvelRow =
    "2025-03-10|240.000|20.500|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|3.000|NULL|7.250|NULL|NULL|"
    "NULL|NULL|NULL|NULL|NULL|NULL|NULL|90.000|150.000|NULL|10.000|10.000|5.000|100.000|335.750|"
    "235.750|40.000|75.750|200.000|235.000|285.750|250.000|NULL|NULL|NULL";

// Posting turns an empty posted column into 0.000 and leaves an unposted one NULL even when the
// prepared row had a value: the 3.000 is gone here, while the totals are carried over unchanged.
const QString kVintaroPosted =
    "2025-03-10|240.000|20.500|0.000|0.000|0.000|0.000|0.000|0.000|NULL|0.000|0.000|NULL|NULL|NULL|"
    "NULL|NULL|NULL|NULL|NULL|7.250|NULL|0.000|90.000|150.000|0.000|10.000|10.000|5.000|100.000|"
    "335.750|235.750|40.000|75.750|200.000|235.000|285.750|250.000|0.000|0.000|NULL";
// No NULL remains, unlike in the other two variants: what the prepared row left empty is posted as
// 0.000.
const QString kIlmestraPosted =
    "2025-03-10|240.000|20.500|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|3.000|7.250|"
    "0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|90.000|150.000|0.000|10.000|10.000|"
    "5.000|100.000|335.750|235.750|40.000|75.750|200.000|235.000|285.750|250.000|0.000|0.000|"
    "15.000";
// The last three columns stay NULL in Morvel; the other empty ones become 0.000.
const QString kMorvelPosted =
    "2025-03-10|240.000|20.500|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|3.000|0.000|7.250|"
    "0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|0.000|90.000|150.000|0.000|10.000|10.000|"
    "5.000|100.000|335.750|235.750|40.000|75.750|200.000|235.000|285.750|250.000|NULL|NULL|NULL";

const QStringList kBalances = {
    "101||0|501|2025-03-08 00:00:00|Ali|Cash|0|60.000|320.500|0.000|260.500|0",
    "102||0|502|2025-03-10 00:00:00|Omar|Oasis|0|30.000|105.250|0.000|75.250|7001",
    "104||0|504|2025-03-10 00:00:00|Huda|Travel|0|100.000|0.000|100.000|0.000|0"};

}  // namespace

// QTest runs the private slots as tests, so the helpers exec and snapshot are kept outside that
// section. All slots work on the one fixture f.
class RevenueStatementTest : public QObject {
    Q_OBJECT
    StatementFixture f;

    // Goes through the same connection that most tests hand to Prepare, so the engine sees these
    // changes at once.
    void exec(const QString& sql) { f.check->ExecSQL(sql); }
    QByteArray snapshot() { return f.snapshot(kTables); }

  private slots:
    // QTest calls this before each test function and again before each of its data rows. Triggers,
    // deleted lines and posted days of one run would otherwise break the next.
    void init() { f.open(); }

    // Rounding goes in two steps, first to four decimals and then to three: 1.23449 becomes 1.2345
    // and then 1.235, where a single step would give 1.234. A half goes away from zero, so the
    // negative value mirrors the positive one.
    void amounts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("four decimals first") << 1.23449 << "1.235";
        QTest::newRow("half up") << 12.34567 << "12.346";
        QTest::newRow("exact") << 20.5 << "20.500";
        QTest::newRow("negative") << -1.23449 << "-1.235";
        QTest::newRow("zero") << 0.0 << "0.000";
    }
    void amounts() {
        QFETCH(double, value);
        QFETCH(QString, stored);
        QCOMPARE(StatementAmount(value).toString(), stored);
    }

    // An empty column name means the variant has no column for that code. A name with posted false
    // means the column is filled by Prepare but left out of the post, as with Vintaro's 13, 15 and
    // 49. The same code can mean different columns: 13 is Conference in Ilmestra and Africa in
    // Morvel.
    void maps_data() {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("posted");
        const Variant V = Variant::Vintaro, Q = Variant::VintaroQuery, I = Variant::Ilmestra,
                      M = Variant::Morvel;
        const struct {
            const char* name;
            Variant v;
            int code;
            const char* column;
            bool posted;
        } cases[] = {
            {"vintaro 1", V, 1, "RoomRate", true},
            {"vintaro 9", V, 9, "PrePaid", true},
            {"vintaro 10", V, 10, "Laundry", true},
            {"vintaro 11", V, 11, "Passport", true},
            {"vintaro 13", V, 13, "Conference", false},
            {"vintaro 14", V, 14, "Miscellanoues", true},
            {"vintaro 15", V, 15, "Parking", false},
            {"vintaro 49", V, 49, "Amanat", false},
            {"vintaro 19", V, 19, "", false},
            {"vintaro 23", V, 23, "", false},
            {"vintaro 78", V, 78, "", false},
            {"vintaro 110", V, 110, "", false},
            {"vintaro 56", V, 56, "PaidOut", true},
            {"vintaro 105", V, 105, "DebitBalance", true},
            {"query 13", Q, 13, "Conference", false},
            {"query 9", Q, 9, "PrePaid", true},
            {"ilmestra 9", I, 9, "", false},
            {"ilmestra 10", I, 10, "Fax", true},
            {"ilmestra 11", I, 11, "Laundry", true},
            {"ilmestra 13", I, 13, "Conference", true},
            {"ilmestra 14", I, 14, "Meeting", true},
            {"ilmestra 23", I, 23, "Miscellanoues", true},
            {"ilmestra 49", I, 49, "Amanat", true},
            {"ilmestra 110", I, 110, "CAPaidOut", true},
            {"ilmestra 78", I, 78, "", false},
            {"morvel 9", M, 9, "Fax", true},
            {"morvel 11", M, 11, "", false},
            {"morvel 12", M, 12, "", false},
            {"morvel 13", M, 13, "Africa", true},
            {"morvel 14", M, 14, "Meeting", true},
            {"morvel 23", M, 23, "Miscellanoues", true},
            {"morvel 110", M, 110, "", false},
        };
        for (const auto& c : cases)
            QTest::newRow(c.name) << c.v << c.code << QString::fromLatin1(c.column) << c.posted;
    }
    // Checks the two views of the mapping against each other: ColumnFor gives the name, ColumnMap
    // the posted mark.
    void maps() {
        QFETCH(Variant, variant);
        QFETCH(int, code);
        QFETCH(QString, column);
        QFETCH(bool, posted);
        QCOMPARE(ColumnFor(variant, code), column);
        // Starts as false so that a code without a row in the map counts as not posted, which is
        // what the cases with an empty column expect.
        bool isPosted = false;
        for (const MapRow& r : ColumnMap(variant))
            if (r.code == code && code > 0) isPosted = r.posted;
        QCOMPARE(isPosted, posted);
    }

    // VintaroQuery has to give exactly Vintaro's row; only Ilmestra and Morvel have their own.
    void preparedDay_data() {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("transfersDiffer");
        QTest::newRow("vintaro") << Variant::Vintaro << kVintaroRow << false;
        QTest::newRow("query") << Variant::VintaroQuery << kVintaroRow << false;
        QTest::newRow("ilmestra") << Variant::Ilmestra << kIlmestraRow << false;
        QTest::newRow("morvel") << Variant::Morvel << kMorvelRow << false;
    }
    void preparedDay() {
        QFETCH(Variant, variant);
        QFETCH(QString, row);
        // Room 999 is not in kBalances, so the comparison below fails if Prepare adds to
        // roombalance instead of rebuilding it.
        exec("INSERT INTO roombalance (RoomNo, Invoce_No) VALUES ('999', 9)");  // stale
        const Prepared p = Prepare(*f.check, variant, StatementFixture::kDay);
        QCOMPARE(int(p.outcome), int(Prepared::Outcome::Prepared));
        QCOMPARE(f.rows("SELECT * FROM tempdailystnew"), QStringList{row});
        QCOMPARE(f.rows("SELECT * FROM roombalance ORDER BY RoomNo"), kBalances);
        QCOMPARE(p.general.toString(), QString("235.750"));
        QCOMPARE(p.current.toString(), QString("75.750"));
        QCOMPARE(p.row.day, StatementFixture::kDay);
        QCOMPARE(p.row.Text("SumDebit"), QString("285.750"));
        // Text gives an empty string for a column that is NULL in the table, where the fixture's
        // rows print the word NULL.
        QCOMPARE(p.row.Text("Rest03"), QString());
    }

    // A day with no lines still has its row: lines 101 to 104 are 0, the
    // balances come from RoomBalance and the day before (none: 0).
    void emptyDay() {
        const Prepared p = Prepare(*f.check, Variant::Vintaro, QDate(2025, 3, 20));
        QCOMPARE(int(p.outcome), int(Prepared::Outcome::Prepared));
        // RoomRate is NULL because no line fed it, while the sums are 0.000. The balances 100.000
        // and 335.750 are the same as on 10 March, so they do not depend on the chosen day; the
        // current balance is 0 plus 0 less 0.
        QCOMPARE(f.one("SELECT XDate, RoomRate, CompCredit, CreditBalance, DebitBalance, "
                       "GenBalance, PrevBalance, CurrentBalance, CAPayment, CashPayment, "
                       "SumDebit, SumCredit FROM tempdailystnew"),
                 QString("2025-03-20|NULL|NULL|100.000|335.750|235.750|0.000|0.000|0.000|0.000|"
                         "0.000|0.000"));
    }

    // Morvel gets the same unequal ledger as Vintaro and must still report false.
    void transfersDiffer_data() {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<bool>("differ");
        QTest::newRow("vintaro") << Variant::Vintaro << true;
        QTest::newRow("morvel never checks") << Variant::Morvel << false;
    }
    void transfersDiffer() {
        QFETCH(Variant, variant);
        QFETCH(bool, differ);
        // On the untouched ledger preparedDay expects false, so this one changed credit is what
        // makes the transfers differ.
        exec("UPDATE newdaily SET Credit=12 WHERE ServCode=54");
        QCOMPARE(Prepare(*f.check, variant, StatementFixture::kDay).transfersDiffer, differ);
        // A later day without transfers has none to compare.
        QCOMPARE(Prepare(*f.check, variant, QDate(2025, 3, 11)).transfersDiffer, false);
    }

    // Refusals before anything is written: a posted day, and in Morvel a day
    // whose only lines are deleted. A code-77-only day is prepared there.
    void refusals() {
        // Leftovers in both scratch tables make a refusal visible that had already begun to clear
        // them.
        exec("INSERT INTO roombalance (RoomNo, Invoce_No) VALUES ('999', 9)");
        exec("INSERT INTO tempdailystnew (XDate, RoomRate) VALUES ('2025-03-01', 1)");
        const QByteArray before = snapshot();
        // The fixture already holds a posted statement for 9 March.
        QCOMPARE(int(Prepare(*f.check, Variant::Vintaro, QDate(2025, 3, 9)).outcome),
                 int(Prepared::Outcome::DayPosted));
        QCOMPARE(snapshot(), before);
        // These lines go in after the snapshot, which stays valid because it does not cover
        // newdaily. CheckedOut 2 marks the line of the 15th as deleted.
        exec(
            "INSERT INTO newdaily (ServCode, Room, Debit, CheckedOut, XDate) VALUES "
            "(1, '101', 5, 2, '2025-03-15'), (77, '99999', 0, 0, '2025-03-16')");
        exec("UPDATE newdaily SET Credit=9 WHERE XDate='2025-03-16'");
        QCOMPARE(int(Prepare(*f.check, Variant::Morvel, QDate(2025, 3, 15)).outcome),
                 int(Prepared::Outcome::NoLines));
        QCOMPARE(snapshot(), before);
        // Only this call may change the scratch tables, so no snapshot is compared after it.
        QCOMPARE(int(Prepare(*f.check, Variant::Morvel, QDate(2025, 3, 16)).outcome),
                 int(Prepared::Outcome::Prepared));
        // The credit of the code 77 line arrives in CAPayment, and nothing is debited that day.
        QCOMPARE(f.one("SELECT CAPayment, SumDebit FROM tempdailystnew WHERE "
                       "XDate='2025-03-16'"),
                 QString("9.000|0.000"));
    }

    // A failure part-way (the second balance row refused) leaves the scratch
    // tables as they were.
    void failurePartWay() {
        exec("INSERT INTO roombalance (RoomNo, Invoce_No) VALUES ('999', 9)");
        exec("INSERT INTO tempdailystnew (XDate, RoomRate) VALUES ('2025-03-01', 1)");
        // The trigger refuses an insert once the table holds a row. The stale row must therefore
        // be cleared before the first balance goes in, and the refusal hits the second, when rows
        // have been both deleted and written.
        exec(
            "CREATE TRIGGER refuse_second BEFORE INSERT ON roombalance FOR EACH ROW "
            "BEGIN IF (SELECT COUNT(*) FROM roombalance) >= 1 THEN "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
        const QByteArray before = snapshot();
        // The database error has to reach the caller as an exception, and the rollback must bring
        // back the cleared leftovers too.
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 Prepare(*f.check, Variant::Vintaro, StatementFixture::kDay));
        QCOMPARE(snapshot(), before);
    }

    // The day posted while its lines are stored: everything rolls back.
    void postedPartWay() {
        // The trigger posts the day inside Prepare's own insert, after the first check for a
        // posted day has passed. Only a second check after storing the lines can notice it.
        exec(
            "CREATE TRIGGER post_meanwhile AFTER INSERT ON tempdailystnew FOR EACH ROW "
            "INSERT INTO dailystatementnew (XDate) VALUES (NEW.XDate)");
        const QByteArray before = snapshot();
        QCOMPARE(int(Prepare(*f.check, Variant::Vintaro, StatementFixture::kDay).outcome),
                 int(Prepared::Outcome::PostedMidway));
        // The row the trigger posted disappears as well, because it was written in the transaction
        // that is rolled back.
        QCOMPARE(snapshot(), before);
    }

    void posted_data() {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<QString>("row");
        QTest::newRow("vintaro") << Variant::Vintaro << kVintaroPosted;
        QTest::newRow("query") << Variant::VintaroQuery << kVintaroPosted;
        QTest::newRow("ilmestra") << Variant::Ilmestra << kIlmestraPosted;
        QTest::newRow("morvel") << Variant::Morvel << kMorvelPosted;
    }
    // Prepare must come first, since WritePost takes the row it returns.
    void posted() {
        QFETCH(Variant, variant);
        QFETCH(QString, row);
        const Prepared p = Prepare(*f.check, variant, StatementFixture::kDay);
        QCOMPARE(int(WritePost(*f.check, variant, p.row)), int(PostOutcome::Posted));
        QCOMPARE(f.rows("SELECT * FROM dailystatementnew WHERE XDate='2025-03-10'"),
                 QStringList{row});
        QCOMPARE(f.one("SELECT NAF FROM naflag"), QString("0"));
        // Reprint reads the posted row back.
        QCOMPARE(PostedRow(*f.check, StatementFixture::kDay)->Text("SumCredit"),
                 QString("250.000"));
        // A day that was never posted gives an empty result, so callers must test it before
        // reading columns.
        QVERIFY(!PostedRow(*f.check, QDate(2025, 3, 12)));
    }

    // The day prepared again after a line was deleted (on this workstation
    // or on another while this one shows its first prepare): the scratch
    // table holds only the last prepare of the day, the read-back is it, and
    // the post copies it whichever row the window holds, or the window's own
    // when a statement window's activation has emptied the table since. The
    // other day's prepared row and the posted day before stay as they were.
    void postCopiesTheLastPrepare_data() {
        // Says which connection runs the second Prepare; the post itself always goes through desk.
        QTest::addColumn<QString>("again");
        QTest::addColumn<bool>("postsFirst");  // the window posts the row of its first prepare
        QTest::addColumn<bool>("emptied");
        QTest::newRow("again on the same workstation") << "same" << false << false;
        QTest::newRow("again on another workstation, the first posts") << "other" << true << false;
        QTest::newRow("again, then a window's activation empties the table")
            << "same" << false << true;
    }
    void postCopiesTheLastPrepare() {
        QFETCH(QString, again);
        QFETCH(bool, postsFirst);
        QFETCH(bool, emptied);
        // A prepared row of another day, which neither the second Prepare nor the post may remove.
        exec("INSERT INTO tempdailystnew (XDate, RoomRate) VALUES ('2025-03-11', 7)");
        const QString otherDay = f.one("SELECT * FROM tempdailystnew");
        const QString dayBefore = f.one("SELECT * FROM dailystatementnew");
        // Two separate connections stand for two workstations; the fixture's own connection
        // changes the ledger between them.
        auto desk = TestDb::connect(f.dbName);
        auto other = TestDb::connect(f.dbName);
        const Prepared first = Prepare(*desk, Variant::Vintaro, StatementFixture::kDay);
        QCOMPARE(first.row.Text("Rest02"), QString("20.500"));
        // Marks the 20.500 line as deleted, so the second Prepare must leave it out: 285.750
        // becomes 265.250.
        exec("UPDATE newdaily SET CheckedOut=2 WHERE ServCode=2");
        const Prepared last =
            Prepare(again == "same" ? *desk : *other, Variant::Vintaro, StatementFixture::kDay);
        QCOMPARE(last.row.Text("Rest02"), QString());
        QCOMPARE(last.row.Text("SumDebit"), QString("265.250"));
        // Taking out 20.500 lowers the debit side throughout: 335.750 to 315.250, 235.750 to
        // 215.250 and 75.750 to 55.250, while the 40.000 from before and the 250.000 credits stay.
        // The neighbouring values are part of each pattern so that only the intended place is
        // replaced.
        const QString lastRow =
            QString(kVintaroRow)
                .replace("|240.000|20.500|", "|240.000|NULL|")
                .replace("|335.750|235.750|40.000|75.750|", "|315.250|215.250|40.000|55.250|")
                .replace("|285.750|250.000|", "|265.250|250.000|");
        QCOMPARE(f.rows("SELECT * FROM tempdailystnew ORDER BY XDate"),
                 (QStringList{lastRow, otherDay}));
        if (emptied) exec("DELETE FROM tempdailystnew");
        // With postsFirst the row passed in still contains the 20.500, yet the posted row must
        // show the later figures from the scratch table. When that table is empty, the passed row
        // is the only source left.
        QCOMPARE(int(WritePost(*desk, Variant::Vintaro, postsFirst ? first.row : last.row)),
                 int(PostOutcome::Posted));
        // The same changes as in lastRow, except that the deleted line's column is posted as 0.000
        // instead of NULL.
        const QString posted =
            QString(kVintaroPosted)
                .replace("|240.000|20.500|", "|240.000|0.000|")
                .replace("|335.750|235.750|40.000|75.750|", "|315.250|215.250|40.000|55.250|")
                .replace("|285.750|250.000|", "|265.250|250.000|");
        QCOMPARE(f.rows("SELECT * FROM dailystatementnew ORDER BY XDate"),
                 (QStringList{dayBefore, posted}));
        // After the DELETE above there is no other day's row left to compare.
        if (!emptied)
            QCOMPARE(f.rows("SELECT * FROM tempdailystnew WHERE XDate='2025-03-11'"),
                     QStringList{otherDay});
    }

    // The flag update failing: no row, the flag as it was.
    void postFailure() {
        const Prepared p = Prepare(*f.check, Variant::Vintaro, StatementFixture::kDay);
        exec(
            "CREATE TRIGGER refuse_flag BEFORE UPDATE ON naflag FOR EACH ROW "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
        // Taken after Prepare, so the comparison also proves that a failed post keeps the prepared
        // row and can be tried again.
        const QByteArray before = snapshot();
        QVERIFY_THROWS_EXCEPTION(db::Error, WritePost(*f.check, Variant::Vintaro, p.row));
        QCOMPARE(snapshot(), before);
    }

    // Two workstations past their checks post one day: one row, and the
    // second writes nothing (its flag stays).
    void twoWorkstations() {
        const Prepared p = Prepare(*f.check, Variant::Vintaro, StatementFixture::kDay);
        auto a = TestDb::connect(f.dbName);
        auto b = TestDb::connect(f.dbName);
        // Both connections see the day as free before either writes, so the second one must be
        // stopped inside WritePost and not by this check.
        QVERIFY(!IsPosted(*a, p.row.day) && !IsPosted(*b, p.row.day));
        QCOMPARE(int(WritePost(*a, Variant::Vintaro, p.row)), int(PostOutcome::Posted));
        // A post sets the flag to 0. Raising it to 1 in between shows whether the second, refused
        // post touches it.
        exec("UPDATE naflag SET NAF=1");
        QCOMPARE(int(WritePost(*b, Variant::Vintaro, p.row)), int(PostOutcome::AlreadyPosted));
        QCOMPARE(f.one("SELECT COUNT(*) FROM dailystatementnew WHERE XDate='2025-03-10'"),
                 QString("1"));
        QCOMPARE(f.one("SELECT NAF FROM naflag"), QString("1"));
    }

    // Day, month and year sums: on 1 January all three agree, on the 1st of
    // a month day and month agree; unposted days and columns add nothing.
    void accumulated() {
        // Removes the fixture's own posted day, which would otherwise fall into the March and year
        // ranges.
        exec("DELETE FROM dailystatementnew");
        // The 1000 on 31 December lies just outside the year and would show at once if a range
        // reached too far. Conference is NULL throughout, to check that such a sum comes out as
        // 0.000.
        exec(
            "INSERT INTO dailystatementnew (XDate, RoomRate, Deposite, CAPayment, Conference) "
            "VALUES ('2024-12-31', 1000, 1, 1, NULL), ('2025-01-01', 10, 2, 3, NULL), "
            "('2025-01-15', 20, 0, 0, NULL), ('2025-03-01', 40, 5, 7, NULL), "
            "('2025-03-05', 80, 0, 0, NULL)");
        // Both ends of a range count: the month gives 40 + 80 = 120, the year 10 + 20 + 40 + 80 =
        // 150 for RoomRate and 2 + 5 = 7 for Deposite.
        const struct {
            QDate from, to;
            const char* roomRate;
            const char* deposite;
        } cases[] = {
            {{2025, 1, 1}, {2025, 1, 1}, "10.000", "2.000"},   // day = month = year
            {{2025, 3, 1}, {2025, 3, 1}, "40.000", "5.000"},   // day of the 1st
            {{2025, 3, 1}, {2025, 3, 5}, "120.000", "5.000"},  // month with gaps
            {{2025, 1, 1}, {2025, 3, 5}, "150.000", "7.000"},  // year
        };
        for (const auto& c : cases) {
            // The results are looked up by name: for Vintaro XX1 is the RoomRate sum and XX17 the
            // Deposite sum.
            const Sums s = AccumulatedSums(*f.check, Variant::Vintaro, c.from, c.to);
            QCOMPARE(s.value("XX1").toString(), QString(c.roomRate));
            QCOMPARE(s.value("XX17").toString(), QString(c.deposite));
            QCOMPARE(s.value("XX13").toString(), QString("0.000"));
        }
        // February has no posted day, and still each accumulated name must be present with a zero,
        // so a reader need not handle missing ones.
        const Sums none = AccumulatedSums(*f.check, Variant::Ilmestra, {2025, 2, 1}, {2025, 2, 28});
        QCOMPARE(none.value("XX1").toString(), QString("0.000"));
        QCOMPARE(none.keys().size(), AccumulatedNames(Variant::Ilmestra).size());
    }

    // Five rent lines of 100.000 on a type with breakfast 10.000; a room
    // without a price row stays out, and so do a let room's other lines of
    // the day (a restaurant charge, a payment); 101 lines over 403 rooms.
    void rentByRoomType() {
        exec("INSERT INTO rtypes (RType, RName, BFprice) VALUES (1, 'Single', 10)");
        exec("INSERT INTO price (Room, RType) VALUES ('201', 1), ('202', 1)");
        exec("DELETE FROM newdaily");
        // Two lines of room 201 and three of 202 count, including the one with CheckedOut 1. The
        // deleted line, room 999 without a price and the line of 11 March drop out.
        exec(
            "INSERT INTO newdaily (ServCode, Room, Debit, CheckedOut, XDate) VALUES "
            "(1, '201', 100, 0, '2025-03-10'), (1, '201', 100, 0, '2025-03-10'), "
            "(1, '202', 100, 1, '2025-03-10'), (1, '202', 100, 0, '2025-03-10'), "
            "(1, '202', 100, 0, '2025-03-10'), (1, '202', 100, 2, '2025-03-10'), "
            "(1, '999', 100, 0, '2025-03-10'), (1, '201', 100, 0, '2025-03-11')");
        exec(
            "INSERT INTO newdaily (ServCode, Room, Debit, Credit, CheckedOut, XDate) VALUES "
            "(2, '201', 35, 0, 0, '2025-03-10'), (52, '202', 0, 80, 0, '2025-03-10')");
        const QList<RentLine> lines = RentByRoomType(*f.check, StatementFixture::kDay);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].roomType, QString("Single"));
        QCOMPARE(lines[0].rentCount, 5);
        QCOMPARE(lines[0].rentTotal.toString(), QString("500.000"));
        // Breakfast is taken once per rent line, 5 times 10.000, and the net rent is 500.000 less
        // 50.000.
        QCOMPARE(lines[0].breakfast.toString(), QString("50.000"));
        QCOMPARE(lines[0].netRent.toString(), QString("450.000"));
        // 101 / 403 is 25.06 percent and 5 / 403 is 1.24 percent, which is written with a leading
        // zero to keep two digits before the point.
        QCOMPARE(OccupancyText(101), QString("25.06%"));
        QCOMPARE(OccupancyText(5), QString("01.24%"));
    }

    // Years of lines: every statement query reaches NewDaily and
    // DailyStatementNew through a key.
    void queriesUseKeys() {
        // The seq_ tables come from MariaDB's Sequence engine. 60000 lines over 1500 days make 40
        // a day, enough for a lookup by key to be clearly cheaper than a full scan.
        exec(
            "INSERT INTO newdaily (ServCode, Room, PF, Debit, CheckedOut, XDate) "
            "SELECT 1 + seq % 60, CAST(100 + seq % 50 AS CHAR), 1000 + seq % 3000, 10, 1, "
            "DATE_SUB('2025-03-09', INTERVAL seq % 1500 DAY) FROM seq_1_to_60000");
        // Starts at 8 March because the fixture has already posted the 9th.
        exec(
            "INSERT INTO dailystatementnew (XDate, GenBalance) SELECT "
            "DATE_SUB('2025-03-08', INTERVAL seq DAY), 1 FROM seq_0_to_1499");
        // Refreshes the key statistics after the bulk inserts, so that the plans reflect the new
        // sizes.
        exec("ANALYZE TABLE newdaily, DailyStatementNew, TenantD");
        // The statements are written out here as text, so a query changed in the engine has to be
        // changed here too.
        const QStringList queries = {
            "Select Sum(Debit) as  Total From newdaily Where XDate= '2025-03-10' and "
            "((ServCode>= 1 AND  ServCode<= 49) or ServCode= 55 or ServCode= 56) and CheckedOut<> "
            "2",
            "Select Sum(Credit) as  Total From newdaily Where XDate= '2025-03-10' and CheckedOut<> "
            "2 "
            "and (ServCode= 77 and Room= 99999)",
            "Select ServCode, Sum(Credit) as Credit, Sum(Debit) as Debit From newdaily Where "
            "XDate= "
            "'2025-03-10' and CheckedOut<> 2 and Servcode<> 77 Group By ServCode",
            "Select RoomNo, tenantd.Invoce_no, Sum(newdaily.Credit) From tenantd, newdaily, "
            "agency_info Where tenantd.GStatus=1 and newdaily.CheckedOut<>2 and "
            "tenantd.PF=newdaily.PF and tenantd.AgencyID=agency_info.ID Group By "
            "tenantd.Invoce_no, tenantd.RoomNo Order By tenantd.RoomNo",
            "Select Xdate From dailystatementnew where Xdate= '2025-03-09'",
            "Select * From dailystatementnew Where XDate= '2025-03-09'",
            "Select Sum(RoomRate) From dailystatementnew Where Xdate>= '2025-03-01' and Xdate<= "
            "'2025-03-09'",
            "Select count(a.debit) From newdaily a inner join price b on a.Room=b.room inner join "
            "rtypes c on b.RType = c.RType Where  a.XDate= '2025-03-10' and a.Servcode=1 and "
            "a.Checkedout<>2 Group By b.rtype",
        };
        for (const QString& q : queries) {
            const QStringList plan = f.rows("EXPLAIN " + q);
            for (const QString& line : plan) {
                const QStringList c = line.split('|');
                // id|select_type|table|type|possible_keys|key|...
                const QString table = c.value(2).toLower();
                // The last query uses the alias a for newdaily, and EXPLAIN shows the alias. Small
                // tables such as price or agency_info may be scanned in full.
                if (table != "newdaily" && table != "a" && table != "dailystatementnew") continue;
                // Type ALL is a full table scan and a NULL key means no index was chosen; either
                // one fails, with the query and its plan line in the message.
                QVERIFY2(c.value(3) != "ALL" && c.value(5) != "NULL", qPrintable(q + "\n" + line));
            }
        }
    }
};

// The moc include below must stay, because the Q_OBJECT class is defined in this source file and
// not in a header.
PMS_TEST_MAIN(RevenueStatementTest)
#include "revenue_statement_test.moc"
