/*
 * Runs the closing backup from a single button and then ends the program. The button passes the
 * connection, hotel name, workstation and database names to BackupFiles, whose callbacks drive the
 * progress bar and keep the button disabled during the work. Other ways of closing the window are
 * turned away, so the program is not left here without the backup step.
 */
#include "core/TCloseZKW.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/BackupFiles.h"
#include "core/Program.h"
#include "kit/Controls.h"
#include "kit/Session.h"

TCloseZKW* CloseZKW = nullptr;

TCloseZKW::TCloseZKW(Session& session, QWidget* owner) : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("CloseZKW"));
    setWindowTitle(QStringLiteral("نسخ احتياطي"));
    setLayoutDirection(Qt::RightToLeft);
    // No title-bar buttons, above every window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setRange(0, 100);
    pb1->setValue(0);
    btn1 = Kit::NewButton(this, "btn1", QStringLiteral("اغلاق "));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(pb1);
    lay->addWidget(btn1);
    connect(btn1, &QPushButton::clicked, this, &TCloseZKW::btn1Click);
}

void TCloseZKW::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open.
    event->ignore();
}

void TCloseZKW::keyPressEvent(QKeyEvent* event) {
    // Alt+F4 stops here; Escape reaches QDialog, whose call to reject() does nothing in this
    // class.
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) return;
    QDialog::keyPressEvent(event);
}

void TCloseZKW::btn1Click() {
    BackupFiles::Feedback feedback;
    feedback.progress = [this](int percent) { pb1->setValue(percent); };
    feedback.busy = [this](bool busy) { btn1->setEnabled(!busy); };
    // A failing dump leaves the program running; its error reaches the
    // standard error box.
    BackupFiles::RunCloseBackup(session_.db(), session_.printing.hotelEName, session_.workstation,
                                session_.databaseUser, session_.databaseName, feedback);
    Program::Terminate();
    // Closes the dialog through done(), since reject() is empty.
    done(QDialog::Accepted);
}
