#pragma once
// The main window's menu bar, hidden shortcut items and speed buttons as
// data: where each command sits, its caption, shortcut, the rightsnew column
// that enables it, the operation-log row it writes, and the window it opens
// or the command it runs.
#include <vector>

enum class CommandKind {
    Menu,         // a menu of the menu bar
    Submenu,      // an item that holds items
    Item,         // a menu item
    Hidden,       // not shown in the menus, answers its shortcut
    UpperButton,  // upper row of speed buttons
    LowerButton,  // lower row of speed buttons
};

struct MainCommand {
    const char* name;  // component name: "MN22", "N34", "btn3"
    CommandKind kind;
    const char* parent;  // menu or submenu the item sits in ("" for others)
    const char* caption;
    const char* key;           // shortcut ("" for none)
    int right;                 // rightsnew column An; 0 when no right touches it
    const char* logOperation;  // operation-log row written first (nullptr: none)
    const char* logDetails;
    const char* window;   // window class opened (nullptr: none, or see `runs`)
    const char* runs;     // for speed buttons: the command run after the log row
    bool special;         // the main window carries its own handler
    bool enabled;         // state of the design, before any rights load
    bool shortcutActive;  // false where another item answers the key first
};

const std::vector<MainCommand>& MainCommands();
const MainCommand* FindCommand(const char* name);
