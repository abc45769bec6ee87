#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "Seams.h"
#include "TestApp.h"
#include "platform/Report.h"
#include "platform/ReportPreview.h"
#include "reports/MovementLists.h"

// The preview, opened maximised on the desk's laptop screen (1366 x 768),
// shows the words the paper prints, where the paper prints them: the page as
// the preview paints it at its opening zoom, and zoomed in, holds the ink of
// every line of the paper's layout across the whole of the line's place and
// no ink anywhere else; and each line stands whole across its box.
namespace {

// The payments list's columns (its wrapped titles and descriptions).
std::unique_ptr<Report> paymentsList() {
    auto r = std::make_unique<Report>();
    r->title = QStringLiteral("قائمة المدفوعات والترجيعات");
    r->orientation = QPageLayout::Landscape;
    r->PageHeader.Text(0, 0, 277, 8, QStringLiteral("فندق الواحة"))
        .Bold()
        .Size(14)
        .Aligned(Report::Align::Center);
    r->AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r->AddColumn(QStringLiteral("التاريخ"), QStringLiteral("XDATE"), 22);
    r->AddColumn(QStringLiteral("الوقت"), QStringLiteral("XTime"), 18);
    r->AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 16);
    r->AddColumn(QStringLiteral("رقم الايصال"), QStringLiteral("DocNo"), 20);
    r->AddColumn(QStringLiteral("الدفعات"), QStringLiteral("RECEIPTS"), 24, Report::Align::Left);
    r->AddColumn(QStringLiteral("طريقة الدفع"), QStringLiteral("MType"), 24);
    r->AddColumn(QStringLiteral("الترجيعات"), QStringLiteral("RRETURNS"), 24, Report::Align::Left);
    r->AddColumn(QStringLiteral("الجهة"), QStringLiteral("DESCRIPTION1"), 50);
    r->AddColumn(QStringLiteral("البيــــــــــــــــــــــــان"), QStringLiteral("DESCRIPTION2"),
                 65);
    const QStringList descriptions{
        QStringLiteral("مدفـــوع تحت الحسـاب عن اقامة الوفد المرافق لشركة الواحة للخدمات "
                       "النفطية خلال شهر فبراير"),
        QStringLiteral("تسوية حساب النزيل عند المغادرة نقدا"),
        QStringLiteral("ترجيع مبلغ التأمين المدفوع مقدما عند الحجز بعد خصم قيمة المكالمات "
                       "الهاتفية والمشروبات")};
    QList<QVariantList> rows;
    for (int i = 0; i < 12; ++i)
        rows << QVariantList{QDate(2026, 2, 1 + i),
                             QTime(9, 30 + i, 0),
                             QString::number(101 + i),
                             QString::number(5300 + i),
                             QStringLiteral("1,250.000"),
                             QStringLiteral("نقدا"),
                             QString(),
                             QStringLiteral("المؤسسة الوطنية للنفط - شركة الخليج العربي"),
                             descriptions[i % descriptions.size()]};
    r->SetRows({"XDATE", "XTime", "RoomNo", "DocNo", "RECEIPTS", "MType", "RRETURNS",
                "DESCRIPTION1", "DESCRIPTION2"},
               rows);
    return r;
}

// The departures' own columns (MovementLists), with seven-part names and a
// long party.
std::unique_ptr<Report> departures() {
    auto r = std::make_unique<Report>();
    r->title = QStringLiteral("قائمة المغادرين");
    r->orientation = QPageLayout::Landscape;
    r->columns = MovementList::Kind("TDaily_Exit").printed;
    QList<QVariantList> rows;
    for (int i = 0; i < 10; ++i)
        rows << QVariantList{QString::number(201 + i),
                             i % 2 ? QStringLiteral("عبدالسلام ابراهيم عبدالمجيد منصور عبدالله "
                                                    "محمد الطاهر")
                                   : QStringLiteral("فاطمة الزهراء"),
                             QStringLiteral("ليبيا"),
                             QStringLiteral("A%1").arg(7700123 + i),
                             QDate(1980, 1, 1 + i),
                             QStringLiteral("مهندس بترول"),
                             QStringLiteral("طرابلس - حي الاندلس - شارع الجمهورية"),
                             QStringLiteral("شركة الواحة للخدمات النفطية"),
                             QDate(2026, 2, 1),
                             QDate(2026, 2, 3 + i)};
    r->SetRows({"RoomNo", "TenantN", "Nation", "Passport", "BD", "Job", "Address", "Agency",
                "EnterD", "ExitDate"},
               rows);
    return r;
}

bool inked(QRgb c) {
    return qGray(c) < 160;
}

// What the page shows against the paper's lines, at `ppm` pixels to a mm:
// every line inked across its whole place, no ink outside the lines;
// empty when so, else what differs.
QStringList compare(const QImage& page, const QPointF& origin, double ppm,
                    const QList<Report::Pages::Line>& lines) {
    constexpr double slack = 2.5;  // px: a glyph's ink within its advance, antialiased
    QStringList out;
    std::vector<bool> placed(size_t(page.width() * page.height()));
    for (const auto& line : lines) {
        const QRectF px(origin + line.rect.topLeft() * ppm, line.rect.size() * ppm);
        const QRect grown = px.adjusted(-slack, -slack, slack, slack).toAlignedRect() & page.rect();
        int left = INT_MAX, right = INT_MIN;
        for (int y = grown.top(); y <= grown.bottom(); ++y)
            for (int x = grown.left(); x <= grown.right(); ++x) {
                placed[size_t(y * page.width() + x)] = true;
                if (!inked(page.pixel(x, y))) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        if (left == INT_MAX)
            out << QStringLiteral("\"%1\": no ink").arg(line.text);
        else if (left > px.left() + slack || right < px.right() - slack)
            out << QStringLiteral("\"%1\": ink from %2 to %3, the paper's line from %4 to %5")
                       .arg(line.text)
                       .arg(left)
                       .arg(right)
                       .arg(px.left(), 0, 'f', 1)
                       .arg(px.right(), 0, 'f', 1);
    }
    int stray = 0;
    QPoint first;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (inked(page.pixel(x, y)) && !placed[size_t(y * page.width() + x)] && stray++ == 0)
                first = QPoint(x, y);
    if (stray > 0)
        out << QStringLiteral("%1 inked pixels outside the lines, the first at %2,%3")
                   .arg(stray)
                   .arg(first.x())
                   .arg(first.y());
    return out;
}

}  // namespace

class PreviewAsPaperTest : public QObject {
    Q_OBJECT

  private slots:
    void theLinesThePaperPrints_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("payments list") << 0;
        QTest::newRow("departures") << 1;
    }
    void theLinesThePaperPrints() {
        QFETCH(int, which);
        auto r = which == 0 ? paymentsList() : departures();
        // No frames: every mark on the page is a text's.
        r->tableGrid = false;
        const Report::Pages paper = r->Paginate(r->PrintableSize());
        const QList<Report::Pages::Line> lines = paper.Lines(0);

        // The paper's lines: each whole in its box, all the words of the
        // page's texts, in their order.
        QStringList words;
        for (const auto& line : lines) {
            // across (up and down a line's height holds room for marks the
            // box need not: the fit test measures the ink)
            QVERIFY2(line.rect.left() > line.box.left() - 0.1 &&
                         line.rect.right() < line.box.right() + 0.1,
                     qPrintable(QStringLiteral("%1: %2 to %3 mm in %4 to %5")
                                    .arg(line.text)
                                    .arg(line.rect.left())
                                    .arg(line.rect.right())
                                    .arg(line.box.left())
                                    .arg(line.box.right())));
            words << line.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        QStringList texts;
        for (const QString& t : paper.Texts(0))
            texts << t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(words, texts);
        // The titles and texts the desk saw cut are among them, whole.
        const QStringList seen = which == 0 ? QStringList{QStringLiteral("رقم الايصال")}
                                            : QStringList{QStringLiteral("رقم اثبات هوية"),
                                                          QStringLiteral("شركة الواحة للخدمات "
                                                                         "النفطية")};
        const QString all = words.join(QLatin1Char(' '));
        for (const QString& t : seen) QVERIFY2(all.contains(t), qPrintable(t));

        FormRecorder forms;
        QStringList differs;
        double opening = 0;
        QSize screen;
        bool maximized = false;
        forms.handler = [&](QDialog& d) {
            auto& preview = dynamic_cast<ReportPreview&>(d);
            preview.show();
            if (!QTest::qWaitForWindowExposed(&preview)) return -1;
            screen = preview.screen()->geometry().size();
            maximized = preview.isMaximized();
            opening = preview.pixelsPerMm();
            auto* view = preview.findChild<QScrollArea*>()->widget();
            for (int zoom = 0; zoom < 2; ++zoom) {
                if (zoom == 1) preview.zoomIn();
                const double ppm = preview.pixelsPerMm();
                const QPageLayout layout = r->PageLayout();
                const QSizeF sheet = layout.fullRect(QPageLayout::Millimeter).size();
                const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
                // The sheet stands centred across, 12 pixels from the top.
                const QRect sheetPx(int((view->width() - std::ceil(sheet.width() * ppm)) / 2.0), 12,
                                    int(std::ceil(sheet.width() * ppm)),
                                    int(std::ceil(sheet.height() * ppm)));
                const QImage page = shot.copy(sheetPx);
                const QPointF origin = layout.paintRect(QPageLayout::Millimeter).topLeft() * ppm;
                for (const QString& d : compare(page, origin, ppm, lines))
                    differs << QStringLiteral("at %1 px/mm: %2").arg(ppm, 0, 'f', 2).arg(d);
                page.save(QStringLiteral("preview_as_paper_%1_%2.png").arg(which).arg(zoom));
            }
            return int(QDialog::Rejected);
        };
        QCOMPARE(r->Preview(), int(QDialog::Rejected));
        QCOMPARE(screen, QSize(1366, 768));
        QVERIFY(maximized);
        // The opening zoom fills the screen's width with the landscape page.
        QVERIFY2(opening > 4 && opening < 5, qPrintable(QString::number(opening)));
        QVERIFY2(differs.isEmpty(), qPrintable(differs.join(QLatin1Char('\n'))));
    }
};

PMS_TEST_MAIN(PreviewAsPaperTest)
#include "preview_as_paper_test.moc"
