// Company account movements, the shift record, deletions of the repair tool,
// temporary accounts and the folio window's discount arithmetic.
#include "core/Functions.h"
#include "core/FunctionsInternal.h"
#include "platform/Clock.h"

using fn::Prepare;

namespace {

const QString X1 = QStringLiteral("X1");

// A money text; empty counts as 0, anything else not a number is an error.
Money ToMoney(const QString& text) {
    bool ok = false;
    const Money m = Money::parse(text, &ok);
    if (!ok)
        throw db::Error(0, QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return m;
}

// a x b / 100, rounded half away from zero to the thousandth.
Money PercentOf(Money a, Money b) {
    const std::int64_t product = a.fils() * b.fils();  // millionths x 100
    const std::int64_t den = 100 * 1000;
    const std::int64_t half = den / 2;
    const std::int64_t fils = product >= 0 ? (product + half) / den : (product - half) / den;
    return Money::fromFils(fils);
}

// The plain number form of an amount: 20, 12.5, 0.125.
QString PlainNumber(Money m) {
    QString s = m.toString();
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

Money AgencySum(const QString& select, const QString& agencyId, const QString& field) {
    const int id = fn::ToInt(agencyId);
    db::Query& q = MF->MyQuery2;
    Prepare(q, {select, QStringLiteral("FROM MOVEMENT"), QStringLiteral("WHERE AGENCYID= :X1")});
    q.ParamByName(X1) = id;
    q.Open();
    const Money sum = q.FieldByName(field).AsMoney();
    q.Close();
    return sum;
}

}  // namespace

// ---- company current accounts

Money Agency_Balance(int agencyId) {
    db::Query& q = MF->MyQuery2;
    Prepare(
        q,
        {QStringLiteral("Select Sum(Credit)-Sum(Debit)  CAB From Movement Where AgencyID= :X1")});
    q.ParamByName(X1) = agencyId;
    q.Open();
    return q.FieldByName(QStringLiteral("CAB")).AsMoney();
}

Money Agency_Deposits(const QString& agencyId) {
    return AgencySum(QStringLiteral("SELECT SUM(Credit) AS DEPOSITS"), agencyId,
                     QStringLiteral("DEPOSITS"));
}

Money Agency_Draws(const QString& agencyId) {
    return AgencySum(QStringLiteral("SELECT SUM(Debit) AS DRAWS"), agencyId,
                     QStringLiteral("DRAWS"));
}

void Rebuild_Agency_Balance(int agencyId) {
    db::Query& q = MF->MyQuery2;
    Prepare(
        q, {QStringLiteral("SELECT Credit, Debit, Balance, Sn From Movement WHERE AGENCYID= :X1")});
    q.ParamByName(X1) = agencyId;
    q.Open();
    q.First();
    const int count = q.RecordCount();

    db::Query post(q.connection());
    post.SQL.Add(QStringLiteral("Update Movement Set Balance= :X1 Where Sn= :X2"));
    Money balance;
    for (int i = 0; i < count; ++i) {
        balance += q.FieldByName(QStringLiteral("Credit")).AsMoney() -
                   q.FieldByName(QStringLiteral("Debit")).AsMoney();
        post.ParamByName(X1) = balance;
        post.ParamByName(QStringLiteral("X2")) = q.FieldByName(QStringLiteral("Sn")).AsInteger();
        post.ExecSQL();
        q.Next();
    }
    q.Close();
}

// ---- shift record

void Close_Shift_Record(const QString& operatorName, const QString& notes) {
    const int shiftNo = fn::ShiftNo();
    db::Query& q = MF->MyQuery2;
    Prepare(q, {QStringLiteral("Select Sum(Credit) as Credit From NewDaily Where ShiftNo= :X1 and "
                               "(ServCode= :X2 or ServCode=:X3 or ServCode=:X4)")});
    q.ParamByName(X1) = shiftNo;
    q.ParamByName(QStringLiteral("X2")) = 52;
    q.ParamByName(QStringLiteral("X3")) = 52;
    q.ParamByName(QStringLiteral("X4")) = 77;
    q.Open();
    const Money credit = q.FieldByName(QStringLiteral("Credit")).AsMoney();

    Prepare(q,
            {QStringLiteral(
                "Select Sum(Debit) as Debit From NewDaily Where ShiftNo= :X1 and ServCode= :X2")});
    q.ParamByName(X1) = shiftNo;
    q.ParamByName(QStringLiteral("X2")) = 56;
    q.Open();
    const Money debit = q.FieldByName(QStringLiteral("Debit")).AsMoney();

    Prepare(q,
            {QStringLiteral("Insert Into Shifts (XDATE,XTIME,OPERATOR,ROOM_SERVICES,GEN_SERVICES,"
                            "CASH_MONEY,TOTAL_DEBIT,RETURNSS,Notes) "),
             QStringLiteral(" values(:X1,:X2,:X3,:X4,:X5,:X6,:X7,:X8,:X9)")});
    q.ParamByName(X1) = MF->ToDaySystemDate.date();
    q.ParamByName(QStringLiteral("X2")) = Clock::TimeNow();
    q.ParamByName(QStringLiteral("X3")) = operatorName;
    q.ParamByName(QStringLiteral("X4")) = 0;
    q.ParamByName(QStringLiteral("X5")) = 0;
    q.ParamByName(QStringLiteral("X6")) = credit - debit;
    q.ParamByName(QStringLiteral("X7")) = 0;
    q.ParamByName(QStringLiteral("X8")) = debit;
    q.ParamByName(QStringLiteral("X9")) = notes;
    q.ExecSQL();
    q.Close();
}

// ---- deletions of the repair tool

void Delete_Service_Line(int pf, int invoiceNo, const QString& category, const QDate& date,
                         Money amount) {
    db::Query& q = MF->MyQuery2;
    Prepare(q, {QStringLiteral("Delete  FROM InvDetails"),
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

void Delete_Refund(int pf, int invoiceNo, int refundNo, const QDate& date, Money amount,
                   const QString& room) {
    db::Query& q = MF->MyQuery2;
    Prepare(q, {QStringLiteral("Delete  FROM Paidout"),
                QStringLiteral("WHERE XDate= :D1 and PF= :S1 and XMoney= :S4 and ReturnNo= :X1")});
    q.ParamByName(QStringLiteral("D1")) = date;
    q.ParamByName(QStringLiteral("S1")) = pf;
    q.ParamByName(QStringLiteral("S4")) = amount;
    q.ParamByName(X1) = refundNo;
    q.ExecSQL();

    // The refund's folio line (code 56, a debit) is cancelled, not deleted.
    Prepare(q, {QStringLiteral("Update NewDaily Set Checkedout= :X5"),
                QStringLiteral("WHERE XDate= :D1 and ServCode= :S2 and PF= :S1 and Invoce_No= :S3 "
                               "And DocNo= :X2 and Debit= :S4")});
    q.ParamByName(QStringLiteral("X5")) = 2;
    q.ParamByName(QStringLiteral("D1")) = date;
    q.ParamByName(QStringLiteral("S2")) = 56;
    q.ParamByName(QStringLiteral("S1")) = pf;
    q.ParamByName(QStringLiteral("S3")) = invoiceNo;
    q.ParamByName(QStringLiteral("X2")) = refundNo;
    q.ParamByName(QStringLiteral("S4")) = amount;
    q.ExecSQL();
    q.Close();

    Register_Operation(QStringLiteral("حذف"), QStringLiteral("ترجيع  بقيمة ") + PlainNumber(amount),
                       room, QStringLiteral("0"));
}

void Delete_Money_Transfer(int pf, const QString& category, const QString& room, int invoiceNo,
                           Money debit, Money credit) {
    db::Query& q = MF->MyQuery2;
    Prepare(q, {QStringLiteral("Delete  FROM MoneyTrans"),
                QStringLiteral("WHERE PF= :S1 and Catagory= :S2 and Invoce_No= :S3 And Debit= :S4 "
                               "And Credit= :S5 ")});
    q.ParamByName(QStringLiteral("S1")) = pf;
    q.ParamByName(QStringLiteral("S2")) = category;
    q.ParamByName(QStringLiteral("S3")) = invoiceNo;
    q.ParamByName(QStringLiteral("S4")) = debit;
    q.ParamByName(QStringLiteral("S5")) = credit;
    q.ExecSQL();
    q.Close();

    Register_Operation(QStringLiteral("حذف"),
                       category + QStringLiteral(" رقم ") + QString::number(invoiceNo) +
                           QStringLiteral(" بقيمة ") + PlainNumber(credit),
                       room, QStringLiteral("0"));
}

void Delete_Movement_Doc(int docNo) {
    db::Query& q = MF->MyQuery2;
    Prepare(q, {QStringLiteral("Delete  FROM Movement"), QStringLiteral("WHERE DocNo= :S1")});
    const QString text = docNo < 0
                             ? QStringLiteral("-%1").arg(-qint64(docNo), 7, 10, QLatin1Char('0'))
                             : QStringLiteral("%1").arg(docNo, 7, 10, QLatin1Char('0'));
    q.ParamByName(QStringLiteral("S1")) = text;
    q.ExecSQL();
    q.Close();
}

// ---- temporary accounts

void Insert_Master_Account(const QString& name, const QString& accountNo, const QString& address,
                           const QString& notes, int invoiceNo, int pf, int agencyId, int accNo) {
    const int opId = fn::ToInt(MF->SB1->Panel(12));
    const QDate today = MF->ToDaySystemDate.date();
    db::Query& q = MF->MyQuery2;
    Prepare(
        q, {QStringLiteral("Insert into TenantD (TenantN,EnterD,ExitDate,RoomNo,BD,ETime,Address,"
                           "PF,Single,Invoce_No,AccNo,AgencyID,GuestNotes,NationID,OpID,GStatus) "),
            QStringLiteral("Values (:X1,:X2,:X3,:X4,:X5,:X6,:X7,:X8,:X9,:X10,:X11,:X12,:X13,:X14,"
                           ":X15,:X16)")});
    q.ParamByName(X1) = name;
    q.ParamByName(QStringLiteral("X2")) = today;
    q.ParamByName(QStringLiteral("X3")) = today;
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

Money Percent_Of(const QString& a, const QString& b) {
    return PercentOf(ToMoney(a), ToMoney(b));
}

Money Discount_Amount(int agencyId, const QString& value, const QString& amount, int mode) {
    switch (mode) {
        case 0:
            return ToMoney(value);
        case 1:
            return Percent_Of(amount, value);
        case 2: {
            if (agencyId == 0) return Money();
            const Money total = ToMoney(amount);
            db::Query& q = MF->MyQuery2;
            Prepare(q, {QStringLiteral("SELECT DISCOUNT FROM AGENCY_Info WHERE ID= :K")});
            q.ParamByName(QStringLiteral("K")) = agencyId;
            q.Open();
            const Money rate = q.FieldByName(QStringLiteral("DISCOUNT")).AsMoney();
            q.Close();
            return PercentOf(total, rate);
        }
        default:
            return Money();
    }
}
