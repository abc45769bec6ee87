/*
 * Builds the two service limit lists as reports from rows the caller has already queried. A common
 * helper sets the heading, the print time and the four shared columns; each list then appends its
 * own last column, binds the rows and hands the report back unprinted.
 */
#include "printouts/ServiceLimitLists.h"
#include "kit/ListHeading.h"

#include "platform/Database.h"

namespace {

Report Titled(const QString& hotelName, const QString& title, const QDateTime& printedAt) {
    using Align = Report::Align;
    Report r;
    r.title = title;
    ListHeading(r.Title, hotelName, title);
    ListDate(r.Title, printedAt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), 50);
    r.Title.height = 30;
    // The row number is counted by the report; the other columns name a field that the query has
    // to deliver. These four take 154 mm, and either list's own 30 mm column makes 184.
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
