/*
 * Deletes an operator picked by number or by name. Three lists are filled from staffd in one pass,
 * so one row index means the same operator in all of them: number, name and hidden password
 * digest. Choosing a name moves the other two by index, while leaving the number box looks the
 * operator up in the database and selects him by text. The delete button then works from the
 * selected name, rereads his level, asks for confirmation and, where the levels require it, checks
 * the password against the selected digest.
 */
#include "core/TDel_user.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Operators.h"
#include "core/Secrets.h"
#include "kit/Controls.h"
#include "kit/Session.h"
#include "platform/Messages.h"

TDel_user* Del_user = nullptr;

TDel_user::TDel_user(Session& session, QWidget* owner) : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("Del_user"));
    setWindowTitle(QStringLiteral("حذف مشغل"));
    setLayoutDirection(Qt::RightToLeft);
    CB3 = Kit::NewCombo(this, "CB3");
    CB1 = new QComboBox(this);
    CB1->setObjectName(QStringLiteral("CB1"));
    CB2 = new QComboBox(this);
    CB2->setObjectName(QStringLiteral("CB2"));
    CB2->setVisible(false);
    Edit2 = Kit::NewEdit(this, "Edit2");
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setProperty("ownEnter", true);
    SB1 = Kit::NewButton(this, "SB1", QStringLiteral("حذف"));
    SpeedButton2 = Kit::NewButton(this, "SpeedButton2", QStringLiteral("اغلاق"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("رقم المشغل"), CB3);
    fields->addRow(QStringLiteral("اسم المشغل"), CB1);
    fields->addRow(QStringLiteral("كلمة المرور"), Edit2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SB1);
    buttons->addWidget(SpeedButton2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(fields);
    lay->addWidget(CB2);
    lay->addLayout(buttons);
    Kit::SetFocusOrder({CB3, CB1, Edit2, SB1, SpeedButton2});

    CB3->installEventFilter(this);
    // Qt sends activated for a choice by the user, not for setCurrentIndex, so selections made by
    // CB3Exit or fillLists do not come back through CB1Change.
    connect(CB1, qOverload<int>(&QComboBox::activated), this, &TDel_user::CB1Change);
    // Enter in an empty password box does nothing; the delete button is the way for an operator
    // who needs no password.
    connect(Edit2, &QLineEdit::returnPressed, this, [this] {
        if (!Edit2->text().isEmpty()) SB1Click();
    });
    connect(SB1, &QPushButton::clicked, this, &TDel_user::SB1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
}

void TDel_user::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

bool TDel_user::eventFilter(QObject* watched, QEvent* event) {
    // The event is only watched, not taken: it still goes on to the box, which needs it for its
    // own focus handling.
    if (watched == CB3 && event->type() == QEvent::FocusOut) CB3Exit();
    return QDialog::eventFilter(watched, event);
}

void TDel_user::fillLists() {
    // All three lists are emptied and refilled together, as a row missing from one would shift the
    // others against it.
    CB1->clear();
    CB2->clear();
    CB3->clear();
    db::Query q(&session_.db());
    db::Prepare(q, QStringLiteral("Select * From staffd"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        CB1->addItem(q.FieldByName(QStringLiteral("Operator")).AsString());
        CB2->addItem(q.FieldByName(session_.passwordField).AsString());
        CB3->addItem(q.FieldByName(QStringLiteral("OperatorID")).AsString());
    }
    // Filling an empty combo box selects its first row, so the selections are removed to keep an
    // operator from being offered for deletion unasked.
    Kit::Unselect(CB1);
    Kit::Unselect(CB2);
    Kit::Unselect(CB3);
}

void TDel_user::FormActivate() {
    fillLists();
    CB3->setFocus();
}

void TDel_user::CB1Change(int index) {
    CB2->setCurrentIndex(index);
    CB3->setCurrentIndex(index);
}

void TDel_user::CB3Exit() {
    const QString typed = CB3->currentText().trimmed();
    if (typed.isEmpty()) {
        Kit::Unselect(CB1);
        Kit::Unselect(CB2);
        return;
    }
    bool ok = false;
    // Text that is not a whole number within the range of int, such as 12a, gets a message and no
    // query.
    const int id = typed.toInt(&ok);
    if (!ok) {
        Messages::Error(QStringLiteral("'%1' ليس رقماً صحيحاً").arg(typed));
        return;
    }
    db::Query q(&session_.db());
    q.Close();
    db::Prepare(q,
                QStringLiteral("SELECT Operator, OpLevel, ") + session_.passwordField +
                    QStringLiteral(" From staffd Where OperatorID= :X1"),
                {{QStringLiteral("X1"), id}});
    q.Open();
    const bool found = !q.Eof();
    const QString name = found ? q.FieldByName(QStringLiteral("Operator")).AsString() : QString();
    const QString digest = found ? q.FieldByName(session_.passwordField).AsString() : QString();
    q.Close();
    // findText gives -1 for a text the list does not hold, which leaves the box without a
    // selection. Two operators with equal digests are no trouble: the first match carries the same
    // text, and only the text is compared later.
    CB1->setCurrentIndex(CB1->findText(name));
    CB2->setCurrentIndex(CB2->findText(digest));
    if (!found) {
        Kit::Unselect(CB1);
        Kit::Unselect(CB2);
    }
}

void TDel_user::SB1Click() {
    const QString name = CB1->currentText();
    if (name.isEmpty()) return;
    const db::Field level =
        db::Value(session_.db(), QStringLiteral("Select Oplevel From staffd Where Operator= :X1"),
                  {{QStringLiteral("X1"), name}});
    // The level is read at the moment of deletion, not taken from the lists. It is null when the
    // name no longer has a row, and then nothing is asked or deleted.
    if (level.IsNull()) return;
    GenOpLeveltobeDeleted = int(level.AsInteger());
    if (Messages::Box(QStringLiteral("هل أنت متأكد من إجراء عملية الحذف"), MsgIcon::Error,
                      MsgButtons::YesNo) != MsgResult::Yes)
        return;
    const bool needsPassword = DeleteNeedsPassword(session_.operatorLevel, GenOpLeveltobeDeleted);
    if (needsPassword) {
        if (Edit2->text().isEmpty()) return;
        // The typed password is digested first, because the list holds digests. A mismatch empties
        // the box and deletes nothing.
        if (Password_Digest(Edit2->text()) != CB2->currentText()) {
            Messages::Error(QStringLiteral("كلمة المرور خاطئة"));
            Edit2->clear();
            Edit2->setFocus();
            return;
        }
    }
    DeleteOperator(session_.db(), name);
    Messages::Box(QStringLiteral("تم الغاء هذا المشغل بنجاح"), MsgIcon::Confirmation);
    Edit2->clear();
    // Reloaded so that the deleted operator can no longer be chosen.
    fillLists();
    if (!needsPassword) GenOpLeveltobeDeleted = 0;
}
