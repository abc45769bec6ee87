#pragma once
// "الحسابات الجارية - ايصال ترجيع": money paid back from a company's current
// account. The save (CompanyAccountSave) writes the movement, the refund on
// room 99999 and the code-78 line, then the account's running balances.
#include "cashier/MoneyForm.h"

class QMenu;

class TComp_Return : public MoneyForm {
    Q_OBJECT
  public:
    explicit TComp_Return(Session& session, QWidget* owner = nullptr);

    QLineEdit* Edit2;   // refund number
    QComboBox* CB2;     // company number
    QComboBox* CB1;     // company name
    QLineEdit* E4;      // amount
    QLineEdit* Edit1;   // amount in words
    QComboBox* E5;      // description
    QPushButton* B1;    // "حفظ"
    QPushButton* B2;    // "طباعة" (no action)
    QPushButton* B3;    // "خروج"
    QComboBox* cbbrg1;  // method
    QLineEdit* EE9;     // cheque number
    QLineEdit* EE8;     // bank

    void FormShow();
    void AmountExit();
    bool B1Click();

  protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    void fieldLeft(QWidget* w) override;
    bool enterOn(QWidget* w) override;

  private:
    void showNextNumber();
    QString proposal_;
};

extern TComp_Return* Comp_Return;
