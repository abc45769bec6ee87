/*
 * Brings a departed stay back in house by reversing the table moves of its check-out. Undo_Lookup
 * resolves an invoice number to its folio number, room and departure day; Undo_Checks builds on it
 * and adds the night-audit, date and occupancy refusals. Restore_Stay runs those checks once more
 * under the folio lock, then moves the guest and invoice rows back from the history tables. The
 * invoice number only finds the stay: nearly all the writes go by the folio number (PF), which is
 * why the checks insist on a single invoice per folio.
 */
#include "cashier/CheckOutUndo.h"

#include "cashier/CashierDb.h"
#include "cashier/DeskState.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "platform/Database.h"
#include "platform/StoredDates.h"

namespace {

const QString kNoLines = QStringLiteral("لا يمكن استعادة هذه الفاتورة");
const QString kNoInvoice = QStringLiteral("لا توجد فاتورة مغادرة بهذا الرقم");

bool FindDeparted(db::Connection& c, int invoiceNo, UndoStay& s) {
    db::Query q(&c);
    // The join to agency_info is an inner one, so an invoice whose AgencyID has no row there
    // counts as not found. With several guests, the lowest Sn supplies the name, room and
    // departure day.
    db::Prepare(q,
                QStringLiteral("Select TenantN, agency_info.Agency, PF, Invoice_No, RoomNo, "
                               "trans.ExitDate From trans, agency_info Where Invoice_No= :X1 and "
                               "trans.AgencyID=agency_info.ID Order By trans.Sn"),
                {{QStringLiteral("X1"), invoiceNo}});
    q.Open();
    if (q.Eof()) return false;
    s.guest = q.FieldByName(QStringLiteral("TenantN")).AsString();
    s.party = q.FieldByName(QStringLiteral("Agency")).AsString();
    s.pf = int(q.FieldByName(QStringLiteral("PF")).AsInteger());
    s.invoiceNo = int(q.FieldByName(QStringLiteral("Invoice_No")).AsInteger());
    s.room = q.FieldByName(QStringLiteral("RoomNo")).AsString();
    s.exitDate = q.FieldByName(QStringLiteral("ExitDate")).AsDate();
    return true;
}

}  // namespace

QString Undo_Lookup(db::Connection& c, int invoiceNo, UndoStay& s) {
    // Cleared first, so a refusal never leaves the guest of an earlier look-up in the caller's
    // fields.
    s = UndoStay();
    if (!db::Exists(c, QStringLiteral("Select PF  From newdaily Where Invoce_No= :X1"),
                    {{QStringLiteral("X1"), invoiceNo}}))
        return kNoLines;
    if (!FindDeparted(c, invoiceNo, s)) return kNoInvoice;
    return QString();
}

QString Undo_Checks(Session& session, int invoiceNo, UndoStay& s) {
    db::Connection& c = session.db();
    const QString found = Undo_Lookup(c, invoiceNo, s);
    if (!found.isEmpty()) return found;
    // The night audit and the business date as the database holds them now:
    // another workstation may have started the audit or posted the day since
    // this desk signed in. An undo between the audit's prepare and its post
    // would reopen the day's lines under a prepared statement.
    const DayAgain day = Read_Day_Again(c, s.pf);
    if (NightAuditBlocks(session, day.nightAuditFlag)) return kNightAudit;
    // This changes the session itself, and the new date stays even when a later check refuses. It
    // must come before the comparison below, which would otherwise use the date held since
    // sign-in.
    Set_System_Date(session, day.lastClosedDay);
    const QDate businessDate = session.businessDate.date();
    // Only a departure of the current business day can be undone: an invoice that left on the 14th
    // is refused once the business date is the 15th.
    if (s.exitDate != businessDate)
        return QStringLiteral("لا يمكن استعادة فاتورة مغادرة بتاريخ سابق");
    const qint64 invoices =
        db::Value(c, QStringLiteral("Select Count(Distinct Invoice_No) From trans Where PF= :X2"),
                  {{QStringLiteral("X2"), s.pf}})
            .AsInteger();
    // The restore copies and deletes history by PF alone, so with two invoices under one folio
    // number it would bring both back. Guests sharing one invoice count once, through Distinct.
    if (invoices >= 2)
        return QStringLiteral(
            "لا يمكن استعادة هذه الفاتورة لوجود اكثر من غرفة مغادرة بنفس رقم النزيل");
    // A guest of this folio still in house, or the room let again (or still
    // held by the same stay on a new folio after an invoice-only check-out).
    if (db::Exists(c, QStringLiteral("Select ID From tenantd Where PF= :X1 or RoomNo= :X2"),
                   {{QStringLiteral("X1"), s.pf}, {QStringLiteral("X2"), s.room}}))
        return QStringLiteral("لا يمكن استعادة هذه الفاتورة لوجود فاتورة مقيمة بنفس رقم النزيل");
    return QString();
}

QString Restore_Stay(Session& session, const UndoStay& shown) {
    db::Connection& c = session.db();
    // Each return before the commit leaves the database as it was. The lock comes before the
    // checks, so what they find still holds when the writes start.
    db::Transaction tx(c);
    Numbering::Lock(c, Numbering::Series::Folio);
    // Filled afresh from the database; of the stay the window showed, only the invoice number is
    // used.
    UndoStay s;
    const QString refusal = Undo_Checks(session, shown.invoiceNo, s);
    if (!refusal.isEmpty()) return refusal;
    // Read after the checks, because they may just have moved the session's date.
    const QDate businessDate = session.businessDate.date();
    // The company-account movement the check-out wrote for this invoice.
    db::Exec(c, QStringLiteral("Delete From movement Where DocNo= :X1 and PF= :X2"),
             {{QStringLiteral("X1"), SixDigits(s.invoiceNo)}, {QStringLiteral("X2"), s.pf}});
    // The copy must precede the delete from trans below, its only source. Sn order keeps the
    // guests in their sequence. The invoice column is spelt Invoice_No in trans but Invoce_No in
    // tenantd, so the two column lists have to be kept matched by position.
    db::Exec(c,
             QStringLiteral(
                 "Insert into tenantd (TenantN, EnterD, ETime, ExitDate, NationID, Passport, "
                 "NationalID, Phone, MotherName, RoomNo, BD, BP, Job, Address, GroupName, "
                 "Invoce_No, GuestNotes, Email, Goingto, Company, GuestType, AgencyID, PF, AccNo, "
                 "GStatus, ComeFrom, Gender, ShiftNo, OpID, Single) Select TenantN, %1, "
                 "ETime, %2, NationID, Passport, NationalID, Phone, MotherName, RoomNo, BD, "
                 "BP, Job, Address, GroupName, Invoice_No, GuestNotes, Email, Goingto, Company, "
                 "GuestType, AgencyID, PF, AccNo, GStatus, ComeFrom, Gender, ShiftNo, OpID, "
                 "Single From trans Where PF= :X1 Order By Sn")
                 .arg(db::DateOrNull(QStringLiteral("EnterD")),
                      db::DateOrNull(QStringLiteral("ExitDate"))),
             {{QStringLiteral("X1"), s.pf}});
    db::Exec(c, QStringLiteral("Delete From trans Where PF= :X1"), {{QStringLiteral("X1"), s.pf}});
    // Folio lines are still in newdaily after a check-out, so they are reopened by their flag
    // instead of being copied back. Lines with CheckedOut 2 are left as they are.
    db::Exec(
        c, QStringLiteral("Update newdaily Set CheckedOut= :X2 Where PF= :X1 and CheckedOut<> :X3"),
        {{QStringLiteral("X1"), s.pf}, {QStringLiteral("X2"), 0}, {QStringLiteral("X3"), 2}});
    // With the newdaily lines open again, their history copies would count the same charges for a
    // departed stay.
    db::Exec(c, QStringLiteral("Delete From transnewdaily Where PF= :X1"),
             {{QStringLiteral("X1"), s.pf}});
    // Unlike the folio lines, invoice details are inserted again from history, so this too has to
    // run before its source is deleted.
    db::Exec(c,
             QStringLiteral("Insert into invdetails (DocNo, ROOM, Catagory, SERVICE, Qty, Price, "
                            "Total, XDate, XTime, ShiftNo, Invoce_No, PF, Code, Servcode) Select "
                            "DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, %1, XTime, "
                            "ShiftNo, Invoce_No, PF, Code, Servcode From transinvdetails Where "
                            "PF= :X1 Order By Sn")
                 .arg(db::DateOrNull(QStringLiteral("XDate"))),
             {{QStringLiteral("X1"), s.pf}});
    db::Exec(c, QStringLiteral("Delete From transinvdetails Where PF= :X1"),
             {{QStringLiteral("X1"), s.pf}});
    // The company credit and discount the check-out posted today carry no
    // document number; lines posted by hand keep theirs and stay.
    db::Exec(c,
             QStringLiteral("Delete From newdaily Where PF= :X1 and XDate= :X4 and (ServCode= :X2 "
                            "OR ServCode= :X3) and DocNo= :X5"),
             {{QStringLiteral("X1"), s.pf},
              {QStringLiteral("X2"), 50},
              {QStringLiteral("X3"), 53},
              {QStringLiteral("X4"), businessDate},
              {QStringLiteral("X5"), 0}});
    // The same room that Undo_Checks found free of any tenantd row, changed in the same
    // transaction as the guests' return.
    Set_Room_Status(c, s.room, 1);
    Register_Operation(session, QStringLiteral("استرجاع فاتورة نزيل"),
                       s.guest + QStringLiteral(" رقم ") + QString::number(s.invoiceNo), s.room, 0);
    tx.commit();
    return QString();
}
