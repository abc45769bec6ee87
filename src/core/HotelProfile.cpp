/*
 * Answers the hotel-dependent questions of the program from one table with a row per hotel code.
 * Each rule is a Cmp member of the row that says whether, and with what spelling, the row applies
 * to that rule; values such as a window name or a date sit beside it. The public functions pass a
 * pointer to the rule's member to ProfileFor or HotelHas, which scan the rows through Names. To
 * change what a hotel does, edit its row; the functions hold only the fallbacks for a code that no
 * row names.
 */
#include "core/HotelProfile.h"

namespace {
// One-letter names keep the rows short: X compares letter for letter, A ignores case.
constexpr Cmp X = Cmp::Exact;
constexpr Cmp A = Cmp::AnyCase;
constexpr DateRule Today = DateRule::ComputerDate;
constexpr DateRule NextDay = DateRule::LastClosedDayPlusOne;
// The window names repeated in many rows are kept here once, so that a row cannot misspell one.
constexpr const char* Vintaro = "TBaian_Eradat_Vintaro";
constexpr const char* VintaroQuery = "TBaian_Eradat_VintaroQuery";
constexpr const char* Morvel = "TBaian_Eradat_Morvel";
constexpr const char* Ilmestra = "TBaian_Ilmestra";
}  // namespace

// Members are named in each row, and C++ requires them in the order the struct declares them; a
// member left out takes its default. The spelling rule is set per rule and not per hotel: Morvel
// needs an exact match for activation but ignores case for its statements. Codes that differ only
// in case, zelmonti and Zelmonti, have separate rows with exact rules. The table is built on the
// first call and lives until the program ends, so pointers to its rows stay valid.
const std::vector<HotelProfile>& HotelProfiles() {
    // clang-format off
    static const std::vector<HotelProfile> rows = {
        {.code = "BRONTEVIK", .activation = A, .activationDate = Today,
         .guestAccountToday = A, .rackDateToday = A, .rack = A, .rackMember = "TTenant_Brontevik",
         .menuStatement = A, .menuStatementWindow = Vintaro,
         .buttonStatement = A, .buttonStatementWindow = VintaroQuery,
         .systemDateToday = A, .checkInResetsDate = A, .folioFormToday = A},
        {.code = "Tembrolo", .activation = A, .activationDate = Today,
         .rack = A, .rackMember = "TTenant_Tembrolo",
         .menuStatement = A, .menuStatementWindow = Vintaro,
         .buttonStatement = A, .buttonStatementWindow = Vintaro},
        {.code = "QUARNEFEL", .activation = A, .activationDate = Today,
         .guestCardToday = A, .guestAccountToday = A,
         .rack = A, .rackMember = "TTenant_QuarnefelPoints",
         .menuStatement = A, .menuStatementWindow = Vintaro,
         .buttonStatement = A, .buttonStatementWindow = VintaroQuery,
         .systemDateToday = X, .checkInResetsDate = A},
        {.code = "Isventa", .activation = A, .activationDate = NextDay,
         .rack = A, .rackMember = "TTenant_Isventa",
         .menuStatement = A, .menuStatementWindow = Vintaro,
         .buttonStatement = A, .buttonStatementWindow = Vintaro},
        {.code = "Nestrova", .activation = X, .activationDate = Today,
         .guestCardToday = X, .guestAccountToday = X,
         .rack = X, .rackMember = "TTenant_Nestrova",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery,
         .systemDateToday = X, .checkInResetsDate = X},
        {.code = "XKovantis", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_Kovantis", .rackOpens = 2,
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery},
        {.code = "Kovantis",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery,
         .serviceFeeLine = A},
        {.code = "Elbrisco", .activation = A, .activationDate = NextDay,
         .rack = A, .rackMember = "TTenant_Elbrisco",
         .menuStatement = A, .menuStatementWindow = Vintaro,
         .buttonStatement = A, .buttonStatementWindow = VintaroQuery,
         .reprintPartyAccount = A},
        {.code = "QNF2", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_QNF2",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery},
        {.code = "fermanto", .activation = X, .activationDate = Today,
         .guestCardToday = X, .guestAccountToday = X,
         .rack = X, .rackMember = "TTenant_Fermanto",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery,
         .systemDateToday = X, .checkInResetsDate = X},
        {.code = "lorvessa", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_Lorvessa",
         .systemDateToday = X, .checkInResetsDate = X, .checkInFormToday = X, .letterRooms = X,
         .folioFormToday = X},
        {.code = "JURMELLOHT", .activation = A, .activationDate = NextDay,
         .rack = A, .rackMember = "TTenant_ALJurmello",
         .menuStatement = A, .menuStatementWindow = Vintaro,
         .buttonStatement = A, .buttonStatementWindow = Vintaro},
        {.code = "HORVANTI3", .activation = A, .activationDate = NextDay,
         .rack = A, .rackMember = "TTenant_Horvanti3",
         .menuStatement = A, .menuStatementWindow = Vintaro,
         .buttonStatement = A, .buttonStatementWindow = VintaroQuery,
         .statementCaptions = A, .queryStatementCaptions = A},
        {.code = "CORMESTO", .activation = A, .activationDate = NextDay,
         .rack = A, .rackMember = "TTenant_Cormesto"},
        {.code = "ULVESTOR", .activation = A, .activationDate = NextDay},
        {.code = "Pirnello", .activation = X, .activationDate = Today,
         .guestCardToday = X, .guestAccountToday = X, .rackDateToday = X,
         .rack = A, .rackMember = "TTenant_Pirnello"},
        {.code = "Yselmora", .activation = X, .activationDate = Today,
         .guestCardToday = X, .guestAccountToday = X, .rackDateToday = X, .rack = X,
         .systemDateToday = X, .checkInResetsDate = X, .checkInFormToday = X,
         .folioFormToday = X},
        {.code = "Varnisko", .activation = X, .activationDate = NextDay, .rack = X,
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery},
        {.code = "abelsunto", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_Belsunto",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery},
        {.code = "abelsunto2", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_Belsunto2",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery},
        {.code = "Gelvistro", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_Gelvistro",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery},
        {.code = "zelmonti", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_Zelmonti",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery},
        {.code = "Zelmonti", .rack = X, .rackMember = "TTenant_Zelmonti"},
        {.code = "horvanti", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_HORVANTI",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery,
         .statementCaptions = A, .queryStatementCaptions = A},
        {.code = "Horvanti2", .activation = X, .activationDate = NextDay},
        {.code = "Ilmestra", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_Ilmestra",
         .menuStatement = X, .menuStatementWindow = Ilmestra,
         .buttonStatement = X, .buttonStatementWindow = Ilmestra,
         .rentWithService = X},
        {.code = "Ambrevol", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_Ambrevol",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery},
        {.code = "Kerbindo", .activation = X, .activationDate = Today,
         .rack = X, .rackMember = "TTenant_Kerbindo",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery},
        {.code = "vintaro", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_vintaro",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery},
        {.code = "LUMOVAR", .activation = A, .activationDate = NextDay,
         .rack = A, .rackMember = "TTenant_Lumovar",
         .menuStatement = A, .menuStatementWindow = Vintaro,
         .buttonStatement = A, .buttonStatementWindow = VintaroQuery},
        {.code = "KWINDELA", .activation = A, .activationDate = Today},
        {.code = "Tesmola", .activation = X, .activationDate = NextDay,
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery},
        {.code = "Ferulo", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_Ferulo",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery},
        {.code = "Gostrevi", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_Gostrevi",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery,
         .alternativeStatement = X},
        {.code = "Morvel", .activation = X, .activationDate = NextDay, .dailyRate = 1,
         .rack = X, .rackMember = "TTenant_Morvel",
         .menuStatement = A, .menuStatementWindow = Morvel,
         .buttonStatement = A, .buttonStatementWindow = Morvel,
         .rentByHand = A},
        {.code = "Drevanil", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_Drevanil",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery},
        {.code = "DOVRELAN", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_Dovrelan",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery,
         .statementCaptions = A, .queryStatementCaptions = A},
        {.code = "Hembriol", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_Hembriol",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery},
        {.code = "Yortavin", .activation = X, .activationDate = NextDay,
         .rack = X, .rackMember = "TTenant_Yortavin",
         .menuStatement = X, .menuStatementWindow = Vintaro,
         .buttonStatement = X, .buttonStatementWindow = VintaroQuery},
        {.code = "Rastomel", .activation = A, .activationDate = NextDay,
         .guestAccountToday = A, .rack = A, .rackMember = "TTenant_Rastomel",
         .menuStatement = A, .menuStatementWindow = Vintaro,
         .systemDateToday = X,
         .statementCaptions = A},
        {.code = "Jostavel", .activation = A, .activationDate = NextDay,
         .rack = A, .rackMember = "TTenant_Jostavel",
         .buttonStatement = A, .buttonStatementWindow = Vintaro},
        {.code = "Wendrolis", .activation = A, .activationDate = NextDay,
         .rack = A, .rackMember = "TTenant_Wendrolis",
         .buttonStatement = A, .buttonStatementWindow = Vintaro},
    };
    // clang-format on
    return rows;
}

// Tells whether a row applies to a hotel for one rule. The caller picks the rule with a pointer to
// member, so this one comparison serves all the Cmp columns.
bool Names(const HotelProfile& row, Cmp HotelProfile::*rule, const QString& hotel) {
    const QString code = QString::fromLatin1(row.code);
    // The same row can answer differently from rule to rule. For "Quarnefel", the QUARNEFEL row
    // applies to activation, which ignores case, but not to systemDateToday, which is exact.
    switch (row.*rule) {
        case Cmp::Exact:
            return hotel == code;
        case Cmp::AnyCase:
            return hotel.toUpper() == code.toUpper();
        // The row takes no part in this rule, so even an identical code does not match.
        case Cmp::No:
            break;
    }
    return false;
}

// Returns the first row that applies to the rule, or null when there is none, so callers must test
// the pointer before reading values. The row belongs to the static table and must not be freed. No
// two rows at present answer to the same code under the same rule, so their order does not affect
// the result; a new row that overlaps an earlier one would be hidden by it.
const HotelProfile* ProfileFor(Cmp HotelProfile::*rule, const QString& hotel) {
    for (const HotelProfile& row : HotelProfiles())
        if (Names(row, rule, hotel)) return &row;
    return nullptr;
}

// For rules that are a plain yes or no, where the row's other values are not needed.
bool HotelHas(Cmp HotelProfile::*rule, const QString& hotel) {
    return ProfileFor(rule, hotel) != nullptr;
}

ActivationDate ActivationDateFor(const QString& hotel) {
    const HotelProfile* p = ProfileFor(&HotelProfile::activation, hotel);
    // With no matching row the default ActivationDate goes back: Unchanged and a rate of 0. That
    // is the answer for "morvel", while "Morvel" gives NextDay and a rate of 1.
    if (!p) return {};
    return {p->activationDate, p->dailyRate};
}

DateRule CommandDateRule(DatedCommand command, const QString& hotel) {
    switch (command) {
        case DatedCommand::GuestCard:
            // Guest card and guest account read separate columns because their hotels differ:
            // BRONTEVIK and Rastomel set only the account rule, so they get Today for the account
            // and NextDay for the card.
            return HotelHas(&HotelProfile::guestCardToday, hotel) ? Today : NextDay;
        case DatedCommand::GuestAccount:
            return HotelHas(&HotelProfile::guestAccountToday, hotel) ? Today : NextDay;
        case DatedCommand::RoomAssignment:
        case DatedCommand::RefundVoucher:
            // Both commands share one column, and a hotel without it keeps its current date
            // instead of moving to NextDay. BRONTEVIK matches in any case, Pirnello and Yselmora
            // only as written.
            return HotelHas(&HotelProfile::rackDateToday, hotel) ? Today : DateRule::Unchanged;
    }
    // Not reached for the four known commands, which all return above.
    return DateRule::Unchanged;
}

// Lists the rack once for each time it is to open. XKovantis has rackOpens 2, so TTenant_Kovantis
// comes back twice; one row with a count takes the place of a repeated row.
QStringList RackMembersFor(const QString& hotel) {
    QStringList out;
    const HotelProfile* p = ProfileFor(&HotelProfile::rack, hotel);
    // A row may set the rack rule and name no rack, as Varnisko and Yselmora do. Those hotels get
    // an empty list, the same as a code that no row names.
    if (p && p->rackMember)
        for (int i = 0; i < p->rackOpens; ++i) out << QString::fromLatin1(p->rackMember);
    return out;
}

// Gives at most one window. A row that sets menuStatement must also set menuStatementWindow,
// because the name is converted without a null test.
QStringList MenuStatementWindowsFor(const QString& hotel) {
    const HotelProfile* p = ProfileFor(&HotelProfile::menuStatement, hotel);
    return p ? QStringList{QString::fromLatin1(p->menuStatementWindow)} : QStringList();
}

// Reads its own rule and window, since the two statements can differ for one hotel: BRONTEVIK has
// TBaian_Eradat_Vintaro in the menu and TBaian_Eradat_VintaroQuery on the button. Rastomel sets
// only the menu rule, so its list here is empty. The window must be set together with the rule, as
// for the menu.
QStringList ButtonStatementWindowsFor(const QString& hotel) {
    const HotelProfile* p = ProfileFor(&HotelProfile::buttonStatement, hotel);
    return p ? QStringList{QString::fromLatin1(p->buttonStatementWindow)} : QStringList();
}

// Set on the Morvel row without regard to case, so "MORVEL" is true here although the activation
// rule of that row does not match it.
bool RentByHand(const QString& hotel) {
    return HotelHas(&HotelProfile::rentByHand, hotel);
}
// Kept apart from the activation date, as the two do not always agree: Rastomel is true here in
// that exact spelling, while its activation rule gives NextDay.
bool SystemDateIsToday(const QString& hotel) {
    return HotelHas(&HotelProfile::systemDateToday, hotel);
}
// Close to the system-date column but not the same: Rastomel is not set here, and QUARNEFEL
// matches in any case instead of only as written.
bool DateResetsAfterCheckIn(const QString& hotel) {
    return HotelHas(&HotelProfile::checkInResetsDate, hotel);
}
// Set for lorvessa and Yselmora, both exact, so another spelling gives false.
bool CheckInFormSetsToday(const QString& hotel) {
    return HotelHas(&HotelProfile::checkInFormToday, hotel);
}
// Set for Ilmestra, letter for letter.
bool RentCarriesRoomService(const QString& hotel) {
    return HotelHas(&HotelProfile::rentWithService, hotel);
}
// Set for lorvessa, letter for letter.
bool RoomsAreLetters(const QString& hotel) {
    return HotelHas(&HotelProfile::letterRooms, hotel);
}
// Covers the two hotels of the check-in form rule and also BRONTEVIK, which matches in any case.
bool FolioFormSetsToday(const QString& hotel) {
    return HotelHas(&HotelProfile::folioFormToday, hotel);
}
// Set on the Kovantis row in any case. XKovantis is a different code with its own row and does not
// get the rule, because whole codes are compared and not parts of them.
bool ServicesBringFeeLine(const QString& hotel) {
    return HotelHas(&HotelProfile::serviceFeeLine, hotel);
}

// The flag picks which of two columns is read, true for the query window. HORVANTI3, horvanti and
// DOVRELAN set both, while Rastomel sets only the one for the other window, so "Rastomel" gives
// true for false and false for true.
bool StatementCaptionsFromAccounts(bool queryWindow, const QString& hotel) {
    return HotelHas(
        queryWindow ? &HotelProfile::queryStatementCaptions : &HotelProfile::statementCaptions,
        hotel);
}

// Set for Gostrevi, exact, in addition to the ordinary statement windows of its row; this answer
// does not change what the window lists return.
bool AlternativeStatementFirst(const QString& hotel) {
    return HotelHas(&HotelProfile::alternativeStatement, hotel);
}

// Set for Elbrisco in any case.
bool ReprintShowsPartyAccount(const QString& hotel) {
    return HotelHas(&HotelProfile::reprintPartyAccount, hotel);
}
