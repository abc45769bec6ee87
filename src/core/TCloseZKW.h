#pragma once
// The close with backup: the day's dumps of this workstation, then the
// program ends. A workstation that has made them today only ends the program.
#include <QDialog>

struct Session;

class QProgressBar;
class QPushButton;

class TCloseZKW : public QDialog {
    Q_OBJECT
  public:
    TCloseZKW(Session& session, QWidget* owner = nullptr);

    QPushButton* btn1 = nullptr;  // "اغلاق "
    QProgressBar* pb1 = nullptr;

    void btn1Click();
    void reject() override {}  // left only through its button

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Session& session_;
};

extern TCloseZKW* CloseZKW;
