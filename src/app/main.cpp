#include <QApplication>

#include "platform/AppErrors.h"

int main(int argc, char** argv) {
    PmsApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("quorvintale PMS"));
    app.setLayoutDirection(Qt::RightToLeft);
    return 0;
}
