#pragma once
// "ايصال استلام نقدية": money received from an in-house stay or an open
// temporary account. The save (ReceiptSave) writes the receipt, credits the
// folio for the two listed descriptions and takes the number; the window
// closes after a saved receipt. "طباعة" saves, then previews the voucher.
#include <QDate>

#include "cashier/MoneyForm.h"
#include "cashier/ReceiptSave.h"
#include "printouts/ReceiptVoucher.h"

class TRecepitForm : public MoneyForm {
    Q_OBJECT
    Q_PROPERTY(int Who_Call_Me MEMBER Who_Call_Me)
  public:
    explicit TRecepitForm(Session& session, QWidget* owner = nullptr);

    QString RmNo;
    int PFolio = 0;
    int PaymentIndex = -1;
    int Who_Call_Me = 0;

    QLineEdit* L1;          // receipt number
    QLineEdit* edtRoomNo;   // "رقم الغرفـة"
    QComboBox* EE3;         // payer
    QLineEdit* EE4;         // amount
    QComboBox* RG1;         // payment method
    QLineEdit* EE9;         // cheque number
    QLineEdit* EE8;         // bank
    QPushButton* B1;        // "حفظ"
    QPushButton* sBitBtn2;  // "طباعة"
    QPushButton* sBitBtn1;  // "خروج"
    QLineEdit* Edit1;       // amount in words
    QLineEdit* EE2;         // business date
    QLineEdit* edtInv;      // invoice number
    QComboBox* EE5;         // description

    void FormShow();
    void L1Exit();
    void RoomExit();
    void AmountRule();
    // Saves; true when the receipt was written.
    bool B1Click();
    void sBitBtn2Click();
    void AltF8();
    // The voucher as the last print filled it (tests read it).
    ReceiptVoucherData voucher;

  protected:
    void showEvent(QShowEvent* e) override;
    void fieldLeft(QWidget* w) override;
    bool enterOn(QWidget* w) override;
    bool keyOn(QWidget* w, QKeyEvent* k) override;

  private:
    ReceiptEntry entry() const;
    bool automatic() const;
};

extern TRecepitForm* RecepitForm;
