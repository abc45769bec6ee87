#pragma once
// What the hotel code decides in the main window: the business date at each
// activation and before some commands, the room rack, the revenue statement
// and the rent window. Every table is tested row by row in its order.
#include <QString>
#include <QStringList>
#include <vector>

// A hotel code of a table; case-blind codes are compared after both sides
// are upper-cased, the others letter for letter.
struct HotelCode {
    const char* code;
    bool caseBlind;
    bool Matches(const QString& hotel) const;
};

enum class DateRule { Unchanged, ComputerDate, LastClosedDayPlusOne };

struct ActivationDateRow {
    HotelCode hotel;
    DateRule rule;
    int dailyRate;  // HotelDailyRate
};
// The 41 rows of the business-date rule of activation.
const std::vector<ActivationDateRow>& ActivationDateTable();
// The row that decides for a code: the last one that matches; Unchanged and
// no rate when none does.
struct ActivationDate {
    DateRule rule = DateRule::Unchanged;
    int dailyRate = 0;
};
ActivationDate ActivationDateFor(const QString& hotel);

// Business date set by a main-window command right before it opens its window.
enum class DatedCommand { GuestCard, GuestAccount, RoomAssignment, RefundVoucher };
DateRule CommandDateRule(DatedCommand command, const QString& hotel);

struct RackRow {
    HotelCode hotel;
    const char* window;  // nullptr: the code is compared and nothing follows
};
const std::vector<RackRow>& RackTable();
// Rack windows a code opens, in order (a code may open the same rack twice).
QStringList RackWindowsFor(const QString& hotel);

// One step of a revenue-statement dispatch: any matching code opens the
// window; `stop` ends the dispatch after a match.
struct StatementStep {
    std::vector<HotelCode> hotels;
    const char* window;
    bool stop;
};
const std::vector<StatementStep>& MenuStatementSteps();    // reports menu N34
const std::vector<StatementStep>& ButtonStatementSteps();  // speed button MN81
QStringList StatementWindowsFor(const std::vector<StatementStep>& steps, const QString& hotel);

// The rent button: the hand rent window for Morvel (any case), else the
// rent analysis.
bool RentByHand(const QString& hotel);
