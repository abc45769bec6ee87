#include "cashier/FolioTransfer.h"

#include <algorithm>

#include "cashier/CashierDb.h"
#include "cashier/DeskState.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "core/TMF.h"
#include "platform/Database.h"
#include "platform/Messages.h"

namespace {

// One line on `room`'s folio; its document number names the other room's
// invoice, which is how a reprint names where a transferred value came from.
void PostSide(db::Connection& c, int code, const QString& room, const QString& invoice,
              const QString& otherRoom, Money amount, const QDate& date) {
    Post_Daily_Line(c, code, room, Room_PF(c, room), Room_Invoice_No(c, otherRoom),
                    ToIntOrZero(invoice), MF->NewMainOperatorID, Room_AgencyID(c, room), amount,
                    date);
}

}  // namespace

TransferResult Transfer_Balance(db::Connection& c, const TransferRequest& r) {
    TransferResult res;
    if (Night_Audit_Flag(c) == 1) {
        Messages::Error(QStringLiteral(
            "لا يمكنك اجراء هذه العملية الآن، يرجي الانتظار حتى ينتهي المراجع الليلي"));
        return res;
    }
    SetDeskBusinessDate(Last_Closed_Day(c).addDays(1));
    const QDate date = MF->session.businessDate.date();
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

    // The pair in one transaction; a stay found gone under the lock is told
    // once the transaction has rolled back, so no other desk waits on the box.
    const bool posted = [&] {
        db::Transaction tx(c);
        // The numbering lock first, as the other money saves; then both stays,
        // read again: one another workstation checked out meanwhile takes no line.
        Numbering::Lock(c, Numbering::Series::Voucher);
        auto holds = [&](const QString& room, const QString& invoice) {
            const QList<RoomGuestRow> rows = Lock_Room_Guests(c, room);
            return std::any_of(rows.begin(), rows.end(), [&](const RoomGuestRow& g) {
                return g.invoiceNo == ToIntOrZero(invoice);
            });
        };
        const bool fromFirst = r.fromRoom < r.toRoom;
        const bool firstHeld =
            fromFirst ? holds(r.fromRoom, r.fromInvoice) : holds(r.toRoom, r.toInvoice);
        const bool held = firstHeld && (fromFirst ? holds(r.toRoom, r.toInvoice)
                                                  : holds(r.fromRoom, r.fromInvoice));
        if (!held) return false;
        if (r.mony < Money()) {
            PostSide(c, 55, r.toRoom, r.toInvoice, r.fromRoom, r.amount, date);
            PostSide(c, 54, r.fromRoom, r.fromInvoice, r.toRoom, r.amount, date);
            Register_Operation(c, QStringLiteral("نقل قيمة"), r.fromRoom, r.fromRoom, 0);
            Register_Operation(c, QStringLiteral("قيمة منقولة"), r.toRoom, r.toRoom, 0);
        } else {
            PostSide(c, 55, r.fromRoom, r.fromInvoice, r.toRoom, r.amount, date);
            PostSide(c, 54, r.toRoom, r.toInvoice, r.fromRoom, r.amount, date);
        }
        Register_Operation(c, QStringLiteral("نقل قيمة"), r.fromRoom, r.fromRoom, 0);
        Register_Operation(c, QStringLiteral("منقولة الى الغرفة"), r.toRoom, r.toRoom, 0);
        tx.commit();
        return true;
    }();
    if (!posted) {
        Messages::Warning(QStringLiteral("هذه الغرفة غير مشغولة"));
        return res;
    }
    Messages::Box(QStringLiteral("تمت عملية نقل القيمة"), MsgIcon::Confirmation);
    res.done = true;
    return res;
}
