#include "reception/CashPriceWindow.h"

TCashSpecialPrice* CashSpecialPrice = nullptr;

TCashSpecialPrice::TCashSpecialPrice(QWidget* owner)
    : SpecialPriceWindow(owner, "CashSpecialPrice", CashSpecialPrices()) {}
