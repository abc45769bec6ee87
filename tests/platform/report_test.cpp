#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "platform/Database.h"
#include "platform/ProgressWindow.h"
#include "platform/Report.h"
#include "platform/ReportPreview.h"

// Banded printouts: what reaches the PDF, pagination with repeated column
// headers, the printed form of values, and preview and print through the
// window seam.
namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext gives Arabic as presentation forms and, depending on its version,
// in visual order; compare on base letters in either order.
bool pdfTextHas(const QString& pdfText, const QString& word) {
    const QString text = pdfText.normalized(QString::NormalizationForm_KC);
    QString reversed = word;
    std::reverse(reversed.begin(), reversed.end());
    return text.contains(word) || text.contains(reversed);
}

const QStringList kNames = {QStringLiteral("محمد الطاهر"), QStringLiteral("فاطمة الزهراء"),
                            QStringLiteral("عبد السلام")};

// A guest list: page header, title, columns, summary with the total and a
// page footer with page numbers and the page's total.
std::unique_ptr<Report> guestList(int rows) {
    auto r = std::make_unique<Report>();
    r->title = QStringLiteral("قائمة النزلاء");
    r->PageHeader.Text(0, 0, 190, 8, QStringLiteral("فندق الواحة"))
        .Bold()
        .Size(14)
        .Aligned(Report::Align::Center);
    r->PageHeader.Image(0, 0, 20, 8, QStringLiteral("/nonexistent/logo.png"));
    r->Title.Text(0, 0, 190, 8, QStringLiteral("قائمة النزلاء"))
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
        data << QVariantList{kNames[i % kNames.size()], QDate(2024, 3, 1).addDays(i),
                             QVariant::fromValue(Money::fromFils(1000500 + i))};
    r->SetRows({QStringLiteral("tenantn"), QStringLiteral("ENTERD"), QStringLiteral("Amount")},
               data);
    const Report* rep = r.get();
    r->Summary.Text(150, 2, 40, 7, QStringLiteral("الاجمالي")).Bold();
    r->Summary.Computed(0, 2, 40, 7, [rep](const Report::Context&) {
        return rep->SumMoney(QStringLiteral("amount")).toGroupedString();
    });
    r->PageFooter.PageNumber(150, 0, 40, 6);
    r->PageFooter.Computed(0, 0, 40, 6, [rep](const Report::Context& c) {
        return rep->SumMoney(QStringLiteral("Amount"), c.pageFirstRow, c.pageEndRow).toString();
    });
    return r;
}

}  // namespace

class ReportTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

  private slots:
    void arabicReachesThePdf() {
        auto r = guestList(3);
        const QString pdf = dir.filePath(QStringLiteral("guests.pdf"));
        QString error;
        QVERIFY2(r->ExportPdf(pdf, &error), qPrintable(error));
        const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        for (const QString& word :
             {QStringLiteral("فندق"), QStringLiteral("الواحة"), QStringLiteral("النزلاء"),
              QStringLiteral("الطاهر"), QStringLiteral("الزهراء"), QStringLiteral("السلام"),
              QStringLiteral("الاجمالي"), QStringLiteral("3,001.503")})
            QVERIFY2(pdfTextHas(text, word),
                     qPrintable(word + QStringLiteral(" not in:\n") + text));
        QCOMPARE(
            run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")),
            true);
    }

    void rowsFlowOverPagesUnderRepeatedHeaders() {
        auto r = guestList(100);
        const int pages = r->PageCount();
        QVERIFY(pages > 1);
        int next = 1;
        Money pageSums;
        for (int p = 1; p <= pages; ++p) {
            const QStringList lines = r->PageTextLines(p);
            QCOMPARE(lines.first(), QStringLiteral("فندق الواحة"));
            QCOMPARE(lines.contains(QStringLiteral("قائمة النزلاء")), p == 1);  // title once
            QVERIFY(lines.contains(QStringLiteral("اسم النزيل")));
            QCOMPARE(lines.contains(QStringLiteral("الاجمالي")), p == pages);
            QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("صفحة %1 من %2").arg(p).arg(pages));
            pageSums += Money::parse(lines.last());
            // running numbers continue from page to page
            for (int i = 0; i + 3 < lines.size(); ++i)
                if (lines[i] == QString::number(next) && lines[i + 1] == kNames[(next - 1) % 3])
                    ++next;
        }
        QCOMPARE(next, 101);
        QCOMPARE(pageSums, r->SumMoney(QStringLiteral("Amount")));

        // The PDF has as many pages as the seam says, each with the column header.
        const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
        QVERIFY(r->ExportPdf(pdf));
        QVERIFY(run(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))));
        for (int p = 1; p <= pages; ++p) {
            const QString text =
                run(QStringLiteral("pdftotext"),
                    {QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"),
                     QString::number(p), pdf, QStringLiteral("-")});
            QVERIFY2(pdfTextHas(text, QStringLiteral("النزيل")), qPrintable(QString::number(p)));
        }
    }

    // Pages laid out as far as they are asked for, one after the other, are
    // the pages of the layout made whole at once: the same rows on each, the
    // same lines where they go; until the pages are counted a page's number
    // waits for the count, and the count is the whole layout's.
    void pagesLaidOutAsAskedForAreTheWholeLayouts() {
        auto r = guestList(0);
        // Names from two words to ones that wrap over two and three lines.
        const QString seven = QStringLiteral("عبدالسلام ابراهيم عبدالمجيد منصور عبدالله محمد");
        QList<QVariantList> data;
        for (int i = 0; i < 400; ++i) {
            QString name = kNames[i % kNames.size()];
            if (i % 7 == 3) name = seven + QLatin1Char(' ') + name;
            if (i % 11 == 5) name = seven + QLatin1Char(' ') + seven + QLatin1Char(' ') + name;
            data << QVariantList{name, QDate(2024, 3, 1).addDays(i),
                                 QVariant::fromValue(Money::fromFils(1000500 + i))};
        }
        r->SetRows({QStringLiteral("TenantN"), QStringLiteral("EnterD"), QStringLiteral("Amount")},
                   data);
        const QSizeF area = r->PrintableSize();
        const Report::Pages whole = r->Paginate(area);
        const int pages = whole.Count();
        QVERIFY(pages > 5);
        QCOMPARE(r->PageCount(), pages);

        const Report::Pages asked = r->Paginate(area);
        for (int i = 0; i < pages; ++i) {
            const QString at = QStringLiteral("page %1").arg(i + 1);
            QVERIFY2(asked.Has(i), qPrintable(at));
            // Laid out no further than the page after it.
            QVERIFY2(asked.Known() <= i + 2, qPrintable(at));
            if (i + 2 < pages) QVERIFY2(!asked.Counted(), qPrintable(at));
            const QList<Report::Pages::Line> lines = asked.Lines(i);
            const QList<Report::Pages::Line> wholeLines = whole.Lines(i);
            QCOMPARE(lines.size(), wholeLines.size());
            for (int k = 0; k < lines.size(); ++k) {
                const QString where = at + QStringLiteral(", line %1").arg(k);
                QCOMPARE(lines[k].box, wholeLines[k].box);
                if (asked.Counted() || !lines[k].text.contains(QStringLiteral("…"))) {
                    QVERIFY2(lines[k].text == wholeLines[k].text, qPrintable(where));
                    QVERIFY2(lines[k].rect == wholeLines[k].rect, qPrintable(where));
                } else {
                    QCOMPARE(lines[k].text, QStringLiteral("صفحة %1 من …").arg(i + 1));
                    QCOMPARE(wholeLines[k].text,
                             QStringLiteral("صفحة %1 من %2").arg(i + 1).arg(pages));
                }
            }
        }
        QVERIFY(!asked.Has(pages));
        QVERIFY(asked.Counted());
        QCOMPARE(asked.Count(), pages);
        for (int i = 0; i < pages; ++i) {
            QCOMPARE(asked.Texts(i), whole.Texts(i));
            QCOMPARE(asked.Texts(i), r->PageTextLines(i + 1));
        }

        // Counted a few rows at a time, as the preview counts them.
        const Report::Pages counted = r->Paginate(area);
        int steps = 0;
        while (!counted.CountMore(50)) ++steps;
        QCOMPARE(steps, 400 / 50);
        QCOMPARE(counted.Known(), pages);
        for (int i = 0; i < pages; ++i) QCOMPARE(counted.Texts(i), whole.Texts(i));
    }

    // A long list's running numbers print whole, a row a line: the numbers'
    // column is made as wide as the last number, the room taken from the
    // other columns when the table fills the page's width; a list whose
    // numbers fit keeps its columns.
    // The running number's column is as wide as the list's last number at
    // the least: at every count of rows where the numbers take a digit more
    // (a column made too narrow for any), and in a column made for four
    // digits under five, the numbers print one a line, in order, to the
    // last; the room the numbers took past the page comes from the other
    // columns, and a list whose numbers fit keeps its columns as made.
    void runningNumbersPrintOnOneLine_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("width");  // the numbers' column as made
        for (int rows : {9, 10, 99, 100, 999, 1000, 9999, 10000})
            QTest::addRow("%d rows, a column too narrow for a digit", rows) << rows << 1.0;
        QTest::newRow("12000 rows, a column made for four digits") << 12000 << 8.0;
        QTest::newRow("300 rows, a column made for four digits") << 300 << 8.0;
    }
    void runningNumbersPrintOnOneLine() {
        QFETCH(int, rows);
        QFETCH(double, width);
        Report list;
        list.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, width, Report::Align::Center);
        list.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 190 - width);
        QList<QVariantList> data;
        for (int i = 0; i < rows; ++i) data << QVariantList{kNames[i % kNames.size()]};
        list.SetRows({QStringLiteral("TenantN")}, data);
        const QRegularExpression number(QStringLiteral("^[0-9]+$"));
        const Report::Pages pages = list.Paginate(list.PrintableSize());
        // the numbers' lines of a page, and the lines of the names
        auto onPage = [&](int page, QList<QRectF>* names) {
            QList<int> out;
            for (const auto& line : pages.Lines(page)) {
                if (number.match(line.text).hasMatch())
                    out << line.text.toInt();
                else if (kNames.contains(line.text))
                    *names << line.box;
            }
            return out;
        };
        QList<QRectF> names, lastNames;
        const QList<int> first = onPage(0, &names);
        const QList<int> last = onPage(pages.Count() - 1, &lastNames);
        QCOMPARE(first.first(), 1);
        QCOMPARE(last.last(), rows);
        for (const QList<int>& page : {first, last})
            for (int i = 1; i < page.size(); ++i) QCOMPARE(page[i], page.first() + i);
        // a name a line: as many names as numbers
        QCOMPARE(names.size(), first.size());
        QCOMPARE(lastNames.size(), last.size());
        QVERIFY(names.first().left() >= -0.01);  // the table within the page
        const double nameColumn = 190 - width - 1.6;
        const bool fits = width > 4 && rows < 1000;
        if (fits)
            QCOMPARE(names.first().width(), nameColumn);
        else
            QVERIFY(names.first().width() < nameColumn);
    }

    void detailRowsPrintTheirFormattedValues() {
        auto r = guestList(2);
        const QStringList lines = r->TextLines();
        const QStringList expected = {QStringLiteral("1"),          kNames[0],
                                      QStringLiteral("01/03/2024"), QStringLiteral("1,000.500"),
                                      QStringLiteral("2"),          kNames[1],
                                      QStringLiteral("02/03/2024"), QStringLiteral("1,000.501")};
        const int start = int(lines.indexOf(QStringLiteral("1")));
        QVERIFY(start > 0);
        QCOMPARE(lines.mid(start, expected.size()), expected);
        QVERIFY(lines.contains(QStringLiteral("2,001.001")));
    }

    // A list printed from a query prints each value as the query read it: a
    // NULL in an integer or an amount column is an empty cell, in the first
    // row (whose values tell each column's kind) as in a later one.
    void aQueryListPrintsItsNullsEmpty_data() {
        QTest::addColumn<QString>("values");  // (sn, count, amount) rows
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("none") << "(1, 7, 12.5), (2, 8, 0)"
                              << QStringList{"1", "7", "12.500", "2", "8", "0.000"};
        QTest::newRow("an integer, first row")
            << "(1, NULL, 12.5), (2, 8, 0)" << QStringList{"1", "", "12.500", "2", "8", "0.000"};
        QTest::newRow("an integer, a later row")
            << "(1, 7, 12.5), (2, NULL, 0)" << QStringList{"1", "7", "12.500", "2", "", "0.000"};
        QTest::newRow("an amount, first row")
            << "(1, 7, NULL), (2, 8, 0)" << QStringList{"1", "7", "", "2", "8", "0.000"};
        QTest::newRow("an amount, a later row")
            << "(1, 7, 12.5), (2, 8, NULL)" << QStringList{"1", "7", "12.500", "2", "8", ""};
        QTest::newRow("both, every row")
            << "(1, NULL, NULL), (2, NULL, NULL)" << QStringList{"1", "", "", "2", "", ""};
    }
    void aQueryListPrintsItsNullsEmpty() {
        QFETCH(QString, values);
        QFETCH(QStringList, cells);
        const QString name = TestDb::freshDatabase();
        auto c = TestDb::connect(name);
        c->ExecSQL("CREATE TABLE counts (sn INT, n INT NULL, amount DECIMAL(18,3) NULL)");
        c->ExecSQL("INSERT INTO counts VALUES " + values);
        db::Query q(c.get());
        q.SQL.Add("SELECT sn, n, amount FROM counts ORDER BY sn");
        q.Open();
        Report r;
        r.AddColumn(QStringLiteral("ت"), QStringLiteral("sn"), 20);
        r.AddColumn(QStringLiteral("العدد"), QStringLiteral("n"), 30);
        r.AddColumn(QStringLiteral("المبلغ"), QStringLiteral("amount"), 40, Report::Align::Left,
                    QStringLiteral("#0.000"));
        r.SetRows(q);
        QStringList lines = r.TextLines();
        QCOMPARE(lines.mid(0, 3), QStringList({"ت", "العدد", "المبلغ"}));
        QCOMPARE(lines.mid(3), cells);
    }

    void emptyListStillPrintsOnePage() {
        auto r = guestList(0);
        QCOMPARE(r->PageCount(), 1);
        QVERIFY(r->TextLines().contains(QStringLiteral("0.000")));
    }

    void formatValue_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        const auto money = [](qint64 fils) { return QVariant::fromValue(Money::fromFils(fils)); };
        QTest::newRow("money plain") << money(-12346) << ""
                                     << "-12.346";
        QTest::newRow("money grouped") << money(-1234567891) << "###,###,##0.000"
                                       << "-1,234,567.891";
        QTest::newRow("count as amount") << QVariant(25) << "0.000"
                                         << "25.000";
        QTest::newRow("no minus zero") << QVariant(-0.0004) << "0.000"
                                       << "0.000";
        QTest::newRow("small grouped") << QVariant(999.5) << "#,##0.000"
                                       << "999.500";
        QTest::newRow("integer") << QVariant(qint64(42)) << ""
                                 << "42";
        QTest::newRow("date default") << QVariant(QDate(2024, 2, 9)) << ""
                                      << "09/02/2024";
        QTest::newRow("date minutes letters") << QVariant(QDate(2024, 2, 9)) << "dd/mm/yyyy"
                                              << "09/02/2024";
        QTest::newRow("date iso-ish") << QVariant(QDate(2024, 2, 9)) << "yyyy/MM/dd"
                                      << "2024/02/09";
        QTest::newRow("time") << QVariant(QTime(7, 5, 3)) << "HH:MM:SS"
                              << "07:05:03";
        QTest::newRow("null") << QVariant() << "0.000"
                              << "";
        QTest::newRow("text") << QVariant(QStringLiteral("غرفة 12")) << ""
                              << "غرفة 12";
    }
    void formatValue() {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(Report::FormatValue(value, format), text);
    }

    // Every printout keeps its own paper, in a PDF as on a printer: exported,
    // printed through the print dialog and printed from the preview. The
    // print dialog, accepted as the operator accepts it, puts its own default
    // paper on the printer first; pdfinfo reads the paper of each PDF.
    void printoutsKeepTheirPaper_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("paper");
        for (const char* path : {"export", "print dialog", "preview's print"})
            for (const char* paper : {"invoice 210 x 250 mm", "A4 landscape"})
                QTest::addRow("%s, %s", path, paper) << path << paper;
    }
    void printoutsKeepTheirPaper() {
        QFETCH(QString, path);
        QFETCH(QString, paper);
        auto r = guestList(60);
        QSizeF mm(297, 210);
        if (paper.startsWith("invoice")) {
            r->pageSize = QPageSize(QSizeF(210, 250), QPageSize::Millimeter, "A4Small");
            mm = QSizeF(210, 250);
        } else {
            r->SetLandscape();
        }
        const QString pdf = dir.filePath(QString("paper %1 %2.pdf").arg(path, paper));
        FormRecorder forms;
        forms.handler = [&](QDialog& w) {
            if (auto* preview = qobject_cast<ReportPreview*>(&w)) return int(preview->PrintClick());
            auto& dialog = static_cast<QPrintDialog&>(w);
            dialog.accept();
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        };
        if (path == "export")
            QVERIFY(r->ExportPdf(pdf));
        else if (path == "print dialog")
            QVERIFY(r->Print());
        else
            QCOMPARE(r->Preview(), int(QDialog::Accepted));
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        const auto m = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
        QVERIFY2(m.hasMatch(), qPrintable(info));
        const QSizeF printed(m.captured(1).toDouble() * 25.4 / 72,
                             m.captured(2).toDouble() * 25.4 / 72);
        QVERIFY2(std::abs(printed.width() - mm.width()) < 0.2 &&
                     std::abs(printed.height() - mm.height()) < 0.2,
                 qPrintable(QString("%1 x %2 mm printed, %3 x %4 mm wanted")
                                .arg(printed.width())
                                .arg(printed.height())
                                .arg(mm.width())
                                .arg(mm.height())));
        // every row printed, on as many pages as laid out for that paper
        QVERIFY(info.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(r->PageCount()))));
    }

    void previewAndPrintGoThroughTheWindowSeam() {
        auto r = guestList(100);
        FormRecorder forms;
        int previewPages = -1;
        bool maximized = false;
        forms.handler = [&](QDialog& w) {
            auto* view = qobject_cast<ReportPreview*>(&w);
            if (!view) return int(QDialog::Rejected);
            previewPages = view->pageCount();
            maximized = w.windowState() & Qt::WindowMaximized;
            return int(QDialog::Rejected);
        };
        r->Preview();
        QCOMPARE(forms.opened, QStringList{QStringLiteral("ReportPreview")});
        QCOMPARE(previewPages, r->PageCount());
        QVERIFY(maximized);

        // Cancelled print dialog prints nothing; accepted prints every page.
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        forms.handler = [&](QDialog& w) {
            static_cast<QPrintDialog&>(w).printer()->setOutputFileName(pdf);
            return int(QDialog::Rejected);
        };
        QVERIFY(!r->Print());
        QVERIFY(!QFile::exists(pdf));
        forms.handler = [&](QDialog& w) {
            auto* printer = static_cast<QPrintDialog&>(w).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        };
        QVERIFY(r->Print());
        QVERIFY(!r->PrintDirect(QStringLiteral("no such printer")));
        QVERIFY(run(QStringLiteral("pdfinfo"), {pdf})
                    .contains(
                        QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(r->PageCount()))));
    }

    // A printing the operator stops is told apart from a device that cannot
    // be printed on: the direct-print list says nothing for the former.
    void aStoppedPrintingIsToldApart_data() {
        QTest::addColumn<QString>("file");  // in the test's folder
        QTest::addColumn<int>("stopAt");    // the step the operator stops, -1: none
        QTest::addColumn<bool>("printed");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("printed whole") << "whole.pdf" << -1 << true << false;
        QTest::newRow("stopped on the second page") << "stopped.pdf" << 1 << false << true;
        QTest::newRow("stopped before the first page") << "first.pdf" << 0 << false << true;
        QTest::newRow("a device that cannot be painted on")
            << "no such folder/x.pdf" << -1 << false << false;
    }
    void aStoppedPrintingIsToldApart() {
        QFETCH(QString, file);
        QFETCH(int, stopAt);
        QFETCH(bool, printed);
        QFETCH(bool, stopped);
        auto r = guestList(100);
        QVERIFY(r->PageCount() > 2);
        ProgressWindow::setHandler(
            [&](const ProgressWindow::StepRecord& step) { return step.done != stopAt; });
        bool told = !stopped;
        QPdfWriter writer(dir.filePath(file));
        QCOMPARE(r->Render(writer, &told), printed);
        ProgressWindow::setHandler({});
        QCOMPARE(told, stopped);
        QVERIFY(!r->PrintDirect(QStringLiteral("no such printer"), &told));
        QVERIFY(!told);
    }
};

PMS_TEST_MAIN(ReportTest)
#include "report_test.moc"
