#include "cashier/DeskState.h"

#include "core/Functions.h"
#include "platform/Clock.h"
#include "platform/Database.h"

bool NightAuditBlocks(const Session& s) {
    return NightAuditBlocks(s, Night_Audit_Flag(s.db()));
}

bool NightAuditBlocks(const Session& s, int flag) {
    return flag == 1 && s.operatorLevel != 9;
}

DeskState FolioDesk(Session& s, int confirmedOperatorId) {
    DeskState d(s);
    d.confirmedOperatorId = confirmedOperatorId;
    d.canDiscount = s.canMakeDiscount;
    d.canDeleteRent = s.canDeleteRate;
    d.canCloseInvoice = s.canCloseInvoice;
    d.manualReceiptNumbers = s.hotelReceiptNo != 0;
    d.blockDays = s.blockDays;
    d.serviceFees = s.serviceFees;
    d.firstAccountNo = s.firstMastersNo;
    d.lastAccountNo = s.lastMastersNo;
    d.scratchTable = s.tempFileName;
    return d;
}

void SetDeskBusinessDate(Session& s, const QDate& date) {
    s.businessDate = QDateTime(date, QTime(0, 0));
}

DayAgain Read_Day_Again(db::Connection& c, int pf) {
    db::Query q(&c);
    db::Prepare(q,
                QStringLiteral("Select (Select NAF From naflag Limit 1) as NAF,\n"
                               "(Select Max(XDate) From dailystatementnew) as XDate,\n"
                               "(Select Max(XDate) From newdaily Where PF= :X1) as LastLine,\n"
                               "(Select Blk From tenantd Where PF= :X2 Limit 1) as Blk"),
                {{QStringLiteral("X1"), pf}, {QStringLiteral("X2"), pf}});
    q.Open();
    DayAgain d;
    d.nightAuditFlag = int(q.FieldByName(QStringLiteral("NAF")).AsInteger());
    const db::Field closed = q.FieldByName(QStringLiteral("XDate"));
    d.lastClosedDay = closed.AsString().isEmpty() ? Clock::Today().addDays(-1) : closed.AsDate();
    const db::Field line = q.FieldByName(QStringLiteral("LastLine"));
    d.lastLine = line.IsNull() ? ZeroDate() : line.AsDate();
    d.blocked = q.FieldByName(QStringLiteral("Blk")).AsInteger() == 1;
    q.Close();
    return d;
}

bool AccountSuspended(const DayAgain& day, const DeskState& desk) {
    return int(day.lastLine.daysTo(desk.businessDate())) >= desk.blockDays && day.blocked;
}

bool AccountSuspended(db::Connection& c, int pf, const DeskState& desk) {
    return int(Last_Posting_Date(c, pf).daysTo(desk.businessDate())) >= desk.blockDays &&
           Is_Account_Blocked(c, pf);
}
