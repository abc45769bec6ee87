/*
 * Builds the printout of each registered report, exports it to PDF, reads the first page's text
 * lines back through the external program pdftotext and checks that the two topmost are centred.
 * initTestCase fills a map from a name to a function that makes the printout; the data function
 * turns the map's keys into test rows, and the test looks the function up again by that key. A
 * further report therefore needs one entry in the map and nothing else. The business date, hotel
 * name and fixed clock are set before any printout is built.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "reports/RevenuePrintouts.h"
#include "reports/TChange_Rep.h"
#include "reports/TDaily_Enter.h"
#include "reports/TDaily_ExceptExit.h"
#include "reports/TDaily_Exit.h"
#include "reports/TDaily_Exit2.h"
#include "reports/TMoney_Movement.h"
#include "reports/TNation_rep.h"
#include "reports/TSecurity_Report.h"
#include "reports/TStatistics1.h"
#include "reports/TTraceOp.h"
#include "reports/TX_Service_Rep2011.h"

// The reports head their first page with the hotel's name over the report's
// title, both centred on the page as printed: on portrait and landscape
// pages, A4 and Letter. Read from the PDF: the two top lines of the
// first page and the page's width.
namespace {

struct Line {
    double top, left, right;  // points
};

// The lines of the first page of `pdf` as pdftotext lays them out, top to
// bottom, and the page's width.
QList<Line> firstPageLines(const QString& pdf, double* pageWidth) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox-layout"), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    // The result of the wait isn't used. If the program can't be started, the output is empty, the
    // width becomes 0 and no line is found, which the caller's check on size and width turns into
    // a failure.
    p.waitForFinished(30000);
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    const auto page = QRegularExpression(R"re(<page width="([\d.]+)")re").match(xml);
    *pageWidth = page.hasMatch() ? page.captured(1).toDouble() : 0;
    QList<Line> lines;
    const QRegularExpression line(
        R"re(<line xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)")re");
    for (auto it = line.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        // The captures come as xMin, yMin, xMax, while Line begins with top, so the second capture
        // goes first.
        lines << Line{m.captured(2).toDouble(), m.captured(1).toDouble(), m.captured(3).toDouble()};
    }
    // The output follows text blocks, which needn't be the order down the page, and the caller
    // takes the first two lines as the heading.
    std::sort(lines.begin(), lines.end(),
              [](const Line& a, const Line& b) { return a.top < b.top; });
    return lines;
}

}  // namespace

class ReportHeadingsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    QTemporaryDir dir;
    std::map<QString, std::function<Report()>> printouts;

    template <class W>
    void add(const char* name) {
        // The window lives only for the length of the call, so the Report has to stand without it.
        // MF is read when the function runs, not when it is registered.
        printouts[QString::fromLatin1(name)] = [] {
            W w(MF->session);
            return w.Printout();
        };
    }

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, TestDb::freshDatabase());
        MF->PrnHotelName = QStringLiteral("فندق الواحة");
        MF->ToDaySystemDate = QDateTime(QDate(2026, 3, 10), QTime(0, 0));
        Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(11, 30, 5)));
        // portrait
        add<TDaily_ExceptExit>("TDaily_ExceptExit");
        add<TStatistics1>("TStatistics1");
        add<TChange_Rep>("TChange_Rep");
        // landscape
        add<TDaily_Enter>("TDaily_Enter");
        add<TDaily_Exit>("TDaily_Exit");
        add<TDaily_Exit2>("TDaily_Exit2");
        add<TTraceOp>("TTraceOp");
        add<TSecurity_Report>("TSecurity_Report");
        add<TMoney_Movement>("TMoney_Movement");
        add<TX_Service_Rep2011>("TX_Service_Rep2011");
        // landscape Letter
        add<TNation_rep>("TNation_rep");
        // the revenue statement: its title runs on into its day
        printouts["revenue statement"] = [] {
            RevenuePrintouts::Statement s = RevenuePrintouts::GeneralStatement();
            s.hotelName = MF->PrnHotelName;
            s.dateText = QStringLiteral("09/03/2026");
            return s.Build(RevenueStatement::Row{});
        };
    }

    void cleanupTestCase() {
        printouts.clear();
        Clock::setFixed({});
    }

    void headingIsCentredOnThePage_data() {
        QTest::addColumn<QString>("window");
        for (const auto& [name, make] : printouts) QTest::newRow(qPrintable(name)) << name;
    }

    void headingIsCentredOnThePage() {
        QFETCH(QString, window);
        FormRecorder forms;
        MessageRecorder boxes;
        const Report r = printouts.at(window)();
        const QString pdf = dir.filePath(window + QStringLiteral(".pdf"));
        QVERIFY(r.ExportPdf(pdf));
        double width = 0;
        const QList<Line> lines = firstPageLines(pdf, &width);
        QVERIFY2(lines.size() >= 2 && width > 0, qPrintable(pdf));
        // PDF lengths are in points, 72 to the inch, so a millimetre is 72 / 25.4 = 2.83 points. A
        // line from 200 to 400 on a page 595 points wide has its middle at 300, 2.5 points or 0.9
        // mm right of 297.5, within the 1.5 mm allowed.
        constexpr double mm = 72 / 25.4;
        for (int i = 0; i < 2; ++i) {
            const double off = ((lines[i].left + lines[i].right) / 2 - width / 2) / mm;
            QVERIFY2(std::abs(off) < 1.5,
                     qPrintable(QStringLiteral("line %1 of the heading is %2 mm off the middle of "
                                               "a page %3 mm wide")
                                    .arg(i + 1)
                                    .arg(off, 0, 'f', 1)
                                    .arg(width / mm, 0, 'f', 0)));
        }
    }
};

PMS_TEST_MAIN(ReportHeadingsTest)
#include "report_headings_test.moc"
