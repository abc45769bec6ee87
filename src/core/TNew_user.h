#pragma once
// "اضافة مشغل": a new operator with his password; he starts at level 0 with
// the rights row's defaults.
#include <QDialog>

struct Session;

class QLineEdit;
class QPushButton;

class TNew_user : public QDialog {
    Q_OBJECT
  public:
    TNew_user(Session& session, QWidget* owner = nullptr);

    QLineEdit* E2 = nullptr;  // name
    QLineEdit* E3 = nullptr;  // password
    QLineEdit* E4 = nullptr;  // confirmation
    QPushButton* SB1 = nullptr;
    QPushButton* SB2 = nullptr;

    void SB1Click();

  private:
    Session& session_;
};

extern TNew_user* New_user;
