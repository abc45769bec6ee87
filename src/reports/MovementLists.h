#pragma once
// The daily movement of guests: arrivals of a period (TDaily_Enter),
// departures of a period (TDaily_Exit), departures of one day
// (TDaily_Exit2) and the guests expected to leave on a day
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
    MovementList(QWidget* owner, ReportConfig config, bool period, bool nationality);
    void defaults() override;
};

class TDaily_Enter : public MovementList {
    Q_OBJECT
  public:
    explicit TDaily_Enter(QWidget* owner = nullptr);
    Report Printout() const override;

    ReportStatement statement() const override;

  protected:
};

class TDaily_Exit : public MovementList {
    Q_OBJECT
  public:
    explicit TDaily_Exit(QWidget* owner = nullptr);
    Report Printout() const override;

    ReportStatement statement() const override;

  protected:
};

class TDaily_Exit2 : public MovementList {
    Q_OBJECT
  public:
    explicit TDaily_Exit2(QWidget* owner = nullptr);
    Report Printout() const override;

    ReportStatement statement() const override;

  protected:
};

class TDaily_ExceptExit : public MovementList {
    Q_OBJECT
  public:
    explicit TDaily_ExceptExit(QWidget* owner = nullptr);
    Report Printout() const override;

    ReportStatement statement() const override;

  protected:
};

extern TDaily_Enter* Daily_Enter;
extern TDaily_Exit* Daily_Exit;
extern TDaily_Exit2* Daily_Exit2;
extern TDaily_ExceptExit* Daily_ExceptExit;
