#pragma once
// "الجنسيات": the list of nationalities guest rows refer to by number:
// adding, deleting, searching by Arabic or English name. Opened with
// Pick = true (the check-in form), a double-click on a row hands that
// nationality back in PickedID / PickedNation / PickedENation and closes the
// window with Accepted; otherwise a double-click does nothing.
#include <QDialog>

#include "platform/Database.h"

class DbGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QueryModel;

class TNations : public QDialog {
    Q_OBJECT
  public:
    explicit TNations(QWidget* owner = nullptr);

    QLineEdit* Edit1 = nullptr;  // number
    QLineEdit* E1 = nullptr;     // Arabic name
    QLineEdit* E2 = nullptr;     // English name
    QLineEdit* Edit2 = nullptr;  // search text
    QPushButton* SB1 = nullptr;  // search language "Ar" / "En"
    QLabel* Label3 = nullptr;    // "Search": adds the English-name column
    QPushButton* B1 = nullptr;   // "اضافة"
    QPushButton* B2 = nullptr;   // "ازالة"
    QPushButton* B3 = nullptr;   // "اغلاق"
    DbGrid* DBGrid1 = nullptr;
    QueryModel* Model = nullptr;

    // Preset by the caller: a double-click picks the row.
    bool Pick = false;
    // The picked row (set only by a pick).
    QString PickedID, PickedNation, PickedENation;

    void FormActivate();
    void B1Click();
    void B2Click();
    void SearchChange();
    void SB1Click();
    void Label3Click();  // "Alter Table Nations Add Column ENation Varchar(40)"
    void GridDblClick(int row);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void openList(const QString& where = {}, const QString& pattern = {});
    db::Query Query1;  // the grid
    db::Query Query2;  // checks and writes
};

extern TNations* Nations;
