/*
 * Lists booking details whose start date lies in a chosen range and allocates a real room to one
 * of them. A double-click on a grid row copies that row into read-only fields, two of them hidden,
 * and those fields are the only state B4Click works from. The typed room number is checked when
 * its field is left, then B4Click packs the fields into an AllocationEntry for AllocateRoom, which
 * decides the outcome. After a save the fields are emptied and the inherited B1Click runs, so the
 * next allocation starts from a new double-click.
 */
#include "reception/TAssign_Rooms.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"
#include "reception/RoomAllocation.h"

TAssign_Rooms* Assign_Rooms = nullptr;

namespace {
// Pattern B4Click uses to read the start date back from its field: "05/03/2024" gives 5 March.
// Text in another pattern gives an invalid QDate, so the grid's date text has to match it.
const QString kShortDate = QStringLiteral("dd/MM/yyyy");
}

TAssign_Rooms::TAssign_Rooms(Session& session, QWidget* owner)
    : BookingListWindow(session, owner, "Assign_Rooms", QStringLiteral("تخصيص غرف للحجز"), true) {
    addDetailColumns();
    DBGrid1->setObjectName(QStringLiteral("dbgrd1"));

    edtBookHeaderID = Kit::NewEdit(this, "edtBookHeaderID");
    edtDetailsID = Kit::NewEdit(this, "edtDetailsID");
    edtAgencyName = Kit::NewEdit(this, "edtAgencyName");
    edtFromDate = Kit::NewEdit(this, "edtFromDate");
    edtRoomCount = Kit::NewEdit(this, "edtRoomCount");
    edtNights = Kit::NewEdit(this, "edtNights");
    edtRoomName = Kit::NewEdit(this, "edtRoomName");
    edtRtypeID = Kit::NewEdit(this, "edtRtypeID");
    // These values come from the chosen grid row, so the operator can't edit them apart from the
    // booking detail they belong to.
    for (QLineEdit* e : {edtBookHeaderID, edtDetailsID, edtAgencyName, edtFromDate, edtRoomCount,
                         edtNights, edtRoomName, edtRtypeID})
        e->setReadOnly(true);
    // The two IDs stay out of the layout and only carry the row's keys from GridDblClick to
    // B4Click.
    edtDetailsID->hide();
    edtRtypeID->hide();
    edtRoomNo = Kit::NewEdit(this, "edtRoomNo", 10);
    edtRoomNo->setProperty("ownEnter", true);
    edtRoomNo->installEventFilter(this);
    edtBookHeaderID->installEventFilter(this);
    B4 = Kit::NewButton(this, "B4", QStringLiteral("تخصيص"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("رقم الحجز"), edtBookHeaderID);
    form->addRow(QStringLiteral("الجهة"), edtAgencyName);
    form->addRow(QStringLiteral("التاريخ"), edtFromDate);
    form->addRow(QStringLiteral("عدد الغرف"), edtRoomCount);
    form->addRow(QStringLiteral("عدد الليالي"), edtNights);
    form->addRow(QStringLiteral("نوع الغرفة"), edtRoomName);
    form->addRow(QStringLiteral("الغرفة"), edtRoomNo);
    form->addRow(B4);
    body->addLayout(form);
    Kit::SetFocusOrder({DT1, DT2, B1, edtRoomNo, B4, BitBtn3, B2});
    connect(edtRoomNo, &QLineEdit::editingFinished, this, &TAssign_Rooms::edtRoomNoExit);
    connect(B4, &QPushButton::clicked, this, &TAssign_Rooms::B4Click);
}

// The text opens with "where" right after kBookingDetailsFrom, so that constant has to define the
// aliases a, b, c and d and end in white space. The conditions act as inner joins: a detail
// without a matching agency or room type is not listed. Both date limits are inclusive.
// GridDblClick reads the columns by name, so renaming one here breaks it.
QString TAssign_Rooms::listSql() const {
    return QStringLiteral(
               "SELECT b.bookingNo, a.BookHeaderID, d.RName, a.id,  a.RTypeid, a.RoomCount, "
               "a.PaxNo, a.FromDate, a.Nights, a.Notes, b.Agencyid,c.Agency , b.Name BookerName, "
               "b.phone, b.email, b.MasterAcc, b.Remarks ") +
           QLatin1String(kBookingDetailsFrom) +
           QStringLiteral(
               "where b.Agencyid=c.ID and a.RTypeid = d.RType and a.BookHeaderID = "
               "b.BookHeaderID  and   a.FromDate >= :FromDate and  a.FromDate <= :ToDate "
               "order by a.BookHeaderID  asc");
}

TAssign_Rooms::~TAssign_Rooms() {
    // The room field loses the focus while the window is taken down; its
    // leave-check must not run on a window half destroyed.
    disconnect(edtRoomNo, nullptr, this, nullptr);
}

bool TAssign_Rooms::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtRoomNo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Moving the focus makes the room field emit editingFinished, which runs
            // edtRoomNoExit. Swallowing the key keeps the line edit from emitting the signal for
            // Enter as well.
            B4->setFocus();
            return true;
        }
    }
    if (watched == edtBookHeaderID && event->type() == QEvent::MouseButtonDblClick) B1Click();
    return BookingListWindow::eventFilter(watched, event);
}

void TAssign_Rooms::GridDblClick(int row) {
    if (row < 0 || row >= Model->rowCount()) return;
    edtBookHeaderID->setText(Model->text(row, QStringLiteral("BookHeaderID")));
    edtRoomCount->setText(Model->text(row, QStringLiteral("RoomCount")));
    edtAgencyName->setText(Model->text(row, QStringLiteral("Agency")));
    edtFromDate->setText(Model->text(row, QStringLiteral("FromDate")));
    edtNights->setText(Model->text(row, QStringLiteral("Nights")));
    edtRoomName->setText(Model->text(row, QStringLiteral("RName")));
    edtDetailsID->setText(Model->text(row, QStringLiteral("id")));
    edtRtypeID->setText(Model->text(row, QStringLiteral("RTypeid")));
    edtRoomNo->setFocus();
}

void TAssign_Rooms::edtRoomNoExit() {
    // An empty room number passes, so the operator can leave the field without choosing a room.
    if (edtRoomNo->text().isEmpty() || Room_Exists(session().db(), edtRoomNo->text())) return;
    Messages::Error(QStringLiteral("لا توجد غرفة بهذا الرقم"));
    edtRoomNo->setFocus();
    edtRoomNo->selectAll();
}

void TAssign_Rooms::B4Click() {
    AllocationEntry e;
    e.bookHeaderId = edtBookHeaderID->text();
    // An empty or non-numeric ID turns into 0, which is what AllocateRoom receives when no row was
    // picked.
    e.detailId = edtDetailsID->text().toInt();
    e.roomCount = edtRoomCount->text();
    e.nights = edtNights->text();
    e.roomTypeName = edtRoomName->text();
    e.roomTypeId = edtRtypeID->text();
    e.firstNight = QDate::fromString(edtFromDate->text(), kShortDate);
    e.room = edtRoomNo->text();
    const AllocationResult r =
        AllocateRoom(session(), e, [](const QString& q) { return Messages::AskWarning(q); });
    // A message means the attempt ended here: it is shown, the widget whose object name is in
    // r.focus gets the focus, and the entries stay for correction.
    if (!r.message.isEmpty()) {
        Messages::Box(r.message, r.icon);
        if (QWidget* w = findChild<QWidget*>(r.focus)) w->setFocus();
        return;
    }
    // No message and nothing saved ends quietly, with the fields left as they are.
    if (!r.saved) return;
    Messages::Box(QStringLiteral("تم تخصيص هذه الغرفة بنجاح"), MsgIcon::Confirmation);
    for (QLineEdit* f : findChildren<QLineEdit*>()) f->clear();
    B1Click();
}
