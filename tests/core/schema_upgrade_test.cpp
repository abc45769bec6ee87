#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "TestApp.h"
#include "TestDb.h"

// The schema run again on a hotel's existing database, as the scripts run it
// on the benchmark's kept hotels: a database whose tables were made before
// some of the schema's indexes gets each of them as a new database has it
// (same name, same columns in the same order), and a database that has them
// is left as it is.
class SchemaUpgradeTest : public QObject {
    Q_OBJECT

    QByteArray schema;

    // Every index of `database`: table, name, uniqueness and columns in order.
    static QByteArray indexes(const QString& database) {
        return TestDb::client(database,
                              "SELECT table_name, index_name, non_unique, GROUP_CONCAT(column_name "
                              "ORDER BY seq_in_index) FROM information_schema.statistics WHERE "
                              "table_schema = DATABASE() GROUP BY table_name, index_name, "
                              "non_unique ORDER BY table_name, index_name");
    }

  private slots:
    void initTestCase() {
        QFile f(TestDb::sourceDir() + "/schema/schema.sql");
        QVERIFY(f.open(QIODevice::ReadOnly));
        schema = f.readAll();
    }

    void anEarlierDatabaseGetsTheIndexesANewOneHas() {
        const QString name = TestDb::freshDatabase();
        const QByteArray made = indexes(name);
        // The indexes the schema adds to a database that lacks them, each
        // dropped as a database made before it has none.
        static const QRegularExpression added(R"('CREATE INDEX (\w+) ON (\w+) \()");
        QByteArray drops;
        for (auto it = added.globalMatch(QString::fromLatin1(schema)); it.hasNext();) {
            const auto m = it.next();
            drops += "DROP INDEX " + m.captured(1).toLatin1() + " ON " + m.captured(2).toLatin1() +
                     ";\n";
        }
        QVERIFY(drops.count('\n') > 10);
        TestDb::client(name, drops);
        QVERIFY(indexes(name) != made);
        TestDb::client(name, schema, {QStringLiteral("--default-character-set=latin1")});
        QCOMPARE(indexes(name), made);
        // Once more, on a database that has every index.
        TestDb::client(name, schema, {QStringLiteral("--default-character-set=latin1")});
        QCOMPARE(indexes(name), made);
    }
};

PMS_TEST_MAIN(SchemaUpgradeTest)
#include "schema_upgrade_test.moc"
