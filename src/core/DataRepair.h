#pragma once
// The data repair tool's tables and filters as data, the filtered select it
// builds (table and column from these lists, the typed value bound), its
// before-images and the folio-line delete.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {
class Connection;
}

struct Session;

namespace DataRepair {

struct Table {
    const char* caption;
    const char* name;
    const char* key;
};
// The sixteen tables in list order.
const QList<Table>& Tables();

enum class Filter { None, Invoice, Folio, ServiceCode, Room, Deleted, Credit, Debit, Agency };

// The column a filter compares for a table ("Room" in NewDaily, "RoomNo"
// elsewhere); empty for None and Deleted.
QString FilterColumn(Filter filter, const QString& table);

// Whether the grid lets the operator change a column of the table: a receipt
// row's description stays as written (older workstations tell a folio's value
// transfer from a receipt by it).
bool Editable(const QString& table, const QString& column);

// A select of the table's columns (without `hiddenColumn`), filtered. Throws
// std::invalid_argument when the value fits no filter: a missing column, an
// empty value, or a number filter given no number.
struct Select {
    QString sql;
    QVariantMap args;
    QStringList columns;
};
Select BuildSelect(db::Connection& c, const QString& table, Filter filter, const QString& value,
                   const QString& hiddenColumn = {});

// One List row of the session's operator: the row's first 38 fields (in
// `order`) as text, the table named as the log's older rows name it
// ("NewDaily", "MOVEMENT").
void WriteBeforeImage(const Session& s, const QString& operation, const QString& table,
                      const QStringList& order, const QVariantMap& row);

// Deletes a NewDaily line: its company movement first when the line is the
// company pseudo-room's, then the receipt line of the same day, folio,
// invoice and document is marked deleted, then the line goes; one
// transaction with its before-image. Returns whether a movement was removed.
bool DeleteDailyLine(const Session& s, const QStringList& order, const QVariantMap& row);

}  // namespace DataRepair
