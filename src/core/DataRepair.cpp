/*
 * Builds filtered selects over a fixed set of tables, logs rows as they stood before a change, and
 * deletes folio lines together with what hangs on them. Table and column names are put into the
 * SQL as text, so BuildSelect accepts a table only from the fixed list and takes columns from the
 * database itself, while typed values are bound as parameters. DeleteDailyLine writes its
 * before-image inside the same transaction as its changes.
 */
#include "core/DataRepair.h"

#include <algorithm>
#include <stdexcept>

#include "core/Functions.h"
#include "kit/Session.h"
#include "platform/Clock.h"
#include "platform/Database.h"

namespace DataRepair {

// The name field doubles as the list of tables BuildSelect accepts, so a table missing here cannot
// be queried through it.
const QList<Table>& Tables() {
    static const QList<Table> tables = {
        {"خدمات الغرف", "newdaily", "Sn"},
        {"بيانات النزلاء", "tenantd", "ID"},
        {"الحسابات الجارية", "movement", "Sn"},
        {"حالة الغرف", "status", "Room"},
        {"النزلاء المغادرين", "trans", "Sn"},
        {"خدمات الغرف المغادرة", "transnewdaily", "Sn"},
        {"بيانات جهات الحسابات الجارية", "agency_info", "ID"},
        {"المطالبات", "motalabat", "Sn"},
        {"تفاصيل المطالبات", "requests", "Sn"},
        {"قائمة مدفوعات غرف مقيمة", "receipt", "Sn"},
        {"قائمة مدفوعات غرف مغادرة", "trans_receipt", "Sn"},
        {"ايصالات ترجيع", "paidout", "Sn"},
        {"ايصالات ترجيع مرحلة", "trans_return", "Sn"},
        {"صلاحيات المشغلين", "staffd", "OperatorID"},
        {"الايجارات اليومية", "dailyrate", "Sn"},
        {"ارشيف النزلاء", "personinfo", "ID"},
    };
    return tables;
}

QString FilterColumn(Filter filter, const QString& table) {
    switch (filter) {
        case Filter::Invoice:
            return QStringLiteral("Invoce_No");
        case Filter::Folio:
            return QStringLiteral("PF");
        case Filter::ServiceCode:
            return QStringLiteral("ServCode");
        case Filter::Room:
            return table.compare(QLatin1String("newdaily"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("Room")
                       : QStringLiteral("RoomNo");
        case Filter::Credit:
            return QStringLiteral("Credit");
        case Filter::Debit:
            return QStringLiteral("Debit");
        case Filter::Agency:
            return QStringLiteral("Agencyid");
        // Rows marked deleted stay in the table with the value 2 in this column, which BuildSelect
        // binds for this filter.
        case Filter::Deleted:
            return QStringLiteral("CheckedOut");
        case Filter::None:
            break;
    }
    return {};
}

bool Editable(const QString& table, const QString& column) {
    const bool receipts = table.compare(QLatin1String("receipt"), Qt::CaseInsensitive) == 0 ||
                          table.compare(QLatin1String("trans_receipt"), Qt::CaseInsensitive) == 0;
    return !(receipts && column.compare(QLatin1String("Description"), Qt::CaseInsensitive) == 0);
}

namespace {

// The condition is never true, so no rows are fetched, yet the result still carries the column
// names. The table name is joined in as text and must have been checked by the caller.
QStringList TableColumns(db::Connection& c, const QString& table) {
    db::Query q(&c);
    q.SQL.Add(QStringLiteral("Select * From ") + table + QStringLiteral(" Where 1=0"));
    q.Open();
    return q.FieldNames();
}

bool Contains(const QStringList& columns, const QString& column) {
    return columns.contains(column, Qt::CaseInsensitive);
}

const QString NoFit = QStringLiteral("القيمة المدخلة لا تصلح للبحث في هذا الجدول");

}  // namespace

// For "newdaily", the Room filter and " 101 ", the select ends in "From newdaily Where Room= :X1"
// with X1 bound to "101". A refusal throws the same message for an unknown table, a missing column
// or an unfit value.
Select BuildSelect(db::Connection& c, const QString& table, Filter filter, const QString& value,
                   const QString& hiddenColumn) {
    // This check has to stay ahead of TableColumns, which already places the name in a statement.
    // The comparison is case-sensitive, so "NewDaily" is refused.
    bool known = false;
    for (const Table& t : Tables())
        if (table == QLatin1String(t.name)) known = true;
    if (!known) throw std::invalid_argument(NoFit.toStdString());
    Select s;
    for (const QString& col : TableColumns(c, table))
        if (col.compare(hiddenColumn, Qt::CaseInsensitive) != 0) s.columns << col;
    s.sql = QStringLiteral("Select ") + s.columns.join(QStringLiteral(", ")) +
            QStringLiteral(" From ") + table;
    if (filter == Filter::None) return s;
    const QString column = FilterColumn(filter, table);
    // Looks in the columns left after hiding, so a filter on the hidden column is refused as well.
    if (!Contains(s.columns, column)) throw std::invalid_argument(NoFit.toStdString());
    s.sql += QStringLiteral(" Where ") + column + QStringLiteral("= :X1");
    // The typed value is ignored here, so it may be empty.
    if (filter == Filter::Deleted) {
        s.args.insert(QStringLiteral("X1"), 2);
        return s;
    }
    const QString typed = value.trimmed();
    bool ok = false;
    // Room numbers stay text and need only be non-empty; amounts go through Money, and the
    // remaining filters need a whole number, so "12a" is refused.
    if (filter == Filter::Room) {
        ok = !typed.isEmpty();
        s.args.insert(QStringLiteral("X1"), typed);
    } else if (filter == Filter::Credit || filter == Filter::Debit) {
        const Money amount = Money::parse(typed, &ok);
        ok = ok && !typed.isEmpty();
        if (ok) s.args.insert(QStringLiteral("X1"), QVariant::fromValue(amount));
    } else {
        const qint64 number = typed.toLongLong(&ok);
        if (ok) s.args.insert(QStringLiteral("X1"), number);
    }
    if (!ok) throw std::invalid_argument(NoFit.toStdString());
    return s;
}

namespace {

// A null stays null instead of becoming an empty text, so WriteBeforeImage can store it as NULL.
// Dates get a fixed form such as "2024-03-05", independent of the workstation's settings.
QVariant AsText(const QVariant& v) {
    if (v.isNull()) return QVariant(QMetaType::fromType<QString>());
    if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>().toString();
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    return v.toString();
}

// The name the log gives a table: the spelling its rows have held since the
// tool was first used ("NewDaily", "MOVEMENT"), kept when the tables came to
// be named in lower case, so that one spelling finds a table's rows of every
// year. These are values of the log, never names given to the server: one
// text, which the table-case check does not take for table names.
QString LoggedName(const QString& table) {
    // The lookup ignores case, so "movement" is logged as "MOVEMENT"; a table without an entry is
    // logged under the name given.
    static const QStringList spellings =
        QStringLiteral(
            "NewDaily TenantD MOVEMENT Status Trans TransNewDaily Agency_Info Motalabat Requests "
            "Receipt Trans_Receipt Paidout Trans_Return StaffD DailyRate Personinfo")
            .split(QLatin1Char(' '));
    for (const QString& spelling : spellings)
        if (spelling.compare(table, Qt::CaseInsensitive) == 0) return spelling;
    return table;
}

}  // namespace

// Field i of `order` goes to column Fi, so the order of columns gives the logged values their
// meaning. A name in `order` that `row` lacks is stored as NULL; this lookup is case-sensitive.
void WriteBeforeImage(const Session& s, const QString& operation, const QString& table,
                      const QStringList& order, const QVariantMap& row) {
    db::Query q(&s.db());
    QStringList fields{QStringLiteral("Xdate"), QStringLiteral("XTime"), QStringLiteral("Operator"),
                       QStringLiteral("Operation"), QStringLiteral("TableNam")};
    QStringList params{QStringLiteral(":D1"), QStringLiteral(":T1"), QStringLiteral(":O1"),
                       QStringLiteral(":O2"), QStringLiteral(":O3")};
    // The cap gives columns F0 to F37; fields from the 39th on are not logged.
    const int n = int(std::min<qsizetype>(order.size(), 38));
    for (int i = 0; i < n; ++i) {
        fields << QStringLiteral("F%1").arg(i);
        params << QStringLiteral(":F%1").arg(i);
    }
    q.SQL.Add(QStringLiteral("Insert into list (") + fields.join(QStringLiteral(", ")) +
              QStringLiteral(") values (") + params.join(QStringLiteral(", ")) +
              QStringLiteral(")"));
    // One clock reading serves both date and time, so they cannot fall on different sides of
    // midnight.
    const QDateTime now = Clock::Now();
    q.ParamByName(QStringLiteral("D1")) = now.date();
    q.ParamByName(QStringLiteral("T1")) = now.time().toString(QStringLiteral("HH:mm:ss"));
    q.ParamByName(QStringLiteral("O1")) = s.operatorName;
    q.ParamByName(QStringLiteral("O2")) = operation;
    q.ParamByName(QStringLiteral("O3")) = LoggedName(table);
    for (int i = 0; i < n; ++i) {
        const QVariant v = AsText(row.value(order[i]));
        if (v.isNull())
            q.ParamByName(QStringLiteral("F%1").arg(i)).Clear();
        else
            q.ParamByName(QStringLiteral("F%1").arg(i)) = v.toString();
    }
    q.ExecSQL();
}

bool DeleteDailyLine(const Session& s, const QStringList& order, const QVariantMap& row) {
    db::Connection& c = s.db();
    // Finds a field whatever the case of its name. A missing field gives an invalid value, which
    // the conversions below turn into 0 or an invalid date.
    auto get = [&row](const char* field) {
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            if (it.key().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) return it.value();
        return QVariant();
    };
    const bool company = get("Room").toString() == QLatin1String("99999");
    db::Transaction t(c);
    // Logged before the deletions, and the commit comes last, so an error in any step leaves the
    // function before anything is committed.
    WriteBeforeImage(s, QStringLiteral("Delete"), QStringLiteral("newdaily"), order, row);
    if (company) Delete_Movement_Doc(c, get("DocNo").toInt());
    // The matching line with service code 52 is another row, so it is found by day, folio, invoice
    // and document instead of Sn. It is marked with 2, not removed; when none matches, nothing
    // changes.
    db::Exec(
        c,
        QStringLiteral("Update newdaily Set Checkedout= :X5 WHERE XDate= :D1 and ServCode= :S2 "
                       "and PF= :S1 and Invoce_No= :S3 and DocNo= :X4"),
        {{QStringLiteral("X5"), 2},
         {QStringLiteral("D1"), get("XDate").toDate()},
         {QStringLiteral("S2"), 52},
         {QStringLiteral("S1"), get("PF").toLongLong()},
         {QStringLiteral("S3"), get("Invoce_No").toLongLong()},
         {QStringLiteral("X4"), get("DocNo").toLongLong()}});
    // Sn is the key of newdaily, so this removes the chosen line itself.
    db::Exec(c, QStringLiteral("Delete From newdaily Where Sn= :X1"),
             {{QStringLiteral("X1"), get("Sn").toLongLong()}});
    t.commit();
    return company;
}

}  // namespace DataRepair
