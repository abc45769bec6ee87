// What the desk reads outside the lists, on a real display (road/on_display.sh:
// Xvfb with openbox, Qt on xcb, the desk's fonts, the laptop's 1366 x 768
// screen), shows its whole text: the folio window's guest and party boxes,
// and a rack's guest panels, with the longest name and party the columns
// hold and a stay's shorter ones. The windows stay on the screen.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTest>

#include "../cashier/FolioDesk.h"
#include "Seams.h"
#include "TestApp.h"
#include "cashier/TExitFormNew.h"
#include "rack/TRoomRack.h"

namespace {

// The longest a guest's name and a party's name hold (100 letters each),
// and a seven-part name of 45 letters.
const QString kLongest =
    QStringLiteral(
        "عبدالسلام ابراهيم عبدالمجيد منصور عبدالرحمن الفيتوري الزنتاني البرعصي الورفلي المصراتي "
        "الككلي ال")
        .left(100);
const QString kSeven = QStringLiteral("محمد علي عبدالله سالم الطاهر المبروك الزروق");
const QString kParty =
    QStringLiteral(
        "المؤسسة الوطنية للنفط - شركة الخليج العربي للنفط - ادارة الخدمات الطبية والاجتماعية "
        "بالمنطقة الشرقي")
        .left(100);

// The part of a combo box's text it does not draw: the pixels its text needs
// beyond the room its style gives the text (0: drawn whole).
struct ComboOptions : QComboBox {
    static void Init(const QComboBox& box, QStyleOptionComboBox* option) {
        (box.*(&ComboOptions::initStyleOption))(option);
    }
};
int CutPixels(const QComboBox& box) {
    QStyleOptionComboBox option;
    ComboOptions::Init(box, &option);
    const QRect room = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                   QStyle::SC_ComboBoxEditField, &box);
    return std::max(0, box.fontMetrics().horizontalAdvance(box.currentText()) - room.width());
}

// The window whole on its screen's free area.
bool OnScreen(const QWidget& w) {
    return w.screen()->availableGeometry().contains(w.frameGeometry());
}

// A guest panel whose text needs more room than the panel gives it, wrapped
// at its width, as a fault; none when the text shows whole.
QString PanelFault(const QLabel& panel) {
    if (panel.text().isEmpty()) return {};
    const int needs = panel.heightForWidth(panel.width());
    QString widest;
    for (const QString& word : panel.text().split(' ', Qt::SkipEmptyParts))
        if (panel.fontMetrics().horizontalAdvance(word) > panel.contentsRect().width())
            widest = word;
    if (needs <= panel.height() && widest.isEmpty()) return {};
    return QStringLiteral("%1: \"%2\" needs %3 px of height, has %4%5")
        .arg(panel.objectName(), panel.text())
        .arg(needs)
        .arg(panel.height())
        .arg(widest.isEmpty() ? QString() : QStringLiteral(", \"%1\" wider than it").arg(widest));
}

}  // namespace

class DeskTextsRoad : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    std::unique_ptr<db::Connection> c;
    QString room;

  private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        mf = std::make_unique<TMF>();
        c = OpenFolioDesk(desk);
        room = TestDb::rows(*c,
                            "SELECT Room FROM status WHERE Status = 0 AND Room IN (SELECT Room "
                            "FROM price) ORDER BY Room LIMIT 1")
                   .value(0);
        QVERIFY(!room.isEmpty());
        db::Exec(*c, "INSERT INTO agency_info (ID, Agency, Comp_Status) VALUES (9001, :P, 1)",
                 {{"P", kParty}});
        PutInHouse(*c, room, 7001, 9001, {kLongest, kSeven, QStringLiteral("علي سالم")});
    }
    void cleanupTestCase() { Clock::setFixed({}); }

    // The folio window's guest and party boxes draw each guest's whole name
    // and the party's, the window on the screen.
    void folioHeaderShowsWholeNames() {
        MessageRecorder boxes;
        TExitFormNew folio(MF->session);
        folio.confirmedOperatorId = 2;
        folio.FormActivate();
        folio.show();
        folio.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&folio, 10000));
        folio.edtRoomNo->setText(room);
        folio.RoomEnter();
        QCOMPARE(folio.CB1->count(), 3);
        for (int i = 0; i < folio.CB1->count(); ++i) {
            folio.CB1->setCurrentIndex(i);
            // the window manager answers the window's growth
            QTRY_VERIFY_WITH_TIMEOUT(
                CutPixels(*folio.CB1) == 0 && CutPixels(*folio.cb5) == 0 && OnScreen(folio), 10000);
            QCOMPARE(folio.cb5->currentText(), kParty);
        }
    }

    // A rack's guest panels wrap a guest's line, right to left, and grow to
    // it; the panels under it and the controls under them move down, and the
    // window with them, on the screen.
    void rackPanelsShowWholeLines_data() {
        QTest::addColumn<QString>("member");
        QTest::newRow("three panels (the demo hotel)") << "TTenant_Gelvistro";
        QTest::newRow("three panels in two columns") << "TTenant_Isventa";
        QTest::newRow("eight panels") << "TTenant_Cormesto";
    }
    void rackPanelsShowWholeLines() {
        QFETCH(QString, member);
        MessageRecorder boxes;
        TRoomRack rack(MF->session, nullptr, member);
        rack.show();
        rack.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rack, 10000));
        const QSize plan = rack.size();
        rack.Load_Room_Hint(room);
        QList<QLabel*> panels;
        for (QLabel* p : rack.findChildren<QLabel*>())
            if ((p->objectName().startsWith("Panel") || p->objectName().startsWith("SP")) &&
                !p->text().isEmpty())
                panels << p;
        QVERIFY(panels.size() >= 3);
        QStringList faults;
        auto look = [&] {
            faults.clear();
            for (QLabel* p : panels)
                if (QString f = PanelFault(*p); !f.isEmpty()) faults << f;
            // no panel over another, nor over a control of the window
            for (QWidget* w : rack.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                for (QLabel* p : panels)
                    if (w != p && w->isVisible() && w->geometry().intersects(p->geometry()) &&
                        !w->objectName().startsWith("Panel2"))
                        faults
                            << QStringLiteral("%1 over %2").arg(p->objectName(), w->objectName());
            if (!rack.rect().contains(rack.childrenRect())) faults << "controls outside the window";
            if (!OnScreen(rack)) faults << "the window off the screen";
            return faults.isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(look(), 10000);
        for (const QString& f : faults) qWarning().noquote() << f;
        QVERIFY(rack.height() > plan.height());  // the longest texts take more than a line
        // a room without guests empties the panels: the window is as the
        // plan has it
        rack.Load_Room_Hint(QStringLiteral("no room"));
        QTRY_COMPARE_WITH_TIMEOUT(rack.size(), plan, 10000);
    }
};

PMS_TEST_MAIN(DeskTextsRoad)
#include "desk_texts_road.moc"
