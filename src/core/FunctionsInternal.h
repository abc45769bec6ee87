#pragma once
// Helpers shared by the Functions*.cpp files.
#include <QString>
#include <initializer_list>

#include "core/TMF.h"
#include "platform/Database.h"

namespace fn {

// Closes the query, clears its text and adds the statement line by line.
inline db::Query& Prepare(db::Query& q, std::initializer_list<QString> lines) {
    q.Close();
    q.SQL.Clear();
    for (const QString& line : lines) q.SQL.Add(line);
    return q;
}

// Opens a look-up whose one parameter is X1 and tells whether a row came back.
template <class T>
bool Found(db::Query& q, std::initializer_list<QString> lines, const T& x1) {
    Prepare(q, lines);
    q.ParamByName(QStringLiteral("X1")) = x1;
    q.Open();
    const bool found = !q.IsEmpty();
    q.Close();
    return found;
}

// A text that must hold an integer; anything else is a conversion error.
inline int ToInt(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) throw db::Error(0, QStringLiteral("'%1' is not a valid integer value").arg(text));
    return n;
}

// The open shift, panel 9 of the status bar.
inline int ShiftNo() {
    return ToInt(MF->SB1->Panel(9));
}

// The voucher numbering on a given query (each workstation has its own).
QString PeekVoucherNo(db::Query& q, const QString& code);
void ReserveVoucherNo(db::Query& q, const QString& code);

}  // namespace fn
