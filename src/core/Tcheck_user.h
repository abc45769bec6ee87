#pragma once
// Operator sign-in: identifies the operator who works at this workstation,
// checks his right to use the front office and his password, and opens his
// shift on the session; the desk shows it. It either signs an operator in or
// ends the program.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "platform/Database.h"

class MainDesk;
struct Session;

class Tcheck_user : public QDialog {
    Q_OBJECT
  public:
    Tcheck_user(Session& session, MainDesk& desk, QWidget* owner = nullptr);

    QComboBox* CB3 = nullptr;    // operator ID
    QComboBox* CB1 = nullptr;    // operator name
    QLineEdit* Edit2 = nullptr;  // password
    QToolButton* SpeedButton1 = nullptr;
    QLabel* sLabel3 = nullptr;  // program version
    // Parallel lists kept out of sight: digests, levels, skin folders, skins.
    QComboBox* CB2 = nullptr;
    QComboBox* CB4 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Exit1 = nullptr;

    db::Query Query1;

    // Fills the lists; runs when the dialog shows and after each refusal.
    void FormActivate();
    void SpeedButton1Click();
    void CB3Exit();
    void CB1Exit();
    void Exit1Click();
    int Get_Previous_ShiftNo();
    void Register_in_Trace_File(const QString& action, const QString& detail, const QString& user);

    void reject() override;

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

  private:
    void refuse(const QString& message);
    void selectRow(int index);
    void signInAs(const QString& identity);
    Session& session_;
    MainDesk& desk_;
    bool activated_ = false;
};

extern Tcheck_user* check_user;
