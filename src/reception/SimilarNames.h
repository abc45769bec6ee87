#pragma once
// The check-in form's similar names: the persons on the guests' file
// (personinfo) whose names start with the typed text, whichever kaf the text
// and each name were written with, one row per person, each with its
// nationality; in the order of the names' one spelling (every kaf Arabic,
// EitherKaf.h), a name spelt the same both ways keheh first, as the name
// index holds them, and the persons of one name in the order they were
// written.
//
// The name index puts a keheh (byte 0x98) before every Arabic letter, so no
// index holds that order. The rows of each spelling of the typed text's start
// (its ranges on the name index) are read in the index's order, a page of
// each; a text without a kaf has one spelling, whose rows are the list's
// order as the index holds them unless a name holds a keheh after the typed
// text, and the rows of several spellings (or of such a name) are sorted by
// the server into the list's order. A row is shown only when no row still
// unread in any spelling can come before it: a name holding a keheh after
// the typed text comes early in its spelling's rows, and when it belongs
// further down the list than the rows read, the rows after the last one
// that can be shown are left out (a second statement) or, when too few can
// be shown, each spelling reads more.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "platform/EitherKaf.h"

namespace db {
class Query;
}

class SimilarNames {
  public:
    explicit SimilarNames(const QString& typed);

    // Opens `q` with the list's first rows: at least `rows` of them where the
    // list holds as many, every row of the list before the last one it
    // holds. Answers whether rows of the list may remain unread.
    bool Open(db::Query& q, int rows);

  private:
    struct Spelling {
        QString range;    // the parameter of its range on the name index, empty: none
        QString literal;  // the text every name of the range starts with
    };
    // The statement over the first `each` rows of every spelling: `sorted`
    // into the list's order (up to the rows of the name `upTo`, as stored,
    // when given), or as the index holds them (one spelling).
    void Prepare(db::Query& q, int each, bool sorted, const std::optional<QByteArray>& upTo) const;

    db::NameCondition name_;
    QList<Spelling> spellings_;
    QList<int> heads_;  // each spelling's literal's length as stored, once read
};
