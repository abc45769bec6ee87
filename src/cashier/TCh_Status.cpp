/*
 * Takes one guest out of a shared room. The room number is checked, B1Click lists the room's rows
 * of tenantd, a double-click chooses a guest, and B2Click hands that guest's ID and the room to
 * Guest_Leaves and lists the room again. GuestCount and GuestID belong to the last listing and are
 * renewed with it, so a choice cannot outlive the list it was made from. The query stays open
 * between these steps because the grid's model reads from it.
 */
#include "cashier/TCh_Status.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "cashier/GuestLeaving.h"
#include "core/Functions.h"
#include "kit/Controls.h"
#include "kit/GridCtrlDelete.h"
#include "platform/AppErrors.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"

TCh_Status* Ch_Status = nullptr;

TCh_Status::TCh_Status(Session& session, QWidget* owner)
    : QDialog(owner), query_(&session.db()), session_(session) {
    setObjectName(QStringLiteral("Ch_Status"));
    setWindowTitle(QStringLiteral("مغادرة نزيل"));
    setLayoutDirection(Qt::RightToLeft);
    E1 = Kit::NewEdit(this, "E1", 10);
    E2 = Kit::NewEdit(this, "E2");
    E2->setReadOnly(true);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("عرض"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("اخراج نزيل من الغرفة"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("اغلاق"));
    Grid = new DbGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    model_ = new QueryModel(&query_, this);
    model_->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 220);
    model_->addColumn(QStringLiteral("وقت الدخول"), QStringLiteral("ETime"));
    model_->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"));
    Grid->setQueryModel(model_);
    // Nothing is listed yet; B1Click enables the grid once a listing has rows.
    Grid->setEnabled(false);
    GridCtrlDelete::Install(Grid, session_);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("رقم الغرفة"), E1);
    f->addRow(QStringLiteral("اسماء المغادرين"), E2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B1);
    buttons->addWidget(B2);
    buttons->addWidget(B3);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(Grid);
    v->addLayout(buttons);
    Kit::SetFocusOrder({E1, B1, B2, B3});
    E1->installEventFilter(this);
    connect(B1, &QPushButton::clicked, this, [this] { AppErrors::Guard([&] { B1Click(); }); });
    connect(B2, &QPushButton::clicked, this, [this] { AppErrors::Guard([&] { B2Click(); }); });
    connect(B3, &QPushButton::clicked, this, &TCh_Status::reject);
    connect(Grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { ChooseGuest(i.row()); });
}

bool TCh_Status::eventFilter(QObject* watched, QEvent* event) {
    // A popup or a switch to another window also takes the focus away; the room is checked only
    // when neither is the cause.
    if (watched == E1 && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            AppErrors::Guard([&] { E1Exit(); });
    }
    return QDialog::eventFilter(watched, event);
}

void TCh_Status::E1Exit() {
    // Uppercased before the lookup, so "12a" is looked up as "12A" and stays that way in the box
    // for B1Click and B2Click. An empty box passes, so the field can be left without a room.
    E1->setText(E1->text().toUpper());
    if (E1->text().isEmpty() || Room_Exists(session_.db(), E1->text())) return;
    Messages::Error(QStringLiteral("لا توجد غرفة بهذا الرقم"));
    E1->setFocus();
}

void TCh_Status::B1Click() {
    if (E1->text().isEmpty()) return;
    // A new listing forgets the guest chosen from the last one.
    GuestID = 0;
    E2->clear();
    query_.Close();
    db::Prepare(query_, QStringLiteral("Select * From tenantd where RoomNo= :X1 Order By ID"),
                {{QStringLiteral("X1"), E1->text()}});
    query_.Open();
    model_->refresh();
    // The number of listed rows decides whether the grid can be used, and ChooseGuest takes it
    // both as the upper limit for a row and as the sign of a room with a single guest.
    GuestCount = query_.RecordCount();
    Grid->setEnabled(GuestCount > 0);
    if (GuestCount == 0) {
        Messages::Box(QStringLiteral("لا يوجد نزلاء بهذه الغرفة"), MsgIcon::Information);
        E1->setFocus();
    }
}

void TCh_Status::ChooseGuest(int row) {
    if (GuestCount == 0 || row < 0 || row >= GuestCount) return;
    // With one guest listed E2 stays empty, so B2Click returns at its first test. With two listed,
    // rows 0 and 1 can be chosen and row 2 is already out of range.
    if (GuestCount == 1) {
        Messages::Error(QStringLiteral("لا يمكن مغادرة نزيل واحد بالغرفة من هذا النموذج"));
        return;
    }
    // ID is not a column of the grid; the model can still supply it because the query selects all
    // fields of the row.
    GuestID = model_->text(row, QStringLiteral("ID")).toInt();
    E2->setText(model_->text(row, QStringLiteral("TenantN")));
}

void TCh_Status::B2Click() {
    if (!query_.Active() || E2->text().isEmpty()) return;
    if (GuestCount == 0) {
        Messages::Error(QStringLiteral("لا يمكن ازالة آخر نزيل بالغرفة"));
        return;
    }
    // Guest_Leaves can answer LastGuest even though the list showed several guests, so that answer
    // has its own message here.
    const LeavingResult r = Guest_Leaves(session_, GuestID, E1->text());
    if (r == LeavingResult::LastGuest)
        Messages::Error(QStringLiteral("لا يمكن ازالة آخر نزيل بالغرفة"));
    if (r == LeavingResult::Done)
        Messages::Box(QStringLiteral("تم مغادرة النزيل من الغرفة"), MsgIcon::Confirmation);
    // Whatever the answer was, the choice is dropped and the room is listed again, so another
    // departure needs a new double-click.
    E2->clear();
    GuestID = 0;
    E1->setFocus();
    B1Click();
}

void TCh_Status::reject() {
    AppErrors::Guard([&] { db::Exec(session_.db(), QStringLiteral("Delete From temp")); });
    query_.Close();
    // Refreshed after the query is closed, so the grid gives up the rows it was showing.
    model_->refresh();
    QDialog::reject();
}
