#include "platform/Forms.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include "platform/ServerHeld.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Forms {

namespace {
Hook& hook() {
    static Hook h;
    return h;
}
QString& lastLayout() {
    static QString s;
    return s;
}

bool IsEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(key->modifiers() & ~Qt::KeypadModifier);
}

// A window of Qt's own (the print dialog, the file dialog, ...) keeps Qt's
// handling of Enter: its fields' Enter presses its default button. Its class
// is Qt's; the program's windows are classes of their own or plain windows.
bool QtsOwnWindow(const QWidget* window) {
    const char* name = window->metaObject()->className();
    return name[0] == 'Q' && qstrcmp(name, "QDialog") != 0 && qstrcmp(name, "QWidget") != 0 &&
           qstrcmp(name, "QMainWindow") != 0;
}

// A button Enter presses when it has the focus (a check box or a radio
// button is a field).
QAbstractButton* PressedButton(QWidget* w) {
    auto* button = qobject_cast<QAbstractButton*>(w);
    return button && !button->isCheckable() ? button : nullptr;
}

// A control whose Enter moves the focus on when its window has no rule of
// its own for it.
bool IsField(QWidget* w) {
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
        qobject_cast<QComboBox*>(w))
        return true;
    auto* button = qobject_cast<QAbstractButton*>(w);
    return button && button->isCheckable();
}

// Enter on a list's row does what a double-click on it does: the row's
// double-click, then its editing where a double-click edits it (or its
// activation where it does not). Without a current row Enter does nothing.
void EnterOnRow(QAbstractItemView* list) {
    const QModelIndex at = list->currentIndex();
    if (!at.isValid()) return;
    const QPersistentModelIndex row(at);
    QPointer<QAbstractItemView> still(list);
    emit list->doubleClicked(row);
    if (!still || !row.isValid()) return;
    if ((list->editTriggers() & QAbstractItemView::DoubleClicked) &&
        (row.flags() & Qt::ItemIsEditable))
        list->edit(row);
    else
        emit list->activated(row);
}

// The application-wide Enter rule, which speaks after the window's own:
// every control gets the rule as an event filter of its own when it is
// made, before its window can put one there, and a control's filters are
// asked newest first, so the window's filters answer Enter before it. A
// focused button is pressed, once, and no other; a field moves the focus to
// the next control and keeps Enter from the window's default button. A
// control marked "ownEnter" answers Enter itself (returnPressed), and then
// the default button is not pressed after it; on the fields of a window
// marked "ownEnter" Enter comes as Qt delivers it (its default button), and
// so it does in the whole of a window of Qt's own. Enter in a list does
// what a double-click on its current row does, and never presses a button.
class FieldEnter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* ev) override;

    // Enters answered by an "ownEnter" control on their way to the window.
    // A handler may answer a message box with Enter before its Enter
    // reaches the window: a few are remembered at once; an Enter taken on
    // the way is never seen again and a later event at its address
    // replaces it.
    void remember(const QKeyEvent* key) {
        forget(key);
        if (answered_.size() == 16) answered_.removeFirst();
        answered_.append({key, key->timestamp()});
    }
    bool forget(const QKeyEvent* key) {
        bool found = false;
        for (int i = answered_.size() - 1; i >= 0; --i)
            if (answered_[i].first == key && answered_[i].second == key->timestamp()) {
                answered_.removeAt(i);
                found = true;
            }
        return found;
    }

  private:
    QList<QPair<const QKeyEvent*, quint64>> answered_;
};

bool FieldEnter::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() != QEvent::KeyPress || !IsEnter(static_cast<QKeyEvent*>(ev))) return false;
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w || w != QApplication::focusWidget() || w->isWindow() || QtsOwnWindow(w->window()))
        return false;
    if (QAbstractButton* button = PressedButton(w); button && !w->property("ownEnter").toBool()) {
        button->click();
        return true;
    }
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (p->property("ownEnter").toBool()) {
            if (!p->isWindow()) remember(static_cast<QKeyEvent*>(ev));
            return false;
        }
        if (p->isWindow()) break;
    }
    if (auto* list = qobject_cast<QAbstractItemView*>(w)) {
        EnterOnRow(list);
        return true;
    }
    if (!IsField(w)) return false;
    FocusNext(w);
    return true;
}

// Puts the rule on every control as it is made, and keeps an Enter that an
// "ownEnter" control answered from its window.
class EnterRule : public QObject {
  public:
    explicit EnterRule(QObject* parent) : QObject(parent), field_(new FieldEnter(this)) {}
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(ev)->child();
            // Once per control: a second install would put the rule before
            // the window's own filters.
            if (child->isWidgetType() && !child->property(kRuled).toBool()) {
                child->setProperty(kRuled, true);
                child->installEventFilter(field_);
            }
            return false;
        }
        if (ev->type() != QEvent::KeyPress || !obj->isWidgetType()) return false;
        auto* key = static_cast<QKeyEvent*>(ev);
        if (!IsEnter(key)) return false;
        // An Enter first reaching a control clears what an earlier event at
        // its address left; one reaching the window was answered on the way
        // when it is still remembered.
        auto* w = static_cast<QWidget*>(obj);
        if (w->isWindow()) return field_->forget(key);
        if (w == QApplication::focusWidget()) {
            field_->forget(key);
            // Enter walks the window as Tab does: the control it reaches
            // shows the focus as after a Tab (a button its focus frame).
            w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        return false;
    }

  private:
    static constexpr const char* kRuled = "enterRule";
    FieldEnter* field_;
};
// Shift+F10 and the Menu key open the context menu of the focused control,
// as a right-click on it would: on a list at its current row, in a text box
// at its cursor. The platform's own context-menu event from the keyboard
// (the Menu key on X11, either key on Windows) is dropped, so that the menu
// opens once and in the same way on every platform and in tests.
bool IsMenuKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier) ||
           (key->key() == Qt::Key_Menu && mods == Qt::NoModifier);
}

void OpenContextMenu(QWidget* w, Qt::KeyboardModifiers mods) {
    QWidget* target = w;
    QPoint at = w->rect().center();
    if (auto* list = qobject_cast<QAbstractItemView*>(w)) {
        target = list->viewport();
        at = QPoint(target->width() / 2, 0);
        if (const QModelIndex row = list->currentIndex(); row.isValid()) {
            list->scrollTo(row);
            at = list->visualRect(row).center();
        }
    } else if (const QRect cursor = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
               cursor.isValid()) {
        at = cursor.center();
    }
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), mods);
    QCoreApplication::sendEvent(target, &menu);
}

class MenuKeys : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (!obj->isWidgetType()) return false;
        if (ev->type() == QEvent::ContextMenu)
            return ev->spontaneous() &&
                   static_cast<QContextMenuEvent*>(ev)->reason() == QContextMenuEvent::Keyboard;
        if (ev->type() != QEvent::KeyPress || !IsMenuKey(static_cast<QKeyEvent*>(ev))) return false;
        if (QApplication::activePopupWidget()) return false;  // a menu already open
        auto* w = static_cast<QWidget*>(obj);
        QWidget* focus = QApplication::focusWidget();
        if (focus ? w != focus : !w->isWindow()) return false;
        if (!w->isEnabled()) return true;
        OpenContextMenu(w, static_cast<QKeyEvent*>(ev)->modifiers());
        return true;
    }
};

// A window that grows as it is used (a list shown under its fields, columns
// widened to their texts) grows from where it stands: it is moved back
// within its screen's free area, as far as its size allows, so that its
// bottom and its right edge stay in sight.
class KeepOnScreen : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::Resize && ev->type() != QEvent::Show) return false;
        auto* window = static_cast<QWidget*>(obj);
        const QScreen* screen = window->screen();
        if (!screen || !window->isVisible() || window->isMaximized() || window->isFullScreen())
            return false;
        const QRect area = screen->availableGeometry();
        const QRect frame = window->frameGeometry();
        QPoint to = frame.topLeft();
        to.setX(std::max(area.left(), std::min(to.x(), area.right() + 1 - frame.width())));
        to.setY(std::max(area.top(), std::min(to.y(), area.bottom() + 1 - frame.height())));
        if (to != frame.topLeft()) window->move(to);
        return false;
    }
};

}  // namespace

void standOver(QWidget& window, QWidget* over) {
    if (window.parentWidget()) window.setParent(nullptr, window.windowFlags());
    window.setWindowModality(Qt::ApplicationModal);
    if (!window.property("keptOnScreen").toBool()) {
        window.setProperty("keptOnScreen", true);
        window.installEventFilter(new KeepOnScreen(&window));
    }
    QWidget* below = over ? over->window() : nullptr;
    if (!below || below == &window) return;
    window.winId();  // the native window, to be told what it stands over
    QWindow* handle = window.windowHandle();
    if (handle && below->windowHandle()) handle->setTransientParent(below->windowHandle());
}

int ShowModal(QDialog& window) {
    Messages::RefuseWhileHeld(window.metaObject()->className());
    if (hook()) return hook()(window);
    return window.exec();
}

void setHook(Hook h) {
    hook() = std::move(h);
}
bool hooked() {
    return bool(hook());
}

void Maximize(QWidget& window) {
    if (QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void installEnterMovesFocus(QApplication& app) {
    app.installEventFilter(new EnterRule(&app));
}

void installMenuKeys(QApplication& app) {
    app.installEventFilter(new MenuKeys(&app));
}

void FocusNext(QWidget* from) {
    if (!from) return;
    QWidget* next = from->nextInFocusChain();
    while (next && next != from) {
        // A control's own parts (the edit of an editable combo box) hand
        // the focus back to it: they are no next control.
        const bool part = from->isAncestorOf(next);
        if (!part && (next->focusPolicy() & Qt::TabFocus) && next->isVisible() &&
            next->isEnabled() && next->window() == from->window()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
        next = next->nextInFocusChain();
    }
}

void LoadKeyboardLayout(const QString& layoutId) {
    lastLayout() = layoutId;
#ifdef Q_OS_WIN
    LoadKeyboardLayoutA(layoutId.toLatin1().constData(), KLF_ACTIVATE);
#endif
}

QString LastKeyboardLayout() {
    return lastLayout();
}

}  // namespace Forms
