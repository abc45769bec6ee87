/*
 * Checks how Load_Rights turns one operator's row of rightsnew into enabled components and boolean
 * flags on the main form. The first test compares the RightsTargets and MainCommands tables with
 * each other. The others follow one order: grant everything to operator 3, change single columns
 * by SQL, call Load_Rights with the operator's name, then read the form's state.
 */
#include "core/Rights.h"
#include "CoreFixture.h"
#include "TestApp.h"
#include "core/MainCommands.h"

// Rights rows turned into enabled menu items, speed buttons and flags.
class RightsTest : public QObject {
    Q_OBJECT
    CoreFixture fx;

  private slots:
    // Qt Test runs init and cleanup around each test function and also around each data row, so fx
    // is opened and closed once per row.
    void init() { fx.open(); }
    void cleanup() { fx.close(); }

    // Every right of the command table is the column that enables that
    // component, and every component the rights enable exists.
    void commandTableAndRightsMapAgree() {
        // A multi-hash keeps a component listed under two columns as two values, so the comparison
        // with a one-element list fails on a duplicate as well as on a missing or different
        // column.
        QMultiHash<QString, int> columnsOf;
        for (const RightsTarget& t : RightsTargets()) columnsOf.insert(t.component, t.column);
        for (const MainCommand& c : MainCommands()) {
            const QString name = QString::fromLatin1(c.name);
            // A zero right marks a command that no column governs, so the rights map must not
            // mention it.
            if (c.right)
                QVERIFY2(columnsOf.values(name) == QList<int>{c.right}, c.name);
            else
                QVERIFY2(!columnsOf.contains(name), c.name);
        }
        for (const RightsTarget& t : RightsTargets())
            if (t.component != QLatin1String("MN28"))  // no such item on the window
                QVERIFY2(FindCommand(t.component.toLatin1().constData()), qPrintable(t.component));
    }

    void rowSetsComponents_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("components");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("A8 = 0: no sign-out, no end") << "A8"
                                                     << "0" << QStringList{"MN8", "MN9"} << false;
        QTest::newRow("NULL grants") << "A36"
                                     << "NULL" << QStringList{"MN36"} << true;
        QTest::newRow("A36 = 0") << "A36"
                                 << "0" << QStringList{"MN36"} << false;
        QTest::newRow("submenu") << "A43"
                                 << "0" << QStringList{"MN43"} << false;
        QTest::newRow("speed button") << "A73"
                                      << "0" << QStringList{"MN73"} << false;
        // Column and component numbers need not match: A94 governs MN92 while A93 governs MNN93,
        // so a component cannot be worked out from its column's number.
        QTest::newRow("A94 -> MN92") << "A94"
                                     << "0" << QStringList{"MN92"} << false;
        QTest::newRow("A95 -> MN93") << "A95"
                                     << "0" << QStringList{"MN93"} << false;
        QTest::newRow("A93 -> MNN93") << "A93"
                                      << "0" << QStringList{"MNN93"} << false;
        QTest::newRow("A100 -> N25") << "A100"
                                     << "0" << QStringList{"N25"} << false;
        QTest::newRow("A65 enables a design-disabled submenu")
            << "A65"
            << "1" << QStringList{"MN65"} << true;
    }
    void rowSetsComponents() {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QStringList, components);
        QFETCH(bool, enabled);
        fx.grantAll(3, QStringLiteral("سالم"));
        // The value is spliced in unquoted, so the text NULL becomes an SQL NULL; with A36 the
        // statement ends in "set A36=NULL".
        fx.sql(QStringLiteral("update rightsnew set %1=%2").arg(column, value));
        fx.mf->Load_Rights(QStringLiteral("سالم"));
        for (const QString& c : components) QCOMPARE(fx.mf->ComponentEnabled(c), enabled);
        // None of the data rows changes the column behind MN22, so it must stay enabled whichever
        // right was altered.
        QVERIFY(fx.mf->ComponentEnabled(QStringLiteral("MN22")));
    }

    void flags() {
        fx.grantAll(3, QStringLiteral("سالم"));
        // Covers the three kinds of value at once: 0 must give a false flag, while NULL and 1 must
        // both give true.
        fx.sql(QStringLiteral("update rightsnew set A92=0, A97=NULL, A99=1"));
        fx.mf->Load_Rights(QStringLiteral("سالم"));
        QVERIFY(!fx.mf->GenCanDeleteRate);
        QVERIFY(fx.mf->CanMakeDiscount);
        QVERIFY(fx.mf->GenF8);
    }

    void noRowDisablesAll() {
        fx.grantAll(3, QStringLiteral("سالم"));
        // Loading a fully granted operator first switches the rights on, so the false results
        // below must come from the second load and not from initial values.
        fx.mf->Load_Rights(QStringLiteral("سالم"));
        fx.mf->SetComponentEnabled(QStringLiteral("MN83"), true);
        fx.mf->Load_Rights(QStringLiteral("غريب"));
        for (const RightsTarget& t : RightsTargets()) {
            if (!FindCommand(t.component.toLatin1().constData())) continue;
            // These two stay enabled even for a name that has no row.
            const bool kept = t.component == "MN31" || t.component == "MN54";
            QCOMPARE(fx.mf->ComponentEnabled(t.component), kept);
        }
        QVERIFY(!fx.mf->ComponentEnabled(QStringLiteral("MN83")));
        QVERIFY(!fx.mf->CanMakeDiscount);  // no right passes to the next operator
        QVERIFY(!fx.mf->GenCanDeleteRate);
        QVERIFY(!fx.mf->GenF8);
        // Items no right touches keep their state.
        QVERIFY(fx.mf->ComponentEnabled(QStringLiteral("k1")));
        QVERIFY(fx.mf->ComponentEnabled(QStringLiteral("btn3")));
        QVERIFY(!fx.mf->ComponentEnabled(QStringLiteral("Blocked1")));
    }

    void speedButtonRunsItsCommandWhenTheItemIsDisabled() {
        FakeWindows windows({"TRecepitForm", "TEmpty_Rooms"});
        fx.grantAll(3, QStringLiteral("سالم"));
        // A22 disables the menu item MN22 and A43 the submenu MN43, while A73 stays granted and
        // keeps the speed button MN73 clickable.
        fx.sql(QStringLiteral("update rightsnew set A22=0, A43=0"));
        fx.mf->session.operatorName = QStringLiteral("سالم");
        fx.mf->Load_Rights(QStringLiteral("سالم"));
        QVERIFY(!fx.mf->Item(QStringLiteral("MN22"))->isEnabled());
        fx.mf->Item(QStringLiteral("MN22"))->trigger();  // disabled: nothing
        fx.mf->Button(QStringLiteral("MN73"))->click();
        QCOMPARE(windows.opened, QStringList{"TRecepitForm"});
        // An item of a disabled submenu does nothing, even when it is enabled.
        fx.mf->RunCommand(QStringLiteral("N78"));
        // The list accumulates, so the same single entry shows that N78 opened nothing.
        QCOMPARE(windows.opened, QStringList{"TRecepitForm"});
    }
};

PMS_TEST_MAIN(RightsTest)
#include "rights_test.moc"
