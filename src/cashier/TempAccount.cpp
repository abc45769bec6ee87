#include "cashier/TempAccount.h"

#include "core/Functions.h"
#include "core/Numbering.h"
#include "kit/Session.h"
#include "platform/Database.h"

namespace {

TempAccountResult Refusal(const QString& message, MsgIcon icon, const QString& focus = {}) {
    TempAccountResult r;
    r.message = message;
    r.icon = icon;
    r.focus = focus;
    return r;
}

const QString kUsed = QStringLiteral("هذا الرقم مستخدم من قبل");

}  // namespace

QString Free_Master_No(db::Connection& c, int first, int last) {
    const db::Field f =
        db::Value(c,
                  QStringLiteral("select min(a.accno)+1 as minno from tenantd a left outer join "
                                 "tenantd b on (a.accno+1=b.accno) where b.accno is null and "
                                 "a.accno>= :X1 and a.accno<= :X2"),
                  {{QStringLiteral("X1"), first}, {QStringLiteral("X2"), last}});
    return f.IsNull() ? QString() : QString::number(f.AsInteger());
}

bool Master_No_Used(db::Connection& c, const QString& accountNo) {
    // A room's number would put the account's row into that room's stay.
    return Is_Open_MasterNo(c, accountNo) ||
           db::Exists(c, QStringLiteral("Select room From price Where room= :X1"),
                      {{QStringLiteral("X1"), accountNo}});
}

TempAccountResult Save_Temp_Account(Session& s, const TempAccountEntry& e,
                                    const std::function<int()>& confirm) {
    db::Connection& c = s.db();
    if (NightAuditBlocks(s)) return Refusal(kNightAudit, MsgIcon::Error);
    if (e.accountNo.isEmpty())
        return Refusal(QStringLiteral("يجب تحديد رقم الحساب"), MsgIcon::Warning,
                       QStringLiteral("EE1"));
    if (e.name.isEmpty())
        return Refusal(QStringLiteral("يجب تحديد الاسم"), MsgIcon::Warning, QStringLiteral("E1"));
    if (Master_No_Used(c, e.accountNo))
        return Refusal(kUsed, MsgIcon::Warning, QStringLiteral("EE1"));
    if (confirm() == 0) return Refusal(QStringLiteral("لا يوجد مشغل بهذا الرقم"), MsgIcon::Error);
    const int agencyId = e.agencyNo.isEmpty() ? 0 : e.agencyNo.toInt();
    const QString& n = e.accountNo;

    // Folio numbers are drawn one save at a time (check-ins too), so the
    // number is still free when its row is written. The night audit, which
    // another workstation may have started meanwhile, and the number are
    // read again under the lock.
    db::Transaction tx(c);
    Numbering::Lock(c, Numbering::Series::Folio);
    if (NightAuditBlocks(s)) return Refusal(kNightAudit, MsgIcon::Error);
    if (Master_No_Used(c, n)) return Refusal(kUsed, MsgIcon::Warning, QStringLiteral("EE1"));
    // Nobody is on the number: a folio row left on it is stale.
    if (Room_In_Portfolio(c, n)) Delete_Room_Portfolio(c, n);
    const int pf = Numbering::Take_Folio_No(c, n);
    // A number an archived stay carries is never used again; the drawn number
    // stays spent, so the next save draws a higher one.
    if (PF_Taken_In_Trans(c, pf))
        return Refusal(
            QStringLiteral("The PortFolio  #%1  is already taken before in Trans !").arg(pf),
            MsgIcon::Error);
    const int invoiceNo = Numbering::Take_Invoice_No(c);
    Insert_Master_Account(s, e.name, n, QStringLiteral("None"), e.notes, invoiceNo, pf, agencyId,
                          n.toInt());
    Register_Operation(s, QStringLiteral("تسجيل"), QStringLiteral("حساب مؤ قت"), n, 0);
    tx.commit();

    TempAccountResult r;
    r.saved = true;
    r.pf = pf;
    r.invoiceNo = invoiceNo;
    r.invoiceChanged = e.shownInvoiceNo != 0 && invoiceNo != e.shownInvoiceNo;
    return r;
}
