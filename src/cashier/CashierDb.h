#pragma once
// Small helpers of the cashier's folio code: checked scratch-table names and
// number texts.
#include <QList>
#include <QString>

// A workstation table name from the connection file, back-quoted and in lower
// case like every table name of the program (the file may spell it as the
// hotel wrote it on Windows); empty when the name is no plain identifier
// (letters, digits, underscore, at most 64 characters, "master" + name
// included).
QString ScratchName(const QString& name);
QString SplitName(const QString& scratchName);

QString SixDigits(int n);
int ToIntOrZero(const QString& text);

namespace db {
class Connection;
}

// Locks the guest rows of `room` until the caller's transaction ends and
// gives each one's folio, invoice number and paying party. Every save locks
// guest rows this way, by room (and rooms in ascending order), so two saves
// never lock them in opposite orders.
struct RoomGuestRow {
    int pf = 0;
    int invoiceNo = 0;
    int agencyId = 0;
};
QList<RoomGuestRow> Lock_Room_Guests(db::Connection& c, const QString& room);
// The paying party stay `pf`'s guests among `rows` share (-1 when they do not
// share one).
int Stay_Payer(const QList<RoomGuestRow>& rows, int pf);
// The refusal of a stay whose guests are on more than one party's account:
// no desk changed it, it is wrong in the guest rows and is put right in the
// guest-data window.
inline const QString kTwoPayers = QStringLiteral(
    "نزلاء هذه الغرفة على حساب أكثر من جهة، يرجى تصحيح حساب النزيل من شاشة بيانات النزيل ثم "
    "عرض الحساب من جديد");
// What a save that goes ahead only for the payer its window showed
// (`shown`) says of the payer the guest rows hold now (`Stay_Payer`): empty
// when it is the one shown, `kTwoPayers` when the guests hold more than one,
// otherwise the folio-changed refusal.
QString Payer_Refusal(int now, int shown);
// Locks the room's guest rows; false when no guest of stay `pf` is in house
// there any more (checked out or moved by another workstation since the
// window read it). `payer`, when given, receives the stay's paying party as
// its guest rows now hold it (`Stay_Payer`).
bool Lock_Stay_In_House(db::Connection& c, const QString& room, int pf, int* payer = nullptr);
