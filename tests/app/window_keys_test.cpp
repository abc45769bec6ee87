#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "../reception/DemoDesk.h"
#include "Seams.h"
#include "TestApp.h"
#include "core/HotelProfile.h"
#include "core/TMF.h"
#include "core/TPasswordDlg.h"
#include "core/Tcheck_user.h"
#include "core/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/ProgressWindow.h"
#include "platform/Report.h"
#include "platform/ReportPreview.h"
#include "rack/TRoomRack.h"
#include "reception/RoomGuestsWindow.h"
#include "reception/TAdd_Catagory.h"
#include "reception/TMesg.h"
#include "reports/ReportWindow.h"
#include "reports/TGuide_Frm.h"

// Every button of every window from the keyboard alone: Tab reaches it, or
// a key its tooltip names (in parentheses at its end) presses it; and Enter
// on a focused button presses that button, once, and no other (no window
// gives Enter another meaning on a button). A list is one stop of the Tab
// order, and a report window's print button is one Tab from its show
// button. Each window opens by its name as its command opens it, on the
// demo hotel; its buttons are cut from their actions first, so that the walk
// only sees them pressed.
namespace {

// The buttons an operator works in `window`: its push and tool buttons on
// show; the parts of other controls (a grid's corner, a tab bar's arrows,
// Qt's own parts) are none.
QList<QAbstractButton*> ButtonsOf(QWidget& window) {
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (b->window() != &window || b->isCheckable() || !b->isVisibleTo(&window)) continue;
        if (b->objectName().startsWith(QLatin1String("qt_"))) continue;
        bool part = false;
        for (QWidget* p = b->parentWidget(); p && p != &window; p = p->parentWidget())
            part = part || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QTabBar*>(p);
        if (!part) out << b;
    }
    return out;
}

QString NameOf(const QAbstractButton* b) {
    const QString text = b->text().isEmpty() ? b->toolTip() : b->text();
    return b->objectName() + " \"" + text.trimmed() + "\"";
}

// The key a tooltip names: the text in its last parentheses.
QKeySequence KeyOfTip(const QString& tip) {
    static const QRegularExpression key(QStringLiteral("\\(([^()]+)\\)\\s*$"));
    const QRegularExpressionMatch m = key.match(tip);
    return m.hasMatch() ? QKeySequence::fromString(m.captured(1), QKeySequence::PortableText)
                        : QKeySequence();
}

// What is wrong with the keys of `window`'s buttons, one line a fault.
QStringList KeyFaults(QWidget& window) {
    QStringList faults;
    const QList<QAbstractButton*> buttons = ButtonsOf(window);
    QHash<QAbstractButton*, int> clicks;
    QHash<QAbstractButton*, bool> enabled;
    for (QAbstractButton* b : buttons) {
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(b, &QAbstractButton::clicked, b, [&clicks, b] { ++clicks[b]; });
        enabled[b] = b->isEnabled();
        b->setEnabled(true);  // a button waiting for something is walked too
    }

    // Every list holds rows, as it does in a working hotel: a list is one
    // stop of the Tab order whatever it holds.
    for (QAbstractItemView* list : window.findChildren<QAbstractItemView*>()) {
        auto* rows = new QStandardItemModel(3, 3, list);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) rows->setItem(r, c, new QStandardItem(QStringLiteral("x")));
        list->setModel(rows);
    }

    // Tab, from where the window puts the focus, round its whole chain. A
    // control may keep a few Tabs for its own parts (a date's day, month and
    // year), never the focus for good while others are there to take it.
    QList<QWidget*> reached;  // in the order Tab reached them
    QSet<QWidget*> keeping;
    int stops = 10, stays = 0;
    for (QWidget* w : window.findChildren<QWidget*>())
        stops += (w->focusPolicy() & Qt::TabFocus) ? 2 : 0;
    for (int i = 0; i < stops; ++i) {
        QWidget* at = QApplication::focusWidget();
        if (at && at->window() != &window) at = nullptr;
        QTest::keyClick(at ? at : &window, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now) continue;
        if (!reached.contains(now)) reached << now;
        stays = now == at ? stays + 1 : 0;
        if (stays == 6 && !keeping.contains(now)) {
            keeping << now;
            faults << now->objectName() + ": Tab stays in it";
        }
    }
    if (reached.size() == 1) faults.removeAll(reached[0]->objectName() + ": Tab stays in it");

    for (QAbstractButton* b : buttons) {
        clicks.clear();
        if (!reached.contains(b)) {
            const QKeySequence key = KeyOfTip(b->toolTip());
            if (key.isEmpty()) {
                faults << NameOf(b) + ": neither Tab nor a key in its tooltip reaches it";
                continue;
            }
            // The key where the window has the focus, or in a control of its
            // own (Enter in a password box).
            QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                               key);
            for (int i = 0; i < reached.size() && !clicks.value(b) && b->isVisible(); ++i) {
                if (qobject_cast<QAbstractButton*>(reached[i])) continue;
                reached[i]->setFocus(Qt::TabFocusReason);
                QTest::keySequence(reached[i], key);
            }
            if (clicks.value(b) != 1)
                faults << NameOf(b) + ": its key " + key.toString() + " pressed it " +
                              QString::number(clicks.value(b)) + " times";
            continue;
        }
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Return);
        QStringList others;
        for (auto it = clicks.cbegin(); it != clicks.cend(); ++it)
            if (it.key() != b) others << NameOf(it.key());
        if (clicks.value(b) != 1 || !others.isEmpty())
            faults << NameOf(b) + ": Enter pressed it " + QString::number(clicks.value(b)) +
                          " times" + (others.isEmpty() ? QString() : ", and " + others.join(", "));
    }
    for (QAbstractButton* b : buttons) b->setEnabled(enabled.value(b));
    return faults;
}

// The windows that no command opens by name: made here as their callers
// make them.
std::unique_ptr<QWidget> MadeWindow(const QString& name, const Report& report) {
    if (name == QLatin1String("Tcheck_user"))
        return std::make_unique<Tcheck_user>(MF->session, *MF);
    if (name == QLatin1String("TPasswordDlg")) return std::make_unique<TPasswordDlg>(MF->session);
    if (name == QLatin1String("TMesg")) return std::make_unique<TMesg>();
    if (name == QLatin1String("TAdd_Catagory")) return std::make_unique<TAdd_Catagory>(MF->session);
    if (name == QLatin1String("TGuide_Frm")) return std::make_unique<TGuide_Frm>(MF->session);
    if (name == QLatin1String("ReportPreview")) return std::make_unique<ReportPreview>(report);
    return nullptr;
}

// A report window's filters lead to its show button; from there Tab goes
// along its row of buttons (printing one Tab further), then to the list.
QStringList ReportTabFaults(QWidget& window) {
    auto* report = qobject_cast<ReportWindow*>(&window);
    if (!report) return {};
    QList<QWidget*> row;
    report->b1->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 12 && qobject_cast<QAbstractButton*>(QApplication::focusWidget()); ++i) {
        row << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QStringList faults;
    for (QAbstractButton* b : {report->b2, report->b3})
        if (b && !row.contains(b))
            faults << NameOf(b) + ": not on Tab's way from the show button along the buttons";
    if (report->DBGrid1->isVisible() && QApplication::focusWidget() != report->DBGrid1)
        faults << "Tab goes from the buttons to " + QApplication::focusWidget()->objectName() +
                      ", not to the list";
    return faults;
}

// Shown and active, then walked.
QStringList Walked(QWidget& w, bool* walked) {
    w.show();
    QApplication::setActiveWindow(&w);
    *walked = QTest::qWaitForWindowActive(&w);
    return *walked ? ReportTabFaults(w) + KeyFaults(w) : QStringList();
}

// The laptop screen every window must fit.
const QSize kLaptop(1366, 768);

// Whether `w` is a part of a list (its header, its scroll bars, a cell's
// editor): a list is judged by its columns, not by its parts.
bool InList(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// What of a list's columns does not show whole, one line a fault: a title or
// a cell's text wider than its column, or a column lying past the list's
// visible width where no scroll bar reaches it.
QStringList ColumnFaults(QTableView& list) {
    QStringList faults;
    const QHeaderView* head = list.horizontalHeader();
    const QAbstractItemModel* m = list.model();
    if (!m) return faults;
    const int visible = list.viewport()->width();
    const bool scrolls = list.horizontalScrollBar()->isVisible();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (list.isColumnHidden(c) || head->sectionSize(c) == 0) continue;
        const QString name =
            list.objectName() + " \"" + m->headerData(c, Qt::Horizontal).toString() + "\"";
        const int width = head->sectionSize(c);
        if (head->isVisible() && head->sectionSizeHint(c) > width)
            faults << name + QStringLiteral(": its title needs %1 pixels, the column has %2")
                                 .arg(head->sectionSizeHint(c))
                                 .arg(width);
        for (int r = 0; r < m->rowCount(); ++r) {
            const int needs = list.sizeHintForIndex(m->index(r, c)).width();
            if (needs <= width) continue;
            faults << name + QStringLiteral(": \"%1\" needs %2 pixels, the column has %3")
                                 .arg(m->index(r, c).data().toString())
                                 .arg(needs)
                                 .arg(width);
            break;
        }
        const int at = head->sectionViewportPosition(c);
        if (at >= 0 && at + width <= visible) continue;
        if (!scrolls)
            faults << name + ": past the list's visible width, with no scroll bar";
        else if (list.window()->frameGeometry().width() < kLaptop.width())
            faults << name + ": past the list's visible width, where the screen has room";
    }
    return faults;
}

// What of `window` does not show whole on the laptop screen, one line a
// fault: the window larger than the screen, a control reaching past the
// window's edges, a list's column cut.
QStringList FitFaults(QWidget& window) {
    QStringList faults;
    const QSize size = window.frameGeometry().size();
    if (size.width() > kLaptop.width() || size.height() > kLaptop.height())
        faults << QStringLiteral("the window is %1 x %2").arg(size.width()).arg(size.height());
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisibleTo(&window) || InList(w, &window)) continue;
        const QRect at(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (!window.rect().contains(at))
            faults << QStringLiteral("%1 (%2) at %3,%4 %5 x %6 is not inside the window's %7 x %8")
                          .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                          .arg(at.x())
                          .arg(at.y())
                          .arg(at.width())
                          .arg(at.height())
                          .arg(window.width())
                          .arg(window.height());
    }
    for (QTableView* list : window.findChildren<QTableView*>())
        if (list->window() == &window && list->isVisibleTo(&window) && !InList(list, &window))
            faults << ColumnFaults(*list);
    return faults;
}

// A stay in room 101 since the day before and one that left today, each of
// a guest with a long name paid by a company, so lists of guests have rows
// as long as a working hotel's.
void PutStays(db::Connection& c) {
    const QString guest = QStringLiteral("عبد الرحمن محمد عبد الله الفيتوري");
    for (const char* table : {"tenantd", "trans"}) {
        const bool left = QLatin1String(table) == QLatin1String("trans");
        db::Exec(c,
                 QStringLiteral("INSERT INTO %1 (TenantN, RoomNo, PF, %2, AgencyID, NationID, "
                                "EnterD, ETime, ExitDate, Passport, GStatus, Single, ShiftNo, "
                                "OpID) VALUES (:N, '101', 3001, 4001, 1, 1, :E, '14:35:10', :X, "
                                "'LY1234567', 1, 1, 5, 2)")
                     .arg(QLatin1String(table), left ? "Invoice_No" : "Invoce_No"),
                 {{"N", guest},
                  {"E", DemoDesk::kBusinessDay.addDays(-1)},
                  {"X", DemoDesk::kBusinessDay.addDays(left ? 0 : 3)}});
    }
}

// The lists of a window filled as an operator fills them: a report
// window's list shown, the guests of room 101 listed.
void FillLists(QWidget& window) {
    if (auto* report = qobject_cast<ReportWindow*>(&window)) report->b1->click();
    if (auto* room = qobject_cast<RoomGuestsWindow*>(&window)) {
        room->E1->setText(QStringLiteral("101"));
        room->B1->click();
    }
    QApplication::processEvents();
}

}  // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    Report list;  // what the print preview shows

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        desk.open();
        Clock::setFixed(QDateTime(DemoDesk::kBusinessDay, QTime(10, 0, 0)));
        ProgressWindow::setHandler([](const ProgressWindow::StepRecord&) { return true; });
        list.title = QStringLiteral("قائمة");
        list.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 70);
        QList<QVariantList> rows;
        for (int i = 0; i < 200; ++i) rows << QVariantList{QStringLiteral("نزيل %1").arg(i)};
        list.SetRows({QStringLiteral("TenantN")}, rows);
    }

    void everyWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("member");  // the rack's
        QStringList classes = WindowRegistry::Classes();
        classes << "Tcheck_user"
                << "TPasswordDlg"
                << "TMesg"
                << "TAdd_Catagory"
                << "TGuide_Frm"
                << "ReportPreview";
        classes.sort();
        for (const QString& c : classes) {
            if (c == QLatin1String(RoomRackWindow)) continue;
            QTest::newRow(qPrintable(c)) << c << QString();
        }
        QStringList members = QDir(QStringLiteral(":/rack/members")).entryList();
        members.sort();
        for (const QString& m : members) {
            const QString member = m.section(QLatin1Char('.'), 0, 0);
            QTest::newRow(qPrintable(QLatin1String(RoomRackWindow) + "/" + member))
                << QString::fromLatin1(RoomRackWindow) << member;
        }
        // Last: the main window's own buttons are cut from their commands.
        QTest::newRow("TMF") << "TMF" << QString();
    }

    void everyWindow() {
        QFETCH(QString, window);
        QFETCH(QString, member);
        MessageRecorder msgs;
        msgs.fallbackQuestion = MsgResult::No;
        DialogRecorder dialogs;
        int depth = 0;
        QStringList faults;
        bool walked = false;
        Forms::setHook([&](QDialog& w) {
            if (depth > 0) return int(QDialog::Rejected);  // a window it opens by itself
            ++depth;
            faults = Walked(w, &walked);
            --depth;
            return int(QDialog::Rejected);
        });
        if (window == QLatin1String("TMF")) {
            ++depth;
            faults = Walked(*mf, &walked);
        } else if (auto made = MadeWindow(window, list)) {
            ++depth;
            faults = Walked(*made, &walked);
        } else {
            WindowRegistry::Open(window, MF->session, MF, [&member](QDialog& w) {
                if (!member.isEmpty()) w.setProperty(RackMemberProperty, member);
            });
        }
        Forms::setHook({});
        QVERIFY(walked);
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join(QLatin1Char('\n'))));
    }

    // Every window on a laptop's 1366 x 768 screen shows its controls and
    // its lists' columns whole, as it opens and with its lists filled.
    void everyWindowFitsALaptop_data() {
        everyWindow_data();
        PutStays(*desk.check);
    }
    void everyWindowFitsALaptop() {
        QFETCH(QString, window);
        QFETCH(QString, member);
        QCOMPARE(QGuiApplication::primaryScreen()->size(), kLaptop);
        MessageRecorder msgs;
        msgs.fallbackQuestion = MsgResult::No;
        DialogRecorder dialogs;
        int depth = 0;
        QStringList faults;
        bool shown = false;
        auto judge = [&](QWidget& w) {
            w.show();
            QApplication::setActiveWindow(&w);
            shown = QTest::qWaitForWindowExposed(&w);
            faults = FitFaults(w);
            FillLists(w);
            for (const QString& f : FitFaults(w))
                if (!faults.contains(f)) faults << "with its lists filled: " + f;
            w.hide();
        };
        Forms::setHook([&](QDialog& w) {
            if (depth > 0) return int(QDialog::Rejected);
            ++depth;
            judge(w);
            --depth;
            return int(QDialog::Rejected);
        });
        if (window == QLatin1String("TMF")) {
            ++depth;
            judge(*mf);
        } else if (auto made = MadeWindow(window, list)) {
            ++depth;
            judge(*made);
        } else {
            WindowRegistry::Open(window, MF->session, MF, [&member](QDialog& w) {
                if (!member.isEmpty()) w.setProperty(RackMemberProperty, member);
            });
        }
        Forms::setHook({});
        QVERIFY(shown);
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join(QLatin1Char('\n'))));
    }

    // The rack by the keyboard, as the command opens it: the arrows move a
    // visible selection over the plan (from the focused close button too),
    // the selected room's guests show in the panels as the mouse over the
    // room shows them, and Enter on a room leaves the rack open on it.
    void rackByArrows_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("room");
        const int right = Qt::Key_Right, left = Qt::Key_Left, up = Qt::Key_Up, down = Qt::Key_Down,
                  enter = Qt::Key_Return;
        QTest::newRow("Right: the plan's first room") << QList<int>{right} << "101";
        QTest::newRow("Left: the plan's first room too") << QList<int>{left} << "101";
        QTest::newRow("Right, Right: the next room") << QList<int>{right, right} << "102";
        QTest::newRow("and Left back") << QList<int>{right, right, left} << "101";
        QTest::newRow("Left on the first room stays") << QList<int>{right, left} << "101";
        QTest::newRow("past a row's end, the next row's first")
            << QList<int>{right, right, right, right, right, right, right} << "201";
        QTest::newRow("Down: the room below") << QList<int>{right, right, down} << "202";
        QTest::newRow("Down, Down, Up") << QList<int>{right, down, down, up} << "201";
        QTest::newRow("Up on the top row stays") << QList<int>{right, up} << "101";
        QTest::newRow("Enter on a room") << QList<int>{right, down, enter} << "201";
    }
    void rackByArrows() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, room);
        const QString member = QStringLiteral("TTenant_Gelvistro");
        QCOMPARE(RackMembersFor(MF->ThisHotel), QStringList{member});
        // Guests in the rooms the arrows pass.
        for (const QString& r : QStringList{"101", "102", "201", "202"})
            for (int g = 1; g <= 2; ++g)
                db::Exec(*desk.check,
                         "INSERT INTO tenantd (TenantN, RoomNo, NationID, AgencyID, EnterD) "
                         "VALUES (:X1, :X2, 1, 2, '2025-03-09')",
                         {{"X1", QStringLiteral("Guest %1-%2").arg(r).arg(g)}, {"X2", r}});
        MessageRecorder msgs;  // the rack's pictures are not in this hotel's folder
        QStringList byKeys;
        int selected = -1;
        bool open = false, marked = false;
        Forms::setHook([&](QDialog& w) {
            auto* rack = qobject_cast<TRoomRack*>(&w);
            if (!rack) return int(QDialog::Rejected);
            w.show();
            QApplication::setActiveWindow(&w);
            if (!QTest::qWaitForWindowActive(&w)) return int(QDialog::Rejected);
            for (const int key : keys) {
                QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
                QTest::keyClick(at, Qt::Key(key));
            }
            open = w.isVisible();
            selected = rack->selectedRoom();
            if (selected >= 0) {
                const QLabel* image = rack->Images[selected];
                marked = rack->SelectionMark->isVisible() &&
                         rack->SelectionMark->geometry().contains(image->geometry());
            }
            byKeys = {rack->Panel1->text(), rack->Panel3->text(), rack->Panel4->text()};
            return int(QDialog::Rejected);
        });
        WindowRegistry::Open(QString::fromLatin1(RoomRackWindow), MF->session, MF,
                             [&member](QDialog& w) { w.setProperty(RackMemberProperty, member); });
        Forms::setHook({});

        TRoomRack mouse(MF->session, nullptr, member);
        const int cell = mouse.member().cell(room) - mouse.member().cells.data();
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(mouse.Images[cell], &move);
        const QStringList byMouse = {mouse.Panel1->text(), mouse.Panel3->text(),
                                     mouse.Panel4->text()};
        desk.check->ExecSQL("DELETE FROM tenantd WHERE TenantN like 'Guest %'");

        QVERIFY(open);
        QCOMPARE(selected < 0 ? QString() : mouse.member().cells[selected].room, room);
        QVERIFY(marked);
        QVERIFY(!byMouse.first().isEmpty());
        QCOMPARE(byKeys, byMouse);
    }
};

PMS_TEST_MAIN(WindowKeysTest)
#include "window_keys_test.moc"
