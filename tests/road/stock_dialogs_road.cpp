// Qt's own dialogs as the desk sees them, on a real display (road/
// on_display.sh: Xvfb with openbox, Qt on xcb, the desk's fonts, the
// laptop's 1366 x 768 screen): a preview's "حفظ PDF" (Ctrl+S) opens the file
// dialog in Arabic, right to left, its date column whole; Ctrl+P the print
// dialog in Arabic. With QUORVINTALE_SHOTS set, each dialog's screen is
// kept there as a picture.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "Seams.h"
#include "TestApp.h"
#include "platform/Report.h"
#include "platform/ReportPreview.h"

namespace {

void Shot(const QString& name) {
    const QString folder = qEnvironmentVariable("QUORVINTALE_SHOTS");
    if (folder.isEmpty()) return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name + ".png");
}

// What a list's column needs to draw every text of its rows in view.
struct TreeHint : QTreeView {
    static int Of(const QTreeView& view, int column) {
        return (view.*(&TreeHint::sizeHintForColumn))(column);
    }
};

// Runs `look` on the next active modal window of class `className`, then
// closes it with Escape.
class OnDialog : public QObject {
  public:
    OnDialog(const char* className, std::function<void(QWidget&)> look) {
        timer_.setInterval(100);
        connect(&timer_, &QTimer::timeout, this, [this, className, look] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !m->inherits(className) || !m->isActiveWindow()) return;
            timer_.stop();
            // the dialog laid out and painted as shown
            QTest::qWait(500);
            look(*m);
            seen = true;
            QTest::keyClick(m, Qt::Key_Escape);
        });
        timer_.start();
    }
    bool seen = false;

  private:
    QTimer timer_;
};

}  // namespace

class StockDialogsRoad : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    QString before;

  private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        // where the preview saves: a folder with a few PDFs
        before = QDir::currentPath();
        QVERIFY(folder.isValid());
        for (const char* name : {"الايرادات اليومية.pdf", "قائمة المغادرين.pdf", "night.pdf"}) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
        QDir::setCurrent(folder.path());
    }
    void cleanupTestCase() { QDir::setCurrent(before); }

    void saveAndPrintFromAPreview() {
        Report r;
        r.title = QStringLiteral("قائمة النزلاء");
        r.AddColumn(QStringLiteral("الاسم"), QStringLiteral("name"), 60);
        r.SetRows({QStringLiteral("name")}, {{QStringLiteral("سالم علي")}});
        QStringList saveTexts, printTexts;
        QString dateColumn, places, buttons;
        OnDialog save("QFileDialog", [&](QWidget& d) {
            Shot("file-dialog");
            saveTexts << (d.layoutDirection() == Qt::RightToLeft ? "right to left"
                                                                 : "left to right");
            for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                saveTexts << d.findChild<QLabel*>(name)->text();
            for (QAbstractButton* b : d.findChild<QDialogButtonBox*>("buttonBox")->buttons())
                saveTexts << b->text();
            // the date column: wide enough for its title and every date in
            // view, and all of it inside the list
            const QTreeView* files = d.findChild<QTreeView*>("treeView");
            const QHeaderView* h = files->header();
            const int needs = std::max(h->sectionSizeHint(3), TreeHint::Of(*files, 3));
            const int at = h->sectionViewportPosition(3);
            if (h->sectionSize(3) < needs || at < 0 ||
                at + h->sectionSize(3) > files->viewport()->width())
                dateColumn = QStringLiteral("%1 px wide, needs %2, at %3 of %4")
                                 .arg(h->sectionSize(3))
                                 .arg(needs)
                                 .arg(at)
                                 .arg(files->viewport()->width());
            saveTexts << QString::number(files->model()->rowCount(files->rootIndex()));
            // the places ("الحاسوب") and the buttons' texts whole
            const QListView* side = d.findChild<QListView*>("sidebar");
            if (side->viewport()->width() < side->sizeHintForColumn(0))
                places = QStringLiteral("%1 px wide, needs %2")
                             .arg(side->viewport()->width())
                             .arg(side->sizeHintForColumn(0));
            for (QAbstractButton* b : d.findChild<QDialogButtonBox*>("buttonBox")->buttons())
                if (!b->icon().isNull() ||
                    b->width() < b->fontMetrics().boundingRect(b->text()).width() + 8)
                    buttons += QStringLiteral("%1: %2 px wide, an icon %3; ")
                                   .arg(b->text())
                                   .arg(b->width())
                                   .arg(b->icon().isNull() ? "no" : "yes");
        });
        OnDialog print("QPrintDialog", [&](QWidget& d) {
            Shot("print-dialog");
            printTexts << (d.layoutDirection() == Qt::RightToLeft ? "right to left"
                                                                  : "left to right")
                       << d.windowTitle();
            for (QAbstractButton* b : d.findChild<QDialogButtonBox*>()->buttons())
                printTexts << b->text();
        });
        OnDialog preview("ReportPreview", [&](QWidget& p) {
            Shot("preview");
            QTest::keyClick(&p, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(QTest::qWaitForWindowActive(&p, 10000));
            QTest::keyClick(&p, Qt::Key_P, Qt::ControlModifier);
        });
        r.Preview(nullptr);
        QVERIFY(preview.seen);
        QVERIFY(save.seen);
        QVERIFY(print.seen);
        QCOMPARE(saveTexts, QStringList({"right to left", "اعثر في:", "اسم الملفّ:",
                                         "الملفّات من النّوع:", "احفظ", "ألغِ", "3"}));
        QCOMPARE(dateColumn, QString());
        QCOMPARE(places, QString());
        QCOMPARE(buttons, QString());
        QCOMPARE(printTexts, QStringList({"right to left", "اطبع", "اطبع", "ألغِ", "خيارات >>"}));
    }

    // Shift+F10 in a text box: its menu in Arabic, right to left.
    void aTextBoxMenu() {
        QWidget w;
        auto* e = new QLineEdit(QStringLiteral("سالم علي"), &w);
        e->setGeometry(20, 20, 300, 30);
        w.resize(340, 200);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w, 10000));
        e->setFocus();
        QStringList texts;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu*>(QApplication::activePopupWidget()),
                                     10000);
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QTest::qWait(300);
            Shot("text-box-menu");
            texts << (menu->layoutDirection() == Qt::RightToLeft ? "right to left"
                                                                 : "left to right");
            for (const QAction* a : menu->actions())
                if (!a->isSeparator()) texts << a->text();
            menu->close();
        });
        QTest::keyClick(e, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!texts.isEmpty(), 10000);
        QCOMPARE(texts,
                 QStringList({"right to left", "تراجع\tCtrl+Z", "أعد\tCtrl+Shift+Z", "قصّ\tCtrl+X",
                              "انسخ\tCtrl+C", "ألصق\tCtrl+V", "احذف", "حدّد الكلّ\tCtrl+A"}));
    }
};

PMS_TEST_MAIN(StockDialogsRoad)
#include "stock_dialogs_road.moc"
