#pragma once
// "ايصال ترجيع": money paid back to an in-house stay or an open temporary
// account. The save (ReceiptSave) writes the refund and the code-56 debit;
// the window stays open, cleared, with the next number.
#include "cashier/MoneyForm.h"
#include "cashier/ReceiptSave.h"

class TReturn : public MoneyForm {
    Q_OBJECT
  public:
    explicit TReturn(Session& session, QWidget* owner = nullptr);

    QString RmNo;
    int PaymentIndex = -1;

    QLineEdit* L1;     // refund number
    QLineEdit* E1;     // room
    QComboBox* E3;     // recipient
    QLineEdit* E4;     // amount
    QComboBox* E5;     // description
    QPushButton* B1;   // "حفظ"
    QPushButton* B3;   // "خروج"
    QLineEdit* E2;     // business date
    QLineEdit* Edit1;  // amount in words
    QLineEdit* Edit2;  // invoice number
    QComboBox* RG1;    // method
    QLineEdit* EE9;    // cheque number
    QLineEdit* EE8;    // bank

    void FormShow();
    void L1Exit();
    void RoomExit();
    void AmountExit();
    bool B1Click();

  protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    void fieldLeft(QWidget* w) override;
    bool enterOn(QWidget* w) override;

  private:
    bool automatic() const;
};

extern TReturn* Return;
