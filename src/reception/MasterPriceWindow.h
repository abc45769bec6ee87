#pragma once
// The window of the special prices of temporary accounts.
#include "reception/AgreedPrices.h"

class TmasterSpecialPrice : public SpecialPriceWindow {
    Q_OBJECT
  public:
    explicit TmasterSpecialPrice(Session& session, QWidget* owner = nullptr);
};

extern TmasterSpecialPrice* masterSpecialPrice;
