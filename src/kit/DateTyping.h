#pragma once
// A date as the desk types it into a date box: whole, from its day,
// wherever the box's cursor was. The day and the month take one or two
// digits and the year four; a separator ("/", "-", ".") ends a day or a
// month, and a day begun with 4 to 9 or a month begun with 2 to 9 ends by
// itself (it can take no second digit), so "7/1/2026", "07012026" and
// "7122026" are dates. A date is refused when it is not whole, is no day
// of the calendar, or its year is outside the years its box takes.
#include <QDate>
#include <QString>

namespace Kit {

// The years a date box takes, both ends included.
struct DateYears {
    int first = 0;
    int last = 0;
};
// The hotel's business (stays, bookings, lists, the folio's periods): from
// 1990 to five years after `today`, bookings being taken a few years ahead.
DateYears BusinessYears(const QDate& today);
// A guest's birth: from 1900 to `today`'s year.
DateYears BirthYears(const QDate& today);

// Why `date` is no date of `years` (in Arabic); empty when it is one.
QString YearRefusal(const QDate& date, DateYears years);

class DateTyping {
  public:
    explicit DateTyping(DateYears years) : years_(years) {}

    // One typed character, a digit or a separator.
    void Add(QChar c);
    // The last typed character taken back (Backspace).
    void Erase();
    void Clear() { typed_.clear(); }
    bool Empty() const { return typed_.isEmpty(); }
    // The date is read now: its year has four digits, or what was typed can
    // be no date.
    bool Complete() const;
    // The typed date, or (an invalid date) why it is refused.
    QDate Date() const;
    QString Refusal() const;

  private:
    struct Read {
        int parts[3] = {-1, -1, -1};  // day, month, year; -1 none typed
        int yearDigits = 0;
        bool wrong = false;  // a separator where none fits
    };
    Read read() const;

    DateYears years_;
    QString typed_;
};

}  // namespace Kit
