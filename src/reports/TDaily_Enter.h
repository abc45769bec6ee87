#pragma once
// The arrivals of a period, real rooms only, with an optional nationality
// filter.
#include "reports/ArrivalsList.h"
#include "reports/MovementLists.h"

class TDaily_Enter : public MovementList {
    Q_OBJECT
  public:
    explicit TDaily_Enter(Session& session, QWidget* owner = nullptr);

    ReportStatement statement() const override;
    // The filters as they stand.
    ArrivalsFilter filter() const;

  protected:
    void display() override;
    // A page in arrival order is the list over the period up to the day
    // that holds its rows; a list ordered by a column title is cut by rows.
    bool readPage(const ReportStatement& s, const QString& order, int limit) override;

  private:
    ArrivalsFilter shownFilter_;  // the filters of the list shown
};

extern TDaily_Enter* Daily_Enter;
