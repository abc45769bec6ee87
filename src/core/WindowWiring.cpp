// The windows that the main window's commands open, by class name. Each
// window's own work adds its line here.
#include "core/TTemp_LogOff.h"
#include "core/WindowRegistry.h"
#include "reception/TApplicationForm.h"

void WireWindows() {
    using WindowRegistry::OpenerFor;
    using WindowRegistry::Register;
    Register(QStringLiteral("TTemp_LogOff"), OpenerFor(Temp_LogOff));
    Register(QStringLiteral("TApplicationForm"), OpenerFor(ApplicationForm));
}
