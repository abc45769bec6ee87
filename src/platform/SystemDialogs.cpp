#include "platform/SystemDialogs.h"

#include <QColorDialog>
#include <QFileDialog>

#include "platform/ServerHeld.h"

namespace {
SystemDialogs::Handler& handler() {
    static SystemDialogs::Handler h;
    return h;
}

QString AnswerText(SystemDialogs::Kind kind, const QString& title) {
    const QVariant v = handler()(kind, title);
    return v.isValid() ? v.toString() : QString();
}
}  // namespace

namespace SystemDialogs {

QString OpenFile(QWidget* owner, const QString& title, const QString& filter,
                 const QString& start) {
    Messages::RefuseWhileHeld(title);
    if (handler()) return AnswerText(Kind::OpenFile, title);
    return QFileDialog::getOpenFileName(owner, title, start, filter);
}

QString SaveFile(QWidget* owner, const QString& title, const QString& filter,
                 const QString& start) {
    Messages::RefuseWhileHeld(title);
    if (handler()) return AnswerText(Kind::SaveFile, title);
    return QFileDialog::getSaveFileName(owner, title, start, filter);
}

QString Folder(QWidget* owner, const QString& title, const QString& start) {
    Messages::RefuseWhileHeld(title);
    if (handler()) return AnswerText(Kind::Folder, title);
    return QFileDialog::getExistingDirectory(owner, title, start);
}

QColor Colour(QWidget* owner, const QColor& initial, const QString& title) {
    Messages::RefuseWhileHeld(title);
    if (handler()) {
        const QVariant v = handler()(Kind::Colour, title);
        return v.isValid() ? v.value<QColor>() : QColor();
    }
    return QColorDialog::getColor(initial, owner, title);
}

void setHandler(Handler h) {
    handler() = std::move(h);
}

}  // namespace SystemDialogs
