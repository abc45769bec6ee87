// Numbering of vouchers, invoices, folios and documents.
#include "core/Functions.h"
#include "core/FunctionsInternal.h"

#include "core/Numbering.h"

using fn::Prepare;

namespace {

// Hands out numbers and answers whether a number is already in use. Taking and peeking are passed
// on to Numbering, while the portfolio rows, the trans check and the counter table are handled
// here with direct SQL. The checks are separate queries and hold nothing back, so an answer is
// true only for the moment it was read.
const QString X1 = QStringLiteral("X1");

}  // namespace

QString Peek_Voucher_No(db::Connection& c, int code) {
    const int n = Numbering::Peek_Voucher_No(c, code);
    // Zero from Numbering becomes an empty string and not 000000; 42 becomes 000042.
    return n ? QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) : QString();
}

int Reserve_Voucher_No(db::Connection& c, int code) {
    // Returns the bare integer, without the six-digit padding of Peek_Voucher_No.
    return Numbering::Take_Voucher_No(c, code);
}

int Next_Invoice_No(db::Connection& c) {
    return Numbering::Peek_Invoice_No(c);
}

int Add_Portfolio(db::Connection& c, const QString& room) {
    return Numbering::Take_Folio_No(c, room);
}

// A missing room is not reported here; Room_In_Portfolio makes that test. The number is copied out
// before the query is closed.
int Portfolio_PF(db::Connection& c, const QString& room) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("SELECT PF"), QStringLiteral("FROM portfolio"),
                QStringLiteral("WHERE ROOMNo= :X1")});
    q.ParamByName(X1) = room;
    q.Open();
    const int pf = int(q.FieldByName(QStringLiteral("PF")).AsInteger());
    q.Close();
    return pf;
}

bool Room_In_Portfolio(db::Connection& c, const QString& room) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("SELECT RoomNo"), QStringLiteral("FROM portfolio"),
                QStringLiteral("WHERE ROOMNo= :X1")});
    q.ParamByName(X1) = room;
    q.Open();
    const bool found = !q.IsEmpty();
    q.Close();
    return found;
}

// Removes by room, whatever folio number the row has; Delete_PF_Portfolio removes by folio number,
// whatever the room.
void Delete_Room_Portfolio(db::Connection& c, const QString& room) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Delete  FROM portfolio"), QStringLiteral("WHERE RoomNo= :X1")});
    q.ParamByName(X1) = room;
    q.ExecSQL();
    q.Close();
}

void Delete_PF_Portfolio(db::Connection& c, int pf) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Delete  FROM portfolio"), QStringLiteral("WHERE PF= :X1")});
    q.ParamByName(X1) = pf;
    q.ExecSQL();
    q.Close();
}

bool PF_Taken_In_Trans(db::Connection& c, int pf) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("SELECT Max(PF) as PF"), QStringLiteral("FROM trans")});
    q.Open();
    const qint64 greatest = q.FieldByName(QStringLiteral("PF")).AsInteger();
    q.Close();
    // Compares with the highest number and does not look for pf itself: with 120 as the highest,
    // 100 counts as taken even if no row has it, and 121 is free.
    return greatest >= pf;
}

void Store_Doc_No(db::Connection& c, const QString& table, int number) {
    // Only the program's own counter tables are accepted as names.
    static const QStringList counters = {QStringLiteral("receiptno")};
    // A table name cannot be bound as a parameter and is joined into the SQL text, so it has to
    // pass this list before a statement is built.
    if (!counters.contains(table, Qt::CaseInsensitive))
        throw db::Error(0, QStringLiteral("Unknown counter table '%1'").arg(table));
    db::Query q(&c);
    // 1 starts the counter with a new row; other numbers overwrite it by an UPDATE without WHERE.
    // If 1 was not stored first, the UPDATE finds no row to change.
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
// The lines must use :X1 for the number; one assignment serves both halves of a union. Just the
// presence of a row counts.
bool NumberUsed(db::Connection& c, std::initializer_list<QString> lines, int n) {
    db::Query q(&c);
    Prepare(q, lines);
    q.ParamByName(X1) = n;
    q.Open();
    const bool used = !q.IsEmpty();
    q.Close();
    return used;
}
}  // namespace

// The alias passed to TransferReceiptRow must be the one its half of the union gives the table. If
// 15 exists solely as a transfer's receipt row, the answer for 15 is false.
bool Receipt_No_Used(db::Connection& c, int receiptNo) {
    // A value transfer's receipt row is numbered in the transfers' sequence.
    return db::Exists(
        c,
        QStringLiteral("select r.ReceiptNo From receipt r where r.ReceiptNo= :X1 and not ") +
            Numbering::TransferReceiptRow(QStringLiteral("r")) +
            QStringLiteral(" Union select t.ReceiptNo From trans_receipt t where t.ReceiptNo= :X1 "
                           "and not ") +
            Numbering::TransferReceiptRow(QStringLiteral("t")),
        {{X1, receiptNo}, {QStringLiteral("TR"), Numbering::kTransferReceipt}});
}

bool Return_No_Used(db::Connection& c, int returnNo) {
    return NumberUsed(c,
                      {QStringLiteral("select ReturnNo From paidout where ReturnNo= :X1"),
                       QStringLiteral("Union"),
                       QStringLiteral("select ReturnNo From trans_return where ReturnNo= :X1")},
                      returnNo);
}
