#pragma once
// Service limits of one invoice (written from the check-in form's and the
// guest-data window's panes) and the rooms exempted from a party's limit.
// Each write and its log row go together or not at all. No posting reads
// the exemptions.
#include <QString>

#include "kit/Session.h"
#include "platform/Database.h"
#include "platform/Money.h"

// A text that must hold a whole number, as the panes take their fields;
// anything else is refused with a conversion error.
int Limit_Number(const QString& text);

// Writes a limit of `servCode` on `invoiceNo` for the party, with the log
// row "تحديد خدمات" carrying `details`, `room` and `pf`. The same pair may
// be written twice for one invoice. Under the front office lock the stay is
// read again: refused (the message returned, nothing written) when no guest
// of `room` holds the invoice any more (checked out or moved meanwhile);
// empty when written.
QString Add_Invoice_Limit(const Session& s, int agencyId, int servCode, Money maxAmount,
                          int invoiceNo, const QString& details, const QString& room, int pf);
// Deletes the limit `sn` with the log row "الغاء تحديد خدمات"; false (no log
// row) when the limit is gone already (the stay checked out meanwhile, or
// another workstation deleted it).
bool Delete_Invoice_Limit(const Session& s, int sn, const QString& details, const QString& room,
                          int pf);

struct Exemption {
    int agencyId = 0;
    QString agencyName;
    int servCode = 0;
    QString servName;
    int invoiceNo = 0;
    QString room;
};

// The refusal of an exemption whose room no longer holds the stay shown.
inline const QString kExemptionStayChanged =
    QStringLiteral("تغير نزيل هذه الغرفة من محطة أخرى بعد عرضه، يرجى ادخال رقم الغرفة من جديد");
// Writes the exemption (MaxAmount 0) and its log row "استثناء خدمات", under
// the front office lock, when the room still holds the stay of the invoice
// shown; otherwise writes nothing and returns kExemptionStayChanged.
QString Add_Exemption(const Session& s, const Exemption& e);
// Deletes the exemption `sn` and writes its log row "حذف استثناء خدمات".
void Delete_Exemption(const Session& s, int sn, const Exemption& e);
