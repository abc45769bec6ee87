/*
 * Shows the folio window at several widths and measures, in pixels, how far each total is drawn
 * from the captions of its row. A data row gives a width and picks the window's own totals or
 * those of the split panel; the test then fills in amounts, finds the captions by their text and
 * compares the distances. It measures the drawn text, because a label can be much wider than what
 * it shows. The desk must be open before a window is built on its session.
 */
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <memory>

#include "../reception/DemoDesk.h"
#include "Seams.h"
#include "TestApp.h"

#include "cashier/TExitFormNew.h"
#include "core/TMF.h"

// The folio window's totals rows as a person reads them: the text of each
// value stands nearer its own caption than any other caption of the row, at
// every width the window is given.
namespace {

// Where a label's text is drawn, in the window's coordinates.
QRect textRect(const QLabel* l) {
    const QRect cr = l->contentsRect();
    const int w = l->fontMetrics().horizontalAdvance(l->text());
    // Under a right-to-left layout a plain left alignment is drawn on the right, so the side is
    // resolved before it is tested.
    const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    int x = cr.left();
    // right() is the last pixel inside the rectangle, hence the + 1: contents from 0 to 99 and a
    // text 30 wide give x = 99 - 30 + 1 = 70, and the text fills 70 to 99.
    if (a & Qt::AlignRight)
        x = cr.right() - w + 1;
    else if (a & Qt::AlignHCenter)
        x = cr.left() + (cr.width() - w) / 2;
    return QRect(l->mapTo(l->window(), QPoint(x, cr.top())), QSize(w, cr.height()));
}

// Horizontal distance, whichever of the two stands first. Overlapping texts give a negative number
// and so count as nearest: 10 to 19 against 15 to 24 gives 10 - 24 = -14.
int gap(const QRect& a, const QRect& b) {
    return a.right() < b.left() ? b.left() - a.right() : a.left() - b.right();
}

// The label reading `text` inside `within` and outside `outside`.
QLabel* caption(QWidget* within, const QString& text, QWidget* outside) {
    for (QLabel* l : within->findChildren<QLabel*>())
        if (l->text() == text && !(outside && outside->isAncestorOf(l))) return l;
    return nullptr;
}

}  // namespace

class FolioTotalsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    std::unique_ptr<MessageRecorder> boxes;

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        desk.open();
        boxes = std::make_unique<MessageRecorder>();
    }
    void cleanupTestCase() { boxes.reset(); }

    void valuesStandBesideTheirCaptions_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("split");
        for (int width : {900, 1280, 1920}) {
            QTest::addRow("folio totals, %d px", width) << width << false;
            QTest::addRow("split totals, %d px", width) << width << true;
        }
    }

    void valuesStandBesideTheirCaptions() {
        QFETCH(int, width);
        QFETCH(bool, split);
        TExitFormNew w(MF->session);
        w.SplitPanel->setVisible(split);
        struct Pair {
            QString caption;
            QLabel* value;
        };
        const QList<Pair> pairs =
            split ? QList<Pair>{{"اجمالي المدين", w.SplitDebit},
                                {"اجمالي الدائن", w.SplitCredit},
                                {"الرصيد", w.SplitBalance}}
                  : QList<Pair>{{"مدين", w.DebitTot}, {"دائن", w.CreditTot}, {"الرصيد", w.L7}};
        QWidget* row = split ? w.SplitPanel : static_cast<QWidget*>(&w);
        // Both rows have a caption reading "الرصيد", so the search for the window's own totals has
        // to skip the split panel, even while it is hidden.
        QWidget* outside = split ? nullptr : w.SplitPanel;
        pairs[0].value->setText("110.000");
        pairs[1].value->setText("0.000");
        pairs[2].value->setText("110.000");
        w.resize(width, 700);
        w.show();
        // Label positions are final only once the shown window has been laid out at its new width.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QList<QLabel*> captions;
        for (const Pair& p : pairs) {
            QLabel* c = caption(row, p.caption, outside);
            QVERIFY2(c, qPrintable(p.caption));
            captions << c;
        }
        for (int i = 0; i < pairs.size(); ++i) {
            const QRect value = textRect(pairs[i].value);
            for (int j = 0; j < captions.size(); ++j) {
                if (j == i) continue;
                // Strictly nearer: a value midway between two captions fails.
                QVERIFY2(gap(value, textRect(captions[i])) < gap(value, textRect(captions[j])),
                         qPrintable(QString("%1 (%2) stands nearer \"%3\" than \"%4\"")
                                        .arg(pairs[i].value->text(), pairs[i].caption,
                                             pairs[j].caption, pairs[i].caption)));
            }
        }
    }
};

PMS_TEST_MAIN(FolioTotalsTest)
#include "folio_totals_test.moc"
