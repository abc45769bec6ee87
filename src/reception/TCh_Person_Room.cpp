/*
 * Lets the operator list the guests of one room, pick one by double-click and send that guest to
 * another room. B2Click takes the guest from GuestID but reads both room numbers from the fields
 * at that moment. A move has to pass CheckGuestMove and then MoveGuest, and only the result Moved
 * leads on to the log row and a fresh list.
 */
#include "reception/TCh_Person_Room.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"
#include "reception/RoomMoves.h"

TCh_Person_Room* Ch_Person_Room = nullptr;

TCh_Person_Room::TCh_Person_Room(Session& session, QWidget* owner)
    : RoomGuestsWindow(session, owner, "Ch_Person_Room", QStringLiteral("نقل نزيل")) {
    Edit1 = Kit::NewEdit(this, "Edit1", 10);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 220);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 100);
    B2 = Kit::NewButton(this, "B2", QStringLiteral("نقل نزيل"));

    auto* from = new QHBoxLayout;
    from->addWidget(E1);
    from->addWidget(B1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("من الغرفة"), from);
    form->addRow(DB1);
    form->addRow(QStringLiteral("اسم النزيل"), E2);
    form->addRow(QStringLiteral("الى الغرفة "), Edit1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B2);
    buttons->addWidget(sBitBtn3);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    Kit::SetFocusOrder({E1, B1, DB1, E2, Edit1, B2, sBitBtn3});
    for (QWidget* w :
         {static_cast<QWidget*>(E1), static_cast<QWidget*>(E2), static_cast<QWidget*>(Edit1)}) {
        w->setProperty("ownEnter", true);
        w->installEventFilter(this);
    }

    // The name in E2 belongs to the room it was picked from, so a change of the room number
    // empties it.
    connect(E1, &QLineEdit::textChanged, E2, &QLineEdit::clear);
    connect(Edit1, &QLineEdit::editingFinished, this, &TCh_Person_Room::Edit1Exit);
    connect(B1, &QPushButton::clicked, this, &TCh_Person_Room::B1Click);
    connect(B2, &QPushButton::clicked, this, &TCh_Person_Room::B2Click);
    connect(sBitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

// Enter in E1 lists the room at once; in E2 or Edit1 it goes on to B2. The key is consumed, so
// QDialog does not also press its default button, and the line edit never sees it, which is why
// Edit1Exit is called here.
bool TCh_Person_Room::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == E1) {
                E1Exit();
                B1Click();
            } else {
                if (watched == Edit1) Edit1Exit();
                B2->setFocus();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCh_Person_Room::Edit1Exit() {
    if (Edit1->text().isEmpty()) return;
    Edit1->setText(Edit1->text().toUpper());
    RmNo2 = Edit1->text();
}

void TCh_Person_Room::B1Click() {
    listGuests(QStringLiteral("select * from tenantd where RoomNo= :X1 order by ID"), E1->text());
}

void TCh_Person_Room::DB1DblClick(int row) {
    if (!isGuestRow(row)) return;
    // A count of 1 stops before the base handler, so the click chooses nobody; with 2 or more the
    // guest is taken and the destination comes next.
    if (GuestCount == 1) {
        Messages::Error(QStringLiteral("لا يمكن نقل نزيل واحد بالغرفة من هذا النموذج"));
        return;
    }
    RoomGuestsWindow::DB1DblClick(row);
    Edit1->setFocus();
}

void TCh_Person_Room::B2Click() {
    db::Connection& c = session_.db();
    const QString from = E1->text();
    // Upper-cased again, so "12a" becomes "12A" even if Edit1Exit has not run.
    const QString to = Edit1->text().toUpper();
    const StayRefusal refusal = CheckGuestMove(c, GuestID, from, to);
    if (refusal.refused()) {
        Messages::Box(refusal.message, refusal.icon);
        if (refusal.focus == QLatin1String("Edit1")) Edit1->setFocus();
        if (refusal.focus == QLatin1String("E1")) E1->setFocus();
        return;
    }
    // The move reports its own outcome after the check above. Every case but Moved returns, so
    // none of them reaches the success message or the log.
    switch (MoveGuest(session_, GuestID, from, to)) {
        case GuestMoveResult::Busy:
            Messages::Warning(QStringLiteral("لا يمكن نقل أكثر من نزيل في نفس الوقت"));
            return;
        case GuestMoveResult::NoGuest:
            return;
        case GuestMoveResult::Vacant:
            Messages::Error(QStringLiteral("هذا الغرفة  شاغرة"));
            Edit1->setFocus();
            return;
        case GuestMoveResult::OtherParty:
            Messages::Error(kOtherPartyRoom);
            return;
        case GuestMoveResult::NightAudit:
            Messages::Error(kNightAudit);
            return;
        case GuestMoveResult::Moved:
            break;
    }
    Messages::Box(QStringLiteral("تمت عملية النقل بنجاح"), MsgIcon::Confirmation);
    // The text names the destination and the room argument is the source: for 101 to 205, the text
    // ends in 205 and the room passed is 101.
    Register_Operation(session_, QStringLiteral("نقل نزيل "), QStringLiteral("الى غرفة رقم") + to,
                       from, 0);
    // E1 keeps its number, so the source room is listed again and another of its guests can be
    // picked.
    B1Click();
    Edit1->clear();
    E2->clear();
    E1->setFocus();
}
