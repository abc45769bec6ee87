#pragma once
// A code-table editor: a search window over a table of numbered rows
// (nationalities, prices, types, services, accounts, phone book) that adds
// and deletes rows. The statements and texts of a table are data
// (CodeTable); the writes are plain functions on a connection, so that the
// window's handlers only load what it shows.
#include <optional>

#include "kit/SearchWindow.h"

struct CodeTable {
    QString find;       // the row of a number, ":X1" the number
    QString nameField;  // field of `find` that names the row
    QString insert;     // ":X1", ":X2", ... the values in order
    QString remove;     // ":X1" the key
    QString taken;      // error text before the name of a taken number
    QString added;      // confirmation after a row is added
    QString askDelete;  // question before the name of the row to delete
    QString logAdd;     // operation-log operation of an added row
};

// Adds a row unless its number (values[0]) is taken; returns the name of the
// row that holds the number, nothing when the row was added.
std::optional<QString> AddCodeRow(db::Connection& c, const CodeTable& t, const QStringList& values);
// Deletes the rows of a key.
void DeleteCodeRows(db::Connection& c, const CodeTable& t, const QString& key);

class CodeTableWindow : public SearchWindow {
    Q_OBJECT
  public:
    CodeTableWindow(Session& session, QWidget* owner, const char* objectName,
                    const QString& caption, const CodeTable& table);

  protected:
    // Adds a row: a taken number shows the error with the holder's name and
    // nothing is written; otherwise the confirmation, then the log row
    // (details, room). True when the row was added.
    bool addRow(const QStringList& values, const QString& logDetails, const QString& logRoom);
    // Asks, then deletes the rows of `key`, shown in the question as `name`.
    bool deleteRows(const QString& key, const QString& name);

  private:
    const CodeTable& table_;
};
