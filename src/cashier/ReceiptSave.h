#pragma once
// The cash receipt and the refund of a room or temporary account: the checks
// of each save in their order and its writes, apart from the windows. The
// checks that ask nothing run first; then the operator confirms with the
// password; then one transaction takes the number, writes the document, the
// folio line, the voucher row and the log row, and commits. A refusal or a
// failure leaves every table as it was and takes no number.
#include <QString>
#include <QStringList>
#include <functional>

#include "cashier/CashierDb.h"  // SixDigits
#include "platform/Money.h"

struct Session;
namespace db {
class Connection;
}

// The operator confirmation (the password dialog): the operator's ID, 0 to
// refuse.
using ConfirmOperator = std::function<int()>;

// What a money document's save answers.
struct MoneyDocResult {
    bool saved = false;
    QString message;             // a refusal's message; empty for a silent stop
    QString focus;               // object name of the field to correct, may be empty
    int number = 0;              // the number used
    bool numberChanged = false;  // not the number shown: another workstation took it
    int operatorId = 0;
};

// The receipt window's values at the moment of the save.
struct ReceiptEntry {
    QString number;             // L1
    bool automatic = true;      // numbering from sequence 52
    QString roomText;           // edtRoomNo as it stands
    QString rmNo;               // the room found for it
    int pf = 0;                 // PFolio
    QString payer;              // EE3
    QString amount;             // EE4
    QString description;        // EE5 text
    int descriptionIndex = -1;  // EE5 entry chosen, -1 when none
    int paymentIndex = -1;      // RG1
    QString chequeNo;           // EE9
    QString bank;               // EE8
    int invoiceNo = 0;          // edtInv
};

// The refund window's values at the moment of the save.
struct RefundEntry {
    QString number;         // L1
    bool automatic = true;  // numbering from sequence 56
    QString roomText;       // E1 as it stands
    QString rmNo;           // the room found for it
    QString recipient;      // E3
    QString amount;         // E4
    QString description;    // E5
    int paymentIndex = -1;  // RG1
    QString chequeNo;       // EE9
    QString bank;           // EE8
    int invoiceNo = 0;      // Edit2
};

// The form's checks, the operator's confirmation, then one transaction under
// the front office lock that reads the night audit, the business date, the
// account's suspension and the stay again before it writes.
MoneyDocResult Save_Receipt(Session& s, const ReceiptEntry& e, const ConfirmOperator& confirm);
MoneyDocResult Save_Refund(Session& s, const RefundEntry& e, const ConfirmOperator& confirm);

// The number as the number fields show it once left ("#0000000").
QString SevenDigits(int n);
// The method lists of the money documents.
const QStringList& PaymentMethods();
// Alt+F8 of the receipt's number field: every folio line of code 51, open or
// archived, becomes 52; both updates in one transaction.
void Recode_Receipts_51(db::Connection& c);

// Shared by the money windows.
namespace MoneyMsg {
extern const QString& NightAudit;  // kNightAudit
extern const QString NumberUsed;
extern const QString NoOperator;
extern const QString Suspended;
extern const QString Vacant;
extern const QString Saved;
}  // namespace MoneyMsg
