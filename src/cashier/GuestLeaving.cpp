#include "cashier/GuestLeaving.h"

#include "core/Functions.h"
#include "core/Numbering.h"
#include "kit/Session.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/StoredDates.h"

LeavingResult Guest_Leaves(Session& s, int guestId, const QString& room) {
    db::Connection& c = s.db();
    db::Transaction tx(c);
    // The front office lock first, then the room's guests as they are now:
    // another workstation may have checked the stay out, moved it or the
    // guest, or let the guest go since the window listed the room.
    Numbering::Lock(c, Numbering::Series::Folio);
    db::Query q(&c);
    db::Prepare(q, QStringLiteral("Select ID, TenantN From tenantd Where RoomNo= :X1 FOR UPDATE"),
                {{QStringLiteral("X1"), room}});
    q.Open();
    const int guests = q.RecordCount();
    QString name;
    bool found = false;
    for (; !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("ID")).AsInteger() == guestId) {
            found = true;
            name = q.FieldByName(QStringLiteral("TenantN")).AsString();
        }
    q.Close();
    if (!found) return LeavingResult::NotFound;
    if (guests < 2) return LeavingResult::LastGuest;

    const int pf = Room_PF(c, room);
    const QDateTime now = Clock::Now();
    Register_Operation(s, QStringLiteral("ازالة نزيل"), name, room, 0);
    db::Exec(c,
             QStringLiteral(
                 "Insert into trans (TenantN, NationID, Passport, NationalID, Phone, MotherName, "
                 "EnterD, ETime, RoomNo, BP, BD, Job, Address, Single, ComeFrom, AgencyID, "
                 "Gender, GuestNotes, GuestType, Email, Goingto, AccNo, GStatus, Company, "
                 "paxCount, Invoice_No, ExitDate, ExitTime, PF, ShiftNo, OpID, InvFlag) "
                 "Select TenantN, NationID, Passport, NationalID, Phone, MotherName, %1, "
                 "ETime, RoomNo, BP, BD, Job, Address, Single, ComeFrom, AgencyID, Gender, "
                 "GuestNotes, GuestType, Email, Goingto, AccNo, GStatus, Company, paxCount, "
                 "Invoce_No, :X2, :X3, :X4, :X5, :X6, 0 From tenantd Where ID= :X1")
                 .arg(db::DateOrNull(QStringLiteral("EnterD"))),
             {{QStringLiteral("X1"), guestId},
              {QStringLiteral("X2"), now.date()},
              {QStringLiteral("X3"), now.time()},
              {QStringLiteral("X4"), pf},
              {QStringLiteral("X5"), s.shiftNo},
              {QStringLiteral("X6"), s.operatorId}});
    db::Exec(c, QStringLiteral("Delete From tenantd Where ID= :X1"),
             {{QStringLiteral("X1"), guestId}});
    // The main guest stays the main guest; a departed main guest hands over
    // to the earliest registered companion.
    db::Exec(c,
             QStringLiteral("Update tenantd Set Single= Single-1, GStatus= 1 Where RoomNo= :X1 "
                            "Order By GStatus Desc, ID Limit 1"),
             {{QStringLiteral("X1"), room}});
    tx.commit();
    return LeavingResult::Done;
}
