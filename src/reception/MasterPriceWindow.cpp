/*
 * Builds the special-price window over the price set that `MasterSpecialPrices()` returns.
 */
#include "reception/MasterPriceWindow.h"

TmasterSpecialPrice* masterSpecialPrice = nullptr;

TmasterSpecialPrice::TmasterSpecialPrice(Session& session, QWidget* owner)
    : SpecialPriceWindow(session, owner, "masterSpecialPrice", MasterSpecialPrices()) {}
