#pragma once
// A window over the guests of one room: the room box E1 with its show
// button B1, the room's guests listed in DB1 (usable once listed), the guest
// chosen by a double-click (or Enter or Space on its row) in E2, and the
// close button. A window built on
// it adds its columns, its layout and its action.
#include <QDialog>

#include "kit/Session.h"
#include "platform/Database.h"

class DbGrid;
class QLineEdit;
class QPushButton;
class QueryModel;

class RoomGuestsWindow : public QDialog {
    Q_OBJECT
  public:
    QLineEdit* E1 = nullptr;          // the room
    DbGrid* DB1 = nullptr;            // the room's guests
    QLineEdit* E2 = nullptr;          // the chosen guest
    QPushButton* B1 = nullptr;        // "عرض"
    QPushButton* sBitBtn3 = nullptr;  // "اغلاق"
    QString RmNo;
    Session& session() const { return session_; }
    int GuestCount = 0;
    int GuestID = 0;

    virtual void FormActivate();
    // Takes the room typed in E1 (in capitals) and refuses a room that does
    // not exist.
    void E1Exit();
    // Double-click on row `row` of the list, or Enter or Space while it is
    // the current row: its guest is the chosen one.
    virtual void DB1DblClick(int row);

  protected:
    RoomGuestsWindow(Session& session, QWidget* owner, const char* objectName,
                     const QString& caption);
    void showEvent(QShowEvent* event) override;
    // The room a typed text names; the text itself unless a window reads it
    // otherwise.
    virtual QString roomOf(const QString& typed) { return typed; }
    // Lists the guests `sql` selects for `room` (its parameter X1); a room
    // without guests is told.
    void listGuests(const QString& sql, const QString& room);
    bool isGuestRow(int row) const;

    db::Query Query1;
    QueryModel* Model = nullptr;
    Session& session_;
};
