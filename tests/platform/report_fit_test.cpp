#include <QTest>

#include "TestApp.h"
#include "platform/Report.h"

// What a printout would cut: a text on one line wider than its box, a
// wrapped text taller than its box, a line taller than its box, in every
// band and in the table's cells; texts that fit and empty texts are not
// reported.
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

    // A cell is measured with its row's value, on the page it prints on.
    void cellsOfTheTable() {
        Report r;
        r.AddColumn(QStringLiteral("الاسم"), QStringLiteral("name"), 30);
        r.AddColumn(QStringLiteral("المبلغ"), QStringLiteral("amount"), 25, Report::Align::Left);
        QList<QVariantList> rows;
        for (int i = 0; i < 60; ++i)
            rows << QVariantList{QStringLiteral("سالم"), QStringLiteral("1.000")};
        rows << QVariantList{QStringLiteral("عبد الرحمن محمد عبد السلام الفيتوري"),
                             QStringLiteral("2.000")};
        r.SetRows({QStringLiteral("name"), QStringLiteral("amount")}, rows);
        QVERIFY(r.PageCount() > 1);
        const QList<Report::Overflow> o = r.Overflows();
        QCOMPARE(int(o.size()), 1);
        QCOMPARE(o[0].page, r.PageCount());
        QCOMPARE(o[0].text, QStringLiteral("عبد الرحمن محمد عبد السلام الفيتوري"));
    }
};

PMS_TEST_MAIN(ReportFitTest)
#include "report_fit_test.moc"
