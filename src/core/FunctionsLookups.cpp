// Stay, room and guest look-ups and the one-line updates of the windows.
#include <QRegularExpression>

#include "core/Functions.h"
#include "core/FunctionsInternal.h"

using fn::Found;
using fn::Prepare;

namespace {

const QString X1 = QStringLiteral("X1");
const QString X2 = QStringLiteral("X2");

// Opens a look-up whose one parameter is X1 and returns the field of its
// first row (a null field when there is none); the query is left open.
template <class T>
db::Field Read(db::Query& q, std::initializer_list<QString> lines, const T& x1,
               const QString& field) {
    Prepare(q, lines);
    q.ParamByName(X1) = x1;
    q.Open();
    return q.FieldByName(field);
}

template <class T>
void Write(db::Query& q, std::initializer_list<QString> lines,
           std::initializer_list<std::pair<QString, T>> params) {
    Prepare(q, lines);
    for (const auto& [name, value] : params) q.ParamByName(name) = value;
    q.ExecSQL();
    q.Close();
}

db::Query& Q2() {
    return MF->MyQuery2;
}

}  // namespace

// ---- rooms and stays

bool Room_Exists(const QString& room) {
    db::Query& q = Q2();
    Prepare(q, {QStringLiteral("Select Room"), QStringLiteral("From Status"),
                QStringLiteral("Where Room= :Room")});
    q.ParamByName(QStringLiteral("Room")) = room;
    q.Open();
    const bool found = !q.IsEmpty();
    q.Close();
    return found;
}

bool Is_Room_Ready(const QString& room) {
    // A room missing from Status reads status 0: ready.
    const int status = int(Read(Q2(),
                                {QStringLiteral("select Room, Status"),
                                 QStringLiteral("From Status"), QStringLiteral("where Room= :X1")},
                                room, QStringLiteral("Status"))
                               .AsInteger());
    Q2().Close();
    return status == 0 || status == 1 || status == 4;
}

bool Room_Occupied(const QString& room) {
    return Found(Q2(),
                 {QStringLiteral("Select RoomNo"), QStringLiteral("From TenantD"),
                  QStringLiteral("Where RoomNo= :X1")},
                 room);
}

bool Room_Vacant(const QString& room) {
    return !Found(Q2(),
                  {QStringLiteral("Select RoomNo"), QStringLiteral("From Tenantd"),
                   QStringLiteral("Where RoomNo= :X1")},
                  room);
}

int Guests_In_Room(const QString& room) {
    const int n = int(Read(Q2(),
                           {QStringLiteral("SELECT Count(ID) AS Tot"),
                            QStringLiteral("FROM TENANTD"), QStringLiteral("WHERE ROOMNo= :X1")},
                           room, QStringLiteral("Tot"))
                          .AsInteger());
    Q2().Close();
    return n;
}

int Room_Occupancy(const QString& room) {
    const int n = int(Read(Q2(),
                           {QStringLiteral("Select count(Single) as Single"),
                            QStringLiteral("From TenantD"), QStringLiteral("Where RoomNo= :X1")},
                           room, QStringLiteral("Single"))
                          .AsInteger());
    Q2().Close();
    return n;
}

void Set_Room_Occupancy(const QString& room, int persons) {
    db::Query& q = Q2();
    Prepare(q, {QStringLiteral("Update TenantD Set Single= :X1 Where RoomNo= :X2")});
    q.ParamByName(X1) = persons;
    q.ParamByName(X2) = room;
    q.ExecSQL();
    q.Close();
}

int Room_Invoice_No(const QString& room) {
    const int n = int(Read(Q2(),
                           {QStringLiteral("SELECT Invoce_No"), QStringLiteral("FROM TenantD"),
                            QStringLiteral("WHERE ROOMNo= :X1")},
                           room, QStringLiteral("Invoce_No"))
                          .AsInteger());
    Q2().Close();
    return n;
}

void Set_Room_Invoice_No(int invoiceNo, const QString& room) {
    db::Query& q = Q2();
    Prepare(q, {QStringLiteral("Update TenantD Set Invoce_No= :X3 Where RoomNo= :X4")});
    q.ParamByName(QStringLiteral("X3")) = invoiceNo;
    q.ParamByName(QStringLiteral("X4")) = room;
    q.ExecSQL();
    q.Close();
}

int Room_PF(const QString& room) {
    const int n = int(Read(Q2(),
                           {QStringLiteral("SELECT PF"), QStringLiteral("FROM TenantD"),
                            QStringLiteral("WHERE ROOMNo= :X1")},
                           room, QStringLiteral("PF"))
                          .AsInteger());
    Q2().Close();
    return n;
}

void Set_Room_PF(int pf, const QString& room) {
    db::Query& q = MF->ILMESTRAQ1;
    Prepare(q, {QStringLiteral("Update TenantD Set PF= :X3 Where RoomNo= :X4")});
    q.ParamByName(QStringLiteral("X3")) = pf;
    q.ParamByName(QStringLiteral("X4")) = room;
    q.ExecSQL();
    q.Close();
}

int Room_AgencyID(const QString& room) {
    db::Query& q = Q2();
    Prepare(q, {QStringLiteral("Select AgencyID From TenantD WHERE RoomNo=:x1")});
    q.ParamByName(QStringLiteral("x1")) = room;
    q.Open();
    if (q.IsEmpty()) return -1;
    return int(q.FieldByName(QStringLiteral("AgencyID")).AsInteger());
}

QDate Room_Enter_Date(const QString& room) {
    db::Query& q = Q2();
    Prepare(q, {QStringLiteral("SELECT EnterD"), QStringLiteral("FROM TENANTD"),
                QStringLiteral("WHERE ROOMNo= :X1")});
    q.ParamByName(X1) = room;
    q.Open();
    QDate date = MF->ToDaySystemDate.date();
    if (!q.IsEmpty()) {
        q.Last();
        date = QDate::fromString(q.FieldByName(QStringLiteral("EnterD")).AsString(),
                                 QStringLiteral("dd/MM/yyyy"));
    }
    q.Close();
    return date;
}

QString First_Room_Guest(const QString& room) {
    db::Query& q = Q2();
    Prepare(q, {QStringLiteral("Select ID,TenantN"), QStringLiteral("From TenantD"),
                QStringLiteral("Where RoomNo= :X1"), QStringLiteral("ORDER BY ID")});
    q.ParamByName(X1) = room;
    q.Open();
    const QString name = q.FieldByName(QStringLiteral("TenantN")).AsString();
    q.Close();
    return name;
}

int Invoice_PF(int invoiceNo) {
    db::Query& q = MF->ILMESTRAQ1;
    const int pf = int(Read(q,
                            {QStringLiteral("Select PF"), QStringLiteral("From TenantD"),
                             QStringLiteral("Where Invoce_No= :X1")},
                            invoiceNo, QStringLiteral("PF"))
                           .AsInteger());
    q.Close();
    return pf;
}

QString Invoice_Room(const QString& invoiceNo) {
    return Read(Q2(),
                {QStringLiteral("select RoomNo"), QStringLiteral("from Tenantd"),
                 QStringLiteral("where Invoce_No= :X1")},
                fn::ToInt(invoiceNo), QStringLiteral("RoomNo"))
        .AsString();
}

bool Invoice_No_Exists(const QString& invoiceNo) {
    return Found(Q2(), {QStringLiteral("Select Invoce_No From TenantD where Invoce_No= :X1")},
                 fn::ToInt(invoiceNo));
}

bool Is_Open_MasterNo(const QString& accountNo) {
    return Found(Q2(),
                 {QStringLiteral("Select RoomNo From TenantD where RoomNo not in ( Select room "
                                 "from price ) and RoomNo= :X1")},
                 accountNo);
}

bool Is_Account_Blocked(int pf) {
    const int blk = int(Read(Q2(), {QStringLiteral("Select Blk  From TenantD Where PF= :X1")}, pf,
                             QStringLiteral("Blk"))
                            .AsInteger());
    Q2().Close();
    return blk == 1;
}

QDate Last_Posting_Date(int pf) {
    const db::Field f =
        Read(Q2(), {QStringLiteral("Select Max(XDate) as XDate  From NewDaily Where PF= :X1")}, pf,
             QStringLiteral("XDate"));
    Q2().Close();
    return f.IsNull() ? ZeroDate() : f.AsDate();
}

// ---- guests, prohibited list, reservations

bool Passport_Prohibited(const QString& passport) {
    return Found(MF->MyQuery3,
                 {QStringLiteral("Select Passport From Prohibted Where Passport= :X1")}, passport);
}

bool Name_Prohibited(const QString& name) {
    return Found(MF->MyQuery3, {QStringLiteral("Select Name From Prohibted Where Name= :X1")},
                 name);
}

bool Person_Info_Exists(const QString& name) {
    return Found(Q2(), {QStringLiteral("Select ID From PersonInfo where TenantN= :X1")}, name);
}

void Add_Person_Info(const QString& name, const QString& nationId, const QString& gender,
                     const QString& birthDate, const QString& passport, const QString& job,
                     const QString& birthPlace, const QString& comingFrom, const QString& address,
                     const QString& email, const QString& goingTo, const QString& phone,
                     const QString& motherName) {
    const int nation = fn::ToInt(nationId);
    db::Query& q = Q2();
    Prepare(q, {QStringLiteral("Insert Into PersonInfo (TenantN,NationID,Gender,BD,Passport,Job,BP,"
                               "ComeFrom,Address,Email,Goingto, Phone, MotherName) Values (:X1,:X2,"
                               ":X3,:X4,:X5,:X6,:X7,:X8,:X9,:X10,:X11, :Phone, :MotherName)")});
    q.ParamByName(X1) = name;
    q.ParamByName(X2) = nation;
    q.ParamByName(QStringLiteral("X3")) = gender;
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

bool Place_Exists(const QString& place) {
    return Found(Q2(), {QStringLiteral("Select Place From Places where Place= :X1")}, place);
}

void Add_Place(const QString& place) {
    Write<QString>(Q2(), {QStringLiteral("Insert Into Places (Place) Values (:X1)")},
                   {{X1, place}});
}

bool Job_Exists(const QString& job) {
    return Found(Q2(), {QStringLiteral("Select Job From Jobs where Job= :X1")}, job);
}

void Add_Job(const QString& job) {
    Write<QString>(Q2(), {QStringLiteral("Insert Into Jobs (Job) Values (:X1)")}, {{X1, job}});
}

QString Reservation_Name(const QString& reservNo) {
    const QString name = Read(Q2(),
                              {QStringLiteral("select Name"), QStringLiteral("from Details"),
                               QStringLiteral("where ReservNo= :X1")},
                              reservNo, QStringLiteral("Name"))
                             .AsString();
    Q2().Close();
    return name;
}

void Set_Reservation_Arrival(const QString& reservNo, const QString& status) {
    Write<QString>(Q2(), {QStringLiteral("Update Details Set ArrivStatus= :X1 Where ReservNo=:X2")},
                   {{X1, status}, {X2, reservNo}});
}

void Set_DailyReserv_Arrival(const QString& reserveNo, int status) {
    db::Query& q = Q2();
    Prepare(q, {QStringLiteral("Update DailyReserv Set ArriveStatus= :X1 Where ReserveNo=:X2")});
    q.ParamByName(X1) = status;
    q.ParamByName(X2) = reserveNo;
    q.ExecSQL();
    q.Close();
}

// ---- parties, codes, operators and settings

QString Active_Agency_Name(int agencyId) {
    // Agency 1612792 is shown whatever its status.
    db::Query& q = Q2();
    if (agencyId == 1612792) {
        Prepare(q, {QStringLiteral("Select Agency"), QStringLiteral("From Agency_Info"),
                    QStringLiteral("Where ID= :X1")});
    } else {
        Prepare(q, {QStringLiteral("Select Agency"), QStringLiteral("From Agency_Info"),
                    QStringLiteral("Where ID= :X1 and Comp_Status= :X2")});
        q.ParamByName(X2) = true;
    }
    q.ParamByName(X1) = agencyId;
    q.Open();
    const QString name = q.FieldByName(QStringLiteral("Agency")).AsString();
    q.Close();
    return name;
}

QString Agency_Name(int agencyId) {
    const QString name = Read(Q2(),
                              {QStringLiteral("Select Agency"), QStringLiteral("From Agency_Info"),
                               QStringLiteral("Where ID= :X1")},
                              agencyId, QStringLiteral("Agency"))
                             .AsString();
    Q2().Close();
    return name;
}

QString Agency_Name(const QString& agencyId) {
    db::Query& q = MF->ILMESTRAQ1;
    const QString name = Read(q, {QStringLiteral("SELECT AGENCY FROM AGENCY_INFO WHERE ID= :X1")},
                              fn::ToInt(agencyId), QStringLiteral("AGENCY"))
                             .AsString();
    q.Close();
    return name;
}

bool Agency_Exists(const QString& agency) {
    const bool found =
        Found(Q2(), {QStringLiteral("Select Agency From Agency_Info Where Agency= :X1")}, agency);
    return found || agency == QStringLiteral("نقدي");
}

namespace {
QString NameLookup(std::initializer_list<QString> lines, int id, const QString& field) {
    const QString name = Read(Q2(), lines, id, field).AsString();
    Q2().Close();
    return name;
}
}  // namespace

QString Nation_Name(int nationId) {
    return NameLookup({QStringLiteral("SELECT Nation"), QStringLiteral("FROM Nations"),
                       QStringLiteral("WHERE ID= :X1")},
                      nationId, QStringLiteral("Nation"));
}

QString Account_Name(int servCode) {
    return NameLookup({QStringLiteral("SELECT AccName"), QStringLiteral("FROM ACCNo"),
                       QStringLiteral("WHERE ACCNo= :X1")},
                      servCode, QStringLiteral("AccName"));
}

QString Tel_Category_Name(int catId) {
    return NameLookup({QStringLiteral("SELECT Catagory"), QStringLiteral("FROM TelCatagory"),
                       QStringLiteral("WHERE CatID= :X1")},
                      catId, QStringLiteral("Catagory"));
}

namespace {
// The condition on the digest column named by the main window.
QString PasswordCondition() {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString& column = MF->Password_Field;
    if (!identifier.match(column).hasMatch())
        throw db::Error(0, QStringLiteral("Invalid password column name '%1'").arg(column));
    return QStringLiteral("WHERE ") + column + QStringLiteral("= :X1");
}
}  // namespace

int OperatorID_By_Password(const QString& digest) {
    const int id = int(Read(Q2(),
                            {QStringLiteral("SELECT OperatorID"), QStringLiteral("FROM StaffD"),
                             PasswordCondition()},
                            digest, QStringLiteral("OperatorID"))
                           .AsInteger());
    Q2().Close();
    return id;
}

QString Operator_By_Password(const QString& digest) {
    const QString name = Read(Q2(),
                              {QStringLiteral("SELECT Operator"), QStringLiteral("FROM StaffD"),
                               PasswordCondition()},
                              digest, QStringLiteral("Operator"))
                             .AsString();
    Q2().Close();
    return name;
}

QString Shift_Operator(int shiftNo) {
    db::Query& q = Q2();
    Prepare(q, {QStringLiteral("Select ShiftNo, Operator"), QStringLiteral("From Shifts"),
                QStringLiteral("Where ShiftNo= :X")});
    q.ParamByName(QStringLiteral("x")) = shiftNo;
    q.Open();
    const QString name = q.FieldByName(QStringLiteral("Operator")).AsString();
    q.Close();
    return name;
}

QString Get_This_Hotel() {
    db::Query& q = Q2();
    Prepare(q, {QStringLiteral("SELECT TopHeader From Info")});
    q.Open();
    const QString code = q.FieldByName(QStringLiteral("TopHeader")).AsString();
    q.Close();
    return code;
}

QString Hotel_Name() {
    db::Query& q = Q2();
    Prepare(q, {QStringLiteral("SELECT Name FROM Info")});
    q.Open();
    const QString name = q.FieldByName(QStringLiteral("Name")).AsString();
    q.Close();
    return name;
}

double Get_Exchange_Rate(const QString& currencyId) {
    db::Query& q = Q2();
    Prepare(q, {QStringLiteral("SELECT ExRate"), QStringLiteral("FROM xChange"),
                QStringLiteral("Where ID= :X1")});
    q.ParamByName(X1) = fn::ToInt(currencyId);
    q.Open();
    const double rate = q.IsEmpty() ? 1.0 : q.FieldByName(QStringLiteral("ExRate")).AsFloat();
    q.Close();
    return rate;
}

QString Room_Type_Hint(const QString& room) {
    db::Query& q = MF->MyQuery3;
    Prepare(q, {QStringLiteral("SELECT Room, Price, Price2, Price3, RName"),
                QStringLiteral("FROM RoomCatag, RTypes"),
                QStringLiteral("Where RoomCatag.RType= RTypes.RType and Room= :X1")});
    q.ParamByName(X1) = fn::ToInt(room);
    q.Open();
    const QString dinar = QStringLiteral(" د.ل ");
    const QString hint = q.FieldByName(QStringLiteral("RName")).AsString() + QStringLiteral(" ") +
                         q.FieldByName(QStringLiteral("Price")).AsString() + dinar +
                         q.FieldByName(QStringLiteral("Price2")).AsString() + dinar +
                         q.FieldByName(QStringLiteral("Price3")).AsString() + dinar;
    q.Close();
    return hint;
}

bool Service_Code_Used(const QString& category, const QString& code) {
    db::Query& q = Q2();
    Prepare(q, {QStringLiteral("Select Code From InvDetails"),
                QStringLiteral("Where Code= :X1 and Catagory= :X2")});
    q.ParamByName(X1) = fn::ToInt(code);
    q.ParamByName(X2) = category;
    q.Open();
    const bool used = !q.IsEmpty();
    q.Close();
    return used;
}
