#pragma once
// Small helpers of the cashier's folio code: checked scratch-table names and
// the shared procedures pointed at a given connection.
#include <QString>
#include <utility>
#include <vector>

#include "platform/Database.h"

// A workstation table name from the connection file, back-quoted; empty when
// the name is no plain identifier (letters, digits, underscore, at most 64
// characters, "Master" + name included).
QString ScratchName(const QString& name);
QString SplitName(const QString& scratchName);

// The shared procedures run on the main window's shared queries; for work on
// another connection they are pointed at it for the time of the work.
class SharedQueriesOn {
  public:
    explicit SharedQueriesOn(db::Connection& c);
    ~SharedQueriesOn();
    SharedQueriesOn(const SharedQueriesOn&) = delete;
    SharedQueriesOn& operator=(const SharedQueriesOn&) = delete;

  private:
    std::vector<std::pair<db::Query*, db::Connection*>> saved_;
};

QString SixDigits(int n);
int ToIntOrZero(const QString& text);
