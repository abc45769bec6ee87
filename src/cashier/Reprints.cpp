#include "cashier/Reprints.h"

#include "platform/Database.h"

namespace {

QString Day(const db::Field& f) {
    return f.IsNull() ? QString() : f.AsDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QString Time(const db::Field& f) {
    return f.IsNull() ? QString() : f.AsTime().toString(QStringLiteral("HH:mm"));
}

}  // namespace

bool Load_Reprint_Header(db::Connection& c, const QString& invoiceNo, ReprintHeader& h) {
    h = ReprintHeader();
    h.GenInvNo = invoiceNo;
    const int n = invoiceNo.toInt();
    if (!db::Exists(c,
                    QStringLiteral("SELECT Trans.Invoice_No,Trans.ID FROM Trans WHERE "
                                   "Trans.Invoice_No= :X1 Order By Trans.ID"),
                    {{QStringLiteral("X1"), n}}))
        return false;
    db::Query q(&c);
    db::Prepare(
        q,
        QStringLiteral("Select Trans.ID, Trans.AccNo, Trans.Invoice_No, Trans.RoomNo, Trans.PF, "
                       "Trans.TenantN, Trans.EnterD, Trans.ETime, Trans.ExitDate, Trans.ExitTime, "
                       "Trans.AgencyID, Trans.NationID, Agency_Info.Agency, Trans.OPID, "
                       "Trans.Company From Trans, Agency_Info Where Trans.Invoice_No= :X1  and "
                       "Trans.AgencyID=Agency_Info.ID  Order By Trans.ID"),
        {{QStringLiteral("X1"), n}});
    q.Open();
    if (q.RecordCount() == 0) return true;
    QString* names[] = {&h.MainGuest, &h.Guest2, &h.Guest3, &h.Guest4};
    int i = 0;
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
    h.TotNights = db::Value(c,
                            QStringLiteral("SELECT Count(TransNewDaily.Debit) as Nights FROM "
                                           "TransNewDaily WHERE TransNewDaily.Invoce_No= :X22 "
                                           "and TransNewDaily.ServCode= 1 and "
                                           "TransNewDaily.CheckedOut= :X33 "),
                            {{QStringLiteral("X22"), n}, {QStringLiteral("X33"), 1}})
                      .AsString();
    return true;
}

void Open_Reprint_Lines(db::Query& q, const QString& invoiceNo, bool transferNames) {
    const QString description = transferNames
                                    ? QStringLiteral(
                                          " case ServCode when ((55))  then (Select TenantN from "
                                          "trans cc where a.docno=cc.Invoice_No and gstatus=1 "
                                          "limit 1 ) else AccName end as AccName ")
                                    : QStringLiteral("AccName");
    q.Close();
    db::Prepare(q,
                QStringLiteral("SELECT Sn, XDate, XTime, DocNo, Credit, Debit, ServCode, "
                               "AccEName, ") +
                    description +
                    QStringLiteral(" FROM TransNewDaily a, AccNo b WHERE a.ServCode=b.AccNo and "
                                   "a.Invoce_No= :X22 and a.CheckedOut= :X33  Order By a.XDate, "
                                   "a.XTime"),
                {{QStringLiteral("X22"), invoiceNo.toInt()}, {QStringLiteral("X33"), 1}});
    q.Open();
}

void Open_Accumulated_Lines(db::Connection& c, db::Query& q, const QString& scratch, int pf) {
    db::Exec(c, QStringLiteral("Delete From ") + scratch);
    db::Exec(
        c,
        QStringLiteral("INSERT INTO ") + scratch +
            QStringLiteral(" (SN, XDATE, XTIME, AccNo, Clasify, EClasify, DocNo, CREDIT, Debit) "
                           "SELECT 1, TransNewDaily.XDate, TransNewDaily.XTime, "
                           "TransNewDaily.ServCode, AccNo.AccName, AccNo.AccEName, "
                           "TransNewDaily.DocNo, TransNewDaily.Credit, TransNewDaily.Debit FROM "
                           "TransNewDaily, AccNo WHERE TransNewDaily.ServCode=AccNo.AccNo and "
                           "TransNewDaily.PF= :X22  Order By TransNewDaily.XDate, "
                           "TransNewDaily.XTime"),
        {{QStringLiteral("X22"), pf}});
    q.Close();
    db::Prepare(q, QStringLiteral("SELECT AccNo, EClasify , Clasify ,Sum(Credit) as credit,"
                                  "Sum(Debit) as debit,Sum(Credit)+Sum(Debit)  as Total FROM ") +
                       scratch +
                       QStringLiteral(" Group By AccNo, EClasify ,Clasify Order By AccNo"));
    q.Open();
}
