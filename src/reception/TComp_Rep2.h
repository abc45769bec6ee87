#pragma once
// "بحث عن جهة - حسابات جارية": paying parties (current accounts) by any part
// of the name, with a printed list. Opened with Place = 1 to choose an
// account: a double-click then hands the row back in AccountNo and
// AccountName, sets Place back to 0 and closes with Accepted.
#include <QDialog>

#include "platform/Database.h"
#include "platform/Report.h"

class DbGrid;
class QLineEdit;
class QPushButton;
class QueryModel;

class TComp_Rep2 : public QDialog {
    Q_OBJECT
  public:
    explicit TComp_Rep2(QWidget* owner = nullptr);

    QLineEdit* Edit2 = nullptr;  // "اسم الحساب"
    QPushButton* b1 = nullptr;   // "طباعة"
    QPushButton* b2 = nullptr;   // "اغلاق"
    DbGrid* DBGrid1 = nullptr;
    QueryModel* Model = nullptr;

    int Place = 0;                   // 1: opened to choose an account
    QString AccountNo, AccountName;  // the chosen account

    void Edit2Change();
    void GridDblClick(int row);
    // The printed list of the listed rows.
    Report List() const;
    void b1Click();

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    db::Query Query1;
};

extern TComp_Rep2* Comp_Rep2;
