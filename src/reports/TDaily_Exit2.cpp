/*
 * Defines the global pointer to the one-day departures window, initially null.
 */
#include "reports/TDaily_Exit2.h"

TDaily_Exit2* Daily_Exit2 = nullptr;
