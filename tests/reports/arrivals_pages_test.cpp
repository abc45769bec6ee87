#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

#include "PdfText.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/PagedQueryModel.h"
#include "reports/TDaily_Enter.h"

// The arrivals list read a page at a time shows, at every page and once
// scrolled to its end, the rows of the whole list in the whole list's order;
// its printout, which reads only the days after the grid's rows, prints what
// the whole list read again would print.
// February 2026 in six rooms: two guests a room a day in the history (same
// room and day: the order goes on by name), one guest whose row the history
// holds 150 times (the history's first page is all copies of one row), guests
// in house whose rows equal history rows, others only in house, and rows the
// list leaves out (invoice-only check-out, a temporary account, the days
// before and after the period).
// The arrivals window with its reads before printing open to the test.
class ArrivalsPrinting : public TDaily_Enter {
  public:
    using TDaily_Enter::TDaily_Enter;
    void readForPrinting() { readWhole(); }
    // The whole list read again into the grid's query.
    void readWholeAgain() { ReportWindow::readWhole(); }
};

class ArrivalsPagesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    static inline const QDate kFirst{2026, 2, 1};
    static inline const QDate kLast{2026, 2, 28};

    void exec(const QString& sql) {
        db::Query q(&MF->MyConnection1);
        q.SQL.Add(sql);
        q.ExecSQL();
    }

    // A history row: name, room, nationality, party, arrival, InvFlag, passport.
    static QString departed(const QString& name, const QString& room, int nation, int party,
                            const QDate& day, int invFlag, const QString& passport) {
        return QStringLiteral(
                   "('%1', '%2', 1, %3, %4, '%5', '%6', %7, '%8', '01/01/1980', "
                   "'تاجر', 'طرابلس', 'تونس')")
            .arg(name, room)
            .arg(nation)
            .arg(party)
            .arg(day.toString(Qt::ISODate), day.addDays(2).toString(Qt::ISODate))
            .arg(invFlag)
            .arg(passport);
    }
    // Two guests a room a day in rooms 101 to 106, the second written first,
    // names out of the rooms' order; the second guest is Tunisian.
    static QStringList twoGuestsARoomADay(const QDate& first, const QDate& last) {
        QStringList rows;
        for (QDate day = first; day <= last; day = day.addDays(1))
            for (int room = 101; room <= 106; ++room) {
                const QString n = QString::number(day.day() * 1000 + room);
                rows << departed("ياسين " + n, QString::number(room), 2, 5, day, 0, "Y" + n)
                     << departed("أحمد " + n, QString::number(room), 1, 0, day, 0, "A" + n);
            }
        return rows;
    }
    // The window's period and nationality (none: every nationality).
    static void setFilters(TDaily_Enter& w, const QDate& first, const QDate& last,
                           const QString& nation) {
        w.FormActivate();
        w.DT1->setDate(first);
        w.DT2->setDate(last);
        if (!nation.isEmpty()) {
            w.NationCheck->setChecked(true);
            w.CB11->setEditText(nation);
        }
    }
    void insertDeparted(const QStringList& rows) {
        exec(
            "insert into trans (TenantN, RoomNo, PF, NationID, AgencyID, EnterD, ExitDate, "
            "InvFlag, Passport, BD, Job, Address, ComeFrom) values " +
            rows.join(','));
    }

    // Every field of every row the query holds, a line a row.
    static QStringList rowsOf(db::Query& q) {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList fields;
            for (int i = 0; i < q.FieldCount(); ++i) fields << q.Fields(i).AsString();
            out << fields.join('|');
        }
        return out;
    }

  private slots:
    void initTestCase() {
        const QString name = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, name);
        MF->session.operatorName = "admin";
        MF->session.operatorId = 2;
        MF->GenPCName = "DESK1";
        MF->ToDaySystemDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(11, 30, 5)));
        exec("insert into price (Room) values ('101'),('102'),('103'),('104'),('105'),('106')");
        exec("insert into nations (ID, Nation) values (1, 'ليبي'), (2, 'تونسي')");
        exec(
            "insert into agency_info (ID, Agency, Comp_Status) values (0, 'نقدي', 1), "
            "(5, 'شركة النور', 1)");
        exec("insert into staffd (OperatorID, Operator) values (2, 'admin')");
        QStringList rows;
        // 150 copies of one guest, on the first day in room 101
        for (int i = 0; i < 150; ++i) rows << departed("مكرر", "101", 1, 0, kFirst, 0, "D1");
        insertDeparted(rows);
        rows.clear();
        rows << twoGuestsARoomADay(kFirst, kLast);
        // left out: invoice-only, a temporary account, outside the period
        rows << departed("فاتورة فقط", "102", 2, 0, kFirst.addDays(3), 1, "X1")
             << departed("حساب مؤقت", "4001", 2, 0, kFirst.addDays(3), 0, "X2")
             << departed("قبل الفترة", "103", 2, 0, kFirst.addDays(-1), 0, "X3")
             << departed("بعد الفترة", "103", 2, 0, kLast.addDays(1), 0, "X4");
        insertDeparted(rows);
        // in house: two equal to history rows (10 February, room 103), three
        // of their own (one sharing a room and day with history guests)
        exec(
            "insert into tenantd (ID, TenantN, RoomNo, PF, NationID, AgencyID, EnterD, "
            "Passport, BD, Job, Address, ComeFrom) values "
            "(1, 'أحمد 10103', '103', 1, 1, 0, '2026-02-10', 'A10103', '01/01/1980', 'تاجر', "
            "'طرابلس', 'تونس'),"
            "(2, 'ياسين 10103', '103', 1, 2, 5, '2026-02-10', 'Y10103', '01/01/1980', 'تاجر', "
            "'طرابلس', 'تونس'),"
            "(3, 'بشير', '104', 2, 2, 0, '2026-02-27', 'B1', '', '', '', ''),"
            "(4, 'بشرى', '104', 2, 1, 0, '2026-02-27', 'B2', '', '', '', ''),"
            "(5, 'زكريا', '105', 3, 1, 5, '2026-02-28', 'Z1', '', '', '', '')");
    }
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    // The whole list first: its rows by count (copies and in-house rows equal
    // to history rows once), then the paged grid against it.
    void pagesAreTheWholeListsRows_data() {
        QTest::addColumn<QString>("nation");  // empty: every nationality
        QTest::addColumn<int>("rows");
        // 28 days x 6 rooms x 2 guests + the copied guest + three in house
        QTest::newRow("every nationality") << "" << 340;
        // the Tunisians: 28 x 6 + one in house
        QTest::newRow("one nationality") << "2" << 169;
    }
    void pagesAreTheWholeListsRows() {
        QFETCH(QString, nation);
        QFETCH(int, rows);
        TDaily_Enter w(MF->session);
        setFilters(w, kFirst, kLast, nation);
        db::Query whole(&MF->MyConnection1);
        w.statement().ApplyTo(whole);
        whole.Open();
        const QStringList all = rowsOf(whole);
        QCOMPARE(all.size(), rows);

        w.b1->click();
        QVERIFY2(w.Model->rowCount() < rows, "the first page is not the whole list");
        QVERIFY(w.Model->canFetchMore({}));
        int pages = 1;
        for (;;) {
            const QStringList shown = rowsOf(w.MyQuery1);
            QCOMPARE(w.Model->rowCount(), shown.size());
            QCOMPARE(shown, all.mid(0, shown.size()));
            if (!w.Model->canFetchMore({})) break;
            w.Model->fetchMore({});
            QVERIFY(++pages < 20);
        }
        QCOMPARE(rowsOf(w.MyQuery1), all);
    }

    // The rest of the list after a page, read in pieces of whole days, is
    // the whole list after the page's rows: every field of every row, a
    // piece's last day never cut (twelve history rows a day, fourteen on the
    // 4th, counted whatever the list leaves out).
    void piecesAreTheRestOfTheList_data() {
        QTest::addColumn<QString>("nation");
        QTest::addColumn<int>("pieceRows");
        QTest::addColumn<int>("pieces");
        QTest::newRow("a day a piece") << "" << 1 << 27;
        QTest::newRow("pieces of days") << "" << 25 << 9;
        QTest::newRow("one piece") << "" << 10000 << 1;
        QTest::newRow("one nationality, pieces of days") << "2" << 25 << 9;
    }
    void piecesAreTheRestOfTheList() {
        QFETCH(QString, nation);
        QFETCH(int, pieceRows);
        QFETCH(int, pieces);
        ArrivalsFilter f{kFirst, kLast, {}};
        if (!nation.isEmpty()) f.nation = nation.toInt();
        db::Query whole(&MF->MyConnection1);
        Arrivals_Statement(f).ApplyTo(whole);
        whole.Open();
        ArrivalsFilter page = f;
        page.to = kFirst;  // the first day held
        db::Query held(&MF->MyConnection1);
        Arrivals_Statement(page).ApplyTo(held);
        held.Open();
        QVERIFY(held.RecordCount() > 0);
        ArrivalsRows rows(held);
        ArrivalsFilter rest = f;
        rest.from = kFirst.addDays(1);
        rows.ReadRest(MF->MyConnection1, rest, pieceRows);
        QCOMPARE(rows.Pieces(), pieces);
        QCOMPARE(rows.RowCount(), whole.RecordCount());
        const QStringList fields = whole.FieldNames();
        for (int r = 0; r < whole.RecordCount(); ++r)
            for (int c = 0; c < fields.size(); ++c)
                QCOMPARE(rows.Value(r, fields[c].toUpper()), whole.FieldAt(r, c).Value());
        QCOMPARE(rows.Value(0, "NoSuchField"), QVariant());
        QCOMPARE(rows.Value(whole.RecordCount(), fields[0]), QVariant());
    }

    // Printing reads only the days after the grid's rows and the grid keeps
    // its rows; the printout is what it was when printing read the whole
    // list again: every row, the same text on the same pages, in its PDF too.
    // A list ordered by a column title is still read whole.
    void printoutIsTheWholeList_data() {
        QTest::addColumn<QString>("nation");
        QTest::addColumn<int>("scrolls");  // times the grid was scrolled to its end
        QTest::addColumn<int>("title");    // a column title clicked, -1 none
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("pdf");  // the PDF's text compared too
        QTest::newRow("first page") << "" << 0 << -1 << 340 << true;
        QTest::newRow("scrolled once") << "" << 1 << -1 << 340 << false;
        QTest::newRow("one nationality") << "2" << 0 << -1 << 169 << false;
        QTest::newRow("ordered by name") << "" << 0 << 2 << 340 << false;
    }
    void printoutIsTheWholeList() {
        QFETCH(QString, nation);
        QFETCH(int, scrolls);
        QFETCH(int, title);
        QFETCH(int, rows);
        QFETCH(bool, pdf);
        ArrivalsPrinting before(MF->session), now(MF->session);
        for (ArrivalsPrinting* w : {&before, &now}) {
            setFilters(*w, kFirst, kLast, nation);
            w->b1->click();
            if (title >= 0) w->TitleClick(title);
            for (int i = 0; i < scrolls; ++i) w->Model->fetchMore({});
            QVERIFY(w->Model->partial());
        }
        const int shown = now.Model->rowCount();
        before.readWholeAgain();
        now.readForPrinting();
        const Report printed = now.Printout();
        QCOMPARE(printed.RowCount(), rows);
        QCOMPARE(now.Model->rowCount(), title >= 0 ? rows : shown);
        const QStringList text = printed.TextLines();
        QCOMPARE(text, before.Printout().TextLines());
        QCOMPARE(printed.PageCount(), before.Printout().PageCount());
        if (pdf) {
            const QString printedPdf = PdfText(printed);
            QVERIFY(printedPdf.contains("28106"));  // the last day's rows
            QCOMPARE(printedPdf, PdfText(before.Printout()));
        }
        // printed again: the same rows
        now.readForPrinting();
        QCOMPARE(now.Printout().TextLines(), text);
        // a list shown again prints its own rows
        now.DT2->setDate(kFirst.addDays(1));
        now.b1->click();
        now.readForPrinting();
        QVERIFY(now.Printout().RowCount() < rows);
    }

    // End, then every row back to the first, then End again: each row where
    // the list read whole has it. A page nearer the end than the start is
    // read backwards over the last days; where those days hold copies of one
    // history row (the Libyans of 31 March: 60 copies, one row of the list),
    // the page comes out short there and is read through the period. March:
    // two guests a room a day, an in-house guest equal to a history row.
    void endAndPagesBeforeIt_data() {
        QTest::addColumn<QString>("nation");
        QTest::newRow("copies on the last day") << "";
        QTest::newRow("no copies (the Tunisians)") << "2";
    }
    void endAndPagesBeforeIt() {
        QFETCH(QString, nation);
        const QDate first(2026, 3, 1), last(2026, 3, 31);
        if (!db::Value(MF->MyConnection1, "select count(*) from trans where EnterD = :D",
                       {{"D", last}})
                 .AsInteger()) {
            QStringList rows = twoGuestsARoomADay(first, last);
            for (int i = 0; i < 60; ++i) rows << departed("مكرر", "106", 1, 0, last, 0, "D2");
            insertDeparted(rows);
            exec(
                "insert into tenantd (ID, TenantN, RoomNo, PF, NationID, AgencyID, EnterD, "
                "Passport, BD, Job, Address, ComeFrom) values (6, 'ياسين 30104', '104', 4, 2, 5, "
                "'2026-03-30', 'Y30104', '01/01/1980', 'تاجر', 'طرابلس', 'تونس')");
        }
        const auto show = [&](TDaily_Enter& w) {
            setFilters(w, first, last, nation);
            w.b1->click();
        };
        const auto line = [](const QueryModel& m, int row) {
            QStringList fields;
            for (const char* f : {"TenantN", "nation", "Passport", "BD", "EnterD", "Roomno", "job",
                                  "Address", "Comefrom", "Agency"})
                fields << m.text(row, QString::fromLatin1(f));
            return fields.join('|');
        };
        QStringList all;
        {
            TDaily_Enter w(MF->session);
            show(w);
            w.Model->readAll();
            for (int r = 0; r < w.Model->rowCount(); ++r) all << line(*w.Model, r);
        }
        // and the guest after February; the copies are one row
        QCOMPARE(all.size(), nation.isEmpty() ? 2 * 6 * 31 + 2 : 6 * 31 + 1);

        TDaily_Enter w(MF->session);
        show(w);
        QVERIFY(w.Model->canFetchMore({}));
        for (int again = 0; again < 2; ++again) {
            w.Model->prepareLastRow();
            QTRY_VERIFY(!w.Model->counting());  // the length, counted off the window's thread
            QCOMPARE(w.Model->rowCount(), all.size());
            for (int r = all.size() - 1; r >= 0; --r) QCOMPARE(line(*w.Model, r), all[r]);
        }
    }
};

PMS_TEST_MAIN(ArrivalsPagesTest)
#include "arrivals_pages_test.moc"
