#include "cashier/FolioRules.h"

#include "core/HotelProfile.h"

namespace FolioRules {

namespace {
// The paying party whose discount is half of all open debits.
const QString kHalfDebitParty = QStringLiteral("1612187");
}  // namespace

QString RoomForTyped(const QString& hotel, const QString& typed) {
    if (!RoomsAreLetters(hotel)) return typed;
    if (typed.size() != 1) return QString();
    const QChar c = typed.at(0);
    if (c < QLatin1Char('A') || c > QLatin1Char('N')) return QString();
    return QString::number(1001 + (c.unicode() - 'A'));
}

bool HalfDebitDiscount(const QString& agencyId) {
    return agencyId == kHalfDebitParty;
}

}  // namespace FolioRules
