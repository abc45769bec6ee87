#include "printouts/AccountsList.h"

#include "platform/Database.h"

Report Accounts_List(const QString& hotelName, const QString& title, const QDate& date,
                     const QList<Report::Column>& columns, const db::Query& rows) {
    using Align = Report::Align;
    Report r;
    r.title = title;
    r.Title.Text(0, 0, 190, 9, hotelName).Bold().Size(15).Aligned(Align::Center);
    r.Title.Text(0, 10, 190, 8, title).Bold().Size(13).Aligned(Align::Center);
    r.Title.Text(170, 20, 20, 6, QStringLiteral("التاريخ")).Bold();
    r.Title.Text(140, 20, 30, 6, date.toString(QStringLiteral("dd/MM/yyyy")));
    r.Title.height = 30;
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Align::Center);
    for (const Report::Column& c : columns) r.AddColumn(c.caption, c.field, c.width, c.align);
    r.SetRows(rows);
    return r;
}
