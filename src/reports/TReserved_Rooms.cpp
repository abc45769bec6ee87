/*
 * Holds the global pointer to the reserved rooms window, null at first.
 */
#include "reports/TReserved_Rooms.h"

TReserved_Rooms* TReserved_Rooms_Window = nullptr;
