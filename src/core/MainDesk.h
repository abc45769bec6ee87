#pragma once
// What a window asks of the main window itself: show the session again after
// it changed, enable or disable a command, load an operator's rights into the
// menus, open the room rack, name the database in the title and recount the
// rooms. The main window (TMF) is the one desk; a window that needs it is
// given it when it is made (src/app wires it).
#include <QString>

// The property of a window opened after a password confirmation (the folio
// window) that holds the confirming operator's id.
inline constexpr char ConfirmedOperatorProperty[] = "ConfirmedOperator";

class MainDesk {
  public:
    virtual ~MainDesk() = default;

    // Shows the session in the status bar (business date, operator, shift).
    virtual void ShowSession() = 0;
    // Enables or disables a menu item or speed button by name ("MN22").
    virtual void SetComponentEnabled(const QString& name, bool enabled) = 0;
    // The operator's rights row into the menus and the operator's flags.
    virtual void Load_Rights(const QString& name) = 0;
    // Opens the room rack of the hotel.
    virtual void MN2Click() = 0;
    // The main window's caption.
    virtual void setWindowTitle(const QString& title) = 0;
    // Recounts the rooms into the room counters.
    virtual void Refresh_Room_Counters() = 0;

  protected:
    MainDesk() = default;
    MainDesk(const MainDesk&) = default;
    MainDesk& operator=(const MainDesk&) = default;
};
