#pragma once
// Spreadsheet export: writes a grid into a new .xlsx workbook (one
// right-to-left sheet) and opens it in the desktop's spreadsheet program.
// Cells keep their kind: text, numbers, money (number shown "#,##0.000"),
// dates ("dd/mm/yyyy"), times ("hh:mm:ss"). Pass a value as QString to have
// it written as text. Nothing is shown here: the caller reports an error.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QAbstractItemModel;
namespace db {
class Field;
class Query;
}  // namespace db

namespace Spreadsheet {

// A cell outside the grid, e.g. the hotel name above the captions.
// Rows and columns count from 1, as the spreadsheet shows them.
struct Cell {
    int row = 1;
    int column = 1;
    QVariant value;
};

struct Options {
    QString path;  // empty: a new file in the temporary folder
    QString sheetName = QStringLiteral("Sheet1");
    int headerRow = 1;    // row of the captions; the data rows follow it
    int firstColumn = 1;  // column of the first caption
    QList<Cell> cells;
    bool open = true;  // open the written file with the desktop's program
};

struct Result {
    bool ok = false;
    QString path;   // the file written (also when only opening it failed)
    QString error;  // why it failed
    explicit operator bool() const { return ok; }
};

Result ExportGrid(const QStringList& captions, const QList<QVariantList>& rows,
                  const Options& options = {});
// The model's horizontal header captions and every row and column of it;
// each cell's edit value (typed), else its display value.
Result ExportModel(const QAbstractItemModel& model, const Options& options = {});

// A stored value as a spreadsheet program takes it when typed in: an amount
// (a decimal column) as money, a floating-point column as a number, a date as
// a date, a text that is a whole date
// "dd/MM/yyyy" (birth dates are kept as text) as that date; anything else as
// the text the grids show. NULL is an empty cell.
QVariant Typed(const db::Field& field);
// The named columns (letter case ignored) of every row of an open query, each
// value Typed; a column the query lacks gives empty cells.
QList<QVariantList> QueryRows(const db::Query& query, const QStringList& fields);

// Tests: receives the path instead of the desktop opening the file; an empty
// function restores the desktop. The hook returns whether opening succeeded.
using OpenHook = std::function<bool(const QString& path)>;
void setOpenHook(OpenHook hook);

}  // namespace Spreadsheet
