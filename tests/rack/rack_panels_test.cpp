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
};

PMS_TEST_MAIN(RackPanelsTest)
#include "rack_panels_test.moc"
