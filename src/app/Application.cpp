#include "app/Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/Forms.h"

namespace Application {

void Prepare(PmsApplication& app) {
    app.setApplicationName(QStringLiteral("quorvintale PMS"));
    app.setLayoutDirection(Qt::RightToLeft);
    // Qt's own texts in Arabic: the stock dialogs (file, print), their
    // buttons and a text box's context menu (Debian's Qt 6 translations,
    // scripts/setup.sh).
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QLocale(QLocale::Arabic), QStringLiteral("qt"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qtTexts);
    Forms::installEnterMovesFocus(app);
    Forms::installMenuKeys(app);
    static bool wired = false;
    if (!wired) {
        wired = true;
        WireWindows();
    }
}

}  // namespace Application
