/*
 * Lays out the guest documents at fixed millimetre positions and opens their previews. A print
 * method copies its texts into the public members, stamps the time and logo, and only then builds
 * the report, because the const layout methods read nothing but those members. Everything is drawn
 * into the report's title band, with a running y that moves down the page. The helpers at the top
 * draw the parts the layouts share: dotted values, the print time, and a sentence with an amount
 * set into its dotted gap.
 */
#include "printouts/TGuestCard.h"

#include <QFontMetricsF>
#include <QImage>
#include <QWidget>

#include "platform/Clock.h"

// Starts as null, so it has to be pointed at a live object before use. Inside the class the same
// name means the layout method, which hides this pointer.
TGuestCard* GuestCard = nullptr;

namespace {

using Align = Report::Align;
// 210 mm of paper less two margins of 10 mm.
constexpr double PageWidth = 190;  // A4 portrait inside 10 mm margins

// A value over a dotted line; a long one wraps and takes the line down.
void DottedValue(Report::Band& b, double x, double y, double w, const QString& text) {
    // The box is 6 mm high and the line is drawn half a millimetre below it, so a one-line value
    // stands clear of the dots.
    b.Text(x, y, w, 6, text).Aligned(Align::Center).Bold().Grow();
    b.Line(x, y + 6.5, x + w, y + 6.5).Pen(0.2, Qt::DotLine);
}

// Printed width of a text in millimetres.
double WidthMm(const Report& r, const QString& text, double pointSize) {
    // Measured at a high resolution, so that rounded glyph advances do not
    // add up to an error.
    constexpr double dpi = 1440;
    // The one-pixel image is not drawn on; it only gives the font metrics a device with a chosen
    // resolution. Being static, it is created once and used again by later calls.
    static QImage probe(1, 1, QImage::Format_RGB32);
    // QImage keeps its resolution in dots per metre: 1440 / 0.0254 is cut to 56692, which reads
    // back as 1440 dpi after rounding.
    probe.setDotsPerMeterX(int(dpi / 0.0254));
    probe.setDotsPerMeterY(int(dpi / 0.0254));
    // Family and size have to equal those the text is printed with, or the measured gap drifts
    // away from the printed one. Bold is not set here, so only plain text is measured correctly.
    QFont f(r.fontFamily);
    f.setPointSizeF(pointSize);
    // Pixels become millimetres through the device's own resolution: an advance of 2880 at 1440
    // dpi is 2 inches, or 50.8 mm.
    return QFontMetricsF(f, &probe).horizontalAdvance(text) * 25.4 / probe.logicalDpiX();
}

// Printing date and time at the top right of a card.
void PrintedDateTime(Report::Band& b, double y, const QDateTime& at) {
    // Captions fill 170 to 190 mm and the values 140 to 170, so a layout has to leave the right 50
    // mm free for 12 mm below y.
    b.Text(170, y, 20, 6, QStringLiteral("التاريخ"));
    b.Text(140, y, 30, 6, at.date().toString(QStringLiteral("dd/MM/yyyy"))).Aligned(Align::Center);
    b.Text(170, y + 6, 20, 6, QStringLiteral("الوقت"));
    b.Text(140, y + 6, 30, 6, at.time().toString(QStringLiteral("hh:mm:ss")))
        .Aligned(Align::Center);
}

// One sentence whose first line carries a dotted gap with the amount printed
// over it: `lead` + `dots` + `tail` on the first line, `rest` wrapped below.
double AmountSentence(Report& r, double y, bool arabic, const QString& lead, const QString& dots,
                      const QString& tail, const QString& rest, const QString& amount) {
    Report::Band& b = r.Title;
    // One size for drawing and for measuring; changing it in only one of the two places would move
    // the amount off its dots.
    const double pt = 11;
    // The three pieces are drawn as a single text, so the gap has no position of its own and has
    // to be worked out from the measured widths of the pieces.
    Report::Item& first = b.Text(0, y, PageWidth, 7, lead + dots + tail).Size(pt);
    const double leadW = WidthMm(r, lead, pt), dotsW = WidthMm(r, dots, pt);
    // Arabic runs from the right edge, so the tail ends up leftmost. With lead 80, dots 30 and
    // tail 15 mm the line covers 65 to 190, the tail 65 to 80 and the gap 80 to 110; the formula
    // gives 190 - 125 + 15 = 80.
    if (arabic) {
        first.RightToLeft().Aligned(Align::Right);
        // measured from the line's left end, past the tail
        const double left = PageWidth - WidthMm(r, lead + dots + tail, pt) + WidthMm(r, tail, pt);
        // Raised by 2 mm so that the amount stands above the dots instead of on them; centring in
        // the width of the dots keeps short and long amounts in the middle of the gap.
        b.Text(left, y - 2, dotsW, 6, amount).Bold().Size(pt).Aligned(Align::Center);
    } else {
        first.LeftToRight().Aligned(Align::Left);
        // Left to right, the gap begins where the lead ends, so the lead's width is already the
        // position.
        b.Text(leadW, y - 2, dotsW, 6, amount).Bold().Size(pt).Aligned(Align::Center).LeftToRight();
    }
    // The remainder starts one line lower and wraps within a fixed height of 14 mm; it is not set
    // to grow, so a longer wording needs a larger box and a larger step below.
    Report::Item& next = b.Text(0, y + 7, PageWidth, 14, rest).Size(pt).Wrap();
    if (arabic)
        next.RightToLeft().Aligned(Align::Right);
    else
        next.LeftToRight().Aligned(Align::Left);
    // The next free y: 7 mm for the first line, 14 for the remainder and 1 of space.
    return y + 22;
}

}  // namespace

// The owner serves twice, as the QObject parent that deletes this object with itself and as the
// parent widget of the previews. The printing texts are held by value, so later changes to the
// caller's own do not show here.
TGuestCard::TGuestCard(const PrintingTexts& printing, QWidget* owner)
    : QObject(owner), owner_(owner), printing_(printing) {}

// Has to run before a layout is built, since the layouts read both members. It overwrites whatever
// a caller has put into them. The time is taken once per print, so date and time on a page belong
// to the same moment.
void TGuestCard::loadHotelTexts() {
    PrintedAt = Clock::Now();
    QRImage = printing_.logo;
}

// The arguments are all of one type, so two swapped texts compile without complaint and print on
// the wrong lines; check the order against the assignments below when changing a call. The first
// argument is accepted but not used.
void TGuestCard::PrintRegisterationCard(
    const QString& /*HotelLogo: the logo is always the main window's*/, const QString& HotelName,
    const QString& HotelEName, const QString& GName, const QString& MontherName,
    const QString& GNation, const QString& GPassport, const QString& GBD, const QString& GBP,
    const QString& GJob, const QString& GAddress, const QString& GAgent, const QString& GRoomNo,
    const QString& GEnterD, const QString& GExitDate, const QString& ComingFrom,
    const QString& GoingTo, const QString& Email) {
    loadHotelTexts();
    QRLabel5 = HotelName;
    QRLabel180 = HotelEName;
    LRoom = GRoomNo;
    LName = GName;
    lblMontherName = MontherName;
    LNation = GNation;
    LPassport = GPassport;
    LBD = GBD;
    LBP = GBP;
    LJob = GJob;
    LAddress = GAddress;
    // The agent text is printed on the line captioned "Company".
    Lpayment = GAgent;
    LCheckin = GEnterD;
    LCheckout = GExitDate;
    ArrivalfromL = ComingFrom;
    DepartureToL = GoingTo;
    EmailL = Email;
    // Built last, because the layout takes its values from the members filled above.
    RegisterationCard().Preview(owner_);
}

// Fills QRL1 to QRL11 in the order in which the card prints them, then previews it. No logo is
// drawn on this layout, although the shared loading step sets one.
void TGuestCard::PrintGuestCard(const QString& HotelName, const QString& GName,
                                const QString& GNation, const QString& GPassport,
                                const QString& GBD, const QString& GBP, const QString& GJob,
                                const QString& GAddress, const QString& GAgent,
                                const QString& GRoomNo, const QString& GEnterD,
                                const QString& GExitDate) {
    loadHotelTexts();
    QRLabel1 = HotelName;
    QRL1 = GName;
    QRL2 = GNation;
    QRL3 = GPassport;
    QRL4 = GBD;
    QRL5 = GBP;
    QRL6 = GJob;
    QRL7 = GAddress;
    QRL8 = GAgent;
    QRL9 = GRoomNo;
    QRL10 = GEnterD;
    QRL11 = GExitDate;
    // This calls the layout method, not the global pointer of the same name.
    GuestCard().Preview(owner_);
}

// Puts the same room, name and amount into the Arabic, English and French blocks. A caller that
// wants different texts per language fills the nine members itself and calls the preview directly.
void TGuestCard::PaymentRequest(const QString& X1, const QString& X2, const QString& X3) {
    A1 = E1 = F1 = X1;
    A2 = E2 = F2 = X2;
    A3 = E3 = F3 = X3;
    PreviewPaymentRequest();
}

// Leaves A1 to F3 untouched, but replaces the hotel name, logo and print time on each call, so
// setting those beforehand has no effect.
void TGuestCard::PreviewPaymentRequest() {
    loadHotelTexts();
    QRLabel187 = printing_.hotelName;
    PaymentRequestReport().Preview(owner_);
}

// The y positions add up to a full page: 15 rows of 9.5 mm from 44 end at 186.5, and the signature
// line lies at 266.5 of the 277 mm between 10 mm margins. One more row would still fit, a second
// would not.
Report TGuestCard::RegisterationCard() const {
    Report r;
    r.title = QStringLiteral("Registeration Card");
    Report::Band& b = r.Title;
    b.Text(120, 0, 70, 10, QRLabel5).Bold().Size(15).RightToLeft().Grow();
    b.Text(0, 0, 70, 10, QRLabel180).Bold().Size(14).LeftToRight().Aligned(Align::Left).Grow();
    b.Image(80, 0, 30, 22, QRImage);
    b.Text(50, 22, 90, 9, QStringLiteral("نموذج تسجيل نزيل"))
        .Bold()
        .Size(16)
        .Aligned(Align::Center);
    b.Text(50, 31, 90, 8, QStringLiteral("Registeration Card"))
        .Bold()
        .Size(13)
        .LeftToRight()
        .Aligned(Align::Center);
    PrintedDateTime(b, 24, PrintedAt);

    // The value is a reference to the member, so no text is copied; the table lives only as long
    // as this call. The captions are plain bytes read back as UTF-8, so the source has to be
    // compiled in that encoding.
    struct Line {
        const char* arabic;
        const char* english;
        const QString& value;
    };
    const Line lines[] = {
        {"رقـم الغرفــة", "Room No", LRoom},      {"تاريخ المغادرة", "Departure On", LCheckout},
        {"اسم النزيل", "Guest Name", LName},      {"اسم الام", "Mother's Name", lblMontherName},
        {"الجنسيـــة", "Nationality", LNation},   {"المهنــــــــة", "Occupation", LJob},
        {"رقم الجواز", "Passport No", LPassport}, {"تاريخ الوصول", "Arrival Date", LCheckin},
        {"تاريخ الميلاد", "Date of Birth", LBD},  {"قـــــادم من", "Arrival From", ArrivalfromL},
        {"مكان الميلاد", "Birth Place", LBP},     {"متجه الــــــى", "Departure To", DepartureToL},
        {"العنــــــــوان", "Address", LAddress}, {"بريد الكتروني", "Email", EmailL},
        {"الجهـــــــــة", "Company", Lpayment},
    };
    double y = 44;
    // A row has three parts: the Arabic caption at 160 to 190 mm, the value at 35 to 157 and the
    // English caption at 0 to 33.
    for (const Line& l : lines) {
        b.Text(160, y, 30, 6, QString::fromUtf8(l.arabic)).Bold();
        DottedValue(b, 35, y, 122, l.value);
        b.Text(0, y, 33, 6, QString::fromUtf8(l.english)).Bold().LeftToRight().Aligned(Align::Left);
        y += 9.5;
    }

    // payment type, ticked by hand
    y += 2;
    b.Text(150, y, 40, 6, QStringLiteral("طريقة الدفع")).Bold();
    b.Text(0, y, 40, 6, QStringLiteral("Payment Type")).Bold().LeftToRight().Aligned(Align::Left);
    y += 8;
    const char* kinds[][2] = {{"نقدا", "Cash"},
                              {"بطاقة ائتمان", "Credit Card"},
                              {"آجـــل", "Credit"},
                              {"اخرى", "Others"}};
    for (int i = 0; i < 4; ++i) {
        // Four choices of 47.5 mm share the 190 mm, the first at the right. For i = 0, x is 142.5:
        // captions end at 181.5 and the box covers 183.5 to 188.5. For i = 3, x is 0.
        const double x = 190 - (i + 1) * 47.5;
        // the box at the right of its two captions, which end next to it
        b.Frame(x + 41, y + 1, 5, 5);
        b.Text(x, y - 1, 39, 5, QString::fromUtf8(kinds[i][0])).Aligned(Align::Right);
        b.Text(x, y + 4, 39, 5, QString::fromUtf8(kinds[i][1])).LeftToRight().Aligned(Align::Right);
    }

    // The lower captions reach 9 mm below y, which leaves 4 mm before the notes.
    y += 13;
    b.Text(165, y, 25, 6, QStringLiteral("ملاحظــة")).Bold();
    b.Text(0, y, 25, 6, QStringLiteral("Notes:")).Bold().LeftToRight().Aligned(Align::Left);
    b.Line(27, y + 6, 163, y + 6).Pen(0.2, Qt::DotLine);
    y += 10;
    b.Text(0, y, 190, 5,
           QStringLiteral("النزيل يُقر بمسؤوليته الكاملة عن جميع الخدمات المقدمة حتى "
                          "سداد قيمة الفاتورة بالكامل"))
        .Size(9)
        .RightToLeft();
    b.Text(0, y + 5, 190, 5, QStringLiteral("الادارة لا تتحمل مسؤولـة ترك الاشياء الثمينة بالغرفة"))
        .Size(9)
        .RightToLeft();
    // Starts 6 mm after the second Arabic sentence instead of 5, which sets the two languages
    // slightly apart.
    b.Text(0, y + 11, 190, 5,
           QStringLiteral("The Guest acknowledges full liability for all services "
                          "rendered until complete settlement of the bill."))
        .Size(8.5)
        .LeftToRight()
        .Aligned(Align::Left);
    b.Text(0, y + 16, 190, 5,
           QStringLiteral("The Management takes no responsibility for valuables "
                          "left in the guest room"))
        .Size(8.5)
        .LeftToRight()
        .Aligned(Align::Left);

    // The last sentence ends 21 mm below y, so the signatures begin 6 mm under it.
    y += 27;
    b.Text(130, y, 60, 6, QStringLiteral("توقيع النزيل")).Bold().Aligned(Align::Center);
    b.Text(130, y + 6, 60, 6, QStringLiteral("Guest Signature"))
        .LeftToRight()
        .Aligned(Align::Center);
    b.Line(130, y + 20, 190, y + 20).Pen(0.2, Qt::DotLine);
    b.Text(0, y, 60, 6, QStringLiteral("موظف الاستقبال")).Bold().Aligned(Align::Center);
    b.Text(0, y + 6, 60, 6, QStringLiteral("Receptionist")).LeftToRight().Aligned(Align::Center);
    b.Line(0, y + 20, 60, y + 20).Pen(0.2, Qt::DotLine);
    return r;
}

// Eleven rows of 11 mm from 42 end at 163 mm, so there is room on the page for further rows.
Report TGuestCard::GuestCard() const {
    Report r;
    r.title = QStringLiteral("بطاقة نزيل");
    Report::Band& b = r.Title;
    b.Text(0, 0, 190, 10, QRLabel1).Bold().Size(16).Aligned(Align::Center).Grow();
    b.Text(0, 12, 190, 9, QStringLiteral("بطاقة نزيل")).Bold().Size(15).Aligned(Align::Center);
    PrintedDateTime(b, 24, PrintedAt);
    // The pairs refer to the members themselves. Put only lasting strings here: a temporary would
    // be gone before the loop reads it.
    const std::pair<const char*, const QString&> lines[] = {
        {"اسم النزيل", QRL1},      {"الجنسيـــة", QRL2},      {"رقم الجواز", QRL3},
        {"تاريخ الميلاد", QRL4},   {"مكان الميلاد", QRL5},    {"المهنــــــــة", QRL6},
        {"مكان الاقامـــة", QRL7}, {"طريقة الدفـع", QRL8},    {"رقـم الغرفــة", QRL9},
        {"تاريخ الوصول", QRL10},   {"تاريخ المغادرة", QRL11},
    };
    double y = 42;
    for (const auto& [caption, value] : lines) {
        b.Text(150, y, 40, 6, QString::fromUtf8(caption)).Bold().Size(11);
        DottedValue(b, 20, y, 126, value);
        y += 11;
    }
    return r;
}

// Three language blocks follow one another at a distance of 53 mm, at y 40, 93 and 146: 17 to the
// sentence, 22 for the sentence and 14 for the thanks. The signature line comes out at 233 mm.
Report TGuestCard::PaymentRequestReport() const {
    Report r;
    r.title = QStringLiteral("Payment Request");
    Report::Band& b = r.Title;
    b.Image(0, 0, 30, 22, QRImage);
    b.Text(35, 0, 120, 10, QRLabel187).Bold().Size(15).Aligned(Align::Center).Grow();
    b.Text(35, 11, 120, 8, QStringLiteral("مطالبـــة بالسداد"))
        .Bold()
        .Size(14)
        .Aligned(Align::Center);
    b.Text(35, 19, 120, 7, QStringLiteral("Payment Request"))
        .Bold()
        .Size(12)
        .LeftToRight()
        .Aligned(Align::Center);
    b.Text(35, 26, 120, 7, QStringLiteral("Demande de Paiement"))
        .Bold()
        .Size(12)
        .LeftToRight()
        .Aligned(Align::Center);
    PrintedDateTime(b, 0, PrintedAt);

    // Arabic
    double y = 40;
    b.Text(140, y, 50, 7, QStringLiteral("عزيزي النزيل")).Bold().Size(12);
    b.Text(0, y, 40, 7, QStringLiteral("رقم الغرفة")).Bold();
    b.Text(0, y + 7, 40, 7, A1).Bold().Aligned(Align::Center).Grow();
    b.Text(60, y + 7, 130, 7, A2).Bold().Size(12).Grow();
    // The blanks at the end of the lead and the start of the tail are measured with the text, so
    // the wording or the number of dots can change and the amount still lands in the gap.
    y = AmountSentence(r, y + 17, true,
                       QStringLiteral("نود إعلامكم بأن قيمة فاتورة حسابكم لدينا تبلغ "),
                       QStringLiteral("........................."), QStringLiteral(" دينار ليبي"),
                       QStringLiteral("وقد تجاوزت المبلغ المسموح به للمديونية , لذا نرجو منكم أن "
                                      "تتكرموا مشكورين بدفع القيمة المذكورة"),
                       A3);
    b.Text(0, y, 190, 7,
           QStringLiteral("نشكركم مقدما لتعاونكم , مع تمنياتنا لكم بإقامة سعيدة بيننا"))
        .RightToLeft();

    // English
    y += 14;
    // The rule lies 4 mm above the new block and 3 mm below the thanks, whose box is 7 mm high.
    b.Line(0, y - 4, 190, y - 4).Pen(0.2);
    b.Text(0, y, 25, 7, QStringLiteral("Room No:")).Bold().LeftToRight().Aligned(Align::Left);
    b.Text(25, y, 30, 7, E1).Bold().LeftToRight().Aligned(Align::Left).Grow();
    b.Text(0, y + 7, 30, 7, QStringLiteral("Dear Guest"))
        .Bold()
        .Size(12)
        .LeftToRight()
        .Aligned(Align::Left);
    b.Text(30, y + 7, 130, 7, E2).Bold().Size(12).Aligned(Align::Left).Grow();
    y = AmountSentence(r, y + 17, false,
                       QStringLiteral("We would like to inform you that your bill with us has "
                                      "reached the amount of  "),
                       QStringLiteral("..........................."), QStringLiteral("   L.D."),
                       QStringLiteral("That excess the authorized credit. We would appreciate it "
                                      "if you could kindly make a payment on account with our "
                                      "cashier"),
                       E3);
    b.Text(0, y, 190, 7,
           QStringLiteral("Thank you in advance for your consideration, and wish you "
                          "a further pleasant stay "))
        .LeftToRight()
        .Aligned(Align::Left);

    // French
    y += 14;
    b.Line(0, y - 4, 190, y - 4).Pen(0.2);
    b.Text(0, y, 25, 7, QStringLiteral("No. Chamber")).Bold().LeftToRight().Aligned(Align::Left);
    b.Text(25, y, 30, 7, F1).Bold().LeftToRight().Aligned(Align::Left).Grow();
    b.Text(0, y + 7, 40, 7, QStringLiteral("Cher(e) Client (e),"))
        .Bold()
        .Size(12)
        .LeftToRight()
        .Aligned(Align::Left);
    b.Text(40, y + 7, 130, 7, F2).Bold().Size(12).Aligned(Align::Left).Grow();
    // The flag stands for the reading direction, not for the language, so French passes false just
    // as English does.
    y = AmountSentence(r, y + 17, false,
                       QStringLiteral("Nous vous informons que votre facture avec nous, a atteint "
                                      "le montant de "),
                       QStringLiteral("............................"), QStringLiteral("     LD"),
                       QStringLiteral("que l'excès le crédit autorisé. Nous serions reconnaissants "
                                      "si vous pouviez bien vouloir effectuer un paiement sur "
                                      "compte auprès de notre caissier"),
                       F3);
    b.Text(0, y, 190, 7,
           QStringLiteral("Nous vous remercions par avance pour votre attention et "
                          "vous souhaite un agréable séjour en outre"))
        .LeftToRight()
        .Aligned(Align::Left);

    // A wider step than between the blocks, as the signature belongs to all three languages.
    y += 22;
    b.Text(0, y, 60, 6, QStringLiteral("المدير المالي")).Bold().Aligned(Align::Center);
    b.Text(0, y + 6, 60, 6, QStringLiteral("Financial Manager"))
        .LeftToRight()
        .Aligned(Align::Center);
    b.Text(0, y + 12, 60, 6, QStringLiteral("Directeur des finances"))
        .LeftToRight()
        .Aligned(Align::Center);
    b.Line(0, y + 26, 60, y + 26).Pen(0.2, Qt::DotLine);
    return r;
}
