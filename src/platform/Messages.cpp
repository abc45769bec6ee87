/*
 * Builds the right-to-left message boxes, or hands their records to an installed handler instead.
 * Box and ShowMessage both fill a MessageRecord and pass it to show, which first throws HeldError
 * if db::HeldOnServer reports anything, then asks the handler, and runs a real box only when there
 * is none.
 */
#include "platform/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "platform/Forms.h"
#include "platform/ServerHeld.h"

namespace {
// A function-local static is built on first use, so setHandler works even during static
// initialisation.
Messages::Handler& handler() {
    static Messages::Handler h;
    return h;
}

// Starts the text of each HeldError and is the prefix IsHeldRefusal looks for, so both must keep
// using this one string.
const QString kHeld = QStringLiteral("خطأ في البرنامج: رسالة قبل اكتمال العملية، ولم تتم العملية");

MsgResult show(const MessageRecord& m) {
    // Comes before the handler, so a test that answers boxes still gets the HeldError.
    Messages::RefuseWhileHeld(m.text);
    if (handler()) return handler()(m);
    const std::unique_ptr<QMessageBox> made = Messages::makeBox(m, QApplication::activeWindow());
    QMessageBox& box = *made;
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

std::unique_ptr<QMessageBox> makeBox(const MessageRecord& m, QWidget* over) {
    auto box = std::make_unique<QMessageBox>();
    box->setLayoutDirection(Qt::RightToLeft);
    box->setWindowTitle(m.caption.isEmpty() ? QApplication::applicationName() : m.caption);
    box->setText(m.text);
    switch (m.icon) {
        case MsgIcon::Error:
            box->setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Information:
            box->setIcon(QMessageBox::Information);
            break;
        case MsgIcon::Warning:
            box->setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Confirmation:
            box->setIcon(QMessageBox::Question);
            break;
        case MsgIcon::None:
            box->setIcon(QMessageBox::NoIcon);
            break;
    }
    switch (m.buttons) {
        case MsgButtons::Ok:
            box->setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MsgButtons::YesNoCancel:
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Ok, "موافق"},
        {QMessageBox::Yes, "نعم"},
        {QMessageBox::No, "لا"},
        {QMessageBox::Cancel, "إلغاء"}};
    // button() returns null for a button the box lacks, so one table serves each button set, but
    // only after setStandardButtons has run. Only the label changes: exec() still reports the
    // standard button.
    for (const auto& [button, caption] : captions)
        if (QAbstractButton* b = box->button(button)) b->setText(QString::fromUtf8(caption));
    // Made without a parent so that no window's style sheet reaches it; it
    // still stands over that window.
    Forms::standOver(*box, over);
    return box;
}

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
    // makeBox ignores this flag; it lets a handler tell this box from an Ok box without an icon.
    m.plain = true;
    show(m);
}

// toStdString gives UTF-8, so what() must be decoded as UTF-8 for IsHeldRefusal to match.
HeldError::HeldError(const QString& text)
    : std::runtime_error((kHeld + QLatin1Char('\n') + text).toStdString()) {}

void RefuseWhileHeld(const QString& what) {
    const QString held = db::HeldOnServer();
    // Empty means nothing is held; otherwise the throw unwinds the caller before a box can wait
    // for an answer.
    if (held.isEmpty()) return;
    qWarning("A box or window waits for the operator while holding %s: %s", qPrintable(held),
             qPrintable(what));
    throw HeldError(what);
}

bool IsHeldRefusal(const QString& text) {
    return text.startsWith(kHeld);
}

// An empty handler brings the real boxes back.
void setHandler(Handler h) {
    handler() = std::move(h);
}

}  // namespace Messages
