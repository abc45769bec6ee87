#pragma once
// One workstation of the demo hotel in a process of its own: the main window
// signed in on its own connection as the desk `DESKn` (scratch table
// `TempPCn`), every message box answered Yes/OK and every password dialog
// answered, and the desk operations the cashier and the reception run,
// each through the program's own save functions on the desk's connection.
#include <QDialog>
#include <QLineEdit>
#include <random>

#include "../reception/DemoDesk.h"
#include "Seams.h"
#include "TestDb.h"
#include "cashier/CashierDb.h"
#include "cashier/CheckOut.h"
#include "cashier/CheckOutUndo.h"
#include "cashier/CompanyAccountSave.h"
#include "cashier/Folio.h"
#include "cashier/FolioCommands.h"
#include "cashier/FolioTransfer.h"
#include "cashier/ReceiptSave.h"
#include "cashier/TShift_Account.h"
#include "core/Functions.h"
#include "core/TMF.h"
#include "core/TPasswordDlg.h"
#include "platform/Clock.h"
#include "reception/CheckInSave.h"
#include "reception/RoomMoves.h"

namespace Workstation {

// The rooms the desks fight over (the demo hotel's lettable rooms).
inline const QStringList kRooms = {"101", "102", "103", "105", "106", "201",
                                   "202", "203", "204", "206", "301", "302"};

// The scratch tables of desks 2..n, copies of the demo desk's.
inline void MakeScratchTables(db::Connection& c, int desks) {
    for (int n = 2; n <= desks; ++n) {
        c.ExecSQL(QString("CREATE TABLE IF NOT EXISTS temppc%1 LIKE temppc1").arg(n));
        c.ExecSQL(QString("CREATE TABLE IF NOT EXISTS mastertemppc%1 LIKE mastertemppc1").arg(n));
    }
}

// The signed-in desk `n` on `database` (the main window must exist).
struct Desk {
    int n = 1;
    MessageRecorder boxes;
    FormRecorder forms;

    QDate day = DemoDesk::kBusinessDay;  // the business day the desk works on

    Desk(const QString& database, int desk) : n(desk) {
        DemoDesk::signIn(database);
        MF->GenPCName = QString("DESK%1").arg(n);
        MF->session.workstation = MF->GenPCName;
        MF->TempFileName = QString("TempPC%1").arg(n);
        MF->HotelReceiptNo = 0;
        MF->GenBlockDays = 60;
        Clock::setFixed(QDateTime(DemoDesk::kBusinessDay, QTime(11, 0)));
        forms.handler = [](QDialog& d) { return AnswerPassword(d); };
    }
    // The desk on a later business day (the days before it closed).
    void workOn(const QDate& d) {
        day = d;
        MF->ToDaySystemDate = QDateTime(day, QTime(0, 0));
        Clock::setFixed(QDateTime(day, QTime(11, 0)));
    }
    db::Connection& c() { return MF->MyConnection1; }
    // The desk as its folio window works: the operator confirmed is 2.
    DeskState desk() { return FolioDesk(MF->session, confirm()); }
    QStringList rows(const QString& sql) { return TestDb::rows(c(), sql); }
    QString scratch() const { return ScratchName(QString("TempPC%1").arg(n)); }
    static int confirm() { return 2; }

    // ---- the operations; each answers whether it wrote

    bool checkIn(const QString& room, bool company, int i) {
        CheckInEntry e;
        e.room = room;
        e.guestName = QString("ضيف المحطة %1 رقم %2").arg(n).arg(i);
        e.nationId = "3";
        e.gender = e.genderText = "ذكر";
        e.birthDate = QDate(1980, 5, 17);
        e.passport = QString("P%1-%2").arg(n).arg(i);
        e.arrival = day;
        e.departure = day.addDays(2);
        e.guestType = 0;
        e.guestTypeText = "نزلاء";
        e.agencyId = company ? "1" : "0";
        e.agencyName = company ? "شركة الواحة للخدمات النفطية" : "نقدي";
        e.agencyNameListed = true;
        return Check_In_Guest(MF->session, e).saved;
    }

    // As the folio window has it after showing the room.
    Folio folio(const QString& room, int pf) {
        Folio f = Load_Folio(MF->session, scratch(), pf, room);
        f.RmNo = room;
        return f;
    }

    bool receipt(const QString& room, int pf, int invoice, Money amount) {
        ReceiptEntry e;
        e.number = "0000001";
        e.roomText = e.rmNo = room;
        e.pf = pf;
        e.payer = "سالم احمد";
        e.amount = amount.toString();
        e.description = "مدفـــوع تحت الحسـاب";
        e.descriptionIndex = 1;
        e.paymentIndex = 0;
        e.invoiceNo = invoice;
        return Save_Receipt(MF->session, e, confirm).saved;
    }

    bool refund(const QString& room, int invoice, Money amount) {
        RefundEntry e;
        e.number = "0000001";
        e.roomText = e.rmNo = room;
        e.recipient = "سالم احمد";
        e.amount = amount.toString();
        e.description = "ترجيع";
        e.paymentIndex = 0;
        e.invoiceNo = invoice;
        return Save_Refund(MF->session, e, confirm).saved;
    }

    bool companyReceipt(Money amount) {
        CompanyReceiptEntry e;
        e.number = e.proposal = Peek_Voucher_No(c(), 52);
        e.companyName = "شركة الواحة للخدمات النفطية";
        e.companyId = "1";
        e.amount = amount.toString();
        e.paymentIndex = 0;
        return Save_Company_Receipt(MF->session, e, confirm).saved;
    }

    bool post(const QString& room, int pf, Money amount) {
        const Folio f = folio(room, pf);
        PostingEntry e;
        e.code = "2";  // a service of the hotel's account list, as the window offers
        e.name = "المطعم";
        e.docNo = "1";
        e.amount = amount.toString();
        e.roomBox = room;
        e.invoiceBox = f.invoiceBox;
        e.folioBox = QString::number(pf);
        return Post_Direct(desk(), f, e).done;
    }

    bool transfer(const QString& from, int pf, const QString& to, int toInvoice) {
        const Folio f = folio(from, pf);
        TransferRequest r;
        r.fromRoom = from;
        r.fromInvoice = f.invoiceBox;
        r.toRoom = to;
        r.toInvoice = SixDigits(toInvoice);
        r.toGuest = "ضيف";
        r.mony = f.CreditSide - f.DebitSide;
        r.amount = r.mony < Money() ? -r.mony : r.mony;
        r.shown = f.shownLines;
        return Transfer_Balance(desk(), r).done;
    }

    bool changeRoom(const QString& from, int pf, const QString& to) {
        if (CheckRoomChange(c(), from, to).refused()) return false;
        return !ChangeStayRoom(MF->session, from, to, pf, "طلب النزيل", false).refused();
    }

    bool moveGuest(int guestId, const QString& from, const QString& to) {
        if (CheckGuestMove(c(), guestId, from, to).refused()) return false;
        return MoveGuest(MF->session, guestId, from, to) == GuestMoveResult::Moved;
    }

    // Settles a cash folio with a receipt or a refund, then checks it out.
    bool checkOut(const QString& room, int pf, bool invoiceOnly) {
        Folio f = folio(room, pf);
        if (!f.loaded) return false;
        if (!f.company()) {
            const Money due = f.DebitSide - f.CreditSide;
            if (due > Money()) receipt(room, pf, f.invoiceBox.toInt(), due);
            if (due < Money()) refund(room, f.invoiceBox.toInt(), -due);
            f = folio(room, pf);
        }
        FolioBoxes b;
        b.roomBox = room;
        b.invoiceBox = f.invoiceBox;
        b.folioBox = QString::number(pf);
        b.debitTot = MoneyText(f.DebitSide);
        b.creditTot = MoneyText(f.CreditSide);
        b.printType = 2;
        return invoiceOnly ? Invoice_Check_Out(desk(), f, b, nullptr).done
                           : Room_Check_Out(desk(), f, b).done;
    }

    bool undo(int invoice) {
        UndoStay s;
        if (!Undo_Checks(MF->session, invoice, s).isEmpty()) return false;
        return Restore_Stay(MF->session, s).isEmpty();
    }

    bool closeShift() {
        const bool closed = Close_Shift(MF->session, "admin", "اقفال");
        MF->session.shiftNo = MF->Get_ShiftNo().toInt() + 1;
        return closed;
    }
};

}  // namespace Workstation
