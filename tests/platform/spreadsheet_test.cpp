#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include "TestApp.h"
#include "platform/Money.h"
#include "platform/Spreadsheet.h"

// Spreadsheet export read back with xlsx2csv: cell kinds, placement, the
// model input, opening the file and failures.
namespace {

// The sheet as rows of cells (xlsx2csv output, UTF-8 CSV).
QList<QStringList> readBack(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("xlsx2csv"), {QStringLiteral("-t"), QStringLiteral("%H:%M:%S"), path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {{QStringLiteral("<failed>")}};
    QList<QStringList> rows;
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            rows << line.chopped(1).split(QLatin1Char(','));
        else
            rows << line.split(QLatin1Char(','));
    }
    while (!rows.isEmpty() && rows.last() == QStringList{QString()}) rows.removeLast();
    return rows;
}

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
    QStringList openedPaths;

  private slots:
    void initTestCase() {
        Spreadsheet::setOpenHook([this](const QString& path) {
            openedPaths << path;
            return true;
        });
    }
    void cleanupTestCase() { Spreadsheet::setOpenHook({}); }
    void init() { openedPaths.clear(); }

    void cellsKeepTheirKinds() {
        const QString path = dir.filePath(QStringLiteral("grid.xlsx"));
        Spreadsheet::Options o;
        o.path = path;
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
        QCOMPARE(openedPaths, QStringList{path});

        const auto rows = readBack(path);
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
        QVERIFY(sheet.contains(QStringLiteral("rightToLeft=\"1\"")));
        QVERIFY(sheet.contains(QStringLiteral("<v>1234.5</v>")));
        const QString styles = unzipEntry(path, QStringLiteral("xl/styles.xml"));
        QVERIFY(styles.contains(QStringLiteral("formatCode=\"#,##0.000\"")));
        QVERIFY(styles.contains(QStringLiteral("formatCode=\"dd/mm/yyyy\"")));
    }

    void placementAndExtraCells() {
        Spreadsheet::Options o;
        o.headerRow = 5;
        o.firstColumn = 2;
        o.cells = {{2, 2, QStringLiteral("فندق الواحة")}};
        o.open = false;
        const auto r = Spreadsheet::ExportGrid({"الفاتورة", "الغرفة"},
                                               {{"000012", "101"}, {"000013", "102"}}, o);
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(openedPaths.isEmpty());
        QVERIFY(r.path.endsWith(QStringLiteral(".xlsx")));
        const auto rows = readBack(r.path);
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
        model.setData(model.index(1, 0), QStringLiteral("نقدا"));
        Spreadsheet::Options o;
        o.path = dir.filePath(QStringLiteral("model.xlsx"));
        const auto r = Spreadsheet::ExportModel(model, o);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(
            readBack(o.path),
            (QList<QStringList>{{"الجهة", "تاريخ"}, {"شركة النور", "31/12/2023"}, {"نقدا", ""}}));
    }

    void failuresAreReportedNotShown() {
        Spreadsheet::Options o;
        o.path = dir.filePath(QStringLiteral("no/such/folder/x.xlsx"));
        auto r = Spreadsheet::ExportGrid({"a"}, {{1}}, o);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        QVERIFY(openedPaths.isEmpty());

        // Written, but the spreadsheet program could not open it.
        Spreadsheet::setOpenHook([](const QString&) { return false; });
        o.path = dir.filePath(QStringLiteral("unopened.xlsx"));
        r = Spreadsheet::ExportGrid({"a"}, {{1}}, o);
        initTestCase();
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        QVERIFY(QFile::exists(r.path));
    }
};

PMS_TEST_MAIN(SpreadsheetTest)
#include "spreadsheet_test.moc"
