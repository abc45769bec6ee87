/*
 * Exercises two shift windows against one seeded database: a list of shifts picked by number range
 * or closing date, and a lookup of the operator of a single shift. The rows, the hotel name and
 * the fixed clock are set up once and shared, while each test builds its own window and message
 * recorder. The tests work the windows through their widgets, then compare the model's rows, the
 * printout's text, the fields and the recorded messages.
 */
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "reports/TShiftS_Op.h"
#include "reports/TShifts_Operator.h"

// Three closed shifts: 1 on 09/03 (admin, 100.000 in, 10.000 out), 2 and 3
// on 10/03 (سمير 250.500 in, 0.500 out; admin nothing).
class ShiftListsTest : public QObject {
    Q_OBJECT
    QString dbName;
    std::unique_ptr<TMF> mf;
    static inline const QDate kDay{2026, 3, 10};

    // Collects one field from top to bottom, so a comparison checks row count and order as well as
    // the values. An empty model gives an empty list.
    static QStringList column(QueryModel* m, const QString& field) {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) out << m->text(r, field);
        return out;
    }

  private slots:
    void initTestCase() {
        dbName = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, dbName);
        MF->PrnHotelName = "فندق الواحة";
        MF->ToDaySystemDate = QDateTime(kDay, QTime(0, 0));
        Clock::setFixed(QDateTime(kDay, QTime(11, 30, 5)));
        db::Query q(&MF->MyConnection1);
        q.SQL.Add(
            "insert into shifts (ShiftNo, XDATE, XTIME, OPERATOR, CASH_MONEY, RETURNSS) "
            "values (1, '2026-03-09', '23:00:00', 'admin', 100, 10), "
            "(2, '2026-03-10', '07:00:00', :A1, 250.5, 0.5), "
            "(3, '2026-03-10', '15:00:00', 'admin', 0, 0)");
        q["A1"] = QString("سمير");
        q.ExecSQL();
    }
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    void shiftsByNumberOrDate_data() {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("e1");
        QTest::addColumn<QString>("e2");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("shifts");
        QTest::addColumn<QStringList>("messages");
        const QStringList none{"لا يوجد ورديات"};
        QTest::newRow("range") << "RG2"
                               << "1"
                               << "2" << kDay << QStringList{"1", "2"} << QStringList{};
        // Bounds 3 to 1 are not swapped: the search runs, finds nothing and says so.
        QTest::newRow("reversed range") << "RG2"
                                        << "3"
                                        << "1" << kDay << QStringList{} << none;
        // The number fields stay empty here, so the date alone must select. Shift 1 closed a day
        // earlier and is left out.
        QTest::newRow("closing date") << "RG1"
                                      << ""
                                      << "" << kDay << QStringList{"2", "3"} << QStringList{};
        QTest::newRow("day without shifts") << "RG1"
                                            << ""
                                            << "" << QDate(2026, 3, 1) << QStringList{} << none;
        // No rows and no message, which tells a search that never ran from one that found nothing.
        QTest::newRow("empty bound: nothing runs") << "RG2"
                                                   << "1"
                                                   << "" << kDay << QStringList{} << QStringList{};
        QTest::newRow("no choice: nothing runs") << ""
                                                 << "1"
                                                 << "3" << kDay << QStringList{} << QStringList{};
    }
    void shiftsByNumberOrDate() {
        QFETCH(QString, radio);
        QFETCH(QString, e1);
        QFETCH(QString, e2);
        QFETCH(QDate, day);
        QFETCH(QStringList, shifts);
        QFETCH(QStringList, messages);
        MessageRecorder msgs;
        TShiftS_Op w(MF->session);
        w.FormActivate();
        // The "no choice" row relies on activation leaving both buttons unchecked.
        QVERIFY(!w.RG1->isChecked() && !w.RG2->isChecked());
        // The lookup goes by object name, so the names in the data table must match those of the
        // window's buttons.
        if (!radio.isEmpty()) w.findChild<QRadioButton*>(radio)->setChecked(true);
        w.E1->setText(e1);
        w.E2->setText(e2);
        w.DTP1->setDate(day);
        w.b1->click();
        QCOMPARE(column(w.Model, "ShiftNo"), shifts);
        QCOMPARE(msgs.texts(), messages);
    }

    void netsAndTheirSum() {
        MessageRecorder msgs;
        TShiftS_Op w(MF->session);
        w.FormActivate();
        w.RG2->setChecked(true);
        w.E1->setText("1");
        w.E2->setText("3");
        w.b1->click();
        // Net is cash less returns: 100 - 10 = 90, 250.5 - 0.5 = 250 and 0 - 0 = 0.
        QCOMPARE(column(w.Model, "Tot"), QStringList({"90.000", "250.000", "0.000"}));
        const QStringList text = w.Printout().TextLines();
        QCOMPARE(text.mid(0, 4), QStringList({"فندق الواحة", "قائمة الورديات", "التاريخ 10/03/2026",
                                              "الوقت 11:30:05"}));
        // The sum of the three nets, 90 + 250 + 0.
        QVERIFY(text.contains("340.000"));
        const int at = text.indexOf("سمير");
        // Number and date are printed just before the operator, hence the start two entries back.
        // If the name were missing, the index of -1 would give a slice that cannot match.
        QCOMPARE(text.mid(at - 2, 6),
                 QStringList({"2", "10/03/2026", "سمير", "250.500", "0.500", "250.000"}));
    }

    void operatorOfOneShiftAfterAnother() {
        MessageRecorder msgs;
        TShifts_Operator w(MF->session);
        w.show();
        // Without an active window the focus checks below would fail.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.E1->setFocus();
        // The unknown 9 follows a found shift to show that the old name is cleared, and 3 shows
        // that the lookup still works afterwards.
        const QList<QPair<QString, QString>> steps{
            {"2", "سمير"}, {"1", "admin"}, {"9", ""}, {"3", "admin"}};
        for (const auto& [number, name] : steps) {
            w.E1->selectAll();
            QTest::keyClicks(w.E1, number);
            QTest::keyClick(w.E1, Qt::Key_Return);
            QCOMPARE(w.E1->text(), number);
            QCOMPARE(w.E2->text(), name);
            QVERIFY(w.E1->hasFocus());
            // The number stays selected so that typing the next one replaces it.
            QCOMPARE(w.E1->selectedText(), number);
        }
        // Four lookups leave one message, the one for shift 9.
        QCOMPARE(msgs.texts(), QStringList{"لا يوجد وردية بهذا الرقم"});
        w.close();
    }
};

PMS_TEST_MAIN(ShiftListsTest)
#include "shift_lists_test.moc"
