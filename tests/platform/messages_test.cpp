/*
 * Puts the program's ways of stopping for the operator (message boxes, modal windows, system
 * dialogs) through their checks without anyone at the screen. Recorders count what was asked, so a
 * refused ask and an answered one differ by that count. Readability is measured from widget
 * palettes as a grey distance, over a fixture with white label text. The windows opened through
 * Forms::Open share one file-level pointer, which has to be null again after each opening.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/ServerHeld.h"
#include "platform/SystemDialogs.h"

namespace {

// The sign-in window's look: white labels on a dark background.
class DarkWindow : public QWidget {
  public:
    // The QLabel and QPushButton rule names no parent, and Qt hands a widget's style sheet down to
    // its children, dialogs it owns included. That is how white text could reach a box or window
    // opened over this one.
    DarkWindow() {
        setStyleSheet("DarkWindow { background: #1f3b57; } QLabel, QPushButton { color: white; }");
        new QLabel("كلمة المرور", this);
    }
};

// Sets no colours of its own, so whatever colour its label ends up with came from the application
// or from the owner.
class PlainWindow : public QDialog {
  public:
    explicit PlainWindow(QWidget* owner) : QDialog(owner) {
        label = new QLabel("رقم الغرفة", this);
    }
    // Public because a test's form handler reads its colours while the window is open.
    QLabel* label;
};
// Forms::Open takes this pointer; the tests expect null once it returns, so a window left behind
// by one opening shows up as a failure.
PlainWindow* plainWindow = nullptr;

// How far the text colour of `w` stands from the background of its window,
// in grey levels (0 unreadable .. 255 black on white).
int contrast(QWidget* w) {
    // Qt settles a widget's style and palette when it is polished, which may not have happened
    // yet; without these two calls the colours read could be those from before the style sheet.
    w->ensurePolished();
    w->window()->ensurePolished();
    const QColor text = w->palette().color(w->foregroundRole());
    const QColor back = w->window()->palette().color(QPalette::Window);
    // The absolute difference treats light on dark and dark on light alike.
    return qAbs(qGray(text.rgb()) - qGray(back.rgb()));
}

// Sorted, because the order of a message box's buttons depends on the platform's style.
QStringList captions(QMessageBox& box) {
    QStringList out;
    for (QAbstractButton* b : box.buttons()) out << b->text();
    out.sort();
    return out;
}

}  // namespace

// Message boxes and windows read the same whatever window they stand over,
// and their buttons speak Arabic.
class MessagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<db::Connection> desk;
    std::unique_ptr<db::Connection> other;

  private slots:
    void initTestCase() {
        const QString name = TestDb::freshDatabase();
        desk = TestDb::connect(name);
        // A second session on the same database, so that a hold can sit on a connection other than
        // desk.
        other = TestDb::connect(name);
    }

    // Nothing waits for the operator while a connection of the program holds
    // something on the server: the box, window or dialog is refused before it
    // shows or reaches the test's handler, whichever connection holds it; once
    // released, the same asks are answered.
    void nothingWaitsWhileTheServerIsHeld_data() {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("ask");
        const QStringList helds = {"transaction", "transaction with its lock", "named lock",
                                   "locked tables", "other connection's transaction"};
        const QStringList asks = {"error box", "question",    "plain message",
                                  "window",    "file dialog", "colour dialog"};
        // Five holds by six asks give 30 rows. The strings select the branches in the test below,
        // so a new entry needs a branch of the same spelling there.
        for (const QString& held : helds)
            for (const QString& ask : asks)
                QTest::newRow(qPrintable(held + ", " + ask)) << held << ask;
    }
    void nothingWaitsWhileTheServerIsHeld() {
        QFETCH(QString, held);
        QFETCH(QString, ask);
        MessageRecorder boxes;
        FormRecorder forms;
        DialogRecorder dialogs;
        // One branch matches per row, which is why exactly one ask must be counted after the
        // release.
        const auto askNow = [&] {
            if (ask == "error box") Messages::Error("هذا الغرفة  شاغرة");
            if (ask == "question") Messages::Confirm("هل تريد الحفظ؟");
            if (ask == "plain message") Messages::ShowMessage("تم الحفظ");
            if (ask == "window") Forms::Open(nullptr, plainWindow);
            if (ask == "file dialog") SystemDialogs::OpenFile(nullptr, "فتح", "*.*", ".");
            if (ask == "colour dialog") SystemDialogs::Colour(nullptr, Qt::red, "لون");
        };
        const auto asked = [&] {
            return boxes.records.size() + forms.opened.size() + dialogs.records.size();
        };
        {
            // Both objects live in this block so that its closing brace gives up the transaction
            // or lock before the second half of the test. The table lock has no owning object and
            // is released by its own statement.
            std::unique_ptr<db::Transaction> tx;
            std::unique_ptr<db::NamedLock> lock;
            if (held == "transaction") tx = std::make_unique<db::Transaction>(*desk);
            if (held == "transaction with its lock") {
                tx = std::make_unique<db::Transaction>(*desk);
                tx->holdLock("messages_test.desk", 5);
            }
            if (held == "named lock")
                lock = std::make_unique<db::NamedLock>(*desk, "messages_test.desk", 5);
            if (held == "locked tables") desk->ExecSQL("LOCK TABLES info READ");
            if (held == "other connection's transaction")
                tx = std::make_unique<db::Transaction>(*other);
            // Proves the hold is in place first; otherwise a missing refusal could not be told
            // from a missing hold.
            QVERIFY(!db::HeldOnServer().isEmpty());
            QVERIFY_THROWS_EXCEPTION(Messages::HeldError, askNow());
            QCOMPARE(asked(), 0);
            if (held == "locked tables") desk->ExecSQL("UNLOCK TABLES");
        }
        // With nothing held the description is empty, and the very same ask must now go through.
        QCOMPARE(db::HeldOnServer(), QString());
        askNow();
        QCOMPARE(asked(), 1);
        QCOMPARE(plainWindow, nullptr);
    }

    // The refusal's text, shown by the error box once the transaction has
    // ended, says the action was not done and keeps what would have shown.
    void heldRefusalNamesWhatWouldShow() {
        // Built directly, with no hold needed: the refusal is recognised from its text alone, and
        // the original message follows on a last line of its own.
        const Messages::HeldError e("هذا الغرفة  شاغرة");
        const QString text = QString::fromStdString(e.what());
        QVERIFY(Messages::IsHeldRefusal(text));
        QVERIFY(text.endsWith("\nهذا الغرفة  شاغرة"));
        QVERIFY(!Messages::IsHeldRefusal("هذا الغرفة  شاغرة"));
    }

    void buttonsReadArabic_data() {
        // Stored as int and cast back to MsgButtons in the test, so the enum needs no registration
        // as a metatype.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("ok") << int(MsgButtons::Ok) << QStringList{"موافق"};
        QTest::newRow("ok cancel") << int(MsgButtons::OkCancel) << QStringList{"إلغاء", "موافق"};
        QTest::newRow("yes no") << int(MsgButtons::YesNo) << QStringList{"لا", "نعم"};
        QTest::newRow("yes no cancel")
            << int(MsgButtons::YesNoCancel) << QStringList{"إلغاء", "لا", "نعم"};
    }
    void buttonsReadArabic() {
        QFETCH(int, buttons);
        QFETCH(QStringList, captions);
        MessageRecord m;
        m.text = "هل تريد الحفظ؟";
        m.buttons = MsgButtons(buttons);
        const auto box = Messages::makeBox(m, nullptr);
        captions.sort();
        // The leading :: is needed: the fetched local of the same name hides the function.
        QCOMPARE(::captions(*box), captions);
    }

    void boxOverADarkWindowIsReadable() {
        DarkWindow dark;
        dark.show();
        QLabel* darkLabel = dark.findChild<QLabel*>();
        QVERIFY(contrast(darkLabel) < 60);  // the fixture does what the sign-in window does
        MessageRecord m;
        m.text = "كلمة المرور غير صحيحة";
        m.icon = MsgIcon::Error;
        const auto box = Messages::makeBox(m, &dark);
        box->show();
        // The object name Qt itself gives the text label inside a QMessageBox.
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        QVERIFY(label);
        QCOMPARE(label->text(), m.text);
        QVERIFY2(contrast(label) > 120, qPrintable(QString::number(contrast(label))));
        for (QAbstractButton* b : box->buttons()) QVERIFY(contrast(b) > 120);
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    }

    void windowOverADarkWindowIsReadable() {
        DarkWindow dark;
        dark.show();
        FormRecorder forms;
        // Starts below any possible contrast, so the check after the call fails if the handler
        // never ran.
        int seen = -1;
        forms.handler = [&](QDialog& w) {
            w.show();
            // The colour has to be measured here, while the window exists; afterwards plainWindow
            // is null. The cast holds because the window opened is a PlainWindow.
            seen = contrast(static_cast<PlainWindow&>(w).label);
            return int(QDialog::Accepted);
        };
        QCOMPARE(Forms::Open(&dark, plainWindow), int(QDialog::Accepted));
        QVERIFY2(seen > 120, qPrintable(QString::number(seen)));
        QCOMPARE(plainWindow, nullptr);
    }
};

PMS_TEST_MAIN(MessagesTest)
#include "messages_test.moc"
