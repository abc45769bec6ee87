#pragma once
// The room lists by state: occupied rooms with their guest counts, ready,
// departed (not ready), maintenance, reserved, blocked and house-use rooms.
// One window over one row of data each (RoomStateList::Kinds); every
// activation reads the list again and the total label counts its rows.
#include "reports/ReportWindow.h"

struct RoomStateKind {
    const char* className;
    const char* objectName;
    const char* caption;
    QStringList lines;  // the statement
    bool guestCount;    // the grid shows the number of guests per room
    const char* showDetails;
    bool direct;  // printed at once, without a preview
    const char* printTitle;
    bool silentGuard;
};

class RoomStateList : public ReportWindow {
    Q_OBJECT
  public:
    static const QList<RoomStateKind>& Kinds();
    static const RoomStateKind& Kind(const char* className);
    Report Printout() const override;
    ReportStatement statement() const override;

  protected:
    RoomStateList(QWidget* owner, const RoomStateKind& kind);

  private:
    const RoomStateKind& kind_;
};

class TCurrent_Situation : public RoomStateList {
    Q_OBJECT
  public:
    explicit TCurrent_Situation(QWidget* owner = nullptr)
        : RoomStateList(owner, Kind("TCurrent_Situation")) {}
};
extern TCurrent_Situation* TCurrent_Situation_Window;

class TEmpty_Rooms : public RoomStateList {
    Q_OBJECT
  public:
    explicit TEmpty_Rooms(QWidget* owner = nullptr) : RoomStateList(owner, Kind("TEmpty_Rooms")) {}
};
extern TEmpty_Rooms* TEmpty_Rooms_Window;

class TNot_Ready_Rooms : public RoomStateList {
    Q_OBJECT
  public:
    explicit TNot_Ready_Rooms(QWidget* owner = nullptr)
        : RoomStateList(owner, Kind("TNot_Ready_Rooms")) {}
};
extern TNot_Ready_Rooms* TNot_Ready_Rooms_Window;

class TMaintenance_Rooms : public RoomStateList {
    Q_OBJECT
  public:
    explicit TMaintenance_Rooms(QWidget* owner = nullptr)
        : RoomStateList(owner, Kind("TMaintenance_Rooms")) {}
};
extern TMaintenance_Rooms* TMaintenance_Rooms_Window;

class TReserved_Rooms : public RoomStateList {
    Q_OBJECT
  public:
    explicit TReserved_Rooms(QWidget* owner = nullptr)
        : RoomStateList(owner, Kind("TReserved_Rooms")) {}
};
extern TReserved_Rooms* TReserved_Rooms_Window;

class TBlocked_Rooms : public RoomStateList {
    Q_OBJECT
  public:
    explicit TBlocked_Rooms(QWidget* owner = nullptr)
        : RoomStateList(owner, Kind("TBlocked_Rooms")) {}
};
extern TBlocked_Rooms* TBlocked_Rooms_Window;

class THouseuseRooms : public RoomStateList {
    Q_OBJECT
  public:
    explicit THouseuseRooms(QWidget* owner = nullptr)
        : RoomStateList(owner, Kind("THouseuseRooms")) {}
};
extern THouseuseRooms* THouseuseRooms_Window;

// The English room-state list ("Discrepancy Report"): one button opens the
// list (once per visit), logs and previews it; the close button is no
// cancel button.
class TAllRoomForm : public ReportWindow {
    Q_OBJECT
  public:
    explicit TAllRoomForm(QWidget* owner = nullptr);
    void ShowAndPrint();
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern TAllRoomForm* AllRoomForm;
