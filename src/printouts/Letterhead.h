#pragma once
// The letterhead of the invoices: the hotel's Arabic name and address on
// one side, its English name and address on the other, the logo between
// them; `arabicRight` puts the Arabic side at the right. A long address
// wraps onto a second line.
#include "platform/Report.h"

void HotelLetterhead(Report::Band& band, double width, bool arabicRight = true);
