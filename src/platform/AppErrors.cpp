#include "platform/AppErrors.h"

#include <QLineEdit>
#include <QRegularExpression>

#include "platform/Database.h"
#include "platform/Messages.h"

namespace {

// The server's refusal of a text longer than its column.
constexpr unsigned kDataTooLong = 1406;

// A typed text the database cannot hold is the operator's to correct, not a
// failure: a text longer than its column is refused in words; for a
// character the code page lacks, the message names the character and the
// field of the window that holds it gets the focus.
bool ShowTypedTextRefusal(const std::exception& e, QWidget* near) {
    const auto* error = dynamic_cast<const db::Error*>(&e);
    if (!error) return false;
    if (error->code() == kDataTooLong) {
        Messages::Warning(QStringLiteral("النص المدخل أطول مما يتسع له الحقل، الرجاء اختصاره"));
        return true;
    }
    if (error->parameter().isEmpty()) return false;
    Messages::Warning(error->text());
    const QString character =
        QRegularExpression(QStringLiteral("«(.+)»")).match(error->text()).captured(1);
    if (!near) near = QApplication::activeModalWidget();
    if (!near) near = QApplication::activeWindow();
    if (!near) near = QApplication::focusWidget();
    if (!near || character.isEmpty()) return true;
    QWidget* window = near->window();
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (edit->isVisibleTo(window) && edit->text().contains(character)) {
            edit->setFocus();
            break;
        }
    return true;
}

// The server cannot be reached or the connection to it was lost: a save in
// progress was rolled back by the server; the connection is opened again on
// the next action.
bool ShowServerAway(const std::exception& e) {
    const auto* error = dynamic_cast<const db::Error*>(&e);
    if (!error) return false;
    const unsigned code = error->code();
    if (code != 2002 && code != 2003 && code != 2006 && code != 2013 && code != 2055) return false;
    Messages::Error(QStringLiteral(
        "انقطع الاتصال بخادم قاعدة البيانات ولم تتم العملية، يرجى المحاولة مرة أخرى"));
    return true;
}

}  // namespace

namespace AppErrors {

void Show(const std::exception& e, QWidget* near) {
    if (ShowTypedTextRefusal(e, near)) return;
    if (ShowServerAway(e)) return;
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
        AppErrors::Show(e, qobject_cast<QWidget*>(receiver));
    }
    return true;
}
