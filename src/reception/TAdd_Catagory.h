#pragma once
// "اضافة  مجموعة لدليل الهاتف": the phone book's categories (number, name,
// colour). New categories with the colour last picked; names and colours
// are edited in the grid and written when the row is left; a category is
// deleted from the grid after the question (its entries stay, unlisted).
#include <QColor>
#include <QDialog>

#include "kit/Session.h"
#include "platform/Database.h"

class EditableGrid;
class EditableModel;
class QLineEdit;
class QPushButton;

// The colour as the phone book stores it (red in the low byte, blue in the
// high one; white 16777215).
int StoredColour(const QColor& c);
// Adds the category unless its number is taken; false when taken. A number
// that is no whole number is refused with an error before anything is read.
bool AddTelCategory(db::Connection& c, const QString& number, const QString& name, int colour);

class TAdd_Catagory : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TAdd_Catagory(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }

    QLineEdit* E1 = nullptr;    // "الرقم"
    QLineEdit* E2 = nullptr;    // "المجموعة"
    QPushButton* B5 = nullptr;  // "اللون"
    QPushButton* B1 = nullptr;  // "جديد"
    QPushButton* B2 = nullptr;  // "تعديل"
    QPushButton* B3 = nullptr;  // "حذف"
    QPushButton* B4 = nullptr;  // "خروج"
    EditableGrid* DBGrid1 = nullptr;
    EditableModel* Model = nullptr;
    QColor Colour;  // of the next new category

    void FormActivate();
    void B5Click();
    void B1Click();
    void B2Click();
    void B3Click();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Session& session_;
};

extern TAdd_Catagory* Add_Catagory;
