/*
 * Asks for a password and turns it into an operator id, with 0 standing for nobody.
 * Confirm_Operator owns the whole run: it creates the dialog, shows it modally, takes the id,
 * deletes the dialog and stores the id in the session. An unknown password normally keeps the
 * dialog open for another try, while cancelling sets the id back to 0.
 */
#include "core/TPasswordDlg.h"

#include <QGridLayout>
#include <QLabel>

#include "core/Functions.h"
#include "core/Secrets.h"
#include "kit/Session.h"
#include "platform/Forms.h"
#include "platform/Messages.h"

TPasswordDlg* PasswordDlg = nullptr;

TPasswordDlg::TPasswordDlg(const Session& session, QWidget* owner)
    : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(QStringLiteral("التأكد من هوية المستخدم"));
    setLayoutDirection(Qt::RightToLeft);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    BitBtn2 = new QPushButton(QStringLiteral("موافق"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("تراجع"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // An auto-default button becomes the default while it has the focus, so Enter on it would
    // cancel. Switched off, Enter keeps pressing BitBtn2.
    BitBtn1->setAutoDefault(false);
    // Enter presses the default button here, it does not move the focus.
    setProperty("ownEnter", true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("كلمة المرور"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1, 1, 2);
    grid->addWidget(BitBtn2, 1, 1);
    grid->addWidget(BitBtn1, 1, 2);

    connect(BitBtn2, &QPushButton::clicked, this, &TPasswordDlg::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TPasswordDlg::BitBtn1Click);
}

void TPasswordDlg::BitBtn2Click() {
    const QString typed = Edit1->text();
    // The master password closes the dialog; it identifies nobody, so the
    // caller refuses the operation.
    const bool closeAnyway = Secrets::IsMasterPassword(typed);
    // Overwritten on each try, so a failed one leaves 0 here.
    NewGenOpID = OperatorID_By_Password(session_, Password_Digest(typed));
    if (NewGenOpID != 0) {
        accept();
        return;
    }
    Messages::Error(QStringLiteral("Incorrect Password ! "));
    Edit1->clear();
    Edit1->setFocus();
    // The result code is Accepted while NewGenOpID is 0, so a caller has to judge by the id and
    // not by the code.
    if (closeAnyway) done(QDialog::Accepted);
}

void TPasswordDlg::BitBtn1Click() {
    NewGenOpID = 0;
    done(QDialog::Rejected);
}

// Esc arrives here and gets the same zeroed id as the button. BitBtn1Click ends with done(), since
// calling reject() there would recurse.
void TPasswordDlg::reject() {
    BitBtn1Click();
}

int Confirm_Operator(Session& session, QWidget* owner) {
    PasswordDlg = new TPasswordDlg(session, owner);
    try {
        Forms::ShowModal(*PasswordDlg);
    } catch (...) {
        delete PasswordDlg;
        PasswordDlg = nullptr;
        throw;
    }
    // Copied before the delete, as the id lives in the dialog.
    const int id = PasswordDlg->NewGenOpID;
    delete PasswordDlg;
    PasswordDlg = nullptr;
    // A cancelled run stores 0 over an earlier confirmation; an exception above leaves the earlier
    // value.
    session.confirmedOperatorId = id;
    return id;
}
