#pragma once
// "الحسابات الجارية": money paid into a company's current account. The save
// (CompanyAccountSave) writes the movement, the receipt on room 99999 and the
// code-77 line; the window stays open for the next receipt.
#include "cashier/MoneyForm.h"

class QMenu;

class TCompany : public MoneyForm {
    Q_OBJECT
  public:
    explicit TCompany(Session& session, QWidget* owner = nullptr);

    QLineEdit* L1;     // receipt number, always editable
    QComboBox* FE1;    // company name
    QLineEdit* FE5;    // amount
    QPushButton* B1;   // "حفظ"
    QPushButton* B2;   // "خروج"
    QComboBox* FE2;    // company number
    QLineEdit* Edit1;  // amount in words
    QComboBox* FE3;    // payment method
    QMenu* PopupMenu1;

    void FormShow();
    void L1Exit();
    void CompanyIdExit();
    void AmountExit();
    bool B1Click();
    void B2Click();

  protected:
    void showEvent(QShowEvent* e) override;
    void fieldLeft(QWidget* w) override;

  private:
    QString proposal_;
};

extern TCompany* Company;

// Keeps a name list and a number list on the same position.
void AlignCompanyLists(QComboBox* names, QComboBox* ids);
