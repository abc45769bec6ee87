#pragma once
// A database as a restore must give it back, for comparing two databases
// line by line: each table under its name as spelled, its definition (every
// column's declaration, keys, options) and its checksum; each view, trigger,
// stored routine (with its parameters) and event with its definition and
// creation context (definer, SQL mode, character set). The database's own
// name is written "db", so that a copy under another name compares equal.
#include <QString>
#include <QStringList>

namespace DatabaseImage {

QStringList Of(const QString& database);

// The lines of `a` and `b` that differ, "-" for `a`'s and "+" for `b`'s.
QStringList Differences(const QStringList& a, const QStringList& b);

}  // namespace DatabaseImage
