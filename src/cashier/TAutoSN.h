#pragma once
// "طريقة الترقيم": receipts and refunds numbered automatically or typed.
#include <QDialog>

#include "kit/Session.h"

class QComboBox;
class QPushButton;

class TAutoSN : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TAutoSN(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }
    QComboBox* RG1;   // "ترقيم آلــي", "ترقيم يدوي"
    QPushButton* B1;  // "ضبط"
    QPushButton* B2;  // "اغلاق"
    void B1Click();

  private:
    Session& session_;
};

extern TAutoSN* AutoSN;
