#include "cashier/FolioTransfer.h"

#include "cashier/CashierDb.h"
#include "cashier/DeskState.h"
#include "cashier/ReceiptSave.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "platform/Database.h"
#include "platform/Messages.h"

namespace {

// One line on `room`'s folio; its document number names the other room's
// invoice, which is how a reprint names where a transferred value came from.
void PostSide(const DeskState& desk, int code, const QString& room, const QString& invoice,
              const QString& otherRoom, Money amount, const QDate& date) {
    db::Connection& c = desk.db();
    Post_Daily_Line(desk.session, code, room, Room_PF(c, room), Room_Invoice_No(c, otherRoom),
                    ToIntOrZero(invoice), desk.confirmedOperatorId, Room_AgencyID(c, room), amount,
                    date);
}

}  // namespace

TransferResult Transfer_Balance(const DeskState& desk, const TransferRequest& r) {
    db::Connection& c = desk.db();
    TransferResult res;
    if (Night_Audit_Flag(c) == 1) {
        Messages::Error(MoneyMsg::NightAudit);
        return res;
    }
    if (r.toRoom.isEmpty() || r.toGuest.isEmpty()) {
        Messages::Error(QStringLiteral("يجب  تحديد الغرفة المنقول لها القيمة"));
        res.focus = QStringLiteral("E3");
        return res;
    }
    if (r.toRoom == r.fromRoom) {
        Messages::Error(QStringLiteral("لا يمكن نقل القيمة الى نفس الغرفة"));
        res.focus = QStringLiteral("E3");
        return res;
    }
    if (r.mony.isZero()) return res;

    QString refused;
    {
        db::Transaction tx(c);
        // The numbering lock first, as the other money saves; then both
        // stays, read again: one another workstation checked out meanwhile
        // takes no line, and the shown folio's balance moves only as shown.
        Numbering::Lock(c, Numbering::Series::Voucher);
        // The night audit and the business date read again: another
        // workstation may have started the audit or posted the day since.
        const bool audit = Night_Audit_Flag(c) == 1;
        SetDeskBusinessDate(desk.session, Last_Closed_Day(c).addDays(1));
        const QDate date = desk.businessDate();
        // The shown folio's payer as its guest rows now hold it: the balance
        // shown (its company lines) depends on it.
        int fromPayer = -1;
        auto held = [&](const QString& room, const QString& invoice) {
            const QList<RoomGuestRow> rows = Lock_Room_Guests(c, room);
            for (const RoomGuestRow& g : rows)
                if (g.invoiceNo == ToIntOrZero(invoice)) {
                    if (room == r.fromRoom) fromPayer = Stay_Payer(rows, g.pf);
                    return g.pf;
                }
            return 0;
        };
        const bool fromFirst = r.fromRoom < r.toRoom;
        const int firstPF =
            fromFirst ? held(r.fromRoom, r.fromInvoice) : held(r.toRoom, r.toInvoice);
        const int secondPF = firstPF == 0 ? 0
                             : fromFirst  ? held(r.toRoom, r.toInvoice)
                                          : held(r.fromRoom, r.fromInvoice);
        const int fromPF = fromFirst ? firstPF : secondPF;
        if (audit) {
            refused = MoneyMsg::NightAudit;
        } else if (secondPF == 0) {
            refused = QStringLiteral("هذه الغرفة غير مشغولة");
        } else {
            refused = Payer_Refusal(fromPayer, r.shown.payer);
            if (refused.isEmpty() && Read_Open_Lines(c, fromPF, fromPayer) != r.shown)
                refused = kFolioChanged;
        }
        if (refused.isEmpty()) {
            if (r.mony < Money()) {
                PostSide(desk, 55, r.toRoom, r.toInvoice, r.fromRoom, r.amount, date);
                PostSide(desk, 54, r.fromRoom, r.fromInvoice, r.toRoom, r.amount, date);
                Register_Operation(desk.session, QStringLiteral("نقل قيمة"), r.fromRoom, r.fromRoom,
                                   0);
                Register_Operation(desk.session, QStringLiteral("قيمة منقولة"), r.toRoom, r.toRoom,
                                   0);
            } else {
                PostSide(desk, 55, r.fromRoom, r.fromInvoice, r.toRoom, r.amount, date);
                PostSide(desk, 54, r.toRoom, r.toInvoice, r.fromRoom, r.amount, date);
            }
            Register_Operation(desk.session, QStringLiteral("نقل قيمة"), r.fromRoom, r.fromRoom, 0);
            Register_Operation(desk.session, QStringLiteral("منقولة الى الغرفة"), r.toRoom,
                               r.toRoom, 0);
            tx.commit();
        }
    }
    // Told once the transaction has rolled back and the lock is free.
    if (refused == kFolioChanged || refused == kTwoPayers || refused == MoneyMsg::NightAudit)
        Messages::Error(refused);
    else if (!refused.isEmpty())
        Messages::Warning(refused);
    if (!refused.isEmpty()) return res;
    Messages::Box(QStringLiteral("تمت عملية نقل القيمة"), MsgIcon::Confirmation);
    res.done = true;
    return res;
}
