/*
 * Copies the working database to dump files, or runs a dump back into it. The backup button hands
 * the database, the hotel's name and the chosen folder to BackupFiles, which reports through
 * callbacks that move the bar and lock the button. The restore is reached from the context menu or
 * its shortcut, passes a level check and a warning, and ends the program once it has succeeded.
 * Escape, Alt+F4 and window close requests do not close the dialog; its close button does.
 */
#include "core/TBackups.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/BackupFiles.h"
#include "core/Program.h"
#include "kit/Controls.h"
#include "kit/Session.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/SqlDump.h"
#include "platform/SystemDialogs.h"

TBackups* Backups = nullptr;

TBackups::TBackups(Session& session, QWidget* owner) : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("Backups"));
    setWindowTitle(QStringLiteral("نسخ اختياطي للبيانات"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    edt2 = Kit::NewEdit(this, "edt2");
    edt2Browse = Kit::NewButton(this, "edt2Browse", QStringLiteral("..."));
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setRange(0, 100);
    pb1->setValue(0);
    btn1 = Kit::NewButton(this, "btn1", QStringLiteral("نسخ احتياطي"));
    btn3 = Kit::NewButton(this, "btn3", QStringLiteral("اغلاق"));

    auto* folder = new QHBoxLayout;
    folder->addWidget(new QLabel(QStringLiteral("المسار"), this));
    folder->addWidget(edt2, 1);
    folder->addWidget(edt2Browse);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn1);
    buttons->addWidget(btn3);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(folder);
    lay->addWidget(pb1);
    lay->addLayout(buttons);

    // With this policy Qt builds the right-click menu from the actions added to the dialog; adding
    // them also puts their shortcuts in force there.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    B1 = new QAction(QStringLiteral("Backup"), this);
    B1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+B")));
    R1 = new QAction(QStringLiteral("Restore"), this);
    R1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+R")));
    addAction(B1);
    addAction(R1);
    connect(R1, &QAction::triggered, this, &TBackups::R1Click);

    connect(edt2Browse, &QPushButton::clicked, this, &TBackups::browseFolder);
    connect(btn1, &QPushButton::clicked, this, &TBackups::btn1Click);
    // done() closes the dialog directly: reject() is overridden to do nothing, so calling it here
    // would leave the window open.
    connect(btn3, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TBackups::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TBackups::closeEvent(QCloseEvent* event) {
    // An ignored close event keeps the window open.
    event->ignore();
}

void TBackups::keyPressEvent(QKeyEvent* event) {
    // Alt+F4 is dropped here. Other keys go on to QDialog, where Escape ends in the empty
    // reject().
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) return;
    QDialog::keyPressEvent(event);
}

void TBackups::FormShow() {
    // Runs at each show, so a folder chosen earlier gives way to the default one.
    edt2->setText(BackupFiles::DriveFolder(QStringLiteral("PMSBackup")));
}

void TBackups::btn1Click() {
    BackupFiles::Feedback feedback;
    feedback.progress = [this](int percent) { pb1->setValue(percent); };
    // Disabled while the backup reports itself busy, so that a second click cannot start another
    // one over it.
    feedback.busy = [this](bool busy) { btn1->setEnabled(!busy); };
    BackupFiles::RunBackup(session_.db(), session_.printing.hotelEName, edt2->text(), feedback);
    Messages::Box(QStringLiteral("تمت العملية بنجاح"), MsgIcon::Confirmation);
}

void TBackups::browseFolder() {
    const QString folder =
        SystemDialogs::Folder(this, QStringLiteral("Select Directory"), edt2->text());
    // An empty result leaves the folder as it was.
    if (!folder.isEmpty()) edt2->setText(folder);
}

namespace {

// The restore's file dialog names the database the script goes into.
QString RestoreFileTitle(const QString& database) {
    return QStringLiteral(
               "اختر ملف النسخة الاحتياطية، ستتم الاستعادة في قاعدة البيانات الحالية: %1")
        .arg(database);
}

}  // namespace

void TBackups::R1Click() {
    // A level of 3 or lower gets no reaction at all; 4 is the lowest that may restore.
    if (session_.operatorLevel < 4) return;
    if (!Messages::AskWarning(QStringLiteral(
            "في حالة الاستعادة ستفقد كل البيانات السابقة ولن تستطيع استعادتها , هل ترغب في "
            "الاستمرار")))
        return;
    // A backup holds no database name: it goes back into the database this
    // workstation works on, and the dialog says which.
    const QString file = SystemDialogs::OpenFile(this, RestoreFileTitle(session_.db().Database));
    if (file.isEmpty()) return;
    // What follows runs only when the restore reports success; otherwise the dialog stays open and
    // the program goes on.
    if (!SqlDump::Restore(session_.db(), file)) return;
    // The whole database as it was, perhaps before an upgrade, which this
    // version cannot work on: the program ends.
    Messages::Box(QStringLiteral("استُعيدت قاعدة البيانات «%1» كلها كما كانت عند أخذ النسخة "
                                 "الاحتياطية. يُغلق البرنامج الآن؛ إن كانت النسخة مأخوذة قبل "
                                 "تحديث قاعدة البيانات فلا يعمل عليها إلا الإصدار السابق من "
                                 "البرنامج، أو هذا الإصدار بعد تحديثها من جديد "
                                 "(quorvintale --upgrade).")
                      .arg(session_.db().Database),
                  MsgIcon::Information);
    Program::Terminate();
}
