/*
 * Drives the nationalities window through its fields, buttons and grid, then checks the messages
 * shown, the grid rows and the tables behind them. One database and one TMF serve the whole run;
 * init empties the nations and both trace tables and inserts the same four nations before each
 * test. The window is created after any extra rows are inserted, so it opens on the data under
 * test. Messages and dialogs are caught by recorders, which must exist before the action that
 * raises them.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Forms.h"
#include "platform/QueryModel.h"
#include "reception/TNations.h"

// The nationalities window on the demo nations: adding with its refusals,
// deleting every row of a name, searching by Arabic or English name, and the
// pick handed back to the check-in form.
class NationsTest : public QObject {
    Q_OBJECT
    QString dbName;
    std::unique_ptr<TMF> mf;

    // First value of a select, read as the program reads it.
    QString sql(const QString& statement) {
        // Runs on the program's own connection, so it sees the same database as the window; a
        // select without rows gives a null QString.
        db::Query q(&MF->MyConnection1);
        q.SQL.Add(statement);
        q.Open();
        return q.IsEmpty() ? QString() : q.Fields(0).AsString();
    }
    // The whole ID list in one string shows a missing row and an unexpected one alike.
    QString nations() { return sql("select group_concat(ID order by ID) from nations"); }
    // Keeps the order of the model's rows, so comparisons check the sorting as well as the
    // content.
    QStringList gridIds(TNations& w) {
        QStringList ids;
        for (int r = 0; r < w.Model->rowCount(); ++r) ids << w.Model->text(r, "ID");
        return ids;
    }

  private slots:
    void initTestCase() {
        // The order matters: the database must exist before the connection opens, and MF is used
        // only once TMF has been constructed.
        dbName = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, dbName);
        // The name is expected in traceop and the number in trace2, so both are set to
        // recognisable values.
        MF->session.operatorName = "sara";
        MF->session.operatorId = 3;
        MF->GenPCName = "DESK1";
    }
    void init() {
        // Qt Test calls init for each data row too, so one row's additions or deletions do not
        // reach the next.
        TestDb::client(dbName, "delete from nations; delete from traceop; delete from trace2;");
        db::Query q(&MF->MyConnection1);
        // The gaps in the numbers are used by the tests: 7 is free to add, while 12 is taken and
        // gets refused.
        q.SQL.Add(
            "insert into nations (ID, Nation, ENation) values (1, :A1, 'Libyan'), "
            "(2, :A2, 'Egyptian'), (12, :A3, 'Tunisian'), (20, :A4, 'Sudanese')");
        q["A1"] = "ليبي";
        q["A2"] = "مصري";
        q["A3"] = "تونسي";
        q["A4"] = "سوداني";
        q.ExecSQL();
    }

    void showsTheFullList() {
        TNations w(MF->session);
        w.show();
        // Numeric order is expected; sorted as text, 12 would come before 2.
        QCOMPARE(gridIds(w), QStringList({"1", "2", "12", "20"}));
        QCOMPARE(w.Model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("الجنسيــــــــــــــــــــــــة"));
        // Rows count from 0, so row 2 is the third nation, ID 12.
        QCOMPARE(w.Model->text(2, "Nation"), QString("تونسي"));
    }

    void addsAndLogs() {
        MessageRecorder msgs;
        TNations w(MF->session);
        w.show();
        w.Edit1->setText("7");
        w.E1->setText("مغربي");
        w.E2->setText("Moroccan");
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList{"تم اضافة هذه الجنسية"});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Confirmation);
        QCOMPARE(nations(), QString("1,2,7,12,20"));
        // The same window shows five rows without being reopened, so adding must also refresh the
        // grid.
        QCOMPARE(gridIds(w).size(), 5);
        db::Query q(&MF->MyConnection1);
        q.SQL.Add("select Nation, ENation from nations where ID=7");
        q.Open();
        QCOMPARE(q("Nation").AsString(), QString("مغربي"));
        QCOMPARE(q("ENation").AsString(), QString("Moroccan"));
        q.Close();
        // The query object is reused, so the first select is cleared before the next one is added.
        q.SQL.Clear();
        q.SQL.Add("select Operator, Operation, Details, PC, RoomNo, PF from traceop");
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        // The trace row holds the new name in Details and the nation's number, 7, in RoomNo.
        QCOMPARE(q("Operator").AsString() + "|" + q("Operation").AsString() + "|" +
                     q("Details").AsString() + "|" + q("PC").AsString() + "|" +
                     q("RoomNo").AsString() + "|" + q("PF").AsString(),
                 QString("sara|اضافة جنسية|مغربي|DESK1|7|0"));
        QVERIFY(w.Edit1->text().isEmpty() && w.E1->text().isEmpty() && w.E2->text().isEmpty());
    }

    // A number in use is refused with a message naming its present owner, here ID 12; a missing
    // number or name is refused silently, hence the empty message lists.
    void addRefusals_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("number in use")
            << "12"
            << "جديد" << QStringList{"توجد جنسية سابقة بهذا الرقم => تونسي"};
        QTest::newRow("no number") << ""
                                   << "جديد" << QStringList();
        QTest::newRow("no name") << "30"
                                 << "" << QStringList();
    }
    void addRefusals() {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QStringList, messages);
        MessageRecorder msgs;
        TNations w(MF->session);
        w.show();
        w.Edit1->setText(number);
        w.E1->setText(name);
        w.B1Click();
        QCOMPARE(msgs.texts(), messages);
        QCOMPARE(nations(), QString("1,2,12,20"));
        QCOMPARE(sql("select count(*) from traceop"), QString("0"));
        // A refusal leaves the typed number in place, whereas a successful add empties the fields.
        QCOMPARE(w.Edit1->text(), number);
    }

    void deleteRemovesEveryRowOfTheName_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("left");
        // Deletion goes by name: choosing ID 2 also removes ID 21, which has the same name. After
        // No, both stay.
        QTest::newRow("yes") << true << "1,12,20";
        QTest::newRow("no") << false << "1,2,12,20,21";
    }
    void deleteRemovesEveryRowOfTheName() {
        QFETCH(bool, yes);
        QFETCH(QString, left);
        db::Query q(&MF->MyConnection1);
        q.SQL.Add("insert into nations (ID, Nation) values (21, :A1)");
        q["A1"] = "مصري";
        q.ExecSQL();
        MessageRecorder msgs;
        msgs.answer(yes ? MsgResult::Yes : MsgResult::No);
        TNations w(MF->session);
        w.show();
        // The added row has the highest number and sorts last, so ID 2 is still at row 1.
        w.DBGrid1->setCurrentIndex(w.Model->index(1, 0));  // ID 2
        w.B2Click();
        QCOMPARE(msgs.texts(), QStringList{" هل ترغب بحذف هذه الجنسية مصري"});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Warning);
        QCOMPARE(nations(), left);
    }

    // The presses column counts clicks on the language button: 0 or 2 search the Arabic names, 1
    // the English ones.
    void searchByArabicOrEnglish_data() {
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("arabic part") << 0 << "صر" << QStringList{"2"};
        QTest::newRow("arabic letter") << 0 << "ي" << QStringList{"1", "2", "12", "20"};
        // The text may match anywhere in the name: "ian" is in Egyptian and Tunisian, but not in
        // Libyan or Sudanese.
        QTest::newRow("english part") << 1 << "ian" << QStringList{"2", "12"};
        QTest::newRow("english back to arabic") << 2 << "ian" << QStringList();
        // A lone quote must reach the search as text and match nothing, instead of ending a string
        // in the SQL.
        QTest::newRow("quote is data") << 1 << "'" << QStringList();
    }
    void searchByArabicOrEnglish() {
        QFETCH(int, presses);
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        TNations w(MF->session);
        w.show();
        for (int i = 0; i < presses; ++i) w.SB1->click();
        QCOMPARE(w.SB1->text(), QString(presses % 2 ? "En" : "Ar"));
        // Setting the text is enough to run the search; no button is pressed.
        w.Edit2->setText(text);
        QCOMPARE(gridIds(w), ids);
    }

    void pickHandsTheRowBack_data() {
        QTest::addColumn<bool>("pick");
        QTest::newRow("from check-in") << true;
        QTest::newRow("from the menu") << false;
    }
    void pickHandsTheRowBack() {
        QFETCH(bool, pick);
        FormRecorder forms;
        QString picked;
        // Picked is copied out inside the handler, while the window certainly exists. The cast
        // holds because TNations is the only dialog this test opens.
        forms.handler = [&](QDialog& d) {
            auto& w = static_cast<TNations&>(d);
            w.show();
            w.GridDblClick(2);
            picked = w.Picked.ID + "|" + w.Picked.Name + "|" + w.Picked.Extra;
            return w.result();
        };
        // Place decides what the double-click does: when true, the dialog is accepted and Picked
        // is filled; when false, Picked stays empty and the result is Rejected.
        const int result = Forms::OpenMade<TNations>(nullptr, Nations, new TNations(MF->session),
                                                     [&](TNations& w) { w.Place = pick; });
        QCOMPARE(forms.opened, QStringList{"TNations"});
        QCOMPARE(result, int(pick ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(picked, QString(pick ? "12|تونسي|Tunisian" : "||"));
    }

    // The English-name column is part of the schema: a click on the label
    // "Search" changes no table and shows nothing.
    void searchLabelChangesNothing() {
        MessageRecorder msgs;
        TNations w(MF->session);
        w.show();
        QTest::mouseClick(w.Label3, Qt::LeftButton);
        QVERIFY(msgs.records.isEmpty());
        QCOMPARE(nations(), QString("1,2,12,20"));
        // Counts the columns of nations, so a click that added or dropped one would give a number
        // other than 3.
        QCOMPARE(sql("select count(*) from information_schema.columns where table_schema = "
                     "database() and table_name = 'nations'"),
                 QString("3"));
    }

    // Enter moves number, Arabic name, English name, "اضافة", as the
    // application's Enter rule follows the window's one focus order.
    void enterFollowsTheFocusOrder() {
        TNations w(MF->session);
        w.show();
        // Qt reports a focus widget only for the active window, and activation can take a while,
        // so the test waits for it before sending keys.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QStringList visited;
        for (int i = 0; i < 3; ++i) {
            QWidget* at = QApplication::focusWidget();
            visited << (at ? at->objectName() : QString());
            QTest::keyClick(at, Qt::Key_Return);
        }
        // Three key presses pass through four widgets; the last is read here and Enter is not
        // pressed on it.
        visited << QApplication::focusWidget()->objectName();
        QCOMPARE(visited, QStringList({"Edit1", "E1", "E2", "B1"}));
    }

    void typedBackslashSearchesForABackslash_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("backslash") << "\\" << QStringList{"30"};
        // Both added names have the first letter somewhere before the last one, while none of the
        // four standing names does, so the pattern finds just 30 and 31.
        QTest::newRow("percent stays a wildcard") << "ي%ن" << QStringList{"30", "31"};
    }
    void typedBackslashSearchesForABackslash() {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        db::Query q(&MF->MyConnection1);
        q.SQL.Add("insert into nations (ID, Nation) values (30, :A1), (31, :A2)");
        // The C++ escape yields a single backslash in the stored name. LIKE treats a backslash as
        // its escape character by default, so the typed one has to be escaped to find row 30.
        q["A1"] = "يمني\\ن";
        q["A2"] = "يمني ن";
        q.ExecSQL();
        TNations w(MF->session);
        w.show();
        w.Edit2->setText(text);
        QCOMPARE(gridIds(w), ids);
    }

    void ctrlDeleteIsLoggedNotDeleted() {
        TNations w(MF->session);
        w.show();
        // Makes the first row current, so the key press has a row it could delete.
        w.DBGrid1->setCurrentIndex(w.Model->index(0, 0));
        QTest::keyClick(w.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(nations(), QString("1,2,12,20"));
        // The attempt is recorded under the session's operator number, 3.
        QCOMPARE(sql("select concat(opid, '|', Fn) from trace2"), QString("3|الجنسيات"));
    }
};

PMS_TEST_MAIN(NationsTest)
#include "nations_test.moc"
