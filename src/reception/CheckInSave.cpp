#include "reception/CheckInSave.h"

#include <QStringList>
#include <vector>

#include "core/Functions.h"
#include "core/HotelProfile.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/Database.h"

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

// The shared procedures work on the main window's shared queries; for a save
// on another connection they are pointed at it for the time of the save.
class SharedQueriesOn {
  public:
    explicit SharedQueriesOn(db::Connection* c) {
        for (db::Query* q : {&MF->MyQuery1, &MF->MyQuery2, &MF->MyQuery3, &MF->MyQuery4,
                             &MF->MyQuery9, &MF->ILMESTRAQ1}) {
            q->Close();
            saved_.push_back({q, q->connection()});
            q->setConnection(c);
        }
    }
    ~SharedQueriesOn() {
        for (auto& [q, c] : saved_) {
            q->Close();
            q->setConnection(c);
        }
    }

  private:
    std::vector<std::pair<db::Query*, db::Connection*>> saved_;
};

// Check-ins of all workstations take their invoice and folio numbers one at
// a time: a server lock held from before the save's transaction starts until
// after it ends, so each save reads the numbers the previous one committed.
class CheckInLock {
  public:
    explicit CheckInLock(db::Connection& c) : c_(c) {
        db::Query q(&c_);
        q.SQL.Add(QStringLiteral("SELECT GET_LOCK('quorvintale.checkin', 60) AS Got"));
        q.Open();
        if (q.FieldByName(QStringLiteral("Got")).AsInteger() != 1)
            throw db::Error(0, QStringLiteral("Another check-in is still saving; try again."));
    }
    ~CheckInLock() {
        try {
            c_.ExecSQL(QStringLiteral("DO RELEASE_LOCK('quorvintale.checkin')"));
        } catch (...) {
        }
    }

  private:
    db::Connection& c_;
};

// The checks of the save, in their order; nothing is written here.
CheckInResult CheckEntry(const CheckInEntry& e, db::Connection& conn) {
    const QDate business = MF->ToDaySystemDate.date();
    if (MF->Get_NightAuditor_Status() == 1 && MF->OperatorLevel != 9)
        return Refusal(QStringLiteral(
            "لا يمكنك اجراء هذه العملية الآن، يرجي الانتظار حتى ينتهي المراجع الليلي"));
    if (e.guestName.length() < 3)
        return Refusal(QStringLiteral("الرجاء ادخال اسم النزيل بصورة صحيحة"), QStringLiteral("e1"));
    if (e.arrival > business) return Refusal(QStringLiteral("تاريخ الوصول غير مطابق لتاريخ اليوم"));
    if (e.departure < e.arrival)
        return Refusal(QStringLiteral("تاريخ الوصول اقل من  تاريخ المغادرة"));
    // A ban entered without a passport number must not refuse every guest
    // who gives none.
    if (!e.passport.isEmpty() && Passport_Prohibited(e.passport))
        return Refusal(QStringLiteral("رقم الجواز موجود في قائمة الممنوعين من السكن"),
                       QStringLiteral("e2"));
    if (Name_Prohibited(e.guestName))
        return Refusal(QStringLiteral("الاسم موجود في قائمة الممنوعين من السكن"),
                       QStringLiteral("e1"));
    const QString noParty = QStringLiteral("يجب تحديد طريقة الدفع");
    if (e.agencyId.isEmpty()) return Refusal(noParty, QStringLiteral("E66"));
    if (e.agencyName.isEmpty()) return Refusal(noParty, QStringLiteral("E6"));
    if (!e.agencyNameListed)
        return Refusal(QStringLiteral("لا توجد جهة بهذا الاسم"), QString(), true);

    // One paying party per room.
    db::Query q(&conn);
    q.SQL.Add(QStringLiteral("SELECT  AgencyID FROM TenantD WHERE ROOMNO= :X1"));
    q.ParamByName(QStringLiteral("X1")) = e.room;
    q.Open();
    if (!q.IsEmpty() && q.FieldByName(QStringLiteral("AgencyID")).AsString() != e.agencyId)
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
        "Insert into TenantD (TenantN, EnterD, ETIME, ExitDate, Nationid, Passport, Roomno, BD, "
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

void Change_Room_Rate_For_This_Date(const QString& room, int agencyId, int persons, int pf,
                                    Money rate, const QDate& date, int account) {
    int special = 0;
    const int roomType = Get_Room_Type(room);
    if (agencyId != 0 && Has_Company_Special_Price(agencyId))
        rate = Company_Special_Price(agencyId, roomType, persons);
    if (Has_Master_Special_Price(account)) {
        rate = Master_Special_Price(account);
        special = 1;
    } else if (Has_Cash_Special_Price(room)) {
        rate = Cash_Special_Price(room);
        special = 1;
    }
    db::Query q(MF->MyQuery2.connection());
    q.SQL.Add(QStringLiteral("Update NewDaily Set Debit= :X5, DocNo= :X6"));
    q.SQL.Add(QStringLiteral("Where PF= :X4 AND Xdate= :X2 and ServCode= :X3"));
    q[QStringLiteral("X2")] = date;
    q[QStringLiteral("X3")] = 1;
    q[QStringLiteral("X4")] = pf;
    q[QStringLiteral("X5")] = rate;
    q[QStringLiteral("X6")] = special;
    q.ExecSQL();
}

CheckInResult Check_In_Guest(const CheckInEntry& e, db::Connection* connection) {
    db::Connection& conn = connection ? *connection : MF->MyConnection1;
    SharedQueriesOn shared(&conn);
    // Taken before the checks, so that the room's paying party and guests
    // checked here are still those the writes find.
    CheckInLock lock(conn);

    Set_System_Date();
    CheckInResult checked = CheckEntry(e, conn);
    if (!checked.saved) return checked;

    // Values the writes need; a bad number stops the save before any write.
    const int agencyId = ToInt(e.agencyId);
    const int account = ToIntOrZero(e.tempAccount);
    const int guestType = e.guestType < 0 ? 0 : e.guestType;
    const int shiftNo = MF->ShiftNoFromPanel();
    const int opId = ToInt(MF->SB1->Panel(12));
    const QString& room = e.room;

    db::Transaction tx(conn);

    // Folio clean-up: the Portfolio rows of rooms without guests.
    conn.ExecSQL(
        QStringLiteral("Delete from portfolio where RoomNo not in (Select roomno from tenantd)"));

    const int personsBefore = Room_Occupancy(room);
    const bool occupied = Room_Occupied(room);
    if (!occupied) {
        if (Room_In_Portfolio(room)) Delete_Room_Portfolio(room);
        Add_Portfolio(room);
    }
    const int pf = occupied && !Room_In_Portfolio(room) ? Room_PF(room) : Portfolio_PF(room);
    // A folio number that an archived stay carries is never used again; the
    // number drawn is spent, so the next save draws a higher one.
    if (!occupied && PF_Taken_In_Trans(pf))
        return Refusal(
            QStringLiteral("The PortFolio  #%1  is already taken before in Trans !").arg(pf));

    const int guests = Guests_In_Room(room);
    const int persons = personsBefore != 0 && guests != 0 ? guests + 1 : personsBefore + 1;
    const int invoiceNo = occupied ? Room_Invoice_No(room) : Next_Invoice_No();

    Set_System_Date();
    const QDate business = MF->ToDaySystemDate.date();

    InsertGuest(conn, e, invoiceNo, pf, agencyId, account, guestType, occupied ? 0 : 1, persons,
                shiftNo, opId);
    if (persons > 1) Set_Room_Occupancy(room, Room_Occupancy(room));

    // Re-pricing of the night's rent line for the new number of persons.
    const QTime repriceAt = Clock::Now().time();
    const bool reprice = repriceAt <= QTime(6, 0) ? MF->HotelDailyRate == 0 && guestType == 0
                                                  : Room_Enter_Date(room) == business;
    if (reprice)
        Change_Room_Rate_For_This_Date(room, agencyId, persons, pf,
                                       Room_Rate_By_Persons(room, persons), business, account);

    const QString details = e.guestName + QLatin1Char(' ') + SixDigits(invoiceNo);
    Register_Operation(QStringLiteral("تسكين نزيل"), details, room, QString::number(pf));
    if (e.guestType >= 0) Register_Operation(e.guestTypeText, details, room, QString::number(pf));

    db::Query status(&conn);
    status.SQL.Add(
        QStringLiteral("Update Status Set Status= :X1,  Description= :X2 Where Room= :X3"));
    status[QStringLiteral("X1")] = QStringLiteral("1");
    status[QStringLiteral("X2")] = kOccupied;
    status[QStringLiteral("X3")] = room;
    status.ExecSQL();

    // First night's rent.
    if (MF->HotelDailyRate == 0 && guestType == 0) {
        const QTime rentAt = Clock::Now().time();
        const bool dayTime = rentAt >= QTime(6, 0) && rentAt <= QTime(13, 59, 59);
        const bool post =
            dayTime ? persons == 1 : personsBefore == 0 && !Rent_Already_Posted(room, pf, business);
        if (post)
            Post_Room_Rent(agencyId, room, pf, persons, account,
                           Room_Rate_By_Persons(room, persons), business);
    }

    if (persons == 1) Advance_Invoice_No(invoiceNo);

    if (!e.bookingNo.isEmpty()) {
        Set_DailyReserv_Arrival(e.bookingNo, 1);
        Set_Reservation_Arrival(e.bookingNo, QStringLiteral("وصـــول"));
    }

    if (!Person_Info_Exists(e.guestName))
        Add_Person_Info(e.guestName, e.nationId.isEmpty() ? QStringLiteral("0") : e.nationId,
                        e.genderText, e.birthDate.toString(QStringLiteral("dd/MM/yyyy")),
                        e.passport, e.job, e.birthPlace, e.comeFrom, e.address, e.email, e.goingTo,
                        e.phone, e.motherName);
    if (!e.job.isEmpty() && !Job_Exists(e.job)) Add_Job(e.job);
    for (const QString& place : {e.birthPlace, e.address, e.comeFrom})
        if (!place.isEmpty() && !Place_Exists(place)) Add_Place(place);

    tx.commit();

    if (DateResetsAfterCheckIn(MF->ThisHotel))
        MF->ToDaySystemDate = QDateTime(Clock::Today(), QTime(0, 0));

    CheckInResult r;
    r.saved = true;
    r.pf = pf;
    r.invoiceNo = invoiceNo;
    r.persons = persons;
    r.invoiceChanged = invoiceNo != e.shownInvoiceNo;
    return r;
}
