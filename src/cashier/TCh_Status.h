#pragma once
// "مغادرة نزيل": one guest of a shared room departs while the others stay.
#include <QDialog>

#include "kit/Session.h"
#include "platform/Database.h"

class DbGrid;
class QLineEdit;
class QPushButton;
class QueryModel;

class TCh_Status : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TCh_Status(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }
    QLineEdit* E1;    // "رقم الغرفة"
    QLineEdit* E2;    // "اسماء المغادرين" (the chosen guest)
    DbGrid* Grid;     // the room's guests
    QPushButton* B1;  // "عرض"
    QPushButton* B2;  // "اخراج نزيل من الغرفة"
    QPushButton* B3;  // "اغلاق"
    int GuestCount = 0;
    int GuestID = 0;

    void E1Exit();
    void B1Click();
    // Chooses the listed guest of `row` (the grid's double-click).
    void ChooseGuest(int row);
    void B2Click();
    // "اغلاق" and the title bar's close box: nobody departs.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    db::Query query_;
    QueryModel* model_;
    Session& session_;
};

extern TCh_Status* Ch_Status;
