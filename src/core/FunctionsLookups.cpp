// Stay, room and guest look-ups and the one-line updates of the windows.
#include <QRegularExpression>

#include "core/Functions.h"
#include "core/FunctionsInternal.h"
#include "platform/Clock.h"
#include "platform/EitherKaf.h"

using fn::Found;
using fn::Prepare;

namespace {

// Parameter names are kept without the colon, which belongs to the statement text. The DayReads
// builders put it in front of the name they receive, so the same constant serves for the text and
// for the binding.
const QString X1 = QStringLiteral("X1");
const QString X2 = QStringLiteral("X2");

// Opens a look-up whose one parameter is X1 and returns the field of its
// first row (a null field when there is none); the query is left open.
template <class T>
db::Field Read(db::Connection& c, std::initializer_list<QString> lines, const T& x1,
               const QString& field) {
    db::Query q(&c);
    Prepare(q, lines);
    // The value is bound after Prepare has set the text and before the query opens, because the
    // parameter comes from the text and the rows depend on the value.
    q.ParamByName(X1) = x1;
    q.Open();
    return q.FieldByName(field);
}

// Runs a statement that returns no rows. All values of one call share the type T, so a statement
// that mixes types, such as the one in Set_DailyReserv_Arrival, binds its parameters by hand.
template <class T>
void Write(db::Connection& c, std::initializer_list<QString> lines,
           std::initializer_list<std::pair<QString, T>> params) {
    db::Query q(&c);
    Prepare(q, lines);
    for (const auto& [name, value] : params) q.ParamByName(name) = value;
    q.ExecSQL();
}

}  // namespace

// ---- rooms and stays

bool Is_Valid_MasterNo(db::Connection& c, const QString& number) {
    // A master number is looked up in the RoomNo column of tenantd, the same column that holds the
    // room numbers of stays. The test therefore accepts any number with a row there;
    // Is_Open_MasterNo is the narrower one.
    return db::Exists(c, QStringLiteral("Select RoomNo From tenantd Where RoomNo= :MasterNo"),
                      {{QStringLiteral("MasterNo"), number}});
}

void Set_Room_Status(db::Connection& c, const QString& room, int status) {
    // The position in the list is the status code: 0 vacant, 1 occupied, 2 being prepared, 3 under
    // maintenance, 4 reserved. Is_Room_Ready relies on the same codes, so the order must not
    // change.
    static const QStringList descriptions = {
        QStringLiteral("شاغرة"), QStringLiteral("مشغولة"), QStringLiteral("تحت التجهيز"),
        QStringLiteral("تحت الصيانة"), QStringLiteral("محجوزة")};
    // A code outside 0 to 4 is still written, but with an empty description. The range test also
    // keeps the index within the list.
    const QString description = status >= 0 && status < 5 ? descriptions[status] : QString();
    bool ok = false;
    // The room is matched as a number, so " 12 " updates room 12, while "12A" or an empty text
    // throws before anything is written.
    const int roomNo = room.trimmed().toInt(&ok);
    if (!ok) throw db::Error(0, QStringLiteral("'%1' is not a valid integer value").arg(room));
    db::Exec(c, QStringLiteral("Update status Set Status= :X1, DESCRIPTION= :X2 Where Room= :X3"),
             {{X1, status}, {X2, description}, {QStringLiteral("X3"), roomNo}});
}

namespace DayReads {

// Each value in this namespace comes as a pair: one function gives the statement, the other turns
// the resulting field into the value. Code that runs the statement itself can thus read the field
// by the same rule as the plain functions below.
QString NightAuditFlagSql() {
    return QStringLiteral("Select NAF From naflag Limit 1");
}

int NightAuditFlagOf(const db::Field& f) {
    return int(f.AsInteger());
}

QString LastClosedDaySql() {
    // Max over an empty table still returns one row, holding null; LastClosedDayOf handles that
    // case.
    return QStringLiteral("Select Max(XDate) From dailystatementnew");
}

QDate LastClosedDayOf(const db::Field& f) {
    // With no closed day yet, yesterday is taken. Set_System_Date adds one day to this result, so
    // a new database starts on today's date.
    return f.AsString().isEmpty() ? Clock::Today().addDays(-1) : f.AsDate();
}

QString LastPostingDateSql(const QString& pfParam) {
    // Takes the bare name: "X1" yields "Where PF= :X1", and the caller must bind the value under
    // that same name.
    return QStringLiteral("Select Max(XDate) From newdaily Where PF= :") + pfParam;
}

QDate LastPostingDateOf(const db::Field& f) {
    // An account without postings gives a null maximum, which becomes ZeroDate() and not today or
    // yesterday as in LastClosedDayOf.
    return f.IsNull() ? ZeroDate() : f.AsDate();
}

QString AccountBlockedSql(const QString& pfParam) {
    return QStringLiteral("Select Blk From tenantd Where PF= :") + pfParam +
           QStringLiteral(" Limit 1");
}

bool AccountBlockedOf(const db::Field& f) {
    // Only the value 1 blocks the account; every other number reads as open.
    return f.AsInteger() == 1;
}

}  // namespace DayReads

int Night_Audit_Flag(db::Connection& c) {
    return DayReads::NightAuditFlagOf(db::Value(c, DayReads::NightAuditFlagSql()));
}

bool NightAuditBlocks(const Session& s) {
    // Reads the flag afresh and leaves the decision to the overload below, which serves callers
    // that already hold the flag.
    return NightAuditBlocks(s, Night_Audit_Flag(s.db()));
}

bool NightAuditBlocks(const Session& s, int flag) {
    // Operators of level 9 keep working during the night audit: flag 1 blocks level 3 but not
    // level 9, and flag 0 blocks nobody.
    return flag == 1 && s.operatorLevel != 9;
}

// Asks the status table, which is read by room whether or not anyone stays there. Room_Occupied
// asks tenantd instead, so a vacant room exists here and is not found there.
bool Room_Exists(db::Connection& c, const QString& room) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Select Room"), QStringLiteral("From status"),
                QStringLiteral("Where Room= :Room")});
    q.ParamByName(QStringLiteral("Room")) = room;
    q.Open();
    const bool found = !q.IsEmpty();
    q.Close();
    return found;
}

bool Is_Room_Ready(db::Connection& c, const QString& room) {
    // A room missing from Status reads status 0: ready.
    const int status = int(Read(c,
                                {QStringLiteral("select Room, Status"),
                                 QStringLiteral("From status"), QStringLiteral("where Room= :X1")},
                                room, QStringLiteral("Status"))
                               .AsInteger());
    // Codes 0, 1 and 4 pass, so an occupied or reserved room also counts as ready. Rooms being
    // prepared (2) or under maintenance (3) are refused, and so is a code unknown to
    // Set_Room_Status, such as 5.
    return status == 0 || status == 1 || status == 4;
}

// A room is occupied as soon as one row of tenantd carries its number; Room_Vacant is the exact
// opposite and must keep the same condition.
bool Room_Occupied(db::Connection& c, const QString& room) {
    return Found(c,
                 {QStringLiteral("Select RoomNo"), QStringLiteral("From tenantd"),
                  QStringLiteral("Where RoomNo= :X1")},
                 room);
}

bool Room_Vacant(db::Connection& c, const QString& room) {
    return !Found(c,
                  {QStringLiteral("Select RoomNo"), QStringLiteral("From tenantd"),
                   QStringLiteral("Where RoomNo= :X1")},
                  room);
}

int Guests_In_Room(db::Connection& c, const QString& room) {
    // A count without GROUP BY returns one row even when nothing matches, so an empty room gives
    // 0.
    const int n = int(Read(c,
                           {QStringLiteral("SELECT Count(ID) AS Tot"),
                            QStringLiteral("FROM tenantd"), QStringLiteral("WHERE ROOMNo= :X1")},
                           room, QStringLiteral("Tot"))
                          .AsInteger());
    return n;
}

int Room_Occupancy(db::Connection& c, const QString& room) {
    // SQL count(Single) counts the rows whose Single is not null and does not add up the values,
    // so the result can be lower than that of Guests_In_Room but not higher.
    const int n = int(Read(c,
                           {QStringLiteral("Select count(Single) as Single"),
                            QStringLiteral("From tenantd"), QStringLiteral("Where RoomNo= :X1")},
                           room, QStringLiteral("Single"))
                          .AsInteger());
    return n;
}

void Set_Room_Occupancy(db::Connection& c, const QString& room, int persons) {
    db::Query q(&c);
    // All rows of the room get the same value, whichever guest they belong to. A room without rows
    // is left as it is, and no error tells the caller.
    Prepare(q, {QStringLiteral("Update tenantd Set Single= :X1 Where RoomNo= :X2")});
    q.ParamByName(X1) = persons;
    q.ParamByName(X2) = room;
    q.ExecSQL();
    q.Close();
}

int Room_Invoice_No(db::Connection& c, const QString& room) {
    // Takes the number from the first row returned, without an order. This fits a room whose
    // guests share one number, which is how Set_Room_Invoice_No writes it.
    const int n = int(Read(c,
                           {QStringLiteral("SELECT Invoce_No"), QStringLiteral("FROM tenantd"),
                            QStringLiteral("WHERE ROOMNo= :X1")},
                           room, QStringLiteral("Invoce_No"))
                          .AsInteger());
    return n;
}

void Set_Room_Invoice_No(db::Connection& c, int invoiceNo, const QString& room) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Update tenantd Set Invoce_No= :X3 Where RoomNo= :X4")});
    q.ParamByName(QStringLiteral("X3")) = invoiceNo;
    q.ParamByName(QStringLiteral("X4")) = room;
    q.ExecSQL();
    q.Close();
}

int Room_PF(db::Connection& c, const QString& room) {
    const int n = int(Read(c,
                           {QStringLiteral("SELECT PF"), QStringLiteral("FROM tenantd"),
                            QStringLiteral("WHERE ROOMNo= :X1")},
                           room, QStringLiteral("PF"))
                          .AsInteger());
    return n;
}

void Set_Room_PF(db::Connection& c, int pf, const QString& room) {
    db::Query q(&c);
    // Written to every row of the room, so that Room_PF gets the same number from whichever row
    // comes first.
    Prepare(q, {QStringLiteral("Update tenantd Set PF= :X3 Where RoomNo= :X4")});
    q.ParamByName(QStringLiteral("X3")) = pf;
    q.ParamByName(QStringLiteral("X4")) = room;
    q.ExecSQL();
    q.Close();
}

int Room_AgencyID(db::Connection& c, const QString& room) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Select AgencyID From tenantd WHERE RoomNo=:x1")});
    q.ParamByName(QStringLiteral("x1")) = room;
    q.Open();
    // The result -1 means that the room has no row in tenantd, which callers can tell apart from a
    // stored AgencyID of 0.
    if (q.IsEmpty()) return -1;
    return int(q.FieldByName(QStringLiteral("AgencyID")).AsInteger());
}

QDate Room_Enter_Date(const Session& s, const QString& room) {
    db::Query q(&s.db());
    Prepare(q, {QStringLiteral("SELECT EnterD"), QStringLiteral("FROM tenantd"),
                QStringLiteral("WHERE ROOMNo= :X1")});
    q.ParamByName(X1) = room;
    q.Open();
    // The business date is the answer for a room without a stay; it is replaced below only when a
    // row exists.
    QDate date = s.businessDate.date();
    if (!q.IsEmpty()) {
        // With several guests the last row returned decides, in contrast to the other look-ups
        // here, which read the first one.
        q.Last();
        // The text must be day first with two digits: "05/03/2024" is 5 March. Text in another
        // form gives an invalid QDate and not the business date.
        date = QDate::fromString(q.FieldByName(QStringLiteral("EnterD")).AsString(),
                                 QStringLiteral("dd/MM/yyyy"));
    }
    q.Close();
    return date;
}

QString First_Room_Guest(db::Connection& c, const QString& room) {
    db::Query q(&c);
    // The order by ID makes the answer stable: the guest with the lowest ID is named however many
    // share the room.
    Prepare(q, {QStringLiteral("Select ID,TenantN"), QStringLiteral("From tenantd"),
                QStringLiteral("Where RoomNo= :X1"), QStringLiteral("ORDER BY ID")});
    q.ParamByName(X1) = room;
    q.Open();
    const QString name = q.FieldByName(QStringLiteral("TenantN")).AsString();
    q.Close();
    return name;
}

int Invoice_PF(db::Connection& c, int invoiceNo) {
    const int pf = int(Read(c,
                            {QStringLiteral("Select PF"), QStringLiteral("From tenantd"),
                             QStringLiteral("Where Invoce_No= :X1")},
                            invoiceNo, QStringLiteral("PF"))
                           .AsInteger());
    return pf;
}

QString Invoice_Room(db::Connection& c, int invoiceNo) {
    // The reverse of Room_Invoice_No: it goes from the invoice number to the room of the first row
    // that carries it.
    return Read(c,
                {QStringLiteral("select RoomNo"), QStringLiteral("from tenantd"),
                 QStringLiteral("where Invoce_No= :X1")},
                invoiceNo, QStringLiteral("RoomNo"))
        .AsString();
}

bool Invoice_No_Exists(db::Connection& c, int invoiceNo) {
    return Found(c, {QStringLiteral("Select Invoce_No From tenantd where Invoce_No= :X1")},
                 invoiceNo);
}

bool Is_Open_MasterNo(db::Connection& c, const QString& accountNo) {
    // An open master number has a row in tenantd but is not among the rooms of the price table,
    // which separates it from an ordinary room. The room column of price must hold no null,
    // because NOT IN is then never true in SQL and the answer would be false for every number.
    return Found(c,
                 {QStringLiteral("Select RoomNo From tenantd where RoomNo not in ( Select room "
                                 "from price ) and RoomNo= :X1")},
                 accountNo);
}

bool Is_Account_Blocked(db::Connection& c, int pf) {
    // X1 is used twice, as the name inside the statement and as the key of the binding, and the
    // two must agree.
    return DayReads::AccountBlockedOf(db::Value(c, DayReads::AccountBlockedSql(X1), {{X1, pf}}));
}

QDate Last_Posting_Date(db::Connection& c, int pf) {
    return DayReads::LastPostingDateOf(db::Value(c, DayReads::LastPostingDateSql(X1), {{X1, pf}}));
}

// ---- guests, prohibited list, reservations

bool Passport_Prohibited(db::Connection& c, const QString& passport) {
    return Found(c, {QStringLiteral("Select Passport From prohibted Where Passport= :X1")},
                 passport);
}

namespace {

// Whether `select` followed by the name condition returns a row.
bool NameFound(db::Connection& c, const QString& select, const db::NameCondition& name) {
    db::Query q(&c);
    // The condition is joined directly to `select`, so that text has to end in "Where " with its
    // space. The condition brings its own parameters, which bindTo fills once the text is in
    // place.
    q.SQL.Add(select + name.sql);
    name.bindTo(q);
    q.Open();
    return !q.IsEmpty();
}

}  // namespace

// A name is found whichever kaf each of its letters was typed or stored with.
bool Name_Prohibited(db::Connection& c, const QString& name) {
    return NameFound(c, QStringLiteral("Select Name From prohibted Where "),
                     db::KafEquals(QStringLiteral("Name"), QStringLiteral("X1"), name));
}

bool Person_Info_Exists(db::Connection& c, const QString& name) {
    return NameFound(c, QStringLiteral("Select ID From personinfo where "),
                     db::KafEquals(QStringLiteral("TenantN"), QStringLiteral("X1"), name));
}

void Add_Person_Info(db::Connection& c, const QString& name, const QString& nationId,
                     const QString& gender, const QString& birthDate, const QString& passport,
                     const QString& job, const QString& birthPlace, const QString& comingFrom,
                     const QString& address, const QString& email, const QString& goingTo,
                     const QString& phone, const QString& motherName) {
    // Converted before the query is built, so a nation ID that is empty or not a number throws and
    // no row is inserted. Spaces around the digits are accepted.
    const int nation = fn::ToInt(nationId);
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Insert Into personinfo (TenantN,NationID,Gender,BD,Passport,Job,BP,"
                               "ComeFrom,Address,Email,Goingto, Phone, MotherName) Values (:X1,:X2,"
                               ":X3,:X4,:X5,:X6,:X7,:X8,:X9,:X10,:X11, :Phone, :MotherName)")});
    q.ParamByName(X1) = name;
    q.ParamByName(X2) = nation;
    q.ParamByName(QStringLiteral("X3")) = gender;
    // The birth date is stored as the text it was given; nothing here checks that it is a date.
    q.ParamByName(QStringLiteral("X4")) = birthDate;
    q.ParamByName(QStringLiteral("X5")) = passport;
    q.ParamByName(QStringLiteral("X6")) = job;
    q.ParamByName(QStringLiteral("X7")) = birthPlace;
    q.ParamByName(QStringLiteral("X8")) = comingFrom;
    q.ParamByName(QStringLiteral("X9")) = address;
    q.ParamByName(QStringLiteral("X10")) = email;
    q.ParamByName(QStringLiteral("X11")) = goingTo;
    q.ParamByName(QStringLiteral("Phone")) = phone;
    q.ParamByName(QStringLiteral("MotherName")) = motherName;
    q.ExecSQL();
    q.Close();
}

bool Place_Exists(db::Connection& c, const QString& place) {
    return Found(c, {QStringLiteral("Select Place From places where Place= :X1")}, place);
}

// Does not look whether the place is already there; a caller that wants no second row asks
// Place_Exists first. Job_Exists and Add_Job work together in the same way.
void Add_Place(db::Connection& c, const QString& place) {
    Write<QString>(c, {QStringLiteral("Insert Into places (Place) Values (:X1)")}, {{X1, place}});
}

bool Job_Exists(db::Connection& c, const QString& job) {
    return Found(c, {QStringLiteral("Select Job From jobs where Job= :X1")}, job);
}

void Add_Job(db::Connection& c, const QString& job) {
    Write<QString>(c, {QStringLiteral("Insert Into jobs (Job) Values (:X1)")}, {{X1, job}});
}

// Searches the details table by ReservNo and gives the name of the first matching row.
QString Reservation_Name(db::Connection& c, const QString& reservNo) {
    const QString name = Read(c,
                              {QStringLiteral("select Name"), QStringLiteral("from details"),
                               QStringLiteral("where ReservNo= :X1")},
                              reservNo, QStringLiteral("Name"))
                             .AsString();
    return name;
}

void Set_Reservation_Arrival(db::Connection& c, const QString& reservNo, const QString& status) {
    Write<QString>(c, {QStringLiteral("Update details Set ArrivStatus= :X1 Where ReservNo=:X2")},
                   {{X1, status}, {X2, reservNo}});
}

// Serves the dailyreserv table, whose columns are spelled ArriveStatus and ReserveNo, while
// details has ArrivStatus and ReservNo. The status is a number here and a text in
// Set_Reservation_Arrival, so the two functions are not interchangeable.
void Set_DailyReserv_Arrival(db::Connection& c, const QString& reserveNo, int status) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Update dailyreserv Set ArriveStatus= :X1 Where ReserveNo=:X2")});
    q.ParamByName(X1) = status;
    q.ParamByName(X2) = reserveNo;
    q.ExecSQL();
    q.Close();
}

// ---- parties, codes, operators and settings

QString Active_Agency_Name(db::Connection& c, int agencyId) {
    // Agency 1612792 is shown whatever its status.
    db::Query q(&c);
    if (agencyId == 1612792) {
        Prepare(q, {QStringLiteral("Select Agency"), QStringLiteral("From agency_info"),
                    QStringLiteral("Where ID= :X1")});
    } else {
        Prepare(q, {QStringLiteral("Select Agency"), QStringLiteral("From agency_info"),
                    QStringLiteral("Where ID= :X1 and Comp_Status= :X2")});
        // Bound only in this branch, because the statement of the other one has no X2. X1 occurs
        // in both and is bound once, after the branches.
        q.ParamByName(X2) = true;
    }
    q.ParamByName(X1) = agencyId;
    q.Open();
    const QString name = q.FieldByName(QStringLiteral("Agency")).AsString();
    q.Close();
    return name;
}

// Ignores Comp_Status, so it also names an agency that is no longer active, where
// Active_Agency_Name finds no row. Use it to show stored records and the other to offer a choice.
QString Agency_Name(db::Connection& c, int agencyId) {
    const QString name = Read(c,
                              {QStringLiteral("Select Agency"), QStringLiteral("From agency_info"),
                               QStringLiteral("Where ID= :X1")},
                              agencyId, QStringLiteral("Agency"))
                             .AsString();
    return name;
}

bool Agency_Exists(db::Connection& c, const QString& agency) {
    const bool found =
        Found(c, {QStringLiteral("Select Agency From agency_info Where Agency= :X1")}, agency);
    // The word for cash is accepted as an agency even when agency_info has no row of that name.
    return found || agency == QStringLiteral("نقدي");
}

namespace {
// Shared by the look-ups that turn a numeric code into its name. The statement must have X1 as its
// one parameter and must select the column given as `field`.
QString NameLookup(db::Connection& c, std::initializer_list<QString> lines, int id,
                   const QString& field) {
    const QString name = Read(c, lines, id, field).AsString();
    return name;
}
}  // namespace

QString Nation_Name(db::Connection& c, int nationId) {
    return NameLookup(c,
                      {QStringLiteral("SELECT Nation"), QStringLiteral("FROM nations"),
                       QStringLiteral("WHERE ID= :X1")},
                      nationId, QStringLiteral("Nation"));
}

QString Account_Name(db::Connection& c, int servCode) {
    return NameLookup(c,
                      {QStringLiteral("SELECT AccName"), QStringLiteral("FROM accno"),
                       QStringLiteral("WHERE ACCNo= :X1")},
                      servCode, QStringLiteral("AccName"));
}

QString Tel_Category_Name(db::Connection& c, int catId) {
    return NameLookup(c,
                      {QStringLiteral("SELECT Catagory"), QStringLiteral("FROM telcatagory"),
                       QStringLiteral("WHERE CatID= :X1")},
                      catId, QStringLiteral("Catagory"));
}

namespace {
// The condition on the session's digest column.
QString PasswordCondition(const Session& s) {
    // A column name cannot be bound as a parameter, so it goes into the text and has to look like
    // a plain identifier: "pass_2" is taken, while "2pass", "a b" and an empty name throw.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString& column = s.passwordField;
    if (!identifier.match(column).hasMatch())
        throw db::Error(0, QStringLiteral("Invalid password column name '%1'").arg(column));
    return QStringLiteral("WHERE ") + column + QStringLiteral("= :X1");
}
}  // namespace

// The caller passes the finished digest, which is compared with the column as it stands; no
// hashing is done here. PasswordCondition runs while the statement lines are being built, so a bad
// column name throws before any query is opened.
int OperatorID_By_Password(const Session& s, const QString& digest) {
    const int id = int(Read(s.db(),
                            {QStringLiteral("SELECT OperatorID"), QStringLiteral("FROM staffd"),
                             PasswordCondition(s)},
                            digest, QStringLiteral("OperatorID"))
                           .AsInteger());
    return id;
}

QString Operator_By_Password(const Session& s, const QString& digest) {
    const QString name = Read(s.db(),
                              {QStringLiteral("SELECT Operator"), QStringLiteral("FROM staffd"),
                               PasswordCondition(s)},
                              digest, QStringLiteral("Operator"))
                             .AsString();
    return name;
}

QString Shift_Operator(db::Connection& c, int shiftNo) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Select ShiftNo, Operator"), QStringLiteral("From shifts"),
                QStringLiteral("Where ShiftNo= :X")});
    q.ParamByName(QStringLiteral("x")) = shiftNo;
    q.Open();
    const QString name = q.FieldByName(QStringLiteral("Operator")).AsString();
    q.Close();
    return name;
}

QString Get_This_Hotel(db::Connection& c) {
    db::Query q(&c);
    // There is no condition, so the info table is expected to hold the single row of settings;
    // with more rows the first one returned would count.
    Prepare(q, {QStringLiteral("SELECT TopHeader From info")});
    q.Open();
    const QString code = q.FieldByName(QStringLiteral("TopHeader")).AsString();
    q.Close();
    return code;
}

QString Hotel_Name(db::Connection& c) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("SELECT Name FROM info")});
    q.Open();
    const QString name = q.FieldByName(QStringLiteral("Name")).AsString();
    q.Close();
    return name;
}

double Get_Exchange_Rate(db::Connection& c, int currencyId) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("SELECT ExRate"), QStringLiteral("FROM xchange"),
                QStringLiteral("Where ID= :X1")});
    q.ParamByName(X1) = currencyId;
    q.Open();
    // A currency without a row gets the rate 1, so multiplying or dividing by it leaves an amount
    // unchanged.
    const double rate = q.IsEmpty() ? 1.0 : q.FieldByName(QStringLiteral("ExRate")).AsFloat();
    q.Close();
    return rate;
}

QString Room_Type_Hint(db::Connection& c, const QString& room) {
    db::Query q(&c);
    // The two tables are joined on RType, so a room appears only if its type also has a row in
    // rtypes.
    Prepare(q, {QStringLiteral("SELECT Room, Price, Price2, Price3, RName"),
                QStringLiteral("FROM roomcatag, rtypes"),
                QStringLiteral("Where roomcatag.RType= rtypes.RType and Room= :X1")});
    // Rooms are numbers in roomcatag, so a text that is not an integer throws here, before the
    // query opens.
    q.ParamByName(X1) = fn::ToInt(room);
    q.Open();
    const QString dinar = QStringLiteral(" د.ل ");
    // The type name is followed by the three prices, each with the currency mark after it. For
    // "Suite" with 50, 60 and 70 the hint reads the name, 50, 60 and 70 in that order. A room
    // without a row still yields the marks, so the result is never empty.
    const QString hint = q.FieldByName(QStringLiteral("RName")).AsString() + QStringLiteral(" ") +
                         q.FieldByName(QStringLiteral("Price")).AsString() + dinar +
                         q.FieldByName(QStringLiteral("Price2")).AsString() + dinar +
                         q.FieldByName(QStringLiteral("Price3")).AsString() + dinar;
    q.Close();
    return hint;
}

bool Service_Code_Used(db::Connection& c, const QString& category, int code) {
    db::Query q(&c);
    // Both conditions are needed: the same code may stand under another category, and such a row
    // does not make this one used.
    Prepare(q, {QStringLiteral("Select Code From invdetails"),
                QStringLiteral("Where Code= :X1 and Catagory= :X2")});
    q.ParamByName(X1) = code;
    q.ParamByName(X2) = category;
    q.Open();
    const bool used = !q.IsEmpty();
    q.Close();
    return used;
}
