#pragma once
// One stay's folio as the folio window shows it: the stay's header values,
// its guests, the open ledger lines copied into the workstation's scratch
// table with the company's two display lines, and the totals.
#include <QString>
#include <QStringList>

#include "platform/Money.h"

struct Session;
namespace db {
class Connection;
}

// Display lines of a company folio (scratch table only).
constexpr int kDiscountLineSn = 99999999;
constexpr int kCompanyLineSn = 999999999;

// A stay's open ledger lines in short (the lines the window lists), with who
// pays them and the company's discount (the two make the display lines and
// decide how a check-out settles): enough to tell whether another
// workstation changed the folio since it was shown.
struct OpenLines {
    int count = 0;
    qint64 serials = 0;  // the sum of the lines' Sn
    Money debit, credit;
    int payer = 0;   // the paying party (0: cash)
    Money discount;  // the company's discount line (none for a cash guest)
    bool operator==(const OpenLines&) const = default;
};

// The refusal of a save that finds the folio changed since it was shown.
inline const QString kFolioChanged =
    QStringLiteral("تغير حساب النزيل من محطة أخرى بعد عرضه، يرجى مراجعته بعد عرضه من جديد");

struct Folio {
    bool loaded = false;
    QString RmNo;  // the room (or temporary account) displayed
    int GenPF = 0;
    QString GenInvNo, GenRoomNo, GenEnterDate, GenEnterTime, GenExitDate, GenExitTime;
    QString TotNights;
    Money GenAccomodation;
    QString GenMaster, GenComp, GenAgencyID, GenCompanyLabel, GenNation, Public_GroupName;
    QString GenOPID, MainGuest, GenGuest1, GenGuest2, GenGuest3;
    bool GenNoPrint = false;
    Money Comp_Discount, GenCredit, CreditSide, DebitSide, BalanceSide, BalanceTotParam;
    QString guestNotes;    // Edit1
    QString accountBox;    // Edit3
    QString invoiceBox;    // edtInvNo, six digits
    OpenLines shownLines;  // the open lines as loaded (display lines left out)
    // The three aligned lists: guests (main guest first), party names, party IDs.
    QStringList guests, partyNames, partyIds;

    QString partyId() const { return partyIds.value(0); }
    QString partyName() const { return partyNames.value(0); }
    QString guest() const { return guests.value(0); }
    bool company() const { return !partyIds.isEmpty() && partyId() != QLatin1String("0"); }
};

// Loads folio `pf` into `scratch` (a checked, back-quoted table name).
// `roomBox` is the room box text at the moment of the display.
Folio Load_Folio(Session& s, const QString& scratch, int pf, const QString& roomBox);

// The stay's open lines as they are now, with `payer` (the paying party its
// guest rows hold, as `Lock_Stay_In_House` gave it) and the discount it
// gives. Inside a save's transaction, after the front office lock: the rows
// are read with locks, whatever the transaction read before, and held until
// it ends.
OpenLines Read_Open_Lines(db::Connection& c, int pf, int payer);

// The totals as the window shows them: three decimals, no separators.
QString MoneyText(Money m);
