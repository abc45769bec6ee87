#pragma once
// The sign-out screen: a lock over the program. It is left by ending the
// program, or with the screen's master password, which hands the session to
// the built-in programmer identity; the desk shows it.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QToolButton>

class MainDesk;
struct Session;

class TTemp_LogOff : public QDialog {
    Q_OBJECT
  public:
    TTemp_LogOff(Session& session, MainDesk& desk, QWidget* owner = nullptr);

    QComboBox* CB1 = nullptr;  // never filled
    QLineEdit* Edit2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // "دخول"
    QToolButton* SpeedButton2 = nullptr;  // "خروج"

    void SpeedButton1Click();
    void SpeedButton2Click();
    void reject() override {}  // Esc does not leave the screen

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    Session& session_;
    MainDesk& desk_;
};

extern TTemp_LogOff* Temp_LogOff;
