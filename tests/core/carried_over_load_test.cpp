#include <QRegularExpression>
#include <QTest>
#include <QUuid>

#include "SchemaLoad.h"
#include "TestApp.h"
#include "TestDb.h"

// A hotel's database as years of the earlier program left it on a lax server
// (tables in mixed case, dates declared NOT NULL DEFAULT '0000-00-00', zero
// and partial dates in its rows, a view and a trigger of the hotel's own),
// brought up to date by schema/schema.sql loaded as the README says, by the
// hotel's own database user holding table rights only, on each server
// setting the suite runs on.

namespace {

bool exactNames() {
    return TestDb::client("pms_template", "SELECT @@lower_case_table_names").trimmed() == "0";
}

QStringList lines(const QByteArray& out) {
    QStringList l = QString::fromLatin1(out).split('\n', Qt::SkipEmptyParts);
    l.sort();
    return l;
}

// The base tables of `database` as it spells them.
QStringList tables(const QString& database) {
    return QString::fromLatin1(
               TestDb::client(database,
                              "SELECT table_name FROM information_schema.tables WHERE "
                              "table_schema = DATABASE() AND table_type = 'BASE TABLE'"))
        .split('\n', Qt::SkipEmptyParts);
}

// Every row of every table, as the stock client prints it after its table's
// name in lower case, in order.
QStringList rows(const QString& database) {
    QByteArray sql;
    for (const QString& t : tables(database))
        sql += QStringLiteral("SELECT '%1', t.* FROM `%2` t;\n").arg(t.toLower(), t).toLatin1();
    return lines(TestDb::client(database, sql));
}

// What information_schema says of the tables, columns and indexes, one line
// each, names as spelled; views and triggers with their text.
QStringList structure(const QString& database) {
    return lines(TestDb::client(
        database,
        "SELECT CONCAT_WS(' ', 'table', table_name, table_type, engine, table_collation) FROM "
        "information_schema.tables WHERE table_schema = DATABASE();\n"
        "SELECT CONCAT_WS(' ', 'column', CONCAT(table_name, '.', column_name), "
        "ordinal_position, column_type, is_nullable, IFNULL(column_default, '-'), "
        "IFNULL(collation_name, '-'), extra) FROM information_schema.columns WHERE "
        "table_schema = DATABASE();\n"
        "SELECT CONCAT_WS(' ', 'index', CONCAT(table_name, '.', index_name), non_unique, "
        "seq_in_index, column_name) FROM information_schema.statistics WHERE "
        "table_schema = DATABASE();\n"
        "SELECT CONCAT_WS(' ', 'view', table_name, REPLACE(view_definition, '\\n', ' ')) FROM "
        "information_schema.views WHERE table_schema = DATABASE();\n"
        "SELECT CONCAT_WS(' ', 'trigger', trigger_name, event_object_table, "
        "REPLACE(action_statement, '\\n', ' ')) FROM information_schema.triggers WHERE "
        "trigger_schema = DATABASE();\n"
        "SELECT CONCAT_WS(' ', 'routine', routine_name) FROM information_schema.routines "
        "WHERE routine_schema = DATABASE();\n"));
}

// A row as the load leaves it: each date with a zero year, month or day,
// with or without a time, printed as NULL.
QString zeroDatesNull(const QString& row) {
    static const QRegularExpression date(R"(^(\d{4})-(\d{2})-(\d{2})( \d{2}:\d{2}:\d{2})?$)");
    QStringList fields = row.split('\t');
    for (QString& f : fields) {
        const auto m = date.match(f);
        if (m.hasMatch() &&
            (m.captured(1) == "0000" || m.captured(2) == "00" || m.captured(3) == "00"))
            f = QStringLiteral("NULL");
    }
    return fields.join('\t');
}

// `sql` with each {name} replaced by the table of that name in lower case as
// `database` spells it.
QByteArray spelled(const QString& database, const QByteArray& sql) {
    QHash<QString, QString> spelling;
    for (const QString& t : tables(database)) spelling.insert(t.toLower(), t);
    static const QRegularExpression name(R"(\{(\w+)\})");
    QString text = QString::fromLatin1(sql);
    for (auto m = name.match(text); m.hasMatch(); m = name.match(text))
        text.replace(m.capturedStart(), m.capturedLength(),
                     '`' + spelling.value(m.captured(1)) + '`');
    return text.toLatin1();
}

QString newDatabase() {
    const QString name = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    TestDb::client("pms_template", "CREATE DATABASE " + name.toLatin1() + " CHARACTER SET latin1");
    TestDb::dropAtExit(name);
    return name;
}

}  // namespace

class CarriedOverLoadTest : public QObject {
    Q_OBJECT

    QString made;  // a database the schema made new, loaded by root

  private slots:
    void initTestCase() {
        made = newDatabase();
        const SchemaLoad::Loaded l = SchemaLoad::load(made, SchemaLoad::schema());
        QCOMPARE(l.err, QByteArray());
        QCOMPARE(l.exitCode, 0);
    }

    // The carried-over hotel, upgraded as the README tells the hotel: every
    // table as a new database has it (the workstation's scratch tables
    // besides, their dates as the program's own), every zero or partial
    // date NULL and every other value as it was; loaded again, nothing
    // changes; the hotel's view and trigger, made again, work.
    void theCarriedOverHotelEndsAsANewOne() {
        const QString before = SchemaLoad::carriedOverHotel();
        QStringList expected;
        for (const QString& r : rows(before)) expected << zeroDatesNull(r);
        expected.sort();
        QVERIFY(rows(before) != expected);  // it holds zero dates

        const QString hotel = SchemaLoad::upgradedCarriedOverHotel();
        QCOMPARE(rows(hotel), expected);

        // Its tables as the new database's, but for the scratch pair, the
        // hotel's view and trigger.
        QStringList theirs = structure(hotel), ours = structure(made);
        QStringList besides;
        for (const QString& l : theirs)
            if (!ours.contains(l)) besides << l;
        QStringList lacking;
        for (const QString& l : ours)
            if (!theirs.contains(l)) lacking << l;
        QCOMPARE(lacking, QStringList());
        static const QRegularExpression own(
            R"(^(table (mastertemppc1|temppc1|InHouse) |column (mastertemppc1|temppc1|InHouse)\.|index (mastertemppc1|temppc1)\.|view InHouse |trigger NewDaily_Total newdaily ))",
            QRegularExpression::CaseInsensitiveOption);
        for (const QString& l : besides) QVERIFY2(own.match(l).hasMatch(), qPrintable(l));
        // The scratch tables' dates too take NULL, with no default.
        QCOMPARE(
            lines(TestDb::client(hotel,
                                 "SELECT CONCAT_WS(' ', table_name, column_name, column_type, "
                                 "is_nullable, IFNULL(column_default, 'NULL')) FROM "
                                 "information_schema.columns WHERE table_schema = DATABASE() AND "
                                 "table_name LIKE '%temppc1' AND data_type = 'date'")),
            (QStringList{"mastertemppc1 xdate date YES NULL", "temppc1 XDATE date YES NULL"}));

        const QStringList upgraded = structure(hotel), upgradedRows = rows(hotel);
        const SchemaLoad::User user(hotel);
        const SchemaLoad::Loaded again = SchemaLoad::load(hotel, SchemaLoad::schema(), &user);
        QCOMPARE(again.err, QByteArray());
        QCOMPARE(again.out, QByteArray());
        QCOMPARE(structure(hotel), upgraded);
        QCOMPARE(rows(hotel), upgradedRows);

        // The view lists the guests in house; the trigger keeps the running
        // balance of a line written as the program writes it.
        QCOMPARE(
            lines(TestDb::client(hotel, "SELECT RoomNo, EnterD, ExitDate FROM InHouse")),
            (QStringList{"101\tNULL\tNULL", "102\t2026-12-10\tNULL", "103\t2026-12-11\tNULL"}));
        TestDb::client(hotel,
                       "INSERT INTO newdaily (PF, Room, ServCode, XDate, Debit) VALUES "
                       "(5001, '101', 5, NULL, 7.250)");
        QCOMPARE(TestDb::client(hotel, "SELECT XDate, Total FROM newdaily WHERE Sn = 10"),
                 QByteArray("NULL\t67.250\n"));
    }
    // What names a table the load would rename, as the server compares names
    // (letter by letter), refuses the load before anything changes, naming
    // it; so does a trigger the loading user sees but cannot read (the hotel's
    // own user holds no TRIGGER right). A text naming a table in another
    // letter case, or a longer name holding a table's name, names none. A
    // server that keeps every name in lower case renames nothing, and loads.
    void whatWouldBreakIsRefused_data() {
        // made by root, in place of the hotel's; {name} is the table as the
        // hotel spells it
        QTest::addColumn<QByteArray>("made");
        QTest::addColumn<bool>("ownUser");  // loaded by the hotel's own user, else root
        QTest::addColumn<QString>("named");
        QTest::addColumn<QByteArray>("works");  // run by root where the load passes
        const QByteArray view = "CREATE VIEW `InHouse` AS SELECT RoomNo FROM {tenantd};";
        const QByteArray trigger =
            "CREATE TRIGGER `NewDaily_Total` BEFORE INSERT ON {newdaily} FOR EACH ROW SET "
            "NEW.Total = (SELECT IFNULL(SUM(Debit - Credit), 0) FROM {newdaily} WHERE PF = "
            "NEW.PF);";
        QTest::newRow("a view") << view << false << "view InHouse"
                                << QByteArray("SELECT COUNT(*) FROM InHouse;");
        QTest::newRow("a trigger")
            << trigger << false << "trigger NewDaily_Total"
            << QByteArray("INSERT INTO newdaily (PF, Debit) VALUES (5001, 1);");
        QTest::newRow("a procedure")
            << QByteArray("CREATE PROCEDURE `Departed`() SELECT COUNT(*) FROM {trans};") << false
            << "procedure Departed" << QByteArray("CALL Departed();");
        QTest::newRow("a function")
            << QByteArray(
                   "CREATE FUNCTION `Guests`() RETURNS INT RETURN (SELECT COUNT(*) FROM "
                   "tenantd) + (SELECT COUNT(*) FROM {trans_receipt});")
            << false << "function Guests" << QByteArray("SELECT Guests();");
        QTest::newRow("the hotel's view and trigger, by its own user")
            << view + trigger << true << "trigger NewDaily_Total, view InHouse"
            << QByteArray("SELECT COUNT(*) FROM InHouse;");
        QTest::newRow("a trigger its own user cannot read")
            << QByteArray(
                   "CREATE TRIGGER `Stamp` BEFORE INSERT ON `vouchers` FOR EACH ROW SET "
                   "NEW.code = NEW.code;")
            << true << "trigger Stamp"
            << QByteArray("INSERT INTO vouchers (docno, code) VALUES (99, 52);");
        QTest::newRow("a view naming none, read by its own user")
            << QByteArray("CREATE VIEW `Numbers` AS SELECT docno FROM vouchers;") << true
            << QString() << QByteArray("SELECT COUNT(*) FROM Numbers;");
        QTest::newRow("names in another letter case, or holding a table's name")
            << QByteArray(
                   "CREATE VIEW `Numbers` AS SELECT docno AS InvNoText FROM vouchers;"
                   "CREATE TRIGGER `Stamp` BEFORE INSERT ON `vouchers` FOR EACH ROW SET @seen = "
                   "(SELECT COUNT(*) FROM tenantd) + (SELECT 1 AS Information);")
            << false << QString()
            << QByteArray(
                   "INSERT INTO vouchers (docno, code) VALUES (99, 52); SELECT COUNT(*) FROM "
                   "Numbers;");
    }
    void whatWouldBreakIsRefused() {
        QFETCH(QByteArray, made);
        QFETCH(bool, ownUser);
        QFETCH(QString, named);
        QFETCH(QByteArray, works);
        const QString hotel = SchemaLoad::carriedOverHotel();
        TestDb::client(
            hotel, "DROP VIEW `InHouse`; DROP TRIGGER `NewDaily_Total`;" + spelled(hotel, made));
        const QStringList before = structure(hotel), beforeRows = rows(hotel);
        const SchemaLoad::User user(hotel);
        const SchemaLoad::Loaded l =
            SchemaLoad::load(hotel, SchemaLoad::schema(), ownUser ? &user : nullptr);
        if (!exactNames() || named.isEmpty()) {
            QCOMPARE(l.err, QByteArray());
            QCOMPARE(l.exitCode, 0);
            TestDb::client(hotel, works);
            return;
        }
        QCOMPARE(l.out,
                 "refused\nTables not renamed in lower case, named by what would break "
                 "(drop it, load again, make it again over the names in lower case): " +
                     named.toLatin1() + "\n");
        const QByteArray error = ("not renamed, named by " + named.toLatin1()).left(64).trimmed();
        QVERIFY2(l.err.contains("Table '" + hotel.toLatin1() + "." + error + "' doesn't exist\n"),
                 l.err.constData());
        QVERIFY(l.exitCode != 0);
        QCOMPARE(structure(hotel), before);
        QCOMPARE(rows(hotel), beforeRows);
    }

    // MySQL shows a user without the TRIGGER right no trigger at all: there
    // such a user renames nothing, whatever the database holds; a user who
    // holds it sees them, and renames. (The script's test of the server,
    // which is MariaDB here, is made to answer as MySQL would.)
    void onMySqlRenamingNeedsTheTriggerRight_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("refused");
        QTest::newRow("table rights") << QString::fromLatin1(SchemaLoad::kTableRights) << true;
        QTest::newRow("and TRIGGER")
            << QString::fromLatin1(SchemaLoad::kTableRights) + ", TRIGGER" << false;
    }
    void onMySqlRenamingNeedsTheTriggerRight() {
        QFETCH(QString, rights);
        QFETCH(bool, refused);
        QByteArray script = SchemaLoad::schema();
        QCOMPARE(script.count("@@version NOT LIKE '%MariaDB%'"), 1);
        script.replace("@@version NOT LIKE '%MariaDB%'", "TRUE");
        const QString hotel = SchemaLoad::carriedOverHotel();
        TestDb::client(hotel, "DROP VIEW `InHouse`; DROP TRIGGER `NewDaily_Total`;");
        const QStringList before = structure(hotel);
        const SchemaLoad::User user(hotel, rights);
        const SchemaLoad::Loaded l = SchemaLoad::load(hotel, script, &user);
        if (!exactNames() || !refused) {
            QCOMPARE(l.err, QByteArray());
            QCOMPARE(l.exitCode, 0);
            return;
        }
        QVERIFY2(l.out.endsWith("in lower case): the triggers (no TRIGGER right to see them)\n"),
                 l.out.constData());
        QVERIFY(l.exitCode != 0);
        QCOMPARE(structure(hotel), before);
    }

    // A database with more tables whose dates are to be brought up to date
    // than the script has lines for them: the load is refused at the end,
    // naming those left, and the next load goes on from there.
    void moreTablesThanLinesTakeTwoLoads() {
        const QString hotel = SchemaLoad::carriedOverHotel();
        TestDb::client(hotel, "DROP VIEW `InHouse`; DROP TRIGGER `NewDaily_Total`;");
        const QByteArray line =
            "EXECUTE dates; PREPARE s FROM @alter; EXECUTE s; PREPARE s FROM @update; EXECUTE s;\n";
        QByteArray script = SchemaLoad::schema();
        const int first = script.indexOf(line);
        QVERIFY(first > 0);
        const int lines = script.count(line);
        QVERIFY(lines > 40);
        script.remove(first, (lines - 20) * line.size());  // 20 lines left
        const SchemaLoad::User user(hotel);
        const SchemaLoad::Loaded once = SchemaLoad::load(hotel, script, &user);
        QVERIFY(once.exitCode != 0);
        // The tables are taken in the order of their names, as the catalogue
        // orders them.
        const QByteArray left =
            "tempdailystnew, tempdata, temperson, temppc1, tenantd, trace2, traceop, trans, "
            "transinvdetails, transnewdaily, trans_receipt, trans_return";
        QVERIFY2(once.out.endsWith(
                     "refused\nDates still to bring up to date, load this again: " + left + "\n"),
                 once.out.constData());
        const SchemaLoad::Loaded twice = SchemaLoad::load(hotel, script, &user);
        QCOMPARE(twice.err, QByteArray());
        QCOMPARE(twice.exitCode, 0);
        QCOMPARE(TestDb::client(hotel,
                                "SELECT COUNT(*) FROM information_schema.columns WHERE "
                                "table_schema = DATABASE() AND data_type = 'date' AND "
                                "is_nullable = 'NO'"),
                 QByteArray("1\n"));  // dailystatementnew's key
    }
};

PMS_TEST_MAIN(CarriedOverLoadTest)
#include "carried_over_load_test.moc"
