#pragma once
// The application object as the program runs it. main() and the window
// tests make it through this one function, so that no window is tried in a
// world the program never has.
#include "platform/AppErrors.h"

namespace Application {

// Names the application and lays it out right to left; Enter moves the
// focus on (Forms). Exceptions out of event handlers reach the standard
// error box through PmsApplication itself.
void Prepare(PmsApplication& app);

}  // namespace Application
