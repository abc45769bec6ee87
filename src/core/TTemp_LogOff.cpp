/*
 * Locks the screen until the right password is entered or the program is ended. Esc and window
 * closing are disabled, so the two buttons' handlers are the ways out, each ending with done().
 * Signing in rewrites the shared session first and then has the desk show it. Key presses in the
 * name and password boxes pass through eventFilter, which can start the sign-in too.
 */
#include "core/TTemp_LogOff.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include "core/Functions.h"
#include "core/MainDesk.h"
#include "core/Program.h"
#include "core/Secrets.h"
#include "core/SignInBoxes.h"
#include "kit/Session.h"
#include "platform/Messages.h"

TTemp_LogOff* Temp_LogOff = nullptr;

// Without a frame there is no title bar and so no close button.
TTemp_LogOff::TTemp_LogOff(Session& session, MainDesk& desk, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), session_(session), desk_(desk) {
    setObjectName(QStringLiteral("Temp_LogOff"));
    setLayoutDirection(Qt::RightToLeft);
    setProperty("ownEnter", true);
    // The selector names this class, so the border is not drawn around the child widgets as well.
    setStyleSheet(QStringLiteral("TTemp_LogOff { border: 2px solid #1f3b57; }"));
    CB1 = new QComboBox(this);
    CB1->setObjectName(QStringLiteral("CB1"));
    Edit2 = NewPasswordBox(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("دخول"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("خروج"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(30, 24, 30, 24);
    grid->addWidget(new QLabel(QStringLiteral("اسم المشغل"), this), 0, 0);
    grid->addWidget(CB1, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("كلمة المرور"), this), 1, 0);
    grid->addWidget(Edit2, 1, 1, 1, 2);
    grid->addWidget(SpeedButton1, 2, 1);
    grid->addWidget(SpeedButton2, 2, 2);

    connect(SpeedButton1, &QToolButton::clicked, this, &TTemp_LogOff::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TTemp_LogOff::SpeedButton2Click);
    // Keys go to the focused child and not to the dialog, so both boxes need the filter.
    CB1->installEventFilter(this);
    Edit2->installEventFilter(this);
}

bool TTemp_LogOff::eventFilter(QObject* obj, QEvent* e) {
    // Switches the keyboard on entering the password box; the focus event itself goes on to the
    // box.
    if (obj == Edit2 && e->type() == QEvent::FocusIn) English_Keyboard();
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(obj, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Returning true consumes a key that SignInBoxKey has handled, so the box does not act on it a
    // second time.
    if (SignInBoxKey(obj, key, CB1, Edit2, [this] { SpeedButton1Click(); })) return true;
    return QDialog::eventFilter(obj, e);
}

void TTemp_LogOff::closeEvent(QCloseEvent* e) {
    // An ignored close event keeps the window open. The method done() does not pass through here,
    // so the buttons still work.
    e->ignore();
}  // Alt+F4

void TTemp_LogOff::SpeedButton1Click() {
    const QString password = Edit2->text();
    if (password.isEmpty()) return;
    if (!Secrets::IsLogOffPassword(password)) {
        Messages::Error(QStringLiteral("كلمة المرور غير صحيحة"));
        Edit2->clear();
        return;
    }
    const QString programmer = QStringLiteral("مبرمج النظام");
    // The operator's id and level stay those of the operator who signed out;
    // the open shift stays the one after the last closed shift.
    session_.operatorName = programmer;
    // If Get_ShiftNo gives "41", the session gets shift 42; text that is not a number converts to
    // 0 and gives 1.
    session_.shiftNo = Get_ShiftNo(session_.db()).toInt() + 1;
    // Called after both session fields are set, so the desk shows the new name and shift together.
    desk_.ShowSession();
    Register_Operation(session_, QStringLiteral("تشغيل المنظومة"),
                       QStringLiteral("تشغيل برنامج Quorvintale للخدمات الفندقية"),
                       QStringLiteral("0"), 0);
    done(QDialog::Accepted);
}

void TTemp_LogOff::SpeedButton2Click() {
    Program::Terminate();
    // Ends the dialog's modal loop, so the code that opened it can return.
    done(QDialog::Rejected);
}
