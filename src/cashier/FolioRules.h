#pragma once
// The folio window's rules that differ by hotel code or paying party, in one
// table.
#include <QString>

namespace FolioRules {

// The business date is the workstation's date whenever the window is active.
bool WorkstationDateOnActivation(const QString& hotel);
// The room box takes the letters A to N for the rooms 1001 to 1014.
bool LetterRooms(const QString& hotel);
// The room a typed text stands for; empty when a letter edition gets
// anything but A to N.
QString RoomForTyped(const QString& hotel, const QString& typed);
// A service charge brings a service-fee line of code 8.
bool ServiceFeeLine(const QString& hotel);
// The party whose discount is half of all open debits.
bool HalfDebitDiscount(const QString& agencyId);

}  // namespace FolioRules
