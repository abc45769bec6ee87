#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "kit/EditableGrid.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "reception/TAdd_Catagory.h"
#include "reception/TTelephone_Book.h"

// The phone book on two categories: airlines (1) with three entries and
// hospitals (2) with one. Searching within a category, saving and updating
// with the name rule, deleting the entry the question names; the category
// window's number refusal, colour and in-place edits.
class PhoneBookTest : public QObject {
    Q_OBJECT
    QString dbName;
    std::unique_ptr<TMF> mf;

    db::Connection& c() { return MF->MyConnection1; }
    QStringList names(TTelephone_Book& w) {
        QStringList out;
        for (int r = 0; r < w.Model->rowCount(); ++r) out << w.Model->text(r, "Name");
        out.sort();
        return out;
    }
    int rowOf(TTelephone_Book& w, const QString& name) {
        for (int r = 0; r < w.Model->rowCount(); ++r)
            if (w.Model->text(r, "Name") == name) return r;
        return -1;
    }
    QStringList book() { return TestDb::rows(c(), "select * from telbook order by Sn"); }
    QVariantMap entry(int sn) {
        return readRow(c(), "select * from telbook where Sn= :X1", {{"X1", sn}});
    }

  private slots:
    void initTestCase() {
        dbName = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(c(), dbName);
        MF->session.operatorName = "sara";
        MF->session.workstation = "DESK1";
        MF->session.operatorId = 3;
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(10, 30, 0)));
    }
    void init() {
        for (const char* t : {"telbook", "telcatagory", "traceop", "trace2"})
            c().ExecSQL(QString("delete from %1").arg(t));
        db::Exec(c(), "insert into telcatagory values (1, :A1, 16777215), (2, :A2, 255)",
                 {{"A1", QString("طيران")}, {"A2", QString("مستشفيات")}});
        db::Exec(
            c(),
            "insert into telbook (Sn, Name, CatID, Tel1, Address, Notes) values "
            "(1, 'Libyan Air', 1, '111', 'Tripoli', 'n1'), (2, 'Air Malta', 1, '222', '', ''), "
            "(3, 'Airways of Libya', 1, '333', '', ''), (4, 'Central Air Clinic', 2, '444', '', "
            "'')");
    }

    // The three search modes within the chosen category; another category's
    // matching name is never found.
    void searchModesWithinCategory_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("contains") << 0 << "Air"
                                  << QStringList{"Air Malta", "Airways of Libya", "Libyan Air"};
        QTest::newRow("starts with") << 1 << "Air" << QStringList{"Air Malta", "Airways of Libya"};
        QTest::newRow("ends with") << 2 << "Air" << QStringList{"Libyan Air"};
        QTest::newRow("ends with, another word") << 2 << "Libya" << QStringList{"Airways of Libya"};
    }
    void searchModesWithinCategory() {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        TTelephone_Book w(MF->session);
        w.show();
        QCOMPARE(w.Model->rowCount(), 4);
        QRadioButton* modes[] = {w.RB1, w.RB2, w.RB3};
        modes[mode]->setChecked(true);
        w.Edit1->setText(typed);
        QCOMPARE(names(w), found);
    }

    void noCategoryFindsNothing() {
        c().ExecSQL("delete from telcatagory");
        TTelephone_Book w(MF->session);
        w.show();
        w.Edit1->setText("Air");
        QCOMPARE(w.Model->rowCount(), 0);
    }

    // A double-click loads the entry; an update rewrites it whole and logs.
    void loadAndUpdate() {
        MessageRecorder msgs;
        TTelephone_Book w(MF->session);
        w.show();
        w.GridDblClick(rowOf(w, "Libyan Air"));
        QVERIFY(w.Panel1->isVisibleTo(&w));
        QCOMPARE(w.GenSn, 1);
        QCOMPARE(w.E9->text() + "|" + w.E10->text() + "|" + w.EE1->currentText(),
                 QString("Tripoli|n1|طيران"));
        w.E3->setText("555");
        w.EE1->setCurrentIndex(w.EE1->findText("مستشفيات"));
        w.BB2Click();
        QCOMPARE(msgs.texts(), QStringList{"تمت عملية تسجيل هذا الرقم "});
        compareRow(entry(1), {{"Sn", "1"},
                              {"Name", "Libyan Air"},
                              {"CatID", "2"},
                              {"Mobile", ""},
                              {"Tel1", "111"},
                              {"Tel2", "555"},
                              {"Tel3", ""},
                              {"Tel4", ""},
                              {"Fax", ""},
                              {"Email", ""},
                              {"Site", ""},
                              {"Address", "Tripoli"},
                              {"Notes", "n1"}});
        QCOMPARE(TestDb::rows(c(), "select Operation, Details, RoomNo, PF from traceop"),
                 QStringList{"تسجيل رقم هاتف جديد|Libyan Air|0|0"});
    }

    // The name rule speaks before anything else; with no entry loaded an
    // update writes nothing and claims no success.
    void saveAndUpdateRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("message");
        const QString rule = "يجب تحديد اللاسم المراد تخزينه";
        QTest::newRow("save, empty") << "" << false << rule;
        QTest::newRow("save, one blank") << " " << false << rule;
        QTest::newRow("save, two blanks") << "  " << false << rule;
        QTest::newRow("update, nothing loaded")
            << "New Name" << true << "الرجاء اختيار الاسم من القائمة اولاً";
        QTest::newRow("update, nothing loaded, empty name") << "" << true << rule;
    }
    void saveAndUpdateRefusals() {
        QFETCH(QString, name);
        QFETCH(bool, update);
        QFETCH(QString, message);
        const QStringList before = book();
        MessageRecorder msgs;
        TTelephone_Book w(MF->session);
        w.show();
        w.B1Click();
        w.E1->setText(name);
        update ? w.BB2Click() : w.BB1Click();
        QCOMPARE(msgs.texts(), QStringList{message});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Warning);
        QCOMPARE(book(), before);
        QCOMPARE(TestDb::rows(c(), "select count(*) from traceop"), QStringList{"0"});
    }

    void saveAddsEntryWithItsCategory() {
        MessageRecorder msgs;
        TTelephone_Book w(MF->session);
        w.show();
        w.B1Click();
        w.E1->setText("Nile Air");
        w.EE1->setCurrentIndex(w.EE1->findText("طيران"));
        w.E2->setText("999");
        w.E6->setText("888");
        w.E8->setText("a@b.c");
        w.BB1Click();
        compareRow(readRow(c(), "select * from telbook where Name='Nile Air'"),
                   {{"Sn", "5"},
                    {"Name", "Nile Air"},
                    {"CatID", "1"},
                    {"Mobile", ""},
                    {"Tel1", "999"},
                    {"Tel2", ""},
                    {"Tel3", ""},
                    {"Tel4", ""},
                    {"Fax", "888"},
                    {"Email", "a@b.c"},
                    {"Site", ""},
                    {"Address", ""},
                    {"Notes", ""}});
        QCOMPARE(w.E1->text(), QString());
        QCOMPARE(w.Model->rowCount(), 5);
    }

    // The question names the list's current row, and that entry is deleted,
    // even when another entry is loaded in the panel; the list then shows the
    // category last chosen (none chosen: nothing).
    void deleteTakesTheNamedEntry() {
        MessageRecorder msgs;
        TTelephone_Book w(MF->session);
        w.show();
        w.GridDblClick(rowOf(w, "Libyan Air"));
        w.DBGrid1->setCurrentIndex(w.Model->index(rowOf(w, "Air Malta"), 0));
        w.BB3Click();
        QCOMPARE(msgs.texts(),
                 (QStringList{"هل ترغب في حذف بيانات  Air Malta", "تم حذف هذا الاسم"}));
        QCOMPARE(msgs.records.first().icon, MsgIcon::Error);
        QCOMPARE(TestDb::rows(c(), "select group_concat(Sn order by Sn) from telbook"),
                 QStringList{"1,3,4"});
        QCOMPARE(w.Model->rowCount(), 0);
        QCOMPARE(w.GenSn, 1);
    }

    void deleteRefusalsAndEmptyList() {
        MessageRecorder msgs;
        TTelephone_Book w(MF->session);
        w.show();
        w.BB3Click();  // nothing in the name box
        QCOMPARE(msgs.texts(), QStringList{"يجب تحديد الاسم المراد حذفه"});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Information);
        msgs.clear();
        w.Edit1->setText("nobody");
        w.E1->setText("Libyan Air");
        w.BB3Click();  // empty list: no question
        QVERIFY(msgs.records.isEmpty());
        msgs.answer(MsgResult::No);
        w.Edit1->setText("Air");
        w.DBGrid1->setCurrentIndex(w.Model->index(0, 0));
        w.BB3Click();
        QCOMPARE(msgs.records.size(), 1);
        QCOMPARE(book().size(), 4);
    }

    // A taken number is refused; a name may repeat; the colour picked is
    // the new category's, a cancelled dialog keeps the colour it had.
    void categoryWindow() {
        MessageRecorder msgs;
        DialogRecorder dialogs;
        TAdd_Catagory w(MF->session);
        w.show();
        QCOMPARE(w.Model->rowCount(), 2);
        w.E1->setText("2");
        w.E2->setText("طيران");
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList{"توجد مجموعة سابقة بنفس الرقم"});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Error);
        msgs.clear();
        dialogs.answer(QColor(0x10, 0x20, 0x30));
        w.B5Click();
        dialogs.cancel();
        w.B5Click();
        w.E1->setText("3");
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList{"تم اضافة المجموعة بنجاح"});
        compareRow(readRow(c(), "select * from telcatagory where CatID=3"),
                   {{"CatID", "3"}, {"Catagory", "طيران"}, {"Color", QString::number(0x302010)}});
        QCOMPARE(w.Model->rowCount(), 3);
        QVERIFY_THROWS_EXCEPTION(std::exception, AddTelCategory(c(), "x", "y", 0));
    }

    // Names typed in the grid are written when the row is left; the number
    // stays; deleting a category leaves its entries, no longer listed.
    void categoryEditsAndDelete() {
        MessageRecorder msgs;
        TAdd_Catagory w(MF->session);
        w.show();
        w.DBGrid1->setCurrentIndex(w.Model->index(0, 1));
        QVERIFY(!w.Model->setData(w.Model->index(0, 0), "9", Qt::EditRole));
        QVERIFY(w.Model->setData(w.Model->index(0, 1), "خطوط 'جوية'", Qt::EditRole));
        w.DBGrid1->setCurrentIndex(w.Model->index(1, 1));
        compareRow(readRow(c(), "select * from telcatagory where CatID=1"),
                   {{"CatID", "1"}, {"Catagory", "خطوط 'جوية'"}, {"Color", "16777215"}});
        w.B2Click();
        QCOMPARE(msgs.texts(), QStringList{"تمت عملية التعديل"});
        msgs.clear();
        w.B3Click();  // current row: hospitals
        QCOMPARE(msgs.texts(), QStringList{"هل انت متأكد من إجراء عملية الحذف"});
        QCOMPARE(TestDb::rows(c(), "select CatID from telcatagory"), QStringList{"1"});
        QCOMPARE(TestDb::rows(c(), "select count(*) from telbook where CatID=2"), QStringList{"1"});
        TTelephone_Book book(MF->session);
        book.show();
        QCOMPARE(rowOf(book, "Central Air Clinic"), -1);
        QTest::keyClick(w.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(TestDb::rows(c(), "select CatID from telcatagory"), QStringList{"1"});
    }
};

PMS_TEST_MAIN(PhoneBookTest)
#include "phonebook_test.moc"
