#pragma once
// "ضبط سعر صرف العملات": the rate in dinars of a foreign currency. A
// double-click on the list picks the currency, "تعديل" writes its new rate.
#include "kit/SearchWindow.h"
#include "kit/Session.h"

class QLineEdit;
class QPushButton;

// Writes the rate of the currency `id`; `rate` is a decimal text (up to four
// decimals are kept). Returns the rows changed.
qint64 Set_Exchange_Rate(db::Connection& c, int id, const QString& rate);

class TExchange_Rate : public SearchWindow {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TExchange_Rate(Session& session, QWidget* owner = nullptr);

    QLineEdit* E1 = nullptr;     // currency ID, from the list
    QLineEdit* E2 = nullptr;     // rate
    QLineEdit* Edit1 = nullptr;  // currency name, read-only
    QPushButton* B2 = nullptr;   // "تعديل"
    QPushButton* B4 = nullptr;   // "خروج"

    void FormShow();
    void GridDblClick(int row) override;
    void B2Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void openList();
};

extern TExchange_Rate* Exchange_Rate;
