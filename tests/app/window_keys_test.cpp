#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "../cashier/FolioDesk.h"
#include "../reception/DemoDesk.h"
#include "Seams.h"
#include "TestApp.h"
#include "cashier/TExitFormNew.h"
#include "core/HotelProfile.h"
#include "core/TMF.h"
#include "core/TPasswordDlg.h"
#include "core/Tcheck_user.h"
#include "core/WindowRegistry.h"
#include "kit/SearchWindow.h"
#include "platform/Clock.h"
#include "platform/ProgressWindow.h"
#include "platform/Report.h"
#include "platform/ReportPreview.h"
#include "rack/TRoomRack.h"
#include "reception/RoomGuestsWindow.h"
#include "reception/TAdd_Catagory.h"
#include "reception/TApplicationForm.h"
#include "reception/TMesg.h"
#include "reports/ReportWindow.h"
#include "reports/TGuide_Frm.h"
#include "reports/TNation_rep.h"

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
    // control may keep a few Tabs for its own parts, never the focus for
    // good while others are there to take it; a date box keeps none (its
    // date is typed whole).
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
        if (stays == 1 && now->inherits("QDateEdit") && !keeping.contains(now)) {
            keeping << now;
            faults << now->objectName() + ": Tab stays in the date box";
        }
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
// fault: the window larger than the screen or reaching past its edges, a
// control reaching past the window's edges, a list's column cut.
QStringList FitFaults(QWidget& window) {
    QStringList faults;
    const QRect frame = window.frameGeometry();
    if (frame.width() > kLaptop.width() || frame.height() > kLaptop.height())
        faults << QStringLiteral("the window is %1 x %2").arg(frame.width()).arg(frame.height());
    else if (!QRect(QPoint(0, 0), kLaptop).contains(frame))
        faults << QStringLiteral("the window at %1,%2 %3 x %4 reaches past the screen")
                      .arg(frame.x())
                      .arg(frame.y())
                      .arg(frame.width())
                      .arg(frame.height());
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
// window's list shown, the guests of room 101 listed, the check-in form's
// similar names shown by F1 in the name box.
void FillLists(QWidget& window) {
    if (auto* report = qobject_cast<ReportWindow*>(&window)) report->b1->click();
    if (auto* room = qobject_cast<RoomGuestsWindow*>(&window)) {
        room->E1->setText(QStringLiteral("101"));
        room->B1->click();
    }
    if (auto* checkIn = qobject_cast<TApplicationForm*>(&window)) {
        checkIn->e1->setFocus(Qt::TabFocusReason);
        checkIn->e1->setText(QStringLiteral("عبد"));
        QTest::keyClick(checkIn->e1, Qt::Key_F1);
    }
    QApplication::processEvents();
}

// ---- context menus and rows by keys

// Counts the menus shown.
class MenusShown : public QObject {
  public:
    int count = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched)) ++count;
        return false;
    }
};

// The menus that come up while `press` runs and after it, each closed as it
// comes (a menu run by exec() as well as one that pops up): waits for the
// first (the limit only ends a hang), then for any the events it left bring.
int MenusOpenedBy(const std::function<void()>& press) {
    MenusShown menus;
    qApp->installEventFilter(&menus);
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    closer.start();
    press();
    const auto closed = [] { return !QApplication::activePopupWidget(); };
    if (QTest::qWaitFor([&] { return menus.count > 0 && closed(); }, 10000)) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QTest::qWaitFor(closed, 10000);
    }
    qApp->removeEventFilter(&menus);
    return menus.count;
}

// A control's own context menu (a text box's editing menu) is no window's.
bool HasOwnMenu(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

// The control the focus goes to for the menu of `holder`: the holder
// itself, or else the first list or other control inside it that has no
// menu of its own and passes the event up, or else a control with a menu of
// its own (a text box); none when no control takes the focus.
QWidget* FocusFor(QWidget& window, QWidget* holder) {
    if (holder->focusPolicy() & Qt::TabFocus) return holder;
    QList<QWidget*> inside;
    for (QAbstractItemView* v : holder->findChildren<QAbstractItemView*>()) inside << v;
    inside += holder->findChildren<QWidget*>();
    for (QWidget* w : inside)
        if (w->window() == &window && w->isVisibleTo(&window) &&
            (w->focusPolicy() & Qt::TabFocus) && w->contextMenuPolicy() == Qt::DefaultContextMenu &&
            !HasOwnMenu(w) && !w->objectName().startsWith(QLatin1String("qt_")))
            return w;
    // Only controls with menus of their own: the menu the key opens is theirs.
    for (QWidget* w : inside)
        if (w->window() == &window && w->isVisibleTo(&window) && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

// Watches where a keyboard's context-menu event reaches `target`.
class MenuAt : public QObject {
  public:
    QPoint at{-1, -1};
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Keyboard &&
            at == QPoint(-1, -1))
            at = static_cast<QContextMenuEvent*>(e)->pos();
        return false;
    }
};

// Every context menu of `window` opens, once, by Shift+F10 and by the Menu
// key on its focused control (a list's at its current row); a menu of a
// control that takes no focus opens by the key its tooltip names.
QStringList MenuFaults(QWidget& window) {
    QStringList faults;
    QList<QWidget*> holders{&window};
    holders += window.findChildren<QWidget*>();
    for (QWidget* holder : holders) {
        if (holder->window() != &window || !holder->isVisibleTo(&window)) continue;
        const Qt::ContextMenuPolicy policy = holder->contextMenuPolicy();
        if (policy != Qt::CustomContextMenu &&
            !(policy == Qt::ActionsContextMenu && !holder->actions().isEmpty()))
            continue;
        const QString name = holder->objectName().isEmpty()
                                 ? QString::fromLatin1(holder->metaObject()->className())
                                 : holder->objectName();
        QWidget* focus = FocusFor(window, holder);
        if (!focus) {
            const QKeySequence key = KeyOfTip(holder->toolTip());
            if (key.isEmpty()) {
                faults << name + ": its menu takes no focus and names no key";
                continue;
            }
            // The window active again after the menus before it.
            window.activateWindow();
            QApplication::setActiveWindow(&window);
            if (!QTest::qWaitForWindowActive(&window)) {
                faults << name + ": the window did not become active again";
                continue;
            }
            const int n = MenusOpenedBy([&] {
                QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
                QTest::keySequence(at, key);
            });
            if (n != 1)
                faults << name + ": its key " + key.toString() + " opened " + QString::number(n) +
                              " menus";
            continue;
        }
        auto* list = qobject_cast<QAbstractItemView*>(focus);
        if (list && (!list->model() || list->model()->rowCount() < 3)) {
            auto* rows = new QStandardItemModel(3, 3, list);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    rows->setItem(r, c, new QStandardItem(QStringLiteral("x")));
            list->setModel(rows);
        }
        if (list) list->setCurrentIndex(list->model()->index(1, 0));
        const struct {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers mods;
        } presses[] = {{"Shift+F10", Qt::Key_F10, Qt::ShiftModifier},
                       {"the Menu key", Qt::Key_Menu, Qt::NoModifier}};
        for (const auto& press : presses) {
            // A window may send the focus on from a control not open yet (the
            // check-in form's lists before a room): the key goes where it is.
            QWidget* at = focus;
            // As at the desk, the key reaches the active window: a menu
            // before it may have left none active.
            QApplication::setActiveWindow(&window);
            at->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() && QApplication::focusWidget()->window() == &window)
                at = QApplication::focusWidget();
            list = qobject_cast<QAbstractItemView*>(at);
            MenuAt where;
            QWidget* target = list ? list->viewport() : at;
            target->installEventFilter(&where);
            const int n = MenusOpenedBy([&] { QTest::keyClick(at, press.key, press.mods); });
            target->removeEventFilter(&where);
            if (n != 1)
                faults << name + ": " + press.name + " on " + at->objectName() + " opened " +
                              QString::number(n) + " menus";
            else if (list && list->currentIndex().isValid() &&
                     !list->visualRect(list->currentIndex()).contains(where.at))
                faults << name + ": " + press.name + " on " + at->objectName() +
                              " opened its menu away from the current row " +
                              QString("(%1,%2 outside %3,%4 %5x%6)")
                                  .arg(where.at.x())
                                  .arg(where.at.y())
                                  .arg(list->visualRect(list->currentIndex()).x())
                                  .arg(list->visualRect(list->currentIndex()).y())
                                  .arg(list->visualRect(list->currentIndex()).width())
                                  .arg(list->visualRect(list->currentIndex()).height());
        }
    }
    return faults;
}

// Enter on a row of every list of `window` that answers a double-click is
// that double-click on that row, once; Enter in a list presses no button. (The double-click's own
// work is cut here: the windows' tests drive it on real rows.)
QStringList RowEnterFaults(QWidget& window) {
    QStringList faults;
    QHash<QAbstractButton*, int> clicks;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(b, &QAbstractButton::clicked, b, [&clicks, b] { ++clicks[b]; });
    }
    for (QAbstractItemView* list : window.findChildren<QAbstractItemView*>()) {
        if (list->window() != &window || !list->isVisibleTo(&window) || !list->isEnabled() ||
            !(list->focusPolicy() & Qt::TabFocus))
            continue;
        auto* rows = new QStandardItemModel(3, 3, list);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) rows->setItem(r, c, new QStandardItem(QStringLiteral("x")));
        list->setModel(rows);
        const bool doubleClick =
            QObject::disconnect(list, &QAbstractItemView::doubleClicked, nullptr, nullptr);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QSignalSpy doubleClicks(list, &QAbstractItemView::doubleClicked);
        list->setFocus(Qt::TabFocusReason);
        list->setCurrentIndex(rows->index(1, 0));
        clicks.clear();
        QTest::keyClick(list, Qt::Key_Return);
        QStringList pressed;
        for (auto it = clicks.cbegin(); it != clicks.cend(); ++it) pressed << NameOf(it.key());
        const int row = doubleClicks.isEmpty() ? -1 : doubleClicks[0][0].toModelIndex().row();
        if ((doubleClick && (doubleClicks.size() != 1 || row != 1)) || !pressed.isEmpty())
            faults << list->objectName() + ": Enter on its second row gave " +
                          QString::number(doubleClicks.size()) + " double-clicks (row " +
                          QString::number(row) + ")" +
                          (pressed.isEmpty() ? QString() : " and pressed " + pressed.join(", "));
    }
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

// Room 201 shown in the folio window, with rent, two services and a
// cancelled line; room 202's stay beside it must come out untouched.
struct FolioKeys {
    std::unique_ptr<db::Connection> check;
    int pf = 0, other = 0;
    std::unique_ptr<TExitFormNew> w;
    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }
    QString sn(int code) {
        return rows(QString("SELECT Sn FROM newdaily WHERE PF=%1 AND ServCode=%2 AND "
                            "CheckedOut=0")
                        .arg(pf)
                        .arg(code))
            .value(0);
    }
    QStringList neighbour() {
        const QString p = QString::number(other);
        return rows("SELECT * FROM newdaily WHERE PF=" + p + " ORDER BY Sn") +
               rows("SELECT * FROM invdetails WHERE PF=" + p + " ORDER BY Sn") +
               rows("SELECT * FROM receipt WHERE PF=" + p) +
               rows("SELECT * FROM tenantd WHERE PF=" + p);
    }
    // Puts the list's current row on the line numbered `sn`.
    void currentLine(QAbstractItemView* grid, const QString& sn) {
        const QAbstractItemModel* m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == sn) grid->setCurrentIndex(m->index(r, 0));
        grid->setFocus(Qt::TabFocusReason);
    }
};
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

  private:
    // Opens `window` as its command does (the rack on `member`'s plan) with
    // its boxes and child windows answered, and hands it to `at` once it
    // stands; a window it opens by itself is turned down unseen.
    void openEach(const QString& window, const QString& member,
                  const std::function<void(QWidget&)>& at) {
        MessageRecorder msgs;
        msgs.fallbackQuestion = MsgResult::No;
        DialogRecorder dialogs;
        int depth = 0;
        Forms::setHook([&](QDialog& w) {
            if (depth > 0) return int(QDialog::Rejected);
            ++depth;
            at(w);
            --depth;
            return int(QDialog::Rejected);
        });
        if (window == QLatin1String("TMF")) {
            ++depth;
            at(*mf);
        } else if (auto made = MadeWindow(window, list)) {
            ++depth;
            at(*made);
        } else {
            WindowRegistry::Open(window, MF->session, MF, [&member](QDialog& w) {
                if (!member.isEmpty()) w.setProperty(RackMemberProperty, member);
            });
        }
        Forms::setHook({});
    }

  private slots:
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
        QStringList faults;
        bool walked = false;
        openEach(window, member, [&](QWidget& w) { faults = Walked(w, &walked); });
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
        QStringList faults;
        bool shown = false;
        auto judge = [&](QWidget& w) {
            w.show();
            // Where the desk shows it: centred over the main window, which
            // fills the screen (the offscreen platform leaves it at 0,0).
            if (!w.isMaximized())
                w.move(QRect(QPoint(0, 0), kLaptop).center() - w.frameGeometry().center() +
                       w.frameGeometry().topLeft());
            QApplication::setActiveWindow(&w);
            shown = QTest::qWaitForWindowExposed(&w);
            faults = FitFaults(w);
            FillLists(w);
            for (const QString& f : FitFaults(w))
                if (!faults.contains(f)) faults << "with its lists filled: " + f;
            w.hide();
        };
        openEach(window, member, judge);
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

    // ---- context menus and lists by keys

  private:
    // Each window opened as everyWindow opens it, shown, active and walked
    // by `walk`.
    QStringList walkWindow(const QString& window, const QString& member,
                           const std::function<QStringList(QWidget&)>& walk) {
        QStringList faults;
        bool shown = false;
        openEach(window, member, [&](QWidget& w) {
            w.show();
            QApplication::setActiveWindow(&w);
            shown = QTest::qWaitForWindowActive(&w);
            if (shown) faults = walk(w);
            if (&w == mf.get()) mf->hide();
        });
        if (!shown) faults << "the window did not come up";
        return faults;
    }

  private slots:
    void everyContextMenuByKeys_data() { everyWindow_data(); }
    void everyContextMenuByKeys() {
        QFETCH(QString, window);
        QFETCH(QString, member);
        const QStringList faults = walkWindow(window, member, MenuFaults);
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join(QLatin1Char('\n'))));
    }

    void everyListEnterIsItsDoubleClick_data() { everyWindow_data(); }
    void everyListEnterIsItsDoubleClick() {
        QFETCH(QString, window);
        QFETCH(QString, member);
        const QStringList faults = walkWindow(window, member, RowEnterFaults);
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join(QLatin1Char('\n'))));
    }

    // A picker hands back the current row by Enter and by Space, as by a
    // double-click: the nationality guide of the check-in form.
    void pickerTakesTheRowByKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void pickerTakesTheRowByKeys() {
        QFETCH(int, key);
        QStringList picked;
        int place = -1;
        Forms::setHook([&](QDialog& d) {
            auto& w = static_cast<SearchWindow&>(d);
            w.show();
            QApplication::setActiveWindow(&w);
            if (!QTest::qWaitForWindowActive(&w)) return int(QDialog::Rejected);
            const QAbstractItemModel* rows = w.DBGrid1->model();
            for (int r = 0; r < rows->rowCount(); ++r)
                if (w.Model->text(r, QStringLiteral("ID")) == QLatin1String("3"))
                    w.DBGrid1->setCurrentIndex(rows->index(r, 1));
            w.DBGrid1->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w.DBGrid1, Qt::Key(key));
            place = w.Place;
            return w.result();
        });
        WindowRegistry::Pick(QStringLiteral("TNations"), MF->session, MF,
                             [&](const PickResult& r) { picked << r.ID << r.Name << r.Extra; });
        Forms::setHook({});
        QCOMPARE(picked, (QStringList{"3", "تونسي", "Tunisian"}));
        QCOMPARE(place, 0);
    }

    // A guest search's list: Enter on a guest opens the guest's card, as a
    // double-click does, and never shows the list again (no second "عرض"
    // log row); the show button keeps Enter.
    void guestSearchEnterOpensTheCard() {
        MessageRecorder msgs;
        QStringList opened;
        QString shownLog, afterEnter;
        auto log = [this] {
            return TestDb::rows(*desk.check, "SELECT * FROM traceop ORDER BY SN").join('\n');
        };
        PutInHouse(*desk.check, "203", 50, 0, {"ضيف المطعم", "ضيف ثان"});
        const QString before = log();
        int depth = 0;
        Forms::setHook([&](QDialog& d) {
            if (depth > 0) {
                opened << d.metaObject()->className() + QStringLiteral(" ") + d.windowTitle();
                return int(QDialog::Rejected);
            }
            ++depth;
            auto& w = static_cast<TNation_rep&>(d);
            w.show();
            QApplication::setActiveWindow(&w);
            if (QTest::qWaitForWindowActive(&w)) {
                w.EE1->setCurrentIndex(w.EE1->findText(QStringLiteral("1")));
                w.b1->setFocus(Qt::TabFocusReason);
                QTest::keyClick(w.b1, Qt::Key_Return);
                shownLog = log();
                w.DBGrid1->setFocus(Qt::TabFocusReason);
                w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));
                QTest::keyClick(w.DBGrid1, Qt::Key_Return);
                afterEnter = log();
            }
            --depth;
            return int(QDialog::Rejected);
        });
        WindowRegistry::Open(QStringLiteral("TNation_rep"), MF->session, MF);
        Forms::setHook({});
        QVERIFY(shownLog != before);  // the show wrote its row
        QCOMPARE(afterEnter, shownLog);
        QCOMPARE(opened.size(), 1);
        QVERIFY2(opened[0].startsWith("ReportPreview"), qPrintable(opened[0]));
    }

    // A search window opens with the focus in its first filter: what the
    // desk types first goes there.
    void searchTakesTheFirstTyping_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("filter");
        QTest::newRow("by room") << "TTenant_Rep"
                                 << "e1";
        QTest::newRow("by passport") << "TSearch_Passport"
                                     << "e1";
        QTest::newRow("by a part of the name") << "TName_Rep2"
                                               << "e1";
        QTest::newRow("temporary account") << "TTemp_Invoice"
                                           << "EE1";
    }
    void searchTakesTheFirstTyping() {
        QFETCH(QString, window);
        QFETCH(QString, filter);
        QString focus, typed;
        bool shown = false;
        openEach(window, {}, [&](QWidget& w) {
            w.show();
            QApplication::setActiveWindow(&w);
            shown = QTest::qWaitForWindowActive(&w);
            QWidget* at = QApplication::focusWidget();
            focus = at ? at->objectName() : QStringLiteral("nothing");
            QTest::keyClicks(at ? at : &w, QStringLiteral("123"));
            if (auto* box = w.findChild<QLineEdit*>(filter)) typed = box->text();
        });
        QVERIFY(shown);
        QCOMPARE(focus, filter);
        QCOMPARE(typed, QStringLiteral("123"));
    }

    // Enter walks a list window's filters from its first to the show button
    // the short way, and a show button with the focus shows it (it looks
    // otherwise than while a filter has the focus).
    void enterWalksToTheShow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("walk");  // the focus at each Enter, up to the show
        QTest::newRow("operator log") << "TTraceOp" << QStringList{"DT1", "DT2", "CB1", "b1"};
        QTest::newRow("payments list") << "TMoney_Movement" << QStringList{"DTP1", "DTP2", "b1"};
    }
    void enterWalksToTheShow() {
        QFETCH(QString, window);
        QFETCH(QStringList, walk);
        QStringList walked;
        QImage away, focused;
        openEach(window, {}, [&](QWidget& w) {
            w.show();
            QApplication::setActiveWindow(&w);
            if (!QTest::qWaitForWindowActive(&w)) return;
            auto* report = qobject_cast<ReportWindow*>(&w);
            QVERIFY(report);
            QSignalSpy shows(report->b1, &QAbstractButton::clicked);
            away = report->b1->grab().toImage();
            for (int i = 0; i < 10 && shows.isEmpty(); ++i) {
                QWidget* at = QApplication::focusWidget();
                walked << (at ? at->objectName() : QStringLiteral("nothing"));
                if (at == report->b1) focused = report->b1->grab().toImage();
                QTest::keyClick(at ? at : &w, Qt::Key_Return);
            }
        });
        QCOMPARE(walked, walk);
        QVERIFY(!away.isNull() && !focused.isNull());
        QVERIFY2(focused != away, "the show button looks the same with the focus as without it");
    }

    // ---- the folio by keys (a desk of its own: a fresh hotel from here on)

  private:
    void openFolio(FolioKeys& f) {
        f.check = OpenFolioDesk(desk);
        const QDate day = DemoDesk::kBusinessDay;
        f.other = PutInHouse(*f.check, "202", 41, 0, {"خالد"});
        PutLine(*f.check, f.other, "202", 41, 2, "10.000", "0", 5, day);
        PutLine(*f.check, f.other, "202", 41, 52, "0", "30.000", 7, day);
        f.check->ExecSQL(QString("INSERT INTO receipt (ReceiptNo, XMoney, PF, Description, "
                                 "MoneyType) VALUES (7, 30, %1, 'صك', 1)")
                             .arg(f.other));
        f.pf = PutInHouse(*f.check, "201", 40, 0, {"سالم"});
        PutLine(*f.check, f.pf, "201", 40, 1, "120.000", "0", 0, day);
        PutLine(*f.check, f.pf, "201", 40, 2, "10.000", "0", 5, day);
        PutLine(*f.check, f.pf, "201", 40, 3, "4.000", "0", 6, day);
        PutLine(*f.check, f.pf, "201", 40, 3, "9.000", "0", 8, day);
        f.check->ExecSQL(
            QString("UPDATE newdaily SET CheckedOut=2 WHERE PF=%1 AND DocNo=8").arg(f.pf));
        f.check->ExecSQL(QString("INSERT INTO invdetails (DocNo, Catagory, XDate, PF) VALUES (5, "
                                 "'المقهى', '2025-03-10', %1), (5, 'المقهى', '2025-03-10', %2)")
                             .arg(f.pf)
                             .arg(f.other));
        f.w = std::make_unique<TExitFormNew>(MF->session);
        f.w->show();
        QApplication::setActiveWindow(f.w.get());
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        f.w->FormActivate();
        f.w->edtRoomNo->setText("201");
        f.w->RoomEnter();
        QCOMPARE(f.w->DBGrid1->model()->rowCount(), 3);  // the cancelled line is not shown
    }

  private slots:
    // "حذف خدمة" from the lines' menu opened by Shift+F10 on the line: the
    // line is cancelled, its detail row goes, the deletion is logged, and
    // nothing of room 202 moves.
    void folioLineDeletedFromItsMenuByKeys() {
        MessageRecorder msgs;
        FolioKeys f;
        openFolio(f);
        const QString sn = f.sn(2);
        const QStringList neighbour = f.neighbour();
        QStringList line = f.rows("SELECT * FROM newdaily WHERE Sn=" + sn);
        f.currentLine(f.w->DBGrid1, sn);
        QTest::keyClick(f.w->DBGrid1, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), f.w->PopupMenu1);
        for (int i = 0; i < 12 && (!f.w->PopupMenu1->activeAction() ||
                                   f.w->PopupMenu1->activeAction()->objectName() != "N7");
             ++i)
            QTest::keyClick(f.w->PopupMenu1, Qt::Key_Down);
        QCOMPARE(f.w->PopupMenu1->activeAction()->objectName(), QString("N7"));
        QTest::keyClick(f.w->PopupMenu1, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        line[0].replace(QRegularExpression("\\|0\\|(\\d+)\\|10\\.000\\|"), "|2|\\1|10.000|");
        QCOMPARE(f.rows("SELECT * FROM newdaily WHERE Sn=" + sn), line);
        QCOMPARE(f.rows(QString("SELECT * FROM invdetails WHERE PF=%1").arg(f.pf)), QStringList());
        QCOMPARE(f.rows("SELECT Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF FROM "
                        "traceop WHERE Operation='حذف'"),
                 QStringList{MF->session.operatorName +
                             "|10/03/2025|11:00:00|حذف|المقهى رقم 5 بقيمة "
                             "10.000|" +
                             MF->session.workstation + "|201|0"});
        QCOMPARE(f.neighbour(), neighbour);
        QCOMPARE(f.w->DBGrid1->model()->rowCount(), 2);
    }

    // The split by keys: Space on the check box opens it, Enter and Space on
    // a line move it into the split, Enter on a split line moves it back.
    void invoiceSplitByKeys() {
        MessageRecorder msgs;
        FolioKeys f;
        openFolio(f);
        const QStringList neighbour = f.neighbour();
        const QString coffee = f.sn(2), restaurant = f.sn(3);
        f.w->CheckBox1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.w->CheckBox1, Qt::Key_Space);
        QVERIFY(f.w->SplitPanel->isVisible());
        f.currentLine(f.w->DBGrid1, coffee);
        QTest::keyClick(f.w->DBGrid1, Qt::Key_Return);
        f.currentLine(f.w->DBGrid1, restaurant);
        QTest::keyClick(f.w->DBGrid1, Qt::Key_Space);
        const QString split =
            "SELECT sn, AccNo, Docno, xdate, Credit, debit FROM mastertemppc1 "
            "ORDER BY sn";
        QCOMPARE(f.rows(split), (QStringList{coffee + "|2|5|10/03/2025|0.000|10.000",
                                             restaurant + "|3|6|10/03/2025|0.000|4.000"}));
        QCOMPARE(f.rows("SELECT Sn, flg FROM temppc1 WHERE flg=1 ORDER BY Sn"),
                 (QStringList{coffee + "|1", restaurant + "|1"}));
        QCOMPARE(f.w->SplitDebit->text(), QString("14.000"));
        f.currentLine(f.w->DBGrid4, coffee);
        QTest::keyClick(f.w->DBGrid4, Qt::Key_Return);
        QCOMPARE(f.rows(split), QStringList{restaurant + "|3|6|10/03/2025|0.000|4.000"});
        QCOMPARE(msgs.texts(), QStringList());
        QCOMPARE(f.neighbour(), neighbour);
    }

    // The balance takes no focus: F6 is its click (here a receipt of the
    // balance due), F7 its menu, whose last line defers the balance.
    void folioBalanceByItsKeys() {
        MessageRecorder msgs;
        FolioKeys f;
        openFolio(f);
        QStringList opened;
        Forms::setHook([&](QDialog& d) {
            auto* due = d.findChild<QLineEdit*>(QStringLiteral("EE4"));
            opened << QString::fromLatin1(d.metaObject()->className()) + " " +
                          (due ? due->text() : QString());
            return int(QDialog::Rejected);
        });
        QTest::keyClick(f.w->DBGrid1, Qt::Key_F6);
        Forms::setHook({});
        QCOMPARE(opened, QStringList{"TRecepitForm 134.000"});
        QTest::keyClick(f.w->DBGrid1, Qt::Key_F7);
        QTRY_COMPARE(QApplication::activePopupWidget(), f.w->BalanceMenu);
        QTest::keyClick(f.w->BalanceMenu, Qt::Key_Up);
        QCOMPARE(f.w->BalanceMenu->activeAction()->objectName(), QString("Defer"));
        QTest::keyClick(f.w->BalanceMenu, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(f.w->L7->text(), QString("0.000"));
    }
};

PMS_TEST_MAIN(WindowKeysTest)
#include "window_keys_test.moc"
