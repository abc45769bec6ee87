#pragma once
// "بحث عن جهة - حسابات جارية": paying parties (current accounts) by any part
// of the name, with a printed list. Opened with Place = 1 to choose an
// account: a double-click then hands the row back in Picked (ID: account
// number, Name: account name).
#include "kit/SearchWindow.h"
#include "kit/Session.h"
#include "platform/Report.h"

class QLineEdit;
class QPushButton;

class TComp_Rep2 : public SearchWindow {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TComp_Rep2(Session& session, QWidget* owner = nullptr);

    QLineEdit* Edit2 = nullptr;  // "اسم الحساب"
    QPushButton* b1 = nullptr;   // "طباعة"
    QPushButton* b2 = nullptr;   // "اغلاق"

    void Edit2Change();
    // The printed list of the listed rows.
    Report List() const;
    void b1Click();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TComp_Rep2* Comp_Rep2;
