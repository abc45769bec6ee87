#pragma once
// Looking after the document numbers: the numbering mode of receipts and
// refunds, the next number of a voucher sequence, skipping a number and
// setting the next one; and finding a receipt or refund again by its number.
#include <QDate>
#include <QString>

#include "platform/Money.h"

struct Session;
namespace db {
class Connection;
}

// Writes the hotel's numbering mode (0 automatic, 1 manual) and makes it this
// workstation's at once.
void Set_Receipt_Numbering(Session& s, int mode);
// The sequence a typed code stands for ("51" is "52").
int Voucher_Sequence(const QString& code);
// The next number of a sequence, "000000" (1 when it has none); empty when
// its greatest is the largest an INT holds (taking one is then refused).
QString Next_Voucher_Text(db::Connection& c, int code);
// Takes the next number of the sequence without a document and logs it, in
// one transaction; returns it ("000000").
QString Skip_Voucher_No(const Session& s, int code);
// What the window tells when the number cancelled is not the one it showed
// (another workstation took that one meanwhile); empty when it is, or when
// none was shown.
QString SkippedOtherNumber(const QString& shown, const QString& cancelled);
// Makes `next` the sequence's next number when it is above the current one
// (a smaller one changes nothing), with its log row; one transaction.
void Set_Next_Voucher_No(const Session& s, int code, int next, const QString& accountName);

// A receipt or refund found by its number in the open or archived table.
struct FoundDocument {
    bool found = false;
    int number = 0;
    QDate date;
    QString time;
    Money amount;
    QString payer;
    QString room;
    QString description;
    int method = -1;
    QString bank;
    QString chequeNo;
};
FoundDocument Find_Receipt(db::Connection& c, int number);
FoundDocument Find_Refund(db::Connection& c, int number);

// The suspension of an in-house account.
struct AccountRow {
    bool found = false;
    QString invoiceNo;
    QString enterDate;
    QString pf;
    QString name;
};
AccountRow Account_Of(db::Connection& c, int account);
// Marks the guest rows of folio `pf` in room (or account) `room` suspended
// or active again, under the front office lock; false (nothing written) when
// no guest of that folio is in the room any more (checked out or moved since
// the window showed it).
bool Set_Account_Block(db::Connection& c, const QString& room, int pf, bool blocked);
