/*
 * Works out, without painting, what text a table view shows in its cells and headers. The three
 * structs at the top fetch the style options that Qt would draw with. DrawnText lays a cell's text
 * out in the room the style leaves, ElidedInView compares that result with the full text for the
 * rows in view, and CutTitles measures the column titles against their label rectangles.
 */
#include "GridCells.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>

namespace {

// The options a view and a delegate draw an item with (protected in Qt).
struct ViewOptions : QTableView {
    // A derived class may name the protected member through itself; the pointer then applies to a
    // plain view, and the virtual call still reaches the view's own override.
    static void Init(const QTableView& view, QStyleOptionViewItem* option) {
        (view.*(&ViewOptions::initViewItemOption))(option);
    }
};
struct DelegateOptions : QStyledItemDelegate {
    static void Init(const QStyledItemDelegate& delegate, QStyleOptionViewItem* option,
                     const QModelIndex& index) {
        (delegate.*(&DelegateOptions::initStyleOption))(option, index);
    }
};

struct HeaderOptions : QHeaderView {
    // The typed pointer selects the overload that takes a header option. The general header state
    // is filled first, then the details of the one section.
    static void Init(const QHeaderView& header, QStyleOptionHeader* option, int section) {
        void (QHeaderView::*init)(QStyleOptionHeader*) const = &HeaderOptions::initStyleOption;
        (header.*init)(option);
        (header.*(&HeaderOptions::initStyleOptionForIndex))(option, section);
    }
};

}  // namespace

QString DrawnText(const QTableView& grid, const QModelIndex& index, QString* full, int* room) {
    QStyleOptionViewItem option;
    ViewOptions::Init(grid, &option);
    // With the grid shown, a column 100 pixels wide leaves a cell of 99.
    const int line = grid.showGrid() ? 1 : 0;
    option.rect =
        QRect(0, 0, grid.columnWidth(index.column()) - line, grid.rowHeight(index.row()) - line);
    // The delegate supplies the item's text, font and other data, which the view's general options
    // lack.
    if (auto* delegate = qobject_cast<QStyledItemDelegate*>(grid.itemDelegate()))
        DelegateOptions::Init(*delegate, &option, index);
    const QStyle* style = grid.style();
    // The margin comes off both sides: a style metric of 2 gives 3 a side, so the text loses 6
    // pixels.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, &grid)
                           .adjusted(margin, 0, -margin, 0);
    if (full) *full = option.text;
    if (room) *room = text.width();
    QTextLayout layout(option.text, option.font);
    QTextOption textOption;
    // Manual wrap breaks only at separators already in the text, so a long line is not folded and
    // its full width meets the test below.
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    layout.setTextOption(textOption);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        // Setting the width is what lays the line out; its length and natural width can be read
        // only afterwards.
        l.setLineWidth(text.width());
        const QString part = option.text.mid(l.textStart(), l.textLength());
        // A line exactly as wide as the room stays whole; one pixel more and it is elided.
        lines
            << (l.naturalTextWidth() > text.width()
                    ? QFontMetrics(option.font).elidedText(part, option.textElideMode, text.width())
                    : part);
    }
    layout.endLayout();
    return lines.join(QChar::LineSeparator);
}

QStringList ElidedInView(const QTableView& grid) {
    QStringList faults;
    const QAbstractItemModel* m = grid.model();
    const int top = grid.rowAt(0);
    if (!m || top < 0) return faults;
    int bottom = grid.rowAt(grid.viewport()->height() - 1);
    // No row lies at the lower edge when the rows end above it: with five rows of 30 pixels in a
    // viewport of 300, bottom becomes 4.
    if (bottom < 0) bottom = m->rowCount() - 1;
    for (int r = top; r <= bottom; ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            // Hidden columns are skipped, but columns scrolled out sideways are still checked.
            if (grid.isColumnHidden(c)) continue;
            QString full;
            int room = 0;
            const QString drawn = DrawnText(grid, m->index(r, c), &full, &room);
            if (drawn != full)
                faults << QStringLiteral("row %1, \"%2\": \"%3\" drawn \"%4\" in %5 pixels")
                              .arg(r)
                              .arg(m->headerData(c, Qt::Horizontal).toString(), full, drawn)
                              .arg(room);
        }
    return faults;
}

QStringList CutTitles(const QTableView& grid) {
    QStringList faults;
    const QHeaderView* header = grid.horizontalHeader();
    const QAbstractItemModel* m = grid.model();
    if (!m || !header->isVisible()) return faults;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (grid.isColumnHidden(c)) continue;
        QStyleOptionHeader option;
        HeaderOptions::Init(*header, &option, c);
        // The style derives the label rectangle from this one, so it must hold the section's size
        // first.
        option.rect = QRect(0, 0, header->sectionSize(c), header->height());
        // A font the model gives for the section takes precedence over the header's.
        const QVariant own = m->headerData(c, Qt::Horizontal, Qt::FontRole);
        QFont font = own.canConvert<QFont>() ? own.value<QFont>() : header->font();
        // a header that highlights the sections of the selection draws
        // their labels bold (the style's State_On)
        const QItemSelectionModel* selection = grid.selectionModel();
        if ((option.state & QStyle::State_On) ||
            (header->highlightSections() && selection &&
             selection->columnIntersectsSelection(c, grid.rootIndex())))
            font.setBold(true);
        const QRect label =
            header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        // Measured after the bold choice, since bold text usually runs wider. A title needing 80
        // pixels in a label of 76 is reported; one needing 76 is not.
        const int needs = QFontMetrics(font).horizontalAdvance(option.text);
        if (needs > label.width())
            faults << QStringLiteral("title \"%1\"%2 needs %3 pixels, drawn in %4")
                          .arg(option.text, font.bold() ? QStringLiteral(" (bold)") : QString())
                          .arg(needs)
                          .arg(label.width());
    }
    return faults;
}
