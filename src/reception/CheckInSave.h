#pragma once
// Registering one guest into a room: the checks of the check-in form's save
// and its writes, apart from the window so that it can run and be tested on
// its own. Every check runs before anything is written, and checks and
// writes run as one transaction holding the folio numbering, so a refused or
// failed save leaves the database as it was.
#include <QDate>
#include <QString>

#include "platform/Money.h"

namespace db {
class Connection;
}
struct Session;

// The check-in form's values at the moment of the save.
struct CheckInEntry {
    QString room;        // the room last accepted by the room check
    QString guestName;   // e1
    QString nationId;    // CB11, digits or empty
    QString gender;      // "ذكر", "انثى" or empty, from the choice in RG1
    QString genderText;  // RG1 as typed or chosen (person register)
    QDate birthDate;     // DTP3
    QString passport;    // e2
    QString nationalId;  // Edit9
    QString job;         // E8
    QString birthPlace;  // E7
    QString comeFrom;    // Edit1
    QString goingTo;     // ED9
    QString email;       // Edit5
    QString address;     // E9
    QString company;     // Edit8
    QString phone;       // edtphone
    QString motherName;  // edtMotherName
    QString tripNo;      // Edit2
    QString notes;       // Edit4
    QDate arrival;       // DT1
    QDate departure;     // DTP4
    int guestType = -1;  // position chosen in CCBB1, -1 when none
    QString guestTypeText;
    QString agencyId;               // E66
    QString agencyName;             // E6
    bool agencyNameListed = false;  // E6's text is one of its items
    QString tempAccount;            // Edit6, digits or empty
    QString bookingNo;              // Edit3
    int shownInvoiceNo = 0;         // the invoice number the form showed for the room
};

struct CheckInResult {
    bool saved = false;
    // A refusal: its message, the field to focus (object name, may be empty)
    // and whether the paying-party ID loses its selection.
    QString message;
    QString focus;
    bool clearAgencyId = false;
    // A saved guest.
    int pf = 0;
    int invoiceNo = 0;
    int persons = 0;
    bool invoiceChanged = false;  // not the number the form showed: another workstation
                                  // saved in between
};

// Checks the entry and registers the guest for the session `s` (its
// connection, operator, shift and business date). Database errors are
// thrown (db::Error) with nothing written.
CheckInResult Check_In_Guest(Session& s, const CheckInEntry& entry);

// Re-prices a stay's rent line of `date` for `persons`: the company's special
// price, then the temporary account's or the room's cash special price,
// replace `rate`.
void Change_Room_Rate_For_This_Date(db::Connection& c, const QString& room, int agencyId,
                                    int persons, int pf, Money rate, const QDate& date,
                                    int account);
