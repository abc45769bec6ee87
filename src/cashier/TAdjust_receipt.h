#pragma once
// The next number of a voucher sequence: shown, skipped, or set.
#include <QDialog>

#include "kit/Session.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TAdjust_receipt : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TAdjust_receipt(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }
    db::Connection& Db() const { return session_.db(); }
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
    Session& session_;
};

extern TAdjust_receipt* Adjust_receipt;
