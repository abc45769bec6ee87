// Folio ledger lines, room rent and the special prices.
#include "core/Functions.h"
#include "core/FunctionsInternal.h"
#include "core/HotelProfile.h"
#include "platform/Clock.h"

using fn::Found;
using fn::Prepare;

namespace {

// Writes charges and payments to the folio ledger and works out the room rent that goes there. A
// rent posting gathers the room's data, settles the rate through the special prices, then writes
// an invdetails line and, through the general ledger posting, a newdaily line. That ledger line is
// also what the late-arrival check looks for, so the two must keep the same service code, room,
// folio and date. Special prices live in three tables, keyed by company, by account and by room,
// and are read afresh at each posting.
const QString X1 = QStringLiteral("X1");
const QString X2 = QStringLiteral("X2");

// This range and that of IsCreditCode must not overlap, since the debit test comes first in
// Post_Daily_Line. A code in neither, such as 60, is not posted.
bool IsDebitCode(int code) {
    return (code >= 1 && code <= 49) || code == 55 || code == 56;
}

bool IsCreditCode(int code) {
    return (code >= 50 && code <= 54) || code == 77 || code == 78;
}

// Opens a one-parameter look-up and reads a money field of its first row.
template <class T>
Money ReadMoney(db::Connection& c, std::initializer_list<QString> lines, const T& x1,
                const QString& field) {
    // The SQL must name its one parameter :X1; the template lets the key be an account number or a
    // room text. The amount is copied out before the query is closed.
    db::Query q(&c);
    Prepare(q, lines);
    q.ParamByName(X1) = x1;
    q.Open();
    const Money m = q.FieldByName(field).AsMoney();
    q.Close();
    return m;
}

// The room's invoice number, as the rent posting reads it.
int RentInvoiceNo(db::Connection& c, const QString& room) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("SELECT Invoce_No as InvNo"), QStringLiteral("FROM tenantd"),
                QStringLiteral("Where RoomNo= :X1")});
    q.ParamByName(X1) = room;
    q.Open();
    const int n = int(q.FieldByName(QStringLiteral("InvNo")).AsInteger());
    q.Close();
    return n;
}

}  // namespace

// ---- folio ledger posting

void Post_Daily_Line(const Session& s, int servCode, const QString& room, int pf, int docNo,
                     int invoiceNo, int opId, int agencyId, Money amount, const QDate& date) {
    // The addition goes into the amount itself, so charge and room service share one ledger line.
    // It has to happen before the amount is bound below.
    if (servCode == 4 && RentCarriesRoomService(s.hotelCode))
        amount += amount.times(s.roomServicePercentage);

    // The two statements differ just in the column that takes the amount, DEBIT or Credit. A code
    // of neither kind returns without a line and without an error, so the caller gets no sign of
    // it.
    QString sql;
    if (IsDebitCode(servCode))
        sql = QStringLiteral(
            "Insert Into newdaily ( PF, Invoce_No, Room, ServCode, ShiftNo, XDate, Xtime, DocNo, "
            "CheckedOut, OpID, DEBIT, AgencyID) Values(:X1, :X2,:X3, :X4,:X5, :X6,:X7, :X8, :X9, "
            ":X10, :X12, :x13)");
    else if (IsCreditCode(servCode))
        sql = QStringLiteral(
            "Insert Into newdaily ( PF, Invoce_No, Room, ServCode, ShiftNo, XDate, Xtime, DocNo, "
            "CheckedOut, OpID, Credit, AgencyID) Values(:X1, :X2,:X3, :X4,:X5, :X6,:X7, :X8, :X9, "
            ":X10, :X12,:x13)");
    else
        return;

    const int shiftNo = s.shiftNo;
    db::Query q(&s.db());
    Prepare(q, {sql});
    q.ParamByName(QStringLiteral("X1")) = pf;
    q.ParamByName(QStringLiteral("X2")) = invoiceNo;
    q.ParamByName(QStringLiteral("X3")) = room;
    q.ParamByName(QStringLiteral("X4")) = servCode;
    q.ParamByName(QStringLiteral("X5")) = shiftNo;
    q.ParamByName(QStringLiteral("X6")) = date;
    q.ParamByName(QStringLiteral("X7")) = Clock::TimeNow();
    q.ParamByName(QStringLiteral("X8")) = docNo;
    // A new line starts with CheckedOut 0 and so counts in the shift sums; 2 would mark it
    // cancelled.
    q.ParamByName(QStringLiteral("X9")) = 0;
    q.ParamByName(QStringLiteral("X10")) = opId;
    q.ParamByName(QStringLiteral("X12")) = amount;
    q.ParamByName(QStringLiteral("x13")) = agencyId;
    q.ExecSQL();
    q.Close();
}

void Post_Daily_Line(const Session& s, int servCode, const QString& room, int pf, int docNo,
                     int invoiceNo, int opId, int agencyId, Money amount, const QDateTime& date) {
    // The time of day in date is dropped; Xtime comes from the clock in the other overload.
    Post_Daily_Line(s, servCode, room, pf, docNo, invoiceNo, opId, agencyId, amount, date.date());
}

// ---- room rent

void Post_Room_Rent(const Session& s, int opId, int companyId, const QString& room, int pf,
                    int persons, int accNo, Money rate, const QDate& date) {
    db::Connection& c = s.db();
    const int invoiceNo = RentInvoiceNo(c, room);
    const int roomType = Get_Room_Type(c, room);
    const int agencyId = Room_AgencyID(c, room);
    int special = 0;

    // Rent posted from midnight to six in the morning is a late arrival; the
    // clock is read with its fraction, so 06:00:00.5 is already past six.
    const QTime now = Clock::Now().time();
    // The window depends on the clock at posting and not on the date argument, which may name
    // another day.
    const bool lateArrival = now >= QTime(0, 0, 0) && now <= QTime(6, 0, 0);

    const QString day = QStringLiteral("ليوم ") + date.toString(QStringLiteral("dd/MM/yyyy"));
    const QString service = lateArrival ? QStringLiteral("دخول متأخر لغرفة ") +
                                              QStringLiteral(" ") + room + QStringLiteral(" ") + day
                                        : QStringLiteral("ايجار غرفة رقم") + QStringLiteral(" ") +
                                              room + QStringLiteral(" ") + day;

    // Guards against a second rent line for the same room, folio and date, and must run before the
    // inserts. Outside the late-arrival window no such check is made here, so each call writes a
    // new pair of lines.
    if (lateArrival && Rent_Already_Posted(c, room, pf, date)) return;

    // Later prices override earlier ones: the passed rate, then the company's, then the account's
    // or, failing that, the room's cash price. With 30 passed, 25 for the company and 20 for the
    // room, the rent is 20. The company price does not set the special mark.
    if (companyId != 0 && Has_Company_Special_Price(c, companyId))
        rate = Company_Special_Price(c, companyId, roomType, persons);

    if (Has_Master_Special_Price(c, accNo)) {
        rate = Master_Special_Price(c, accNo);
        special = 1;
    } else if (Has_Cash_Special_Price(c, room)) {
        rate = Cash_Special_Price(c, room);
        special = 1;
    }

    // The rent line and its folio line are written together or not at all.
    fn::AllOrNothing(c, [&] {
        db::Query q(&c);
        Prepare(q,
                {QStringLiteral("insert into invdetails (DocNo,ROOM,Catagory,SERVICE,Qty,Price,"
                                "Total,XDate,XTime,ShiftNo,PF,Invoce_No)  "),
                 QStringLiteral(" Values (:X1,:X2,:X3,:X4,:X5,:X6,:X7,:X8,:X9,:X10,:X11,:X12)")});
        // The special mark goes into DocNo here for a late arrival alone; the ledger line below
        // carries it at either time.
        q.ParamByName(QStringLiteral("X1")) = lateArrival ? special : 0;
        q.ParamByName(QStringLiteral("X2")) = room;
        q.ParamByName(QStringLiteral("X3")) = QStringLiteral("ايجار غرفة");
        q.ParamByName(QStringLiteral("X4")) = service;
        q.ParamByName(QStringLiteral("X5")) = persons;
        q.ParamByName(QStringLiteral("X6")) = rate;
        // Total equals Price because the rate is for the whole room: three persons at a rate of 40
        // give Qty 3 and Total 40.
        q.ParamByName(QStringLiteral("X7")) = rate;
        q.ParamByName(QStringLiteral("X8")) = date;
        q.ParamByName(QStringLiteral("X9")) = Clock::TimeNow();
        q.ParamByName(QStringLiteral("X10")) = s.shiftNo;
        q.ParamByName(QStringLiteral("X11")) = pf;
        q.ParamByName(QStringLiteral("X12")) = invoiceNo;
        q.ExecSQL();
        q.Close();

        // Code 1 makes this a debit. Rate and invoice number are those of the invdetails line, so
        // both records agree, and an exception here undoes that line too.
        Post_Daily_Line(s, 1, room, pf, special, invoiceNo, opId, agencyId, rate, date);
    });
}

Money Room_Rate_By_Persons(db::Connection& c, const QString& room, int persons) {
    static const char* const columns[] = {"Price",  "Price2", "Price3",
                                          "price4", "price5", "price6"};
    db::Query q(&c);
    Prepare(q, {QStringLiteral("SELECT Price, Price2, Price3, price4, price5, price6"),
                QStringLiteral("FROM price"), QStringLiteral("Where Room= :X1")});
    q.ParamByName(X1) = room;
    q.Open();
    // The count is held between 1 and 6 so that the index stays within the six columns: 0 persons
    // reads Price, 3 reads Price3 and 9 reads price6. The column array must stay in order of
    // persons.
    const int column = std::clamp(persons, 1, 6) - 1;
    return q.FieldByName(QString::fromLatin1(columns[column])).AsMoney();
}

// CheckedOut is not looked at, so a cancelled rent line still counts as posted.
bool Rent_Already_Posted(db::Connection& c, const QString& room, int pf, const QDate& date) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Select Room From newdaily Where Room= :X1 and Xdate= :X2 and PF= "
                               ":X4 and ServCode= :X3")});
    q.ParamByName(X1) = room;
    q.ParamByName(X2) = date;
    q.ParamByName(QStringLiteral("X4")) = pf;
    q.ParamByName(QStringLiteral("X3")) = 1;
    q.Open();
    const bool found = !q.IsEmpty();
    q.Close();
    return found;
}

int Get_Room_Type(db::Connection& c, const QString& room) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Select RType"), QStringLiteral("From price"),
                QStringLiteral("Where Room= :X1")});
    q.ParamByName(X1) = room;
    q.Open();
    return int(q.FieldByName(QStringLiteral("RType")).AsInteger());
}

// Tests the company alone; room type and number of persons first matter in Company_Special_Price.
bool Has_Company_Special_Price(db::Connection& c, int companyId) {
    return Found(c, {QStringLiteral("Select Comp_Name From specialprice Where Comp_ID= :X1")},
                 companyId);
}

Money Company_Special_Price(db::Connection& c, int companyId, int roomType, int persons) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Select * From specialprice Where Comp_ID= :X1 AND RoomType =:X2")});
    q.ParamByName(X1) = companyId;
    q.ParamByName(X2) = roomType;
    q.Open();
    // Price1 is for exactly one person; any other count, be it 2 or 5, reads Price2.
    const Money price =
        q.FieldByName(persons == 1 ? QStringLiteral("Price1") : QStringLiteral("Price2")).AsMoney();
    q.Close();
    return price;
}

bool Has_Master_Special_Price(db::Connection& c, int accNo) {
    return Found(c, {QStringLiteral("Select accno From mastersp Where accno= :X1")}, accNo);
}

// Post_Room_Rent asks Has_Master_Special_Price first, so a row is expected here.
Money Master_Special_Price(db::Connection& c, int accNo) {
    return ReadMoney(c, {QStringLiteral("Select Price From mastersp Where accno= :X1")}, accNo,
                     QStringLiteral("Price"));
}

// Later postings for the account fall back to the room's cash price or the ordinary rate; rent
// already posted keeps its amount.
void Delete_Master_Special_Price(db::Connection& c, int accNo) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Delete From mastersp Where accno= :X1 ")});
    q.ParamByName(X1) = accNo;
    q.ExecSQL();
    q.Close();
}

// Keyed by room and not by guest, so the price applies to rent posted for the room until
// Delete_Cash_Special_Price removes it.
bool Has_Cash_Special_Price(db::Connection& c, const QString& room) {
    return Found(c, {QStringLiteral("Select roomno From cashsp Where roomno= :X1")}, room);
}

Money Cash_Special_Price(db::Connection& c, const QString& room) {
    return ReadMoney(c, {QStringLiteral("Select Price From cashsp Where roomno= :X1")}, room,
                     QStringLiteral("Price"));
}

void Delete_Cash_Special_Price(db::Connection& c, const QString& room) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Delete From cashsp Where roomno= :X1 ")});
    q.ParamByName(X1) = room;
    q.ExecSQL();
    q.Close();
}
