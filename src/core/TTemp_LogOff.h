#pragma once
// The sign-out screen: a lock over the program. It is left by ending the
// program, or with the screen's master password, which hands the main window
// to the built-in programmer identity.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QToolButton>

class TTemp_LogOff : public QDialog {
    Q_OBJECT
  public:
    explicit TTemp_LogOff(QWidget* owner = nullptr);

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
};

extern TTemp_LogOff* Temp_LogOff;
