#pragma once
// "بحث عن حسابات مؤقتة": open temporary accounts (stays on numbers that are
// no room of the price list) by number or by any part of the holder's name,
// with a printed list. Opened with place = 1 to choose an account: a
// double-click then hands the row back in AccountNo and AccountName, sets
// place back to 0 and closes with Accepted.
#include <QDialog>

#include "platform/Database.h"
#include "platform/Report.h"

class DbGrid;
class QLineEdit;
class QPushButton;
class QueryModel;

class TMasters_Rep : public QDialog {
    Q_OBJECT
  public:
    explicit TMasters_Rep(QWidget* owner = nullptr);

    QLineEdit* e1 = nullptr;     // "رقم الحساب"
    QLineEdit* Edit1 = nullptr;  // "عدد الحسابات"
    QLineEdit* Edit2 = nullptr;  // "اسم الحساب"
    QPushButton* b1 = nullptr;   // "عرض"
    QPushButton* b2 = nullptr;   // "عرض الكل"
    QPushButton* b3 = nullptr;   // "طباعة"
    QPushButton* b4 = nullptr;   // "اغلاق"
    DbGrid* DBGrid1 = nullptr;
    QueryModel* Model = nullptr;

    int place = 0;                   // 1: opened to choose an account
    QString AccountNo, AccountName;  // the chosen account

    void Edit2Change();
    void b1Click();
    void b2Click();
    void GridDblClick(int row);
    Report List() const;
    void b3Click();

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void count(const QString& where, const QString& accountNo);
    void list(const QString& where, const QString& x2);
    db::Query Query1;  // the list
    db::Query Query2;  // the count
};

extern TMasters_Rep* Masters_Rep;
