/*
 * Defines the global pointer to this room list window, null at first.
 */
#include "reports/TNot_Ready_Rooms.h"

TNot_Ready_Rooms* TNot_Ready_Rooms_Window = nullptr;
