#pragma once
// Whole-row checks: a row the program wrote read back as texts, and compared
// with the row a test expects, every differing column reported.
#include <QString>
#include <QVariantMap>

#include "platform/Database.h"

// The first row of a select, column name to value as text: money "0.000",
// dates "yyyy-MM-dd", times "hh:mm:ss", NULL as a null value. No row: an
// empty map.
QVariantMap readRow(db::Connection& connection, const QString& sql, db::Args args = {});

// Fails the running test when the rows differ: a column missing on either
// side or a value whose text differs; the message names every such column.
void compareRow(const QVariantMap& actual, const QVariantMap& expected);

// The row a save that copies `source` writes, with `written`'s columns: each
// as `set` gives it, or else as the source's column of the same name (letter
// case aside); a column of neither shows as "(no source column)".
QVariantMap copiedRow(const QVariantMap& source, const QVariantMap& written,
                      const QVariantMap& set);
