#pragma once
// Everything the hotel code decides, in one table: one row per hotel code
// with its rules as fields. Each rule keeps its own comparison of the code:
// letter for letter, or ignoring case (both sides upper-cased); the rules
// were written at different times and do not agree on it, and stored codes
// of existing hotels depend on each comparison as it stands.
#include <QString>
#include <QStringList>
#include <vector>

// How a rule compares the hotel code; No: the rule does not name the code.
enum class Cmp : unsigned char { No, Exact, AnyCase };

enum class DateRule { Unchanged, ComputerDate, LastClosedDayPlusOne };

struct HotelProfile {
    const char* code;
    // Business date at each activation of the main window, and its
    // HotelDailyRate.
    Cmp activation = Cmp::No;
    DateRule activationDate = DateRule::Unchanged;
    int dailyRate = 0;
    // The computer's date before the guest card (F1) and the guest account
    // (F5); the last closed day plus one for every other code.
    Cmp guestCardToday = Cmp::No;
    Cmp guestAccountToday = Cmp::No;
    // The computer's date before the room rack and the refund voucher; the
    // date stays as it is for every other code.
    Cmp rackDateToday = Cmp::No;
    // The room rack: one rack window showing this member. A null member:
    // the code is compared and no rack opens. `rackOpens`: how many times
    // the rack opens one after the other.
    Cmp rack = Cmp::No;
    const char* rackMember = nullptr;
    int rackOpens = 1;
    // Revenue statement of the reports menu and of the speed button.
    Cmp menuStatement = Cmp::No;
    const char* menuStatementWindow = nullptr;
    Cmp buttonStatement = Cmp::No;
    const char* buttonStatementWindow = nullptr;
    // The rent button opens the hand rent window.
    Cmp rentByHand = Cmp::No;
    // Set_System_Date takes the computer's date.
    Cmp systemDateToday = Cmp::No;
    // The business date is the computer's date again after a check-in.
    Cmp checkInResetsDate = Cmp::No;
    // The check-in form sets the computer's date at each activation.
    Cmp checkInFormToday = Cmp::No;
    // Room rent lines (service code 4) carry the room-service percentage.
    Cmp rentWithService = Cmp::No;
    // Rooms are typed as the letters A to N (rooms 1001 to 1014).
    Cmp letterRooms = Cmp::No;
    // The guest folio window sets the computer's date at each activation.
    Cmp folioFormToday = Cmp::No;
    // A service posted on the guest folio brings a service-fee line (code 8).
    Cmp serviceFeeLine = Cmp::No;
    // The revenue statement printouts take the captions of their items from
    // the service-code table: in the general window, and in the query window.
    Cmp statementCaptions = Cmp::No;
    Cmp queryStatementCaptions = Cmp::No;
    // The general statement window previews the alternative printout first.
    Cmp alternativeStatement = Cmp::No;
    // The reprinted Arabic statement of a company stay closes with the
    // current-account row instead of the balance.
    Cmp reprintPartyAccount = Cmp::No;
};

// The rows of every code a rule names.
const std::vector<HotelProfile>& HotelProfiles();

// Whether `rule` of `row` names `hotel`.
bool Names(const HotelProfile& row, Cmp HotelProfile::*rule, const QString& hotel);
// The row whose `rule` names `hotel`; nullptr when none does.
const HotelProfile* ProfileFor(Cmp HotelProfile::*rule, const QString& hotel);
// Whether some row's `rule` names `hotel`.
bool HotelHas(Cmp HotelProfile::*rule, const QString& hotel);

// ---- the rules as the program asks them

struct ActivationDate {
    DateRule rule = DateRule::Unchanged;
    int dailyRate = 0;
};
ActivationDate ActivationDateFor(const QString& hotel);

enum class DatedCommand { GuestCard, GuestAccount, RoomAssignment, RefundVoucher };
DateRule CommandDateRule(DatedCommand command, const QString& hotel);

// The one window of the room racks; it shows the member it is given in the
// dialog property RackMemberProperty.
inline constexpr const char* RoomRackWindow = "TRoomRack";
inline constexpr const char* RackMemberProperty = "RackMember";
// Rack members a code opens, in order.
QStringList RackMembersFor(const QString& hotel);

QStringList MenuStatementWindowsFor(const QString& hotel);
QStringList ButtonStatementWindowsFor(const QString& hotel);
bool RentByHand(const QString& hotel);
bool SystemDateIsToday(const QString& hotel);
bool DateResetsAfterCheckIn(const QString& hotel);
bool CheckInFormSetsToday(const QString& hotel);
bool RentCarriesRoomService(const QString& hotel);
bool RoomsAreLetters(const QString& hotel);
bool FolioFormSetsToday(const QString& hotel);
bool ServicesBringFeeLine(const QString& hotel);
bool StatementCaptionsFromAccounts(bool queryWindow, const QString& hotel);
bool AlternativeStatementFirst(const QString& hotel);
bool ReprintShowsPartyAccount(const QString& hotel);
