/*
 * Defines the global pointer to the maintenance rooms window, initially null.
 */
#include "reports/TMaintenance_Rooms.h"

TMaintenance_Rooms* TMaintenance_Rooms_Window = nullptr;
