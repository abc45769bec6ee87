#pragma once
// Reprints of a checked-out invoice (the Arabic statement and the English
// accumulated invoice) and the list of departed invoices, all A4 portrait.
#include <QDate>
#include <QString>

#include "kit/Session.h"
#include "platform/Report.h"

namespace db {
class Query;
}

// The stay's header as the reprints show it.
struct ReprintHeader {
    QString GenInvNo, GenRoomNo, GenEnterDate, GenEnterTime, GenExitDate, GenExitTime;
    QString GenCompLabel, GenNationID, GenAgencyID, GenMasterNo, GenAgency, TotNights, GenOPID;
    QString MainGuest, Guest2, Guest3, Guest4, GenPF;
};

// The second row of the Arabic statement's summary.
enum class ReprintSummary {
    Designed,      // "الآجل": the credit total and the balance
    PartyAccount,  // "حسابات جارية": the credit total, framed, no balance
    Balance,       // the balance alone, no captions
};

struct ArabicReprintOptions {
    bool copyMarks = true;        // "نسخـــــة من الفاتورة" / "Copy of invoice"
    bool statementTitle = false;  // a temporary account is open on the number
    ReprintSummary summary = ReprintSummary::Designed;
    QString nation;  // name of the header's nationality
};

// `lines`: the folio lines (Sn, XDate, XTime, DocNo, AccName, Debit, Credit);
// the hotel's footer at the foot of each page.
Report Arabic_Reprint(const PrintingTexts& printing, const ReprintHeader& h, const db::Query& lines,
                      const ArabicReprintOptions& o);
// `totals`: one row per service code (EClasify, Clasify, debit, credit).
Report English_Reprint(const PrintingTexts& printing, const ReprintHeader& h,
                       const db::Query& totals, const QString& nation);
// The departed invoices listed for a period, under the hotel's name.
Report Departed_Invoices_List(const PrintingTexts& printing, const db::Query& list,
                              const QDate& from, const QDate& to);
