#pragma once
// What the kit's windows and grids need from the program above them: the
// program's logs (for the session a window or grid works for). The main
// window sets them when it is made; unset, nothing is logged.
#include <QString>
#include <functional>

struct Session;

namespace Kit {

struct Hooks {
    // a grid's Ctrl+Delete refused, with the window's caption
    std::function<void(const Session&, const QString& caption)> screenLog;
    // an operation of the session's operator: what, its details, its room
    std::function<void(const Session&, const QString& operation, const QString& details,
                       const QString& room)>
        operationLog;
};

Hooks& TheHooks();

}  // namespace Kit
