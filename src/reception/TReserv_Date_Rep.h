#pragma once
// "سجل الحجز خلال الفترة": booking details whose first night falls in the
// period.
#include "reception/BookingListWindow.h"

class TReserv_Date_Rep : public BookingListWindow {
    Q_OBJECT
  public:
    explicit TReserv_Date_Rep(Session& session, QWidget* owner = nullptr);
    QString printTitle() const override { return QStringLiteral("سجل الحجز خلال فترة"); }

  protected:
    QString listSql() const override;
};

extern TReserv_Date_Rep* Reserv_Date_Rep;
