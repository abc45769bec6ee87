#pragma once
// Windows of the program: each is created with an owner when it is opened,
// kept in its one global instance variable, shown modally and destroyed when
// it closes. Tests hook the modal loop to see which window opened and to drive
// and close it.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QApplication;

namespace Forms {

// Shows a window modally and returns its result (QDialog::Accepted / Rejected
// or the value passed to done()). With a test hook installed, the hook gets
// the window instead of the modal loop and its return value is the result.
int ShowModal(QDialog& window);

// Makes `window` a window of its own that stands over `over`'s window:
// without a parent, so no style sheet of the window below reaches it (white
// text of a dark sign-in window on a light box), application-modal, placed
// and kept above `over`.
void standOver(QWidget& window, QWidget* over);

using Hook = std::function<int(QDialog&)>;
void setHook(Hook hook);
bool hooked();

// Stores `made` (a window the caller created, owned by `owner`) in `global`,
// lets `preset` fill its public fields, shows it modally over `owner`
// (standOver), destroys it and clears `global`.
template <class T>
int OpenMade(QWidget* owner, T*& global, T* made, const std::function<void(T&)>& preset = {}) {
    global = made;
    T* w = global;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    int result = QDialog::Rejected;
    try {
        standOver(*w, owner);
        if (preset) preset(*w);
        result = ShowModal(*w);
    } catch (...) {
        delete w;
        global = nullptr;
        throw;
    }
    delete w;
    global = nullptr;
    return result;
}

// Creates a T owned by `owner` and opens it as OpenMade does.
template <class T>
int Open(QWidget* owner, T*& global, const std::function<void(T&)>& preset = {}) {
    return OpenMade<T>(owner, global, new T(owner), preset);
}

// Shows a window maximized; it also fills the screen where no window
// manager honours the maximized state.
void Maximize(QWidget& window);

// Enter moves the focus to the next field, application-wide; in a list it
// does what a double-click on the current row does. A widget with the
// property "ownEnter" set to true handles Enter itself.
void installEnterMovesFocus(QApplication& app);
// Shift+F10 and the Menu key open the focused control's context menu (a
// list's at its current row), application-wide.
void installMenuKeys(QApplication& app);
// Moves the focus from `from` to the next focusable control of its window.
void FocusNext(QWidget* from);

// Keyboard layouts: "00000401" Arabic, "00000409" English. Activates the
// layout on Windows; elsewhere only records the request.
void LoadKeyboardLayout(const QString& layoutId);
QString LastKeyboardLayout();

}  // namespace Forms
