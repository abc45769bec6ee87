#pragma once
// "الجنسيات": the list of nationalities guest rows refer to by number:
// adding, deleting, searching by Arabic or English name. Opened with
// Place = 1 (the check-in form), a double-click on a row hands that
// nationality back in Picked (ID, Name: Arabic name, Extra: English name)
// and closes the window with Accepted; otherwise a double-click does nothing.
#include "kit/CodeTableWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The nationalities as a code table.
const CodeTable& NationsTable();

class TNations : public CodeTableWindow {
    Q_OBJECT
  public:
    explicit TNations(QWidget* owner = nullptr);

    QLineEdit* Edit1 = nullptr;  // number
    QLineEdit* E1 = nullptr;     // Arabic name
    QLineEdit* E2 = nullptr;     // English name
    QLineEdit* Edit2 = nullptr;  // search text
    QPushButton* SB1 = nullptr;  // search language "Ar" / "En"
    QLabel* Label3 = nullptr;    // "Search"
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
    void openList(const QString& where = {}, const QString& pattern = {});
};

extern TNations* Nations;
