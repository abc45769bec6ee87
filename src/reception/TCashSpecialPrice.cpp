/*
 * Sets up SpecialPriceWindow with what CashSpecialPrices() returns, adding no behaviour here.
 */
#include "reception/TCashSpecialPrice.h"

TCashSpecialPrice* CashSpecialPrice = nullptr;

TCashSpecialPrice::TCashSpecialPrice(QWidget* owner)
    : SpecialPriceWindow(owner, "CashSpecialPrice", CashSpecialPrices()) {}
