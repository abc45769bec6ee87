#include "core/Numbering.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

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

// The numbers of a sequence's run are looked at in batches of consecutive
// numbers, the first small (the next number is nearly always free), each next
// one four times larger, up to the largest.
constexpr qint64 kFirstBatch = 64;
constexpr qint64 kLargestBatch = 65536;

// The first number from `k` on that no row of either table carries, or
// kNoNumber. A batch of numbers from `k` on is read from both number indexes
// alone, grouped by the server into blocks of 64 numbers: a row for each
// block that holds any, with a bit set for each number held, so the program
// receives a row per 64 numbers and finds the gap in the blocks. The first
// batch, one block, comes as its rows, a bit each, ungrouped: the next number
// is nearly always free, and a statement with no grouping costs the server
// less. The walk stops at the batch that holds the first gap, so a run typed
// by hand above it is read at most as far as that batch reaches.
qint64 FirstUncarried(db::Connection& c, const Documents& d, qint64 k) {
    // grouped rows: in any order, each block put in its place by its number
    const QString grouped = QStringLiteral(
        "SELECT (%1- :K) DIV 64 AS b, BIT_OR(1 << ((%1- :K) MOD 64)) AS m FROM %2 "
        "WHERE %1 BETWEEN :K AND :E GROUP BY b");
    const QString first =
        QStringLiteral("SELECT 0 AS b, 1 << (%1- :K) AS m FROM %2 WHERE %1 BETWEEN :K AND :E");
    db::Query q(&c);
    std::vector<quint64> held;
    for (qint64 batch = kFirstBatch; k < kNoNumber; batch = std::min(batch * 4, kLargestBatch)) {
        const QString& part = batch == kFirstBatch ? first : grouped;
        db::Prepare(q,
                    part.arg(d.column, d.open) + QStringLiteral(" UNION ALL ") +
                        part.arg(d.column, d.archive),
                    {{QStringLiteral("K"), k}, {QStringLiteral("E"), k + batch - 1}});
        q.Open();
        held.assign(size_t(batch / 64), 0);
        for (int r = 0; r < q.RecordCount(); ++r)
            held[size_t(q.FieldAt(r, 0).AsInteger())] |= q.FieldAt(r, 1).raw().toULongLong();
        q.Close();
        // No number past the largest an INT holds is carried: the gap is
        // found there at the latest.
        for (size_t b = 0; b < held.size(); ++b)
            if (held[b] != ~quint64(0))
                return std::min(k + qint64(b) * 64 + std::countr_one(held[b]), kNoNumber);
        k += batch;
    }
    return kNoNumber;
}

// The first number of [from, to) that only value transfers' receipt rows
// hold, or `to`; every number of the range is carried by some row. The
// candidates are the numbers of the run that a line of code 54 carries (a
// transfer's row is written beside one), open or archived, read on the
// ledgers' (ServCode, DocNo) indexes alone: a run no such line reaches (a run
// typed by hand, nearly always) is done with one small statement. Otherwise
// one statement reads the candidates and keeps the first that no row of its
// number holds (TransferReceiptRow tells the transfers' rows apart).
qint64 FirstHeldByTransfersOnly(db::Connection& c, const Documents& d, qint64 from, qint64 to) {
    const QString lines = QStringLiteral(
        "SELECT l.DocNo AS n FROM %1 l WHERE l.ServCode=54 AND l.DocNo BETWEEN :A AND :B");
    const QString candidates = lines.arg(QStringLiteral("newdaily")) + QStringLiteral(" UNION ") +
                               lines.arg(QStringLiteral("transnewdaily"));
    if (!db::Exists(c, candidates + QStringLiteral(" LIMIT 1"),
                    {{QStringLiteral("A"), from}, {QStringLiteral("B"), to - 1}}))
        return to;
    const QString held = QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 h WHERE h.%2=x.n AND %3)");
    const db::Field f =
        db::Value(c,
                  QStringLiteral("SELECT x.n FROM (%1) x WHERE %2 AND %3 ORDER BY x.n LIMIT 1")
                      .arg(candidates, held.arg(d.open, d.column, d.holds),
                           held.arg(d.archive, d.column, d.holds)),
                  {{QStringLiteral("A"), from},
                   {QStringLiteral("B"), to - 1},
                   {QStringLiteral("TR"), kTransferReceipt}});
    return f.IsNull() ? to : f.AsInteger();
}

// The first number from `n` on that no document of the sequence holds, or
// kNoNumber when every number up to the largest is held. The program walks
// the numbers carried from `n` on, in batches, on the tables' number indexes
// and stops at the first number no row carries; a receipt number carried
// only by value transfers' rows before it is free too, and the first such
// is looked for in that run alone. A long run typed by hand above that gap
// is not read past the batch that holds the gap (the front office waits for
// this search; its times, beside the single statement it replaced, are in
// docs/architecture.md under the numbering service).
qint64 FirstFree(db::Connection& c, int code, qint64 n) {
    const Documents* d = TypedByHand(code);
    const qint64 from = std::min(n, kNoNumber);
    if (!d) return from;
    const qint64 gap = FirstUncarried(c, *d, from);
    if (code != 52 || gap == from) return gap;
    return FirstHeldByTransfersOnly(c, *d, from, gap);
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

QString TransferReceiptRow(const QString& row, Rows rows) {
    // A line of `codes` on the row's folio carrying its number, open or
    // archived (closed lines may have been purged from newdaily).
    auto line = [&row](const QString& codes, bool gathered) {
        // Gathered: the pairs of folio and number the lines carry, as a set
        // the server may read once; true or false as the lookup is (no pair
        // holds a NULL). Read through the lines' code-and-number index: a
        // server that looks the set up row by row otherwise goes through the
        // row's folio index, every line of each receipt's stay (a month's
        // receipts: 25 ms more on ten years of folio lines).
        const QString form =
            gathered ? QStringLiteral(
                           "(%3.PF IS NOT NULL AND %3.ReceiptNo IS NOT NULL AND (%3.PF, "
                           "%3.ReceiptNo) IN (SELECT l.PF, l.DocNo FROM %2 l FORCE INDEX "
                           "(ix_%2_servcode_docno) WHERE l.ServCode IN (%4) AND l.PF IS NOT "
                           "NULL AND l.DocNo IS NOT NULL))")
                     : QStringLiteral(
                           "EXISTS (SELECT 1 FROM %2 l WHERE l.PF=%3.PF AND "
                           "l.ServCode IN (%4) AND l.DocNo=%3.ReceiptNo)");
        QString any;
        for (const char* table : {"newdaily", "transnewdaily"})
            any += (any.isEmpty() ? QString() : QStringLiteral(" OR ")) +
                   QString(form)
                       .replace(QLatin1String("%2"), QLatin1String(table))
                       .replace(QLatin1String("%3"), row)
                       .replace(QLatin1String("%4"), codes);
        return QLatin1Char('(') + any + QLatin1Char(')');
    };
    // The transfers' lines are few: a list gathers them; the receipts' lines
    // are as many as the receipts, looked up only for a row a transfer's
    // line carries.
    return QStringLiteral("(%1 AND (%2.Description= :TR OR NOT %3))")
        .arg(line(QStringLiteral("54"), rows == Rows::Many), row,
             line(QStringLiteral("51,52"), false));
}

QString LockName(db::Connection& c, Series series) {
    return db::ServerLockName(c, SeriesName(series));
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
    // The number after it is the next taker's, and must fit in the column.
    if (n == std::numeric_limits<int>::max()) RefuseNoNumberLeft(kInvoice);
    db::Exec(c, QStringLiteral("Insert Into invno (InvoiceNO) Values (:X1)"),
             {{QStringLiteral("X1"), n + 1}});
    return n;
}

QString NoNumberLeft(const QString& document) {
    return QStringLiteral("لا يوجد رقم متاح %1: بلغ التسلسل أكبر رقم ممكن (%2)، ولم يُحفظ شيء")
        .arg(document)
        .arg(kNoNumber - 1);
}

void RefuseNoNumberLeft(const QString& document) {
    throw db::Error(0, NoNumberLeft(document));
}

int Take_Voucher_No(db::Connection& c, int code) {
    Lock(c, Series::Voucher);
    const int v = VoucherCode(code);
    const qint64 n = FirstFree(c, v, SequenceNext(c, v, true));
    if (n == kNoNumber) RefuseNoNumberLeft();
    db::Exec(c, QStringLiteral("Insert into vouchers (docno, code) values (:x1, :x2)"),
             {{QStringLiteral("x1"), n}, {QStringLiteral("x2"), v}});
    return int(n);
}

int Take_Folio_No(db::Connection& c, const QString& room) {
    Lock(c, Series::Folio);
    try {
        db::Exec(c, QStringLiteral("Insert into portfolio (RoomNo)Values(:X1)"),
                 {{QStringLiteral("X1"), room}});
    } catch (const db::Error& e) {
        // The auto-increment past the largest an INT holds: MariaDB finds the
        // value out of range, MySQL the largest taken again.
        if (e.code() == 167 || e.code() == 1062) RefuseNoNumberLeft(kFolio);
        throw;
    }
    return int(c.LastInsertId());
}

int Take_Doc_No(db::Connection& c) {
    Lock(c, Series::Document);
    const db::Field current =
        db::Value(c, QStringLiteral("SELECT DocNo FROM receiptno FOR UPDATE"));
    if (current.AsInteger() >= std::numeric_limits<int>::max()) RefuseNoNumberLeft();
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
