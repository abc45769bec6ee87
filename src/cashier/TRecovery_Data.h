#pragma once
// "استعادة بيانات نزيل": brings a stay checked out today back in house.
#include <QDialog>

#include "kit/Session.h"

class QLineEdit;
class QPushButton;

class TRecovery_Data : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TRecovery_Data(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }
    QLineEdit* E1;    // "رقم الفاتورة"
    QLineEdit* E2;    // "اسم النزيل"
    QLineEdit* E3;    // "اسم الجهة"
    QPushButton* B1;  // "استعادة "
    QPushButton* B2;  // "اغلاق"
    void E1Exit();
    void B1Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refuse(const QString& message);
    Session& session_;
};

extern TRecovery_Data* Recovery_Data;
