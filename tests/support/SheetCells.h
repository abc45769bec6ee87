#pragma once
// A written .xlsx sheet read back cell by cell with each cell's kind, as a
// spreadsheet program sees it (the file's XML, not a converter's text):
//   text      as it is                      "سالم"
//   number    "#" value, format if any       "#25.5 (#,##0.000)"
//   date      "@" yyyy-MM-dd, its format     "@2026-03-09 (dd/mm/yyyy)"
//   boolean   "?1" or "?0"
//   empty     ""
// Rows and columns start at the sheet's first (A1); every row has as many
// cells as the widest row.
#include <QList>
#include <QString>
#include <QStringList>

namespace SheetCells {

// The first sheet of `path`; one row of failure text when it cannot be read.
QList<QStringList> Read(const QString& path);
// Whether the first sheet runs right to left.
bool RightToLeft(const QString& path);

}  // namespace SheetCells
