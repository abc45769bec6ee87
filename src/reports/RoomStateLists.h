#pragma once
// The table of the room lists by state and the window they share: occupied
// rooms with their guest counts, ready, departed (not ready), maintenance,
// reserved, blocked and house-use rooms.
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
    RoomStateList(Session& session, QWidget* owner, const RoomStateKind& kind);

  private:
    const RoomStateKind& kind_;
};
