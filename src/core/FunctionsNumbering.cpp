// Numbering of vouchers, invoices, folios and documents.
#include "core/Functions.h"
#include "core/FunctionsInternal.h"

#include <QThread>

using fn::Prepare;

namespace {

const QString X1 = QStringLiteral("X1");

// Receipts and full payments share one voucher sequence.
int VoucherCode(const QString& code) {
    return fn::ToInt(code == QStringLiteral("51") ? QStringLiteral("52") : code);
}

// Runs `work` between "lock table ..." and "unlock tables"; the tables are
// unlocked whatever happens in between.
// The server may refuse a table lock as a deadlock while another workstation
// holds or waits for the same table; the lock is then simply asked for again.
void LockTable(db::Query& q, const QString& lock) {
    constexpr unsigned kDeadlock = 1213;
    constexpr unsigned kLockWaitTimeout = 1205;
    for (int attempt = 1;; ++attempt) {
        try {
            Prepare(q, {lock}).ExecSQL();
            return;
        } catch (const db::Error& e) {
            if ((e.code() != kDeadlock && e.code() != kLockWaitTimeout) || attempt == 20) throw;
            QThread::msleep(5 * attempt);
        }
    }
}

template <class F>
auto UnderTableLock(db::Query& q, const QString& lock, F work) {
    LockTable(q, lock);
    try {
        auto result = work();
        Prepare(q, {QStringLiteral("unlock tables")}).ExecSQL();
        return result;
    } catch (...) {
        try {
            q.Close();
            q.connection()->ExecSQL(QStringLiteral("unlock tables"));
        } catch (...) {
        }
        throw;
    }
}

}  // namespace

namespace fn {

QString PeekVoucherNo(db::Query& q, const QString& code) {
    const int c = VoucherCode(code);
    const int next = UnderTableLock(q, QStringLiteral("lock table vouchers read"), [&] {
        Prepare(q, {QStringLiteral(
                       "SELECT ifnull(MAX(DocNo),0) As Max1 From vouchers where code= :xcode")});
        q.ParamByName(QStringLiteral("xcode")) = c;
        q.Open();
        int n = q.IsEmpty() ? 1 : int(q.FieldByName(QStringLiteral("Max1")).AsInteger()) + 1;
        if (n == 0) n = 1;
        q.Close();
        return n;
    });
    return QStringLiteral("%1").arg(next, 6, 10, QLatin1Char('0'));
}

void ReserveVoucherNo(db::Query& q, const QString& code) {
    const int c = VoucherCode(code);
    UnderTableLock(q, QStringLiteral("lock table vouchers write"), [&] {
        Prepare(
            q,
            {QStringLiteral("SELECT IFNull(MAX(DocNo),0) As Max1 From vouchers where code=:xcod")});
        q.ParamByName(QStringLiteral("xcod")) = c;
        q.Open();
        const int max = int(q.FieldByName(QStringLiteral("Max1")).AsInteger());
        q.Close();
        Prepare(q, {QStringLiteral("Insert into vouchers (docno, code) values (:x1, :x2)")});
        q.ParamByName(QStringLiteral("x1")) = max + 1;
        q.ParamByName(QStringLiteral("x2")) = c;
        q.ExecSQL();
        q.Close();
        return 0;
    });
}

}  // namespace fn

QString Peek_Voucher_No(const QString& code) {
    return fn::PeekVoucherNo(MF->MyQuery2, code);
}

void Reserve_Voucher_No(const QString& code) {
    fn::ReserveVoucherNo(MF->MyQuery2, code);
}

int Next_Invoice_No() {
    db::Query& q = MF->ILMESTRAQ1;
    Prepare(q, {QStringLiteral("SELECT Max(InvoiceNo) as InvNo"), QStringLiteral("FROM InvNo")});
    q.Open();
    const int n = int(q.FieldByName(QStringLiteral("InvNo")).AsInteger());
    q.Close();
    return n != 0 ? n : 1;
}

void Advance_Invoice_No(int usedInvoiceNo) {
    db::Query& q = MF->ILMESTRAQ1;
    Prepare(q, {QStringLiteral("Insert Into InvNo (InvoiceNO) Values (:X1)")});
    q.ParamByName(X1) = usedInvoiceNo + 1;
    q.ExecSQL();
    q.Close();
}

void Add_Portfolio(const QString& room) {
    db::Query& q = MF->MyQuery1;
    Prepare(q, {QStringLiteral("Insert into Portfolio (RoomNo)Values(:X1)")});
    q.ParamByName(X1) = room;
    q.ExecSQL();
    q.Close();
}

int Portfolio_PF(const QString& room) {
    db::Query& q = MF->MyQuery2;
    Prepare(q, {QStringLiteral("SELECT PF"), QStringLiteral("FROM Portfolio"),
                QStringLiteral("WHERE ROOMNo= :X1")});
    q.ParamByName(X1) = room;
    q.Open();
    const int pf = int(q.FieldByName(QStringLiteral("PF")).AsInteger());
    q.Close();
    return pf;
}

bool Room_In_Portfolio(const QString& room) {
    db::Query& q = MF->ILMESTRAQ1;
    Prepare(q, {QStringLiteral("SELECT RoomNo"), QStringLiteral("FROM Portfolio"),
                QStringLiteral("WHERE ROOMNo= :X1")});
    q.ParamByName(X1) = room;
    q.Open();
    const bool found = !q.IsEmpty();
    q.Close();
    return found;
}

void Delete_Room_Portfolio(const QString& room) {
    db::Query& q = MF->MyQuery2;
    Prepare(q, {QStringLiteral("Delete  FROM Portfolio"), QStringLiteral("WHERE RoomNo= :X1")});
    q.ParamByName(X1) = room;
    q.ExecSQL();
    q.Close();
}

void Delete_PF_Portfolio(int pf) {
    db::Query& q = MF->MyQuery2;
    Prepare(q, {QStringLiteral("Delete  FROM Portfolio"), QStringLiteral("WHERE PF= :X1")});
    q.ParamByName(X1) = pf;
    q.ExecSQL();
    q.Close();
}

bool PF_Taken_In_Trans(int pf) {
    db::Query& q = MF->MyQuery2;
    Prepare(q, {QStringLiteral("SELECT Max(PF) as PF"), QStringLiteral("FROM Trans")});
    q.Open();
    const qint64 greatest = q.FieldByName(QStringLiteral("PF")).AsInteger();
    q.Close();
    return greatest >= pf;
}

void Store_Doc_No(const QString& table, int number) {
    // Only the program's own counter tables are accepted as names.
    static const QStringList counters = {QStringLiteral("ReceiptNo")};
    if (!counters.contains(table, Qt::CaseInsensitive))
        throw db::Error(0, QStringLiteral("Unknown counter table '%1'").arg(table));
    db::Query& q = MF->MyQuery2;
    if (number == 1)
        Prepare(q,
                {QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (DOCNO) VALUES (:X1)")});
    else
        Prepare(q, {QStringLiteral("Update ") + table + QStringLiteral(" Set DocNo= :X1")});
    q.ParamByName(X1) = number;
    q.ExecSQL();
    q.Close();
}

namespace {
bool NumberUsed(std::initializer_list<QString> lines, const QString& number) {
    const int n = fn::ToInt(number);
    db::Query& q = MF->MyQuery2;
    Prepare(q, lines);
    q.ParamByName(X1) = n;
    q.Open();
    const bool used = !q.IsEmpty();
    q.Close();
    return used;
}
}  // namespace

bool Receipt_No_Used(const QString& receiptNo) {
    return NumberUsed({QStringLiteral("select ReceiptNo From Receipt where ReceiptNo= :X1"),
                       QStringLiteral("Union"),
                       QStringLiteral("select ReceiptNo From Trans_Receipt where ReceiptNo= :X1")},
                      receiptNo);
}

bool Return_No_Used(const QString& returnNo) {
    return NumberUsed({QStringLiteral("select ReturnNo From Paidout where ReturnNo= :X1"),
                       QStringLiteral("Union"),
                       QStringLiteral("select ReturnNo From Trans_Return where ReturnNo= :X1")},
                      returnNo);
}
