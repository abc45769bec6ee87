#pragma once
// "تخصيص غرف للحجز": allocates a real room to a chosen booking detail, one
// row per night (RoomAllocation).
#include "reception/BookingListWindow.h"

class QLineEdit;

class TAssign_Rooms : public BookingListWindow {
    Q_OBJECT
  public:
    explicit TAssign_Rooms(Session& session, QWidget* owner = nullptr);
    ~TAssign_Rooms() override;

    QLineEdit* edtBookHeaderID = nullptr;  // "رقم الحجز"
    QLineEdit* edtDetailsID = nullptr;
    QLineEdit* edtAgencyName = nullptr;  // "الجهة"
    QLineEdit* edtFromDate = nullptr;    // "التاريخ"
    QLineEdit* edtRoomCount = nullptr;   // "عدد الغرف"
    QLineEdit* edtNights = nullptr;      // "عدد الليالي"
    QLineEdit* edtRoomName = nullptr;    // "نوع الغرفة"
    QLineEdit* edtRtypeID = nullptr;
    QLineEdit* edtRoomNo = nullptr;  // "الغرفة"
    QPushButton* B4 = nullptr;       // "تخصيص"

    QString printTitle() const override { return QStringLiteral("قائمة بالحجوزات لجاهزة للتخصيص"); }
    bool printsAssigned() const override { return true; }
    void GridDblClick(int row) override;
    void edtRoomNoExit();
    void B4Click();

  protected:
    QString listSql() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TAssign_Rooms* Assign_Rooms;
