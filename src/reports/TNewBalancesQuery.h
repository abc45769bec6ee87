#pragma once
// "بيان بارصدة النزلاء  الجديد": the guests' balances with the server
// splitting each balance; its printout carries the totals on the screen.
#include "reports/TNewBalances.h"

class TNewBalancesQuery : public TNewBalances {
    Q_OBJECT
  public:
    explicit TNewBalancesQuery(Session& session, QWidget* owner = nullptr);
    Report Printout() const override;
};

extern TNewBalancesQuery* NewBalancesQuery;
