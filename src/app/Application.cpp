#include "app/Application.h"

#include "platform/Forms.h"

namespace Application {

void Prepare(PmsApplication& app) {
    app.setApplicationName(QStringLiteral("quorvintale PMS"));
    app.setLayoutDirection(Qt::RightToLeft);
    Forms::installEnterMovesFocus(app);
    Forms::installMenuKeys(app);
    static bool wired = false;
    if (!wired) {
        wired = true;
        WireWindows();
    }
}

}  // namespace Application
