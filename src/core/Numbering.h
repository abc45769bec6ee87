#pragma once
// The numbering service: invoice numbers (InvNo), voucher numbers per code
// (vouchers; receipts "51" count as "52"), folio numbers (Portfolio) and the
// document counter (ReceiptNo). A number is taken and the series advanced in
// one step, inside the caller's transaction (a db::Transaction must be open
// on the connection): the series' server lock is held until that
// transaction commits or rolls back, and the current greatest number is read
// with a locking read, so two workstations never take the same number.
//
// A taker whose transaction rolls back leaves no trace in InvNo, vouchers and
// ReceiptNo: the next taker gets the same number again. A folio number is an
// auto-increment; a rolled-back one is skipped.
#include <QString>

namespace db {
class Connection;
}

namespace Numbering {

// The description of the receipt row a folio's value transfer writes: that
// row is numbered in the transfers' own sequence and holds no receipt number.
inline const QString kTransferReceipt = QStringLiteral("نقل قيمة");

// The condition, on the receipt or trans_receipt row named `row`, that the row
// is a value transfer's and no receipt. A transfer writes its receipt row
// beside a folio line of code 54 carrying the row's number on the row's
// folio, a receipt beside a line of code 51 or 52; those lines, open, closed,
// cancelled or archived, tell the row apart, whatever its description says.
// Only when its folio carries the number on both kinds of line (a receipt and
// a transfer that happen to share a number) does the description decide: the
// row whose description is the transfer's (`:TR`, which the caller binds to
// kTransferReceipt) is the transfer. A row on no such line is a receipt.
// `Rows` is how many rows the statement tests: a few (looked up by number),
// whose lines are looked for row by row, or a list of many, for which the
// transfers' lines are gathered once (a server runs the row-by-row form of an
// INSERT ... SELECT for each row of a year: four times as slow).
enum class Rows { Few, Many };
QString TransferReceiptRow(const QString& row, Rows rows = Rows::Few);

// `Shift`: no number, only the lock that lets one workstation close a shift.
enum class Series { Invoice, Voucher, Folio, Document, Shift };

// Holds the series' lock until the caller's transaction ends, for a caller
// that must read and decide before it takes a number (the check-in).
void Lock(db::Connection& c, Series series);
// The server lock of a series: one per database, so hotels (or copies) that
// share a server never wait for each other. The numbered series share one
// lock, the front office's: saves take it first thing in their transaction.
QString LockName(db::Connection& c, Series series);

// What is numbered, as the refusal below names it.
inline const QString kVoucher = QStringLiteral("لهذا السند");
inline const QString kInvoice = QStringLiteral("لهذه الفاتورة");
inline const QString kFolio = QStringLiteral("لحساب الغرفة");
// The refusal of a save whose series has no number left up to the largest
// an INT holds: that no number is left, and that nothing was saved.
QString NoNumberLeft(const QString& document = kVoucher);
// A take's refusal then: db::Error with those words; the caller's
// transaction is left to roll back, so nothing is written.
[[noreturn]] void RefuseNoNumberLeft(const QString& document = kVoucher);

// The invoice number to use now; the next taker gets the one after it. The
// largest an INT holds is refused (the one after it could not be stored).
int Take_Invoice_No(db::Connection& c);
// The next voucher number of a code ("51" counts as "52"), written to vouchers.
// Receipts (52) and refunds (56) pass over a number a document of their
// sequence already holds (typed by hand, or a company refund's), found by
// reading the numbers held, in order, on the documents' number indexes only
// up to the first free one. When no number is left up to the largest an INT
// holds, the take is refused (RefuseNoNumberLeft) and nothing is written.
int Take_Voucher_No(db::Connection& c, int code);
// A new folio row for the room; returns its PF. Past the largest an INT
// holds, refused.
int Take_Folio_No(db::Connection& c, const QString& room);
// The next document number of the ReceiptNo counter, stored there; past
// the largest an INT holds, refused.
int Take_Doc_No(db::Connection& c);

// Display only (plain reads, nothing held): the numbers a form shows before
// its save takes the real one (for receipts and refunds: the next one no
// document holds); a voucher's is 0 when no number is left.
int Peek_Invoice_No(db::Connection& c);
int Peek_Voucher_No(db::Connection& c, int code);

}  // namespace Numbering
