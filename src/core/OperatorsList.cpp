/*
 * Builds the printed operators list as a Report: hotel heading, print date and time in the header,
 * two columns over the caller's rows, page number in the footer.
 */
#include "core/OperatorsList.h"
#include "kit/ListHeading.h"

#include "platform/Database.h"

Report Operators_List(const QString& hotelName, const QDateTime& printedAt, const db::Query& rows) {
    using Align = Report::Align;
    Report r;
    r.title = QStringLiteral("قائمة باسماء المشغلين");
    ListHeading(r.PageHeader, hotelName,
                QStringLiteral("قائمة بارقام واسماء المشغلين لنظام Quorvintale"));
    ListDate(r.PageHeader, printedAt.date().toString(QStringLiteral("dd/MM/yyyy")));
    r.PageHeader.Text(40, 20, 20, 6, QStringLiteral("الــوقت")).Bold();
    // The time ends at 10 + 30 = 40, where its label starts, so the pair reads right to left.
    r.PageHeader.Text(10, 20, 30, 6, printedAt.time().toString(QStringLiteral("hh:mm:ss")));
    r.PageHeader.height = 30;
    r.AddColumn(QStringLiteral("رقم الموظف"), QStringLiteral("OperatorID"), 30, Align::Center);
    r.AddColumn(QStringLiteral("اسم الموظف"), QStringLiteral("Operator"), 100);
    r.PageFooter.PageNumber(80, 0, 30, 6, QStringLiteral("صفحة %1")).Aligned(Align::Center);
    r.PageFooter.height = 8;
    r.SetRows(rows);
    return r;
}
