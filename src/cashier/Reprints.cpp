/*
 * Rebuilds the printed data of a closed invoice with three independent read paths. The header is
 * gathered from the guest rows of trans and returned in a struct, while the two line functions
 * leave the caller's query open on its result, ready to be walked. The statement lines are read
 * straight from transnewdaily by invoice number. The English totals go through a scratch table
 * first, and are selected by PF instead of invoice.
 */
#include "cashier/Reprints.h"

#include "platform/Database.h"
#include "platform/StoredDates.h"

namespace {

// A null date prints as blank text; the day and month are padded, so 5 March begins 05/03.
QString Day(const db::Field& f) {
    return f.IsNull() ? QString() : f.AsDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Null gives blank text; seconds are dropped, so 21:05:40 prints as 21:05.
QString Time(const db::Field& f) {
    return f.IsNull() ? QString() : f.AsTime().toString(QStringLiteral("HH:mm"));
}

}  // namespace

bool Load_Reprint_Header(db::Connection& c, const QString& invoiceNo, ReprintHeader& h) {
    h = ReprintHeader();
    h.GenInvNo = invoiceNo;
    const int n = invoiceNo.toInt();
    // Asked of trans alone, without the agency join below, so that an unknown invoice (false)
    // stays distinct from one whose party row is missing (true with a blank header).
    if (!db::Exists(c,
                    QStringLiteral("SELECT trans.Invoice_No,trans.ID FROM trans WHERE "
                                   "trans.Invoice_No= :X1 Order By trans.ID"),
                    {{QStringLiteral("X1"), n}}))
        return false;
    db::Query q(&c);
    db::Prepare(
        q,
        QStringLiteral("Select trans.ID, trans.AccNo, trans.Invoice_No, trans.RoomNo, trans.PF, "
                       "trans.TenantN, trans.EnterD, trans.ETime, trans.ExitDate, trans.ExitTime, "
                       "trans.AgencyID, trans.NationID, agency_info.Agency, trans.OPID, "
                       "trans.Company From trans, agency_info Where trans.Invoice_No= :X1  and "
                       "trans.AgencyID=agency_info.ID  Order By trans.ID"),
        {{QStringLiteral("X1"), n}});
    q.Open();
    // The inner join drops a guest row whose AgencyID has no agency_info row. When that removes
    // them all, TotNights is left unfilled as well.
    if (q.RecordCount() == 0) return true;
    QString* names[] = {&h.MainGuest, &h.Guest2, &h.Guest3, &h.Guest4};
    int i = 0;
    // Rows come in ID order and each one overwrites the shared fields. With five rows, the first
    // four fill the name fields and the fifth supplies no name, yet its room, dates and party are
    // the ones kept.
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        if (i < 4) *names[i] = q(QStringLiteral("TenantN")).AsString();
        h.GenRoomNo = q(QStringLiteral("RoomNo")).AsString();
        h.GenOPID = q(QStringLiteral("OPID")).AsString();
        h.GenEnterDate = Day(q(QStringLiteral("EnterD")));
        h.GenExitDate = Day(q(QStringLiteral("ExitDate")));
        h.GenAgency = q(QStringLiteral("Agency")).AsString();
        h.GenEnterTime = Time(q(QStringLiteral("ETime")));
        h.GenExitTime = Time(q(QStringLiteral("ExitTime")));
        h.GenNationID = q(QStringLiteral("NationID")).AsString();
        h.GenAgencyID = q(QStringLiteral("AgencyID")).AsString();
        h.GenCompLabel = q(QStringLiteral("Company")).AsString();
        h.GenMasterNo = q(QStringLiteral("AccNo")).AsString();
        h.GenPF = q(QStringLiteral("PF")).AsString();
    }
    // Nights are counted as checked-out lines of service code 1, not worked out from the dates.
    // Count skips lines whose Debit is null.
    h.TotNights = db::Value(c,
                            QStringLiteral("SELECT Count(transnewdaily.Debit) as Nights FROM "
                                           "transnewdaily WHERE transnewdaily.Invoce_No= :X22 "
                                           "and transnewdaily.ServCode= 1 and "
                                           "transnewdaily.CheckedOut= :X33 "),
                            {{QStringLiteral("X22"), n}, {QStringLiteral("X33"), 1}})
                      .AsString();
    return true;
}

void Open_Reprint_Lines(db::Query& q, const QString& invoiceNo, bool transferNames) {
    // For code 55 the line's DocNo is matched against Invoice_No in trans, taking one row with
    // gstatus 1. Both variants name the column AccName, so readers of the query need not know
    // which was used.
    const QString description = transferNames
                                    ? QStringLiteral(
                                          " case ServCode when ((55))  then (Select TenantN from "
                                          "trans cc where a.docno=cc.Invoice_No and gstatus=1 "
                                          "limit 1 ) else AccName end as AccName ")
                                    : QStringLiteral("AccName");
    q.Close();
    // The join on accno decides which lines appear: a line whose ServCode has no accno row is left
    // out.
    db::Prepare(q,
                QStringLiteral("SELECT Sn, XDate, XTime, DocNo, Credit, Debit, ServCode, "
                               "AccEName, ") +
                    description +
                    QStringLiteral(" FROM transnewdaily a, accno b WHERE a.ServCode=b.AccNo and "
                                   "a.Invoce_No= :X22 and a.CheckedOut= :X33  Order By a.XDate, "
                                   "a.XTime"),
                {{QStringLiteral("X22"), invoiceNo.toInt()}, {QStringLiteral("X33"), 1}});
    q.Open();
}

void Open_Accumulated_Lines(db::Connection& c, db::Query& q, const QString& scratch, int pf) {
    // The whole table is emptied, not just this folio's rows, so two users must not share one
    // scratch table. Its name is joined into the SQL because a table name cannot be a bound
    // parameter.
    db::Exec(c, QStringLiteral("Delete From ") + scratch);
    // The arg call applies only to the literal it follows, so just the %1 there is replaced, by
    // the date expression, and the scratch name is not searched for placeholders.
    db::Exec(
        c,
        QStringLiteral("INSERT INTO ") + scratch +
            QStringLiteral(" (SN, XDATE, XTIME, AccNo, Clasify, EClasify, DocNo, CREDIT, Debit) "
                           "SELECT 1, %1, transnewdaily.XTime, "
                           "transnewdaily.ServCode, accno.AccName, accno.AccEName, "
                           "transnewdaily.DocNo, transnewdaily.Credit, transnewdaily.Debit FROM "
                           "transnewdaily, accno WHERE transnewdaily.ServCode=accno.AccNo and "
                           "transnewdaily.PF= :X22  Order By transnewdaily.XDate, "
                           "transnewdaily.XTime")
                .arg(db::DateOrNull(QStringLiteral("transnewdaily.XDate"))),
        {{QStringLiteral("X22"), pf}});
    q.Close();
    // Total adds the two sums and is not a balance: credits of 20 and debits of 50 give 70. If a
    // code's Credit or Debit is null on every line, that sum is null and so is Total.
    db::Prepare(q, QStringLiteral("SELECT AccNo, EClasify , Clasify ,Sum(Credit) as credit,"
                                  "Sum(Debit) as debit,Sum(Credit)+Sum(Debit)  as Total FROM ") +
                       scratch +
                       QStringLiteral(" Group By AccNo, EClasify ,Clasify Order By AccNo"));
    q.Open();
}
