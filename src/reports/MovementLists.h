#pragma once
// What the daily movement lists share: the arrivals of a period
// (TDaily_Enter), the departures of a period (TDaily_Exit), the departures
// of one day (TDaily_Exit2) and the guests expected to leave on a day
// (TDaily_ExceptExit). All count real rooms only; departures count stays
// closed by a room check-out (InvFlag 0).
#include "reports/ReportFilters.h"
#include "reports/ReportWindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

class MovementList : public ReportWindow {
    Q_OBJECT
  public:
    QDateEdit* DT1 = nullptr;
    QDateEdit* DT2 = nullptr;          // none in the one-day lists
    QCheckBox* NationCheck = nullptr;  // "الجنسية"
    QComboBox* CB11 = nullptr;         // nationality identifiers
    QComboBox* CB1 = nullptr;          // nationality names
    ReportFilters::ComboPair* Nation = nullptr;
    // The nationality filter applies when ticked and CB11 holds a text.
    bool NationFilter() const;

  protected:
    MovementList(Session& session, QWidget* owner, ReportConfig config, bool period,
                 bool nationality);
    // A list made for the main window's session.
    MovementList(QWidget* owner, ReportConfig config, bool period, bool nationality);
    void defaults() override;
    // Enter in the "to" date and in the nationality boxes goes to the show
    // button (Tab still walks through the nationality filter).
    bool eventFilter(QObject* watched, QEvent* event) override;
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
