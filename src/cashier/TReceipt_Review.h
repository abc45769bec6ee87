#pragma once
// "مراجعة ايصالات (الاستلام-الترجيع)": a receipt or a refund found again by
// its number, open or archived, its fields shown; the list prints it.
#include <QDialog>

#include "cashier/ReceiptNumbers.h"
#include "kit/Session.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class Report;

class TReceipt_Review : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TReceipt_Review(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }
    QComboBox* RG;         // "ايصال استلام", "ايصال ترجيع"
    QLineEdit* E1;         // number
    QPushButton* BitBtn1;  // "عرض"
    QLineEdit* EE2;        // date
    QLineEdit* EE3;        // amount
    QLineEdit* EE4;        // payer
    QLineEdit* EE5;        // room
    QLineEdit* EE6;        // description
    QComboBox* EE7;        // method
    QLineEdit* EE8;        // bank
    QLineEdit* EE9;        // cheque number
    QLineEdit* Edit1;      // amount in words
    QPushButton* BitBtn3;  // print
    QPushButton* BitBtn2;  // "اغلاق"

    void BitBtn1Click();
    void BitBtn3Click();
    // The list as it would print.
    Report List() const;
    FoundDocument shown;

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void clearFields();
    Session& session_;
};

extern TReceipt_Review* Receipt_Review;
