/*
 * Builds the answers and the table rows that the saves of money documents have in common. A save
 * can turn its number field into an integer, run the method checks and hand a filled row to one of
 * the two inserts, which differ only in their SQL and share one set of named values. Nothing here
 * takes a number, opens a transaction or commits, so the caller must bring the final number in the
 * row and decide what belongs together.
 */
#include "cashier/MoneyDocRows.h"

#include "kit/Session.h"
#include "platform/Clock.h"
#include "platform/Database.h"

MoneyDocResult MoneyDocRefusal(const QString& message, const QString& focus) {
    MoneyDocResult r;
    r.message = message;
    r.focus = focus;
    return r;
}

MoneyDocResult MoneyDocSaved(int number, bool changed, int operatorId) {
    MoneyDocResult r;
    r.saved = true;
    r.number = number;
    r.numberChanged = changed;
    r.operatorId = operatorId;
    return r;
}

// Spaces around the number are dropped, so " 42 " gives 42. An empty text, "12a" or a value beyond
// the range of an int throws, and the message quotes the text as it was typed.
int DocumentNumberOf(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) throw db::Error(0, QStringLiteral("'%1' is not a valid integer value").arg(text));
    return n;
}

// Method -1 means none is chosen, 1 needs a cheque number and 3 needs a bank; other values pass
// unchecked. On success `saved` is true although nothing has been written yet: here it only means
// that the save may go on.
MoneyDocResult MethodCheck(int method, const QString& chequeNo, const QString& bank,
                           const QString& methodField) {
    if (method == -1) return MoneyDocRefusal(QStringLiteral("يجب  تحديد طريقة الدفع"), methodField);
    if (method == 1 && chequeNo.isEmpty())
        return MoneyDocRefusal(QStringLiteral("يجب  تحديد رقم الصك"), "EE9");
    if (method == 3 && bank.isEmpty())
        return MoneyDocRefusal(QStringLiteral("يجب  تحديد اسم المصرف"), "EE8");
    MoneyDocResult ok;
    ok.saved = true;
    return ok;
}

namespace {

// Writes `row` with a statement that names its values :Number, :Amount,
// :Day, :Time, :Room, :Name, :Method, :Description, :Bank, :Cheque,
// :Invoice, :Shift, :Operator and :PF.
void InsertDocument(const Session& s, const QString& sql, const MoneyDocRow& row) {
    // The day is the one given in the row while the time is read from the clock now, so the two
    // need not belong to the same calendar day. The shift comes from the session but the operator
    // from the row, which lets a document carry another operator than the session's.
    db::Exec(s.db(), sql,
             {{QStringLiteral("Number"), row.number},
              {QStringLiteral("Amount"), row.amount},
              {QStringLiteral("Day"), row.day},
              {QStringLiteral("Time"), Clock::TimeNow()},
              {QStringLiteral("Room"), row.room},
              {QStringLiteral("Name"), row.name},
              {QStringLiteral("Method"), row.method},
              {QStringLiteral("Description"), row.description},
              {QStringLiteral("Bank"), row.bank},
              {QStringLiteral("Cheque"), row.chequeNo},
              {QStringLiteral("Invoice"), row.invoiceNo},
              {QStringLiteral("Shift"), s.shiftNo},
              {QStringLiteral("Operator"), row.operatorId},
              {QStringLiteral("PF"), row.pf}});
}

}  // namespace

void Insert_Receipt(Session& s, const MoneyDocRow& row) {
    InsertDocument(s,
                   QStringLiteral("insert into receipt (ReceiptNo, XMoney, XDate, XTime, ROOMNO, "
                                  "Name, MoneyType, Description, Bank, CheckNo, Invoce_No, "
                                  "ShiftNo, OpID, PF) Values (:Number, :Amount, :Day, :Time, "
                                  ":Room, :Name, :Method, :Description, :Bank, :Cheque, "
                                  ":Invoice, :Shift, :Operator, :PF)"),
                   row);
}

// The same values go to other column names and in another order than for a receipt. That works
// because they are bound by name; a new value must be added to both statements and to
// InsertDocument.
void Insert_Paidout(Session& s, const MoneyDocRow& row) {
    InsertDocument(s,
                   QStringLiteral("insert into paidout (ReturnNo, XMoney, XDate, XTime, ROOMNO, "
                                  "Name, Description, ShiftNo, Invoce_No, PF, OpID,MoneyType, "
                                  "BankName, ChequeNo) Values (:Number, :Amount, :Day, :Time, "
                                  ":Room, :Name, :Description, :Shift, :Invoice, :PF, "
                                  ":Operator, :Method, :Bank, :Cheque)"),
                   row);
}
