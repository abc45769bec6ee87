/*
 * Checks the guest balance windows (TNewBalances, TNewBalancesQuery, TNewBalances2 and
 * TIdleAccounts) against one small hotel held in a fresh database. initTestCase fills the tables
 * and fixes both the business date and the clock. Each test then opens a window, calls
 * FormActivate, sets its choices, clicks a button and compares the grid, labels, messages,
 * printout or exported sheet with figures worked out from that data. The tests share one database,
 * so one that adds, changes or renames anything has to put it back for those that run later.
 * Windows work through MF's connection, while a second connection, check, looks at and alters the
 * tables from outside.
 */
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "RowCheck.h"
#include "Seams.h"
#include "SheetCells.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Spreadsheet.h"
#include "reception/TComp_Rep2.h"
#include "reception/TMasters_Rep.h"
#include "reports/GuestBalances.h"
#include "reports/TIdleAccounts.h"
#include "reports/TNewBalances.h"
#include "reports/TNewBalances2.h"
#include "reports/TNewBalancesQuery.h"

// The guests' balances on one small hotel, business day 10/03/2026:
//   101 invoice 501, cash guest: debit 100.000, credit 30.000 and deleted
//       lines of 999.000 and of 5.000 (dated 11/03)           -> DB 70.000
//   102 invoice 502, company 5: debit 80.000, credit 80.000   -> both 0
//   103 invoice 503, company 6, account 4001: debit 20.000,
//       credit 45.500                                         -> CB 25.500
//   4001 invoice 504, the temporary account, cash: debit 10.250 -> DB 10.250
// A second guest in 101 (not the main guest) shares its folio. Current
// accounts: company 5 holds 150.000 in credit, company 6 owes 40.000.
class GuestBalancesTest : public QObject {
    Q_OBJECT
    QString dbName;
    // Owns the object the tests reach through the global MF, so it has to live as long as the
    // windows that are given MF->session.
    std::unique_ptr<TMF> mf;
    // Stands in for another workstation: it reads roombalance, posts lines and renames tables
    // without going through the connection the windows use.
    std::unique_ptr<db::Connection> check;
    // The SQL texts repeat this day as a literal '2026-03-10', so changing it here alone would
    // move the business date away from the inserted lines.
    static inline const QDate kDay{2026, 3, 10};

    // Runs one statement on MF's connection. Texts are bound by position, the first to :A1, the
    // second to :A2 and so on, so the list must follow the numbering in the SQL and not the order
    // of the columns.
    void exec(const QString& sql, const QStringList& texts = {}) {
        db::Query q(&MF->MyConnection1);
        q.SQL.Add(sql);
        for (int i = 0; i < texts.size(); ++i) q[QString("A%1").arg(i + 1)] = texts[i];
        q.ExecSQL();
    }
    // Turns the scratch table into one text per row, cells joined by '|', so that two dumps taken
    // around an action can be compared as plain lists.
    QStringList roomBalanceDump() {
        QStringList out;
        db::Query q(check.get());
        // The order is fixed by invoice because rows without an order by may come back in a
        // different sequence, which would make equal contents look different.
        q.SQL.Add("select * from roombalance order by Invoce_No");
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList cells;
            for (int i = 0; i < q.FieldCount(); ++i) cells << q.Fields(i).AsString();
            out << cells.join('|');
        }
        return out;
    }
    // The rows a display read, in the grid's order, each column as text as
    // compareRow takes it (money "0.000", date and time "yyyy-MM-dd hh:mm:ss").
    static QList<QVariantMap> gridRows(const db::Query& q) {
        QList<QVariantMap> out;
        for (int r = 0; r < q.RecordCount(); ++r) {
            QVariantMap row;
            for (int c = 0; c < q.FieldCount(); ++c) {
                const db::Field f = q.FieldAt(r, c);
                // Null is tested before the kind, so a null amount stays an empty QVariant and
                // can't pass for "0.000". The map is keyed by field name, which means the order of
                // the columns in the select doesn't matter to the comparison.
                row.insert(f.FieldName(),
                           f.IsNull()                             ? QVariant()
                           : f.kind() == db::Field::Kind::Decimal ? QVariant(f.AsMoney().toString())
                           : f.kind() == db::Field::Kind::DateTime
                               ? QVariant(f.AsDateTime().toString("yyyy-MM-dd hh:mm:ss"))
                               : QVariant(f.AsString()));
            }
            out << row;
        }
        return out;
    }
    // Reads one field down the whole grid, top to bottom, so a comparison with the result checks
    // the order of the rows as well as their values.
    static QStringList column(QueryModel* m, const QString& field) {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) out << m->text(r, field);
        return out;
    }
    // Picks the account kind by the radio button's object name and fills the number box. It
    // doesn't run the display: the caller still has to click b1. The name must exist in the
    // window, since the button found is used at once.
    static void choose(TNewBalances& w, const QString& radio, const QString& number) {
        w.findChild<QRadioButton*>(radio)->setChecked(true);
        w.Edit1->setText(number);
    }

  private slots:
    // Runs once before the tests. The order matters: the database has to exist before either
    // connection opens, and MF before its connection, session and dates can be set.
    void initTestCase() {
        dbName = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, dbName);
        check = TestDb::connect(dbName);
        MF->PrnHotelName = "فندق الواحة";
        MF->session.operatorName = "admin";
        MF->session.operatorId = 2;
        // The business date is held at midnight and the clock below at 11:30:05 on the same day.
        // The printout test relies on both, expecting 10/03/2026 in the title and 11:30:05 in the
        // time line.
        MF->ToDaySystemDate = QDateTime(kDay, QTime(0, 0));
        Clock::setFixed(QDateTime(kDay, QTime(11, 30, 5)));
        exec("insert into price (Room) values ('101'),('102'),('103')");
        // Agency 0 gets a row of its own, and its name is what the expected rows show as Agent for
        // guests with AgencyID 0.
        exec(
            "insert into agency_info (ID, Agency, Comp_Status) values (0, :A1, 1), (5, :A2, 1), "
            "(6, :A3, 1)",
            {"نقدي", "شركة النور", "شركة الريف"});
        // The first two rows share PF 11 and invoice 501 and differ in GStatus. A listing that
        // took both guests would show 501 twice, so this pair proves that only the main guest's
        // row counts. Invoices 503 and 504 both carry AccNo 4001, which lets the tests tell a
        // company guest on the temporary account from the account itself.
        exec(
            "insert into tenantd (TenantN, RoomNo, PF, Invoce_No, AccNo, AgencyID, EnterD, "
            "GStatus) values "
            "(:A1, '101', 11, 501, 0, 0, '2026-03-08', 1),"
            "(:A2, '101', 11, 501, 0, 0, '2026-03-08', 0),"
            "(:A3, '102', 12, 502, 0, 5, '2026-03-09', 1),"
            "(:A4, '103', 13, 503, 4001, 6, '2026-03-09', 1),"
            "(:A5, '4001', 14, 504, 4001, 0, '2026-03-10', 1)",
            {"أحمد سالم", "مرافق أحمد", "علي محمد", "سالم عمر", "حساب مؤقت"});
        // The 999 line has CheckedOut 2 and must stay out of every sum: invoice 501 is 100 - 30 =
        // 70 in debit, and counting that line would make it 1069. Invoice 502 comes to 80 - 80 =
        // 0, 503 to 45.5 - 20 = 25.5 in credit, and 504 has a single debit of 10.25.
        exec(
            "insert into newdaily (PF, Room, ServCode, XDate, Debit, Credit, CheckedOut) values "
            "(11, '101', 1, '2026-03-09', 100, 0, 0), (11, '101', 52, '2026-03-09', 0, 30, 0),"
            "(11, '101', 3, '2026-03-09', 999, 0, 2),"
            "(12, '102', 1, '2026-03-09', 80, 0, 0), (12, '102', 52, '2026-03-09', 0, 80, 0),"
            "(13, '103', 1, '2026-03-09', 20, 0, 0), (13, '103', 52, '2026-03-09', 0, 45.5, 0),"
            "(14, '4001', 5, '2026-03-10', 10.25, 0, 0)");
        // Company 5 comes to 200 - 50 = 150 in credit and company 6 to 0 - 40 = -40. Together they
        // give the 110.000 expected when the current accounts are shown with an empty number box.
        exec("insert into movement (AgencyID, Credit, Debit) values (5, 200, 50), (6, 0, 40)");
    }
    // Replaces the fixed time with a null QDateTime so that the moment set in initTestCase isn't
    // kept past this class.
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    // ---- the account kind and the number box

    void displayByAccountKind_data() {
        // The final balance in LB3 is sLabel1 + LB2 - LB1: agency accounts plus credit balances
        // less debit balances. For the current accounts with an empty box that is 110 + 25.5 - 0 =
        // 135.5. LB1 stays at 0 there although 501 and 504 are listed, because the cash guests'
        // debits aren't totalled for this kind.
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("labels");  // sLabel1, LB1, LB2, LB3
        QTest::addColumn<QString>("box");
        // The message follows the sign of the final balance: the debit text for a negative one,
        // the credit text for a positive one.
        const QString debit = "الرصيـــــد مــــــديـن", credit = "الرصيـــــد دائـــــــن";
        // Debits are 70 + 10.25 = 80.25 and the one credit is 25.5, so the final balance is 25.5 -
        // 80.25 = -54.75. The agency total remains 0 because the current accounts aren't counted
        // in this kind.
        QTest::newRow("all accounts")
            << "RG11"
            << "" << QStringList{"501", "502", "503", "504"}
            << QStringList{"0.000", "80.250", "25.500", "-54.750"} << debit;
        // every invoice listed, the agency accounts totalled
        QTest::newRow("current, empty box")
            << "RG22"
            << "" << QStringList{"501", "502", "503", "504"}
            << QStringList{"110.000", "0.000", "25.500", "135.500"} << credit;
        // Invoice 502 is settled, so the whole final balance is the company's own 150 from the
        // movement table.
        QTest::newRow("current, one company")
            << "RG22"
            << "5" << QStringList{"502"} << QStringList{"150.000", "0.000", "0.000", "150.000"}
            << credit;
        // the rows listed are the ones totalled
        QTest::newRow("temporary, empty box")
            << "RG33"
            << "" << QStringList{"504"} << QStringList{"0.000", "10.250", "0.000", "-10.250"}
            << debit;
        // Naming the account brings in 503, the company guest charged to 4001, beside 504. The
        // result turns to credit: 25.5 - 10.25 = 15.25.
        QTest::newRow("temporary, one account")
            << "RG33"
            << "4001" << QStringList{"503", "504"}
            << QStringList{"0.000", "10.250", "25.500", "15.250"} << credit;
        // Leaves out 504, the temporary account, so only the room guests count: 25.5 - 70 = -44.5.
        QTest::newRow("rooms in house")
            << "rb1"
            << "" << QStringList{"501", "502", "503"}
            << QStringList{"0.000", "70.000", "25.500", "-44.500"} << debit;
    }
    void displayByAccountKind() {
        QFETCH(QString, radio);
        QFETCH(QString, number);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, labels);
        QFETCH(QString, box);
        // Both windows must give the same answer for each row of data. A new window is made on
        // each pass so that no radio button, text or total carries over from the other.
        for (bool split : {false, true}) {
            std::unique_ptr<TNewBalances> w(split ? new TNewBalancesQuery(MF->session)
                                                  : new TNewBalances(MF->session));
            w->FormActivate();
            choose(*w, radio, number);
            MessageRecorder msgs;
            w->b1->click();
            // by room number
            QCOMPARE(column(w->Model, "Invoce_no"), rows);
            // The labels are compared as one list in the order of the data column: agency
            // accounts, debit balances, credit balances, final balance.
            QCOMPARE(
                QStringList({w->sLabel1->text(), w->LB1->text(), w->LB2->text(), w->LB3->text()}),
                labels);
            // Comparing the whole list also proves that a display shows exactly one message.
            QCOMPARE(msgs.texts(), QStringList{box});
        }
    }

    // Every row each window reads, whole and in the grid's order (by room
    // number): one per main-guest invoice, its sums split into DB and CB.
    // Cash stays in rooms 99 and 1001 besides show the rooms ordered as
    // numbers, not as texts.
    void everyRowReadWhole_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("moreRooms");  // the stays in rooms 99 and 1001 too
        QTest::addColumn<QList<QVariantMap>>("rows");
        // Builds one expected row. The arguments are all strings, so a swapped pair still
        // compiles: the amounts go in as credit, debit, CB, DB. Money needs three decimals and the
        // arrival a full time, because that's how gridRows writes them. RoomText repeats the room
        // number.
        auto row = [](QString room, QString invoice, QString enter, QString name, QString agent,
                      QString agency, QString credit, QString debit, QString cb, QString db,
                      QString account) {
            return QVariantMap{{"RoomNo", room},     {"RoomText", room}, {"Invoce_No", invoice},
                               {"EnterD", enter},    {"TenantN", name},  {"Agent", agent},
                               {"AgencyID", agency}, {"Credit", credit}, {"Debit", debit},
                               {"CB", cb},           {"DB", db},         {"AccNo", account}};
        };
        // Only one of CB and DB is ever filled in these rows: 10.25 of debit with no credit gives
        // DB 10.250 and CB 0.000.
        const QVariantMap r4001 = row("4001", "504", "2026-03-10 00:00:00", "حساب مؤقت", "نقدي",
                                      "0", "0.000", "10.250", "0.000", "10.250", "4001");
        const QVariantMap r103 = row("103", "503", "2026-03-09 00:00:00", "سالم عمر", "شركة الريف",
                                     "6", "45.500", "20.000", "25.500", "0.000", "4001");
        // settled: neither balance
        const QVariantMap r102 = row("102", "502", "2026-03-09 00:00:00", "علي محمد", "شركة النور",
                                     "5", "80.000", "80.000", "0.000", "0.000", "0");
        // the deleted lines left out
        const QVariantMap r101 = row("101", "501", "2026-03-08 00:00:00", "أحمد سالم", "نقدي", "0",
                                     "30.000", "100.000", "0.000", "70.000", "0");
        const QVariantMap r99 = row("99", "505", "2026-03-10 00:00:00", "نزيل التسعة والتسعين",
                                    "نقدي", "0", "0.000", "5.000", "0.000", "5.000", "0");
        // Has a line on each side, 9 in debit and 2 in credit, so DB is 9 - 2 = 7.
        const QVariantMap r1001 = row("1001", "506", "2026-03-10 00:00:00", "نزيل الألف وواحد",
                                      "نقدي", "0", "2.000", "9.000", "0.000", "7.000", "0");
        QTest::newRow("balances") << "TNewBalances" << false
                                  << QList<QVariantMap>{r101, r102, r103, r4001};
        QTest::newRow("balances split by the server")
            << "TNewBalancesQuery" << false << QList<QVariantMap>{r101, r102, r103, r4001};
        // the direct guests only
        QTest::newRow("on demand") << "TNewBalances2" << false << QList<QVariantMap>{r101, r4001};
        // Rooms 99 and 1001 separate the two ways of sorting. By number the order is 99, 101, 102,
        // 103, 1001, 4001, while as text 1001 would come first and 99 last.
        QTest::newRow("balances, rooms 99 and 1001")
            << "TNewBalances" << true << QList<QVariantMap>{r99, r101, r102, r103, r1001, r4001};
        QTest::newRow("balances split by the server, rooms 99 and 1001")
            << "TNewBalancesQuery" << true
            << QList<QVariantMap>{r99, r101, r102, r103, r1001, r4001};
        QTest::newRow("on demand, rooms 99 and 1001")
            << "TNewBalances2" << true << QList<QVariantMap>{r99, r101, r1001, r4001};
    }
    void everyRowReadWhole() {
        QFETCH(QString, window);
        QFETCH(bool, moreRooms);
        QFETCH(QList<QVariantMap>, rows);
        // The extra stays are added only for the rows of data that expect them, since other tests
        // count on exactly four invoices.
        if (moreRooms) {
            exec(
                "insert into tenantd (TenantN, RoomNo, PF, Invoce_No, AccNo, AgencyID, EnterD, "
                "GStatus) values (:A1, '99', 15, 505, 0, 0, '2026-03-10', 1),"
                "(:A2, '1001', 16, 506, 0, 0, '2026-03-10', 1)",
                {"نزيل التسعة والتسعين", "نزيل الألف وواحد"});
            exec(
                "insert into newdaily (PF, Room, ServCode, XDate, Debit, Credit, CheckedOut) "
                "values (15, '99', 1, '2026-03-10', 5, 0, 0), (16, '1001', 1, '2026-03-10', 9, "
                "0, 0), (16, '1001', 52, '2026-03-10', 0, 2, 0)");
        }
        // The guard runs on any way out, including the early return a failed QCOMPARE makes. It
        // also runs when nothing was added, where the deletes simply find no rows with PF 15 or
        // 16.
        const auto gone = qScopeGuard([this] {
            exec("delete from tenantd where PF in (15, 16)");
            exec("delete from newdaily where PF in (15, 16)");
        });
        MessageRecorder msgs;
        QList<QVariantMap> got;
        // TNewBalances2 is handled apart because it isn't held through a TNewBalances pointer like
        // the other two. No account kind is picked in either branch, so the windows show what they
        // list as FormActivate leaves them.
        if (window == "TNewBalances2") {
            TNewBalances2 d(MF->session);
            d.FormActivate();
            d.b1->click();
            got = gridRows(d.MyQuery1);
        } else {
            std::unique_ptr<TNewBalances> w(window == "TNewBalancesQuery"
                                                ? new TNewBalancesQuery(MF->session)
                                                : new TNewBalances(MF->session));
            w->FormActivate();
            w->b1->click();
            got = gridRows(w->MyQuery1);
        }
        // The sizes are compared first so that indexing got with the positions of rows stays
        // within range.
        QCOMPARE(got.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) compareRow(got[i], rows[i]);
    }

    // A display reads and writes nothing: the scratch table of balances keeps
    // what the revenue statement's prepare wrote there, whatever the window.
    void displayWritesNothing_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("balances") << "TNewBalances";
        QTest::newRow("balances split by the server") << "TNewBalancesQuery";
        QTest::newRow("on demand") << "TNewBalances2";
    }
    void displayWritesNothing() {
        QFETCH(QString, window);
        // Starts from an empty table so that the dump holds just the row inserted next. Its
        // figures, 90 - 30 = 60, differ on purpose from the 100 - 30 = 70 a display would work out
        // for invoice 501, so a rewrite by the window would show in the dump.
        exec("delete from roombalance");
        exec(
            "insert into roombalance (RoomNo, Invoce_No, EnterD, TenantN, Agent, AgencyID, AccNo, "
            "DB, CB, Debit, Credit) values ('101', 501, '2026-03-08', :A1, :A2, 0, 0, 60, 0, 90, "
            "30)",
            {"أحمد سالم", "نقدي"});
        const QStringList before = roomBalanceDump();
        MessageRecorder msgs;
        if (window == "TNewBalances2") {
            TNewBalances2 d(MF->session);
            d.FormActivate();
            // Uses a filter that still leaves rows, 70 and 10.25 both being above 5, because an
            // empty grid wouldn't prove that the display had run.
            d.RG2->setChecked(true);
            d.E2->setText("5");
            d.b1->click();
            QVERIFY(d.Model->rowCount() > 0);
        } else {
            std::unique_ptr<TNewBalances> w(window == "TNewBalancesQuery"
                                                ? new TNewBalancesQuery(MF->session)
                                                : new TNewBalances(MF->session));
            w->FormActivate();
            // Each account kind is displayed in the same window before the table is compared, so a
            // write by any of them would be caught.
            for (const char* radio : {"RG11", "RG22", "RG33", "rb1"}) {
                choose(*w, radio, "");
                w->b1->click();
                QVERIFY(w->Model->rowCount() > 0);
            }
        }
        QCOMPARE(roomBalanceDump(), before);
        exec("delete from roombalance");
    }

    // A final balance of zero is neither debit nor credit, so the window gives no message and
    // BalanceType keeps the wording of the display before it, which the printout then carries.
    void zeroFinalBalanceKeepsTheLabel() {
        TNewBalances w(MF->session);
        w.FormActivate();
        MessageRecorder msgs;
        w.b1->click();
        QCOMPARE(w.BalanceType, QString("الرصيد مدين"));
        choose(w, "RG33", "9999");  // nothing listed: a final balance of 0
        // Drops the message of the first display, so the check below speaks only for the one that
        // lists nothing.
        msgs.clear();
        w.b1->click();
        QVERIFY(msgs.texts().isEmpty());
        QCOMPARE(w.LB3->text(), QString("0.000"));
        QCOMPARE(w.BalanceType, QString("الرصيد مدين"));
        QVERIFY(w.Printout().TextLines().contains("الرصيد مدين"));
    }

    // The same box is looked up in different places by account kind: 5 gives a company's name and
    // 4001 the guest name of the account itself, not that of 503, who is merely charged to it.
    // Edit1Exit is called directly because setting the text from code never makes the box lose
    // focus.
    void numberBoxNamesTheAccount() {
        TNewBalances w(MF->session);
        w.FormActivate();
        choose(w, "RG22", "5");
        w.Edit1Exit();
        QCOMPARE(w.Edit2->text(), QString("شركة النور"));
        choose(w, "RG33", "4001");
        w.Edit1Exit();
        QCOMPARE(w.Edit2->text(), QString("حساب مؤقت"));
    }

    void pickModeFromBothSearches_data() {
        QTest::addColumn<bool>("agency");
        QTest::addColumn<QString>("window");
        QTest::newRow("companies") << true << "TComp_Rep2";
        QTest::newRow("temporary accounts") << false << "TMasters_Rep";
    }
    void pickModeFromBothSearches() {
        QFETCH(bool, agency);
        QFETCH(QString, window);
        TNewBalances w(MF->session);
        w.FormActivate();
        FormRecorder forms;
        // Starts at a value the test doesn't expect, so a search that never ran the handler can't
        // pass for one opened with Place 1.
        int place = -1;
        // Plays the user in the search window: notes the mode the caller set, fills in the pick
        // and accepts. Picked has to be filled before the handler returns, since the caller copies
        // it into Edit1 and Edit2 afterwards. The cast is unchecked, so both searches must derive
        // from SearchWindow.
        forms.handler = [&](QDialog& d) {
            auto& s = static_cast<SearchWindow&>(d);
            place = s.Place;
            s.Picked.ID = agency ? "5" : "4001";
            s.Picked.Name = agency ? "شركة النور" : "حساب مؤقت";
            d.accept();
            return int(QDialog::Accepted);
        };
        (agency ? w.N3 : w.N4)->trigger();
        QCOMPARE(forms.opened, QStringList{window});
        QCOMPARE(place, 1);
        QCOMPARE(w.Edit1->text(), QString(agency ? "5" : "4001"));
        QCOMPARE(w.Edit2->text(), QString(agency ? "شركة النور" : "حساب مؤقت"));
    }

    // ---- what a display read

    void failedDisplayShowsNothing() {
        // A display that fails halfway must leave the grid empty. The three rows of the earlier
        // display would otherwise stand under the newly chosen account kind as if they belonged to
        // it.
        TNewBalances w(MF->session);
        w.FormActivate();
        MessageRecorder msgs;
        choose(w, "rb1", "");
        w.b1->click();
        QCOMPARE(w.Model->rowCount(), 3);
        const QStringList before = roomBalanceDump();
        // the current accounts are read after the rows: without Movement the
        // display fails there
        check->ExecSQL("rename table movement to MovementAway");
        choose(w, "RG22", "");
        // b1Click is called directly instead of clicking the button, because Qt doesn't support
        // exceptions passing through its signal and slot calls.
        bool failed = false;
        try {
            w.b1Click();
        } catch (const std::exception&) {
            failed = true;
        }
        // The table gets its name back before any check, since a failed check returns at once and
        // would leave the later tests without movement.
        check->ExecSQL("rename table MovementAway to movement");
        QVERIFY(failed);
        QCOMPARE(roomBalanceDump(), before);
        QCOMPARE(w.Model->rowCount(), 0);
    }

    void eachDisplayKeepsItsOwnRows() {
        // another workstation posts to a listed invoice after this window's
        // display: the window still prints and exports what it read
        QString written;
        Spreadsheet::setOpenHook([&](const QString& path) {
            written = path;
            return true;
        });
        TNewBalances w(MF->session);
        w.FormActivate();
        MessageRecorder msgs;
        choose(w, "RG33", "4001");
        w.b1->click();
        // Raises invoice 504 from 10.25 to 13.25 in the database while this window still shows
        // 10.250.
        check->ExecSQL(
            "insert into newdaily (PF, Room, ServCode, XDate, Debit, Credit, CheckedOut) values "
            "(14, '4001', 7, '2026-03-10', 3, 0, 0)");
        // The second window's display runs while the new line exists, so it would disturb the
        // first one's rows if the two shared any storage.
        TNewBalances other(MF->session);
        other.FormActivate();
        other.b1->click();
        const int later = other.Model->rowCount();
        // The posted line is removed before the first check for the same reason, and the count was
        // saved beforehand so it can be compared afterwards.
        check->ExecSQL("delete from newdaily where PF=14 and ServCode=7");
        QCOMPARE(later, 4);
        QCOMPARE(column(w.Model, "DB"), QStringList({"0.000", "10.250"}));
        const QStringList text = w.Printout().TextLines();
        QCOMPARE(w.Printout().RowCount(), 2);
        QVERIFY(text.contains("10.250"));
        QVERIFY(!text.contains("13.250"));
        w.N1->trigger();
        Spreadsheet::setOpenHook({});
        const QList<QStringList> sheet = SheetCells::Read(written);
        // Index 5 is the sixth sheet row, the first below the headings, and column 0 is left
        // empty. Invoice 504 comes first here although the grid lists 503 first, because the
        // export runs by descending room number.
        QCOMPARE(sheet.value(5).mid(1, 2), QStringList({"504", "4001"}));
        QCOMPARE(sheet.value(5).value(7), QString("#10.25 (#,##0.000)"));
    }

    // ---- export and printouts

    void exportWritesTheTableFromRowSix() {
        QString written;
        Spreadsheet::setOpenHook([&](const QString& path) {
            written = path;
            return true;
        });
        // The hook above keeps the path of the written file and returns true in place of opening a
        // spreadsheet program. It holds a reference to a local, so it's cleared once the export is
        // done.
        TNewBalances w(MF->session);
        w.FormActivate();
        w.N1->trigger();  // before a display: nothing
        QVERIFY(written.isEmpty());
        MessageRecorder msgs;
        choose(w, "rb1", "");
        w.b1->click();
        w.N1->trigger();
        Spreadsheet::setOpenHook({});
        QVERIFY(!written.isEmpty());
        // the arrival a date, the balances numbers shown with three decimals
        // (a column of them sums in the spreadsheet program)
        const QString money = " (#,##0.000)";
        const QString day = " (dd/mm/yyyy)";
        // An empty sheet row reads as nine empty cells, the width of the table with its blank
        // first column.
        const QStringList none(9, QString());
        QCOMPARE(SheetCells::Read(written),
                 (QList<QStringList>{none,
                                     {"", "فندق الواحة", "", "", "", "", "", "", ""},
                                     none,
                                     none,
                                     {"", "الفاتورة", "ر.الغرفة", "اسم النزيل", "رقم الماستر",
                                      "الجهـة", "تاريخ الدخول", "رصيد مدين", "رصيد دائن"},
                                     // the table's own order: as written, rooms descending
                                     {"", "503", "103", "سالم عمر", "4001", "شركة الريف",
                                      "@2026-03-09" + day, "#0" + money, "#25.5" + money},
                                     {"", "502", "102", "علي محمد", "0", "شركة النور",
                                      "@2026-03-09" + day, "#0" + money, "#0" + money},
                                     {"", "501", "101", "أحمد سالم", "0", "نقدي",
                                      "@2026-03-08" + day, "#70" + money, "#0" + money}}));
        QVERIFY(SheetCells::RightToLeft(written));
    }

    void exportFailureIsReported() {
        // Returning false plays the part of a spreadsheet program that couldn't be opened.
        Spreadsheet::setOpenHook([](const QString&) { return false; });
        TNewBalances w(MF->session);
        w.FormActivate();
        MessageRecorder msgs;
        w.b1->click();
        // Removes the balance message the display gave, leaving only what the export reports.
        msgs.clear();
        w.N1->trigger();
        Spreadsheet::setOpenHook({});
        QCOMPARE(msgs.texts(), QStringList{"حدث خطأ أثناء فتح برنامج الجداول الالكترونية الاكسل"});
    }

    void printoutsBlankZerosAndCarryTheirTotals() {
        MessageRecorder msgs;
        TNewBalances w(MF->session);
        w.FormActivate();
        choose(w, "rb1", "");
        w.b1->click();
        const QStringList text = w.Printout().TextLines();
        QCOMPARE(text.mid(0, 3),
                 QStringList({"فندق الواحة", "بيـــــان بأرصـــدة النـــزلاء ليـــوم 10/03/2026",
                              "الوقت 11:30:05"}));
        // 502 balances out: both amounts blank
        const int at = text.indexOf("502");
        QVERIFY(at > 0);
        QCOMPARE(text.mid(at, 7),
                 QStringList({"502", "102", "علي محمد", "شركة النور", "09/03/2026", "", ""}));
        QVERIFY(text.contains("الإجمالي"));
        const int total = text.indexOf("الإجمالي");
        // The final balance is printed without its sign, as the wording beside it gives the
        // direction: 25.5 - 70 = -44.5 appears as 44.500.
        QCOMPARE(text.mid(total, 5),
                 QStringList({"الإجمالي", "70.000", "25.500", "الرصيد مدين", "44.500"}));
        // page sums in the footer
        QCOMPARE(text.mid(text.size() - 2), QStringList({"70.000", "25.500"}));

        TNewBalancesQuery q(MF->session);
        q.FormActivate();
        choose(q, "rb1", "");
        q.b1->click();
        const QStringList qtext = q.Printout().TextLines();
        const int qtotal = qtext.indexOf("الإجمالي");
        QCOMPARE(qtext.mid(qtotal, 3), QStringList({"الإجمالي", "70.000", "25.500"}));
        QTemporaryDir dir;
        QVERIFY(q.Printout().ExportPdf(dir.filePath("balances.pdf")));
        // The size limit only tells a PDF with real content from an empty or broken one; it isn't
        // an expected size.
        QVERIFY(QFileInfo(dir.filePath("balances.pdf")).size() > 1000);
    }

    // ---- idle accounts: the last open line on or before the date

    void idleAccountsByLastOpenLine_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("listed");  // invoice|last line|debit|credit
        // The sums leave out the 999 line of invoice 501, as the balances do, which is why its
        // debit is 100.000.
        const QStringList ninth{"501|09/03/2026|100.000|30.000", "502|09/03/2026|80.000|80.000",
                                "503|09/03/2026|20.000|45.500"};
        QTest::newRow("the day of the last line") << QDate(2026, 3, 9) << ninth;
        // The + binds tighter than <<, so the joined list goes in as one value. Invoice 504
        // appears only from 10/03, the day of its only line.
        QTest::newRow("today") << kDay << ninth + QStringList{"504|10/03/2026|10.250|0.000"};
        QTest::newRow("before every line") << QDate(2026, 3, 8) << QStringList{};
    }
    void idleAccountsByLastOpenLine() {
        QFETCH(QDate, day);
        QFETCH(QStringList, listed);
        TIdleAccounts w(MF->session);
        w.FormActivate();
        QCOMPARE(w.DTP1->date(), kDay);  // the computer's date
        w.DTP1->setDate(day);
        w.b1->click();
        QStringList got;
        for (int r = 0; r < w.Model->rowCount(); ++r)
            got << QStringList{w.Model->text(r, "Invoce_no"), w.Model->text(r, "LastOp"),
                               w.Model->text(r, "Debit"), w.Model->text(r, "Credit")}
                       .join('|');
        // Sorting makes the check independent of the grid's order. Each text starts with a
        // three-digit invoice number, so the result runs by invoice like the expected lists.
        got.sort();
        QCOMPARE(got, listed);
    }

    void idlePrintoutBlanksZeros() {
        TIdleAccounts w(MF->session);
        w.FormActivate();
        w.DTP1->setDate(QDate(2026, 3, 9));
        w.b1->click();
        const QStringList text = w.Printout().TextLines();
        QCOMPARE(text.value(1),
                 QString("قائمة بالحسابات التي لم تتم عليها أي حركة من تاريخ 09/03/2026"));
        const int at = text.indexOf("502");
        QCOMPARE(text.mid(at, 8), QStringList({"502", "102", "علي محمد", "شركة النور", "09/03/2026",
                                               "09/03/2026", "80.000", "80.000"}));
        const int total = text.indexOf("الإجمالي");
        // The totals are 100 + 80 + 20 = 200 and 30 + 80 + 45.5 = 155.5.
        QCOMPARE(text.mid(total, 3), QStringList({"الإجمالي", "200.000", "155.500"}));
    }

    // ---- balances on demand

    void demandRefusesBeforeWriting_data() {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("e1");
        QTest::addColumn<QString>("e2");
        QTest::addColumn<QString>("message");
        // Each refused text starts with a digit, so reading a number from the front and ignoring
        // the rest wouldn't be enough: the whole box has to be a number. RG1 takes its value from
        // E1, while RG2 and RG22 take theirs from E2.
        QTest::newRow("account not a number") << "RG1"
                                              << "12a"
                                              << ""
                                              << "رقم الحساب المؤقت يجب ان يكون رقماً صحيحاً";
        QTest::newRow("amount as an expression") << "RG2"
                                                 << ""
                                                 << "0 or 1=1"
                                                 << "قيمة الرصيد يجب ان تكون رقماً";
        QTest::newRow("amount below, quoted") << "RG22"
                                              << ""
                                              << "5' or '1"
                                              << "قيمة الرصيد يجب ان تكون رقماً";
    }
    void demandRefusesBeforeWriting() {
        QFETCH(QString, radio);
        QFETCH(QString, e1);
        QFETCH(QString, e2);
        QFETCH(QString, message);
        MessageRecorder msgs;
        TNewBalances w(MF->session);
        w.FormActivate();
        w.b1->click();
        const QStringList before = roomBalanceDump();
        msgs.clear();
        TNewBalances2 d(MF->session);
        d.FormActivate();
        d.findChild<QRadioButton*>(radio)->setChecked(true);
        d.E1->setText(e1);
        d.E2->setText(e2);
        d.b1->click();
        QCOMPARE(msgs.texts(), QStringList{message});
        QCOMPARE(roomBalanceDump(), before);
        // The query was never opened, so the refusal came before anything was read, not after.
        QVERIFY(!d.MyQuery1.Active());
    }

    void demandFiltersTheGridNotTheTotals_data() {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("e1");
        QTest::addColumn<QString>("e2");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("labels");  // the totals of every row of the account
        const QStringList direct{"501", "504"};
        // Debits are 70 + 10.25 = 80.25 with no credit, giving -80.25. The amount filters keep
        // these totals whatever the grid shows.
        const QStringList both{"80.250", "0.000", "-80.250"};
        QTest::newRow("none") << ""
                              << ""
                              << "" << direct << both;
        QTest::newRow("above 20") << "RG2"
                                  << ""
                                  << "20" << QStringList{"501"} << both;
        QTest::newRow("below 20") << "RG22"
                                  << ""
                                  << "20" << QStringList{"504"} << both;
        // 504's line a credit: a guest in credit is not "below" however small
        QTest::newRow("below 20, the temporary account in credit")
            << "RG22"
            << ""
            << "20" << QStringList{} << QStringList{"70.000", "10.250", "-59.750"};
        QTest::newRow("zero") << "RG222"
                              << ""
                              << "" << QStringList{} << both;
        // An account number, unlike an amount, narrows the totals too. Invoice 503 is also on 4001
        // but belongs to a company, so it's missing here.
        QTest::newRow("account") << "RG1"
                                 << "4001"
                                 << "" << QStringList{"504"}
                                 << QStringList{"10.250", "0.000", "-10.250"};
        // "0": the direct guests without a temporary account
        QTest::newRow("account 0")
            << "RG1"
            << "0"
            << "" << QStringList{"501"} << QStringList{"70.000", "0.000", "-70.000"};
    }
    void demandFiltersTheGridNotTheTotals() {
        QFETCH(QString, radio);
        QFETCH(QString, e1);
        QFETCH(QString, e2);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, labels);
        // The special case is recognised by the words in the data tag, so rewording that tag would
        // quietly skip the change to the data.
        const bool inCredit = QString(QTest::currentDataTag()).contains("in credit");
        // Moves 504's 10.25 between debit and credit. PF 14 has a single line, so the update
        // touches nothing else. In credit the totals become 70 in debit and 10.25 in credit: 10.25
        // - 70 = -59.75.
        auto credit = [&](bool on) {
            exec(on ? "update newdaily set Debit=0, Credit=10.25 where PF=14"
                    : "update newdaily set Debit=10.25, Credit=0 where PF=14");
        };
        if (inCredit) credit(true);
        // Puts the debit back even when a check fails and returns early, since other tests rely on
        // 504 owing 10.25.
        const auto restore = qScopeGuard([&] {
            if (inCredit) credit(false);
        });
        MessageRecorder msgs;
        TNewBalances2 d(MF->session);
        d.FormActivate();
        // a filter of an earlier display is off at the next one
        d.RG222->setChecked(true);
        d.b1->click();
        if (!radio.isEmpty()) {
            d.findChild<QRadioButton*>(radio)->setChecked(true);
        } else {
            // Qt ignores setChecked(false) on the checked button of an auto-exclusive group, so
            // exclusivity is lifted for a moment to reach the state with no filter chosen.
            d.RG222->setAutoExclusive(false);
            d.RG222->setChecked(false);
            d.RG222->setAutoExclusive(true);
        }
        d.E1->setText(e1);
        d.E2->setText(e2);
        d.b1->click();
        QVERIFY(msgs.texts().isEmpty());
        QCOMPARE(column(d.Model, "Invoce_no"), shown);
        QCOMPARE(QStringList({d.LB1->text(), d.LB2->text(), d.LB3->text()}), labels);
        // The printout follows the filtered grid, not all the rows behind the totals.
        QCOMPARE(d.Printout().RowCount(), shown.size());
    }

    void paymentRequestOnlyWithARow() {
        MessageRecorder msgs;
        FormRecorder forms;
        TNewBalances2 d(MF->session);
        d.FormActivate();
        d.B3->click();  // before a display: nothing
        QVERIFY(forms.opened.isEmpty());
        d.RG2->setChecked(true);
        d.E2->setText("20");
        d.b1->click();
        d.B3->click();  // no current row: nothing
        QVERIFY(forms.opened.isEmpty());
        // The filter above 20 leaves invoice 501 alone in the grid. Making that row current is the
        // one thing that changes between the click that does nothing and the click that opens a
        // form.
        d.DBGrid1->setCurrentIndex(d.Model->index(0, 0));
        d.B3->click();
        QCOMPARE(forms.opened.size(), 1);
    }

    // The menu action answers with its message only: the scratch table is the same before and
    // after it.
    void adjustingChangesNothing() {
        MessageRecorder msgs;
        TNewBalances2 d(MF->session);
        d.FormActivate();
        d.b1->click();
        const QStringList before = roomBalanceDump();
        d.N1->trigger();
        QCOMPARE(msgs.last(), QString("تم ضبط الارصدة"));
        QCOMPARE(roomBalanceDump(), before);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it,
// as done below; without that its meta-object would be missing at link time.
PMS_TEST_MAIN(GuestBalancesTest)
#include "guest_balances_test.moc"
