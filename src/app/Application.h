#pragma once
// The application object as the program runs it. main() and the window
// tests make it through this one function, so that no window is tried in a
// world the program never has.
#include <QString>

#include "platform/AppErrors.h"

namespace Application {

// Names the application, lays it out right to left and gives Qt's own
// dialogs, buttons and menus their Arabic texts; Enter moves the
// focus on and Shift+F10 or the Menu key open a context menu (Forms); wires every window the main
// window's commands open. Exceptions out of event handlers reach the standard error box through
// PmsApplication itself.
void Prepare(PmsApplication& app);

// A text of Qt's own in Arabic as the program shows it: without a mnemonic
// on an Arabic letter ("ا&حفظ" is "احفظ"), which would shape that letter
// apart from its word; "&&" and a mnemonic on any other letter are kept.
QString WithoutArabicMnemonics(const QString& text);

// Registers every window the main window can open (WindowWiring.cpp).
void WireWindows();

}  // namespace Application
