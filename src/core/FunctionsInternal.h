#pragma once
// Helpers shared by the Functions*.cpp files.
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "platform/Database.h"

namespace fn {

// Closes the query, clears its text and adds the statement line by line.
inline db::Query& Prepare(db::Query& q, std::initializer_list<QString> lines) {
    q.Close();
    q.SQL.Clear();
    for (const QString& line : lines) q.SQL.Add(line);
    return q;
}

// Runs a look-up whose one parameter is X1 and tells whether a row came back.
template <class T>
bool Found(db::Connection& c, std::initializer_list<QString> lines, const T& x1) {
    return db::Exists(c, QStringList(lines).join(QLatin1Char('\n')), {{QStringLiteral("X1"), x1}});
}

// A text that must hold an integer; anything else is a conversion error.
inline int ToInt(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) throw db::Error(0, QStringLiteral("'%1' is not a valid integer value").arg(text));
    return n;
}

// Runs `work` in the caller's transaction, or in one of its own when the
// connection has none: all its writes are done or none is.
template <class F>
void AllOrNothing(db::Connection& c, F work) {
    if (c.InTransaction()) {
        work();
        return;
    }
    db::Transaction tx(c);
    work();
    tx.commit();
}

}  // namespace fn
