// What the desk reads and types, on a real display (road/on_display.sh:
// Xvfb with openbox, Qt on xcb, the desk's fonts, the laptop's 1366 x 768
// screen). Every text shows whole: the folio window's guest and party
// boxes, the guest-data window's name, party and address, the check-in
// form's party and address, and a rack's guest panels, with the longest
// name and party the columns hold and a stay's shorter ones; the windows
// stay on the screen. A list shown again starts at its first column; the
// name search takes the first typing; a report's date boxes take a date
// typed whole, Tab going from "من" to "الى", and refuse a date no desk
// means (keys and clicks of the display, xdotool).
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>

#include "../cashier/FolioDesk.h"
#include "Seams.h"
#include "TestApp.h"
#include "cashier/TExitFormNew.h"
#include "cashier/TNEW1Preview_Invoice.h"
#include "platform/QueryModel.h"
#include "rack/TRoomRack.h"
#include "reception/TApplicationForm.h"
#include "reception/TModify_Lodger.h"
#include "reception/TName_Rep.h"
#include "reception/TReserv_Date_Rep.h"
#include "reception/TReservationBook2.h"
#include "reports/TMoney_Movement.h"
#include "reports/TNewBalances.h"
#include "reports/TNewBalances2.h"
#include "reports/TSearch_Date.h"

namespace {

// The longest a guest's name and a party's name hold (100 letters each),
// and a seven-part name of 45 letters.
const QString kLongest =
    QStringLiteral(
        "عبدالسلام ابراهيم عبدالمجيد منصور عبدالرحمن الفيتوري الزنتاني البرعصي الورفلي المصراتي "
        "الككلي ال")
        .left(100);
const QString kSeven = QStringLiteral("محمد علي عبدالله سالم الطاهر المبروك الزروق");
const QString kAddress =
    QStringLiteral(
        "طرابلس شارع الجمهورية بجوار مستشفى الخضراء عمارة الاندلس الدور الرابع شقة "
        "رقم اثنا عشر خلف مصرف الوحدة")
        .left(100);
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

// The part of a line edit's text it does not draw: the pixels its text
// needs beyond the room the style and its margins leave the text.
struct EditOptions : QLineEdit {
    static void Init(const QLineEdit& box, QStyleOptionFrame* option) {
        (box.*(&EditOptions::initStyleOption))(option);
    }
};
int CutPixels(const QLineEdit& box) {
    QStyleOptionFrame option;
    EditOptions::Init(box, &option);
    const QRect room = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins m = box.textMargins();
    return std::max(0, box.fontMetrics().horizontalAdvance(box.text()) -
                           (room.width() - m.left() - m.right() - 2 * 2));
}

// The boxes whose text is cut (by how much, and the box's width), and the
// window off its screen (unframed: larger than the screen; a window the
// screen's width leaves the window manager's border just outside).
QString Faults(const QList<QWidget*>& boxes, const QWidget& window, bool framed = true) {
    QStringList out;
    for (QWidget* b : boxes) {
        const auto* e = qobject_cast<QLineEdit*>(b);
        const auto* c = qobject_cast<QComboBox*>(b);
        const int cut = e ? CutPixels(*e) : CutPixels(*c);
        if (cut > 0)
            out << QStringLiteral("%1 cut by %2 px (%3 px wide)")
                       .arg(b->objectName())
                       .arg(cut)
                       .arg(b->width());
    }
    const QRect area = window.screen()->availableGeometry();
    if (framed ? !area.contains(window.frameGeometry())
               : window.width() > area.width() || window.height() > area.height())
        out << QStringLiteral("the window off the screen (%1,%2 %3x%4 on %5x%6)")
                   .arg(window.frameGeometry().x())
                   .arg(window.frameGeometry().y())
                   .arg(window.frameGeometry().width())
                   .arg(window.frameGeometry().height())
                   .arg(area.width())
                   .arg(area.height());
    return out.join(QStringLiteral("; "));
}

// Keys and clicks as the display's own (xdotool), to the window that has
// the focus.
void Xdo(const QStringList& arguments) {
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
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

bool showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w, 10000);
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
        db::Exec(*c, "UPDATE tenantd SET BD = '01/01/1980', Address = :A WHERE RoomNo = :R",
                 {{"A", kAddress}, {"R", room}});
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

    // The guest-data window's name, paying party and address boxes draw each
    // guest's whole texts (the longest the columns hold, and shorter ones),
    // the window as wide as the screen at the most.
    void guestDataShowsWholeTexts() {
        MessageRecorder boxes;
        TModify_Lodger w(MF->session);
        QVERIFY(showActive(w));
        const QStringList ids = TestDb::rows(
            *c, QString("SELECT ID FROM tenantd WHERE RoomNo = '%1' ORDER BY ID").arg(room));
        QCOMPARE(ids.size(), 3);
        for (const QString& id : ids) {
            w.Edit2->setText(id);
            w.B1Click();
            QCOMPARE(w.E6->text(), kParty);
            QCOMPARE(w.e9->text(), kAddress);
            QString faults;
            QTRY_VERIFY2_WITH_TIMEOUT((faults = Faults({w.e1, w.E6, w.e9}, w, false)).isEmpty(),
                                      qPrintable(faults), 10000);
        }
        QCOMPARE(boxes.texts(), QStringList());
    }

    // The check-in form's paying party and address boxes grow to their whole
    // texts (the longest party, the longest address the form takes), the
    // form no larger than the screen (where openbox puts the grown form's
    // title bar is its own: at times just above the screen's top).
    void checkInFormShowsWholePartyAndAddress() {
        MessageRecorder boxes;
        TApplicationForm form(MF->session);
        QVERIFY(showActive(form));
        form.E9->setEditText(kAddress.left(form.E9->lineEdit()->maxLength()));
        form.E6->setEditText(kParty);
        QString faults;
        QTRY_VERIFY2_WITH_TIMEOUT((faults = Faults({form.E6, form.E9}, form, false)).isEmpty(),
                                  qPrintable(faults), 10000);
    }

    // A list shown again starts at its first column, however far along its
    // rows the operator scrolled (a window the operator narrowed).
    void newDisplaysStartAtTheFirstColumn_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("payments") << "TMoney_Movement";
        QTest::newRow("balances") << "TNewBalances";
        QTest::newRow("balances on demand") << "TNewBalances2";
    }
    void newDisplaysStartAtTheFirstColumn() {
        QFETCH(QString, window);
        MessageRecorder boxes;
        std::unique_ptr<ReportWindow> w;
        if (window == "TMoney_Movement")
            w = std::make_unique<TMoney_Movement>(MF->session);
        else if (window == "TNewBalances")
            w = std::make_unique<TNewBalances>(MF->session);
        else
            w = std::make_unique<TNewBalances2>(MF->session);
        QPushButton* show = w->b1;
        QVERIFY(showActive(*w));
        show->click();
        w->resize(w->minimumSizeHint().width(), w->height());
        QScrollBar* along = w->DBGrid1->horizontalScrollBar();
        QTRY_VERIFY_WITH_TIMEOUT(along->maximum() > along->minimum(), 10000);
        along->setValue(along->maximum());
        const QHeaderView* titles = w->DBGrid1->horizontalHeader();
        QVERIFY(titles->sectionViewportPosition(0) < 0 ||
                titles->sectionViewportPosition(0) + titles->sectionSize(0) >
                    w->DBGrid1->viewport()->width());
        show->click();
        QCOMPARE(along->value(), along->minimum());
        QVERIFY(titles->sectionViewportPosition(0) >= 0);
        QVERIFY(titles->sectionViewportPosition(0) + titles->sectionSize(0) <=
                w->DBGrid1->viewport()->width());
    }

    // The name search (F12 on the check-in form) opens in its name box: the
    // first letters typed are the name's.
    void nameSearchTakesTheFirstTyping() {
        MessageRecorder boxes;
        TApplicationForm form(MF->session);
        QVERIFY(showActive(form));
        QString focus, typed;
        bool done = false;
        QTimer poll;
        poll.setInterval(50);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* search = qobject_cast<TName_Rep*>(QApplication::activeModalWidget());
            if (!search || !search->isActiveWindow()) return;
            poll.stop();
            focus =
                QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            Xdo({"type", "--delay", "30", "Salem"});
            (void)QTest::qWaitFor([&] { return search->e1->text() == "Salem"; }, 10000);
            typed = search->e1->text();
            search->reject();
            done = true;
        });
        poll.start();
        Xdo({"key", "F12"});
        QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
        QCOMPARE(focus, QString("e1"));
        QCOMPARE(typed, QString("Salem"));
    }

    // A report's "الى" by keys: reached by Tab from "من" (not through
    // "من"'s day, month and year), by a click inside its day or its year, by
    // Ctrl+A, a date typed whole replaces its whole date; a date no desk
    // means is refused at once, as typed or as the box is left by Tab, and
    // the box keeps its date; Tab then goes on to "عرض".
    void reportDatesTypedWhole_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("typedThen");  // date, boxes said
        QTest::addColumn<QStringList>("tabThen");    // date, focus, boxes said
        const QString whole = "يجب ادخال التاريخ كاملا بصورة صحيحة (يوم/شهر/سنة)، مثل 07/01/2026";
        const QString outOfBusiness =
            QString("السنة 7120 غير مقبولة في هذا التاريخ: يقبل من سنة 1990 الى سنة %1")
                .arg(Clock::Today().year() + 5);
        QTest::newRow("Tab from من, a date with its separators")
            << "tab"
            << "7/1/2026" << QStringList{"2026-01-07", ""} << QStringList{"2026-01-07", "b1", ""};
        QTest::newRow("Tab from من, digits")
            << "tab"
            << "01022025" << QStringList{"2025-02-01", ""} << QStringList{"2025-02-01", "b1", ""};
        QTest::newRow("a click in the day")
            << "day"
            << "01022025" << QStringList{"2025-02-01", ""} << QStringList{"2025-02-01", "b1", ""};
        QTest::newRow("a click in the year: the whole date still")
            << "year"
            << "7/1/2026" << QStringList{"2026-01-07", ""} << QStringList{"2026-01-07", "b1", ""};
        QTest::newRow("Ctrl+A") << "all"
                                << "01022025" << QStringList{"2025-02-01", ""}
                                << QStringList{"2025-02-01", "b1", ""};
        QTest::newRow("a year no desk means, refused as typed")
            << "tab"
            << "18/12/7120" << QStringList{"2025-03-10", outOfBusiness}
            << QStringList{"2025-03-10", "b1", ""};
        // (the box shows the day and the month typed so far)
        QTest::newRow("a year of two digits, refused as the box is left")
            << "tab"
            << "7/1/26" << QStringList{"2025-01-07", ""} << QStringList{"2025-03-10", "DT2", whole};
    }
    void reportDatesTypedWhole() {
        QFETCH(QString, entered);
        QFETCH(QString, typed);
        QFETCH(QStringList, typedThen);
        QFETCH(QStringList, tabThen);
        MessageRecorder boxes;
        TSearch_Date w(MF->session);
        QVERIFY(showActive(w));
        w.DT1->setDate(QDate(2025, 3, 10));
        w.DT2->setDate(QDate(2025, 3, 10));
        const QLineEdit* text = w.DT2->findChild<QLineEdit*>();
        QVERIFY(text);
        auto clickAt = [&](const QString& before) {
            // just past the text `before`, halfway down the box
            const QPoint at = text->mapToGlobal(
                QPoint(2 + text->fontMetrics().horizontalAdvance(before) + 1, text->height() / 2));
            Xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
            QTRY_VERIFY_WITH_TIMEOUT(w.DT2->hasFocus(), 10000);
        };
        if (entered == "tab") {
            w.DT1->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY_WITH_TIMEOUT(w.DT1->hasFocus(), 10000);
            Xdo({"key", "Tab"});
            QTRY_VERIFY_WITH_TIMEOUT(w.DT2->hasFocus(), 10000);
        } else if (entered == "year") {
            clickAt(QStringLiteral("10/03/20"));
        } else {
            clickAt(QStringLiteral("1"));
            if (entered == "all") Xdo({"key", "ctrl+a"});
        }
        auto state = [&](bool withFocus) {
            const QWidget* focus = QApplication::focusWidget();
            QStringList out{w.DT2->date().toString("yyyy-MM-dd")};
            if (withFocus) out << (focus ? focus->objectName() : QString());
            out << boxes.texts().join(" | ");
            return out;
        };
        Xdo({"type", "--delay", "30", typed});
        QTRY_COMPARE_WITH_TIMEOUT(state(false), typedThen, 10000);
        boxes.clear();
        Xdo({"key", "Tab"});
        QTRY_COMPARE_WITH_TIMEOUT(state(true), tabThen, 10000);
        QCOMPARE(w.DT1->date(), QDate(2025, 3, 10));
    }

    // A refused date as the desk sees it: the program's own box, in Arabic,
    // right to left, over the window, as the last digit of a year no desk
    // means comes, or as Tab leaves a date unfinished; Enter closes it and
    // the focus is back in "الى", its date kept. With QUORVINTALE_SHOTS set
    // the screen under the box is kept there as a picture.
    void aRefusedDateOnTheDisplay_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("said");
        QTest::newRow("as typed")
            << "18/12/7120"
            << "date-refused-as-typed"
            << QString("السنة 7120 غير مقبولة في هذا التاريخ: يقبل من سنة 1990 الى سنة %1")
                   .arg(Clock::Today().year() + 5);
        QTest::newRow("unfinished, as Tab leaves it")
            << "7/1/26"
            << "date-refused-unfinished"
            << "يجب ادخال التاريخ كاملا بصورة صحيحة (يوم/شهر/سنة)، مثل 07/01/2026";
    }
    void aRefusedDateOnTheDisplay() {
        QFETCH(QString, typed);
        QFETCH(QString, shot);
        QFETCH(QString, said);
        TSearch_Date w(MF->session);
        QVERIFY(showActive(w));
        w.DT2->setDate(QDate(2025, 3, 10));
        w.DT2->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(w.DT2->hasFocus(), 10000);
        QStringList seen;
        QTimer poll;
        poll.setInterval(50);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow()) return;
            poll.stop();
            QTest::qWait(300);
            const QString shots = qEnvironmentVariable("QUORVINTALE_SHOTS");
            if (!shots.isEmpty()) box->screen()->grabWindow(0).save(shots + "/" + shot + ".png");
            seen << box->text()
                 << (box->layoutDirection() == Qt::RightToLeft ? "right to left" : "left to right");
            Xdo({"key", "Return"});
        });
        poll.start();
        Xdo({"type", "--delay", "30", typed});
        if (typed.size() < 10) Xdo({"key", "Tab"});
        QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(w.DT2->hasFocus() && w.isActiveWindow(), 10000);
        QCOMPARE(seen, (QStringList{said, "right to left"}));
        QCOMPARE(w.DT2->date(), QDate(2025, 3, 10));
    }

    // Every kind of date box the desk types into, by keys: the check-in
    // form's departure and birth, the guest data's birth, the bookings'
    // lists, the folio's invoice period, a report: a date typed whole is
    // taken and Tab leaves the box; a year the box does not take is refused
    // at once and the box keeps its date.
    void everyKindOfDateBox_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("years");
        QTest::newRow("check-in, departure") << "TApplicationForm"
                                             << "DTP4"
                                             << "business";
        QTest::newRow("check-in, birth") << "TApplicationForm"
                                         << "DTP3"
                                         << "birth";
        QTest::newRow("guest data, birth") << "TModify_Lodger"
                                           << "DTP3"
                                           << "birth";
        QTest::newRow("bookings by date, من") << "TReserv_Date_Rep"
                                              << "DT1"
                                              << "business";
        QTest::newRow("bookings book, الى") << "TReservationBook2"
                                            << "DT2"
                                            << "business";
        QTest::newRow("the folio's invoices, من") << "TNEW1Preview_Invoice"
                                                  << "DT1"
                                                  << "business";
        QTest::newRow("a report, الى") << "TSearch_Date"
                                       << "DT2"
                                       << "business";
    }
    void everyKindOfDateBox() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, years);
        MessageRecorder boxes;
        FormRecorder forms;
        std::unique_ptr<QWidget> w;
        if (window == "TApplicationForm") w = std::make_unique<TApplicationForm>(MF->session);
        if (window == "TModify_Lodger") w = std::make_unique<TModify_Lodger>(MF->session);
        if (window == "TReserv_Date_Rep") w = std::make_unique<TReserv_Date_Rep>(MF->session);
        if (window == "TReservationBook2") w = std::make_unique<TReservationBook2>(MF->session);
        if (window == "TNEW1Preview_Invoice")
            w = std::make_unique<TNEW1Preview_Invoice>(MF->session);
        if (window == "TSearch_Date") w = std::make_unique<TSearch_Date>(MF->session);
        QVERIFY(w);
        QVERIFY(showActive(*w));
        auto* d = w->findChild<QDateEdit*>(box);
        QVERIFY(d);
        const QDate today = Clock::Today();
        const QDate good = years == "birth" ? QDate(1950, 6, 5) : today.addDays(3);
        const QString refusal =
            QString("السنة 7120 غير مقبولة في هذا التاريخ: يقبل من سنة %1 الى سنة %2")
                .arg(years == "birth" ? 1900 : 1990)
                .arg(years == "birth" ? today.year() : today.year() + 5);
        auto state = [&] {
            return QStringList{d->date().toString("yyyy-MM-dd"),
                               d->hasFocus() ? "in the box" : "left", boxes.texts().join(" | ")};
        };
        d->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(d->hasFocus(), 10000);
        Xdo({"type", "--delay", "30", good.toString("d/M/yyyy")});
        Xdo({"key", "Tab"});
        QTRY_COMPARE_WITH_TIMEOUT(state(), (QStringList{good.toString("yyyy-MM-dd"), "left", ""}),
                                  10000);
        d->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(d->hasFocus(), 10000);
        Xdo({"type", "--delay", "30", "18/12/7120"});
        QTRY_COMPARE_WITH_TIMEOUT(
            state(), (QStringList{good.toString("yyyy-MM-dd"), "in the box", refusal}), 10000);
        QCOMPARE(forms.opened, QStringList());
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
