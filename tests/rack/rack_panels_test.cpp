#include <QLabel>
#include <QTest>

#include "TestApp.h"
#include "rack/RackMember.h"

// A rack's guest panels show the whole line of a guest with a three-part
// name and a party's full name: the line is no wider and no taller than the
// panel's inside, in the panel's font.
class RackPanelsTest : public QObject {
    Q_OBJECT

  private slots:
    void guestLinesFitTheirPanels_data() {
        QTest::addColumn<QString>("member");
        QTest::newRow("Pirnello") << "TTenant_Pirnello";
        QTest::newRow("Gelvistro (the demo hotel)") << "TTenant_Gelvistro";
    }

    void guestLinesFitTheirPanels() {
        QFETCH(QString, member);
        const RackMember m = LoadRackMember(member);
        const RackGuestRow guest{QStringLiteral("محمد عبد السلام الفيتوري"), QStringLiteral("ليبي"),
                                 QStringLiteral("وكالة السفر الدولية"),
                                 QStringLiteral("27/02/2025"), QStringLiteral("101")};
        const auto texts =
            RackGuestPanelTexts({guest, guest, guest}, m.thirdPanelLast, m.narrowSecond);
        for (int i = 0; i < 3; ++i) {
            // The panel as the rack makes it.
            QLabel panel;
            panel.setFont(m.panelFont);
            panel.setAlignment(Qt::AlignCenter);
            panel.setFrameStyle(QFrame::Panel | QFrame::Raised);
            panel.setGeometry(m.panels[i]);
            panel.setText(texts[i]);
            const QRect inside = panel.contentsRect();
            const QSize text(panel.fontMetrics().horizontalAdvance(texts[i]),
                             panel.fontMetrics().height());
            QVERIFY2(text.width() <= inside.width() && text.height() <= inside.height(),
                     qPrintable(QString("panel %1: \"%2\" needs %3 x %4 px, the panel has %5 x %6")
                                    .arg(i + 1)
                                    .arg(texts[i])
                                    .arg(text.width())
                                    .arg(text.height())
                                    .arg(inside.width())
                                    .arg(inside.height())));
        }
    }

    // A panel grows to its wrapped text: the panels under it in its column
    // move down by what it grew, those of another column stay, and the
    // panels reach past the plan's lowest panel by the growth of the column
    // that grew most.
    void panelsGrowToTheirTexts_data() {
        QTest::addColumn<QList<QRect>>("home");
        QTest::addColumn<QList<int>>("needs");
        QTest::addColumn<QList<QRect>>("placed");
        QTest::addColumn<int>("extra");
        const QRect a(8, 100, 600, 20), b(8, 124, 600, 20), c(8, 148, 600, 20);
        QTest::newRow("one line each")
            << QList<QRect>{a, b, c} << QList<int>{18, 0, 20} << QList<QRect>{a, b, c} << 0;
        QTest::newRow("the first in three lines")
            << QList<QRect>{a, b, c} << QList<int>{50, 20, 20}
            << QList<QRect>{QRect(8, 100, 600, 50), b.translated(0, 30), c.translated(0, 30)} << 30;
        QTest::newRow("the first and the last in two lines")
            << QList<QRect>{a, b, c} << QList<int>{34, 10, 34}
            << QList<QRect>{QRect(8, 100, 600, 34), b.translated(0, 14), QRect(8, 162, 600, 34)}
            << 28;
        // the plan's panels out of order (the second under the third)
        QTest::newRow("out of order")
            << QList<QRect>{a, c, b} << QList<int>{20, 20, 40}
            << QList<QRect>{a, c.translated(0, 20), QRect(8, 124, 600, 40)} << 20;
        // two columns: the right one grows, the left one stays
        const QRect r1(494, 100, 426, 26), r2(494, 132, 426, 26), l1(19, 132, 426, 26);
        QTest::newRow("two columns")
            << QList<QRect>{r1, r2, l1} << QList<int>{60, 26, 26}
            << QList<QRect>{QRect(494, 100, 426, 60), r2.translated(0, 34), l1} << 34;
    }
    void panelsGrowToTheirTexts() {
        QFETCH(QList<QRect>, home);
        QFETCH(QList<int>, needs);
        QFETCH(QList<QRect>, placed);
        QFETCH(int, extra);
        int grew = -1;
        const std::vector<QRect> got =
            RackPanelsFitted(std::vector<QRect>(home.begin(), home.end()),
                             std::vector<int>(needs.begin(), needs.end()), &grew);
        QCOMPARE(QList<QRect>(got.begin(), got.end()), placed);
        QCOMPARE(grew, extra);
    }
};

PMS_TEST_MAIN(RackPanelsTest)
#include "rack_panels_test.moc"
