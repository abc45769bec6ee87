#include "cashier/DeskState.h"

#include "core/Functions.h"
#include "core/TMF.h"

bool NightAuditBlocks(const Session& s) {
    return Night_Audit_Flag(s.db()) == 1 && s.operatorLevel != 9;
}

DeskState FolioDesk(Session& s, int confirmedOperatorId) {
    DeskState d(s);
    d.confirmedOperatorId = confirmedOperatorId;
    d.canDiscount = MF->CanMakeDiscount;
    d.canDeleteRent = MF->GenCanDeleteRate;
    d.canCloseInvoice = MF->GenF8;
    d.manualReceiptNumbers = MF->HotelReceiptNo != 0;
    d.blockDays = MF->GenBlockDays;
    d.serviceFees = MF->GenServiceFees;
    d.firstAccountNo = MF->GenFirstMastersNo;
    d.lastAccountNo = MF->GenLastMastersNo;
    d.scratchTable = MF->TempFileName;
    return d;
}

void SetDeskBusinessDate(Session& s, const QDate& date) {
    s.businessDate = QDateTime(date, QTime(0, 0));
}

bool AccountSuspended(db::Connection& c, int pf, const DeskState& desk) {
    return int(Last_Posting_Date(c, pf).daysTo(desk.businessDate())) >= desk.blockDays &&
           Is_Account_Blocked(c, pf);
}
