// Company account movements, the shift record, deletions of the repair tool,
// temporary accounts and the folio window's discount arithmetic.
#include "core/Functions.h"
#include "core/FunctionsInternal.h"
#include "platform/Clock.h"

using fn::Prepare;

namespace {

// Keeps the money records around the folios: sums and running balances of company accounts, the
// closing row of a shift, matched deletions, master accounts and discounts. Percentages go through
// one rounding helper, so its callers agree to the last digit. The functions meet in the database:
// a refund deletion marks its folio line with CheckedOut 2, which the shift totals then leave out.
// Deleting movement rows leaves later stored balances as they were, so the balance rebuild has to
// follow for the company concerned.
const QString X1 = QStringLiteral("X1");

// a x b / 100, rounded half away from zero to the thousandth.
Money PercentOf(Money a, Money b) {
    // Both factors are in thousandths; dividing by 100 for the percent and by 1000 for the scale
    // brings the product back to thousandths. The product must fit in 64 bits.
    const std::int64_t product = a.fils() * b.fils();  // millionths x 100
    const std::int64_t den = 100 * 1000;
    const std::int64_t half = den / 2;
    // Integer division cuts toward zero, so the half takes the sign of the product. 10 percent of
    // 12.345 gives 123450000 + 50000, over 100000 = 1235, or 1.235; for -12.345, adding the half
    // instead of subtracting it would give -1.234.
    const std::int64_t fils = product >= 0 ? (product + half) / den : (product - half) / den;
    return Money::fromFils(fils);
}

// The plain number form of an amount: 20, 12.5, 0.125.
QString PlainNumber(Money m) {
    // The decimal point must be in the text, because it stops the removal of zeros: 100.000 ends
    // as 100, but a bare 100 would shrink to 1.
    QString s = m.toString();
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

// The field must be the alias used in the select text. A sum without GROUP BY returns one row even
// for a company without movements, its value then NULL, so no test for an empty result is made.
Money AgencySum(db::Connection& c, const QString& select, int agencyId, const QString& field) {
    db::Query q(&c);
    Prepare(q, {select, QStringLiteral("FROM movement"), QStringLiteral("WHERE AGENCYID= :X1")});
    q.ParamByName(X1) = agencyId;
    q.Open();
    return q.FieldByName(field).AsMoney();
}

}  // namespace

// ---- company current accounts

Money Agency_Balance(db::Connection& c, int agencyId) {
    // Computed from the movements and not from the stored Balance column: credits of 100 and 50
    // against a debit of 30 give 120.
    return db::Value(c,
                     QStringLiteral(
                         "Select Sum(Credit)-Sum(Debit)  CAB From movement Where AgencyID= :X1"),
                     {{X1, agencyId}})
        .AsMoney();
}

Money Agency_Deposits(db::Connection& c, int agencyId) {
    return AgencySum(c, QStringLiteral("SELECT SUM(Credit) AS DEPOSITS"), agencyId,
                     QStringLiteral("DEPOSITS"));
}

Money Agency_Draws(db::Connection& c, int agencyId) {
    return AgencySum(c, QStringLiteral("SELECT SUM(Debit) AS DRAWS"), agencyId,
                     QStringLiteral("DRAWS"));
}

// The running balance follows the movements in the order they were written:
// the company's rows are read in that order and a row whose balance is not
// its running sum is written (after a new movement, that one).
void Rebuild_Agency_Balance(db::Connection& c, int agencyId) {
    db::Query q(&c);
    db::Prepare(q,
                QStringLiteral("SELECT Sn, Credit, Debit, Balance FROM movement WHERE AgencyID= "
                               ":X1 ORDER BY Sn"),
                {{X1, agencyId}})
        .Open();
    Money running;
    for (q.First(); !q.Eof(); q.Next()) {
        // The sum starts from zero and takes nothing from stored balances, so one wrong row cannot
        // spoil the next. Credit 100, debit 30, credit 20 give 100, 70, 90; if 100, 75, 95 were
        // stored, the last two rows are written.
        running += q.FieldByName(QStringLiteral("Credit")).AsMoney() -
                   q.FieldByName(QStringLiteral("Debit")).AsMoney();
        if (q.FieldByName(QStringLiteral("Balance")).AsMoney() != running)
            db::Exec(c, QStringLiteral("UPDATE movement SET Balance= :X1 WHERE Sn= :X2"),
                     {{X1, running},
                      {QStringLiteral("X2"), q.FieldByName(QStringLiteral("Sn")).AsInteger()}});
    }
}

// ---- shift record

// Cancelled folio lines (CheckedOut 2) are no money of the shift.
void Close_Shift_Record(const Session& s, const QString& operatorName, const QString& notes) {
    db::Connection& c = s.db();
    const int shiftNo = s.shiftNo;
    // IFNULL keeps lines whose CheckedOut is NULL; a bare NULL<>2 is not true in SQL and would
    // drop them from the sum.
    const Money credit =
        db::Value(
            c,
            QStringLiteral("Select Sum(Credit) as Credit From newdaily Where ShiftNo= :X1 and "
                           "(ServCode= :X2 or ServCode=:X3 or ServCode=:X4) and "
                           "IFNULL(CheckedOut,0)<>2"),
            {{X1, shiftNo},
             {QStringLiteral("X2"), 52},
             {QStringLiteral("X3"), 52},
             {QStringLiteral("X4"), 77}})
            .AsMoney();
    const Money debit =
        db::Value(c,
                  QStringLiteral("Select Sum(Debit) as Debit From newdaily Where ShiftNo= :X1 and "
                                 "ServCode= :X2 and IFNULL(CheckedOut,0)<>2"),
                  {{X1, shiftNo}, {QStringLiteral("X2"), 56}})
            .AsMoney();
    // CASH_MONEY is the credit sum less the code 56 debits, and RETURNSS holds those debits alone:
    // 500 and 80 are stored as 420 and 80. The date is the business date but the time is the
    // clock's, so the two can belong to different days.
    db::Exec(c,
             QStringLiteral("Insert Into shifts (XDATE,XTIME,OPERATOR,ROOM_SERVICES,GEN_SERVICES,"
                            "CASH_MONEY,TOTAL_DEBIT,RETURNSS,Notes) \n"
                            " values(:X1,:X2,:X3,:X4,:X5,:X6,:X7,:X8,:X9)"),
             {{X1, s.businessDate.date()},
              {QStringLiteral("X2"), Clock::TimeNow()},
              {QStringLiteral("X3"), operatorName},
              {QStringLiteral("X4"), 0},
              {QStringLiteral("X5"), 0},
              {QStringLiteral("X6"), credit - debit},
              {QStringLiteral("X7"), 0},
              {QStringLiteral("X8"), debit},
              {QStringLiteral("X9"), notes}});
}

// ---- deletions of the repair tool

void Delete_Service_Line(db::Connection& c, int pf, int invoiceNo, const QString& category,
                         const QDate& date, Money amount) {
    // Five values together pick the line, so the amount must equal the stored Total, and lines
    // that agree in all five are deleted together.
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Delete  FROM invdetails"),
                QStringLiteral("WHERE XDate= :D1 and Catagory= :S2 and PF= :S1 and Invoce_No= :S3 "
                               "And Total= :S4")});
    q.ParamByName(QStringLiteral("D1")) = date;
    q.ParamByName(QStringLiteral("S1")) = pf;
    q.ParamByName(QStringLiteral("S2")) = category;
    q.ParamByName(QStringLiteral("S3")) = invoiceNo;
    q.ParamByName(QStringLiteral("S4")) = amount;
    q.ExecSQL();
    q.Close();
}

void Delete_Refund(const Session& s, int pf, int invoiceNo, int refundNo, const QDate& date,
                   Money amount, const QString& room) {
    db::Connection& c = s.db();
    // The deletion, the cancelling and the log entry form one unit; otherwise a refund could be
    // gone from paidout while its folio line still counted in the shift.
    fn::AllOrNothing(c, [&] {
        db::Query q(&c);
        Prepare(q,
                {QStringLiteral("Delete  FROM paidout"),
                 QStringLiteral("WHERE XDate= :D1 and PF= :S1 and XMoney= :S4 and ReturnNo= :X1")});
        q.ParamByName(QStringLiteral("D1")) = date;
        q.ParamByName(QStringLiteral("S1")) = pf;
        q.ParamByName(QStringLiteral("S4")) = amount;
        q.ParamByName(X1) = refundNo;
        q.ExecSQL();

        // The refund's folio line (code 56, a debit) is cancelled, not deleted.
        Prepare(q,
                {QStringLiteral("Update newdaily Set Checkedout= :X5"),
                 QStringLiteral("WHERE XDate= :D1 and ServCode= :S2 and PF= :S1 and Invoce_No= :S3 "
                                "And DocNo= :X2 and Debit= :S4")});
        // With a refund of 25 cancelled before the shift is closed, RETURNSS comes out 25 lower
        // and CASH_MONEY 25 higher. The refund number is matched as DocNo here, as ReturnNo in
        // paidout.
        q.ParamByName(QStringLiteral("X5")) = 2;
        q.ParamByName(QStringLiteral("D1")) = date;
        q.ParamByName(QStringLiteral("S2")) = 56;
        q.ParamByName(QStringLiteral("S1")) = pf;
        q.ParamByName(QStringLiteral("S3")) = invoiceNo;
        q.ParamByName(QStringLiteral("X2")) = refundNo;
        q.ParamByName(QStringLiteral("S4")) = amount;
        q.ExecSQL();
        q.Close();

        Register_Operation(s, QStringLiteral("حذف"),
                           QStringLiteral("ترجيع  بقيمة ") + PlainNumber(amount), room, 0);
    });
}

void Delete_Money_Transfer(const Session& s, int pf, const QString& category, const QString& room,
                           int invoiceNo, Money debit, Money credit) {
    db::Connection& c = s.db();
    db::Query q(&c);
    // Both amounts are part of the match, so the side that is zero must be passed as it is stored
    // too.
    Prepare(q, {QStringLiteral("Delete  FROM moneytrans"),
                QStringLiteral("WHERE PF= :S1 and Catagory= :S2 and Invoce_No= :S3 And Debit= :S4 "
                               "And Credit= :S5 ")});
    q.ParamByName(QStringLiteral("S1")) = pf;
    q.ParamByName(QStringLiteral("S2")) = category;
    q.ParamByName(QStringLiteral("S3")) = invoiceNo;
    q.ParamByName(QStringLiteral("S4")) = debit;
    q.ParamByName(QStringLiteral("S5")) = credit;
    q.ExecSQL();
    q.Close();

    // Logged after the deletion, so a deletion that throws leaves no entry. The amount named is
    // the credit.
    Register_Operation(s, QStringLiteral("حذف"),
                       category + QStringLiteral(" رقم ") + QString::number(invoiceNo) +
                           QStringLiteral(" بقيمة ") + PlainNumber(credit),
                       room, 0);
}

void Delete_Movement_Doc(db::Connection& c, int docNo) {
    db::Query q(&c);
    Prepare(q, {QStringLiteral("Delete  FROM movement"), QStringLiteral("WHERE DocNo= :S1")});
    // DocNo is matched as text padded to seven digits: 42 becomes 0000042 and -42 becomes
    // -0000042. The sign is set apart because padding the negative number itself would not give a
    // sign followed by seven digits. Widening to 64 bits before negating keeps the smallest int
    // from overflowing; longer numbers are not cut.
    const QString text = docNo < 0
                             ? QStringLiteral("-%1").arg(-qint64(docNo), 7, 10, QLatin1Char('0'))
                             : QStringLiteral("%1").arg(docNo, 7, 10, QLatin1Char('0'));
    q.ParamByName(QStringLiteral("S1")) = text;
    q.ExecSQL();
    q.Close();
}

// ---- temporary accounts

void Insert_Master_Account(const Session& s, const QString& name, const QString& accountNo,
                           const QString& address, const QString& notes, int invoiceNo, int pf,
                           int agencyId, int accNo) {
    const int opId = s.operatorId;
    const QDate today = s.businessDate.date();
    db::Query q(&s.db());
    Prepare(
        q, {QStringLiteral("Insert into tenantd (TenantN,EnterD,ExitDate,RoomNo,BD,ETime,Address,"
                           "PF,Single,Invoce_No,AccNo,AgencyID,GuestNotes,NationID,OpID,GStatus) "),
            QStringLiteral("Values (:X1,:X2,:X3,:X4,:X5,:X6,:X7,:X8,:X9,:X10,:X11,:X12,:X13,:X14,"
                           ":X15,:X16)")});
    q.ParamByName(X1) = name;
    q.ParamByName(QStringLiteral("X2")) = today;
    q.ParamByName(QStringLiteral("X3")) = today;
    // The account number takes the place of a room number, so look-ups in tenantd by RoomNo, such
    // as the one for the rent's invoice number, can find this row.
    q.ParamByName(QStringLiteral("X4")) = accountNo;
    q.ParamByName(QStringLiteral("X5")) = today.toString(QStringLiteral("dd/MM/yyyy"));
    q.ParamByName(QStringLiteral("X6")) = Clock::TimeNow();
    q.ParamByName(QStringLiteral("X7")) = address;
    q.ParamByName(QStringLiteral("X8")) = pf;
    q.ParamByName(QStringLiteral("X9")) = 0;
    q.ParamByName(QStringLiteral("X10")) = invoiceNo;
    q.ParamByName(QStringLiteral("X11")) = accNo;
    q.ParamByName(QStringLiteral("X12")) = agencyId;
    q.ParamByName(QStringLiteral("X13")) = notes;
    q.ParamByName(QStringLiteral("X14")) = 0;
    q.ParamByName(QStringLiteral("X15")) = opId;
    q.ParamByName(QStringLiteral("X16")) = 1;
    q.ExecSQL();
    q.Close();
}

// ---- discount arithmetic

Money Percent_Of(Money a, Money b) {
    return PercentOf(a, b);
}

// Mode 0 takes value as the discount itself, mode 1 as a percentage of amount, and mode 2 ignores
// it and uses the company's stored rate. For an amount of 80 and a value of 15 the first two give
// 15 and 12; a stored rate of 10 gives 8. Other modes give no discount.
Money Discount_Amount(db::Connection& c, int agencyId, Money value, Money amount, int mode) {
    switch (mode) {
        case 0:
            return value;
        case 1:
            return Percent_Of(amount, value);
        case 2: {
            // Agency 0 gets a zero discount without a look-up.
            if (agencyId == 0) return Money();
            const Money rate =
                db::Value(c, QStringLiteral("SELECT DISCOUNT FROM agency_info WHERE ID= :K"),
                          {{QStringLiteral("K"), agencyId}})
                    .AsMoney();
            return PercentOf(amount, rate);
        }
        default:
            return Money();
    }
}
