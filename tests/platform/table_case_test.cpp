/*
 * Runs the Python table-name checker as a child process and compares its exit code and report
 * lines with what is expected. One case points it at the real source tree; the others build a
 * small tree in a temporary directory, with a schema that tells the checker the table names and a
 * text to be read against it. The sample rows feed a single test function, so a new spelling rule
 * needs only a new row. The files must be written before the checker starts, since it reads them
 * from disk.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "TestApp.h"
#include "TestDb.h"

// Every table is named in lower case, so the program works on a server that
// compares table names letter by letter (lower_case_table_names=0) as on one
// that does not. The suite's server runs that way; this check reads the
// program's texts against the schema's tables without running them
// (tools/tablecase/lowercase-tables.py --check), and its samples show what it
// takes for a table name and what it leaves alone. This file is the one the
// check skips: its samples are spelled wrongly on purpose.
namespace {

// The default exit code of -1 marks a run that never finished, so it matches neither the 0 nor the
// 1 the tests expect.
struct Run {
    int exitCode = -1;
    QString out;
};

// The script comes from the real source directory even when `root` is a temporary tree; `extra`
// goes after the root, as the samples do with "src".
Run check(const QString& root, const QStringList& extra = {}) {
    QProcess p;
    QStringList args{TestDb::sourceDir() + QStringLiteral("/tools/tablecase/lowercase-tables.py"),
                     QStringLiteral("--check"), QStringLiteral("--root"), root};
    p.start(QStringLiteral("python3"), args + extra);
    // This is false on a timeout of two minutes and also when python3 could not be started; both
    // give the default Run, and the QProcess destructor kills a child still running.
    if (!p.waitForFinished(120000)) return {};
    // Standard error comes after standard output, so a Python traceback shows up in `out` behind
    // the reports.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// Returns void because QVERIFY leaves the function with a plain return; a failure here is
// recorded, but the caller goes on. The file is closed when `f` goes out of scope, so its text is
// on disk before the checker runs.
void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

const QByteArray kSchema =
    "CREATE TABLE IF NOT EXISTS `tenantd` (`ID` INT, `RoomNo` VARCHAR(10), `Status` INT);\n"
    "CREATE TABLE IF NOT EXISTS `status` (`Room` VARCHAR(10), `Status` INT);\n"
    "CREATE TABLE IF NOT EXISTS `agency_info` (`ID` INT, `Agency` VARCHAR(50));\n"
    "CREATE TABLE IF NOT EXISTS `newdaily` (`Sn` INT, `Price` DECIMAL(18,3));\n"
    "CREATE TABLE IF NOT EXISTS `receipt` (`Sn` INT);\n"
    "CREATE TABLE IF NOT EXISTS `service` (`Service` VARCHAR(50));\n";

}  // namespace

class TableCaseTest : public QObject {
    Q_OBJECT

  private slots:
    // The program's sources, tools, tests and schema as they are.
    void everyTableNameIsLowerCase() {
        const Run r = check(TestDb::sourceDir());
        QVERIFY2(r.exitCode == 0, qPrintable(QLatin1Char('\n') + r.out));
    }

    // Each sample is one C++ file; `flagged` lists what the check reports in
    // it, line and spelling, in order.
    void samples_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QStringList>("flagged");
        // The number is the line within the sample, counted from 1, and the name is spelled as
        // found there.
        QTest::newRow("after FROM")
            << QByteArray("q.SQL.Add(\"select * from TenantD where ID=1\");\n")
            << QStringList{"1: TenantD"};
        QTest::newRow("after JOIN, INTO, UPDATE, TABLE")
            << QByteArray(
                   "a(\"select 1 from tenantd a inner join Agency_Info b on a.ID=b.ID\");\n"
                   "b(\"insert into NewDaily (Sn) values (1)\");\n"
                   "c(\"UPDATE Status SET Status=1\");\n"
                   "d(\"Alter Table TENANTD Add Column Phone Varchar(30)\");\n")
            << QStringList{"1: Agency_Info", "2: NewDaily", "3: Status", "4: TENANTD"};
        QTest::newRow("a trigger, a rename, a copy")
            << QByteArray(
                   "a(\"CREATE TRIGGER t BEFORE INSERT ON NewDaily FOR EACH ROW SET NEW.Sn=1\");\n"
                   "b(\"rename table newdaily to newdaily_away, x TO Receipt\");\n"
                   "c(\"CREATE TABLE Status LIKE TenantD\");\n"
                   "d(\"select * from service where Service LIKE 'Receipt%'\");\n")
            << QStringList{"1: NewDaily", "2: Receipt", "3: Status", "3: TenantD"};
        // On the last line Status is the alias of a count, not a table, and stays unreported.
        QTest::newRow("a subquery named as a table, a qualifier alone")
            << QByteArray(
                   "ins.SQL.Add(QStringLiteral(\") TenantD\"));\n"
                   "select.replace(QStringLiteral(\"TenantD.\"), QStringLiteral(\"Receipt.\"));\n"
                   "a(\"select count(*) Status, x from status\");\n")
            << QStringList{"1: TenantD", "2: TenantD", "2: Receipt"};
        // The qualifier is reported on the line where it stands, though its column follows in the
        // next literal.
        QTest::newRow("a qualifier ending a literal, a name in the catalogue")
            << QByteArray(
                   "a(\"select Sum(newdaily.Debit)-Sum(NewDaily.\"\n"
                   "  \"Credit) from newdaily\");\n"
                   "b(\"select 1 from information_schema.tables where table_name = 'Status'\");\n")
            << QStringList{"1: NewDaily", "3: Status"};
        // The FROM ends one literal and the name opens the next; the report carries the name's
        // line, 2, not the keyword's.
        QTest::newRow("keyword and name in two literals")
            << QByteArray(
                   "Prepare(q, {QStringLiteral(\"Select RoomNo From\"),\n"
                   "           QStringLiteral(\"Tenantd Where ID= :X1\")});\n")
            << QStringList{"2: Tenantd"};
        QTest::newRow("a list after FROM, with aliases")
            << QByteArray("a(\"From tenantd a, Agency_Info b, STATUS c Where 1\");\n")
            << QStringList{"1: Agency_Info", "1: STATUS"};
        QTest::newRow("qualifiers")
            << QByteArray("a(\"select TenantD.RoomNo, Status.Room from tenantd, status\");\n")
            << QStringList{"1: TenantD", "1: Status"};
        // The alias is declared as `a`, so the differing `A` is the one reported: a server that
        // compares table names by letter does the same with aliases.
        QTest::newRow("an alias in two spellings")
            << QByteArray("a(\"select min(a.ID) from tenantd a where A.ID > 1\");\n")
            << QStringList{"1: A"};
        QTest::newRow("a list of table names")
            << QByteArray(
                   "const QStringList kTables = {\"TenantD\", \"newdaily\", \"Receipt\"};\n"
                   "for (const char* t : {\"Status\", \"service\"}) {}\n")
            << QStringList{"1: TenantD", "1: Receipt", "2: Status"};
        QTest::newRow("a table name passed to a function that takes one")
            << QByteArray(
                   "Store_Doc_No(c, QStringLiteral(\"Receipt\"), 1);\n"
                   "if (table == QLatin1String(\"NewDaily\")) {}\n")
            << QStringList{"1: Receipt", "2: NewDaily"};
        QTest::newRow("a table name added to a statement")
            << QByteArray("s.Add(select + QStringLiteral(\"NewDaily\"));\n")
            << QStringList{"1: NewDaily"};
        // The same words that other rows report, here in places that name no table: a field, a
        // pair of column and value, a select list, a caption, a file name and a comment.
        QTest::newRow("columns, values, captions and files are no table names")
            << QByteArray(
                   "q.FieldByName(\"Status\");\n"
                   "compareRow(row, {{\"Status\", \"1\"}, {\"Service\", \"Receipt\"}});\n"
                   "a(\"select Price, Service from newdaily, service\");\n"
                   "Model->addColumn(QStringLiteral(\"الحالة\"), QStringLiteral(\"Status\"));\n"
                   "setObjectName(QStringLiteral(\"Receipt\"));\n"
                   "picture(\"Service.JPG\");\n"
                   "// select * from TenantD in a comment\n")
            << QStringList{};
        QTest::newRow("a line marked as a caption")
            << QByteArray(
                   "addItem(QStringLiteral(\"Update Status\"), \"Ctrl+Z\");  // tablecase: "
                   "caption\n"
                   "addItem(QStringLiteral(\"Update Receipt\"), \"Ctrl+Y\");\n")
            << QStringList{"2: Receipt"};
        QTest::newRow("a line after one marked as spelled on purpose")
            << QByteArray(
                   "sql(\"select * from Status\");\n"
                   "// tablecase: as spelled\n"
                   "sql(\"create table Agency_Info (x int)\");\n"
                   "sql(\"select * from Receipt\");  // tablecase: as spelled\n")
            << QStringList{"1: Status", "4: Receipt"};
        QTest::newRow("lower case everywhere")
            << QByteArray("a(\"select tenantd.RoomNo from tenantd a, status where a.ID=1\");\n")
            << QStringList{};
    }
    void samples() {
        QFETCH(QByteArray, code);
        QFETCH(QStringList, flagged);
        // Each row gets a tree of its own, removed at the end of the function, so no sample sees
        // another's files.
        QTemporaryDir root;
        write(root.filePath("schema/schema.sql"), kSchema);
        write(root.filePath("src/sample.cpp"), code);
        const Run r = check(root.path(), {QStringLiteral("src")});
        QStringList got;
        // Cuts "src/sample.cpp:1: TenantD" down to "1: TenantD" and drops lines without that
        // prefix, such as a summary or a traceback.
        for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (line.startsWith(QLatin1String("src/sample.cpp:")))
                got << line.mid(QStringLiteral("src/sample.cpp:").size());
        QCOMPARE(got, flagged);
        // Catches a script that fails on a sample with nothing to report: the list would be empty
        // as expected, but the exit code would not be 0.
        QCOMPARE(r.exitCode, flagged.isEmpty() ? 0 : 1);
    }

    // The schema itself: its CREATE TABLE and index statements.
    void schemaStatements() {
        QTemporaryDir root;
        write(root.filePath("schema/schema.sql"),
              kSchema +
                  "-- TenantD in a comment\n"
                  "CREATE TABLE IF NOT EXISTS `Reminder` (`Room` VARCHAR(10));\n"
                  "CREATE INDEX IF NOT EXISTS ix_x ON NewDaily (Sn);\n"
                  "INSERT INTO `Status` (Room) VALUES ('Status');\n");
        const Run r = check(root.path(), {QStringLiteral("schema")});
        QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(0, 3),
                 (QStringList{"schema/schema.sql:8: Reminder", "schema/schema.sql:9: NewDaily",
                              "schema/schema.sql:10: Status"}));
        QCOMPARE(r.exitCode, 1);
    }
};

PMS_TEST_MAIN(TableCaseTest)
#include "table_case_test.moc"
