#pragma once
// "حسابات  مؤقتة": opens temporary accounts.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "cashier/MoneyForm.h"

class QAction;
class QToolButton;

class TTemp_Invoice : public MoneyForm {
    Q_OBJECT
  public:
    explicit TTemp_Invoice(Session& session, QWidget* owner = nullptr);
    QLineEdit* EE1;             // "حساب رقم"
    QToolButton* SpeedButton1;  // the free-number search
    QLineEdit* E1;              // "الاســــــــم"
    QLineEdit* E4;              // "ملاحظات"
    QComboBox* E22;             // paying party numbers
    QComboBox* E2;              // paying party names
    QLineEdit* E3;              // "رقم الفاتورة" (shown only)
    QPushButton* B1;            // "حفظ"
    QPushButton* B2;            // "تراجع"
    QPushButton* B3;            // "اغلاق"
    QAction* ReceiptItem;       // "ايصال استلام نقدية" (F4)

    void FormActivate();
    void SpeedButton1Click();
    void EE1Exit();
    void E22Exit();
    void E2Exit();
    void B1Click();
    void B2Click();
    void ReceiptClick();

  protected:
    void showEvent(QShowEvent* e) override;
    void fieldLeft(QWidget* w) override;
    bool enterOn(QWidget* w) override;
};

extern TTemp_Invoice* Temp_Invoice;
