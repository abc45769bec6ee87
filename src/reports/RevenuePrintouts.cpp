/*
 * Lays the hotel's revenue figures out as printable reports: a debit and credit statement, an
 * accumulated table of day, month and year, and a table of room types with the occupancy. The
 * first two are made in two steps: a variant function such as GeneralStatement returns a plain
 * value listing lines, captions and the columns they read, then Build joins that list with the
 * figures it is given and returns a Report. The variant functions leave the hotel name and the
 * date text unset, so these, and any blank captions, have to be filled in before Build.
 * GeneralReport has no variants: it takes its rows directly and adds up the totals itself. Nothing
 * is queried here and no state is kept between calls.
 */
#include "reports/RevenuePrintouts.h"

#include "core/Functions.h"
#include "platform/Clock.h"

namespace RevenuePrintouts {

namespace {

using Align = Report::Align;
// The column widths of each table below add up to this: 15+95+40+40, 15+70+35+35+35 and
// 12+48+25+35+35+35. Widening one column means narrowing another.
constexpr double kWidth = 190;

// The word is stretched with tatweel characters, so a text search for its plain spelling does not
// find it.
const QString kItemHead = QStringLiteral(
    "البيــــــــــــــــــــــــــــــــــــــــــــــــــــــــــــــــــــــــــــــان");

// The number and the column name pass through fromLatin1, so they must stay plain ASCII; the
// caption is a QString because it is Arabic. The closing false is the credit flag that Build reads
// to pick the side.
Line Debit(const char* number, const QString& caption, const char* column) {
    return {QString::fromLatin1(number), caption, QString::fromLatin1(column), false};
}
Line Credit(const char* number, const QString& caption, const char* column) {
    return {QString::fromLatin1(number), caption, QString::fromLatin1(column), true};
}

// Lines 50 to 56, the same in every variant.
void AddPayments(std::vector<Line>& lines) {
    lines.push_back(Credit("50", QStringLiteral("حسـابـات جاريـة"), "CompCredit"));
    lines.push_back(Credit("51", QStringLiteral("مدفـــوع بالكامـل"), "FullPaid"));
    lines.push_back(Credit("52", QStringLiteral("مدفوع تحت الحساب"), "Deposite"));
    lines.push_back(Credit("53", QStringLiteral("التخفيــــــض"), "Discount"));
    lines.push_back(Credit("54", QStringLiteral("نقـــل قيمــــة"), "TransTo"));
    lines.push_back(Debit("55", QStringLiteral("قيمــة منقولـــة"), "TransFrom"));
    lines.push_back(Debit("56", QStringLiteral("استـــــردادات "), "PaidOut"));
}

// Returned as a fresh vector at each call, so IlmestraStatement can insert a pair into its copy
// without changing the other variants. The order here is the printed order from top to bottom.
std::vector<SummaryPair> GeneralSummary() {
    return {{QStringLiteral("صافي النقدي"), QStringLiteral("CashPayment")},
            {QStringLiteral("مدفوعات حسابات جارية"), QStringLiteral("CAPayment")},
            {QStringLiteral("رصيـد مـدين"), QStringLiteral("DebitBalance")},
            {QStringLiteral("رصيــد دائـــن"), QStringLiteral("CreditBalance")},
            {QStringLiteral("الرصيد العـــام"), QStringLiteral("GenBalance")},
            {QStringLiteral("الرصيد السابق"), QStringLiteral("PrevBalance")},
            {QStringLiteral("الرصيد الحالـي"), QStringLiteral("CurrentBalance")}};
}

// The hotel's name over the title, which runs on into its day: both centred.
void Heading(Report& r, const QString& hotelName, const QString& title, const QString& dateText) {
    r.Title.Text(0, 0, kWidth, 9, hotelName).Bold().Size(15).Aligned(Align::Center);
    // The title is trimmed first so that exactly one space separates it from the date, even when
    // the title was given with a trailing space of its own.
    r.Title.Text(0, 11, kWidth, 8, title.trimmed() + QLatin1Char(' ') + dateText)
        .Bold()
        .Size(12)
        .Aligned(Align::Center);
    // The lower text ends at 11 + 8 = 19, so the band leaves 3 free before the table. A third line
    // of heading would need a greater height.
    r.Title.height = 22;
}

// Stamps the moment the report is built, not the moment it leaves the printer. Without an AM/PM
// mark in the format, hh counts 24 hours, so five past one in the afternoon reads 13:05:00.
// LeftToRight keeps the date before the time on an Arabic page.
void PrintedAt(Report::Band& band, double y) {
    const QDateTime now = Clock::Now();
    band.Text(0, y, 60, 6, now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
        .Aligned(Align::Left)
        .LeftToRight();
}

}  // namespace

// Matches the number as text, so "03" finds its line and "3" does not. A number the variant lacks
// changes nothing, and a number used twice would have both captions changed.
void Statement::SetCaption(const QString& number, const QString& caption) {
    for (Line& l : lines)
        if (l.number == number) l.caption = caption;
}

// Needs title, hotelName and dateText filled in beforehand, since it only reads them. The row
// supplies the amounts as text through its column names; no arithmetic is done here.
Report Statement::Build(const RevenueStatement::Row& row) const {
    Report r;
    r.title = title;
    Heading(r, hotelName, title, dateText);
    r.AddColumn(QStringLiteral("ر.م"), QStringLiteral("No"), 15, Align::Center);
    r.AddColumn(kItemHead, QStringLiteral("Caption"), 95);
    r.AddColumn(QStringLiteral("مديــــــــن"), QStringLiteral("Debit"), 40, Align::Left);
    r.AddColumn(QStringLiteral("دائــــــــن"), QStringLiteral("Credit"), 40, Align::Left);
    QList<QVariantMap> rows;
    for (const Line& l : lines) {
        const QString value = row.Text(l.column);
        rows << QVariantMap{{QStringLiteral("No"), l.number},
                            {QStringLiteral("Caption"), l.caption},
                            {QStringLiteral("Debit"), l.credit ? QString() : value},
                            {QStringLiteral("Credit"), l.credit ? value : QString()}};
    }
    // The totals come ready from the row's SumDebit and SumCredit and are not added up from the
    // lines above. Adding or removing a line in a variant therefore leaves the printed total as it
    // was.
    rows << QVariantMap{{QStringLiteral("No"), QString()},
                        {QStringLiteral("Caption"), QStringLiteral("الاجمالي")},
                        {QStringLiteral("Debit"), row.Text(QStringLiteral("SumDebit"))},
                        {QStringLiteral("Credit"), row.Text(QStringLiteral("SumCredit"))}};
    r.SetRows(rows);
    double y = 4;
    for (const SummaryPair& p : summary) {
        // Captions take 110 to 190 across and amounts 60 to 105, which leaves a gap of 5 between
        // them.
        r.Summary.Text(110, y, 80, 6, p.caption).Bold();
        r.Summary.Text(60, y, 45, 6, row.Text(p.column)).Aligned(Align::Left).LeftToRight();
        y += 7;
    }
    // The position follows the number of summary pairs. Seven pairs leave y at 4 + 7 × 7 = 53, so
    // the approval line stands at 57 and the time at 65; the eight pairs of IlmestraStatement move
    // them to 64 and 72.
    r.Summary.Text(0, y + 4, 70, 6, QStringLiteral("اعتماد المراجع الليلي")).Bold();
    if (printedAt) PrintedAt(r.Summary, y + 12);
    return r;
}

// A line is tied to its column by the pairs listed here, not by what the column is called: 08
// prints the fax caption from Telephone, and 09 the cafeteria from PrePaid. Check the pair, not
// the column's name, before changing one. Numbers may skip, as 13 does.
Statement GeneralStatement() {
    Statement s;
    s.lines = {Debit("01", QStringLiteral("ايجـــار غــرف"), "RoomRate"),
               Debit("02", QStringLiteral("المقهــــــــى"), "Rest02"),
               Debit("03", QStringLiteral("المطعــــــــم"), "Rest03"),
               Debit("04", QStringLiteral("خدمات غــــرف"), "Rest04"),
               Debit("05", QStringLiteral("ثلاجــــة غـرف"), "Cafe05"),
               Debit("06", QStringLiteral("قاعــة اجتماعات"), "Cafe06"),
               Debit("07", QStringLiteral("هاتــــــــف"), "Cafe07"),
               Debit("08", QStringLiteral("بريد مصـــــور"), "Telephone"),
               Debit("09", QStringLiteral("كافتيـــــــريا"), "PrePaid"),
               Debit("10", QStringLiteral("المغسلـــــــة"), "Laundry"),
               Debit("11", QStringLiteral("تسجيل جـــــواز"), "Passport"),
               Debit("12", QStringLiteral("سيــارة اجـــرة"), "Africa"),
               Debit("14", QStringLiteral("متنوعـــــــات"), "Miscellanoues")};
    AddPayments(s.lines);
    s.summary = GeneralSummary();
    return s;
}

// The same columns as in GeneralStatement can carry other captions: Rest03 is the café here and
// the restaurant there, Telephone the room fridge here and the fax there. A caption or column must
// not be copied between variants by its name alone.
Statement AlternativeStatement() {
    Statement s;
    s.lines = {Debit("01", QStringLiteral("ايجـــار غــرف"), "RoomRate"),
               Debit("02", QStringLiteral("غـــــــــداء"), "Rest02"),
               Debit("03", QStringLiteral("المقهــــــــى"), "Rest03"),
               Debit("04", QStringLiteral("خدمات غــــرف"), "Rest04"),
               Debit("05", QStringLiteral("مغسلــــــــة"), "Cafe05"),
               Debit("06", QStringLiteral("هاتــــــــف"), "Cafe06"),
               Debit("07", QStringLiteral("وجبـــة عشــاء"), "Cafe07"),
               Debit("08", QStringLiteral("ثلاجـــة غــرف"), "Telephone"),
               Debit("10", QStringLiteral("افطــار متنـــوع"), "Fax"),
               Debit("11", QStringLiteral("متنـــوع غــرف"), "Laundry"),
               Debit("12", QStringLiteral("خــدمات متنـوعة"), "Africa"),
               Debit("20", QStringLiteral("تسجيــل جــواز"), "Damaged")};
    AddPayments(s.lines);
    s.summary = GeneralSummary();
    return s;
}

// The blank captions print as empty cells until SetCaption is called for 03, 05 and 12 to 16,
// which has to happen before Build.
Statement IlmestraStatement() {
    Statement s;
    // Lines 03, 05 and 12 to 16 name the hotel's own outlets and halls; the
    // window gives them the names of their service codes.
    s.lines = {Debit("01", QStringLiteral("ايجـــار غــرف"), "RoomRate"),
               Debit("03", QString(), "Rest03"),
               Debit("04", QStringLiteral("مقهى خدمات الغرف"), "Rest04"),
               Debit("05", QString(), "Cafe05"),
               Debit("06", QStringLiteral("حوض السباحة"), "Cafe06"),
               Debit("07", QStringLiteral("مقهــى العامــلين"), "Cafe07"),
               Debit("08", QStringLiteral("هـاتـــــــف"), "Telephone"),
               Debit("10", QStringLiteral("بــريـد مصــور"), "Fax"),
               Debit("11", QStringLiteral("المغسلـــــــة"), "Laundry"),
               Debit("12", QString(), "Africa"),
               Debit("13", QString(), "Conference"),
               Debit("14", QString(), "Meeting"),
               Debit("15", QString(), "Parking"),
               Debit("16", QString(), "Rent"),
               Debit("17", QStringLiteral("الــــــولائــم"), "Banquet"),
               Debit("18", QStringLiteral("ثلاجــــة غـرف"), "MiniBar"),
               Debit("20", QStringLiteral("المـواد التالفـــة"), "Damaged"),
               Debit("21", QStringLiteral("المنتــــــــزه"), "Park"),
               Debit("23", QStringLiteral("متنـــوعــــات"), "Miscellanoues"),
               Debit("49", QStringLiteral("أمـانـــــــات"), "Amanat")};
    AddPayments(s.lines);
    s.summary = GeneralSummary();
    // Puts the new pair third, after the current-account payments and before the debit balance.
    // The position counts on GeneralSummary starting with those two pairs and must move if its
    // order changes.
    s.summary.insert(s.summary.begin() + 2,
                     {QStringLiteral("استرجاع حسابات جارية"), QStringLiteral("CAPaidOut")});
    s.printedAt = true;
    return s;
}

Statement MorvelStatement() {
    Statement s;
    s.lines = {Debit("01", QStringLiteral("ايجـــار غــرف"), "RoomRate"),
               Debit("02", QStringLiteral("افطــار اضافــي"), "Rest02"),
               Debit("03", QStringLiteral("وجبــة غـــداء"), "Rest03"),
               Debit("04", QStringLiteral("وجبــة عشـــاء"), "Rest04"),
               Debit("05", QStringLiteral("خــدمات غــرف"), "Cafe05"),
               Debit("06", QStringLiteral("هاتــــــــف"), "Cafe06"),
               Debit("07", QStringLiteral("بريـــد مصــور"), "Cafe07"),
               Debit("08", QStringLiteral("المقهـــــــى"), "Telephone"),
               Debit("09", QStringLiteral("المغسلـــــــة"), "Fax"),
               Debit("10", QStringLiteral("تسجيــل جــواز"), "Laundry"),
               Debit("13", QStringLiteral("متنـــــــوع"), "Africa"),
               Debit("14", QStringLiteral("سـيارة أجـــرة"), "Damaged")};
    AddPayments(s.lines);
    // Written out instead of taken from GeneralSummary because the order differs: the previous
    // balance comes before the credit balance here. The seven columns are the same.
    s.summary = {{QStringLiteral("صافي النقدي"), QStringLiteral("CashPayment")},
                 {QStringLiteral("مدفوعات حسابات جارية"), QStringLiteral("CAPayment")},
                 {QStringLiteral("رصيـد مـدين"), QStringLiteral("DebitBalance")},
                 {QStringLiteral("الرصيد السابق"), QStringLiteral("PrevBalance")},
                 {QStringLiteral("رصيــد دائـــن"), QStringLiteral("CreditBalance")},
                 {QStringLiteral("الرصيد العـــام"), QStringLiteral("GenBalance")},
                 {QStringLiteral("الرصيد الحالـي"), QStringLiteral("CurrentBalance")}};
    return s;
}

// ---- accumulated statement

void Accumulated::SetCaption(const QString& number, const QString& caption) {
    // In GeneralAccumulated the subtotal and net rows both have an empty number, so an empty
    // number here would rename both. Other rows are found by their two-digit text, such as "07".
    for (AccumulatedRow& r : rows)
        if (r.number == number) r.caption = caption;
}

// The three sets of sums are read with the same keys, so each row's day, month and year figures
// always come from the same rule. Day, month and year are taken as given; none is worked out from
// another.
Report Accumulated::Build(const RevenueStatement::Sums& day, const RevenueStatement::Sums& month,
                          const RevenueStatement::Sums& year) const {
    // Turns a row's sum name into an amount. The two computed names, "subtotal" and "net", have to
    // be caught before the plain lookup, as they are not keys of the sums.
    auto value = [](const RevenueStatement::Sums& s, const QString& name) {
        if (name == QLatin1String("subtotal")) {
            Money total;
            // The range is fixed at XX1 to XX14 and does not look at the rows, so a revenue row
            // with a key beyond XX14 would print but stay out of the subtotal.
            for (int n = 1; n <= 14; ++n) total += s.value(QStringLiteral("XX%1").arg(n));
            return total;
        }
        // Cash payments plus current-account payments less refunds: with 1000 in XX17, 200 in
        // XX199 and 50 in XX19 the net is 1150. The XX16 and XX18 rows do not enter it.
        if (name == QLatin1String("net"))
            return s.value(QStringLiteral("XX17")) + s.value(QStringLiteral("XX199")) -
                   s.value(QStringLiteral("XX19"));
        return s.value(name);
    };
    Report r;
    r.title = title;
    Heading(r, hotelName, title, dateText);
    // value() gives an empty head when the list is shorter than five, where an index would read
    // past its end.
    r.AddColumn(heads.value(0), QStringLiteral("No"), 15, Align::Center);
    r.AddColumn(heads.value(1), QStringLiteral("Caption"), 70);
    r.AddColumn(heads.value(2), QStringLiteral("Day"), 35, Align::Left);
    r.AddColumn(heads.value(3), QStringLiteral("Month"), 35, Align::Left);
    r.AddColumn(heads.value(4), QStringLiteral("Year"), 35, Align::Left);
    QList<QVariantMap> out;
    for (const AccumulatedRow& a : rows)
        out << QVariantMap{{QStringLiteral("No"), a.number},
                           {QStringLiteral("Caption"), a.caption},
                           {QStringLiteral("Day"), Format_Money(value(day, a.sum))},
                           {QStringLiteral("Month"), Format_Money(value(month, a.sum))},
                           {QStringLiteral("Year"), Format_Money(value(year, a.sum))}};
    r.SetRows(out);
    if (printedAt) PrintedAt(r.Summary, 4);
    return r;
}

Accumulated GeneralAccumulated() {
    Accumulated a;
    a.title = QStringLiteral("بيــان باجمالــي ايــرادات الفنــدق التجميعية حتى تاريخ");
    a.heads = {QStringLiteral("ر.م"), QStringLiteral("البيـــــــــــان"), QStringLiteral("اليوم"),
               QStringLiteral("الشهر"), QStringLiteral("السنة")};
    // Up to 14 the printed number and the key agree, but below the subtotal they part: 50 reads
    // XX16, 52 reads XX17, 56 reads XX19, 77 reads XX199 and 53 reads XX18. The key cannot be
    // worked out from the number in this variant.
    a.rows = {
        {"01", QStringLiteral("ايجــــــــــار غـــــــــــــــرف"), "XX1"},
        {"02", QStringLiteral("المقهـــــــــــــــــــــــــــــــى"), "XX2"},
        {"03", QStringLiteral("المطعـــــــــــــــــــــــــــــــم"), "XX3"},
        {"04", QStringLiteral("خدمــــــــــات الغـــــــــــرف"), "XX4"},
        {"05", QStringLiteral("ثلاجـــــــــــة الغـــــــــــرف"), "XX5"},
        {"06", QStringLiteral("قاعـــــــــــــــة اجتماعات"), "XX6"},
        {"07", QStringLiteral("هاتــــــــــــــــــــــــــــــــــف"), "XX7"},
        {"08", QStringLiteral("بريــد مصــور -فاكـــس"), "XX8"},
        {"09", QStringLiteral("كـــــــــــــــــــــــــافتيريا"), "XX9"},
        {"10", QStringLiteral("المغسلـــــــــــــــــــــــــــــة"), "XX10"},
        {"11", QStringLiteral("تسجيل جـوازات سفـر"), "XX11"},
        {"12", QStringLiteral("سيــــــارات اجـــــــــــــــرة"), "XX12"},
        {"13", QStringLiteral("خــدمــــــــات انتـــــــرنت"), "XX13"},
        {"14", QStringLiteral("متنــــوعـــــــــــــــــــــــات"), "XX14"},
        {"", QStringLiteral("المجمــوع الفرعـــــــــــي"), "subtotal"},
        {"50", QStringLiteral("الآجـــــــــــــــــــــــــــــــــــل"), "XX16"},
        {"52", QStringLiteral("دفعـــــــات نقديـــــــــــة"), "XX17"},
        {"56", QStringLiteral("استــــــــــــــــــــــردادات "), "XX19"},
        {"77", QStringLiteral("مدفوعات حسابات جارية"), "XX199"},
        {"", QStringLiteral("صافـــــــــي المقبوضات"), "net"},
        {"53", QStringLiteral("التخفيــــــــــــــــــــــــــض"), "XX18"},
    };
    return a;
}

// Takes its lines from IlmestraStatement, so a line added there appears here too, in the same
// order. It has no subtotal or net row.
Accumulated IlmestraAccumulated() {
    Accumulated a;
    a.title = QStringLiteral("بيان باجمالي ايرادات الفندق التراكمي حتى تاريخ");
    a.heads = {QString(), QStringLiteral("البيـــــــــــان"), QStringLiteral("يــــــوم"),
               QStringLiteral("شــــــهر"), QStringLiteral("سنــــــة")};
    // This is a new statement, so captions set on another one do not reach it. The blank ones are
    // copied blank and need SetCaption on the Accumulated as well.
    const Statement s = IlmestraStatement();
    for (const Line& l : s.lines)
        a.rows.push_back(
            {l.number, l.caption, QStringLiteral("XX") + QString::number(l.number.toInt())});
    a.printedAt = true;
    return a;
}

// ---- general report

Report GeneralReport(const QString& hotelName, const QString& dateText,
                     const QList<RevenueStatement::RentLine>& lines) {
    Report r;
    r.title = QStringLiteral("نسبة تشغيل الفندق");
    r.Title.Text(0, 0, kWidth, 9, hotelName).Bold().Size(15).Aligned(Align::Center);
    // Starting at 60 and 70 wide, the title is centred on 95, the middle of the 190 page width.
    r.Title.Text(60, 11, 70, 8, r.title).Bold().Size(13).Aligned(Align::Center);
    r.Title.Text(150, 20, 40, 7, QStringLiteral("التاريخ")).Bold();
    r.Title.Text(100, 20, 45, 7, dateText).Aligned(Align::Right).LeftToRight();
    r.Title.height = 30;
    // The rows below carry no value for this field; the running number is the report's own.
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Align::Center);
    r.AddColumn(QStringLiteral("نوع الغرفة"), QStringLiteral("RName"), 48);
    r.AddColumn(QStringLiteral("عدد الغرف"), QStringLiteral("rentcount"), 25, Align::Center);
    r.AddColumn(QStringLiteral("اجمالي الايجار"), QStringLiteral("rentotal"), 35, Align::Left);
    r.AddColumn(QStringLiteral("قيمة الافطار"), QStringLiteral("BFprice"), 35, Align::Left);
    r.AddColumn(QStringLiteral("صافي الايجار"), QStringLiteral("NetRent"), 35, Align::Left);
    QList<QVariantMap> rows;
    // Totals are gathered in the same loop that fills the rows, so they cover exactly the lines
    // printed. An empty list still gives a report with its heading and summary.
    int count = 0;
    Money rent, breakfast, net;
    for (const RevenueStatement::RentLine& l : lines) {
        rows << QVariantMap{{QStringLiteral("RName"), l.roomType},
                            {QStringLiteral("rentcount"), QString::number(l.rentCount)},
                            {QStringLiteral("rentotal"), l.rentTotal.toString()},
                            {QStringLiteral("BFprice"), l.breakfast.toString()},
                            {QStringLiteral("NetRent"), l.netRent.toString()}};
        count += l.rentCount;
        rent += l.rentTotal;
        breakfast += l.breakfast;
        // Net rent is added from each line's own netRent, not worked out as rent less breakfast,
        // so the three totals agree only as far as the lines do.
        net += l.netRent;
    }
    r.SetRows(rows);
    r.Summary.Text(150, 2, 40, 7, QStringLiteral("الاجمالي")).Bold();
    // Padded with zeros to at least two digits: 7 prints as 07, 0 as 00 and 123 stays 123.
    r.Summary.Text(120, 2, 25, 7, QStringLiteral("%1").arg(count, 2, 10, QLatin1Char('0')))
        .Aligned(Align::Center);
    // The amounts keep the order of the table's columns. Their boxes touch, 85 to 120, 50 to 85
    // and 15 to 50, so widening one means moving its neighbours.
    r.Summary.Text(85, 2, 35, 7, rent.toString()).Aligned(Align::Left).LeftToRight();
    r.Summary.Text(50, 2, 35, 7, breakfast.toString()).Aligned(Align::Left).LeftToRight();
    r.Summary.Text(15, 2, 35, 7, net.toString()).Aligned(Align::Left).LeftToRight();
    r.Summary.Text(150, 12, 40, 7, QStringLiteral("نسبة التشغيل")).Bold();
    // The occupancy is worked out from the summed room count alone, so it has to come after the
    // loop.
    r.Summary.Text(100, 12, 45, 7, RevenueStatement::OccupancyText(count))
        .Aligned(Align::Right)
        .LeftToRight();
    PrintedAt(r.Summary, 22);
    return r;
}

}  // namespace RevenuePrintouts
