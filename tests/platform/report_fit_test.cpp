#include <QTest>

#include "TestApp.h"
#include "platform/Report.h"

// What a printout would cut: a text on one line wider than its box, a
// wrapped text taller than its box, a line taller than its box, in every
// band and in the table's cells; texts that fit and empty texts are not
// reported. A table's titles and cells wrap within their columns.
class ReportFitTest : public QObject {
    Q_OBJECT

    static const inline QString kLong =
        QStringLiteral("شارع الجمهورية - طرابلس - هاتف 021-3334455 - فاكس 021-3334466");

  private slots:
    void cutTexts_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<bool>("cut");
        QTest::newRow("one line, wide enough") << 190.0 << 6.0 << 10.0 << false << false;
        QTest::newRow("one line, too narrow") << 40.0 << 6.0 << 10.0 << false << true;
        QTest::newRow("wrapped, high enough") << 40.0 << 30.0 << 10.0 << true << false;
        QTest::newRow("wrapped, too low") << 40.0 << 6.0 << 10.0 << true << true;
        QTest::newRow("one line, too low for its size") << 190.0 << 4.0 << 16.0 << false << true;
    }

    void cutTexts() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, size);
        QFETCH(bool, wrap);
        QFETCH(bool, cut);
        Report r;
        r.PageHeader.Text(0, 0, 190, 8, QStringLiteral("فندق جلفيسترو")).Bold();
        r.Summary.Text(0, 0, width, height, kLong).Size(size).Wrap(wrap);
        r.Summary.Text(0, 40, 10, 6, QString());  // nothing to print
        const QList<Report::Overflow> o = r.Overflows();
        QCOMPARE(int(o.size()), cut ? 1 : 0);
        if (!cut) return;
        QCOMPARE(o[0].page, 1);
        QCOMPARE(o[0].text, kLong);
        QCOMPARE(o[0].box, QSizeF(width, height));
        QVERIFY(wrap ? o[0].needed.height() > height
                     : o[0].needed.width() > width || o[0].needed.height() > height);
    }

    // A table's titles and cells wrap at words within their columns, and
    // their rows grow to hold them; a cell's word wider than its column is
    // broken where it must, a title's is cut (the layout gives its column
    // room). A cell is measured with its row's value, on the page it prints
    // on.
    void tableTextsWrap_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        const QString name = QStringLiteral("عبد الرحمن محمد عبد السلام الفيتوري");
        QTest::newRow("a short title and cell")
            << QStringLiteral("الاسم") << QStringLiteral("سالم") << false;
        QTest::newRow("a name longer than its column") << QStringLiteral("الاسم") << name << false;
        QTest::newRow("a title longer than its column")
            << QStringLiteral("اسم النزيل الرباعي كما في الجواز") << QStringLiteral("سالم")
            << false;
        QTest::newRow("a cell's word wider than its column")
            << QStringLiteral("الاسم") << QStringLiteral("abdelrahman.fituri@example.com") << false;
        QTest::newRow("a title's word wider than its column")
            << QStringLiteral("Receptiondesknumber") << QStringLiteral("سالم") << true;
    }

    void tableTextsWrap() {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(bool, cut);
        Report r;
        r.AddColumn(caption, QStringLiteral("name"), 30);
        r.AddColumn(QStringLiteral("المبلغ"), QStringLiteral("amount"), 25, Report::Align::Left);
        QList<QVariantList> rows;
        for (int i = 0; i < 60; ++i)
            rows << QVariantList{QStringLiteral("سالم"), QStringLiteral("1.000")};
        rows << QVariantList{text, QStringLiteral("2.000")};
        r.SetRows({QStringLiteral("name"), QStringLiteral("amount")}, rows);
        QVERIFY(r.PageCount() > 1);
        QVERIFY(r.TextLines().contains(caption));
        QVERIFY(r.PageTextLines(r.PageCount()).contains(text));
        // A title cut is cut on every page.
        const QList<Report::Overflow> o = r.Overflows();
        QCOMPARE(int(o.size()), cut ? r.PageCount() : 0);
        for (int i = 0; i < o.size(); ++i) {
            QCOMPARE(o[i].page, i + 1);
            QCOMPARE(o[i].text, caption);
        }
    }

    // A cell a little wider than its column (a Latin word run 1.05 to 1.15
    // times the column's width, which its letters' widths alone could take
    // to fit): its row grows to two lines and the whole text prints.
    void cellJustWiderThanItsColumn_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1.05 times") << 1.05;
        QTest::newRow("1.1 times") << 1.1;
        QTest::newRow("1.15 times") << 1.15;
    }
    void cellJustWiderThanItsColumn() {
        QFETCH(double, ratio);
        const QString text = QStringLiteral("Night audit summary of the reception desk");
        // The text's width on one line as printed (mm).
        Report probe;
        probe.Summary.Text(0, 0, 1, 10, text);
        const QList<Report::Overflow> one = probe.Overflows();
        QCOMPARE(int(one.size()), 1);
        // The column's text as wide as the text over `ratio` (within the
        // cell's inset, under a millimetre a side).
        const double column = one[0].needed.width() / ratio + 1.6;
        struct Printed {
            int pages;
            QStringList firstPage;
            QList<Report::Overflow> cut;
        };
        const auto print = [&](const QString& cell) {
            Report r;
            r.AddColumn(QStringLiteral("البيان"), QStringLiteral("name"), column);
            QList<QVariantList> rows;
            for (int i = 0; i < 40; ++i) rows << QVariantList{cell};
            r.SetRows({QStringLiteral("name")}, rows);
            return Printed{r.PageCount(), r.PageTextLines(1), r.Overflows()};
        };
        // Forty rows of one line take a page; of two lines more.
        QCOMPARE(print(QStringLiteral("Night audit")).pages, 1);
        const Printed p = print(text);
        QVERIFY(p.pages > 1);
        QVERIFY(p.firstPage.contains(text));
        QCOMPARE(int(p.cut.size()), 0);
    }

    // Rows that wrap take the room they need: a page holds fewer of them,
    // and none runs into the page's footer.
    void wrappedRowsTakeTheirRoom() {
        const auto pages = [](const QString& name) {
            Report r;
            r.PageFooter.Text(0, 0, 190, 6, QStringLiteral("صفحة"));
            r.AddColumn(QStringLiteral("الاسم"), QStringLiteral("name"), 30);
            QList<QVariantList> rows;
            for (int i = 0; i < 40; ++i) rows << QVariantList{name};
            r.SetRows({QStringLiteral("name")}, rows);
            return r.PageCount();
        };
        QCOMPARE(pages(QStringLiteral("سالم")), 1);
        QVERIFY(pages(QStringLiteral("عبد الرحمن محمد عبد السلام الفيتوري")) > 1);
    }
};

PMS_TEST_MAIN(ReportFitTest)
#include "report_fit_test.moc"
