#include "platform/Forms.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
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

class EnterFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(ev);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~(Qt::KeypadModifier)) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w || w != QApplication::focusWidget()) return false;
        for (QWidget* p = w; p; p = p->parentWidget()) {
            if (p->property("ownEnter").toBool()) return false;
            if (p->isWindow()) break;
        }
        const bool field =
            qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QComboBox*>(w) ||
            (qobject_cast<QAbstractButton*>(w) && static_cast<QAbstractButton*>(w)->isCheckable());
        if (!field) return false;
        FocusNext(w);
        return true;
    }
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
    app.installEventFilter(new EnterFilter(&app));
}

void FocusNext(QWidget* from) {
    if (!from) return;
    QWidget* next = from->nextInFocusChain();
    while (next && next != from) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled() &&
            next->window() == from->window()) {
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
