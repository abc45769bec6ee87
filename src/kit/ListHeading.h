#pragma once
// The heading the hotel's printed lists share: the hotel's name over the
// list's title, centred, and the printing date on the line below them.
#include "platform/Report.h"

// The hotel's name (large) over `title`, centred across `width` mm.
void ListHeading(Report::Band& band, const QString& hotelName, const QString& title,
                 double width = 190);
// "التاريخ" at the right end of the line under the title, `date` to its left
// in a box `dateWidth` mm wide.
void ListDate(Report::Band& band, const QString& date, double dateWidth = 30);
