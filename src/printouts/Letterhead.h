#pragma once
// The letterhead of the invoices, English and Arabic alike: the hotel's
// Arabic name and address at the right, its English name and address at the
// left, the logo between them. A long name or address wraps within its side
// and what is below it moves down; a number in the Arabic lines (the
// telephone) prints in its own order.
#include "kit/Session.h"
#include "platform/Report.h"

void HotelLetterhead(Report::Band& band, double width, const PrintingTexts& printing);

// `text` with each number (digits and the hyphens, slashes and dots between
// them) kept left to right inside right-to-left text.
QString KeepNumbersInOrder(const QString& text);
