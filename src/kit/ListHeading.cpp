#include "printouts/ListHeading.h"

#include "core/TMF.h"

void ListHeading(Report::Band& band, const QString& hotelName, const QString& title, double width) {
    using Align = Report::Align;
    band.Text(0, 0, width, 9, hotelName).Bold().Size(15).Aligned(Align::Center);
    band.Text(0, 10, width, 8, title).Bold().Size(13).Aligned(Align::Center);
}

void ListDate(Report::Band& band, const QString& date, double dateWidth) {
    band.Text(170, 20, 20, 6, QStringLiteral("التاريخ")).Bold();
    band.Text(170 - dateWidth, 20, dateWidth, 6, date);
}

void HotelLetterhead(Report::Band& band, double width, bool arabicRight) {
    using Align = Report::Align;
    constexpr double logo = 24;
    const double side = (width - logo) / 2 - 2;
    const double arabic = arabicRight ? width - side : 0;
    const double english = arabicRight ? 0 : width - side;
    band.Text(arabic, 0, side, 7, MF->PrnHotelName).Bold();
    band.Text(arabic, 7, side, 12, MF->PrnHotelASub).Size(9).Wrap();
    band.Image((width - logo) / 2, 0, logo, 18, MF->PrnHotellogo);
    band.Text(english, 0, side, 7, MF->PrnHotelEName).Bold().LeftToRight().Aligned(Align::Left);
    band.Text(english, 7, side, 12, MF->PrnHotelESub)
        .Size(9)
        .Wrap()
        .LeftToRight()
        .Aligned(Align::Left);
}
