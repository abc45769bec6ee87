#include "platform/Report.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>
#include <climits>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/ProgressWindow.h"

// ------------------------------------------------------------------- Band

Report::Item& Report::Band::Text(double x, double y, double w, double h, const QString& text) {
    Item& it = items.emplace_back();
    it.rect = QRectF(x, y, w, h);
    it.text = text;
    return it;
}

Report::Item& Report::Band::Field(double x, double y, double w, double h, const QString& field,
                                  const QString& format) {
    Item& it = Text(x, y, w, h, QString());
    it.field = field;
    it.format = format;
    return it;
}

Report::Item& Report::Band::Computed(double x, double y, double w, double h, TextFn fn) {
    Item& it = Text(x, y, w, h, QString());
    it.compute = std::move(fn);
    return it;
}

Report::Item& Report::Band::PageNumber(double x, double y, double w, double h,
                                       const QString& format) {
    return Computed(x, y, w, h, [format](const Context& c) {
        QString s = format;
        s.replace(QLatin1String("%1"), QString::number(c.page));
        // A preview shows its first pages before the rest are counted.
        s.replace(QLatin1String("%2"),
                  c.pageCount > 0 ? QString::number(c.pageCount) : QStringLiteral("…"));
        return s;
    });
}

Report::Item& Report::Band::Line(double x1, double y1, double x2, double y2, double widthMm) {
    Item& it = items.emplace_back();
    it.kind = Item::Kind::Line;
    it.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    it.penWidth = widthMm;
    return it;
}

Report::Item& Report::Band::Frame(double x, double y, double w, double h, double widthMm) {
    Item& it = items.emplace_back();
    it.kind = Item::Kind::Box;
    it.rect = QRectF(x, y, w, h);
    it.penWidth = widthMm;
    return it;
}

Report::Item& Report::Band::Image(double x, double y, double w, double h, const QString& path) {
    Item& it = items.emplace_back();
    it.kind = Item::Kind::Image;
    it.rect = QRectF(x, y, w, h);
    it.imagePath = path;
    return it;
}

double Report::Band::Height() const {
    double h = height;
    for (const Item& it : items) h = std::max(h, std::max(it.rect.top(), it.rect.bottom()));
    return h;
}

// ------------------------------------------------------------------- data

Report::Report() {
    value_ = [](int, const QString&) { return QVariant(); };
}

QPageLayout Report::PageLayout() const {
    return QPageLayout(pageSize, orientation, margins, QPageLayout::Millimeter);
}

QSizeF Report::PrintableSize() const {
    return PageLayout().paintRect(QPageLayout::Millimeter).size();
}

Report::Column& Report::AddColumn(const QString& caption, const QString& field, double widthMm,
                                  Align align, const QString& format) {
    columns.append(Column{caption, field, widthMm, align, format, {}});
    return columns.last();
}

namespace {
int indexOfField(const QStringList& fields, const QString& name) {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
}  // namespace

void Report::SetRows(const QStringList& fields, const QList<QVariantList>& rows) {
    SetRowSource(int(rows.size()), [fields, rows](int row, const QString& field) {
        const int c = indexOfField(fields, field);
        return c >= 0 && c < rows[row].size() ? rows[row][c] : QVariant();
    });
}

void Report::SetRows(const QList<QVariantMap>& rows) {
    SetRowSource(int(rows.size()), [rows](int row, const QString& field) {
        const QVariantMap& m = rows[row];
        auto it = m.constFind(field);
        if (it != m.constEnd()) return it.value();
        for (auto i = m.constBegin(); i != m.constEnd(); ++i)
            if (i.key().compare(field, Qt::CaseInsensitive) == 0) return i.value();
        return QVariant();
    });
}

void Report::SetRows(const db::Query& query) {
    // The query's values as it read them, their bytes shared with it, each
    // made a value when it is printed: a long list is neither held twice
    // nor read whole before its first page.
    struct Rows {
        QStringList fields;
        std::vector<db::Field> columns;  // each column's name and kind
        std::vector<QByteArray> values;  // row by row
        std::vector<bool> nulls;
    };
    auto rows = std::make_shared<Rows>();
    rows->fields = query.FieldNames();
    const size_t columns = size_t(rows->fields.size());
    const size_t count = size_t(query.RecordCount());
    rows->values.reserve(count * columns);
    rows->nulls.reserve(count * columns);
    for (int r = 0; r < query.RecordCount(); ++r)
        for (int c = 0; c < int(columns); ++c) {
            db::Field f = query.FieldAt(r, c);
            rows->values.push_back(f.raw());
            rows->nulls.push_back(f.IsNull());
            if (r == 0) rows->columns.push_back(std::move(f));
        }
    SetRowSource(query.RecordCount(), [rows, columns](int row, const QString& field) {
        const int c = indexOfField(rows->fields, field);
        if (c < 0) return QVariant();
        const db::Field& column = rows->columns[size_t(c)];
        const size_t at = size_t(row) * columns + size_t(c);
        // (A value is made by its kind alone: an amount's scale only tells
        // whether it may be read as a float.)
        return db::Field(column.FieldName(), column.kind(), rows->nulls[at], rows->values[at])
            .Value();
    });
}

void Report::SetRowSource(int count, std::function<QVariant(int, const QString&)> value) {
    rowCount_ = std::max(0, count);
    value_ = std::move(value);
}

QVariant Report::Value(int row, const QString& field) const {
    if (row < 0 || row >= rowCount_) return QVariant();
    if (field == RowNumber) return row + 1;
    return value_(row, field);
}

namespace {
bool isMoney(const QVariant& v) {
    return v.userType() == qMetaTypeId<Money>();
}

Money toMoney(const QVariant& v) {
    if (isMoney(v)) return v.value<Money>();
    if (v.userType() == QMetaType::QString) return Money::parse(v.toString());
    return Money::fromDouble(v.toDouble());
}
}  // namespace

Money Report::SumMoney(const QString& field, int from, int to) const {
    if (to < 0 || to > rowCount_) to = rowCount_;
    Money sum;
    for (int r = std::max(0, from); r < to; ++r) sum += toMoney(Value(r, field));
    return sum;
}

double Report::Sum(const QString& field, int from, int to) const {
    if (to < 0 || to > rowCount_) to = rowCount_;
    double sum = 0;
    for (int r = std::max(0, from); r < to; ++r) {
        const QVariant v = Value(r, field);
        sum += isMoney(v) ? v.value<Money>().toDouble() : v.toDouble();
    }
    return sum;
}

// ------------------------------------------------------------ formatting

namespace {

// Writes a number by a mask such as "0.000", "#0.000" or "###,###,##0.000".
QString formatNumber(const QVariant& v, const QString& mask) {
    const int dot = int(mask.indexOf(QLatin1Char('.')));
    const int decimals = dot < 0 ? 0 : int(mask.size()) - dot - 1;
    const bool grouped = mask.contains(QLatin1Char(','));
    QString text;
    if (isMoney(v) && decimals == 3) {
        const Money m = v.value<Money>();
        text = m.toString();
    } else {
        double d = isMoney(v) ? v.value<Money>().toDouble() : v.toDouble();
        const double scale = std::pow(10.0, decimals);
        d = std::round(d * scale) / scale;
        if (d == 0) d = 0;  // no "-0.000"
        text = QLocale::c().toString(d, 'f', decimals);
    }
    if (!grouped) return text;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) text.remove(0, 1);
    int end = int(text.indexOf(QLatin1Char('.')));
    if (end < 0) end = int(text.size());
    for (int i = end - 3; i > 0; i -= 3) text.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + text : text;
}

bool isNumber(const QVariant& v) {
    switch (v.userType()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return isMoney(v);
    }
}

}  // namespace

QString Report::FormatValue(const QVariant& value, const QString& format) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (value.userType()) {
        case QMetaType::QDate: {
            QString f = format.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format;
            f.replace(QLatin1Char('m'), QLatin1Char('M'));
            return value.toDate().toString(f);
        }
        case QMetaType::QTime: {
            QString f = format.isEmpty() ? QStringLiteral("hh:mm:ss") : format;
            f.replace(QLatin1Char('M'), QLatin1Char('m'))
                .replace(QLatin1Char('S'), QLatin1Char('s'));
            return value.toTime().toString(f);
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            if (!format.isEmpty()) return dt.toString(format);
            if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
            return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        }
        default:
            break;
    }
    if (isNumber(value)) {
        if (!format.isEmpty()) return formatNumber(value, format);
        if (isMoney(value)) return value.value<Money>().toString();
        if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float)
            return QString::number(value.toDouble(), 'g', 15);
    }
    return value.toString();
}

QString Report::itemText(const Item& item, const Context& ctx) const {
    if (item.compute) return item.compute(ctx);
    if (item.field.isEmpty()) return item.text;
    const QVariant v = Value(ctx.row, item.field);
    return item.formatter ? item.formatter(v) : FormatValue(v, item.format);
}

// ------------------------------------------------------------ pagination

namespace {
// A table's texts stand this far in from their column's sides (mm).
constexpr double kCellInset = 0.8;
// Texts are measured as a PDF prints them, at 600 dots per inch.
constexpr double kMeasureDpi = 600;
constexpr double kPerMm = kMeasureDpi / 25.4;
// Room above and below a table's wrapped title or cell (mm).
constexpr double kCellPadding = 0.5;

QImage& measureDevice() {
    static QImage device = [] {
        QImage d(8, 8, QImage::Format_RGB32);
        d.setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
        d.setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
        return d;
    }();
    return device;
}

QFont itemFont(const Report::Item& it, const QString& family, double pointSize) {
    QFont f(it.fontFamily.isEmpty() ? family : it.fontFamily);
    f.setPointSizeF(it.pointSize > 0 ? it.pointSize : pointSize);
    f.setBold(it.bold);
    return f;
}

// A table's frame or cell stands as high as its row.
QRectF placedRect(const Report::Item& it, double rowHeight) {
    QRectF r = it.rect;
    if (it.stretch && rowHeight > 0) r.setHeight(rowHeight);
    return r;
}

// How a text wraps: a table's cell at words, and a word wider than its
// column anywhere (an e-mail address is never cut); other texts at words.
QTextOption::WrapMode wrapMode(const Report::Item& it) {
    if (!it.wordWrap) return QTextOption::NoWrap;
    return it.stretch || it.grow ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                 : QTextOption::WordWrap;
}

// The height (mm) a text of a table takes wrapped in its box, with room
// above and below; 0 when it fits on one line (its box keeps its own height).
double wrappedHeight(const Report::Item& it, const QFont& font, const QFontMetricsF& metrics,
                     const QString& text) {
    const double width = it.rect.width() * kPerMm;
    if (metrics.horizontalAdvance(text) <= width) return 0;
    QTextLayout lines(text, font, &measureDevice());
    QTextOption option;
    option.setWrapMode(wrapMode(it));
    lines.setTextOption(option);
    double height = 0;
    lines.beginLayout();
    for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    lines.endLayout();
    return height / kPerMm + 2 * kCellPadding;
}

// Whether a cell's text surely fits its column on one line, told from its
// characters' advances, each character measured once: a letter's isolated
// form is about as wide as the forms it takes joined to its neighbours, so
// a text whose characters take well under the column's width is not laid
// out; one that comes near it is measured whole, as it prints.
class CharWidths {
  public:
    explicit CharWidths(const QFontMetricsF& metrics) : metrics_(metrics) {}
    bool surelyFits(const QString& text, double width) {
        const double limit = width * kSure;
        double sum = 0;
        for (const QChar c : text) {
            auto known = widths_.constFind(c.unicode());
            if (known == widths_.constEnd())
                known = widths_.insert(c.unicode(), metrics_.horizontalAdvance(c));
            sum += known.value();
            if (sum > limit) return false;
        }
        return true;
    }

  private:
    static constexpr double kSure = 0.9;
    const QFontMetricsF& metrics_;
    QHash<char16_t, double> widths_;
};

// Cells of the table across the printable width, scaled down when the columns
// are wider than the page; laid from the right edge when right to left.
std::vector<QRectF> columnRects(const QList<Report::Column>& columns, double pageWidth,
                                double height, bool rightToLeft) {
    double total = 0;
    for (const auto& c : columns) total += std::max(0.0, c.width);
    const double scale = total > pageWidth ? pageWidth / total : 1.0;
    std::vector<QRectF> out;
    double x = rightToLeft ? pageWidth : 0;
    for (const auto& c : columns) {
        const double w = std::max(0.0, c.width) * scale;
        if (rightToLeft) x -= w;
        out.emplace_back(x, 0, w, height);
        if (!rightToLeft) x += w;
    }
    return out;
}

// Rows laid out between two reports to the layout's progress window.
constexpr int kRowsPerStep = 2000;
// The wrapped heights of a column's texts kept at the most.
constexpr int kKnownTexts = 20000;
}  // namespace

// ------------------------------------------------------------ band parts

namespace {

// Two places within a millimetre's hundredth are one.
constexpr double kSamePlace = 0.01;

// The lowest place between `from` and `most` (mm) where a band can be cut
// with no item across it; `from` when there is none.
double CutBetweenItems(const Report::Band& band, double from, double most) {
    double y = most;
    for (bool moved = true; moved && y > from;) {
        moved = false;
        for (const Report::Item& it : band.items) {
            const double top = std::min(it.rect.top(), it.rect.bottom());
            const double bottom = std::max(it.rect.top(), it.rect.bottom());
            if (top + kSamePlace < y && y < bottom - kSamePlace) {
                y = top;
                moved = true;
            }
        }
    }
    return std::max(y, from);
}

}  // namespace

struct Report::Layout {
    struct Placed {
        const Band* band;
        double y;  // mm from the top of the printable area
        int row;   // detail row, -1 in other bands
        // The height of a table's row grown to its wrapped cells (mm; 0:
        // the band's own): its frames and cells stretch to it.
        double height = 0;
    };
    struct Page {
        std::vector<Placed> bands;
        int firstRow = 0;
        int endRow = 0;
    };
    Band header;  // column header band with the table's captions
    Band detail;  // detail band with the table's cells
    std::vector<Page> pages;
    // The printing font of each text item, made once.
    mutable std::unordered_map<const Item*, QFont> fonts;

    // The bands as they print, around the table: the report's own, or made
    // with their growing texts grown.
    const Band* title = nullptr;
    const Band* pageHeader = nullptr;
    const Band* summary = nullptr;
    const Band* pageFooter = nullptr;
    // Where the laying out of the rows stands: the pages are laid out as far
    // as they are asked for, the rest when the count is.
    double y = 0;      // mm: the next band's top on the last page
    double limit = 0;  // mm: the page footer's top
    double pageHeaderH = 0, titleH = 0, columnHeaderH = 0, bandH = 0;
    int nextRow = 0;
    bool done = false;  // every row, the summary and the page footers placed
    // The table's cells of a row, measured where they come near their
    // column's width (a text measured once per column).
    std::vector<std::pair<const Item*, int>> cells;
    std::vector<QHash<QString, double>> cellHeights;
    QFont cellFont;
    std::unique_ptr<QFontMetricsF> cellMetrics;
    std::unique_ptr<CharWidths> chars;

    // Bands made for printing: a band whose growing texts took more room
    // than their boxes, and the parts of a band cut over pages; and where
    // each of their items stood before the texts grew (in its part).
    std::deque<Band> made;
    std::unordered_map<const Item*, QRectF> designed;
    const Band* Part(const Band& band, double from, double to);
};

void Report::startLayout(const QSizeF& area, Layout& out) const {
    out.title = grownBand(Title, out);
    out.pageHeader = grownBand(PageHeader, out);
    out.summary = grownBand(Summary, out);
    out.pageFooter = grownBand(PageFooter, out);
    const Band& columnHeader = *grownBand(ColumnHeader, out);
    out.header = columnHeader;
    out.detail = Detail;
    // A table's titles and cells wrap at words within their columns: the
    // title row is as high as its tallest title, a row as its tallest cell.
    out.cellHeights.assign(columns.size(), {});
    out.cellFont = itemFont(Item(), fontFamily, pointSize);
    out.cellMetrics = std::make_unique<QFontMetricsF>(out.cellFont, &measureDevice());
    out.chars = std::make_unique<CharWidths>(*out.cellMetrics);
    if (!columns.isEmpty()) {
        Band h, d;
        const auto cr = columnRects(printedColumns(*out.cellMetrics, area.width()), area.width(), 0,
                                    rightToLeft);
        for (int i = 0; i < columns.size(); ++i) {
            const Column& c = columns[i];
            const double x = cr[i].x(), w = cr[i].width();
            if (tableGrid) h.Frame(x, 0, w, tableHeaderHeight).Fill(QColor(230, 230, 230));
            h.Text(x + kCellInset, 0, w - 2 * kCellInset, tableHeaderHeight, c.caption)
                .Bold()
                .Aligned(Align::Center)
                .Wrap();
            if (tableGrid) d.Frame(x, 0, w, tableRowHeight).stretch = true;
            Item& t =
                d.Field(x + kCellInset, 0, w - 2 * kCellInset, tableRowHeight, c.field, c.format)
                    .Wrap();
            t.formatter = c.formatter;
            t.align = c.align;
            t.stretch = true;
        }
        // The titles' row as high as its tallest title.
        double headerH = tableHeaderHeight;
        for (const Item& it : h.items)
            if (it.kind == Item::Kind::Text)
                headerH = std::max(headerH, [&] {
                    const QFont f = itemFont(it, fontFamily, pointSize);
                    return wrappedHeight(it, f, QFontMetricsF(f, &measureDevice()), it.text);
                }());
        for (Item& it : h.items) it.rect.setHeight(headerH);
        for (const Item& it : columnHeader.items) h.items.push_back(it);
        for (const Item& it : Detail.items) d.items.push_back(it);
        h.height = std::max(columnHeader.height, tableHeaderHeight);
        d.height = std::max(Detail.height, tableRowHeight);
        out.header = std::move(h);
        out.detail = std::move(d);
    }
    for (const Item& it : out.detail.items)
        if (it.stretch && it.kind == Item::Kind::Text)
            out.cells.emplace_back(&it, int(out.cells.size()));

    out.pages.clear();
    out.limit = area.height() - out.pageFooter->Height();
    out.pageHeaderH = out.pageHeader->Height();
    out.titleH = out.title->Height();
    out.columnHeaderH = out.header.Height();
    out.bandH = out.detail.Height();
    out.nextRow = 0;
    out.done = false;
    startPage(out, true);
}

// The table's columns as printed: the running number's column as wide as
// the list's last number at the least, so a long list's numbers print on one
// line (five digits in a column made for three or four would break over two,
// and every row would take two lines); the room it takes past the page's
// width comes from the other columns.
QList<Report::Column> Report::printedColumns(const QFontMetricsF& metrics, double pageWidth) const {
    QList<Column> out = columns;
    double others = 0, numbers = 0;
    bool widened = false;
    for (Column& c : out) {
        if (c.field != RowNumber) {
            others += std::max(0.0, c.width);
            continue;
        }
        const QVariant last(std::max(1, rowCount_));
        const QString text = c.formatter ? c.formatter(last) : FormatValue(last, c.format);
        // a hair more than the text, so it surely fits as measured
        const double needs = metrics.horizontalAdvance(text) / kPerMm + 2 * kCellInset + 0.05;
        widened = widened || needs > c.width;
        c.width = std::max(c.width, needs);
        numbers += c.width;
    }
    if (widened && others > 0 && numbers + others > pageWidth && numbers < pageWidth)
        for (Column& c : out)
            if (c.field != RowNumber) c.width *= (pageWidth - numbers) / others;
    return out;
}

void Report::startPage(Layout& out, bool first) const {
    // The page before is whole: its footer goes at the foot.
    if (!out.pages.empty() && !out.pageFooter->Empty())
        out.pages.back().bands.push_back(Layout::Placed{out.pageFooter, out.limit, -1});
    const int row = out.pages.empty() ? 0 : out.pages.back().endRow;
    out.pages.push_back(Layout::Page{{}, row, row});
    out.y = 0;
    auto place = [&](const Band* b, double height) {
        out.pages.back().bands.push_back(Layout::Placed{b, out.y, -1});
        out.y += height;
    };
    if (!out.pageHeader->Empty()) place(out.pageHeader, out.pageHeaderH);
    if (first && !out.title->Empty()) placeWhole(out, *out.title, out.titleH);
    if (!out.header.Empty()) place(&out.header, out.columnHeaderH);
}

// A band taller than the room left on its page goes on over the next pages,
// cut between its items.
void Report::placeWhole(Layout& out, const Band& band, double height) const {
    auto place = [&](const Band* b, double h) {
        out.pages.back().bands.push_back(Layout::Placed{b, out.y, -1});
        out.y += h;
    };
    double from = 0;
    bool fresh = false;  // on a page begun for this band
    while (height - from > out.limit - out.y + kSamePlace) {
        const double cut = CutBetweenItems(band, from, from + out.limit - out.y);
        if (cut <= from && fresh) break;  // no cut fits: printed whole
        if (cut > from) {
            place(out.Part(band, from, cut), cut - from);
            from = cut;
        }
        startPage(out, false);
        fresh = true;
    }
    place(from > 0 ? out.Part(band, from, std::numeric_limits<double>::max()) : &band,
          height - from);
}

double Report::rowHeight(Layout& out, int row) const {
    double h = out.bandH;
    const Context ctx{0, 0, row, 0, 0};
    for (const auto& [it, column] : out.cells) {
        const QString text = itemText(*it, ctx);
        if (text.isEmpty() || out.chars->surelyFits(text, it->rect.width() * kPerMm)) continue;
        auto& known = out.cellHeights[column];
        auto height = known.constFind(text);
        if (height == known.constEnd()) {
            // A column of ever new long texts (a log's details) keeps a
            // bounded memory of them.
            if (known.size() >= kKnownTexts) known.clear();
            height = known.insert(text, wrappedHeight(*it, out.cellFont, *out.cellMetrics, text));
        }
        h = std::max(h, height.value());
    }
    return h;
}

bool Report::layoutRows(Layout& out, int pages, int rows, ProgressWindow* progress) const {
    auto whole = [&] { return int(out.pages.size()) - (out.done ? 0 : 1); };
    for (int laid = 0; !out.done && whole() < pages && laid < rows; ++laid) {
        const int r = out.nextRow;
        if (r < rowCount_ && !out.detail.Empty()) {
            if (progress && r % kRowsPerStep == 0 && r > 0 && !progress->Step(r)) return false;
            const double h = rowHeight(out, r);
            // A page takes at least one row, so a band taller than the page
            // cannot loop forever.
            auto& page = out.pages.back();
            if (out.y + h > out.limit && page.endRow > page.firstRow) startPage(out, false);
            out.pages.back().bands.push_back(
                Layout::Placed{&out.detail, out.y, r, h > out.bandH ? h : 0});
            out.y += h;
            out.pages.back().endRow = r + 1;
            ++out.nextRow;
            continue;
        }
        if (!out.summary->Empty()) {
            if (out.y + out.summary->Height() > out.limit &&
                out.pages.back().endRow > out.pages.back().firstRow)
                startPage(out, false);
            placeWhole(out, *out.summary, out.summary->Height());
        }
        if (!out.pageFooter->Empty())
            out.pages.back().bands.push_back(Layout::Placed{out.pageFooter, out.limit, -1});
        out.done = true;
    }
    return true;
}

bool Report::layout(const QSizeF& area, Layout& out, ProgressWindow* progress) const {
    startLayout(area, out);
    if (layoutRows(out, INT_MAX, INT_MAX, progress)) return true;
    out.pages.clear();
    return false;
}

Report::Pages Report::Paginate(const QSizeF& area, ProgressWindow* progress) const {
    auto lay = std::make_shared<Layout>();
    Pages out;
    out.report_ = this;
    out.area_ = area;
    // With a progress window every page is laid out at once; else a page
    // when it is asked for.
    if (progress) {
        if (layout(area, *lay, progress)) out.layout_ = std::move(lay);
    } else {
        startLayout(area, *lay);
        out.layout_ = std::move(lay);
    }
    return out;
}

int Report::Pages::Count() const {
    if (!layout_) return 0;
    report_->layoutRows(*layout_, INT_MAX, INT_MAX, nullptr);
    return int(layout_->pages.size());
}

int Report::Pages::Known() const {
    return layout_ ? int(layout_->pages.size()) : 0;
}

bool Report::Pages::Counted() const {
    return layout_ && layout_->done;
}

bool Report::Pages::CountMore(int rows) const {
    if (!layout_) return true;
    report_->layoutRows(*layout_, INT_MAX, rows, nullptr);
    return layout_->done;
}

bool Report::Pages::Has(int index) const {
    if (!layout_ || index < 0) return false;
    report_->layoutRows(*layout_, index + 1, INT_MAX, nullptr);
    return index < int(layout_->pages.size());
}

QStringList Report::Pages::Texts(int index) const {
    QStringList lines;
    if (index < 0 || index >= Count()) return lines;
    const auto& page = layout_->pages[index];
    for (const auto& placed : page.bands) {
        const Context ctx{index + 1, Count(), placed.row, page.firstRow, page.endRow};
        for (const Item& it : placed.band->items)
            if (it.kind == Item::Kind::Text) lines << report_->itemText(it, ctx);
    }
    return lines;
}

// ------------------------------------------------------------ text seam

std::vector<QStringList> Report::pageTexts() const {
    const Pages pages = Paginate(PrintableSize());
    std::vector<QStringList> out;
    for (int i = 0; i < pages.Count(); ++i) out.push_back(pages.Texts(i));
    return out;
}

int Report::PageCount() const {
    return Paginate(PrintableSize()).Count();
}

QStringList Report::TextLines() const {
    QStringList all;
    for (const QStringList& page : pageTexts()) all << page;
    return all;
}

QStringList Report::PageTextLines(int page) const {
    return Paginate(PrintableSize()).Texts(page - 1);
}

// ------------------------------------------------------------ painting

namespace {

struct Painter {
    QPainter& p;
    double sx, sy;  // device units per mm
    QRectF dev(const QRectF& mm, double dy) const {
        return QRectF(mm.x() * sx, (mm.y() + dy) * sy, mm.width() * sx, mm.height() * sy);
    }
    QPen pen(const Report::Item& it) const {
        if (it.penWidth <= 0 || it.penStyle == Qt::NoPen) return QPen(Qt::NoPen);
        QPen pen(Qt::black, it.penWidth * sx, it.penStyle);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }
};

Qt::Alignment horizontal(Report::Align a) {
    switch (a) {
        case Report::Align::Left:
            return Qt::AlignLeft;
        case Report::Align::Center:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignRight;
    }
}

QTextOption textOption(const Report::Item& it, const QString& text) {
    QTextOption opt(horizontal(it.align) | Qt::AlignVCenter | Qt::AlignAbsolute);
    Qt::LayoutDirection dir = it.direction;
    if (dir == Qt::LayoutDirectionAuto)
        dir = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    opt.setTextDirection(dir);
    opt.setWrapMode(wrapMode(it));
    return opt;
}

// A text as its lines are laid out: a line break starts a new line.
QString breakingLines(QString text) {
    return text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

// Lays a text out in its box (mm) as the paper prints it, at the paper's
// resolution: its lines broken and placed, the first line's top returned
// (dots from the box's top; the lines stand centred up and down in the box).
double layOutText(QTextLayout& lines, const Report::Item& it, const QString& text,
                  const QSizeF& box) {
    // The glyphs' own advances, unrounded, as a PDF places them: the same
    // at every resolution.
    QTextOption option = textOption(it, text);
    option.setUseDesignMetrics(true);
    lines.setTextOption(option);
    lines.setCacheEnabled(true);
    const double width = box.width() * kPerMm;
    double height = 0;
    lines.beginLayout();
    for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    lines.endLayout();
    return (box.height() * kPerMm - height) / 2;
}

}  // namespace

void Report::Pages::Paint(QPainter& painter, int index, QSizeF perMm) const {
    if (!Has(index)) return;
    const Report& report = *report_;
    const Layout& lay = *layout_;
    const Painter P{painter, perMm.width(), perMm.height()};
    const int count = Counted() ? Count() : 0;
    const auto& page = lay.pages[index];
    for (const auto& placed : page.bands) {
        const Context ctx{index + 1, count, placed.row, page.firstRow, page.endRow};
        for (const Item& it : placed.band->items) {
            const QRectF r = P.dev(placedRect(it, placed.height), placed.y);
            switch (it.kind) {
                case Item::Kind::Text: {
                    const QString text = report.itemText(it, ctx);
                    if (text.isEmpty()) break;
                    auto font = lay.fonts.find(&it);
                    if (font == lay.fonts.end())
                        font = lay.fonts
                                   .emplace(&it, itemFont(it, report.fontFamily, report.pointSize))
                                   .first;
                    // Laid out at the paper's resolution and drawn as laid
                    // out, scaled to the device: the preview's lines are
                    // the paper's at any zoom.
                    QTextLayout lines(breakingLines(text), font->second, &measureDevice());
                    const double top =
                        layOutText(lines, it, text, placedRect(it, placed.height).size());
                    painter.save();
                    painter.setPen(Qt::black);
                    painter.setClipRect(r);
                    painter.translate(r.topLeft());
                    painter.scale(P.sx / kPerMm, P.sy / kPerMm);
                    for (const QGlyphRun& run : lines.glyphRuns())
                        painter.drawGlyphRun(QPointF(0, top), run);
                    painter.restore();
                    break;
                }
                case Item::Kind::Line:
                    painter.setPen(P.pen(it));
                    painter.drawLine(r.topLeft(), r.bottomRight());
                    break;
                case Item::Kind::Box:
                    painter.setPen(P.pen(it));
                    painter.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
                    painter.drawRect(r);
                    painter.setBrush(Qt::NoBrush);
                    break;
                case Item::Kind::Image: {
                    if (it.imagePath.isEmpty()) break;
                    const QImage img(it.imagePath);
                    if (img.isNull()) break;
                    QSizeF s = img.size();
                    s.scale(r.size(), Qt::KeepAspectRatio);
                    const QRectF target(r.center() - QPointF(s.width() / 2, s.height() / 2), s);
                    painter.drawImage(target, img);
                    break;
                }
            }
        }
    }
}

QList<Report::Pages::Line> Report::Pages::Lines(int index) const {
    QList<Line> out;
    if (!Has(index)) return out;
    const Layout& lay = *layout_;
    const int count = Counted() ? Count() : 0;
    const auto& page = lay.pages[index];
    for (const auto& placed : page.bands) {
        const Context ctx{index + 1, count, placed.row, page.firstRow, page.endRow};
        for (const Item& it : placed.band->items) {
            if (it.kind != Item::Kind::Text) continue;
            const QString text = report_->itemText(it, ctx);
            if (text.isEmpty()) continue;
            const QRectF box = placedRect(it, placed.height).translated(0, placed.y);
            QTextLayout lines(breakingLines(text),
                              itemFont(it, report_->fontFamily, report_->pointSize),
                              &measureDevice());
            const double top = layOutText(lines, it, text, box.size());
            for (int i = 0; i < lines.lineCount(); ++i) {
                const QTextLine line = lines.lineAt(i);
                // Across, where its glyphs' ink goes; up and down, the line.
                QRectF dots = line.naturalTextRect();
                QRectF ink;
                for (const QGlyphRun& run : line.glyphRuns()) {
                    const QRawFont font = run.rawFont();
                    const QList<quint32> glyphs = run.glyphIndexes();
                    const QList<QPointF> at = run.positions();
                    for (int g = 0; g < glyphs.size(); ++g) {
                        const QRectF b = font.boundingRect(glyphs[g]).translated(at[g]);
                        if (!b.isEmpty()) ink |= b;
                    }
                }
                if (!ink.isNull()) {
                    dots.setLeft(ink.left());
                    dots.setRight(ink.right());
                }
                dots.translate(0, top);
                out << Line{text.mid(line.textStart(), line.textLength()).trimmed(),
                            QRectF(box.x() + dots.x() / kPerMm, box.y() + dots.y() / kPerMm,
                                   dots.width() / kPerMm, dots.height() / kPerMm),
                            box};
            }
        }
    }
    return out;
}

bool Report::Render(QPagedPaintDevice& device, bool* stopped) const {
    if (stopped) *stopped = false;
    // The printout keeps its own paper: the print dialog puts its default
    // paper (Letter or A4 by the locale) on the printer, and the paper of a
    // printout such as the invoice is a size of its own. A printer that
    // cannot take the paper keeps its own, and the pages are laid out on it.
    device.setPageLayout(PageLayout());
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Millimeter);
    const Pages pages = Paginate(area.size());
    const int count = pages.Count();
    // A page range chosen in the print dialog.
    int from = 1, to = count;
    auto* printer = dynamic_cast<QPrinter*>(&device);
    if (printer && printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        from = printer->fromPage();
        to = std::min(count, std::max(from, printer->toPage()));
    }
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF perMm(device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4);
    ProgressWindow progress(PrintingText(from, to), to - from + 1);
    for (int i = from - 1; i < to; ++i) {
        if (i > from - 1 && !device.newPage()) {
            painter.end();
            return false;
        }
        if (!progress.Step(i - from + 1, PrintingText(i + 1, to))) {
            if (printer) printer->abort();
            if (stopped) *stopped = true;
            painter.end();
            return false;
        }
        pages.Paint(painter, i, perMm);
    }
    progress.Step(to - from + 1);
    return painter.end();
}

// ------------------------------------------------------------ growing texts

namespace {

// The size (mm) a text needs in its box as printed, measured at 600 dots per
// inch: across, its lines' advance; up and down, the ink of its lines centred
// in the box (a line's height holds room for marks most texts do not have).
QSizeF inkNeeds(QPainter& painter, const QFont& font, const Report::Item& it, const QString& text,
                const QSizeF& boxMm) {
    constexpr double perMm = kPerMm;
    painter.setFont(font);
    const QFontMetricsF fm(font, painter.device());
    const QRectF box(0, 0, boxMm.width() * perMm, boxMm.height() * perMm);
    const QRectF block = painter.boundingRect(box, text, textOption(it, text));
    const QRectF ink = fm.tightBoundingRect(text);
    const int lines = std::max(1, int(std::lround(block.height() / fm.lineSpacing())));
    const double inkTop = fm.ascent() + ink.top();
    const double inkBottom = (lines - 1) * fm.lineSpacing() + fm.ascent() + ink.bottom();
    const double middle = block.height() / 2;
    return QSizeF(block.width() / perMm, 2 * std::max(middle - inkTop, inkBottom - middle) / perMm);
}

}  // namespace

// The band as printed: each growing text as high as its lines need (never
// lower than its box), and what lies below a grown text moved down by as much
// as the text grew past its box's bottom (the most of the texts above it). A
// frame or line spanning a grown text stretches, as its bottom lies below the
// text's top. The band itself when nothing grows.
const Report::Band* Report::grownBand(const Band& band, Layout& out) const {
    std::vector<const Item*> growing;
    for (const Item& it : band.items)
        if (it.kind == Item::Kind::Text && it.grow) growing.push_back(&it);
    if (growing.empty()) return &band;
    std::stable_sort(growing.begin(), growing.end(),
                     [](const Item* a, const Item* b) { return a->rect.top() < b->rect.top(); });
    // Each grown text: its box's bottom as designed and as printed.
    struct Grown {
        const Item* item;
        double bottom, printedBottom;
    };
    std::vector<Grown> grown;
    const auto drop = [&grown](double y) {
        double d = 0;
        for (const Grown& g : grown)
            if (g.bottom <= y + kSamePlace) d = std::max(d, g.printedBottom - g.bottom);
        return d;
    };
    QImage device = measureDevice();
    QPainter painter(&device);
    const Context ctx{1, 0, -1, 0, 0};
    for (const Item* it : growing) {
        const QString text = itemText(*it, ctx);
        if (text.isEmpty()) continue;
        const QSizeF needs =
            inkNeeds(painter, itemFont(*it, fontFamily, pointSize), *it, text, it->rect.size());
        const double top = it->rect.top() + drop(it->rect.top());
        const double height = std::max(it->rect.height(), needs.height());
        grown.push_back(Grown{it, it->rect.bottom(), top + height});
    }
    if (std::all_of(grown.begin(), grown.end(),
                    [](const Grown& g) { return g.printedBottom - g.bottom <= kSamePlace; }))
        return &band;

    Band& printed = out.made.emplace_back(band);
    auto source = band.items.begin();
    for (Item& it : printed.items) {
        const Item* designed = &*source++;
        out.designed.emplace(&it, designed->rect);
        QRectF& r = it.rect;
        const auto g = std::find_if(grown.begin(), grown.end(),
                                    [designed](const Grown& x) { return x.item == designed; });
        if (g != grown.end()) {
            const QRectF d = designed->rect;
            r = QRectF(d.left(), d.top() + drop(d.top()), d.width(),
                       g->printedBottom - (d.top() + drop(d.top())));
        } else if (it.kind == Item::Kind::Line || it.kind == Item::Kind::Box) {
            // each end moved as far as what lies at its height
            const QRectF d = designed->rect;
            r = QRectF(QPointF(d.left(), d.top() + drop(d.top())),
                       QPointF(d.right(), d.bottom() + drop(d.bottom())));
        } else {
            r.translate(0, drop(r.top()));
        }
    }
    if (band.height > 0) printed.height = band.height + drop(band.height);
    return &printed;
}

// The part of a band from `from` to `to` (mm), as a band of its own: the
// items that begin there, moved up by `from`.
const Report::Band* Report::Layout::Part(const Band& band, double from, double to) {
    Band& part = made.emplace_back();
    part.height = std::min(to, band.Height()) - from;
    for (const Item& it : band.items) {
        const double top = std::min(it.rect.top(), it.rect.bottom());
        if (top < from - kSamePlace || top >= to - kSamePlace) continue;
        Item& moved = part.items.emplace_back(it);
        moved.rect.translate(0, -from);
        const auto known = designed.find(&it);
        designed.emplace(&moved,
                         (known == designed.end() ? it.rect : known->second).translated(0, -from));
    }
    return &part;
}

QList<Report::PlacedText> Report::PlacedTexts() const {
    Layout lay;
    layout(PrintableSize(), lay, nullptr);
    QList<PlacedText> out;
    const int count = int(lay.pages.size());
    for (int i = 0; i < count; ++i) {
        const auto& page = lay.pages[i];
        for (const auto& placed : page.bands) {
            const Context ctx{i + 1, count, placed.row, page.firstRow, page.endRow};
            for (const Item& it : placed.band->items) {
                if (it.kind != Item::Kind::Text) continue;
                const QRectF box = placedRect(it, placed.height);
                const auto designed = lay.designed.find(&it);
                out << PlacedText{i + 1, itemText(it, ctx), box.translated(0, placed.y),
                                  (designed == lay.designed.end() ? box : designed->second)
                                      .translated(0, placed.y)};
            }
        }
    }
    return out;
}

QList<Report::Overflow> Report::Overflows() const {
    // Measured as a PDF prints them.
    constexpr double tolerance = 0.1;  // mm
    QImage device = measureDevice();
    QPainter painter(&device);
    Layout lay;
    layout(PrintableSize(), lay, nullptr);
    QList<Overflow> out;
    const int count = int(lay.pages.size());
    for (int i = 0; i < count; ++i) {
        const auto& page = lay.pages[i];
        for (const auto& placed : page.bands) {
            const Context ctx{i + 1, count, placed.row, page.firstRow, page.endRow};
            for (const Item& it : placed.band->items) {
                if (it.kind != Item::Kind::Text) continue;
                const QString text = itemText(it, ctx);
                if (text.isEmpty()) continue;
                const QRectF rect = placedRect(it, placed.height);
                const QSizeF needed =
                    inkNeeds(painter, itemFont(it, fontFamily, pointSize), it, text, rect.size());
                if (needed.width() > rect.width() + tolerance ||
                    needed.height() > rect.height() + tolerance)
                    out << Overflow{i + 1, text, needed, rect.size()};
            }
        }
    }
    return out;
}

QString Report::PrintingText(int page, int pages) {
    return QStringLiteral("جاري طباعة الصفحة %1 من %2").arg(page).arg(pages);
}

bool Report::ExportPdf(const QString& path, QString* error) const {
    {
        QPdfWriter writer(path);
        writer.setPageLayout(PageLayout());
        writer.setResolution(600);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("quorvintale PMS"));
        if (Render(writer)) return true;
    }
    QFile::remove(path);  // what a cancelled or failed printing left
    if (error) *error = QStringLiteral("Cannot write the file %1").arg(path);
    return false;
}

bool Report::Print(QWidget* parent) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(PageLayout());
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    if (Forms::ShowModal(dialog) != QDialog::Accepted) return false;
    return Render(printer);
}

bool Report::PrintDirect(const QString& printerName, bool* stopped) const {
    if (stopped) *stopped = false;
    const QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                    : QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageLayout(PageLayout());
    printer.setDocName(title);
    return Render(printer, stopped);
}
