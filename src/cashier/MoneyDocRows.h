#pragma once
// What the saves of the money documents share: their answers, the number
// typed into a document's number field, the method checks, and the Receipt
// and Paidout rows they write.
#include <QDate>
#include <QString>

#include "cashier/ReceiptSave.h"  // MoneyDocResult
#include "platform/Money.h"

struct Session;
namespace db {
class Connection;
}

MoneyDocResult MoneyDocRefusal(const QString& message, const QString& focus = QString());
MoneyDocResult MoneyDocSaved(int number, bool changed, int operatorId);

// The whole number of a number field; a text that is none is an error.
int DocumentNumberOf(const QString& text);

// The payment method's checks: a method chosen (`methodField` is the field
// to correct), a cheque number for a cheque, a bank for a transfer.
MoneyDocResult MethodCheck(int method, const QString& chequeNo, const QString& bank,
                           const QString& methodField = QStringLiteral("RG1"));

// One Receipt or Paidout row; the time and the shift are the moment's.
struct MoneyDocRow {
    int number = 0;
    Money amount;
    QDate day;  // the business date
    QString room;
    QString name;
    int method = 0;
    QString description;
    QString bank;
    QString chequeNo;
    int invoiceNo = 0;
    int pf = 0;
    int operatorId = 0;
};
// The row on the session's connection and shift.
void Insert_Receipt(Session& s, const MoneyDocRow& row);
void Insert_Paidout(Session& s, const MoneyDocRow& row);
