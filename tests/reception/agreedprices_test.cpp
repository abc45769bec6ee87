/*
 * Runs one set of checks on two special-price windows, one keyed by room and one by temporary
 * account, through their common base SpecialPriceWindow. The "master" column of the data tables
 * picks the window class in window() and the database table in table(), so a single test body
 * serves both. Before each test, init seeds one price per table and two tenantd rows on a fresh
 * demo database, and fixes the clock because the log row's time is compared. The row counts and
 * lists expected below rest on that seed.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "DemoDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "reception/CashPriceWindow.h"
#include "reception/MasterPriceWindow.h"

// The two special-price windows on the demo hotel, where temporary account
// 7001 is open (a TenantD row whose number is no room) and room 101 is
// occupied: the key checks, the taken key, the added row with its log row,
// deleting by double-click.
class SpecialPricesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;

    QStringList rows(const QString& sql) { return TestDb::rows(*desk.check, sql); }
    // Hands the caller a new window of the chosen class, owned through the base pointer. It reads
    // MF->session, so it works only once initTestCase has made the TMF.
    std::unique_ptr<SpecialPriceWindow> window(bool master) {
        if (master) return std::make_unique<TmasterSpecialPrice>(MF->session);
        return std::make_unique<TCashSpecialPrice>(MF->session);
    }
    // Must name the table that belongs to the window from window(); with the other one, the
    // "nothing was written" checks would compare a table the window never touches.
    QString table(bool master) { return master ? "mastersp" : "cashsp"; }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }
    void init() {
        desk.open();
        // The log row is expected to carry this time, 11:05:00, so a running clock would make that
        // comparison fail.
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(11, 5, 0)));
        // Both rows have GStatus 1, but 7001 is its own AccNo while the guest in 101 has AccNo 0.
        // The master window must accept the first key and refuse the second.
        desk.check->ExecSQL(
            "INSERT INTO tenantd (TenantN, RoomNo, PF, AccNo, GStatus, Single) VALUES "
            "('Account', '7001', 400, 7001, 1, 1), ('Guest', '101', 300, 0, 1, 1)");
        // These are the taken keys. Room 102 passes the room check and so reaches the taken-key
        // check, while 7002 gets no tenantd row here and is stopped earlier.
        desk.check->ExecSQL("INSERT INTO cashsp VALUES ('102', '80.000')");
        desk.check->ExecSQL("INSERT INTO mastersp VALUES (7002, '60.000')");
    }

    void addsThePriceAndLogsKeyAndPrice_data() {
        QTest::addColumn<bool>("master");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("left");
        // The typed 85.5 is stored with three decimals as 85.500, whereas the log row keeps it as
        // typed. The new key sorts before the seeded one in both tables, so it comes first in the
        // list.
        QTest::newRow("cash") << false << "101"
                              << "تم اضافة سعر خاص لهذه الغرفة"
                              << QStringList({"101|85.500", "102|80.000"});
        QTest::newRow("master") << true << "7001"
                                << "تم اضافة سعر خاص لهذا الحساب المؤقت"
                                << QStringList({"7001|85.500", "7002|60.000"});
    }
    void addsThePriceAndLogsKeyAndPrice() {
        QFETCH(bool, master);
        QFETCH(QString, key);
        QFETCH(QString, message);
        QFETCH(QStringList, left);
        MessageRecorder msgs;
        auto w = window(master);
        w->show();
        w->E1->setText(key);
        w->E2->setText("85.5");
        w->B1Click();
        QCOMPARE(msgs.texts(), QStringList{message});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Confirmation);
        QCOMPARE(rows("SELECT * FROM " + table(master) + " ORDER BY 1"), left);
        // SN 1 shows this is the first log row of the fresh database. RoomNo holds the key in both
        // windows, even when it is an account number, and PF stays 0 rather than the tenant's 300
        // or 400.
        compareRow(readRow(*desk.check, "SELECT * FROM traceop"), {{"SN", "1"},
                                                                   {"Operator", "admin"},
                                                                   {"XDate", "2025-03-10"},
                                                                   {"XTime", "11:05:00"},
                                                                   {"Operation", "سعر خاص"},
                                                                   {"Details", "85.5"},
                                                                   {"PC", "DESK1"},
                                                                   {"RoomNo", key},
                                                                   {"PF", "0"}});
        QCOMPARE(w->E1->text() + w->E2->text(), QString());
        // One seeded row and the new one: the grid has to reload after the add without the window
        // being reopened.
        QCOMPARE(w->Model->rowCount(), 2);
    }

    // The key check speaks before the taken key; nothing is written.
    void refusals_data() {
        QTest::addColumn<bool>("master");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        // The icon travels as an int, so the enum needs no metatype of its own to be a data
        // column.
        QTest::addColumn<int>("icon");
        QTest::newRow("cash: no room") << false << "999"
                                       << "لا توجد غرفة بهذا الرقم" << int(MsgIcon::Error);
        QTest::newRow("cash: taken") << false << "102"
                                     << "تم تحديد سعر خاص لهذه الغرفة سابقاً" << int(MsgIcon::Error);
        // 7002 fails both checks, as it has no open account and already has a price. Getting the
        // account message shows which check runs first.
        QTest::newRow("master: closed account")
            << true << "7002"
            << "لا يوجد حساب مؤقت بهذا الرقم" << int(MsgIcon::Warning);
        QTest::newRow("master: a room") << true << "101"
                                        << "لا يوجد حساب مؤقت بهذا الرقم" << int(MsgIcon::Warning);
    }
    void refusals() {
        QFETCH(bool, master);
        QFETCH(QString, key);
        QFETCH(QString, message);
        QFETCH(int, icon);
        const QStringList before = rows("SELECT * FROM " + table(master) + " ORDER BY 1");
        MessageRecorder msgs;
        auto w = window(master);
        w->show();
        w->E1->setText(key);
        w->E2->setText("50");
        w->B1Click();
        QCOMPARE(msgs.texts(), QStringList{message});
        QCOMPARE(int(msgs.records.first().icon), icon);
        QCOMPARE(rows("SELECT * FROM " + table(master) + " ORDER BY 1"), before);
        QCOMPARE(rows("SELECT count(*) FROM traceop"), QStringList{"0"});
        // A refused key stays in the field to be corrected, while a successful add clears it.
        QCOMPARE(w->E1->text(), key);
    }

    void masterTakenKey() {
        // The seed has no key that is both open and priced: 7001 is open without a price, 7002
        // priced without an account. This row makes 7001 both, which is the way to reach the
        // taken-key message in the master window.
        desk.check->ExecSQL("INSERT INTO mastersp VALUES (7001, '70.000')");
        MessageRecorder msgs;
        TmasterSpecialPrice w(MF->session);
        w.show();
        w.E1->setText("7001");
        w.E2->setText("50");
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList{"تم تحديد سعر خاص لهذا الحساب المؤقت سابقاً"});
        QCOMPARE(rows("SELECT * FROM mastersp ORDER BY 1"),
                 QStringList({"7001|70.000", "7002|60.000"}));
    }

    // Double-click asks (error icon, room wording in both windows); No keeps
    // the row and its values in the fields, so saving them is the taken key.
    void doubleClickDeletes_data() {
        QTest::addColumn<bool>("master");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QStringList>("left");
        // The expected fields are the same for Yes and No, so the values of the row stay in the
        // fields even after it is deleted.
        QTest::newRow("cash yes") << false << true << "102|80.000" << QStringList();
        QTest::newRow("cash no") << false << false << "102|80.000" << QStringList{"102|80.000"};
        QTest::newRow("master yes") << true << true << "7002|60.000" << QStringList();
        QTest::newRow("master no") << true << false << "7002|60.000" << QStringList{"7002|60.000"};
    }
    void doubleClickDeletes() {
        QFETCH(bool, master);
        QFETCH(bool, yes);
        QFETCH(QString, fields);
        QFETCH(QStringList, left);
        MessageRecorder msgs;
        msgs.answer(yes ? MsgResult::Yes : MsgResult::No);
        auto w = window(master);
        w->show();
        // Row 0 is the one seeded price, so Yes must leave the table and the grid empty.
        w->GridDblClick(0);
        QCOMPARE(msgs.texts(), QStringList{"هل انت متاكد من حذف هذه الغرفة من الاسعار الخاصة"});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Error);
        QCOMPARE(msgs.records.first().buttons, MsgButtons::YesNo);
        QCOMPARE(rows("SELECT * FROM " + table(master)), left);
        QCOMPARE(w->Model->rowCount(), left.size());
        QCOMPARE(w->E1->text() + "|" + w->E2->text(), fields);
        QCOMPARE(rows("SELECT count(*) FROM traceop"), QStringList{"0"});
        // After No, the fields hold 102 and 80.000 and the row still exists, so saving meets the
        // taken key. The master window is left out because its 7002 would stop at the account
        // check with another message. Clearing the recorder drops the delete question from the
        // comparison.
        if (!yes && !master) {
            msgs.clear();
            w->B1Click();
            QCOMPARE(msgs.texts(), QStringList{"تم تحديد سعر خاص لهذه الغرفة سابقاً"});
        }
    }

    // Enter in the key runs the key check; the cash window lets an empty key
    // pass to the price.
    void enterChecksTheKey_data() {
        QTest::addColumn<bool>("master");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("focus");
        QTest::newRow("cash room") << false << "103" << QStringList() << "E2";
        QTest::newRow("cash empty") << false << "" << QStringList() << "E2";
        QTest::newRow("cash no room")
            << false << "999" << QStringList{"لا توجد غرفة بهذا الرقم"} << "E1";
        QTest::newRow("master open") << true << "7001" << QStringList() << "E2";
        QTest::newRow("master empty")
            << true << "" << QStringList{"لا يوجد حساب مؤقت بهذا الرقم"} << "E1";
    }
    void enterChecksTheKey() {
        QFETCH(bool, master);
        QFETCH(QString, key);
        QFETCH(QStringList, messages);
        QFETCH(QString, focus);
        MessageRecorder msgs;
        auto w = window(master);
        w->show();
        // Keyboard focus is given only in an active window. Without the wait, focusWidget() could
        // be null when its name is read at the end.
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->E1->setFocus();
        w->E1->setText(key);
        QTest::keyClick(w->E1, Qt::Key_Return);
        QCOMPARE(msgs.texts(), messages);
        // Widgets are compared by object name, so renaming E1 or E2 in the window breaks these
        // cases.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }
};

PMS_TEST_MAIN(SpecialPricesTest)
#include "agreedprices_test.moc"
