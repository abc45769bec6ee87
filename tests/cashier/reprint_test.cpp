#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "Departures.h"
#include "PdfText.h"
#include "TestApp.h"
#include "cashier/TNEW1Preview_Invoice.h"
#include "cashier/TPreview_Invoice2.h"

// Reprints of a checked-out invoice from the checked-out invoices window:
// the Arabic statement in its two variants and the English accumulated
// invoice, read back as the PDF's text and as the printout's text items.
namespace {

const QString kLog =
    "SELECT Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF FROM traceop ORDER BY SN";

// pdftotext gives Arabic as presentation forms, in logical or visual order.
bool InPdf(const QString& text, const QString& word) {
    QString reversed = word;
    std::reverse(reversed.begin(), reversed.end());
    return text.contains(word) || text.contains(reversed);
}

// The texts of the detail rows: after the column header's last caption,
// `width` cells per row.
QStringList Rows(const QStringList& lines, const QString& lastCaption, int count, int width) {
    const int caption = lines.indexOf(lastCaption);
    if (caption < 0) return {};
    const int at = caption + 1;
    QStringList out;
    for (int r = 0; r < count; ++r) out << lines.mid(at + r * width, width).join("|");
    return out;
}

}  // namespace

class ReprintTest : public DeparturesTestBase {
    Q_OBJECT
    int pf60 = 0;

    // Invoice 60 (room 301, company 1): five guests, rent, a coffee-shop line
    // of the same folio on an earlier invoice 59, and two values transferred
    // in: from invoice 61 (room 302, "مصدر", departed) and from invoice 62
    // (room 303, "مقيم", still in house).
    void companyStay() {
        d.inHouse({"302", 61, 0, {"مصدر"}}, "50.000");
        d.inHouse({"303", 62, 0, {"مقيم"}}, "50.000");
        pf60 = d.inHouse({"301", 60, 1, {"الاول", "الثاني", "الثالث", "الرابع", "الخامس"}});
        d.line(pf60, 59, "301", 2, "15.000", "0", 5, "2025-03-08", "20:00:00");
        d.line(pf60, 60, "301", 55, "40.000", "0", 61, "2025-03-09", "15:00:00");
        d.line(pf60, 60, "301", 55, "25.000", "0", 62, "2025-03-09", "16:00:00");
        d.checkOut("302");
        d.checkOut("301");
        check->ExecSQL("DELETE FROM traceop");
    }

    void show(TNEW1Preview_Invoice& w, const QString& n, void (TNEW1Preview_Invoice::*cmd)()) {
        w.E1->setText(n);
        (w.*cmd)();
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() { openDesk(); }
    void cleanup() { closeDesk(); }

    // The Arabic statement with transfer names: title, main guest (the
    // earliest row) and two sharers of five, the lines of this invoice only,
    // a transfer named by its source's main guest and empty while the
    // source is in house; one log row.
    void arabicStatementWithTransferNames() {
        companyStay();
        // the source's companion holds its invoice's earlier row: the transfer
        // is still named by the source's main guest
        check->ExecSQL(
            "INSERT INTO trans (TenantN, RoomNo, Invoice_No, GStatus) SELECT TenantN, "
            "RoomNo, Invoice_No, 1 FROM trans WHERE Invoice_No=61");
        check->ExecSQL(
            "UPDATE trans SET TenantN='رفيق', GStatus=0 WHERE Invoice_No=61 AND "
            "GStatus=1 ORDER BY Sn LIMIT 1");
        TNEW1Preview_Invoice w(MF->session);
        show(w, "60", &TNEW1Preview_Invoice::SB1Click);
        QCOMPARE(boxes->texts(), QStringList());
        QCOMPARE(previews, QStringList{"فاتورة رقم 60"});
        QCOMPARE(w.GenPF, QString::number(pf60));
        QCOMPARE(w.Header.Guest4, QString("الرابع"));
        const QStringList lines = w.LastReport.TextLines();
        for (const QString& t :
             {"فاتورة رقم 60", "نسخـــــة من الفاتورة", "Copy of invoice", "الاول", "Lodger 2",
              "الثاني", "Lodger 3", "الثالث", "شركة الواحة للخدمات النفطية", "CO", "مصري", "301"})
            QVERIFY2(lines.contains(t), qPrintable(t));
        QVERIFY(!lines.contains("الرابع") && !lines.contains("الخامس"));
        const QStringList detail = Rows(lines, "دائن Credit", 5, 7);
        QCOMPARE(detail.mid(0, 3), (QStringList{"1|09/03/2025|12:00|0|ايجار الغرفة|200.000|0.000",
                                                "2|09/03/2025|15:00|61|مصدر|40.000|0.000",
                                                "3|09/03/2025|16:00|62||25.000|0.000"}));
        QVERIFY(!lines.join(" ").contains("المقهى"));
        const QString pdf = PdfText(w.LastReport, true);
        for (const QString& word : {"60", "Lodger 2", "Lodger 3", "الاول", "الثاني", "مصدر",
                                    "Copy of invoice", "200.000", "40.000"})
            QVERIFY2(InPdf(pdf, word), qPrintable(word + " not in: " + pdf));
        QCOMPARE(rows(kLog),
                 QStringList{"admin|10/03/2025|11:00:00|عرض فاتورة سابقة رقم|60|DESK1|60|0"});
    }

    // The variant with service names describes every line by its service.
    void arabicStatementWithServiceNames() {
        companyStay();
        TNEW1Preview_Invoice w(MF->session);
        show(w, "60", &TNEW1Preview_Invoice::SpeedButton1Click);
        const QStringList detail = Rows(w.LastReport.TextLines(), "دائن Credit", 3, 7);
        QCOMPARE(detail.mid(1, 2),
                 (QStringList{"2|09/03/2025|15:00|61|قيمة محولة من حساب آخر|40.000|0.000",
                              "3|09/03/2025|16:00|62|قيمة محولة من حساب آخر|25.000|0.000"}));
        QCOMPARE(rows(kLog),
                 QStringList{"admin|10/03/2025|11:00:00|عرض فاتورة سابقة رقم|60|DESK1|60|0"});
    }

    // Level 7 reprints carry the copy marks; a level above 7 blanks them for
    // the rest of the window's life.
    void copyMarksByLevel() {
        companyStay();
        TNEW1Preview_Invoice w(MF->session);
        const auto marks = [&] {
            const QStringList l = w.LastReport.TextLines();
            return int(l.contains("نسخـــــة من الفاتورة")) + int(l.contains("Copy of invoice"));
        };
        MF->OperatorLevel = 7;
        show(w, "60", &TNEW1Preview_Invoice::SB1Click);
        QCOMPARE(marks(), 2);
        MF->OperatorLevel = 8;
        show(w, "60", &TNEW1Preview_Invoice::SB1Click);
        QCOMPARE(marks(), 0);
        QVERIFY(!InPdf(PdfText(w.LastReport, true), "Copy of invoice"));
        MF->OperatorLevel = 5;
        show(w, "60", &TNEW1Preview_Invoice::SpeedButton1Click);
        QCOMPARE(marks(), 0);
        TNEW1Preview_Invoice fresh(MF->session);
        show(fresh, "60", &TNEW1Preview_Invoice::SB1Click);
        QVERIFY(fresh.LastReport.TextLines().contains("Copy of invoice"));
    }

    // The summary's second row: the current-account row for a company stay
    // at the hotel whose rule it is, else the balance; the variant with
    // service names keeps the last arrangement, the designed one before any.
    void summaryArrangement_data() {
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<bool>("firstWithNames");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("ELBRISCO company stay")
            << "ELBRISCO"
            << "60" << true << QStringList{"الاجمالي", "حسابات جارية"} << QStringList{"الآجل"};
        QTest::newRow("elbrisco in any case")
            << "elbrisco"
            << "60" << true << QStringList{"حسابات جارية"} << QStringList{};
        QTest::newRow("ELBRISCO cash stay")
            << "ELBRISCO"
            << "61" << true << QStringList{} << QStringList{"الاجمالي", "حسابات جارية", "الآجل"};
        QTest::newRow("another hotel")
            << "Gelvistro"
            << "60" << true << QStringList{} << QStringList{"الاجمالي", "حسابات جارية", "الآجل"};
        QTest::newRow("service names first: as designed")
            << "ELBRISCO"
            << "60" << false << QStringList{"الاجمالي", "الآجل"} << QStringList{"حسابات جارية"};
    }
    void summaryArrangement() {
        QFETCH(QString, hotel);
        QFETCH(QString, invoice);
        QFETCH(bool, firstWithNames);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        companyStay();
        MF->ThisHotel = hotel;
        TNEW1Preview_Invoice w(MF->session);
        if (firstWithNames) show(w, invoice, &TNEW1Preview_Invoice::SB1Click);
        show(w, invoice, &TNEW1Preview_Invoice::SpeedButton1Click);
        const QStringList lines = w.LastReport.TextLines();
        // the summary comes after the last detail row
        const QStringList summary = lines.mid(lines.lastIndexOf("0.000"));
        for (const QString& t : present) QVERIFY2(lines.contains(t), qPrintable(t));
        for (const QString& t : absent) QVERIFY2(!summary.contains(t), qPrintable(t));
    }

    // A temporary account's invoice prints with the statement title while an
    // account is open on its number again; a room's never does.
    void statementTitleForAnOpenAccount() {
        companyStay();
        TNEW1Preview_Invoice w(MF->session);
        check->ExecSQL("UPDATE trans SET RoomNo='7100' WHERE Invoice_No=61");
        show(w, "61", &TNEW1Preview_Invoice::SB1Click);
        QVERIFY(w.LastReport.TextLines().contains("فاتورة رقم 61"));
        check->ExecSQL(
            "INSERT INTO tenantd (TenantN, RoomNo, AccNo, GStatus) VALUES ('ح', "
            "'7100', 7100, 1)");
        show(w, "61", &TNEW1Preview_Invoice::SB1Click);
        QVERIFY(w.LastReport.TextLines().contains("كشف حساب Statement \r\n61"));
        check->ExecSQL("INSERT INTO tenantd (TenantN, RoomNo, GStatus) VALUES ('غ', '301', 1)");
        show(w, "60", &TNEW1Preview_Invoice::SB1Click);
        QVERIFY(w.LastReport.TextLines().contains("فاتورة رقم 60"));
    }

    // The English invoice sums every archived line of the folio, whatever
    // its invoice, one line per service, through the scratch table.
    void englishInvoiceSumsByFolio() {
        companyStay();
        TNEW1Preview_Invoice w(MF->session);
        w.E1->setText("60");
        w.B5Click();
        QCOMPARE(previews, QStringList{"Invoice #  60"});
        const QStringList lines = w.LastReport.TextLines();
        for (const QString& t :
             {"Invoice #  60", "الاول", "Sharing", "الثاني", "1 - شركة الواحة للخدمات النفطية",
              "Guest Signature", "Financial Dept"})
            QVERIFY2(lines.contains(t), qPrintable(t));
        const QStringList credits = rows(
            "SELECT ServCode, SUM(Credit) FROM transnewdaily WHERE ServCode IN (50, 53) AND PF=" +
            QString::number(pf60) + " GROUP BY ServCode ORDER BY ServCode");
        QCOMPARE(credits.size(), 2);
        QCOMPARE(Rows(lines, "Credit", 5, 5),
                 (QStringList{"1|Room Rent|ايجار الغرفة|200.000|0.000",
                              "2|Coffee Shop|المقهى|15.000|0.000",
                              "3|Company Account|حسابات جارية|0.000|" + credits[0].section('|', 1),
                              "4|Discount|تخفيض|0.000|" + credits[1].section('|', 1),
                              "5|Transfer From|قيمة محولة من حساب آخر|65.000|0.000"}));
        const QString pdf = PdfText(w.LastReport, true);
        for (const QString& word : {"Invoice #", "Room Rent", "Coffee Shop", "15.000", "65.000",
                                    "Transfer From", "الاول"})
            QVERIFY2(InPdf(pdf, word), qPrintable(word + " not in: " + pdf));
        QCOMPARE(rows("SELECT COUNT(*), MIN(Sn), MAX(Sn) FROM temppc1"),
                 QStringList{rows("SELECT COUNT(*) FROM transnewdaily WHERE PF=" +
                                  QString::number(pf60))[0] +
                             "|1|1"});
        QCOMPARE(rows(kLog),
                 QStringList{"admin|10/03/2025|11:00:00|طباعة فاتورة تجميعية||DESK1|301|0"});
    }

    // A one-guest stay has no sharers; a stay whose party is gone keeps a
    // blank header and still prints.
    void oneGuestAndMissingParty() {
        companyStay();
        TNEW1Preview_Invoice w(MF->session);
        show(w, "61", &TNEW1Preview_Invoice::SB1Click);
        QCOMPARE(w.Header.MainGuest, QString("مصدر"));
        QVERIFY(!w.LastReport.TextLines().contains("Lodger 2"));
        check->ExecSQL("DELETE FROM agency_info WHERE ID=1");
        show(w, "60", &TNEW1Preview_Invoice::SB1Click);
        QCOMPARE(w.Header.MainGuest, QString());
        QCOMPARE(w.Header.GenRoomNo, QString());
        QCOMPARE(previews.size(), 2);
    }

    // The main guest is the invoice's earliest row even when a later row
    // became the room's main guest.
    void mainGuestIsTheEarliestRow() {
        const int pf = d.inHouse({"304", 63, 1, {"اقدم", "لاحق"}});
        check->ExecSQL("UPDATE tenantd SET GStatus=1-GStatus WHERE PF=" + QString::number(pf));
        d.checkOut("304");
        TNEW1Preview_Invoice w(MF->session);
        show(w, "63", &TNEW1Preview_Invoice::SB1Click);
        QCOMPARE(w.Header.MainGuest, QString("اقدم"));
        QCOMPARE(w.Header.Guest2, QString("لاحق"));
    }

    // An unknown number: the message, nothing printed, no log row; an empty
    // number does nothing.
    void unknownNumber_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("transfer names") << 0;
        QTest::newRow("service names") << 1;
        QTest::newRow("English invoice") << 2;
    }
    void unknownNumber() {
        QFETCH(int, command);
        companyStay();
        TNEW1Preview_Invoice w(MF->session);
        const auto run = [&](const QString& n) {
            w.E1->setText(n);
            if (command == 0) w.SB1Click();
            if (command == 1) w.SpeedButton1Click();
            if (command == 2) w.B5Click();
        };
        run("");
        QCOMPARE(boxes->texts(), QStringList());
        run("999");
        QCOMPARE(boxes->texts(), QStringList{"لا توجد فاتورة خروج بهذا الرقم"});
        QCOMPARE(boxes->records[0].icon, MsgIcon::Error);
        QCOMPARE(previews, QStringList());
        QCOMPARE(rows("SELECT COUNT(*) FROM traceop"), QStringList{"0"});
    }

    // A second desk's window reprints under that desk's hotel (the
    // letterhead's names, sub-titles and logo, the footer, the list's title)
    // and logs under that desk's operator and workstation; nothing of the
    // main window's hotel.
    void secondDeskReprintsUnderItsOwnHotel() {
        companyStay();
        const PrintingTexts mainTexts = MF->session.printing;
        const auto restore = qScopeGuard([&] { MF->session.printing = mainTexts; });
        MF->session.printing = {
            "فندق المكتب الاول", "First Desk Hotel",  "عنوان الاول", "First Street",
            "تذييل الاول",       "C:\\one\\logo.bmp", "C:\\one"};
        Session desk2 = MF->session;
        desk2.operatorName = "مراجع";
        desk2.workstation = "DESK2";
        desk2.printing = {
            "فندق المكتب الثاني", "Second Desk Hotel", "عنوان الثاني", "Second Street",
            "تذييل الثاني",       "D:\\two\\logo.bmp", "D:\\two"};
        // The letterhead (Arabic name and address, logo, English name and
        // address) and every footer text.
        const auto hotel = [](const Report& r) {
            QStringList out;
            for (std::size_t n = 0; n < 5 && n < r.PageHeader.items.size(); ++n) {
                const Report::Item& i = r.PageHeader.items[n];
                out << (i.kind == Report::Item::Kind::Image ? i.imagePath : i.text);
            }
            for (const Report::Item& i : r.PageFooter.items)
                if (i.kind == Report::Item::Kind::Text && i.field.isEmpty() && !i.compute)
                    out << i.text;
            return out;
        };
        const QStringList letterhead{"فندق المكتب الثاني", "عنوان الثاني", "D:\\two\\logo.bmp",
                                     "Second Desk Hotel", "Second Street"};
        TNEW1Preview_Invoice w(desk2);
        show(w, "60", &TNEW1Preview_Invoice::SB1Click);
        QCOMPARE(hotel(w.LastReport), letterhead + QStringList{"تذييل الثاني"});
        w.E1->setText("60");
        w.B5Click();
        QCOMPARE(hotel(w.LastReport), letterhead + QStringList{"تذييل الثاني"});
        w.DT1->setDate(DemoDesk::kBusinessDay);
        w.DT2->setDate(DemoDesk::kBusinessDay);
        w.BitBtn1Click();
        QVERIFY(!w.LastReport.PageHeader.items.empty());
        QCOMPARE(w.LastReport.PageHeader.items.front().text, QString("فندق المكتب الثاني"));
        QCOMPARE(previews, (QStringList{"فاتورة رقم 60", "Invoice #  60", w.LastReport.title}));
        QCOMPARE(rows(kLog),
                 (QStringList{"مراجع|10/03/2025|11:00:00|عرض فاتورة سابقة رقم|60|DESK2|60|0",
                              "مراجع|10/03/2025|11:00:00|طباعة فاتورة تجميعية||DESK2|301|0"}));
    }

    // "طباعة" sends to the printer: its dialog instead of the preview.
    void printGoesToThePrinter() {
        companyStay();
        TNEW1Preview_Invoice w(MF->session);
        QStringList opened;
        forms->handler = [&](QDialog& dlg) {
            opened << dlg.metaObject()->className();
            return int(QDialog::Rejected);
        };
        w.RB2->setChecked(true);
        show(w, "60", &TNEW1Preview_Invoice::SB1Click);
        QCOMPARE(opened, QStringList{"QPrintDialog"});
    }

    // The older departure-invoice view: its commands act on nothing.
    void olderViewActsOnNothing() {
        companyStay();
        TPreview_Invoice2 w;
        w.E1->setText("60");
        w.B1->click();
        w.B4->click();
        w.MPrint->trigger();
        QCOMPARE(previews, QStringList());
        QCOMPARE(boxes->texts(), QStringList());
        QCOMPARE(rows("SELECT COUNT(*) FROM traceop"), QStringList{"0"});
        w.B3->click();
        QVERIFY(w.E1->text().isEmpty());
    }

    // Its invoice number answers Enter by going to "عرض", which shows
    // nothing; other keys reach the field (a digit is typed) or the window
    // (Escape closes it, clearing the number).
    void olderViewKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("number");  // the field afterwards
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("open");
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << "60"
                                << "B1" << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "60"
                                      << "B1" << true;
        QTest::newRow("a digit") << int(Qt::Key_1) << 0 << "601"
                                 << "E1" << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << ""
                                << "E1" << false;
    }
    void olderViewKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, number);
        QFETCH(QString, focus);
        QFETCH(bool, open);
        companyStay();
        TPreview_Invoice2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.E1->setFocus();
        QTest::keyClicks(w.E1, "60");
        QTest::keyClick(w.E1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.E1->text(), number);
        QCOMPARE(w.focusWidget() ? w.focusWidget()->objectName() : QString(), focus);
        QCOMPARE(w.isVisible(), open);
        QCOMPARE(previews, QStringList());
        QCOMPARE(boxes->texts(), QStringList());
        QCOMPARE(rows("SELECT COUNT(*) FROM traceop"), QStringList{"0"});
    }
};

PMS_TEST_MAIN(ReprintTest)
#include "reprint_test.moc"
