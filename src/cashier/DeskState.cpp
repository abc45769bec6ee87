#include "cashier/DeskState.h"

#include "core/Functions.h"
#include "core/TMF.h"

bool NightAuditBlocks(db::Connection& c) {
    return Night_Audit_Flag(c) == 1 && MF->session.operatorLevel != 9;
}

DeskState CurrentFolioDesk() {
    DeskState d(MF->session);
    d.confirmedOperatorId = MF->NewMainOperatorID;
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

void SetDeskBusinessDate(const QDate& date) {
    MF->session.businessDate = QDateTime(date, QTime(0, 0));
}

bool AccountSuspended(db::Connection& c, int pf, const DeskState& desk) {
    return int(Last_Posting_Date(c, pf).daysTo(desk.businessDate())) >= desk.blockDays &&
           Is_Account_Blocked(c, pf);
}
