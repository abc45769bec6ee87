/*
 * Supplies BookingListWindow with the booking details whose start date lies in the period and
 * which have rooms in booktrans.
 */
#include "reception/TReadyAssign_Rooms.h"

#include "platform/QueryModel.h"

TReadyAssign_Rooms* ReadyAssign_Rooms = nullptr;

TReadyAssign_Rooms::TReadyAssign_Rooms(Session& session, QWidget* owner)
    : BookingListWindow(session, owner, "ReadyAssign_Rooms", QStringLiteral("تقرير الغرف المخصصة"),
                        true) {
    addDetailColumns(true);
}

// The inner join with booktrans drops details without a room. Grouping by a.id gives one row per
// detail, and DISTINCT counts a room once however many rows it has: 101, 101 and 102 give 2. Both
// period ends are included.
QString TReadyAssign_Rooms::listSql() const {
    return QStringLiteral(
        "SELECT COUNT(DISTINCT e.RoomNo) as AssignedRoom, b.bookingNo, a.BookHeaderID, d.RName, "
        "a.id,  a.RoomCount, a.PaxNo, a.FromDate, a.Nights, a.Notes, b.Agencyid,c.Agency , "
        "b.Name BookerName, b.phone, b.email, b.MasterAcc, b.Remarks "
        "FROM bookingdetails a, agency_info c, rtypes d , bookingheader b, booktrans e "
        "where b.Agencyid=c.ID and a.RTypeid = d.RType and a.BookHeaderID = b.BookHeaderID  and "
        "e.bookingdetailsID=a.id and  a.FromDate >= :FromDate and  a.FromDate <= :ToDate "
        "group by a.id, b.bookingNo, a.BookHeaderID, d.RName, a.RoomCount, a.PaxNo, a.FromDate, "
        "a.Nights, a.Notes, b.Agencyid, c.Agency, b.Name, b.phone, b.email, b.MasterAcc, "
        "b.Remarks order by a.BookHeaderID asc, a.id");
}
