#pragma once
// "تقرير الغرف المخصصة": booking details of the period that have allocated
// rooms, with the count of their rooms.
#include "reception/BookingListWindow.h"

class TReadyAssign_Rooms : public BookingListWindow {
    Q_OBJECT
  public:
    explicit TReadyAssign_Rooms(Session& session, QWidget* owner = nullptr);
    QString printTitle() const override { return QStringLiteral("قائمة بالغرف المخصصة للحجز"); }
    bool printsAssigned() const override { return true; }
    QString assignedField() const override { return QStringLiteral("AssignedRoom"); }

  protected:
    QString listSql() const override;
};

extern TReadyAssign_Rooms* ReadyAssign_Rooms;
