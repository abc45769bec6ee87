#include "printouts/Letterhead.h"

#include "core/TMF.h"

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
