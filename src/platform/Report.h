#pragma once
// Banded printouts: registration cards, receipts, invoices, statements and
// report lists. A report is a page (size, orientation, margins) and a set of
// bands: title (first page), page header (every page), column header (every
// page), one detail band per data row, summary (after the last row) and page
// footer (bottom of every page). Bands hold items placed in millimetres from
// the band's top-left corner: texts (fixed, a field of the current row, or
// computed, e.g. page numbers), lines, frames and pictures.
//
// The common list case is one call per column:
//     Report r;
//     r.PageHeader.Text(0, 0, 190, 8, hotelName).Bold().Size(14).Aligned(Report::Align::Center);
//     r.AddColumn("ر.م", Report::RowNumber, 12, Report::Align::Center);
//     r.AddColumn("اسم النزيل", "TenantN", 70);
//     r.AddColumn("المبلغ", "Amount", 30, Report::Align::Left, "###,###,##0.000");
//     r.SetRows(query);
//     r.Preview(this);
#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>

#include "platform/Money.h"

class QFontMetricsF;
class QPagedPaintDevice;
class QPainter;
class QWidget;
class ProgressWindow;
namespace db {
class Query;
}

class Report {
  public:
    enum class Align { Left, Center, Right };

    // Where a computed text is printed.
    struct Context {
        int page = 0;  // 1-based
        int pageCount = 0;     // 0 while a preview has not counted the pages yet
        int row = -1;          // the detail row being printed, -1 in other bands
        int pageFirstRow = 0;  // detail rows printed on this page: [pageFirstRow, pageEndRow)
        int pageEndRow = 0;
    };
    using TextFn = std::function<QString(const Context&)>;
    using Formatter = std::function<QString(const QVariant&)>;

    // Field name of the running number (1, 2, 3 ...) of the detail rows.
    static inline const QString RowNumber = QStringLiteral("#");

    struct Item {
        enum class Kind { Text, Line, Box, Image };
        Kind kind = Kind::Text;
        QRectF rect;  // mm; a line runs from rect.topLeft() to rect.bottomRight()
        // Text: fixed text, or the field of the current row (formatted by
        // `formatter`, else by `format`), or the text `compute` returns.
        QString text;
        QString field;
        QString format;
        Formatter formatter;
        TextFn compute;
        QString fontFamily;    // empty: the report's font
        double pointSize = 0;  // 0: the report's size
        bool bold = false;
        Align align = Align::Right;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
        bool wordWrap = false;
        // A value that prints whole: it wraps at words within its box's width
        // (a word wider than the box is broken) and its box grows down to its
        // lines. What lies below it in its band moves down as far, a frame or
        // line around it stretches with it, and the band grows; what stands
        // beside it stays where it is. In the title, page header, column
        // header, summary and page footer bands.
        bool grow = false;
        // A table's frame or cell: as high as its row, which grows to its
        // tallest wrapped cell.
        bool stretch = false;
        // Line and Box: pen (width in mm; 0 = no outline) and fill.
        double penWidth = 0.25;
        Qt::PenStyle penStyle = Qt::SolidLine;
        QColor fill;
        // Image: a picture file; a missing or unreadable file draws nothing.
        QString imagePath;

        Item& Bold(bool on = true) {
            bold = on;
            return *this;
        }
        Item& Size(double pt) {
            pointSize = pt;
            return *this;
        }
        Item& Font(const QString& family) {
            fontFamily = family;
            return *this;
        }
        Item& Aligned(Align a) {
            align = a;
            return *this;
        }
        Item& RightToLeft() {
            direction = Qt::RightToLeft;
            return *this;
        }
        Item& LeftToRight() {
            direction = Qt::LeftToRight;
            return *this;
        }
        Item& Wrap(bool on = true) {
            wordWrap = on;
            return *this;
        }
        Item& Grow(bool on = true) {
            grow = on;
            wordWrap = on;
            return *this;
        }
        Item& Format(const QString& f) {
            format = f;
            return *this;
        }
        Item& Pen(double widthMm, Qt::PenStyle style = Qt::SolidLine) {
            penWidth = widthMm;
            penStyle = style;
            return *this;
        }
        Item& Fill(const QColor& c) {
            fill = c;
            return *this;
        }
    };

    struct Band {
        // Height in mm; the band is at least as high as its lowest item.
        double height = 0;
        std::deque<Item> items;

        Item& Text(double x, double y, double w, double h, const QString& text);
        Item& Field(double x, double y, double w, double h, const QString& field,
                    const QString& format = {});
        Item& Computed(double x, double y, double w, double h, TextFn fn);
        // "%1" is replaced by the page number, "%2" by the number of pages.
        Item& PageNumber(double x, double y, double w, double h,
                         const QString& format = QStringLiteral("صفحة %1 من %2"));
        Item& Line(double x1, double y1, double x2, double y2, double widthMm = 0.25);
        Item& Frame(double x, double y, double w, double h, double widthMm = 0.25);
        Item& Image(double x, double y, double w, double h, const QString& path);
        double Height() const;
        bool Empty() const { return height <= 0 && items.empty(); }
    };

    // One column of the detail table: its caption goes into the column header
    // band, its field into the detail band.
    struct Column {
        QString caption;
        QString field;
        double width = 20;  // mm
        Align align = Align::Right;
        QString format;
        Formatter formatter;  // when set, replaces `format`
    };

    Report();

    // Page: A4 portrait with 10 mm margins unless set otherwise.
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};
    void SetLandscape() { orientation = QPageLayout::Landscape; }
    QPageLayout PageLayout() const;
    // Width and height of the printable area in mm.
    QSizeF PrintableSize() const;

    QString title;  // document name (PDF title, preview caption)
    QString fontFamily = QStringLiteral("Noto Sans Arabic");
    double pointSize = 10;
    // Direction of the detail table: right to left puts the first column at
    // the right edge.
    bool rightToLeft = true;

    Band Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter;

    // The detail table.
    QList<Column> columns;
    double tableRowHeight = 6;     // mm
    double tableHeaderHeight = 7;  // mm
    bool tableGrid = true;         // frame every cell
    Column& AddColumn(const QString& caption, const QString& field, double widthMm,
                      Align align = Align::Right, const QString& format = {});

    // Data rows. Field names are matched without regard to letter case.
    void SetRows(const QStringList& fields, const QList<QVariantList>& rows);
    void SetRows(const QList<QVariantMap>& rows);
    void SetRows(const db::Query& query);  // copies the query's rows
    void SetRowSource(int count, std::function<QVariant(int row, const QString& field)> value);
    int RowCount() const { return rowCount_; }
    QVariant Value(int row, const QString& field) const;
    // Sums a field over rows [from, to) (to = -1: all rows); money exactly.
    Money SumMoney(const QString& field, int from = 0, int to = -1) const;
    double Sum(const QString& field, int from = 0, int to = -1) const;

    // A value as printed: numbers with a mask like "0.000" or "###,###,##0.000";
    // dates and times with Qt's letters ("dd/MM/yyyy", "hh:mm:ss"; in a date
    // "mm" also means the month, in a time "MM" the minutes). Without a mask:
    // money "0.000", dates "dd/MM/yyyy", times "hh:mm:ss", the rest as text.
    static QString FormatValue(const QVariant& value, const QString& format = {});

    // What the document prints, without a printer: the text of every text
    // item of every band on every page in printing order (table cells first,
    // right to left as printed, then the band's own items), empty texts included.
    int PageCount() const;
    QStringList TextLines() const;
    QStringList PageTextLines(int page) const;  // page is 1-based

    // A text item whose text does not fit its box as printed: wider than the
    // box, or whose ink, centred up and down, reaches past the box's top or
    // bottom (wrapped: its lines' ink). Sizes in mm.
    struct Overflow {
        int page = 0;  // 1-based
        QString text;
        QSizeF needed;
        QSizeF box;
    };
    // Every text that would be cut, measured with the printing fonts.
    QList<Overflow> Overflows() const;

    // Where each text prints: its box on its page (mm from the printable
    // area's top-left corner) after the band's growing texts took their
    // room, and the box its band gave it at the same place before.
    struct PlacedText {
        int page = 0;  // 1-based
        QString text;
        QRectF box;
        QRectF designed;
    };
    QList<PlacedText> PlacedTexts() const;

  private:
    struct Layout;

  public:
    // The report laid out for a printable area (mm): which rows go on which
    // page. Its pages are laid out as far as they are asked for, and painted
    // one at a time, so a preview shows its first page before the rest are
    // counted; the pages are the same however far they were laid out.
    class Pages {
      public:
        // Every page laid out first.
        int Count() const;
        // The pages laid out so far (the last may still take rows), and
        // whether they are all; CountMore lays out up to `rows` more rows and
        // tells whether the count is now known.
        int Known() const;
        bool Counted() const;
        bool CountMore(int rows) const;
        // Lays out as far as page `index` (0-based); false when there is no
        // such page.
        bool Has(int index) const;
        QSizeF Area() const { return area_; }
        // Paints page `index` (0-based) with the painter's origin at the
        // printable area's top-left corner, `perMm` device units to a mm.
        // Before the count is known a page number prints "…" for it.
        void Paint(QPainter& painter, int index, QSizeF perMm) const;
        QStringList Texts(int index) const;

        // A line of a text as printed: its words, where the paper has them
        // (mm from the printable area's top-left corner: across, its ink;
        // up and down, the line) and the box it is cut to. Every text is laid out once at the paper's resolution and
        // painted as laid out, at any size, so a preview shows the words of
        // each line where the paper prints them.
        struct Line {
            QString text;
            QRectF rect;
            QRectF box;
        };
        QList<Line> Lines(int index) const;

      private:
        friend class Report;
        const Report* report_ = nullptr;
        QSizeF area_;
        std::shared_ptr<Layout> layout_;
    };
    // With `progress`, every page is laid out at once, the layout reports
    // its rows there and stops when the operator cancels: then there are no
    // pages. Without it the pages are laid out as they are asked for.
    Pages Paginate(const QSizeF& area, ProgressWindow* progress = nullptr) const;

    // Paints every page onto the device, with a progress window the operator
    // may cancel. The device takes the report's page layout first, whatever a
    // print dialog chose (a printer that cannot take the paper keeps its own,
    // and the pages are laid out on that). Returns false when the device
    // cannot be painted on or the printing was cancelled; `stopped`, when
    // given, tells the latter (the operator stopped the progress window).
    bool Render(QPagedPaintDevice& device, bool* stopped = nullptr) const;
    bool ExportPdf(const QString& path, QString* error = nullptr) const;
    // Maximised print preview (ReportPreview), shown through Forms::ShowModal;
    // returns its result. It lays a page out and paints it when it is shown,
    // and counts the pages while the first is read, so there is no layout to
    // stop before it opens: Cancelled stays for the callers that tell a
    // stopped layout from a closed preview.
    static constexpr int Cancelled = -1;
    int Preview(QWidget* parent = nullptr) const;
    // Print dialog (through Forms::ShowModal), then prints; false when cancelled.
    bool Print(QWidget* parent = nullptr) const;
    // Prints at once on the default printer (or the one named); false when
    // there is no such printer, it cannot be printed on, or the operator
    // stopped the printing (then `stopped`, when given, is set: nothing to
    // tell the operator, as when a preview's layout is stopped).
    bool PrintDirect(const QString& printerName = {}, bool* stopped = nullptr) const;

  private:
    bool layout(const QSizeF& area, Layout& out, ProgressWindow* progress) const;
    // The table's bands and the first page's head; then rows laid out until
    // `pages` pages are whole or `rows` rows more are laid out.
    void startLayout(const QSizeF& area, Layout& out) const;
    void startPage(Layout& out, bool first) const;
    void placeWhole(Layout& out, const Band& band, double height) const;
    const Band* grownBand(const Band& band, Layout& out) const;
    QList<Column> printedColumns(const QFontMetricsF& metrics, double pageWidth) const;
    double rowHeight(Layout& out, int row) const;
    bool layoutRows(Layout& out, int pages, int rows, ProgressWindow* progress) const;
    QString itemText(const Item& item, const Context& ctx) const;
    static QString PrintingText(int page, int pages);
    std::vector<QStringList> pageTexts() const;

    int rowCount_ = 0;
    std::function<QVariant(int, const QString&)> value_;
};
