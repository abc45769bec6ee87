#pragma once
// What the kit's windows and grids need from the program above them: the
// connection they work on and the program's logs. The main window sets them
// when it is made; unset, nothing is logged.
#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace Kit {

struct Hooks {
    // the connection the program works on
    std::function<db::Connection&()> connection;
    // a grid's Ctrl+Delete refused, with the window's caption
    std::function<void(db::Connection&, const QString& caption)> screenLog;
    // an operation of the signed-in operator: what, its details, its room
    std::function<void(db::Connection&, const QString& operation, const QString& details,
                       const QString& room)>
        operationLog;
};

Hooks& TheHooks();
db::Connection& Connection();

}  // namespace Kit
