#pragma once
// "بيان بارصدة النزلاء": the balances of the in-house invoices by account
// kind, the current accounts' balance, the final balance with its sign, the
// printout with page sums and the spreadsheet export.
#include "platform/Money.h"
#include "reports/GuestBalances.h"
#include "reports/ReportWindow.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;

class TNewBalances : public ReportWindow {
    Q_OBJECT
  public:
    explicit TNewBalances(Session& session, QWidget* owner = nullptr);

    QRadioButton* RG11 = nullptr;  // "جميع الحسابات"
    QRadioButton* RG22 = nullptr;  // "حسابات  جارية"
    QRadioButton* RG33 = nullptr;  // "حسـابات مؤقتة - ماستر"
    QRadioButton* rb1 = nullptr;   // "الغرف المقيمة"
    QLineEdit* Edit1 = nullptr;    // agency or temporary account number
    QLineEdit* Edit2 = nullptr;    // its name
    QLabel* sLabel1 = nullptr;     // current accounts' balance
    QLabel* LB1 = nullptr;         // debit total (red)
    QLabel* LB2 = nullptr;         // credit total (green)
    QLabel* LB3 = nullptr;         // final balance (blue)
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr;  // "تصدير الى الكسل"
    QAction* N3 = nullptr;  // "بحث جهة حسابات جارية"
    QAction* N4 = nullptr;  // "بحث حسابات مؤقته"

    Money BalanceValue;  // the absolute final balance of the last display
    QString BalanceType;  // "الرصيد مدين" / "الرصيد دائن" of the last non-zero one

    GuestBalances::Choice Choice() const;
    ReportStatement statement() const override;
    Report Printout() const override;
    void Edit1Exit();
    void N1Click();  // export
    void N3Click();
    void N4Click();

  protected:
    TNewBalances(Session& session, QWidget* owner, const char* name, const QString& caption,
                 bool splitInDatabase);
    void display() override;
    bool canPrint() const override { return MyQuery1.Active(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The columns, header and footer every balances printout shares.
    Report basePrint() const;

  private:
    // Fills the account fields from the row chosen in a search window.
    void pickAccount(const QString& searchWindow);
    bool split_;
};

extern TNewBalances* NewBalances;
