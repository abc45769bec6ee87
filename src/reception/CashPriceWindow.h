#pragma once
// The window of the special prices of rooms for cash guests.
#include "reception/AgreedPrices.h"

class TCashSpecialPrice : public SpecialPriceWindow {
    Q_OBJECT
  public:
    explicit TCashSpecialPrice(Session& session, QWidget* owner = nullptr);
};

extern TCashSpecialPrice* CashSpecialPrice;
