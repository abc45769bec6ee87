/*
 * Shows the guests of a room and makes a chosen one its main guest. B1Click lists the room held in
 * RmNo, and BitBtn1Click passes GuestID and RmNo to MakeMainGuest. A non-empty E2 marks that a
 * guest is chosen, and emptying it afterwards prevents a second run. The close button and the
 * title bar act differently on a pending choice.
 */
#include "reception/TMainGuestChange.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "kit/GridCtrlDelete.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"
#include "reception/RoomMoves.h"

TMainGuestChange* MainGuestChange = nullptr;

TMainGuestChange::TMainGuestChange(Session& session, QWidget* owner)
    : RoomGuestsWindow(session, owner, "MainGuestChange",
                       QStringLiteral("تبديل النزيل الرئيسي بالقائمة")) {
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 240);
    GridCtrlDelete::Install(DB1, session);
    BitBtn1 = Kit::NewButton(this, "BitBtn1", QStringLiteral("نزيل رئيسي"));

    auto* room = new QHBoxLayout;
    room->addWidget(E1);
    room->addWidget(B1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("رقم الغرفة"), room);
    form->addRow(DB1);
    form->addRow(QStringLiteral("الاسم المراد تغييرة ليصيح رئيسي"), E2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(sBitBtn3);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    Kit::SetFocusOrder({E1, B1, DB1, E2, BitBtn1, sBitBtn3});
    for (QLineEdit* e : {E1, E2}) {
        e->setProperty("ownEnter", true);
        e->installEventFilter(this);
    }

    connect(B1, &QPushButton::clicked, this, &TMainGuestChange::B1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TMainGuestChange::BitBtn1Click);
    // With Query1 closed, BitBtn1Click returns at its first test, so this button leaves without
    // applying a chosen guest.
    connect(sBitBtn3, &QPushButton::clicked, this, [this] {
        Query1.Close();
        Model->refresh();
        reject();
    });
}

// Closing by the title bar applies a chosen guest first.
void TMainGuestChange::closeEvent(QCloseEvent* event) {
    // Does nothing when no list is open or E2 is empty, so an ordinary close shows no message.
    BitBtn1Click();
    QDialog::closeEvent(event);
}

bool TMainGuestChange::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Only E1 has a room to take over; Enter in E2 just moves to B1. The key is consumed,
            // so QDialog does not press its default button.
            if (watched == E1) E1Exit();
            B1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMainGuestChange::FormActivate() {
    // Drops the guest of an earlier use of the window.
    GuestID = 0;
    RoomGuestsWindow::FormActivate();
}

QString TMainGuestChange::roomOf(const QString& typed) {
    return MainGuestRoom(session_.hotelCode, typed, RmNo);
}

// Higher GStatus comes first, then the lower ID: guests 5, 7 and 9 with GStatus 0, 0 and 1 are
// listed as 9, 5, 7.
void TMainGuestChange::B1Click() {
    listGuests(QStringLiteral("Select ID, TenantN, GStatus From tenantd where RoomNo= :X1 "
                              "order By GStatus Desc, ID"),
               RmNo);
}

void TMainGuestChange::BitBtn1Click() {
    if (!Query1.Active() || E2->text().isEmpty()) return;
    const StayRefusal refusal = MakeMainGuest(session_.db(), GuestID, RmNo);
    if (refusal.refused())
        Messages::Box(refusal.message, refusal.icon);
    else
        Messages::Box(QStringLiteral("تم تغيير النزيل الرئيسي بالغرفة"), MsgIcon::Confirmation);
    // Runs after a refusal too, so the list shows the stored state either way and the guest has to
    // be picked again.
    B1Click();
    E2->clear();
    E1->setFocus();
}

// Gives the names in grid order, or an empty list when no rows are shown.
QStringList TMainGuestChange::listed() const {
    QStringList names;
    for (int r = 0; r < Model->rowCount(); ++r) names << Model->text(r, QStringLiteral("TenantN"));
    return names;
}
