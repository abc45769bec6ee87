#pragma once
// "نقل نزيل": moves one guest of a room with two or more guests into another
// occupied room paid by the same party.
#include <QDialog>

#include "platform/Database.h"

class DbGrid;
class QLineEdit;
class QPushButton;
class QueryModel;

class TCh_Person_Room : public QDialog {
    Q_OBJECT
  public:
    explicit TCh_Person_Room(QWidget* owner = nullptr);

    QLineEdit* E1 = nullptr;          // "من الغرفة"
    DbGrid* DB1 = nullptr;            // the guests of E1's room
    QLineEdit* E2 = nullptr;          // "اسم النزيل", the chosen guest
    QLineEdit* Edit1 = nullptr;       // "الى الغرفة "
    QPushButton* B1 = nullptr;        // "عرض"
    QPushButton* B2 = nullptr;        // "نقل نزيل"
    QPushButton* sBitBtn3 = nullptr;  // "اغلاق"
    QString RmNo;
    QString RmNo2;
    int GuestCount = 0;
    int GuestID = 0;

    void FormActivate();
    void E1Exit();
    void Edit1Exit();
    void B1Click();
    // Double-click on row `row` of the list.
    void DB1DblClick(int row);
    void B2Click();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    db::Query Query1;
    QueryModel* Model = nullptr;
};

extern TCh_Person_Room* Ch_Person_Room;
