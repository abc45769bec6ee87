#include "core/Numbering.h"

#include <QCryptographicHash>

#include "core/Functions.h"
#include "platform/Database.h"

namespace Numbering {

namespace {

// The numbered series share one lock: a save holds it from the start of its
// transaction, before any guest row or folio line, so saves of several
// workstations run one after the other and never hold rows in an order that
// deadlocks (a check-out against a receipt on the same stay, a room change
// against a posting).
QString SeriesName(Series s) {
    switch (s) {
        case Series::Invoice:
        case Series::Voucher:
        case Series::Folio:
        case Series::Document:
            return QStringLiteral("desk");
        case Series::Shift:
            return QStringLiteral("shift");
    }
    return QString();
}

// Receipts and full payments share one voucher sequence.
int VoucherCode(int code) {
    return code == 51 ? 52 : code;
}

// The first number from `n` on that no document of the sequence holds, in
// one statement on the documents' indexes: it is `n` or one after a number
// held from `n` on, so only those are candidates (read from the number's
// index alone), each kept when no document holds it (looked up on the same
// index). The receipts (52) and the refunds (56) are also numbered by hand
// and by the company documents, so the sequence passes over a number one of
// them holds, open or archived; a folio's value transfer holds no receipt
// number (its receipt row is numbered in the transfers' own sequence).
int FirstFree(db::Connection& c, int code, int n) {
    if (code == 52)
        return int(
            db::Value(c,
                      QStringLiteral(
                          "SELECT MIN(f.k) FROM (SELECT :N AS k "
                          "UNION ALL SELECT ReceiptNo+1 FROM receipt WHERE ReceiptNo>= :N "
                          "UNION ALL SELECT ReceiptNo+1 FROM trans_receipt WHERE ReceiptNo>= :N) f "
                          "LEFT JOIN receipt r ON r.ReceiptNo=f.k AND NOT ") +
                          TransferReceiptRow(QStringLiteral("r")) +
                          QStringLiteral(" LEFT JOIN trans_receipt t ON t.ReceiptNo=f.k AND NOT ") +
                          TransferReceiptRow(QStringLiteral("t")) +
                          QStringLiteral(" WHERE r.Sn IS NULL AND t.Sn IS NULL"),
                      {{QStringLiteral("N"), n}, {QStringLiteral("TR"), kTransferReceipt}})
                .AsInteger());
    if (code == 56)
        return int(
            db::Value(c,
                      QStringLiteral(
                          "SELECT MIN(f.k) FROM (SELECT :N AS k "
                          "UNION ALL SELECT ReturnNo+1 FROM paidout WHERE ReturnNo>= :N "
                          "UNION ALL SELECT ReturnNo+1 FROM trans_return WHERE ReturnNo>= :N) f "
                          "LEFT JOIN paidout p ON p.ReturnNo=f.k "
                          "LEFT JOIN trans_return t ON t.ReturnNo=f.k "
                          "WHERE p.Sn IS NULL AND t.Sn IS NULL"),
                      {{QStringLiteral("N"), n}})
                .AsInteger());
    return n;
}

}  // namespace

QString TransferReceiptRow(const QString& row) {
    // A line of `codes` on the row's folio carrying its number, open or
    // archived (closed lines may have been purged from newdaily).
    auto line = [&row](const QString& codes) {
        QString any;
        for (const char* table : {"newdaily", "transnewdaily"})
            any += QStringLiteral(
                       "%1EXISTS (SELECT 1 FROM %2 l WHERE l.PF=%3.PF AND "
                       "l.ServCode IN (%4) AND l.DocNo=%3.ReceiptNo)")
                       .arg(any.isEmpty() ? QString() : QStringLiteral(" OR "),
                            QLatin1String(table), row, codes);
        return QLatin1Char('(') + any + QLatin1Char(')');
    };
    return QStringLiteral("(%1 AND (%2.Description= :TR OR NOT %3))")
        .arg(line(QStringLiteral("54")), row, line(QStringLiteral("51,52")));
}

QString LockName(db::Connection& c, Series series) {
    // Server lock names hold at most 64 characters.
    QString name = QStringLiteral("quorvintale.%1.%2").arg(SeriesName(series), c.Database);
    if (name.size() > 64)
        name = QStringLiteral("quorvintale.%1.%2")
                   .arg(SeriesName(series),
                        QString::fromLatin1(
                            QCryptographicHash::hash(c.Database.toUtf8(), QCryptographicHash::Sha1)
                                .toHex()));
    return name;
}

void Lock(db::Connection& c, Series series) {
    db::Transaction* t = db::Transaction::active(c);
    if (!t) throw db::Error(0, QStringLiteral("Numbering outside a transaction"));
    t->holdLock(LockName(c, series), 60);
}

int Take_Invoice_No(db::Connection& c) {
    Lock(c, Series::Invoice);
    const int current = int(
        db::Value(c, QStringLiteral("SELECT Max(InvoiceNo) FROM invno FOR UPDATE")).AsInteger());
    const int n = current != 0 ? current : 1;
    db::Exec(c, QStringLiteral("Insert Into invno (InvoiceNO) Values (:X1)"),
             {{QStringLiteral("X1"), n + 1}});
    return n;
}

int Take_Voucher_No(db::Connection& c, int code) {
    Lock(c, Series::Voucher);
    const int v = VoucherCode(code);
    const int n = FirstFree(
        c, v,
        int(db::Value(c,
                      QStringLiteral("SELECT IFNull(MAX(DocNo),0) From vouchers where code= :C "
                                     "FOR UPDATE"),
                      {{QStringLiteral("C"), v}})
                .AsInteger()) +
            1);
    db::Exec(c, QStringLiteral("Insert into vouchers (docno, code) values (:x1, :x2)"),
             {{QStringLiteral("x1"), n}, {QStringLiteral("x2"), v}});
    return n;
}

int Take_Folio_No(db::Connection& c, const QString& room) {
    Lock(c, Series::Folio);
    db::Exec(c, QStringLiteral("Insert into portfolio (RoomNo)Values(:X1)"),
             {{QStringLiteral("X1"), room}});
    return int(c.LastInsertId());
}

int Take_Doc_No(db::Connection& c) {
    Lock(c, Series::Document);
    const db::Field current =
        db::Value(c, QStringLiteral("SELECT DocNo FROM receiptno FOR UPDATE"));
    const int n = int(current.AsInteger()) + 1;
    if (current.IsNull())
        db::Exec(c, QStringLiteral("INSERT INTO receiptno (DOCNO) VALUES (:X1)"),
                 {{QStringLiteral("X1"), n}});
    else
        db::Exec(c, QStringLiteral("Update receiptno Set DocNo= :X1"), {{QStringLiteral("X1"), n}});
    return n;
}

int Peek_Invoice_No(db::Connection& c) {
    const int n =
        int(db::Value(c, QStringLiteral("SELECT Max(InvoiceNo) as InvNo FROM invno")).AsInteger());
    return n != 0 ? n : 1;
}

int Peek_Voucher_No(db::Connection& c, int code) {
    const int n = int(db::Value(c,
                                QStringLiteral("SELECT ifnull(MAX(DocNo),0) As Max1 From vouchers "
                                               "where code= :xcode"),
                                {{QStringLiteral("xcode"), VoucherCode(code)}})
                          .AsInteger()) +
                  1;
    return FirstFree(c, VoucherCode(code), n);
}

}  // namespace Numbering
