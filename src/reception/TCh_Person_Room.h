#pragma once
// "نقل نزيل": moves one guest of a room with two or more guests into another
// occupied room paid by the same party.
// E1 is "من الغرفة", E2 "اسم النزيل".
#include "reception/RoomGuestsWindow.h"

class TCh_Person_Room : public RoomGuestsWindow {
    Q_OBJECT
  public:
    explicit TCh_Person_Room(Session& session, QWidget* owner = nullptr);

    QLineEdit* Edit1 = nullptr;  // "الى الغرفة "
    QPushButton* B2 = nullptr;   // "نقل نزيل"
    QString RmNo2;

    void Edit1Exit();
    void B1Click();
    // A room's only guest cannot be chosen.
    void DB1DblClick(int row) override;
    void B2Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TCh_Person_Room* Ch_Person_Room;
