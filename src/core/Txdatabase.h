#pragma once
// "تغيير قاعدة البيانات": the shared connection moved to another of the
// server's hotel schemas (those whose names begin with "hot").
#include <QDialog>
#include <QStringList>

#include "platform/Database.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class Txdatabase : public QDialog {
    Q_OBJECT
  public:
    explicit Txdatabase(QWidget* owner = nullptr);

    // Lists the schemas only.
    db::Connection ThisConnection1;
    QLineEdit* E1 = nullptr;   // current database
    QComboBox* CB1 = nullptr;  // new database
    QPushButton* B1 = nullptr;
    QPushButton* B2 = nullptr;

    void FormCreate();
    void B1Click();
};

extern Txdatabase* xdatabase;
