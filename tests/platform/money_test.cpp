/*
 * Pins down the arithmetic of amounts by comparing exact text or whole fils, never a double within
 * a tolerance. Each amount is a count of thousandths, so rounding happens where a double or a rate
 * comes in, while adding and subtracting stay exact.
 */
#include <QTest>

#include "platform/Money.h"

// Amounts held as whole thousandths: rounding, parsing, rates and totals.
class MoneyTest : public QObject {
    Q_OBJECT

  private slots:
    void fromDoubleRoundsToThreeDecimals_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.3456") << 12.3456 << "12.346";
        QTest::newRow("half up") << 12.3455 << "12.346";
        QTest::newRow("below half") << 12.3454 << "12.345";
        QTest::newRow("negative half away from zero") << -12.3455 << "-12.346";
        // 1.0005 has no exact double, yet the result must be the one expected of the decimal as
        // written.
        QTest::newRow("1.0005") << 1.0005 << "1.001";
        QTest::newRow("zero") << 0.0 << "0.000";
    }
    void fromDoubleRoundsToThreeDecimals() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Money::fromDouble(value).toString(), text);
    }

    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("fils");
        QTest::newRow("plain") << "350.000" << true << qint64(350000);
        QTest::newRow("more decimals") << "12.3456" << true << qint64(12346);
        QTest::newRow("grouped") << "-1,234.5" << true << qint64(-1234500);
        // Empty text is a valid zero, whereas a point or sign without a digit is refused; both
        // give 0 fils, so only the flag tells them apart.
        QTest::newRow("empty") << "" << true << qint64(0);
        QTest::newRow("junk") << "12a" << false << qint64(0);
        QTest::newRow("point alone") << "." << false << qint64(0);
        QTest::newRow("sign alone") << "-" << false << qint64(0);
        QTest::newRow("no whole part") << ".5" << true << qint64(500);
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, fils);
        // Starts as the opposite of the expected flag, so a parse that never sets it fails.
        bool parsed = !ok;
        QCOMPARE(Money::parse(text, &parsed).fils(), fils);
        QCOMPARE(parsed, ok);
    }

    void surchargeAtARate() {
        const Money amount = Money::fromFils(40000);
        QCOMPARE((amount + amount.times(0.25)).toString(), QString("50.000"));
        // A quarter of 3 fils is 0.75, rounded to 1, and 3 + 1 gives 0.004; cutting off the
        // fraction would leave 0.003.
        QCOMPARE((Money::fromFils(3) + Money::fromFils(3).times(0.25)).toString(),
                 QString("0.004"));
    }

    void totalsDoNotDrift() {
        Money total;
        double drifting = 0;
        for (int i = 0; i < 10000; ++i) {
            // Each 0.1 becomes exactly 100 fils, so 10000 of them make 1000000 fils.
            total += Money::fromDouble(0.1);
            drifting += 0.1;
        }
        QCOMPARE(total.toString(), QString("1000.000"));
        QVERIFY(drifting != 1000.0);  // what a double total would have done
        // Transferring back and forth leaves the amount unchanged.
        Money balance = Money::parse("1234.567");
        // 33.333 converts to the same 33333 fils both times, so each round cancels out.
        for (int i = 0; i < 1000; ++i)
            balance = balance - Money::fromDouble(33.333) + Money::fromDouble(33.333);
        QCOMPARE(balance.toString(), QString("1234.567"));
    }

    void groupedText() {
        QCOMPARE(Money::fromFils(-1234567891).toGroupedString(), QString("-1,234,567.891"));
        // Amounts below one still show a leading zero and all three decimals.
        QCOMPARE(Money::fromFils(5).toGroupedString(), QString("0.005"));
    }
};

// Needs no window system, since only Money is exercised.
QTEST_GUILESS_MAIN(MoneyTest)
#include "money_test.moc"
