#include "platform/AppErrors.h"

#include "platform/Database.h"
#include "platform/Messages.h"

namespace AppErrors {

void Show(const std::exception& e) {
    Messages::Box(QString::fromUtf8(e.what()), MsgIcon::Error, MsgButtons::Ok);
}

bool Guard(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        Show(e);
    }
    return false;
}

}  // namespace AppErrors

PmsApplication::PmsApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool PmsApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        AppErrors::Show(e);
    }
    return true;
}
