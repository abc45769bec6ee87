/*
 * Checks spreadsheet files by writing them and reading them back from disk, so what is compared is
 * the finished workbook and not the data handed in. Grids, an item model and query rows go through
 * the export. The results come back either as CSV from an external program, as raw XML pulled out
 * of the zip archive, or through SheetCells, which also tells the kind and format of a cell. A
 * hook replaces the step that opens the finished file and records the paths it gets; it is shared
 * by the whole class, so a test that swaps it has to put it back.
 */
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include "SheetCells.h"
#include "TestApp.h"
#include "TestDb.h"
#include "platform/Database.h"
#include "platform/Money.h"
#include "platform/Spreadsheet.h"

// Spreadsheet export read back with xlsx2csv: cell kinds, placement, the
// model input, opening the file and failures.
namespace {

// The sheet as rows of cells (xlsx2csv output, UTF-8 CSV).
QList<QStringList> readBack(const QString& path) {
    QProcess p;
    // The time format is given explicitly so that 14:05:30 keeps its seconds in the CSV. No output
    // file is named, so the rows arrive on standard output.
    p.start(QStringLiteral("xlsx2csv"), {QStringLiteral("-t"), QStringLiteral("%H:%M:%S"), path});
    // A program that is missing, hangs past 30 seconds or exits with an error gives one
    // recognisable cell, so a comparison shows "<failed>" and not an empty sheet.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {{QStringLiteral("<failed>")}};
    QList<QStringList> rows;
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Splits at every comma and line feed without regard to CSV quoting, so test data read this
    // way must hold no commas, quotes or line breaks. The newline at the end of the output yields
    // one empty line, dropped below; blank rows between filled ones stay, which keeps row
    // positions meaningful.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            rows << line.chopped(1).split(QLatin1Char(','));
        else
            rows << line.split(QLatin1Char(','));
    }
    while (!rows.isEmpty() && rows.last() == QStringList{QString()}) rows.removeLast();
    return rows;
}

// The -p option sends the entry's bytes to standard output. On failure the result is an empty
// string, so a check that it contains some text then fails.
QString unzipEntry(const QString& path, const QString& entry) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, entry});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class SpreadsheetTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Paths given to the hook in the current test; emptied before each test function and each data
    // row.
    QStringList openedPaths;

  private slots:
    // Also called by failuresAreReportedNotShown to put this hook back. Returning true tells the
    // export that the file was opened.
    void initTestCase() {
        Spreadsheet::setOpenHook([this](const QString& path) {
            openedPaths << path;
            return true;
        });
    }
    // The hook captures this object, so it is removed before the object goes away.
    void cleanupTestCase() { Spreadsheet::setOpenHook({}); }
    void init() { openedPaths.clear(); }

    void cellsKeepTheirKinds() {
        const QString path = dir.filePath(QStringLiteral("grid.xlsx"));
        Spreadsheet::Options o;
        o.path = path;
        // Amounts are built in thousandths: 1234500 becomes 1234.5 and -500 becomes -0.5. The
        // second row mixes null variants with a null string, and all of them must end as empty
        // cells.
        const auto r = Spreadsheet::ExportGrid(
            {QStringLiteral("اسم النزيل"), QStringLiteral("الغرفة"), QStringLiteral("المبلغ"),
             QStringLiteral("تاريخ الدخول"), QStringLiteral("الوقت"), QStringLiteral("رقم الجواز")},
            {{QStringLiteral("محمد الطاهر"), 101, QVariant::fromValue(Money::fromFils(1234500)),
              QDate(2024, 3, 9), QTime(14, 5, 30), QStringLiteral("007")},
             {QStringLiteral("فاطمة"), 2.5, QVariant::fromValue(Money::fromFils(-500)), QVariant(),
              QVariant(), QString()}},
            o);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.path, path);
        // Options were left at their defaults apart from the path, so the file is also opened,
        // exactly once.
        QCOMPARE(openedPaths, QStringList{path});

        const auto rows = readBack(path);
        // Comes before any indexing: a failed read gives a single row, and rows[1] would then be
        // out of range.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], (QStringList{"اسم النزيل", "الغرفة", "المبلغ", "تاريخ الدخول", "الوقت",
                                       "رقم الجواز"}));
        QCOMPARE(rows[1][0], QStringLiteral("محمد الطاهر"));
        QCOMPARE(rows[1][1], QStringLiteral("101"));
        QCOMPARE(rows[1][3], QStringLiteral("09/03/2024"));
        QCOMPARE(rows[1][4], QStringLiteral("14:05:30"));
        QCOMPARE(rows[1][5], QStringLiteral("007"));     // text stays text
        QCOMPARE(rows[1][2], QStringLiteral("1234.5"));  // a number; its format is checked below
        QCOMPARE(rows[2], (QStringList{"فاطمة", "2.5", "-0.5", "", "", ""}));

        // Money is a number with the money format, the sheet runs right to left.
        const QString sheet = unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        // Read from the XML because the CSV shows neither the sheet's direction nor the number
        // formats.
        QVERIFY(sheet.contains(QStringLiteral("rightToLeft=\"1\"")));
        QVERIFY(sheet.contains(QStringLiteral("<v>1234.5</v>")));
        const QString styles = unzipEntry(path, QStringLiteral("xl/styles.xml"));
        QVERIFY(styles.contains(QStringLiteral("formatCode=\"#,##0.000\"")));
        QVERIFY(styles.contains(QStringLiteral("formatCode=\"dd/mm/yyyy\"")));
    }

    void placementAndExtraCells() {
        Spreadsheet::Options o;
        // Rows and columns count from 1: the header lands in rows[4] behind one empty column, and
        // the two data rows in rows[5] and rows[6].
        o.headerRow = 5;
        o.firstColumn = 2;
        o.cells = {{2, 2, QStringLiteral("فندق الواحة")}};
        o.open = false;
        // No path is set, so the export picks the file name itself and reports it in r.path.
        const auto r = Spreadsheet::ExportGrid({"الفاتورة", "الغرفة"},
                                               {{"000012", "101"}, {"000013", "102"}}, o);
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(openedPaths.isEmpty());
        QVERIFY(r.path.endsWith(QStringLiteral(".xlsx")));
        const auto rows = readBack(r.path);
        // Removed before the comparisons, since a failing one leaves the function at once and the
        // file would stay behind.
        QFile::remove(r.path);
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows[1], (QStringList{"", "فندق الواحة", ""}));
        QCOMPARE(rows[4], (QStringList{"", "الفاتورة", "الغرفة"}));
        QCOMPARE(rows[6], (QStringList{"", "000013", "102"}));
    }

    void modelAsShownToTheUser() {
        QStandardItemModel model(2, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("الجهة"), QStringLiteral("تاريخ")});
        model.setData(model.index(0, 0), QStringLiteral("شركة النور"));
        model.setData(model.index(0, 1), QDate(2023, 12, 31));
        // The date beside this cell is never set and must come out empty.
        model.setData(model.index(1, 0), QStringLiteral("نقدا"));
        Spreadsheet::Options o;
        o.path = dir.filePath(QStringLiteral("model.xlsx"));
        const auto r = Spreadsheet::ExportModel(model, o);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(
            readBack(o.path),
            (QList<QStringList>{{"الجهة", "تاريخ"}, {"شركة النور", "31/12/2023"}, {"نقدا", ""}}));
    }

    // Stored values become cells as a spreadsheet program takes them typed in:
    // amounts are numbers shown with three decimals (a column of them sums),
    // dates are dates shown dd/mm/yyyy, a text that is a whole date too; other
    // texts stay texts, leading zeros kept.
    void queryRowsAreTyped_data() {
        QTest::addColumn<QString>("select");
        // Expected cells in the notation of SheetCells: # marks a number, @ a date, with the
        // format in brackets if there is one; no mark means text.
        QTest::addColumn<QString>("cell");
        QTest::newRow("amount") << "CAST(70.5 AS DECIMAL(18,3))"
                                << "#70.5 (#,##0.000)";
        QTest::newRow("negative amount") << "CAST(-0.25 AS DECIMAL(18,3))"
                                         << "#-0.25 (#,##0.000)";
        QTest::newRow("date") << "DATE('2026-03-09')"
                              << "@2026-03-09 (dd/mm/yyyy)";
        // A timestamp at midnight is expected as a plain date, without a time part.
        QTest::newRow("date and time") << "TIMESTAMP('2026-03-09 00:00:00')"
                                       << "@2026-03-09 (dd/mm/yyyy)";
        QTest::newRow("birth date kept as text") << "'15/04/1980'"
                                                 << "@1980-04-15 (dd/mm/yyyy)";
        QTest::newRow("no such day: text") << "'31/02/1980'"
                                           << "31/02/1980";
        QTest::newRow("year only: text") << "'1980'"
                                         << "1980";
        QTest::newRow("passport with leading zeros") << "'007'"
                                                     << "007";
        QTest::newRow("whole number: as the grid shows it") << "CAST(12 AS SIGNED)"
                                                            << "12";
        QTest::newRow("time: as the grid shows it") << "TIME('14:05:30')"
                                                    << "14:05:30";
        QTest::newRow("floating point") << "CAST(1.5 AS DOUBLE)"
                                        << "#1.5";
        QTest::newRow("null") << "NULL"
                              << "";
    }
    void queryRowsAreTyped() {
        QFETCH(QString, select);
        QFETCH(QString, cell);
        auto c = TestDb::connect(QStringLiteral("pms_template"));  // selects no table
        db::Query q(c.get());
        // The fixed columns on both sides of the tested value show whether it stays in its own
        // place.
        q.SQL.Add(QStringLiteral("SELECT 'before' AS a, %1 AS v, 'after' AS b").arg(select));
        q.Open();
        // "V" finds the column v despite the case, and "missing" gives an empty cell instead of
        // shifting b to the left.
        const auto rows = Spreadsheet::QueryRows(q, {"a", "V", "missing", "b"});
        Spreadsheet::Options o;
        o.path = dir.filePath(QStringLiteral("typed.xlsx"));
        const auto r = Spreadsheet::ExportGrid({"أ", "القيمة", "ج", "د"}, rows, o);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(SheetCells::Read(o.path),
                 (QList<QStringList>{{"أ", "القيمة", "ج", "د"}, {"before", cell, "", "after"}}));
        QVERIFY(SheetCells::RightToLeft(o.path));
    }

    // Every row of the query, in its order, whatever row it stands on.
    void queryRowsTakeEveryRow() {
        auto c = TestDb::connect(QStringLiteral("pms_template"));  // selects no table
        db::Query q(c.get());
        q.SQL.Add(QStringLiteral(
            "SELECT '101' AS r, CAST(10 AS DECIMAL(18,3)) AS m UNION ALL "
            "SELECT '102', CAST(2.125 AS DECIMAL(18,3)) UNION ALL SELECT '103', NULL"));
        q.Open();
        // Starts from the last row, so reading only from the current position onwards would yield
        // one row and not three.
        q.Last();
        const auto rows = Spreadsheet::QueryRows(q, {"r", "m"});
        QCOMPARE(rows.size(), 3);
        Spreadsheet::Options o;
        o.path = dir.filePath(QStringLiteral("rows.xlsx"));
        QVERIFY(Spreadsheet::ExportGrid({"الغرفة", "المبلغ"}, rows, o).ok);
        QCOMPARE(SheetCells::Read(o.path), (QList<QStringList>{{"الغرفة", "المبلغ"},
                                                               {"101", "#10 (#,##0.000)"},
                                                               {"102", "#2.125 (#,##0.000)"},
                                                               {"103", ""}}));
        QCOMPARE(q.RecNo(), 3);  // the query's own row is left where it was
    }

    void failuresAreReportedNotShown() {
        Spreadsheet::Options o;
        o.path = dir.filePath(QStringLiteral("no/such/folder/x.xlsx"));
        auto r = Spreadsheet::ExportGrid({"a"}, {{1}}, o);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        // Nothing was written, so the hook must not have been called.
        QVERIFY(openedPaths.isEmpty());

        // Written, but the spreadsheet program could not open it.
        Spreadsheet::setOpenHook([](const QString&) { return false; });
        o.path = dir.filePath(QStringLiteral("unopened.xlsx"));
        r = Spreadsheet::ExportGrid({"a"}, {{1}}, o);
        // Restores the recording hook before the checks: a failing check returns at once and would
        // leave the refusing hook to later tests.
        initTestCase();
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        // The written file is kept and its path reported, even though the result counts as a
        // failure.
        QVERIFY(QFile::exists(r.path));
    }
};

PMS_TEST_MAIN(SpreadsheetTest)
#include "spreadsheet_test.moc"
