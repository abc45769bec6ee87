#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "DemoDesk.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/QueryModel.h"
#include "reception/TBFPrice.h"
#include "reception/TExchange_Rate.h"

// The exchange-rate and breakfast-price windows on the demo hotel (dollar
// 4.8500, euro 5.2500, breakfast 15.000).
class RatesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;

    QStringList rows(const QString& sql) { return TestDb::rows(*desk.check, sql); }
    QStringList gridTexts(SearchWindow& w) {
        QStringList texts;
        for (int r = 0; r < w.Model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < w.Model->columnCount(); ++c) cells << w.Model->text(r, c);
            texts << cells.join("|");
        }
        return texts;
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }
    void init() { desk.open(); }

    void pickedEuroTakesItsNewRateAlone() {
        MessageRecorder msgs;
        TExchange_Rate w(MF->session);
        w.show();
        QCOMPARE(gridTexts(w), QStringList({"دولار امريكي|4.8500", "يورو|5.2500"}));
        w.GridDblClick(1);
        QCOMPARE(w.E1->text() + "|" + w.E2->text() + "|" + w.Edit1->text(), QString("2|5.25|يورو"));
        w.E2->setText("3.25");
        w.B2Click();
        QCOMPARE(msgs.texts(), QStringList{"تمت عملية التعديل"});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Confirmation);
        QCOMPARE(rows("SELECT * FROM xchange ORDER BY ID"),
                 QStringList({"1|دولار امريكي|4.8500", "2|يورو|3.2500"}));
        QCOMPARE(w.E1->text() + w.E2->text() + w.Edit1->text(), QString());
        QCOMPARE(gridTexts(w), QStringList({"دولار امريكي|4.8500", "يورو|3.2500"}));
    }

    void rateOfFourDecimalsKeepsThem() {
        TExchange_Rate w(MF->session);
        w.show();
        w.GridDblClick(0);
        w.E2->setText("4.8725");
        MessageRecorder msgs;
        w.B2Click();
        QCOMPARE(rows("SELECT * FROM xchange ORDER BY ID"),
                 QStringList({"1|دولار امريكي|4.8725", "2|يورو|5.2500"}));
    }

    void changeBeforeAPickIsRefused() {
        MessageRecorder msgs;
        TExchange_Rate w(MF->session);
        w.show();
        w.E2->setText("3.25");
        w.B2Click();
        QCOMPARE(msgs.texts(), QStringList{"يجب تحديد العملة اولاً"});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Error);
        QCOMPARE(rows("SELECT * FROM xchange ORDER BY ID"),
                 QStringList({"1|دولار امريكي|4.8500", "2|يورو|5.2500"}));
    }

    void rateFieldsTakeDigitsAndOnePoint_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("rate") << "3.25"
                              << "3.25";
        QTest::newRow("letters and a second point") << "3a.2.5"
                                                    << "3.25";
        QTest::newRow("minus") << "-7"
                               << "7";
    }
    void rateFieldsTakeDigitsAndOnePoint() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TExchange_Rate x(MF->session);
        TBFPrice b(MF->session);
        for (QLineEdit* e : {x.E2, b.Edit1}) {
            QTest::keyClicks(e, typed);
            QCOMPARE(e->text(), kept);
        }
    }

    // Each press runs its own statement only: a change is silent and not
    // shown until "عرض".
    void breakfastChangeShowChange() {
        MessageRecorder msgs;
        TBFPrice w(MF->session);
        w.show();
        QCOMPARE(w.Model->rowCount(), 0);
        w.Edit1->setText("12.5");
        w.B2Click();
        QCOMPARE(rows("SELECT BFPrice FROM info"), QStringList{"12.500"});
        QCOMPARE(w.Model->rowCount(), 0);
        w.B1Click();
        QCOMPARE(gridTexts(w), QStringList{"12.500"});
        w.Edit1->setText("7");
        w.B2Click();
        QCOMPARE(rows("SELECT BFPrice FROM info"), QStringList{"7.000"});
        QCOMPARE(gridTexts(w), QStringList{"12.500"});
        w.B1Click();
        QCOMPARE(gridTexts(w), QStringList{"7.000"});
        QVERIFY(msgs.records.isEmpty());
        QCOMPARE(w.Model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("السعر للشخص الواحد "));
    }

    void breakfastWithoutAPriceIsRefused_data() {
        QTest::addColumn<QString>("price");
        QTest::newRow("empty") << "";
        QTest::newRow("a point alone") << ".";
    }
    void breakfastWithoutAPriceIsRefused() {
        QFETCH(QString, price);
        MessageRecorder msgs;
        TBFPrice w(MF->session);
        w.show();
        w.Edit1->setText(price);
        w.B2Click();
        QCOMPARE(msgs.texts(), QStringList{"يجب تحديد سعر وجبة الافطار بصورة صحيحة"});
        QCOMPARE(msgs.records.first().icon, MsgIcon::Error);
        QCOMPARE(rows("SELECT BFPrice FROM info"), QStringList{"15.000"});
    }
};

PMS_TEST_MAIN(RatesTest)
#include "rates_test.moc"
