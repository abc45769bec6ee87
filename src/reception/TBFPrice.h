#pragma once
// "ضبط سعر وجبة الافطار الصباحي": the breakfast price per person of the
// hotel's one Info row; "عرض" shows it, "تعديل" writes a new one silently.
#include "kit/SearchWindow.h"
#include "kit/Session.h"
#include "platform/Money.h"

class QLineEdit;
class QPushButton;

void Set_Breakfast_Price(db::Connection& c, Money price);

class TBFPrice : public SearchWindow {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TBFPrice(Session& session, QWidget* owner = nullptr);

    QLineEdit* Edit1 = nullptr;  // "السعر الجديد"
    QPushButton* B2 = nullptr;   // "تعديل"
    QPushButton* B1 = nullptr;   // "عرض"
    QPushButton* B4 = nullptr;   // "خروج"

    void B1Click();
    void B2Click();
};

extern TBFPrice* BFPrice;
