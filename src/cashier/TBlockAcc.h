#pragma once
// "تفعيل / الغاء تفعيل  حساب موقوف مؤقتاً": an in-house account suspended or
// active again, on every guest row of its folio.
#include <QDialog>

#include "kit/Session.h"

class QLineEdit;
class QMenu;
class QPushButton;

class TBlockAcc : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TBlockAcc(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }
    db::Connection& Db() const { return session_.db(); }
    QLineEdit* EE1;    // account number
    QLineEdit* E1;     // guest name
    QLineEdit* E3;     // invoice number
    QLineEdit* Edit1;  // entry date
    QLineEdit* E4;     // PF
    QPushButton* B1;   // "عرض"
    QPushButton* B2;   // "قفل"
    QPushButton* B3;   // "الغاء قفل"
    QPushButton* B4;   // "اغلاق"
    QMenu* PopupMenu1;

    void AccountExit();
    void B1Click();
    void B2Click();
    void B3Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void setBlock(bool blocked);
    Session& session_;
};

extern TBlockAcc* BlockAcc;
