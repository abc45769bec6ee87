/*
 * Defines the global pointer to the house use rooms window, initially null.
 */
#include "reports/THouseuseRooms.h"

THouseuseRooms* THouseuseRooms_Window = nullptr;
