#pragma once
// The next number of a voucher sequence: shown, skipped, or set.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TAdjust_receipt : public QDialog {
    Q_OBJECT
  public:
    explicit TAdjust_receipt(QWidget* owner = nullptr);
    QLineEdit* edt11;   // sequence code
    QLineEdit* edt22;   // its account name
    QLineEdit* edt1;    // the number to issue next
    QLabel* lbl1;       // the next number
    QPushButton* btn4;  // refresh
    QPushButton* btn1;  // "تخطي"
    QPushButton* btn3;  // "ضبط"
    QPushButton* btn2;  // "اغلاق"

    void CodeExit();
    void btn4Click();
    void btn1Click();
    void btn3Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    bool named();
    int code() const;
};

extern TAdjust_receipt* Adjust_receipt;
