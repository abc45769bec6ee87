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
};

PMS_TEST_MAIN(CarriedOverLoadTest)
#include "carried_over_load_test.moc"
