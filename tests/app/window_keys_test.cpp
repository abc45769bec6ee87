#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTabBar>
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
// along its row of buttons (printing one Tab further), then to the list. A
// window without a show button (the guide lists at its activation) starts
// the row at its first button shown, whatever had the focus before.
QStringList ReportTabFaults(QWidget& window) {
    auto* report = qobject_cast<ReportWindow*>(&window);
    if (!report) return {};
    QList<QWidget*> row;
    for (QAbstractButton* first : {report->b1, report->b2, report->b3})
        if (first && first->isVisibleTo(&window)) {
            first->setFocus(Qt::TabFocusReason);
            break;
        }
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

// Shown and active, then walked: first Tab from where the window puts the
// focus, then a report window's row of buttons. One after the other in this
// order (the two operands of a + are evaluated in either order, which
// compilers choose differently).
QStringList Walked(QWidget& w, bool* walked) {
    w.show();
    QApplication::setActiveWindow(&w);
    *walked = QTest::qWaitForWindowActive(&w);
    if (!*walked) return {};
    QStringList faults = KeyFaults(w);
    faults += ReportTabFaults(w);
    return faults;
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
};

PMS_TEST_MAIN(WindowKeysTest)
#include "window_keys_test.moc"
