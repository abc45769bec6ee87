/*
 * Records money a company pays into its current account and money refunded from it, and totals
 * that account. Both saves follow one path: check the typed fields, have the operator confirmed,
 * then open a transaction, take the voucher lock, settle the final number and write the movement,
 * the voucher row, the folio line and the log entry. The number is settled only under the lock, so
 * it can differ from the one the window proposed, and the result reports that. A receipt computes
 * its running balance before inserting, while a refund has the account's balances rebuilt
 * afterwards.
 */
#include "cashier/CompanyAccountSave.h"

#include <algorithm>
#include <limits>

#include "cashier/MoneyDocRows.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "kit/Session.h"
#include "platform/Database.h"

namespace {

// A typed number the documents can carry: a whole number above zero.
bool IsDocumentNumber(const QString& text) {
    // A failed conversion yields 0, so empty text, "12.5" and "3000000000" (too large for an int)
    // are refused along with 0 and negatives. Surrounding spaces are accepted.
    bool ok = false;
    return text.trimmed().toInt(&ok) > 0 && ok;
}

// Tests only that the text converts to an int; unlike IsDocumentNumber it sets no lower bound.
bool IsWholeNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

const QString kNoCompanyNumber = QStringLiteral("يجب تحديد رقم الجهة بصورة صحيحة");

// A number typed over the proposal is the operator's own.
bool Proposed(const QString& number, const QString& proposal) {
    // Compared by value, not as text. An empty proposal means no automatic numbering, so the
    // number then counts as typed.
    return !proposal.isEmpty() && DocumentNumberOf(number) == DocumentNumberOf(proposal);
}

}  // namespace

int Next_Company_Refund_No(db::Connection& c) {
    const qint64 a =
        db::Value(c, QStringLiteral("SELECT MAX(RETURNNO) AS MAXRET1 FROM paidout ")).AsInteger();
    const qint64 b =
        db::Value(c, QStringLiteral("SELECT MAX(RETURNNO) AS MAXRET2 FROM trans_return "))
            .AsInteger();
    // The sum is made in 64 bits, so adding one to 2147483647 cannot overflow and is caught by the
    // range test. With 41 in paidout and 57 in trans_return the next number is 58.
    const qint64 next = std::max(a, b) + 1;
    return next > std::numeric_limits<int>::max() ? 0 : int(next);
}

MoneyDocResult Save_Company_Receipt(Session& s, const CompanyReceiptEntry& e,
                                    const ConfirmOperator& confirm) {
    db::Connection& c = s.db();
    if (!IsDocumentNumber(e.number))
        return MoneyDocRefusal(QStringLiteral("يجب تحديد رقم الايصال"), "L1");
    if (e.paymentIndex == -1)
        return MoneyDocRefusal(QStringLiteral("يجب تحديد طريقة الدفع"), "FE3");
    // Refused with an empty message and no control to focus.
    if (e.companyName.isEmpty() || e.amount.trimmed().isEmpty()) return MoneyDocRefusal(QString());
    if (!IsWholeNumber(e.companyId)) return MoneyDocRefusal(kNoCompanyNumber, "FE2");
    const int typed = DocumentNumberOf(e.number);
    const bool automatic = Proposed(e.number, e.proposal);
    // An early answer before the operator is asked. An automatic number is not tested here, since
    // a fresh one is taken under the lock anyway.
    if (!automatic && Receipt_No_Used(c, typed)) return MoneyDocRefusal(MoneyMsg::NumberUsed, "L1");
    // Asked before the transaction opens, so the voucher lock is not held while someone answers.
    const int opId = confirm();
    if (opId == 0) return MoneyDocRefusal(MoneyMsg::NoOperator);
    const int agency = DocumentNumberOf(e.companyId);

    const Money amount = Money::parse(e.amount);
    const QDate business = s.businessDate.date();
    db::Transaction tx(c);
    Numbering::Lock(c, Numbering::Series::Voucher);
    // Automatic numbering: the next number no receipt holds, told when it is
    // not the one proposed; a typed number is checked again under the lock.
    const int number = automatic ? Numbering::Take_Voucher_No(c, 52) : typed;
    if (!automatic && Receipt_No_Used(c, number))
        return MoneyDocRefusal(MoneyMsg::NumberUsed, "L1");
    // The text stays as entered while the number stands; if 1200 was proposed but 1201 is taken,
    // the movement carries 1201 as SevenDigits writes it.
    const QString docNo = number == typed ? e.number : SevenDigits(number);
    // Read before the insert below, so this receipt has to be added by hand: deposits of 500,
    // draws of 200 and a receipt of 100 give 400.
    const Money balance = Agency_Deposits(c, agency) - Agency_Draws(c, agency) + amount;
    db::Exec(c,
             QStringLiteral("Insert into movement (AgencyID,Name,DocNo,XDate,Credit,Debit,Balance,"
                            "ShiftNo, groupname) Values (:X1,:X2,:X3,:X4,:X5,:X6,:X7,:X8, :x9)"),
             {{QStringLiteral("X1"), agency},
              {QStringLiteral("X2"), e.companyName},
              {QStringLiteral("X3"), docNo},
              {QStringLiteral("X4"), business},
              {QStringLiteral("X5"), amount},
              {QStringLiteral("X6"), Money()},
              {QStringLiteral("X7"), balance},
              {QStringLiteral("X8"), s.shiftText()},
              {QStringLiteral("x9"), QStringLiteral("RECEIPT")}});
    Register_Operation(s, QStringLiteral("اضافة مبلغ لرصيد شركة"), e.companyName,
                       QStringLiteral("999"), 0);
    // The receipt and the folio line carry the same number as the movement, which ties the three
    // rows together.
    Insert_Receipt(s, {number, amount, business, CompanyAccountsRoom, e.companyName, e.paymentIndex,
                       QStringLiteral("مدفوعات حسابات جارية"), QString(), QString(), 0, 0, opId});
    Post_Daily_Line(s, 77, CompanyAccountsRoom, 0, number, 0, opId, agency, amount, business);
    tx.commit();
    return MoneyDocSaved(number, number != typed, opId);
}

MoneyDocResult Save_Company_Refund(Session& s, const CompanyRefundEntry& e,
                                   const ConfirmOperator& confirm) {
    db::Connection& c = s.db();
    if (e.companyName.isEmpty())
        return MoneyDocRefusal(QStringLiteral("يجب  تحديد اسم الشركة"), "CB1");
    if (e.amount.trimmed().isEmpty())
        return MoneyDocRefusal(QStringLiteral("يجب  تحديد المبلغ المرجع"), "E4");
    // The method check returns a complete refusal, message and focus included, so it is passed on
    // unchanged.
    if (auto m = MethodCheck(e.paymentIndex, e.chequeNo, e.bank, QStringLiteral("cbbrg1"));
        !m.saved)
        return m;
    if (!IsDocumentNumber(e.number))
        return MoneyDocRefusal(QStringLiteral("يجب تحديد رقم الايصال"), "Edit2");
    if (!IsWholeNumber(e.companyId)) return MoneyDocRefusal(kNoCompanyNumber, "CB2");
    const int opId = confirm();
    if (opId == 0) return MoneyDocRefusal(MoneyMsg::NoOperator);
    const int agency = DocumentNumberOf(e.companyId);
    const int typed = DocumentNumberOf(e.number);
    const bool automatic = Proposed(e.number, e.proposal);

    const Money amount = Money::parse(e.amount);
    const QDate business = s.businessDate.date();
    const QString& name = e.companyName;
    db::Transaction tx(c);
    Numbering::Lock(c, Numbering::Series::Voucher);
    const int number = automatic ? Next_Company_Refund_No(c) : typed;
    // Zero means the numbers have run out. This must stop the save before zero is tested or
    // written as a refund number.
    if (number == 0) Numbering::RefuseNoNumberLeft();
    // Applies to typed and proposed numbers alike, and under the lock, so two refunds saved at
    // once cannot both pass with the same number.
    if (Return_No_Used(c, number)) return MoneyDocRefusal(MoneyMsg::NumberUsed, "Edit2");
    // Balance goes in as zero only for the moment; the rebuild further down replaces it.
    db::Exec(c,
             QStringLiteral("Insert into movement (AgencyID,Name,DocNo,XDate,Credit,Debit,Balance,"
                            "ShiftNo, groupName) Values (:X1,:X2,:X3,:X4,:X5,:X6,:X7,:X8, :x9)"),
             {{QStringLiteral("X1"), agency},
              {QStringLiteral("X2"), name},
              {QStringLiteral("X3"), number == typed ? e.number : SixDigits(number)},
              {QStringLiteral("X4"), business},
              {QStringLiteral("X5"), Money()},
              {QStringLiteral("X6"), amount},
              {QStringLiteral("X7"), Money()},
              {QStringLiteral("X8"), s.shiftText()},
              {QStringLiteral("x9"), QStringLiteral("PAIDOUT")}});
    Insert_Paidout(s, {number, amount, business, CompanyAccountsRoom, name, e.paymentIndex,
                       e.description, e.bank, e.chequeNo, 0, 0, opId});
    // Code 78 lands on the credit side, as the company receipts' 77.
    Post_Daily_Line(s, 78, CompanyAccountsRoom, 0, number, 0, opId, agency, amount, business);
    Register_Operation(s, QStringLiteral("تسجيل ايصال ترجيع"), SixDigits(number),
                       QStringLiteral("999"), 0);
    // Has to follow the insert, so that the new debit is included, and precede the commit, so that
    // no other workstation sees the zero balance.
    Rebuild_Agency_Balance(c, agency);
    tx.commit();
    return MoneyDocSaved(number, number != typed, opId);
}

CompanyTotals Company_Totals(db::Connection& c, int agencyId) {
    CompanyTotals t;
    db::Query open(&c);
    db::Prepare(open,
                QStringLiteral("SELECT (Credit) , (Debit)  FROM openmove WHERE AGENCYID= :X1 "),
                {{QStringLiteral("X1"), agencyId}})
        .Open();
    // Both stay zero for a company without an opening row.
    Money openCredit, openDebit;
    if (!open.IsEmpty()) {
        openCredit = open.FieldByName(QStringLiteral("Credit")).AsMoney();
        openDebit = open.FieldByName(QStringLiteral("Debit")).AsMoney();
    }
    db::Query sums(&c);
    db::Prepare(sums,
                QStringLiteral("SELECT Sum(Credit) as Credit, Sum(Debit) as Debit FROM movement "
                               "WHERE AGENCYID= :X1 "),
                {{QStringLiteral("X1"), agencyId}})
        .Open();
    // No test for an empty result is needed: a Sum without grouping returns one row even when no
    // movement matches.
    t.credit = sums.FieldByName(QStringLiteral("Credit")).AsMoney();
    t.debit = sums.FieldByName(QStringLiteral("Debit")).AsMoney();
    // The opening amounts enter the balance only, not the credit and debit totals. Credits of
    // 1000, opening credit 200, debits of 300 and opening debit 50 give 850, while credit minus
    // debit alone would show 700.
    t.balance = t.credit + openCredit - t.debit - openDebit;
    return t;
}
