#include <QApplication>

#include "app/Application.h"
#include "core/Program.h"
#include "core/SchemaUpgrade.h"
#include "core/TMF.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/SingleInstance.h"

int main(int argc, char** argv) {
    PmsApplication app(argc, argv);
    // Started with --upgrade: the workstation's database brought up to date
    // (core/SchemaUpgrade), and nothing else.
    if (app.arguments().contains(QStringLiteral("--upgrade"))) {
        Application::Prepare(app);
        db::Connection connection;
        return SchemaUpgrade::Command(connection);
    }
    // One copy per desktop: a second start brings the first one forward.
    SingleInstance single(QStringLiteral("quorvintale PMS"));
    if (single.AlreadyRunning()) return 0;

    Application::Prepare(app);

    TMF mainForm;
    single.setMainWindow(&mainForm);
    // A failure while starting (connection file, server) has shown its error
    // box; the program then ends rather than leave a window nobody signed in to.
    if (!AppErrors::Guard([&] { mainForm.FormCreate(); }) || Program::Terminated()) return 0;
    Forms::Maximize(mainForm);
    mainForm.show();
    AppErrors::Guard([&] { mainForm.FormActivate(); });
    mainForm.Timer1Timer();
    return app.exec();
}
