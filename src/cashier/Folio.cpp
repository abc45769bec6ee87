/*
 * Builds the folio a window displays and the short summary by which a later save can tell that it
 * has changed. Load_Folio empties the scratch table, then fills it in a fixed order: the discount
 * line, the open ledger lines and last the company line, whose amount depends on the others. The
 * sides and the balance are summed from that table, so they agree with the lines listed.
 * Read_Open_Lines makes the same summary from the live ledger under locks. Rent and
 * CompanyDiscount serve both paths and differ only in the locking clause passed in.
 */
#include "cashier/Folio.h"

#include <functional>

#include "cashier/CashierDb.h"
#include "cashier/FolioRules.h"
#include "core/Functions.h"
#include "kit/Session.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/StoredDates.h"

namespace {

const QString X1 = QStringLiteral("X1");

// Writes a line that has no ledger row behind it. The amount goes in as a credit with a zero
// debit, so each such line lowers the balance that Totals finds next.
void InsertDisplayLine(db::Connection& c, const QString& scratch, int sn, int code,
                       const QString& name, const QString& ename, Money credit,
                       const QDate& business) {
    db::Exec(c,
             QStringLiteral("Insert into ") + scratch +
                 QStringLiteral(" (Sn, XDATE, XTIME, AccNo, Clasify, EClasify, DESCRIPTION, QTY, "
                                "DocNo, Credit, Debit) Values (:X1, :X2, :X3, :X4, :X5, :X6, "
                                ":X7, :X8, :X9, :X10, :X11)"),
             {{X1, sn},
              {QStringLiteral("X2"), business},
              {QStringLiteral("X3"), Clock::TimeNow()},
              {QStringLiteral("X4"), code},
              {QStringLiteral("X5"), name},
              {QStringLiteral("X6"), ename},
              {QStringLiteral("X7"), name},
              {QStringLiteral("X8"), 1},
              {QStringLiteral("X9"), QStringLiteral("0")},
              {QStringLiteral("X10"), credit},
              {QStringLiteral("X11"), Money()}});
}

// Sums the whole scratch table, display lines included, so it has to run again after a line is
// added. Debits of 300 and credits of 120 give a BalanceSide of 180 and a BalanceTotParam of -180.
void Totals(db::Connection& c, const QString& scratch, Folio& f) {
    db::Query q(&c);
    db::Prepare(
        q, QStringLiteral("SELECT Sum(Credit) as Credit, Sum(Debit) as Debit FROM ") + scratch);
    q.Open();
    f.CreditSide = q.FieldByName(QStringLiteral("Credit")).AsMoney();
    f.DebitSide = q.FieldByName(QStringLiteral("Debit")).AsMoney();
    f.BalanceSide = f.DebitSide - f.CreditSide;
    f.BalanceTotParam = -f.BalanceSide;
}

// Any statement passed here must name its columns LineCount, Serials, Debit and Credit. Payer and
// discount keep their defaults, since the callers fill them in.
OpenLines ReadLines(db::Connection& c, const QString& sql, db::Args args) {
    db::Query q(&c);
    db::Prepare(q, sql, args);
    q.Open();
    OpenLines l;
    l.count = int(q.FieldByName(QStringLiteral("LineCount")).AsInteger());
    l.serials = q.FieldByName(QStringLiteral("Serials")).AsInteger();
    l.debit = q.FieldByName(QStringLiteral("Debit")).AsMoney();
    l.credit = q.FieldByName(QStringLiteral("Credit")).AsMoney();
    return l;
}

// The stay's rent: its rent lines, open and checked out, cancelled ones left
// out. `hold`: a save's locking clause, empty for the display.
Money Rent(db::Connection& c, int pf, const QString& hold, QString* nights = nullptr) {
    db::Query r(&c);
    db::Prepare(r,
                QStringLiteral("SELECT Count(Debit) as Nights ,Sum(Debit)  as Total FROM newdaily "
                               "WHERE ServCode= :X1 and PF= :X22 and checkedout<> :X3") +
                    hold,
                {{X1, 1}, {QStringLiteral("X22"), pf}, {QStringLiteral("X3"), 2}});
    r.Open();
    // Count(Debit) skips lines whose Debit is NULL. Only the display asks for the nights; a save
    // needs just the sum.
    if (nights) *nights = r.FieldByName(QStringLiteral("Nights")).AsString();
    return r.FieldByName(QStringLiteral("Total")).AsMoney();
}

// The company's discount as the folio shows it: the party's rate of the
// stay's rent, or half of the open debits for the one party so agreed; none
// for a cash guest. `rent` gives the stay's rent when it is needed; `hold` as
// for `Rent`.
Money CompanyDiscount(db::Connection& c, int pf, const QString& party,
                      const std::function<Money()>& rent, const QString& hold) {
    if (party.isEmpty() || party == QLatin1String("0")) return Money();
    // For this party the base is the open debits of every service, not the rent, and checked-out
    // lines do not count. Open debits of 400 give a discount of 200, and `rent` is not called.
    if (FolioRules::HalfDebitDiscount(party)) {
        const Money open =
            db::Value(c,
                      QStringLiteral("SELECT Sum(Debit)  as Total FROM newdaily WHERE  PF= "
                                     ":X22 and CheckedOut= :XX3") +
                          hold,
                      {{QStringLiteral("X22"), pf}, {QStringLiteral("XX3"), 0}})
                .AsMoney();
        return open.times(0.5);
    }
    const int id = ToIntOrZero(party);
    if (id == 0) return Money();
    const Money rate =
        db::Value(c, QStringLiteral("SELECT DISCOUNT FROM agency_info WHERE ID= :K") + hold,
                  {{QStringLiteral("K"), id}})
            .AsMoney();
    // The rent is asked for only here, so a save runs and locks that query only when a party's
    // rate applies to it.
    return Percent_Of(rent(), rate);
}

}  // namespace

OpenLines Read_Open_Lines(db::Connection& c, int pf, int payer) {
    // The accno condition matches the join by which Load_Folio copies the lines: a line whose code
    // is missing from accno is left out of both summaries and cannot make them differ.
    OpenLines l =
        ReadLines(c,
                  QStringLiteral("SELECT COUNT(*) AS LineCount, SUM(Sn) AS Serials, SUM(Debit) AS "
                                 "Debit, SUM(Credit) AS Credit FROM newdaily WHERE PF= :X1 "
                                 "AND CheckedOut= :X2 AND ServCode IN (SELECT AccNo FROM "
                                 "accno) FOR UPDATE"),
                  {{X1, pf}, {QStringLiteral("X2"), 0}});
    l.payer = payer;
    const QString hold = QStringLiteral(" LOCK IN SHARE MODE");
    // Payer 0 becomes "0", which CompanyDiscount takes as a cash guest, so the discount stays zero
    // as it does in the display.
    l.discount = CompanyDiscount(
        c, pf, QString::number(payer), [&] { return Rent(c, pf, hold); }, hold);
    return l;
}

QString MoneyText(Money m) {
    return Format_Money(m);
}

// RmNo is not set here, yet Post_Direct and Delete_Folio_Line lock the stay by it, so it has to be
// filled in before they run.
Folio Load_Folio(Session& s, const QString& scratch, int pf, const QString& roomBox) {
    db::Connection& c = s.db();
    Folio f;
    f.GenPF = pf;
    // Emptied before the stay is looked up, so a folio that is not found leaves no lines of the
    // previous one behind.
    db::Exec(c, QStringLiteral("Delete From ") + scratch);

    db::Query h(&c);
    db::Prepare(h,
                QStringLiteral(
                    "Select a.GStatus, a.ID, RoomNo, a.TenantN, b.Nation, a.ETime, a.EnterD, "
                    "a.GroupName, a.Invoce_No, a.AccNo, a.Guestnotes, a.AgencyID, a.Company, "
                    "c.Agency, c.NoPrint From tenantd a, nations b, agency_info c "
                    "Where b.ID=a.NATIONID AND c.ID=a.AGENCYID AND a.PF= :X1 ORDER BY a.GStatus"),
                {{X1, pf}});
    h.Open();
    // The joins are inner ones: a stay whose nation or agency row is missing also ends here, with
    // `loaded` false and only GenPF set.
    if (h.IsEmpty()) return f;
    auto field = [&](const char* n) { return h.FieldByName(QString::fromLatin1(n)); };
    const QDateTime now = Clock::Now();
    f.GenRoomNo = roomBox;
    f.GenComp = field("Agency").AsString();
    f.GenNoPrint = field("NoPrint").AsBoolean();
    f.GenCompanyLabel = field("Company").AsString();
    f.GenAgencyID = field("AgencyID").AsString();
    f.GenNation = field("Nation").AsString();
    f.GenOPID = QString::number(s.operatorId);
    f.Public_GroupName = field("GroupName").AsString();
    f.GenEnterDate = field("EnterD").AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    f.GenEnterTime = field("ETime").AsTime().toString(QStringLiteral("HH:mm:ss"));
    f.GenMaster = field("AccNo").AsString();
    f.GenExitDate = now.date().toString(QStringLiteral("dd/MM/yyyy"));
    f.GenExitTime = now.time().toString(QStringLiteral("HH:mm:ss"));
    f.GenInvNo = field("Invoce_No").AsString();
    f.accountBox = f.GenMaster;
    f.invoiceBox = SixDigits(int(field("Invoce_No").AsInteger()));
    const QString notes = field("Guestnotes").AsString();

    // The three lists, main guest first.
    db::Query g(&c);
    db::Prepare(g,
                QStringLiteral("select GStatus,TenantN, AgencyID, agency_info.Agency From tenantd, "
                               "agency_info Where PF= :X1 and tenantd.AgencyID=agency_info.ID "
                               "ORDER BY GStatus desc"),
                {{X1, pf}});
    g.Open();
    for (g.First(); !g.Eof(); g.Next()) {
        f.partyIds << g.FieldByName(QStringLiteral("AgencyID")).AsString();
        f.partyNames << g.FieldByName(QStringLiteral("Agency")).AsString();
        f.guests << g.FieldByName(QStringLiteral("TenantN")).AsString();
    }
    // value() gives an empty string past the end of the list, so a stay with one guest leaves the
    // other two names empty.
    f.GenGuest1 = f.guests.value(0);
    f.GenGuest2 = f.guests.value(1);
    f.GenGuest3 = f.guests.value(2);
    f.MainGuest = f.guest();
    if (!notes.isEmpty()) f.guestNotes = notes;

    // Read before the discount, which takes its rent from GenAccomodation instead of querying
    // again.
    f.GenAccomodation = Rent(c, pf, QString(), &f.TotNights);
    if (f.company())
        f.Comp_Discount = CompanyDiscount(
            c, pf, f.partyId(), [&] { return f.GenAccomodation; }, QString());
    if (!f.Comp_Discount.isZero())
        InsertDisplayLine(c, scratch, kDiscountLineSn, 56, QStringLiteral("تخفيض"),
                          QStringLiteral("Discount"), f.Comp_Discount, s.businessDate.date());

    // The lines are only shown: outside a save they are copied without being
    // held (a copy holding them would deadlock with a workstation checking
    // the stay out at that moment).
    if (!db::Transaction::active(c))
        c.ExecSQL(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    // The isolation level set above covers only the next transaction, which is this insert, so no
    // other statement may come between them. Inside an open transaction the level cannot be
    // changed, hence the check.
    db::Exec(c,
             QStringLiteral("Insert into ") + scratch +
                 QStringLiteral(" (Sn, XDATE, XTIME, AccNo, Clasify, EClasify, DocNo, Credit, "
                                "Debit) SELECT a.Sn, %1, a.XTime, a.ServCode, bb.AccName, "
                                "bb.AccEName, a.DocNo, a.Credit, a.Debit FROM newdaily a, accno "
                                "bb WHERE a.ServCode=bb.AccNo and a.PF= :X22 and a.CheckedOut= "
                                ":X33 Order By a.XDate, a.XTime")
                     .arg(db::DateOrNull(QStringLiteral("a.XDate"))),
             {{QStringLiteral("X22"), pf}, {QStringLiteral("X33"), 0}});
    // Summed from the copy, not from newdaily, so it describes exactly what was shown even if the
    // ledger has moved since. Lines with Sn 11, 12 and 13 give count 3 and serials 36; if 15
    // replaces 12, the count stays 3 but serials become 39.
    f.shownLines = ReadLines(c,
                             QStringLiteral("SELECT COUNT(*) AS LineCount, SUM(Sn) AS Serials, "
                                            "SUM(Debit) AS Debit, SUM(Credit) AS Credit FROM ") +
                                 scratch + QStringLiteral(" WHERE Sn NOT IN (:X1, :X2)"),
                             {{X1, kDiscountLineSn}, {QStringLiteral("X2"), kCompanyLineSn}});
    // Kept beside the sums because a new payer or discount rate changes how the folio settles
    // without touching any ledger line.
    f.shownLines.payer = ToIntOrZero(f.partyId());
    f.shownLines.discount = f.Comp_Discount;

    Totals(c, scratch, f);
    // The company takes over what is still owed. Debits of 500 against payments of 100 and a
    // discount of 50 leave 350: GenCredit keeps that 350, the line credits it, and the second
    // Totals brings the balance to zero. A balance of zero or below gets no company line.
    if (f.company() && f.BalanceSide > Money()) {
        f.GenCredit = f.BalanceSide;
        InsertDisplayLine(c, scratch, kCompanyLineSn, 50, QStringLiteral("حسابات جارية"),
                          QStringLiteral("Credit"), f.BalanceSide, s.businessDate.date());
        Totals(c, scratch, f);
    }
    f.loaded = true;
    return f;
}
