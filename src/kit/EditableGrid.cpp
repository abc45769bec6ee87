/*
 * Holds the rows of a select twice, as loaded and as edited, and writes the difference back to one
 * table by key. An editor's text goes through commitData to setData, which parses it by the
 * column's kind into current_; leaving the row, commit() or the window's closing then calls
 * writeRow, which compares the two copies and builds one update. Columns and rows must both be
 * there before editing, since a cell is editable only when its field is among the selected ones.
 * The grid part decides when a write happens and when a refusal is told.
 */
#include "kit/EditableGrid.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <utility>

#include "kit/GridCtrlDelete.h"
#include "platform/Messages.h"

namespace {
// Names are pasted into the SQL text, where no bound value can stand for them, so a name with a
// space, a quote or a leading digit throws, as an empty one does.
void RequireIdentifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw db::Error(0, QStringLiteral("اسم غير صالح في الجدول: %1").arg(name));
}
}  // namespace

EditableModel::EditableModel(db::Connection& connection, const QString& table,
                             const QStringList& keys, QObject* parent)
    : QAbstractTableModel(parent), conn_(connection), table_(table), keys_(keys) {
    RequireIdentifier(table);
    for (const QString& k : keys) RequireIdentifier(k);
}

// A key column stays read-only even when `editable` is true.
void EditableModel::addColumn(const QString& caption, const QString& field, int width,
                              bool editable) {
    RequireIdentifier(field);
    beginResetModel();
    columns_.append(Column{caption, field, width, editable && !isKey(field)});
    endResetModel();
}

bool EditableModel::isKey(const QString& field) const {
    for (const QString& k : keys_)
        if (k.compare(field, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The position in fields_, the select's own order, which old_, current_ and kinds_ share. The
// grid's columns_ may stand in another order or show fewer fields, so a grid column must pass
// through here before it indexes a row.
int EditableModel::fieldIndex(const QString& field) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void EditableModel::load(const QString& select, const QVariantMap& args) {
    select_ = select;
    args_ = args;
    reload();
}

void EditableModel::reload() {
    // The query is read before the reset begins, so a select that throws leaves the rows and their
    // edits as they were.
    db::Query q(&conn_);
    q.SQL.Add(select_);
    for (auto it = args_.cbegin(); it != args_.cend(); ++it) q.ParamByName(it.key()) = it.value();
    q.Open();
    beginResetModel();
    fields_ = q.FieldNames();
    kinds_.clear();
    old_.clear();
    for (int r = 0; r < q.RecordCount(); ++r) {
        QList<QVariant> row;
        for (int c = 0; c < q.FieldCount(); ++c) {
            const db::Field f = q.FieldAt(r, c);
            Kind kind = Kind::Text;
            switch (f.kind()) {
                case db::Field::Kind::Integer:
                    kind = Kind::Integer;
                    break;
                case db::Field::Kind::Date:
                    kind = Kind::Date;
                    break;
                // "12.500" has 6 - 2 - 1 = 3 decimals and becomes Money; "0.15" has 4 - 1 - 1 = 2
                // and stays Text. A NULL or a value with no point counts as Money too.
                case db::Field::Kind::Decimal:
                    // Amounts have three decimals; rates keep their own text.
                    if (f.IsNull() || f.raw().indexOf('.') < 0 ||
                        f.raw().size() - f.raw().indexOf('.') - 1 == 3)
                        kind = Kind::Money;
                    break;
                default:
                    break;
            }
            // The first row settles the kinds, and the rows after it are read by them, so a column
            // keeps one type throughout.
            if (r == 0) kinds_ << kind;
            if (f.IsNull())
                row << QVariant();
            else if (kinds_[c] == Kind::Money)
                row << QVariant::fromValue(f.AsMoney());
            else if (kinds_[c] == Kind::Integer)
                row << QVariant(f.AsInteger());
            else if (kinds_[c] == Kind::Date)
                row << QVariant(f.AsDate());
            else
                row << QVariant(f.AsString());
        }
        old_ << row;
    }
    // With no rows there is nothing to judge by, but kinds_ must still have one entry per field.
    if (kinds_.isEmpty())
        for (int c = 0; c < q.FieldCount(); ++c) kinds_ << Kind::Text;
    // Both copies start equal, so no row counts as edited until setData changes it.
    current_ = old_;
    endResetModel();
}

// An unknown field or a row out of range gives the same null QVariant as a database NULL.
QVariant EditableModel::value(int row, const QString& field) const {
    const int c = fieldIndex(field);
    if (row < 0 || row >= current_.size() || c < 0) return {};
    return current_[row][c];
}

QString EditableModel::text(int row, const QString& field) const {
    const QVariant v = value(row, field);
    if (v.isNull()) return {};
    if (v.canConvert<Money>() && v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toString();
    // The same form that setData parses, so a date left as it was in its editor reads back as the
    // same value.
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

QVariantMap EditableModel::oldValues(int row) const {
    QVariantMap m;
    if (row < 0 || row >= old_.size()) return m;
    for (int c = 0; c < fields_.size(); ++c) m.insert(fields_[c], old_[row][c]);
    return m;
}

// Compares values, not a flag: a cell typed back to its old value makes the row unedited again,
// and nothing is written for it.
bool EditableModel::edited(int row) const {
    return row >= 0 && row < current_.size() && current_[row] != old_[row];
}

// Builds one update from the fields that differ. When field 2, Price, changes and the only key is
// Id, the text ends "Set Price= :V2 Where Id= :K0"; V counts fields and K counts keys, so the two
// sets of names cannot collide.
bool EditableModel::writeRow(int row) {
    if (!edited(row)) return false;
    // Runs before anything is written; a hook that throws stops the update and leaves the edit
    // pending.
    if (beforeWrite) beforeWrite(oldValues(row));
    db::Query q(&conn_);
    QStringList sets;
    for (int c = 0; c < fields_.size(); ++c)
        if (current_[row][c] != old_[row][c])
            sets << QStringLiteral("%1= :V%2").arg(fields_[c]).arg(c);
    QStringList where;
    for (int k = 0; k < keys_.size(); ++k) where << QStringLiteral("%1= :K%2").arg(keys_[k]).arg(k);
    q.SQL.Add(
        QStringLiteral("Update %1 Set %2 Where %3")
            .arg(table_, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" and "))));
    for (int c = 0; c < fields_.size(); ++c) {
        if (current_[row][c] == old_[row][c]) continue;
        db::Param& p = q.ParamByName(QStringLiteral("V%1").arg(c));
        if (current_[row][c].isNull())
            p.Clear();
        else
            p = current_[row][c];
    }
    for (int k = 0; k < keys_.size(); ++k) {
        const int c = fieldIndex(keys_[k]);
        // A key the select did not return has no old value to find the row by.
        if (c < 0) throw db::Error(0, QStringLiteral("المفتاح %1 غير موجود").arg(keys_[k]));
        q.ParamByName(QStringLiteral("K%1").arg(k)) = old_[row][c];
    }
    q.ExecSQL();
    // Only now does the row count as written; an update that throws leaves it edited, so the next
    // commit() tries it again.
    old_[row] = current_[row];
    return true;
}

void EditableModel::deleteRow(int row) {
    if (row < 0 || row >= old_.size()) return;
    if (beforeDelete) beforeDelete(oldValues(row));
    db::Query q(&conn_);
    QStringList where;
    for (int k = 0; k < keys_.size(); ++k) where << QStringLiteral("%1= :K%2").arg(keys_[k]).arg(k);
    q.SQL.Add(
        QStringLiteral("Delete From %1 Where %2").arg(table_, where.join(QStringLiteral(" and "))));
    for (int k = 0; k < keys_.size(); ++k)
        q.ParamByName(QStringLiteral("K%1").arg(k)) = old_[row][fieldIndex(keys_[k])];
    q.ExecSQL();
    // Reached once the database has deleted the row. It leaves both copies together, as they are
    // indexed by the same row number; edits pending in it go too.
    beginRemoveRows({}, row, row);
    old_.removeAt(row);
    current_.removeAt(row);
    endRemoveRows();
}

int EditableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(current_.size());
}

int EditableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

// The editor starts from the same text as the display, which is why setData gets strings for every
// kind.
QVariant EditableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columns_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(index.row(), columns_[index.column()].field);
    return {};
}

// Parses the typed text into current_ alone; the database waits for writeRow. When it answers
// false, a filled refusal() means the text was wrong, an empty one that the cell or the role takes
// no edit.
bool EditableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Emptied first, or commitData would tell an earlier refusal again after a good value.
    refusal_.clear();
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int c = fieldIndex(columns_[index.column()].field);
    if (c < 0) return false;
    const QString typed = value.toString();
    QVariant v;
    bool ok = true;
    switch (kinds_[c]) {
        case Kind::Money: {
            const QString amount = typed.trimmed();
            v = QVariant::fromValue(Money::parse(amount, &ok));
            // Never rounded without a word, and an emptied amount is no zero
            // (a column that may be empty takes it below).
            const int dot = amount.indexOf(QLatin1Char('.'));
            // "1.2345" has 6 - 1 - 1 = 4 decimals and is refused; "1.234" has three and stands if
            // it parsed.
            if (dot >= 0 && amount.size() - dot - 1 > 3) ok = false;
            // Judged by old_, not current_: a cell loaded as NULL and since given an amount can
            // still be emptied again.
            if (amount.isEmpty()) ok = old_[index.row()][c].isNull();
            break;
        }
        case Kind::Integer:
            v = QVariant(typed.trimmed().toLongLong(&ok));
            break;
        case Kind::Date: {
            // A day that does not exist, such as 31/02/2024, gives an invalid date and is refused.
            const QDate d = QDate::fromString(typed.trimmed(), QStringLiteral("dd/MM/yyyy"));
            ok = d.isValid();
            v = QVariant(d);
            break;
        }
        case Kind::Text:
            v = QVariant(typed);
            break;
    }
    if (!ok) {
        // The cell keeps its value; the grid tells the operator why.
        refusal_ =
            kinds_[c] == Kind::Date ? QStringLiteral("يجب ادخال التاريخ بصورة صحيحة (يوم/شهر/سنة)")
            : kinds_[c] == Kind::Money
                ? QStringLiteral("يجب ادخال المبلغ بصورة صحيحة")
                : QStringLiteral("يجب ادخال رقم صحيح في الحقل ") + columns_[index.column()].caption;
        return false;
    }
    // Keeps a NULL that was left empty a NULL. Otherwise opening and closing an untouched text
    // cell would turn it into an empty string and mark the row edited.
    if (old_[index.row()][c].isNull() && typed.isEmpty()) v = QVariant();
    if (current_[index.row()][c] == v) return true;
    current_[index.row()][c] = v;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags EditableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A column whose field the select did not return has nowhere to hold an edit, so it stays
    // read-only.
    if (columns_[index.column()].editable && fieldIndex(columns_[index.column()].field) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant EditableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columns_.size())
        return columns_[section].caption;
    // Leaves the row headers blank; the base class would number them.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QVariant();
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------- grid

EditableGrid::EditableGrid(const Session& session, QWidget* parent) : QTableView(parent) {
    setUp();
    // The guard is an event filter on the grid, so it meets Ctrl+Delete before keyPressEvent does.
    guard_ = GridCtrlDelete::Install(this, session);
}

void EditableGrid::setUp() {
    setLayoutDirection(Qt::RightToLeft);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Tab leaves the grid (the arrows move in it; Tab in a cell being edited
    // writes it and edits the next one).
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(22);
}

// The model's columns must be added beforehand, as their widths are applied here once; a width of
// 0 leaves the view's default.
void EditableGrid::setEditableModel(EditableModel* model) {
    model_ = model;
    setModel(model);
    for (int c = 0; c < model->columns().size(); ++c)
        if (model->columns()[c].width > 0) setColumnWidth(c, model->columns()[c].width);
}

int EditableGrid::currentRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void EditableGrid::takeEditor() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = indexWidget(currentIndex());
    // Failing an editor at the current cell, the focused widget is taken for it, but only inside
    // this grid; text being typed elsewhere is left alone.
    if (!editor) {
        editor = QApplication::focusWidget();
        if (!editor || !isAncestorOf(editor)) return;
    }
    // The text must be taken before the editor goes; NoHint keeps the grid from opening the next
    // cell.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// The open editor comes first, so that its text is among the edits written below. A write that
// throws ends the loop, and the rows after it stay edited.
void EditableGrid::commit() {
    takeEditor();
    // Emptied before the message is shown, so a commit() entered meanwhile does not tell it twice.
    if (!untold_.isEmpty()) Messages::Error(std::exchange(untold_, QString()));
    if (!model_) return;
    for (int row = 0; row < model_->rowCount(); ++row) model_->writeRow(row);
}

void EditableGrid::setCtrlDelete(std::function<void(int row)> handler) {
    ctrlDelete_ = std::move(handler);
    // The guard would swallow the key before the handler's turn, so it has to go. It is not
    // installed again if an empty handler is set later.
    if (ctrlDelete_ && guard_) {
        removeEventFilter(guard_);
        guard_->deleteLater();
        guard_ = nullptr;
    }
}

void EditableGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);  // commits an open editor first
    // Moving between cells of one row writes nothing, so several edits of a row go out in a single
    // update.
    if (model_ && previous.isValid() && current.row() != previous.row())
        model_->writeRow(previous.row());
}

// The base call runs setData, so refusal() then speaks of this very text. While the grid is
// hiding, the message waits in untold_ for commit().
void EditableGrid::commitData(QWidget* editor) {
    QTableView::commitData(editor);
    if (!model_ || model_->refusal().isEmpty()) return;
    if (quiet_)
        untold_ = model_->refusal();
    else
        Messages::Error(model_->refusal());
}

// The window's closing commits; its destruction must not (the window's own
// members, which the model's hooks may read, are gone by then). A dialog
// closes through done(), which hides it and then says finished; another
// window is sent a close event first.
void EditableGrid::watchWindow() {
    QWidget* w = window();
    // Shown again in the same window, the grid must not connect a second time; a grid that is its
    // own window is not watched.
    if (w == window_ || w == this) return;
    if (window_) {
        // The grid has moved: the closing of its former window must no longer commit it.
        window_->removeEventFilter(this);
        disconnect(window_, nullptr, this, nullptr);
    }
    window_ = w;
    if (auto* dialog = qobject_cast<QDialog*>(w))
        connect(dialog, &QDialog::finished, this, &EditableGrid::commit);
    else
        w->installEventFilter(this);
}

bool EditableGrid::eventFilter(QObject* watched, QEvent* event) {
    // Runs ahead of the window's own close handling, so the edits are written even if the window
    // then declines to close. The event is passed on, not taken.
    if (watched == window_ && event->type() == QEvent::Close) commit();
    return QTableView::eventFilter(watched, event);
}

void EditableGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    watchWindow();
}

// Hiding writes nothing: the window may be closing (its finished or close
// commits next) or being destroyed. An open editor's text is kept in the
// model, and a refusal is told when the grid commits, not while it goes.
void EditableGrid::hideEvent(QHideEvent* event) {
    // Set around takeEditor alone, which reaches commitData and would otherwise put up a message
    // while the grid goes.
    quiet_ = true;
    takeEditor();
    quiet_ = false;
    QTableView::hideEvent(event);
}

void EditableGrid::keyPressEvent(QKeyEvent* event) {
    // The keypad's Delete counts as well, while Ctrl with Shift or Alt goes on to the table.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (ctrlDelete_ && event->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
        const int row = currentRow();
        // Without a current row the handler is not called, but the key is still taken.
        if (row >= 0) ctrlDelete_(row);
        return;
    }
    QTableView::keyPressEvent(event);
}
