#pragma once
// The free SQL console: the memo's text runs on the shared connection; rows
// it returns are shown, editable where they are one table's rows with their
// key.
#include <QDialog>

#include "platform/Database.h"

struct Session;

class DbGrid;
class EditableGrid;
class EditableModel;
class QPlainTextEdit;
class QPushButton;
class QueryModel;

class TQueryxxx : public QDialog {
    Q_OBJECT
  public:
    TQueryxxx(Session& session, QWidget* owner = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    EditableGrid* DBGrid2 = nullptr;
    QPushButton* B1 = nullptr;  // "تنفيذ"
    db::Query MyQuery1;
    EditableModel* Model = nullptr;   // one table's rows with their key
    QueryModel* ReadModel = nullptr;  // any other rows

    void B1Click();

  private:
    Session& session_;
};

extern TQueryxxx* Queryxxx;
