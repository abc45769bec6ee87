#pragma once
// The print preview of a report. A page is laid out and painted when it is
// shown, and the pages are counted while the first is read ("صفحة 1 من …"
// until then), so a list of thousands of pages shows its first page at once. Its buttons take no
// focus; each has a key, named in its tooltip: Ctrl+P prints, Ctrl+S saves a PDF, Page Down / Page
// Up the next and previous page, Home and End the first and last (End before the count is known
// waits for it, the window answering, the count's progress shown, Esc stopping the wait), Ctrl++
// and Ctrl+- zoom, Ctrl+2 fits the page's width and Ctrl+0 the whole page, Esc closes. Printing
// asks for the printer (the print dialog), then paints every page with a progress window.
#include <QDialog>
#include <QList>
#include <QPrinter>

#include "platform/Report.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;

class ReportPreview : public QDialog {
    Q_OBJECT
  public:
    // `report` must outlive the window.
    explicit ReportPreview(const Report& report, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // The printer the pages are laid out for and printed on.
    QPrinter* printer() { return &printer_; }
    // Every page counted first.
    int pageCount() const;
    // End: the last page; before the pages are counted, once they are (the
    // count goes on in its slices, its progress shown; Esc stops the wait).
    void lastPage();
    // Whether End waits for the count.
    bool waitingForLast() const { return toLast_; }
    int currentPage() const { return page_; }  // 1-based
    void setCurrentPage(int page);
    // The pages painted so far, in the order they were painted (1-based).
    const QList<int>& paintedPages() const { return painted_; }

    // Zoom: the page's width fills the window, the whole page shows, or the
    // page is shown at a size of its own (zoomed in or out from the last).
    enum class Fit { Width, Page, Factor };
    Fit fit() const { return fit_; }
    void zoomIn();
    void zoomOut();
    void fitToWidth();
    void fitToPage();

    // The print dialog (through Forms::ShowModal), then every page.
    bool PrintClick();
    // Asks for a file name (the system's save dialog) and writes the report
    // there as a PDF; the preview stays open. False when cancelled or the
    // file could not be written (told in a box).
    bool SavePdfClick();
    // Every page onto printer() as it stands, with a progress window; false
    // when it cannot be printed on or the operator cancelled.
    bool PrintPages();

    // Device pixels to a mm of paper at the current zoom.
    double pixelsPerMm() const;

    QPushButton* BPrint = nullptr;
    QPushButton* BSavePdf = nullptr;
    QPushButton* BFirst = nullptr;
    QPushButton* BPrior = nullptr;
    QPushButton* BNext = nullptr;
    QPushButton* BLast = nullptr;
    QPushButton* BZoomIn = nullptr;
    QPushButton* BZoomOut = nullptr;
    QPushButton* BFitWidth = nullptr;
    QPushButton* BFitPage = nullptr;
    QPushButton* BClose = nullptr;
    QLabel* LPage = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class PageView;
    void zoomBy(double factor);
    void showPage();
    void showCount();

    const Report& report_;
    QPrinter printer_{QPrinter::HighResolution};
    Report::Pages pages_;
    int page_ = 1;
    Fit fit_ = Fit::Width;
    double zoom_ = 1.0;  // pixels to a mm at a size of its own
    QList<int> painted_;
    QTimer* counting_ = nullptr;
    bool toLast_ = false;  // End pressed before the count was known
    int rowsCounted_ = 0;  // the rows laid out by the count so far (about)
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
};
