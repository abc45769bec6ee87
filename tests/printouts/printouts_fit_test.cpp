/*
 * Measures whether the texts of the hotel's printouts fit their boxes, columns and pages. The form
 * documents are kept as named builders that turn a set of header values into a report; they run
 * once with demo values and, where they print a header, again with texts as long as the database
 * columns hold. List printouts keep their own columns but get their rows replaced by the widest
 * known values. Setup has to open the demo database, read the hotel's texts and fill the scratch
 * rows before a builder runs. The letterhead and number tests read an exported PDF, and the last
 * test measures grid columns on screen.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

#include "../reception/DemoDesk.h"
#include "PdfText.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/Folio.h"
#include "cashier/FolioInvoices.h"
#include "cashier/Reprints.h"
#include "cashier/TNEW1Preview_Invoice.h"
#include "cashier/TReceipt_Review.h"
#include "core/OperatorsList.h"
#include "core/TMF.h"
#include "core/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/QueryModel.h"
#include "printouts/BookingList.h"
#include "printouts/InvoiceReprints.h"
#include "printouts/ReceiptVoucher.h"
#include "printouts/ServiceLimitLists.h"
#include "printouts/TGuestCard.h"
#include "reception/TComp_Rep2.h"
#include "reception/TMasters_Rep.h"
#include "reception/TRoomPrice.h"
#include "reception/TServices.h"
#include "reception/TTelephon_Rep3.h"
#include "reports/ReportWindow.h"
#include "reports/RevenuePrintouts.h"
#include "reports/TDaily_Exit.h"
#include "reports/TDaily_Exit2.h"

// Every text of the printouts fits its box as printed (measured with the
// printing fonts): the demo hotel's header, a guest with a four-part name,
// the longest service names of the demo, a party's full name and amounts in
// the hundreds of thousands. A text wider than its box is cut on paper.
namespace {

// Also stored as the departed guest during setup and expected back by the departures test, so both
// sides use this one constant.
const QString kGuest = QStringLiteral("عبد الرحمن محمد عبد السلام الفيتوري");
const QString kSharer = QStringLiteral("عبد الله مصطفى عبد الحميد الزوي");
const QString kParty = QStringLiteral("شركة الواحة للخدمات النفطية");
const QString kNation = QStringLiteral("ليبي");

// The values a document's header prints: the hotel's texts and a stay's, a
// party's and a receipt's.
struct Values {
    // Kept apart from the stay's values because the builders take the hotel's texts either through
    // a session or directly.
    PrintingTexts printing;
    // One number serves for the invoice, party, account and receipt numbers, so a single extreme
    // value stretches them together.
    QString guest, sharer, sharer2, mother, party, company, nation, passport, birthDate, birthPlace,
        job, address, comeFrom, goingTo, email, room, number, payer, description, bank, chequeNo;
};

// The demo hotel with a guest of a four-part name and a party's full name.
Values Demo(const PrintingTexts& printing) {
    // The hotel's texts come from the caller, as they are read from the demo database at setup.
    // Guest and payer share one name, party and company another.
    Values v;
    v.printing = printing;
    v.guest = kGuest;
    v.sharer = kSharer;
    v.sharer2 = QStringLiteral("سالم المبروك الورفلي");
    v.mother = QStringLiteral("فاطمة عبد السلام");
    v.party = kParty;
    v.company = kParty;
    v.nation = kNation;
    v.passport = QStringLiteral("LY1234567");
    v.birthDate = QStringLiteral("01/01/1980");
    v.birthPlace = QStringLiteral("بنغازي");
    v.job = QStringLiteral("مهندس بترول");
    v.address = QStringLiteral("طرابلس - حي الأندلس");
    v.comeFrom = QStringLiteral("مصراتة");
    v.goingTo = QStringLiteral("سرت");
    v.email = QStringLiteral("abdelrahman.fituri@example.com");
    v.room = QStringLiteral("106");
    v.number = QStringLiteral("0001234");
    v.payer = kGuest;
    v.description = QStringLiteral("دفعة على الحساب");
    v.bank = QStringLiteral("المصرف التجاري الوطني");
    v.chequeNo = QStringLiteral("000987654321");
    return v;
}

// As many letters as the column `table`.`column` holds, in long words: Arabic
// and Latin ones in turn, or Latin ones only.
QString Longest(const char* table, const char* column, bool latin) {
    // The length is asked of the schema instead of being written here, so the test values grow
    // along with a column that is widened.
    const QStringList held = TestDb::rows(
        MF->MyConnection1,
        QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                       "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '%1' AND "
                       "COLUMN_NAME = '%2'")
            .arg(QLatin1String(table), QLatin1String(column)));
    // A column that is not found gives no row, hence 0 letters and an empty result; the length
    // check on the guest in the test that uses these values would show it.
    const int letters = held.value(0).toInt();
    static const QStringList arabic = {
        QStringLiteral("عبدالمجيد"), QStringLiteral("والاستثمارات"), QStringLiteral("الاستشارية"),
        QStringLiteral("للمقاولات"), QStringLiteral("الكهربائية"),   QStringLiteral("والمواصلات"),
        QStringLiteral("المتخصصة"),  QStringLiteral("البتروكيماوية")};
    static const QStringList english = {
        QStringLiteral("Abdelmajeed"),    QStringLiteral("Investments"),
        QStringLiteral("International"),  QStringLiteral("Consultancy"),
        QStringLiteral("Engineering"),    QStringLiteral("Telecommunications"),
        QStringLiteral("Petrochemicals"), QStringLiteral("Contracting")};
    QString out;
    for (int i = 0; out.size() < letters; ++i) {
        if (!out.isEmpty()) out += QLatin1Char(' ');
        // In mixed mode even steps take an Arabic word and odd ones a Latin word with the same
        // index: arabic[0], english[0], arabic[1] and so on, starting over after eight. In Latin
        // mode steps 0 and 1 both give english[0], so each word comes twice.
        out += (latin || i % 2 ? english : arabic)[i / 2 % 8];
    }
    // The loop stops only after it has reached the length, so the last word is cut. For 20 Latin
    // letters it builds "Abdelmajeed Abdelmajeed", 23 long, and keeps "Abdelmajeed Abdelmaj".
    out.truncate(letters);
    // A cut may fall just behind a word, as at 12 letters. The closing space becomes a letter, so
    // the value keeps its full length and ends in something that prints.
    if (out.endsWith(QLatin1Char(' '))) out[out.size() - 1] = QLatin1Char('A');
    return out;
}

// Every header value as long as its column holds, in Arabic and Latin words
// or in Latin words only (the hotel's English texts in Latin words).
Values LongestValues(bool latin) {
    const auto longest = [latin](const char* table, const char* column) {
        return Longest(table, column, latin);
    };
    Values v;
    v.printing.hotelName = longest("info", "Name");
    v.printing.hotelEName = Longest("info", "EName", true);
    v.printing.hotelASub = longest("info", "ASub");
    v.printing.hotelESub = Longest("info", "ESub", true);
    v.printing.footer = longest("info", "Footer");
    v.guest = longest("tenantd", "TenantN");
    v.sharer = longest("tenantd", "TenantN");
    v.sharer2 = longest("tenantd", "TenantN");
    v.mother = longest("tenantd", "MotherName");
    v.party = longest("agency_info", "Agency");
    v.company = longest("tenantd", "Company");
    v.nation = longest("nations", "Nation");
    v.passport = longest("tenantd", "Passport");
    v.birthDate = longest("tenantd", "BD");
    v.birthPlace = longest("tenantd", "BP");
    v.job = longest("tenantd", "Job");
    v.address = longest("tenantd", "Address");
    v.comeFrom = longest("tenantd", "ComeFrom");
    v.goingTo = longest("tenantd", "Goingto");
    // an address of one word, broken where the line ends
    v.email = Longest("tenantd", "Email", true).remove(QLatin1Char(' '));
    v.room = longest("tenantd", "RoomNo");
    v.number = QStringLiteral("2147483647");  // the largest INT
    v.payer = longest("receipt", "Name");
    v.description = longest("receipt", "Description");
    v.bank = longest("receipt", "Bank");
    v.chequeNo = longest("receipt", "CheckNo");
    return v;
}

// Two boxes that share more than a touching edge.
bool Overlap(const QRectF& a, const QRectF& b) {
    // The intersection of separate boxes is empty, and that of touching ones has no width or no
    // height. Both sides must exceed 0.05 mm, so boxes that share a strip of 0.02 mm through
    // rounding do not count.
    const QRectF common = a & b;
    return common.width() > 0.05 && common.height() > 0.05;
}

// Writes one line for each overflow, so a failing test names each cut text with its needed and its
// given size; an empty list gives an empty string.
QString describe(const QList<Report::Overflow>& overflows) {
    QStringList out;
    for (const Report::Overflow& o : overflows)
        out << QStringLiteral("page %1: \"%2\" needs %3 x %4 mm in a box of %5 x %6 mm")
                   .arg(o.page)
                   .arg(o.text)
                   .arg(o.needed.width(), 0, 'f', 1)
                   .arg(o.needed.height(), 0, 'f', 1)
                   .arg(o.box.width(), 0, 'f', 1)
                   .arg(o.box.height(), 0, 'f', 1);
    return out.join('\n');
}

// The widest value a column of a list prints, by its field: a guest with a
// four-part name, a party's full name, long descriptions and addresses,
// numbers of as many digits as the hotels' and amounts in the millions.
QVariant WidestValue(const QString& field) {
    // The table is built on the first call and kept. Its keys are in lower case and the lookup
    // lowers the field too, so the case used by a query does not matter. An unknown field gives an
    // invalid QVariant, which the callers test for.
    static const QHash<QString, QVariant> values = [] {
        QHash<QString, QVariant> v;
        // Takes several field names separated by spaces and gives them one value; a name put in
        // twice would keep the later value.
        const auto put = [&v](const char* fields, const QVariant& value) {
            for (const QString& f : QString::fromLatin1(fields).split(' '))
                v.insert(f.toLower(), value);
        };
        put("TenantN Name DESCRIPTION1 Guest MainGuest Operator OpName Payer GuestName Sharer "
            "MotherName BookerName",
            QStringLiteral("عبد الرحمن محمد عبد السلام الفيتوري"));
        put("Agency Company AgencyName CompName Party Agent",
            QStringLiteral("شركة الواحة للخدمات النفطية والغازية المحدودة"));
        put("DESCRIPTION2 Description Details Notes Remarks Address Note Reason GuestNotes",
            QStringLiteral("دفعة على حساب الإقامة عن طريق الشركة بموجب الرسالة المرفقة"));
        put("Nation Nationality BP ComeFrom GoTo City", QStringLiteral("جمهورية أفريقيا الوسطى"));
        put("Job", QStringLiteral("مهندس بترول أول"));
        put("Catagory RName accname Service", QStringLiteral("جناح ملكي بإطلالة على البحر"));
        put("StatusName State", QStringLiteral("مشغولة - تحت الصيانة"));
        put("FN", QStringLiteral("قائمة المدفوعات والترجيعات"));
        put("OPERATION", QStringLiteral("عرض بيانات نزيل للتعديل"));
        put("MType", QStringLiteral("بطاقة ائتمان"));
        put("PC", QStringLiteral("RECEPTION-DESK-02"));
        put("Passport", QStringLiteral("LY12345678"));
        put("phone DialNo", QStringLiteral("00218913334455"));
        put("email", QStringLiteral("abdelrahman.fituri@example.com"));
        put("RoomNo Room FromRoom ToRoom ExtNo", QStringLiteral("1106"));
        // Numbers, dates, times and amounts keep their own types instead of being written as text:
        // they then pass through the column's formatting, and BrokenNumbers can tell them from
        // wrapping texts.
        put("PF DocNo Invoice_No Invoce_No InvNo ReceiptNo ReturnNo SN SHIFTNO OpID AgencyID "
            "MasterNo ID OperatorID NationID AccNo bookingNo Code No",
            1234567);
        put("Rcount GN Nights rentcount Exact3Mint", 1234);
        put("EnterD ExitDate XDATE BD Date ResDate ArrDate DepDate LastOp FromDate",
            QDate(2025, 12, 28));
        put("ETime XTime Time", QTime(23, 45, 10));
        put("RECEIPTS RRETURNS SALES Amount XMoney Debit Credit Balance Rate Price Price2 Price3 "
            "Total RTotal DB CB Cash_money Returnss Tot maxamount CallCost rentotal BFprice "
            "NetRent",
            QVariant::fromValue(Money::parse("987654.321")));
        return v;
    }();
    return values.value(field.toLower());
}

// A list printout with its rows put in place by the widest values of its
// columns; the fields no value is known for are named in `unknown`.
void WithWidestRows(Report& r, QStringList* unknown) {
    QStringList fields;
    // Row number columns and columns without a field need no value. For the others a missing value
    // is reported by name, since an empty cell would fit anywhere and prove nothing.
    for (const Report::Column& c : r.columns)
        if (c.field != Report::RowNumber && !c.field.isEmpty()) {
            fields << c.field;
            if (!WidestValue(c.field).isValid()) *unknown << c.field;
        }
    // The three rows are alike, because the row index is ignored. The lambda captures nothing, so
    // it stays valid however long the report keeps it.
    r.SetRowSource(3, [](int, const QString& field) { return WidestValue(field); });
}

// The cells of dates, times, numbers and amounts that do not print on one
// line in their columns (a text wraps at its words; a number broken in two
// is misread).
QStringList BrokenNumbers(const Report& r) {
    // The tiny image serves only as a device of 600 dots per inch, so that the font is measured at
    // a fine resolution rather than at the screen's; nothing is painted on it.
    QImage device(8, 8, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(600 / 0.0254));
    device.setDotsPerMeterY(qRound(600 / 0.0254));
    QFont font(r.fontFamily);
    font.setPointSizeF(r.pointSize);
    const QFontMetricsF fm(font, &device);
    double total = 0;
    for (const Report::Column& c : r.columns) total += c.width;
    // Columns wider together than the page are shrunk in proportion, and narrower ones are not
    // stretched. With 200 mm of columns on 190 mm of paper the scale is 0.95, and a column of 20
    // mm leaves 19 - 1.6 = 17.4 mm for its text.
    const double scale = std::min(1.0, r.PrintableSize().width() / total);
    QStringList out;
    for (const Report::Column& c : r.columns) {
        const QVariant v = WidestValue(c.field);
        // Texts may wrap and are skipped here; so are fields without a known value, which
        // WithWidestRows reports.
        if (!v.isValid() || v.userType() == QMetaType::QString) continue;
        // Measures the text as it is printed, after the column's own formatter or, without one,
        // its format; the raw value could be shorter or longer.
        const QString text = c.formatter ? c.formatter(v) : Report::FormatValue(v, c.format);
        // Dots become millimetres at 600 / 25.4, about 23.6 dots each, so an advance of 472 dots
        // is about 20 mm.
        const double needs = fm.horizontalAdvance(text) / (600 / 25.4);
        const double room = c.width * scale - 1.6;  // the cell's text stands 0.8 mm in
        if (needs > room)
            out << QStringLiteral("\"%1\" (%2) needs %3 mm on one line, its column gives %4 mm")
                       .arg(text, c.field)
                       .arg(needs, 0, 'f', 1)
                       .arg(room, 0, 'f', 1);
    }
    return out;
}

struct Word {
    QString text;
    double left, top, right;  // mm
};

// The words of the first page of a printout as pdftotext places them, and the
// page's width (mm).
QList<Word> FirstPageWords(const Report& r, double* pageWidth) {
    // The directory and the PDF in it vanish when the function returns, so the words are copied
    // out before that.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("words.pdf"));
    // A failed export leaves the page width untouched; the caller starts it at 0 and checks it
    // afterwards.
    if (!r.ExportPdf(pdf)) return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    // The outcome is not looked at here: without output the page pattern does not match, the width
    // becomes 0 and the caller's check on it fails.
    p.waitForFinished(30000);
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    // This is the number of points in a millimetre, about 2.83, so coordinates are divided by it:
    // a page 595 points wide gives about 210 mm.
    constexpr double mm = 72 / 25.4;
    const auto page = QRegularExpression(R"re(<page width="([\d.]+)")re").match(xml);
    *pageWidth = page.captured(1).toDouble() / mm;
    QList<Word> words;
    const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        words << Word{m.captured(4), m.captured(1).toDouble() / mm, m.captured(2).toDouble() / mm,
                      m.captured(3).toDouble() / mm};
    }
    return words;
}

}  // namespace

// Setup fills the map of builders, and the tests take their data rows from it or look builders up
// by name. A test builds its report afresh, so none depends on a report made by another.
class PrintoutsFitTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    // Members are destroyed in reverse order, so the desk and the message recorder declared after
    // the TMF are gone before it is.
    DemoDesk desk;
    std::unique_ptr<MessageRecorder> boxes;
    // The key is the row name and the lookup key at once. It also steers the test of the longest
    // values, which leaves out names containing "list" and the revenue statement, so renaming a
    // document can change which tests cover it.
    std::map<QString, std::function<Report(const Values&)>> documents;
    Values demo;

    // Only the names, room, party and nation come from the values; the dates, times and nights
    // stay the same, so a difference between the demo run and the longest one comes from the
    // texts.
    static Folio folio(const Values& v) {
        Folio f;
        f.MainGuest = v.guest;
        f.GenGuest2 = v.sharer;
        f.GenGuest3 = v.sharer2;
        f.GenRoomNo = v.room;
        f.GenComp = v.party;
        f.GenCompanyLabel = v.company;
        f.TotNights = QStringLiteral("12");
        f.GenEnterDate = QStringLiteral("27/02/2025");
        f.GenEnterTime = QStringLiteral("23:45:10");
        f.GenExitDate = QStringLiteral("10/03/2025");
        f.GenExitTime = QStringLiteral("11:05:00");
        f.GenMaster = QStringLiteral("0");
        f.GenNation = v.nation;
        f.GenOPID = QStringLiteral("10");
        return f;
    }

    // The number stands in for the invoice, party, master and operator numbers at once; with the
    // largest INT each of them has ten digits.
    static ReprintHeader reprintHeader(const Values& v) {
        ReprintHeader h;
        h.GenInvNo = v.number;
        h.GenRoomNo = v.room;
        h.GenEnterDate = QStringLiteral("27/02/2025");
        h.GenEnterTime = QStringLiteral("23:45");
        h.GenExitDate = QStringLiteral("10/03/2025");
        h.GenExitTime = QStringLiteral("11:05");
        h.GenCompLabel = v.company;
        h.GenAgencyID = v.number;
        h.GenAgency = v.party;
        h.GenMasterNo = v.number;
        h.TotNights = QStringLiteral("1234");
        h.GenOPID = v.number;
        h.MainGuest = v.guest;
        h.Guest2 = v.sharer;
        h.Guest3 = v.sharer2;
        return h;
    }

    // A session printing the hotel's texts of `v`.
    static Session printing(const Values& v) {
        // Changes a copy of the session, so the demo hotel's texts in MF stay as they are for the
        // tests that print them.
        Session s = MF->session;
        s.printing = v.printing;
        return s;
    }

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        // The desk is opened before the first query on the connection, and the message recorder is
        // in place before a window or a printout can raise a message.
        desk.open();
        boxes = std::make_unique<MessageRecorder>();
        // The demo hotel's printing texts, as the main window reads them.
        const QStringList info =
            TestDb::rows(MF->MyConnection1, "SELECT Name, EName, ASub, ESub, Footer FROM info");
        // Exactly one row is required because the lines below index into it without a further
        // check.
        QCOMPARE(info.size(), 1);
        // The columns of a row come joined by '|' in the order of the SELECT, so the indexes 0 to
        // 4 must follow any change to that query.
        const QStringList t = info[0].split('|');
        MF->PrnHotelName = t[0];
        MF->PrnHotelEName = t[1];
        MF->PrnHotelASub = t[2];
        MF->PrnHotelESub = t[3];
        MF->PrnHotelFooter = t[4];
        // The same day and time as the departure that folio() prints, and the same day as the exit
        // date of the guest inserted below.
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(11, 5, 0)));
        // The folio's scratch table with the demo's longest service names.
        db::Exec(MF->MyConnection1,
                 "INSERT INTO temppc1 (Sn, XDATE, XTIME, AccNo, Clasify, EClasify, DocNo, "
                 "Credit, Debit) SELECT 1, '2025-03-09', '23:59:59', AccNo, AccName, AccEName, "
                 "'0001234', 0, 987654.321 FROM accno WHERE AccNo IN (1, 55)"
                 " UNION ALL SELECT 3, '2025-03-10', '10:00:00', AccNo, AccName, AccEName, "
                 "'0001235', 876543.210, 0 FROM accno WHERE AccNo IN (52, 54)");

        demo = Demo(MF->session.printing);
        // The text in the invoice's place is the number for an invoice and a word for a proforma;
        // the party number and the account box get the same long number.
        const auto invoiceHeader = [](const Values& v, const QString& text) {
            InvoiceHeader h;
            h.invoiceText = text;
            h.partyId = v.number;
            h.accountBox = v.number;
            return h;
        };
        // The helper is captured by value because the builder runs in later tests, when the locals
        // of this setup are gone.
        documents["Arabic invoice"] = [invoiceHeader](const Values& v) {
            return Proforma_Arabic(printing(v), "`temppc1`", folio(v), invoiceHeader(v, v.number));
        };
        documents["Arabic proforma"] = [invoiceHeader](const Values& v) {
            return Proforma_Arabic(printing(v), "`temppc1`", folio(v),
                                   invoiceHeader(v, QStringLiteral("مبدئية")));
        };
        // Differs from the plain invoice only in the flag, so the texts that belong to a temporary
        // account are measured as well.
        documents["Arabic statement of a temporary account"] = [invoiceHeader](const Values& v) {
            InvoiceHeader h = invoiceHeader(v, v.number);
            h.temporaryAccount = true;
            return Proforma_Arabic(printing(v), "`temppc1`", folio(v), h);
        };
        documents["English invoice"] = [invoiceHeader](const Values& v) {
            return English_Accumulated_Invoice(printing(v), "`temppc1`", folio(v),
                                               invoiceHeader(v, v.number));
        };
        documents["English proforma"] = [invoiceHeader](const Values& v) {
            return English_Accumulated_Invoice(printing(v), "`temppc1`", folio(v),
                                               invoiceHeader(v, QStringLiteral("Proforma")));
        };
        // The aliases give the scratch table's columns the names XDate, XTime and AccName for the
        // reprint, and the query is opened before it is handed over.
        const auto arabicReprint = [](const Values& v, const ArabicReprintOptions& o) {
            db::Query q(&MF->MyConnection1);
            db::Prepare(q, QStringLiteral("SELECT Sn, XDATE AS XDate, XTIME AS XTime, DocNo, "
                                          "Clasify AS AccName, Debit, Credit FROM temppc1"));
            q.Open();
            return Arabic_Reprint(v.printing, reprintHeader(v), q, o);
        };
        documents["Arabic reprint"] = [arabicReprint](const Values& v) {
            ArabicReprintOptions o;
            o.nation = v.nation;
            return arabicReprint(v, o);
        };
        // The same rows as in the plain reprint, with the statement title and the party's summary
        // switched on, so these texts are measured too.
        documents["Arabic reprint of a party's account"] = [arabicReprint](const Values& v) {
            ArabicReprintOptions o;
            o.nation = v.nation;
            o.statementTitle = true;
            o.summary = ReprintSummary::PartyAccount;
            return arabicReprint(v, o);
        };
        documents["English reprint"] = [](const Values& v) {
            db::Query q(&MF->MyConnection1);
            // One line for each account with its sums. The two names stand in the GROUP BY because
            // they are selected without an aggregate. The scratch rows hold an account once, so
            // the sums equal the single amounts.
            db::Prepare(q, QStringLiteral("SELECT EClasify, Clasify, Sum(Debit) AS debit, "
                                          "Sum(Credit) AS credit FROM temppc1 "
                                          "GROUP BY AccNo, EClasify, Clasify"));
            q.Open();
            return English_Reprint(v.printing, reprintHeader(v), q, v.nation);
        };
        documents["receipt voucher"] = [](const Values& v) {
            ReceiptVoucherData d;
            d.hotelName = v.printing.hotelName;
            d.number = v.number;
            d.room = v.room;
            d.date = QDate(2025, 3, 10);
            d.payer = v.payer;
            d.description = v.description;
            // The amount is a literal and does not vary with the values; cheque number and bank
            // are both given, so the voucher has a long text for each.
            d.amount = QStringLiteral("987654.321");
            d.method = 1;
            d.chequeNo = v.chequeNo;
            d.bank = v.bank;
            return Receipt_Voucher(d);
        };
        documents["registration card"] = [](const Values& v) {
            // The printing call opens its preview before it returns. The recorder answers it, and
            // the report is then built from what the call stored in the card.
            FormRecorder forms;
            TGuestCard c(v.printing);
            // The first argument, a picture's path in the other test of this card, stays empty, so
            // this document measures texts without needing a file on disk.
            c.PrintRegisterationCard({}, v.printing.hotelName, v.printing.hotelEName, v.guest,
                                     v.mother, v.nation, v.passport, v.birthDate, v.birthPlace,
                                     v.job, v.address, v.party, v.room,
                                     QStringLiteral("27/02/2025"), QStringLiteral("10/03/2025"),
                                     v.comeFrom, v.goingTo, v.email);
            return c.RegisterationCard();
        };
        documents["guest card"] = [](const Values& v) {
            FormRecorder forms;
            TGuestCard c(v.printing);
            c.PrintGuestCard(v.printing.hotelName, v.guest, v.nation, v.passport, v.birthDate,
                             v.birthPlace, v.job, v.address, v.party, v.room,
                             QStringLiteral("27/02/2025"), QStringLiteral("10/03/2025"));
            return c.GuestCard();
        };
        documents["payment request"] = [](const Values& v) {
            FormRecorder forms;
            TGuestCard c(v.printing);
            c.PaymentRequest(v.room, v.guest, QStringLiteral("987654.321"));
            return c.PaymentRequestReport();
        };
        // A guest who left today and one who leaves today from the history.
        db::Exec(MF->MyConnection1,
                 "INSERT INTO trans (TenantN, RoomNo, NationID, AgencyID, EnterD, ExitDate, "
                 "InvFlag, Passport, BD, Job, Address, ComeFrom, GStatus, Invoice_No, PF) VALUES "
                 "(:X1, '106', 1, 1, '2025-02-27', '2025-03-10', 0, 'LY1234567', '1980-01-01', "
                 ":X2, :X3, :X4, 1, 123, 77)",
                 {{"X1", kGuest},
                  {"X2", QStringLiteral("مهندس بترول")},
                  {"X3", QStringLiteral("طرابلس - حي الأندلس")},
                  {"X4", QStringLiteral("مصراتة")}});
        // Generic over the window class, since the two departures windows offer the same members.
        // The order matters: activate, set the business day, click, and only then ask for the
        // printout; DT2 is checked for null before it is used.
        const auto departures = [](auto& w) {
            FormRecorder forms;
            w.FormActivate();
            w.DT1->setDate(DemoDesk::kBusinessDay);
            if (w.DT2) w.DT2->setDate(DemoDesk::kBusinessDay);
            w.b1->click();
            return w.Printout();
        };
        documents["departures list"] = [departures](const Values&) {
            // The window lives only inside this builder, so the report it returns must stand on
            // its own once the window is gone.
            TDaily_Exit w(MF->session);
            return departures(w);
        };
        documents["departures list of the day"] = [departures](const Values&) {
            TDaily_Exit2 w(MF->session);
            return departures(w);
        };
        documents["revenue statement"] = [](const Values&) {
            RevenueStatement::Row row;
            row.day = QDate(2025, 3, 9);
            // The statement's values are stored under lower-case names, so the list may keep the
            // readable spelling. Each amount has seven digits before the point, one more than in
            // the other documents.
            for (const char* c : {"RoomRate", "Rest02", "Rest03", "CompCredit", "SumDebit",
                                  "SumCredit", "CashPayment", "GenBalance", "PrevBalance",
                                  "CurrentBalance", "DebitBalance", "CreditBalance"})
                row.values[QString::fromLatin1(c).toLower()] = Money::parse("9876543.321");
            RevenuePrintouts::Statement s = RevenuePrintouts::GeneralStatement();
            s.hotelName = MF->PrnHotelName;
            s.dateText = QStringLiteral("09/03/2025");
            return s.Build(row);
        };
    }

    void cleanupTestCase() {
        // The builders go first, then the recorder, and the clock is handed a null time last; the
        // desk and the TMF follow when the test object is destroyed.
        documents.clear();
        boxes.reset();
        Clock::setFixed({});
    }

    void everyTextFitsItsBox_data() {
        QTest::addColumn<QString>("document");
        // Qt Test runs initTestCase before the data functions, so the map is already filled here;
        // a document added there gets its row without a change to this test.
        for (const auto& [name, build] : documents) QTest::newRow(qPrintable(name)) << name;
    }

    void everyTextFitsItsBox() {
        QFETCH(QString, document);
        const Report r = documents.at(document)(demo);
        // A report without text has nothing to overflow and would pass unnoticed, so it is ruled
        // out first.
        QVERIFY(!r.TextLines().isEmpty());
        const QList<Report::Overflow> cut = r.Overflows();
        QVERIFY2(cut.isEmpty(), qPrintable(describe(cut)));
    }

    // Every value of a document's header prints whole at the longest its
    // column holds, in long Arabic words and in long Latin ones: wrapped
    // within its box, which grows down; what lay below it moved down, so no
    // text runs into another that it stood clear of, and the page holds all.
    void everyHeaderValuePrintsWholeAtItsLongest_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("latin");
        for (const auto& [name, build] : documents) {
            // The builders left out here ignore the values they are given, so longer header texts
            // would change nothing in them.
            if (name.contains(QLatin1String("list")) || name == "revenue statement") continue;
            QTest::newRow(qPrintable(name + ", Arabic and Latin words")) << name << false;
            QTest::newRow(qPrintable(name + ", Latin words")) << name << true;
        }
    }

    void everyHeaderValuePrintsWholeAtItsLongest() {
        QFETCH(QString, document);
        QFETCH(bool, latin);
        const Values v = LongestValues(latin);
        // Pins the length of the guest's name, so the test cannot pass on empty or short values if
        // the column was not found or was made shorter.
        QCOMPARE(v.guest.size(), 100);
        const Report r = documents.at(document)(v);
        const QList<Report::Overflow> cut = r.Overflows();
        QVERIFY2(cut.isEmpty(), qPrintable("\n" + describe(cut)));
        const QList<Report::PlacedText> texts = r.PlacedTexts();
        const QStringList printed = r.TextLines();
        // A document that dropped or shortened the name would show no overflow, so one whole name
        // must be among the lines: the payer's on the voucher, the guest's on the others.
        QVERIFY2(printed.contains(v.guest) || printed.contains(v.payer),
                 "the document prints no whole name of a guest or a payer");
        const double pageHeight = r.PrintableSize().height();
        QStringList wrong;
        for (int a = 0; a < texts.size(); ++a) {
            const Report::PlacedText& t = texts[a];
            if (t.text.isEmpty()) continue;
            // A tenth of a millimetre is allowed for rounding at the lower edge of the page.
            if (t.box.bottom() > pageHeight + 0.1)
                wrong << QStringLiteral("page %1: \"%2\" ends %3 mm down a page of %4 mm")
                             .arg(t.page)
                             .arg(t.text.left(40))
                             .arg(t.box.bottom(), 0, 'f', 1)
                             .arg(pageHeight, 0, 'f', 1);
            // Starting behind a compares each pair once, which is enough as overlapping works both
            // ways.
            for (int b = a + 1; b < texts.size(); ++b) {
                const Report::PlacedText& u = texts[b];
                // Boxes that already met in the design, such as a text laid over another, are no
                // fault of the growth. A name designed at 20–28 mm that grows to 20–44 must push a
                // text designed at 30–38 down; if that one stays, the two share 8 mm and are
                // reported.
                if (u.text.isEmpty() || u.page != t.page || Overlap(t.designed, u.designed))
                    continue;
                if (Overlap(t.box, u.box))
                    wrong << QStringLiteral("page %1: \"%2\" runs into \"%3\"")
                                 .arg(t.page)
                                 .arg(t.text.left(40), u.text.left(40));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable("\n" + wrong.join('\n')));
    }

    // Every list window's printout shows its column titles and its cells
    // whole, wrapped where a text is longer than its column: each window
    // opened as its command opens it, its printout filled with the widest
    // values its columns print.
    void everyListPrintoutShowsItsTextsWhole_data() {
        // The rows come from the registry, so a newly registered window is tested without being
        // named here.
        QTest::addColumn<QString>("window");
        for (const QString& c : WindowRegistry::Classes()) QTest::newRow(qPrintable(c)) << c;
    }

    // The real work happens in the handler, which is called while the window is being opened; it
    // fills unknown, cut and list, and the checks after Open read them.
    void everyListPrintoutShowsItsTextsWhole() {
        QFETCH(QString, window);
        FormRecorder forms;
        DialogRecorder dialogs;
        boxes->fallbackQuestion = MsgResult::No;
        QStringList unknown, cut;
        // Stays false when no report window opened or its printout has no columns, which leads to
        // a skip instead of an empty pass.
        bool list = false;
        int depth = 0;
        forms.handler = [&](QDialog& d) {
            auto* w = qobject_cast<ReportWindow*>(&d);
            // Dialogs that are no report windows, and those opened while one is being examined,
            // are rejected at once. Both returns are cast to int because a lambda's deduced return
            // type has to agree.
            if (depth > 0 || !w) return int(QDialog::Rejected);
            ++depth;
            w->show();
            Report r = w->Printout();
            list = !r.columns.isEmpty();
            if (list) {
                WithWidestRows(r, &unknown);
                // Described one at a time, so each overflow becomes an entry of its own beside the
                // broken numbers added next.
                for (const Report::Overflow& o : r.Overflows()) cut << describe({o});
                cut << BrokenNumbers(r);
            }
            w->hide();
            --depth;
            return int(QDialog::Rejected);
        };
        WindowRegistry::Open(window, MF->session, MF);
        if (!list)
            QSKIP("no list window with a printed table (its lists, if any, are the next test's)");
        // A list with a new column fails here until WidestValue knows its field; without that its
        // width would go unmeasured.
        QVERIFY2(unknown.isEmpty(), qPrintable("no widest value for " + unknown.join(", ")));
        QVERIFY2(cut.isEmpty(), qPrintable("\n" + cut.join('\n')));
    }

    // The lists printed beside the list windows, as their windows make
    // them, filled with the widest values their columns print.
    void otherListPrintoutsShowTheirTextsWhole_data() {
        // The last name is served by the final else of the test. A name added here without a
        // branch of its own would silently measure that list again.
        QTest::addColumn<QString>("list");
        for (const char* l :
             {"bookings", "party limits", "room exemptions", "operators", "departed invoices",
              "calls", "room prices", "service prices", "receipts review", "current accounts",
              "temporary accounts", "rent by room type"})
            QTest::newRow(l) << l;
    }

    void otherListPrintoutsShowTheirTextsWhole() {
        QFETCH(QString, list);
        // This query is never opened: only the columns of the lists matter, and their rows are
        // replaced by the widest values afterwards.
        db::Query none(&MF->MyConnection1);
        const QString hotel = MF->PrnHotelName;
        const QDate from(2025, 12, 1), to(2025, 12, 31);
        const QDateTime at(to, QTime(23, 45, 10));
        Report r;
        if (list == "bookings") {
            r = Booking_List(hotel, QStringLiteral("الحجوزات المؤكدة"), from, to, at, true,
                             QStringLiteral("RoomNo"), none);
        } else if (list == "party limits") {
            r = Party_Limits_List(hotel, at, none);
        } else if (list == "room exemptions") {
            r = Room_Exemptions_List(hotel, at, none);
        } else if (list == "operators") {
            r = Operators_List(hotel, at, none);
        } else if (list == "departed invoices") {
            r = Departed_Invoices_List(MF->session.printing, none, from, to);
        } else if (list == "calls") {
            r = CallReport(none, hotel, QStringLiteral("1106"), from, to, at);
        } else if (list == "room prices") {
            r = RoomPriceList(MF->MyConnection1, hotel, at);
        } else if (list == "service prices") {
            r = ServicePriceList(MF->MyConnection1, QString());
        } else if (list == "receipts review") {
            // The window is a temporary that ends with this statement, so only the report is kept;
            // the two account lists below are made the same way.
            r = TReceipt_Review(MF->session).List();
        } else if (list == "current accounts") {
            r = TComp_Rep2(MF->session).List();
        } else if (list == "temporary accounts") {
            r = TMasters_Rep(MF->session).List();
        } else {
            r = RevenuePrintouts::GeneralReport(hotel, QStringLiteral("28/12/2025"), {});
        }
        // Without columns neither of the checks below would find anything to measure.
        QVERIFY(!r.columns.isEmpty());
        QStringList unknown;
        WithWidestRows(r, &unknown);
        QVERIFY2(unknown.isEmpty(), qPrintable("no widest value for " + unknown.join(", ")));
        const QList<Report::Overflow> cut = r.Overflows();
        QVERIFY2(cut.isEmpty(), qPrintable("\n" + describe(cut)));
        // Needed beside the overflow check, because a number wrapped onto a second line may still
        // fit its cell's box and yet be misread.
        const QStringList broken = BrokenNumbers(r);
        QVERIFY2(broken.isEmpty(), qPrintable("\n" + broken.join('\n')));
    }

    // Every invoice carries the letterhead as the hotel prints it: the English
    // name at the left margin, the Arabic name at the right margin.
    void invoicesLetterheadSides_data() {
        QTest::addColumn<QString>("document");
        for (const char* d :
             {"Arabic invoice", "English invoice", "Arabic reprint", "English reprint"})
            QTest::newRow(d) << d;
    }

    void invoicesLetterheadSides() {
        QFETCH(QString, document);
        // Starts at 0 so that a failed export, which leaves it untouched, is caught by the check
        // on the width.
        double width = 0;
        const QList<Word> words = FirstPageWords(documents.at(document)(demo), &width);
        QVERIFY(width > 0);
        // The English name is found by its text, and its top then marks the line on which the
        // Arabic name is sought by position alone.
        const auto english = std::find_if(words.begin(), words.end(),
                                          [](const Word& w) { return w.text == "Gelvistro"; });
        QVERIFY(english != words.end());
        double arabicEnd = 0;  // the right end of the names' line
        // Words whose tops differ by less than 3 mm count as the same line, since the two names
        // need not have the same height; the one reaching furthest right marks its end.
        for (const Word& w : words)
            if (std::abs(w.top - english->top) < 3) arabicEnd = std::max(arabicEnd, w.right);
        constexpr double margin = 10;
        QVERIFY2(std::abs(english->left - margin) < 2,
                 qPrintable(QString("the English name starts %1 mm from the page's left edge")
                                .arg(english->left, 0, 'f', 1)));
        // On a page 210 mm wide with a margin of 10, the line has to end between 198 and 202 mm.
        QVERIFY2(std::abs(width - margin - arabicEnd) < 2,
                 qPrintable(QString("the names' line ends %1 mm from the page's right edge")
                                .arg(width - arabicEnd, 0, 'f', 1)));
    }

    // The hotel's telephone reads in its own order in the invoices' Arabic
    // address line as in the English one: the number is not turned around
    // by the Arabic text around it.
    void numbersKeepTheirOrderInArabicLines_data() {
        QTest::addColumn<QString>("document");
        for (const char* d :
             {"Arabic invoice", "English invoice", "Arabic reprint", "English reprint"})
            QTest::newRow(d) << d;
    }

    void numbersKeepTheirOrderInArabicLines() {
        QFETCH(QString, document);
        // Makes sure that the demo's Arabic address really holds the telephone number; otherwise
        // the count below would say nothing about right-to-left text.
        QVERIFY(MF->PrnHotelASub.contains("021-3334455"));
        const QString text = PdfText(documents.at(document)(demo));
        // the Arabic line and the English line
        QCOMPARE(text.count("021-3334455"), 2);
        // Turned around, the two groups of digits swap places across the hyphen. This also catches
        // a reversed number printed in addition to the two good ones.
        QVERIFY2(!text.contains("3334455-021"), qPrintable(text));
    }

    // The departures windows show the guest's whole name and the arrival date
    // as their printouts do: no column is narrower than its text.
    void departuresShowTheirTextsWhole_data() {
        QTest::addColumn<QString>("window");
        for (const char* w : {"TDaily_Exit", "TDaily_Exit2", "TNEW1Preview_Invoice"})
            QTest::newRow(w) << w;
    }

    void departuresShowTheirTextsWhole() {
        QFETCH(QString, window);
        FormRecorder forms;
        // Owns whichever window is opened; the grid pointer belongs to that window and is valid
        // only as long as it lives.
        std::unique_ptr<QWidget> w;
        DbGrid* grid = nullptr;
        // Ownership passes to the pointer before anything else is called, so a window is deleted
        // even when a later check ends the test early.
        const auto movement = [&](auto* list) {
            w.reset(list);
            list->FormActivate();
            list->DT1->setDate(DemoDesk::kBusinessDay);
            if (list->DT2) list->DT2->setDate(DemoDesk::kBusinessDay);
            list->b1->click();
            grid = list->DBGrid1;
        };
        if (window == "TDaily_Exit") {
            movement(new TDaily_Exit(MF->session));
        } else if (window == "TDaily_Exit2") {
            movement(new TDaily_Exit2(MF->session));
        } else {
            // This window has its own way to load the list, so it does not go through the shared
            // lambda.
            auto* invoices = new TNEW1Preview_Invoice(MF->session);
            w.reset(invoices);
            invoices->SB2Click();
            grid = invoices->DBGrid1;
        }
        // The widths are read only once the window is on screen, so they are the ones a user sees.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QueryModel* model = grid->queryModel();
        // The single row is the guest inserted into trans during setup; more rows would leave it
        // open which text is measured, and none would measure nothing.
        QCOMPARE(model->rowCount(), 1);
        // a cell's text has the focus frame's margin and one pixel each side
        const int margins =
            2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        QStringList cut;
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString field = model->columns()[c].field;
            // Only the guest's name and the arrival date are held to this rule. The case is
            // ignored because a query may spell the field differently.
            if (field.compare("TenantN", Qt::CaseInsensitive) != 0 &&
                field.compare("EnterD", Qt::CaseInsensitive) != 0)
                continue;
            const QString text = model->text(0, c);
            // With a focus frame margin of 2 pixels the margins come to 2 * (2 + 1) = 6, so a text
            // of 180 pixels needs a column of 186.
            const int need = grid->fontMetrics().horizontalAdvance(text) + margins;
            if (need > grid->columnWidth(c))
                cut << QString("%1 \"%2\" needs %3 px, its column is %4 px")
                           .arg(field, text)
                           .arg(need)
                           .arg(grid->columnWidth(c));
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        // Shows that the width was measured on the full four-part name and not on a shorter one.
        QCOMPARE(model->text(0, "TenantN"), kGuest);
    }
};

// As the class is defined in this source, moc's output has to follow it here.
PMS_TEST_MAIN(PrintoutsFitTest)
#include "printouts_fit_test.moc"
