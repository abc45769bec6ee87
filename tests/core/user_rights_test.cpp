/*
 * Each test starts from the three operators made in init, two with a rights row and one without,
 * and works the window by calling its handlers directly. A typical path is FormActivate, a choice
 * in CBOX, BitBtn2Click to show the stored rights, then BitBtn1Click to save the boxes. Results
 * are read from the boxes, the recorded messages and the rightsnew rows fetched by SQL.
 */
#include <QCheckBox>
#include <QComboBox>

#include "CoreFixture.h"
#include "RowCheck.h"
#include "TestApp.h"
#include "core/TUser_Rights.h"

// The rights window: one box per rightsnew column, shown and saved.
class UserRightsTest : public QObject {
    Q_OBJECT
    CoreFixture fx;

    // Boxes are read by column number but reported by object name, so a box tied to the wrong
    // column shows up. The names come in column order, and expected lists must follow it.
    QStringList ticked(const TUser_Rights& w) const {
        QStringList names;
        for (int n = 1; n <= 100; ++n)
            if (w.Box[n]->isChecked()) names << w.Box[n]->objectName();
        return names;
    }
    // Lists all 100 columns, not just the granted ones, so a save that changes another column
    // fails the comparison: {93} gives A93 "1" and the other 99 "0".
    QVariantMap rightsRow(const QString& name, int id, QList<int> granted) {
        QVariantMap r{{"uname", name}, {"UID", QString::number(id)}};
        for (int n = 1; n <= 100; ++n)
            r.insert(QStringLiteral("A%1").arg(n), granted.contains(n) ? "1" : "0");
        return r;
    }
    // A name the list lacks gives index -1, which leaves no operator chosen.
    void choose(TUser_Rights& w, const QString& name) {
        w.FormActivate();
        w.CBOX->setCurrentIndex(w.CBOX->findText(name));
    }

  private slots:
    void init() {
        fx.open();
        fx.addOperator(3, QStringLiteral("سالم"), 3, QStringLiteral("1"));
        fx.addRights(3, QStringLiteral("سالم"));
        fx.addOperator(4, QStringLiteral("علي"), 3, QStringLiteral("1"));
        fx.addRights(4, QStringLiteral("علي"));
        // Gets no addRights, so rightsnew holds two rows for three operators.
        fx.addOperator(5, QStringLiteral("بلا صف"), 3, QStringLiteral("1"));
    }
    void cleanup() { fx.close(); }

    // A column, its box, and back: show ticks only that box, save writes only
    // that column; the other operator's row stays as it was.
    void columnToBoxAndBack_data() {
        // The cases sit where box names stop following column numbers: A92 is CB92, A93 is EE1,
        // A98 is EE6, and A99 goes back to CB93.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("box");
        QTest::newRow("A1") << 1 << "CB1";
        QTest::newRow("A92") << 92 << "CB92";
        QTest::newRow("A93") << 93 << "EE1";
        QTest::newRow("A98") << 98 << "EE6";
        QTest::newRow("A99") << 99 << "CB93";
        QTest::newRow("A100") << 100 << "chkforbiddenSrvs";
    }
    void columnToBoxAndBack() {
        QFETCH(int, column);
        QFETCH(QString, box);
        fx.sql(QStringLiteral("update rightsnew set A%1=1 where UID=3").arg(column));
        MessageRecorder msgs;
        TUser_Rights w(fx.mf->session, fx.mf.get());
        choose(w, QStringLiteral("سالم"));
        w.BitBtn2Click();
        QCOMPARE(ticked(w), QStringList{box});

        // The column is set back to 0 after being shown, so the 1 read below can only come from
        // the save.
        fx.sql(QStringLiteral("update rightsnew set A%1=0 where UID=3").arg(column));
        w.BitBtn1Click();
        QCOMPARE(msgs.texts(), QStringList{"تم تحديد الصلاحيات بصورة صحيحة"});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Confirmation);
        compareRow(readRow(fx.mf->MyConnection1, "select * from rightsnew where UID=3"),
                   rightsRow(QStringLiteral("سالم"), 3, {column}));
        compareRow(readRow(fx.mf->MyConnection1, "select * from rightsnew where UID=4"),
                   rightsRow(QStringLiteral("علي"), 4, {}));
        // After a save: every box clear, no operator chosen.
        QCOMPARE(ticked(w), QStringList());
        QCOMPARE(w.CBOX->currentIndex(), -1);
    }

    // Show: 0 clears, anything else or NULL ticks; no row ticks every box.
    void showReadsValues() {
        fx.sql(QStringLiteral("update rightsnew set A5=NULL, A83=7 where UID=3"));
        TUser_Rights w(fx.mf->session, fx.mf.get());
        choose(w, QStringLiteral("سالم"));
        w.BitBtn2Click();
        QCOMPARE(ticked(w), QStringList({"CB5", "CB83"}));
        choose(w, QStringLiteral("بلا صف"));
        w.BitBtn2Click();
        QCOMPARE(ticked(w).size(), 100);
    }

    // No operator chosen: show and save do nothing.
    void noOperatorDoesNothing() {
        MessageRecorder msgs;
        TUser_Rights w(fx.mf->session, fx.mf.get());
        w.FormActivate();
        // Ticked by hand as a marker: a show would change the boxes, and a save would clear them
        // or store A7.
        w.Box[7]->setChecked(true);
        w.BitBtn2Click();
        w.BitBtn1Click();
        QCOMPARE(msgs.texts(), QStringList());
        QCOMPARE(ticked(w), QStringList{"CB7"});
        QCOMPARE(fx.sql("select count(*) from rightsnew where A7<>0"), QByteArray("0"));
    }

    // An operator without a rights row: nothing is written, and he is told.
    void operatorWithoutRowIsTold() {
        MessageRecorder msgs;
        TUser_Rights w(fx.mf->session, fx.mf.get());
        choose(w, QStringLiteral("بلا صف"));
        w.N1Click();
        w.BitBtn1Click();
        QCOMPARE(msgs.records.size(), 1);
        QCOMPARE(msgs.records.first().icon, MsgIcon::Error);
        QCOMPARE(fx.count("rightsnew"), 2);
        // A failed save keeps the ticks, unlike a successful one, which clears them.
        QCOMPARE(ticked(w).size(), 100);
    }

    // Saving an unchanged row still succeeds (no rows affected is no failure).
    void unchangedRowSaves() {
        MessageRecorder msgs;
        TUser_Rights w(fx.mf->session, fx.mf.get());
        choose(w, QStringLiteral("علي"));
        // Loads the stored values first, so the save writes back the same ones.
        w.BitBtn2Click();
        w.BitBtn1Click();
        QCOMPARE(msgs.texts(), QStringList{"تم تحديد الصلاحيات بصورة صحيحة"});
    }

    void tickAllAndClearAll() {
        TUser_Rights w(fx.mf->session, fx.mf.get());
        w.N1Click();
        QCOMPARE(ticked(w).size(), 100);
        QVERIFY(w.box("chkforbiddenSrvs")->isChecked());
        w.N2Click();
        QCOMPARE(ticked(w), QStringList());
    }
};

PMS_TEST_MAIN(UserRightsTest)
#include "user_rights_test.moc"
