/*
 * Moves a stay from one room to another in a single dialog. Leaving a room field upper-cases the
 * number and checks that the room exists; for the source room it also fetches the folio and the
 * first guest's name. B1Click then goes through the night audit test, the operator's question,
 * CheckRoomChange and ChangeStayRoom in that order, and a refusal at any step ends it. Logging and
 * clearing the fields come after a successful change.
 */
#include "reception/TChange_Room.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/Messages.h"
#include "reception/RoomMoves.h"

TChange_Room* Change_Room = nullptr;

TChange_Room::TChange_Room(Session& session, QWidget* owner) : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("Change_Room"));
    setWindowTitle(QStringLiteral("تبديل غرفة"));
    setLayoutDirection(Qt::RightToLeft);
    Edit1 = Kit::NewEdit(this, "Edit1", 10);
    Edit2 = Kit::NewEdit(this, "Edit2", 10);
    Edit3 = Kit::NewEdit(this, "Edit3");
    Edit5 = Kit::NewEdit(this, "Edit5");
    Edit6 = Kit::NewEdit(this, "Edit6", 255);
    // Both fields are filled by Edit1Exit, not by hand. Edit3 matters beyond display, as B1Click
    // passes its number to ChangeStayRoom.
    for (QLineEdit* shown : {Edit3, Edit5}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    B1 = Kit::NewButton(this, "B1", QStringLiteral("تبديل"));
    sBitBtn4 = Kit::NewButton(this, "sBitBtn4", QStringLiteral("اغلاق"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("من غرفة رقم"), Edit1);
    form->addRow(QStringLiteral("رقم النزيل"), Edit3);
    form->addRow(QStringLiteral("اسم النزيل"), Edit5);
    form->addRow(QStringLiteral("الى غرفة رقم"), Edit2);
    form->addRow(QStringLiteral("سبب التبديل"), Edit6);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B1);
    buttons->addWidget(sBitBtn4);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    Kit::SetFocusOrder({Edit1, Edit2, Edit6, B1, sBitBtn4});

    // editingFinished comes on Enter as well as on leaving the field, so the room is checked
    // either way.
    connect(Edit1, &QLineEdit::editingFinished, this, &TChange_Room::Edit1Exit);
    connect(Edit2, &QLineEdit::editingFinished, this, &TChange_Room::Edit2Exit);
    connect(B1, &QPushButton::clicked, this, &TChange_Room::B1Click);
    connect(sBitBtn4, &QPushButton::clicked, this, &QDialog::reject);
}

void TChange_Room::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TChange_Room::FormActivate() {
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit5}) e->clear();
    Edit1->setFocus();
}

void TChange_Room::Edit1Exit() {
    if (Edit1->text().isEmpty()) return;
    Edit1->setText(Edit1->text().toUpper());
    db::Connection& c = session_.db();
    if (!Room_Exists(c, Edit1->text())) {
        Messages::Error(QStringLiteral("لا توجد غرفة بهذا الرقم"));
        Edit1->setFocus();
        return;
    }
    // The folio is kept as text and turned back into a number in B1Click, so the move carries the
    // folio read when the room was entered.
    Edit3->setText(QString::number(Room_PF(c, Edit1->text())));
    Edit5->setText(First_Room_Guest(c, Edit1->text()));
}

void TChange_Room::Edit2Exit() {
    if (Edit2->text().isEmpty()) return;
    Edit2->setText(Edit2->text().toUpper());
    if (!Room_Exists(session_.db(), Edit2->text())) {
        Messages::Error(QStringLiteral("لا توجد غرفة بهذا الرقم"));
        Edit2->setFocus();
    }
}

void TChange_Room::B1Click() {
    const QString from = Edit1->text().toUpper();
    const QString to = Edit2->text().toUpper();
    // With either room number blank the click does nothing and shows no message.
    if (from.isEmpty() || to.isEmpty()) return;
    db::Connection& c = session_.db();
    // Asked ahead of the question, so the operator does not confirm a change that the night audit
    // would refuse anyway.
    StayRefusal refusal = NightAuditRefusal(session_);
    if (refusal.refused()) {
        Messages::Box(refusal.message, refusal.icon);
        return;
    }
    if (!Messages::AskWarning(QStringLiteral("هل ترغب في تغيير غرفة النزيل"))) return;
    refusal = CheckRoomChange(c, from, to);
    if (refusal.refused()) {
        Messages::Box(refusal.message, refusal.icon);
        // Any focus name other than "Edit1" leads to the destination field. Its text is selected
        // only for an error, so the next typing replaces the number.
        QLineEdit* focus = refusal.focus == QLatin1String("Edit1") ? Edit1 : Edit2;
        focus->setFocus();
        if (refusal.icon == MsgIcon::Error && focus == Edit2) Edit2->selectAll();
        return;
    }
    // The && asks the question only when the source room has a special price; otherwise the flag
    // is false without a dialog. The answer is only collected here and takes effect through
    // ChangeStayRoom.
    const bool deletePrice =
        Has_Cash_Special_Price(c, from) &&
        Messages::Confirm(QStringLiteral(
            "هذه الغرفة موجودة بقائمة الاسعار الخاصة، هل ترغب بحذفها من القائمة بعد التبديل"));
    // Another workstation may have let the room or checked out or moved the
    // stay since the checks.
    refusal = ChangeStayRoom(session_, from, to, Edit3->text().toInt(), Edit6->text(), deletePrice);
    if (refusal.refused()) {
        Messages::Box(refusal.message, refusal.icon);
        // the night audit names no field: the focus stays, as before the
        // question
        if (!refusal.focus.isEmpty())
            (refusal.focus == QLatin1String("Edit1") ? Edit1 : Edit2)->setFocus();
        return;
    }
    Messages::Box(QStringLiteral("تم نقل جميع بيانات النزيل للغرفة الجديدة"),
                  MsgIcon::Confirmation);
    // Two log rows are written, one under each room: a change from 101 to 205 is logged under 101
    // with the source text and under 205 with the destination text.
    Register_Operation(session_, QStringLiteral("تبديل غرفة"), QStringLiteral("من غرفة رقم") + from,
                       from, 0);
    Register_Operation(session_, QStringLiteral("تبديل غرفة"), QStringLiteral("الى غرفة رقم") + to,
                       to, 0);
    Event_Hook(QStringLiteral("تبديل غرفة"), QStringLiteral("من غرفة رقم ") + from,
               QStringLiteral("الى غرفة رقم  ") + to);
    // from and to are copies of the field texts, but the reason was read straight from Edit6, so
    // clearing must wait until the change is done.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit5, Edit6}) e->clear();
    Edit1->setFocus();
}
