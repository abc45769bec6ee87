/*
 * Reads a date out of the characters typed so far and says why it is refused. Only the raw text is
 * stored, and each question parses it again from the start, so taking back a character needs no
 * undoing of parts.
 */
#include "kit/DateTyping.h"

namespace Kit {

DateYears BusinessYears(const QDate& today) {
    return {1990, today.year() + 5};
}

DateYears BirthYears(const QDate& today) {
    return {1900, today.year()};
}

// An invalid date also gives an empty answer, so callers must test validity themselves.
QString YearRefusal(const QDate& date, DateYears years) {
    if (!date.isValid() || (date.year() >= years.first && date.year() <= years.last)) return {};
    return QStringLiteral("السنة %1 غير مقبولة في هذا التاريخ: يقبل من سنة %2 الى سنة %3")
        .arg(date.year())
        .arg(years.first)
        .arg(years.last);
}

void DateTyping::Add(QChar c) {
    typed_ += c;
}

void DateTyping::Erase() {
    typed_.chop(1);
}

// In "7122026" the 7 ends the day by itself, 1 and 2 make month 12, and the year is 2026.
DateTyping::Read DateTyping::read() const {
    Read r;
    int at = 0;            // the part being typed
    int digits = 0;        // its digits so far
    bool endedBy = false;  // the last digit ended its part by itself
    for (const QChar c : typed_) {
        if (!c.isDigit()) {
            // a separator: the next part, unless the digit before moved on
            if (!endedBy) {
                // A separator is wrong after the year has begun or where no digit came before it.
                // One typed after a part that ended by itself is passed over, so "7/1/2026" works,
                // but "7//" is wrong.
                if (at == 2 || digits == 0) r.wrong = true;
                ++at;
                digits = 0;
            }
            endedBy = false;
            continue;
        }
        endedBy = false;
        const int d = c.digitValue();
        if (at == 2 && digits == 4) r.wrong = true;
        // Stopping here also keeps the index inside parts, since a separator in the year moves it
        // to 3.
        if (r.wrong) break;
        r.parts[at] = digits == 0 ? d : r.parts[at] * 10 + d;
        ++digits;
        if (at == 2) {
            r.yearDigits = digits;
        } else if (digits == 2 || (digits == 1 && d >= (at == 0 ? 4 : 2))) {
            ++at;
            digits = 0;
            endedBy = true;
        }
    }
    return r;
}

bool DateTyping::Complete() const {
    const Read r = read();
    // Wrong text counts as complete too, so the box can refuse it without waiting for a full year.
    return r.wrong || r.yearDigits == 4;
}

QDate DateTyping::Date() const {
    const Read r = read();
    if (r.wrong || r.yearDigits != 4) return {};
    const QDate d(r.parts[2], r.parts[1], r.parts[0]);
    return YearRefusal(d, years_).isEmpty() ? d : QDate();
}

QString DateTyping::Refusal() const {
    const Read r = read();
    if (r.wrong || r.yearDigits != 4)
        return QStringLiteral("يجب ادخال التاريخ كاملا بصورة صحيحة (يوم/شهر/سنة)، مثل 07/01/2026");
    const QDate d(r.parts[2], r.parts[1], r.parts[0]);
    // This must come before YearRefusal, which lets an invalid date pass: 31/02/2026 is refused
    // here.
    if (!d.isValid())
        return QStringLiteral("التاريخ %1/%2/%3 غير موجود في التقويم")
            .arg(r.parts[0], 2, 10, QLatin1Char('0'))
            .arg(r.parts[1], 2, 10, QLatin1Char('0'))
            .arg(r.parts[2]);
    return YearRefusal(d, years_);
}

}  // namespace Kit
