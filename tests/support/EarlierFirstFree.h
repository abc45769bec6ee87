#pragma once
// The first free receipt or refund number as the earlier search found it, as a
// plain function over the rows a test wrote: it walks the numbers from `n` one
// at a time and stops at the first number no document of the sequence holds
// (the earlier recursive statement, one number a step). A refund row holds its
// number; a receipt row holds it unless it is a value transfer's: a line of
// code 54 on the row's folio carries its number, open or archived, and no
// receipt line (51, 52) of that folio does, or one does and the row's
// description is the transfer's. The tests hold the search to the numbers it
// gives. The greatest INT plus one when no number is left.
#include <QList>
#include <QString>
#include <algorithm>
#include <set>
#include <tuple>

namespace EarlierFirstFree {

inline constexpr qint64 kNone = 2147483648LL;

// A receipt or refund row, open or archived.
struct Document {
    qint64 number;
    QString description;
    int pf;
};

// A folio line, open or archived.
struct Line {
    int pf, code;
    qint64 number;
};

// `documents`: the rows of the sequence's two tables (receipts or refunds);
// `lines`: the folio lines of both ledgers; `transfer`: the transfers'
// description.
inline qint64 Find(int code, qint64 n, const QList<Document>& documents, const QList<Line>& lines,
                   const QString& transfer) {
    std::set<std::tuple<int, int, qint64>> carried;  // folio, code, number
    for (const Line& l : lines) carried.insert({l.pf, l.code == 51 ? 52 : l.code, l.number});
    std::set<qint64> held;
    for (const Document& d : documents) {
        const bool byTransfer = carried.count({d.pf, 54, d.number}) > 0;
        const bool byReceipt = carried.count({d.pf, 52, d.number}) > 0;
        const bool isTransfer =
            code == 52 && byTransfer && (!byReceipt || d.description == transfer);
        if (!isTransfer) held.insert(d.number);
    }
    qint64 k = std::min(n, kNone);
    while (k < kNone && held.count(k)) ++k;
    return k;
}

}  // namespace EarlierFirstFree
