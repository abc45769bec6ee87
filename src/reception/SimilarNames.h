#pragma once
// The check-in form's similar names: the names on the guests' file
// (personinfo) that start with the typed text, whichever kaf the text and
// each name were written with, in the order of the names' one spelling
// (every kaf Arabic, EitherKaf.h), and a name spelt the same both ways
// keheh first, as the name index holds them.
//
// The name index puts a keheh (byte 0x98) before every Arabic letter, so no
// index holds that order. Each spelling of the typed text's start (its
// ranges on the name index) is read in the index's order a stretch of
// names at a time, and the stretches are merged here: a name is listed once
// no name still unread in any spelling can come before it. A name holding a
// keheh after the typed text comes early in its spelling's stretch and
// waits there until the names before it are read. Each spelling reads on
// from where it stopped, so a page reads about a page of the index.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>

#include "platform/EitherKaf.h"

namespace db {
class Connection;
}

class SimilarNames {
  public:
    SimilarNames(db::Connection& c, const QString& typed);

    // The names listed so far, in order, read on until they hold at least
    // `rows` rows of the file or no name is left.
    const QStringList& Upto(qint64 rows);
    // Whether names may remain unlisted.
    bool More() const;

  private:
    struct Name {
        QString text;
        qint64 rows = 0;
    };
    struct Spelling {
        QString range;    // the parameter of its range on the name index, empty: none
        QString literal;  // the text every name of the range starts with
        int head = -1;    // the literal's length as stored, once known
        QByteArray last;  // the last name read, as stored
        bool done = false;
        int stretch = 0;  // names read at a time (0: none read yet)
    };

    // Whether every name still unread in `s` comes after `key`.
    static bool Before(const QByteArray& key, const Spelling& s);
    // Reads the next stretch of each spelling of `which`, in one statement.
    void Read(const QList<int>& which);

    db::Connection& c_;
    db::NameCondition name_;
    QList<Spelling> spellings_;
    // The names read and not yet listed, by their one spelling, then as stored.
    std::map<std::pair<QByteArray, QByteArray>, Name> waiting_;
    QStringList listed_;
    qint64 listedRows_ = 0;
};
