/*
 * Checks that TNew_RoomType adds, refuses, deletes and filters room types, comparing three things:
 * the rtypes table, the traceop log and the grid's own model. One TMF serves the whole run, while
 * desk.open() and the fixed clock are set again before each test. Each test fills the window's
 * edits, calls a button handler or clicks the language button, then reads the database through
 * desk.check and the list through gridIds. Answers to questions are given to the recorder before
 * the click that asks them.
 */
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
#include "reception/TNew_RoomType.h"

// The room-types window on the demo types (1 غرفة مفردة, 2 غرفة مزدوجة,
// 3 غرفة ثلاثية, 4 جناح): adding with its log row, the taken number,
// deleting the current row's type only, searching inside a name.
class RoomTypesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;

    QStringList rows(const QString& sql) { return TestDb::rows(*desk.check, sql); }
    // Gives "number|name" strings in number order, the same shape and order as kDemo.
    QStringList types() { return rows("SELECT RType, RName FROM rtypes ORDER BY RType"); }
    // Reads the window's model rather than the table, so a mismatch with types() shows a list that
    // was not refreshed after a change.
    QStringList gridIds(TNew_RoomType& w) {
        QStringList ids;
        for (int r = 0; r < w.Model->rowCount(); ++r) ids << w.Model->text(r, "RType");
        // The list comes in the server's order (by name); compare by number.
        std::sort(ids.begin(), ids.end(),
                  [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        return ids;
    }
    const QStringList kDemo{"1|غرفة مفردة", "2|غرفة مزدوجة", "3|غرفة ثلاثية", "4|جناح"};

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }
    // Runs before every data row too. The tests rely on starting from the four demo types and an
    // empty log, even after an earlier test added type 5.
    void init() {
        desk.open();
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(9, 15, 30)));
    }

    void addsTheTypeAndLogsIt() {
        MessageRecorder msgs;
        TNew_RoomType w(MF->session);
        w.show();
        w.Edit1->setText("5");
        w.E1->setText("جناح ملكي");
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList{"تم اضافة هذه النوع بنجاح"});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Confirmation);
        compareRow(readRow(*desk.check, "SELECT * FROM rtypes WHERE RType=5"),
                   {{"RType", "5"}, {"RName", "جناح ملكي"}, {"BFprice", "0.000"}});
        // The log row reuses the room column for the type's number, 5, and puts the name in
        // Details. SN 1 shows it is the first row, and the time is the one fixed in init.
        compareRow(readRow(*desk.check, "SELECT * FROM traceop"), {{"SN", "1"},
                                                                   {"Operator", "admin"},
                                                                   {"XDate", "2025-03-10"},
                                                                   {"XTime", "09:15:30"},
                                                                   {"Operation", "اضافة نوع غرف"},
                                                                   {"Details", "جناح ملكي"},
                                                                   {"PC", "DESK1"},
                                                                   {"RoomNo", "5"},
                                                                   {"PF", "0"}});
        // The joined text is empty only if both edits were cleared, which happens after a
        // successful add.
        QCOMPARE(w.Edit1->text() + w.E1->text(), QString());
        QCOMPARE(gridIds(w), QStringList({"1", "2", "3", "4", "5"}));
    }

    void addRefusals_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("messages");
        // The message quotes the name already stored under number 2, not the new one typed. A
        // missing number or name is refused silently, hence the empty message lists below.
        QTest::newRow("number taken")
            << "2"
            << "جديد" << QStringList{"هذا النوع موجود مسبقاً => غرفة مزدوجة"};
        QTest::newRow("no number") << ""
                                   << "جديد" << QStringList();
        QTest::newRow("no name") << "9"
                                 << "" << QStringList();
    }
    void addRefusals() {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QStringList, messages);
        MessageRecorder msgs;
        TNew_RoomType w(MF->session);
        w.show();
        w.Edit1->setText(number);
        w.E1->setText(name);
        w.B1Click();
        QCOMPARE(msgs.texts(), messages);
        QCOMPARE(types(), kDemo);
        QCOMPARE(rows("SELECT count(*) FROM traceop"), QStringList{"0"});
        // Unlike a successful add, a refusal leaves the typed number in place, so the user can
        // correct it.
        QCOMPARE(w.Edit1->text(), number);
    }

    // Two types of one name: the current row's goes, the other stays.
    void deleteTakesTheCurrentTypeOnly_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("yes") << true
                             << QStringList(
                                    {"1|غرفة مفردة", "2|غرفة مزدوجة", "3|غرفة ثلاثية", "4|جناح"});
        QTest::newRow("no") << false
                            << QStringList({"1|غرفة مفردة", "2|غرفة مزدوجة", "3|غرفة ثلاثية",
                                            "4|جناح", "7|جناح"});
    }
    void deleteTakesTheCurrentTypeOnly() {
        QFETCH(bool, yes);
        QFETCH(QStringList, left);
        // Type 7 copies the name of type 4, so a delete that matched on the name would remove both
        // and fail the "yes" row.
        desk.check->ExecSQL(
            "INSERT INTO rtypes (RType, RName) SELECT 7, RName FROM rtypes "
            "WHERE RType=4");
        MessageRecorder msgs;
        msgs.answer(yes ? MsgResult::Yes : MsgResult::No);
        TNew_RoomType w(MF->session);
        w.show();
        // The row is found by number because the name fits two rows and their relative order is
        // not fixed.
        for (int r = 0; r < w.Model->rowCount(); ++r)
            if (w.Model->text(r, "RType") == "7") w.DBGrid1->setCurrentIndex(w.Model->index(r, 0));
        w.B2Click();
        // The question is asked in both cases and names the type; only the answer decides whether
        // the row goes.
        QCOMPARE(msgs.texts(), QStringList{" هل ترغب بحذف هذا النوع جناح"});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Warning);
        QCOMPARE(types(), left);
        // The grid must agree with the table: four rows after Yes, five after No.
        QCOMPARE(gridIds(w).size(), left.size());
    }

    void deleteWithAnEmptyListDoesNothing() {
        // Brings the table to five types, the count expected again at the end.
        desk.check->ExecSQL("INSERT INTO rtypes (RType, RName) VALUES (8, '')");
        MessageRecorder msgs;
        TNew_RoomType w(MF->session);
        w.show();
        // Matches no type name, so the filter empties the list and leaves no current row to
        // delete.
        w.Edit2->setText("لا يوجد");
        QCOMPARE(w.Model->rowCount(), 0);
        w.B2Click();
        // Even the confirmation must not appear, since there is no type to ask about.
        QVERIFY(msgs.records.isEmpty());
        QCOMPARE(rows("SELECT count(*) FROM rtypes"), QStringList{"5"});
    }

    // The search follows the text while the button reads "Ar"; once "En",
    // for good, the text no longer changes the list.
    void searchInsideANameUntilEnglish_data() {
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        // These letters sit in the middle of غرفة مزدوجة, so only a match anywhere in the name
        // finds type 2. The next row's word begins three names but not جناح.
        QTest::newRow("inside a name") << 0 << "زدو" << QStringList{"2"};
        QTest::newRow("start of names") << 0 << "غرفة" << QStringList({"1", "2", "3"});
        QTest::newRow("nothing") << 0 << "ملكي" << QStringList();
        QTest::newRow("english") << 1 << "زدو" << QStringList({"1", "2", "3", "4"});
        // A second press must not switch back to "Ar", so the button is one-way and the list stays
        // whole.
        QTest::newRow("english stays") << 2 << "زدو" << QStringList({"1", "2", "3", "4"});
    }
    void searchInsideANameUntilEnglish() {
        QFETCH(int, presses);
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        TNew_RoomType w(MF->session);
        w.show();
        for (int i = 0; i < presses; ++i) w.SB1->click();
        // Any number of presses above zero expects "En"; 1 and 2 are the cases run.
        QCOMPARE(w.SB1->text(), QString(presses ? "En" : "Ar"));
        // Set after the presses, so in the English rows the text never meets an active search.
        // setText emits textChanged but not textEdited, so the window has to react to the former.
        w.Edit2->setText(text);
        QCOMPARE(gridIds(w), ids);
    }
};

PMS_TEST_MAIN(RoomTypesTest)
#include "roomtypes_test.moc"
