#include "cashier/DeskState.h"

#include "core/Functions.h"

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

bool AccountSuspended(db::Connection& c, int pf, const DeskState& desk) {
    return int(Last_Posting_Date(c, pf).daysTo(desk.businessDate())) >= desk.blockDays &&
           Is_Account_Blocked(c, pf);
}
