/*
 * Drives a ProgressWindow through its steps and checks what it reports against the QProgressDialog
 * found on screen. One test varies the delay before the first step, the other the way the operator
 * cancels between two steps.
 */
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include "TestApp.h"
#include "platform/ProgressWindow.h"

// The progress window itself, no handler set: it shows once the work has
// taken its delay, or at the first step when told so; the operator's cancel
// (Esc, the button, closing the window) answers the next step with false.
class ProgressWindowTest : public QObject {
    Q_OBJECT

    static QProgressDialog* visible() {
        // A hidden dialog is passed over, so one that exists but is not yet shown counts as none.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible()) return d;
        return nullptr;
    }

  private slots:
    void showsAtItsFirstStepWhenTold_data() {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("shown");
        QTest::newRow("from the first step") << 0 << true;
        // The first step follows construction at once, well within the delay, so no dialog is
        // expected yet.
        QTest::newRow("after half a second") << int(ProgressWindow::kDelayMs) << false;
    }
    void showsAtItsFirstStepWhenTold() {
        QFETCH(int, delayMs);
        QFETCH(bool, shown);
        ProgressWindow window(QStringLiteral("تحديث قاعدة البيانات"), 10, delayMs);
        QVERIFY(window.Step(0));
        QCOMPARE(window.Shown(), shown);
        QCOMPARE(visible() != nullptr, shown);
    }

    void theOperatorsCancelAnswersTheNextStep_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("the cancel button") << "button";
        QTest::newRow("the window closed") << "close";
    }
    void theOperatorsCancelAnswersTheNextStep() {
        QFETCH(QString, how);
        // With a delay of 0 the first step shows the dialog, which the cancel below needs.
        ProgressWindow window(QStringLiteral("تحديث قاعدة البيانات"), 10, 0);
        QVERIFY(window.Step(0));
        QProgressDialog* dialog = visible();
        // A null dialog ends the test here, before it is dereferenced.
        QVERIFY(dialog);
        QCOMPARE(dialog->labelText(), QStringLiteral("تحديث قاعدة البيانات"));
        if (how == "Esc")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (how == "button")
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        else
            dialog->close();
        QVERIFY(!window.Step(1, QStringLiteral("الجدول trans")));
        QVERIFY(window.Cancelled());
        // The cancel lasts: a further step is refused too, without a second cancel.
        QVERIFY(!window.Step(2));
    }
};

PMS_TEST_MAIN(ProgressWindowTest)
#include "progress_window_test.moc"
