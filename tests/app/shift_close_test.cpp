#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../reception/DemoDesk.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/TShift_Account.h"
#include "core/Program.h"
#include "core/TMF.h"
#include "platform/Clock.h"

// The shift close as the main window runs it ("اقفال حساب وردية"): the shift
// window is opened through the program's own wiring, which hands the
// window's answer to the main window (CLOSE_ACCOUNT). A closed account ends
// the program; Back after the operator's password asks for the next
// operator's sign-in; Back before it leaves the main window as it was.
class ShiftCloseTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;

    int shifts() {
        return TestDb::rows(*desk.check, "SELECT COUNT(*) FROM shifts").value(0).toInt();
    }

  private slots:
    void init() {
        Program::ResetTerminated();
        mf = std::make_unique<TMF>();
        desk.open();
        Clock::setFixed(QDateTime(DemoDesk::kBusinessDay, QTime(18, 30)));
    }

    void cleanup() {
        mf.reset();
        Program::ResetTerminated();
        Clock::setFixed({});
    }

    void closeAccount_data() {
        QTest::addColumn<bool>("password");   // the operator types his password first
        QTest::addColumn<QString>("button");  // the button that closes the window
        QTest::addColumn<QString>("closeAccount");
        QTest::addColumn<QStringList>("opened");  // every window shown, in order
        QTest::addColumn<int>("newShifts");
        QTest::addColumn<bool>("ends");
        QTest::newRow("shift closed: the program ends")
            << true << "B2"
            << "OK" << QStringList{"TShift_Account"} << 1 << true;
        QTest::newRow("back after the password: the next operator signs in")
            << true << "B3"
            << "OK" << QStringList{"TShift_Account", "Tcheck_user"} << 0 << false;
        QTest::newRow("back before the password: nothing follows")
            << false << "B3"
            << "NO" << QStringList{"TShift_Account"} << 0 << false;
    }

    void closeAccount() {
        QFETCH(bool, password);
        QFETCH(QString, button);
        QFETCH(QString, closeAccount);
        QFETCH(QStringList, opened);
        QFETCH(int, newShifts);
        QFETCH(bool, ends);
        MessageRecorder boxes;
        FormRecorder forms;
        QString total;  // the shift's total the window showed
        forms.handler = [&](QDialog& d) {
            if (auto* w = qobject_cast<TShift_Account*>(&d)) {
                if (password) {
                    w->Edit2->setText(DemoPassword(1));
                    w->PasswordEnter();
                }
                total = w->Edit1->text();
                (button == "B2" ? w->B2 : w->B3)->click();
            }
            return d.result();
        };
        const int before = shifts();
        mf->RunCommand(QStringLiteral("MN62"));
        QCOMPARE(total, password ? QString("0.000") : QString());
        QCOMPARE(forms.opened, opened);
        QCOMPARE(mf->CLOSE_ACCOUNT, closeAccount);
        QCOMPARE(shifts() - before, newShifts);
        QCOMPARE(Program::Terminated(), ends);
        QCOMPARE(boxes.texts(), QStringList());
    }
};

PMS_TEST_MAIN(ShiftCloseTest)
#include "shift_close_test.moc"
