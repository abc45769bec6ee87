#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QtTest>

#include "Seams.h"
#include "TestApp.h"
#include "platform/Forms.h"
#include "platform/Messages.h"

namespace {

// The sign-in window's look: white labels on a dark background.
class DarkWindow : public QWidget {
  public:
    DarkWindow() {
        setStyleSheet("DarkWindow { background: #1f3b57; } QLabel, QPushButton { color: white; }");
        new QLabel("كلمة المرور", this);
    }
};

class PlainWindow : public QDialog {
  public:
    explicit PlainWindow(QWidget* owner) : QDialog(owner) {
        label = new QLabel("رقم الغرفة", this);
    }
    QLabel* label;
};
PlainWindow* plainWindow = nullptr;

// How far the text colour of `w` stands from the background of its window,
// in grey levels (0 unreadable .. 255 black on white).
int contrast(QWidget* w) {
    w->ensurePolished();
    w->window()->ensurePolished();
    const QColor text = w->palette().color(w->foregroundRole());
    const QColor back = w->window()->palette().color(QPalette::Window);
    return qAbs(qGray(text.rgb()) - qGray(back.rgb()));
}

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

  private slots:
    void buttonsReadArabic_data() {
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
        int seen = -1;
        forms.handler = [&](QDialog& w) {
            w.show();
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
