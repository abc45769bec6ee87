/*
 * Constructs the shared special-price window over the price set that CashSpecialPrices() returns.
 */
#include "reception/CashPriceWindow.h"

TCashSpecialPrice* CashSpecialPrice = nullptr;

TCashSpecialPrice::TCashSpecialPrice(Session& session, QWidget* owner)
    : SpecialPriceWindow(session, owner, "CashSpecialPrice", CashSpecialPrices()) {}
