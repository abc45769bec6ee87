#pragma once
// What a table view draws in its cells, worked out as its style draws an
// item: for checks that a text is drawn whole, not elided.
#include <QModelIndex>
#include <QString>
#include <QStringList>

class QTableView;

// The text the grid draws in the cell of `index`: the cell is the column
// less its grid line; the style's text rectangle in it (the delegate's own
// options of the item) less the margin either side of the text is the room;
// each line of the text as the style lays it out in the item's font and
// direction, elided where it is wider than the room. `full` receives the
// whole text, `room` the pixels the text is given.
QString DrawnText(const QTableView& grid, const QModelIndex& index, QString* full = nullptr,
                  int* room = nullptr);

// The cells of the rows in view whose text is not drawn whole, one line
// each: row, column title, the text and what is drawn of it.
QStringList ElidedInView(const QTableView& grid);

// The column titles of `grid` not drawn whole, one line each: the title,
// the pixels it takes in the font it is drawn in (its own font, bold where
// the header draws a highlighted section bold) and the pixels the style's
// label rectangle gives it.
QStringList CutTitles(const QTableView& grid);
