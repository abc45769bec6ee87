#pragma once
// "بقائمة بوصول الحجز": the arrivals of a period, one line per room
// allocated to a booking detail whose first night lies in the period.
#include "reception/BookingListWindow.h"

class TReservationBook2 : public BookingListWindow {
    Q_OBJECT
  public:
    explicit TReservationBook2(Session& session, QWidget* owner = nullptr);
    void FormActivate() override;
    void B1Click() override;

  protected:
    QString listSql() const override;
};

extern TReservationBook2* ReservationBook2;
