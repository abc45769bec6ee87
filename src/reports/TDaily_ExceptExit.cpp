/*
 * Defines the global pointer to the expected departures window, initially null.
 */
#include "reports/TDaily_ExceptExit.h"

TDaily_ExceptExit* Daily_ExceptExit = nullptr;
