#include "reception/MasterPriceWindow.h"

TmasterSpecialPrice* masterSpecialPrice = nullptr;

TmasterSpecialPrice::TmasterSpecialPrice(QWidget* owner)
    : SpecialPriceWindow(owner, "masterSpecialPrice", MasterSpecialPrices()) {}
