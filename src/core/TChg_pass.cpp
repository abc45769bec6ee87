/*
 * Replaces an operator's password from a name picked in a list and three typed entries. Each show
 * reloads the operators from staffd into two lists filled row by row, the visible names and the
 * hidden password values, whose selections move together. The change itself is made by
 * ChangePassword; this dialog turns its result into a message, cleared boxes and a place for the
 * focus, and closes only after a success or on the close button.
 */
#include "core/TChg_pass.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Operators.h"
#include "kit/Controls.h"
#include "kit/Session.h"
#include "platform/Messages.h"

TChg_pass* Chg_pass = nullptr;

TChg_pass::TChg_pass(Session& session, QWidget* owner) : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("Chg_pass"));
    setWindowTitle(QStringLiteral("تغيير كلمة المرور"));
    setLayoutDirection(Qt::RightToLeft);
    ACB1 = new QComboBox(this);
    ACB1->setObjectName(QStringLiteral("ACB1"));
    ACB2 = new QComboBox(this);
    ACB2->setObjectName(QStringLiteral("ACB2"));
    ACB2->setVisible(false);
    E1 = Kit::NewEdit(this, "E1");
    E2 = Kit::NewEdit(this, "E2");
    E3 = Kit::NewEdit(this, "E3");
    for (QLineEdit* e : {E1, E2, E3}) e->setEchoMode(QLineEdit::Password);
    // Enter in the confirmation box has an action of its own, the same as the change button's,
    // connected below.
    E3->setProperty("ownEnter", true);
    SB1 = Kit::NewButton(this, "SB1", QStringLiteral("تغيير"));
    SB2 = Kit::NewButton(this, "SB2", QStringLiteral("اغلاق"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("اســـــــم المشغــــل"), ACB1);
    fields->addRow(QStringLiteral("كلمة المرور القديمة"), E1);
    fields->addRow(QStringLiteral("كلمة المرور الجديدة"), E2);
    fields->addRow(QStringLiteral("تأكيد كلمة المرور"), E3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SB1);
    buttons->addWidget(SB2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(fields);
    lay->addWidget(ACB2);
    lay->addLayout(buttons);
    Kit::SetFocusOrder({ACB1, E1, E2, E3, SB1, SB2});

    // Keeps the hidden list on the row of the chosen name; this holds only while both lists are
    // filled in the same order.
    connect(ACB1, qOverload<int>(&QComboBox::currentIndexChanged), ACB2,
            &QComboBox::setCurrentIndex);
    connect(E3, &QLineEdit::returnPressed, this, &TChg_pass::SB1Click);
    connect(SB1, &QPushButton::clicked, this, &TChg_pass::SB1Click);
    connect(SB2, &QPushButton::clicked, this, &QDialog::reject);
}

void TChg_pass::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TChg_pass::FormActivate() {
    ACB1->clear();
    ACB2->clear();
    db::Query q(&session_.db());
    q.Close();
    db::Prepare(q, QStringLiteral("Select * From staffd"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        ACB1->addItem(q.FieldByName(QStringLiteral("Operator")).AsString());
        ACB2->addItem(q.FieldByName(session_.passwordField).AsString());
    }
    q.Close();
    // Qt selects the first item added to an empty combo box, so the selection is taken off again
    // and the user has to pick a name.
    ACB1->setCurrentIndex(-1);
    ACB2->setCurrentIndex(-1);
}

void TChg_pass::SB1Click() {
    const PasswordChange entry{ACB1->currentText(), E1->text(), E2->text(), E3->text()};
    const PasswordChangeResult r = ChangePassword(session_, entry);
    // An incomplete entry ends without a message and keeps what was typed.
    if (r.incomplete) return;
    if (r.gone) {
        Messages::Error(kOperatorGone);
        E1->clear();
        E2->clear();
        E3->clear();
        FormActivate();  // the operators as they are now
        return;
    }
    if (r.changed) {
        Messages::Box(QStringLiteral("تم تغيير كلمة المرور بنجاح"), MsgIcon::Confirmation);
        // The dialog object can be shown again, so nothing typed or listed is left in it; the next
        // show reloads the names.
        ACB1->clear();
        ACB2->clear();
        E1->clear();
        E2->clear();
        E3->clear();
        accept();
        return;
    }
    // The two tests below are independent: should both be set, both warnings appear, all three
    // boxes are emptied and the focus ends in E2. A wrong old password alone keeps the new one and
    // its confirmation.
    if (r.wrongOld) {
        Messages::Warning(QStringLiteral("كلمة المرور غير صحيحة"));
        E1->clear();
        E1->setFocus();
    }
    if (r.mismatch) {
        Messages::Warning(QStringLiteral("كلمة المرور والتأكيد غير متطابقتين"));
        E2->clear();
        E3->clear();
        E2->setFocus();
    }
}
