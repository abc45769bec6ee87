/*
 * Builds two printable documents for a folio as Report objects: a left-to-right English invoice
 * with its lines summed by name, and a right-to-left Arabic invoice or statement that lists them
 * one by one. Both read their lines from a scratch table that the caller names, and their header
 * values from the folio and the invoice header, which must be filled beforehand. In each, the page
 * header is laid out first, then the columns and rows are set, and the debit and credit totals are
 * then taken from the report itself. Many positions are fixed numbers that follow from the column
 * widths, so the two have to change together.
 */
#include "cashier/FolioInvoices.h"

#include "cashier/Folio.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "printouts/Letterhead.h"

namespace {

// One of the header's two columns of labels and values: from `x`, the label
// box and the value box side by side (the label first in reading order).
struct Side {
    double x, label, value;
    // Full width of the side, which the frame of a sharing guest spans: 32 + 88 = 120 for the
    // guest's side in English.
    double width() const { return label + value; }
};
// The guest's side holds the names of the guests and of the party; the other
// numbers, dates and times. A value longer than its box wraps within it, and
// the lines below move down.
constexpr Side kGuestSideLtr{0, 32, 88}, kDatesSideLtr{123, 32, 35};
// Mirrored for right-to-left: the guest's side stands on the right, from 68 to 190, and the dates
// on the left, from 0 to 65. Both layouts end at 190 and leave a gap of 3 between the sides, so
// widening one box means taking the same from another.
constexpr Side kGuestSideRtl{68, 45, 77}, kDatesSideRtl{0, 30, 35};

// A label and its value on one line of the header, from `y`.
void Pair(Report::Band& b, const Side& side, double y, const QString& label, const QString& value,
          bool english) {
    if (english) {
        b.Text(side.x, y, side.label, 6, label).LeftToRight().Aligned(Report::Align::Left);
        b.Text(side.x + side.label, y, side.value, 6, value).Aligned(Report::Align::Left).Grow();
    } else {
        // Reading starts at the right, so the label goes beyond the value: on the dates side the
        // value fills 0 to 35 and the label 35 to 65.
        b.Text(side.x + side.value, y, side.label, 6, label);
        b.Text(side.x, y, side.value, 6, value).Grow();
    }
}

// A further guest's line, set off by a dash-dot frame. With an empty name neither label nor frame
// is drawn, yet the callers keep the row, as the dates side has a line at the same height.
void Sharing(Report::Band& b, const Side& side, double y, const QString& label, const QString& name,
             bool english) {
    if (name.isEmpty()) return;
    Pair(b, side, y, label, name, english);
    b.Frame(side.x, y, side.width(), 6).Pen(0.25, Qt::DashDotLine);
}

QString Money3(Money m) {
    return m.toString();
}

}  // namespace

// `scratch` goes into the SQL text as it stands, because a table name can't be a bound value; the
// caller must pass a name that is valid there.
Report English_Accumulated_Invoice(const Session& session, const QString& scratch, const Folio& f,
                                   const InvoiceHeader& h) {
    db::Connection& c = session.db();
    db::Query q(&c);
    // One row for each pair of names within an account: three lines of the same name with debits
    // of 20, 20 and 15 print as one line of 55. The aliases `debit` and `credit` are the names by
    // which the columns and the sums below find their values.
    db::Prepare(q, QStringLiteral("SELECT AccNo, EClasify , Clasify ,Sum(Credit) as credit,"
                                  "Sum(Debit) as debit,Sum(Credit)+Sum(Debit)  as Total FROM ") +
                       scratch +
                       QStringLiteral(" Group By AccNo, EClasify ,Clasify Order By AccNo"));
    q.Open();
    Report r;
    r.title = QStringLiteral("Invoice");
    // The page size is set before PrintableSize() is asked, since `w` places the centred title,
    // the letterhead and the footer.
    r.pageSize = QPageSize(QSizeF(210, 250), QPageSize::Millimeter, QStringLiteral("A4Small"));
    r.rightToLeft = false;
    const double w = r.PrintableSize().width();
    HotelLetterhead(r.PageHeader, w, session.printing);
    auto& b = r.PageHeader;
    b.Text(0, 20, w, 7, QStringLiteral("Invoice #  ") + h.invoiceText)
        .Bold()
        .LeftToRight()
        .Aligned(Report::Align::Center);
    // Each header line is 6 high and the step is 7, which leaves 1 between lines.
    double y = 30;
    Pair(b, kGuestSideLtr, y, QStringLiteral("Guest Name"), f.MainGuest, true);
    Pair(b, kDatesSideLtr, y, QStringLiteral("Room No"), f.GenRoomNo, true);
    y += 7;
    Pair(b, kGuestSideLtr, y, QStringLiteral("Company"), f.GenCompanyLabel, true);
    Pair(b, kDatesSideLtr, y, QStringLiteral("Nb. of Nights"), f.TotNights, true);
    y += 7;
    Sharing(b, kGuestSideLtr, y, QStringLiteral("Sharing"), f.GenGuest2, true);
    Pair(b, kDatesSideLtr, y, QStringLiteral("Arrival Date"), f.GenEnterDate, true);
    y += 7;
    Sharing(b, kGuestSideLtr, y, QStringLiteral("Sharing"), f.GenGuest3, true);
    Pair(b, kDatesSideLtr, y, QStringLiteral("Arrival Time"), f.GenEnterTime, true);
    y += 7;
    // The master account is shown unless it is the text "0", in which case the party's number
    // takes its place. The test is on text, so an empty master is printed as empty.
    Pair(b, kGuestSideLtr, y, QStringLiteral("Account No#"),
         f.GenMaster != QLatin1String("0") ? f.GenMaster : h.partyId, true);
    Pair(b, kDatesSideLtr, y, QStringLiteral("Departure Date"), f.GenExitDate, true);
    y += 7;
    Pair(b, kGuestSideLtr, y, QStringLiteral("Payment Type"), f.GenComp, true);
    Pair(b, kDatesSideLtr, y, QStringLiteral("Departure Time"), f.GenExitTime, true);

    r.AddColumn(QStringLiteral("Sn"), Report::RowNumber, 12, Report::Align::Center);
    // The description takes two columns, the second without a heading. The first is aligned right
    // and the second left, so the two names meet at 12 + 55 = 67.
    r.AddColumn(QStringLiteral("Description"), QStringLiteral("Clasify"), 55, Report::Align::Right);
    r.AddColumn(QString(), QStringLiteral("EClasify"), 55, Report::Align::Left);
    r.AddColumn(QStringLiteral("Debit"), QStringLiteral("debit"), 32, Report::Align::Left,
                QStringLiteral("0.000"));
    r.AddColumn(QStringLiteral("Credit"), QStringLiteral("credit"), 32, Report::Align::Left,
                QStringLiteral("0.000"));
    r.SetRows(q);
    // The sums name only a column, so the rows must have been set before.
    const Money debit = r.SumMoney(QStringLiteral("debit"));
    const Money credit = r.SumMoney(QStringLiteral("credit"));
    auto& s = r.Summary;
    s.Text(0, 2, 60, 6, QStringLiteral("Total")).LeftToRight().Aligned(Report::Align::Left);
    // The totals stand under their columns: debit starts at 12 + 55 + 55 = 122 and credit at 122 +
    // 32 = 154.
    s.Text(122, 2, 32, 6, Money3(debit)).Aligned(Report::Align::Left);
    s.Text(154, 2, 32, 6, Money3(credit)).Aligned(Report::Align::Left);
    s.Text(0, 9, 60, 6, QStringLiteral("Balance")).LeftToRight().Aligned(Report::Align::Left);
    // Credit less debit, so an amount still owed is negative: credit 50 and debit 80 give -30.
    s.Text(154, 9, 32, 6, Money3(credit - debit)).Aligned(Report::Align::Left);
    s.Text(0, 16, 90, 6, Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
        .LeftToRight()
        .Aligned(Report::Align::Left);
    const QStringList places = {QStringLiteral("Guest Signature"),
                                QStringLiteral("Receptionist ID#"),
                                QStringLiteral("Financial Dept")};
    // Three blocks 60 wide at 0, 63 and 126; only the middle one, the receptionist's, carries the
    // operator's ID from the folio.
    for (int i = 0; i < 3; ++i) {
        s.Text(i * 63, 26, 60, 6, places[i]).LeftToRight().Aligned(Report::Align::Center);
        if (i == 1) s.Text(i * 63, 32, 60, 6, f.GenOPID).Aligned(Report::Align::Center);
        s.Text(i * 63, 40, 60, 6, QStringLiteral("-----------------------------------"))
            .LeftToRight()
            .Aligned(Report::Align::Center);
    }
    r.PageFooter.Text(0, 0, w, 6, session.printing.footer).Aligned(Report::Align::Center).Grow();
    r.PageFooter.PageNumber(0, 6, w, 6, QStringLiteral("Page %1 of %2"))
        .LeftToRight()
        .Aligned(Report::Align::Center);
    return r;
}

Report Proforma_Arabic(const Session& session, const QString& scratch, const Folio& f,
                       const InvoiceHeader& h) {
    db::Connection& c = session.db();
    db::Query q(&c);
    // Lines are not grouped here. They run by date, then time, and `sn` settles the order of lines
    // posted at the same moment.
    db::Prepare(q, QStringLiteral("SELECT Sn, AccNo, XDate, XTime, DocNo, Clasify, EClasify, "
                                  "Credit, Debit, flg FROM ") +
                       scratch + QStringLiteral(" Order By XDate, XTime, sn "));
    q.Open();
    Report r;
    r.title = QStringLiteral("Statement");
    const double w = r.PrintableSize().width();
    HotelLetterhead(r.PageHeader, w, session.printing);
    auto& b = r.PageHeader;
    // The + binds tighter than the ?:, so the number is joined to the invoice title only; a
    // temporary account gets the statement title without a number.
    b.Text(0, 20, w, 7,
           h.temporaryAccount ? QStringLiteral("كشف حساب Statement ")
                              : QStringLiteral("فاتورة # ") + h.invoiceText)
        .Bold()
        .Aligned(Report::Align::Center);
    double y = 30;
    Pair(b, kGuestSideRtl, y, QStringLiteral("اســم النزيل / Guest Name"), f.MainGuest, false);
    Pair(b, kDatesSideRtl, y, QStringLiteral("رقم الغرفة"), f.GenRoomNo, false);
    y += 7;
    Pair(b, kGuestSideRtl, y, QStringLiteral("طريقة الدفع / Payment Type"), f.GenComp, false);
    Pair(b, kDatesSideRtl, y, QStringLiteral("مدة الاقامة"), f.TotNights, false);
    y += 7;
    Pair(b, kGuestSideRtl, y, QStringLiteral("الجهــــــــــــة / Company"), f.GenCompanyLabel,
         false);
    Pair(b, kDatesSideRtl, y, QStringLiteral("تاريخ الوصول"), f.GenEnterDate, false);
    y += 7;
    Sharing(b, kGuestSideRtl, y, QStringLiteral("Lodger2 اسم النزيل"), f.GenGuest2, false);
    Pair(b, kDatesSideRtl, y, QStringLiteral("وقت الوصول"), f.GenEnterTime, false);
    y += 7;
    Sharing(b, kGuestSideRtl, y, QStringLiteral("Lodger3 اسم النزيل"), f.GenGuest3, false);
    Pair(b, kDatesSideRtl, y, QStringLiteral("تاريخ المغادرة"), f.GenExitDate, false);
    y += 7;
    Pair(b, kGuestSideRtl, y, QStringLiteral("رقم الجهة"), h.partyId, false);
    // The departure time is the clock's at the moment of building the report, while the departure
    // date above comes from the folio.
    Pair(b, kDatesSideRtl, y, QStringLiteral("وقت المغادرة"),
         Clock::Now().toString(QStringLiteral("HH:mm")), false);
    y += 7;
    Pair(b, kGuestSideRtl, y, QStringLiteral("الجنسية"), f.GenNation, false);
    Pair(b, kDatesSideRtl, y, QStringLiteral("رقم الماستر"), h.accountBox, false);
    y += 7;
    b.Text(0, y, 90, 6, Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));

    // Columns are laid from the right edge and their widths add up to 190. The last two, 26 each,
    // therefore end up at the left: credit from 0 to 26 and debit from 26 to 52, which the totals
    // below rely on.
    r.AddColumn(QStringLiteral("ر.م Sn"), Report::RowNumber, 14, Report::Align::Center);
    r.AddColumn(QStringLiteral("التاريخ Date"), QStringLiteral("XDate"), 24, Report::Align::Center,
                QStringLiteral("dd/MM/yyyy"));
    r.AddColumn(QStringLiteral("الوقت Time"), QStringLiteral("XTime"), 21, Report::Align::Center,
                QStringLiteral("hh:mm:ss"));
    r.AddColumn(QStringLiteral("ر.المستند Doc No"), QStringLiteral("DocNo"), 30);
    r.AddColumn(QStringLiteral("البيــان Description"), QStringLiteral("Clasify"), 49);
    r.AddColumn(QStringLiteral("مدين Debit"), QStringLiteral("Debit"), 26, Report::Align::Left,
                QStringLiteral("0.000"));
    r.AddColumn(QStringLiteral("دائن Credit"), QStringLiteral("Credit"), 26, Report::Align::Left,
                QStringLiteral("0.000"));
    r.SetRows(q);
    const Money debit = r.SumMoney(QStringLiteral("Debit"));
    const Money credit = r.SumMoney(QStringLiteral("Credit"));
    auto& s = r.Summary;
    // The amounts stand under their columns, credit at the left edge.
    s.Text(0, 2, 26, 6, Money3(credit)).Aligned(Report::Align::Left);
    s.Text(26, 2, 26, 6, Money3(debit)).Aligned(Report::Align::Left);
    s.Text(120, 2, 60, 6, QStringLiteral("الاجمالي"));
    s.Text(0, 9, 26, 6, Money3(credit - debit)).Aligned(Report::Align::Left);
    s.Text(120, 9, 60, 6, QStringLiteral("الرصيد"));
    const QStringList places = {QStringLiteral("الزبون Customer"),
                                QStringLiteral("ر. موظف الاستقبال"), QStringLiteral("الحسابات")};
    for (int i = 0; i < 3; ++i) {
        // Counted back from the right edge so that the first place is the rightmost: with a `w` of
        // 190 the blocks start at 127, 64 and 1.
        const double x = w - (i + 1) * 63;
        s.Text(x, 20, 60, 6, places[i]).Aligned(Report::Align::Center);
        if (i == 1) s.Text(x, 26, 60, 6, f.GenOPID).Aligned(Report::Align::Center);
        s.Text(x, 34, 60, 6, QStringLiteral("------------------------------"))
            .Aligned(Report::Align::Center);
    }
    r.PageFooter.Text(0, 0, w, 6, session.printing.footer).Aligned(Report::Align::Center).Grow();
    r.PageFooter.PageNumber(0, 6, w, 6, QStringLiteral("%1 صفحة")).Aligned(Report::Align::Center);
    return r;
}
