/*
 * Checks the telephone call report: which calls each list holds, how the extension and the call
 * kind narrow the full list, what an empty list says and what the printout contains. The calls are
 * seeded once in initTestCase and shared by the tests, and cleanup empties just the log table.
 * Calls added by a test therefore stay, which is why the exact-total test uses a day of its own.
 * The lists run through the window's ShowList, while the printed text is built directly from
 * PrepareCallList and CallReport.
 */
#include <QDateEdit>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "reception/TTelephon_Rep3.h"

// The call report on one day of calls from two room extensions (101, 102),
// an office (10) and an extension with no name (11), and a call of the day
// before: each list, the narrowing of "عرض الكل", the empty messages and the
// printout with its total.
class CallReportTest : public QObject {
    Q_OBJECT
    QString dbName;
    std::unique_ptr<TMF> mf;
    QTemporaryDir dir;

    // Seeding and checking go through the application's own connection, so it can be used only
    // after the TMF is made.
    db::Connection& c() { return MF->MyConnection1; }
    // Gives one "extension|number|cost" text per grid row, sorted so that the checks don't depend
    // on the order of the query. The sort is by character and a bar comes after the digits, so
    // "101|" and "102|" stand before "10|". Expected lists must be written in that order.
    QStringList listed(TTelephon_Rep3& w) {
        QStringList out;
        for (int r = 0; r < w.Model->rowCount(); ++r)
            out << w.Model->text(r, "ExtNo") + "|" + w.Model->text(r, "DialNo") + "|" +
                       w.Model->text(r, "CallCost");
        out.sort();
        return out;
    }

  private slots:
    void initTestCase() {
        dbName = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(c(), dbName);
        MF->session.operatorName = "sara";
        MF->session.workstation = "DESK1";
        MF->ToDaySystemDate = QDateTime(QDate(2025, 3, 10), QTime(0, 0));
        MF->PrnHotelName = "فندق الاختبار";
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(22, 15, 0)));
        // The second value is 1 for the room extensions and 0 for the office. Extension 11 gets no
        // row on purpose of the cases below: it shows up in the full list but in neither the
        // office nor the unpriced-room list.
        c().ExecSQL("insert into pbxextnames values (101, 1), (102, 1), (10, 0)");
        // The last value, Status, separates the lists: calls with 1 are the priced ones, calls
        // with 0 go to the office and unpriced-room lists.
        c().ExecSQL(
            "insert into pbxdaily (Xdate, XTime, ExtNo, DialNo, Exact3Mint, CallCost, Status) "
            "values ('2025-03-10', '08:00:00', 101, '00201001', 4, 3.600, 1), "
            "('2025-03-10', '09:00:00', 101, '0913000', 2, 0.250, 0), "
            "('2025-03-10', '10:00:00', 102, '0044207', 7, 6.300, 0), "
            "('2025-03-10', '11:00:00', 10, '0214000', 5, 0.625, 0), "
            "('2025-03-10', '12:00:00', 10, '0021671', 6, 4.800, 1), "
            "('2025-03-10', '13:00:00', 11, '0915000', 1, 1.000, 0), "
            "('2025-03-09', '14:00:00', 101, '0911000', 1, 0.500, 1)");
    }
    void cleanup() { c().ExecSQL("delete from traceop"); }

    void lists_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("extension");
        // An index into the kinds array in lists(): 0 touches no button, 1 to 3 check RB1, RB2 or
        // RB3.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("calls");
        const int all = int(CallList::All);
        QTest::newRow("all, no choice")
            << all << "" << 0
            << QStringList{"101|00201001|3.600", "101|0913000|0.250", "102|0044207|6.300",
                           "10|0021671|4.800",   "10|0214000|0.625",  "11|0915000|1.000"};
        QTest::newRow("all, no restriction chosen")
            << all << "" << 1
            << QStringList{"101|00201001|3.600", "101|0913000|0.250", "102|0044207|6.300",
                           "10|0021671|4.800",   "10|0214000|0.625",  "11|0915000|1.000"};
        QTest::newRow("all, one extension")
            << all << "101" << 0 << QStringList{"101|00201001|3.600", "101|0913000|0.250"};
        // The three calls kept are those whose number begins with 00; 0913000, 0214000 and 0915000
        // drop out.
        QTest::newRow("all, international")
            << all << "" << 2
            << QStringList{"101|00201001|3.600", "102|0044207|6.300", "10|0021671|4.800"};
        QTest::newRow("all, local of one extension")
            << all << "101" << 3 << QStringList{"101|0913000|0.250"};
        // the other lists read neither the extension nor the choice
        QTest::newRow("priced") << int(CallList::Priced) << "102" << 3
                                << QStringList{"101|00201001|3.600", "10|0021671|4.800"};
        // Extension 101 and the international choice would leave nothing of this list if they were
        // read, so the one office call shows they are ignored.
        QTest::newRow("offices") << int(CallList::Offices) << "101" << 2
                                 << QStringList{"10|0214000|0.625"};
        QTest::newRow("unpriced rooms") << int(CallList::UnpricedRooms) << "10" << 0
                                        << QStringList{"101|0913000|0.250", "102|0044207|6.300"};
    }
    void lists() {
        QFETCH(int, list);
        QFETCH(QString, extension);
        QFETCH(int, kind);
        QFETCH(QStringList, calls);
        MessageRecorder msgs;
        TTelephon_Rep3 w(MF->session);
        w.show();
        // The first date starts at the business day, which keeps the 0911000 call of 9 March out
        // of the lists below.
        QCOMPARE(w.DTP1->date(), QDate(2025, 3, 10));
        w.Edit1->setText(extension);
        QRadioButton* kinds[] = {nullptr, w.RB1, w.RB2, w.RB3};
        // The null entry at index 0 leaves the buttons as the window shows them.
        if (kinds[kind]) kinds[kind]->setChecked(true);
        w.ShowList(CallList(list));
        QCOMPARE(listed(w), calls);
        QVERIFY(msgs.records.isEmpty());
        QVERIFY(w.B5->isEnabled());
    }

    // An empty list gives its message and disables printing; the office and
    // unpriced-room lists share theirs.
    void emptyLists_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("message");
        QTest::newRow("all") << int(CallList::All) << "لا يوجد مكالمات لهذه الغرفة";
        QTest::newRow("priced") << int(CallList::Priced) << "لا يوجد مكالمات محسوبة لهذه الفترة";
        QTest::newRow("offices") << int(CallList::Offices)
                                 << "لا يوجد مكالمات غير محسوبة لهذه الفترة";
        QTest::newRow("unpriced rooms")
            << int(CallList::UnpricedRooms) << "لا يوجد مكالمات غير محسوبة لهذه الفترة";
    }
    // A reversed period empties all four lists alike, so no call has to be removed from the shared
    // seed.
    void emptyLists() {
        QFETCH(int, list);
        QFETCH(QString, message);
        MessageRecorder msgs;
        TTelephon_Rep3 w(MF->session);
        w.show();
        w.DTP1->setDate(QDate(2025, 3, 11));  // after the second date
        w.ShowList(CallList(list));
        QCOMPARE(msgs.texts(), QStringList{message});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Information);
        QVERIFY(!w.B5->isEnabled());
    }

    // The printout: title with the extension, the period, one numbered line
    // per call, the total; and its log row.
    void printout() {
        MessageRecorder msgs;
        FormRecorder forms;
        TTelephon_Rep3 w(MF->session);
        w.show();
        // Starting a day earlier takes in the third call of extension 101, so the total is 0.500 +
        // 3.600 + 0.250 = 4.350.
        w.DTP1->setDate(QDate(2025, 3, 9));
        w.Edit1->setText("101");
        w.ShowList(CallList::All);
        db::Query q(&c());
        // Repeats the conditions typed into the window, so that the report's text can be examined.
        // The query must be opened before CallReport reads it.
        PrepareCallList(q, CallList::All,
                        {QDate(2025, 3, 9), QDate(2025, 3, 10), "101", CallKind::Any});
        q.Open();
        const Report r = CallReport(q, "فندق الاختبار", "101", QDate(2025, 3, 9),
                                    QDate(2025, 3, 10), Clock::Now());
        const QStringList lines = r.TextLines();
        // Each text must match a whole entry of the list, not a part of one. The "3" is the number
        // of the last of the three call lines.
        for (const char* s :
             {"قائمة المكالمات  101", "من 2025/03/09 الى 2025/03/10", "فندق الاختبار",
              "10/03/2025 22:15:00", "الاجمالي", "4.350", "0911000", "3"})
            QVERIFY2(lines.contains(s), qPrintable(QString(s)));
        const QString pdf = dir.filePath("calls.pdf");
        QVERIFY(r.ExportPdf(pdf));
        QProcess p;
        // Needs the pdftotext program on the machine; "-" sends the text to standard output, where
        // it is read back.
        p.start("pdftotext", {pdf, "-"});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains("4.350") && text.contains("2025/03/09"), qPrintable(text));
        w.B5Click();
        QCOMPARE(forms.opened.size(), 1);
        // The log row has RoomNo 0 although the list was narrowed to extension 101.
        QCOMPARE(TestDb::rows(c(), "select Operation, Details, RoomNo, PF from traceop"),
                 QStringList{"طباعة|تقرير الهواتف|0|0"});
    }

    // Many small costs add up exactly.
    void totalOfManyCallsIsExact() {
        c().ExecSQL("create table if not exists seq (n int)");
        // The table may already exist with rows in it, and the count below depends on exactly 30.
        c().ExecSQL("delete from seq");
        for (int i = 0; i < 30; ++i) c().ExecSQL(QString("insert into seq values (%1)").arg(i));
        // Joining the 30 numbers with themselves gives 30 x 30 = 900 calls of 0.1, so the total
        // must be 90.000. A binary fraction can't hold 0.1 exactly, so a floating-point sum would
        // gather an error over that many additions.
        c().ExecSQL(
            "insert into pbxdaily (Xdate, XTime, ExtNo, DialNo, CallCost, Status) "
            "select '2025-03-20', '10:00:00', 500, '0911', 0.1, 1 from seq a, seq b");
        db::Query q(&c());
        PrepareCallList(q, CallList::All,
                        {QDate(2025, 3, 20), QDate(2025, 3, 20), "500", CallKind::Any});
        q.Open();
        QCOMPARE(q.RecordCount(), 900);
        const QStringList lines =
            CallReport(q, "h", "500", QDate(2025, 3, 20), QDate(2025, 3, 20), Clock::Now())
                .TextLines();
        // Takes the last total label and the entry right after it, so the sum has to stand
        // directly behind its label.
        QCOMPARE(lines.mid(lines.lastIndexOf("الاجمالي"), 2), (QStringList{"الاجمالي", "90.000"}));
    }
};

PMS_TEST_MAIN(CallReportTest)
#include "callreport_test.moc"
