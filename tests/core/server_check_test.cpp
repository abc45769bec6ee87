#include "TestApp.h"
#include "CoreFixture.h"
#include "core/ServerCheck.h"
#include "core/Tcheck_user.h"

// At the start, a database the program cannot work with is named in Arabic
// before the sign-in: which of the schema's tables it lacks, and which it
// holds in another letter case on a server that compares names letter by
// letter.
class ServerCheckTest : public QObject {
    Q_OBJECT
    CoreFixture fx;
    QTemporaryDir drives;

    static bool exactNames() {
        return TestDb::client("pms_template", "SELECT @@lower_case_table_names").trimmed() == "0";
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
    void cleanup() { fx.close(); }

    // The program's list is the schema's, as the schema spells it.
    void schemaTablesAreTheSchemas() {
        QFile f(TestDb::sourceDir() + "/schema/schema.sql");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList inFile = ServerCheck::TablesOf(f.readAll());
        QCOMPARE(ServerCheck::SchemaTables(), inFile);
        QVERIFY(inFile.contains("tenantd") && inFile.contains("rightsnew"));
    }

    void startChecksTheDatabase_data() {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("message");  // empty: the sign-in opens
        const QString head = "لا يمكن العمل على قاعدة البيانات «%1»:\n";
        QTest::newRow("every table there") << QStringList{} << QString();
        QTest::newRow("one table missing")
            << QStringList{"DROP TABLE reminder"} << head + "الجداول التالية غير موجودة: reminder";
        QTest::newRow("two missing, in the schema's order")
            << QStringList{"DROP TABLE temperson", "DROP TABLE info"}
            << head + "الجداول التالية غير موجودة: info، temperson";
        // Created by an older schema on such a server: the program's lower
        // case names miss it there, and nowhere else.
        QTest::newRow("a table in capitals")
            << QStringList{"RENAME TABLE tenantd TO TenantD"}
            << (exactNames()
                    ? head +
                          "الجداول التالية أسماؤها بحروف كبيرة والخادم يفرق بين الحروف الكبيرة "
                          "والصغيرة في أسماء الجداول (lower_case_table_names=0): TenantD. يجب "
                          "إعادة تسميتها بحروف صغيرة، أو ضبط الخادم على lower_case_table_names=1"
                    : QString());
        QTest::newRow("missing and in capitals: the missing first")
            << QStringList{"RENAME TABLE naflag TO NAFlag", "DROP TABLE backups"}
            << (exactNames()
                    ? head + "الجداول التالية غير موجودة: backups\n" +
                          "الجداول التالية أسماؤها بحروف كبيرة والخادم يفرق بين الحروف الكبيرة "
                          "والصغيرة في أسماء الجداول (lower_case_table_names=0): NAFlag. يجب "
                          "إعادة تسميتها بحروف صغيرة، أو ضبط الخادم على lower_case_table_names=1"
                    : head + "الجداول التالية غير موجودة: backups");
    }
    void startChecksTheDatabase() {
        QFETCH(QStringList, statements);
        QFETCH(QString, message);
        // A server that keeps names in lower case cannot hold a table in
        // capitals: the rename is left out there.
        for (const QString& s : statements)
            if (exactNames() || !s.startsWith("RENAME")) fx.sql(s);
        MessageRecorder rec;
        FormRecorder forms;  // the sign-in is left with Exit
        forms.handler = [](QDialog& w) {
            static_cast<Tcheck_user&>(w).Exit1Click();
            return w.result();
        };
        fx.mf->FormCreate();
        QVERIFY(Program::Terminated());
        if (message.isEmpty()) {
            QCOMPARE(rec.texts(), QStringList());
            QCOMPARE(forms.opened, QStringList{"Tcheck_user"});
        } else {
            QCOMPARE(rec.texts(), QStringList{message.arg(fx.dbName)});
            QCOMPARE(forms.opened, QStringList());
        }
    }
};

PMS_TEST_MAIN(ServerCheckTest)
#include "server_check_test.moc"
