/*
 * Builds a list whose columns the caller chooses: the heading and date in a title band 30 high, a
 * running number 12 mm wide, then the given columns in their order, filled from the query.
 */
#include "printouts/AccountsList.h"
#include "kit/ListHeading.h"

#include "platform/Database.h"

Report Accounts_List(const QString& hotelName, const QString& title, const QDate& date,
                     const QList<Report::Column>& columns, const db::Query& rows) {
    using Align = Report::Align;
    Report r;
    r.title = title;
    ListHeading(r.Title, hotelName, title);
    ListDate(r.Title, date.toString(QStringLiteral("dd/MM/yyyy")));
    r.Title.height = 30;
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Align::Center);
    for (const Report::Column& c : columns) r.AddColumn(c.caption, c.field, c.width, c.align);
    r.SetRows(rows);
    return r;
}
