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

#define ROOM_STATE_LIST(T)                                                        \
    class T : public RoomStateList {                                              \
      public:                                                                     \
        explicit T(QWidget* owner = nullptr) : RoomStateList(owner, Kind(#T)) {}  \
    };                                                                            \
    extern T* T##_Window;

ROOM_STATE_LIST(TCurrent_Situation)
ROOM_STATE_LIST(TEmpty_Rooms)
ROOM_STATE_LIST(TNot_Ready_Rooms)
ROOM_STATE_LIST(TMaintenance_Rooms)
ROOM_STATE_LIST(TReserved_Rooms)
ROOM_STATE_LIST(TBlocked_Rooms)
ROOM_STATE_LIST(THouseuseRooms)
#undef ROOM_STATE_LIST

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
