#pragma once
// The folio window's rules that are no hotel rule: the paying party with its
// own discount, and the room a typed text stands for (the letters follow the
// hotel profile).
#include <QString>

namespace FolioRules {

// The room a typed text stands for; empty when a letter edition gets
// anything but A to N.
QString RoomForTyped(const QString& hotel, const QString& typed);
// The party whose discount is half of all open debits.
bool HalfDebitDiscount(const QString& agencyId);

}  // namespace FolioRules
