#include "CoreFixture.h"
#include "TestApp.h"
#include "core/ServerCheck.h"
#include "core/Tcheck_user.h"

// At the start, a database the program cannot work with is named in Arabic
// before the sign-in: a server older than the program works with, the tables
// it holds under two spellings, which of the schema's tables it lacks, and
// which it holds in another letter case on a server that compares names
// letter by letter, which hold dates as an earlier version declared them,
// and an upgrade stopped before its end; the message then names the
// upgrade's command.
class ServerCheckTest : public QObject {
    Q_OBJECT
    CoreFixture fx;
    QTemporaryDir drives;

    static bool exactNames() {
        return TestDb::client("pms_template", "SELECT @@lower_case_table_names").trimmed() == "0";
    }

    // The start as main() runs it, the sign-in left with Exit: the messages
    // shown and the windows opened; the program ends either way.
    struct Start {
        QStringList messages, opened;
    };
    Start start() {
        MessageRecorder rec;
        FormRecorder forms;
        forms.handler = [](QDialog& w) {
            static_cast<Tcheck_user&>(w).Exit1Click();
            return w.result();
        };
        fx.mf->FormCreate();
        if (!Program::Terminated()) return {{"the program goes on"}, forms.opened};
        return {rec.texts(), forms.opened};
    }

    // Every table of the database with its rows' checksum: what a start
    // that writes nothing leaves as it found.
    QByteArray tablesAndRows() const {
        const QByteArray names = fx.sql(
            "SELECT GROUP_CONCAT(CONCAT('`', table_name, '`') ORDER BY CAST(table_name AS "
            "BINARY)) FROM information_schema.tables WHERE table_schema = DATABASE()");
        return names + "\n" + fx.sql("CHECKSUM TABLE " + QString::fromLatin1(names));
    }

  private slots:
    void init() {
        fx.open();
        qputenv("QUORVINTALE_DRIVES", drives.path().toLocal8Bit());
        QDir().mkpath(drives.path() + "/C/Hotel");
        QFile f(drives.path() + "/C/Hotel/quorvintaleIP.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("localhost\nroot\nTempPC1\n\n\n\n" + fx.dbName.toLatin1() + "\n");
        f.close();
        fx.mf->MyConnection1.Close();
    }
    void cleanup() {
        ServerCheck::setVersion(QString());
        fx.close();
    }

    // The program's lists are the schema's: its tables as the schema spells
    // them, and the indexes it adds to tables made before them, among them
    // those the payments list names.
    void schemaTablesAreTheSchemas() {
        QFile f(TestDb::sourceDir() + "/schema/schema.sql");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray script = f.readAll();
        const QStringList inFile = ServerCheck::TablesOf(script);
        QCOMPARE(ServerCheck::SchemaTables(), inFile);
        QVERIFY(inFile.contains("tenantd") && inFile.contains("rightsnew"));
        QCOMPARE(ServerCheck::SchemaAddedIndexes(), ServerCheck::IndexesOf(script));
        for (const ServerCheck::Index& i :
             {ServerCheck::Index{"newdaily", "ix_newdaily_servcode_docno"},
              ServerCheck::Index{"transnewdaily", "ix_transnewdaily_servcode_docno"}})
            QVERIFY2(ServerCheck::SchemaAddedIndexes().contains(i), qPrintable(i.name));
    }

    // The servers the program works with: MySQL 5.7 and 8.0 and later,
    // MariaDB 10.3 and later, whatever follows the version number.
    void supportedServers_data() {
        QTest::addColumn<QString>("version");  // as VERSION() gives it
        QTest::addColumn<bool>("supported");
        QTest::newRow("MySQL 5.5") << "5.5.62" << false;
        QTest::newRow("MySQL 5.6") << "5.6.51-log" << false;
        QTest::newRow("MySQL 5.7") << "5.7.44" << true;
        QTest::newRow("MySQL 5.7, distribution suffix") << "5.7.42-0ubuntu0.18.04.1-log" << true;
        QTest::newRow("MySQL 8.0") << "8.0.36" << true;
        QTest::newRow("MySQL 8.4") << "8.4.0" << true;
        QTest::newRow("MySQL 9") << "9.1.0" << true;
        QTest::newRow("MariaDB 5.5") << "5.5.68-MariaDB" << false;
        QTest::newRow("MariaDB 10.1") << "10.1.48-MariaDB-0+deb9u2" << false;
        QTest::newRow("MariaDB 10.2") << "10.2.44-MariaDB-log" << false;
        QTest::newRow("MariaDB 10.3") << "10.3.39-MariaDB" << true;
        QTest::newRow("MariaDB 10.11") << "10.11.6-MariaDB-0+deb12u1" << true;
        QTest::newRow("MariaDB 11.4") << "11.4.2-MariaDB-log" << true;
        // How MariaDB presents itself to old clients: its version after 5.5.5-.
        QTest::newRow("MariaDB 10.2 to old clients") << "5.5.5-10.2.44-MariaDB-log" << false;
        QTest::newRow("MariaDB 10.11 to old clients") << "5.5.5-10.11.6-MariaDB-0+deb12u1" << true;
        QTest::newRow("MySQL 5.5.5 itself") << "5.5.5-m3-log" << false;
        QTest::newRow("no version number") << "unknown" << true;
    }
    void supportedServers() {
        QFETCH(QString, version);
        QTEST(ServerCheck::Supported(version), "supported");
    }

    // An older server is named before the tables, and the operator told
    // which servers the program works with; the test server itself passes.
    void olderServerIsRefused() {
        ServerCheck::Result r;
        r.tooOld = "10.2.44-MariaDB";
        r.missing = QStringList{"reminder"};
        QCOMPARE(ServerCheck::Message(r, "hotel"),
                 QString("لا يمكن العمل على قاعدة البيانات «hotel»:\n"
                         "إصدار خادم قاعدة البيانات (10.2.44-MariaDB) أقدم مما يعمل عليه "
                         "البرنامج. الخوادم التي يعمل عليها: MySQL 5.7 و8.0 وما بعدهما، "
                         "وMariaDB 10.3 وما بعده\n"
                         "الجداول التالية غير موجودة: reminder\n"
                         "تُحدَّث قاعدة البيانات لهذا الإصدار بتشغيل البرنامج على جهاز العمل "
                         "بالأمر: quorvintale --upgrade"));
        fx.mf->MyConnection1.Open();
        QCOMPARE(ServerCheck::Check(fx.mf->MyConnection1).tooOld, QString());
    }

    // The start takes the server's version as the check reads it: a
    // refused server is named by its version, MariaDB's without the 5.5.5-
    // it shows old clients, and the sign-in never opens.
    void startChecksTheServersVersion_data() {
        QTest::addColumn<QString>("reported");  // as VERSION() gives it
        QTest::addColumn<QString>("refused");   // the version named; empty: accepted
        QTest::newRow("MySQL 5.6") << "5.6.51"
                                   << "5.6.51";
        QTest::newRow("MySQL 5.7") << "5.7.44-log"
                                   << "";
        QTest::newRow("MySQL 8.0") << "8.0.36"
                                   << "";
        QTest::newRow("MySQL 8.4") << "8.4.0"
                                   << "";
        QTest::newRow("MariaDB 10.2") << "10.2.44-MariaDB-log"
                                      << "10.2.44-MariaDB-log";
        QTest::newRow("MariaDB 10.2 to old clients") << "5.5.5-10.2.44-MariaDB-log"
                                                     << "10.2.44-MariaDB-log";
        QTest::newRow("MariaDB 10.3") << "10.3.39-MariaDB"
                                      << "";
        QTest::newRow("MariaDB 10.3 to old clients") << "5.5.5-10.3.39-MariaDB"
                                                     << "";
        QTest::newRow("MariaDB 10.11") << "10.11.6-MariaDB-0+deb12u1"
                                       << "";
        QTest::newRow("MariaDB 10.11 to old clients") << "5.5.5-10.11.6-MariaDB-0+deb12u1"
                                                      << "";
        QTest::newRow("MariaDB 11.4") << "11.4.2-MariaDB-log"
                                      << "";
    }
    void startChecksTheServersVersion() {
        QFETCH(QString, reported);
        QFETCH(QString, refused);
        ServerCheck::setVersion(reported);
        const Start s = start();
        if (refused.isEmpty()) {
            QCOMPARE(s.messages, QStringList());
            QCOMPARE(s.opened, QStringList{"Tcheck_user"});
        } else {
            QCOMPARE(s.messages,
                     QStringList{QString("لا يمكن العمل على قاعدة البيانات «%1»:\n"
                                         "إصدار خادم قاعدة البيانات (%2) أقدم مما يعمل عليه "
                                         "البرنامج. الخوادم التي يعمل عليها: MySQL 5.7 و8.0 وما "
                                         "بعدهما، وMariaDB 10.3 وما بعده")
                                     .arg(fx.dbName, refused)});
            QCOMPARE(s.opened, QStringList());
        }
    }

    void startChecksTheDatabase_data() {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("message");  // empty: the sign-in opens
        const QString head = "لا يمكن العمل على قاعدة البيانات «%1»:\n";
        const QString upgrade =
            "\nتُحدَّث قاعدة البيانات لهذا الإصدار بتشغيل البرنامج على جهاز العمل بالأمر: "
            "quorvintale --upgrade";
        QTest::newRow("every table there") << QStringList{} << QString();
        QTest::newRow("one table missing")
            << QStringList{"DROP TABLE reminder"}
            << head + "الجداول التالية غير موجودة: reminder" + upgrade;
        QTest::newRow("two missing, in the schema's order")
            << QStringList{"DROP TABLE temperson", "DROP TABLE info"}
            << head + "الجداول التالية غير موجودة: info، temperson" + upgrade;
        // An index a statement names (the payments list's), lacking on a
        // database the upgrade has not brought up to date; a missing table's
        // indexes are not named apart.
        QTest::newRow("an index missing")
            << QStringList{"DROP INDEX ix_newdaily_servcode_docno ON newdaily"}
            << head + "الفهارس التالية غير موجودة: ix_newdaily_servcode_docno" + upgrade;
        QTest::newRow("a table and indexes missing: the table first")
            << QStringList{"DROP INDEX ix_transnewdaily_servcode_docno ON transnewdaily",
                           "DROP INDEX ix_newdaily_servcode_docno ON newdaily",
                           "DROP TABLE receipt"}
            << head + "الجداول التالية غير موجودة: receipt\n" +
                   "الفهارس التالية غير موجودة: ix_newdaily_servcode_docno، "
                   "ix_transnewdaily_servcode_docno" +
                   upgrade;
        // Dates declared as an earlier version declared them: a default, or
        // NOT NULL outside the primary key.
        QTest::newRow("dates of an earlier version")
            << QStringList{"ALTER TABLE shifts MODIFY XDATE DATE NULL DEFAULT '2000-01-01'",
                           "ALTER TABLE booktrans MODIFY xDate DATE NOT NULL"}
            << head +
                   "الجداول التالية تواريخها كما عرّفها إصدار سابق للبرنامج ولا تقبل التاريخ "
                   "الفارغ: booktrans، shifts" +
                   upgrade;
        // An upgrade stopped before its end, as it left the database before
        // a table it had still to do: its record held.
        QTest::newRow("an upgrade stopped before its end: the dates first")
            << QStringList{"CREATE TABLE quorvintale_upgrade (TableName VARCHAR(64) NOT NULL "
                           "PRIMARY KEY)",
                           "ALTER TABLE booktrans MODIFY xDate DATE NOT NULL"}
            << head +
                   "الجداول التالية تواريخها كما عرّفها إصدار سابق للبرنامج ولا تقبل التاريخ "
                   "الفارغ: booktrans\n"
                   "توقف تحديث قاعدة البيانات لهذا الإصدار قبل أن ينتهي" +
                   upgrade;
        // Created by an older schema on such a server: the program's lower
        // case names miss it there, and nowhere else.
        QTest::newRow("a table in capitals")
            << QStringList{"RENAME TABLE tenantd TO TenantD"}
            << (exactNames()
                    ? head +
                          "الجداول التالية أسماؤها بحروف كبيرة والخادم يفرق بين الحروف الكبيرة "
                          "والصغيرة في أسماء الجداول (lower_case_table_names=0): TenantD. يعيد "
                          "تحديث قاعدة البيانات تسميتها بحروف صغيرة" +
                          upgrade
                    : QString());
        QTest::newRow("missing and in capitals: the missing first")
            << QStringList{"RENAME TABLE naflag TO NAFlag", "DROP TABLE backups"}
            << (exactNames()
                    ? head + "الجداول التالية غير موجودة: backups\n" +
                          "الجداول التالية أسماؤها بحروف كبيرة والخادم يفرق بين الحروف الكبيرة "
                          "والصغيرة في أسماء الجداول (lower_case_table_names=0): NAFlag. يعيد "
                          "تحديث قاعدة البيانات تسميتها بحروف صغيرة" +
                          upgrade
                    : head + "الجداول التالية غير موجودة: backups" + upgrade);
    }
    void startChecksTheDatabase() {
        QFETCH(QStringList, statements);
        QFETCH(QString, message);
        // A server that keeps names in lower case cannot hold a table in
        // capitals: the rename is left out there.
        for (const QString& s : statements)
            if (exactNames() || !s.startsWith("RENAME")) fx.sql(s);
        const Start s = start();
        if (message.isEmpty()) {
            QCOMPARE(s.messages, QStringList());
            QCOMPARE(s.opened, QStringList{"Tcheck_user"});
        } else {
            QCOMPARE(s.messages, QStringList{message.arg(fx.dbName)});
            QCOMPARE(s.opened, QStringList());
        }
    }

    // A table under two spellings, as a schema of an earlier version loaded
    // over a database in mixed case left it: the hotel's rows in the one in
    // capitals, the program's lower case one empty beside it. The start
    // names both and writes nothing; the server's age speaks first, then
    // the two spellings, the missing tables, and those in capitals only.
    void twoSpellingsAreRefused_data() {
        QTest::addColumn<QString>("version");  // the server's, as VERSION() gives it
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("message");
        const QString head = "لا يمكن العمل على قاعدة البيانات «%1»:\n";
        const QString upgrade =
            "\nتُحدَّث قاعدة البيانات لهذا الإصدار بتشغيل البرنامج على جهاز العمل بالأمر: "
            "quorvintale --upgrade";
        const QString twice =
            "الجداول التالية موجودة باسمين لا يختلفان إلا في الحروف الكبيرة والصغيرة، والبرنامج "
            "لا يرى إلا الاسم بالحروف الصغيرة: %1. يجب حذف الزائد من كل جدولين بعد نقل ما فيه من "
            "بيانات إلى الآخر، ثم تحديث قاعدة البيانات";
        QTest::newRow("the guests' table twice")
            << QString()
            << QStringList{"CREATE TABLE TenantD LIKE tenantd",
                           "INSERT INTO TenantD (ID, RoomNo, PF) VALUES (1, '101', 5001)"}
            << head + twice.arg("TenantD وtenantd") + upgrade;
        QTest::newRow("each check at once")
            << "5.5.5-10.2.44-MariaDB"
            << QStringList{"CREATE TABLE TenantD LIKE tenantd",
                           "CREATE TABLE NewDaily LIKE newdaily",
                           "INSERT INTO NewDaily (Sn, PF, Debit) VALUES (1, 5001, 25)",
                           "DROP TABLE backups", "RENAME TABLE naflag TO NAFlag"}
            << head +
                   "إصدار خادم قاعدة البيانات (10.2.44-MariaDB) أقدم مما يعمل عليه البرنامج. "
                   "الخوادم التي يعمل عليها: MySQL 5.7 و8.0 وما بعدهما، وMariaDB 10.3 وما بعده\n" +
                   twice.arg("NewDaily وnewdaily، TenantD وtenantd") +
                   "\nالجداول التالية غير موجودة: backups\n"
                   "الجداول التالية أسماؤها بحروف كبيرة والخادم يفرق بين الحروف الكبيرة "
                   "والصغيرة في أسماء الجداول (lower_case_table_names=0): NAFlag. يعيد تحديث "
                   "قاعدة البيانات تسميتها بحروف صغيرة" +
                   upgrade;
    }
    void twoSpellingsAreRefused() {
        QFETCH(QString, version);
        QFETCH(QStringList, statements);
        QFETCH(QString, message);
        if (!exactNames()) QSKIP("the server keeps every table name in lower case");
        fx.sql(statements.join(";\n"));
        ServerCheck::setVersion(version);
        const QByteArray before = tablesAndRows();
        const Start s = start();
        QCOMPARE(s.messages, QStringList{message.arg(fx.dbName)});
        QCOMPARE(s.opened, QStringList());
        QCOMPARE(tablesAndRows(), before);
    }
};

PMS_TEST_MAIN(ServerCheckTest)
#include "server_check_test.moc"
