#include "cashier/FolioCommands.h"

#include <algorithm>
#include <iterator>

#include "cashier/CashierDb.h"
#include "cashier/DeskState.h"
#include "core/Functions.h"
#include "core/HotelProfile.h"
#include "core/Numbering.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Messages.h"

namespace {

const QString kBlocked = QStringLiteral("هذا الحساب موقوف مؤقتاً يرجي مراجعة الادارة المالية");
const QString kVacant = QStringLiteral("هذا الغرفة  شاغرة");
const QString kNumberUsed = QStringLiteral("رقم الايصال هذا موجود سابقاً");
const QString kNoDiscountRight = QStringLiteral("لا يمكنك تسجيل تخفيض، يرجى مراجعة صلاحيات المشغل");
const QString kEarlierDay = QStringLiteral("لا يمكن حذف اي عملية بتاريخ سابق");

CommandResult Refused(const QString& focus = QString()) {
    CommandResult r;
    r.focus = focus;
    return r;
}

bool KnownRoom(db::Connection& c, const QString& room) {
    return Room_Exists(c, room) || Is_Valid_MasterNo(c, room);
}

// Checks shared by the posting and the percentage posting.
bool PostingChecks(const DeskState& desk, const Folio& f, const PostingEntry& e,
                   const QString& emptyAmount, bool discountCode, CommandResult& r) {
    db::Connection& c = desk.db();
    if (NightAuditBlocks(desk.session)) {
        Messages::Error(kNightAudit);
        return false;
    }
    auto refuse = [&](const QString& text, const QString& focus, bool error = false) {
        error ? Messages::Error(text) : Messages::Info(text);
        r.focus = focus;
        return false;
    };
    if (e.roomBox.isEmpty())
        return refuse(QStringLiteral("يجب اختيار  رقم الغرفة  أولاً"), QStringLiteral("edtRoomNo"));
    if (e.code.isEmpty() || e.name.isEmpty())
        return refuse(QStringLiteral("يجب اختيار نوع الخدمة أولاً"), QStringLiteral("CCB1"));
    if (e.docNo.isEmpty()) {
        // Numbering automatically, the window proposes no number when the
        // code's series has none left: the operator is told so, as the save
        // would, not asked for a number the field does not take.
        const bool transfer = e.code == QLatin1String("54") || e.code == QLatin1String("55");
        if (!desk.manualReceiptNumbers && !transfer &&
            Numbering::Peek_Voucher_No(c, e.code.toInt()) == 0)
            return refuse(Numbering::NoNumberLeft(), QStringLiteral("CCB1"), true);
        return refuse(QStringLiteral("يجب ادخال رقم المستند بصورة صحيحة"), QStringLiteral("Edit4"));
    }
    if (e.amount.isEmpty()) return refuse(emptyAmount, QStringLiteral("Edit6"));
    if (!KnownRoom(c, f.RmNo.isEmpty() ? e.roomBox : f.RmNo))
        return refuse(QStringLiteral("لا توجد غرفة بهذا الرقم"), QStringLiteral("edtRoomNo"), true);
    if (f.partyNames.isEmpty())
        return refuse(QStringLiteral("يجب عرض حساب الغرفة اولاً"), QStringLiteral("edtRoomNo"));
    if (discountCode && !desk.canDiscount)
        return refuse(kNoDiscountRight, QStringLiteral("CCB1"), true);
    return true;
}

// The stay's rent as the folio window totals it, read for update inside the
// caller's transaction.
Money RentNow(db::Connection& c, int pf) {
    return db::Value(
               c,
               QStringLiteral("SELECT Sum(Debit) FROM newdaily WHERE ServCode= :X1 and PF= "
                              ":X2 and CheckedOut<> :X3 FOR UPDATE"),
               {{QStringLiteral("X1"), 1}, {QStringLiteral("X2"), pf}, {QStringLiteral("X3"), 2}})
        .AsMoney();
}

// The lines that carry their document's row on their folio (Carries_Money_Row).
const int kMoneyCodes[] = {51, 52, 54, 56};

// What the services invoice finds of the lines chosen in its split, read
// inside its transaction after the front office lock.
enum class SplitRead {
    AsShown,    // every line still an open line of the stay with the amounts shown
    Changed,    // another workstation moved, deleted or closed one since
    MoneyLine,  // one carries a receipt or refund row: it stays on its folio
};

SplitRead ReadSplit(db::Connection& c, const QString& split, int pf) {
    QStringList money;
    for (const int code : kMoneyCodes) money << QString::number(code);
    db::Query q(&c);
    db::Prepare(q,
                QStringLiteral("SELECT COUNT(*)-COUNT(a.Sn) AS Gone, COUNT(CASE WHEN a.ServCode "
                               "IN (%1) THEN 1 END) AS Money FROM ")
                        .arg(money.join(QLatin1Char(','))) +
                    split +
                    QStringLiteral(" b LEFT JOIN newdaily a ON a.Sn=b.sn AND a.PF= :X1 AND "
                                   "a.CheckedOut= :X2 AND a.Debit=b.debit AND "
                                   "a.Credit=b.Credit FOR UPDATE"),
                {{QStringLiteral("X1"), pf}, {QStringLiteral("X2"), 0}});
    q.Open();
    if (q.FieldByName(QStringLiteral("Gone")).AsInteger() != 0) return SplitRead::Changed;
    if (q.FieldByName(QStringLiteral("Money")).AsInteger() != 0) return SplitRead::MoneyLine;
    return SplitRead::AsShown;
}

// Inside the deletion's transaction, after the front office lock: the
// refusal when the line's day may no longer change: a revenue statement
// posted for that day or a later one (the day is closed), or the night audit
// running. One statement: a locking read of the statements, so one that
// another workstation committed meanwhile is seen (and one being posted is
// waited for), then the night-audit flag. Empty: the day is open.
QString DayRefusal(const DeskState& desk, const QDate& day) {
    db::Query q(&desk.db());
    db::Prepare(q,
                QStringLiteral("SELECT COUNT(*) AS Closed, (%1) AS NAF FROM dailystatementnew "
                               "WHERE XDate>= :D1 LOCK IN SHARE MODE")
                    .arg(DayReads::NightAuditFlagSql()),
                {{QStringLiteral("D1"), day}});
    q.Open();
    if (q.FieldByName(QStringLiteral("Closed")).AsInteger() != 0) return kEarlierDay;
    if (NightAuditBlocks(desk.session,
                         DayReads::NightAuditFlagOf(q.FieldByName(QStringLiteral("NAF")))))
        return kNightAudit;
    return QString();
}

void InsertReceipt(db::Connection& c, const Folio& f, const PostingEntry& e, int number,
                   Money amount, const QString& room, const QString& description,
                   const DeskState& desk) {
    db::Exec(
        c,
        QStringLiteral("insert into receipt (ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, "
                       "MoneyType, Description, Bank, CheckNo, Invoce_No, ShiftNo, OpID, PF) "
                       "Values (:X1,:X2,:X3,:X4,:X5,:X6,:X7,:X8,:X9,:X10,:X11,:X12,:X13,:X14)"),
        {{QStringLiteral("X1"), number},
         {QStringLiteral("X2"), amount},
         {QStringLiteral("X3"), desk.businessDate()},
         {QStringLiteral("X4"), Clock::TimeNow()},
         {QStringLiteral("X5"), room},
         {QStringLiteral("X6"), f.guest()},
         {QStringLiteral("X7"), 0},
         {QStringLiteral("X8"), description},
         {QStringLiteral("X9"), QString()},
         {QStringLiteral("X10"), QString()},
         {QStringLiteral("X11"), ToIntOrZero(e.invoiceBox)},
         {QStringLiteral("X12"), desk.session.shiftNo},
         {QStringLiteral("X13"), desk.session.operatorId},
         {QStringLiteral("X14"), ToIntOrZero(e.folioBox)}});
}

void InsertDetail(db::Connection& c, const PostingEntry& e, const QString& room, Money amount,
                  const DeskState& desk, int docNo, bool withCode) {
    QString sql = QStringLiteral(
        "insert into invdetails (DocNo,ROOM,Catagory,SERVICE,Qty,Price,Total,XDate,XTime,"
        "ShiftNo,PF,Invoce_No");
    sql += withCode ? QStringLiteral(
                          ", Code) Values (:X1,:X2,:X3,:X4,:X5,:X6,:X7,:X8,:X9,:X10,"
                          ":X11,:X12, :X13)")
                    : QStringLiteral(
                          ") Values (:X1,:X2,:X3,:X4,:X5,:X6,:X7,:X8,:X9,:X10,:X11,"
                          ":X12)");
    db::Query q(&c);
    db::Prepare(q, sql,
                {{QStringLiteral("X1"), docNo},
                 {QStringLiteral("X2"), QString::number(ToIntOrZero(room))},
                 {QStringLiteral("X3"), e.name},
                 {QStringLiteral("X4"), QStringLiteral("تسجيل مباشر  ") + e.name},
                 {QStringLiteral("X5"), 1},
                 {QStringLiteral("X6"), Format_Money(amount)},
                 {QStringLiteral("X7"), Format_Money(amount)},
                 {QStringLiteral("X8"), desk.businessDate()},
                 {QStringLiteral("X9"), Clock::TimeNow()},
                 {QStringLiteral("X10"), desk.session.shiftNo},
                 {QStringLiteral("X11"), ToIntOrZero(e.folioBox)},
                 {QStringLiteral("X12"), ToIntOrZero(e.invoiceBox)}});
    if (withCode) q.ParamByName(QStringLiteral("X13")) = QStringLiteral("0");
    q.ExecSQL();
}

// The services invoice's new account: the first number after an open
// account of the desk's range that no account holds.
int FreeAccountNo(db::Connection& c, const DeskState& desk) {
    const db::Field minNo = db::Value(
        c,
        QStringLiteral("select min(a.roomno)+1 as minno from tenantd a left outer join tenantd b "
                       "on (a.roomno+1=b.roomno) where b.roomno is null and a.roomno>= :X1 and "
                       "a.roomno<= :X2"),
        {{QStringLiteral("X1"), desk.firstAccountNo}, {QStringLiteral("X2"), desk.lastAccountNo}});
    return minNo.IsNull() ? desk.firstAccountNo + 1 : int(minNo.AsInteger());
}

// A limit on the service `code` for the invoice.
bool LimitedService(db::Connection& c, int invoiceNo, int code) {
    return db::Exists(c,
                      QStringLiteral("Select sn From forbiddensrvs where InvoiceNo =:x1  "
                                     "and ServCode= :x2"),
                      {{QStringLiteral("x1"), invoiceNo}, {QStringLiteral("x2"), code}});
}

QString AccountRange(const DeskState& desk) {
    return QStringLiteral("رقم الحساب يجب ان يكون اكبر من اويساوي ") +
           QString::number(desk.firstAccountNo) + QStringLiteral(" أو أقل من ") +
           QString::number(desk.lastAccountNo);
}

const QString kAccountUsed = QStringLiteral("هذا الرقم مستخدم من قبل");

// Inside a posting's transaction, after the front office lock: the night
// audit, the business date and the account's suspension read again, as
// another workstation may have started the audit, posted the day or
// suspended the account since the window checked them. Empty, or the
// refusal to tell.
QString PostingUnderLock(const DeskState& desk, const Folio& f) {
    const DayAgain day = Read_Day_Again(desk.db(), f.GenPF);
    if (NightAuditBlocks(desk.session, day.nightAuditFlag)) return kNightAudit;
    Set_System_Date(desk.session, day.lastClosedDay);
    if (AccountSuspended(day, desk)) return kBlocked;
    return QString();
}

}  // namespace

bool Carries_Money_Row(int code) {
    return std::find(std::begin(kMoneyCodes), std::end(kMoneyCodes), code) != std::end(kMoneyCodes);
}

CommandResult Post_Direct(const DeskState& desk, const Folio& f, const PostingEntry& e) {
    db::Connection& c = desk.db();
    CommandResult r;
    const bool discount = e.code == QLatin1String("53") || e.code == QLatin1String("50");
    if (!PostingChecks(desk, f, e, QStringLiteral("يجب ادخال السعر  بصورة صحيحة"), discount, r))
        return r;
    Set_System_Date(desk.session);
    if (AccountSuspended(c, f.GenPF, desk)) {
        Messages::Error(kBlocked);
        return r;
    }
    const int code = ToIntOrZero(e.code);
    const Money amount = Money::parse(e.amount);
    const QString room = f.RmNo;
    const int invoiceNo = ToIntOrZero(e.invoiceBox);
    const int agencyId = ToIntOrZero(f.partyId());
    const bool automatic = !desk.manualReceiptNumbers;
    auto post = [&](int servCode, int docNo, Money m) {
        Post_Daily_Line(desk.session, servCode, room, ToIntOrZero(e.folioBox), docNo, invoiceNo,
                        desk.confirmedOperatorId, agencyId, m, desk.businessDate());
    };
    const QString byAmount = QStringLiteral("بقيمة ") + e.amount + QStringLiteral(" د.ل ");

    const bool transferOut = e.name == QStringLiteral("نقل قيمة");
    const bool transferIn = e.name == QStringLiteral("قيمة منقولة");
    const bool receipt = !transferOut && !transferIn && (code == 51 || code == 52);
    // A number typed by hand is refused when a receipt holds it; in automatic
    // numbering the number shown is only proposed.
    const bool typedNumber = !automatic && (receipt || code == 56);
    if (typedNumber && receipt && Receipt_No_Used(c, ToIntOrZero(e.docNo))) {
        Messages::Error(kNumberUsed);
        r.focus = QStringLiteral("Edit4");
        return r;
    }
    const bool service = code != 56 && !transferOut && !transferIn && !receipt;
    if (service && LimitedService(c, invoiceNo, code)) {
        Messages::Error(QStringLiteral("هذه الخدمة محظورة علي الفاتورة رقم ") + e.invoiceBox);
        return r;
    }

    int docNo = ToIntOrZero(e.docNo);
    // The writes, in one transaction; a refusal found under the lock is shown
    // once the transaction has rolled back, so no other desk waits on a box.
    const QString refusal = [&]() -> QString {
        db::Transaction tx(c);
        // The numbering lock before the stay's rows; a stay another workstation
        // checked out since the folio was shown takes no line.
        Numbering::Lock(c, Numbering::Series::Voucher);
        if (const QString refused = PostingUnderLock(desk, f); !refused.isEmpty()) return refused;
        // A limit set on the invoice at another workstation meanwhile.
        if (service && LimitedService(c, invoiceNo, code))
            return QStringLiteral("هذه الخدمة محظورة علي الفاتورة رقم ") + e.invoiceBox;
        int payer = 0;
        if (!Lock_Stay_In_House(c, f.RmNo, f.GenPF, &payer)) return kVacant;
        // The line carries the payer shown: one another workstation changed
        // since is refused, and the window shows the folio anew.
        const QString payerRefusal = Payer_Refusal(payer, f.shownLines.payer);
        if (!payerRefusal.isEmpty()) {
            r.reshow = true;
            return payerRefusal;
        }
        // In automatic numbering the number shown was only proposed: the number
        // is taken here, the next one no document holds when another workstation
        // or a document typed by hand took it first. A typed number is checked
        // again under the lock.
        if (automatic && !(transferOut || transferIn)) docNo = Numbering::Take_Voucher_No(c, code);
        if (typedNumber && (receipt ? Receipt_No_Used(c, docNo) : Return_No_Used(c, docNo)))
            return kNumberUsed;
        const QString docText = SixDigits(docNo);
        const QString shown = automatic ? docText : e.docNo;

        if (code == 56) {
            db::Exec(c,
                     QStringLiteral("insert into  paidout (ReturnNo, XMoney, XDate, XTime, ROOMNO, "
                                    "Name, Description, ShiftNo, Invoce_No, PF, OpID) Values "
                                    "(:X1,:X2,:X3,:X4,:X5,:X6,:X7,:X8,:X9,:X10,:X11)"),
                     {{QStringLiteral("X1"), docNo},
                      {QStringLiteral("X2"), amount},
                      {QStringLiteral("X3"), desk.businessDate()},
                      {QStringLiteral("X4"), Clock::TimeNow()},
                      {QStringLiteral("X5"), QString::number(ToIntOrZero(room))},
                      {QStringLiteral("X6"), f.guest()},
                      {QStringLiteral("X7"), QStringLiteral("ترجيع مباشر")},
                      {QStringLiteral("X8"), desk.session.shiftNo},
                      {QStringLiteral("X9"), invoiceNo},
                      {QStringLiteral("X10"), ToIntOrZero(e.folioBox)},
                      {QStringLiteral("X11"), desk.session.operatorId}});
            post(56, docNo, amount);
            Register_Operation(
                desk.session, QStringLiteral("ترجيع نقدية"),
                QStringLiteral("تسجيل مباشر ") + shown + QLatin1Char(' ') + e.invoiceBox, e.roomBox,
                ToIntOrZero(e.folioBox));
            Event_Hook(QStringLiteral("ترجيع نقدية") + e.roomBox, QString(), byAmount);
        } else if (transferOut) {
            const int n = Numbering::Take_Voucher_No(c, 54);
            if (automatic) Numbering::Take_Voucher_No(c, code);
            docNo = n;
            InsertReceipt(c, f, e, n, amount, QString::number(ToIntOrZero(room)),
                          Numbering::kTransferReceipt, desk);
            post(54, n, amount);
            Register_Operation(
                desk.session, QStringLiteral("نقل قيمة"),
                QStringLiteral("تسجيل مباشر ") + e.docNo + QLatin1Char(' ') + e.invoiceBox,
                e.roomBox, ToIntOrZero(e.folioBox));
            Event_Hook(QStringLiteral("نقل قيمة من الغرفة") + e.roomBox, QString(), byAmount);
        } else if (transferIn) {
            const int n = Numbering::Take_Voucher_No(c, 55);
            if (automatic) Numbering::Take_Voucher_No(c, code);
            docNo = n;
            post(55, n, amount);
        } else if (receipt) {
            InsertReceipt(
                c, f, e, docNo, amount, room,
                code == 51 ? QStringLiteral("مدفوع بالكامل") : QStringLiteral("دفعة على الحساب"),
                desk);
            post(code, docNo, amount);
            Register_Operation(
                desk.session, QStringLiteral("استلام نقدية"),
                QStringLiteral("تسجيل مباشر ") + shown + QLatin1Char(' ') + e.invoiceBox, e.roomBox,
                ToIntOrZero(e.folioBox));
            Event_Hook(QStringLiteral("ايصال قبض رقم ") + shown, QStringLiteral("من ") + f.guest(),
                       byAmount);
            Store_Doc_No(c, QStringLiteral("receiptno"), docNo);
        } else {
            InsertDetail(c, e, room, amount, desk, docNo, true);
            Register_Operation(
                desk.session, QStringLiteral("تسجيل مباشر"),
                e.name + QLatin1Char(' ') + e.roomBox + QLatin1Char(' ') + e.invoiceBox, e.roomBox,
                ToIntOrZero(e.folioBox));
            post(code, docNo, amount);
            static const QList<int> noFee = {1, 6, 50, 52, 53, 54, 55, 56};
            if (ServicesBringFeeLine(desk.session.hotelCode) && !noFee.contains(code))
                post(8, docNo, amount.times(desk.serviceFees / 100.0));
        }
        tx.commit();
        return QString();
    }();
    if (!refusal.isEmpty()) {
        Messages::Error(refusal);
        if (refusal == kNumberUsed) r.focus = QStringLiteral("Edit4");
        return r;
    }
    const QString docText = SixDigits(docNo);
    if (automatic && !(transferOut || transferIn) && e.docNo != docText)
        r.notice =
            QStringLiteral("تم استخدام الرقم المعروض من محطة أخرى، وسجل المستند برقم ") + docText;
    r.done = true;
    r.number = docNo;
    return r;
}

CommandResult Post_Percentage(const DeskState& desk, const Folio& f, const PostingEntry& e) {
    db::Connection& c = desk.db();
    CommandResult r;
    if (!PostingChecks(desk, f, e, QStringLiteral("يجب ادخال القيمة  بصورة صحيحة"),
                       e.code == QLatin1String("53"), r))
        return r;
    if (AccountSuspended(c, f.GenPF, desk)) {
        Messages::Error(kBlocked);
        return r;
    }
    Set_System_Date(desk.session);
    const Money amount = f.GenAccomodation.times(Money::parse(e.amount).toDouble() / 100.0);
    QString refused;
    {
        db::Transaction tx(c);
        // The front office lock, then the stay read again: the amount is a
        // share of the rent the window showed, so it is posted only while
        // the stay is in house with that rent and the payer shown.
        Numbering::Lock(c, Numbering::Series::Voucher);
        refused = PostingUnderLock(desk, f);
        int payer = 0;
        if (refused.isEmpty() && !Lock_Stay_In_House(c, f.RmNo, f.GenPF, &payer)) {
            refused = kVacant;
        } else if (refused.isEmpty()) {
            refused = Payer_Refusal(payer, f.shownLines.payer);
            if (refused.isEmpty() && RentNow(c, f.GenPF) != f.GenAccomodation)
                refused = kFolioChanged;
            r.reshow = !refused.isEmpty();
        }
        if (refused.isEmpty()) {
            InsertDetail(c, e, e.roomBox, amount, desk, ToIntOrZero(e.docNo), false);
            Register_Operation(desk.session, QStringLiteral("تسجيل مباشر"),
                               e.name + QLatin1Char(' ') + e.roomBox, e.roomBox, 0);
            Post_Daily_Line(desk.session, ToIntOrZero(e.code), e.roomBox, ToIntOrZero(e.folioBox),
                            ToIntOrZero(e.docNo), ToIntOrZero(e.invoiceBox),
                            desk.confirmedOperatorId, ToIntOrZero(f.partyId()), amount,
                            desk.businessDate());
            tx.commit();
            r.done = true;
        }
    }
    // Told once the transaction has rolled back and the lock is free.
    if (!refused.isEmpty()) Messages::Error(refused);
    return r;
}

CommandResult Delete_Folio_Line(const DeskState& desk, const Folio& f, const FolioLine& line,
                                const QString& roomBox) {
    db::Connection& c = desk.db();
    CommandResult r;
    if (line.sn == 0) return r;
    if (NightAuditBlocks(desk.session)) {
        Messages::Error(kNightAudit);
        return r;
    }
    if (line.date != desk.businessDate()) {
        Messages::Error(kEarlierDay);
        return r;
    }
    if (line.code == 1 && !desk.canDeleteRent) {
        Messages::Error(QStringLiteral("لا يمكن حذف ايجار الغرفة، يرجى مراجعة المشرف"));
        return r;
    }
    if (line.sn == kDiscountLineSn) {
        Messages::Error(QStringLiteral(
            "لا يمكن حذف تخفيض الحسابات الجارية، يجب ازالة نسبة التخفيض من بيانات الشركة"));
        return r;
    }
    if (desk.session.operatorLevel <= 4) {
        Messages::Error(QStringLiteral("لا توجد لديك صلاحية للحذف ،يرجى مراجعة مستوى المشغل "));
        return r;
    }
    const QString amount = line.debit != QLatin1String("0.000") ? line.debit : line.credit;
    const QString question = QStringLiteral("هل انت متأكد من حذف عملية") + QLatin1Char(' ') +
                             line.name + QStringLiteral(" رقم ") + QString::number(line.sn) +
                             QStringLiteral(" بقيمة ") + amount + QStringLiteral(" د.ل ");
    if (Messages::Box(question, MsgIcon::Error, MsgButtons::YesNo) != MsgResult::Yes) return r;
    // The company line exists only on the screen: there is nothing to cancel.
    if (line.sn == kCompanyLineSn) return r;

    const int pf = f.GenPF;
    const int docNo = ToIntOrZero(line.docNo);
    // The writes, in one transaction under the front office lock; a refusal
    // found there is told once the transaction has rolled back.
    const QString refusal = [&]() -> QString {
        db::Transaction tx(c);
        Numbering::Lock(c, Numbering::Series::Voucher);
        // The business date read again: another workstation may have posted
        // the day's revenue statement or started the night audit since the
        // folio was shown.
        const QString closed = DayRefusal(desk, line.date);
        if (!closed.isEmpty()) return closed;
        if (!Lock_Stay_In_House(c, f.RmNo, pf)) return kVacant;
        // The line goes only while it is still the open line the window
        // showed: another workstation may have closed, cancelled or moved it.
        if (!db::Exists(c,
                        QStringLiteral("SELECT Sn FROM newdaily WHERE Sn= :X1 AND PF= :X2 AND "
                                       "CheckedOut= 0 AND Debit= :X5 AND Credit= :X6 FOR UPDATE"),
                        {{QStringLiteral("X1"), line.sn},
                         {QStringLiteral("X2"), pf},
                         {QStringLiteral("X5"), Money::parse(line.debit)},
                         {QStringLiteral("X6"), Money::parse(line.credit)}})) {
            r.reshow = true;
            return kFolioChanged;
        }
        const QString removed =
            line.name + QStringLiteral(" رقم ") + line.docNo + QStringLiteral(" بقيمة ");
        if ((line.code >= 1 && line.code <= 49) || line.code == 55) {
            db::Exec(c,
                     QStringLiteral("Delete From invdetails Where DocNo= :X1 and Catagory= :X3 and "
                                    "PF= :X4"),
                     {{QStringLiteral("X1"), docNo},
                      {QStringLiteral("X3"), line.name},
                      {QStringLiteral("X4"), pf}});
            Register_Operation(desk.session, QStringLiteral("حذف"), removed + line.debit, roomBox,
                               0);
        } else if (line.code == 56) {
            db::Exec(c,
                     QStringLiteral("Delete From paidout Where ReturnNo= :X1 and PF= :X2 limit 1"),
                     {{QStringLiteral("X1"), docNo}, {QStringLiteral("X2"), pf}});
        } else if (line.code >= 50 && line.code <= 54) {
            // A receipt's line and a transfer's line each take their own
            // receipt row: the row of their folio and number that is of
            // their kind, whatever its description says.
            if (line.code == 51 || line.code == 52 || line.code == 54)
                db::Exec(c,
                         QStringLiteral("Delete From receipt Where ReceiptNo= :X1 and PF= :X2 "
                                        "and ") +
                             (line.code == 54 ? QString() : QStringLiteral("not ")) +
                             Numbering::TransferReceiptRow(QStringLiteral("receipt")) +
                             QStringLiteral(" limit 1"),
                         {{QStringLiteral("X1"), docNo},
                          {QStringLiteral("X2"), pf},
                          {QStringLiteral("TR"), Numbering::kTransferReceipt}});
            Register_Operation(desk.session, QStringLiteral("حذف"), removed + line.debit, roomBox,
                               0);
            Register_Operation(desk.session, QStringLiteral("حذف"), removed + line.credit, roomBox,
                               0);
        }
        db::Exec(c,
                 QStringLiteral("Delete From invdetails Where DocNo= :X1 and Catagory= :X3 and "
                                "XDate= :D1 and PF= :X4"),
                 {{QStringLiteral("X1"), docNo},
                  {QStringLiteral("X3"), line.name},
                  {QStringLiteral("D1"), desk.businessDate()},
                  {QStringLiteral("X4"), pf}});
        db::Exec(c, QStringLiteral("Update newdaily Set CheckedOut= :X2 Where Sn= :X1"),
                 {{QStringLiteral("X2"), 2}, {QStringLiteral("X1"), line.sn}});
        if (line.name == QStringLiteral("ايجار غرفة") && docNo != 0)
            db::Exec(c, QStringLiteral("Update newdaily Set DocNo= :X2 Where Sn= :X1"),
                     {{QStringLiteral("X2"), 0}, {QStringLiteral("X1"), line.sn}});
        tx.commit();
        return QString();
    }();
    if (!refusal.isEmpty()) {
        Messages::Error(refusal);
        return r;
    }
    r.done = true;
    return r;
}

CommandResult Make_Services_Invoice(const DeskState& desk, const Folio& f, const QString& split,
                                    const QString& invoiceBox) {
    db::Connection& c = desk.db();
    CommandResult r;
    int n = FreeAccountNo(c, desk);
    QString account = QString::number(n);
    if (NightAuditBlocks(desk.session)) {
        Messages::Error(kNightAudit);
        return r;
    }
    if (f.guests.isEmpty() || f.guest().isEmpty()) {
        Messages::Warning(QStringLiteral("يجب تحديد الاسم"));
        return Refused(QStringLiteral("edtRoomNo"));
    }
    if (Is_Valid_MasterNo(c, account)) {
        Messages::Warning(AccountRange(desk));
        return r;
    }
    if (Is_Open_MasterNo(c, account)) {
        Messages::Warning(kAccountUsed);
        return r;
    }

    int newPF = 0;
    SplitRead read = SplitRead::Changed;
    // Refuses what is found under the lock, the night audit or the account
    // taken (the transaction rolls back before the box shows).
    struct RefusedUnderLock {
        QString message;
        bool error = false;
    };
    try {
        db::Transaction tx(c);
        Numbering::Lock(c, Numbering::Series::Folio);
        // Another workstation may have started the night audit since.
        if (NightAuditBlocks(desk.session)) throw RefusedUnderLock{kNightAudit, true};
        read = ReadSplit(c, split, f.GenPF);
        const bool asShown = read == SplitRead::AsShown;
        if (asShown) {
            // Another workstation may have opened the account meanwhile: the
            // free number is searched and checked again under the lock.
            n = FreeAccountNo(c, desk);
            account = QString::number(n);
            if (Is_Valid_MasterNo(c, account)) throw RefusedUnderLock{AccountRange(desk)};
            if (Is_Open_MasterNo(c, account)) throw RefusedUnderLock{kAccountUsed};
            if (!Room_In_Portfolio(c, account) && !Room_Occupied(c, account))
                Add_Portfolio(c, account);
        }
        newPF = asShown ? Portfolio_PF(c, account) : 0;
        if (asShown && PF_Taken_In_Trans(c, newPF)) {
            newPF = -newPF;
        } else if (asShown) {
            const int newInv = Numbering::Take_Invoice_No(c);
            Register_Operation(desk.session, QStringLiteral("تجزئة فاتورة"), invoiceBox, account,
                               newInv);
            const QDateTime now = Clock::Now();
            db::Exec(
                c,
                QStringLiteral("Insert into tenantd (TenantN,EnterD,ExitDate,RoomNo,BD,ETime,"
                               "Address ,PF,Single,Invoce_No,AccNo,AgencyID,GuestNotes,"
                               "NationID,OpID,GStatus) Values (:X1,:X2,:X3,:X4,:X5,:X6,:X7,"
                               ":X8,:X9,:X10,:X11,:X12,:X13,:X14,:X15,:X16)"),
                {{QStringLiteral("X1"), f.guest()},
                 {QStringLiteral("X2"), desk.businessDate()},
                 {QStringLiteral("X3"), desk.businessDate()},
                 {QStringLiteral("X4"), account},
                 {QStringLiteral("X5"), desk.businessDate().toString(QStringLiteral("dd/MM/yyyy"))},
                 {QStringLiteral("X6"), now.time()},
                 {QStringLiteral("X7"), QString()},
                 {QStringLiteral("X8"), newPF},
                 {QStringLiteral("X9"), 0},
                 {QStringLiteral("X10"), newInv},
                 {QStringLiteral("X11"), n},
                 {QStringLiteral("X12"), 0},
                 {QStringLiteral("X13"), QStringLiteral("خدمات منقولة من فاتورة - ") + invoiceBox},
                 {QStringLiteral("X14"), 0},
                 {QStringLiteral("X15"), desk.session.operatorId},
                 {QStringLiteral("X16"), 1}});
            // Only the displayed stay's open lines chosen in the split move.
            db::Exec(c,
                     QStringLiteral("update newdaily a inner join ") + split +
                         QStringLiteral(" b on (b.sn=a.Sn) set a.invoce_no= :x1, a.pf= :x2, "
                                        "a.room= :x3 where a.PF= :x4 and a.CheckedOut= 0"),
                     {{QStringLiteral("x1"), newInv},
                      {QStringLiteral("x2"), newPF},
                      {QStringLiteral("x3"), account},
                      {QStringLiteral("x4"), f.GenPF}});
            tx.commit();
        }
    } catch (const RefusedUnderLock& refused) {
        refused.error ? Messages::Error(refused.message) : Messages::Warning(refused.message);
        return r;
    }
    // Told once the transaction has rolled back and the lock is free.
    if (read == SplitRead::Changed) {
        Messages::Error(kFolioChanged);
        r.reshow = true;
        return r;
    }
    if (read == SplitRead::MoneyLine) {
        Messages::Error(kMoneyLineStays);
        return r;
    }
    if (newPF < 0) {
        Messages::Error(
            QStringLiteral("The PortFolio  #%1  is already taken before in Trans !").arg(-newPF));
        return r;
    }
    Messages::Box(QStringLiteral("تم انشاء فاتورة خدمات جديدة تحت رقم  ") + account,
                  MsgIcon::Confirmation);
    r.done = true;
    r.number = n;
    return r;
}
