#pragma once
// Confirms who is at the desk before a money operation or a change of a stay:
// the operator whose stored password digest matches what was typed. Callers
// read NewGenOpID after the dialog closes (0: nobody, or cancelled).
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

class TPasswordDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TPasswordDlg(QWidget* owner = nullptr);

    int NewGenOpID = 0;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn2 = nullptr;  // "موافق"
    QPushButton* BitBtn1 = nullptr;  // "تراجع"

    void BitBtn2Click();
    void BitBtn1Click();
    void reject() override;
};

extern TPasswordDlg* PasswordDlg;

// Runs the dialog with `owner`, copies its result into the main window's
// NewMainOperatorID and returns it (0: refuse the operation).
int Confirm_Operator(QWidget* owner);
