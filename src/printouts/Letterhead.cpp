#include "printouts/Letterhead.h"

#include <QRegularExpression>

QString KeepNumbersInOrder(const QString& text) {
    // A number with its separators ("021-3334455", "+218-21-3334455") is a
    // left-to-right run of its own (LRI ... PDI): inside Arabic text the
    // hyphen would otherwise split it and its parts would read right to left.
    static const QRegularExpression number(QStringLiteral("(\\+?\\d+(?:[-/.]\\d+)*)"));
    QString out = text;
    out.replace(number, QStringLiteral("\u2066\\1\u2069"));
    return out;
}

void HotelLetterhead(Report::Band& band, double width, const PrintingTexts& printing) {
    using Align = Report::Align;
    constexpr double logo = 24;
    const double side = (width - logo) / 2 - 2;
    const double arabic = width - side;
    const double english = 0;
    band.Text(arabic, 0, side, 7, KeepNumbersInOrder(printing.hotelName)).Bold().Grow();
    band.Text(arabic, 7, side, 12, KeepNumbersInOrder(printing.hotelASub)).Size(9).Grow();
    band.Image((width - logo) / 2, 0, logo, 18, printing.logo);
    band.Text(english, 0, side, 7, printing.hotelEName)
        .Bold()
        .LeftToRight()
        .Aligned(Align::Left)
        .Grow();
    band.Text(english, 7, side, 12, printing.hotelESub)
        .Size(9)
        .Grow()
        .LeftToRight()
        .Aligned(Align::Left);
}
