#include "cashier/CheckOut.h"

#include "cashier/CashierDb.h"
#include "cashier/DeskState.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "core/TPasswordDlg.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/StoredDates.h"

namespace {

const QString kShowFirst = QStringLiteral("يجب عرض بيانات النزيل قبل الطباعة");
const QString kVacant = QStringLiteral("هذا الغرفة  شاغرة");
const QString kBadInvoice = QStringLiteral("رقم الفاتورة غير صحيح يرجى عرض حساب النزيل من جديد");
const QString kBlocked = QStringLiteral("هذا الحساب موقوف مؤقتاً يرجي مراجعة الادارة المالية");
const QString kNoPrintType = QStringLiteral("يجب تحديد نوع الطباعة تحليلة أو تجميعية");
const QString kGiveBack = QStringLiteral("الرجاء ترجيع  المبلغ المستحق للزبون");
const QString kCollect = QStringLiteral("الرجاء تحصيل المبلغ المستحق من الزبون");

QString Question(const QString& head, const Folio& f) {
    return head + QStringLiteral("\n\r") + f.guest() + QStringLiteral("\n\r") +
           QStringLiteral("التابـــع لجهة") + QStringLiteral("  ") + f.partyName();
}

bool IsCompany(const Folio& f) {
    return f.partyId() != QLatin1String("0") && !f.partyName().isEmpty();
}

// The checks both check-outs open with; false when one refused.
bool FirstChecks(const DeskState& desk, const Folio& f, const FolioBoxes& b,
                 const QString& question, MsgIcon icon) {
    if (f.partyNames.isEmpty() || f.partyName().isEmpty()) {
        Messages::Info(kShowFirst);
        return false;
    }
    if (NightAuditBlocks(desk.session)) {
        Messages::Error(kNightAudit);
        return false;
    }
    if (b.invoiceBox.isEmpty() || b.invoiceBox == QLatin1String("000000")) {
        Messages::Error(kBadInvoice);
        return false;
    }
    if (Messages::Box(Question(question, f), icon, MsgButtons::YesNo) != MsgResult::Yes)
        return false;
    return f.loaded;
}

// The cash guest's totals as displayed must be equal to the thousandth.
bool CashBalanced(const FolioBoxes& b) {
    const Money credit = Money::parse(b.creditTot);
    const Money debit = Money::parse(b.debitTot);
    if (credit > debit) {
        Messages::Error(kGiveBack);
        return false;
    }
    if (debit > credit) {
        Messages::Error(kCollect);
        return false;
    }
    return true;
}

// The special prices of the room and of the temporary account of the same
// number, removed with a log row each; returns the notices to show later.
QStringList RemoveSpecialPrices(const Session& s, const Folio& f, const FolioBoxes& b) {
    db::Connection& c = s.db();
    QStringList notices;
    if (Has_Cash_Special_Price(c, f.RmNo)) {
        Delete_Cash_Special_Price(c, f.RmNo);
        Register_Operation(s, QStringLiteral("سعر خاص"),
                           QStringLiteral("حذف السعر بعد مغادرة الغرفة ") + f.guestNotes, f.RmNo,
                           ToIntOrZero(b.folioBox));
        notices << QStringLiteral(
            "هذه الغرفة كانت تتمتع بسعر خاص، وتم حذفها من قائمة الاسعار الخاصة");
    }
    const int account = ToIntOrZero(f.RmNo);
    if (Has_Master_Special_Price(c, account)) {
        Delete_Master_Special_Price(c, account);
        Register_Operation(s, QStringLiteral("سعر خاص"),
                           QStringLiteral("حذف السعر بعد مغادرة الماستر ") + f.guestNotes, f.RmNo,
                           0);
        notices << QStringLiteral(
            "هذه الماستر كان يتمتع بسعر خاص، وتم حذفها من قائمة الاسعار الخاصة");
    }
    return notices;
}

// Inside the transaction, after the front office lock: the night audit and
// the business date read again, and the account's suspension when
// `suspension` asks it (another workstation may have started the audit,
// posted the day or suspended the account since the window checked), in one
// statement. Returns the refusal, or empty with the desk's business date set
// to the day after the last posted one.
QString AuditAndDay(const DeskState& desk, const Folio& f, bool suspension) {
    const DayAgain day = Read_Day_Again(desk.db(), f.GenPF);
    if (NightAuditBlocks(desk.session, day.nightAuditFlag)) return kNightAudit;
    SetDeskBusinessDate(desk.session, day.lastClosedDay.addDays(1));
    if (suspension && AccountSuspended(day, desk)) return kBlocked;
    return QString();
}

// Inside the transaction, after the front office lock: the stay read again.
// A check-out settles what the folio holds now, so it goes ahead only on the
// payer, the lines and the discount the window showed: a stay another
// workstation moved to another payer is not settled as the old one's; a
// cash folio that no longer nets to zero is told to collect or give back.
// Returns the refusal to tell once the transaction has rolled back (empty:
// go ahead).
QString StillAsShown(db::Connection& c, const Folio& f, bool company, CheckOutResult& r) {
    int payer = 0;
    if (!Lock_Stay_In_House(c, f.RmNo, f.GenPF, &payer)) return kVacant;
    r.reshow = true;
    const QString payerRefusal = Payer_Refusal(payer, f.shownLines.payer);
    if (!payerRefusal.isEmpty()) return payerRefusal;
    const OpenLines now = Read_Open_Lines(c, f.GenPF, payer);
    if (!company && now.credit > now.debit) return kGiveBack;
    if (!company && now.debit > now.credit) return kCollect;
    if (now != f.shownLines) return kFolioChanged;
    r.reshow = false;
    return QString();
}

Money CompanyAmount(const Folio& f) {
    return f.DebitSide >= f.CreditSide ? f.GenCredit : f.DebitSide - f.CreditSide;
}

void InsertMovement(db::Connection& c, const Folio& f, const FolioBoxes& b, const QString& room,
                    const DeskState& desk) {
    const Money balance = Agency_Deposits(c, ToIntOrZero(f.partyId())) -
                          (Agency_Draws(c, ToIntOrZero(f.partyId())) + f.GenCredit);
    const bool owes = f.DebitSide >= f.CreditSide;
    const Money credit =
        owes ? Money() : (f.BalanceSide < Money() ? -f.BalanceSide : f.BalanceSide);
    db::Exec(c,
             QStringLiteral("Insert into movement (AgencyID, Name,RoomNo,XDate,DocNo,Credit,"
                            "GroupName,Debit,Balance,ShiftNo,PF) Values (:X1,:X2,:X3,:X4,:X5,:X6,"
                            ":X7,:X8, :X9, :X10, :X11)"),
             {{QStringLiteral("X1"), ToIntOrZero(f.partyId())},
              {QStringLiteral("X2"), f.guest()},
              {QStringLiteral("X3"), room},
              {QStringLiteral("X4"), desk.businessDate()},
              {QStringLiteral("X5"), b.invoiceBox},
              {QStringLiteral("X6"), credit},
              {QStringLiteral("X7"), f.Public_GroupName},
              {QStringLiteral("X8"), owes ? f.GenCredit : Money()},
              {QStringLiteral("X9"), balance},
              {QStringLiteral("X10"), desk.session.shiftText()},
              {QStringLiteral("X11"), f.GenPF}});
}

void PostCompanyLines(const Folio& f, const DeskState& desk, Money amount, int code) {
    Post_Daily_Line(desk.session, code, f.RmNo, f.GenPF, 0, ToIntOrZero(f.GenInvNo),
                    desk.confirmedOperatorId, ToIntOrZero(f.partyId()), amount,
                    desk.businessDate());
}

// What both check-outs settle before the stay moves to history: a company's
// movement row and its account line, the log rows of a printed invoice
// (`printLogs`, in that order) and the company's discount line.
void PostSettlement(db::Connection& c, const Folio& f, const FolioBoxes& b, const DeskState& desk,
                    bool company, const QString& room, const QStringList& printLogs) {
    if (company) {
        InsertMovement(c, f, b, room, desk);
        PostCompanyLines(f, desk, CompanyAmount(f), 50);
    }
    if (b.printType != 2)
        for (const QString& operation : printLogs)
            Register_Operation(desk.session, operation, b.invoiceBox, b.roomBox, 0);
    if (company && !f.Comp_Discount.isZero()) PostCompanyLines(f, desk, f.Comp_Discount, 53);
}

}  // namespace

void Transaction_Tenant_Data(Session& s, int pf, const QString& invoiceNo, int invFlag) {
    db::Connection& c = s.db();
    const QDateTime now = Clock::Now();
    db::Exec(c,
             QStringLiteral(
                 "Insert into trans (TenantN, NationID, Gender, Passport, NationalID, Phone, "
                 "MotherName, EnterD, ETime, RoomNo, ExitDate, ExitTime, BD, BP, Job, Address, "
                 "ComeFrom, GoingTo, GuestType, Email, GuestNotes, AgencyID, GroupName, PF, "
                 "Single, ShiftNo, Invoice_No, AccNo, ID, OpID, GStatus, Company, InvFlag) "
                 "Select TenantN, NationID, Gender, Passport, NationalID, Phone, MotherName, "
                 "%1, ETime, RoomNo, :X2, :X3, BD, BP, Job, Address, ComeFrom, GoingTo, "
                 "GuestType, Email, GuestNotes, AgencyID, GroupName, PF, Single, ShiftNo, :X4, "
                 "AccNo, ID, :X5, GStatus, Company, :X6 From tenantd Where PF= :X1 ORDER BY ID")
                 .arg(db::DateOrNull(QStringLiteral("EnterD"))),
             {{QStringLiteral("X1"), pf},
              {QStringLiteral("X2"), now.date()},
              {QStringLiteral("X3"), now.time()},
              {QStringLiteral("X4"), ToIntOrZero(invoiceNo)},
              {QStringLiteral("X5"), s.operatorId},
              {QStringLiteral("X6"), invFlag}});
    if (invFlag == 0)
        db::Exec(c, QStringLiteral("Delete From tenantd Where PF= :X1"),
                 {{QStringLiteral("X1"), pf}});
}

void Transaction_InvDetails_Service_Data(db::Connection& c, int pf) {
    db::Exec(c,
             QStringLiteral("Insert into transinvdetails (Room, Catagory, Service, Qty, Price, "
                            "Total, Code, XDate, XTime, ShiftNo, PF, DocNo, Invoce_No, Servcode) "
                            "Select Room, Catagory, Service, Qty, Price, Total, Code, %1, "
                            "XTime, ShiftNo, PF, DocNo, Invoce_No, Servcode From invdetails "
                            "Where PF= :X1 Order By Sn")
                 .arg(db::DateOrNull(QStringLiteral("XDate"))),
             {{QStringLiteral("X1"), pf}});
    db::Exec(c, QStringLiteral("Delete FROM invdetails WHERE PF= :X2"),
             {{QStringLiteral("X2"), pf}});
}

void Convert_NewDaily_Service_CheckedOut(db::Connection& c, int pf) {
    db::Exec(c,
             QStringLiteral("Insert into transnewdaily (PF, Invoce_No, Room, ServCode, XDate, "
                            "XTime, DocNo, CheckedOut, OpID,Credit,Debit) Select PF, Invoce_No, "
                            "Room, ServCode, %1, XTime, DocNo, 1, OpID, Credit, Debit From "
                            "newdaily Where CheckedOut= :X1 and PF= :X2 Order By Sn")
                 .arg(db::DateOrNull(QStringLiteral("XDate"))),
             {{QStringLiteral("X1"), 0}, {QStringLiteral("X2"), pf}});
    db::Exec(c,
             QStringLiteral("Update newdaily set  CheckedOut= :X1 Where PF= :X2 and CheckedOut= "
                            ":X3"),
             {{QStringLiteral("X1"), 1}, {QStringLiteral("X2"), pf}, {QStringLiteral("X3"), 0}});
}

CheckOutResult Room_Check_Out(const DeskState& desk, const Folio& f, const FolioBoxes& b) {
    db::Connection& c = desk.db();
    CheckOutResult r;
    if (!FirstChecks(desk, f, b, QStringLiteral("هل ترغب في مغادرة النزيل "),
                     MsgIcon::Confirmation))
        return r;
    if (AccountSuspended(c, f.GenPF, desk)) {
        Messages::Error(kBlocked);
        return r;
    }
    if (b.printType < 0) {
        Messages::Info(kNoPrintType);
        r.focus = QStringLiteral("RGPrint");
        return r;
    }
    const bool company = IsCompany(f);
    if (!company && !CashBalanced(b)) return r;

    QString refused;
    {
        db::Transaction tx(c);
        // The folio numbering first (the check-in's order), then the night
        // audit, the business date and the stay's own rows: a stay another
        // workstation checked out or changed meanwhile is refused.
        Numbering::Lock(c, Numbering::Series::Folio);
        refused = AuditAndDay(desk, f, true);
        if (refused.isEmpty()) refused = StillAsShown(c, f, company, r);
        if (refused.isEmpty()) {
            r.notices = RemoveSpecialPrices(desk.session, f, b);
            PostSettlement(c, f, b, desk, company, f.RmNo, {QStringLiteral("طباعة فاتورة نهائية")});

            Transaction_Tenant_Data(desk.session, f.GenPF, f.GenInvNo, 0);
            Transaction_InvDetails_Service_Data(c, f.GenPF);
            Delete_PF_Portfolio(c, f.GenPF);
            Convert_NewDaily_Service_CheckedOut(c, f.GenPF);
            Set_Room_Status(c, f.RmNo, 2);

            if (company) {
                if (!b.lateHour.isEmpty() && b.lateHour != QLatin1String("0"))
                    Register_Operation(desk.session, QStringLiteral("خروج متأخر"),
                                       b.lateHour + QLatin1Char(' ') + b.invoiceBox, b.roomBox,
                                       ToIntOrZero(b.folioBox));
                Register_Operation(desk.session, QStringLiteral("مغادرة غرفة"),
                                   QStringLiteral(" فاتورة ") + b.invoiceBox, b.roomBox,
                                   ToIntOrZero(b.folioBox));
                Event_Hook(QStringLiteral("مغادرة نزيل للغرفة  ") + b.roomBox, f.guest(),
                           QStringLiteral("فاتورة خروج رقم ") + b.invoiceBox);
            } else {
                db::Exec(c,
                         QStringLiteral("Delete  from forbiddensrvs where  InvoiceNo= :xInvoiceNo"),
                         {{QStringLiteral("xInvoiceNo"), ToIntOrZero(f.GenInvNo)}});
                Register_Operation(desk.session, QStringLiteral("مغادرة غرفة"),
                                   QStringLiteral(" فاتورة ") + b.invoiceBox, b.roomBox, 0);
            }
            tx.commit();
            r.done = true;
        }
    }
    // Told once the transaction has rolled back and the lock is free.
    if (!refused.isEmpty()) Messages::Error(refused);
    return r;
}

CheckOutResult Invoice_Check_Out(const DeskState& shown, const Folio& f, const FolioBoxes& b,
                                 QWidget* owner) {
    // The operator confirmed here is the one this check-out posts under.
    DeskState desk = shown;
    db::Connection& c = desk.db();
    CheckOutResult r;
    if (!FirstChecks(desk, f, b, QStringLiteral("هل ترغب في مغادرة الفاتورة "), MsgIcon::Error))
        return r;
    if (b.roomBox.isEmpty()) {
        Messages::Info(kShowFirst);
        return r;
    }
    desk.confirmedOperatorId = Confirm_Operator(desk.session, owner);
    r.confirmedOperatorId = desk.confirmedOperatorId;
    if (desk.confirmedOperatorId == 0) {
        Messages::Error(QStringLiteral("لا يوجد مشغل بهذا الرقم"));
        return r;
    }
    if (b.printType < 0) {
        Messages::Info(kNoPrintType);
        r.focus = QStringLiteral("RGPrint");
        return r;
    }
    const bool company = IsCompany(f);
    if (!company && !CashBalanced(b)) return r;

    QString refused;
    {
        db::Transaction tx(c);
        // The numbering lock (it serves the new folio and the invoice number)
        // before any row is read or written. A stay another workstation
        // checked out or changed meanwhile is refused.
        Numbering::Lock(c, Numbering::Series::Folio);
        refused = AuditAndDay(desk, f, false);
        if (refused.isEmpty()) refused = StillAsShown(c, f, company, r);
        if (refused.isEmpty()) {
            Delete_PF_Portfolio(c, f.GenPF);
            const int newPF = Add_Portfolio(c, f.RmNo);
            const int newInv = Numbering::Take_Invoice_No(c);

            PostSettlement(
                c, f, b, desk, company, b.roomBox,
                {QStringLiteral("مغادرة فاتورة فقط"), QStringLiteral("طباعة فاتورة نهائية")});
            Transaction_Tenant_Data(desk.session, f.GenPF, f.GenInvNo, 1);
            Transaction_InvDetails_Service_Data(c, f.GenPF);
            Convert_NewDaily_Service_CheckedOut(c, f.GenPF);
            Set_Room_Invoice_No(c, newInv, f.RmNo);
            Set_Room_PF(c, newPF, f.RmNo);
            if (company) {
                db::Exec(c,
                         QStringLiteral("update forbiddensrvs Set InvoiceNo= :xNewInvoiceNo where "
                                        "InvoiceNo= :xOldInvoiceNo"),
                         {{QStringLiteral("xNewInvoiceNo"), newInv},
                          {QStringLiteral("xOldInvoiceNo"), ToIntOrZero(f.GenInvNo)}});
                if (!b.lateHour.isEmpty() && b.lateHour != QLatin1String("0"))
                    Register_Operation(desk.session, QStringLiteral("خروج متأخر"), b.lateHour,
                                       b.roomBox, 0);
            }
            Register_Operation(desk.session, QStringLiteral("مغادرة فاتورة"),
                               QStringLiteral(" فاتورة ") + b.invoiceBox, b.roomBox, 0);
            if (company)
                Event_Hook(QStringLiteral("مغادرة فاتورة فقط  ") + b.roomBox, f.guest(),
                           QStringLiteral("فاتورة خروج رقم ") + b.invoiceBox);
            tx.commit();
            r.done = true;
            r.newInvoiceNo = newInv;
            r.newPF = newPF;
        }
    }
    // Told once the transaction has rolled back and the lock is free.
    if (!refused.isEmpty()) Messages::Error(refused);
    return r;
}
