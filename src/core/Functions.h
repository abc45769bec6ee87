#pragma once
// The shared procedures of the front office: folio postings, room rent,
// numbering, business date and logs, look-ups and small writes, company
// account movements, list fillers and number formats. They work on the main
// window's shared queries (MF->MyQuery2 and the others) and read the run-time
// state of the main window (hotel code, business date, status bar panels).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/Money.h"

class QComboBox;

// ---- folio ledger posting

// Writes one NewDaily line; the side (Debit or Credit) follows from the
// service code, and a code outside the posting ranges writes nothing.
void Post_Daily_Line(int servCode, const QString& room, int pf, int docNo, int invoiceNo, int opId,
                     int agencyId, Money amount, const QDate& date);
// The same for a date-time: the time of day is dropped.
void Post_Daily_Line(int servCode, const QString& room, int pf, int docNo, int invoiceNo, int opId,
                     int agencyId, Money amount, const QDateTime& date);

// ---- room rent and special prices

void Post_Room_Rent(int companyId, const QString& room, int pf, int persons, int accNo, Money rate,
                    const QDate& date);
Money Room_Rate_By_Persons(const QString& room, int persons);
bool Rent_Already_Posted(const QString& room, int pf, const QDate& date);
int Get_Room_Type(const QString& room);
bool Has_Company_Special_Price(int companyId);
Money Company_Special_Price(int companyId, int roomType, int persons);
bool Has_Master_Special_Price(int accNo);
Money Master_Special_Price(int accNo);
void Delete_Master_Special_Price(int accNo);
bool Has_Cash_Special_Price(const QString& room);
Money Cash_Special_Price(const QString& room);
void Delete_Cash_Special_Price(const QString& room);

// ---- numbering

// The next voucher number of a code, "000000" form ("51" counts as "52").
QString Peek_Voucher_No(const QString& code);
// Takes the next voucher number of a code.
void Reserve_Voucher_No(const QString& code);
int Next_Invoice_No();
void Advance_Invoice_No(int usedInvoiceNo);
void Add_Portfolio(const QString& room);
int Portfolio_PF(const QString& room);
bool Room_In_Portfolio(const QString& room);
void Delete_Room_Portfolio(const QString& room);
void Delete_PF_Portfolio(int pf);
bool PF_Taken_In_Trans(int pf);
// Stores the last document number in a one-row counter table ("ReceiptNo").
void Store_Doc_No(const QString& table, int number);
bool Receipt_No_Used(const QString& receiptNo);
bool Return_No_Used(const QString& returnNo);

// ---- business date and logs

// Sets MF->ToDaySystemDate by the hotel's rule and shows it in panel 0.
void Set_System_Date();
// The last day whose revenue statement is posted (yesterday when none is).
QDate Last_Closed_Day();
void Register_Operation(const QString& operation, const QString& details, const QString& room,
                        const QString& pf);
void Register_Screen(const QString& text);
void Event_Hook(const QString& title, const QString& detail1, const QString& detail2);
void Empty_Hook();

// ---- rooms and stays

bool Room_Exists(const QString& room);
bool Is_Room_Ready(const QString& room);
bool Room_Occupied(const QString& room);
bool Room_Vacant(const QString& room);
int Guests_In_Room(const QString& room);
int Room_Occupancy(const QString& room);
void Set_Room_Occupancy(const QString& room, int persons);
int Room_Invoice_No(const QString& room);
void Set_Room_Invoice_No(int invoiceNo, const QString& room);
int Room_PF(const QString& room);
void Set_Room_PF(int pf, const QString& room);
int Room_AgencyID(const QString& room);
QDate Room_Enter_Date(const QString& room);
QString First_Room_Guest(const QString& room);
int Invoice_PF(int invoiceNo);
QString Invoice_Room(const QString& invoiceNo);
bool Invoice_No_Exists(const QString& invoiceNo);
bool Is_Open_MasterNo(const QString& accountNo);
bool Is_Account_Blocked(int pf);
// The date of the folio's last line; ZeroDate() when it has none.
QDate Last_Posting_Date(int pf);
// The program's zero date (30/12/1899).
inline QDate ZeroDate() {
    return QDate(1899, 12, 30);
}

// ---- guests, prohibited list, reservations

bool Passport_Prohibited(const QString& passport);
bool Name_Prohibited(const QString& name);
bool Person_Info_Exists(const QString& name);
void Add_Person_Info(const QString& name, const QString& nationId, const QString& gender,
                     const QString& birthDate, const QString& passport, const QString& job,
                     const QString& birthPlace, const QString& comingFrom, const QString& address,
                     const QString& email, const QString& goingTo, const QString& phone,
                     const QString& motherName);
bool Place_Exists(const QString& place);
void Add_Place(const QString& place);
bool Job_Exists(const QString& job);
void Add_Job(const QString& job);
QString Reservation_Name(const QString& reservNo);
void Set_Reservation_Arrival(const QString& reservNo, const QString& status);
void Set_DailyReserv_Arrival(const QString& reserveNo, int status);

// ---- parties, codes, operators and settings

QString Active_Agency_Name(int agencyId);
QString Agency_Name(int agencyId);
QString Agency_Name(const QString& agencyId);
bool Agency_Exists(const QString& agency);
QString Nation_Name(int nationId);
QString Account_Name(int servCode);
QString Tel_Category_Name(int catId);
int OperatorID_By_Password(const QString& digest);
QString Operator_By_Password(const QString& digest);
QString Shift_Operator(int shiftNo);
QString Get_This_Hotel();
QString Hotel_Name();
double Get_Exchange_Rate(const QString& currencyId);
QString Room_Type_Hint(const QString& room);
bool Service_Code_Used(const QString& category, const QString& code);

// ---- company accounts, shift record, deletions

Money Agency_Balance(int agencyId);
Money Agency_Deposits(const QString& agencyId);
Money Agency_Draws(const QString& agencyId);
void Rebuild_Agency_Balance(int agencyId);
void Close_Shift_Record(const QString& operatorName, const QString& notes);
void Delete_Service_Line(int pf, int invoiceNo, const QString& category, const QDate& date,
                         Money amount);
void Delete_Refund(int pf, int invoiceNo, int refundNo, const QDate& date, Money amount,
                   const QString& room);
void Delete_Money_Transfer(int pf, const QString& category, const QString& room, int invoiceNo,
                           Money debit, Money credit);
void Delete_Movement_Doc(int docNo);
void Insert_Master_Account(const QString& name, const QString& accountNo, const QString& address,
                           const QString& notes, int invoiceNo, int pf, int agencyId, int accNo);
Money Percent_Of(const QString& a, const QString& b);
// mode 0: the value; 1: the value as a percentage of the amount; 2: the
// agency's own discount rate applied to the amount.
Money Discount_Amount(int agencyId, const QString& value, const QString& amount, int mode);

// ---- list fillers

void Fill_Nations(QComboBox* ids, QComboBox* names);
void Fill_Distinct_Nations(QComboBox* box, const QString& table);
void Fill_Distinct_Values(QComboBox* box, const QString& column, const QString& table);
void Fill_Tel_Categories(QComboBox* ids, QComboBox* names);
void Fill_Accounts(QComboBox* numbers, QComboBox* names);
void Fill_Accounts_By_No(QComboBox* numbers, QComboBox* names);
void Fill_Operators(QComboBox* box);
void Fill_Room_Types(QComboBox* types, QComboBox* names);
void Fill_Active_Agencies(QComboBox* names, QComboBox* ids);
void Fill_Room_Guests(const QString& room, QComboBox* box);
void Fill_Service_Categories(QComboBox* box);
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
