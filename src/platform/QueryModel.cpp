#include "platform/QueryModel.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QtMath>
#include <climits>
#include <utility>

QueryModel::QueryModel(db::Query* query, QObject* parent)
    : QAbstractTableModel(parent), query_(query) {}

void QueryModel::addColumn(const QString& caption, const QString& field, int width, Format format) {
    beginResetModel();
    columns_.append(Column{caption, field, width, format});
    indices_.append(fieldIndex(field));
    endResetModel();
}

int QueryModel::fieldIndex(const QString& field) const {
    if (!query_ || !query_->Active()) return -1;
    const QStringList names = query_->FieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void QueryModel::refresh() {
    beginResetModel();
    readFields();
    endResetModel();
}

void QueryModel::readFields() {
    for (int c = 0; c < columns_.size(); ++c) indices_[c] = fieldIndex(columns_[c].field);
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !query_ || !query_->Active()) return 0;
    return query_->RecordCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QString QueryModel::text(int row, int column) const {
    if (column < 0 || column >= columns_.size() || row < 0 || row >= rowCount()) return {};
    const int index = indices_[column];
    if (index < 0) return {};
    const db::Field f = cell(row, index);
    if (f.IsNull()) return {};
    switch (columns_[column].format) {
        case Format::Text:
            return f.AsString();
        case Format::Money:
            return f.AsMoney().toString();
        case Format::Auto:
            if (f.kind() == db::Field::Kind::Decimal || f.kind() == db::Field::Kind::Float)
                return f.AsMoney().toString();
            return f.AsString();
    }
    return {};
}

QString QueryModel::text(int row, const QString& field) const {
    if (row < 0 || row >= rowCount()) return {};
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].field.compare(field, Qt::CaseInsensitive) == 0) return text(row, c);
    const int index = fieldIndex(field);
    if (index < 0) return {};
    const db::Field f = cell(row, index);
    return f.IsNull() ? QString() : f.AsString();
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return text(index.row(), index.column());
    if (role == Qt::ForegroundRole && index.column() == highlighted_ && highlightedText_.isValid())
        return highlightedText_;
    return {};
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        if (role == Qt::DisplayRole) return QVariant();
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section < 0 || section >= columns_.size()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return columns_[section].caption;
        case Qt::FontRole:
            if (section == highlighted_) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::BackgroundRole:
            if (section == highlighted_) return QBrush(Qt::yellow);
            return {};
        default:
            return {};
    }
}

void QueryModel::setHighlightedColumn(int column) {
    const int old = highlighted_;
    highlighted_ = column;
    if (old >= 0) emit headerDataChanged(Qt::Horizontal, old, old);
    if (column >= 0) emit headerDataChanged(Qt::Horizontal, column, column);
}

namespace {

// The width of a cell's text as the delegate lays it out to draw it: its
// widest line in the option's font and direction, the last glyph's overhang
// included (a pixel or two past the font's advance for many Arabic letters
// ending a word).
qreal LaidOutWidth(const QString& text, const QStyleOptionViewItem& option) {
    QTextLayout layout(text, option.font);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    layout.setTextOption(textOption);
    qreal width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(1e6);  // no line wider than any screen
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    return width;
}

// The same, kept for the texts met again (the same dates, names and sums
// come back list after list): of one font and direction, a bounded number
// of texts.
qreal TextWidth(const QString& text, const QStyleOptionViewItem& option) {
    static QFont measuredIn;
    static Qt::LayoutDirection direction = Qt::LeftToRight;
    static QHash<QString, qreal> widths;
    if (!(option.font == measuredIn) || option.direction != direction || widths.size() >= 20000) {
        widths.clear();
        measuredIn = option.font;
        direction = option.direction;
    }
    const auto known = widths.constFind(text);
    if (known != widths.cend()) return *known;
    const qreal width = LaidOutWidth(text, option);
    widths.insert(text, width);
    return width;
}

// The delegate's own options of an item (its font, text direction, features),
// as it takes them before it draws the item.
struct DelegateOptions : QStyledItemDelegate {
    static void Init(const QStyledItemDelegate& delegate, QStyleOptionViewItem* option,
                     const QModelIndex& index) {
        (delegate.*(&DelegateOptions::initStyleOption))(option, index);
    }
};

}  // namespace

DbGrid::DbGrid(QWidget* parent) : QTableView(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control (the arrows move in it), so
    // the buttons after a list of any length are a Tab away.
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    // The titles keep their look whatever row is current: a highlighted
    // title would be drawn bold, wider than the title it was fitted to.
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setFixedWidth(14);
    // A window adds its columns after its grid is made: each column takes its
    // width as it comes; a width the operator dragged stays.
    connect(horizontalHeader(), &QHeaderView::sectionCountChanged, this,
            [this](int before, int) { applyWidths(before); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DbGrid::fitRows);
}

void DbGrid::setQueryModel(QueryModel* model) {
    model_ = model;
    setModel(model);
    applyWidths(0);
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        besideText_.clear();  // the columns may have changed
        forgetRows(0, INT_MAX);
        fitRows();
    });
    // Rows that come or go before the rows in view (a list's length set
    // after its end was shown) leave the same rows in view.
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) {
                const int top = rowAt(0);
                keptTop_ = top >= 0 && first <= top ? top + (last - first + 1) : -1;
            });
    connect(
        model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex&, int first, int last) {
            const int top = rowAt(0);
            keptTop_ = top < 0 || top < first ? -1 : top > last ? top - (last - first + 1) : first;
        });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int) {
                keepTop();
                forgetRows(first, INT_MAX);
                fitRows();
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
        keepTop();
        forgetRows(0, INT_MAX);
        fitRows();
    });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                forgetRows(from.row(), to.row());
                fitRows();
            });
    connect(model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation != Qt::Horizontal) return;
                fitTitles(first, last);
                if (grew_ && isVisible()) widenWindow();
            });
}

void DbGrid::keepTop() {
    const int top = std::exchange(keptTop_, -1);
    if (top < 0 || !model_ || top >= model_->rowCount()) return;
    updateGeometries();  // the scroll bar's range with the rows now there
    scrollTo(model_->index(top, std::max(0, currentIndex().column())), PositionAtTop);
}

void DbGrid::applyWidths(int from) {
    if (!model_) return;
    const QList<QueryModel::Column>& columns = model_->columns();
    for (int c = std::max(0, from); c < columns.size(); ++c) {
        if (columns[c].width <= 0) continue;
        setColumnWidth(c, columns[c].width);
        grew_ = true;
    }
    fitTitles(from, int(columns.size()) - 1);
    if (grew_ && isVisible()) widenWindow();
}

void DbGrid::fitTitles(int first, int last) {
    // A list is measured in the font it shows in: once it is on show.
    if (!model_ || !isVisible()) return;
    for (int c = std::max(0, first); c <= last && c < model_->columnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        const int need = horizontalHeader()->sectionSizeHint(c);
        if (columnWidth(c) >= need) continue;
        setColumnWidth(c, need);
        grew_ = true;
    }
}

void DbGrid::forgetRows(int first, int last) {
    if (first >= fittedTo_ || last < fittedFrom_) return;
    if (first > fittedFrom_)
        fittedTo_ = first;
    else
        fittedFrom_ = fittedTo_ = 0;
}

void DbGrid::fitRows() {
    if (!model_ || !isVisible()) return;
    const int height = viewport()->height();
    const int top = height > 0 ? rowAt(0) : -1;
    if (top >= 0) {
        int bottom = rowAt(height - 1);
        if (bottom < 0) bottom = model_->rowCount() - 1;
        // Only the rows in view not measured yet: rows in view next to the
        // rows measured join them, others take their place.
        if (fittedFrom_ >= fittedTo_ || bottom + 1 < fittedFrom_ || top > fittedTo_) {
            fitRowTexts(top, bottom);
            fittedFrom_ = top;
            fittedTo_ = bottom + 1;
        } else {
            if (top < fittedFrom_) fitRowTexts(top, fittedFrom_ - 1);
            if (bottom >= fittedTo_) fitRowTexts(fittedTo_, bottom);
            fittedFrom_ = std::min(fittedFrom_, top);
            fittedTo_ = std::max(fittedTo_, bottom + 1);
        }
    }
    if (grew_) widenWindow();
}

QStyleOptionViewItem DbGrid::cellOption(const QModelIndex& index, int width) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // the cell the grid draws: the column less its grid line
    const int line = showGrid() ? 1 : 0;
    option.rect = QRect(0, 0, width - line, rowHeight(index.row()) - line);
    if (const auto* delegate = qobject_cast<const QStyledItemDelegate*>(itemDelegate()))
        DelegateOptions::Init(*delegate, &option, index);
    return option;
}

int DbGrid::textRoom(const QStyleOptionViewItem& option) const {
    // the style's text rectangle in the cell, less the margin it keeps
    // either side of the text as it draws it
    const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return text.width() - 2 * margin;
}

void DbGrid::fitRowTexts(int first, int last) {
    const auto* delegate = qobject_cast<const QStyledItemDelegate*>(itemDelegate());
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        // the column's cells take the font, direction and margins of its first row
        const QModelIndex probe = model_->index(first, c);
        const QStyleOptionViewItem option = cellOption(probe, columnWidth(c));
        qreal widest = 0;
        for (int r = first; r <= last; ++r) {
            const QVariant value = model_->data(model_->index(r, c), Qt::DisplayRole);
            const QString text =
                delegate ? delegate->displayText(value, option.locale) : value.toString();
            if (!text.isEmpty()) widest = std::max(widest, TextWidth(text, option));
        }
        if (widest <= 0) continue;
        const int needs = qCeil(widest);
        if (besideText_.size() <= c) besideText_.resize(c + 1, -1);
        if (besideText_[c] < 0) besideText_[c] = columnWidth(c) - textRoom(option);
        if (columnWidth(c) - besideText_[c] >= needs) continue;
        // the room a wider cell leaves its text, as the style gives it
        int width = needs + besideText_[c];
        int room = textRoom(cellOption(probe, width));
        for (int round = 0; round < 3 && room < needs; ++round) {
            width += needs - room;
            room = textRoom(cellOption(probe, width));
        }
        besideText_[c] = width - room;
        setColumnWidth(c, width);
        grew_ = true;
    }
}

int DbGrid::hiddenWidth() const {
    int shown = viewport()->width();
    // the vertical scroll bar the rows are about to bring (the view lays
    // itself out later) takes its width from the columns' room
    const QScrollBar* bar = verticalScrollBar();
    if (!bar->isVisible() && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
        verticalHeader()->length() > viewport()->height())
        shown -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    return horizontalHeader()->length() - shown;
}

void DbGrid::widenWindow() {
    grew_ = false;
    QWidget* w = window();
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s || w == this) return;
    const QRect area = s->availableGeometry();
    const int frame = w->frameGeometry().width() - w->width();
    // A layout may share the growth among several controls: a few rounds.
    for (int round = 0; round < 3; ++round) {
        if (w->layout()) w->layout()->activate();
        const int extra = hiddenWidth();
        const int wide = std::min(w->width() + extra + 2, area.width() - frame);
        if (extra <= 0 || wide <= w->width()) break;
        w->resize(wide, w->height());
    }
    // Where the layout gives the growth to other controls, the grid asks for
    // its columns' width itself, the screen's room permitting.
    const int extra = hiddenWidth();
    const int room = area.width() - frame - w->width();
    if (extra > 0 && room > 0) {
        setMinimumWidth(width() + std::min(extra + 2, room));
        if (w->layout()) w->layout()->activate();
        if (w->width() < w->minimumSizeHint().width())
            w->resize(std::min(w->minimumSizeHint().width(), area.width() - frame), w->height());
    }
    // Grown, it stays on the screen.
    const QRect at = w->frameGeometry();
    if (at.right() > area.right()) w->move(w->x() - (at.right() - area.right()), w->y());
    if (w->frameGeometry().left() < area.left()) w->move(area.left(), w->y());
}

void DbGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    if (model_) fitTitles(0, model_->columnCount() - 1);
    fitRows();
}

void DbGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        besideText_.clear();
}

void DbGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitRows();  // rows a taller list brings into view
}

QModelIndex DbGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (model_ && action == MoveEnd) {
        model_->prepareLastRow();
    } else if (model_ && action == MovePageDown) {
        const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(0)));
        model_->prepareRow(currentRow() + page);
    }
    // the rows that came in laid out now, so the move scrolls to its row
    // (not first to the old end, painting the rows there)
    executeDelayedItemsLayout();
    // whole rows: End and Home go to the last and the first row, not along
    // the row, and the list keeps its column in view
    // (from no current row too: the list just shown)
    if ((action == MoveEnd || action == MoveHome) && selectionBehavior() == SelectRows) {
        const int rows = model() ? model()->rowCount(rootIndex()) : 0;
        if (rows == 0) return {};
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        return model()->index(action == MoveEnd ? rows - 1 : 0, column, rootIndex());
    }
    return QTableView::moveCursor(action, modifiers);
}

void DbGrid::showFromStart() {
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

int DbGrid::currentRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}
