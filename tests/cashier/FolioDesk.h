#pragma once
// The demo desk as the folio window's workstation, as the folio tests start
// it: the workstation's scratch tables TempPC1 and MasterTempPC1, the F8 key
// on, an operator of level 5, the clock at 11:00 on the business day
// 10/03/2025. What a test needs besides (numbering by hand, the discount
// right, password dialogs) it sets itself.
#include <memory>
#include <tuple>

#include "../reception/DemoDesk.h"
#include "TestDb.h"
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

// A stay in house on the demo desk: a new folio of `room`, its guests on
// `invoice` and party `agency` (the first the main guest; nationality 1,
// arrived 08/03/2025 14:30, shift 4, operator 1) and the room occupied.
// Returns its PF.
inline int PutInHouse(db::Connection& c, const QString& room, int invoice, int agency,
                      const QStringList& guests) {
    c.ExecSQL(QString("INSERT INTO portfolio (RoomNo) VALUES ('%1')").arg(room));
    const int pf = TestDb::rows(c, "SELECT MAX(PF) FROM portfolio").value(0).toInt();
    for (int i = 0; i < guests.size(); ++i)
        c.ExecSQL(QString("INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, AgencyID, "
                          "NationID, EnterD, ETime, GStatus, Single, ShiftNo, OpID) VALUES ('%1', "
                          "'%2', %3, %4, %5, 1, '2025-03-08', '14:30:00', %6, 1, 4, 1)")
                      .arg(guests[i], room)
                      .arg(pf)
                      .arg(invoice)
                      .arg(agency)
                      .arg(i == 0 ? 1 : 0));
    c.ExecSQL(QString("UPDATE status SET Status=1 WHERE Room='%1'").arg(room));
    return pf;
}

// An open line of the folio `pf` (`room`, `invoice`), service `code`, posted
// on shift 4 by operator 1 at 09:00 on `day` under document `doc`.
inline void PutLine(db::Connection& c, int pf, const QString& room, int invoice, int code,
                    const QString& debit, const QString& credit, int doc, const QDate& day) {
    c.ExecSQL(QString("INSERT INTO newdaily (PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, "
                      "DocNo, CheckedOut, OpID, Debit, Credit) VALUES (%1, %2, '%3', %4, 4, '%5', "
                      "'09:00:00', %6, 0, 1, %7, %8)")
                  .arg(pf)
                  .arg(invoice)
                  .arg(room)
                  .arg(code)
                  .arg(day.toString("yyyy-MM-dd"))
                  .arg(doc)
                  .arg(debit, credit));
}

// Rows of every kind a save touches, on the stays of room 201 (invoice 40)
// and room 202 (invoice 41): a service detail, a limit and a cancelled line
// on each, and a cheque payment on 202's, all by operator 1, not the one
// signed in.
inline void PutEveryKindOfRow(db::Connection& c, int pf201, int pf202) {
    for (const auto& [pf, room, invoice] :
         {std::tuple{pf201, "201", 40}, std::tuple{pf202, "202", 41}}) {
        c.ExecSQL(QString("INSERT INTO invdetails (DocNo, ROOM, Catagory, SERVICE, Qty, Price, "
                          "Total, XDate, XTime, ShiftNo, PF, Invoce_No, Code, Servcode) VALUES "
                          "(9, '%1', 'المغسلة', 'غسيل', 1, 4, 4, '2025-03-10', '09:00:00', 4, %2, "
                          "%3, 0, 10)")
                      .arg(room)
                      .arg(pf)
                      .arg(invoice));
        c.ExecSQL(QString("INSERT INTO forbiddensrvs (Agencyid, ServCode, maxamount, InvoiceNo) "
                          "VALUES (0, 5, 0, %1)")
                      .arg(invoice));
        PutLine(c, pf, room, invoice, 3, "8.000", "0", 11, DemoDesk::kBusinessDay);
        c.ExecSQL(QString("UPDATE newdaily SET CheckedOut=2 WHERE PF=%1 AND ServCode=3").arg(pf));
    }
    c.ExecSQL(QString("INSERT INTO receipt (ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, "
                      "MoneyType, Description, Bank, CheckNo, Invoce_No, ShiftNo, OpID, PF) VALUES "
                      "(2, 20, '2025-03-10', '09:00:00', '202', 'علي', 1, 'دفعة', 'مصرف الوحدة', "
                      "'C-12', 41, 4, 1, %1)")
                  .arg(pf202));
}
