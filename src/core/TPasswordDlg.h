#pragma once
// Confirms who is at the desk before a money operation or a change of a stay:
// the operator whose stored password digest matches what was typed, among
// the operators of the session's database. Callers read NewGenOpID after the
// dialog closes (0: nobody, or cancelled).
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

struct Session;

class TPasswordDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TPasswordDlg(const Session& session, QWidget* owner = nullptr);

    int NewGenOpID = 0;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn2 = nullptr;  // "موافق"
    QPushButton* BitBtn1 = nullptr;  // "تراجع"

    void BitBtn2Click();
    void BitBtn1Click();
    void reject() override;

  private:
    const Session& session_;
};

extern TPasswordDlg* PasswordDlg;

// Runs the dialog for `session` with `owner` and returns the confirming
// operator's id (0: refuse the operation); the save that asked writes it.
// The result is also kept as the desk's last confirmation
// (session.confirmedOperatorId).
int Confirm_Operator(Session& session, QWidget* owner);
