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

    // A growing value wraps within its box's width and its box grows down;
    // the rows below move down by the most any value above them grew, the
    // captions beside it stay, and a value that fits moves nothing. In the
    // page header as in the summary, with a row of the table between them.
    void growingValuesPushTheRowsBelowDown_data() {
        QTest::addColumn<QString>("right");  // the value of the first row's right side
        QTest::addColumn<QString>("left");   // and of its left side
        QTest::addColumn<bool>("grows");
        QTest::newRow("both fit") << QStringLiteral("سالم") << QStringLiteral("106") << false;
        QTest::newRow("the right side wraps") << kLong << QStringLiteral("106") << true;
        QTest::newRow("both wrap, the left more")
            << kLong << kLong + QLatin1Char(' ') + kLong << true;
    }

    void growingValuesPushTheRowsBelowDown() {
        QFETCH(QString, right);
        QFETCH(QString, left);
        QFETCH(bool, grows);
        const QString caption = QStringLiteral("اسم النزيل"), below = QStringLiteral("الجهة");
        Report r;
        r.AddColumn(QStringLiteral("البيان"), QStringLiteral("name"), 60);
        r.SetRows({QStringLiteral("name")}, {{QStringLiteral("سالم")}});
        for (Report::Band* b : {&r.PageHeader, &r.Summary}) {
            b->Text(150, 2, 40, 6, caption);
            b->Text(100, 2, 48, 6, right).Grow();
            b->Frame(100, 2, 90, 6);
            b->Text(0, 2, 48, 6, left).Grow();
            b->Text(150, 9, 40, 6, below);
            b->Line(0, 16, 190, 16);
        }
        QVERIFY2(r.Overflows().isEmpty(), "a growing value is cut");
        QList<Report::PlacedText> texts = r.PlacedTexts();
        const auto at = [&texts](const QString& text, int n) {
            for (const Report::PlacedText& t : texts)
                if (t.text == text && n-- == 0) return t;
            return Report::PlacedText{};
        };
        for (int band = 0; band < 2; ++band) {
            const auto c = at(caption, band), v = at(right, band), l = at(left, band),
                       b = at(below, band);
            QCOMPARE(c.box, c.designed);
            QCOMPARE(v.box.top(), v.designed.top());
            QCOMPARE(v.box.width(), v.designed.width());
            QCOMPARE(v.box.height() > 6.01, grows);
            // the row below stands its gap under the lowest value
            QCOMPARE(b.box.top() - std::max(v.box.bottom(), l.box.bottom()), 1.0);
            QCOMPARE(b.box.height(), 6.0);
        }
        // the page header grew as much as its values did: the summary stands
        // under it, the table's title row (7 mm) and its row (6 mm)
        const double grown = std::max(at(right, 0).box.bottom(), at(left, 0).box.bottom()) - 8;
        QVERIFY(std::abs(at(caption, 1).box.top() - (16 + grown + 7 + 6 + 2)) < 0.01);
    }

    // A title or summary taller than the room left on its page goes on over
    // the next pages, cut between its rows: every text prints once, none past
    // its page's footer, and a row is never cut in two.
    void aTallBandGoesOnOverTheNextPages_data() {
        QTest::addColumn<bool>("title");
        QTest::newRow("title") << true;
        QTest::newRow("summary") << false;
    }

    void aTallBandGoesOnOverTheNextPages() {
        QFETCH(bool, title);
        Report r;
        r.PageHeader.Text(0, 0, 190, 8, QStringLiteral("فندق جلفيسترو"));
        r.PageFooter.Text(0, 0, 190, 6, QStringLiteral("صفحة"));
        Report::Band& b = title ? r.Title : r.Summary;
        QStringList rows;
        for (int i = 0; i < 30; ++i) {
            rows << QStringLiteral("سطر %1").arg(i + 1);
            b.Text(0, i * 10, 190, 8, rows.last());
        }
        b.Text(0, 300, 190, 6, QStringLiteral("التوقيع"));
        b.Line(0, 306, 190, 306);  // the band's last item, under the signature
        rows << QStringLiteral("التوقيع");
        QCOMPARE(r.PageCount(), 2);
        QStringList printed;
        const double footer = r.PrintableSize().height() - 6;
        for (const Report::PlacedText& t : r.PlacedTexts()) {
            QVERIFY2(t.box.bottom() <= footer + 0.01 || t.text == QStringLiteral("صفحة"),
                     qPrintable(t.text));
            QCOMPARE(t.box.height(), t.designed.height());
            if (t.text.startsWith(QStringLiteral("سطر")) || t.text == rows.last())
                printed << t.text;
        }
        QCOMPARE(printed, rows);
        // the second page goes on under its page header
        QCOMPARE(r.PageTextLines(2).value(1), QStringLiteral("سطر 27"));
    }
};

PMS_TEST_MAIN(ReportFitTest)
#include "report_fit_test.moc"
