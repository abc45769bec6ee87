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

namespace db {
class Connection;
}

// Locks the guest rows of stay `pf` in `room` until the caller's transaction
// ends; false when none is in house any more (checked out or moved by
// another workstation since the window read it).
bool Lock_Stay_In_House(db::Connection& c, const QString& room, int pf);
