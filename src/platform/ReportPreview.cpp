#include "platform/ReportPreview.h"

#include <QBoxLayout>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <cmath>

#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/SystemDialogs.h"

namespace {
constexpr double kGap = 12;  // pixels of grey around the page
constexpr double kZoomStep = 1.25;
// Rows laid out at a time while the preview counts its pages.
constexpr int kCountStep = 2000;
}  // namespace

// The page being shown, painted into an image the first time it is shown
// at a zoom.
class ReportPreview::PageView : public QWidget {
  public:
    explicit PageView(ReportPreview& preview) : preview_(preview) {}

    // Sized for the page at the current zoom; the page is painted again when
    // it is shown next, if it or the zoom changed.
    void refresh() {
        const QSizeF paper =
            preview_.printer_.pageLayout().fullRect(QPageLayout::Millimeter).size();
        const double ppm = preview_.pixelsPerMm();
        setFixedSize(int(std::ceil(paper.width() * ppm + 2 * kGap)),
                     int(std::ceil(paper.height() * ppm + 2 * kGap)));
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!preview_.pages_.Has(preview_.page_ - 1)) return;
        const double ppm = preview_.pixelsPerMm();
        // A page painted before the pages were counted is painted again
        // with its count.
        const bool counted = preview_.pages_.Counted();
        if (image_.isNull() || imagePage_ != preview_.page_ || imagePpm_ != ppm ||
            imageCounted_ != counted) {
            image_ = paintPage(ppm);
            imagePage_ = preview_.page_;
            imagePpm_ = ppm;
            imageCounted_ = counted;
        }
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        const QPointF at((width() - image_.width()) / 2.0, kGap);
        p.fillRect(QRectF(at + QPointF(3, 3), image_.size()), Qt::black);  // shadow
        p.drawImage(at, image_);
    }

  private:
    QImage paintPage(double ppm) {
        const QPageLayout layout = preview_.printer_.pageLayout();
        const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
        const QPointF origin = layout.paintRect(QPageLayout::Millimeter).topLeft();
        QImage image(int(std::ceil(paper.width() * ppm)), int(std::ceil(paper.height() * ppm)),
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        // The image's resolution is the zoom's, so the fonts' points scale
        // with the page.
        image.setDotsPerMeterX(qRound(ppm * 1000));
        image.setDotsPerMeterY(qRound(ppm * 1000));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(origin.x() * ppm, origin.y() * ppm);
        preview_.pages_.Paint(p, preview_.page_ - 1, QSizeF(ppm, ppm));
        preview_.painted_ << preview_.page_;
        return image;
    }

    ReportPreview& preview_;
    QImage image_;
    int imagePage_ = 0;
    double imagePpm_ = 0;
    bool imageCounted_ = false;
};

ReportPreview::ReportPreview(const Report& report, QWidget* parent)
    : QDialog(parent), report_(report) {
    setWindowTitle(report.title);
    setLayoutDirection(Qt::RightToLeft);
    printer_.setPageLayout(report.PageLayout());
    printer_.setDocName(report.title);
    // The first page is laid out when it is shown; the rest are counted
    // while the operator reads it.
    pages_ = report.Paginate(printer_.pageLayout().paintRect(QPageLayout::Millimeter).size());
    counting_ = new QTimer(this);
    connect(counting_, &QTimer::timeout, this, [this] {
        const bool counted = pages_.CountMore(kCountStep);
        rowsCounted_ =
            counted ? report_.RowCount() : std::min(report_.RowCount(), rowsCounted_ + kCountStep);
        if (!counted) {
            if (toLast_) showCount();  // the progress of the count the operator waits for
            return;
        }
        counting_->stop();
        if (toLast_) {
            toLast_ = false;
            setCurrentPage(pageCount());
        }
        showCount();
    });

    // The buttons are a tool bar: they take no focus, which stays on the
    // page; each is pressed by its key, which its tooltip names.
    auto button = [this](const QString& text, const QKeySequence& key) {
        auto* b = new QPushButton(text, this);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString()));
        // Shortcuts speak before the scroll area, so Page Up and Page Down
        // turn pages; a disabled button's key does nothing.
        connect(new QShortcut(key, this), &QShortcut::activated, b, &QAbstractButton::click);
        return b;
    };
    BPrint = button(QStringLiteral("طباعة"), QKeySequence(Qt::CTRL | Qt::Key_P));
    BSavePdf = button(QStringLiteral("حفظ PDF"), QKeySequence(Qt::CTRL | Qt::Key_S));
    BFirst = button(QStringLiteral("الأولى"), QKeySequence(Qt::Key_Home));
    BPrior = button(QStringLiteral("السابقة"), QKeySequence(Qt::Key_PageUp));
    LPage = new QLabel(this);
    LPage->setAlignment(Qt::AlignCenter);
    // Room for the count before it is known: a list has no more pages than
    // rows and a few.
    LPage->setMinimumWidth(LPage->fontMetrics().horizontalAdvance(
                               QStringLiteral("صفحة %1 من %1").arg(report.RowCount() + 9)) +
                           8);
    BNext = button(QStringLiteral("التالية"), QKeySequence(Qt::Key_PageDown));
    BLast = button(QStringLiteral("الأخيرة"), QKeySequence(Qt::Key_End));
    BZoomIn = button(QStringLiteral("تكبير"), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    BZoomOut = button(QStringLiteral("تصغير"), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    BFitWidth = button(QStringLiteral("ملء العرض"), QKeySequence(Qt::CTRL | Qt::Key_2));
    BFitPage = button(QStringLiteral("الصفحة كاملة"), QKeySequence(Qt::CTRL | Qt::Key_0));
    BClose = button(QStringLiteral("إغلاق"), QKeySequence(Qt::Key_Escape));
    // Ctrl with "=", the key "+" shares, zooms in too.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), this), &QShortcut::activated,
            BZoomIn, &QAbstractButton::click);

    auto* bar = new QHBoxLayout;
    bar->addWidget(BPrint);
    bar->addWidget(BSavePdf);
    bar->addSpacing(8);
    for (QWidget* w : std::initializer_list<QWidget*>{BFirst, BPrior, LPage, BNext, BLast})
        bar->addWidget(w);
    bar->addSpacing(8);
    for (QWidget* w : std::initializer_list<QWidget*>{BZoomIn, BZoomOut, BFitWidth, BFitPage})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(BClose);

    view_ = new PageView(*this);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setFocusPolicy(Qt::StrongFocus);
    scroll_->viewport()->installEventFilter(this);  // a fitted page follows the window's size

    auto* box = new QVBoxLayout(this);
    box->addLayout(bar);
    box->addWidget(scroll_, 1);

    connect(BPrint, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(BSavePdf, &QPushButton::clicked, this, [this] { SavePdfClick(); });
    connect(BFirst, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(BPrior, &QPushButton::clicked, this, [this] { setCurrentPage(page_ - 1); });
    connect(BNext, &QPushButton::clicked, this, [this] { setCurrentPage(page_ + 1); });
    connect(BLast, &QPushButton::clicked, this, &ReportPreview::lastPage);
    connect(BZoomIn, &QPushButton::clicked, this, &ReportPreview::zoomIn);
    connect(BZoomOut, &QPushButton::clicked, this, &ReportPreview::zoomOut);
    connect(BFitWidth, &QPushButton::clicked, this, &ReportPreview::fitToWidth);
    connect(BFitPage, &QPushButton::clicked, this, &ReportPreview::fitToPage);
    connect(BClose, &QPushButton::clicked, this, [this] {
        // Esc while the last page waits for the count stops the wait.
        if (toLast_) {
            toLast_ = false;
            showCount();
            return;
        }
        reject();
    });

    resize(900, 700);
    showPage();
    counting_->start(0);
}

ReportPreview::~ReportPreview() = default;

bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == scroll_->viewport() && fit_ != Fit::Factor)
        view_->refresh();
    return QDialog::eventFilter(watched, event);
}

int ReportPreview::pageCount() const {
    return pages_.Count();
}

void ReportPreview::setCurrentPage(int page) {
    page = std::max(1, page);
    if (!pages_.Has(page - 1)) page = std::max(1, pageCount());
    if (page == page_) return;
    page_ = page;
    showPage();
}

void ReportPreview::lastPage() {
    // Before the pages are counted, the count goes on in its slices, the
    // window answering, and the last page shows once it is known (at once
    // when one slice ends it).
    if (!pages_.Counted() && !pages_.CountMore(kCountStep)) {
        rowsCounted_ = std::min(report_.RowCount(), rowsCounted_ + kCountStep);
        toLast_ = true;
        showCount();
        return;
    }
    setCurrentPage(pageCount());
}

void ReportPreview::showPage() {
    showCount();
    BFirst->setEnabled(page_ > 1);
    BPrior->setEnabled(page_ > 1);
    view_->refresh();
    scroll_->verticalScrollBar()->setValue(0);
}

void ReportPreview::showCount() {
    const bool counted = pages_.Counted();
    QString text = QStringLiteral("صفحة %1 من %2")
                       .arg(page_)
                       .arg(counted ? QString::number(pages_.Count()) : QStringLiteral("…"));
    if (toLast_ && !counted)
        text += QStringLiteral(" (عدّ الصفحات %1٪، Esc للإيقاف)")
                    .arg(report_.RowCount() > 0 ? 100 * rowsCounted_ / report_.RowCount() : 0);
    LPage->setText(text);
    BNext->setEnabled(!counted || page_ < pages_.Count());
    BLast->setEnabled(!counted || page_ < pages_.Count());
    view_->update();
}

double ReportPreview::pixelsPerMm() const {
    const QSizeF paper = printer_.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const QSize room = scroll_->viewport()->size();
    const double byWidth = std::max(1.0, room.width() - 2 * kGap) / paper.width();
    switch (fit_) {
        case Fit::Width:
            return byWidth;
        case Fit::Page:
            return std::min(byWidth, std::max(1.0, room.height() - 2 * kGap) / paper.height());
        default:
            return zoom_;
    }
}

void ReportPreview::zoomBy(double factor) {
    zoom_ = pixelsPerMm() * factor;
    fit_ = Fit::Factor;
    view_->refresh();
}

void ReportPreview::zoomIn() {
    zoomBy(kZoomStep);
}

void ReportPreview::zoomOut() {
    zoomBy(1 / kZoomStep);
}

void ReportPreview::fitToWidth() {
    fit_ = Fit::Width;
    view_->refresh();
}

void ReportPreview::fitToPage() {
    fit_ = Fit::Page;
    view_->refresh();
}

bool ReportPreview::PrintClick() {
    QPrintDialog dialog(&printer_, this);
    if (Forms::ShowModal(dialog) != QDialog::Accepted) return false;
    return PrintPages();
}

bool ReportPreview::SavePdfClick() {
    QString path = SystemDialogs::SaveFile(this, QStringLiteral("حفظ التقرير بصيغة PDF"),
                                           QStringLiteral("PDF (*.pdf)"),
                                           report_.title + QStringLiteral(".pdf"));
    if (path.isEmpty()) return false;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QLatin1String(".pdf");
    if (report_.ExportPdf(path)) return true;
    Messages::Error(QStringLiteral("تعذر حفظ الملف %1").arg(QDir::toNativeSeparators(path)));
    return false;
}

bool ReportPreview::PrintPages() {
    if (!report_.Render(printer_)) return false;
    accept();
    return true;
}

// The report opens its preview here, beside the window, so the report itself
// needs nothing of the window.
int Report::Preview(QWidget* parent) const {
    ReportPreview dialog(*this, parent);
    Forms::Maximize(dialog);
    return Forms::ShowModal(dialog);
}
