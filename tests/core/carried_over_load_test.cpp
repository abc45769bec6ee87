#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <QUuid>

#include "SchemaLoad.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/ServerCheck.h"
#include "platform/Database.h"

// A hotel's database as years of the earlier program left it on a lax server
// (tables in mixed case, dates declared NOT NULL DEFAULT '0000-00-00', zero
// and partial dates in its rows, a view and a trigger of the hotel's own),
// brought up to date by the upgrade (the program started with --upgrade) as
// the README says, as the hotel's own database user holding the rights the
// README names, on each server setting the suite runs on.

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

        // Loaded again by the README's command as the hotel's own user, and
        // upgraded again: nothing to do, nothing changes, and the loading
        // session's SQL mode is what it was.
        const QStringList upgraded = structure(hotel), upgradedRows = rows(hotel);
        const SchemaLoad::User user(hotel);
        const QByteArray mode = "SET SESSION sql_mode = 'NO_ENGINE_SUBSTITUTION,ANSI_QUOTES';\n";
        const SchemaLoad::Loaded again = SchemaLoad::load(
            hotel, mode + SchemaLoad::schema() + "SELECT @@SESSION.sql_mode AS mode;\n", &user);
        QCOMPARE(again.err, QByteArray());
        QCOMPARE(again.out, QByteArray("mode\nANSI_QUOTES,NO_ENGINE_SUBSTITUTION\n"));
        const SchemaUpgrade::Survey nothing = SchemaLoad::upgrade(hotel, &user);
        QCOMPARE(nothing.toRename, QStringList());
        QCOMPARE(nothing.dated.size(), 0);
        QVERIFY(!nothing.refused());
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
    // What the upgrade would break by renaming the tables in mixed case, or
    // cannot see, refuses it before anything changes: a view, trigger,
    // procedure, function or event whose text names a table to rename, as
    // the server compares names (letter by letter); one whose text the user
    // is not shown; and a user without the right that shows every one of a
    // kind, whatever this release shows such a user (earlier MariaDB
    // releases show no trigger to a user without TRIGGER: the refusal does
    // not wait for a row). A text naming a table in another letter case, or
    // a longer name holding a table's name, names none. A server that keeps
    // every name in lower case renames nothing, and refuses only a user
    // without TRIGGER, who would not be shown a trigger that runs as the
    // dates become NULL.
    void whatWouldBreakIsRefused_data() {
        // made by root; {name} is the table as the hotel spells it, {user}
        // the loading user
        QTest::addColumn<QByteArray>("made");
        QTest::addColumn<QString>("lacking");  // a right of kUpgradeRights the user lacks
        QTest::addColumn<QStringList>("rightsMissing");
        QTest::addColumn<QStringList>("naming");
        QTest::addColumn<QStringList>("unreadable");
        const QByteArray view = "CREATE VIEW `InHouse` AS SELECT RoomNo FROM {tenantd};";
        const QByteArray trigger =
            "CREATE TRIGGER `NewDaily_Total` BEFORE INSERT ON {newdaily} FOR EACH ROW SET "
            "NEW.Total = (SELECT IFNULL(SUM(Debit - Credit), 0) FROM {newdaily} WHERE PF = "
            "NEW.PF);";
        const QByteArray procedure = "PROCEDURE `Departed`() SELECT COUNT(*) FROM {trans};";
        const QByteArray function =
            "FUNCTION `Guests`() RETURNS INT RETURN (SELECT COUNT(*) FROM tenantd) + (SELECT "
            "COUNT(*) FROM {trans_receipt});";
        const QByteArray event =
            "CREATE EVENT `Purge` ON SCHEDULE EVERY 1 DAY DO DELETE FROM {newdaily} WHERE "
            "CheckedOut = 2;";
        const QStringList none;
        QTest::newRow("a view") << view << QString() << none << QStringList{"view InHouse"} << none;
        QTest::newRow("a view, without SHOW VIEW: seen without its text")
            << view << "SHOW VIEW" << QStringList{"SHOW VIEW"} << none
            << QStringList{"view InHouse"};
        QTest::newRow("a trigger")
            << trigger << QString() << none << QStringList{"trigger NewDaily_Total"} << none;
        QTest::newRow("a trigger, without TRIGGER: seen without its text")
            << trigger << "TRIGGER" << QStringList{"TRIGGER"} << none
            << QStringList{"trigger NewDaily_Total"};
        QTest::newRow("without TRIGGER, no trigger shown")
            << QByteArray() << "TRIGGER" << QStringList{"TRIGGER"} << none << none;
        QTest::newRow("a procedure it reads") << "CREATE DEFINER = {user} " + procedure << QString()
                                              << none << QStringList{"procedure Departed"} << none;
        QTest::newRow("a procedure shown but not read")
            << "CREATE " + procedure << QString() << none << none
            << QStringList{"procedure Departed"};
        QTest::newRow("a procedure, without EXECUTE: unseen")
            << "CREATE " + procedure << "EXECUTE" << QStringList{"EXECUTE"} << none << none;
        QTest::newRow("a function it reads") << "CREATE DEFINER = {user} " + function << QString()
                                             << none << QStringList{"function Guests"} << none;
        QTest::newRow("a function shown but not read")
            << "CREATE " + function << QString() << none << none << QStringList{"function Guests"};
        QTest::newRow("a function, without EXECUTE: unseen")
            << "CREATE " + function << "EXECUTE" << QStringList{"EXECUTE"} << none << none;
        QTest::newRow("an event") << event << QString() << none << QStringList{"event Purge"}
                                  << none;
        QTest::newRow("an event, without EVENT: unseen")
            << event << "EVENT" << QStringList{"EVENT"} << none << none;
        QTest::newRow("names in another letter case, or holding a table's name")
            << QByteArray(
                   "CREATE VIEW `Numbers` AS SELECT docno AS InvNoText FROM vouchers;"
                   "CREATE TRIGGER `Stamp` BEFORE INSERT ON `vouchers` FOR EACH ROW SET @seen = "
                   "(SELECT COUNT(*) FROM tenantd) + (SELECT 1 AS Information);")
            << QString() << none << none << none;
    }
    void whatWouldBreakIsRefused() {
        QFETCH(QByteArray, made);
        QFETCH(QString, lacking);
        QFETCH(QStringList, rightsMissing);
        QFETCH(QStringList, naming);
        QFETCH(QStringList, unreadable);
        const QString hotel = SchemaLoad::carriedOverHotel();
        QString rights = QString::fromLatin1(SchemaLoad::kUpgradeRights);
        if (!lacking.isEmpty()) rights.remove(", " + lacking);
        const SchemaLoad::User user(hotel, rights);
        made.replace("{user}", "'" + user.name().toLatin1() + "'@'localhost'");
        TestDb::client(
            hotel, "DROP VIEW `InHouse`; DROP TRIGGER `NewDaily_Total`;" + spelled(hotel, made));
        const QStringList before = structure(hotel), beforeRows = rows(hotel);
        const SchemaUpgrade::Survey s = SchemaLoad::upgrade(hotel, &user);
        if (!exactNames()) {
            rightsMissing = lacking == "TRIGGER" ? QStringList{"TRIGGER"} : QStringList();
            naming.clear();
            unreadable.clear();
        }
        if ((rightsMissing + naming + unreadable).isEmpty()) {
            QVERIFY2(!s.refused(), qPrintable(SchemaUpgrade::Refusal(s, hotel)));
            QCOMPARE(s.toRename.isEmpty(), !exactNames());
            QCOMPARE(tables(hotel).filter("TenantD"), QStringList());
            return;
        }
        QCOMPARE(s.rightsMissing, rightsMissing);
        QCOMPARE(s.naming, naming);
        QCOMPARE(s.unreadable, unreadable);
        QCOMPARE(s.twoSpellings, QList<QStringList>());
        QCOMPARE(structure(hotel), before);
        QCOMPARE(rows(hotel), beforeRows);
    }

    // The operator's message names each refusal and what to do.
    void theRefusalSaysWhatToDo() {
        SchemaUpgrade::Survey s;
        s.twoSpellings << QStringList{"TenantD", "tenantd"};  // tablecase: caption
        s.rightsMissing << "TRIGGER"
                        << "EVENT";
        s.naming << "view InHouse";
        s.unreadable << "procedure Departed";
        QCOMPARE(SchemaUpgrade::Refusal(s, "hotel"),
                 QStringLiteral(
                     "لم يُحدَّث شيء في قاعدة البيانات «hotel»:\n"
                     "الجداول التالية موجودة باسمين لا يختلفان إلا في الحروف الكبيرة والصغيرة: "
                     "TenantD/tenantd. يُبقى من كل اثنين الجدول الذي فيه بيانات الفندق ويُحذف "
                     "الآخر، ثم يُعاد التحديث\n"
                     "ليعرف التحديث ما يتعطل بإعادة تسمية الجداول أو يعمل أثناء إعادة بنائها "
                     "يجب أن يرى مستخدم قاعدة البيانات كل عرض ومشغل وإجراء وحدث، وينقصه لذلك "
                     "الحق: TRIGGER، EVENT. يُمنح له (GRANT على قاعدة البيانات) ثم يُعاد "
                     "التحديث\n"
                     "ما يلي يسمّي جداول ستُعاد تسميتها، ويتعطل بعدها: عرض \u2066InHouse\u2069. "
                     "يُحفظ نصه ويُحذف، ثم يُعاد التحديث، ثم يُنشأ من جديد على أسماء الجداول "
                     "بالحروف الصغيرة\n"
                     "لا يستطيع مستخدم قاعدة البيانات قراءة نص ما يلي ليعرف أي جدول يسمّي: "
                     "إجراء \u2066Departed\u2069. يُحذف (أو يُحدَّث بمستخدم يقرؤه) ثم يُعاد "
                     "التحديث"));
        QCOMPARE(SchemaUpgrade::Refusal(SchemaUpgrade::Survey(), "hotel"), QString());
    }

    // schema/schema.sql loaded over the carried-over hotel, however the
    // client is told to go on after an error: it says the database is of an
    // earlier version, names the command, and changes nothing (its session
    // read only before its first change).
    void theSchemaOverAnEarlierDatabaseChangesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("standard input") << "stdin";
        QTest::newRow("--force") << "--force";
        QTest::newRow("source") << "source";
    }
    void theSchemaOverAnEarlierDatabaseChangesNothing() {
        QFETCH(QString, how);
        const QString hotel = SchemaLoad::carriedOverHotel();
        const QStringList before = structure(hotel), beforeRows = rows(hotel);
        const SchemaLoad::User user(hotel);
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(SchemaLoad::schema());
        file.flush();
        const SchemaLoad::Loaded l =
            how == "source"
                ? SchemaLoad::load(hotel, "source " + file.fileName().toLatin1() + "\n", &user)
            : how == "--force" ? SchemaLoad::load(hotel, SchemaLoad::schema(), &user, {how})
                               : SchemaLoad::load(hotel, SchemaLoad::schema(), &user);
        QVERIFY2(l.out.startsWith("refused\nA database of an earlier version ("),
                 l.out.constData());
        QVERIFY(
            l.out.contains("): nothing loaded; bring it up to date with the program: "
                           "quorvintale --upgrade\n"));
        QVERIFY2(l.err.contains("earlier version: run quorvintale --upgrade' doesn't exist"),
                 l.err.constData());
        if (how == "stdin")
            QVERIFY(l.exitCode != 0);
        else
            QVERIFY(l.err.contains("Cannot execute statement in a READ ONLY transaction"));
        QCOMPARE(structure(hotel), before);
        QCOMPARE(rows(hotel), beforeRows);
    }

    // A table of the hotel's own beside the program's, in mixed case and in
    // lower case, with an auto-updated moment, a year-only date, a NOT NULL
    // date and zero dates: the upgrade leaves each as it was, its definition
    // and its rows, byte for byte.
    void theHotelsOwnTablesAreLeftAsTheyWere() {
        const QString hotel = SchemaLoad::carriedOverHotel();
        TestDb::client(
            hotel,
            "SET SESSION sql_mode = '';"
            "DROP VIEW `InHouse`; DROP TRIGGER `NewDaily_Total`;"
            "CREATE TABLE `GuestBook` (`Id` INT NOT NULL PRIMARY KEY, `Stamp` DATETIME NOT NULL "
            "DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP, `Born` DATE NULL DEFAULT "
            "'0000-00-00', `Visit` DATE NOT NULL, `Note` VARCHAR(20) NOT NULL DEFAULT '') "
            "ENGINE=InnoDB DEFAULT CHARSET=latin1;"
            "INSERT INTO `GuestBook` VALUES (1, '2026-01-02 03:04:05', '1975-00-00', "
            "'0000-00-00', 'a'), (2, '0000-00-00 00:00:00', '0000-05-10', '2026-00-09', 'b');"
            "CREATE TABLE `keys_log` (`At` DATE NOT NULL DEFAULT '0000-00-00', `Kind` INT) "
            "ENGINE=MyISAM DEFAULT CHARSET=latin1;"
            "INSERT INTO `keys_log` VALUES ('0000-00-00', 1), ('1980-00-00', 2);");
        auto own = [&] {
            return TestDb::client(hotel,
                                  "SHOW CREATE TABLE `GuestBook`; SHOW CREATE TABLE `keys_log`;"
                                  "SELECT * FROM `GuestBook` ORDER BY Id;"
                                  "SELECT * FROM `keys_log` ORDER BY Kind;");
        };
        const QByteArray before = own();
        QVERIFY(before.contains("1975-00-00"));
        const SchemaLoad::User user(hotel, QString::fromLatin1(SchemaLoad::kUpgradeRights));
        const SchemaUpgrade::Survey s = SchemaLoad::upgrade(hotel, &user);
        QVERIFY2(!s.refused(), qPrintable(SchemaUpgrade::Refusal(s, hotel)));
        QVERIFY(!s.dated.isEmpty());
        QCOMPARE(own(), before);
    }

    // More tables to bring up to date than any fixed number, the program's
    // and forty workstations' scratch pairs whose dates a strict server
    // declared NOT NULL with no default: one run does them all, each a step
    // of its progress, and they take NULL; the session's own SQL mode is
    // what it was.
    void everyTableInOneRun() {
        const QString hotel = SchemaLoad::carriedOverHotel();
        QByteArray sql = "DROP VIEW `InHouse`; DROP TRIGGER `NewDaily_Total`;";
        for (int i = 2; i <= 41; ++i)
            sql += QStringLiteral(
                       "CREATE TABLE `TempPC%1` (`Sn` INT NOT NULL DEFAULT 0, `XDATE` DATE NOT "
                       "NULL, `XTIME` TIME NULL, `AccNo` INT NOT NULL DEFAULT 0, `Clasify` "
                       "VARCHAR(100) NOT NULL DEFAULT '', `DocNo` VARCHAR(20) NOT NULL DEFAULT "
                       "'', `Credit` DECIMAL(18,3) NOT NULL DEFAULT 0, `Debit` DECIMAL(18,3) NOT "
                       "NULL DEFAULT 0) DEFAULT CHARSET=latin1;"
                       "CREATE TABLE `MasterTempPC%1` (`sn` INT NOT NULL PRIMARY KEY, `AccNo` "
                       "INT NOT NULL DEFAULT 0, `Docno` VARCHAR(20) NOT NULL DEFAULT '', `xdate` "
                       "DATE NOT NULL, `Credit` DECIMAL(18,3) NOT NULL DEFAULT 0, `debit` "
                       "DECIMAL(18,3) NOT NULL DEFAULT 0) DEFAULT CHARSET=latin1;"
                       "INSERT INTO `TempPC%1` (Sn, XDATE) VALUES (1, '2026-12-0%2');")
                       .arg(i)
                       .arg(i % 9 + 1)
                       .toLatin1();
        TestDb::client(hotel, sql);
        const SchemaLoad::User user(hotel, QString::fromLatin1(SchemaLoad::kUpgradeRights));
        db::Connection c;
        c.Username = user.name();
        c.Password = user.password();
        c.Database = hotel;
        c.UnixSocket = TestDb::socketPath();
        c.Open();
        db::Exec(c, "SET SESSION sql_mode = 'NO_ENGINE_SUBSTITUTION,ERROR_FOR_DIVISION_BY_ZERO'");
        const SchemaUpgrade::Survey s = SchemaUpgrade::Read(c, ServerCheck::SchemaTables());
        QVERIFY2(!s.refused(), qPrintable(SchemaUpgrade::Refusal(s, hotel)));
        QVERIFY(s.dated.size() > 100);
        QList<int> steps;
        QStringList texts;
        SchemaUpgrade::Run(c, s, SchemaLoad::schema(),
                           [&](const QString& text, int done, int total) {
                               QCOMPARE(total, int(s.dated.size()) + 2);
                               steps << done;
                               texts << text;
                           });
        QCOMPARE(steps.size(), s.dated.size() + 3);
        for (int i = 0; i < steps.size(); ++i) QCOMPARE(steps[i], i);
        QCOMPARE(texts.filter(QRegularExpression("^الجدول temppc41 \\(نحو \\d+ صف\\)$")).size(), 1);
        QCOMPARE(db::Value(c, "SELECT @@SESSION.sql_mode").AsString(),
                 QStringLiteral("ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION"));
        QCOMPARE(lines(TestDb::client(
                     hotel,
                     "SELECT CONCAT_WS(' ', table_name, column_name) FROM "
                     "information_schema.columns WHERE table_schema = DATABASE() AND "
                     "data_type IN ('date', 'datetime') AND (is_nullable = 'NO' AND "
                     "column_key <> 'PRI' OR IFNULL(column_default, 'NULL') <> 'NULL')")),
                 QStringList());
        QCOMPARE(TestDb::client(hotel,
                                "SELECT XDATE FROM temppc41; SELECT COUNT(*) FROM "
                                "information_schema.tables WHERE table_schema = "
                                "DATABASE() AND table_name LIKE '%temppc%'"),
                 QByteArray("2026-12-06\n82\n"));
        TestDb::client(hotel,
                       "INSERT INTO temppc41 (Sn, XDATE) VALUES (2, NULL);"
                       "INSERT INTO mastertemppc41 (sn, xdate) VALUES (2, NULL);");
    }
};

PMS_TEST_MAIN(CarriedOverLoadTest)
#include "carried_over_load_test.moc"
