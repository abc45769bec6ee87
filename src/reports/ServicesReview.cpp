/*
 * Builds the SQL for the service lists, their totals, the shift cash and the rent analysis,
 * keeping values out of the text as named parameters. Each builder adds its own lines and binds
 * its state codes, then shared helpers bind the period, room range or shift, so the parameter
 * names in the text must match those the helpers use. Nothing touches the database until a caller
 * applies a statement to a query, as Sum() does for the totals. CheckedOut 2 marks a cancelled
 * line, which the totals leave out.
 */
#include "reports/ServicesReview.h"

namespace ServicesReview {

namespace {

// Service 1, the code RentAnalysis() also uses for rent, is listed by room; other services go by
// document first, then room.
QString orderFor(int service) {
    return service == 1 ? QStringLiteral("Order By Room") : QStringLiteral("Order By DocNo, Room");
}

// X1, D1 and D2 belong to this helper, so a statement that calls it must contain all three and
// keep its own values under other names. Both dates are inclusive in the statements that use them.
void bindPeriod(ReportStatement& s, const Filters& f) {
    s.Bind(QStringLiteral("X1"), f.service)
        .Bind(QStringLiteral("D1"), f.from)
        .Bind(QStringLiteral("D2"), f.to);
}

const QString kRoomLine = QStringLiteral("and  Room>= :FromRoomNo and Room<= :ToRoomNo ");

// Tests the same RoomLine() condition that adds kRoomLine to the text. The two must stay together,
// or the statement would have placeholders without values or values without placeholders. The
// bounds are inclusive: 101 to 120 includes both rooms.
void bindRooms(ReportStatement& s, const Filters& f) {
    if (!f.RoomLine()) return;
    s.Bind(QStringLiteral("FromRoomNo"), f.roomFrom.trimmed().toInt())
        .Bind(QStringLiteral("ToRoomNo"), f.roomTo.trimmed().toInt());
}

// With times, a period from the 1st at 22:00 to the 2nd at 06:00 takes a line of the 1st at 23:30
// and one of the 2nd at 05:00, but not one of the 2nd at 07:00. Testing XTime apart from the date
// would ask for a time both after 22:00 and before 06:00 and find nothing. The codes must arrive
// in parentheses, because "and" binds tighter than "or".
QString shiftWhere(const ShiftPeriod& p, const QString& codes) {
    // date and time together: a shift over midnight counts its night
    if (p.byTime)
        return QStringLiteral("Where ") + codes +
               QStringLiteral(
                   " and (XDate> :D1 or (XDate= :D1 and XTime>= :T1)) and (XDate< :D2 "
                   "or (XDate= :D2 and XTime<= :T2)) and CheckedOut<> :X2");
    return QStringLiteral("Where ") + codes +
           QStringLiteral(" and XDate>= :D1 and XDate<= :D2 and CheckedOut<> :X2");
}

void bindShift(ReportStatement& s, const ShiftPeriod& p) {
    s.Bind(QStringLiteral("D1"), p.from)
        .Bind(QStringLiteral("D2"), p.to)
        .Bind(QStringLiteral("X2"), 2);
    // T1 and T2 occur in the text only when byTime is set, so they are bound under the same
    // condition.
    if (p.byTime) s.Bind(QStringLiteral("T1"), p.fromTime).Bind(QStringLiteral("T2"), p.toTime);
}

// The codes skip the name X2, which bindShift() uses for the cancelled state.
const QString kReceiptCodes = QStringLiteral("(ServCode= :X1 or ServCode= :X7 or ServCode= :X8 )");

}  // namespace

// Counts lines that are neither cancelled (2) nor in state 1, the state DepartedTotal() asks for
// in the other table.
ReportStatement OpenTotal(const Filters& f) {
    ReportStatement s;
    s.Add(QStringLiteral("Select Sum(Credit+Debit) as Total  From newdaily"))
        .Add(QStringLiteral("Where ServCode= :X1 and XDate>= :D1 and XDate<= :D2 and "
                            "CheckedOut<> :X2  and CheckedOut<> :X3"))
        .Bind(QStringLiteral("X2"), 2)
        .Bind(QStringLiteral("X3"), 1);
    bindPeriod(s, f);
    return s;
}

// X2 carries 1 here and is compared for equality, unlike the other totals, where it carries 2 and
// excludes.
ReportStatement DepartedTotal(const Filters& f) {
    ReportStatement s;
    s.Add(QStringLiteral("Select Sum(Credit+Debit) as Total  From transnewdaily"))
        .Add(QStringLiteral(
            "Where ServCode= :X1 and XDate>= :D1 and XDate<= :D2 and CheckedOut= :X2"))
        .Bind(QStringLiteral("X2"), 1);
    bindPeriod(s, f);
    return s;
}

// Both halves share one select text, which keeps their columns matching as a union requires.
// "Union all" keeps two identical lines as two rows, where a plain union would merge them and lose
// an amount. The order line comes last and sorts the combined result.
ReportStatement DepartedList(const Filters& f) {
    ReportStatement s;
    const QString select = QStringLiteral(
        "Select (Credit+Debit) as Total, XDate, XTime, OpID, ServCode, Invoce_No, :Cat as "
        "Catagory, DocNo, Room From ");
    s.Add(select + QStringLiteral("newdaily"))
        .Add(QStringLiteral("Where ServCode= :X1 and XDate>= :D1 and XDate<= :D2 and "
                            "CheckedOut<> :X2 and CheckedOut<> :X3"))
        .Add(QStringLiteral("Union all"))
        .Add(select + QStringLiteral("transnewdaily"))
        .Add(QStringLiteral(
            "Where ServCode= :X1 and XDate>= :D1 and XDate<= :D2 and CheckedOut<> :X2"))
        .Order(orderFor(f.service))
        .Bind(QStringLiteral("Cat"), f.serviceName)
        .Bind(QStringLiteral("X2"), 2)
        .Bind(QStringLiteral("X3"), 1);
    bindPeriod(s, f);
    return s;
}

// Leaves out cancelled lines, whereas RoomList() shows them with a remark. A list of 100 and a
// cancelled 40 thus has a total of 100, not 140.
ReportStatement RoomTotal(const Filters& f) {
    ReportStatement s;
    s.Add(QStringLiteral("Select Sum(Credit+Debit) as Total  From newdaily"))
        .Add(QStringLiteral(
            "Where ServCode= :X1 and XDate>= :D1 and XDate<= :D2 and CheckedOut<> :X2 "))
        .AddIf(f.RoomLine(), kRoomLine)
        .Bind(QStringLiteral("X2"), 2);
    bindPeriod(s, f);
    bindRooms(s, f);
    return s;
}

// The first matching case wins, so a rent line with DocNo 1 is marked as special price even if it
// is cancelled. The left join keeps lines that have no agency. Columns stand without a table
// prefix, so agency_info must not gain one with the same name as a newdaily column used here.
ReportStatement RoomList(const Filters& f) {
    ReportStatement s;
    s.Add(QStringLiteral("Select (Credit+Debit) as Total, XDate, XTime, OpID, CheckedOut, "
                         "ServCode, Invoce_No, :Cat as Catagory, DocNo, Room, Agency,"))
        .Add(QStringLiteral(" case when DocNo=1 and :Rent=1 then :Special when CheckedOut=2 "
                            "then :Cancelled else '' end as Remarks"))
        .Add(QStringLiteral("From newdaily a"))
        .Add(QStringLiteral("left join agency_info b on a.AgencyID=b.id"))
        .Add(QStringLiteral("Where ServCode= :X1 and XDate>= :D1 and XDate<= :D2 "))
        .AddIf(f.RoomLine(), kRoomLine)
        .Order(orderFor(f.service))
        .Bind(QStringLiteral("Cat"), f.serviceName)
        .Bind(QStringLiteral("Rent"), f.serviceName == kRent ? 1 : 0)
        .Bind(QStringLiteral("Special"), kSpecialPrice)
        .Bind(QStringLiteral("Cancelled"), kCancelled);
    bindPeriod(s, f);
    bindRooms(s, f);
    return s;
}

// The category is only a label repeated on each row. Since no state is filtered, CheckedOut is
// selected too, and the printout shows it.
ReportStatement AllServices(const QString& category, const QDate& from, const QDate& to) {
    ReportStatement s;
    s.Add(QStringLiteral("Select XDate, OpID, ServCode, CheckedOut, Invoce_No, :Cat as Catagory, "
                         "DocNo, Room,  (Credit+Debit) as Total From newdaily"))
        .Add(QStringLiteral("Where XDate>= :D1 and XDate<= :D2"))
        .Order(QStringLiteral("Order By Room, DocNo"))
        .Bind(QStringLiteral("Cat"), category)
        .Bind(QStringLiteral("D1"), from)
        .Bind(QStringLiteral("D2"), to);
    return s;
}

ReportStatement ShiftReceipts(const ShiftPeriod& p) {
    ReportStatement s;
    s.Add(QStringLiteral("Select Sum(Credit+Debit) as Total From newdaily"))
        .Add(shiftWhere(p, kReceiptCodes))
        .Bind(QStringLiteral("X1"), 52)
        .Bind(QStringLiteral("X7"), 51)
        .Bind(QStringLiteral("X8"), 77);
    bindShift(s, p);
    return s;
}

// Returns the refunds as their own sum; the caller does the subtraction.
ReportStatement ShiftRefunds(const ShiftPeriod& p) {
    ReportStatement s;
    s.Add(QStringLiteral("Select Sum(Credit+Debit) as Total From newdaily"))
        .Add(shiftWhere(p, QStringLiteral("(ServCode= :X1 )")))
        .Bind(QStringLiteral("X1"), 56);
    bindShift(s, p);
    return s;
}

// Uses the same codes and period as ShiftReceipts(), so its rows are the lines behind that sum; a
// change to one condition or code belongs in both. Refund lines do not appear.
ReportStatement ShiftListing(const ShiftPeriod& p, const QString& category, bool withAgency) {
    ReportStatement s;
    if (withAgency)
        s.Add(QStringLiteral("Select (Credit+Debit) as Total, XDate,  XTime, OpID, Invoce_No, :Cat "
                             "as Catagory, DocNo, Room, Agency From newdaily a"))
            .Add(QStringLiteral("left join agency_info b on a.AgencyID=b.id"));
    else
        s.Add(
            QStringLiteral("Select (Credit+Debit) as Total, XDate,  XTime, OpID, Invoce_No, :Cat "
                           "as Catagory, DocNo, Room From newdaily"));
    s.Add(shiftWhere(p, kReceiptCodes))
        .Bind(QStringLiteral("Cat"), category)
        .Bind(QStringLiteral("X1"), 52)
        .Bind(QStringLiteral("X7"), 51)
        .Bind(QStringLiteral("X8"), 77);
    bindShift(s, p);
    return s;
}

// The statement must name its result column Total. An aggregate without grouping returns one row
// even when no line matches, so there is a row to read.
Money Sum(db::Connection& c, const ReportStatement& s) {
    db::Query q(&c);
    s.ApplyTo(q);
    q.Open();
    return q.FieldByName(QStringLiteral("Total")).AsMoney();
}

// An empty result means the period is accepted. With a business date of the 10th, the 7th still
// passes and the 6th is refused.
QString CheckRentPeriod(const QDate& from, const QDate& businessDate) {
    if (from < businessDate.addDays(-3))
        return QStringLiteral("لا يمكن طلب تحليل الايجار لفترة اكثر من ثلاث أيام سابقة");
    return {};
}

// Lines are matched to rooms in the where clause and rooms to types in the join, so a line whose
// room is not in price drops out. The amount is Debit alone, not Credit+Debit as in the service
// totals, and the count takes only lines whose Debit is not null.
ReportStatement RentAnalysis(const QDate& from, const QDate& to) {
    ReportStatement s;
    s.Add(QStringLiteral("select Rname, b.Rtype ,count(a.Debit) as Rcount, Sum(a.debit) as RTotal"))
        .Add(QStringLiteral("From newdaily a,price b inner join rtypes c on b.RType = c.RType"))
        .Add(QStringLiteral("where a.ServCode= :X1 and a.XDate>= :D1 and a.XDate<= :D2 and "
                            "a.CheckedOut<> :X2 and  a.Room = b.ROOM group by b.Rtype, Rname"))
        .Order(QStringLiteral("order by b.Rtype, Rname"))
        .Bind(QStringLiteral("X1"), 1)
        .Bind(QStringLiteral("D1"), from)
        .Bind(QStringLiteral("D2"), to)
        .Bind(QStringLiteral("X2"), 2);
    return s;
}

}  // namespace ServicesReview
