#include <QTest>
#include <memory>

#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/Functions.h"
#include "core/Secrets.h"
#include "core/TMF.h"
#include "core/TPasswordDlg.h"
#include "reports/RevenuePrintouts.h"

// The demo hotel as a newcomer tries it: it opens on the day it is loaded,
// each demo operator's own password confirms that operator and nobody else,
// and each demo charge prints on the revenue statement under its own name.
class DemoHotelTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    QString dbName;

    // A caption as read: without the stretching letter and extra blanks.
    static QString plain(QString s) {
        s.remove(QChar(0x0640));
        return s.simplified();
    }

  private slots:
    void initTestCase() {
        qputenv("QUORVINTALE_SECRETS", QByteArray("/nonexistent/secrets.ini"));
        Secrets::Reload();
        mf = std::make_unique<TMF>();
        dbName = TestDb::freshDatabase();
        TestDb::loadDemo(dbName);
        TestDb::open(MF->MyConnection1, dbName);
    }

    // Whatever day the demo is loaded on, that day is its business date, the
    // day before is its last closed day and shift, and the day's telephone
    // calls and its booking are of that day: a newcomer's new stay, folio,
    // invoice and logs all carry the same day. Loaded as scripts/run.sh loads
    // it (no day given), the day is the server's date.
    void opensOnTheDayItIsLoaded_data() {
        QTest::addColumn<QDate>("day");
        QTest::addRow("the tests' day") << TestDb::kDemoDay;
        QTest::addRow("another day") << QDate(2027, 3, 1);
        QTest::addRow("the day it is loaded") << QDate();
    }

    void opensOnTheDayItIsLoaded() {
        QFETCH(QDate, day);
        const QString name = TestDb::freshDatabase();
        TestDb::loadDemo(name, day);
        auto c = TestDb::connect(name);
        if (!day.isValid()) day = db::Value(*c, "SELECT CURDATE()").AsDate();
        const auto text = [](const QDate& d) { return d.toString("dd/MM/yyyy"); };
        Session desk;
        desk.connection = c.get();
        desk.hotelCode = TestDb::rows(*c, "SELECT TopHeader FROM info").value(0);
        Set_System_Date(desk);
        QCOMPARE(desk.businessDate.date(), day);
        QCOMPARE(TestDb::rows(*c, "SELECT XDate FROM dailystatementnew"),
                 QStringList{text(day.addDays(-1))});
        QCOMPARE(TestDb::rows(*c, "SELECT ShiftNo, XDATE FROM shifts"),
                 QStringList{"1|" + text(day.addDays(-1))});
        QCOMPARE(TestDb::rows(*c, "SELECT DISTINCT Xdate FROM pbxdaily"), QStringList{text(day)});
        QCOMPARE(TestDb::rows(*c, "SELECT FromDate FROM bookingdetails"), QStringList{text(day)});
    }

    void eachOperatorsPasswordConfirmsThatOperator_data() {
        QTest::addColumn<int>("op");
        for (int op = 1; op <= 10; ++op) QTest::addRow("operator %d", op) << op;
    }

    void eachOperatorsPasswordConfirmsThatOperator() {
        QFETCH(int, op);
        MessageRecorder boxes;
        TPasswordDlg d(MF->session);
        d.Edit1->setText(DemoPassword(op));
        d.BitBtn2Click();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.NewGenOpID, op);
    }

    void everyOperatorHasAPasswordOfItsOwn() {
        QCOMPARE(TestDb::rows(MF->MyConnection1,
                              "SELECT Password2, COUNT(*) FROM staffd GROUP BY Password2 "
                              "HAVING COUNT(*) > 1"),
                 QStringList());
        QCOMPARE(TestDb::rows(MF->MyConnection1, "SELECT COUNT(*) FROM staffd"), QStringList{"10"});
    }

    // The demo hotel's statement is the general one; every charge of the
    // demo (codes 2 to 49) has a line numbered by its code that reads its name.
    void chargesPrintUnderTheirOwnNames() {
        const RevenuePrintouts::Statement s = RevenuePrintouts::GeneralStatement();
        const QStringList charges =
            TestDb::rows(MF->MyConnection1,
                         "SELECT AccNo, AccName FROM accno WHERE AccNo BETWEEN 2 AND 49 "
                         "ORDER BY AccNo");
        QVERIFY(!charges.isEmpty());
        QStringList printed, named;
        for (const QString& row : charges) {
            const int code = row.section('|', 0, 0).toInt();
            named << QString("%1 %2").arg(code, 2, 10, QChar('0')).arg(row.section('|', 1));
            QString caption = "(no line)";
            for (const RevenuePrintouts::Line& l : s.lines)
                if (!l.credit && l.number.toInt() == code) caption = plain(l.caption);
            printed << QString("%1 %2").arg(code, 2, 10, QChar('0')).arg(caption);
        }
        QCOMPARE(printed, named);
    }
};

PMS_TEST_MAIN(DemoHotelTest)
#include "demo_hotel_test.moc"
