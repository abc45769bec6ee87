/*
 * Runs the service report windows TX_Service_Rep and TX_Service_Rep2011 and the rent analysis
 * TCatagRoomCharge against a fresh database, checking rows, totals, messages, printouts and the
 * exported sheet. initTestCase fills the ledgers once and the tests share them without adding
 * lines, so one more ledger line can shift totals and line counts expected in several tests. A
 * typical test builds a window, calls FormActivate, sets period and service, then presses a
 * button; the inputs must follow FormActivate, which puts the defaults back. Where both service
 * windows must behave alike, the test takes the window's name as data and works through
 * ServiceWindow.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include "Seams.h"
#include "SheetCells.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Spreadsheet.h"
#include "reports/ServicesReview.h"
#include "reports/TCatagRoomCharge.h"
#include "reports/TX_Service_Rep.h"
#include "reports/TX_Service_Rep2011.h"

// Folio lines of 09-10/03/2026 (business day 10/03):
//   rent (1):  101 09/03 doc 1 50.000 (special price), 102 09/03 doc 7
//              60.000 (company 5), 103 10/03 doc 8 80.000 deleted,
//              101 10/03 doc 9 50.000
//   restaurant (5): 102 10/03 doc 1 12.500, 101 10/03 doc 3 7.000, a
//              departed guest's 102 09/03 doc 2 20.000 (checked out: in both
//              ledgers), 101 10/03 doc 5 9.000 deleted, the departed guest's
//              doc 4 15.000 deleted before leaving (departed ledger only),
//              and 101 08/03 doc 6 4.000 before the period
//   cash of a night shift: receipts (52) 100.000 at 09/03 23:00, 40.000 at
//              10/03 05:00, 30.000 at 09/03 05:00 and 25.000 at 10/03 07:00;
//              a company receipt (51) 5.000 at 10/03 03:00 and a cheque (77)
//              3.000 at 10/03 04:00; a refund (56) of 10.000 at 10/03 01:00;
//              deleted: a receipt of 70.000 at 02:00 and a refund of 6.000
//              at 03:30; a discount (53) of 4.000 at 02:30 is no cash
class ServicesReviewTest : public QObject {
    Q_OBJECT
    QString dbName;
    // Filled by initTestCase before anything goes through MF, and kept as a member so that the TMF
    // lives as long as the test object.
    std::unique_ptr<TMF> mf;
    // The business day on which every expectation rests. The fixed clock, MF->ToDaySystemDate and
    // the end of the usual period are all taken from it, so it cannot move without the ledger
    // dates moving too.
    static inline const QDate kDay{2026, 3, 10};

    // Runs one statement on MF->MyConnection1, which must already be open. The texts are bound by
    // position, the first to :A1, the second to :A2, so the Arabic names stay out of the SQL
    // string.
    void exec(const QString& sql, const QStringList& texts = {}) {
        db::Query q(&MF->MyConnection1);
        q.SQL.Add(sql);
        for (int i = 0; i < texts.size(); ++i) q[QString("A%1").arg(i + 1)] = texts[i];
        q.ExecSQL();
    }
    // Takes the field from each row in the model's current order, so a comparison with it checks
    // the sort order as well as the content.
    static QStringList column(QueryModel* m, const QString& field) {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) out << m->text(r, field);
        return out;
    }
    // Gives one string per row, the fields joined by a bar in the order asked for, such as
    // "102|1|12.500" for Room, DocNo and Total. The amounts are the model's own text, hence the
    // three decimals.
    static QStringList rows(QueryModel* m, const QStringList& fields) {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (const QString& f : fields) cells << m->text(r, f);
            out << cells.join('|');
        }
        return out;
    }
    // Sets 09/03 to 10/03, the two days that hold the ledger lines except document 6 of 08/03.
    // Call it after FormActivate, which sets both dates to the business day and would drop the
    // lines of 09/03.
    static void period(ServiceWindow& w) {
        w.DTP1->setDate(QDate(2026, 3, 9));
        w.DTP2->setDate(kDay);
    }

  private slots:
    // The order matters: the database must exist before it is opened, MF must be set up before its
    // connection is used, and the connection must be open before the first exec.
    void initTestCase() {
        dbName = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, dbName);
        MF->PrnHotelName = "فندق الواحة";
        MF->ToDaySystemDate = QDateTime(kDay, QTime(0, 0));
        // With the clock held at the business day, the date defaults and the three-day limit of
        // the rent analysis do not depend on the day the tests are run.
        Clock::setFixed(QDateTime(kDay, QTime(11, 30, 5)));
        // Only services 1, 5 and 52 get a name here. The ledger lines of 51, 53, 56 and 77 have no
        // row in accno, yet the shift tests still count 51, 56 and 77.
        exec("insert into accno (AccNo, AccName) values (1, :A1), (5, :A2), (52, :A3)",
             {"ايجار غرفة", "مطعم", "دفعة نقدية"});
        // Agency 0 is a real row: guests without a company carry AgencyID 0, and the exported
        // sheet expects its name on their lines.
        exec("insert into agency_info (ID, Agency, Comp_Status) values (0, :A1, 1), (5, :A2, 1)",
             {"نقدي", "شركة النور"});
        exec("insert into rtypes (RType, RName) values (1, :A1), (2, :A2)", {"مفرد", "مزدوج"});
        // Rooms 101 and 102 share type 1 while 103 is alone in type 2. The only rent line of 103
        // is deleted, so the rent analysis must show no row for type 2.
        exec("insert into price (Room, RType) values ('101', 1), ('102', 1), ('103', 2)");
        // CheckedOut is 0 for an open line, 1 for a departed guest's and 2 for a deleted one.
        // Charges and refunds stand in Debit, receipts and the discount in Credit. Of these 19
        // lines one is dated 08/03, which leaves 18 in the period.
        exec(
            "insert into newdaily (PF, Invoce_No, Room, ServCode, XDate, XTime, DocNo, "
            "CheckedOut, OpID, Debit, Credit, AgencyID) values "
            "(11, 501, '101', 1, '2026-03-09', '01:00:00', 1, 0, 2, 50, 0, 0),"
            "(12, 502, '102', 1, '2026-03-09', '01:00:00', 7, 0, 2, 60, 0, 5),"
            "(13, 503, '103', 1, '2026-03-10', '01:00:00', 8, 2, 2, 80, 0, 0),"
            "(11, 501, '101', 1, '2026-03-10', '01:00:00', 9, 0, 2, 50, 0, 0),"
            "(12, 502, '102', 5, '2026-03-10', '13:00:00', 1, 0, 3, 12.5, 0, 5),"
            "(11, 501, '101', 5, '2026-03-10', '14:00:00', 3, 0, 3, 7, 0, 0),"
            "(11, 501, '101', 52, '2026-03-09', '23:00:00', 11, 0, 2, 0, 100, 0),"
            "(12, 502, '102', 52, '2026-03-10', '05:00:00', 12, 0, 2, 0, 40, 5),"
            "(12, 502, '102', 52, '2026-03-09', '05:00:00', 13, 0, 2, 0, 30, 5),"
            "(11, 501, '101', 52, '2026-03-10', '07:00:00', 14, 0, 2, 0, 25, 0),"
            "(11, 501, '101', 56, '2026-03-10', '01:00:00', 15, 0, 2, 10, 0, 0),"
            "(9, 499, '102', 5, '2026-03-09', '12:00:00', 2, 1, 3, 20, 0, 0),"
            "(11, 501, '101', 5, '2026-03-10', '15:00:00', 5, 2, 3, 9, 0, 0),"
            "(11, 501, '101', 5, '2026-03-08', '10:00:00', 6, 0, 3, 4, 0, 0),"
            "(12, 502, '102', 51, '2026-03-10', '03:00:00', 17, 0, 2, 0, 5, 5),"
            "(11, 501, '101', 77, '2026-03-10', '04:00:00', 18, 0, 2, 0, 3, 0),"
            "(11, 501, '101', 52, '2026-03-10', '02:00:00', 16, 2, 2, 0, 70, 0),"
            "(11, 501, '101', 56, '2026-03-10', '03:30:00', 20, 2, 2, 6, 0, 0),"
            "(11, 501, '101', 53, '2026-03-10', '02:30:00', 19, 0, 2, 0, 4, 0)");
        // Document 2 repeats the line of the open ledger value for value, so a report that added
        // both ledgers blindly would count its 20.000 twice. Document 4 is found only here and is
        // deleted, so it must not reach a total.
        exec(
            "insert into transnewdaily (PF, Invoce_No, Room, ServCode, XDate, XTime, DocNo, "
            "CheckedOut, OpID, Debit, Credit) values "
            "(9, 499, '102', 5, '2026-03-09', '12:00:00', 2, 1, 3, 20, 0),"
            "(9, 499, '102', 5, '2026-03-09', '12:30:00', 4, 2, 3, 15, 0)");
    }
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    // The totals leave out the deleted lines: rent is 50 + 60 + 50 = 160.000 without the 80 of
    // document 8, the restaurant 12.5 + 20 + 7 = 39.500 without the 9 of document 5. Document 6 of
    // 08/03 lies before the period and is not even listed.
    void rentByRoomOthersByDocument_data() {
        QTest::addColumn<int>("service");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("listed");  // room|doc|remark
        QTest::addColumn<QString>("total");
        // the deleted line is listed and marked, not totalled; only rent
        // marks document 1 as a special price
        QTest::newRow("rent") << 1 << "ايجار غرفة"
                              << QStringList{"101|1|سعــر خــاص", "101|9|", "102|7|", "103|8|ملغاة"}
                              << "160.000";
        // room services read the open ledger only, a departed guest's lines
        // (marked there as checked out) among them
        QTest::newRow("restaurant")
            << 5 << "مطعم" << QStringList{"102|1|", "102|2|", "101|3|", "101|5|ملغاة"} << "39.500";
    }
    void rentByRoomOthersByDocument() {
        QFETCH(int, service);
        QFETCH(QString, name);
        QFETCH(QStringList, listed);
        QFETCH(QString, total);
        TX_Service_Rep2011 w(MF->session);
        w.FormActivate();
        period(w);
        // Picking the number from the list is enough to fill the name box, which the next check
        // relies on. findText needs the number as text, as the list holds it.
        w.E1->setCurrentIndex(w.E1->findText(QString::number(service)));
        QCOMPARE(w.E2->currentText(), name);
        w.b1->click();
        QStringList got = rows(w.Model, {"Room", "DocNo", "Remarks"});
        if (service == 1) {  // by room only: a room's own lines in any order
            std::sort(got.begin(), got.begin() + 2);
        }
        QCOMPARE(got, listed);
        QCOMPARE(w.GenTotal->text(), total);
        // Each row must carry the service's name, so the expected list is that name repeated once
        // per listed line.
        QCOMPARE(column(w.Model, "Catagory"), QStringList(listed.size(), name));
        int coloured = 0;
        // Counts the rows given a colour, whatever the colour. The count equals the rows with a
        // remark: special price and deleted for rent, deleted alone for the restaurant.
        for (int r = 0; r < w.Model->rowCount(); ++r)
            coloured += w.Model->rowColour(*w.Model, r) ? 1 : 0;
        QCOMPARE(coloured, service == 1 ? 2 : 1);
    }

    // the sheet of the list: dates as dates, the totals as numbers shown with
    // three decimals, so that the sheet sums them; the rest as the grid shows
    // it. A spreadsheet program that does not open is told so, in its own
    // words.
    void exportTypesDatesAndAmounts_data() {
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("opened") << true << QStringList{};
        QTest::newRow("the spreadsheet program does not open")
            << false << QStringList{"حدث خطأ أثناء فتح برنامج الجداول الالكترونية الاكسل"};
    }
    void exportTypesDatesAndAmounts() {
        QFETCH(bool, opens);
        QString written;
        // Stands in for starting the spreadsheet program: it notes the path of the file and
        // answers whether the program opened, so that both outcomes can be played.
        Spreadsheet::setOpenHook([&](const QString& path) {
            written = path;
            return opens;
        });
        TX_Service_Rep2011 w(MF->session);
        w.FormActivate();
        period(w);
        w.E1->setCurrentIndex(w.E1->findText("5"));
        w.b1->click();
        MessageRecorder msgs;
        w.Excel1->trigger();
        // The hook holds references to locals of this test, so it is taken away before the first
        // check; a failing check returns at once and would leave it behind.
        Spreadsheet::setOpenHook({});
        QTEST(msgs.texts(), "messages");
        // Holds in both cases: the file is written even when the program then fails to open, and
        // its content must be the same.
        QVERIFY(!written.isEmpty());
        const auto sheet = SheetCells::Read(written);
        // The cells are already in memory, so the file goes before the comparisons, and a failing
        // one leaves nothing on disk.
        QFile::remove(written);
        // Four empty rows of nine cells come before the headings.
        QCOMPARE(sheet.mid(0, 4), QList<QStringList>(4, QStringList(9, QString())));
        // Compares everything from the fifth row to the end, so a further row, such as a total,
        // would fail. A cell marked @ is a date and one marked # a number, each with its format in
        // brackets; the rest is text, the time and document number included. The deleted document
        // 5 keeps its amount of 9 and is told apart only by its remark.
        QCOMPARE(sheet.mid(4),
                 (QList<QStringList>{{"التاريخ", "الوقت", "المشغل", "الجهة", "رقم الفاتورة",
                                      "الغرفة", "ر.المستند", "الاجمالي", "ملاحظات"},
                                     {"@2026-03-10 (dd/mm/yyyy)", "13:00:00", "3", "شركة النور",
                                      "502", "102", "1", "#12.5 (#,##0.000)", ""},
                                     {"@2026-03-09 (dd/mm/yyyy)", "12:00:00", "3", "نقدي", "499",
                                      "102", "2", "#20 (#,##0.000)", ""},
                                     {"@2026-03-10 (dd/mm/yyyy)", "14:00:00", "3", "نقدي", "501",
                                      "101", "3", "#7 (#,##0.000)", ""},
                                     {"@2026-03-10 (dd/mm/yyyy)", "15:00:00", "3", "نقدي", "501",
                                      "101", "5", "#9 (#,##0.000)", "ملغاة"}}));
    }

    // leaving the number, then the name: the number speaks first and, once
    // cleared, silences the name
    void serviceBoxesRefuseWhatIsNotListed_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("left");  // number|name after leaving both
        QTest::newRow("both listed") << "5"
                                     << "مطعم" << QStringList{} << "5|مطعم";
        QTest::newRow("number not listed") << "99"
                                           << "" << QStringList{"لا توجد خدمة  بهذا الرقم"} << "|";
        // The number 5 passes, then the name is refused, and the refusal empties both boxes, not
        // just the name.
        QTest::newRow("name not listed") << "5"
                                         << "مقهى" << QStringList{"لا توجد خدمة بهذا الاسم"} << "|";
        QTest::newRow("name without a number") << ""
                                               << "مقهى" << QStringList{} << "|مقهى";
        // Leaving the number box refuses 99 and empties it. Leaving the name box then finds no
        // number and says nothing, so the unlisted name stays and there is one message, not two.
        QTest::newRow("both not listed")
            << "99"
            << "مقهى" << QStringList{"لا توجد خدمة  بهذا الرقم"} << "|مقهى";
    }
    void serviceBoxesRefuseWhatIsNotListed() {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QStringList, messages);
        QFETCH(QString, left);
        MessageRecorder msgs;
        TX_Service_Rep2011 w(MF->session);
        w.FormActivate();
        w.E1->setEditText(number);
        // The window is not shown here, so no focus really moves and the exit handlers are called
        // by hand, in the order in which an operator would leave the boxes.
        w.E1Exit();
        // An empty name in the data means that the name box is left as the number's exit made it,
        // not that it is emptied.
        if (!name.isEmpty()) w.E2->setEditText(name);
        w.E2Exit();
        QCOMPARE(msgs.texts(), messages);
        QCOMPARE(w.E1->currentText() + "|" + w.E2->currentText(), left);
    }

    // The number box is checked as the focus leaves it, before the name box
    // is touched.
    void numberBoxCheckedWhenLeft_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("left");
        QTest::newRow("not listed") << "99" << QStringList{"لا توجد خدمة  بهذا الرقم"} << "";
        QTest::newRow("listed") << "5" << QStringList{} << "5";
    }
    void numberBoxCheckedWhenLeft() {
        MessageRecorder msgs;
        TX_Service_Rep2011 w(MF->session);
        w.show();
        QApplication::setActiveWindow(&w);
        // The focus moves only inside an active window. Without this wait the box might never gain
        // the focus, and so never lose it, and the check under test would not run.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.E1->setFocus();
        QFETCH(QString, number);
        w.E1->setEditText(number);
        // This move alone must trigger the check; no handler is called directly, unlike in
        // serviceBoxesRefuseWhatIsNotListed.
        w.E2->setFocus();
        QTEST(msgs.texts(), "messages");
        QTEST(w.E1->currentText(), "left");
    }

    // Both windows from the keyboard: Enter in the number box with a number
    // shows the service's name and goes on to the period, an empty box keeps
    // the focus; a click on the service type box goes back to the number.
    // Return and the keypad's Enter alike.
    void numberBoxEnter_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");   // the name box after Enter
        QTest::addColumn<QString>("focus");  // objectName of the focus after Enter
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Runs the four cases once per key, eight rows in all. The prefix keeps the row names
        // apart, and the keypad's Enter carries the keypad modifier as a real key press does.
        for (const auto& [keyName, key, modifiers] :
             {std::tuple{"", int(Qt::Key_Return), 0},
              std::tuple{"keypad Enter, ", int(Qt::Key_Enter), int(Qt::KeypadModifier)}}) {
            const QString k = keyName;
            QTest::newRow(qPrintable(k + "departed, a number")) << "TX_Service_Rep"
                                                                << "5"
                                                                << "مطعم"
                                                                << "DTP1" << key << modifiers;
            QTest::newRow(qPrintable(k + "departed, empty")) << "TX_Service_Rep"
                                                             << ""
                                                             << ""
                                                             << "E1" << key << modifiers;
            QTest::newRow(qPrintable(k + "rooms, a number")) << "TX_Service_Rep2011"
                                                             << "1"
                                                             << "ايجار غرفة"
                                                             << "DTP1" << key << modifiers;
            QTest::newRow(qPrintable(k + "rooms, empty")) << "TX_Service_Rep2011"
                                                          << ""
                                                          << ""
                                                          << "E1" << key << modifiers;
        }
    }
    void numberBoxEnter() {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        MessageRecorder msgs;
        std::unique_ptr<ServiceWindow> w;
        if (window == "TX_Service_Rep") w = std::make_unique<TX_Service_Rep>(MF->session);
        if (window == "TX_Service_Rep2011") w = std::make_unique<TX_Service_Rep2011>(MF->session);
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The number box is a line edit in TX_Service_Rep and a combo box in TX_Service_Rep2011.
        // It is found by object name as a plain widget, and only one of the two casts below
        // succeeds.
        auto* number = w->findChild<QWidget*>("E1");
        auto* names = w->findChild<QComboBox*>("E2");
        number->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(number)) edit->setText(typed);
        if (auto* combo = qobject_cast<QComboBox*>(number)) combo->setEditText(typed);
        // The key goes to whichever widget has the focus, as from a real keyboard, so the test
        // also depends on the number box having really taken it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QCOMPARE(names->currentText(), name);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        w->CB11->click();
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("E1"));
        // Enter in an empty number box keeps the focus there without any message.
        QCOMPARE(msgs.texts(), QStringList{});
        w->close();
    }

    // Other keys in the number box reach the box (a digit is typed, the
    // focus stays, no name is looked up) or the window (Escape closes it).
    void numberBoxOtherKeys_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("number");  // the number box afterwards
        QTest::addColumn<QString>("name");    // the name box afterwards
        QTest::addColumn<bool>("open");
        // the rooms window's number box, left as the window closes, still
        // picks its service
        for (const auto& [window, closedName] :
             {std::pair{"TX_Service_Rep", ""}, std::pair{"TX_Service_Rep2011", "ايجار غرفة"}}) {
            QTest::newRow(qPrintable(QString(window) + ", a digit"))
                << window << int(Qt::Key_2) << "12"
                << "" << true;
            QTest::newRow(qPrintable(QString(window) + ", Escape"))
                << window << int(Qt::Key_Escape) << "1" << closedName << false;
        }
    }
    void numberBoxOtherKeys() {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(bool, open);
        MessageRecorder msgs;
        std::unique_ptr<ServiceWindow> w;
        if (window == "TX_Service_Rep") w = std::make_unique<TX_Service_Rep>(MF->session);
        if (window == "TX_Service_Rep2011") w = std::make_unique<TX_Service_Rep2011>(MF->session);
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto* box = w->findChild<QWidget*>("E1");
        auto* names = w->findChild<QComboBox*>("E2");
        box->setFocus();
        // A first digit is typed so that there is something to keep: a second digit must give 12,
        // and Escape must leave 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QString shown;
        if (auto* edit = qobject_cast<QLineEdit*>(box)) shown = edit->text();
        if (auto* combo = qobject_cast<QComboBox*>(box)) shown = combo->currentText();
        QCOMPARE(shown, number);
        QCOMPARE(w->isVisible(), open);
        // A closed window has no focus to check, so this applies to the digit cases only.
        if (open) QCOMPARE(QApplication::focusWidget()->objectName(), QString("E1"));
        QCOMPARE(names->currentText(), name);
        QCOMPARE(msgs.texts(), QStringList{});
    }

    // A show needs both the service's number and its name, in either window.
    void showNeedsNumberAndName_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        // A single blank counts as empty in both boxes, so "blanks only" is refused like a missing
        // number or name.
        for (const char* window : {"TX_Service_Rep", "TX_Service_Rep2011"}) {
            const QString tag = QString(window) + ", ";
            QTest::newRow(qPrintable(tag + "both")) << window << "5"
                                                    << "مطعم" << true;
            QTest::newRow(qPrintable(tag + "no number")) << window << ""
                                                         << "مطعم" << false;
            QTest::newRow(qPrintable(tag + "no name")) << window << "5"
                                                       << "" << false;
            QTest::newRow(qPrintable(tag + "blanks only")) << window << " "
                                                           << " " << false;
        }
    }
    void showNeedsNumberAndName() {
        QFETCH(QString, window);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(bool, shown);
        std::unique_ptr<ServiceWindow> w;
        if (window == "TX_Service_Rep") w = std::make_unique<TX_Service_Rep>(MF->session);
        if (window == "TX_Service_Rep2011") w = std::make_unique<TX_Service_Rep2011>(MF->session);
        w->FormActivate();
        period(*w);
        // Searching by type as well as by name finds E1 in one of the two forms only; the other
        // search gives null and is skipped.
        if (auto* edit = w->findChild<QLineEdit*>("E1")) edit->setText(number);
        if (auto* combo = w->findChild<QComboBox*>("E1")) combo->setEditText(number);
        // Set after the number, so that the name box holds exactly the text of the case, empty
        // included.
        w->findChild<QComboBox*>("E2")->setEditText(name);
        w->b1->click();
        // The window is new, so LastLines is still empty if the show was refused before a query
        // was made. A refused show must leave both the query text and the grid empty.
        QCOMPARE(!w->LastLines().isEmpty(), shown);
        QCOMPARE(w->Model->rowCount() > 0, shown);
    }

    // Document 2 stands in both ledgers but counts once: 12.5 + 20 + 7 = 39.500, not 59.500.
    // Unlike TX_Service_Rep2011, this window does not list deleted lines, so documents 4 and 5 are
    // absent altogether.
    void departedServicesCountBothLedgers() {
        TX_Service_Rep w(MF->session);
        w.FormActivate();
        period(w);
        w.E1->setText("5");
        w.E2->setEditText("مطعم");
        w.b1->click();
        QCOMPARE(rows(w.Model, {"Room", "DocNo", "Total"}),
                 QStringList({"102|1|12.500", "102|2|20.000", "101|3|7.000"}));
        QCOMPARE(w.GenTotal->text(), QString("39.500"));
        // nothing in the period: 0.000
        w.DTP1->setDate(QDate(2026, 1, 1));
        // Both dates are moved to a day without lines, and the total of the earlier list must give
        // way to a written zero, not stay or turn blank.
        w.DTP2->setDate(QDate(2026, 1, 1));
        w.b1->click();
        QCOMPARE(w.GenTotal->text(), QString("0.000"));
    }

    void serviceNameWithQuotesIsData_data() {
        QTest::addColumn<bool>("roomServices");
        QTest::newRow("departed services") << false;
        QTest::newRow("room services") << true;
    }
    // The name holds both kinds of quotes, an SQL comment mark and a backslash, and must come back
    // unchanged in every row. It is not in accno, yet the lines are found, which shows that they
    // are picked by number and the name is only carried along.
    void serviceNameWithQuotesIsData() {
        QFETCH(bool, roomServices);
        const QString hostile = "مطعم \"x\" ' or 1=1 -- \\";
        MessageRecorder msgs;
        FormRecorder forms;
        QStringList categories;
        if (roomServices) {
            TX_Service_Rep2011 w(MF->session);
            w.FormActivate();
            period(w);
            w.E1->setCurrentIndex(w.E1->findText("5"));
            w.E2->setEditText(hostile);
            w.b1->click();
            categories = column(w.Model, "Catagory");
            w.BitBtn2Click();
            // The six receipts and cheques of the two days: 100, 40, 30, 25, 5 and 3. The refund
            // is not among the records.
            QCOMPARE(w.MyQuery2.RecordCount(), 6);
        } else {
            TX_Service_Rep w(MF->session);
            w.FormActivate();
            period(w);
            w.E1->setText("5");
            w.E2->setEditText(hostile);
            w.b1->click();
            // Read now, because the next button fills the same model with another list.
            categories = column(w.Model, "Catagory");
            w.BitBtn1Click();  // every line of the period
            // Equals the open ledger's lines of 09/03 and 10/03, deleted ones included: the 19
            // inserted less the one of 08/03.
            QCOMPARE(column(w.Model, "Catagory"), QStringList(18, hostile));
        }
        QCOMPARE(categories, QStringList(roomServices ? 4 : 3, hostile));
    }

    void reorderKeepsFiltersAndMovesTheHighlight() {
        TX_Service_Rep2011 w(MF->session);
        w.FormActivate();
        period(w);
        w.E1->setCurrentIndex(w.E1->findText("1"));
        w.chkRoomNo->setChecked(true);
        w.edtRoomFrm->setText("101");
        w.edtRoomTo->setText("102");
        w.b1->click();
        // Rooms 101 to 102 leave documents 1, 7 and 9; the deleted line of room 103 falls outside
        // the range.
        QCOMPARE(w.Model->rowCount(), 3);
        const int doc = 6, total = 7;
        // Guards the fixed column number, so that a change in the grid's layout fails here and not
        // in the ordering checks below.
        QCOMPARE(w.Model->columns()[doc].field, QString("DocNo"));
        emit w.DBGrid1->horizontalHeader()->sectionClicked(doc);
        QCOMPARE(column(w.Model, "DocNo"), QStringList({"1", "7", "9"}));
        QCOMPARE(w.Model->highlightedColumn(), doc);
        QCOMPARE(w.PrevCoIndex, doc);
        QVERIFY(w.LastLines().contains("order by DocNo"));
        // The room range must still be in the query after the title click, with its bounds as
        // parameters. The text is compared exactly, the double blank after "and" included.
        QVERIFY(w.LastLines().contains("and  Room>= :FromRoomNo and Room<= :ToRoomNo "));
        emit w.DBGrid1->horizontalHeader()->sectionClicked(total);
        QCOMPARE(w.Model->highlightedColumn(), total);
        QCOMPARE(w.PrevCoIndex, total);
        // Still three rows after a second title click: the room filter outlives each re-ordering.
        QCOMPARE(w.Model->rowCount(), 3);
    }

    // The list's printout is titled with the service of the list shown, and
    // a title click (TX_Service_Rep2011) re-orders that list, whatever the
    // boxes hold since (the defaults of a new day empty them; the operator
    // may pick another).
    void printoutAndOrderTakeTheServiceShown_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("emptied");  // the boxes emptied, else another service
        for (const char* window : {"TX_Service_Rep", "TX_Service_Rep2011"}) {
            const QString tag = QString(window) + ": ";
            QTest::newRow(qPrintable(tag + "emptied")) << window << true;
            QTest::newRow(qPrintable(tag + "another service")) << window << false;
        }
    }
    void printoutAndOrderTakeTheServiceShown() {
        QFETCH(QString, window);
        QFETCH(bool, emptied);
        std::unique_ptr<ServiceWindow> w;
        if (window == "TX_Service_Rep") w = std::make_unique<TX_Service_Rep>(MF->session);
        if (window == "TX_Service_Rep2011") w = std::make_unique<TX_Service_Rep2011>(MF->session);
        auto* edit = w->findChild<QLineEdit*>("E1");
        auto* combo = w->findChild<QComboBox*>("E1");
        // Writes into whichever form the number box has in this window, so the steps below are the
        // same for both.
        auto number = [&](const QString& n) {
            if (edit) edit->setText(n);
            if (combo) combo->setEditText(n);
        };
        auto* name = w->findChild<QComboBox*>("E2");
        w->FormActivate();
        period(*w);
        number("5");
        name->setEditText("مطعم");
        w->b1->click();
        const QStringList shown = rows(w->Model, {"Room", "DocNo"});
        QVERIFY(!shown.isEmpty());
        if (emptied) {
            // A second activation sets the defaults again: empty number and both dates on 10/03.
            // Read again from the boxes, the list would lose document 2 of 09/03.
            w->FormActivate();
        } else {
            number("1");
            name->setEditText("ايجار غرفة");
            // The period is widened too: a title click that read the dates again would bring in
            // document 6 of 08/03, and the comparison at the end would fail.
            w->DTP1->setDate(QDate(2026, 3, 1));
        }
        const QStringList text = w->Printout().TextLines();
        // The hotel's name comes first, then the title with the service of the list shown, not the
        // one now in the name box.
        QCOMPARE(text.mid(0, 2), QStringList({"فندق الواحة", "قائمة خدمات - مطعم"}));
        if (window == "TX_Service_Rep") return;  // its titles order nothing
        const int doc = 6;
        QCOMPARE(w->Model->columns()[doc].field, QString("DocNo"));
        w->TitleClick(doc);
        QVERIFY(w->LastLines().contains("order by DocNo"));
        QStringList ordered = rows(w->Model, {"Room", "DocNo"});
        // Both lists are sorted because the click may change the order of the rows; what must stay
        // the same is which lines are shown.
        ordered.sort();
        QStringList expected = shown;
        expected.sort();
        QCOMPARE(ordered, expected);
    }

    // Coming back from the services guide (F1), another window of the
    // program, the window sets its defaults again.
    void comingBackFromTheGuideSetsTheDefaults() {
        FormRecorder forms;
        TX_Service_Rep2011 w(MF->session);
        auto state = [&] {
            return QStringList({w.DTP1->date().toString("yyyy-MM-dd"),
                                w.DTP2->date().toString("yyyy-MM-dd"), w.E1->currentText(),
                                w.E2->currentText()});
        };
        w.FormActivate();
        const QStringList defaults = state();
        // Pins the dates and the empty number. The default of the name box is not spelled out,
        // only compared with itself after the return from the guide.
        QCOMPARE(defaults.mid(0, 3), QStringList({"2026-03-10", "2026-03-10", ""}));
        w.DTP1->setDate(QDate(2026, 3, 1));
        w.DTP2->setDate(QDate(2026, 3, 5));
        w.E1->setCurrentIndex(w.E1->findText("5"));
        QCOMPARE(w.E2->currentText(), QString("مطعم"));
        // The operator's dates and service are given up here on purpose: after the guide the state
        // must equal the defaults, not the values set above.
        w.N2->trigger();
        QCOMPARE(forms.opened, QStringList{"TGuide_Frm"});
        QCOMPARE(state(), defaults);
    }

    void nightShiftOverMidnight_data() {
        QTest::addColumn<bool>("byTime");
        QTest::addColumn<QString>("net");
        QTest::addColumn<int>("lines");
        // 22:00 on 09/03 to 06:00 on 10/03: 100 + 40 + 5 + 3 - 10
        QTest::newRow("by time") << true << "138.000" << 4;
        // Without the times all cash of both days counts: 100 + 40 + 30 + 25 + 5 + 3 - 10 =
        // 193.000. The six lines are the amounts added; the refund lowers the net but is not among
        // the records.
        QTest::newRow("by date") << false << "193.000" << 6;
    }
    // The times bound one span from 22:00 on the first date to 06:00 on the last; they are not a
    // filter applied to each day. Otherwise the 30 received at 05:00 on 09/03 would come in and
    // give 168.000. The deleted receipt and refund and the discount lie inside the span and must
    // not count.
    void nightShiftOverMidnight() {
        QFETCH(bool, byTime);
        QFETCH(QString, net);
        QFETCH(int, lines);
        MessageRecorder msgs;
        FormRecorder forms;
        TX_Service_Rep w(MF->session);
        w.FormActivate();
        period(w);
        // The times below are set in both cases, so the "by date" case also shows that they are
        // ignored while this box is unchecked.
        w.CB4->setChecked(byTime);
        w.DT1->setTime(QTime(22, 0));
        w.DT2->setTime(QTime(6, 0));
        w.BitBtn2Click();
        QCOMPARE(msgs.texts(), QStringList{net});
        QCOMPARE(w.MyQuery2.RecordCount(), lines);
        QVERIFY(w.ShiftPrintout().TextLines().contains(net));
    }

    // Same shift and same net as the "by time" case, but this window shows no message, so the
    // total can be read from the printout only. The company's name comes with the receipts of room
    // 102, whose lines carry agency 5.
    void roomServicesShiftListingNamesTheAgency() {
        MessageRecorder msgs;
        FormRecorder forms;
        TX_Service_Rep2011 w(MF->session);
        w.FormActivate();
        period(w);
        w.CB4->setChecked(true);
        w.DT1->setTime(QTime(22, 0));
        w.DT2->setTime(QTime(6, 0));
        w.BitBtn2Click();
        QVERIFY(msgs.texts().isEmpty());
        const QStringList text = w.ShiftPrintout().TextLines();
        QVERIFY(text.contains("شركة النور"));
        QVERIFY(text.contains("138.000"));
    }

    // From 10/03 the limit is inclusive: 07/03 is accepted, 06/03 refused with a message and an
    // empty list. The accepted row counts three rent lines of type 1, 50 + 60 + 50 = 160.000; type
    // 2 has only a deleted line and gets no row.
    void rentAnalysisThreeDaysBack_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("types");
        QTest::newRow("three days back")
            << QDate(2026, 3, 7) << QStringList{} << QStringList{"مفرد|3|160.000"};
        QTest::newRow("four days back")
            << QDate(2026, 3, 6)
            << QStringList{"لا يمكن طلب تحليل الايجار لفترة اكثر من ثلاث أيام سابقة"}
            << QStringList{};
    }
    void rentAnalysisThreeDaysBack() {
        QFETCH(QDate, from);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, types);
        MessageRecorder msgs;
        TCatagRoomCharge w(MF->session);
        w.FormActivate();
        // Only the start is moved; the end stays as FormActivate left it.
        w.DTP1->setDate(from);
        w.b1->click();
        QCOMPARE(msgs.texts(), messages);
        QCOMPARE(rows(w.Model, {"RName", "Rcount", "RTotal"}), types);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// has to be included after it, or the meta-object code would be missing at link time.
PMS_TEST_MAIN(ServicesReviewTest)
#include "services_review_test.moc"
