#include "printouts/BookingList.h"
#include "kit/ListHeading.h"

#include "platform/Database.h"

Report Booking_List(const QString& hotelName, const QString& title, const QDate& from,
                    const QDate& to, const QDateTime& printedAt, bool withAssigned,
                    const QString& assignedField, const db::Query& rows) {
    using Align = Report::Align;
    const QString shortDate = QStringLiteral("dd/MM/yyyy");
    Report r;
    r.SetLandscape();
    r.title = title;
    ListHeading(r.Title, hotelName, title, 277);
    // The period reads from the right edge inwards: caption 250 to 277, date 222 to 250, then the
    // second caption 195 to 220 and its date 167 to 195. The time of printing takes the left end.
    r.Title.Text(250, 20, 27, 6, QStringLiteral("من تاريخ")).Bold();
    r.Title.Text(222, 20, 28, 6, from.toString(shortDate));
    r.Title.Text(195, 20, 25, 6, QStringLiteral("حتى تاريخ")).Bold();
    r.Title.Text(167, 20, 28, 6, to.toString(shortDate));
    r.Title.Text(0, 20, 60, 6, printedAt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    r.Title.height = 30;
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Align::Center);
    r.AddColumn(QStringLiteral("الشركة / الوكالة"), QStringLiteral("Agency"), 45);
    r.AddColumn(QStringLiteral("الاسم"), QStringLiteral("BookerName"), 40);
    r.AddColumn(QStringLiteral("رقم الحجز"), QStringLiteral("bookingNo"), 22);
    r.AddColumn(QStringLiteral("من تاريخ"), QStringLiteral("FromDate"), 22);
    r.AddColumn(QStringLiteral("عدد الليالي"), QStringLiteral("Nights"), 18, Align::Center);
    r.AddColumn(QStringLiteral("نوع الغرفة"), QStringLiteral("RName"), 30);
    // The other columns add up to 252, and this one makes 274, still within the 277 of the
    // heading; widening a column has only 3 to spare.
    if (withAssigned)
        r.AddColumn(QStringLiteral("الغرف المخصصة"), assignedField, 22, Align::Center);
    r.AddColumn(QStringLiteral("هاتف"), QStringLiteral("phone"), 25);
    r.AddColumn(QStringLiteral("بريد الكتروني"), QStringLiteral("email"), 40);
    r.SetRows(rows);
    return r;
}
