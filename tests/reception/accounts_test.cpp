/*
 * Drives the main-accounts window through its fields, button handlers and grid model, then reads
 * the accno table over a second connection, so a check there sees what really reached the
 * database. Before each test, init loads a fresh demo database and signs MF in on it. The one TMF
 * is made earlier, in initTestCase, because that sign-in is written through MF. The message
 * recorder is made before the window, so it is in place when a handler speaks.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "DemoDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "reception/TAdd_AccNo.h"

// The main-accounts window on the demo accounts (1 room rent, 2 restaurant,
// ...): adding with the taken number, the nature kept for the next add,
// in-place edits written when the row is left, deleting an unused account.
class AccountsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;

    QStringList rows(const QString& sql) { return TestDb::rows(*desk.check, sql); }
    // Finds the grid row by the account number in column 0 and gives -1 when no row has it. The
    // add test needs a result of 0 or more, and the delete test reads a negative one as the
    // account being gone.
    int rowOf(TAdd_AccNo& w, int number) {
        for (int r = 0; r < w.Model->rowCount(); ++r)
            if (w.Accounts->value(r, 0) == QString::number(number)) return r;
        return -1;
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }
    void init() { desk.open(); }

    // The English name and nature stay for the next account; the nature
    // starts at "مدين" each time the window is shown.
    void addsAccountsKeepingNameAndNature() {
        MessageRecorder msgs;
        TAdd_AccNo w(MF->session);
        w.show();
        QCOMPARE(w.cbb1->currentText(), QString("مدين"));
        w.E1->setText("60");
        w.E2->setText("المغسلة");
        w.edt1->setText("Laundry");
        w.cbb1->setCurrentIndex(1);
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList{"تم اضافةالحساب بنجاح"});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Confirmation);
        // The two cleared fields are joined before the first bar, so an expected text that begins
        // with a bar proves that both are empty.
        QCOMPARE(w.E1->text() + w.E2->text() + "|" + w.edt1->text() + "|" + w.cbb1->currentText(),
                 QString("|Laundry|دائن"));
        // Just the number and the Arabic name are typed here; Laundry and AccType 1 in row 61 must
        // come from the values kept after row 60.
        w.E1->setText("61");
        w.E2->setText("الكي");
        w.B1Click();
        compareRow(
            readRow(*desk.check, "SELECT * FROM accno WHERE AccNo=60"),
            {{"AccNo", "60"}, {"AccName", "المغسلة"}, {"AccEName", "Laundry"}, {"AccType", "1"}});
        compareRow(
            readRow(*desk.check, "SELECT * FROM accno WHERE AccNo=61"),
            {{"AccNo", "61"}, {"AccName", "الكي"}, {"AccEName", "Laundry"}, {"AccType", "1"}});
        QVERIFY(rowOf(w, 61) >= 0);
        // The same window object is shown again, so the nature has to be reset on showing and not
        // just on construction.
        w.hide();
        w.show();
        QCOMPARE(w.cbb1->currentText(), QString("مدين"));
        QCOMPARE(rows("SELECT count(*) FROM traceop"), QStringList{"0"});
    }

    void takenNumberIsRefused() {
        const QStringList before = rows("SELECT * FROM accno ORDER BY AccNo");
        MessageRecorder msgs;
        TAdd_AccNo w(MF->session);
        w.show();
        w.E1->setText("2");
        w.E2->setText("جديد");
        w.B1Click();
        QCOMPARE(msgs.texts(), QStringList{"يوجد حساب سابق بنفس الرقم"});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Error);
        QCOMPARE(rows("SELECT * FROM accno ORDER BY AccNo"), before);
        // Called without the window, the add must throw on a number that is not numeric and leave
        // the table as it was.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 AddMainAccount(MF->MyConnection1, "x", "جديد", "", 0));
        QCOMPARE(rows("SELECT * FROM accno ORDER BY AccNo"), before);
    }

    // Names and nature are written when the row is left; the number cannot
    // be edited; "تعديل" only says so.
    void inPlaceEditsAreWrittenWhenTheRowIsLeft() {
        const QString before = rows("SELECT * FROM accno WHERE AccNo=3").value(0);
        MessageRecorder msgs;
        TAdd_AccNo w(MF->session);
        w.show();
        const int r = rowOf(w, 3);
        // The edited row has to be current first, since moving away from it is what writes the
        // edits further down.
        w.DBGrid1->setCurrentIndex(w.Model->index(r, 1));
        QVERIFY(!(w.Model->flags(w.Model->index(r, 0)) & Qt::ItemIsEditable));
        QVERIFY(!w.Model->setData(w.Model->index(r, 0), "33", Qt::EditRole));
        QVERIFY(w.Model->setData(w.Model->index(r, 1), "العصائر", Qt::EditRole));
        QVERIFY(w.Model->setData(w.Model->index(r, 2), "Juices", Qt::EditRole));
        QVERIFY(w.Model->setData(w.Model->index(r, 3), "1", Qt::EditRole));
        // Not written yet, the edit is what the cell and its editor show;
        // other roles of the cell stay the grid's.
        const QModelIndex name = w.Model->index(r, 1);
        QCOMPARE(w.Model->data(name, Qt::DisplayRole).toString(), QString("العصائر"));
        QCOMPARE(w.Model->data(name, Qt::EditRole).toString(), QString("العصائر"));
        QCOMPARE(w.Model->data(name, Qt::ToolTipRole),
                 w.Model->QueryModel::data(name, Qt::ToolTipRole));
        // The button reports success, yet the stored row must still equal the copy taken before
        // the edits.
        w.B2Click();
        QCOMPARE(msgs.texts(), QStringList{"تمت عملية التعديل"});
        QCOMPARE(rows("SELECT * FROM accno WHERE AccNo=3").value(0), before);
        w.DBGrid1->setCurrentIndex(w.Model->index(r + 1, 1));
        compareRow(
            readRow(*desk.check, "SELECT * FROM accno WHERE AccNo=3"),
            {{"AccNo", "3"}, {"AccName", "العصائر"}, {"AccEName", "Juices"}, {"AccType", "1"}});
        QCOMPARE(w.Accounts->value(r, 1), QString("العصائر"));
    }

    // The delete refusal speaks before the question; an unused account goes
    // after Yes.
    void deleteRefusedWhileAFolioLineUsesTheCode_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("deleted");
        const QString refused = "توجد حركة سابقة على الحساب ، لا يمكن حذفه";
        const QString ask = "هل انت متأكد من إجراء عملية الحذف";
        // The first column names the table that gets a folio line, and empty means no line. Both
        // refused cases answer Yes, so the account survives because of the refusal and not because
        // of the answer.
        QTest::newRow("open line") << "newdaily" << true << QStringList{refused} << false;
        QTest::newRow("archived line") << "transnewdaily" << true << QStringList{refused} << false;
        QTest::newRow("unused, yes") << "" << true << QStringList{ask} << true;
        QTest::newRow("unused, no") << "" << false << QStringList{ask} << false;
    }
    void deleteRefusedWhileAFolioLineUsesTheCode() {
        QFETCH(QString, line);
        QFETCH(bool, yes);
        QFETCH(QStringList, messages);
        QFETCH(bool, deleted);
        // The line's ServCode 4 is the account the test tries to delete, which is what ties the
        // two together.
        if (!line.isEmpty())
            desk.check->ExecSQL("INSERT INTO " + line +
                                " (PF, Room, ServCode) VALUES (1, '101', 4)");
        MessageRecorder msgs;
        msgs.answer(yes ? MsgResult::Yes : MsgResult::No);
        TAdd_AccNo w(MF->session);
        w.show();
        w.DBGrid1->setCurrentIndex(w.Model->index(rowOf(w, 4), 0));
        w.B3Click();
        QCOMPARE(msgs.texts(), messages);
        QCOMPARE(msgs.records.first().icon, line.isEmpty() ? MsgIcon::Warning : MsgIcon::Error);
        QCOMPARE(rows("SELECT count(*) FROM accno WHERE AccNo=4"),
                 QStringList{deleted ? "0" : "1"});
        // The grid must agree with the table: account 4 is missing from it exactly when the delete
        // went through.
        QCOMPARE(rowOf(w, 4) < 0, deleted);
    }
};

PMS_TEST_MAIN(AccountsTest)
#include "accounts_test.moc"
