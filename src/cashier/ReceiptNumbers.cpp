/*
 * Reads and moves the voucher sequences, finds receipts and refunds by number, and suspends
 * accounts. A sequence has no counter of its own here: its next number is the greatest DocNo
 * stored for the code plus one. Showing that number takes no lock, so it is only a forecast, while
 * skipping a number, setting the next one and suspending an account each run in a transaction that
 * must reach its commit to take effect.
 */
#include "cashier/ReceiptNumbers.h"

#include <limits>

#include "cashier/CashierDb.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "kit/Session.h"
#include "platform/Database.h"

void Set_Receipt_Numbering(Session& s, int mode) {
    db::Exec(s.db(), QStringLiteral("update info set receiptSn= :x1"),
             {{QStringLiteral("x1"), mode}});
    s.hotelReceiptNo = mode;
}

// Codes 51 and 52 draw on one sequence, so both give 52. Other numbers stay as they are, and a
// text that is no number gives 0.
int Voucher_Sequence(const QString& code) {
    const int n = code.toInt();
    return n == 51 ? 52 : n;
}

QString Next_Voucher_Text(db::Connection& c, int code) {
    // A greatest number of 41 gives "000042", and a sequence without rows gives "000001". Numbers
    // above six digits are shown in full. The sum is made in 64 bits so that adding one to the
    // largest int can be noticed below instead of overflowing.
    const qint64 next = db::Value(c,
                                  QStringLiteral("SELECT MAX(DocNo) As Max1 From  vouchers where "
                                                 "code= :xcode"),
                                  {{QStringLiteral("xcode"), code}})
                            .AsInteger() +
                        1;
    if (next > std::numeric_limits<int>::max()) return QString();
    return QStringLiteral("%1").arg(next, 6, 10, QLatin1Char('0'));
}

QString Skip_Voucher_No(const Session& s, int code) {
    db::Connection& c = s.db();
    db::Transaction tx(c);
    // The number the sequence holds under the lock, which another
    // workstation may have moved past the one shown: the log names it.
    const QString cancelled = SixDigits(Numbering::Take_Voucher_No(c, code));
    // The log row shares the transaction with the number taken, so a number is not skipped without
    // a trace.
    Register_Operation(s, QStringLiteral("الغاء ايصال قبض"), cancelled, cancelled, 0);
    tx.commit();
    return cancelled;
}

// The two are compared as texts, so `shown` must have the same six-digit form: "41" against
// "000041" would count as another number.
QString SkippedOtherNumber(const QString& shown, const QString& cancelled) {
    if (shown.isEmpty() || cancelled == shown) return QString();
    return QStringLiteral("الرقم المعروض %1 استخدم من محطة أخرى، وتم الغاء الايصال رقم %2")
        .arg(shown, cancelled);
}

// The sequence is moved by storing the number before the wanted one. For `next` 500 a row 499 is
// added, and the greatest number plus one is then 500. If the greatest is already 600, the next
// stays 601, yet the log row is written all the same.
void Set_Next_Voucher_No(const Session& s, int code, int next, const QString& accountName) {
    db::Connection& c = s.db();
    db::Transaction tx(c);
    Numbering::Lock(c, Numbering::Series::Voucher);
    // A number already taken stays as it is: the sequence never goes back.
    db::Exec(c, QStringLiteral("Insert ignore into vouchers (docno, code) values (:x1, :x2)"),
             {{QStringLiteral("x1"), next - 1}, {QStringLiteral("x2"), code}});
    Register_Operation(s, QStringLiteral("ضبط ترقيم ايصالات"), accountName, QString::number(next),
                       0);
    tx.commit();
}

namespace {

// Takes the first record only and leaves the query open. The caller names the columns that differ
// between receipts and refunds; the others must have the same names in both results.
FoundDocument Read(db::Query& q, const QString& numberColumn, const QString& bankColumn,
                   const QString& chequeColumn) {
    FoundDocument d;
    if (q.IsEmpty()) return d;
    d.found = true;
    d.number = int(q.FieldByName(numberColumn).AsInteger());
    d.date = q.FieldByName(QStringLiteral("XDATE")).AsDate();
    d.time = q.FieldByName(QStringLiteral("XTIME")).AsString();
    d.amount = q.FieldByName(QStringLiteral("XMONEY")).AsMoney();
    d.payer = q.FieldByName(QStringLiteral("NAME")).AsString();
    d.room = q.FieldByName(QStringLiteral("ROOMNO")).AsString();
    d.description = q.FieldByName(QStringLiteral("DESCRIPTION")).AsString();
    d.method = int(q.FieldByName(QStringLiteral("MoneyType")).AsInteger());
    d.bank = q.FieldByName(bankColumn).AsString();
    d.chequeNo = q.FieldByName(chequeColumn).AsString();
    return d;
}

}  // namespace

FoundDocument Find_Receipt(db::Connection& c, int number) {
    const QString columns = QStringLiteral(
        "Select r.RECEIPTNO,r.XDATE,r.ROOMNO,r.NAME,r.DESCRIPTION,r.XMONEY,r.SHIFTNO,r.CHECKNO,"
        "r.BANK,r.PF,r.XTIME, r.MoneyType ");
    // The text starts with the alias r because it is appended straight after each table name. Both
    // halves of the union use it, so the open and the archived table are filtered alike.
    const QString where = QStringLiteral(" r Where r.ReceiptNo= :X1 and not ") +
                          Numbering::TransferReceiptRow(QStringLiteral("r"));
    // A value transfer's receipt row may carry the same number: it is
    // numbered in the transfers' own sequence and is no receipt.
    db::Query q(&c);
    db::Prepare(
        q,
        columns + QStringLiteral("From receipt") + where + QStringLiteral(" UNION ") + columns +
            QStringLiteral("From trans_receipt") + where,
        {{QStringLiteral("X1"), number}, {QStringLiteral("TR"), Numbering::kTransferReceipt}})
        .Open();
    return Read(q, QStringLiteral("RECEIPTNO"), QStringLiteral("BANK"), QStringLiteral("CHECKNO"));
}

FoundDocument Find_Refund(db::Connection& c, int number) {
    // The number is bound, never pasted into the statement.
    db::Query q(&c);
    // With Select * the union needs both tables to have the same number of columns in the same
    // order. A column added to one must be added to the other at the same place.
    db::Prepare(q,
                QStringLiteral("Select * From paidout Where RETURNNO= :X1 UNION Select * From "
                               "trans_return Where RETURNNO= :X1"),
                {{QStringLiteral("X1"), number}})
        .Open();
    return Read(q, QStringLiteral("RETURNNO"), QStringLiteral("BankName"),
                QStringLiteral("ChequeNo"));
}

// The account number is looked up as a room number. When several guests share it, the first row
// returned is used, and no order is set.
AccountRow Account_Of(db::Connection& c, int account) {
    db::Query q(&c);
    db::Prepare(q,
                QStringLiteral("Select Invoce_No, EnterD, PF, TenantN From tenantd Where RoomNo= "
                               ":X1"),
                {{QStringLiteral("X1"), account}})
        .Open();
    AccountRow r;
    if (q.IsEmpty()) return r;
    r.found = true;
    r.invoiceNo = q.FieldByName(QStringLiteral("Invoce_No")).AsString();
    r.enterDate =
        q.FieldByName(QStringLiteral("EnterD")).AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    r.pf = q.FieldByName(QStringLiteral("PF")).AsString();
    r.name = q.FieldByName(QStringLiteral("TenantN")).AsString();
    return r;
}

bool Set_Account_Block(db::Connection& c, const QString& room, int pf, bool blocked) {
    db::Transaction t(c);
    Numbering::Lock(c, Numbering::Series::Folio);
    // The update below goes by PF alone, so this check is what ties the folio to the room. It runs
    // under the lock, and returning before the commit leaves nothing changed.
    if (!Lock_Stay_In_House(c, room, pf)) return false;
    db::Exec(c, QStringLiteral("Update tenantd Set Blk= :X1 Where PF= :X2"),
             {{QStringLiteral("X1"), blocked ? 1 : 0}, {QStringLiteral("X2"), pf}});
    t.commit();
    return true;
}
