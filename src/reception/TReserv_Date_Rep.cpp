/*
 * Lists the booking details whose FromDate lies in a chosen period: the constructor sets up the
 * list window with its shared detail columns, and listSql supplies the query behind them.
 */
#include "reception/TReserv_Date_Rep.h"

#include "platform/QueryModel.h"

TReserv_Date_Rep* Reserv_Date_Rep = nullptr;

TReserv_Date_Rep::TReserv_Date_Rep(Session& session, QWidget* owner)
    : BookingListWindow(session, owner, "Reserv_Date_Rep", QStringLiteral("سجل الحجز خلال الفترة"),
                        true) {
    addDetailColumns();
}

// The shared from-clause has to name its tables a, b, c and d, since the selected fields and the
// joins rely on those aliases. Both ends of the period are included.
QString TReserv_Date_Rep::listSql() const {
    return QStringLiteral(
               "SELECT b.bookingNo, a.BookHeaderID, d.RName, a.RoomCount, a.PaxNo, a.FromDate, "
               "a.Nights, a.Notes, b.Agencyid,c.Agency , b.Name BookerName, b.phone, b.email, "
               "b.MasterAcc, b.Remarks ") +
           QLatin1String(kBookingDetailsFrom) +
           QStringLiteral(
               "where b.Agencyid=c.ID and a.RTypeid = d.RType and a.BookHeaderID = "
               "b.BookHeaderID  and   a.FromDate >= :FromDate and  a.FromDate <= :ToDate "
               "order by a.BookHeaderID  asc");
}
