#pragma once
// "اقفال حساب وردية": the signed-in operator confirms with the password, sees
// the shift's cash total (receipts 52 and 77 less refunds 56, cancelled lines
// left out), and closes the shift: the Shifts row and the log row are
// written together and the program ends.
#include <QDialog>

#include "kit/Session.h"
#include "platform/Money.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

// The cash total of a shift as the window shows it.
Money Shift_Total(db::Connection& c, int shiftNo);
// The Shifts row of the open shift and its log row, in one transaction.
// False (nothing written) when the shift was closed already, by another
// workstation of the same operator.
bool Close_Shift(Session& s, const QString& operatorName, const QString& notes);

class TShift_Account : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TShift_Account(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }
    db::Connection& Db() const { return session_.db(); }

    QLabel* OperatorName;
    QLineEdit* Edit2;  // password
    QLineEdit* Edit3;  // closing note
    QLineEdit* Edit1;  // shift total
    QPushButton* B2;   // "اقفال الوردية"
    QPushButton* B3;   // "تراجع"
    // The shift is closed, or the operator left after the shift's total was
    // shown: the main window then asks for a sign-in.
    bool accountClosed = false;

    void PasswordEnter();
    void B2Click();
    void B3Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;
    void done(int r) override;

  private:
    Session& session_;
};

extern TShift_Account* Shift_Account;
