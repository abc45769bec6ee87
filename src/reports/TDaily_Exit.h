#pragma once
// The departures of a period: stays closed by a room check-out (InvFlag 0)
// in real rooms, with an optional nationality filter.
#include "reports/MovementLists.h"

class TDaily_Exit : public MovementList {
    Q_OBJECT
  public:
    explicit TDaily_Exit(Session& session, QWidget* owner = nullptr);
    ReportStatement statement() const override;

  protected:
    // In its own order (day, room, then the stay's serial, so that each row
    // has one place) the list's end is its last page read backwards through
    // the departure-date index; a list ordered by a column title is read
    // through.
    qint64 readLast(const ReportStatement& s, const QString& order, int rows,
                    db::Query& into) override;
    // Its pages nearer the end than the start, the same way.
    void readRows(const ReportStatement& s, const QString& order, int first, int rows,
                  db::Query& into) override;
};

extern TDaily_Exit* Daily_Exit;
