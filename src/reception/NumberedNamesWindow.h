#pragma once
// A code table of numbered names (nationalities, room types): the number
// and name fields over the add, remove and close buttons, a search row with
// its language button, and the list. A row is added from the fields; a
// window built on it gives the list, the search and the delete, and may add
// fields of its own beside the name.
#include "kit/CodeTableWindow.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class NumberedNamesWindow : public CodeTableWindow {
    Q_OBJECT
  public:
    QLineEdit* Edit1 = nullptr;  // number
    QLineEdit* E1 = nullptr;     // name
    QLineEdit* Edit2 = nullptr;  // search text
    QPushButton* SB1 = nullptr;  // search language "Ar" / "En"
    QLabel* Label3 = nullptr;    // "Search"
    QPushButton* B1 = nullptr;   // "اضافة"
    QPushButton* B2 = nullptr;   // "ازالة"
    QPushButton* B3 = nullptr;   // "اغلاق"

    void FormActivate();
    // Adds the row of the fields (number and name given), then empties them.
    void B1Click();
    virtual void B2Click() = 0;
    virtual void SearchChange() = 0;
    virtual void SB1Click() = 0;

  protected:
    NumberedNamesWindow(Session& session, QWidget* owner, const char* objectName,
                        const QString& caption, const CodeTable& table, const QString& numberLabel,
                        const QString& nameLabel);
    void showEvent(QShowEvent* event) override;
    // The whole list.
    virtual void listAll() = 0;
    // The values of an added row, in the order of the table's insert.
    virtual QStringList rowValues() const;
    // Empties the name fields.
    virtual void clearNames();

    QGridLayout* Fields = nullptr;  // label and field, a row each
};
