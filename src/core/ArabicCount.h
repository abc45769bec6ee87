#pragma once
// A number of things in an Arabic sentence, the noun agreeing with the
// number: one and two in words (جدول واحد، جدولان), 3 to 10 with the plural
// (3 جداول), 11 to 99 with the singular taking its accusative (11 جدولاً),
// and a hundred, a thousand and 101, 102 with the singular (100 جدول), as
// the last two digits decide for any larger number (103 جداول، 111 جدولاً).
#include <QLocale>
#include <QString>

namespace ArabicCount {

// The forms of a noun as the sentence takes it (its case is the caller's:
// "جلستين" after a preposition).
struct Noun {
    QString one;     // the thing and "one": جدول واحد
    QString two;     // the dual: جدولان
    QString plural;  // after 3 to 10: جداول
    QString many;    // after 11 to 99: جدولاً
    QString single;  // after 100, 101, 102: جدول
};

// The tables of a database, as the subject of a sentence.
inline Noun Tables() {
    return {QStringLiteral("جدول واحد"), QStringLiteral("جدولان"), QStringLiteral("جداول"),
            QStringLiteral("جدولاً"), QStringLiteral("جدول")};
}

// `n` of `noun`, the number in digits.
inline QString Of(qint64 n, const Noun& noun) {
    if (n == 1) return noun.one;
    if (n == 2) return noun.two;
    const qint64 last = n % 100;
    const QString& form = last >= 3 && last <= 10 ? noun.plural
                          : last >= 11            ? noun.many
                                                  : noun.single;
    return QLocale::c().toString(n) + QLatin1Char(' ') + form;
}

}  // namespace ArabicCount
