/*
 * Lays out three A4 reports by hand-set coordinates: two reprints of an invoice, one Arabic and
 * one English, and a list of departed invoices. Both reprints run the same way: letterhead and
 * title, header rows drawn at a running y, the table's columns and rows, then totals, signatures
 * and page footer. The totals are summed from the report's own rows, so the rows must be set
 * first. The summary's positions repeat the column widths as plain numbers, so a change to a
 * column has to be carried into the summary too.
 */
#include "printouts/InvoiceReprints.h"

#include "platform/Clock.h"
#include "platform/Database.h"
#include "printouts/Letterhead.h"

namespace {

using Align = Report::Align;

// One of the header's two columns: the value box from `x`, then the English
// and the Arabic captions at its right. The guest's side holds the names of
// the guests and of the party; the other numbers, dates and times. A value
// longer than its box wraps within it, and the rows below move down.
struct Side {
    // `x` is the left edge and `value` the width of the value box; the two captions add a fixed
    // 53, so a side is value + 53 wide.
    double x, value;
    static constexpr double english = 26, arabic = 27;
    double width() const { return value + english + arabic; }
};
// The two sides must not overlap: the dates run from 0 to 30 + 53 = 83, the guest's side from 84
// to 84 + 53 + 53 = 190.
constexpr Side kDatesSide{0, 30};
constexpr Side kGuestSide{84, 53};

// An Arabic caption, its English caption and the value, on one line.
void Caption(Report::Band& b, const Side& side, double y, const QString& arabic,
             const QString& english, const QString& value) {
    // The three boxes touch: on the dates' side the value takes 0 to 30, the English caption 30 to
    // 56 and the Arabic one 56 to 83. Only the value may grow, as the captions are fixed short
    // texts.
    b.Text(side.x + side.value + Side::english, y, Side::arabic, 6, arabic);
    b.Text(side.x + side.value, y, Side::english, 6, english)
        .Size(8)
        .LeftToRight()
        .Aligned(Align::Center);
    b.Text(side.x, y, side.value, 6, value).Grow();
}

// An English caption and its value.
void Label(Report::Band& b, double x, double y, const QString& caption, const QString& value) {
    // Caption and value together are 93 wide, which must stay under half the page, because
    // English_Reprint sets a second label at the half.
    b.Text(x, y, 35, 6, caption).LeftToRight().Aligned(Align::Left);
    b.Text(x + 35, y, 58, 6, value).Aligned(Align::Left).Grow();
}

// Three signature places, 63 apart with boxes 60 wide, so `places` must hold at least three texts.
// English starts at the left edge (0, 63, 126); Arabic counts back from the right, so with w = 190
// the first place is at 127, then 64 and 1.
void Signatures(Report::Band& s, double w, double y, const QStringList& places,
                const QString& operatorId, bool english) {
    for (int i = 0; i < 3; ++i) {
        const double x = english ? i * 63 : w - (i + 1) * 63;
        auto& t = s.Text(x, y, 60, 6, places[i]).Aligned(Align::Center);
        if (english) t.LeftToRight();
        // The operator's number belongs to the middle place, so both reprints must name the
        // receptionist second.
        if (i == 1) s.Text(x, y + 6, 60, 6, operatorId).Aligned(Align::Center);
        s.Line(x + 5, y + 18, x + 55, y + 18);
    }
}

}  // namespace

// `lines` gives the table and both totals, `h` the header's texts, already formatted, and `o` only
// changes wording and the second summary row. The report stays right to left, so the first column
// added stands at the right edge and the last at the left.
Report Arabic_Reprint(const PrintingTexts& printing, const ReprintHeader& h, const db::Query& lines,
                      const ArabicReprintOptions& o) {
    Report r;
    r.title = QStringLiteral("فاتورة رقم ") + h.GenInvNo;
    const double w = r.PrintableSize().width();
    const double half = w / 2;
    HotelLetterhead(r.PageHeader, w, printing);
    auto& b = r.PageHeader;
    // A statement title breaks into two lines, the number on the second; the box is 12 high for
    // that and grows if more is needed.
    const QString title = o.statementTitle ? QStringLiteral("كشف حساب Statement ") +
                                                 QStringLiteral("\r\n") + h.GenInvNo
                                           : QStringLiteral("فاتورة رقم ") + h.GenInvNo;
    b.Text(half - 45, 19, 90, 12, title).Bold().Size(12).Grow().Aligned(Align::Center);
    // Without copy marks the two boxes are still placed but hold no text, so the rest of the
    // header does not depend on the option.
    b.Text(w - 60, 24, 60, 6, o.copyMarks ? QStringLiteral("نسخـــــة من الفاتورة") : QString());
    b.Text(0, 24, 60, 6, o.copyMarks ? QStringLiteral("Copy of invoice") : QString())
        .LeftToRight()
        .Aligned(Align::Left);
    // `y` is the top of the current row. Both sides are drawn at the same `y` before it advances
    // by 7, which leaves 1 between boxes 6 high; the seven rows start at 33 and end with the one
    // at 75.
    double y = 33;
    Caption(b, kGuestSide, y, QStringLiteral("اسـم النزيـل"), QStringLiteral("Guest Name"),
            h.MainGuest);
    Caption(b, kDatesSide, y, QStringLiteral("رقم الغرفة"), QStringLiteral("Room No"), h.GenRoomNo);
    y += 7;
    Caption(b, kGuestSide, y, QStringLiteral("الجهــــــــــــة"), QStringLiteral("Payment Type"),
            h.GenAgency);
    Caption(b, kDatesSide, y, QStringLiteral("مدة الاقامة"), QStringLiteral("Nights"), h.TotNights);
    y += 7;
    Caption(b, kGuestSide, y, QStringLiteral("طريقة الدفع"), QStringLiteral("Company"),
            h.GenCompLabel);
    Caption(b, kDatesSide, y, QStringLiteral("تاريخ الوصول"), QStringLiteral("Arrival Date"),
            h.GenEnterDate);
    y += 7;
    // Captures `y` by reference, so it draws at the row current when it is called and leaves
    // advancing to the caller. With no name the captions and frame drop out but the row stays,
    // since the dates' side still prints an arrival time or departure date on it.
    const auto sharer = [&](const QString& name, const QString& lodger) {
        const bool on = !name.isEmpty();
        Caption(b, kGuestSide, y, on ? QStringLiteral("اسم النزيل") : QString(),
                on ? lodger : QString(), name);
        if (on) b.Frame(kGuestSide.x, y, kGuestSide.width(), 6).Pen(0.25, Qt::DashDotLine);
    };
    sharer(h.Guest2, QStringLiteral("Lodger 2"));
    Caption(b, kDatesSide, y, QStringLiteral("وقت الوصول"), QStringLiteral("Arrival Time"),
            h.GenEnterTime);
    y += 7;
    sharer(h.Guest3, QStringLiteral("Lodger 3"));
    Caption(b, kDatesSide, y, QStringLiteral("تاريخ المغادرة"), QStringLiteral("Departure Date"),
            h.GenExitDate);
    y += 7;
    Caption(b, kGuestSide, y, QStringLiteral("رقم الجهة"), QStringLiteral("Party No"),
            h.GenAgencyID);
    Caption(b, kDatesSide, y, QStringLiteral("وقت المغادرة"), QStringLiteral("Departure Time"),
            h.GenExitTime);
    y += 7;
    Caption(b, kGuestSide, y, QStringLiteral("الجنسية"), QStringLiteral("Nationality"), o.nation);
    Caption(b, kDatesSide, y, QStringLiteral("رقم الماستر"), QStringLiteral("Master No"),
            h.GenMasterNo);

    // The widths 14 + 24 + 21 + 30 + 45 + 28 + 28 add up to 190, the same right edge as the
    // guest's side of the header.
    r.AddColumn(QStringLiteral("ر.م Sn"), Report::RowNumber, 14, Align::Center);
    r.AddColumn(QStringLiteral("التاريخ Date"), QStringLiteral("XDate"), 24, Align::Center,
                QStringLiteral("dd/MM/yyyy"));
    r.AddColumn(QStringLiteral("الوقت Time"), QStringLiteral("XTime"), 21, Align::Center,
                QStringLiteral("hh:mm"));
    r.AddColumn(QStringLiteral("ر.المستند Doc No"), QStringLiteral("DocNo"), 30);
    r.AddColumn(QStringLiteral("البيــان Description"), QStringLiteral("AccName"), 45);
    r.AddColumn(QStringLiteral("مدين Debit"), QStringLiteral("Debit"), 28, Align::Left,
                QStringLiteral("0.000"));
    r.AddColumn(QStringLiteral("دائن Credit"), QStringLiteral("Credit"), 28, Align::Left,
                QStringLiteral("0.000"));
    r.SetRows(lines);
    // SumMoney is given only a field name and works on the rows held by the report, so it has to
    // follow SetRows.
    const Money debit = r.SumMoney(QStringLiteral("Debit"));
    const Money credit = r.SumMoney(QStringLiteral("Credit"));
    // The amounts stand under their columns: debit left of the description,
    // credit at the left edge.
    auto& s = r.Summary;
    // Counted from the left edge, credit is the last column (0 to 28) and debit the one before it
    // (28 to 56). These numbers copy the two 28 widths above and must change with them.
    const double creditX = 0, debitX = 28, amount = 28;
    s.Text(debitX, 2, amount, 6, debit.toString()).Aligned(Align::Left);
    s.Text(creditX, 2, amount, 6, credit.toString()).Aligned(Align::Left);
    // The totals above print in every case; the case adds the second row and the captions. With
    // debit 100 and credit 80, Designed shows 80 under debit and -20 under credit, PartyAccount
    // shows 80 under credit, and Balance shows only -20 there. The balance is credit minus debit,
    // so it is negative while the charges exceed the payments.
    switch (o.summary) {
        case ReprintSummary::Designed:
            s.Text(60, 2, 40, 6, QStringLiteral("الاجمالي"));
            s.Text(60, 9, 40, 6, QStringLiteral("الآجل"));
            s.Text(debitX, 9, amount, 6, credit.toString()).Aligned(Align::Left);
            s.Text(creditX, 9, amount, 6, (credit - debit).toString()).Aligned(Align::Left);
            break;
        case ReprintSummary::PartyAccount:
            s.Text(60, 2, 40, 6, QStringLiteral("الاجمالي"));
            // The frame is 100 wide to enclose both the amounts, which end at 56, and the caption
            // from 60 to 100.
            s.Frame(0, 2, 100, 6);
            s.Text(60, 9, 40, 6, QStringLiteral("حسابات جارية"));
            s.Text(creditX, 9, amount, 6, credit.toString()).Aligned(Align::Left);
            s.Frame(0, 9, 100, 6);
            break;
        case ReprintSummary::Balance:
            s.Text(creditX, 9, amount, 6, (credit - debit).toString()).Aligned(Align::Left);
            break;
    }
    // Starts at 20, clear of the second summary row, which ends at 15.
    Signatures(
        s, w, 20,
        {QStringLiteral("الزبون"), QStringLiteral("ر. موظف الاستقبال"), QStringLiteral("الحسابات")},
        h.GenOPID, false);
    r.PageFooter.PageNumber(w - 40, 0, 40, 6, QStringLiteral("صفحة %1"));
    r.PageFooter.Text(0, 6, w, 6, printing.footer).Aligned(Align::Center).Grow();
    return r;
}

// The left-to-right counterpart of Arabic_Reprint, with one row per service code in place of the
// folio lines. The nationality comes as a ready name, and the balance is always printed.
Report English_Reprint(const PrintingTexts& printing, const ReprintHeader& h,
                       const db::Query& totals, const QString& nation) {
    Report r;
    r.title = QStringLiteral("Invoice #  ") + h.GenInvNo;
    // With this off the columns run from the left edge in the order they are added, which the
    // summary's positions below rely on.
    r.rightToLeft = false;
    const double w = r.PrintableSize().width();
    const double half = w / 2;
    HotelLetterhead(r.PageHeader, w, printing);
    auto& b = r.PageHeader;
    b.Text(half - 45, 20, 90, 7, QStringLiteral("Invoice #  ") + h.GenInvNo)
        .Bold()
        .Size(12)
        .LeftToRight()
        .Aligned(Align::Center);
    double y = 30;
    // Draws a left and a right pair and advances `y` itself, unlike the Arabic reprint, where the
    // caller does so; a call therefore always finishes its row.
    const auto row = [&](const QString& lc, const QString& lv, const QString& rc,
                         const QString& rv) {
        Label(b, 0, y, lc, lv);
        Label(b, half, y, rc, rv);
        y += 7;
    };
    row(QStringLiteral("Guest Name"), h.MainGuest, QStringLiteral("Room No"), h.GenRoomNo);
    row(QStringLiteral("Payment Type"), h.GenAgencyID + QStringLiteral(" - ") + h.GenAgency,
        QStringLiteral("Nb. of Nights"), h.TotNights);
    row(QStringLiteral("Company"), h.GenCompLabel, QStringLiteral("Arrival Date"), h.GenEnterDate);
    // Fills the left half with a sharing guest, or leaves it blank, while the right half prints
    // its own pair either way. It advances `y` too, so the rows below keep their places with or
    // without sharers.
    const auto sharer = [&](const QString& name, const QString& rc, const QString& rv) {
        const bool on = !name.isEmpty();
        Label(b, 0, y, on ? QStringLiteral("Sharing") : QString(), name);
        // Ends 2 short of the half, so the frame does not touch the right-hand pair.
        if (on) b.Frame(0, y, half - 2, 6).Pen(0.25, Qt::DashDotLine);
        Label(b, half, y, rc, rv);
        y += 7;
    };
    sharer(h.Guest2, QStringLiteral("Arrival Time"), h.GenEnterTime);
    sharer(h.Guest3, QStringLiteral("Departure Date"), h.GenExitDate);
    row(QStringLiteral("Master No"), h.GenMasterNo, QStringLiteral("Departure Time"),
        h.GenExitTime);
    row(QStringLiteral("Nationality"), nation, QStringLiteral("Receptionist ID#"), h.GenOPID);

    r.AddColumn(QStringLiteral("Sn"), Report::RowNumber, 12, Align::Center);
    r.AddColumn(QStringLiteral("Description"), QStringLiteral("EClasify"), 55, Align::Left);
    // Has no caption of its own; it carries the second wording of the service beside the
    // description.
    r.AddColumn(QString(), QStringLiteral("Clasify"), 55, Align::Right);
    r.AddColumn(QStringLiteral("Debit"), QStringLiteral("debit"), 32, Align::Right,
                QStringLiteral("0.000"));
    r.AddColumn(QStringLiteral("Credit"), QStringLiteral("credit"), 32, Align::Right,
                QStringLiteral("0.000"));
    r.SetRows(totals);
    const Money debit = r.SumMoney(QStringLiteral("debit"));
    const Money credit = r.SumMoney(QStringLiteral("credit"));
    auto& s = r.Summary;
    // The positions follow from the column widths: 12 + 55 = 67 starts the second wording, 67 + 55
    // = 122 the debit and 122 + 32 = 154 the credit. The captions stand in the column before the
    // debit.
    s.Text(67, 2, 55, 6, QStringLiteral("Total")).LeftToRight().Aligned(Align::Left);
    s.Text(122, 2, 32, 6, debit.toString());
    s.Text(154, 2, 32, 6, credit.toString());
    s.Text(67, 9, 55, 6, QStringLiteral("Balance")).LeftToRight().Aligned(Align::Left);
    // Credit minus debit, as in the Arabic reprint: debit 250 and credit 200 print -50.
    s.Text(154, 9, 32, 6, (credit - debit).toString());
    Signatures(s, w, 20,
               {QStringLiteral("Guest Signature"), QStringLiteral("Receptionist ID#"),
                QStringLiteral("Financial Dept")},
               h.GenOPID, true);
    r.PageFooter.PageNumber(0, 0, 40, 6, QStringLiteral("page %1"))
        .LeftToRight()
        .Aligned(Align::Left);
    r.PageFooter.Text(0, 6, w, 6, printing.footer).Aligned(Align::Center).Grow();
    return r;
}

// Prints the rows as the query gives them: `from` and `to` only word the heading and filter
// nothing, so the query must already be limited to the same period. It uses the hotel's name alone
// instead of the letterhead and has no totals.
Report Departed_Invoices_List(const PrintingTexts& printing, const db::Query& list,
                              const QDate& from, const QDate& to) {
    Report r;
    r.title = QStringLiteral("كشف الفواتير المغادرة خلال الفترة");
    const double w = r.PrintableSize().width();
    auto& b = r.PageHeader;
    b.Text(0, 0, w, 8, printing.hotelName).Bold().Size(14).Aligned(Align::Center);
    b.Text(0, 9, w, 7, QStringLiteral("كشف الفواتير المغادرة خلال الفترة"))
        .Bold()
        .Aligned(Align::Center);
    // Reads as "من 2024/03/01 الى 2024/03/31" for March 2024.
    const QString period = QStringLiteral("من") + QLatin1Char(' ') +
                           from.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ') +
                           QStringLiteral("الى") + QLatin1Char(' ') +
                           to.toString(QStringLiteral("yyyy/MM/dd"));
    b.Text(0, 17, w, 6, period).Aligned(Align::Center);
    // The clock is read once, so the date and the time printed belong to the same moment even
    // around midnight.
    const QDateTime now = Clock::Now();
    b.Text(w - 50, 24, 50, 6,
           QStringLiteral("التاريخ ") + now.date().toString(QStringLiteral("dd/MM/yyyy")));
    b.Text(0, 24, 50, 6, QStringLiteral("الوقت ") + now.time().toString(QStringLiteral("HH:mm")))
        .Aligned(Align::Left);
    // The nine widths add up to 190, so a wider column has to take its room from another.
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("roomno"), 15);
    r.AddColumn(QStringLiteral("رقم النزيل"), QStringLiteral("pf"), 17);
    r.AddColumn(QStringLiteral("الاســــــــــــم"), QStringLiteral("TenantN"), 38);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 21, Align::Center,
                QStringLiteral("dd/MM/yyyy"));
    r.AddColumn(QStringLiteral("رقم الفاتورة"), QStringLiteral("invoice_No"), 17);
    r.AddColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 30);
    r.AddColumn(QStringLiteral("القيمة"), QStringLiteral("total"), 21, Align::Left,
                QStringLiteral("0.000"));
    r.AddColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 21, Align::Center,
                QStringLiteral("dd/MM/yyyy"));
    r.SetRows(list);
    return r;
}
