#include "reception/RoomMoves.h"

#include <algorithm>
#include <memory>

#include "core/Functions.h"
#include "core/Numbering.h"
#include "kit/Session.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/StoredDates.h"
#include "reception/RoomPayers.h"
#include "reception/TStatus.h"

namespace {

StayRefusal Refusal(const QString& message, MsgIcon icon, const QString& focus = QString()) {
    return {message, icon, focus};
}

// The guest columns the transit row keeps.
const QString kTransitColumns = QStringLiteral(
    "TenantN, NationID, Gender, Passport, NationalID, RoomNo, BD, ETime, BP, Job, Address, "
    "Single, EnterD, AgencyID, ComeFrom, PF, ShiftNo, ExitDate, Invoce_No, GuestNotes, "
    "GuestType, Email, Goingto, AccNo, Phone");

// The guest's row as the transit row takes it: its dates as the program
// writes them (`db::DateOrNull`), every other column as it is.
QString TransitValues() {
    QStringList values = kTransitColumns.split(QStringLiteral(", "));
    for (QString& v : values)
        if (v == QLatin1String("EnterD") || v == QLatin1String("ExitDate")) v = db::DateOrNull(v);
    return values.join(QStringLiteral(", "));
}

const QString kFromVacant = QStringLiteral("الغرفة المنتقل منها النزيل ليست مشغولة");
const QString kToTaken = QStringLiteral("الغرفة المنتقل اليها  النزيل ليست شاغرة");

}  // namespace

// ---------------------------------------------------------------- room change

StayRefusal NightAuditRefusal(Session& s) {
    if (NightAuditBlocks(s)) return Refusal(kNightAudit, MsgIcon::Error);
    return {};
}

StayRefusal CheckRoomChange(db::Connection& c, const QString& from, const QString& to) {
    if (Room_Vacant(c, from)) return Refusal(kFromVacant, MsgIcon::Error, QStringLiteral("Edit1"));
    if (!to.isEmpty() && !Room_Exists(c, to))
        return Refusal(QStringLiteral("لا توجد غرفة بهذا الرقم"), MsgIcon::Error,
                       QStringLiteral("Edit2"));
    if (Room_Occupied(c, to)) return Refusal(kToTaken, MsgIcon::Warning, QStringLiteral("Edit2"));
    return {};
}

StayRefusal ChangeStayRoom(Session& s, const QString& from, const QString& to, int pf,
                           const QString& reason, bool deleteSpecialPrice) {
    db::Connection& c = s.db();
    db::Transaction t(c);
    // The folio rows move: the folio numbering lock first, as every save
    // writing them takes it before any row. The checks are read again under
    // it: the night audit (another workstation may have started it), the
    // stay still in the room left, the room taken still without guests
    // (another workstation may have let it or moved the stay).
    Numbering::Lock(c, Numbering::Series::Folio);
    if (StayRefusal audit = NightAuditRefusal(s); audit.refused()) return audit;
    if (!db::Exists(c,
                    QStringLiteral("SELECT ID FROM tenantd WHERE RoomNo= :X1 AND PF= :X2 FOR "
                                   "UPDATE"),
                    {{QStringLiteral("X1"), from}, {QStringLiteral("X2"), pf}}))
        return Refusal(kFromVacant, MsgIcon::Error, QStringLiteral("Edit1"));
    if (db::Exists(c, QStringLiteral("SELECT ID FROM tenantd WHERE RoomNo= :X1 FOR UPDATE"),
                   {{QStringLiteral("X1"), to}}))
        return Refusal(kToTaken, MsgIcon::Warning, QStringLiteral("Edit2"));
    // A folio row the room taken kept from an earlier stay goes.
    db::Exec(c, QStringLiteral("DELETE FROM portfolio WHERE RoomNo= :X1"),
             {{QStringLiteral("X1"), to}});
    if (Has_Cash_Special_Price(c, from)) {
        if (deleteSpecialPrice) Delete_Cash_Special_Price(c, from);
        Register_Operation(s, QStringLiteral("سعر خاص"),
                           QStringLiteral("حذف السعر بعد تبديل الغرفة ") + from, from, 0);
    }
    db::Exec(c, QStringLiteral("Update newdaily Set Room= :X1  Where PF= :X2"),
             {{QStringLiteral("X1"), to}, {QStringLiteral("X2"), pf}});
    db::Exec(c, QStringLiteral("UPDATE tenantd SET RoomNo= :X1 WHERE RoomNo= :X2"),
             {{QStringLiteral("X1"), to}, {QStringLiteral("X2"), from}});
    Set_Room_Status(c, from, 2);
    Set_Room_Status(c, to, 1);
    // Receipts and refunds of earlier stays keep the room they were paid in.
    db::Exec(
        c, QStringLiteral("UPDATE receipt SET ROOMNO= :X1 WHERE ROOMNO= :X2 AND PF= :X3"),
        {{QStringLiteral("X1"), to}, {QStringLiteral("X2"), from}, {QStringLiteral("X3"), pf}});
    db::Exec(
        c, QStringLiteral("UPDATE paidout SET ROOMNO= :X1 WHERE ROOMNO= :X2 AND PF= :X3"),
        {{QStringLiteral("X1"), to}, {QStringLiteral("X2"), from}, {QStringLiteral("X3"), pf}});
    db::Exec(c, QStringLiteral("UPDATE roombalance SET RoomNo= :X1 WHERE RoomNo= :X2"),
             {{QStringLiteral("X1"), to}, {QStringLiteral("X2"), from}});
    db::Exec(c, QStringLiteral("UPDATE portfolio SET RoomNo= :X1 WHERE RoomNo= :X2"),
             {{QStringLiteral("X1"), to}, {QStringLiteral("X2"), from}});
    db::Exec(c,
             QStringLiteral("insert into changes (XDate,XTime,OperatorID,FromRoom,ToRoom,Reason)"
                            "values(:X1, :X2, :X3, :X4, :X5,:X6)"),
             {{QStringLiteral("X1"), Clock::Today()},
              {QStringLiteral("X2"), Clock::TimeNow()},
              {QStringLiteral("X3"), s.operatorId},
              {QStringLiteral("X4"), from},
              {QStringLiteral("X5"), to},
              {QStringLiteral("X6"), reason}});
    t.commit();
    return {};
}

// ---------------------------------------------------------------- guest move

bool ROOM_IS_FULL(db::Connection& c, const QString& room) {
    return db::Value(c, QStringLiteral("SELECT count(*) FROM tenantd WHERE ROOMNO= :X1"),
                     {{QStringLiteral("X1"), room}})
               .AsInteger() >= 11;
}

StayRefusal CheckGuestMove(db::Connection& c, int guestId, const QString& from, const QString& to) {
    if (to.isEmpty())
        return Refusal(QStringLiteral("يجب تحديد الغرفة المراد الانتقال اليها"),
                       MsgIcon::Information, QStringLiteral("Edit1"));
    if (ROOM_IS_FULL(c, to))
        return Refusal(QStringLiteral("لايوجد مكان شاغر في هذه الغرفة"), MsgIcon::Information);
    if (Room_Vacant(c, to))
        return Refusal(QStringLiteral("هذا الغرفة  شاغرة"), MsgIcon::Error,
                       QStringLiteral("Edit1"));
    if (from == to)
        return Refusal(QStringLiteral("الغرفة المنتقل منها هي نفس الغرفة المنتقل اليها"),
                       MsgIcon::Information, QStringLiteral("E1"));
    const qint64 guestParty =
        db::Value(c, QStringLiteral("SELECT  AgencyID FROM tenantd WHERE ID= :x2"),
                  {{QStringLiteral("x2"), guestId}})
            .AsInteger();
    const qint64 targetParty =
        db::Value(c, QStringLiteral("SELECT  AgencyID FROM tenantd WHERE RoomNo= :x2 ORDER BY ID"),
                  {{QStringLiteral("x2"), to}})
            .AsInteger();
    if (guestParty != targetParty) return Refusal(kOtherPartyRoom, MsgIcon::Error);
    return {};
}

QString GuestMoveLockName(db::Connection& c) {
    return db::ServerLockName(c, QStringLiteral("guestmove"));
}

GuestMoveResult MoveGuest(Session& s, int guestId, const QString& from, const QString& to) {
    db::Connection& c = s.db();
    std::unique_ptr<db::NamedLock> lock;
    try {
        lock = std::make_unique<db::NamedLock>(c, GuestMoveLockName(c), 0);
    } catch (const db::Error&) {
        return GuestMoveResult::Busy;
    }
    if (db::Exists(c, QStringLiteral("Select * From temp"))) return GuestMoveResult::Busy;
    if (db::Value(c, QStringLiteral("Select count(*) From tenantd Where ID= :X1"),
                  {{QStringLiteral("X1"), guestId}})
            .AsInteger() != 1)
        return GuestMoveResult::NoGuest;

    db::Transaction t(c);
    Numbering::Lock(c, Numbering::Series::Folio);
    // The night audit first, as the room change reads it: another
    // workstation may have started it since the window checked the move.
    if (NightAuditBlocks(s)) return GuestMoveResult::NightAudit;
    // Read again under the lock, every guest row of both rooms: the guest
    // still in the room left with another guest, the room joined still let
    // (its stay's folio and invoice are the ones the guest takes) and every
    // guest of it on the moving guest's party's account, so that no stay
    // ends up on two parties' accounts.
    const QList<GuestPayer> left = Lock_Room_Payers(c, from);
    const auto guest = std::find_if(left.begin(), left.end(),
                                    [guestId](const GuestPayer& g) { return g.id == guestId; });
    if (left.size() < 2 || guest == left.end()) return GuestMoveResult::NoGuest;
    const QList<GuestPayer> joined = Lock_Room_Payers(c, to);
    if (joined.isEmpty()) return GuestMoveResult::Vacant;
    if (std::any_of(joined.begin(), joined.end(),
                    [&](const GuestPayer& g) { return g.agencyId != guest->agencyId; }))
        return GuestMoveResult::OtherParty;
    db::Exec(
        c,
        QStringLiteral("Insert into temp (%1, GStatus) Select %2, 0 From tenantd Where ID= :X1")
            .arg(kTransitColumns, TransitValues()),
        {{QStringLiteral("X1"), guestId}});
    const int pf = Room_PF(c, to);
    // A room without its folio row gets the stay's own folio back, never a
    // new number: one folio per stay. A row that holds that folio under
    // another room is left as it is.
    if (!Room_In_Portfolio(c, to) &&
        !db::Exists(c, QStringLiteral("SELECT PF FROM portfolio WHERE PF= :X1"),
                    {{QStringLiteral("X1"), pf}}))
        db::Exec(c, QStringLiteral("Insert into portfolio (PF, RoomNo) Values (:X1, :X2)"),
                 {{QStringLiteral("X1"), pf}, {QStringLiteral("X2"), to}});
    const int invoiceNo = Room_Invoice_No(c, to);
    const int persons = Guests_In_Room(c, to) + 1;
    // The columns the transit row does not keep come from the guest's own row.
    db::Exec(c,
             QStringLiteral(
                 "Insert into tenantd (TenantN, NationID, Passport, NationalID, BD, ETime, BP, "
                 "Job, Address, EnterD, Gender, ShiftNo, ComeFrom, Invoce_No, ExitDate, "
                 "GuestNotes, GuestType, Email, Goingto, AccNo, AgencyID, Phone, MotherName, "
                 "Company, Blk, OpID, RoomNo, PF, Single, GStatus) "
                 "Select t.TenantN, t.NationID, t.Passport, t.NationalID, t.BD, t.ETime, t.BP, "
                 "t.Job, t.Address, t.EnterD, t.Gender, t.ShiftNo, t.ComeFrom, :X5, "
                 "t.ExitDate, t.GuestNotes, t.GuestType, t.Email, t.Goingto, t.AccNo, "
                 "t.AgencyID, t.Phone, g.MotherName, g.Company, g.Blk, g.OpID, :X2, :X3, :X4, 0 "
                 "From temp t, tenantd g Where g.ID= :X1"),
             {{QStringLiteral("X1"), guestId},
              {QStringLiteral("X2"), to},
              {QStringLiteral("X3"), pf},
              {QStringLiteral("X4"), persons},
              {QStringLiteral("X5"), invoiceNo}});
    db::Exec(c, QStringLiteral("Delete From temp"));
    db::Exec(c, QStringLiteral("Delete From tenantd Where ID= :X1"),
             {{QStringLiteral("X1"), guestId}});
    // The stay left behind keeps one main guest, who holds its account (the
    // balances and the night audit read the stay through him): a lone guest
    // becomes it, and so does the earliest companion when the main guest
    // moved out of a room that keeps two or more.
    if (!db::Exists(c, QStringLiteral("SELECT ID FROM tenantd WHERE RoomNo= :X1 AND GStatus=1"),
                    {{QStringLiteral("X1"), from}}))
        db::Exec(
            c,
            QStringLiteral("Update tenantd Set GStatus= :X1 Where RoomNo= :X2 Order By ID Limit 1"),
            {{QStringLiteral("X1"), 1}, {QStringLiteral("X2"), from}});
    t.commit();
    return GuestMoveResult::Moved;
}

// ---------------------------------------------------------------- main guest

QString MainGuestRoom(const QString& hotel, const QString& typed, const QString& current) {
    const QString room = Room_Of_Entry(hotel, typed);
    return room.isEmpty() ? current : room;
}

StayRefusal MakeMainGuest(db::Connection& c, int guestId, const QString& room) {
    db::Transaction t(c);
    // The front office lock first, then the room's guests as they are now:
    // the stay may have left or the guest moved or left since the window
    // listed the room.
    Numbering::Lock(c, Numbering::Series::Folio);
    db::Query q(&c);
    db::Prepare(q, QStringLiteral("SELECT ID FROM tenantd WHERE RoomNo= :X1 FOR UPDATE"),
                {{QStringLiteral("X1"), room}});
    q.Open();
    if (q.Eof()) return Refusal(QStringLiteral("هذا الغرفة  شاغرة"), MsgIcon::Error);
    bool listed = false;
    for (; !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("ID")).AsInteger() == guestId) listed = true;
    q.Close();
    if (!listed)
        return Refusal(
            QStringLiteral("تغير نزلاء الغرفة من محطة أخرى بعد عرضها، يرجى اختيار النزيل من جديد"),
            MsgIcon::Error);
    db::Exec(c, QStringLiteral("Update tenantd Set GStatus= :X1 Where ID= :X2"),
             {{QStringLiteral("X1"), 1}, {QStringLiteral("X2"), guestId}});
    db::Exec(
        c, QStringLiteral("Update tenantd Set GStatus= :X1 Where RoomNo= :X3 and ID<> :X2"),
        {{QStringLiteral("X1"), 0}, {QStringLiteral("X2"), guestId}, {QStringLiteral("X3"), room}});
    t.commit();
    return {};
}
