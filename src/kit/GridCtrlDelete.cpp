/*
 * Stops Ctrl+Delete at a grid with an event filter: it accepts the shortcut query, so that the key
 * arrives as an ordinary press, then swallows that press and logs it through the hooks.
 */
#include "kit/GridCtrlDelete.h"

#include <QAbstractItemView>
#include <QKeyEvent>

#include "kit/KitHooks.h"
#include "kit/Session.h"

GridCtrlDelete* GridCtrlDelete::Install(QAbstractItemView* grid, const Session& session,
                                        bool logged) {
    auto* filter = new GridCtrlDelete(grid, session, logged);
    grid->installEventFilter(filter);
    return filter;
}

bool GridCtrlDelete::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Without the mask, Ctrl with the keypad's Delete would slip through to the grid.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() != Qt::Key_Delete || mods != Qt::ControlModifier)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Keeps window shortcuts from taking the key; the key press follows.
        event->accept();
        return true;
    }
    const Kit::Hooks& hooks = Kit::TheHooks();
    // The query returned above, so it adds no second entry.
    if (logged_ && hooks.screenLog)
        hooks.screenLog(session_, static_cast<QWidget*>(watched)->window()->windowTitle());
    return true;
}
