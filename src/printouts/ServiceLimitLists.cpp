#include "printouts/ServiceLimitLists.h"

#include "platform/Database.h"

namespace {

Report Titled(const QString& hotelName, const QString& title, const QDateTime& printedAt) {
    using Align = Report::Align;
    Report r;
    r.title = title;
    r.Title.Text(0, 0, 190, 9, hotelName).Bold().Size(15).Aligned(Align::Center);
    r.Title.Text(0, 10, 190, 8, title).Bold().Size(13).Aligned(Align::Center);
    r.Title.Text(170, 20, 20, 6, QStringLiteral("التاريخ")).Bold();
    r.Title.Text(120, 20, 50, 6, printedAt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    r.Title.height = 30;
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Align::Center);
    r.AddColumn(QStringLiteral("رقم الجهة"), QStringLiteral("AgencyID"), 22);
    r.AddColumn(QStringLiteral("اسم الجهة"), QStringLiteral("AGENCY"), 70);
    r.AddColumn(QStringLiteral("اسم المركز"), QStringLiteral("accname"), 50);
    return r;
}

}  // namespace

Report Party_Limits_List(const QString& hotelName, const QDateTime& printedAt,
                         const db::Query& rows) {
    Report r =
        Titled(hotelName, QStringLiteral("قائمة بالجهات محظورة الخدمات او المقيدة بقيمة محددة"),
               printedAt);
    r.AddColumn(QStringLiteral("القيمة"), QStringLiteral("maxamount"), 30);
    r.SetRows(rows);
    return r;
}

Report Room_Exemptions_List(const QString& hotelName, const QDateTime& printedAt,
                            const db::Query& rows) {
    Report r =
        Titled(hotelName, QStringLiteral("قائمة بالغرف المستثناة من الخدمات المحظورة "), printedAt);
    r.AddColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 30);
    r.SetRows(rows);
    return r;
}
