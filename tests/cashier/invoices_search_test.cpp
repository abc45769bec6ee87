#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QTest>

#include "Departures.h"
#include "TestApp.h"
#include "cashier/DepartedSearch.h"
#include "cashier/TNEW1Preview_Invoice.h"
#include "core/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/QueryModel.h"

namespace {

// Calls `painted` whenever `widget` is about to paint.
class PaintWatch : public QObject {
  public:
    PaintWatch(QWidget* widget, std::function<void()> painted) : painted_(std::move(painted)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted_();
        return false;
    }

  private:
    std::function<void()> painted_;
};

}  // namespace

// The checked-out invoices window: its search and filters, the sort by a
// column title, the list printout and the batch print. Business date
// 10/03/2025; stays leave through the folio window's check-outs.
class InvoicesSearchTest : public DeparturesTestBase {
    Q_OBJECT

    // Six departed stays:
    //  70  101  company 1, "سالم علي" + "مرافق"       left 10/03
    //  71  102  cash, "سعيد"                           left 10/03
    //  72  103  company 2, "علي سالم", account 7005   invoice closed only, 10/03
    //  73  104  company 1, "سالمة"                     left 09/03
    //  74  105  company 3 (then removed from the parties), left 10/03
    //  75  106  company 2, "هدى", marked InvFlag 2     left 10/03
    void departures() {
        d.inHouse({"101", 70, 1, {"سالم علي", "مرافق"}});
        d.inHouse({"102", 71, 0, {"سعيد"}});
        d.inHouse({"103", 72, 2, {"علي سالم"}, 7005});
        d.inHouse({"104", 73, 1, {"سالمة"}});
        d.inHouse({"105", 74, 3, {"نور"}});
        d.inHouse({"106", 75, 2, {"هدى"}});
        d.checkOut("101");
        d.checkOut("102");
        d.checkOut("103", DemoDesk::kBusinessDay, true);
        d.checkOut("104", DemoDesk::kBusinessDay.addDays(-1));
        d.checkOut("105");
        d.checkOut("106");
        check->ExecSQL("DELETE FROM agency_info WHERE ID=3");
        check->ExecSQL("UPDATE trans SET InvFlag=2 WHERE Invoice_No=75");
    }

    static QStringList column(const TNEW1Preview_Invoice& w, const QString& field) {
        QStringList out;
        for (int r = 0; r < w.Model->rowCount(); ++r) out << w.Model->text(r, field);
        return out;
    }

    // 250 cash stays left on 10/03 beside the fixture's, with companions,
    // InvFlag 2 stays and another day's stays, which the search leaves out:
    // 253 invoices found on 10/03.
    void manyDepartures() {
        departures();
        QStringList values;
        // room, folio and invoice number, party, GStatus, InvFlag, departure
        const QString row = "('%1', '%2', %3, %3, 0, %4, %5, '2025-03-07', '12:00:00', '%6')";
        for (int i = 0; i < 250; ++i)
            values << row.arg("نزيل " + QString::number(i), QString::number(200 + i % 50))
                          .arg(1000 + i)
                          .arg(1)
                          .arg(0)
                          .arg("2025-03-10");
        for (int i = 0; i < 5; ++i)
            values << row.arg("مرافق", "201").arg(2000 + i).arg(0).arg(0).arg("2025-03-10")
                   << row.arg("مستثنى", "202").arg(3000 + i).arg(1).arg(2).arg("2025-03-10")
                   << row.arg("يوم آخر", "203").arg(4000 + i).arg(1).arg(0).arg("2025-03-11");
        check->ExecSQL(
            "INSERT INTO trans (TenantN, RoomNo, PF, Invoice_No, AgencyID, GStatus, "
            "InvFlag, EnterD, ExitTime, ExitDate) VALUES " +
            values.join(','));
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() { openDesk(); }
    void cleanup() { closeDesk(); }

    void opensOnTheBusinessDate() {
        TNEW1Preview_Invoice w(MF->session);
        QCOMPARE(w.DT1->date(), DemoDesk::kBusinessDay);
        QCOMPARE(w.DT2->date(), DemoDesk::kBusinessDay);
        QVERIFY(w.RB1->isChecked() && w.RB3->isChecked());
        QCOMPARE(w.PrevCoIndex, 0);
        QVERIFY(WindowRegistry::Has(QStringLiteral("TNEW1Preview_Invoice")));
        QVERIFY(WindowRegistry::Has(QStringLiteral("TPreview_Invoice2")));
        // Ctrl+F5 and the lower button open it through the registry
        QVERIFY(WindowRegistry::Open(QStringLiteral("TNEW1Preview_Invoice"), MF->session, nullptr));
        QCOMPARE(forms->opened, QStringList{"TNEW1Preview_Invoice"});
    }

    // Each refusal fails one check; the last case fails two and shows which
    // speaks first. A refused search leaves the list as it was.
    void refusals_data() {
        QTest::addColumn<QString>("ticked");  // letters: m master, r range, n name
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("master empty") << "m"
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << "يجب تحديد رقم الماستر";
        QTest::newRow("first invoice empty") << "r"
                                             << ""
                                             << ""
                                             << "72"
                                             << ""
                                             << "يجب تحديد بداية تسلسل الفواتير";
        QTest::newRow("last invoice empty") << "r"
                                            << ""
                                            << "70"
                                            << ""
                                            << ""
                                            << "يجب تحديد نهاية تسلسل الفواتير";
        QTest::newRow("name empty") << "n"
                                    << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "يجب تحديد اسم النزيل بصورة صحيحة";
        QTest::newRow("range and name empty: the range first") << "rn"
                                                               << ""
                                                               << ""
                                                               << ""
                                                               << ""
                                                               << "يجب تحديد بداية تسلسل الفواتير";
        QTest::newRow("master and range empty: the master first") << "mr"
                                                                  << ""
                                                                  << "70"
                                                                  << ""
                                                                  << "سال"
                                                                  << "يجب تحديد رقم الماستر";
    }
    void refusals() {
        QFETCH(QString, ticked);
        QFETCH(QString, account);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, name);
        QFETCH(QString, message);
        departures();
        TNEW1Preview_Invoice w(MF->session);
        w.SB2Click();
        const QStringList shown = column(w, "invoice_No");
        boxes->clear();
        w.CheckBox1->setChecked(ticked.contains('m'));
        w.CheckBox2->setChecked(ticked.contains('r'));
        w.CheckBox3->setChecked(ticked.contains('n'));
        w.Edit2->setText(account);
        w.Edit4->setText(first);
        w.Edit6->setText(last);
        w.Edit5->setText(name);
        w.SB2Click();
        QCOMPARE(boxes->texts(), QStringList{message});
        QCOMPARE(boxes->records[0].icon, MsgIcon::Error);
        QCOMPARE(column(w, "invoice_No"), shown);
    }

    // Which departed invoices a search lists (the main guest's row of each).
    void filters_data() {
        QTest::addColumn<int>("fromDay");     // of March 2025; the period ends on the 10th
        QTest::addColumn<QString>("ticked");  // m master, r range, n name, p party
        QTest::addColumn<QString>("value1");
        QTest::addColumn<QString>("value2");
        QTest::addColumn<QStringList>("invoices");
        QTest::newRow("the day: invoice-only found, InvFlag 2 and a missing party not")
            << 10 << ""
            << ""
            << "" << QStringList{"70", "71", "72"};
        QTest::newRow("two days") << 9 << ""
                                  << ""
                                  << "" << QStringList{"70", "71", "72", "73"};
        QTest::newRow("temporary account") << 10 << "m"
                                           << "7005"
                                           << "" << QStringList{"72"};
        QTest::newRow("invoice range") << 9 << "r"
                                       << "71"
                                       << "73" << QStringList{"71", "72", "73"};
        QTest::newRow("name begins with, not contains") << 9 << "n"
                                                        << "سال"
                                                        << "" << QStringList{"70", "73"};
        QTest::newRow("party by number") << 9 << "p"
                                         << "1"
                                         << "" << QStringList{"70", "73"};
        QTest::newRow("every company stay") << 10 << "p"
                                            << ""
                                            << "" << QStringList{"70", "72"};
        QTest::newRow("a missing party's number") << 10 << "p"
                                                  << "3"
                                                  << "" << QStringList{};
        QTest::newRow("nothing found") << 10 << "r"
                                       << "90"
                                       << "99" << QStringList{};
    }
    void filters() {
        QFETCH(int, fromDay);
        QFETCH(QString, ticked);
        QFETCH(QString, value1);
        QFETCH(QString, value2);
        QFETCH(QStringList, invoices);
        departures();
        TNEW1Preview_Invoice w(MF->session);
        w.DT1->setDate(QDate(2025, 3, fromDay));
        if (ticked == "m") {
            w.CheckBox1->setChecked(true);
            w.Edit2->setText(value1);
        } else if (ticked == "r") {
            w.CheckBox2->setChecked(true);
            w.Edit4->setText(value1);
            w.Edit6->setText(value2);
        } else if (ticked == "n") {
            w.CheckBox3->setChecked(true);
            w.Edit5->setText(value1);
        } else if (ticked == "p") {
            w.CheckBox5->setChecked(true);
            w.Edit3->setText(value1);
        }
        w.SB2Click();
        QStringList found = column(w, "invoice_No");
        found.sort();
        QCOMPARE(found, invoices);
        QCOMPARE(boxes->texts(), QStringList{"نتيجة البحث ثم العثور على عدد  " +
                                             QString::number(invoices.size()) + "  فاتورة  "});
        QCOMPARE(boxes->records[0].icon, MsgIcon::Information);
        // the count of a list longer than a page counts what the list lists
        DepartedFilters f;
        f.from = QDate(2025, 3, fromDay);
        f.to = DemoDesk::kBusinessDay;
        f.byAccount = ticked == "m";
        f.accountNo = value1;
        f.byRange = ticked == "r";
        f.firstInvoice = value1;
        f.lastInvoice = value2;
        f.byName = ticked == "n";
        f.name = value1;
        f.byParty = ticked == "p";
        f.partyNo = value1;
        db::Query count(&MF->MyConnection1);
        Departed_Count(f).ApplyTo(count);
        count.Open();
        QCOMPARE(count.Fields(0).AsInteger(), qint64(invoices.size()));
    }

    // A list of years is read a page at a time: the first page shows the
    // first rows of the whole list, the message counts every invoice of the
    // search, and the batch print and the list printout take the whole
    // list.
    void aLongListIsReadAPageAtATime() {
        manyDepartures();
        TNEW1Preview_Invoice w(MF->session);
        w.SB2Click();
        QCOMPARE(boxes->texts(), QStringList{"نتيجة البحث ثم العثور على عدد  253  فاتورة  "});
        // the first page is the whole list's first rows, every column
        DepartedFilters f;
        f.from = f.to = DemoDesk::kBusinessDay;
        db::Query whole(&MF->MyConnection1);
        Departed_Statement(f).ApplyTo(whole);
        whole.Open();
        QCOMPARE(whole.RecordCount(), 253);
        QCOMPARE(w.Model->rowCount(), 100);
        auto rowsOf = [](db::Query& q, int n) {
            QStringList out;
            q.First();
            for (int r = 0; r < n && !q.Eof(); ++r, q.Next()) {
                QStringList fields;
                for (int i = 0; i < q.FieldCount(); ++i) fields << q.Fields(i).AsString();
                out << fields.join('|');
            }
            return out;
        };
        QCOMPARE(rowsOf(*w.Model->query(), 1000), rowsOf(whole, 100));
        boxes->clear();
        boxes->answer(MsgResult::No);
        w.BatchPrint();
        QCOMPARE(boxes->texts(), QStringList{"هل ترغب فعلاً في طباعة عدد 253 فاتورة"});
        QCOMPARE(w.Model->rowCount(), 253);
        QCOMPARE(previews, QStringList());
        // the list printout after a new search prints every row
        boxes->clear();
        w.SB2Click();
        QCOMPARE(w.Model->rowCount(), 100);
        w.BitBtn1Click();
        QCOMPARE(w.LastReport.RowCount(), 253);
    }

    // A full first page is on screen before the rest of the list is
    // counted: the window on screen paints the grid's rows before the
    // count's message comes, and the message still counts every invoice.
    void theFirstPageIsPaintedBeforeItsCount() {
        manyDepartures();
        TNEW1Preview_Invoice w(MF->session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        qsizetype boxesAtFirstRows = -1;  // the boxes shown when the rows were first painted
        PaintWatch rows(w.DBGrid1->viewport(), [&] {
            if (boxesAtFirstRows < 0 && w.Model->rowCount() > 0)
                boxesAtFirstRows = boxes->records.size();
        });
        w.SB2Click();
        QCOMPARE(boxes->texts(), QStringList{"نتيجة البحث ثم العثور على عدد  253  فاتورة  "});
        QCOMPARE(w.Model->rowCount(), 100);
        QCOMPARE(boxesAtFirstRows, qsizetype(0));
    }

    // A listed row shows its stay: the main guest, the party, and the part
    // of the folio passed to the company.
    void aListedRow() {
        departures();
        TNEW1Preview_Invoice w(MF->session);
        w.CheckBox2->setChecked(true);
        w.Edit4->setText("70");
        w.Edit6->setText("71");
        w.SB2Click();
        QCOMPARE(w.Model->rowCount(), 2);
        const int pf70 = rows("SELECT PF FROM trans WHERE Invoice_No=70 LIMIT 1")[0].toInt();
        const int row = column(w, "invoice_No").indexOf("70");
        QStringList shown;
        for (int c = 0; c < w.Model->columnCount(); ++c) shown << w.Model->text(row, c);
        QCOMPARE(shown,
                 (QStringList{"101", QString::number(pf70), "70", "0", "سالم علي",
                              "شركة الواحة للخدمات النفطية", "08/03/2025", "11:00:00", "10/03/2025",
                              rows("SELECT SUM(Credit) FROM transnewdaily WHERE "
                                   "ServCode IN (50, 54) AND PF=" +
                                   QString::number(pf70))[0]}));
        QVERIFY(shown.last() != "0.000");
        // a cash stay passes nothing on
        QCOMPARE(w.Model->text(column(w, "invoice_No").indexOf("71"), "Total"), QString());
    }

    // A title click reloads the period ordered by that column, without the
    // filters, the InvFlag condition or the totals; the next search brings
    // them back.
    void sortReloadsThePeriod() {
        departures();
        TNEW1Preview_Invoice w(MF->session);
        w.CheckBox5->setChecked(true);
        w.Edit3->setText("1");
        w.TitleClick(0);  // an empty list is not sorted
        QCOMPARE(w.Model->rowCount(), 0);
        w.SB2Click();
        QCOMPARE(column(w, "invoice_No"), QStringList{"70"});

        w.TitleClick(0);
        QCOMPARE(column(w, "roomno"), (QStringList{"101", "102", "103", "106"}));
        QCOMPARE(column(w, "Total"), (QStringList{"", "", "", ""}));
        QCOMPARE(w.PrevCoIndex, 0);
        QCOMPARE(w.Model->highlightedColumn(), 0);

        w.TitleClick(4);
        QCOMPARE(column(w, "TenantN"), (QStringList{"سالم علي", "سعيد", "علي سالم", "هدى"}));
        QCOMPARE(w.PrevCoIndex, 4);
        QCOMPARE(w.Model->highlightedColumn(), 4);

        // the totals are no column of the reload: that title does not sort
        w.TitleClick(9);
        QCOMPARE(w.PrevCoIndex, 4);
        QCOMPARE(column(w, "TenantN"), (QStringList{"سالم علي", "سعيد", "علي سالم", "هدى"}));

        w.SB2Click();
        QCOMPARE(column(w, "invoice_No"), QStringList{"70"});
        QVERIFY(!w.Model->text(0, "Total").isEmpty());
    }

    // Picking a row shows its Arabic statement and remembers its folio.
    void pickShowsTheStatement() {
        departures();
        TNEW1Preview_Invoice w(MF->session);
        w.SB2Click();
        w.GridDblClick(column(w, "invoice_No").indexOf("71"));
        QCOMPARE(w.E1->text(), QString("71"));
        QCOMPARE(w.GenPF, rows("SELECT PF FROM trans WHERE Invoice_No=71")[0]);
        QCOMPARE(previews, QStringList{"فاتورة رقم 71"});
    }

    // The batch print asks first, then prints every invoice of the list once
    // from the first row, whatever row was picked, one log row each.
    void batchPrintFromTheFirstRow_data() {
        QTest::addColumn<bool>("analysis");
        QTest::newRow("Arabic statements") << true;
        QTest::newRow("English invoices") << false;
    }
    void batchPrintFromTheFirstRow() {
        QFETCH(bool, analysis);
        departures();
        TNEW1Preview_Invoice w(MF->session);
        w.SB2Click();
        const QStringList listed = column(w, "invoice_No");
        QCOMPARE(listed.size(), 3);
        w.GridDblClick(1);
        previews.clear();
        check->ExecSQL("DELETE FROM traceop");
        boxes->clear();
        (analysis ? w.RB3 : w.RB4)->setChecked(true);
        w.MBatch->trigger();
        QCOMPARE(boxes->texts(), QStringList{"هل ترغب فعلاً في طباعة عدد 3 فاتورة"});
        QCOMPARE(boxes->records[0].icon, MsgIcon::Warning);
        QStringList titles, logs;
        for (const QString& n : listed) {
            titles << (analysis ? "فاتورة رقم " + n : "Invoice #  " + n);
            const QString room = rows("SELECT RoomNo FROM trans WHERE Invoice_No=" + n)[0];
            logs << (analysis
                         ? "admin|10/03/2025|11:00:00|عرض فاتورة سابقة رقم|" + n + "|DESK1|" + n +
                               "|0"
                         : "admin|10/03/2025|11:00:00|طباعة فاتورة تجميعية||DESK1|" + room + "|0");
        }
        QCOMPARE(previews, titles);
        QCOMPARE(rows("SELECT Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF FROM "
                      "traceop ORDER BY SN"),
                 logs);
        QVERIFY(w.E1->text().isEmpty());
    }

    void batchPrintAnsweredNoOrEmpty() {
        departures();
        TNEW1Preview_Invoice w(MF->session);
        w.SB2Click();
        check->ExecSQL("DELETE FROM traceop");
        boxes->clear();
        boxes->answer(MsgResult::No);
        w.BatchPrint();
        QCOMPARE(previews, QStringList());
        // an empty list: the question names 0 invoices and Yes prints nothing
        w.CheckBox2->setChecked(true);
        w.Edit4->setText("90");
        w.Edit6->setText("91");
        w.SB2Click();
        boxes->clear();
        w.BatchPrint();
        QCOMPARE(boxes->texts(), QStringList{"هل ترغب فعلاً في طباعة عدد 0 فاتورة"});
        QCOMPARE(previews, QStringList());
        QCOMPARE(rows("SELECT COUNT(*) FROM traceop"), QStringList{"0"});
    }

    // The list printout: the period "yyyy/mm/dd", one line per listed row.
    void listPrintout() {
        departures();
        TNEW1Preview_Invoice w(MF->session);
        w.BitBtn1Click();  // before any search: an empty list
        QCOMPARE(w.LastReport.RowCount(), 0);
        previews.clear();
        w.DT1->setDate(QDate(2025, 3, 9));
        w.CheckBox2->setChecked(true);
        w.Edit4->setText("73");
        w.Edit6->setText("73");
        w.SB2Click();
        const Report r = Departed_Invoices_List(MF->session.printing, *w.Model->query(),
                                                w.DT1->date(), w.DT2->date());
        const QStringList lines = r.TextLines();
        const QString pf = rows("SELECT PF FROM trans WHERE Invoice_No=73")[0];
        QVERIFY(lines.contains("فندق العرض"));
        QVERIFY(lines.contains("كشف الفواتير المغادرة خلال الفترة"));
        QVERIFY(lines.contains("من 2025/03/09 الى 2025/03/10"));
        const int at = lines.indexOf("1");
        QVERIFY(at >= 0);
        QCOMPARE(
            lines.mid(at, 9),
            (QStringList{"1", "104", pf, "سالمة", "08/03/2025", "73", "شركة الواحة للخدمات النفطية",
                         rows("SELECT SUM(Credit) FROM transnewdaily WHERE ServCode IN "
                              "(50, 54) AND PF=" +
                              pf)[0],
                         "09/03/2025"}));
        w.BitBtn1Click();
        QCOMPARE(previews, QStringList{"كشف الفواتير المغادرة خلال الفترة"});
    }

    // Enter runs the search from the last date and the last invoice number,
    // shows the statement from the invoice number and the party's name from
    // its number.
    void enterKeys() {
        departures();
        TNEW1Preview_Invoice w(MF->session);
        QTest::keyClick(w.DT2, Qt::Key_Return);
        QCOMPARE(w.Model->rowCount(), 3);
        w.CheckBox2->setChecked(true);
        w.Edit4->setText("71");
        w.Edit6->setText("71");
        QTest::keyClick(w.Edit6, Qt::Key_Return);
        QCOMPARE(column(w, "invoice_No"), QStringList{"71"});
        w.E1->setText("70");
        QTest::keyClick(w.E1, Qt::Key_Return);
        QCOMPARE(previews, QStringList{"فاتورة رقم 70"});
        w.Edit3->setText("2");
        QTest::keyClick(w.Edit3, Qt::Key_Return);
        QCOMPARE(w.Edit7->text(), QString("وكالة السفر الدولية"));
        // closing clears the invoice number
        w.B3->click();
        QVERIFY(w.E1->text().isEmpty());
    }

    // The fields the window answers Enter on, with Return and the keypad's
    // Enter: the last date and the last invoice number search, the invoice
    // number shows its statement, the party's number finds its name. Other
    // keys there reach the field (a digit is typed) or the window (Escape
    // closes it), and only the name fields turn the keyboard to Arabic.
    void keysInTheFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("listed");  // invoice numbers listed
        QTest::addColumn<QStringList>("shown");   // previews shown
        QTest::addColumn<QString>("texts");       // Edit6|E1|Edit3|Edit7 afterwards
        QTest::addColumn<bool>("open");
        const int none = int(Qt::NoModifier);
        const int keypad = int(Qt::KeypadModifier);
        const QStringList nothing;
        const QStringList found{"71"};
        const QStringList statement{"فاتورة رقم 70"};
        const QString before = "71|70|2|";
        const QString closed = "71||2|";  // closing clears the invoice number
        QTest::newRow("Return on the last date")
            << "DT2" << int(Qt::Key_Return) << none << found << nothing << before << true;
        QTest::newRow("keypad Enter on the last date")
            << "DT2" << int(Qt::Key_Enter) << keypad << found << nothing << before << true;
        QTest::newRow("Return on the last invoice")
            << "Edit6" << int(Qt::Key_Return) << none << found << nothing << before << true;
        QTest::newRow("keypad Enter on the last invoice")
            << "Edit6" << int(Qt::Key_Enter) << keypad << found << nothing << before << true;
        QTest::newRow("Return on the invoice number")
            << "E1" << int(Qt::Key_Return) << none << nothing << statement << before << true;
        QTest::newRow("keypad Enter on the invoice number")
            << "E1" << int(Qt::Key_Enter) << keypad << nothing << statement << before << true;
        QTest::newRow("Return on the party number")
            << "Edit3" << int(Qt::Key_Return) << none << nothing << nothing
            << before + "وكالة السفر الدولية" << true;
        QTest::newRow("keypad Enter on the party number")
            << "Edit3" << int(Qt::Key_Enter) << keypad << nothing << nothing
            << before + "وكالة السفر الدولية" << true;
        QTest::newRow("a digit on the last invoice")
            << "Edit6" << int(Qt::Key_5) << none << nothing << nothing << "715|70|2|" << true;
        QTest::newRow("a digit on the invoice number")
            << "E1" << int(Qt::Key_5) << none << nothing << nothing << "71|705|2|" << true;
        QTest::newRow("a digit on the party number")
            << "Edit3" << int(Qt::Key_5) << none << nothing << nothing << "71|70|25|" << true;
        QTest::newRow("Escape on the last date")
            << "DT2" << int(Qt::Key_Escape) << none << nothing << nothing << closed << false;
        QTest::newRow("Escape on the last invoice")
            << "Edit6" << int(Qt::Key_Escape) << none << nothing << nothing << closed << false;
        QTest::newRow("Escape on the party number")
            << "Edit3" << int(Qt::Key_Escape) << none << nothing << nothing << closed << false;
        QTest::newRow("Escape on the party name")
            << "Edit7" << int(Qt::Key_Escape) << none << nothing << nothing << closed << false;
    }
    void keysInTheFields() {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, shown);
        QFETCH(QString, texts);
        QFETCH(bool, open);
        departures();
        TNEW1Preview_Invoice w(MF->session);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.CheckBox2->setChecked(true);
        w.Edit4->setText("71");
        w.Edit6->setText("71");
        w.E1->setText("70");
        w.Edit3->setText("2");
        previews.clear();
        auto* target = w.findChild<QWidget*>(field);
        QVERIFY(target);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(column(w, "invoice_No"), listed);
        QCOMPARE(previews, shown);
        QCOMPARE(QStringList({w.Edit6->text(), w.E1->text(), w.Edit3->text(), w.Edit7->text()})
                     .join('|'),
                 texts);
        QCOMPARE(w.isVisible(), open);
    }

    // Only the guest's and the party's name fields turn the keyboard to
    // Arabic as they take the focus.
    void arabicKeyboardOnTheNameFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("layout");
        QTest::newRow("guest name") << "Edit5"
                                    << "00000401";
        QTest::newRow("party name") << "Edit7"
                                    << "00000401";
        QTest::newRow("first date") << "DT1"
                                    << "00000409";
        QTest::newRow("last date") << "DT2"
                                   << "00000409";
        QTest::newRow("last invoice") << "Edit6"
                                      << "00000409";
        QTest::newRow("invoice number") << "E1"
                                        << "00000409";
        QTest::newRow("party number") << "Edit3"
                                      << "00000409";
    }
    void arabicKeyboardOnTheNameFields() {
        QFETCH(QString, field);
        QFETCH(QString, layout);
        TNEW1Preview_Invoice w(MF->session);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.B3->setFocus();
        Forms::LoadKeyboardLayout("00000409");
        auto* target = w.findChild<QWidget*>(field);
        QVERIFY(target);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        QCOMPARE(Forms::LastKeyboardLayout(), layout);
    }

    // Ctrl+Delete in the list deletes nothing and writes the caption to the
    // screen log.
    void ctrlDeleteIsLogged() {
        departures();
        TNEW1Preview_Invoice w(MF->session);
        w.SB2Click();
        check->ExecSQL("DELETE FROM trace2");
        QTest::keyClick(w.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(rows("SELECT COUNT(*) FROM trans WHERE GStatus<>0"), QStringList{"6"});
        QVERIFY(rows("SELECT * FROM trace2").join(" ").contains("عرض الفواتير المغادرة الجديدة"));
    }
};

PMS_TEST_MAIN(InvoicesSearchTest)
#include "invoices_search_test.moc"
