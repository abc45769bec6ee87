#pragma once
// The shared procedures of the front office: folio postings, room rent,
// numbering, business date and logs, look-ups and small writes, company
// account movements, list fillers and number formats. Each works on the connection it is given,
// with queries of its own; one that writes or reads the signed-in state (operator, shift,
// business date, workstation, hotel, settings) takes the session it works for first and
// works on its connection.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "kit/Session.h"
#include "platform/Money.h"

namespace db {
class Connection;
class Field;
}

class QComboBox;

// ---- folio ledger posting

// Writes one NewDaily line in the session's shift; the side (Debit or
// Credit) follows from the service code, and a code outside the posting
// ranges writes nothing. `opId` is the operator who confirmed the operation.
void Post_Daily_Line(const Session& s, int servCode, const QString& room, int pf, int docNo,
                     int invoiceNo, int opId, int agencyId, Money amount, const QDate& date);
// The same for a date-time: the time of day is dropped.
void Post_Daily_Line(const Session& s, int servCode, const QString& room, int pf, int docNo,
                     int invoiceNo, int opId, int agencyId, Money amount, const QDateTime& date);

// ---- room rent and special prices

// The rent line of a day and its folio line, the folio line in the name of
// `opId`, the operator who confirmed the operation.
void Post_Room_Rent(const Session& s, int opId, int companyId, const QString& room, int pf,
                    int persons, int accNo, Money rate, const QDate& date);
Money Room_Rate_By_Persons(db::Connection& c, const QString& room, int persons);
bool Rent_Already_Posted(db::Connection& c, const QString& room, int pf, const QDate& date);
int Get_Room_Type(db::Connection& c, const QString& room);
bool Has_Company_Special_Price(db::Connection& c, int companyId);
Money Company_Special_Price(db::Connection& c, int companyId, int roomType, int persons);
bool Has_Master_Special_Price(db::Connection& c, int accNo);
Money Master_Special_Price(db::Connection& c, int accNo);
void Delete_Master_Special_Price(db::Connection& c, int accNo);
bool Has_Cash_Special_Price(db::Connection& c, const QString& room);
Money Cash_Special_Price(db::Connection& c, const QString& room);
void Delete_Cash_Special_Price(db::Connection& c, const QString& room);

// ---- numbering (the numbers themselves come from the numbering service,
// core/Numbering.h; these are its forms the windows use)

// The next voucher number of a code, "000000" form ("51" counts as "52");
// shown on a form, nothing taken; empty when no number is left.
QString Peek_Voucher_No(db::Connection& c, int code);
// Takes the next voucher number of a code inside the caller's transaction.
int Reserve_Voucher_No(db::Connection& c, int code);
// The invoice number a form shows; the save takes the real one.
int Next_Invoice_No(db::Connection& c);
// A new folio for the room inside the caller's transaction; returns its PF.
int Add_Portfolio(db::Connection& c, const QString& room);
int Portfolio_PF(db::Connection& c, const QString& room);
bool Room_In_Portfolio(db::Connection& c, const QString& room);
void Delete_Room_Portfolio(db::Connection& c, const QString& room);
void Delete_PF_Portfolio(db::Connection& c, int pf);
bool PF_Taken_In_Trans(db::Connection& c, int pf);
// Stores the last document number in a one-row counter table ("ReceiptNo").
void Store_Doc_No(db::Connection& c, const QString& table, int number);
// Whether a receipt, open or archived, holds the number (a value transfer's
// receipt row, numbered in the transfers' own sequence, holds none); whether
// a refund does.
bool Receipt_No_Used(db::Connection& c, int receiptNo);
bool Return_No_Used(db::Connection& c, int returnNo);

// ---- business date and logs

// Sets the session's business date by the hotel's rule and tells the desk
// that shows it (Session::changed).
void Set_System_Date(Session& s);
// The same, with the last posted day as a statement already read it.
void Set_System_Date(Session& s, const QDate& lastClosedDay);
// The last day whose revenue statement is posted (yesterday when none is).
QDate Last_Closed_Day(db::Connection& c);
// The operation log's row of the session's operator and workstation.
void Register_Operation(const Session& s, const QString& operation, const QString& details,
                        const QString& room, int pf);
// The screen log's row of the session's operator.
void Register_Screen(const Session& s, const QString& text);
// The night auditor's flag set (on) or cleared (off), under the front office
// lock, in a transaction of its own or the caller's.
void NightAuditor_On(db::Connection& c);
void NightAuditor_Off(db::Connection& c);
// The hotel's last shift number, "000012" form ("1" when there is none).
QString Get_ShiftNo(db::Connection& c);
void Event_Hook(const QString& title, const QString& detail1, const QString& detail2);
void Empty_Hook();

// ---- rooms and stays

bool Room_Exists(db::Connection& c, const QString& room);
bool Is_Room_Ready(db::Connection& c, const QString& room);
bool Room_Occupied(db::Connection& c, const QString& room);
bool Room_Vacant(db::Connection& c, const QString& room);
int Guests_In_Room(db::Connection& c, const QString& room);
int Room_Occupancy(db::Connection& c, const QString& room);
void Set_Room_Occupancy(db::Connection& c, const QString& room, int persons);
int Room_Invoice_No(db::Connection& c, const QString& room);
void Set_Room_Invoice_No(db::Connection& c, int invoiceNo, const QString& room);
int Room_PF(db::Connection& c, const QString& room);
void Set_Room_PF(db::Connection& c, int pf, const QString& room);
int Room_AgencyID(db::Connection& c, const QString& room);
// The guest's arrival day; the session's business date when the room has no guest.
QDate Room_Enter_Date(const Session& s, const QString& room);
QString First_Room_Guest(db::Connection& c, const QString& room);
int Invoice_PF(db::Connection& c, int invoiceNo);
QString Invoice_Room(db::Connection& c, int invoiceNo);
bool Invoice_No_Exists(db::Connection& c, int invoiceNo);
bool Is_Open_MasterNo(db::Connection& c, const QString& accountNo);
// A temporary account (or any RoomNo) some in-house guest is registered on.
bool Is_Valid_MasterNo(db::Connection& c, const QString& number);
// The room's state (0 vacant, 1 occupied, 2 under preparation, 3 under
// maintenance, 4 reserved) and its description, on the caller's connection so
// that it is part of the caller's transaction.
void Set_Room_Status(db::Connection& c, const QString& room, int status);
// The night auditor's flag (1 while the night audit runs; the main window's
// Get_NightAuditor_Status).
int Night_Audit_Flag(db::Connection& c);
// The night audit runs and the session's operator is no night auditor
// (level 9): every save it stops refuses with kNightAudit.
bool NightAuditBlocks(const Session& s);
// The same, with the night-audit flag as a statement already read it.
bool NightAuditBlocks(const Session& s, int flag);
// The refusal of a save while the night audit runs.
inline const QString kNightAudit =
    QStringLiteral("لا يمكنك اجراء هذه العملية الآن، يرجي الانتظار حتى ينتهي المراجع الليلي");
bool Is_Account_Blocked(db::Connection& c, int pf);
// The date of the folio's last line; ZeroDate() when it has none.
QDate Last_Posting_Date(db::Connection& c, int pf);
// The night-audit flag, the last posted day, a folio's last line and its
// account's block, each stated once: the statement that reads it (a folio's
// number bound to the parameter named) and the rule that reads its value.
// The functions above run them one by one; a save reading several at once
// under its lock (Read_Day_Again) runs them as subqueries of one statement.
namespace DayReads {
QString NightAuditFlagSql();
int NightAuditFlagOf(const db::Field& f);
QString LastClosedDaySql();
QDate LastClosedDayOf(const db::Field& f);  // yesterday when no day is posted
QString LastPostingDateSql(const QString& pfParam);
QDate LastPostingDateOf(const db::Field& f);  // ZeroDate() when no line
QString AccountBlockedSql(const QString& pfParam);
bool AccountBlockedOf(const db::Field& f);
}  // namespace DayReads
// The program's zero date (30/12/1899).
inline QDate ZeroDate() {
    return QDate(1899, 12, 30);
}

// ---- guests, prohibited list, reservations

bool Passport_Prohibited(db::Connection& c, const QString& passport);
bool Name_Prohibited(db::Connection& c, const QString& name);
bool Person_Info_Exists(db::Connection& c, const QString& name);
void Add_Person_Info(db::Connection& c, const QString& name, const QString& nationId,
                     const QString& gender, const QString& birthDate, const QString& passport,
                     const QString& job, const QString& birthPlace, const QString& comingFrom,
                     const QString& address, const QString& email, const QString& goingTo,
                     const QString& phone, const QString& motherName);
bool Place_Exists(db::Connection& c, const QString& place);
void Add_Place(db::Connection& c, const QString& place);
bool Job_Exists(db::Connection& c, const QString& job);
void Add_Job(db::Connection& c, const QString& job);
QString Reservation_Name(db::Connection& c, const QString& reservNo);
void Set_Reservation_Arrival(db::Connection& c, const QString& reservNo, const QString& status);
void Set_DailyReserv_Arrival(db::Connection& c, const QString& reserveNo, int status);

// ---- parties, codes, operators and settings

QString Active_Agency_Name(db::Connection& c, int agencyId);
QString Agency_Name(db::Connection& c, int agencyId);
bool Agency_Exists(db::Connection& c, const QString& agency);
QString Nation_Name(db::Connection& c, int nationId);
QString Account_Name(db::Connection& c, int servCode);
QString Tel_Category_Name(db::Connection& c, int catId);
// The operator whose digest, in the session's password column, is `digest`.
int OperatorID_By_Password(const Session& s, const QString& digest);
QString Operator_By_Password(const Session& s, const QString& digest);
QString Shift_Operator(db::Connection& c, int shiftNo);
QString Get_This_Hotel(db::Connection& c);
QString Hotel_Name(db::Connection& c);
double Get_Exchange_Rate(db::Connection& c, int currencyId);
QString Room_Type_Hint(db::Connection& c, const QString& room);
bool Service_Code_Used(db::Connection& c, const QString& category, int code);

// ---- company accounts, shift record, deletions

Money Agency_Balance(db::Connection& c, int agencyId);
Money Agency_Deposits(db::Connection& c, int agencyId);
Money Agency_Draws(db::Connection& c, int agencyId);
void Rebuild_Agency_Balance(db::Connection& c, int agencyId);
// The shifts row of the session's shift, dated the session's business date.
void Close_Shift_Record(const Session& s, const QString& operatorName, const QString& notes);
void Delete_Service_Line(db::Connection& c, int pf, int invoiceNo, const QString& category,
                         const QDate& date, Money amount);
void Delete_Refund(const Session& s, int pf, int invoiceNo, int refundNo, const QDate& date,
                   Money amount, const QString& room);
void Delete_Money_Transfer(const Session& s, int pf, const QString& category, const QString& room,
                           int invoiceNo, Money debit, Money credit);
void Delete_Movement_Doc(db::Connection& c, int docNo);
// The temporary account's guest row, by the session's operator on its business date.
void Insert_Master_Account(const Session& s, const QString& name, const QString& accountNo,
                           const QString& address, const QString& notes, int invoiceNo, int pf,
                           int agencyId, int accNo);
Money Percent_Of(Money a, Money b);
// mode 0: the value; 1: the value as a percentage of the amount; 2: the
// agency's own discount rate applied to the amount.
Money Discount_Amount(db::Connection& c, int agencyId, Money value, Money amount, int mode);

// ---- list fillers

void Fill_Nations(db::Connection& c, QComboBox* ids, QComboBox* names);
void Fill_Distinct_Nations(db::Connection& c, QComboBox* box, const QString& table);
void Fill_Distinct_Values(db::Connection& c, QComboBox* box, const QString& column,
                          const QString& table);
void Fill_Tel_Categories(db::Connection& c, QComboBox* ids, QComboBox* names);
void Fill_Accounts(db::Connection& c, QComboBox* numbers, QComboBox* names);
void Fill_Accounts_By_No(db::Connection& c, QComboBox* numbers, QComboBox* names);
void Fill_Operators(db::Connection& c, QComboBox* box);
void Fill_Room_Types(db::Connection& c, QComboBox* types, QComboBox* names);
void Fill_Active_Agencies(db::Connection& c, QComboBox* names, QComboBox* ids);
void Fill_Room_Guests(db::Connection& c, const QString& room, QComboBox* box);
void Fill_Service_Categories(db::Connection& c, QComboBox* box);
// The 23 service categories, in list order.
const QStringList& Service_Categories();

// ---- keyboard layouts

void English_Keyboard();
void Arabic_Keyboard();

// ---- numbers and dates

QString Format_Money(Money value);
QString Format_Two_Decimals(Money value);
QString Feminine_Form(const QString& word);
int Days_Between(const QDateTime& a, const QDateTime& b);
int Year_Of_Date(const QDate& date);
int Month_Of_Date(const QDate& date);
