/*
 * Draws the shared list heading at fixed places in a band.
 */
#include "kit/ListHeading.h"

void ListHeading(Report::Band& band, const QString& hotelName, const QString& title, double width) {
    using Align = Report::Align;
    band.Text(0, 0, width, 9, hotelName).Bold().Size(15).Aligned(Align::Center);
    band.Text(0, 10, width, 8, title).Bold().Size(13).Aligned(Align::Center);
}

void ListDate(Report::Band& band, const QString& date, double dateWidth) {
    band.Text(170, 20, 20, 6, QStringLiteral("التاريخ")).Bold();
    // With a width of 30 the box runs from 140 to 170, where the label begins.
    band.Text(170 - dateWidth, 20, dateWidth, 6, date);
}
