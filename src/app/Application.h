#pragma once
// The application object as the program runs it. main() and the window
// tests make it through this one function, so that no window is tried in a
// world the program never has.
#include "platform/AppErrors.h"

namespace Application {

// Names the application, lays it out right to left and gives Qt's own
// dialogs, buttons and menus their Arabic texts; Enter moves the
// focus on and Shift+F10 or the Menu key open a context menu (Forms); wires every window the main
// window's commands open. Exceptions out of event handlers reach the standard error box through
// PmsApplication itself.
void Prepare(PmsApplication& app);

// Registers every window the main window can open (WindowWiring.cpp).
void WireWindows();

}  // namespace Application
