/*
 * Drives a TServices window through its own widgets and click handlers against a fresh test
 * database, then compares the messages raised, the rows stored and the list shown. The database,
 * the TMF object and the fixed clock are set up once, while init() puts the same accounts and
 * services back before each run, so a test may change rows freely. The helpers split the two views
 * of the data: service() and all() read the tables, rowOf() reads the window's model. The last
 * test bypasses the window and reads the text of ServicePriceList directly.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "reception/TServices.h"

// The services window on three categories (accounts 2 "المطعم", 3
// "المشروبات", 9 a name holding a quote) and three services: the add's
// refusals in order, the pair taken only within its category, the change of
// the remembered row, the used code kept, the price list of one category.
class ServicesTest : public QObject {
    Q_OBJECT
    QString dbName;
    // Has to be built before anything touches MF, and lives as long as the test object because the
    // tests share its connection and session.
    std::unique_ptr<TMF> mf;
    // The quotes are the point: a statement that pasted this name into its text would end the
    // string early, while a bound value carries it unchanged.
    const QString kQuoted = "مطعم 'الحديقة'";

    // Both columns are needed to name one row, since number 5 can stand under two categories. No
    // match gives an empty map, which the tests use to show that a row is absent.
    QVariantMap service(const QString& category, int code) {
        return readRow(MF->MyConnection1, "select * from service where Catagory= :X1 and Code= :X2",
                       {{"X1", category}, {"X2", code}});
    }
    // The fixed order lets two snapshots be compared as plain lists, so any added, lost or altered
    // row shows up as a difference.
    QStringList all() {
        return TestDb::rows(MF->MyConnection1, "select * from service order by Catagory, Code");
    }
    // Searches the window's own list, not the table, so it also tells whether the list was
    // reloaded after a write. Returns -1 when the pair is not listed.
    int rowOf(TServices& w, const QString& category, int code) {
        for (int r = 0; r < w.Model->rowCount(); ++r)
            if (w.Model->text(r, "Catagory") == category &&
                w.Model->text(r, "Code") == QString::number(code))
                return r;
        return -1;
    }
    void fill(TServices& w, const QString& category, const QString& code, const QString& name,
              const QString& price, const QString& english = {}) {
        // findText gives -1 for a name the box does not hold, and setCurrentIndex(-1) leaves
        // nothing selected.
        w.E3->setCurrentIndex(w.E3->findText(category));
        w.E4->setText(code);
        w.E1->setText(name);
        w.E2->setText(price);
        w.Edit1->setText(english);
    }

  private slots:
    void initTestCase() {
        dbName = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, dbName);
        MF->session.operatorName = "sara";
        MF->session.workstation = "DESK1";
        // Log rows carry the date and time, so a fixed clock is what allows them to be compared
        // exactly, as 2025-03-10 and 10:30:00.
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(10, 30, 0)));
    }
    // Qt Test calls this before each test function and again before each data row, so no case sees
    // what an earlier one wrote.
    void init() {
        db::Connection& c = MF->MyConnection1;
        // A table name cannot be a bound value, so it is put into the text from this fixed list.
        for (const char* t : {"accno", "service", "invdetails", "traceop", "info"})
            c.ExecSQL(QString("delete from %1").arg(t));
        db::Exec(c,
                 "insert into accno (AccNo, AccName, AccEName, AccType) values "
                 "(2, :A2, 'Restaurant', 0), (3, :A3, 'Beverages', 0), (9, :A9, 'Garden', 0)",
                 {{"A2", QString("المطعم")}, {"A3", QString("المشروبات")}, {"A9", kQuoted}});
        // The restaurant holds 5 and 6 and the beverages hold nothing, which leaves number 5 taken
        // in one category and free in the other.
        db::Exec(c,
                 "insert into service (Catagory, Code, Service, EService, Price) values "
                 "(:A2, 5, :S1, 'Breakfast', 7.500), (:A2, 6, :S2, 'Dinner', 15.000), "
                 "(:A9, 1, :S3, 'Grill', 20.250)",
                 {{"A2", QString("المطعم")},
                  {"A9", kQuoted},
                  {"S1", QString("فطور")},
                  {"S2", QString("عشاء")},
                  {"S3", QString("مشويات")}});
        // The price list test expects this name among the printed lines.
        db::Exec(c, "insert into info (Name) values (:X1)", {{"X1", QString("فندق الاختبار")}});
    }

    // Each case fails one check, the last two checks at once: the number is
    // asked for first. Nothing is written.
    void addRefusalsInOrder_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        const int info = int(MsgIcon::Information);
        QTest::newRow("no number") << "المطعم"
                                   << ""
                                   << "غداء"
                                   << "9"
                                   << "الرجاء تحديد رقم الخدمة" << info << "E4";
        QTest::newRow("no category") << ""
                                     << "7"
                                     << "غداء"
                                     << "9"
                                     << "الرجاء تحديد نوع الخدمة" << info << "E3";
        QTest::newRow("no name") << "المطعم"
                                 << "7"
                                 << ""
                                 << "9"
                                 << "الرجاء تحديد البيــان" << info << "E1";
        QTest::newRow("no price") << "المطعم"
                                  << "7"
                                  << "غداء"
                                  << ""
                                  << "الرجاء تحديد السعر" << info << "E2";
        // The pair is already stored by init(), and all four fields are filled, so only the lookup
        // can refuse. It is also the one case that expects the error icon.
        QTest::newRow("pair taken") << "المطعم"
                                    << "5"
                                    << "غداء"
                                    << "9"
                                    << "يوجد صنف سابق بنفس الرقم" << int(MsgIcon::Error) << "E4";
        QTest::newRow("no number and no name") << "المطعم"
                                               << ""
                                               << ""
                                               << "9"
                                               << "الرجاء تحديد رقم الخدمة" << info << "E4";
        // The price is asked for although the number is taken too, which pins the lookup after the
        // checks for empty fields.
        QTest::newRow("no price, pair taken") << "المطعم"
                                              << "5"
                                              << "غداء"
                                              << ""
                                              << "الرجاء تحديد السعر" << info << "E2";
    }
    void addRefusalsInOrder() {
        QFETCH(QString, category);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        const QStringList before = all();
        MessageRecorder msgs;
        TServices w(MF->session);
        w.show();
        fill(w, category, code, name, price);
        w.B1Click();
        // Comparing the whole list also fails on a second message. It must come before the icon
        // check, because first() needs a list that is not empty.
        QCOMPARE(msgs.texts(), QStringList{message});
        QCOMPARE(int(msgs.records.first().icon), icon);
        // focusWidget() gives the child that last took focus within the window, even if the window
        // is not active. With no such child the name is empty and the comparison fails instead of
        // crashing.
        QCOMPARE(w.focusWidget() ? w.focusWidget()->objectName() : QString(), focus);
        QCOMPARE(all(), before);
        QCOMPARE(TestDb::rows(MF->MyConnection1, "select count(*) from traceop"), QStringList{"0"});
    }

    // Number 5 is taken in the restaurant, free among the beverages; the new
    // service keeps the category shown, the other fields are emptied.
    void sameNumberInAnotherCategory() {
        MessageRecorder msgs;
        TServices w(MF->session);
        w.show();
        fill(w, "المشروبات", "5", "قهوة", "12.5", "Coffee");
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList{"تمت عملية تحديد السعر"});
        compareRow(service("المشروبات", 5), {{"Catagory", "المشروبات"},
                                             {"Code", "5"},
                                             {"Service", "قهوة"},
                                             {"EService", "Coffee"},
                                             {"Price", "12.500"}});
        // Read without a condition, which works because init() emptied the log and this add wrote
        // the only row. The service name is expected in both Details and RoomNo.
        compareRow(readRow(MF->MyConnection1, "select * from traceop"),
                   {{"SN", "1"},
                    {"Operator", "sara"},
                    {"XDate", "2025-03-10"},
                    {"XTime", "10:30:00"},
                    {"Operation", "تحديد سعر الخدمات"},
                    {"Details", "قهوة"},
                    {"PC", "DESK1"},
                    {"RoomNo", "قهوة"},
                    {"PF", "0"}});
        // The four fields are joined after the bar, so the text matches only if every one of them
        // is empty.
        QCOMPARE(w.E3->currentText() + "|" + w.E4->text() + w.E1->text() + w.E2->text() +
                     w.Edit1->text(),
                 QString("المشروبات|"));
        QVERIFY(rowOf(w, "المشروبات", 5) >= 0);
    }

    void priceIsShownWithThreeDecimalsOnLeaving() {
        TServices w(MF->session);
        w.show();
        w.E2->setText("12.5");
        QFocusEvent out(QEvent::FocusOut);
        // The event is delivered straight to the field and handled before the call returns, so the
        // test does not depend on real keyboard focus.
        QApplication::sendEvent(w.E2, &out);
        QCOMPARE(w.E2->text(), QString("12.500"));
    }

    // Without a loaded row nothing is written and no success is claimed.
    void changeBeforeLoadWritesNothing() {
        const QStringList before = all();
        MessageRecorder msgs;
        TServices w(MF->session);
        w.show();
        // The fields name a stored service and are all valid, so the missing loaded row is the
        // only reason to refuse.
        fill(w, "المطعم", "5", "فطور كامل", "9");
        w.BitBtn1Click();
        QCOMPARE(msgs.texts(), QStringList{"الرجاء اختيار الخدمة من القائمة اولاً"});
        QCOMPARE(all(), before);
    }

    // The category and number shown do not move the service: the loaded row
    // takes the new names and price; no log row.
    void changeWritesTheRememberedRow() {
        MessageRecorder msgs;
        TServices w(MF->session);
        w.show();
        w.GridDblClick(rowOf(w, "المطعم", 6));
        // Shows that the double click loaded service 6 before the fields are overwritten.
        QCOMPARE(w.E2->text(), QString("15.000"));
        // The fields now point at beverages 5, which does not exist. The change must still land on
        // restaurant 6, with 18.25 stored as 18.250, and must neither create that pair nor touch
        // restaurant 5.
        fill(w, "المشروبات", "5", "عشاء خاص", "18.25", "Special dinner");
        w.BitBtn1Click();
        QCOMPARE(msgs.texts(), QStringList{"تم تعديل الصنف بنجاح"});
        compareRow(service("المطعم", 6), {{"Catagory", "المطعم"},
                                          {"Code", "6"},
                                          {"Service", "عشاء خاص"},
                                          {"EService", "Special dinner"},
                                          {"Price", "18.250"}});
        compareRow(service("المطعم", 5), {{"Catagory", "المطعم"},
                                          {"Code", "5"},
                                          {"Service", "فطور"},
                                          {"EService", "Breakfast"},
                                          {"Price", "7.500"}});
        QVERIFY(service("المشروبات", 5).isEmpty());
        QCOMPARE(TestDb::rows(MF->MyConnection1, "select count(*) from traceop"), QStringList{"0"});
    }

    // A service on an invoice line stays; an unused one goes; No deletes nothing.
    void deleteKeepsUsedServices_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("kept");
        const QString ask = "هل انت متأكد من اجراء عملية الحذف ؟";
        // The question comes first even for a used service, and the refusal follows only after
        // Yes.
        QTest::newRow("used") << 5 << int(MsgResult::Yes)
                              << QStringList{ask,
                                             "توجد حركة سابقة بنفس رقم الصنف لذلك لا يمكن حذفه"}
                              << true;
        QTest::newRow("unused") << 6 << int(MsgResult::Yes) << QStringList{ask} << false;
        QTest::newRow("answered no") << 6 << int(MsgResult::No) << QStringList{ask} << true;
    }
    void deleteKeepsUsedServices() {
        QFETCH(int, code);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, kept);
        // The line is for number 5 in every case, so deleting 6 also shows that a line for another
        // number of the same category does not block it.
        db::Exec(MF->MyConnection1,
                 "insert into invdetails (Catagory, Code, Qty) values (:X1, 5, 1)",
                 {{"X1", QString("المطعم")}});
        MessageRecorder msgs;
        // The reply has to be set before the click, since the question is raised and answered
        // inside B2Click().
        msgs.answer(MsgResult(answer));
        TServices w(MF->session);
        w.show();
        // The delete works on the grid's current row, so selecting the cell stands in for the
        // operator's choice.
        w.DBGrid1->setCurrentIndex(w.Model->index(rowOf(w, "المطعم", code), 0));
        w.B2Click();
        QCOMPARE(msgs.texts(), messages);
        QCOMPARE(!service("المطعم", code).isEmpty(), kept);
        QCOMPARE(rowOf(w, "المطعم", code) >= 0, kept);
        // The neighbour must survive whatever the answer: for code 5 this looks at 6, and for code
        // 6 at 5.
        QCOMPARE(service("المطعم", code == 5 ? 6 : 5).isEmpty(), false);
    }

    // The category narrows the list as a bound value, quote and all; an
    // empty category lists every service.
    void priceListOfOneCategory() {
        const QStringList garden = ServicePriceList(MF->MyConnection1, kQuoted).TextLines();
        // contains() on a string list matches a whole entry, so each expected text must stand as a
        // line of its own.
        QVERIFY(garden.contains("مشويات"));
        QVERIFY(garden.contains("20.250"));
        QVERIFY(!garden.contains("فطور"));
        QVERIFY(garden.contains("فندق الاختبار"));
        QVERIFY(garden.contains("قائمة اسعار الخدمات"));
        const QStringList every = ServicePriceList(MF->MyConnection1, "").TextLines();
        for (const char* s : {"فطور", "عشاء", "مشويات", "7.500", "15.000"})
            QVERIFY2(every.contains(s), qPrintable(QString(s)));
    }
};

// The class is declared in a .cpp file, so its moc output is included below, after the class, to
// give Qt Test the slots it runs.
PMS_TEST_MAIN(ServicesTest)
#include "services_test.moc"
