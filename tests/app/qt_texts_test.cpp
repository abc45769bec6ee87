/*
 * Checks the texts Qt itself puts into menus and dialogs against the expected Arabic, and the
 * removal of mnemonics from Arabic words. The dialogs are built but never shown; their labels and
 * buttons are found by object name and compared as whole lists, so one failure shows every text at
 * once.
 */
#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "TestApp.h"
#include "app/Application.h"

namespace {

QStringList ButtonTexts(const QDialogButtonBox* box) {
    QStringList out;
    // A missing box becomes a text in the compared list, so the test fails with a readable
    // difference and not a null pointer.
    if (!box) return {"no buttons"};
    for (const QAbstractButton* b : box->buttons()) out << b->text();
    return out;
}

}  // namespace

// Qt's own texts, in the application as Application::Prepare makes it: a
// text box's context menu, the file dialog (the previews' "حفظ PDF") and
// the print dialog speak Arabic, right to left.
class QtTextsTest : public QObject {
    Q_OBJECT
  private slots:
    void rightToLeft() { QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft); }

    // A mnemonic on an Arabic letter would shape it apart from its word.
    void mnemonics_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("inside a word") << "ا&حفظ"
                                       << "احفظ";
        QTest::newRow("at a word's start") << "&خيارات >>"
                                           << "خيارات >>";
        QTest::newRow("on a latin letter") << "&Options"
                                           << "&Options";
        QTest::newRow("an ampersand written out") << "حفظ && طباعة"
                                                  << "حفظ && طباعة";
        // The two ampersands must be read as a pair. Taken singly, the second one stands before an
        // Arabic letter and would be removed, leaving "&حفظ".
        QTest::newRow("an ampersand written out before a letter") << "&&حفظ"
                                                                  << "&&حفظ";
        // Nothing follows this ampersand, so there is no letter to judge it by, and it stays.
        QTest::newRow("last") << "حفظ&"
                              << "حفظ&";
    }
    // Runs once for each row of mnemonics_data; the QFETCH names must match its column names.
    void mnemonics() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(Application::WithoutArabicMnemonics(text), shown);
    }

    void aTextBoxMenu() {
        QLineEdit e;
        e.setText("x");
        // The caller owns the menu that createStandardContextMenu returns.
        std::unique_ptr<QMenu> menu(e.createStandardContextMenu());
        QStringList texts;
        for (const QAction* a : menu->actions()) texts << a->text();
        // The empty strings are the separators. The shortcut after each tab comes from the
        // platform's key bindings.
        QCOMPARE(texts,
                 QStringList({"تراجع\tCtrl+Z", "أعد\tCtrl+Y", "", "قصّ\tCtrl+X", "انسخ\tCtrl+C",
                              "ألصق\tCtrl+V", "احذف", "", "حدّد الكلّ\tCtrl+A"}));
    }

    // As the previews ask where to save a PDF (SystemDialogs::SaveFile).
    void theFileDialog() {
        QFileDialog d(nullptr, "حفظ التقرير بصيغة PDF");
        // A native dialog would have no Qt child widgets to find.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        QStringList labels;
        // These names belong to Qt's own dialog form. If one is not found, the list shows "no
        // lookInLabel" or the like.
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            const QLabel* l = d.findChild<QLabel*>(name);
            labels << (l ? l->text() : QString("no ") + name);
        }
        QCOMPARE(labels, QStringList({"اعثر في:", "اسم الملفّ:", "الملفّات من النّوع:"}));
        QCOMPARE(ButtonTexts(d.findChild<QDialogButtonBox*>("buttonBox")),
                 QStringList({"احفظ", "ألغِ"}));
        const QTreeView* view = d.findChild<QTreeView*>("treeView");
        // Stops the test here, before the null view is used below.
        QVERIFY(view);
        const QAbstractItemModel* files = view->model();
        QStringList columns;
        for (int c = 0; c < files->columnCount(); ++c)
            columns << files->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(columns, QStringList({"الاسم", "الحجم", "النّوع", "تاريخ التّعديل"}));
        QCOMPARE(d.layoutDirection(), Qt::RightToLeft);
    }

    void thePrintDialog() {
        QPrinter printer;
        QPrintDialog d(&printer);
        QStringList texts{d.windowTitle()};
        texts << ButtonTexts(d.findChild<QDialogButtonBox*>());
        for (const char* name : {"printAll", "printCurrentPage", "collate"}) {
            const QAbstractButton* b = d.findChild<QAbstractButton*>(name);
            texts << (b ? b->text() : QString("no ") + name);
        }
        // The print word appears twice: first as the window title, then as the accept button.
        QCOMPARE(texts, QStringList({"اطبع", "اطبع", "ألغِ", "خيارات >>", "اطبع الكلّ",
                                     "الصّفحة الحاليّة", "جمّع"}));
        QCOMPARE(d.layoutDirection(), Qt::RightToLeft);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output must be included after it.
PMS_TEST_MAIN(QtTextsTest)
#include "qt_texts_test.moc"
