#include "reception/TReadyAssign_Rooms.h"

#include "platform/QueryModel.h"

TReadyAssign_Rooms* ReadyAssign_Rooms = nullptr;

TReadyAssign_Rooms::TReadyAssign_Rooms(QWidget* owner)
    : BookingListWindow(owner, "ReadyAssign_Rooms", QStringLiteral("تقرير الغرف المخصصة"), true) {
    Model->addColumn(QStringLiteral("ر. الحجز"), QStringLiteral("bookingNo"), 80);
    Model->addColumn(QStringLiteral("ر. الحجز"), QStringLiteral("BookHeaderID"), 60);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 150);
    Model->addColumn(QStringLiteral("نوع الغرفة"), QStringLiteral("RName"), 100);
    Model->addColumn(QStringLiteral("الافراد"), QStringLiteral("PaxNo"), 50);
    Model->addColumn(QStringLiteral("من تاريخ"), QStringLiteral("FromDate"), 80);
    Model->addColumn(QStringLiteral("الليالي"), QStringLiteral("Nights"), 50);
    Model->addColumn(QStringLiteral("الغرف"), QStringLiteral("RoomCount"), 50);
    Model->addColumn(QStringLiteral("المخصصة"), QStringLiteral("AssignedRoom"), 60);
    Model->addColumn(QStringLiteral("اسم الشخص"), QStringLiteral("BookerName"), 130);
    Model->addColumn(QStringLiteral("الهاتف"), QStringLiteral("phone"), 90);
    Model->addColumn(QStringLiteral("بريد الكتروني"), QStringLiteral("email"), 130);
    Model->addColumn(QStringLiteral("ملاحظات"), QStringLiteral("Remarks"), 130);
    Model->addColumn(QStringLiteral("حساب مؤقت"), QStringLiteral("MasterAcc"), 70);
    Model->addColumn(QStringLiteral("ملاحظات غرف"), QStringLiteral("Notes"), 130);
}

QString TReadyAssign_Rooms::listSql() const {
    return QStringLiteral(
        "SELECT COUNT(DISTINCT e.RoomNo) as AssignedRoom, b.bookingNo, a.BookHeaderID, d.RName, "
        "a.id,  a.RoomCount, a.PaxNo, a.FromDate, a.Nights, a.Notes, b.Agencyid,c.Agency , "
        "b.Name BookerName, b.phone, b.email, b.MasterAcc, b.Remarks "
        "FROM bookingdetails a, agency_info c, rtypes d , bookingheader b, booktrans e "
        "where b.Agencyid=c.ID and a.RTypeid = d.RType and a.BookHeaderID = b.BookHeaderID  and "
        "e.bookingdetailsID=a.id and  a.FromDate >= :FromDate and  a.FromDate <= :ToDate "
        "group by  a.id order by a.BookHeaderID  asc");
}
