#include "reports/Payments.h"

#include <tuple>

#include "core/Numbering.h"

namespace Payments {

namespace {

const QString kOperator = QStringLiteral(" and OpID= :X6 ");
const QString kCompany = QStringLiteral(" and RoomNo= 99999");
const QString kMethod = QStringLiteral(" and MoneyType= :xx8 ");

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

// The server lock of the list, one per database.
QString ListLockName(db::Connection& c) {
    return db::ServerLockName(c, QStringLiteral("payments"));
}

// Writes one MMovement row per row of the statement.
int copy(db::Connection& c, const ReportStatement& s, bool receipts) {
    db::Query q(&c);
    s.ApplyTo(q);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        auto field = [&q](const char* name) { return q.FieldByName(QLatin1String(name)); };
        const Money amount = field(receipts ? "XMONEY" : "XMoney").AsMoney();
        db::Query ins(&c);
        ins.SQL.Add(
            QStringLiteral("Insert into mmovement (XDATE,XTime,DESCRIPTION1,DESCRIPTION2,"
                           "SALES,RECEIPTS,RRETURNS,SHIFTNO,RoomNo,DocNo,OpID,MType) "));
        ins.SQL.Add(QStringLiteral("Values (:X1,:X2,:X3,:X4,:X5,:X6,:X7,:X8,:X9,:X10,:X11,:X12)"));
        const QDate day = field("XDATE").AsDate();
        if (day.isValid())
            ins[QStringLiteral("X1")] = day;
        else
            ins[QStringLiteral("X1")].Clear();
        const QVariant time = field("XTIME").Value();
        if (time.isNull())
            ins[QStringLiteral("X2")].Clear();
        else
            ins[QStringLiteral("X2")] = time.toTime();
        ins[QStringLiteral("X3")] = field("NAME").AsString();
        ins[QStringLiteral("X4")] = field("DESCRIPTION").AsString();
        ins[QStringLiteral("X5")] = Money();
        ins[QStringLiteral("X6")] = receipts ? amount : Money();
        ins[QStringLiteral("X7")] = receipts ? Money() : amount;
        ins[QStringLiteral("X8")] = field("SHIFTNO").AsInteger();
        ins[QStringLiteral("X9")] = field("RoomNo").AsString();
        ins[QStringLiteral("X10")] = field(receipts ? "ReceiptNo" : "ReturnNo").AsInteger();
        ins[QStringLiteral("X11")] = field("OpID").AsInteger();
        ins[QStringLiteral("X12")] = MethodWord(field("MoneyType").AsInteger());
        ins.ExecSQL();
    }
    return q.RecordCount();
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

ReportStatement Receipts(const Filters& f) {
    ReportStatement s;
    const bool op = f.OperatorLine(), method = f.MethodLine();
    // A value transfer's receipt row moves no money: it is left out.
    const QString noTransfer =
        QStringLiteral(" and not ") + Numbering::TransferReceiptRow(QStringLiteral("receipt"));
    const QString noArchivedTransfer =
        QStringLiteral(" and not ") +
        Numbering::TransferReceiptRow(QStringLiteral("trans_receipt"));
    if (f.byShift) {
        s.Add(QStringLiteral("SELECT ReceiptNo, RoomNo, NAME, SHIFTNO, XDATE, XTIME, DESCRIPTION, "
                             "XMONEY, MoneyType, OpID  FROM receipt"))
            .Add(QStringLiteral("WHERE SHIFTNO>= :X1 AND SHIFTNO<= :X2 and ReceiptNo<> :X4 ") +
                 noTransfer)
            .AddIf(method, kMethod)
            .AddIf(op, kOperator)
            .AddIf(f.company, kCompany)
            .Add(QStringLiteral("UNION ALL"))
            .Add(QStringLiteral(
                "SELECT ReceiptNo, RoomNo, NAME, SHIFTNO, XDATE, XTIME, DESCRIPTION, "
                "XMONEY, MoneyType, OpID FROM trans_receipt"))
            .Add(QStringLiteral("WHERE SHIFTNO>= :X1 AND SHIFTNO<= :X2 and ReceiptNo<> :X4") +
                 noArchivedTransfer)
            .AddIf(op, QStringLiteral(" and OpID= :X6"))
            .AddIf(f.company, kCompany)
            .AddIf(method, kMethod);
    } else {
        const QString where =
            f.methodTicked
                ? QStringLiteral(
                      "WHERE Xdate>= :X1 AND Xdate<= :X2 and ReceiptNo<> :X4 AND "
                      "MoneyType= :X5")
                : QStringLiteral("WHERE Xdate>= :X1 AND Xdate<= :X2 and ReceiptNo<> :X4");
        s.Add(QStringLiteral("SELECT ReceiptNo, RoomNo,NAME,SHIFTNO,XDATE,XTIME, "
                             "DESCRIPTION,XMONEY, MoneyType, OpID FROM receipt"))
            .Add(where + noTransfer)
            .AddIf(op, kOperator)
            .AddIf(f.company, kCompany)
            .AddIf(method, kMethod)
            .Add(QStringLiteral("UNION"))
            .Add(QStringLiteral("SELECT ReceiptNo, RoomNo,NAME,SHIFTNO,XDATE,XTIME, "
                                "DESCRIPTION,XMONEY, MoneyType, OpID FROM trans_receipt"))
            .Add(where + noArchivedTransfer);
        if (f.methodTicked)
            s.AddIf(f.company, kCompany).AddIf(op, kOperator);
        else
            s.AddIf(op, kOperator).AddIf(f.company, kCompany);
        s.AddIf(method, kMethod);
        if (f.methodTicked) s.Bind(QStringLiteral("X5"), f.method);
    }
    s.Bind(QStringLiteral("X4"), 0).Bind(QStringLiteral("TR"), Numbering::kTransferReceipt);
    bindCommon(s, f);
    return s;
}

ReportStatement Refunds(const Filters& f) {
    ReportStatement s;
    const bool method = f.MethodLine();
    // The operator line applies to the refunds in both modes, so that the net
    // cash of one operator is that operator's.
    const bool op = f.OperatorLine();
    const QString where = f.byShift ? QStringLiteral(" WHERE SHIFTNO>= :X1 AND SHIFTNO<= :X2")
                                    : QStringLiteral(" WHERE XDate>= :X1 AND XDate<= :X2");
    s.Add(QStringLiteral("SELECT ReturnNo, MoneyType, RoomNo, Name, ShiftNo, XDate, XTime, "
                         "Description, XMoney, OpID  FROM paidout") +
          where)
        .AddIf(op, kOperator)
        .AddIf(f.company, kCompany)
        .AddIf(method, kMethod)
        .Add(QStringLiteral("UNION"))
        .Add(QStringLiteral("SELECT ReturnNo, MoneyType, RoomNo, Name, ShiftNo, XDate, XTime, "
                            "Description, XMoney, OpID  FROM ") +
             (f.byShift ? QStringLiteral("trans_return") : QStringLiteral("trans_return")) + where)
        .AddIf(op, kOperator)
        .AddIf(f.company, kCompany)
        .AddIf(method, kMethod);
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
    db::Transaction t(c);
    // The list is one table for every workstation: one display at a time.
    // Two that emptied it at once would each hold its gap, and deadlock as
    // they fill it.
    t.holdLock(ListLockName(c));
    db::Exec(c, QStringLiteral("Delete FROM mmovement"));
    copy(c, Receipts(f), true);
    copy(c, Refunds(f), false);
    Totals r;
    // the two sums of one method word (the second empty: none)
    auto sums = [&c](const QString& sql, int type, const char* first, const char* second) {
        db::Query q(&c);
        db::Prepare(q, sql, {{"P1", MethodWord(type)}});
        q.Open();
        return std::pair{q.FieldByName(QLatin1String(first)).AsMoney(),
                         second ? q.FieldByName(QLatin1String(second)).AsMoney() : Money()};
    };
    std::tie(r.cashReceipts, r.cashRefunds) =
        sums(QStringLiteral("SELECT SUM(RECEIPTS) AS RECE, SUM(RRETURNS) AS RET FROM mmovement "
                            "where MType= :P1"),
             0, "RECE", "RET");
    r.cards = sums(QStringLiteral("SELECT SUM(RECEIPTS) AS VISA FROM mmovement WHERE MTYPE= :P1"),
                   2, "VISA", nullptr)
                  .first;
    std::tie(r.cheques, r.chequeRefunds) =
        sums(QStringLiteral("SELECT SUM(RECEIPTS) AS CHEK, SUM(RRETURNS) AS chequeRefund  FROM "
                            "mmovement WHERE MTYPE= :P1"),
             1, "CHEK", "chequeRefund");
    r.transfers = sums(QStringLiteral("SELECT SUM(RECEIPTS) AS paymentorder FROM mmovement WHERE "
                                      "MTYPE= :P1"),
                       3, "paymentorder", nullptr)
                      .first;
    GridRows().ApplyTo(grid);
    grid.Open();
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
