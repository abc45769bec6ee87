/*
 * Checks how amounts given as text are turned into Arabic words, comparing exact strings, spaces
 * included. The expected texts are put together from digit-indexed word tables and a few fixed
 * endings. One data table feeds a single test that passes each amount both to the converter with
 * fixed currencies and to the one that takes the caller's currency words. Smaller tests then call
 * the part converters directly and try a text that is no number.
 */
#include <QTest>

#include "core/AmountInWords.h"
#include "platform/Database.h"

namespace {
// The word tables, indexed by digit: units, teens (index 1 is 11), tens, hundreds.
const QStringList U = {"",     "واحد", "اثنان", "ثلاثة",  "اربعة",
                       "خمسة", "ستة",  "سبعة",  "ثمانية", "تسعة"};
const QStringList E = {"",         "احدى عشر", "اثنى عشر", "ثلاثة عشر",  "اربعة عشر",
                       "خمسة عشر", "ستة عشر",  "سبعة عشر", "ثمانية عشر", "تسعة عشر"};
const QStringList T = {"",      "عشرة", "عشرون", "ثلاثون", "اربعون",
                       "خمسون", "ستون", "سبعون", "ثمانون", "تسعون"};
const QStringList H = {"",        "مائة",   "مائتان",  "ثلاثمائة", "اربعمائة",
                       "خمسمائة", "ستمائة", "سبعمائة", "ثمانمائة", "تسعمائة"};
const QString And = " و ";
// The closing words are spelled as one word after dinars and as two after dirhams; the comparison
// is exact, so the two constants cannot share an ending.
const QString Dinars = " دينار لاغير";
const QString DinarsAnd = " دينار و ";
const QString Dirhams = " درهم لا غير";
const QString Limit = "لا يمكن تفقيط اكثر من 7 ارقام صحيحة";
}  // namespace

// Amounts in words, checked against texts composed from the word tables.
class AmountInWordsTest : public QObject {
    Q_OBJECT

  private slots:
    void amounts_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");      // with the fixed currencies
        QTest::addColumn<QString>("moneyWord");  // with the caller's "دينار" and "درهم"
        // Without a fraction the caller's-currency text is the bare number, with neither currency
        // nor closing words.
        auto whole = [](const char* amount, const QString& w) {
            QTest::newRow(amount) << amount << w + Dinars << w;
        };
        // With no whole part both converters give the same text, and dinars are not mentioned.
        auto fils = [](const char* amount, const QString& w) {
            QTest::newRow(amount) << amount << w + Dirhams << w + Dirhams;
        };
        // The fraction is read as thousandths: 0.5 is 500 dirhams, 0.05 is 50 and 0.005 is 5.
        fils("0.5", H[5]);
        fils("0.250", H[2] + And + T[5]);
        fils("0.05", T[5]);
        fils("0.005", U[5]);
        whole("1", U[1]);
        whole("2", U[2]);
        whole("3", U[3]);
        whole("10", "عشرة");
        whole("11", E[1]);
        whole("12", E[2]);
        whole("20", T[2]);
        whole("45", U[5] + And + T[4]);
        whole("100", H[1]);
        whole("101", H[1] + And + U[1]);
        whole("110", H[1] + And + "عشرة");
        whole("1000", " الف ");
        // The thousand word brings its own trailing space and the joiner adds another, so two
        // spaces stand before the "و".
        whole("1005", " الف  و " + U[5]);
        whole("2000", " الفان ");
        whole("2500", " الفان  و " + H[5]);
        whole("3000", U[3] + " آلاف ");
        whole("3012", U[3] + " آلاف " + And + E[2]);
        whole("10000", "عشرةآلاف");
        whole("10500", "عشرةآلاف و " + H[5]);
        // With no millions, the "و" after " الف " is attached to the next word; behind millions,
        // as in 1234567 below, the full spaced joiner is used.
        whole("12345", E[2] + " الف " + "و" + H[3] + And + U[5] + And + T[4]);
        whole("40000", T[4] + " الف ");
        whole("100000", H[1] + " الف ");
        whole("250001", H[2] + And + T[5] + " الف " + "و" + U[1]);
        whole("1000000", " مليون ");
        whole("2000000", " مليونان ");
        whole("1000020", " مليون  و " + T[2]);
        whole("2500000", " مليونان  و " + H[5] + " الف ");
        whole("3000000", U[3] + " ملايين ");
        whole("3000005", U[3] + " ملايين " + And + U[5]);
        whole("4007000", U[4] + " ملايين " + And + U[7] + " الف ");
        const QString w1234567 = " مليون  و " + H[2] + And + U[4] + And + T[3] + " الف " + And +
                                 H[5] + And + U[7] + And + T[6];
        const QString w891 = H[8] + And + U[1] + And + T[9];
        QTest::newRow("1234567.891") << "1234567.891" << w1234567 + DinarsAnd + w891 + Dirhams
                                     << w1234567 + " دينار" + And + w891 + Dirhams;
        QTest::newRow("25.500") << "25.500" << U[5] + And + T[2] + DinarsAnd + H[5] + Dirhams
                                << U[5] + And + T[2] + " دينار" + And + H[5] + Dirhams;
        // A fraction of zeros counts as none, so -5.000 ends like a whole amount.
        QTest::newRow("-5") << "-5.000"
                            << "ناقص " + U[5] + Dinars << "ناقص " + U[5];
        QTest::newRow("-0.5") << "-0.500"
                              << "ناقص " + H[5] + Dirhams << "ناقص " + H[5] + Dirhams;
        // Half a dirham rounds up: 0.0005 becomes 0.001.
        QTest::newRow("rounded to the dirham") << "0.0005" << U[1] + Dirhams << U[1] + Dirhams;
        const QString w999 = H[9] + And + U[9] + And + T[9];
        const QString w9999999 = U[9] + " ملايين " + And + w999 + " الف " + And + w999;
        QTest::newRow("largest") << "9999999.999" << w9999999 + DinarsAnd + w999 + Dirhams
                                 << w9999999 + " دينار" + And + w999 + Dirhams;
        // Zero gives an empty text without a currency, the same as empty input.
        QTest::newRow("0") << "0.000"
                           << ""
                           << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // Too many whole digits give the limit message as the returned text, not an exception; the
        // minus sign is not counted.
        QTest::newRow("eight digits") << "12345678.000" << Limit << Limit;
        QTest::newRow("eight digits, negative") << "-12345678" << Limit << Limit;
        // Rounding comes before the digit check: 9999999.9996 becomes 10000000.000, which has
        // eight whole digits, while 9999999.999 still passes.
        QTest::newRow("rounds up to eight digits") << "9999999.9996" << Limit << Limit;
        // This value is beyond a signed 64-bit integer, yet must still end in the limit message.
        QTest::newRow("twenty digits") << "12345678901234567890" << Limit << Limit;
    }
    void amounts() {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QFETCH(QString, moneyWord);
        QCOMPARE(Amount_In_Words(amount), words);
        QCOMPARE(Convert_Number_To_Money_Word(amount, "دينار", "درهم"), moneyWord);
    }

    void callersCurrencyWords() {
        // The fraction stays in thousandths whatever the currency is called, so .250 reads as 250
        // cents.
        QCOMPARE(Convert_Number_To_Money_Word("2.250", "dollar", "cent"),
                 U[2] + " dollar" + And + H[2] + And + T[5] + " cent لا غير");
        QCOMPARE(Convert_Number_To_Money_Word("0.001", "dollar", "cent"), U[1] + " cent لا غير");
    }

    // Leading zeros add no word and no joiner: "099" starts directly with the nine.
    void partsWithLeadingZeros() {
        QCOMPARE(Two_Digits_To_Words("05"), U[5]);
        QCOMPARE(Two_Digits_To_Words("7"), U[7]);
        QCOMPARE(Three_Digits_To_Words("005"), U[5]);
        QCOMPARE(Three_Digits_To_Words("010"), QString("عشرة"));
        QCOMPARE(Three_Digits_To_Words("099"), U[9] + And + T[9]);
        QCOMPARE(Three_Digits_To_Words("900"), H[9]);
        QCOMPARE(Number_To_Words("19"), E[9]);
    }

    void textThatIsNoNumber() { QVERIFY_THROWS_EXCEPTION(db::Error, Amount_In_Words("12a")); }
};

// The class is declared in a .cpp, so its moc output is included after it.
QTEST_GUILESS_MAIN(AmountInWordsTest)
#include "amount_in_words_test.moc"
