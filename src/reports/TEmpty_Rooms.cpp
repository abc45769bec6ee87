/*
 * Defines the global pointer to the ready rooms window, initially null.
 */
#include "reports/TEmpty_Rooms.h"

TEmpty_Rooms* TEmpty_Rooms_Window = nullptr;
