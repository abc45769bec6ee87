#pragma once
// Data grids over a db::Query: a read-only table model on the query's
// buffered rows with settable column captions, fields, widths and formats,
// and the grid view the windows use (right to left, whole-row selection,
// Ctrl+Delete swallowed and reported instead of deleting anything).
#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QTableView>

#include "platform/Database.h"

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Auto: dates dd/MM/yyyy, decimals #0.000, everything else as stored.
    enum class Format { Auto, Text, Money };
    struct Column {
        QString caption;
        QString field;
        int width = 0;  // pixels; 0 leaves the view's default
        Format format = Format::Auto;
    };

    explicit QueryModel(db::Query* query, QObject* parent = nullptr);

    void addColumn(const QString& caption, const QString& field, int width = 0,
                   Format format = Format::Auto);
    const QList<Column>& columns() const { return columns_; }
    db::Query* query() const { return query_; }

    // Call after the query was opened or closed.
    void refresh();

    // The text a cell shows; `field` is matched without letter case.
    QString text(int row, const QString& field) const;
    QString text(int row, int column) const;

    // The grid's keys ask the model for rows before they move: End and
    // Ctrl+End for the list's last row, Page Down for `row`. A model over
    // rows it holds has them all; one that reads its rows as they are needed
    // reads them here.
    virtual void prepareLastRow() {}
    virtual void prepareRow(int row) { Q_UNUSED(row); }

    // Shows one column title bold on yellow (-1: none).
    void setHighlightedColumn(int column);
    int highlightedColumn() const { return highlighted_; }
    // Colour of the highlighted column's cells (none by default).
    void setHighlightedTextColor(const QColor& color) { highlightedText_ = color; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  protected:
    // The value of a row's field, `index` being the query's field index.
    virtual db::Field cell(int row, int index) const { return query_->FieldAt(row, index); }
    // Matches the columns to the query's fields as they now stand; between
    // beginResetModel() and endResetModel().
    void readFields();

  private:
    int fieldIndex(const QString& field) const;
    db::Query* query_;
    QList<Column> columns_;
    QList<int> indices_;  // query field index of each column, -1 when missing
    int highlighted_ = -1;
    QColor highlightedText_;
};

// A read-only data grid over a QueryModel, whole rows selected (the column
// titles are not drawn otherwise for the current row). Windows add
// the Ctrl+Delete guard (GridCtrlDelete) to their grids. A column is never
// narrower than its title and the texts of the rows in view: the titles are
// measured when the grid shows, and the rows in view that were not measured
// yet when the grid shows or is resized, when rows come in or change and as
// they are scrolled into view; a column never narrows below the width its
// model gives it. When a column grew, the grid's window widens, as far as
// the screen allows, until every column shows.
class DbGrid : public QTableView {
    Q_OBJECT
  public:
    explicit DbGrid(QWidget* parent = nullptr);
    // Sets the model and applies its column widths, and those of the columns
    // added to it later.
    void setQueryModel(QueryModel* model);
    QueryModel* queryModel() const { return model_; }
    // Row of the current cell, -1 when none.
    int currentRow() const;
    // Shows the list from its first row and first column (a new list, not
    // where the last one was left).
    void showFromStart();

  protected:
    // End and Ctrl+End go to the last row of the list, Home and Ctrl+Home
    // to its first row (the current column kept: the list is not scrolled
    // along the row); the model is asked for the rows first (the last, or
    // those a Page Down reaches).
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Widens the columns from `first` to `last` to their titles.
    void fitTitles(int first, int last);
    // Widens the columns to the texts of the rows in view not measured yet.
    void fitRows();
    void fitRowTexts(int first, int last);
    // How the delegate draws `index` in a column `width` pixels wide: the
    // options it paints the cell with.
    QStyleOptionViewItem cellOption(const QModelIndex& index, int width) const;
    // The pixels the style leaves a cell's text, its margins, decoration
    // and grid line taken off: a wider text is drawn elided.
    int textRoom(const QStyleOptionViewItem& option) const;
    // The rows from `first` to `last` are to be measured again.
    void forgetRows(int first, int last);
    void widenWindow();
    // The width of the columns the list does not show.
    int hiddenWidth() const;
    // The model's widths of the columns from `from` on.
    void applyWidths(int from);
    // Puts the row that was at the top of the view before rows came or went
    // before it back at the top.
    void keepTop();
    int keptTop_ = -1;
    QueryModel* model_ = nullptr;
    int fittedFrom_ = 0, fittedTo_ = 0;  // the rows measured: [from, to)
    // Per column, the pixels its cells keep beside their text (the style's
    // margins and decoration, the grid line) as last measured; -1 unknown.
    QList<int> besideText_;
    // A column grew since the window widened (the window may first show
    // narrower than the columns).
    bool grew_ = true;
};
