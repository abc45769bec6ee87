/*
 * Keeps the exemptions of rooms from a party's service limit. The party and service fields cannot
 * be typed in; the operator enters the room, and leaving that field looks up the invoice and
 * guest. btnSaveClick stores the combination through Add_Exemption, and a double-click on the grid
 * deletes a row through Delete_Exemption. Both end in reload, which refills Query1; the grid and
 * the printed list share that query.
 */
#include "reception/TExcludforbSrvs.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "kit/GridCtrlDelete.h"
#include "platform/AppErrors.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"
#include "printouts/ServiceLimitLists.h"
#include "reception/ServiceLimits.h"

TExcludforbSrvs* ExcludforbSrvs = nullptr;

// Query1 is declared before session_ and so is initialised first. It takes the connection from the
// parameter because session_ is not bound yet at that point.
TExcludforbSrvs::TExcludforbSrvs(Session& session, QWidget* owner)
    : QDialog(owner), Query1(&session.db()), session_(session) {
    setObjectName(QStringLiteral("ExcludforbSrvs"));
    setWindowTitle(QStringLiteral("استثناء فاتورة من الخدمات المحظورة"));
    setLayoutDirection(Qt::RightToLeft);
    edtAgencyid = Kit::NewEdit(this, "edtAgencyid");
    edtAgencyName = Kit::NewEdit(this, "edtAgencyName");
    edtSrvsCode = Kit::NewEdit(this, "edtSrvsCode");
    edtSrvsName = Kit::NewEdit(this, "edtSrvsName");
    edtRoomNo = Kit::NewEdit(this, "edtRoomNo", 10);
    edtTenantName = Kit::NewEdit(this, "edtTenantName");
    edtRoomInvNo = Kit::NewEdit(this, "edtRoomInvNo");
    // Everything but the room number is locked. Guest and invoice come from edtRoomNoExit, so they
    // follow the room entered.
    for (QLineEdit* e :
         {edtAgencyid, edtAgencyName, edtSrvsCode, edtSrvsName, edtTenantName, edtRoomInvNo}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    btnSave = Kit::NewButton(this, "btnSave", QStringLiteral("حفظ"));
    btnPrint = Kit::NewButton(this, "btnPrint", QStringLiteral("طباعة"));
    btnClose = Kit::NewButton(this, "btnClose", QStringLiteral("اغلاق"));
    Model = new QueryModel(&Query1, this);
    Model->addColumn(QStringLiteral("ت"), QStringLiteral("sn"), 40);
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("ر. الفاتورة"), QStringLiteral("InvoiceNo"), 70);
    Model->addColumn(QStringLiteral("رقم الجهة"), QStringLiteral("Agencyid"), 60);
    Model->addColumn(QStringLiteral("اسم الجهة"), QStringLiteral("agency"), 160);
    Model->addColumn(QStringLiteral("رقم الخدمة"), QStringLiteral("ServCode"), 60);
    Model->addColumn(QStringLiteral("اسم الخدمة"), QStringLiteral("accname"), 140);
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQueryModel(Model);
    GridCtrlDelete::Install(DBGrid1, session_);

    // Puts a number and its name on one form row; the stretch of 1 gives the spare width to the
    // name.
    auto pair = [](QLineEdit* a, QLineEdit* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b, 1);
        return h;
    };
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("اسم الجهـــة"), pair(edtAgencyid, edtAgencyName));
    form->addRow(QStringLiteral("مركز الخدمة"), pair(edtSrvsCode, edtSrvsName));
    form->addRow(QStringLiteral("رقم الغرقة "), edtRoomNo);
    form->addRow(QStringLiteral("اسم النزيل"), edtTenantName);
    form->addRow(QStringLiteral("رقم الفاتورة"), edtRoomInvNo);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnSave, btnPrint, btnClose}) buttons->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    lay->addWidget(DBGrid1);
    resize(760, 460);
    Kit::SetFocusOrder({edtRoomNo, btnSave, btnPrint, btnClose});
    // A filter is used because the focus event carries the reason for leaving the field, which the
    // editingFinished signal does not.
    edtRoomNo->installEventFilter(this);
    connect(btnSave, &QPushButton::clicked, this, &TExcludforbSrvs::btnSaveClick);
    connect(btnPrint, &QPushButton::clicked, this, &TExcludforbSrvs::btnPrintClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { DBGrid1DblClick(index.row()); });
}

void TExcludforbSrvs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. Skipping it keeps the focus and the list as they were.
    if (!event->spontaneous()) FormActivate();
}

bool TExcludforbSrvs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtRoomNo && event->type() == QEvent::FocusOut) {
        // Switching to another window or opening a popup menu does not count as leaving the field,
        // so the room is not checked then; Tab or a click on another field does. The check queries
        // the database inside an event handler, and Qt does not support exceptions passing out of
        // one, hence the guarded call.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            AppErrors::Guard([this] { edtRoomNoExit(); });
    }
    return QDialog::eventFilter(watched, event);
}

// Both joins are inner, so an exemption is listed only while its party is in agency_info and its
// service in accno. The model is refreshed after Open because it shows the rows of Query1.
void TExcludforbSrvs::reload() {
    db::Prepare(Query1, QStringLiteral("Select a.sn, a.AgencyID  ,a.InvoiceNo  ,a.RoomNo  "
                                       ",a.ServCode  ,a.MaxAmount,b.agency, c.accname  from "
                                       "excludeforbsrvs a inner join agency_info b on "
                                       "a.Agencyid=b.id inner join accno c on a.ServCode=c.AccNo "
                                       "order by a.sn"));
    Query1.Open();
    Model->refresh();
}

void TExcludforbSrvs::FormActivate() {
    reload();
    edtRoomNo->setFocus();
}

bool TExcludforbSrvs::edtRoomNoExit() {
    const QString room = edtRoomNo->text();
    // A blank room is accepted, so the operator can leave the field without entering anything.
    if (room.isEmpty()) return true;
    db::Connection& c = session_.db();
    if (!Room_Exists(c, room)) {
        Messages::Error(QStringLiteral("لا توجد غرفة بهذا الرقم"));
        edtRoomNo->setFocus();
        return false;
    }
    // Invoice and guest are read together for the same room. btnSaveClick stores this invoice
    // number and needs the guest name to be filled.
    edtRoomInvNo->setText(QString::number(Room_Invoice_No(c, room)));
    edtTenantName->setText(First_Room_Guest(c, room));
    return true;
}

void TExcludforbSrvs::btnSaveClick() {
    // Without a party, a service or a guest name the click does nothing and shows no message.
    if (edtAgencyid->text().isEmpty() || edtSrvsCode->text().isEmpty() ||
        edtTenantName->text().isEmpty())
        return;
    // The result is a message text: empty means the exemption was accepted, anything else is shown
    // as the reason for refusal.
    const QString refusal =
        Add_Exemption(session_, {Limit_Number(edtAgencyid->text()), edtAgencyName->text(),
                                 Limit_Number(edtSrvsCode->text()), edtSrvsName->text(),
                                 Limit_Number(edtRoomInvNo->text()), edtRoomNo->text()});
    if (!refusal.isEmpty()) {
        Messages::Error(refusal);
        // The room's stay as it is now.
        edtTenantName->clear();
        edtRoomInvNo->clear();
        // The old guest and invoice are emptied first, so if the room is no longer found they do
        // not remain beside it. The party and service stay for another try.
        edtRoomNoExit();
        edtRoomNo->setFocus();
        return;
    }
    Messages::Box(QStringLiteral("تم استثناء هذه الغرفة من القيمة المحددة لهذه الجهة"),
                  MsgIcon::Confirmation);
    // A further exemption opens the window again from the limits window.
    for (QLineEdit* e : {edtAgencyid, edtAgencyName, edtSrvsCode, edtSrvsName, edtRoomNo,
                         edtTenantName, edtRoomInvNo})
        e->clear();
    reload();
}

// A double-click here deletes the row once the operator agrees; it does not open it for editing.
void TExcludforbSrvs::DBGrid1DblClick(int row) {
    if (row < 0 || row >= Model->rowCount()) return;
    if (!Messages::AskWarning(
            QStringLiteral("هل ترغب فعلاً في حذف هذه الغرفة من الخدمات المستثناة ")))
        return;
    // Reads a field of the clicked row from the model. Every use has to come before reload, after
    // which the same row number may stand for another exemption.
    auto text = [this, row](const char* f) { return Model->text(row, QString::fromLatin1(f)); };
    // The party, service, room and invoice of the deleted row stay in the fields. The guest name
    // is not set here; it comes from edtRoomNoExit when the room field is left.
    edtAgencyid->setText(text("AgencyID"));
    edtAgencyName->setText(text("agency"));
    edtSrvsCode->setText(text("ServCode"));
    edtSrvsName->setText(text("accname"));
    edtRoomInvNo->setText(text("InvoiceNo"));
    edtRoomNo->setText(text("RoomNo"));
    // The row to delete is given by its sn, not by its place in the grid: the first row may well
    // have sn 7. The other values go along as the details of the exemption.
    Delete_Exemption(session_, text("sn").toInt(),
                     {text("AgencyID").toInt(), text("agency"), text("ServCode").toInt(),
                      text("accname"), text("InvoiceNo").toInt(), text("RoomNo")});
    reload();
}

void TExcludforbSrvs::btnPrintClick() {
    // Prints from the query behind the grid without reading it again, so the list shows the rows
    // as of the last reload.
    Room_Exemptions_List(session_.printing.hotelName, Clock::Now(), Query1).Preview(this);
}
