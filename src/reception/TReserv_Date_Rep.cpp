#include "reception/TReserv_Date_Rep.h"

#include "platform/QueryModel.h"

TReserv_Date_Rep* Reserv_Date_Rep = nullptr;

TReserv_Date_Rep::TReserv_Date_Rep(QWidget* owner)
    : BookingListWindow(owner, "Reserv_Date_Rep", QStringLiteral("سجل الحجز خلال الفترة"), true) {
    Model->addColumn(QStringLiteral("ر. الحجز"), QStringLiteral("bookingNo"), 80);
    Model->addColumn(QStringLiteral("ر. الحجز"), QStringLiteral("BookHeaderID"), 60);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 150);
    Model->addColumn(QStringLiteral("نوع الغرفة"), QStringLiteral("RName"), 100);
    Model->addColumn(QStringLiteral("الافراد"), QStringLiteral("PaxNo"), 50);
    Model->addColumn(QStringLiteral("من تاريخ"), QStringLiteral("FromDate"), 80);
    Model->addColumn(QStringLiteral("الليالي"), QStringLiteral("Nights"), 50);
    Model->addColumn(QStringLiteral("الغرف"), QStringLiteral("RoomCount"), 50);
    Model->addColumn(QStringLiteral("اسم الشخص"), QStringLiteral("BookerName"), 130);
    Model->addColumn(QStringLiteral("الهاتف"), QStringLiteral("phone"), 90);
    Model->addColumn(QStringLiteral("بريد الكتروني"), QStringLiteral("email"), 130);
    Model->addColumn(QStringLiteral("ملاحظات"), QStringLiteral("Remarks"), 130);
    Model->addColumn(QStringLiteral("حساب مؤقت"), QStringLiteral("MasterAcc"), 70);
    Model->addColumn(QStringLiteral("ملاحظات غرف"), QStringLiteral("Notes"), 130);
}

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
