#pragma once
// "انواع الغرف": the room types rooms and rates refer to by number: adding,
// deleting the current row's type, searching by name.
#include "kit/CodeTableWindow.h"

class QLineEdit;
class QPushButton;

// The room types as a code table; a type is deleted by its number.
const CodeTable& RoomTypesTable();

class TNew_RoomType : public CodeTableWindow {
    Q_OBJECT
  public:
    explicit TNew_RoomType(QWidget* owner = nullptr);

    QLineEdit* Edit1 = nullptr;  // type number
    QLineEdit* E1 = nullptr;     // type name
    QLineEdit* Edit2 = nullptr;  // search text
    QPushButton* SB1 = nullptr;  // search language "Ar", once pressed "En"
    QPushButton* B1 = nullptr;   // "اضافة"
    QPushButton* B2 = nullptr;   // "ازالة"
    QPushButton* B3 = nullptr;   // "اغلاق"

    void FormActivate();
    void B1Click();
    void B2Click();
    void SearchChange();
    void SB1Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void openList(const QString& pattern = {});
};

extern TNew_RoomType* New_RoomType;
