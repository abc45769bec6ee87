#pragma once
// "تغيير قاعدة البيانات": the session's connection moved to another of the
// server's hotel schemas (those whose names begin with "hot"); the desk's
// title names it.
#include <QDialog>
#include <QStringList>

#include "platform/Database.h"

class MainDesk;
struct Session;
class QComboBox;
class QLineEdit;
class QPushButton;

class Txdatabase : public QDialog {
    Q_OBJECT
  public:
    Txdatabase(Session& session, MainDesk& desk, QWidget* owner = nullptr);

    // Lists the schemas only.
    db::Connection ThisConnection1;
    QLineEdit* E1 = nullptr;   // current database
    QComboBox* CB1 = nullptr;  // new database
    QPushButton* B1 = nullptr;
    QPushButton* B2 = nullptr;

    void FormCreate();
    void B1Click();

  private:
    Session& session_;
    MainDesk& desk_;
};

extern Txdatabase* xdatabase;
