/*
 * Checks a request to put one room on a booking detail and writes a `booktrans` row for each
 * night. The field checks come first, then the clash test `taken`, then the room-type question,
 * then the lock, the same clash test again and the inserts. All paths return one result, `r`: a
 * refusal carries a message, and `saved` turns true only after the commit.
 */
#include "reception/RoomAllocation.h"

#include "kit/Session.h"
#include "platform/Database.h"

QString AllocationLockName(db::Connection& c) {
    return db::ServerLockName(c, QStringLiteral("booktrans"));
}

AllocationResult AllocateRoom(Session& s, const AllocationEntry& e,
                              const std::function<bool(const QString&)>& askType) {
    db::Connection& c = s.db();
    AllocationResult r;
    // Writes into the shared `r` as well as returning it, which lets `taken` refuse and hand back
    // only a bool.
    auto refuse = [&r](const QString& message, MsgIcon icon, const QString& focus = QString()) {
        r.message = message;
        r.icon = icon;
        r.focus = focus;
        return r;
    };
    if (e.bookHeaderId.isEmpty())
        return refuse(QStringLiteral("يجب تحديد رقم الحجز"), MsgIcon::Error,
                      QStringLiteral("edtBookHeaderID"));
    if (e.roomCount.isEmpty())
        return refuse(QStringLiteral("يجب تحديد عدد الغرف"), MsgIcon::Error,
                      QStringLiteral("edtRoomCount"));
    if (e.nights.isEmpty())
        return refuse(QStringLiteral("يجب تحديد عدد الليالي"), MsgIcon::Error,
                      QStringLiteral("edtNights"));
    if (e.roomTypeName.isEmpty())
        return refuse(QStringLiteral("يجب تحديد نوع الغرفة"), MsgIcon::Error,
                      QStringLiteral("edtRoomName"));
    // A night row without a room would hold nothing.
    if (e.room.trimmed().isEmpty())
        return refuse(QStringLiteral("لا توجد غرفة بهذا الرقم"), MsgIcon::Error,
                      QStringLiteral("edtRoomNo"));

    const int nights = e.nights.toInt();
    // Checked before the question and again under the lock, so that no
    // question is open while the lock is held.
    auto taken = [&]() -> bool {
        // DISTINCT counts rooms, not nights: one room held for three nights has three rows but
        // counts as 1.
        const qint64 assigned =
            db::Value(c,
                      QStringLiteral("Select COUNT(DISTINCT RoomNo) as RoomAssigned From "
                                     "booktrans  where bookingdetailsID= :bookingdetailsID"),
                      {{QStringLiteral("bookingdetailsID"), e.detailId}})
                .AsInteger();
        if (assigned == e.roomCount.toInt()) {
            refuse(QStringLiteral("تم تخصيص نفس عدد الغرف المطلوبة لهذا الحجز"), MsgIcon::Error);
            return true;
        }
        // The range is half open: 3 nights from 10 March test the 10th, 11th and 12th, so a stay
        // starting on the 13th does not clash.
        if (db::Exists(c,
                       QStringLiteral("Select RoomNo From booktrans  where RoomNo= :RoomNo and "
                                      "xDate>= :FromDate and  xDate< :ToDate"),
                       {{QStringLiteral("RoomNo"), e.room},
                        {QStringLiteral("FromDate"), e.firstNight},
                        {QStringLiteral("ToDate"), e.firstNight.addDays(nights)}})) {
            refuse(QStringLiteral("يوجد حجز على هذه الغرفة خلال الفترة المطلوبة"),
                   MsgIcon::Warning);
            return true;
        }
        return false;
    };
    if (taken()) return r;
    db::Query q(&c);
    db::Prepare(q,
                QStringLiteral("Select b.RName ,a.Rtype from price a INNER JOIN rtypes b on "
                               "a.RType = b.RType Where a.Room= :Room"),
                {{QStringLiteral("Room"), e.room}});
    q.Open();
    // `askType` runs only when the type ids differ. A no returns `r` with `saved` false and an
    // empty message, which tells a declined question from a refusal.
    if (q(QStringLiteral("Rtype")).AsString() != e.roomTypeId &&
        !askType(QStringLiteral("الغرفة المطلوبة ") + e.roomTypeName + QStringLiteral(" ") +
                 QStringLiteral("والغرفة المخصصة") + QStringLiteral(" ") +
                 q(QStringLiteral("RName")).AsString() + QStringLiteral(" ") +
                 QStringLiteral("هل ترغب في الاستمرار؟")))
        return r;
    q.Close();
    db::Transaction t(c);
    t.holdLock(AllocationLockName(c), 30);
    // Another workstation may have written rows while the question was open, so the first answer
    // no longer counts.
    if (taken()) return r;
    // Night n falls on `firstNight` + n, so the rows match the range tested above and the
    // departure day gets none.
    for (int n = 0; n < nights; ++n)
        db::Exec(c,
                 QStringLiteral("INSERT INTO booktrans (bookingdetailsID, RoomNo, xDate, UserID) "
                                "values (:bookingdetailsID, :RoomNo, :xDate,   :UserID)"),
                 {{QStringLiteral("bookingdetailsID"), e.detailId},
                  {QStringLiteral("RoomNo"), e.room},
                  {QStringLiteral("xDate"), e.firstNight.addDays(n)},
                  {QStringLiteral("UserID"), s.operatorId}});
    t.commit();
    r.saved = true;
    return r;
}
