#pragma once
// The demo desk as the folio window's workstation, as the folio tests start
// it: the workstation's scratch tables TempPC1 and MasterTempPC1, the F8 key
// on, an operator of level 5, the clock at 11:00 on the business day
// 10/03/2025. What a test needs besides (numbering by hand, the discount
// right, password dialogs) it sets itself.
#include <memory>

#include "../reception/DemoDesk.h"
#include "core/TMF.h"
#include "platform/Clock.h"

// Opens `desk` so; returns its second connection, to look at rows with.
inline std::unique_ptr<db::Connection> OpenFolioDesk(DemoDesk& desk) {
    desk.open();
    MF->TempFileName = "TempPC1";
    MF->TempSplitFileName = "MasterTempPC1";
    MF->GenF8 = true;
    MF->OperatorLevel = 5;
    Clock::setFixed(QDateTime(DemoDesk::kBusinessDay, QTime(11, 0)));
    return std::move(desk.check);
}
