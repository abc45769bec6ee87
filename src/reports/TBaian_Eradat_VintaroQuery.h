#pragma once
// The revenue statement of the speed button: the general window where only a
// night auditor may post and print the accumulated statement, and whose
// invoice query splits the balances itself.
#include "reports/TBaian_Eradat_Vintaro.h"

class TBaian_Eradat_VintaroQuery : public TBaian_Eradat_Vintaro {
    Q_OBJECT
  public:
    explicit TBaian_Eradat_VintaroQuery(Session& session, QWidget* owner = nullptr);
};

extern TBaian_Eradat_VintaroQuery* Baian_Eradat_VintaroQuery;
