#pragma once
// "ضبط حالة الغرف": sets the housekeeping state of a room without guests
// (vacant, under preparation, under maintenance, reserved, blocked). The
// occupied state is never set here.
#include <QDialog>

#include "kit/Session.h"
#include "platform/Database.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The state written for a position of the state list: false for a position
// the list does not have (nothing may then be written).
bool Room_State_Of_Position(int position, int& code, QString& description);
// The room a typed text names for a hotel: for "lorvessa" the letters A to N
// stand for the rooms 1001 to 1014 (any other text names no room, empty
// result); elsewhere the text itself.
QString Room_Of_Entry(const QString& hotel, const QString& text);

class TStatus : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TStatus(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }

    QLineEdit* E1 = nullptr;         // room
    QComboBox* CB1 = nullptr;        // state list
    QPushButton* B1 = nullptr;       // "تسجيل"
    QPushButton* BitBtn3 = nullptr;  // "اغلاق"
    QString RmNo;                    // the room being set

    // Writes the state of list position `position` to the room, under the
    // front office lock; false, writing nothing, for a position outside the
    // list or a room that has guests (another workstation may have let it
    // since the window checked).
    bool Change_Room_Status(const QString& room, int position);
    // "تسجيل"
    void B1Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refuse(const QString& text, QWidget* focus);
    db::Query Query1;
    Session& session_;
};

extern TStatus* StatusForm;
