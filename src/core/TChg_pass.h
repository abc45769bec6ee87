#pragma once
// "تغيير كلمة المرور": an operator's password replaced; a supervisor (level
// 8 or 9) needs no old password.
#include <QDialog>

struct Session;

class QComboBox;
class QLineEdit;
class QPushButton;

class TChg_pass : public QDialog {
    Q_OBJECT
  public:
    TChg_pass(Session& session, QWidget* owner = nullptr);

    QComboBox* ACB1 = nullptr;  // names
    QComboBox* ACB2 = nullptr;  // digests, parallel to ACB1 (hidden)
    QLineEdit* E1 = nullptr;    // old password
    QLineEdit* E2 = nullptr;    // new password
    QLineEdit* E3 = nullptr;    // confirmation
    QPushButton* SB1 = nullptr;
    QPushButton* SB2 = nullptr;

    void FormActivate();
    void SB1Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Session& session_;
};

extern TChg_pass* Chg_pass;
