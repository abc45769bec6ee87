#include <QDateEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "PdfText.h"
#include "Seams.h"
#include "StatementFixture.h"
#include "TestApp.h"
#include "core/TMF.h"
#include "core/WindowRegistry.h"
#include "platform/Clock.h"
#include "reports/TBaian_Eradat_Morvel.h"
#include "reports/TBaian_Eradat_Vintaro.h"
#include "reports/TBaian_Eradat_VintaroQuery.h"
#include "reports/TBaian_Ilmestra.h"

// The four statement windows on the small hotel: messages and their kinds in
// order, what the post writes and the business date it leaves, the picker
// and repeated prepares, level gating, the printouts' texts and the commands
// that open each window.
namespace {

const QString kPostQuestion =
    "في حال ترحيل البيانات لن تتمكن من تعديلها بأي شكل ، هل ترغب في الاستمرار";
const QString kMatches = "الرصيــــــــــــــــــــــد مـطابــــــــــــــــــــــــق";

}  // namespace

class StatementWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    StatementFixture f;

    void exec(const QString& sql) { f.check->ExecSQL(sql); }
    QString naf() { return f.one("SELECT NAF FROM naflag"); }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }
    void init() {
        f.open();
        TestDb::open(MF->MyConnection1, f.dbName);
        MF->ThisHotel = "vintaro";
        MF->PrnHotelName = "فندق فينتارو";
        MF->OperatorLevel = 9;
        MF->session.operatorName = "admin";
        MF->GenPCName = "DESK1";
        MF->ToDaySystemDate = QDateTime(StatementFixture::kDay, QTime(0, 0));
        Clock::setFixed(QDateTime(QDate(2025, 3, 11), QTime(1, 2, 3)));
    }
    void cleanup() {
        MF->MyConnection1.Close();
        Clock::setFixed({});
    }

    // Prepare shows the balance message after the commit and previews the
    // statement with the hotel's name; post Yes confirms, writes the row,
    // clears the flag and moves the business date past the newest posted
    // day (a later day was posted before).
    void prepareAndPost() {
        exec("INSERT INTO dailystatementnew (XDate) VALUES ('2025-03-12')");
        MessageRecorder boxes;
        FormRecorder forms;
        TBaian_Eradat_Vintaro w(MF->session);
        QCOMPARE(w.DTP1->date(), StatementFixture::kDay);
        exec("INSERT INTO tempdailystnew (XDate) VALUES ('2025-01-01')");
        w.FormActivate();
        QCOMPARE(f.one("SELECT COUNT(*) FROM tempdailystnew"), QString("0"));
        QStringList previewed;
        forms.handler = [&](QDialog&) {
            previewed << w.LastPreview.TextLines().join("|");
            // Activation while the preview is open keeps the prepared row.
            w.FormActivate();
            return 0;
        };
        w.B1->click();
        QCOMPARE(boxes.records.size(), 1);
        QCOMPARE(boxes.records[0].text, QString("الرصيد غير مطابق    160.000"));
        QVERIFY(boxes.records[0].plain);
        QCOMPARE(forms.opened, QStringList{"ReportPreview"});
        QVERIFY(previewed[0].contains("فندق فينتارو"));
        QVERIFY2(previewed[0].contains("ليــوم 10/03/2025|"), qPrintable(previewed[0]));
        QVERIFY(previewed[0].contains("01|ايجـــار غــرف|240.000|"));
        QVERIFY(previewed[0].contains("|الاجمالي|285.750|250.000"));
        QCOMPARE(f.one("SELECT COUNT(*) FROM tempdailystnew"), QString("1"));

        boxes.clear();
        w.B4->click();
        QCOMPARE(boxes.texts(), (QStringList{kPostQuestion, "تم ترحيل بيان الايرادات لهذا اليوم"}));
        QCOMPARE(int(boxes.records[0].icon), int(MsgIcon::Warning));
        QCOMPARE(int(boxes.records[1].icon), int(MsgIcon::Confirmation));
        QCOMPARE(f.one("SELECT SumDebit, SumCredit FROM dailystatementnew WHERE "
                       "XDate='2025-03-10'"),
                 QString("285.750|250.000"));
        QCOMPARE(naf(), QString("0"));
        QCOMPARE(MF->ToDaySystemDate.date(), QDate(2025, 3, 13));

        // The posted day is refused now, by prepare and by post.
        boxes.clear();
        w.B1->click();
        w.B4->click();
        QCOMPARE(boxes.texts(), (QStringList{"تم اعداد بيان الايرادات لهذا التاريخ سابقاً",
                                             "تم ترحيل بيان الايرادات لهذا التاريخ سابقاً"}));
    }

    // The night auditor's keys, the window shown as the program shows it:
    // Enter in the picker moves to "اعداد", Enter there prepares; Tab to
    // "ترحيل" and Enter posts.
    void prepareAndPostFromTheKeyboard() {
        MessageRecorder boxes;
        FormRecorder forms;
        TBaian_Eradat_Vintaro w(MF->session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.DTP1->setFocus();
        QTest::keyClick(w.DTP1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.B1));
        QTest::keyClick(w.B1, Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{"الرصيد غير مطابق    160.000"});
        QCOMPARE(forms.opened, QStringList{"ReportPreview"});
        boxes.clear();
        QTest::keyClick(w.B1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.B4));
        QTest::keyClick(w.B4, Qt::Key_Return);
        QCOMPARE(boxes.texts(), (QStringList{kPostQuestion, "تم ترحيل بيان الايرادات لهذا اليوم"}));
        QCOMPARE(f.one("SELECT COUNT(*) FROM dailystatementnew WHERE XDate='2025-03-10'"),
                 QString("1"));
        QCOMPARE(naf(), QString("0"));
        QCOMPARE(MF->ToDaySystemDate.date(), StatementFixture::kDay.addDays(1));
        w.close();
    }

    // No: nothing posted, the flag cleared. Before any prepare: refused, the
    // flag kept.
    void postNoAndUnprepared() {
        MessageRecorder boxes;
        FormRecorder forms;
        TBaian_Eradat_Vintaro w(MF->session);
        w.B4->click();
        QCOMPARE(boxes.texts(), QStringList{"يجب اعداد البيان قبل ترحيله"});
        QCOMPARE(naf(), QString("1"));
        w.B1->click();
        boxes.clear();
        boxes.answer(MsgResult::No);
        w.B4->click();
        QCOMPARE(boxes.texts(), QStringList{kPostQuestion});
        QCOMPARE(f.one("SELECT COUNT(*) FROM dailystatementnew"), QString("1"));
        QCOMPARE(naf(), QString("0"));
        QCOMPARE(MF->ToDaySystemDate.date(), StatementFixture::kDay);
    }

    // Before any prepare the post asks for one, even with the picker on a day
    // posted before; nothing is written and the flag is kept.
    void unpreparedPostOnAPostedDay() {
        MessageRecorder boxes;
        FormRecorder forms;
        // the day before the business day is posted
        QCOMPARE(f.one("SELECT COUNT(*) FROM dailystatementnew WHERE XDate='2025-03-09'"),
                 QString("1"));
        TBaian_Eradat_Vintaro w(MF->session);
        w.DTP1->setDate(QDate(2025, 3, 9));
        const QStringList before = f.rows("SELECT * FROM dailystatementnew");
        w.B4->click();
        QCOMPARE(boxes.texts(), QStringList{"يجب اعداد البيان قبل ترحيله"});
        QCOMPARE(f.rows("SELECT * FROM dailystatementnew"), before);
        QCOMPARE(naf(), QString("1"));
    }

    // Two days prepared in one visit post the later one; a picker moved to a
    // posted day after the prepare is refused.
    void pickerAndRepeatedPrepares() {
        MessageRecorder boxes;
        FormRecorder forms;
        TBaian_Eradat_Vintaro w(MF->session);
        w.B1->click();
        w.DTP1->setDate(QDate(2025, 3, 11));
        w.B1->click();
        w.B4->click();
        QCOMPARE(f.rows("SELECT XDate, RoomRate FROM dailystatementnew ORDER BY XDate"),
                 (QStringList{"2025-03-09|NULL", "2025-03-11|100.000"}));

        exec("UPDATE naflag SET NAF=1");
        w.DTP1->setDate(StatementFixture::kDay);
        w.B1->click();
        w.DTP1->setDate(QDate(2025, 3, 9));
        boxes.clear();
        w.B4->click();
        QCOMPARE(boxes.texts(), QStringList{"تم ترحيل بيان الايرادات لهذا التاريخ سابقاً"});
        QCOMPARE(f.one("SELECT COUNT(*) FROM dailystatementnew"), QString("2"));
        QCOMPARE(naf(), QString("1"));
    }

    // Balanced ledger: the confirmation box, with the transfer note when
    // transfers out and in differ; Morvel never shows the note.
    void balanceMessages() {
        // Transfers out 10 and in 7; the one stay in house holds the
        // difference as a credit balance, so general and current agree.
        exec("DELETE FROM tenantd");
        exec("DELETE FROM newdaily");
        exec("UPDATE dailystatementnew SET GenBalance=0");
        exec(
            "INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, AgencyID, GStatus) VALUES "
            "('Ali', '101', 11, 1, 0, 1)");
        exec(
            "INSERT INTO newdaily (ServCode, Room, PF, Debit, Credit, XDate) VALUES "
            "(54, '101', 11, 0, 10, '2025-03-10'), (55, '101', 11, 7, 0, '2025-03-10')");
        MessageRecorder boxes;
        FormRecorder forms;
        {
            TBaian_Eradat_Vintaro w(MF->session);
            w.B1->click();
        }
        {
            TBaian_Eradat_Morvel m(MF->session);
            m.DTP1->setDate(StatementFixture::kDay);
            exec("DELETE FROM tempdailystnew");
            m.BitBtn2->click();
        }
        QCOMPARE(boxes.texts(),
                 (QStringList{kMatches + "\n\r\n\r" +
                                  "  نقـل الـقيمـة لا تطابق القيمـة المنقـولة  " + "\n\r",
                              kMatches + "\n\r\n\r\n\r"}));
        QCOMPARE(int(boxes.records[0].icon), int(MsgIcon::Confirmation));
    }

    // The query window: level 9 has post and accumulated, level 8 not.
    void levels() {
        MessageRecorder boxes;
        FormRecorder forms;
        TBaian_Eradat_VintaroQuery w(MF->session);
        for (int level : {8, 9}) {
            MF->OperatorLevel = level;
            w.FormActivate();
            QCOMPARE(w.B4->isEnabled(), level == 9);
            QCOMPARE(w.BianAccumlated->isEnabled(), level == 9);
            QVERIFY(w.B1->isEnabled() && w.PrintBian->isEnabled());
        }
        MF->OperatorLevel = 8;
        w.B1->click();
        boxes.clear();
        w.PostClick();
        w.AccumulatedClick();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(f.one("SELECT COUNT(*) FROM dailystatementnew"), QString("1"));
    }

    // Morvel: a day with only deleted lines is refused with nothing written.
    void morvelNoLines() {
        exec(
            "INSERT INTO newdaily (ServCode, Room, Debit, CheckedOut, XDate) VALUES "
            "(1, '101', 5, 2, '2025-03-15')");
        MessageRecorder boxes;
        FormRecorder forms;
        TBaian_Eradat_Morvel w(MF->session);
        w.DTP1->setDate(QDate(2025, 3, 15));
        const QByteArray before = f.snapshot({"tempdailystnew", "roombalance"});
        w.BitBtn2->click();
        QCOMPARE(boxes.texts(), QStringList{"لا يوجد خدمات لهذا اليوم"});
        QCOMPARE(forms.opened, QStringList());
        QCOMPARE(f.snapshot({"tempdailystnew", "roombalance"}), before);
    }

    // Another desk posts the day while this one prepares it: the prepare
    // says so, previews nothing, and the statement prepared before it is
    // dropped, so the post asks for a prepare instead of posting it.
    void postedByAnotherDeskWhilePreparing() {
        MessageRecorder boxes;
        FormRecorder forms;
        TBaian_Eradat_Vintaro w(MF->session);
        w.B1->click();
        QCOMPARE(forms.opened.size(), 1);
        exec(
            "CREATE TRIGGER post_meanwhile AFTER INSERT ON tempdailystnew FOR EACH ROW "
            "INSERT INTO dailystatementnew (XDate) VALUES (NEW.XDate)");
        const QStringList posted = f.rows("SELECT * FROM dailystatementnew ORDER BY XDate");
        boxes.clear();
        forms.opened.clear();
        w.B1->click();
        QCOMPARE(boxes.texts(), QStringList{"بيان اجمالي الايرادات لهذا التاريخ تم اعداده سابقاً"});
        QCOMPARE(forms.opened, QStringList());
        exec("DROP TRIGGER post_meanwhile");
        boxes.clear();
        w.B4->click();
        QCOMPARE(boxes.texts(), QStringList{"يجب اعداد البيان قبل ترحيله"});
        QCOMPARE(f.rows("SELECT * FROM dailystatementnew ORDER BY XDate"), posted);
        QCOMPARE(naf(), QString("1"));
    }

    // Accumulated: refused for an unposted day without a log row; a posted
    // day logs and previews day, month and year.
    void accumulated() {
        MessageRecorder boxes;
        FormRecorder forms;
        QStringList previewed;
        TBaian_Eradat_Vintaro w(MF->session);
        forms.handler = [&](QDialog&) {
            previewed << w.LastPreview.TextLines().join("|");
            return 0;
        };
        w.BianAccumlated->click();
        QCOMPARE(boxes.texts(), QStringList{"لم يتم ترحيل البيانات حتى التاريخ المطلوب"});
        QCOMPARE(f.one("SELECT COUNT(*) FROM traceop"), QString("0"));
        exec(
            "INSERT INTO dailystatementnew (XDate, RoomRate, Deposite, CAPayment, PaidOut) "
            "VALUES ('2025-03-01', 10, 4, 3, 1), ('2025-03-10', 5, 2, 1, 0)");
        w.BianAccumlated->click();
        QCOMPARE(TestDb::rows(*f.check,
                              "SELECT Operator, XDate, Operation, Details, PC, RoomNo, "
                              "PF FROM traceop")
                     .value(0),
                 QString("admin|11/03/2025|طباعة|بيان الايرادات التراكمي|DESK1||0"));
        QCOMPARE(previewed.size(), 1);
        QVERIFY(previewed[0].contains("01|ايجــــــــــار غـــــــــــــــرف|5.000|15.000|15.000"));
        QVERIFY(previewed[0].contains("|المجمــوع الفرعـــــــــــي|5.000|15.000|15.000"));
        QVERIFY(previewed[0].contains("|صافـــــــــي المقبوضات|3.000|9.000|9.000"));
    }

    // Captions from the service codes: RASTOMEL in the general window only;
    // Gostrevi previews its second printout first.
    void printoutCaptions() {
        exec("INSERT INTO accno (AccNo, AccName) VALUES (1, 'Rooms'), (13, 'Net')");
        MessageRecorder boxes;
        FormRecorder forms;
        MF->ThisHotel = "RASTOMEL";
        {
            TBaian_Eradat_Vintaro w(MF->session);
            w.FormActivate();
            QCOMPARE(w.PreparedPrint.lines[0].caption, QString("Rooms"));
            QCOMPARE(w.AccumulatedPrint.rows[0].caption, QString("Rooms"));
            QCOMPARE(w.AccumulatedPrint.rows[12].caption, QString("خــدمــــــــات انتـــــــرنت"));
        }
        {
            TBaian_Eradat_VintaroQuery w(MF->session);
            w.FormActivate();
            QCOMPARE(w.PreparedPrint.lines[0].caption, QString("ايجـــار غــرف"));
        }
        MF->ThisHotel = "Gostrevi";
        QStringList titles;
        TBaian_Eradat_Vintaro w(MF->session);
        forms.handler = [&](QDialog&) {
            titles << w.LastPreview.TextLines().join("|");
            return 0;
        };
        w.B1->click();
        QCOMPARE(titles.size(), 2);
        QVERIFY(titles[0].contains("20|تسجيــل جــواز"));
        QVERIFY(titles[0].contains("10/03/2025"));
        QVERIFY(titles[1].contains("14|متنوعـــــــات|7.250"));
    }

    // The hotel's alternative printout is previewed first by the statement of
    // the menu and by the one of the speed button alike; other hotels get the
    // standard printout alone.
    void alternativePrintoutInBothWindows_data() {
        QTest::addColumn<bool>("query");
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<int>("previews");
        QTest::newRow("menu window, Gostrevi") << false << "Gostrevi" << 2;
        QTest::newRow("query window, Gostrevi") << true << "Gostrevi" << 2;
        QTest::newRow("query window, vintaro") << true << "vintaro" << 1;
    }
    void alternativePrintoutInBothWindows() {
        QFETCH(bool, query);
        QFETCH(QString, hotel);
        QFETCH(int, previews);
        MessageRecorder boxes;
        FormRecorder forms;
        MF->ThisHotel = hotel;
        std::unique_ptr<TBaian_Eradat_Vintaro> w;
        if (query)
            w = std::make_unique<TBaian_Eradat_VintaroQuery>(MF->session);
        else
            w = std::make_unique<TBaian_Eradat_Vintaro>(MF->session);
        QStringList shown;
        forms.handler = [&](QDialog&) {
            shown << w->LastPreview.TextLines().join("|");
            return 0;
        };
        w->B1->click();
        QCOMPARE(shown.size(), previews);
        if (previews == 2) {
            QVERIFY(shown[0].contains("20|تسجيــل جــواز"));
            QVERIFY(shown[0].contains("10/03/2025"));
        }
        QVERIFY(shown.last().contains("14|متنوعـــــــات|7.250"));
    }

    // Reprint of a posted day; nothing at all for an unposted day; the
    // statement as PDF carries the hotel's Arabic name.
    void reprintAndPdf() {
        MessageRecorder boxes;
        FormRecorder forms;
        TBaian_Eradat_Vintaro w(MF->session);
        w.DTP1->setDate(QDate(2025, 3, 11));
        w.PrintBian->click();
        QCOMPARE(forms.opened, QStringList());
        w.DTP1->setDate(QDate(2025, 3, 9));
        w.PrintBian->click();
        QCOMPARE(forms.opened, QStringList{"ReportPreview"});
        QVERIFY(PdfText(w.LastPreview).contains("فندق فينتارو"));
    }

    // Ilmestra: company refunds in line 110 and its own line; the general
    // report refuses an unposted day.
    void ilmestra() {
        MF->ThisHotel = "Ilmestra";
        MessageRecorder boxes;
        FormRecorder forms;
        QStringList previewed;
        TBaian_Ilmestra w(MF->session);
        forms.handler = [&](QDialog&) {
            previewed << w.LastPreview.TextLines().join("|");
            return 0;
        };
        w.btn1->click();
        QCOMPARE(boxes.texts(), QStringList{"لم يتم ترحيل البيانات حتى التاريخ المطلوب"});
        w.B1->click();
        QVERIFY(previewed.value(0).contains("|استرجاع حسابات جارية|15.000"));
        w.B4->click();
        QCOMPARE(f.one("SELECT CAPaidOut, CAPayment FROM dailystatementnew WHERE "
                       "XDate='2025-03-10'"),
                 QString("15.000|200.000"));
        w.btn1->click();
        QCOMPARE(previewed.size(), 2);
        QVERIFY(previewed[1].contains("نسبة التشغيل"));
    }

    // The main window's commands open the variant of the hotel code.
    void commands_data() {
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("button");
        QTest::newRow("vintaro") << "vintaro"
                                 << "Baian_Eradat_Vintaro"
                                 << "Baian_Eradat_VintaroQuery";
        QTest::newRow("Gelvistro") << "Gelvistro"
                                   << "Baian_Eradat_Vintaro"
                                   << "Baian_Eradat_VintaroQuery";
        QTest::newRow("RASTOMEL") << "RASTOMEL"
                                  << "Baian_Eradat_Vintaro"
                                  << "";
        QTest::newRow("morvel") << "morvel"
                                << "Baian_Eradat_Morvel"
                                << "Baian_Eradat_Morvel";
        QTest::newRow("Ilmestra") << "Ilmestra"
                                  << "Baian_Ilmestra"
                                  << "Baian_Ilmestra";
        QTest::newRow("unknown") << "Nowhere"
                                 << ""
                                 << "";
    }
    void commands() {
        QFETCH(QString, hotel);
        QFETCH(QString, menu);
        QFETCH(QString, button);
        MF->ThisHotel = hotel;
        FormRecorder forms;
        QStringList opened;
        forms.handler = [&](QDialog& d) {
            opened << d.objectName();
            return 0;
        };
        MF->N34Click();
        QCOMPARE(opened.join(","), menu);
        opened.clear();
        MF->MN81Click();
        QCOMPARE(opened.join(","), button);
    }
};

PMS_TEST_MAIN(StatementWindowsTest)
#include "statement_windows_test.moc"
