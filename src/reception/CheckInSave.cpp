#include "reception/CheckInSave.h"

#include <QStringList>
#include <algorithm>

#include "core/Functions.h"
#include "core/HotelProfile.h"
#include "core/Numbering.h"
#include "kit/Session.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "reception/RoomPayers.h"

namespace {

const QString kOccupied = QStringLiteral("مشغولة");

int ToInt(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) throw db::Error(0, QStringLiteral("'%1' is not a valid integer value").arg(text));
    return n;
}

int ToIntOrZero(const QString& text) {
    return text.trimmed().isEmpty() ? 0 : ToInt(text);
}

QString SixDigits(int n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

CheckInResult Refusal(const QString& message, const QString& focus = QString(),
                      bool clearAgencyId = false) {
    CheckInResult r;
    r.message = message;
    r.focus = focus;
    r.clearAgencyId = clearAgencyId;
    return r;
}

// The checks of the save, in their order; nothing is written here.
CheckInResult CheckEntry(const Session& s, const CheckInEntry& e) {
    db::Connection& conn = s.db();
    const QDate business = s.businessDate.date();
    if (NightAuditBlocks(s)) return Refusal(kNightAudit);
    if (e.guestName.length() < 3)
        return Refusal(QStringLiteral("الرجاء ادخال اسم النزيل بصورة صحيحة"), QStringLiteral("e1"));
    if (e.arrival > business) return Refusal(QStringLiteral("تاريخ الوصول غير مطابق لتاريخ اليوم"));
    if (e.departure < e.arrival)
        return Refusal(QStringLiteral("تاريخ الوصول اقل من  تاريخ المغادرة"));
    // A ban entered without a passport number must not refuse every guest
    // who gives none.
    if (!e.passport.isEmpty() && Passport_Prohibited(conn, e.passport))
        return Refusal(QStringLiteral("رقم الجواز موجود في قائمة الممنوعين من السكن"),
                       QStringLiteral("e2"));
    if (Name_Prohibited(conn, e.guestName))
        return Refusal(QStringLiteral("الاسم موجود في قائمة الممنوعين من السكن"),
                       QStringLiteral("e1"));
    const QString noParty = QStringLiteral("يجب تحديد طريقة الدفع");
    if (e.agencyId.isEmpty()) return Refusal(noParty, QStringLiteral("E66"));
    if (e.agencyName.isEmpty()) return Refusal(noParty, QStringLiteral("E6"));
    if (!e.agencyNameListed)
        return Refusal(QStringLiteral("لا توجد جهة بهذا الاسم"), QString(), true);

    // One paying party per room: every guest of the room, read under the
    // lock the save holds, is on the new guest's party's account.
    const QList<GuestPayer> guests = Lock_Room_Payers(conn, e.room);
    if (std::any_of(guests.begin(), guests.end(), [&e](const GuestPayer& g) {
            return QString::number(g.agencyId) != e.agencyId;
        }))
        return Refusal(
            QStringLiteral("لا يمكن تسكين اكثر من شخص في نفس الغرفة على حساب اكثر من جهة"));
    CheckInResult ok;
    ok.saved = true;
    return ok;
}

void InsertGuest(db::Connection& conn, const CheckInEntry& e, int invoiceNo, int pf, int agencyId,
                 int account, int guestType, int mainGuest, int persons, int shiftNo, int opId) {
    db::Query q(&conn);
    q.SQL.Add(QStringLiteral(
        "Insert into tenantd (TenantN, EnterD, ETIME, ExitDate, Nationid, Passport, Roomno, BD, "
        "BP, Job, Address, GroupName, Invoce_No, Guestnotes, Email, GoingTo, Company, GuestType, "
        "AgencyID, PF, AccNo, GStatus, ComeFrom, Gender, ShiftNo, OpID, Single, NationalID, "
        "phone, MotherName)"));
    q.SQL.Add(QStringLiteral(
        "Values (:X1, :X2, :X3, :X4, :X5, :X6, :X7, :X8, :X9, :X10, :X11, :X12, :X13, :X14, "
        ":X15, :X16, :X17, :X18, :X19, :X20, :X21, :X22, :X23, :X24, :X25, :X26, :x27, :x28, "
        ":phone, :MotherName)"));
    q[QStringLiteral("X1")] = e.guestName;
    q[QStringLiteral("X2")] = Clock::Today();
    q[QStringLiteral("X3")] = Clock::TimeNow();
    q[QStringLiteral("X4")] = e.departure;
    q[QStringLiteral("X5")] = ToIntOrZero(e.nationId);
    q[QStringLiteral("X6")] = e.passport;
    q[QStringLiteral("X7")] = e.room;
    q[QStringLiteral("X8")] = e.birthDate.toString(QStringLiteral("dd/MM/yyyy"));
    q[QStringLiteral("X9")] = e.birthPlace;
    q[QStringLiteral("X10")] = e.job;
    q[QStringLiteral("X11")] = e.address;
    q[QStringLiteral("X12")] = e.tripNo;
    q[QStringLiteral("X13")] = invoiceNo;
    q[QStringLiteral("X14")] = e.notes;
    q[QStringLiteral("X15")] = e.email;
    q[QStringLiteral("X16")] = e.goingTo;
    q[QStringLiteral("X17")] = e.company;
    q[QStringLiteral("X18")] = guestType;
    q[QStringLiteral("X19")] = agencyId;
    q[QStringLiteral("X20")] = pf;
    q[QStringLiteral("X21")] = account;
    q[QStringLiteral("X22")] = mainGuest;
    q[QStringLiteral("X23")] = e.comeFrom;
    q[QStringLiteral("X24")] = e.gender;
    q[QStringLiteral("X25")] = shiftNo;
    q[QStringLiteral("X26")] = opId;
    q[QStringLiteral("x27")] = persons;
    q[QStringLiteral("x28")] = e.nationalId;
    q[QStringLiteral("phone")] = e.phone;
    q[QStringLiteral("MotherName")] = e.motherName;
    q.ExecSQL();
}

}  // namespace

void Change_Room_Rate_For_This_Date(db::Connection& c, const QString& room, int agencyId,
                                    int persons, int pf, Money rate, const QDate& date,
                                    int account) {
    int special = 0;
    const int roomType = Get_Room_Type(c, room);
    if (agencyId != 0 && Has_Company_Special_Price(c, agencyId))
        rate = Company_Special_Price(c, agencyId, roomType, persons);
    if (Has_Master_Special_Price(c, account)) {
        rate = Master_Special_Price(c, account);
        special = 1;
    } else if (Has_Cash_Special_Price(c, room)) {
        rate = Cash_Special_Price(c, room);
        special = 1;
    }
    db::Query q(&c);
    q.SQL.Add(QStringLiteral("Update newdaily Set Debit= :X5, DocNo= :X6"));
    q.SQL.Add(QStringLiteral("Where PF= :X4 AND Xdate= :X2 and ServCode= :X3"));
    q[QStringLiteral("X2")] = date;
    q[QStringLiteral("X3")] = 1;
    q[QStringLiteral("X4")] = pf;
    q[QStringLiteral("X5")] = rate;
    q[QStringLiteral("X6")] = special;
    q.ExecSQL();
}

CheckInResult Check_In_Guest(Session& s, const CheckInEntry& e) {
    db::Connection& conn = s.db();
    // Everything, the checks too, runs in one transaction that holds the
    // folio numbering from the start: check-ins of all workstations run one
    // at a time, and the room's paying party and guests checked here are
    // still those the writes find. A refusal writes nothing.
    db::Transaction tx(conn);
    Numbering::Lock(conn, Numbering::Series::Folio);

    Set_System_Date(s);
    CheckInResult checked = CheckEntry(s, e);
    if (!checked.saved) return checked;

    // Values the writes need; a bad number stops the save before any write.
    const int agencyId = ToInt(e.agencyId);
    const int account = ToIntOrZero(e.tempAccount);
    const int guestType = e.guestType < 0 ? 0 : e.guestType;
    const int shiftNo = s.shiftNo;
    const int opId = s.operatorId;
    const QString& room = e.room;

    // Folio clean-up: the Portfolio rows of rooms without guests. The rows
    // are found with a plain read and deleted one by one: a delete with the
    // guest table in its condition would lock every guest row until the
    // save ends, and the first workstation then writing a guest row (a
    // receipt, a check-out) would deadlock with this save.
    QList<int> stale;
    {
        db::Query q(&conn);
        db::Prepare(q, QStringLiteral("SELECT PF FROM portfolio WHERE RoomNo NOT IN (SELECT "
                                      "RoomNo FROM tenantd)"));
        q.Open();
        for (; !q.Eof(); q.Next()) stale << int(q.FieldByName(QStringLiteral("PF")).AsInteger());
    }
    for (const int stalePf : stale) Delete_PF_Portfolio(conn, stalePf);

    const int personsBefore = Room_Occupancy(conn, room);
    const bool occupied = Room_Occupied(conn, room);
    if (!occupied) {
        if (Room_In_Portfolio(conn, room)) Delete_Room_Portfolio(conn, room);
        Numbering::Take_Folio_No(conn, room);
    }
    // A guest joining a room joins its stay's folio (the guests' own, never
    // a folio row the room may have kept besides).
    const int pf = occupied ? Room_PF(conn, room) : Portfolio_PF(conn, room);
    // A folio number that an archived stay carries is never used again; the
    // number drawn is spent, so the next save draws a higher one.
    if (!occupied && PF_Taken_In_Trans(conn, pf))
        return Refusal(
            QStringLiteral("The PortFolio  #%1  is already taken before in Trans !").arg(pf));

    const int guests = Guests_In_Room(conn, room);
    const int persons = personsBefore != 0 && guests != 0 ? guests + 1 : personsBefore + 1;
    // A new stay takes the next invoice number; a guest joining a room shares
    // the room's.
    const int invoiceNo = occupied ? Room_Invoice_No(conn, room) : Numbering::Take_Invoice_No(conn);

    Set_System_Date(s);
    const QDate business = s.businessDate.date();

    InsertGuest(conn, e, invoiceNo, pf, agencyId, account, guestType, occupied ? 0 : 1, persons,
                shiftNo, opId);
    if (persons > 1) Set_Room_Occupancy(conn, room, Room_Occupancy(conn, room));

    // Re-pricing of the night's rent line for the new number of persons.
    const QTime repriceAt = Clock::Now().time();
    const bool reprice = repriceAt <= QTime(6, 0) ? s.hotelDailyRate == 0 && guestType == 0
                                                  : Room_Enter_Date(s, room) == business;
    if (reprice)
        Change_Room_Rate_For_This_Date(conn, room, agencyId, persons, pf,
                                       Room_Rate_By_Persons(conn, room, persons), business,
                                       account);

    const QString details = e.guestName + QLatin1Char(' ') + SixDigits(invoiceNo);
    Register_Operation(s, QStringLiteral("تسكين نزيل"), details, room, pf);
    if (e.guestType >= 0) Register_Operation(s, e.guestTypeText, details, room, pf);

    db::Query status(&conn);
    status.SQL.Add(
        QStringLiteral("Update status Set Status= :X1,  Description= :X2 Where Room= :X3"));
    status[QStringLiteral("X1")] = QStringLiteral("1");
    status[QStringLiteral("X2")] = kOccupied;
    status[QStringLiteral("X3")] = room;
    status.ExecSQL();

    // First night's rent.
    if (s.hotelDailyRate == 0 && guestType == 0) {
        const QTime rentAt = Clock::Now().time();
        const bool dayTime = rentAt >= QTime(6, 0) && rentAt <= QTime(13, 59, 59);
        const bool post =
            dayTime ? persons == 1
                    : personsBefore == 0 && !Rent_Already_Posted(conn, room, pf, business);
        if (post)
            Post_Room_Rent(s, s.confirmedOperatorId, agencyId, room, pf, persons, account,
                           Room_Rate_By_Persons(conn, room, persons), business);
    }

    if (!e.bookingNo.isEmpty()) {
        Set_DailyReserv_Arrival(conn, e.bookingNo, 1);
        Set_Reservation_Arrival(conn, e.bookingNo, QStringLiteral("وصـــول"));
    }

    if (!Person_Info_Exists(conn, e.guestName))
        Add_Person_Info(conn, e.guestName, e.nationId.isEmpty() ? QStringLiteral("0") : e.nationId,
                        e.genderText, e.birthDate.toString(QStringLiteral("dd/MM/yyyy")),
                        e.passport, e.job, e.birthPlace, e.comeFrom, e.address, e.email, e.goingTo,
                        e.phone, e.motherName);
    if (!e.job.isEmpty() && !Job_Exists(conn, e.job)) Add_Job(conn, e.job);
    for (const QString& place : {e.birthPlace, e.address, e.comeFrom})
        if (!place.isEmpty() && !Place_Exists(conn, place)) Add_Place(conn, place);

    tx.commit();

    if (DateResetsAfterCheckIn(s.hotelCode))
        s.businessDate = QDateTime(Clock::Today(), QTime(0, 0));

    CheckInResult r;
    r.saved = true;
    r.pf = pf;
    r.invoiceNo = invoiceNo;
    r.persons = persons;
    r.invoiceChanged = invoiceNo != e.shownInvoiceNo;
    return r;
}
