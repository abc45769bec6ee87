#pragma once
// What the guest searches by one key share: any part of the name
// (TName_Rep2), passport in house and departed (TSearch_Passport),
// nationality (TNation_rep), and the in-house or departed guests who entered
// in a period (TSearch_Date).
#include "reports/ReportWindow.h"

namespace GuestSearches {

// A guest search's configuration: a double click opens the guest's card.
ReportConfig Config(const char* name, const char* caption, ReportConfig::Order order,
                    ReportConfig::Print print);

}  // namespace GuestSearches
