/*
 * Adds and deletes rows of a code table with the SQL and texts that a CodeTable supplies. Plain
 * functions run the statements, and the window's methods put the transaction, the log hook and the
 * messages around them.
 */
#include "kit/CodeTableWindow.h"

#include "kit/KitHooks.h"
#include "platform/Messages.h"

std::optional<QString> AddCodeRow(db::Connection& c, const CodeTable& t,
                                  const QStringList& values) {
    db::Query q(&c);
    q.SQL.Add(t.find);
    q.ParamByName(QStringLiteral("X1")) = values.value(0);
    q.Open();
    // A taken number ends the call before the insert, so the table stays unchanged.
    if (!q.IsEmpty()) return q.FieldByName(t.nameField).AsString();
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(t.insert);
    // Parameters count from 1: three values fill X1, X2 and X3, and the insert statement must use
    // the same names.
    for (int i = 0; i < values.size(); ++i)
        q.ParamByName(QStringLiteral("X%1").arg(i + 1)) = values[i];
    q.ExecSQL();
    return std::nullopt;
}

void DeleteCodeRows(db::Connection& c, const CodeTable& t, const QString& key) {
    db::Query q(&c);
    q.SQL.Add(t.remove);
    q.ParamByName(QStringLiteral("X1")) = key;
    q.ExecSQL();
}

// The table is kept by reference, so the CodeTable must outlive the window.
CodeTableWindow::CodeTableWindow(Session& session, QWidget* owner, const char* objectName,
                                 const QString& caption, const CodeTable& table)
    : SearchWindow(session, owner, objectName, caption), table_(table) {}

bool CodeTableWindow::addRow(const QStringList& values, const QString& logDetails,
                             const QString& logRoom) {
    db::Connection& c = session().db();
    std::optional<QString> holder;
    {
        // The row and its log row are written together or not at all.
        db::Transaction t(c);
        holder = AddCodeRow(c, table_, values);
        if (!holder) {
            if (Kit::TheHooks().operationLog)
                Kit::TheHooks().operationLog(session(), table_.logAdd, logDetails, logRoom);
            t.commit();
        }
    }
    // The messages wait until the transaction's scope has ended, so it is not held open while the
    // operator reads.
    if (holder) {
        Messages::Error(table_.taken + *holder);
        return false;
    }
    Messages::Box(table_.added, MsgIcon::Confirmation);
    return true;
}

// True means that the operator agreed and the statement ran, even when no row had the key.
bool CodeTableWindow::deleteRows(const QString& key, const QString& name) {
    if (!Messages::AskWarning(table_.askDelete + name)) return false;
    DeleteCodeRows(session().db(), table_, key);
    return true;
}
