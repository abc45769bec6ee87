#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QUuid>

#include "SchemaLoad.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/ServerCheck.h"

// A hotel's existing database of an earlier version brought up to this one
// by the upgrade (the program started with --upgrade), and the schema run
// again on a database so brought, as the scripts run it on the benchmark's
// kept hotels: the database ends as a database made new by the schema (its
// tables, their columns and their indexes), with its rows where they were,
// on either setting of lower_case_table_names; a database holding a table
// under two spellings is refused before anything changes. Each is run as a
// hotel's own database user holding the rights the README names.
//
// The earlier databases are made by this project's own schema as earlier
// commits had it, kept with a hotel's rows under fixtures/ (named .sql.txt:
// the table-case tool writes every .sql file under tests/ in lower case, and
// these keep the spelling of their time).

// `database` is as the database made new, or the lines it differs by fail
// the test.
#define SAME_AS_MADE(database)                                            \
    do {                                                                  \
        const QStringList differ = differences(database);                 \
        QVERIFY2(differ.isEmpty(), qPrintable('\n' + differ.join('\n'))); \
    } while (false)

class SchemaUpgradeTest : public QObject {
    Q_OBJECT

    QByteArray schema;
    QString made;  // a database the schema made new

    static bool exactNames() {
        return TestDb::client("pms_template", "SELECT @@lower_case_table_names").trimmed() == "0";
    }

    // An empty database of this program's own, dropped when it ends.
    static QString emptyDatabase() {
        const QString name =
            QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        TestDb::client("pms_template",
                       "CREATE DATABASE " + name.toLatin1() + " CHARACTER SET latin1");
        TestDb::dropAtExit(name);
        return name;
    }

    // A script run by the stock client as the README runs it; what it prints.
    static QByteArray load(const QString& database, const QByteArray& script) {
        return TestDb::client(database, script, {QStringLiteral("--default-character-set=latin1")});
    }

    // The upgrade of `database`, as a user holding the rights the README
    // names for it; its survey, or the test fails with its refusal.
    static SchemaUpgrade::Survey upgradeAsHotel(const QString& database) {
        const SchemaLoad::User user(database, QString::fromLatin1(SchemaLoad::kUpgradeRights));
        const SchemaUpgrade::Survey s = SchemaLoad::upgrade(database, &user);
        if (s.refused())
            throw std::runtime_error(SchemaUpgrade::Refusal(s, database).toStdString());
        return s;
    }

    // The schema loaded on `database` by the README's command, as a user
    // holding table rights only on it; what the client printed, or the
    // test fails with what it said.
    static QByteArray loadAsHotel(const QString& database) {
        const SchemaLoad::User user(database);
        const SchemaLoad::Loaded l = SchemaLoad::load(database, SchemaLoad::schema(), &user);
        if (l.exitCode != 0 || !l.err.isEmpty())
            throw std::runtime_error("schema refused: " + l.err.toStdString() +
                                     l.out.toStdString());
        return l.out;
    }

    static QByteArray fixture(const QString& commit) {
        QFile f(TestDb::sourceDir() + "/tests/core/fixtures/schema-" + commit + ".sql.txt");
        if (!f.open(QIODevice::ReadOnly)) qFatal("fixture of %s missing", qPrintable(commit));
        return f.readAll();
    }

    // Every table with its engine and collation, every column with its place,
    // type, nullability, default and collation, every index with its
    // uniqueness and columns in order: one line each, names as spelled (a
    // table under two spellings is two tables, though the catalogue compares
    // names without letter case).
    static QStringList structure(const QString& database) {
        const QByteArray out = TestDb::client(
            database,
            "SELECT CONCAT_WS(' ', 'table', table_name, engine, table_collation) FROM "
            "information_schema.tables WHERE table_schema = DATABASE();\n"
            "SELECT CONCAT_WS(' ', 'column', CONCAT(table_name, '.', column_name), "
            "ordinal_position, column_type, is_nullable, IFNULL(column_default, '-'), "
            "IFNULL(collation_name, '-'), extra) FROM information_schema.columns WHERE "
            "table_schema = DATABASE();\n"
            "SELECT CONCAT_WS(' ', 'index', CONCAT(table_name, '.', index_name), "
            "IF(non_unique = 0, 'unique', 'non-unique'), GROUP_CONCAT(CONCAT(column_name, "
            "IFNULL(CONCAT('(', sub_part, ')'), '')) ORDER BY seq_in_index)) FROM "
            "information_schema.statistics WHERE table_schema = DATABASE() GROUP BY "
            "CAST(table_name AS BINARY), table_name, index_name, non_unique;\n");
        QStringList lines = QString::fromLatin1(out).split('\n', Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    }

    // How `database` differs from the database made new: what it lacks
    // ("missing: ...") and what it has besides ("extra: ..."), the lines of
    // structure().
    QStringList differences(const QString& database) const {
        const QStringList want = structure(made), got = structure(database);
        QStringList out;
        for (const QString& l : want)
            if (!got.contains(l)) out << "missing: " + l;
        for (const QString& l : got)
            if (!want.contains(l)) out << "extra: " + l;
        return out;
    }

    // The fixtures' rows, each as the stock client prints it after its
    // table's name in lower case; `spelled` gives the table's name as the
    // database holds it.
    static QStringList rows(const QString& database,
                            const std::function<QString(const QString&)>& spelled) {
        QByteArray sql;
        for (const char* t :
             {"info", "staffd", "tenantd", "trans", "newdaily", "receipt", "invno", "vouchers"})
            sql += QStringLiteral("SELECT '%1', t.* FROM `%2` t;\n").arg(t, spelled(t)).toLatin1();
        QStringList lines =
            QString::fromLatin1(TestDb::client(database, sql)).split('\n', Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    }

    // The CREATE TABLE names of a script not in lower case, in the order of
    // their names in lower case.
    static QStringList mixedCase(const QByteArray& script) {
        static const QRegularExpression create(R"(^CREATE TABLE IF NOT EXISTS `(\w+)`)",
                                               QRegularExpression::MultilineOption);
        QStringList names;
        for (auto it = create.globalMatch(QString::fromLatin1(script)); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (name != name.toLower()) names << name;
        }
        std::sort(names.begin(), names.end(),
                  [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
        return names;
    }

  private slots:
    void initTestCase() {
        QFile f(TestDb::sourceDir() + "/schema/schema.sql");
        QVERIFY(f.open(QIODevice::ReadOnly));
        schema = f.readAll();
        made = emptyDatabase();
        QCOMPARE(load(made, schema), QByteArray());
    }

    // This project's schema at three commits: its first (tables in mixed
    // case, the screen log's time without its fraction, invoice and voucher
    // numbers not unique), its last with tables in mixed case, and its first
    // with every table in lower case; and a hotel that loaded each schema of
    // its time over its database (the first, then the last in mixed case,
    // whose upgrade made one index on fewer columns than its tables have it).
    void anEarlierDatabaseEndsAsANewOne_data() {
        QTest::addColumn<QStringList>("commits");  // the first with the hotel's rows
        QTest::newRow("first schema") << QStringList{"e073cc226e73"};
        QTest::newRow("last schema in mixed case") << QStringList{"1b7dc529956b"};
        QTest::newRow("first schema in lower case") << QStringList{"44ccf3aff2af"};
        QTest::newRow("first schema, then the last in mixed case over it")
            << QStringList{"e073cc226e73", "1b7dc529956b"};
    }
    void anEarlierDatabaseEndsAsANewOne() {
        QFETCH(QStringList, commits);
        const QByteArray earlier = fixture(commits.first());
        const QString name = emptyDatabase();
        load(name, earlier);
        for (const QString& later : commits.mid(1)) {
            const QByteArray script = fixture(later);
            load(name, script.left(script.indexOf("\n-- A hotel's rows")));
        }
        QHash<QString, QString> spelling;
        for (const QString& t : mixedCase(earlier)) spelling.insert(t.toLower(), t);
        const QStringList before =
            rows(name, [&](const QString& t) { return spelling.value(t, t); });
        QCOMPARE(before.size(), 16);
        QVERIFY(!differences(name).isEmpty());

        const SchemaUpgrade::Survey s = upgradeAsHotel(name);
        SAME_AS_MADE(name);
        QCOMPARE(rows(name, [](const QString& t) { return t; }), before);
        // On a server that compares names letter by letter the tables in
        // mixed case were renamed.
        QCOMPARE(s.toRename, exactNames() ? mixedCase(earlier) : QStringList());

        // Once more, on a database that is as the schema makes it: the
        // upgrade has nothing to do, and the schema loads as it is.
        const SchemaUpgrade::Survey again = upgradeAsHotel(name);
        QCOMPARE(again.toRename, QStringList());
        QCOMPARE(again.dated.size(), 0);
        QCOMPARE(loadAsHotel(name), QByteArray());
        SAME_AS_MADE(name);
        QCOMPARE(rows(name, [](const QString& t) { return t; }), before);
    }

    // The script's own list of its tables, by which it tells a database of
    // an earlier version, is the list of the tables it makes.
    void theScriptsListIsItsTables() {
        static const QRegularExpression own(R"(SET @own = CONCAT\(([^;]*)\);)");
        const auto m = own.match(QString::fromLatin1(schema));
        QVERIFY(m.hasMatch());
        QString listed = m.captured(1);
        listed.remove(QRegularExpression(R"([\s'])"));
        listed.replace(",,", ",");
        QStringList expected;
        for (const QString& t : ServerCheck::TablesOf(schema)) expected << t.toLower();
        QCOMPARE(listed.split(','), expected);
    }

    // A new database made by the hotel's own user, who holds table rights
    // only, is the database root made.
    void aNewDatabaseMadeByTableRightsAlone() {
        const QString name = emptyDatabase();
        QCOMPARE(loadAsHotel(name), QByteArray());
        SAME_AS_MADE(name);
        QCOMPARE(structure(name).filter(QRegularExpression("^table ")).size(), 63);
    }

    // An index the upgrade part leaves out is one the earlier database lacks
    // after it: the comparison names it.
    void anIndexLeftOutOfTheUpgradeIsMissed() {
        static const QRegularExpression statement(
            R"(SET @s = IF\(\(SELECT COUNT\(\*\) FROM information_schema\.statistics WHERE table_schema =\s+DATABASE\(\) AND table_name = 'tenantd' AND index_name = 'ix_tenantd_gstatus_pf'\) = 0,[^;]*;\s*PREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;\n)");
        QString text = QString::fromLatin1(schema);
        QCOMPARE(text.count(statement), 1);
        text.remove(statement);
        const QString name = emptyDatabase();
        load(name, fixture("e073cc226e73"));
        QVERIFY(!SchemaLoad::upgrade(name, nullptr, text.toLatin1()).refused());
        QCOMPARE(differences(name),
                 QStringList{"missing: index tenantd.ix_tenantd_gstatus_pf non-unique GStatus,PF"});
    }

    // A database holding tables under two spellings, as an earlier schema
    // loaded over a database in mixed case left it: the upgrade refuses
    // before it renames or makes anything, naming them, and the schema
    // refuses to load over it. Only a server that compares names letter by
    // letter can hold such tables.
    void twoSpellingsAreRefused() {
        if (!exactNames()) QSKIP("the server keeps every table name in lower case");
        const QByteArray earlier = fixture("1b7dc529956b");
        const QString name = emptyDatabase();
        load(name, earlier);
        QHash<QString, QString> spelling;
        for (const QString& t : mixedCase(earlier)) spelling.insert(t.toLower(), t);
        const QString guests = spelling.value("tenantd"), departed = spelling.value("trans");
        QVERIFY(!guests.isEmpty() && !departed.isEmpty());
        TestDb::client(name, QStringLiteral("CREATE TABLE tenantd LIKE `%1`; CREATE TABLE trans "
                                            "LIKE `%2`")
                                 .arg(guests, departed)
                                 .toLatin1());
        const QStringList before = structure(name);
        const SchemaLoad::User user(name, QString::fromLatin1(SchemaLoad::kUpgradeRights));
        const SchemaUpgrade::Survey s = SchemaLoad::upgrade(name, &user);
        QCOMPARE(s.twoSpellings, (QList<QStringList>{{guests, "tenantd"}, {departed, "trans"}}));
        QCOMPARE(structure(name), before);
        const SchemaLoad::Loaded l = SchemaLoad::load(name, schema, &user);
        QVERIFY(l.exitCode != 0);
        QVERIFY2(l.out.startsWith("refused\nA database of an earlier version ("),
                 l.out.constData());
        QCOMPARE(structure(name), before);
    }

    // A database the schema made new, then changed by `sql` (run by root in
    // a lax session, as a lax server took an earlier version's writes).
    QString madeThen(const QByteArray& sql) const {
        const QString name = emptyDatabase();
        load(name, schema);
        if (!sql.isEmpty()) TestDb::client(name, "SET SESSION sql_mode = '';\n" + sql);
        return name;
    }

    // Each date column an earlier version declared so that it refuses the
    // empty date is declared again as the schema declares its own: NULL with
    // no default, and a column of the primary key NOT NULL with no default
    // (MariaDB takes NULL on such a column and makes it NOT NULL unsaid;
    // MySQL refuses the statement, ERROR 1171: the statement is what is
    // compared). Its dates with a zero year, month or day become NULL,
    // outside the key; a column declared as the schema's is left alone.
    void eachDateIsDeclaredAgain_data() {
        QTest::addColumn<QByteArray>("earlier");  // on a database made new
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>(
            "dated");  // the survey's: table|columns|outside the key|ALTER
        QTest::addColumn<QStringList>("after");  // the table's dates declared, then its rows
        const QByteArray shifts =
            "INSERT INTO shifts (ShiftNo, XDATE, OPERATOR) VALUES (1, '0000-00-00', 'a'), "
            "(2, '2026-12-00', 'b'), (3, '2026-12-13', 'c');";
        const QStringList shiftsAfter{"XDATE date YES NULL", "1\tNULL\ta", "2\tNULL\tb",
                                      "3\t2026-12-13\tc"};
        const QString shiftsDated =
            "shifts|XDATE|XDATE|ALTER TABLE `shifts` MODIFY `XDATE` date NULL DEFAULT NULL";
        QTest::newRow("NOT NULL with a zero default")
            << "ALTER TABLE shifts MODIFY XDATE DATE NOT NULL DEFAULT '0000-00-00';" + shifts
            << "shifts" << QStringList{shiftsDated} << shiftsAfter;
        QTest::newRow("NOT NULL without a default")
            << "ALTER TABLE shifts MODIFY XDATE DATE NOT NULL;" + shifts << "shifts"
            << QStringList{shiftsDated} << shiftsAfter;
        QTest::newRow("NULL with a default")
            << "ALTER TABLE shifts MODIFY XDATE DATE NULL DEFAULT '2000-01-01';" + shifts
            << "shifts" << QStringList{shiftsDated} << shiftsAfter;
        QTest::newRow("a moment NOT NULL with a zero default")
            << QByteArray("ALTER TABLE roombalance MODIFY EnterD DATETIME NOT NULL DEFAULT "
                          "'0000-00-00 00:00:00'; INSERT INTO roombalance (RoomNo, EnterD) "
                          "VALUES ('101', '0000-00-00 00:00:00'), ('102', '2026-00-10 "
                          "12:00:00'), ('103', '2026-12-10 12:00:00');")
            << "roombalance"
            << QStringList{"roombalance|EnterD|EnterD|ALTER TABLE `roombalance` MODIFY `EnterD` "
                           "datetime NULL DEFAULT NULL"}
            << QStringList{"EnterD datetime YES NULL", "101\tNULL", "102\tNULL",
                           "103\t2026-12-10 12:00:00"};
        const QByteArray days =
            "INSERT INTO dailystatementnew (XDate, RoomRate) VALUES ('0000-00-00', 1), "
            "('2026-12-12', 2);";
        QTest::newRow("of the primary key, with a zero default")
            << "ALTER TABLE dailystatementnew MODIFY XDate DATE NOT NULL DEFAULT '0000-00-00';" +
                   days
            << "dailystatementnew"
            << QStringList{"dailystatementnew|XDate||ALTER TABLE `dailystatementnew` MODIFY "
                           "`XDate` date NOT NULL"}
            << QStringList{"XDate date NO NULL", "0000-00-00\t1.000", "2026-12-12\t2.000"};
        QTest::newRow("of the primary key, NOT NULL: as the schema's")
            << days << "dailystatementnew" << QStringList()
            << QStringList{"XDate date NO NULL", "0000-00-00\t1.000", "2026-12-12\t2.000"};
        QTest::newRow("NULL with no default: as the schema's")
            << shifts << "shifts" << QStringList()
            << QStringList{"XDATE date YES NULL", "1\t0000-00-00\ta", "2\t2026-12-00\tb",
                           "3\t2026-12-13\tc"};
    }
    void eachDateIsDeclaredAgain() {
        QFETCH(QByteArray, earlier);
        QFETCH(QString, table);
        QFETCH(QStringList, dated);
        QFETCH(QStringList, after);
        const QString name = madeThen(earlier);
        const SchemaUpgrade::Survey s = upgradeAsHotel(name);
        QStringList surveyed;
        for (const SchemaUpgrade::DatedTable& d : s.dated)
            surveyed << QStringList{d.name, d.columns.join(','), d.zeroable.join(','), d.alter}
                            .join('|');
        QCOMPARE(surveyed, dated);
        const QString columns = table == "shifts"        ? "ShiftNo, XDATE, OPERATOR"
                                : table == "roombalance" ? "RoomNo, EnterD"
                                                         : "XDate, RoomRate";
        QCOMPARE(QString::fromLatin1(
                     TestDb::client(
                         name, QStringLiteral("SELECT CONCAT_WS(' ', column_name, column_type, "
                                              "is_nullable, IFNULL(column_default, 'NULL')) FROM "
                                              "information_schema.columns WHERE table_schema = "
                                              "DATABASE() AND table_name = '%1' AND data_type IN "
                                              "('date', 'datetime');\n"
                                              "SELECT %2 FROM %1 ORDER BY 1;")
                                   .arg(table, columns)
                                   .toLatin1()))
                     .split('\n', Qt::SkipEmptyParts),
                 after);
        SAME_AS_MADE(name);
    }

    // A workstation's folio scratch pair is the program's, to bring up to
    // date as its own tables: a table and "Master" + its name, each with its
    // columns. A hotel's tables named alike, one of them without its
    // columns, are the hotel's, left as they are.
    void aScratchPairIsTheProgramsOwn_data() {
        QTest::addColumn<QByteArray>("made");
        QTest::addColumn<QStringList>("dated");
        const QByteArray scratch =
            "CREATE TABLE `TempPC7` (`Sn` INT NOT NULL DEFAULT 0, `XDATE` DATE NOT NULL, `XTIME` "
            "TIME NULL, `AccNo` INT NOT NULL DEFAULT 0, `Clasify` VARCHAR(100) NOT NULL DEFAULT "
            "'', `DocNo` VARCHAR(20) NOT NULL DEFAULT '', `Credit` DECIMAL(18,3) NOT NULL DEFAULT "
            "0, `Debit` DECIMAL(18,3) NOT NULL DEFAULT 0) DEFAULT CHARSET=latin1;";
        const QByteArray split =
            "CREATE TABLE `MasterTempPC7` (`sn` INT NOT NULL PRIMARY KEY, `AccNo` INT NOT NULL "
            "DEFAULT 0, `Docno` VARCHAR(20) NOT NULL DEFAULT '', `xdate` DATE NOT NULL, `Credit` "
            "DECIMAL(18,3) NOT NULL DEFAULT 0, `debit` DECIMAL(18,3) NOT NULL DEFAULT 0) DEFAULT "
            "CHARSET=latin1;";
        const QByteArray rows =
            "INSERT INTO `TempPC7` (Sn, XDATE) VALUES (1, '0000-00-00');"
            "INSERT INTO `MasterTempPC7` (sn, xdate) VALUES (1, '2026-12-00');";
        QTest::newRow("a workstation's pair")
            << scratch + split + rows << QStringList{"mastertemppc7", "temppc7"};
        QTest::newRow("the split table without its columns")
            << scratch +
                   "CREATE TABLE `MasterTempPC7` (`sn` INT NOT NULL PRIMARY KEY, `xdate` DATE NOT "
                   "NULL, `Note` VARCHAR(20)) DEFAULT CHARSET=latin1;" +
                   rows
            << QStringList();
        QTest::newRow("the scratch table without its columns")
            << "CREATE TABLE `TempPC7` (`Sn` INT NOT NULL DEFAULT 0, `XDATE` DATE NOT NULL, "
               "`Note` VARCHAR(20)) DEFAULT CHARSET=latin1;" +
                   split + rows
            << QStringList();
    }
    void aScratchPairIsTheProgramsOwn() {
        QFETCH(QByteArray, made);
        QFETCH(QStringList, dated);
        const QString name = madeThen(made);
        auto pair = [&] {
            return TestDb::client(name,
                                  "SHOW CREATE TABLE `TempPC7`; SHOW CREATE TABLE "
                                  "`MasterTempPC7`; SELECT * FROM `TempPC7`; SELECT * FROM "
                                  "`MasterTempPC7`;");
        };
        const QByteArray before = pair();
        const SchemaUpgrade::Survey s = upgradeAsHotel(name);
        QStringList surveyed;
        for (const SchemaUpgrade::DatedTable& d : s.dated) surveyed << d.name;
        QCOMPARE(surveyed, dated);
        if (dated.isEmpty()) {
            QCOMPARE(pair(), before);
            return;
        }
        QCOMPARE(TestDb::client(name,
                                "SELECT CONCAT_WS(' ', table_name, column_name, is_nullable, "
                                "IFNULL(column_default, 'NULL')) FROM information_schema.columns "
                                "WHERE table_schema = DATABASE() AND data_type = 'date' AND "
                                "table_name LIKE '%temppc7' ORDER BY 1;"
                                "SELECT Sn, XDATE FROM temppc7; SELECT sn, xdate FROM "
                                "mastertemppc7;"),
                 QByteArray("mastertemppc7 xdate YES NULL\ntemppc7 XDATE YES NULL\n1\tNULL\n"
                            "1\tNULL\n"));
    }

    // The schema loaded by the README's command over a database an earlier
    // version left, or an upgrade stopped before its end: it says so, naming
    // the command, and changes nothing; over a database as it makes one, or
    // a hotel's own table beside it, it loads.
    void theScriptRefusesAnEarlierDatabase_data() {
        QTest::addColumn<QByteArray>("earlier");  // on a database made new
        QTest::addColumn<QByteArray>("out");      // what the client prints; empty: it loads
        const QByteArray earlier =
            "refused\nA database of an earlier version (%1): nothing loaded; bring it up to "
            "date with the program: quorvintale --upgrade\n";
        QTest::newRow("as made (a date of the primary key NOT NULL)")
            << QByteArray() << QByteArray();
        QTest::newRow("a date NOT NULL with a zero default")
            << QByteArray("ALTER TABLE shifts MODIFY XDATE DATE NOT NULL DEFAULT '0000-00-00'")
            << QByteArray(earlier).replace("%1", "shifts");
        QTest::newRow("a date NOT NULL without a default")
            << QByteArray("ALTER TABLE booktrans MODIFY xDate DATE NOT NULL")
            << QByteArray(earlier).replace("%1", "booktrans");
        QTest::newRow("a date with a default")
            << QByteArray("ALTER TABLE shifts MODIFY XDATE DATE NULL DEFAULT '2000-01-01'")
            << QByteArray(earlier).replace("%1", "shifts");
        QTest::newRow("a moment NOT NULL without a default")
            << QByteArray("ALTER TABLE roombalance MODIFY EnterD DATETIME NOT NULL")
            << QByteArray(earlier).replace("%1", "roombalance");
        QTest::newRow("a date of the primary key with a default")
            << QByteArray(
                   "ALTER TABLE dailystatementnew MODIFY XDate DATE NOT NULL DEFAULT "
                   "'2000-01-01'")
            << QByteArray(earlier).replace("%1", "dailystatementnew");
        // Only a server that compares names letter by letter holds one.
        if (exactNames())
            QTest::newRow("a table in mixed case")
                << QByteArray("RENAME TABLE tenantd TO TenantD")  // tablecase: caption
                << QByteArray(earlier).replace("%1", "TenantD");
        QTest::newRow("a hotel's own table, its date NOT NULL")
            << QByteArray("CREATE TABLE `GuestBook` (`Visit` DATE NOT NULL DEFAULT '0000-00-00')")
            << QByteArray();
        QTest::newRow("an upgrade stopped before its end")
            << QByteArray(
                   "CREATE TABLE quorvintale_upgrade (TableName VARCHAR(64) NOT NULL "
                   "PRIMARY KEY)")
            << QByteArray(
                   "refused\nAn upgrade of this database stopped before its end: nothing "
                   "loaded; finish it with the program: quorvintale --upgrade\n");
    }
    void theScriptRefusesAnEarlierDatabase() {
        QFETCH(QByteArray, earlier);
        QFETCH(QByteArray, out);
        const QString name = madeThen(earlier);
        const QStringList before = structure(name);
        const SchemaLoad::User user(name);
        const SchemaLoad::Loaded l = SchemaLoad::load(name, schema, &user);
        QCOMPARE(l.out, out);
        QCOMPARE(l.exitCode != 0, !out.isEmpty());
        QCOMPARE(structure(name), before);
    }

    // The database made new with the indexes the upgrade part names dropped,
    // as a database made before them: they are made again as they were, and a
    // database that has them is left as it is.
    void anEarlierDatabaseGetsTheIndexesANewOneHas() {
        const QString name = emptyDatabase();
        load(name, schema);
        static const QRegularExpression added(R"('CREATE INDEX (\w+) ON (\w+) \()");
        QByteArray drops;
        for (auto it = added.globalMatch(QString::fromLatin1(schema)); it.hasNext();) {
            const auto m = it.next();
            drops += "DROP INDEX " + m.captured(1).toLatin1() + " ON " + m.captured(2).toLatin1() +
                     ";\n";
        }
        QVERIFY(drops.count('\n') > 10);
        TestDb::client(name, drops);
        QVERIFY(!differences(name).isEmpty());
        QCOMPARE(loadAsHotel(name), QByteArray());
        SAME_AS_MADE(name);
        QCOMPARE(loadAsHotel(name), QByteArray());
        SAME_AS_MADE(name);
    }
};

PMS_TEST_MAIN(SchemaUpgradeTest)
#include "schema_upgrade_test.moc"
