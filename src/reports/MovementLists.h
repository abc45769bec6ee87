#pragma once
// What the daily movement lists share: the arrivals of a period
// (TDaily_Enter), the departures of a period (TDaily_Exit), the departures
// of one day (TDaily_Exit2) and the guests expected to leave on a day
// (TDaily_ExceptExit). All count real rooms only; departures count stays
// closed by a room check-out (InvFlag 0).
// One window over one row of data each (MovementList::Kinds): its
// configuration, filters, grid and printout, and the one-day lists'
// statements; the two period lists give their statements themselves.
#include "reports/ReportFilters.h"
#include "reports/ReportWindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

struct MovementKind {
    // The lines that head the printout, after its title.
    enum Heading { PeriodLine = 1, DayLine = 2, TimeLine = 4, DayInTitle = 8 };
    const char* className;
    ReportConfig config;
    bool period;       // from and to dates, else one day
    bool nationality;  // the nationality filter
    bool rowNumber;    // the grid starts with the running number
    // The grid's columns after the guest columns every list shows.
    QList<QueryModel::Column> more;
    QList<int> shortDates;
    const char* printTitle;
    int heading;  // Heading flags
    bool landscape;
    QList<Report::Column> printed;
    // A one-day list's statement: its select, from and where lines, in room
    // order, the day bound as X1 and, for the departures, a room check-out
    // (InvFlag 0) as X3. The period lists give their own.
    QStringList dayLines = {};
    bool roomCheckOut = false;
};

class MovementList : public ReportWindow {
    Q_OBJECT
  public:
    static const QList<MovementKind>& Kinds();
    static const MovementKind& Kind(const char* className);

    QDateEdit* DT1 = nullptr;
    QDateEdit* DT2 = nullptr;          // none in the one-day lists
    QCheckBox* NationCheck = nullptr;  // "الجنسية"
    QComboBox* CB11 = nullptr;         // nationality identifiers
    QComboBox* CB1 = nullptr;          // nationality names
    ReportFilters::ComboPair* Nation = nullptr;
    // The nationality filter applies when ticked and CB11 holds a text.
    bool NationFilter() const;
    Report Printout() const override;
    ReportStatement statement() const override;

  protected:
    MovementList(Session& session, QWidget* owner, const MovementKind& kind);
    void defaults() override;
    // Enter in the "to" date and in the nationality boxes goes to the show
    // button (Tab still walks through the nationality filter).
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void addFilters();
    void addColumns();
    const MovementKind& kind_;
};

namespace MovementLists {

// A movement list's configuration: highlighted title order, preview, and the
// show and print log rows with their details.
ReportConfig Config(const char* name, const char* caption, const char* showDetails,
                    const char* printDetails);
// "dd/MM/yyyy"
QString Day(const QDate& d);
// The workstation's time, "hh:mm:ss".
QString TimeNow();

}  // namespace MovementLists
