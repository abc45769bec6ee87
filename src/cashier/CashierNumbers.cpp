/*
 * Hands out numbers by reading the highest on record and inserting a row, once a named lock has
 * joined the caller's list. In `vouchers` the highest row is the last number taken; in `InvNo` it
 * is the next one free.
 */
#include "cashier/CashierNumbers.h"

namespace {

void Hold(db::Connection& c, const QString& name, NumberLocks& locks) {
    locks.push_back(std::make_unique<db::NamedLock>(c, name));
}

}  // namespace

int takeVoucherNo(db::Connection& c, int code, NumberLocks& locks) {
    // 51 and 52 share one sequence, so lock, query and new row all use 52.
    const int sequence = code == 51 ? 52 : code;
    Hold(c, QStringLiteral("quorvintale.vouchers.%1").arg(sequence), locks);
    const int next =
        int(db::Value(c,
                      QStringLiteral("SELECT IFNULL(MAX(docno),0) AS Max1 FROM vouchers "
                                     "WHERE code= :X1 FOR UPDATE"),
                      {{QStringLiteral("X1"), sequence}})
                .AsInteger()) +
        1;
    db::Exec(c, QStringLiteral("Insert into vouchers (docno, code) values (:X1, :X2)"),
             {{QStringLiteral("X1"), next}, {QStringLiteral("X2"), sequence}});
    return next;
}

int takeInvoiceNo(db::Connection& c, NumberLocks& locks) {
    // The check-in takes its invoice numbers under the same lock.
    Hold(c, QStringLiteral("quorvintale.checkin"), locks);
    int n = int(db::Value(c, QStringLiteral("SELECT IFNULL(MAX(InvoiceNo),0) AS InvNo FROM InvNo "
                                            "FOR UPDATE"))
                    .AsInteger());
    // An empty table reads as 0: 1 is handed out and 2 stored. With 8 stored, 8 is handed out and
    // 9 stored.
    if (n == 0) n = 1;
    db::Exec(c, QStringLiteral("Insert Into InvNo (InvoiceNO) Values (:X1)"),
             {{QStringLiteral("X1"), n + 1}});
    return n;
}
