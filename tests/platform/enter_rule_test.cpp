// Enter in a window run as the program runs it: the window's own handling
// of a control speaks first, the application-wide rule (Enter moves to the
// next field, presses the focused button) only when nothing took it, and
// the default button is pressed only where Qt's own handling of the window
// is wanted.
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "TestApp.h"

namespace {

// A window of four controls, a default button and a list of three rows; what
// a test sets up on `first` decides who answers Enter there.
class Probe : public QDialog {
  public:
    Probe() {
        auto* l = new QVBoxLayout(this);
        first = new QLineEdit(this);
        first->setObjectName("first");
        combo = new QComboBox(this);
        combo->setObjectName("combo");
        combo->setEditable(true);
        combo->addItems({"10", "20"});
        second = new QLineEdit(this);
        second->setObjectName("second");
        third = new QLineEdit(this);
        third->setObjectName("third");
        button = new QPushButton("حفظ", this);
        button->setObjectName("button");
        button->setDefault(true);
        // A button as the window kit makes them: no default of its own.
        other = new QPushButton("تراجع", this);
        other->setObjectName("other");
        other->setAutoDefault(false);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(combo),
                           static_cast<QWidget*>(second), static_cast<QWidget*>(third),
                           static_cast<QWidget*>(button), static_cast<QWidget*>(other)})
            l->addWidget(w);
        list = new QTableView(this);
        list->setObjectName("list");
        auto* rows = new QStandardItemModel(3, 2, list);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) rows->setItem(r, c, new QStandardItem("x"));
        list->setModel(rows);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->addWidget(list);
        connect(list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
            log << "doubleClicked:" + QString::number(i.row());
        });
        connect(list, &QAbstractItemView::activated, this,
                [this](const QModelIndex& i) { log << "activated:" + QString::number(i.row()); });
        connect(button, &QPushButton::clicked, this, [this] { log << "button"; });
        connect(other, &QPushButton::clicked, this, [this] { log << "other"; });
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                log << "filter:" + o->objectName();
                third->setFocus();
                return true;
            }
        }
        return QDialog::eventFilter(o, e);
    }
    QLineEdit* first;
    QComboBox* combo;
    QLineEdit* second;
    QLineEdit* third;
    QPushButton* button;
    QPushButton* other;
    QTableView* list;
    QStringList log;
};

}  // namespace

class EnterRuleTest : public QObject {
    Q_OBJECT
  private slots:
    void enter_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("focus");  // where the focus ends
        QTest::addColumn<QStringList>("log");
        // A plain field: the application-wide rule moves on; no button.
        QTest::newRow("plain field") << ""
                                     << "first"
                                     << "combo" << QStringList{};
        // The window's own rule on the field wins over the application's.
        QTest::newRow("window's filter") << "filter"
                                         << "first"
                                         << "third" << QStringList{"filter:first"};
        QTest::newRow("window's filter on a combo box") << "combo filter"
                                                        << "combo"
                                                        << "third" << QStringList{"filter:combo"};
        // An editable combo box moves on like any field (its edit is part of
        // it, no next control).
        QTest::newRow("editable combo box") << ""
                                            << "combo"
                                            << "second" << QStringList{};
        // A field answering Enter itself does so once; the default button
        // does not follow.
        QTest::newRow("field answers itself") << "own"
                                              << "first"
                                              << "first" << QStringList{"returnPressed"};
        // A window answering Enter itself gets Qt's handling: the default
        // button.
        QTest::newRow("window answers itself") << "own window"
                                               << "first"
                                               << "first" << QStringList{"returnPressed", "button"};
        // A focused button is pressed, once, and not the default button;
        // in a window answering Enter itself too.
        QTest::newRow("focused button") << ""
                                        << "other"
                                        << "other" << QStringList{"other"};
        QTest::newRow("focused default button") << ""
                                                << "button"
                                                << "button" << QStringList{"button"};
        QTest::newRow("focused button, window answers itself") << "own window"
                                                               << "other"
                                                               << "other" << QStringList{"other"};
        // Enter on a list's row is a double-click on it (and, where a
        // double-click edits no cell, its activation); no button.
        QTest::newRow("list row") << "row"
                                  << "list"
                                  << "list" << QStringList{"doubleClicked:1", "activated:1"};
        QTest::newRow("list without a current row") << "no row"
                                                    << "list"
                                                    << "list" << QStringList{};
        // A list whose double-click edits its cell: Enter edits it.
        QTest::newRow("editable list row") << "row editable"
                                           << "list"
                                           << "" << QStringList{"doubleClicked:1"};
        // A window answering Enter itself gets Qt's handling in its lists too.
        QTest::newRow("list row, window answers itself")
            << "row own window"
            << "list"
            << "list" << QStringList{"activated:1", "button"};
    }

    void enter() {
        QFETCH(QString, setup);
        QFETCH(QString, start);
        QFETCH(QString, focus);
        QFETCH(QStringList, log);
        Probe w;
        if (setup == "filter") w.first->installEventFilter(&w);
        if (setup == "combo filter") w.combo->installEventFilter(&w);
        if (setup == "own") w.first->setProperty("ownEnter", true);
        if (setup.endsWith("own window")) w.setProperty("ownEnter", true);
        if (setup.startsWith("row")) w.list->setCurrentIndex(w.list->model()->index(1, 0));
        if (setup.endsWith("editable")) w.list->setEditTriggers(QAbstractItemView::DoubleClicked);
        if (setup.startsWith("own"))
            QObject::connect(w.first, &QLineEdit::returnPressed, &w,
                             [&w] { w.log << "returnPressed"; });
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* from = w.findChild<QWidget*>(start);
        from->setFocus();
        QCOMPARE(QApplication::focusWidget(), from);
        if (setup == "no row") w.list->setCurrentIndex({});  // the focus made the first current
        if (qobject_cast<QLineEdit*>(from) || qobject_cast<QComboBox*>(from))
            QTest::keyClicks(from, "33");
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(w.log, log);
        QCOMPARE(w.combo->count(), 2);
    }

    // Enter pressed in one field and then in another: the second Enter is
    // judged by its own field, whatever the first one's handling did.
    void eachEnterByItsOwnField() {
        Probe w;
        w.first->installEventFilter(&w);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.first->setFocus();
        QTest::keyClick(w.first, Qt::Key_Return);  // the filter: to "third"
        QCOMPARE(QApplication::focusWidget(), w.third);
        QTest::keyClick(w.third, Qt::Key_Return);  // the rule: on to the button
        QCOMPARE(QApplication::focusWidget(), w.button);
        QCOMPARE(w.log, QStringList{"filter:first"});
    }

    // A dialog of Qt's own keeps Qt's Enter: Enter in its field presses its
    // default button (the print dialog prints, the file dialog saves).
    void qtsOwnDialogs_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("input") << "input";
        QTest::newRow("print") << "print";
    }
    void qtsOwnDialogs() {
        QFETCH(QString, dialog);
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("printed.pdf"));
        std::unique_ptr<QDialog> d;
        if (dialog == "input") {
            auto* input = new QInputDialog;
            input->setTextValue("101");
            d.reset(input);
        } else {
            d = std::make_unique<QPrintDialog>(&printer);
        }
        d->show();
        QApplication::setActiveWindow(d.get());
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        // a field of the dialog, neither a button nor a list
        QWidget* field = nullptr;
        for (QWidget* w : d->findChildren<QWidget*>())
            if (!field && w->isVisible() && w->isEnabled() &&
                (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)))
                field = w;
        QVERIFY(field);
        field->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(!d->isVisible());
    }
};

PMS_TEST_MAIN(EnterRuleTest)
#include "enter_rule_test.moc"
