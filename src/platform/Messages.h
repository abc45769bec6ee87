#pragma once
// The program's modal message boxes: fixed texts, an icon, OK or Yes/No,
// right to left. Every box goes through here so tests can answer and record.
#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

enum class MsgIcon { None, Error, Information, Warning, Confirmation };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageRecord {
    QString text;
    QString caption;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    bool plain = false;  // the plain ShowMessage box
};

namespace Messages {

// A box with an icon and buttons; returns the button pressed.
MsgResult Box(const QString& text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok,
              const QString& caption = QString());
inline void Error(const QString& text) {
    Box(text, MsgIcon::Error);
}
inline void Info(const QString& text) {
    Box(text, MsgIcon::Information);
}
inline void Warning(const QString& text) {
    Box(text, MsgIcon::Warning);
}
// Yes/No question with the confirmation icon; true for Yes.
inline bool Confirm(const QString& text) {
    return Box(text, MsgIcon::Confirmation, MsgButtons::YesNo) == MsgResult::Yes;
}
// Yes/No question with the warning icon; true for Yes.
inline bool AskWarning(const QString& text) {
    return Box(text, MsgIcon::Warning, MsgButtons::YesNo) == MsgResult::Yes;
}
// The plain message box (no icon, OK).
void ShowMessage(const QString& text);

// The box as it is shown over `over` (usually the active window): its own
// palette and look, whatever style sheet that window has, Arabic button
// captions ("موافق", "نعم", "لا", "إلغاء"), right to left.
std::unique_ptr<QMessageBox> makeBox(const MessageRecord& m, QWidget* over);

// Tests install a handler that answers every box instead of showing it.
using Handler = std::function<MsgResult(const MessageRecord&)>;
void setHandler(Handler handler);

}  // namespace Messages
