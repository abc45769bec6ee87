#include "reports/Payments.h"

#include <QHash>

#include "core/Numbering.h"
#include "platform/StoredDates.h"

namespace Payments {

namespace {

// The columns the receipts' and the refunds' statements give, in their order.
const char* const kReceiptColumns[] = {"ReceiptNo", "RoomNo",      "NAME",   "SHIFTNO",   "XDATE",
                                       "XTIME",     "DESCRIPTION", "XMONEY", "MoneyType", "OpID"};
const char* const kRefundColumns[] = {"ReturnNo", "MoneyType", "RoomNo",      "Name",   "ShiftNo",
                                      "XDate",    "XTime",     "Description", "XMoney", "OpID"};

void bindCommon(ReportStatement& s, const Filters& f) {
    if (f.byShift) {
        s.Bind(QStringLiteral("X1"), f.shiftFrom.trimmed().toInt())
            .Bind(QStringLiteral("X2"), f.shiftTo.trimmed().toInt());
    } else {
        s.Bind(QStringLiteral("X1"), f.from).Bind(QStringLiteral("X2"), f.to);
    }
    if (f.OperatorLine()) s.Bind(QStringLiteral("X6"), f.operatorId.trimmed().toInt());
    if (f.MethodLine()) s.Bind(QStringLiteral("xx8"), f.method);
}

// The filters' conditions on a row of the receipts (`receipts`) or of the
// refunds, the table named `row` in the statement. A value transfer's receipt
// row moves no money: it is left out. By date, "طريقة الدفع" ticked with no
// method chosen lists no receipt (no receipt has method -1).
QString conditions(const Filters& f, const QString& row, bool receipts) {
    QStringList c{f.byShift ? QStringLiteral("%1.ShiftNo>= :X1 AND %1.ShiftNo<= :X2")
                            : QStringLiteral("%1.XDate>= :X1 AND %1.XDate<= :X2")};
    if (receipts) {
        c << QStringLiteral("%1.ReceiptNo<> :X4");
        if (!f.byShift && f.methodTicked) c << QStringLiteral("%1.MoneyType= :X5");
        c << QStringLiteral("NOT ") + Numbering::TransferReceiptRow(row, Numbering::Rows::Many);
    }
    // The operator line applies to the refunds in both modes, so that the net
    // cash of one operator is that operator's.
    if (f.OperatorLine()) c << QStringLiteral("%1.OpID= :X6");
    if (f.company) c << QStringLiteral("%1.RoomNo= 99999");
    if (f.MethodLine()) c << QStringLiteral("%1.MoneyType= :xx8");
    return c.join(QStringLiteral(" AND ")).arg(row);
}

// The columns the list takes of a receipt or a refund, of the row named `row`.
QString columnsOf(bool receipts, const QString& row) {
    QStringList columns;
    for (const char* name : receipts ? kReceiptColumns : kRefundColumns)
        columns << row + QLatin1Char('.') + QLatin1String(name);
    return columns.join(QStringLiteral(", "));
}

// The receipts' or the refunds' rows of one table (open or archived), named
// `row`, as the list takes them.
QString half(const Filters& f, bool receipts, const QString& table, const QString& row) {
    return QStringLiteral("SELECT %1 FROM %2 %3 WHERE %4")
        .arg(columnsOf(receipts, row), table, row, conditions(f, row, receipts));
}

void bindReceipts(ReportStatement& s, const Filters& f) {
    s.Bind(QStringLiteral("X4"), 0).Bind(QStringLiteral("TR"), Numbering::kTransferReceipt);
    if (!f.byShift && f.methodTicked) s.Bind(QStringLiteral("X5"), f.method);
    bindCommon(s, f);
}

// The server lock of the list, one per database.
QString ListLockName(db::Connection& c) {
    return db::ServerLockName(c, QStringLiteral("payments"));
}

// The statement that fills MMovement with the rows of the receipts' and of
// the refunds' statements, each amount on its side, the method as its word,
// a date a lax server left zero or partial as none: one statement, so that
// both are read as of one moment, each table's rows copied as they are read.
// Where the open and the archived halves are joined without repeats (the
// receipts by date, the refunds), the list holds the rows such a join gives:
// rows of one table alike in every column the list takes are grouped into
// one, and an archived row is left out when an open row of the list holds
// the same values. Nothing in the tables keeps two rows from being alike (an
// earlier program, a repair, a day archived twice may have written them).
// Grouped, the server fills a month 3 to 4 % later than ungrouped and a year
// 4 to 11 % (five and ten years of receipts); a look-up of an earlier twin
// for each row took 35 to 74 % longer.
ReportStatement fill(const Filters& f) {
    const auto rows = [&f](bool receipts, const QString& table, const QString& row) {
        const QString number = receipts ? QStringLiteral("ReceiptNo") : QStringLiteral("ReturnNo");
        return QStringLiteral(
                   "SELECT %1, %2.XTime, %2.Name, %2.Description, 0, %3, %2.ShiftNo, %2.RoomNo, "
                   "%2.%4, %2.OpID, CASE %2.MoneyType WHEN 0 THEN :W0 WHEN 1 THEN :W1 WHEN 2 "
                   "THEN :W2 WHEN 3 THEN :W3 ELSE '' END FROM %5 %2 WHERE %6")
            .arg(db::DateOrNull(row + QStringLiteral(".XDate")), row,
                 receipts ? row + QStringLiteral(".XMoney, 0")
                          : QStringLiteral("0, ") + row + QStringLiteral(".XMoney"),
                 number, table, conditions(f, row, receipts));
    };
    // No open row of the list alike in every column the list takes.
    const auto noOpenTwin = [](bool receipts, const QString& open) {
        QStringList same;
        for (const char* name : receipts ? kReceiptColumns : kRefundColumns)
            same << QStringLiteral("o.%1 <=> a.%1").arg(QLatin1String(name));
        if (receipts)
            same << QStringLiteral("NOT ") + Numbering::TransferReceiptRow(QStringLiteral("o"));
        return QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 o WHERE %2)")
            .arg(open, same.join(QStringLiteral(" AND ")));
    };
    ReportStatement s;
    s.Add(
        QStringLiteral("INSERT INTO mmovement (XDATE,XTime,DESCRIPTION1,DESCRIPTION2,SALES,"
                       "RECEIPTS,RRETURNS,SHIFTNO,RoomNo,DocNo,OpID,MType)"));
    // The receipts, then the refunds: of each the open rows, then the
    // archived ones.
    for (const bool receipts : {true, false}) {
        const QString open = receipts ? QStringLiteral("receipt") : QStringLiteral("paidout");
        const QString archived =
            receipts ? QStringLiteral("trans_receipt") : QStringLiteral("trans_return");
        const bool once = !(receipts && f.byShift);
        const auto grouped = [once, receipts](const QString& row) {
            // grouped rows: in any order, copied into the list's table and read in its order
            return once ? QStringLiteral(" GROUP BY ") + columnsOf(receipts, row) : QString();
        };
        if (!receipts) s.Add(QStringLiteral("UNION ALL"));
        s.Add(rows(receipts, open, QStringLiteral("r")) + grouped(QStringLiteral("r")))
            .Add(QStringLiteral("UNION ALL"))
            .Add(rows(receipts, archived, QStringLiteral("a")) +
                 (once ? noOpenTwin(receipts, open) : QString()) + grouped(QStringLiteral("a")));
    }
    bindReceipts(s, f);
    for (int type = 0; type < 4; ++type) s.Bind(QStringLiteral("W%1").arg(type), MethodWord(type));
    return s;
}

// The sums of each method word over the rows of the list, as read.
Totals Sums(const db::Query& rows) {
    const QStringList names = rows.FieldNames();
    const auto column = [&names](const QString& name) {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
        throw db::Error(0, QStringLiteral("mmovement has no column ") + name);
    };
    const int type = column(QStringLiteral("MType"));
    const int in = column(QStringLiteral("RECEIPTS"));
    const int out = column(QStringLiteral("RRETURNS"));
    QHash<QString, std::pair<Money, Money>> byWord;
    for (int row = 0; row < rows.RecordCount(); ++row) {
        auto& sums = byWord[rows.FieldAt(row, type).AsString()];
        sums.first += rows.FieldAt(row, in).AsMoney();
        sums.second += rows.FieldAt(row, out).AsMoney();
    }
    Totals r;
    r.cashReceipts = byWord.value(MethodWord(0)).first;
    r.cashRefunds = byWord.value(MethodWord(0)).second;
    r.cheques = byWord.value(MethodWord(1)).first;
    r.chequeRefunds = byWord.value(MethodWord(1)).second;
    r.cards = byWord.value(MethodWord(2)).first;
    r.transfers = byWord.value(MethodWord(3)).first;
    return r;
}

}  // namespace

QString MethodWord(int moneyType) {
    switch (moneyType) {
        case 0:
            return QStringLiteral("نقدا");
        case 1:
            return QStringLiteral("صك");
        case 2:
            return QStringLiteral("بطاقة ائتمان");
        case 3:
            return QStringLiteral("حوالة مصرفية");
        default:
            return {};
    }
}

// The open and the archived halves are joined without repeats, but for the
// receipts by shift.
ReportStatement Receipts(const Filters& f) {
    ReportStatement s;
    s.Add(half(f, true, QStringLiteral("receipt"), QStringLiteral("r")))
        .Add(f.byShift ? QStringLiteral("UNION ALL") : QStringLiteral("UNION"))
        .Add(half(f, true, QStringLiteral("trans_receipt"), QStringLiteral("a")));
    bindReceipts(s, f);
    return s;
}

ReportStatement Refunds(const Filters& f) {
    ReportStatement s;
    s.Add(half(f, false, QStringLiteral("paidout"), QStringLiteral("r")))
        .Add(QStringLiteral("UNION"))
        .Add(half(f, false, QStringLiteral("trans_return"), QStringLiteral("a")));
    bindCommon(s, f);
    return s;
}

ReportStatement GridRows() {
    ReportStatement s;
    s.Add(QStringLiteral("SELECT *"))
        .Add(QStringLiteral("FROM mmovement"))
        .Order(QStringLiteral("ORDER BY SHIFTNO,XDATE,DocNo, XTIME"));
    return s;
}

Refusal Check(const Filters& f) {
    if (!f.byShift) return {};
    bool ok = false;
    f.shiftFrom.trimmed().toInt(&ok);
    if (!ok) return {QStringLiteral("يجب تحديد الوردية بصورة صحيحة"), QStringLiteral("E1")};
    f.shiftTo.trimmed().toInt(&ok);
    if (!ok) return {QStringLiteral("يجب تحديد الوردية بصورة صحيحة"), QStringLiteral("E2")};
    return {};
}

Totals Display(db::Connection& c, const Filters& f, db::Query& grid) {
    grid.Close();
    // The receipts and refunds are only read: read without being held (a
    // locking read would make a desk saving or checking out wait for the
    // list, or deadlock with it).
    if (!db::Transaction::active(c))
        c.ExecSQL(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    db::Transaction t(c);
    // The list is one table for every workstation: one display at a time.
    // Two that emptied it at once would each hold its gap, and deadlock as
    // they fill it.
    t.holdLock(ListLockName(c));
    db::Exec(c, QStringLiteral("Delete FROM mmovement"));
    {
        db::Query q(&c);
        fill(f).ApplyTo(q);
        q.ExecSQL();
    }
    GridRows().ApplyTo(grid);
    grid.Open();
    Totals r = Sums(grid);
    r.count = grid.RecordCount();
    t.commit();
    return r;
}

QString OperatorName(db::Connection& c, int operatorId) {
    return db::Value(c, QStringLiteral("SELECT Operator From staffd Where OperatorID= :X1"),
                     {{"X1", operatorId}})
        .AsString();
}

}  // namespace Payments
