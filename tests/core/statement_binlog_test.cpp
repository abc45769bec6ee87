#include "CoreFixture.h"
#include "TestApp.h"
#include "core/ServerCheck.h"
#include "core/Tcheck_user.h"
#include "platform/Database.h"
#include "reports/Payments.h"

// On a server that writes its binary log as statements (this program's own
// test server, started so by CTest), a write at READ COMMITTED is refused
// (ERROR 1665, in the server's English): the payments list and the folio
// copy their rows so. The start names the setting in Arabic before the
// sign-in; the same server logging in the other formats takes the list.
class StatementBinlogTest : public QObject {
    Q_OBJECT
    CoreFixture fx;
    QTemporaryDir drives;

  private slots:
    void init() {
        fx.open();
        qputenv("QUORVINTALE_DRIVES", drives.path().toLocal8Bit());
        QDir().mkpath(drives.path() + "/C/Hotel");
        QFile f(drives.path() + "/C/Hotel/quorvintaleIP.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("localhost\nroot\nTempPC1\n\n\n\n" + fx.dbName.toLatin1() + "\n");
        f.close();
    }
    void cleanup() { fx.close(); }

    // The server this test runs on logs as statements.
    void serverLogsStatements() {
        QCOMPARE(fx.sql("SELECT CONCAT(@@log_bin, ' ', @@global.binlog_format)"),
                 QByteArray("ON STATEMENT"));
    }

    // The start as main() runs it: the setting named, the sign-in never
    // opened.
    void startNamesTheSetting() {
        fx.mf->MyConnection1.Close();
        MessageRecorder rec;
        FormRecorder forms;
        forms.handler = [](QDialog& w) {
            static_cast<Tcheck_user&>(w).Exit1Click();
            return w.result();
        };
        fx.mf->FormCreate();
        QVERIFY(Program::Terminated());
        QCOMPARE(rec.texts(),
                 QStringList{QString("لا يمكن العمل على قاعدة البيانات «%1»:\n"
                                     "خادم قاعدة البيانات يكتب سجله الثنائي بصيغة العبارات "
                                     "(binlog_format=STATEMENT)، فيرفض عرض الفاتورة وقائمة "
                                     "المدفوعات. يجب ضبط الخادم على binlog_format=MIXED أو "
                                     "binlog_format=ROW")
                                 .arg(fx.dbName)});
        QCOMPARE(forms.opened, QStringList());
    }

    // The session's format decides, as the server logs the session's
    // statements: the check refuses what the list's fill is refused, and
    // nothing else.
    void checkFollowsTheFormat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("refused");
        QTest::newRow("statements") << "STATEMENT" << true;
        QTest::newRow("mixed") << "MIXED" << false;
        QTest::newRow("rows") << "ROW" << false;
        // no binary log written for the session
        QTest::newRow("statements, log off for the session") << "STATEMENT off" << false;
    }
    void checkFollowsTheFormat() {
        QFETCH(QString, format);
        QFETCH(bool, refused);
        db::Connection& c = fx.mf->MyConnection1;
        c.ExecSQL("SET SESSION binlog_format = '" + format.section(' ', 0, 0) + "'");
        if (format.endsWith(" off")) c.ExecSQL("SET SESSION sql_log_bin = 0");
        QCOMPARE(ServerCheck::Check(c).statementLog, refused);
        Payments::Filters f;
        f.from = f.to = QDate(2026, 3, 10);
        db::Query grid(&c);
        int code = 0;
        try {
            Payments::Display(c, f, grid);
        } catch (const db::Error& e) {
            code = e.code();
        }
        QCOMPARE(code, refused ? 1665 : 0);
    }

    // The server's age speaks first, then the log, then the tables.
    void theLogAfterTheVersion() {
        ServerCheck::Result r;
        r.tooOld = "10.2.44-MariaDB";
        r.statementLog = true;
        r.missing = QStringList{"reminder"};
        QCOMPARE(ServerCheck::Message(r, "hotel"),
                 QString("لا يمكن العمل على قاعدة البيانات «hotel»:\n"
                         "إصدار خادم قاعدة البيانات (10.2.44-MariaDB) أقدم مما يعمل عليه "
                         "البرنامج. الخوادم التي يعمل عليها: MySQL 5.7 و8.0 وما بعدهما، "
                         "وMariaDB 10.3 وما بعده\n"
                         "خادم قاعدة البيانات يكتب سجله الثنائي بصيغة العبارات "
                         "(binlog_format=STATEMENT)، فيرفض عرض الفاتورة وقائمة المدفوعات. يجب "
                         "ضبط الخادم على binlog_format=MIXED أو binlog_format=ROW\n"
                         "الجداول التالية غير موجودة: reminder\n"
                         "تُحدَّث قاعدة البيانات لهذا الإصدار بتشغيل البرنامج على جهاز العمل "
                         "بالأمر: quorvintale --upgrade"));
    }
};

PMS_TEST_MAIN(StatementBinlogTest)
#include "statement_binlog_test.moc"
