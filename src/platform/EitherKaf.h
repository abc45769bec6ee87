#pragma once
// The operator's keyboard gives the Arabic kaf (U+0643) or the Persian keheh
// (U+06A9), and the database holds each as its own Windows-1256 byte (0xDF,
// 0x98) as it was written, so one name may hold both (typed on two keyboards,
// pasted, or written by another workstation). A look-up or search by a typed
// name compares both sides in one spelling, every kaf Arabic: the column's
// through Replace, the typed text's here.
//
// Replace alone would read every row, so the condition keeps to the column's
// index. A name of at most three kafs is looked up as each of its spellings
// (an IN of at most eight names). Otherwise, where the index can seek (an
// equality, a LIKE that does not start with a wildcard), the rows are first
// narrowed to those starting with the typed text up to its first wildcard or
// its fourth kaf, in each spelling of the kafs before that (at most eight
// index ranges); the rest of the name is then compared in the one spelling.
// Measured on 127,750 names on file, 4,563 of them starting with a kaf: a
// name starting with a kaf read 4,563 index rows (1.8 ms) when narrowed by its
// first letter, 1 row (0.3 ms) as an IN of its spellings.
#include <QList>
#include <QPair>
#include <QString>

namespace db {

class Query;

// The text with every kaf Arabic: the spelling both sides are compared in.
QString WithArabicKaf(QString text);
// The SQL of `column` in that spelling (to compare or to order by).
QString OneSpelling(const QString& column);

// A condition on a name column and the values of its parameters (names
// without the colon): the typed text's parameter and the narrowing ranges'
// (the parameter's name followed by "K0", "K1", ...).
struct NameCondition {
    QString sql;
    QList<QPair<QString, QString>> params;

    void bindTo(Query& q) const;
};

// `column` holds `name`, whichever kaf each letter was written with.
NameCondition KafEquals(const QString& column, const QString& param, const QString& name);

// `column` is like `pattern` (a LIKE pattern as the kit makes it: "%" and "_"
// wildcards, a backslash escaping), whichever kaf each letter was written
// with.
NameCondition KafLike(const QString& column, const QString& param, const QString& pattern);

}  // namespace db
