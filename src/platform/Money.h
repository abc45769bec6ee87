#pragma once
// Money of the hotel: dinars with three decimals, held as whole thousandths
// (fils) so that posting, transferring and totalling never drift.
#include <QString>
#include <QVariant>
#include <cstdint>

class Money {
  public:
    constexpr Money() = default;
    static constexpr Money fromFils(std::int64_t fils) { return Money(fils); }
    // Rounds half away from zero to three decimals (12.3456 -> 12.346).
    static Money fromDouble(double value);
    // Parses "12.3456", "-1,234.5", "" (zero); returns zero and sets *ok=false on junk.
    static Money parse(const QString& text, bool* ok = nullptr);

    constexpr std::int64_t fils() const { return fils_; }
    double toDouble() const { return double(fils_) / 1000.0; }
    // "#0.000": plain, three decimals ("-12.346").
    QString toString() const;
    // "###,###,##0.000": thousands separated, three decimals.
    QString toGroupedString() const;
    // Exact SQL numeric literal, e.g. "12.346".
    QString toSql() const { return toString(); }

    constexpr bool isZero() const { return fils_ == 0; }
    constexpr Money operator+(Money o) const { return Money(fils_ + o.fils_); }
    constexpr Money operator-(Money o) const { return Money(fils_ - o.fils_); }
    constexpr Money operator-() const { return Money(-fils_); }
    Money& operator+=(Money o) {
        fils_ += o.fils_;
        return *this;
    }
    Money& operator-=(Money o) {
        fils_ -= o.fils_;
        return *this;
    }
    // Multiplies by a rate (percentages, surcharges) and rounds to the fils.
    Money times(double factor) const { return fromDouble(toDouble() * factor); }
    constexpr auto operator<=>(const Money&) const = default;

  private:
    constexpr explicit Money(std::int64_t fils) : fils_(fils) {}
    std::int64_t fils_ = 0;
};

Q_DECLARE_METATYPE(Money)
