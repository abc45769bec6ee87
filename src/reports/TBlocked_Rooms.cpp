/*
 * Defines the global pointer to the blocked rooms window, initially null.
 */
#include "reports/TBlocked_Rooms.h"

TBlocked_Rooms* TBlocked_Rooms_Window = nullptr;
