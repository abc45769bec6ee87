#include "platform/Forms.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QWindow>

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

// A control whose Enter moves the focus on when its window has no rule of
// its own for it.
bool IsField(QWidget* w) {
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
        qobject_cast<QComboBox*>(w))
        return true;
    auto* button = qobject_cast<QAbstractButton*>(w);
    return button && button->isCheckable();
}

// The application-wide Enter rule, which speaks last: Enter reaches the
// focused control first, with the event filters its window installed on it,
// and goes on to the window only when none of them took it. There, a field
// moves the focus to the next control instead of pressing the window's
// default button; a control that answers Enter itself ("ownEnter") has done
// so, and the default button is not pressed a second time. A window that
// answers Enter itself gets it as Qt delivers it.
class EnterFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(ev);
        if (!IsEnter(key)) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w) return false;
        if (!w->isWindow()) {
            if (w == QApplication::focusWidget()) {
                // A handler may answer a message box with Enter before this
                // Enter reaches its window: a few are remembered at once. An
                // Enter taken on the way is never seen again; a later event
                // at its address replaces it.
                for (int i; (i = find(key)) >= 0;) pending_.removeAt(i);
                if (pending_.size() == 16) pending_.removeFirst();
                pending_.append({key, key->timestamp(), w});
            }
            return false;
        }
        // The Enter came through to the window: nobody on the way took it.
        const int i = find(key);
        if (i < 0) return false;
        const QPointer<QWidget> field = pending_.takeAt(i).focus;
        if (!field || field->window() != w) return false;
        for (QWidget* p = field; p; p = p->parentWidget()) {
            if (p->property("ownEnter").toBool()) return p != w;
            if (p->isWindow()) break;
        }
        if (!IsField(field)) return false;
        FocusNext(field);
        return true;
    }

  private:
    struct Pending {
        const QKeyEvent* key;
        quint64 time;
        QPointer<QWidget> focus;
    };
    int find(const QKeyEvent* key) const {
        for (int i = pending_.size() - 1; i >= 0; --i)
            if (pending_[i].key == key && pending_[i].time == key->timestamp()) return i;
        return -1;
    }
    QList<Pending> pending_;
};
}  // namespace

void standOver(QWidget& window, QWidget* over) {
    if (window.parentWidget()) window.setParent(nullptr, window.windowFlags());
    window.setWindowModality(Qt::ApplicationModal);
    QWidget* below = over ? over->window() : nullptr;
    if (!below || below == &window) return;
    window.winId();  // the native window, to be told what it stands over
    QWindow* handle = window.windowHandle();
    if (handle && below->windowHandle()) handle->setTransientParent(below->windowHandle());
}

int ShowModal(QDialog& window) {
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
    app.installEventFilter(new EnterFilter(&app));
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
