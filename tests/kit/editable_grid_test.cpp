/*
 * Runs EditableModel and EditableGrid against a real table, GridRows, and judges them by reading
 * that table back instead of trusting the model. An edit goes into the model or an open cell
 * editor, stays pending there, and is written when the row is left, commit() is called or the
 * window closes. Hooks set on the model receive the old row before a write or delete. The
 * connection and session in MF are shared by all tests, while the rows are put back before each
 * one. Message boxes and system dialogs are answered by recorders, so no test waits for a person.
 */
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "kit/EditableGrid.h"
#include "platform/Messages.h"
#include "platform/SystemDialogs.h"

// The editable grid on a small table of its own: edits written by the key
// when the row is left, read-only keys, bound values, Ctrl+Delete guarded or
// handed to the window; and the system-dialog seam answered like a box.
class EditableGridTest : public QObject {
    Q_OBJECT
    QString dbName;
    // Kept for the whole run: the tests reach the connection and session through MF, which is used
    // only once this object has been made.
    std::unique_ptr<TMF> mf;

    // Goes straight to the database, so an edit still pending in the grid does not show here.
    QVariantMap row(int id) {
        return readRow(MF->MyConnection1, "select * from GridRows where Id= :X1", {{"X1", id}});
    }
    // Gives the keys left as one ordered text such as "1,3", enough to tell which row was deleted.
    QString ids() {
        return db::Value(MF->MyConnection1, "select group_concat(Id order by Id) from GridRows")
            .AsString();
    }

    // The grid on GridRows: Id (key), Name and Price editable, Note read-only.
    struct Window {
        // Parent of the model and the grid, which are therefore deleted with it; the two pointers
        // below own nothing.
        QWidget w;
        EditableModel* model;
        EditableGrid* grid;
        Window() {
            model = new EditableModel(MF->MyConnection1, "GridRows", {"Id"}, &w);
            model->addColumn("الرقم", "Id");
            model->addColumn("الاسم", "Name");
            model->addColumn("السعر", "Price");
            model->addColumn("ملاحظة", "Note", 0, false);
            grid = new EditableGrid(MF->session, &w);
            grid->setEditableModel(model);
            model->load("select Id, Name, Price, Note from GridRows where Id >= :X1 order by Id",
                        {{"X1", 1}});
            // The title is part of what is tested: a guarded Ctrl+Delete records it in trace2.
            w.setWindowTitle("جدول التجربة");
            w.show();
            // Starts on the first row, so that moving to another row counts as leaving this one.
            grid->setCurrentIndex(model->index(0, 1));
        }
        // Edits through the model, with no cell editor open. A failed QVERIFY in a helper returns
        // only from the helper; the calling test is marked failed but runs on.
        void type(int r, int c, const QString& text) {
            QVERIFY(model->setData(model->index(r, c), text, Qt::EditRole));
        }
    };

  private slots:
    void initTestCase() {
        dbName = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, dbName);
        // Shows up again as the 3 in the trace2 entry that the guarded delete leaves.
        MF->session.operatorId = 3;
        MF->GenPCName = "DESK1";
        MF->MyConnection1.ExecSQL(
            "create table GridRows (Id int primary key, Name varchar(40), "
            "Price decimal(18,3) not null default 0, Note varchar(40))");
    }
    // QTest calls this before every test function and every data row, so each starts with the same
    // three rows. trace2 is emptied too, since tests read its whole content.
    void init() {
        MF->MyConnection1.ExecSQL("delete from GridRows");
        MF->MyConnection1.ExecSQL("delete from trace2");
        MF->MyConnection1.ExecSQL(
            "insert into GridRows values (1, 'Tea', 1.500, 'hot'), (2, 'Juice', 2.250, 'cold'), "
            "(3, 'Water', 0.500, NULL)");
    }

    // Amounts keep three decimals on screen, and the NULL note of row 3 shows as empty text.
    void showsRowsWithAmountsAsMoney() {
        Window t;
        QCOMPARE(t.model->rowCount(), 3);
        QCOMPARE(t.model->data(t.model->index(1, 2), Qt::DisplayRole).toString(), QString("2.250"));
        QCOMPARE(t.model->data(t.model->index(2, 3), Qt::DisplayRole).toString(), QString());
    }

    // Edits stay in the grid until the row is left; then only that row changes.
    void leavingTheRowWritesIt() {
        Window t;
        t.type(0, 1, "Green tea");
        t.type(0, 2, "1.75");
        // Both edits are already in the model, but the current row has not changed, so the table
        // must still hold the old values.
        compareRow(row(1), {{"Id", "1"}, {"Name", "Tea"}, {"Price", "1.500"}, {"Note", "hot"}});
        // Moving from row 0 to row 1 triggers the write; 1.75 comes back as 1.750 because the
        // column holds three decimals.
        t.grid->setCurrentIndex(t.model->index(1, 1));
        compareRow(row(1),
                   {{"Id", "1"}, {"Name", "Green tea"}, {"Price", "1.750"}, {"Note", "hot"}});
        compareRow(row(2), {{"Id", "2"}, {"Name", "Juice"}, {"Price", "2.250"}, {"Note", "cold"}});
        QVERIFY(!t.model->edited(0));
    }

    // The typed text goes as a bound value, quotes and all.
    void quotedTextIsStoredAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("quote") << "O'Brien's";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("arabic") << "شاي 'اخضر'";
    }
    void quotedTextIsStoredAsTyped() {
        QFETCH(QString, typed);
        Window t;
        // The edit is in row 1 while row 0 is still the current one, so commit() has to write the
        // edited row, not just the one under the cursor.
        t.type(1, 1, typed);
        t.grid->commit();
        compareRow(row(2), {{"Id", "2"}, {"Name", typed}, {"Price", "2.250"}, {"Note", "cold"}});
        compareRow(row(1), {{"Id", "1"}, {"Name", "Tea"}, {"Price", "1.500"}, {"Note", "hot"}});
    }

    // Keys and columns not marked editable refuse edits; a price that is no
    // number is refused and the row keeps its amount.
    void readOnlyColumnsAndBadAmountsAreRefused_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("editable");
        QTest::newRow("key") << 0 << "7" << false;
        QTest::newRow("read-only note") << 3 << "warm" << false;
        QTest::newRow("price not a number") << 2 << "abc" << true;
    }
    void readOnlyColumnsAndBadAmountsAreRefused() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, editable);
        Window t;
        // A refusal must also leave no pending edit, or the commit() below would write it.
        QVERIFY(!t.model->setData(t.model->index(0, column), typed, Qt::EditRole));
        QVERIFY(!t.model->edited(0));
        t.grid->commit();
        compareRow(row(1), {{"Id", "1"}, {"Name", "Tea"}, {"Price", "1.500"}, {"Note", "hot"}});
        // The refused price differs from the other two cases: its cell stays editable, only the
        // text "abc" was rejected.
        QCOMPARE(bool(t.model->flags(t.model->index(0, column)) & Qt::ItemIsEditable), editable);
    }

    // Closing the window writes the row being edited; a row left unchanged
    // writes nothing, so the before-write hook is not called for it.
    void closingWritesAndHookSeesOldValues() {
        Window t;
        QList<QVariantMap> before;
        t.model->beforeWrite = [&](const QVariantMap& old) { before << old; };
        // Leaving the unchanged row 0 must not call the hook; the single entry counted below comes
        // from row 2 alone.
        t.grid->setCurrentIndex(t.model->index(2, 1));  // row 0 unchanged
        t.type(2, 2, "0.6");
        t.w.close();
        QCOMPARE(before.size(), 1);
        QCOMPARE(before[0].value("Id").toLongLong(), 3);
        // The hook runs with the stored amount, 500 fils or 0.500, not with the 0.6 just typed.
        QCOMPARE(before[0].value("Price").value<Money>(), Money::fromFils(500));
        QVERIFY(before[0].value("Note").isNull());
        compareRow(row(3),
                   {{"Id", "3"}, {"Name", "Water"}, {"Price", "0.600"}, {"Note", QVariant()}});
    }

    // A dialog's pending edit goes with the dialog: written (the hook first)
    // when it closes by accept, reject or its close, a refused value told
    // then; dropped when the dialog is destroyed while open, with nothing
    // written and nothing told from its destructor.
    void dialogPendingEditGoesWithTheDialog_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        // Tells whether the text is still in the open cell editor or has already been handed to
        // the model.
        QTest::addColumn<bool>("inEditor");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("told");
        const QStringList none;
        const QStringList refused{"يجب ادخال المبلغ بصورة صحيحة"};
        auto add = [](const char* name, const char* how, const char* typed, bool inEditor,
                      const char* price, const QStringList& told) {
            QTest::newRow(name) << QString(how) << QString(typed) << inEditor << QString(price)
                                << told;
        };
        add("accept, typed", "accept", "0.6", false, "0.600", none);
        add("accept, in its editor", "accept", "0.6", true, "0.600", none);
        add("reject, typed", "reject", "0.6", false, "0.600", none);
        add("reject, in its editor", "reject", "0.6", true, "0.600", none);
        add("closed, in its editor", "close", "0.6", true, "0.600", none);
        // The editor's text is tried on closing and fails, so the user is told and 0.500 stays in
        // the table.
        add("closed, refused in its editor", "close", "abc", true, "0.500", refused);
        add("destroyed, typed", "destroy", "0.6", false, "0.500", none);
        add("destroyed, in its editor", "destroy", "0.6", true, "0.500", none);
        add("destroyed, refused in its editor", "destroy", "abc", true, "0.500", none);
    }
    void dialogPendingEditGoesWithTheDialog() {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(bool, inEditor);
        QFETCH(QString, price);
        QFETCH(QStringList, told);
        MessageRecorder boxes;
        // Created on the heap so that the test decides when it is destroyed, even while it is
        // still open.
        auto* dialog = new QDialog;
        auto* model = new EditableModel(MF->MyConnection1, "GridRows", {"Id"}, dialog);
        model->addColumn("الرقم", "Id");
        model->addColumn("الاسم", "Name");
        model->addColumn("السعر", "Price");
        auto* grid = new EditableGrid(MF->session, dialog);
        grid->setEditableModel(model);
        model->load("select Id, Name, Price, Note from GridRows order by Id");
        QStringList hooked;
        model->beforeWrite = [&](const QVariantMap& old) {
            hooked << old.value("Name").toString();
        };
        dialog->show();
        // Row 2, column 2 is the price of Water, the row with Id 3.
        const QModelIndex at = model->index(2, 2);
        grid->setFocus();
        grid->setCurrentIndex(at);
        // Here the model knows nothing of the new text yet; closing the dialog has to fetch it
        // from the editor first. In the other branch the model already holds it as a pending edit.
        if (inEditor) {
            grid->edit(at);
            auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(at));
            QVERIFY(editor);
            editor->setText(typed);
        } else {
            QVERIFY(model->setData(at, typed, Qt::EditRole));
        }
        // "destroy" matches none of these, so the delete below meets a dialog that is still open.
        if (how == "accept")
            dialog->accept();
        else if (how == "reject")
            dialog->reject();
        else if (how == "close")
            dialog->close();
        // Deleted before the checks, so anything written or told by the destructors would be
        // caught. The hook's list is still alive at this point.
        delete dialog;
        QCOMPARE(boxes.texts(), told);
        // The expected price decides it: anything but the original 0.500 means a write, and so one
        // hook call with the old row.
        const bool written = price != "0.500";
        QCOMPARE(hooked, written ? QStringList{"Water"} : QStringList{});
        compareRow(row(3),
                   {{"Id", "3"}, {"Name", "Water"}, {"Price", price}, {"Note", QVariant()}});
        compareRow(row(1), {{"Id", "1"}, {"Name", "Tea"}, {"Price", "1.500"}, {"Note", "hot"}});
    }

    // Without a handler of the window's own, the key deletes nothing and leaves one trace2 entry
    // with the operator and the window title.
    void ctrlDeleteIsGuardedByDefault() {
        Window t;
        QTest::keyClick(t.grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(ids(), QString("1,2,3"));
        QCOMPARE(t.model->rowCount(), 3);
        QCOMPARE(
            db::Value(MF->MyConnection1, "select concat(opid, '|', Fn) from trace2").AsString(),
            QString("3|جدول التجربة"));
    }

    // A window that deletes asks first; the hook sees the row before it goes.
    void windowOwnDeleteAfterItsQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("left");
        QTest::newRow("yes") << int(MsgResult::Yes) << "1,3";
        QTest::newRow("no") << int(MsgResult::No) << "1,2,3";
    }
    void windowOwnDeleteAfterItsQuestion() {
        QFETCH(int, answer);
        QFETCH(QString, left);
        MessageRecorder boxes;
        // The answer is set before the key is pressed, because the question is asked and answered
        // inside that key press.
        boxes.answer(MsgResult(answer));
        Window t;
        QStringList hooked;
        t.model->beforeDelete = [&](const QVariantMap& old) {
            hooked << old.value("Name").toString();
        };
        // Takes the place of the guard: the grid passes the row number and the window decides. The
        // test below also expects no trace2 entry, whichever answer is given.
        t.grid->setCtrlDelete([&](int r) {
            if (Messages::Confirm("حذف السطر؟")) t.model->deleteRow(r);
        });
        t.grid->setCurrentIndex(t.model->index(1, 1));
        QTest::keyClick(t.grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(boxes.texts(), QStringList{"حذف السطر؟"});
        QCOMPARE(ids(), left);
        // The hook belongs to the deletion, not to the question: after "no" it has not been
        // called.
        QCOMPARE(hooked, left == "1,3" ? QStringList{"Juice"} : QStringList{});
        QCOMPARE(db::Value(MF->MyConnection1, "select count(*) from trace2").AsInteger(), 0);
    }

    // Answers are used up in the order given: the file, the red colour, then the cancel. The
    // fourth call finds none left and returns an empty folder, yet it is recorded like the others,
    // hence four records.
    void dialogsAnsweredThroughTheSeam() {
        DialogRecorder dialogs;
        dialogs.answer(QString("/tmp/a.bmp"));
        dialogs.answer(QColor(Qt::red));
        dialogs.cancel();
        QCOMPARE(SystemDialogs::OpenFile(nullptr, "صورة", "*.bmp"), QString("/tmp/a.bmp"));
        QCOMPARE(SystemDialogs::Colour(nullptr, Qt::blue), QColor(Qt::red));
        // A cancelled colour dialog gives an invalid QColor, not the blue passed in as the
        // starting colour.
        QVERIFY(!SystemDialogs::Colour(nullptr, Qt::blue).isValid());
        QCOMPARE(SystemDialogs::Folder(nullptr, "مجلد"), QString());
        QCOMPARE(dialogs.records.size(), 4);
        QCOMPARE(dialogs.records[0].kind, SystemDialogs::Kind::OpenFile);
        QCOMPARE(dialogs.records[0].title, QString("صورة"));
        QCOMPARE(dialogs.records[3].kind, SystemDialogs::Kind::Folder);
    }
};

PMS_TEST_MAIN(EditableGridTest)
#include "editable_grid_test.moc"
