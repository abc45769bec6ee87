#include "cashier/DeskState.h"

#include "core/TMF.h"
#include "platform/StatusBar.h"

bool NightAuditBlocks() {
    return MF->Get_NightAuditor_Status() == 1 && MF->OperatorLevel != 9;
}

DeskState CurrentDesk() {
    DeskState d;
    d.operatorId = MF->OperatorIDNo;
    d.operatorIdText = MF->SB1->Panel(12);
    d.operatorName = MF->SB1->Panel(6);
    d.level = MF->OperatorLevel;
    d.shiftNo = MF->ShiftNoFromPanel();
    d.shiftText = MF->SB1->Panel(9);
    d.businessDate = MF->ToDaySystemDate.date();
    d.workstation = MF->GenPCName;
    d.hotel = MF->ThisHotel;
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
    d.splitTable = MF->TempSplitFileName;
    return d;
}

void SetDeskBusinessDate(const QDate& date) {
    MF->ToDaySystemDate = QDateTime(date, QTime(0, 0));
}
