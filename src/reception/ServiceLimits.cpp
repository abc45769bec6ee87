/*
 * Writes and deletes the service limits of an invoice and the exemptions of a room, each in its
 * own transaction together with its log row. The two adds take the front office lock and read the
 * stay again before they insert, answering an empty text when written and the refusal's message
 * otherwise. The two deletes go by the row's sn and do not take that lock. A return before the
 * commit leaves nothing written.
 */
#include "reception/ServiceLimits.h"

#include "core/Functions.h"
#include "core/Numbering.h"

// Blanks around the number are dropped, so " 12 " gives 12; an empty text, "12.5" or a number too
// large for an int throws, quoting the text as it was typed.
int Limit_Number(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) throw db::Error(0, QStringLiteral("'%1' is not a valid integer value").arg(text));
    return n;
}

QString Add_Invoice_Limit(const Session& s, int agencyId, int servCode, Money maxAmount,
                          int invoiceNo, const QString& details, const QString& room, int pf) {
    db::Connection& c = s.db();
    db::Transaction t(c);
    // The limit belongs to the stay the pane showed, still in its room.
    Numbering::Lock(c, Numbering::Series::Folio);
    // Room and invoice must match on the same guest row, and FOR UPDATE holds the rows found until
    // the commit, so the stay cannot leave between this check and the insert.
    if (!db::Exists(c,
                    QStringLiteral("SELECT ID FROM tenantd WHERE RoomNo= :X1 AND Invoce_No= :X2 "
                                   "FOR UPDATE"),
                    {{QStringLiteral("X1"), room}, {QStringLiteral("X2"), invoiceNo}}))
        return QStringLiteral("هذا الغرفة  شاغرة");
    db::Exec(c,
             QStringLiteral("Insert into forbiddensrvs (Agencyid, ServCode, maxamount, InvoiceNo) "
                            "values (:x1, :x2,:x3, :x4)"),
             {{QStringLiteral("x1"), agencyId},
              {QStringLiteral("x2"), servCode},
              {QStringLiteral("x3"), maxAmount},
              {QStringLiteral("x4"), invoiceNo}});
    Register_Operation(s, QStringLiteral("تحديد خدمات"), details, room, pf);
    t.commit();
    return QString();
}

bool Delete_Invoice_Limit(const Session& s, int sn, const QString& details, const QString& room,
                          int pf) {
    db::Connection& c = s.db();
    db::Transaction t(c);
    // The count of deleted rows decides: 0 returns before the log row is written, so the log never
    // tells of a deletion that did not happen.
    if (db::Exec(c, QStringLiteral("Delete from forbiddensrvs where sn= :x1 limit 1"),
                 {{QStringLiteral("x1"), sn}}) == 0)
        return false;
    Register_Operation(s, QStringLiteral("الغاء تحديد خدمات"), details, room, pf);
    t.commit();
    return true;
}

QString Add_Exemption(const Session& s, const Exemption& e) {
    db::Connection& c = s.db();
    db::Transaction t(c);
    // The invoice is the one the window read when the room was entered:
    // another workstation may have checked the stay out (and let the room)
    // since. The front office lock first, then the room's stay as it is.
    Numbering::Lock(c, Numbering::Series::Folio);
    if (Room_Invoice_No(c, e.room) != e.invoiceNo) return kExemptionStayChanged;
    db::Exec(
        c,
        QStringLiteral("INSERT INTO excludeforbsrvs(AgencyID  ,InvoiceNo  ,RoomNo  ,ServCode  "
                       ",MaxAmount ) VALUES  (:pAgencyID  ,:pInvoiceNo  ,:pRoomNo  ,:pServCode  "
                       ",:pMaxAmount)"),
        {{QStringLiteral("pAgencyID"), e.agencyId},
         {QStringLiteral("pInvoiceNo"), e.invoiceNo},
         {QStringLiteral("pRoomNo"), e.room},
         {QStringLiteral("pServCode"), e.servCode},
         {QStringLiteral("pMaxAmount"), Money()}});
    // The log's detail joins room and service name: room 205 and service Laundry give
    // "205=>Laundry". The deletion below writes service code, then room, as in "12=>205".
    Register_Operation(s, QStringLiteral("استثناء خدمات"), e.agencyName,
                       e.room + QStringLiteral("=>") + e.servName, e.invoiceNo);
    t.commit();
    return QString();
}

void Delete_Exemption(const Session& s, int sn, const Exemption& e) {
    db::Connection& c = s.db();
    db::Transaction t(c);
    db::Exec(c, QStringLiteral("Delete from excludeforbsrvs where sn= :x1"),
             {{QStringLiteral("x1"), sn}});
    Register_Operation(s, QStringLiteral("حذف استثناء خدمات"), e.agencyName,
                       QString::number(e.servCode) + QStringLiteral("=>") + e.room, e.invoiceNo);
    t.commit();
}
