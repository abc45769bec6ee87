#include "platform/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace {
Messages::Handler& handler() {
    static Messages::Handler h;
    return h;
}

MsgResult show(const MessageRecord& m) {
    if (handler()) return handler()(m);
    QMessageBox box(QApplication::activeWindow());
    box.setLayoutDirection(Qt::RightToLeft);
    box.setWindowTitle(m.caption.isEmpty() ? QApplication::applicationName() : m.caption);
    box.setText(m.text);
    switch (m.icon) {
        case MsgIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Confirmation:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    switch (m.buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        default:
            return MsgResult::Ok;
    }
}
}  // namespace

namespace Messages {

MsgResult Box(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& caption) {
    MessageRecord m;
    m.text = text;
    m.caption = caption;
    m.icon = icon;
    m.buttons = buttons;
    return show(m);
}

void ShowMessage(const QString& text) {
    MessageRecord m;
    m.text = text;
    m.plain = true;
    show(m);
}

void setHandler(Handler h) {
    handler() = std::move(h);
}

}  // namespace Messages
