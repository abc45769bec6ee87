#pragma once
// An editable grid over the rows of one table: the rows come from a select
// with bound arguments; the table's key columns and the columns not marked
// editable stay read-only. Edits are held in the model; a changed row is
// written by its key (one update of its changed columns, values bound) when
// the current row leaves it; commit() and the closing of the grid's window
// (a dialog's accept or reject, another window's close) write every row
// still edited. A window destroyed while it is open writes nothing: its
// pending edits are dropped, and nothing of the window is read while it goes.
// Amount columns (three decimals) are Money shown "#0.000".
#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <QVariantMap>
#include <functional>

#include "platform/Database.h"

struct Session;

class EditableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // `table` and `keys` are the program's own names (plain identifiers).
    EditableModel(db::Connection& connection, const QString& table, const QStringList& keys,
                  QObject* parent = nullptr);

    void addColumn(const QString& caption, const QString& field, int width = 0,
                   bool editable = true);
    struct Column {
        QString caption;
        QString field;
        int width = 0;
        bool editable = true;
    };
    const QList<Column>& columns() const { return columns_; }

    // Loads the rows of `select` (arguments by name, as ":X1" takes "X1");
    // edits not yet written are dropped.
    void load(const QString& select, const QVariantMap& args = {});
    // Loads the same select again.
    void reload();

    // A row's value of a field as the grid holds it, edits included: Money
    // for amounts, qint64 for integers, QDate for dates, QString otherwise,
    // a null QVariant for NULL.
    QVariant value(int row, const QString& field) const;
    QString text(int row, const QString& field) const;
    // The row as loaded or last written, field name to value.
    QVariantMap oldValues(int row) const;
    bool edited(int row) const;
    // Why the last typed value was not taken (no number, no amount, no
    // date); empty when it was.
    const QString& refusal() const { return refusal_; }

    // Writes the row's edits by its key; false when it had none.
    bool writeRow(int row);
    // Deletes the row by its key and drops it from the grid.
    void deleteRow(int row);

    // Called with the row's old values before it is written or deleted.
    std::function<void(const QVariantMap& old)> beforeWrite;
    std::function<void(const QVariantMap& old)> beforeDelete;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    enum class Kind { Text, Integer, Money, Date };
    int fieldIndex(const QString& field) const;
    bool isKey(const QString& field) const;
    db::Connection& conn_;
    QString table_;
    QStringList keys_;
    QList<Column> columns_;
    QString select_;
    QVariantMap args_;
    QStringList fields_;
    QList<Kind> kinds_;
    QList<QList<QVariant>> old_;      // per row, per field
    QList<QList<QVariant>> current_;  // the same with edits
    QString refusal_;
};

class EditableGrid : public QTableView {
    Q_OBJECT
  public:
    // A grid of a window working for `session` (its Ctrl+Delete is logged there).
    EditableGrid(const Session& session, QWidget* parent);
    void setEditableModel(EditableModel* model);
    EditableModel* editableModel() const { return model_; }
    // Row of the current cell, -1 when none.
    int currentRow() const;
    // Closes an open editor and writes every row's edits (the grid's window
    // does this when it closes).
    void commit();
    // Ctrl+Delete is swallowed and logged (GridCtrlDelete) unless a window
    // that really deletes sets its own handler (its question, then
    // EditableModel::deleteRow).
    void setCtrlDelete(std::function<void(int row)> handler);

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // A typed value the model does not take is told, not dropped silently.
    void commitData(QWidget* editor) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<EditableModel> model_;
    QPointer<QObject> guard_;
    void setUp();
    std::function<void(int)> ctrlDelete_;
    // The window whose closing commits the grid.
    QPointer<QWidget> window_;
    void watchWindow();
    // Takes an open editor's text into the model and closes the editor.
    void takeEditor();
    // A refusal met while the grid was going away, told when it commits.
    QString untold_;
    bool quiet_ = false;
};
