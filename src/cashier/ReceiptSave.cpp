#include "cashier/ReceiptSave.h"

#include <optional>

#include "cashier/CashierDb.h"
#include "cashier/DeskState.h"
#include "cashier/MoneyDocRows.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "kit/DecimalField.h"
#include "platform/Database.h"

namespace MoneyMsg {
const QString& NightAudit = kNightAudit;
const QString NumberUsed = QStringLiteral("رقم الايصال هذا موجود سابقاً");
const QString NoOperator = QStringLiteral("لا يوجد مشغل بهذا الرقم");
const QString Suspended = QStringLiteral("هذا الحساب موقوف مؤقتاً يرجي مراجعة الادارة المالية");
const QString Vacant = QStringLiteral("هذا الغرفة  شاغرة");
const QString Saved = QStringLiteral("تمت عملية تسجيل الإيصال المالي");
}  // namespace MoneyMsg

namespace {

// An amount is written exactly as typed, never rounded on the way.
const QString kAmountRule =
    QStringLiteral("المبلغ غير صحيح، يكتب المبلغ بثلاثة أرقام عشرية على الأكثر");

// The amount as the folio line takes it: three decimals.
Money AmountOf(const QString& text) {
    return Money::parse(text.trimmed().isEmpty() ? QStringLiteral("0") : text);
}

bool Suspended(Session& s, int pf) {
    return AccountSuspended(s.db(), pf, FolioDesk(s, 0));
}

// Inside the save's transaction: the number to use. Automatic numbering
// takes the next of the sequence that no document holds (the shown one when
// still free); a typed number is checked under the same lock, so of two
// workstations saving it the second is refused. Returns 0 when the typed
// number is used.
int TakeNumber(db::Connection& c, bool automatic, int typed, int code,
               bool (*used)(db::Connection&, int)) {
    Numbering::Lock(c, Numbering::Series::Voucher);
    if (automatic) return Numbering::Take_Voucher_No(c, code);
    return used(c, typed) ? 0 : typed;
}

// Inside the save's transaction, after the lock: what the form checked
// before asking for the operator, read again. Another workstation may have
// started the night audit, posted the day or suspended the account since; the
// business date is the one the database holds now.
std::optional<MoneyDocResult> ReadAgainUnderLock(Session& s, int pf) {
    const DayAgain day = Read_Day_Again(s.db(), pf);
    if (NightAuditBlocks(s, day.nightAuditFlag)) return MoneyDocRefusal(MoneyMsg::NightAudit);
    Set_System_Date(s, day.lastClosedDay);
    if (AccountSuspended(day, FolioDesk(s, 0))) return MoneyDocRefusal(MoneyMsg::Suspended);
    return std::nullopt;
}

// A form numbering automatically shows no number when its sequence has none
// left: the save refuses as the numbering does, and asks for none.
MoneyDocResult NoNumberRefusal(bool automatic, const QString& askForNumber) {
    return automatic ? MoneyDocRefusal(Numbering::NoNumberLeft())
                     : MoneyDocRefusal(askForNumber, QStringLiteral("L1"));
}

}  // namespace

QString SevenDigits(int n) {
    return QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'));
}

const QStringList& PaymentMethods() {
    static const QStringList methods = {QStringLiteral("نقداً"), QStringLiteral("صك"),
                                        QStringLiteral("بطاقة ائتمان"),
                                        QStringLiteral("حوالة مصرفية")};
    return methods;
}

void Recode_Receipts_51(db::Connection& c) {
    db::Transaction tx(c);
    for (const QString& table : {QStringLiteral("newdaily"), QStringLiteral("transnewdaily")})
        db::Exec(c, "Update " + table + " Set ServCode= :X1 Where ServCode= :X2",
                 {{QStringLiteral("X1"), 52}, {QStringLiteral("X2"), 51}});
    tx.commit();
}

MoneyDocResult Save_Receipt(Session& s, const ReceiptEntry& e, const ConfirmOperator& confirm) {
    db::Connection& c = s.db();
    if (NightAuditBlocks(s)) return MoneyDocRefusal(MoneyMsg::NightAudit);
    if (e.number.trimmed().isEmpty())
        return NoNumberRefusal(e.automatic, QStringLiteral("يجب تحديد رقم الايصال"));
    if (e.roomText.isEmpty())
        return MoneyDocRefusal(QStringLiteral("يجب تحديد رقم الغرفة"), "edtRoomNo");
    if (Room_Vacant(c, e.rmNo)) return MoneyDocRefusal(MoneyMsg::Vacant, "edtRoomNo");
    if (e.payer.isEmpty()) return MoneyDocRefusal(QStringLiteral("يجب  تحديد جهة الدفع"), "EE3");
    if (AmountOf(e.amount).isZero())
        return MoneyDocRefusal(QStringLiteral("يجب  تحديد المبلغ المدفوع"), "EE4");
    if (!IsAmountText(e.amount.trimmed())) return MoneyDocRefusal(kAmountRule, "EE4");
    if (e.description.isEmpty())
        return MoneyDocRefusal(QStringLiteral("يجب  تحديد البيــان"), "EE5");
    if (auto m = MethodCheck(e.paymentIndex, e.chequeNo, e.bank); !m.saved) return m;
    if (e.pf == 0)
        return MoneyDocRefusal(QStringLiteral("لم يتمكن برنامج Quorvintale من الحصول على رقم ") +
                               QStringLiteral("\n\rPF"));
    const int typed = DocumentNumberOf(e.number);
    if (!e.automatic && Receipt_No_Used(c, typed))
        return MoneyDocRefusal(MoneyMsg::NumberUsed, "L1");
    Set_System_Date(s);
    const int opId = confirm();
    if (opId == 0) return MoneyDocRefusal(MoneyMsg::NoOperator);
    if (Suspended(s, e.pf)) return MoneyDocRefusal(MoneyMsg::Suspended);

    const Money amount = AmountOf(e.amount);
    db::Transaction tx(c);
    // The numbering lock before the stay's rows, as every save takes them.
    Numbering::Lock(c, Numbering::Series::Voucher);
    if (const auto refused = ReadAgainUnderLock(s, e.pf)) return *refused;
    const QDate business = s.businessDate.date();
    if (!Lock_Stay_In_House(c, e.rmNo, e.pf)) return MoneyDocRefusal(MoneyMsg::Vacant, "edtRoomNo");
    const int number = TakeNumber(c, e.automatic, typed, 52, Receipt_No_Used);
    if (number == 0) return MoneyDocRefusal(MoneyMsg::NumberUsed, "L1");
    Insert_Receipt(s, {number, amount, business, e.rmNo, e.payer, e.paymentIndex, e.description,
                       e.bank, e.chequeNo, e.invoiceNo, e.pf, opId});
    // Only the two listed descriptions credit the folio.
    if (e.descriptionIndex == 0 || e.descriptionIndex == 1)
        Post_Daily_Line(s, 52, e.rmNo, e.pf, number, e.invoiceNo, opId, Room_AgencyID(c, e.rmNo),
                        amount, business);
    const QString shown = number == typed ? e.number : SevenDigits(number);
    Register_Operation(s, QStringLiteral("استلام نقدية"), shown, e.roomText, 0);
    tx.commit();
    return MoneyDocSaved(number, number != typed, opId);
}

MoneyDocResult Save_Refund(Session& s, const RefundEntry& e, const ConfirmOperator& confirm) {
    db::Connection& c = s.db();
    if (NightAuditBlocks(s)) return MoneyDocRefusal(MoneyMsg::NightAudit);
    if (e.number.trimmed().isEmpty())
        return NoNumberRefusal(e.automatic, QStringLiteral("يجب  تحديد رقم الايصال"));
    const int typed = DocumentNumberOf(e.number);
    if (!e.automatic && Return_No_Used(c, typed))
        return MoneyDocRefusal(MoneyMsg::NumberUsed, "L1");
    if (e.recipient.isEmpty())
        return MoneyDocRefusal(QStringLiteral("يجب  تحديد اسم المستلم"), "E3");
    if (e.amount.trimmed().isEmpty())
        return MoneyDocRefusal(QStringLiteral("يجب  تحديد المبلغ المرجع"), "E4");
    if (!IsAmountText(e.amount.trimmed())) return MoneyDocRefusal(kAmountRule, "E4");
    if (e.description.isEmpty())
        return MoneyDocRefusal(QStringLiteral("يجب  تحديد البيــــان"), "E5");
    if (Room_Vacant(c, e.rmNo)) return MoneyDocRefusal(MoneyMsg::Vacant, "E1");
    if (auto m = MethodCheck(e.paymentIndex, e.chequeNo, e.bank); !m.saved) return m;
    const int pf = Room_PF(c, e.rmNo);
    Set_System_Date(s);
    const int opId = confirm();
    if (opId == 0) return MoneyDocRefusal(MoneyMsg::NoOperator);
    if (Suspended(s, pf)) return MoneyDocRefusal(MoneyMsg::Suspended);

    const Money amount = AmountOf(e.amount);
    db::Transaction tx(c);
    Numbering::Lock(c, Numbering::Series::Voucher);
    if (const auto refused = ReadAgainUnderLock(s, pf)) return *refused;
    const QDate business = s.businessDate.date();
    if (!Lock_Stay_In_House(c, e.rmNo, pf)) return MoneyDocRefusal(MoneyMsg::Vacant, "E1");
    const int number = TakeNumber(c, e.automatic, typed, 56, Return_No_Used);
    if (number == 0) return MoneyDocRefusal(MoneyMsg::NumberUsed, "L1");
    Insert_Paidout(s, {number, amount, business, e.rmNo, e.recipient, e.paymentIndex, e.description,
                       e.bank, e.chequeNo, e.invoiceNo, pf, opId});
    Post_Daily_Line(s, 56, e.rmNo, pf, number, e.invoiceNo, opId, Room_AgencyID(c, e.rmNo), amount,
                    business);
    const QString shown = number == typed ? e.number : SevenDigits(number);
    Register_Operation(s, QStringLiteral("تسجيل ايصال ترجيع"), shown, e.roomText, 0);
    tx.commit();
    return MoneyDocSaved(number, number != typed, opId);
}
