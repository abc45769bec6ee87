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

// The statement that fills MMovement with the rows of the receipts' and of
// the refunds' statements, each amount on its side, the method as its word:
// one statement, so that both are read as of one moment.
ReportStatement fill(const ReportStatement& receipts, const ReportStatement& refunds) {
    const auto rows = [](const char* amounts, const char* number, const ReportStatement& from) {
        return QStringLiteral(
                   "SELECT XDATE, XTIME, NAME, DESCRIPTION, 0, %1, SHIFTNO, RoomNo, %2, "
                   "OpID, CASE MoneyType WHEN 0 THEN :W0 WHEN 1 THEN :W1 WHEN 2 THEN "
                   ":W2 WHEN 3 THEN :W3 ELSE '' END FROM (%3) d")
            .arg(QLatin1String(amounts), QLatin1String(number), from.Text());
    };
    ReportStatement s;
    s.Add(QStringLiteral("INSERT INTO mmovement (XDATE,XTime,DESCRIPTION1,DESCRIPTION2,SALES,"
                         "RECEIPTS,RRETURNS,SHIFTNO,RoomNo,DocNo,OpID,MType)"))
        .Add(rows("XMONEY, 0", "ReceiptNo", receipts))
        .Add(QStringLiteral("UNION ALL"))
        .Add(rows("0, XMONEY", "ReturnNo", refunds));
    // Both statements bind their common filters alike.
    for (const ReportStatement* part : {&receipts, &refunds})
        for (const auto& p : part->Params()) s.Bind(p.first, p.second);
    for (int type = 0; type < 4; ++type) s.Bind(QStringLiteral("W%1").arg(type), MethodWord(type));
    return s;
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
        fill(Receipts(f), Refunds(f)).ApplyTo(q);
        q.ExecSQL();
    }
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
