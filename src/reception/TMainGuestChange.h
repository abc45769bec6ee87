#pragma once
// "تبديل النزيل الرئيسي بالقائمة": makes one guest of a room its main guest
// and every other guest of the room a companion.
// E1 is "رقم الغرفة"; DB1 lists the main guest first.
#include <QStringList>

#include "reception/RoomGuestsWindow.h"

class TMainGuestChange : public RoomGuestsWindow {
    Q_OBJECT
  public:
    explicit TMainGuestChange(Session& session, QWidget* owner = nullptr);

    QPushButton* BitBtn1 = nullptr;  // "نزيل رئيسي"

    void FormActivate() override;
    void B1Click();
    void BitBtn1Click();
    // The listed room's guests as shown (tests).
    QStringList listed() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A letter of the lettered edition names its room.
    QString roomOf(const QString& typed) override;
};

extern TMainGuestChange* MainGuestChange;
