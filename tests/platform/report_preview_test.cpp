#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include "Seams.h"
#include "TestApp.h"
#include "platform/ProgressWindow.h"
#include "platform/Report.h"
#include "platform/ReportPreview.h"

// The print preview of a long list: the pages laid out once, a page painted
// only when it is shown, the keys that turn pages, and printing every page
// with progress the operator may cancel; a page painted alone is the page
// the whole printout paints.
namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& pdf) {
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n"))
                       .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

const QStringList kNames = {QStringLiteral("محمد الطاهر"), QStringLiteral("فاطمة الزهراء"),
                            QStringLiteral("عبد السلام")};

// A guest list of `rows` rows: page header, title, columns, summary and a
// page footer with the page number and the page's total.
std::unique_ptr<Report> guestList(int rows) {
    auto r = std::make_unique<Report>();
    r->title = QStringLiteral("قائمة الوصول");
    r->PageHeader.Text(0, 0, 190, 8, QStringLiteral("فندق الواحة"))
        .Bold()
        .Size(14)
        .Aligned(Report::Align::Center);
    r->Title.Text(0, 0, 190, 8, QStringLiteral("قائمة الوصول"))
        .Bold()
        .Aligned(Report::Align::Center);
    r->AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Report::Align::Center);
    r->AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 70);
    r->AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 30,
                 Report::Align::Center);
    r->AddColumn(QStringLiteral("المبلغ"), QStringLiteral("Amount"), 30, Report::Align::Left,
                 QStringLiteral("###,###,##0.000"));
    QList<QVariantList> data;
    for (int i = 0; i < rows; ++i)
        data << QVariantList{kNames[i % kNames.size()], QDate(2024, 3, 1).addDays(i % 400),
                             QVariant::fromValue(Money::fromFils(1000500 + i))};
    r->SetRows({QStringLiteral("TenantN"), QStringLiteral("EnterD"), QStringLiteral("Amount")},
               data);
    const Report* rep = r.get();
    r->Summary.Text(150, 2, 40, 7, QStringLiteral("الاجمالي")).Bold();
    r->Summary.Computed(0, 2, 40, 7, [rep](const Report::Context&) {
        return rep->SumMoney(QStringLiteral("Amount")).toGroupedString();
    });
    r->PageFooter.PageNumber(150, 0, 40, 6);
    r->PageFooter.Computed(0, 0, 40, 6, [rep](const Report::Context& c) {
        return rep->SumMoney(QStringLiteral("Amount"), c.pageFirstRow, c.pageEndRow).toString();
    });
    return r;
}

// Every step of every progress window, answered by `answer` (true goes on).
struct ProgressRecorder {
    QList<ProgressWindow::StepRecord> steps;
    std::function<bool(const ProgressWindow::StepRecord&)> answer;
    ProgressRecorder() {
        ProgressWindow::setHandler([this](const ProgressWindow::StepRecord& s) {
            steps << s;
            return answer ? answer(s) : true;
        });
    }
    ~ProgressRecorder() { ProgressWindow::setHandler({}); }
};

// Pages 1 to n as the progress of printing them tells them, then the end.
QList<ProgressWindow::StepRecord> printingSteps(int n) {
    QList<ProgressWindow::StepRecord> out;
    for (int k = 0; k < n; ++k)
        out << ProgressWindow::StepRecord{
            QStringLiteral("جاري طباعة الصفحة %1 من %2").arg(k + 1).arg(n), k, n};
    out << ProgressWindow::StepRecord{QStringLiteral("جاري طباعة الصفحة %1 من %2").arg(n).arg(n), n,
                                      n};
    return out;
}

QStringList described(const QList<ProgressWindow::StepRecord>& steps) {
    QStringList out;
    for (const auto& s : steps)
        out << QStringLiteral("%1 | %2/%3").arg(s.text).arg(s.done).arg(s.total);
    return out;
}

}  // namespace

class ReportPreviewTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

  private slots:
    void showsTheFirstPageWithoutPaintingTheOthers() {
        auto r = guestList(3000);
        const int pages = r->PageCount();
        QVERIFY(pages > 50);
        FormRecorder forms;
        QList<int> paintedBeforeShow{-1}, paintedAtFirst;
        QList<std::pair<QString, int>> turned;  // key, then the page shown
        QString caption, pageLabel;
        int previewPages = -1, result = -1;
        bool maximized = false, closedByEsc = false;
        forms.handler = [&](QDialog& w) {
            auto& preview = dynamic_cast<ReportPreview&>(w);
            previewPages = preview.pageCount();
            caption = preview.windowTitle();
            maximized = preview.windowState() & Qt::WindowMaximized;
            paintedBeforeShow = preview.paintedPages();
            preview.show();
            preview.activateWindow();
            if (!QTest::qWaitForWindowActive(&preview)) return -1;
            const QPixmap shot = preview.grab();
            shot.save(QDir(QStringLiteral(".")).filePath(QStringLiteral("report_preview.png")));
            paintedAtFirst = preview.paintedPages();
            pageLabel = preview.LPage->text();
            // The keys act wherever the focus is in the window, the page's
            // own scroll area included.
            preview.findChild<QScrollArea*>()->setFocus();
            const std::pair<QString, Qt::Key> keys[] = {
                {"PgDn", Qt::Key_PageDown}, {"PgDn", Qt::Key_PageDown}, {"PgUp", Qt::Key_PageUp},
                {"End", Qt::Key_End},       {"PgDn", Qt::Key_PageDown}, {"Home", Qt::Key_Home},
                {"PgUp", Qt::Key_PageUp},
            };
            for (const auto& [name, key] : keys) {
                QTest::keyClick(QApplication::focusWidget(), key);
                preview.grab();
                turned << std::pair{name, preview.currentPage()};
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            closedByEsc = !preview.isVisible();
            return preview.result();
        };
        result = r->Preview();
        QCOMPARE(forms.opened, QStringList{QStringLiteral("ReportPreview")});
        QCOMPARE(caption, QStringLiteral("قائمة الوصول"));
        QVERIFY(maximized);
        QCOMPARE(previewPages, pages);
        QCOMPARE(paintedBeforeShow, QList<int>{});
        QVERIFY(!paintedAtFirst.isEmpty());
        QCOMPARE(QSet<int>(paintedAtFirst.begin(), paintedAtFirst.end()), QSet<int>{1});
        QCOMPARE(pageLabel, QStringLiteral("صفحة 1 من %1").arg(pages));
        const QList<std::pair<QString, int>> expected = {
            {"PgDn", 2},     {"PgDn", 3}, {"PgUp", 2}, {"End", pages},
            {"PgDn", pages}, {"Home", 1}, {"PgUp", 1},
        };
        QCOMPARE(turned, expected);
        QVERIFY(closedByEsc);
        QCOMPARE(result, int(QDialog::Rejected));
    }

    void theButtonsTurnPagesAndZoom() {
        auto r = guestList(200);
        const int pages = r->PageCount();
        QVERIFY(pages > 3);
        ReportPreview preview(*r);
        preview.show();
        preview.grab();
        QList<std::pair<QString, int>> turned;
        QList<bool> enabled;
        const std::pair<QString, QPushButton*> clicks[] = {
            {"next", preview.BNext},
            {"last", preview.BLast},
            {"prior", preview.BPrior},
            {"first", preview.BFirst},
        };
        for (const auto& [name, button] : clicks) {
            button->click();
            preview.grab();
            turned << std::pair{name, preview.currentPage()};
            enabled << preview.BFirst->isEnabled() << preview.BNext->isEnabled();
        }
        const QList<std::pair<QString, int>> expected = {
            {"next", 2}, {"last", pages}, {"prior", pages - 1}, {"first", 1}};
        QCOMPARE(turned, expected);
        QCOMPARE(enabled, (QList<bool>{true, true, true, false, true, true, false, true}));
        QCOMPARE(preview.LPage->text(), QStringLiteral("صفحة 1 من %1").arg(pages));

        // Zooming paints the shown page again at the new size, no other page.
        const QList<int> before = preview.paintedPages();
        const QSize fitWidth = preview.grab().size();
        const int pageWidth = preview.findChild<QScrollArea*>()->widget()->width();
        preview.BZoomIn->click();
        preview.grab();
        QCOMPARE(preview.fit(), ReportPreview::Fit::Factor);
        QVERIFY(preview.findChild<QScrollArea*>()->widget()->width() > pageWidth);
        preview.BZoomOut->click();
        preview.BZoomOut->click();
        preview.grab();
        QVERIFY(preview.findChild<QScrollArea*>()->widget()->width() < pageWidth);
        preview.BFitPage->click();
        preview.grab();
        QCOMPARE(preview.fit(), ReportPreview::Fit::Page);
        preview.BFitWidth->click();
        preview.grab();
        QCOMPARE(preview.findChild<QScrollArea*>()->widget()->width(), pageWidth);
        QCOMPARE(preview.grab().size(), fitWidth);
        const QList<int> zoomed = preview.paintedPages().mid(before.size());
        QCOMPARE(zoomed, QList<int>(4, 1));  // in, out, the whole page, the width again
    }

    // Every button of the preview is a key away; the focus stays on the
    // page.
    void theKeysPressTheButtons() {
        // Saving and printing paint every page under a progress window, which
        // shows itself once the painting has taken half a second (a slow or
        // busy machine) and takes the activation; on the desk the window
        // manager gives it back to the preview when it closes, here no window
        // manager does. Its steps are answered here, whatever the machine's
        // speed, and tell that every page was painted.
        ProgressRecorder progress;
        auto r = guestList(200);
        const int pages = r->PageCount();
        ReportPreview preview(*r);
        preview.printer()->setOutputFormat(QPrinter::PdfFormat);
        const QString printed = dir.filePath(QStringLiteral("keyed-print.pdf"));
        preview.printer()->setOutputFileName(printed);
        preview.show();
        QApplication::setActiveWindow(&preview);
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        auto* scroll = preview.findChild<QScrollArea*>();
        scroll->setFocus();
        auto press = [&](const QKeySequence& key) {
            QTest::keySequence(QApplication::focusWidget(), key);
            preview.grab();
        };
        const int pageWidth = scroll->widget()->width();
        press(QKeySequence(Qt::CTRL | Qt::Key_Plus));
        QCOMPARE(preview.fit(), ReportPreview::Fit::Factor);
        QVERIFY(scroll->widget()->width() > pageWidth);
        press(QKeySequence(Qt::CTRL | Qt::Key_Minus));
        press(QKeySequence(Qt::CTRL | Qt::Key_Minus));
        QVERIFY(scroll->widget()->width() < pageWidth);
        press(QKeySequence(Qt::CTRL | Qt::Key_0));
        QCOMPARE(preview.fit(), ReportPreview::Fit::Page);
        press(QKeySequence(Qt::CTRL | Qt::Key_2));
        QCOMPARE(preview.fit(), ReportPreview::Fit::Width);
        QCOMPARE(scroll->widget()->width(), pageWidth);

        // Ctrl+S: the file asked for, the report written there as a PDF,
        // the preview still open; a cancelled dialog writes nothing.
        DialogRecorder dialogs;
        dialogs.cancel();
        press(QKeySequence(Qt::CTRL | Qt::Key_S));
        const QString saved = dir.filePath(QStringLiteral("saved"));
        dialogs.answer(saved);
        press(QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(dialogs.records.size(), 2);
        QCOMPARE(dialogs.records[1].kind, SystemDialogs::Kind::SaveFile);
        QCOMPARE(pdfPages(saved + ".pdf"), pages);
        QCOMPARE(QDir(dir.path()).entryList({"saved*"}), QStringList{"saved.pdf"});
        QCOMPARE(described(progress.steps.mid(progress.steps.size() - pages - 1)),
                 described(printingSteps(pages)));
        QVERIFY(preview.isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(scroll));

        // Ctrl+P: the print dialog, where Enter prints; the preview closes.
        FormRecorder forms;
        forms.handler = [](QDialog& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            if (!QTest::qWaitForWindowActive(&d)) return -1;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return d.result();
        };
        press(QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(forms.opened, QStringList{"QPrintDialog"});
        QCOMPARE(pdfPages(printed), pages);
        QVERIFY(!preview.isVisible());
        QCOMPARE(preview.result(), int(QDialog::Accepted));
    }

    void printingPaintsEveryPageWithProgress() {
        auto r = guestList(300);
        const int pages = r->PageCount();
        QVERIFY(pages > 5);
        ReportPreview preview(*r);
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        preview.printer()->setOutputFormat(QPrinter::PdfFormat);
        preview.printer()->setOutputFileName(pdf);
        ProgressRecorder progress;
        QVERIFY(preview.PrintPages());
        QCOMPARE(described(progress.steps), described(printingSteps(pages)));
        QCOMPARE(pdfPages(pdf), pages);
        QCOMPARE(preview.result(), int(QDialog::Accepted));
        // Printing painted every page on the printer, none in the window.
        QCOMPARE(preview.paintedPages(), QList<int>{});
    }

    void cancellingThePrintingStopsIt() {
        auto r = guestList(300);
        const int pages = r->PageCount();
        ProgressRecorder progress;
        progress.answer = [](const ProgressWindow::StepRecord& s) { return s.done < 2; };
        {
            ReportPreview preview(*r);
            const QString pdf = dir.filePath(QStringLiteral("cancelled.pdf"));
            preview.printer()->setOutputFormat(QPrinter::PdfFormat);
            preview.printer()->setOutputFileName(pdf);
            QVERIFY(!preview.PrintPages());
            QCOMPARE(preview.result(), int(QDialog::Rejected));
        }
        // The third page was never painted: the steps stop where it was refused.
        QCOMPARE(described(progress.steps), described(printingSteps(pages).mid(0, 3)));

        // A PDF export cancelled leaves no file behind.
        progress.steps.clear();
        const QString pdf = dir.filePath(QStringLiteral("export.pdf"));
        QString error;
        QVERIFY(!r->ExportPdf(pdf, &error));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(progress.steps.size(), 3);
    }

    // The preview opens on its first page with nothing laid out before it:
    // no progress window to wait through; the pages are counted while the
    // first is read, and the page is painted again with its count.
    void theFirstPageShowsBeforeTheCount() {
        auto r = guestList(6500);
        const int pages = r->PageCount();
        ProgressRecorder progress;
        FormRecorder forms;
        QString atFirst, counted;
        QList<int> paintedAtFirst, painted;
        forms.handler = [&](QDialog& w) {
            auto& preview = dynamic_cast<ReportPreview&>(w);
            // Painted here only, when grabbed: the pages counted in between.
            preview.grab();
            atFirst = preview.LPage->text();
            paintedAtFirst = preview.paintedPages();
            QTest::qWaitFor([&] { return preview.LPage->text() != atFirst; }, 60000);
            counted = preview.LPage->text();
            preview.grab();
            painted = preview.paintedPages();
            return int(QDialog::Rejected);
        };
        QCOMPARE(r->Preview(), int(QDialog::Rejected));
        QCOMPARE(atFirst, QStringLiteral("صفحة 1 من …"));
        QCOMPARE(paintedAtFirst, QList<int>{1});
        QCOMPARE(counted, QStringLiteral("صفحة 1 من %1").arg(pages));
        QCOMPARE(painted, (QList<int>{1, 1}));
        QCOMPARE(described(progress.steps), QStringList{});
    }

    // End before the pages are counted: the window keeps answering, the
    // count goes on in its slices with its progress on the page label, and
    // the last page shows once it is known; Esc stops the wait and leaves
    // the preview open on its page.
    void endBeforeTheCount_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("the last page once counted") << false;
        QTest::newRow("Esc stops the wait") << true;
    }
    void endBeforeTheCount() {
        QFETCH(bool, escape);
        auto r = guestList(20000);
        const int pages = r->PageCount();
        ProgressRecorder progress;
        ReportPreview preview(*r);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QTest::keyClick(&preview, Qt::Key_End);
        // End came back at once: nothing laid out past the first slices
        QVERIFY(preview.waitingForLast());
        QCOMPARE(preview.currentPage(), 1);
        QVERIFY2(preview.LPage->text().startsWith(QStringLiteral("صفحة 1 من … (عدّ الصفحات")),
                 qPrintable(preview.LPage->text()));
        QTest::qWait(1);  // a slice or two of the count
        QVERIFY(preview.waitingForLast());
        if (escape) {
            QTest::keyClick(&preview, Qt::Key_Escape);
            QVERIFY(!preview.waitingForLast());
            QVERIFY(preview.isVisible());
            QCOMPARE(preview.LPage->text(), QStringLiteral("صفحة 1 من …"));
            QVERIFY(QTest::qWaitFor([&] { return preview.LPage->text() != "صفحة 1 من …"; }, 60000));
            QCOMPARE(preview.currentPage(), 1);
            QCOMPARE(preview.LPage->text(), QStringLiteral("صفحة 1 من %1").arg(pages));
        } else {
            QVERIFY(QTest::qWaitFor([&] { return !preview.waitingForLast(); }, 60000));
            QCOMPARE(preview.currentPage(), pages);
            QCOMPARE(preview.LPage->text(), QStringLiteral("صفحة %1 من %1").arg(pages));
        }
        QCOMPARE(described(progress.steps), QStringList{});  // no progress window
    }

    // A page painted on its own, as the preview paints it, is the page the
    // whole printout paints: rasterised alike, first, middle and last pages.
    void aPagePaintedAloneIsThePrintedPage() {
        auto r = guestList(400);
        const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
        QVERIFY(r->ExportPdf(whole));
        const int pages = r->PageCount();
        QCOMPARE(pdfPages(whole), pages);
        const Report::Pages laid = r->Paginate(r->PrintableSize());
        QCOMPARE(laid.Count(), pages);
        for (int page : {1, pages / 2, pages}) {
            QCOMPARE(laid.Texts(page - 1), r->PageTextLines(page));
            const QString alone = dir.filePath(QStringLiteral("alone%1.pdf").arg(page));
            {
                QPdfWriter writer(alone);
                writer.setPageLayout(r->PageLayout());
                writer.setResolution(600);
                QPainter painter(&writer);
                painter.setRenderHint(QPainter::Antialiasing);
                laid.Paint(painter, page - 1,
                           QSizeF(writer.logicalDpiX() / 25.4, writer.logicalDpiY() / 25.4));
            }
            const QString n = QString::number(page);
            const auto raster = [&](const QString& pdf, const QString& first, const QString& out) {
                run(QStringLiteral("pdftoppm"), {"-r", "72", "-png", "-f", first, "-l", first,
                                                 "-singlefile", pdf, dir.filePath(out)});
                QImage img(dir.filePath(out + ".png"));
                return img.convertToFormat(QImage::Format_RGB32);
            };
            const QImage a = raster(whole, n, "whole" + n);
            const QImage b = raster(alone, "1", "alone" + n);
            QVERIFY2(!a.isNull(), qPrintable(n));
            QVERIFY2(a == b, qPrintable(QStringLiteral("page %1 differs").arg(page)));
        }
    }
};

PMS_TEST_MAIN(ReportPreviewTest)
#include "report_preview_test.moc"
