/*
 * Turns the hotel's code into main-window choices: business-date rules, room racks, revenue
 * statements and the kind of rent window. Each answer compares the code with fixed entries through
 * HotelCode::Matches, so the spelling rule sits with the entry and not with the caller. The tables
 * are built on first use and handed out by const reference. Activation keeps the last matching
 * row, the rack collects all matching rows, and a statement walk collects windows until a matching
 * step says stop, so row order is part of the result.
 */
#include "core/HotelDispatch.h"

bool HotelCode::Matches(const QString& hotel) const {
    const QString c = QString::fromLatin1(code);
    // Both sides are upper-cased, so the spelling in the table does not matter for a case-blind
    // entry: "Tembrolo" also matches "TEMBROLO". An exact entry such as "fermanto" rejects
    // "Fermanto".
    return caseBlind ? hotel.toUpper() == c.toUpper() : hotel == c;
}

namespace {
// These names stand for the caseBlind flag of HotelCode, so that a row reads as a spelling rule
// and not as a bare true or false.
constexpr bool Exact = false;
constexpr bool AnyCase = true;
constexpr DateRule Today = DateRule::ComputerDate;
constexpr DateRule NextDay = DateRule::LastClosedDayPlusOne;

// An empty list matches nothing and gives false. The order of the codes has no effect here, unlike
// the order of rows in the tables.
bool anyMatches(const std::vector<HotelCode>& codes, const QString& hotel) {
    for (const HotelCode& c : codes)
        if (c.Matches(hotel)) return true;
    return false;
}
}  // namespace

const std::vector<ActivationDateRow>& ActivationDateTable() {
    // XKovantis stands here twice, first with Today and further down with NextDay. The lower row
    // decides, so moving or sorting rows can change a hotel's date.
    static const std::vector<ActivationDateRow> rows = {
        {{"BRONTEVIK", AnyCase}, Today, 0},    {{"Tembrolo", AnyCase}, Today, 0},
        {{"QUARNEFEL", AnyCase}, Today, 0},    {{"Isventa", AnyCase}, NextDay, 0},
        {{"Nestrova", Exact}, Today, 0},       {{"XKovantis", Exact}, Today, 0},
        {{"Elbrisco", AnyCase}, NextDay, 0},   {{"QNF2", Exact}, NextDay, 0},
        {{"fermanto", Exact}, Today, 0},       {{"lorvessa", Exact}, NextDay, 0},
        {{"JURMELLOHT", AnyCase}, NextDay, 0}, {{"HORVANTI3", AnyCase}, NextDay, 0},
        {{"CORMESTO", AnyCase}, NextDay, 0},   {{"ULVESTOR", AnyCase}, NextDay, 0},
        {{"Pirnello", Exact}, Today, 0},       {{"Yselmora", Exact}, Today, 0},
        {{"Varnisko", Exact}, NextDay, 0},     {{"abelsunto", Exact}, NextDay, 0},
        {{"abelsunto2", Exact}, NextDay, 0},   {{"Gelvistro", Exact}, NextDay, 0},
        {{"zelmonti", Exact}, NextDay, 0},     {{"horvanti", Exact}, NextDay, 0},
        {{"Ilmestra", Exact}, NextDay, 0},     {{"Ambrevol", Exact}, NextDay, 0},
        {{"Kerbindo", Exact}, Today, 0},       {{"vintaro", Exact}, NextDay, 0},
        {{"LUMOVAR", AnyCase}, NextDay, 0},    {{"KWINDELA", AnyCase}, Today, 0},
        {{"Tesmola", Exact}, NextDay, 0},      {{"XKovantis", Exact}, NextDay, 0},
        {{"Ferulo", Exact}, NextDay, 0},       {{"Gostrevi", Exact}, NextDay, 0},
        {{"Morvel", Exact}, NextDay, 1},       {{"Horvanti2", Exact}, NextDay, 0},
        {{"Drevanil", Exact}, NextDay, 0},     {{"DOVRELAN", Exact}, NextDay, 0},
        {{"Hembriol", Exact}, NextDay, 0},     {{"Yortavin", Exact}, NextDay, 0},
        {{"RASTOMEL", AnyCase}, NextDay, 0},   {{"Jostavel", AnyCase}, NextDay, 0},
        {{"Wendrolis", AnyCase}, NextDay, 0},
    };
    return rows;
}

ActivationDate ActivationDateFor(const QString& hotel) {
    ActivationDate result;
    // There is no break on a match, because each later match must overwrite the earlier one. For
    // "XKovantis" the result is first Today and then NextDay, which is what returns. For "morvel"
    // no row matches, since the Morvel row is exact, and the result keeps its defaults.
    for (const ActivationDateRow& row : ActivationDateTable())
        if (row.hotel.Matches(hotel)) result = {row.rule, row.dailyRate};
    return result;
}

DateRule CommandDateRule(DatedCommand command, const QString& hotel) {
    switch (command) {
        case DatedCommand::GuestCard:
        case DatedCommand::GuestAccount: {
            // Both guest commands share this base list, which is built anew on each call, so the
            // codes added below for one command do not leak into the other.
            std::vector<HotelCode> today = {{"Yselmora", Exact},
                                            {"Pirnello", Exact},
                                            {"fermanto", Exact},
                                            {"Nestrova", Exact},
                                            {"QUARNEFEL", AnyCase}};
            // Only the guest account adds these two codes: "RASTOMEL" gets Today for GuestAccount
            // but NextDay for GuestCard.
            if (command == DatedCommand::GuestAccount)
                today.insert(today.end(), {{"RASTOMEL", AnyCase}, {"BRONTEVIK", AnyCase}});
            return anyMatches(today, hotel) ? Today : NextDay;
        }
        case DatedCommand::RoomAssignment:
        case DatedCommand::RefundVoucher:
            // A hotel outside this list keeps the date it has, whereas the guest commands above
            // fall back to NextDay.
            return anyMatches({{"Yselmora", Exact}, {"Pirnello", Exact}, {"BRONTEVIK", AnyCase}},
                              hotel)
                       ? Today
                       : DateRule::Unchanged;
    }
    // Reached only by a value outside the four enumerators, since every case above returns.
    return DateRule::Unchanged;
}

const std::vector<RackRow>& RackTable() {
    // Exact codes that differ only in case need a row each: "zelmonti" and "Zelmonti" are separate
    // and lead to the same window. The doubled XKovantis row is what opens its rack twice.
    static const std::vector<RackRow> rows = {
        {{"Jostavel", AnyCase}, "TTenant_Jostavel"},
        {{"Wendrolis", AnyCase}, "TTenant_Wendrolis"},
        {{"Rastomel", AnyCase}, "TTenant_Rastomel"},
        {{"QUARNEFEL", AnyCase}, "TTenant_QuarnefelPoints"},
        {{"Isventa", AnyCase}, "TTenant_Isventa"},
        {{"Ilmestra", Exact}, "TTenant_Ilmestra"},
        {{"Tembrolo", AnyCase}, "TTenant_Tembrolo"},
        {{"Ambrevol", Exact}, "TTenant_Ambrevol"},
        {{"pirnello", AnyCase}, "TTenant_Pirnello"},
        {{"JURMELLOHT", AnyCase}, "TTenant_ALJurmello"},
        {{"HORVANTI3", AnyCase}, "TTenant_Horvanti3"},
        {{"cormesto", AnyCase}, "TTenant_Cormesto"},
        {{"Elbrisco", AnyCase}, "TTenant_Elbrisco"},
        {{"zelmonti", Exact}, "TTenant_Zelmonti"},
        {{"lorvessa", Exact}, "TTenant_Lorvessa"},
        {{"Varnisko", Exact}, nullptr},
        {{"Yselmora", Exact}, nullptr},
        {{"abelsunto2", Exact}, "TTenant_Belsunto2"},
        {{"abelsunto", Exact}, "TTenant_Belsunto"},
        {{"Yortavin", Exact}, "TTenant_Yortavin"},
        {{"horvanti", Exact}, "TTenant_HORVANTI"},
        {{"Hembriol", Exact}, "TTenant_Hembriol"},
        {{"Gelvistro", Exact}, "TTenant_Gelvistro"},
        {{"Kerbindo", Exact}, "TTenant_Kerbindo"},
        {{"XKovantis", Exact}, "TTenant_Kovantis"},
        {{"LUMOVAR", AnyCase}, "TTenant_Lumovar"},
        {{"BRONTEVIK", AnyCase}, "TTenant_Brontevik"},
        {{"vintaro", Exact}, "TTenant_vintaro"},
        {{"Drevanil", Exact}, "TTenant_Drevanil"},
        {{"DOVRELAN", Exact}, "TTenant_Dovrelan"},
        {{"Ferulo", Exact}, "TTenant_Ferulo"},
        {{"Zelmonti", Exact}, "TTenant_Zelmonti"},
        {{"Gostrevi", Exact}, "TTenant_Gostrevi"},
        {{"Morvel", Exact}, "TTenant_Morvel"},
        {{"QNF2", Exact}, "TTenant_QNF2"},
        {{"fermanto", Exact}, "TTenant_Fermanto"},
        {{"Nestrova", Exact}, "TTenant_Nestrova"},
        {{"XKovantis", Exact}, "TTenant_Kovantis"},
    };
    return rows;
}

QStringList RackWindowsFor(const QString& hotel) {
    QStringList out;
    // All rows are visited without stopping, so "XKovantis" yields TTenant_Kovantis twice.
    // Varnisko and Yselmora match rows with a null window, which are skipped, so their list is
    // empty just as for an unknown code.
    for (const RackRow& row : RackTable())
        if (row.hotel.Matches(hotel) && row.window) out << QString::fromLatin1(row.window);
    return out;
}

namespace {
// The codes that share the Vintaro statement in both commands.
std::vector<HotelCode> vintaroGroup(std::vector<HotelCode> anyCase) {
    std::vector<HotelCode> codes;
    // HotelCode keeps only the pointer, which stays valid because these are string literals.
    for (const char* c :
         {"vintaro",   "Gostrevi",  "Tesmola",    "Ambrevol", "Ferulo",    "Yortavin",
          "Gelvistro", "zelmonti",  "Hembriol",   "QNF2",     "LUMOVAR",   "Drevanil",
          "DOVRELAN",  "Kerbindo",  "fermanto",   "Varnisko", "XKovantis", "horvanti",
          "Nestrova",  "abelsunto", "abelsunto2", "Kovantis"})
        codes.push_back({c, Exact});
    // LUMOVAR comes in both exactly and case-blind. The overlap adds no second window, because a
    // step is tested as a whole and gives its window once.
    codes.insert(codes.end(), anyCase.begin(), anyCase.end());
    return codes;
}
}  // namespace

const std::vector<StatementStep>& MenuStatementSteps() {
    // The first two steps do not stop the walk, yet Morvel and Ilmestra get one window each
    // because their codes do not return in a later step.
    static const std::vector<StatementStep> steps = {
        {{{"Morvel", AnyCase}}, "TBaian_Eradat_Morvel", false},
        {{{"Ilmestra", Exact}}, "TBaian_Ilmestra", false},
        {{{"Tembrolo", AnyCase},
          {"RASTOMEL", AnyCase},
          {"Isventa", AnyCase},
          {"JURMELLOHT", AnyCase}},
         "TBaian_Eradat_Vintaro",
         true},
        {vintaroGroup({{"BRONTEVIK", AnyCase},
                       {"QUARNEFEL", AnyCase},
                       {"Elbrisco", AnyCase},
                       {"HORVANTI3", AnyCase},
                       {"LUMOVAR", AnyCase}}),
         "TBaian_Eradat_Vintaro", true},
    };
    return steps;
}

const std::vector<StatementStep>& ButtonStatementSteps() {
    // Isventa is in both the fifth and the last step, so the order and the stop flag matter: it
    // gets TBaian_Eradat_Vintaro and never reaches TBaian_Eradat_VintaroQuery. Jostavel and
    // Wendrolis have steps here but none in the menu list, while RASTOMEL has one only in the menu
    // list.
    static const std::vector<StatementStep> steps = {
        {{{"JOSTAVEL", AnyCase}}, "TBaian_Eradat_Vintaro", false},
        {{{"Wendrolis", AnyCase}}, "TBaian_Eradat_Vintaro", false},
        {{{"Morvel", AnyCase}}, "TBaian_Eradat_Morvel", false},
        {{{"Ilmestra", Exact}}, "TBaian_Ilmestra", false},
        {{{"Tembrolo", AnyCase}, {"Isventa", AnyCase}, {"JURMELLOHT", AnyCase}},
         "TBaian_Eradat_Vintaro",
         true},
        {vintaroGroup({{"Isventa", AnyCase},
                       {"BRONTEVIK", AnyCase},
                       {"QUARNEFEL", AnyCase},
                       {"Elbrisco", AnyCase},
                       {"HORVANTI3", AnyCase},
                       {"LUMOVAR", AnyCase}}),
         "TBaian_Eradat_VintaroQuery", true},
    };
    return steps;
}

QStringList StatementWindowsFor(const std::vector<StatementStep>& steps, const QString& hotel) {
    QStringList out;
    for (const StatementStep& step : steps) {
        // A step that does not match is passed over before its stop flag is read, so only a
        // matching step can end the walk.
        if (!anyMatches(step.hotels, hotel)) continue;
        out << QString::fromLatin1(step.window);
        if (step.stop) break;
    }
    return out;
}

bool RentByHand(const QString& hotel) {
    return HotelCode{"Morvel", AnyCase}.Matches(hotel);
}
