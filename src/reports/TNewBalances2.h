#pragma once
// "الارصدة حسب الطلب": the balances of the direct guests (agency 0), narrowed
// by a temporary account or by the size of the debit balance, with a payment
// request for the current row.
#include "reports/GuestBalances.h"
#include "reports/ReportWindow.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;

class TNewBalances2 : public ReportWindow {
    Q_OBJECT
  public:
    explicit TNewBalances2(Session& session, QWidget* owner = nullptr);

    QRadioButton* RG1 = nullptr;    // "حساب مؤقت"
    QRadioButton* RG2 = nullptr;    // "رصيد مدين اكبر من "
    QRadioButton* RG22 = nullptr;   // "رصيد مدين أقل  من "
    QRadioButton* RG222 = nullptr;  // "رصيـــد عــــــام = 0"
    QLineEdit* E1 = nullptr;        // temporary account
    QLineEdit* E2 = nullptr;        // amount
    QPushButton* B3 = nullptr;      // "رسائل مطالبة الغرف"
    QLabel* LB1 = nullptr;
    QLabel* LB2 = nullptr;
    QLabel* LB3 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr;  // "ضبط الارصدة"

    GuestBalances::Demand Demand() const;
    ReportStatement statement() const override;
    Report Printout() const override;
    void B3Click();
    void N1Click();

  protected:
    bool checkFilters() override;
    void display() override;
    bool canPrint() const override { return MyQuery1.Active(); }
};

extern TNewBalances2* NewBalances2;
