#pragma once
// Small helpers of the cashier's folio code: checked scratch-table names and
// number texts.
#include <QString>

// A workstation table name from the connection file, back-quoted; empty when
// the name is no plain identifier (letters, digits, underscore, at most 64
// characters, "Master" + name included).
QString ScratchName(const QString& name);
QString SplitName(const QString& scratchName);

QString SixDigits(int n);
int ToIntOrZero(const QString& text);
