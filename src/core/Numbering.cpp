#include "core/Numbering.h"

#include <QCryptographicHash>
#include <algorithm>
#include <limits>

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

// One past the largest number a document can hold: what `FirstFree` gives
// when no number is left.
constexpr qint64 kNoNumber = qint64(std::numeric_limits<int>::max()) + 1;

// The documents of a sequence whose numbers are also typed by hand: open,
// archived, their number column, and the rows that hold their number.
struct Documents {
    QString open, archive, column, holds;
};

// The receipts (52) and the refunds (56) are also numbered by hand and by the
// company documents, so the sequence passes over a number one of them holds,
// open or archived. A folio's value transfer holds no receipt number (its
// receipt row is numbered in the transfers' own sequence).
const Documents* TypedByHand(int code) {
    static const Documents receipts{
        QStringLiteral("receipt"), QStringLiteral("trans_receipt"), QStringLiteral("ReceiptNo"),
        QStringLiteral("NOT ") + TransferReceiptRow(QStringLiteral("h"))};
    static const Documents refunds{QStringLiteral("paidout"), QStringLiteral("trans_return"),
                                   QStringLiteral("ReturnNo"), QStringLiteral("TRUE")};
    return code == 52 ? &receipts : code == 56 ? &refunds : nullptr;
}

// The first number from `n` on that no document of the sequence holds, or
// kNoNumber when every number up to the largest is held. The statement walks
// the numbers from `n` one by one, each looked up on the two tables' number
// indexes, and stops at the first free one: a long run typed by hand above
// that gap is never read (the front office waits for this statement). An
// unbroken run is walked to its end; the walk's length is the run's, hence
// the limit of the server's recursion lifted for this statement. Measured on
// a test server with 200,000 numbers typed by hand from the sequence's next
// one on: 1 ms when a gap lies just above it (the whole run was read before:
// 1 s on the same server); an unbroken run of 200,000, about 1.2 s, as before.
qint64 FirstFree(db::Connection& c, int code, qint64 n) {
    const Documents* d = TypedByHand(code);
    if (!d) return std::min(n, kNoNumber);
    db::Query q(&c);
    db::Prepare(
        q,
        QStringLiteral("SET STATEMENT max_recursive_iterations=4294967295 FOR "
                       "WITH RECURSIVE walk(k) AS (SELECT CAST(:N AS SIGNED) "
                       "UNION ALL SELECT k+1 FROM walk WHERE k< :None "
                       "AND (EXISTS (SELECT 1 FROM %1 h WHERE h.%3=walk.k AND %4) "
                       "OR EXISTS (SELECT 1 FROM %2 h WHERE h.%3=walk.k AND %4))) "
                       "SELECT MAX(k) FROM walk")
            .arg(d->open, d->archive, d->column, d->holds),
        {{QStringLiteral("N"), std::min(n, kNoNumber)}, {QStringLiteral("None"), kNoNumber}});
    if (code == 52) q.ParamByName(QStringLiteral("TR")) = kTransferReceipt;
    q.Open();
    return std::min(q.Fields(0).AsInteger(), kNoNumber);
}

// The voucher number a take or a peek starts from: one after the sequence's
// greatest number (locked by a take).
qint64 SequenceNext(db::Connection& c, int v, bool lock) {
    return db::Value(c,
                     QStringLiteral("SELECT IFNull(MAX(DocNo),0) From vouchers where code= :C") +
                         (lock ? QStringLiteral(" FOR UPDATE") : QString()),
                     {{QStringLiteral("C"), v}})
               .AsInteger() +
           1;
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
    const qint64 n = FirstFree(c, v, SequenceNext(c, v, true));
    if (n == kNoNumber)
        throw db::Error(0, QStringLiteral("لا يوجد رقم متاح لهذا السند: بلغ التسلسل أكبر رقم "
                                          "ممكن (%1)، ولم يُحفظ شيء")
                               .arg(kNoNumber - 1));
    db::Exec(c, QStringLiteral("Insert into vouchers (docno, code) values (:x1, :x2)"),
             {{QStringLiteral("x1"), n}, {QStringLiteral("x2"), v}});
    return int(n);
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
    const int v = VoucherCode(code);
    const qint64 n = FirstFree(c, v, SequenceNext(c, v, false));
    return n == kNoNumber ? 0 : int(n);
}

}  // namespace Numbering
