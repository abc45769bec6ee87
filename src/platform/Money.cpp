/*
 * Turns doubles and typed text into whole fils and prints them back, rounding halves away from
 * zero. parse works on the digits and never goes through a double; both printers split the
 * magnitude and add the sign separately.
 */
#include "platform/Money.h"

#include <cmath>

Money Money::fromDouble(double value) {
    // Round through a decimal rendering first so that 12.3455 stored as
    // 12.345499999 still rounds the way the amount was typed.
    const double scaled = value * 1000.0;
    // A scaled 12345.4999999999 becomes 12345.5 here, and llround then gives 12346 fils.
    const double nearest = std::round(scaled * 1e6) / 1e6;
    return Money(static_cast<std::int64_t>(std::llround(nearest)));
}

Money Money::parse(const QString& text, bool* ok) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (ok) *ok = true;
    if (t.isEmpty()) return Money();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1);
    }
    const int dot = t.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.isEmpty() && frac.isEmpty()) {  // a sign or a point alone
        if (ok) *ok = false;
        return Money();
    }
    if (whole.isEmpty()) whole = QStringLiteral("0");
    auto allDigits = [](const QString& s) {
        // isDigit also accepts the digits of other scripts; the bound keeps to 0-9.
        for (QChar c : s)
            if (!c.isDigit() || c.unicode() > '9') return false;
        return true;
    };
    // Fifteen digits times 1000 fit in 64 bits, sixteen may not. A second point ends up in frac
    // and fails here.
    if (!allDigits(whole) || !allDigits(frac) || whole.size() > 15) {
        if (ok) *ok = false;
        return Money();
    }
    std::int64_t fils = whole.toLongLong() * 1000;
    const QString first3 = (frac + QStringLiteral("000")).left(3);
    fils += first3.toLongLong();
    // 12.3456 gives 12000 + 345, and the 6 adds 1: 12346.
    if (frac.size() > 3 && frac.at(3).unicode() >= '5') fils += 1;  // half away from zero
    return Money(negative ? -fils : fils);
}

QString Money::toString() const {
    // -500 fils has a whole part of 0, which cannot carry the minus of "-0.500".
    const std::int64_t a = fils_ < 0 ? -fils_ : fils_;
    return QStringLiteral("%1%2.%3")
        .arg(fils_ < 0 ? QStringLiteral("-") : QString())
        .arg(a / 1000)
        .arg(a % 1000, 3, 10, QLatin1Char('0'));
}

QString Money::toGroupedString() const {
    const std::int64_t a = fils_ < 0 ? -fils_ : fils_;
    QString whole = QString::number(a / 1000);
    // Going from the right keeps the remaining positions valid: 1234567, 1234,567, 1,234,567.
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char(','));
    return QStringLiteral("%1%2.%3")
        .arg(fils_ < 0 ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(a % 1000, 3, 10, QLatin1Char('0'));
}
