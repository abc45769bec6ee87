/*
 * Lists arrivals by allocated room for a period that starts out as today. The columns set in the
 * constructor read their values by the field names and aliases that listSql selects, so the two
 * must change together. B1Click runs the list and then reports an empty result.
 */
#include "reception/TReservationBook2.h"

#include <QDateEdit>

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"

TReservationBook2* ReservationBook2 = nullptr;

TReservationBook2::TReservationBook2(Session& session, QWidget* owner)
    : BookingListWindow(session, owner, "ReservationBook2", QStringLiteral("بقائمة بوصول الحجز"),
                        false) {
    Model->addColumn(QStringLiteral("التاريخ"), QStringLiteral("FromDate"), 80);
    Model->addColumn(QStringLiteral("رقم الحجز"), QStringLiteral("bookingNo"), 80);
    Model->addColumn(QStringLiteral("الشركة/ الوكالة"), QStringLiteral("Agency"), 150);
    Model->addColumn(QStringLiteral("الاسم"), QStringLiteral("BookerName"), 130);
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("عدد الليالي"), QStringLiteral("Nights"), 60);
    Model->addColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("Departure"), 80);
    Model->addColumn(QStringLiteral("نوع الغرفة"), QStringLiteral("RName"), 100);
    Model->addColumn(QStringLiteral("عدد الاشخاص"), QStringLiteral("PaxNo"), 60);
}

void TReservationBook2::FormActivate() {
    DT1->setDate(Clock::Today());
    DT2->setDate(Clock::Today());
}

// The join to booktrans leaves out details that have no room allocated. DISTINCT folds repeated
// booktrans rows for the same detail and room into one line, while a.id keeps two otherwise equal
// details apart. Departure is worked out: 10 March with 3 nights gives 13 March.
QString TReservationBook2::listSql() const {
    return QStringLiteral(
        "SELECT DISTINCT a.FromDate, b.bookingNo, c.Agency, b.Name BookerName, e.RoomNo, "
        "a.Nights, DATE_ADD(a.FromDate, INTERVAL a.Nights DAY) AS Departure, d.RName, a.PaxNo, "
        "a.id FROM bookingdetails a, agency_info c, rtypes d , bookingheader b, booktrans e "
        "where b.Agencyid=c.ID and a.RTypeid = d.RType and a.BookHeaderID = b.BookHeaderID  and "
        "e.bookingdetailsID=a.id and  a.FromDate >= :FromDate and  a.FromDate <= :ToDate "
        "order by a.FromDate, b.bookingNo, e.RoomNo");
}

// The base class must run the list first, because listedRows is read straight after it.
void TReservationBook2::B1Click() {
    BookingListWindow::B1Click();
    if (listedRows() > 0) return;
    Messages::Info(QStringLiteral("لا يوجد وصول  لهذا التاريخ"));
    DT1->setFocus();
}
