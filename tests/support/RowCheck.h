#pragma once
// Whole-row checks: a written row read back as a column -> value map and
// compared with the expected map, each differing column reported.
#include <QVariantMap>

#include "platform/Database.h"

// The only row `sql` returns, as column name -> value: the field's text as the
// program reads it (dates "dd/MM/yyyy", times "hh:mm:ss", decimals as stored,
// e.g. "12.500"), a null QVariant for NULL. Fails the test (throws) unless
// exactly one row comes back.
QVariantMap readRow(db::Connection& connection, const QString& sql, db::Args args = {});

// Compares every column of both maps as text: expected values may be texts,
// numbers, Money (compared as "0.000" text), QDate ("dd/MM/yyyy"), QTime
// ("hh:mm:ss"), QDateTime, bool ("1"/"0") or a null QVariant for NULL. A
// column missing on either side is a difference. Reports every differing
// column through QTest and fails the test.
void compareRow(const QVariantMap& actual, const QVariantMap& expected);
