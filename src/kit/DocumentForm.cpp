/*
 * Gives the document windows their common right-to-left setup and carries out a refusal handed
 * over by refused().
 */
#include "kit/DocumentForm.h"

#include "platform/Messages.h"

DocumentForm::DocumentForm(Session& session, QWidget* owner, const char* objectName,
                           const QString& caption)
    : QDialog(owner), session_(session) {
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
}

void DocumentForm::showRefusal(const QString& message, const QString& focus,
                               const std::function<void()>& alsoClear) {
    Messages::Error(message);
    if (alsoClear) alsoClear();
    // findChild takes a null name as any child, so an empty focus must not pick one.
    if (auto* w = findChild<QWidget*>(focus); w && !focus.isEmpty())
        w->setFocus(Qt::OtherFocusReason);
}
