/*
 * Checks the printed forms of a hotel guest on two levels: the text items and boxes of the report
 * that is built, and the text of an exported PDF. A test fills a card through one of its printing
 * calls or by writing its fields, then asks the matching builder for the report and inspects it.
 * The hotel object and a stopped clock are set up once and shared by the tests, so printed dates
 * and times compare as plain text. The printing calls open a preview dialog, so a FormRecorder has
 * to be alive around them to answer it.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "PdfText.h"
#include "Seams.h"
#include "TestApp.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "printouts/TGuestCard.h"

// The registration card, the guest card and the payment request: their
// fixed texts and values, the maximised preview, and a PDF whose text holds
// the guest's Arabic name.
class GuestCardTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;

    // Fills the caller's card and returns the same object, so that the builder can be chained to
    // the call. The recorder is needed only while the printing call shows its preview; the builder
    // afterwards reads what that call left in the card.
    static TGuestCard& registration(TGuestCard& c) {
        FormRecorder forms;
        c.PrintRegisterationCard("C:\\Hotel\\Data\\logo.bmp", "فندق جلفيسترو", "Gelvistro Hotel",
                                 "عمر المختار", "فاطمة", "ليبي", "LY123456", "01/01/1980", "بنغازي",
                                 "مهندس", "طرابلس", "نقدي", "101", "11/03/2026", "13/03/2026",
                                 "مصراتة", "سرت", "omar@example.com");
        return c;
    }
  private slots:
    // The TMF is made first because the next line already writes through MF. The one-digit minute
    // and second of the stopped time make the expected text 14:05:09 prove the zero padding as
    // well.
    void initTestCase() {
        mf = std::make_unique<TMF>();
        MF->PrnHotelName = "فندق جلفيسترو";
        Clock::setFixed(QDateTime(QDate(2026, 3, 11), QTime(14, 5, 9)));
    }
    // Hands the clock a null date-time, so that the moment set for these tests does not outlive
    // them.
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    // Counts the previews as well as looking at them: the handler notes the state of each dialog
    // as it opens and rejects it, so nothing waits for a user.
    void previewsAreMaximised() {
        FormRecorder forms;
        QList<bool> maximised;
        forms.handler = [&](QDialog& d) {
            // The window state is a set of flags, so the maximised bit is masked out; comparing
            // the whole state would fail when another flag is set too.
            maximised << bool(d.windowState() & Qt::WindowMaximized);
            return int(QDialog::Rejected);
        };
        TGuestCard c(MF->session.printing);
        // The values are left empty because only the window state matters here; the three calls
        // must open their previews with empty texts too.
        c.PrintRegisterationCard({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                 {});
        c.PrintGuestCard({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
        c.PaymentRequest("101", "x", "1.000");
        // Compares the whole list of opened forms, so a missing preview, a second one from the
        // same call or a different form fails.
        QCOMPARE(forms.opened, QStringList(3, "ReportPreview"));
        QCOMPARE(maximised, QList<bool>({true, true, true}));
    }

    // The number picks the document in the test: 0 is the registration card, 1 the guest card, 2
    // the payment request. Each text must equal a whole printed line, so "Room No" and "Room No:"
    // are different expectations.
    void documentsPrintTheirTextsAndValues_data() {
        QTest::addColumn<int>("document");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("registration card")
            << 0
            << QStringList{
                   "فندق جلفيسترو",
                   "Gelvistro Hotel",
                   "نموذج تسجيل نزيل",
                   "Registeration Card",
                   "التاريخ",
                   "11/03/2026",
                   "الوقت",
                   "14:05:09",
                   "رقـم الغرفــة",
                   "Room No",
                   "101",
                   "اسم الام",
                   "Mother's Name",
                   "فاطمة",
                   "عمر المختار",
                   "ليبي",
                   "LY123456",
                   "01/01/1980",
                   "بنغازي",
                   "مهندس",
                   "طرابلس",
                   "نقدي",
                   "13/03/2026",
                   "مصراتة",
                   "سرت",
                   "omar@example.com",
                   "الجهـــــــــة",
                   "Company",
                   "طريقة الدفع",
                   "Payment Type",
                   "آجـــل",
                   "Others",
                   "ملاحظــة",
                   "Notes:",
                   "الادارة لا تتحمل مسؤولـة ترك الاشياء الثمينة بالغرفة",
                   "The Management takes no responsibility for valuables left in the guest room",
                   "توقيع النزيل",
                   "Guest Signature",
                   "موظف الاستقبال",
                   "Receptionist"};
        // The nationality and passport number that the test passes are not listed here;
        // valuesStandOnTheirCaptionsLines looks for them beside their captions.
        QTest::newRow("guest card")
            << 1 << QStringList{"فندق جلفيسترو", "بطاقة نزيل",  "11/03/2026",      "14:05:09",
                                "اسم النزيل",    "سالم",        "مكان الاقامـــة", "طرابلس",
                                "طريقة الدفـع",  "شركة الواحة", "رقـم الغرفــة",   "103",
                                "تاريخ الوصول",  "01/02/2026",  "تاريخ المغادرة",  "04/02/2026"};
        // The amount goes in as text, and its minus sign and three decimals must come out as they
        // were given.
        QTest::newRow("payment request, negative amount unchanged")
            << 2 << QStringList{"فندق جلفيسترو",
                                "مطالبـــة بالسداد",
                                "Payment Request",
                                "Demande de Paiement",
                                "عزيزي النزيل",
                                "رقم الغرفة",
                                "Room No:",
                                "No. Chamber",
                                "Dear Guest",
                                "Cher(e) Client (e),",
                                "-12.500",
                                "سالم",
                                "205",
                                "المدير المالي",
                                "Financial Manager",
                                "Directeur des finances"};
    }
    void documentsPrintTheirTextsAndValues() {
        QFETCH(int, document);
        QFETCH(QStringList, texts);
        FormRecorder forms;
        TGuestCard c(MF->session.printing);
        Report r;
        if (document == 0) {
            r = registration(c).RegisterationCard();
        } else if (document == 1) {
            // Birth date, birth place and occupation stay empty, so this row also builds the card
            // with gaps among its values.
            c.PrintGuestCard("فندق جلفيسترو", "سالم", "تونسي", "TN1", "", "", "", "طرابلس",
                             "شركة الواحة", "103", "01/02/2026", "04/02/2026");
            r = c.GuestCard();
        } else {
            c.PaymentRequest("205", "سالم", "-12.500");
            r = c.PaymentRequestReport();
            // The amount stands once in each of the three language blocks. The search for texts
            // below would be content with a single one, so the count is checked apart.
            QCOMPARE(r.TextLines().count("-12.500"), 3);
        }
        QCOMPARE(r.PageCount(), 1);
        const QStringList lines = r.TextLines();
        // The list's contains compares whole strings, not parts of them, and the message names the
        // text that was not found.
        for (const QString& t : texts) QVERIFY2(lines.contains(t), qPrintable(t));
    }

    // Each caption's value stands on the caption's own line: the texts whose
    // middle lies within the caption's height, captions left out, are exactly
    // that value. A value printed on another caption's line fails.
    void valuesStandOnTheirCaptionsLines_data() {
        QTest::addColumn<int>("document");
        QTest::addColumn<QStringList>("captions");  // "caption|English caption|value"
        QTest::newRow("registration card") << 0
                                           << QStringList{"رقـم الغرفــة|Room No|101",
                                                          "تاريخ المغادرة|Departure On|13/03/2026",
                                                          "اسم النزيل|Guest Name|عمر المختار",
                                                          "اسم الام|Mother's Name|فاطمة",
                                                          "الجنسيـــة|Nationality|ليبي",
                                                          "المهنــــــــة|Occupation|مهندس",
                                                          "رقم الجواز|Passport No|LY123456",
                                                          "تاريخ الوصول|Arrival Date|12/03/2026",
                                                          "تاريخ الميلاد|Date of Birth|01/01/1980",
                                                          "قـــــادم من|Arrival From|مصراتة",
                                                          "مكان الميلاد|Birth Place|بنغازي",
                                                          "متجه الــــــى|Departure To|سرت",
                                                          "العنــــــــوان|Address|طرابلس",
                                                          "بريد الكتروني|Email|omar@example.com",
                                                          "الجهـــــــــة|Company|نقدي"};
        // These captions have no English partner, so the middle field is empty: "caption||value"
        // still splits into three sections and the value stays at index 2.
        QTest::newRow("guest card")
            << 1
            << QStringList{
                   "اسم النزيل||سالم",          "الجنسيـــة||تونسي",         "رقم الجواز||TN1",
                   "تاريخ الميلاد||02/02/1990", "مكان الميلاد||صفاقس",       "المهنــــــــة||طبيب",
                   "مكان الاقامـــة||طرابلس",   "طريقة الدفـع||شركة الواحة", "رقـم الغرفــة||103",
                   "تاريخ الوصول||01/02/2026",  "تاريخ المغادرة||04/02/2026"};
    }

    // Works on the rectangles of the report's items, since a plain list of lines cannot tell which
    // caption a value stands beside.
    void valuesStandOnTheirCaptionsLines() {
        QFETCH(int, document);
        QFETCH(QStringList, captions);
        FormRecorder forms;
        TGuestCard c(MF->session.printing);
        Report r;
        if (document == 0) {
            // The arrival is the 12th while the clock stands at the 11th, so a date taken from the
            // clock cannot pass for the arrival date.
            c.PrintRegisterationCard("", "فندق جلفيسترو", "Gelvistro Hotel", "عمر المختار", "فاطمة",
                                     "ليبي", "LY123456", "01/01/1980", "بنغازي", "مهندس", "طرابلس",
                                     "نقدي", "101", "12/03/2026", "13/03/2026", "مصراتة", "سرت",
                                     "omar@example.com");
            r = c.RegisterationCard();
        } else {
            c.PrintGuestCard("فندق جلفيسترو", "سالم", "تونسي", "TN1", "02/02/1990", "صفاقس", "طبيب",
                             "طرابلس", "شركة الواحة", "103", "01/02/2026", "04/02/2026");
            r = c.GuestCard();
        }
        QStringList captionTexts;
        // Sections 0 to 1 are the two captions without the value: "A|B|101" adds A and B. For
        // "A||B" the second one is an empty string, so empty text items are left out of the
        // comparison below as well.
        for (const QString& line : captions) captionTexts << line.section('|', 0, 1).split('|');
        // The lambda runs at once and collects pointers into r, so r must not be assigned or
        // changed while they are in use. Only text items of the title band are taken.
        const auto texts = [&] {
            QList<const Report::Item*> out;
            for (const Report::Item& i : r.Title.items)
                if (i.kind == Report::Item::Kind::Text) out << &i;
            return out;
        }();
        // Gives the first item whose whole text matches, or null; both callers check for null
        // before they use the rectangle.
        const auto itemOf = [&](const QString& text) -> const Report::Item* {
            for (const Report::Item* i : texts)
                if (i->text == text) return i;
            return nullptr;
        };
        for (const QString& line : captions) {
            const QString arabic = line.section('|', 0, 0), english = line.section('|', 1, 1),
                          value = line.section('|', 2, 2);
            const Report::Item* caption = itemOf(arabic);
            QVERIFY2(caption, qPrintable(arabic));
            QStringList onLine;
            for (const Report::Item* i : texts) {
                const double middle = i->rect.center().y();
                // The middle decides, not the edges. With a caption from 40 to 48, a value from 41
                // to 49 has its middle at 45 and counts, while one from 48 to 56 has it at 52 and
                // belongs to another line.
                if (middle > caption->rect.top() && middle < caption->rect.bottom() &&
                    !captionTexts.contains(i->text))
                    onLine << i->text;
            }
            // Equality with a list of one value catches both faults at once: a value that is
            // absent from the line and a foreign text that slipped onto it.
            QCOMPARE(onLine, QStringList{value});
            if (!english.isEmpty()) {
                const Report::Item* e = itemOf(english);
                QVERIFY2(e, qPrintable(english));
                // The two captions may differ in height, so their middles are compared rather than
                // their tops.
                QCOMPARE(e->rect.center().y(), caption->rect.center().y());
            }
        }
    }

    void registrationCardPdfHoldsTheArabicName() {
        TGuestCard c(MF->session.printing);
        // Searches the text extracted from the PDF instead of the report's own lines, so the
        // Arabic must survive the export as readable characters in their reading order.
        const QString text = PdfText(registration(c).RegisterationCard());
        QVERIFY2(text.contains("عمر المختار"), qPrintable(text));
        QVERIFY(text.contains("نموذج تسجيل نزيل"));
        QVERIFY(text.contains("Registeration Card"));
    }

    // The amount of each block of the payment request is printed over the
    // middle of its dotted gap, also in the right-to-left Arabic sentence.
    void paymentRequestAmountsSitOverTheirGaps() {
        // The fields are written directly, which opens no preview and needs no recorder. It also
        // gives each block its own amount, where PaymentRequest takes a single one; the amounts
        // can then be told apart in the PDF.
        TGuestCard c(MF->session.printing);
        c.A1 = c.E1 = c.F1 = "205";
        c.A2 = c.E2 = c.F2 = "سالم";
        c.A3 = "111.111";
        c.E3 = "222.222";
        c.F3 = "333.333";
        QTemporaryDir dir;
        const QString pdf = dir.filePath("request.pdf");
        QVERIFY(c.PaymentRequestReport().ExportPdf(pdf));
        QProcess p;
        // With -bbox, pdftotext writes the box of each word in points, measured from the top left
        // of the page; the last "-" sends it to standard output.
        p.start("pdftotext", {"-bbox", pdf, "-"});
        QVERIFY(p.waitForFinished());
        struct Word {
            double x0, y0, x1;
            QString text;
        };
        QList<Word> words;
        // Captures the left, top and right edges and the word; the bottom edge is matched but not
        // kept, because the search below goes by top edges only.
        static const QRegularExpression re(
            R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)<)re");
        for (auto m = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); m.hasNext();) {
            const auto w = m.next();
            words.append({w.captured(1).toDouble(), w.captured(2).toDouble(),
                          w.captured(3).toDouble(), w.captured(4)});
        }
        for (const QString amount : {"111.111", "222.222", "333.333"}) {
            const auto a = std::find_if(words.begin(), words.end(),
                                        [&](const Word& w) { return w.text == amount; });
            QVERIFY2(a != words.end(), qPrintable(amount));
            // the dots of the line printed just under the amount: the run of
            // dots under it (a PDF's text may give each dot as a word of its
            // own), not the full stops of "L.D." beside it
            QList<Word> dots;
            // Takes words made of dots alone whose top is below the amount's top by less than 20
            // points, about 7 mm, which keeps the dotted lines of other rows out.
            for (const Word& w : words)
                if (w.text.count('.') == w.text.size() && w.y0 > a->y0 && w.y0 < a->y0 + 20)
                    dots << w;
            // The run search compares neighbours, so the dots must go from left to right, whatever
            // order the PDF text gives them in.
            std::sort(dots.begin(), dots.end(),
                      [](const Word& x, const Word& y) { return x.x0 < y.x0; });
            // These start values mean that no run was found: right stays below left and the check
            // after the loop fails.
            double left = 1e9, right = -1;
            for (int i = 0; i < dots.size();) {
                // A gap under one point joins two dots. With dots at 100–102, 102.5–104.5 and
                // 110–112, the first two make one run (gap 0.5) and the third starts another (gap
                // 5.5).
                int j = i + 1;  // dots that touch go on the run
                while (j < dots.size() && dots[j].x0 - dots[j - 1].x1 < 1) ++j;
                const double mid = (a->x0 + a->x1) / 2;
                // Only the run that reaches under the amount's middle is its gap; other runs on
                // the same line are passed over.
                if (dots[i].x0 <= mid && mid <= dots[j - 1].x1) {
                    left = dots[i].x0;
                    right = dots[j - 1].x1;
                }
                i = j;
            }
            QVERIFY2(right > left, qPrintable(amount));
            // Points become millimetres at 25.4 / 72. An amount from 300 to 340 over a gap from
            // 290 to 360 has its middle 5 points to the left, about -1.8 mm, and still passes the
            // limit of 2 mm.
            const double offMm = ((a->x0 + a->x1) / 2 - (left + right) / 2) * 25.4 / 72;
            QVERIFY2(std::abs(offMm) < 2, qPrintable(QString("%1: %2 mm").arg(amount).arg(offMm)));
        }
    }
};

// The class with Q_OBJECT is defined in this source, so moc's output is included after it.
PMS_TEST_MAIN(GuestCardTest)
#include "guestcard_test.moc"
