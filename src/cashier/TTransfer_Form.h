#pragma once
// "نقل رصيد": moves the shown folio's balance to another room's folio.
#include <QDialog>

#include "cashier/Folio.h"
#include "kit/Session.h"
#include "platform/Money.h"

class QLineEdit;
class QPushButton;

class TTransfer_Form : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TTransfer_Form(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }
    QLineEdit* E1;     // "من غرفة"
    QLineEdit* E2;     // "اسم النزيل" of the source
    QLineEdit* Edit2;  // "رقم الفاتورة" of the source
    QLineEdit* E5;     // "التاريخ"
    QLineEdit* E6;     // "مبلغ قدره"
    QLineEdit* E3;     // "الى غرفة"
    QLineEdit* Edit1;  // "رقم الفاتورة" of the destination
    QLineEdit* E4;     // "اسم النزيل" of the destination
    QPushButton* B1;   // "نقل رصيد"
    QPushButton* B2;   // "خروج"
    // The folio's credit minus its debit, set by the caller (text "#0.000").
    Money Mony() const;
    // The folio's open lines as the folio window showed them, set by the caller.
    OpenLines shownLines;
    void E3Exit();
    void B1Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void lookUp(bool withName);
    Session& session_;
};

extern TTransfer_Form* Transfer_Form;
