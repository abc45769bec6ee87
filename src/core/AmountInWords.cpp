/*
 * Turns an amount text into Arabic words. Split() cuts the text into sign, integer digits and
 * fraction digits, AmountWords() handles empty, oversized and negative input, and the public
 * functions supply the currency wording as a callable. Digits become words in layers:
 * Number_To_Words() splits off millions and thousands, and passes groups of up to three digits
 * down to the table lookups. The digit functions work on strings and do not validate them; text
 * that is not a number is rejected earlier, in Split(), with a db::Error.
 */
#include "core/AmountInWords.h"

#include <QLineEdit>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/Database.h"

namespace {

// Word tables indexed by the digit (index 0 is never asked for).
const QStringList& Units() {
    static const QStringList t = {QString(),
                                  QStringLiteral("واحد"),
                                  QStringLiteral("اثنان"),
                                  QStringLiteral("ثلاثة"),
                                  QStringLiteral("اربعة"),
                                  QStringLiteral("خمسة"),
                                  QStringLiteral("ستة"),
                                  QStringLiteral("سبعة"),
                                  QStringLiteral("ثمانية"),
                                  QStringLiteral("تسعة")};
    return t;
}

// 11 to 19, indexed by the units digit.
const QStringList& Teens() {
    static const QStringList t = {QString(),
                                  QStringLiteral("احدى عشر"),
                                  QStringLiteral("اثنى عشر"),
                                  QStringLiteral("ثلاثة عشر"),
                                  QStringLiteral("اربعة عشر"),
                                  QStringLiteral("خمسة عشر"),
                                  QStringLiteral("ستة عشر"),
                                  QStringLiteral("سبعة عشر"),
                                  QStringLiteral("ثمانية عشر"),
                                  QStringLiteral("تسعة عشر")};
    return t;
}

// Indexed by the tens digit, so 40 is entry 4; 11 to 19 come from Teens() instead.
const QStringList& Tens() {
    static const QStringList t = {QString(),
                                  QStringLiteral("عشرة"),
                                  QStringLiteral("عشرون"),
                                  QStringLiteral("ثلاثون"),
                                  QStringLiteral("اربعون"),
                                  QStringLiteral("خمسون"),
                                  QStringLiteral("ستون"),
                                  QStringLiteral("سبعون"),
                                  QStringLiteral("ثمانون"),
                                  QStringLiteral("تسعون")};
    return t;
}

const QStringList& Hundreds() {
    static const QStringList t = {QString(),
                                  QStringLiteral("مائة"),
                                  QStringLiteral("مائتان"),
                                  QStringLiteral("ثلاثمائة"),
                                  QStringLiteral("اربعمائة"),
                                  QStringLiteral("خمسمائة"),
                                  QStringLiteral("ستمائة"),
                                  QStringLiteral("سبعمائة"),
                                  QStringLiteral("ثمانمائة"),
                                  QStringLiteral("تسعمائة")};
    return t;
}

// The index must lie inside the string. A character that is no digit gives -1, which value() in
// U() and H() turns into an empty word.
int Digit(const QString& s, int i) {
    return s.at(i).digitValue();
}
QString U(int d) {
    return Units().value(d);
}
QString H(int d) {
    return Hundreds().value(d);
}

// The joining pieces carry their own spaces, so callers add none. The plural of thousand follows 3
// to 9, the singular follows 11 and above; 10 has its own text in Number_To_Words().
const QString And = QStringLiteral(" و ");
const QString Thousand = QStringLiteral(" الف ");
const QString Thousands = QStringLiteral(" آلاف ");
const QString Millions = QStringLiteral(" ملايين ");

// The integer and dirham digits of an amount text, "" for an empty text.
struct Amount {
    bool negative = false;
    QString whole;  // plain digits
    QString fils;   // plain digits, no leading zeros
};

Amount Split(const QString& text) {
    bool ok = false;
    const Money m = Money::parse(text, &ok);
    if (!ok) {
        // A number too long for a Money: only its many integer digits matter.
        bool number = false;
        const double x = text.trimmed().toDouble(&number);
        // 1e7 is the smallest value with eight integer digits, so a number this large ends in
        // AmountWords() as the limit text instead of an error. The fraction is dropped because it
        // is no longer needed.
        if (number && std::abs(x) >= 1e7)
            return Amount{x < 0, QString::number(std::abs(x), 'f', 0), QString()};
        throw db::Error(0, QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
    Amount a;
    // The sign is taken off before formatting; a minus left in the text would count as one of the
    // seven digits and be read as a digit.
    a.negative = m.fils() < 0;
    const QString formatted = Format_Money(a.negative ? -m : m).trimmed();
    const int dot = formatted.indexOf(QLatin1Char('.'));
    a.whole = formatted.left(dot);
    // Going through int strips leading zeros, which Number_To_Words() does not accept: "050"
    // becomes "50", and "000" becomes "0", the value AmountWords() tests for.
    a.fils = QString::number(formatted.mid(dot + 1).toInt());
    return a;
}

// Composes the words of an amount with the given pieces.
template <class Compose>
QString AmountWords(const QString& text, Compose compose) {
    if (text.trimmed().isEmpty()) return QString();
    const Amount a = Split(text);
    // 9999999 is the largest integer part that is written out. The limit text is returned in place
    // of the words, not thrown.
    if (a.whole.size() > 7) return Amount_Words_Limit_Text();
    const QString words =
        compose(a.whole != QStringLiteral("0"), a.fils != QStringLiteral("0"), a.whole, a.fils);
    if (words.isEmpty()) return words;
    return a.negative ? QStringLiteral("ناقص ") + words : words;
}

}  // namespace

QString Amount_Words_Limit_Text() {
    return QStringLiteral("لا يمكن تفقيط اكثر من 7 ارقام صحيحة");
}

// Units are spoken before tens: "25" gives five, "and", twenty. "15" takes entry 5 of Teens(),
// "07" gives just seven, and "0" or "00" gives an empty string.
QString Two_Digits_To_Words(const QString& s) {
    if (s.size() == 1) return U(Digit(s, 0));
    const int tens = Digit(s, 0);
    const int units = Digit(s, 1);
    if (tens == 0) return U(units);
    if (tens == 1 && units == 0) return QStringLiteral("عشرة");
    if (tens == 1) return Teens().value(units);
    if (units == 0) return Tens().value(tens);
    return U(units) + And + Tens().value(tens);
}

// "305" gives three hundred, "and", then "05" as five; "040" skips the hundreds and gives forty.
// "000" reaches the empty entry of the hundreds table, so callers must test for a zero group
// before joining it with "and".
QString Three_Digits_To_Words(const QString& s) {
    if (s.size() < 3) return Two_Digits_To_Words(s);
    const int a = Digit(s, 0), b = Digit(s, 1), c = Digit(s, 2);
    if (b == 0 && c == 0) return H(a);
    if (a == 0 && b == 0) return U(c);
    if (a == 0) return Two_Digits_To_Words(s.mid(1));
    return H(a) + And + Two_Digits_To_Words(s.mid(1));
}

// Needs at least one digit, since the first is read before the length is checked, and no leading
// zero, since the length alone picks the branch. In each branch the round numbers are tested
// first, so that no "and" is left hanging before an empty group.
QString Number_To_Words(const QString& s) {
    const auto zeros = [&](int from, int count) {
        return s.mid(from, count) == QString(count, QLatin1Char('0'));
    };
    const int first = Digit(s, 0);
    switch (s.size()) {
        case 1:
        case 2:
        case 3:
            return Three_Digits_To_Words(s);
        case 4: {
            const QString rest = Three_Digits_To_Words(s.mid(1));
            if (s == QStringLiteral("1000")) return Thousand;
            if (first == 1) return QStringLiteral(" الف  و ") + rest;
            if (s == QStringLiteral("2000")) return QStringLiteral(" الفان ");
            if (first == 2) return QStringLiteral(" الفان  و ") + rest;
            // 3000 ends here as three thousands; 3250 goes on to add "and" and the words of 250.
            // One and two thousand have their own forms above.
            if (zeros(1, 3)) return U(first) + Thousands;
            return U(first) + Thousands + And + rest;
        }
        case 5: {
            const QString rest = Three_Digits_To_Words(s.mid(2));
            if (s == QStringLiteral("10000")) return QStringLiteral("عشرةآلاف");
            if (s.left(2) == QStringLiteral("10")) return QStringLiteral("عشرةآلاف و ") + rest;
            // 25000 gives twenty-five and the singular thousand; 25040 also adds "and" and forty,
            // from the group "040".
            if (zeros(2, 3)) return Two_Digits_To_Words(s.left(2)) + Thousand;
            return Two_Digits_To_Words(s.left(2)) + Thousand + QStringLiteral("و") + rest;
        }
        case 6: {
            const QString head = Three_Digits_To_Words(s.left(3));
            if (zeros(3, 3)) return head + Thousand;
            // 250040 is read as "250" and "040": two hundred and fifty, thousand, "and", forty.
            return head + Thousand + QStringLiteral("و") + Three_Digits_To_Words(s.mid(3));
        }
        case 7: {
            // The digits split as 1, 3 and 3: 3250040 gives 3, "250" and "040". The middle group
            // takes the word thousand, so an all-zero one must be skipped together with that word:
            // 1000250 is a million and 250.
            const QString mid = Three_Digits_To_Words(s.mid(1, 3));
            const QString last = Three_Digits_To_Words(s.mid(4));
            const QString one = QStringLiteral(" مليون  و ");
            const QString two = QStringLiteral(" مليونان  و ");
            if (s == QStringLiteral("1000000")) return QStringLiteral(" مليون ");
            if (s == QStringLiteral("2000000")) return QStringLiteral(" مليونان ");
            if (first == 1 && zeros(1, 3)) return one + last;
            if (first == 2 && zeros(1, 3)) return two + last;
            if (first == 1 && zeros(4, 3)) return one + mid + Thousand;
            if (first == 1) return one + mid + Thousand + And + last;
            if (first == 2 && zeros(4, 3)) return two + mid + Thousand;
            if (first == 2) return two + mid + Thousand + And + last;
            // Must stand before the next two tests: 3000000 satisfies both of them as well, and
            // would get a thousand with no number before it.
            if (zeros(1, 6)) return U(first) + Millions;
            if (zeros(4, 3)) return U(first) + Millions + And + mid + Thousand;
            if (zeros(1, 3)) return U(first) + Millions + And + last;
            return U(first) + Millions + And + mid + Thousand + And + last;
        }
        // AmountWords() stops longer numbers earlier; this branch serves direct callers.
        default:
            return Amount_Words_Limit_Text();
    }
}

QString Amount_In_Words(const QString& amount) {
    return AmountWords(amount,
                       [](bool hasWhole, bool hasFils, const QString& whole, const QString& fils) {
                           // Zero gives an empty text, not a word for zero. Otherwise only the
                           // parts present are named: 0.250 gives dirhams alone, 12.000 dinars
                           // alone, and 12.050 gives 12 dinars and 50 dirhams.
                           if (!hasWhole && !hasFils) return QString();
                           if (!hasWhole)
                               return Number_To_Words(fils) + QStringLiteral(" درهم لا غير");
                           if (!hasFils)
                               return Number_To_Words(whole) + QStringLiteral(" دينار لاغير");
                           return Number_To_Words(whole) + QStringLiteral(" دينار و ") +
                                  Number_To_Words(fils) + QStringLiteral(" درهم لا غير");
                       });
}

QString Convert_Number_To_Money_Word(const QString& amount, const QString& mainCurrency,
                                     const QString& subCurrency) {
    // The callable captures the currency names by reference, which holds because AmountWords()
    // runs it before returning.
    return AmountWords(
        amount, [&](bool hasWhole, bool hasFils, const QString& whole, const QString& fils) {
            const QString sub = QStringLiteral(" ") + subCurrency + QStringLiteral(" لا غير");
            if (!hasWhole && !hasFils) return QString();
            if (!hasWhole) return Number_To_Words(fils) + sub;
            // A whole amount leaves out both currency names and the closing words, so 12.000 gives
            // just twelve.
            if (!hasFils) return Number_To_Words(whole);
            return Number_To_Words(whole) + QStringLiteral(" ") + mainCurrency +
                   QStringLiteral(" و ") + Number_To_Words(fils) + sub;
        });
}

QLineEdit* NewAmountWordsField(QWidget* parent, const char* name) {
    QLineEdit* e = Kit::NewEdit(parent, name);
    e->setReadOnly(true);
    // The minimum width is the widest of three six-digit samples, measured in the font the field
    // has now. A font set later does not widen it, and amounts of seven integer digits are not
    // measured.
    int words = 0;
    for (const char* amount : {"777777.777", "378378.378", "999999.999"})
        words = std::max(words, e->fontMetrics().horizontalAdvance(
                                    Amount_In_Words(QString::fromLatin1(amount))));
    // the frame, the text margins and the cursor's room around the text
    e->setMinimumWidth(words + 16);
    return e;
}
