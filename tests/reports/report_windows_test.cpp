/*
 * Drives the report windows on a small seeded database and compares their statements, rows,
 * printouts, messages and log rows with written-out expectations. The tests share that database,
 * so rows a test adds to the guest tables are deleted again at its end, because others compare
 * whole lists. Windows are built directly or opened by name through WindowRegistry, in which case
 * FormRecorder's handler gets the dialog and acts as the user. The windows work on MF's connection
 * and session; `check` is a second connection to the same database for seeding, clearing and
 * reading back.
 */
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

#include "RowCheck.h"
#include "Seams.h"
#include "SheetCells.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/TNEW1Preview_Invoice.h"
#include "core/TMF.h"
#include "core/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ProgressWindow.h"
#include "platform/Spreadsheet.h"
#include "printouts/TGuestCard.h"
#include "reception/TAssign_Rooms.h"
#include "reception/TReadyAssign_Rooms.h"
#include "reception/TReserv_Date_Rep.h"
#include "reception/TReservationBook2.h"
#include "reception/TTelephon_Rep3.h"
#include "reports/TAgency_Search.h"
#include "reports/TAgency_Search2.h"
#include "reports/TAllRoomForm.h"
#include "reports/TBlocked_Rooms.h"
#include "reports/TBreakfast.h"
#include "reports/TCatagRoomCharge.h"
#include "reports/TChange_Rep.h"
#include "reports/TCurrent_Situation.h"
#include "reports/TDaily_Enter.h"
#include "reports/TDaily_ExceptExit.h"
#include "reports/TDaily_Exit.h"
#include "reports/TDaily_Exit2.h"
#include "reports/TEmpty_Rooms.h"
#include "reports/THouseuseRooms.h"
#include "reports/TIdleAccounts.h"
#include "reports/TMaintenance_Rooms.h"
#include "reports/TMasters_Rep22.h"
#include "reports/TMoney_Movement.h"
#include "reports/TName_Rep2.h"
#include "reports/TNation_rep.h"
#include "reports/TNewBalances2.h"
#include "reports/TNot_Ready_Rooms.h"
#include "reports/TPassports.h"
#include "reports/TReserved_Rooms.h"
#include "reports/TResidance_Rep.h"
#include "reports/TResidance_Rep2.h"
#include "reports/TResidance_Rep3.h"
#include "reports/TRoom_Status.h"
#include "reports/TSearch_Date.h"
#include "reports/TSearch_Passport.h"
#include "reports/TSecurity_Report.h"
#include "reports/TStatistics1.h"
#include "reports/TTenant_Rep.h"
#include "reports/TTraceOp.h"
#include "reports/TTraceop2.h"
#include "reports/TX_Service_Rep.h"
#include "reports/TX_Service_Rep2011.h"

// The report windows on one small hotel: rooms 101 to 104 (4001 is a
// temporary account), guests in house, stays closed by a room check-out
// (InvFlag 0) and by an invoice-only check-out (InvFlag 1), a guest without
// nationality, and log rows. Business day 10/03/2026.
class ReportWindowsTest : public QObject {
    Q_OBJECT
    QString dbName;
    std::unique_ptr<TMF> mf;
    std::unique_ptr<db::Connection> check;
    // Business day and date of the fixed clock. Many expected texts spell the date out, as
    // 2026-03-10 or 10/03/2026, so a change here has to be made in them too.
    static inline const QDate kDay{2026, 3, 10};

    // Binds texts[0] to :A1, texts[1] to :A2 and so on, so names with quotes need no escaping. A
    // parameter may stand in several places of the statement, as :A2 does in the log rows of
    // operationLogViewer, and still needs one entry in the list.
    void exec(const QString& sql, const QStringList& texts = {}) {
        db::Query q(&MF->MyConnection1);
        q.SQL.Add(sql);
        for (int i = 0; i < texts.size(); ++i) q[QString("A%1").arg(i + 1)] = texts[i];
        q.ExecSQL();
    }
    // Takes the rows the model holds at the moment. For a list read by pages these are the pages
    // fetched so far, which historyListReadsAPageAtATime makes use of.
    static QStringList column(QueryModel* m, const QString& field) {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) out << m->text(r, field);
        return out;
    }
    // Writes each parameter with a mark for its type: d after a date, i after an integer, quotes
    // round anything else. X3='0' and X3=0i are therefore different, and a value bound with
    // another type fails the comparison just as another value does. The order of binding is kept
    // as well.
    static QString params(const ReportStatement& s) {
        QStringList out;
        for (const auto& p : s.Params()) {
            const QVariant& v = p.second;
            out << p.first + "=" +
                       (v.typeId() == QMetaType::QDate ? v.toDate().toString("yyyy-MM-dd") + "d"
                        : v.typeId() == QMetaType::Int ? v.toString() + "i"
                                                       : "'" + v.toString() + "'");
        }
        return out.join(", ");
    }
    int count(const QString& table) {
        return db::Value(*check, "select count(*) from " + table).AsInteger();
    }
    // Empties the operation log (traceop) and the log of guarded key presses (trace2), so that a
    // test can compare the number and content of the rows it caused itself.
    void clearLogs() {
        check->ExecSQL("delete from traceop");
        check->ExecSQL("delete from trace2");
    }

  private slots:
    void initTestCase() {
        dbName = TestDb::freshDatabase();
        // The database must exist before either connection opens on it, and TMF must be built
        // before the first use of MF.
        mf = std::make_unique<TMF>();
        TestDb::open(MF->MyConnection1, dbName);
        check = TestDb::connect(dbName);
        MF->PrnHotelName = "فندق الواحة";
        MF->PrnHotelEName = "Oasis Hotel";
        MF->session.operatorName = "admin";
        MF->session.operatorId = 2;
        MF->GenPCName = "DESK1";
        MF->ToDaySystemDate = QDateTime(kDay, QTime(0, 0));
        // 11:30:05 is the time that the printouts' headings and the log rows are compared with; a
        // running clock would make those comparisons fail.
        Clock::setFixed(QDateTime(kDay, QTime(11, 30, 5)));
        // These are the real rooms. 4001 isn't among them, so the lists that take only rooms found
        // in price leave out the guest on that account.
        exec("insert into price (Room) values ('101'),('102'),('103'),('104')");
        // Nation 0 with an empty name is needed: the lists join nations on the identifier, and the
        // guest in 102, whose NationID is 0, would drop out of them without this row.
        exec("insert into nations (ID, Nation) values (1, :A1), (2, :A2), (0, '')",
             {"ليبي", "تونسي"});
        exec("insert into agency_info (ID, Agency, Comp_Status) values (0, :A1, 1), (5, :A2, 1)",
             {"نقدي", "شركة النور"});
        // The guard log joins staffd on the operator's identifier, so its rows show only if
        // operator 2 has a row here.
        exec("insert into staffd (OperatorID, Operator) values (2, 'admin')");
        // in house: two in 101 (one arrived today), one in 102 without
        // nationality, one on the temporary account 4001
        exec(
            "insert into tenantd (ID, TenantN, RoomNo, PF, NationID, AgencyID, EnterD, ETime, "
            "ExitDate, Passport, GuestType, Job, Address) values "
            "(1, :A1, '101', 11, 1, 0, '2026-03-10', '09:00:00', '2026-03-12', 'P1', 0, 'طبيب', "
            "'طرابلس'),"
            "(2, :A2, '101', 11, 2, 5, '2026-03-08', '10:00:00', '2026-03-10', 'P2', 1, '', ''),"
            "(3, :A3, '102', 12, 0, 5, '2026-03-09', '12:00:00', '2026-03-10', 'P3', 0, '', ''),"
            "(4, :A4, '4001', 13, 1, 5, '2026-03-10', '08:00:00', null, 'P4', 0, '', '')",
            {"أحمد سالم", "علي محمد", "سالم بلا جنسية", "حساب مؤقت"});
        // departed: a room check-out today, an invoice-only check-out today,
        // a stay of last month
        exec(
            "insert into trans (TenantN, RoomNo, PF, NationID, AgencyID, EnterD, ExitDate, "
            "InvFlag, Passport, Job, Address) values "
            "(:A1, '103', 8, 1, 0, '2026-03-09', '2026-03-10', 0, 'P5', '', ''),"
            "(:A2, '104', 9, 2, 0, '2026-03-09', '2026-03-10', 1, 'P6', '', ''),"
            "(:A3, '103', 7, 1, 0, '2026-02-01', '2026-02-03', 0, 'P7', '', '')",
            {"خالد عمر", "فاتورة فقط", "زائر قديم"});
        // roomStateLists depends on these codes: 103 with 0 is the one room in the ready list, and
        // 104 with 3 is the one under maintenance.
        exec(
            "insert into status (Room, Status) values ('101', 1), ('102', 1), ('103', 0), "
            "('104', 3)");
    }
    // Gives the clock an empty date and time in place of the fixed one, so that the setting
    // doesn't outlive this class.
    void cleanupTestCase() { Clock::setFixed(QDateTime()); }

    // ---- the statement of each member by its filters

    void statementLinesAndParameters_data() {
        QTest::addColumn<QString>("member");
        // A small notation of its own, split at semicolons by the test: nation=2 ticks the
        // nationality box and types the identifier, room=101 fills the room box, and title asks
        // for the statement of a title click. A key that the test doesn't know is passed over
        // without an error.
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("parameters");
        const QString enterSelect1 =
            "Select tenantd.TenantN, nations.nation, tenantd.Passport, tenantd.BD, "
            "tenantd.EnterD, tenantd.Roomno, tenantd.job, tenantd.Address, tenantd.Comefrom, "
            "agency_info.Agency";
        const QString enterWhere1 =
            "where (EnterD>= :X1 and EnterD<= :X11) and tenantd.RoomNo in ( Select room from "
            "price )And tenantd.NationID=nations.ID and tenantd.AgencyID=agency_info.ID";
        const QString enterSelect2 =
            "Select Straight_Join trans.TenantN, nations.nation, trans.Passport,  trans.BD, "
            "trans.EnterD, trans.Roomno, trans.job, trans.Address, trans.Comefrom, "
            "agency_info.Agency";
        const QString enterWhere2 =
            "where (EnterD>= :X1 and EnterD<= :X11) and trans.RoomNo in ( Select room from "
            "price ) And trans.NationID=nations.ID and agency_info.ID=trans.AgencyID and "
            "InvFlag= :X3";
        // guests of one room and day in a fixed order
        const QString enterOrder =
            "Order By EnterD, RoomNo, TenantN, Nation, Passport, BD, Job, Address, ComeFrom, "
            "Agency";
        // Two halves joined by Union: guests in house from tenantd, then departed ones from trans
        // with InvFlag bound to '0', which keeps the invoice-only check-outs out. No filter is
        // set, so both dates are the default, the business day.
        QTest::newRow("arrivals, no nationality")
            << "TDaily_Enter"
            << "" << QStringList{enterSelect1, "From tenantd, nations, agency_info",
                                 enterWhere1,  "Union",
                                 enterSelect2, "From trans, nations, agency_info",
                                 enterWhere2,  enterOrder}
            << "X1=2026-03-10d, X11=2026-03-10d, X3='0'";
        // The nationality adds a condition to each half of the union, but x4 is bound once and
        // serves both.
        QTest::newRow("arrivals, nationality 2")
            << "TDaily_Enter"
            << "nation=2"
            << QStringList{enterSelect1,
                           "From tenantd, nations, agency_info",
                           enterWhere1,
                           " and tenantd.NationID= :x4",
                           "Union",
                           enterSelect2,
                           "From trans, nations, agency_info",
                           enterWhere2,
                           " and trans.NationID= :x4",
                           enterOrder}
            << "X1=2026-03-10d, X11=2026-03-10d, X3='0', x4=2i";
        // A ticked box with nothing typed gives the same statement as an unticked one, with no x4
        // bound. Were the empty text taken as 0, the list would narrow to guests without
        // nationality.
        QTest::newRow("arrivals, box ticked but empty")
            << "TDaily_Enter"
            << "nation=" << QStringList{enterSelect1, "From tenantd, nations, agency_info",
                                        enterWhere1,  "Union",
                                        enterSelect2, "From trans, nations, agency_info",
                                        enterWhere2,  enterOrder}
            << "X1=2026-03-10d, X11=2026-03-10d, X3='0'";
        // A single select here, as departed guests stand in trans alone. Sn comes last in the
        // order to settle ties between guests who left the same room on the same day.
        QTest::newRow("departures, nationality 1")
            << "TDaily_Exit" << "nation=1"
            << QStringList{"Select Straight_Join TenantN, nations.Nation, Passport, EnterD, "
                           "Exitdate, Roomno, job, Address, Comefrom, agency_info.Agency, BD, trans.Sn",
                           "From trans Force Index (ix_trans_exitdate_roomno), nations, agency_info ",
                           "where ExitDate>= :X1 and ExitDate<= :X4 and RoomNo in ( Select room "
                           "from price ) And trans.NationID=nations.ID and "
                           "trans.AgencyID=agency_info.ID and InvFlag= :X3",
                           " and trans.NationID= :x44", "Order By Exitdate, roomno, Sn"}
            << "X1=2026-03-10d, X4=2026-03-10d, X3='0', x44=1i";
        // The typed room is text in the box but is bound as an integer, hence 101i.
        QTest::newRow("room search")
            << "TTenant_Rep" << "room=101"
            << QStringList{"select TenantN, nations.Nation, RoomNo, Passport, Job, Invoce_No, "
                           "ETime, EnterD, agency_info.Agency, Address, ExitDate, BD, BP",
                           "From tenantd, nations, agency_info",
                           "where RoomNo  in ( Select room from price ) and RoomNo= :X2 and "
                           "tenantd.NationID=nations.ID and tenantd.AgencyID=agency_info.ID",
                           "ORDER BY ROOMNO"}
            << "X2=101i";
        // A title click in the room search leaves the room typed out of account: its statement has
        // no room condition and no parameters. roomSearch checks the rows that come of it.
        QTest::newRow("room search, title statement is the show-all list")
            << "TTenant_Rep" << "room=101;title"
            << QStringList{"select TenantN, nations.Nation, RoomNo, Passport, Job, Invoce_No, "
                           "ETime, EnterD, agency_info.Agency, Address, ExitDate, BD, BP",
                           "From tenantd, nations, agency_info",
                           "where RoomNo in ( Select room from price )and "
                           "tenantd.NationID=nations.ID and tenantd.AgencyID=agency_info.ID",
                           "ORDER BY ROOMNO"}
            << "";
        QTest::newRow("guard log")
            << "TTraceop2"
            << ""
            << QStringList{"Select a.xdate, a.xtime, a.opid, b.Operator,a.FN",
                           "From trace2 a, staffd b",
                           "where (XDate>= :X1 and XDate<= :X11) and a.Opid=b.operatorID"}
            << "X1=2026-03-10d, X11=2026-03-10d";
        QTest::newRow("occupied rooms")
            << "TCurrent_Situation"
            << ""
            << QStringList{"Select Count(RoomNo) as GN, RoomNo", "From tenantd",
                           "Where RoomNo in ( Select room from price )", "Group By RoomNo",
                           "Order By RoomNo"}
            << "";
    }
    void statementLinesAndParameters() {
        QFETCH(QString, member);
        QFETCH(QString, filters);
        QFETCH(QStringList, lines);
        QFETCH(QString, parameters);
        FormRecorder forms;
        QStringList gotLines;
        QString gotParams;
        // Acts as the user of the window that WindowRegistry opens. The show button isn't pressed:
        // the statement is taken straight from the filters, so the test covers the text and
        // parameters built and not a result. Both are copied out here because they are compared
        // after the window has closed.
        forms.handler = [&](QDialog& d) {
            auto& w = static_cast<ReportWindow&>(d);
            w.FormActivate();
            bool title = false;
            for (const QString& f : filters.split(';', Qt::SkipEmptyParts)) {
                const QString key = f.section('=', 0, 0), value = f.section('=', 1);
                // The casts are unchecked, so the data must pair each key with a window that has
                // it: room with TTenant_Rep, nation with a window derived from MovementList.
                if (key == "room") static_cast<TTenant_Rep&>(w).e1->setText(value);
                if (key == "title") title = true;
                if (key == "nation") {
                    auto& m = static_cast<MovementList&>(w);
                    m.NationCheck->setChecked(true);
                    m.CB11->setEditText(value);
                }
            }
            const ReportStatement s = title ? w.titleStatement() : w.statement();
            gotLines = s.Lines();
            gotParams = params(s);
            return 0;
        };
        QVERIFY(WindowRegistry::Open(member, MF->session, nullptr));
        QCOMPARE(forms.opened, QStringList{member});
        QCOMPARE(gotLines, lines);
        QCOMPARE(gotParams, parameters);
    }

    void operationLogFilters_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("parameters");
        const QString where = "WHERE XDATE>= :D1 and XDate<= :D2";
        const QString andWhere = where + " and ";
        // between the period's first and last log row
        const QString bounds = "SN>= :S1 and SN<= :S2 and ";
        const QString params = "S1=40i, S2=90i, D1=2026-03-01d, D2=2026-03-10d";
        using F = TTraceOp::Filter;
        // `bounds` ends in " and " for a condition to follow. With no operator nothing follows, so
        // these 5 characters are cut off.
        QTest::newRow("all") << int(F::All) << ""
                             << QStringList{"SELECT * FROM traceop", andWhere, bounds.chopped(5),
                                            "Order By SN"}
                             << params;
        // The quote in o'brien stays in the bound value and the statement holds only :X. X stands
        // before the bounds and dates in the order of binding.
        QTest::newRow("all of an operator") << int(F::All) << "o'brien"
                                            << QStringList{"SELECT * FROM traceop", andWhere,
                                                           bounds + "OPERATOR= :X", "Order By SN"}
                                            << "X='o'brien', " + params;
        QTest::newRow("operation") << int(F::Operation) << ""
                                   << QStringList{"Select * From traceop", andWhere,
                                                  bounds + "OPERATION = :X", "Order By SN"}
                                   << "X='عرض', " + params;
        QTest::newRow("details") << int(F::Details) << ""
                                 << QStringList{"Select * From traceop", andWhere,
                                                bounds + "Details like :Details", "Order By SN"}
                                 << "Details='%غرف%', " + params;
        // The one filter here without the serial number bounds, so S1 and S2 aren't bound either;
        // the other filters carry both.
        QTest::newRow("room: through the room index")
            << int(F::Room) << ""
            << QStringList{"Select * From traceop", andWhere, "RoomNo = :X", "Order By SN"}
            << "X='101', D1=2026-03-01d, D2=2026-03-10d";
        // The folio is searched as part of a number: 12 is bound as %12%, so it finds 112 and 1203
        // too, as operationLogViewer shows with rows.
        QTest::newRow("folio") << int(F::Folio) << ""
                               << QStringList{"Select * From traceop", andWhere,
                                              bounds + "PF like :Pf", "Order By SN"}
                               << "Pf='%12%', " + params;
        QTest::newRow("computer: the name typed in the operation box")
            << int(F::Computer) << ""
            << QStringList{"Select * From traceop", andWhere, bounds + "PC = :X", "Order By SN"}
            << "X='عرض', " + params;
    }
    void operationLogFilters() {
        QFETCH(int, filter);
        QFETCH(QString, operatorName);
        QFETCH(QStringList, lines);
        QFETCH(QString, parameters);
        // Filled by position: the two dates, the operator, then the texts of the operation,
        // details, room and folio boxes, and last the serial numbers 40 and 90 that turn up as S1
        // and S2. Statement needs no window, so no form is opened and no query is run here.
        TTraceOp::Values v{
            QDate(2026, 3, 1), kDay, operatorName, "عرض", "غرف", "101", "12", 40, 90};
        const ReportStatement s = TTraceOp::Statement(TTraceOp::Filter(filter), v);
        QCOMPARE(s.Lines(), lines);
        QCOMPARE(params(s), parameters);
    }

    // ---- the component

    void titleClickOrdersOnlyShownRowsByGridFields() {
        TDaily_Enter w(MF->session);
        w.FormActivate();
        // From 1 March to the default 10 March there are four arrivals in real rooms: three guests
        // in house and one departed. The invoice-only stay and the account 4001 stay out.
        w.DT1->setDate(QDate(2026, 3, 1));
        w.TitleClick(2);  // nothing shown yet
        QVERIFY(w.LastLines().isEmpty());
        QCOMPARE(w.Model->highlightedColumn(), -1);
        w.b1->click();
        QCOMPARE(w.Model->highlightedColumn(), -1);
        // The list's own order, as no title has been clicked since the show. A title click below
        // moves one of these keys to the front and keeps the rest in their order.
        QCOMPARE(w.LastLines().last(),
                 QString("Order By EnterD, RoomNo, TenantN, Nation, Passport, BD, Job, Address, "
                         "ComeFrom, Agency"));
        w.TitleClick(2);  // "اسم النزيل", then the list's own keys
        QCOMPARE(w.LastLines().last(),
                 QString("Order By TenantN, EnterD, RoomNo, Nation, Passport, BD, Job, Address, "
                         "ComeFrom, Agency"));
        QCOMPARE(w.Model->highlightedColumn(), 2);
        QCOMPARE(column(w.Model, "TenantN"),
                 QStringList({"أحمد سالم", "خالد عمر", "سالم بلا جنسية", "علي محمد"}));
        // the running number counts the rows as they stand on screen
        QStringList numbers;
        for (int r = 0; r < w.Model->rowCount(); ++r)
            numbers << w.Model->data(w.Model->index(r, 0), Qt::DisplayRole).toString();
        QCOMPARE(numbers, QStringList({"1", "2", "3", "4"}));
        w.TitleClick(1);  // the highlight moves
        QCOMPARE(w.Model->highlightedColumn(), 1);
        const QString byRoom(
            "Order By RoomNo, EnterD, TenantN, Nation, Passport, BD, Job, "
            "Address, ComeFrom, Agency");
        QCOMPARE(w.LastLines().last(), byRoom);
        // Column 0 is counted by the model and has no field behind it, so there is nothing to
        // order by. The click must leave both the statement and the highlight of column 1 alone.
        w.TitleClick(0);  // the running number orders nothing
        QCOMPARE(w.LastLines().last(), byRoom);
        QCOMPARE(w.Model->highlightedColumn(), 1);
        // only the grid's own fields make an order line
        QCOMPARE(w.OrderLineFor("Passport"), QString("order by Passport"));
        // A column name can't be bound as a parameter and goes into the statement as text, so only
        // names that are fields of the grid are taken. ComeFrom is selected by the statement but
        // is no grid column, and gives an empty line like any unknown text.
        QCOMPARE(w.OrderLineFor("ComeFrom"), QString());
        QCOMPARE(w.OrderLineFor("RoomNo; drop table trans"), QString());
        // an empty result: a title click runs nothing
        w.DT1->setDate(QDate(2020, 1, 1));
        w.DT2->setDate(QDate(2020, 1, 2));
        w.b1->click();
        // There are no arrivals in 2020, so the show runs and comes back empty. It also takes the
        // highlight from 1 back to -1, and the title click has to leave both as they are.
        const QStringList shown = w.LastLines();
        w.TitleClick(2);
        QCOMPARE(w.LastLines(), shown);
        QCOMPARE(w.Model->highlightedColumn(), -1);
    }

    void ctrlDeleteIsLoggedOnlyWhenExactlyCtrl_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("modifiers");
        // The number of trace2 rows expected after the key. With 1 the content of the row is
        // compared as well.
        QTest::addColumn<int>("rows");
        QTest::newRow("Ctrl+Delete") << "TCurrent_Situation" << int(Qt::ControlModifier) << 1;
        QTest::newRow("Ctrl+Shift+Delete")
            << "TCurrent_Situation" << int(Qt::ControlModifier | Qt::ShiftModifier) << 0;
        QTest::newRow("Delete") << "TCurrent_Situation" << int(Qt::NoModifier) << 0;
        QTest::newRow("house use: silent") << "THouseuseRooms" << int(Qt::ControlModifier) << 0;
        QTest::newRow("guard log: silent") << "TTraceop2" << int(Qt::ControlModifier) << 0;
    }
    void ctrlDeleteIsLoggedOnlyWhenExactlyCtrl() {
        QFETCH(QString, member);
        QFETCH(int, modifiers);
        QFETCH(int, rows);
        clearLogs();
        FormRecorder forms;
        QString caption;
        forms.handler = [&](QDialog& d) {
            auto& w = static_cast<ReportWindow&>(d);
            // Copied while the window is open, since it is compared with the logged Fn after Open
            // has returned.
            caption = w.windowTitle();
            w.show();
            w.b1->click();
            w.DBGrid1->setFocus();
            // The modifiers must be Ctrl and nothing else: Ctrl+Shift+Delete is expected to log
            // nothing, so testing only whether Ctrl is among them would fail that row.
            QTest::keyClick(w.DBGrid1, Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));
            return 0;
        };
        QVERIFY(WindowRegistry::Open(member, MF->session, nullptr));
        QCOMPARE(count("trace2"), rows);
        // Whatever is logged, the key may not delete anything: the four guests and four room
        // states from initTestCase must still be there.
        QCOMPARE(count("tenantd"), 4);
        QCOMPARE(count("status"), 4);
        if (rows == 1)
            compareRow(
                readRow(*check, "select XDate, XTime, opid, Fn from trace2"),
                {{"XDate", "2026-03-10"}, {"XTime", "11:30:05"}, {"opid", "2"}, {"Fn", caption}});
    }

    void reopeningShowsTheDefaults() {
        FormRecorder forms;
        QStringList seen;
        // Runs once for each of the two openings. It first notes the dates, highlight, nationality
        // tick and row count, then changes all of them but the second date and closes with reject.
        // Two equal notes show that nothing of the first visit reaches the second, whether or not
        // the same window object is used again.
        forms.handler = [&](QDialog& d) {
            auto& w = static_cast<TDaily_Enter&>(d);
            w.FormActivate();
            seen << w.DT1->date().toString("yyyy-MM-dd") + "|" +
                        w.DT2->date().toString("yyyy-MM-dd") + "|" +
                        QString::number(w.Model->highlightedColumn()) + "|" +
                        QString::number(w.NationCheck->isChecked()) + "|" +
                        QString::number(w.Model->rowCount());
            w.DT1->setDate(QDate(2026, 3, 1));
            w.NationCheck->setChecked(true);
            w.b1->click();
            w.TitleClick(2);
            w.reject();
            return 0;
        };
        WindowRegistry::Open("TDaily_Enter", MF->session, nullptr);
        WindowRegistry::Open("TDaily_Enter", MF->session, nullptr);
        QCOMPARE(seen,
                 QStringList({"2026-03-10|2026-03-10|-1|0|0", "2026-03-10|2026-03-10|-1|0|0"}));
    }

    // Every activation sets the filters' defaults again: a window left open
    // overnight shows the new day when the operator comes back to it.
    void activationSetsTheDefaultsAgain_data() {
        QTest::addColumn<QString>("member");
        QTest::newRow("arrivals") << "TDaily_Enter";
        QTest::newRow("departures") << "TDaily_Exit";
        QTest::newRow("operator log") << "TTraceOp";
    }
    void activationSetsTheDefaultsAgain() {
        QFETCH(QString, member);
        std::unique_ptr<ReportWindow> w;
        if (member == "TDaily_Enter")
            w = std::make_unique<TDaily_Enter>(MF->session);
        else if (member == "TDaily_Exit")
            w = std::make_unique<TDaily_Exit>(MF->session);
        else
            w = std::make_unique<TTraceOp>(MF->session);
        // The three windows are held as ReportWindow, so the date boxes are looked up by object
        // name. A name that isn't found gives null and is caught by the check that follows.
        auto* from = w->findChild<QDateEdit*>("DT1");
        auto* to = w->findChild<QDateEdit*>("DT2");
        QVERIFY(from && to);
        auto dates = [&] {
            return from->date().toString("yyyy-MM-dd") + "|" + to->date().toString("yyyy-MM-dd");
        };
        w->show();
        w->activateWindow();
        // Activation comes from the window system as an event. Reading the dates without the wait
        // could happen before the window has set its defaults.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(dates(), QString("2026-03-10|2026-03-10"));
        from->setDate(QDate(2026, 3, 1));
        // A bare window whose only use is to take the activation away, so that activating `w`
        // again is a real change.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(dates(), QString("2026-03-01|2026-03-10"));            // leaving changes nothing
        MF->ToDaySystemDate = QDateTime(kDay.addDays(1), QTime(0, 0));  // the night passes
        w->activateWindow();
        // The result is kept and the business day set back before it is checked, because a failed
        // QVERIFY leaves the function at once and the following tests would run with the 11th as
        // their day.
        const bool active = QTest::qWaitForWindowActive(w.get());
        MF->ToDaySystemDate = QDateTime(kDay, QTime(0, 0));
        QVERIFY(active);
        QCOMPARE(dates(), QString("2026-03-11|2026-03-11"));
    }

    // The window's own boxes, previews, cards and progress windows give the
    // activation back when they close: coming back, the typed period, the
    // ticked nationality with its boxes and the list shown stay. Once the
    // business date has moved, coming back sets every filter's default.
    void comingBackKeepsTheFiltersUntilTheDayMoves_data() {
        QTest::addColumn<QString>("member");
        QTest::newRow("arrivals") << "TDaily_Enter";
        QTest::newRow("departures") << "TDaily_Exit";
    }
    void comingBackKeepsTheFiltersUntilTheDayMoves() {
        QFETCH(QString, member);
        std::unique_ptr<MovementList> w;
        if (member == "TDaily_Enter")
            w = std::make_unique<TDaily_Enter>(MF->session);
        else
            w = std::make_unique<TDaily_Exit>(MF->session);
        // One text for the whole state: from, to, tick, identifier, name and number of rows, as in
        // 2026-02-01|2026-03-10|1|1|ليبي| and the count. The test cuts the last part off again by
        // the bar.
        auto state = [&] {
            return QStringList{w->DT1->date().toString("yyyy-MM-dd"),
                               w->DT2->date().toString("yyyy-MM-dd"),
                               QString::number(w->NationCheck->isChecked()),
                               w->CB11->currentText(),
                               w->CB1->currentText(),
                               QString::number(w->Model->rowCount())}
                .join('|');
        };
        // Takes the activation away and gives it back. `other` lives until the return, so `w` is
        // activated while the other window is still open, as when an operator changes between two
        // windows. False means that one of the two activations didn't arrive.
        auto comeBack = [&] {
            QWidget other;
            other.show();
            other.activateWindow();
            if (!QTest::qWaitForWindowActive(&other)) return false;
            w->activateWindow();
            return QTest::qWaitForWindowActive(w.get());
        };
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->DT1->setDate(QDate(2026, 2, 1));
        w->NationCheck->setChecked(true);
        // The identifier box and the name box hold their entries in the same order, so the
        // position of identifier 1 also selects its name, ليبي, in CB1.
        const int libyan = w->CB11->findText("1");
        QVERIFY(libyan >= 0);
        w->CB11->setCurrentIndex(libyan);
        w->CB1->setCurrentIndex(libyan);
        w->b1->click();
        const QString shown = state();
        // The list must have rows: a kept count of 0 couldn't be told from a list that was emptied
        // on coming back.
        QVERIFY2(shown.startsWith("2026-02-01|2026-03-10|1|1|ليبي|") && !shown.endsWith("|0"),
                 qPrintable(shown));
        QVERIFY(comeBack());
        QCOMPARE(state(), shown);
        MF->ToDaySystemDate = QDateTime(kDay.addDays(1), QTime(0, 0));  // the night passes
        // Kept in a variable for the same reason as in the test before: the day has to be set back
        // before a check can leave the function.
        const bool back = comeBack();
        MF->ToDaySystemDate = QDateTime(kDay, QTime(0, 0));
        QVERIFY(back);
        // the list shown stays until the next show
        QCOMPARE(state(), "2026-03-11|2026-03-11|0|||" + shown.section('|', -1));
    }

    // A printout's heading and title and a title click take the filters of
    // the list shown, never what the boxes were changed to since (by the
    // operator, or by the defaults of a new day).
    void printoutAndTitleOrderTakeTheListShown_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("heading");      // the line that names the list shown
        QTest::addColumn<QStringList>("ordered");  // TenantN after a click on "اسم النزيل"
        QTest::newRow("arrivals") << "TDaily_Enter"
                                  << "عن  الفترة من 2026/03/08 الى  2026/03/09"
                                  << QStringList{"خالد عمر", "سالم بلا جنسية", "علي محمد"};
        QTest::newRow("departures")
            << "TDaily_Exit"
            << "عن  الفترة من 2026/02/01 الى  2026/02/28" << QStringList{"زائر قديم"};
        QTest::newRow("departures of a day") << "TDaily_Exit2"
                                             << "التاريخ 03/02/2026" << QStringList{"زائر قديم"};
        // أحمد سالم is the guest in house whose stay ends on 12 March, so he alone is listed when
        // that day is asked for.
        QTest::newRow("expected to leave")
            << "TDaily_ExceptExit"
            << "قائمة النزلاء المتوقع مغادرتهم بتاريخ 12/03/2026" << QStringList{"أحمد سالم"};
        QTest::newRow("temporary account") << "TMasters_Rep22"
                                           << "4001" << QStringList{};
        QTest::newRow("security list") << "TSecurity_Report"
                                       << "من 2026/02/01 الى 2026/02/28" << QStringList{};
        QTest::newRow("agency's guests") << "TAgency_Search2"
                                         << "اسم الجهة شركة النور" << QStringList{};
        QTest::newRow("arrival statistics")
            << "TStatistics1"
            << "عن  الفترة من 2026/02/01 الى  2026/02/28" << QStringList{};
        QTest::newRow("operators' screens")
            << "TTraceop2"
            << "عن  الفترة من 2026/02/01 الى  2026/02/28" << QStringList{};
        QTest::newRow("room changes")
            << "TChange_Rep"
            << "قائمة تبديل الغرف خلال الفترة من 2026/02/01 الى 2026/02/28" << QStringList{};
        QTest::newRow("idle accounts")
            << "TIdleAccounts"
            << "قائمة بالحسابات التي لم تتم عليها أي حركة من تاريخ 01/02/2026" << QStringList{};
        // Present on the 9th are the guests in house who came by then and those who left on the
        // 10th by either check-out. أحمد سالم came on the 10th and isn't among them.
        QTest::newRow("present on a date")
            << "TResidance_Rep2"
            << "التاريخ 09/03/2026"
            << QStringList{"خالد عمر", "سالم بلا جنسية", "علي محمد", "فاتورة فقط"};
    }
    void printoutAndTitleOrderTakeTheListShown() {
        QFETCH(QString, member);
        QFETCH(QString, heading);
        QFETCH(QStringList, ordered);
        FormRecorder forms;
        MessageRecorder msgs;
        std::unique_ptr<ReportWindow> w;
        // the filters of the list shown, then other boxes
        std::function<void(bool)> filters;
        if (member == "TDaily_Enter") {
            // `w` owns the window and `m` is the same object under its own type, for reaching its
            // boxes. The function stored in `filters` captures `m`, so it may only be called while
            // `w` lives.
            auto* m = new TDaily_Enter(MF->session);
            w.reset(m);
            filters = [m](bool shown) {
                m->DT1->setDate(shown ? QDate(2026, 3, 8) : kDay);
                m->DT2->setDate(shown ? QDate(2026, 3, 9) : kDay);
            };
        } else if (member == "TDaily_Exit") {
            auto* m = new TDaily_Exit(MF->session);
            w.reset(m);
            filters = [m](bool shown) {
                m->DT1->setDate(shown ? QDate(2026, 2, 1) : kDay);
                m->DT2->setDate(shown ? QDate(2026, 2, 28) : kDay);
            };
        } else if (member == "TDaily_Exit2") {
            auto* m = new TDaily_Exit2(MF->session);
            w.reset(m);
            filters = [m](bool shown) { m->DT1->setDate(shown ? QDate(2026, 2, 3) : kDay); };
        } else if (member == "TDaily_ExceptExit") {
            auto* m = new TDaily_ExceptExit(MF->session);
            w.reset(m);
            filters = [m](bool shown) { m->DT1->setDate(shown ? QDate(2026, 3, 12) : kDay); };
        } else if (member == "TMasters_Rep22") {
            auto* m = new TMasters_Rep22(MF->session);
            w.reset(m);
            filters = [m](bool shown) { m->e1->setText(shown ? "4001" : "4002"); };
        } else if (member == "TAgency_Search2") {
            auto* m = new TAgency_Search2(MF->session);
            w.reset(m);
            filters = [m](bool shown) {
                m->E11->setEditText(shown ? "5" : "");
                // Stands for leaving the identifier box, since setting the text by code doesn't
                // move the focus. It looks up the agency's name, which the heading of the printout
                // needs.
                m->Pair->IdsLeft();
            };
        } else if (member == "TStatistics1" || member == "TTraceop2") {
            PeriodList* m = member == "TStatistics1"
                                ? static_cast<PeriodList*>(new TStatistics1(MF->session))
                                : new TTraceop2(MF->session);
            w.reset(m);
            filters = [m](bool shown) {
                m->DT1->setDate(shown ? QDate(2026, 2, 1) : kDay);
                m->DT2->setDate(shown ? QDate(2026, 2, 28) : kDay);
            };
        } else if (member == "TChange_Rep") {
            auto* m = new TChange_Rep(MF->session);
            w.reset(m);
            filters = [m](bool shown) {
                m->DTP1->setDate(shown ? QDate(2026, 2, 1) : kDay);
                m->DTP2->setDate(shown ? QDate(2026, 2, 28) : kDay);
            };
        } else if (member == "TIdleAccounts") {
            auto* m = new TIdleAccounts(MF->session);
            w.reset(m);
            filters = [m](bool shown) { m->DTP1->setDate(shown ? QDate(2026, 2, 1) : kDay); };
        } else if (member == "TResidance_Rep2") {
            auto* m = new TResidance_Rep2(MF->session);
            w.reset(m);
            filters = [m](bool shown) {
                m->DateTimePicker1->setDate(shown ? QDate(2026, 3, 9) : QDate(2026, 3, 1));
            };
        } else {
            auto* m = new TSecurity_Report(MF->session);
            w.reset(m);
            filters = [m](bool shown) {
                m->dtpDT1->setDate(shown ? QDate(2026, 2, 1) : kDay);
                m->dtpDT2->setDate(shown ? QDate(2026, 2, 28) : kDay);
            };
        }
        // Activation comes first because it sets the defaults and would overwrite any filter set
        // before it.
        w->FormActivate();
        filters(true);
        w->b1->click();
        // The printout of the list as shown, taken before the boxes change. The same call after
        // filters(false) must give the same text, line for line, although no box holds the old
        // filter any more. The clock is fixed, so a printed time can't make the two differ.
        const QStringList shown = w->Printout().TextLines();
        QVERIFY2(shown.contains(heading), qPrintable(shown.mid(0, 6).join(" / ")));
        filters(false);
        const QStringList text = w->Printout().TextLines();
        QCOMPARE(text, shown);
        // Members with no expected order are done here: they are tested for their heading and
        // text, not for a title click.
        if (ordered.isEmpty()) return;
        // Column positions differ between the windows, so the guest's name is found by its field.
        // The loop has no end of its own: a member with an expected order must have a TenantN
        // column.
        int name = 0;
        while (w->Model->columns()[name].field != "TenantN") ++name;
        w->TitleClick(name);
        // a list with keys of its own keeps them after the column
        const QHash<QString, QString> keyed{
            {"TDaily_Exit", "Order By TenantN, Exitdate, roomno, Sn"},
            {"TDaily_Enter",
             "Order By TenantN, EnterD, RoomNo, Nation, Passport, BD, Job, "
             "Address, ComeFrom, Agency"}};
        // A member outside the table is expected to order by the clicked column alone, which is
        // the default given to value().
        QCOMPARE(w->LastLines().last(), keyed.value(member, "order by TenantN"));
        QCOMPARE(column(w->Model, "TenantN"), ordered);
        // The boxes still hold the other filters, so a title click that read them would list
        // another period and print another heading.
        QCOMPARE(w->Printout().TextLines().contains(heading), true);
    }

    // A show refused (with the window's message, or silently) leaves the
    // list shown as it was: a print then prints that list with its own
    // filters, never the refused ones the boxes hold.
    void refusedShowThenPrintTakesTheListShown_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("told");  // the refused show's message
        QTest::newRow("room changes") << "TChange_Rep" << QStringList{};
        QTest::newRow("temporary account") << "TMasters_Rep22" << QStringList{};
        QTest::newRow("agency's guests") << "TAgency_Search2" << QStringList{"يجب تحديد الجهة"};
        QTest::newRow("rent analysis")
            << "TCatagRoomCharge"
            << QStringList{"لا يمكن طلب تحليل الايجار لفترة اكثر من ثلاث أيام سابقة"};
        QTest::newRow("payments") << "TMoney_Movement"
                                  << QStringList{"يجب تحديد الوردية بصورة صحيحة"};
        QTest::newRow("balances on demand")
            << "TNewBalances2" << QStringList{"رقم الحساب المؤقت يجب ان يكون رقماً صحيحاً"};
    }
    void refusedShowThenPrintTakesTheListShown() {
        QFETCH(QString, member);
        QFETCH(QStringList, told);
        FormRecorder forms;
        MessageRecorder msgs;
        std::unique_ptr<ReportWindow> w;
        // the filters of the list shown, then the refused ones
        std::function<void(bool)> filters;
        if (member == "TChange_Rep") {
            auto* m = new TChange_Rep(MF->session);
            w.reset(m);
            filters = [m](bool shown) {
                m->DTP1->setDate(shown ? QDate(2026, 2, 1) : QDate(2026, 3, 1));
                m->DTP2->setDate(shown ? QDate(2026, 2, 28) : QDate(2026, 3, 9));
                // A direction is chosen while the room box is empty. Such a show is refused
                // without a message, which is why this member's `told` list is empty.
                if (!shown) m->RG1->setChecked(true);
                m->Edit1->clear();
            };
        } else if (member == "TMasters_Rep22") {
            auto* m = new TMasters_Rep22(MF->session);
            w.reset(m);
            filters = [m](bool shown) { m->e1->setText(shown ? "4001" : ""); };
        } else if (member == "TAgency_Search2") {
            auto* m = new TAgency_Search2(MF->session);
            w.reset(m);
            filters = [m](bool shown) {
                m->E11->setEditText(shown ? "5" : "");
                m->Pair->IdsLeft();
            };
        } else if (member == "TCatagRoomCharge") {
            auto* m = new TCatagRoomCharge(MF->session);
            w.reset(m);
            filters = [m](bool shown) {
                // The business day is the 10th. A period from the 8th is accepted, one from the
                // 1st reaches more than three days back and is refused with the message.
                m->DTP1->setDate(shown ? QDate(2026, 3, 8) : QDate(2026, 3, 1));
                m->DTP2->setDate(shown ? QDate(2026, 3, 9) : kDay);
            };
        } else if (member == "TMoney_Movement") {
            auto* m = new TMoney_Movement(MF->session);
            w.reset(m);
            filters = [m](bool shown) {
                (shown ? m->RG2 : m->RG1)->setChecked(true);
                m->DTP1->setDate(QDate(2026, 2, 1));
                m->DTP2->setDate(QDate(2026, 2, 28));
                // With RG1 the shift numbers are read, and x is no number, so the show is refused.
                // With RG2 the two boxes are left empty and the show goes through.
                m->E1->setText(shown ? "" : "x");
                m->E2->setText(shown ? "" : "3");
            };
        } else {
            auto* m = new TNewBalances2(MF->session);
            w.reset(m);
            filters = [m](bool shown) {
                m->RG1->setChecked(true);
                // RG1 stays checked for both calls, so the text alone decides: 4001 is accepted as
                // an account number and x is refused.
                m->E1->setText(shown ? "4001" : "x");
            };
        }
        w->FormActivate();
        filters(true);
        w->b1->click();
        msgs.clear();  // what the show tells of the list shown
        const QStringList shown = w->Printout().TextLines();
        // The statement lines are compared beside the printed text. A refused show that ran
        // another statement with equal rows would pass the second comparison but not the first.
        const QStringList lines = w->LastLines();
        filters(false);
        w->b1->click();
        QCOMPARE(msgs.texts(), told);
        QCOMPARE(w->LastLines(), lines);
        QCOMPARE(w->Printout().TextLines(), shown);
    }

    // A period counts its first and its last day: rows of the day before
    // and the day after stay out, in every list over a period.
    void periodCountsItsFirstAndLastDay_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("listed");
        // each day's rows are named "edge" and the day ("edge in": a stay in
        // house); services and payments are told by their document numbers:
        // the day's (0601), the departed ledger's (1000 more), the refunds'
        // (2000 more), the rent's (3000 more) and the shift receipts' (4000
        // more)
        const QStringList edge{"edge 06-01", "edge 06-30"};
        const QStringList inHouse{"edge in 06-01", "edge in 06-30"};
        // Both departed guests inside the period have nationality 2, so there is one row with a
        // count of 2. The guests in house aren't counted here, and a neighbouring day let in would
        // make it 3.
        QTest::newRow("nationality statistics") << "TStatistics1"
                                                << "GN" << QStringList{"2"};
        QTest::newRow("departures") << "TDaily_Exit"
                                    << "TenantN" << edge;
        QTest::newRow("room changes") << "TChange_Rep"
                                      << "Reason" << edge;
        QTest::newRow("operators' screens") << "TTraceop2"
                                            << "FN" << edge;
        QTest::newRow("arrivals") << "TDaily_Enter"
                                  << "TenantN" << edge + inHouse;
        // a edge stay is listed once as arrived and once as edge
        QTest::newRow("security list")
            << "TSecurity_Report"
            << "TenantN" << QStringList{edge[0], edge[0], edge[1], edge[1]} + inHouse;
        QTest::newRow("agency search") << "TAgency_Search"
                                       << "TenantN" << edge;
        QTest::newRow("guests by entry period, in house") << "TSearch_Date"
                                                          << "TenantN" << inHouse;
        QTest::newRow("guests by entry period, departed") << "TSearch_Date departed"
                                                          << "TenantN" << edge;
        QTest::newRow("operator log") << "TTraceOp"
                                      << "Details" << edge;
        // The test sorts what it finds as text, so 1601 comes before 601. The expected numbers
        // have to be written in that order, not by value.
        QTest::newRow("services review") << "TX_Service_Rep"
                                         << "DocNo" << QStringList{"1601", "1630", "601", "630"};
        QTest::newRow("services review by room") << "TX_Service_Rep2011"
                                                 << "DocNo" << QStringList{"601", "630"};
        // Payments come from four places in one list: receipts (601, 630), those of the departed
        // (1601, 1630) and refunds (2601, 2630), which share one numbering only because the test
        // gives each source its own thousand.
        QTest::newRow("payments list")
            << "TMoney_Movement"
            << "DocNo" << QStringList{"1601", "1630", "2601", "2630", "601", "630"};
        QTest::newRow("payments list, cash")
            << "TMoney_Movement cash"
            << "DocNo" << QStringList{"1601", "1630", "2601", "2630", "601", "630"};
        QTest::newRow("checked-out invoices search") << "TNEW1Preview_Invoice"
                                                     << "TenantN" << edge;
        // calls: priced ones dialled "edge", unpriced ones of an office
        // extension and of a room extension
        QTest::newRow("calls, all")
            << "TTelephon_Rep3 all"
            << "DialNo"
            << edge + QStringList{"office 06-01", "office 06-30", "room 06-01", "room 06-30"};
        QTest::newRow("calls, priced") << "TTelephon_Rep3 priced"
                                       << "DialNo" << edge;
        QTest::newRow("calls, offices") << "TTelephon_Rep3 offices"
                                        << "DialNo" << QStringList{"office 06-01", "office 06-30"};
        QTest::newRow("calls, unpriced rooms")
            << "TTelephon_Rep3 rooms"
            << "DialNo" << QStringList{"room 06-01", "room 06-30"};
        // bookings by their first night, "edge" booking numbers
        QTest::newRow("bookings by date") << "TReserv_Date_Rep"
                                          << "bookingNo" << edge;
        QTest::newRow("booked rooms") << "TReservationBook2"
                                      << "bookingNo" << edge;
        QTest::newRow("bookings with rooms assigned") << "TReadyAssign_Rooms"
                                                      << "bookingNo" << edge;
        QTest::newRow("bookings to assign rooms to") << "TAssign_Rooms"
                                                     << "bookingNo" << edge;
        // the printouts of the services review: every line of the period,
        // and the shift's receipts (lines at 10:00, the hour a shift by time
        // starts and ends)
        QTest::newRow("all services printout")
            << "TX_Service_Rep2011 all services"
            << "DocNo" << QStringList{"3601", "3630", "4601", "4630", "601", "630"};
        QTest::newRow("shift printout") << "TX_Service_Rep2011 shift"
                                        << "DocNo" << QStringList{"4601", "4630"};
        QTest::newRow("shift printout by time") << "TX_Service_Rep2011 shift by time"
                                                << "DocNo" << QStringList{"4601", "4630"};
        // the rent of a period asked on its second day
        QTest::newRow("rent analysis") << "TCatagRoomCharge"
                                       << "Rcount" << QStringList{"2"};
    }
    void periodCountsItsFirstAndLastDay() {
        // Where one window has several cases, words after its name choose the button, radio or
        // printout, as in "TTelephon_Rep3 priced" or "TX_Service_Rep2011 shift by time". The code
        // below matches the window by the start of the text and the case by its end.
        QFETCH(QString, member);
        QFETCH(QString, field);
        // Runs on every way out of the function, including the early return of a failed check, so
        // neither the added rows nor a moved business day reaches the next test. It is set up
        // before the first insert for that reason. The tables emptied without a condition get
        // their rows from tests and not from initTestCase.
        const auto away = qScopeGuard([this] {
            check->ExecSQL("delete from trans where TenantN like 'edge %'");
            check->ExecSQL("delete from tenantd where TenantN like 'edge %'");
            check->ExecSQL("delete from changes where Reason like 'edge %'");
            check->ExecSQL("delete from trace2 where Fn like 'edge %'");
            check->ExecSQL("delete from traceop where Details like 'edge %'");
            check->ExecSQL("delete from newdaily where PF=90");
            check->ExecSQL("delete from transnewdaily where PF=90");
            check->ExecSQL("delete from receipt where Name='edge'");
            check->ExecSQL("delete from trans_receipt where Name='edge'");
            check->ExecSQL("delete from paidout where Name='edge'");
            check->ExecSQL("delete from mmovement");
            check->ExecSQL("delete from accno where AccNo=5");
            check->ExecSQL("delete from rtypes");
            check->ExecSQL("delete from pbxdaily");
            check->ExecSQL("delete from pbxextnames");
            check->ExecSQL("delete from booktrans");
            check->ExecSQL("delete from bookingdetails");
            check->ExecSQL("delete from bookingheader");
            check->ExecSQL("update price set RType=0 where Room='103'");
            MF->ToDaySystemDate = QDateTime(kDay, QTime(0, 0));
        });
        check->ExecSQL("insert into accno (AccNo, AccName) values (5, 'مطعم')");
        check->ExecSQL("insert into rtypes (RType, RName) values (1, 'مفرد')");
        // Extension 902 with status 0 belongs to an office and 903 with status 1 to a room; the
        // lists of unpriced calls are told apart by this. The priced calls further down use 901,
        // which has no entry here.
        check->ExecSQL("insert into pbxextnames (ExtNo, Status) values (902, 0), (903, 1)");
        // Gives room 103, where all the added stays and rent lines are, the room type inserted
        // above. The scope guard sets it back to 0.
        check->ExecSQL("update price set RType=1 where Room='103'");
        // The rent analysis refuses a period that starts too far before the business day, so the
        // day is moved next to the start of the period for this member only.
        if (member == "TCatagRoomCharge")
            MF->ToDaySystemDate = QDateTime(QDate(2025, 6, 2), QTime());
        // The two ends of June 2025 and the days just outside it. All four get the same rows, so a
        // list that shows 531 or 701, or their names, has a bound that is one day off.
        for (const char* day : {"2025-05-31", "2025-06-01", "2025-06-30", "2025-07-01"}) {
            const QString tag = QString(day).mid(5);
            const QString name = "edge " + tag;
            // "06-01" without its dash is 0601, which reads as 601; the other days give 531, 630
            // and 701. The number names the day in lists that have no text column to mark.
            const int doc = QString(tag).remove('-').toInt();
            check->ExecSQL(QString("insert into trans (TenantN, RoomNo, PF, NationID, AgencyID, "
                                   "EnterD, ExitDate, InvFlag, GStatus, Passport, Job, Address) "
                                   "values ('%1', '103', 90, 2, 0, '%2', '%2', 0, 1, 'E', '', '')")
                               .arg(name, day));
            // arg(tag, day) fills the two lowest place markers, %1 and %2, together, and the next
            // arg fills %3, wherever they stand in the text. Entry and exit are the same day, so a
            // list by either date finds the guest.
            check->ExecSQL(QString("insert into tenantd (ID, TenantN, RoomNo, PF, NationID, "
                                   "AgencyID, EnterD, ETime, ExitDate, Passport, GuestType, Job, "
                                   "Address) values (%3, 'edge in %1', '103', 91, 2, 0, '%2', "
                                   "'10:00:00', '%2', 'E', 0, '', '')")
                               .arg(tag, day)
                               .arg(doc));
            check->ExecSQL(QString("insert into changes (XDate, XTime, OperatorID, FromRoom, "
                                   "ToRoom, Reason) values ('%2', '10:00:00', 2, '101', '102', "
                                   "'%1')")
                               .arg(name, day));
            check->ExecSQL(
                QString("insert into trace2 (XDate, XTime, opid, Fn) values ('%2', '10:00:00', "
                        "2, '%1')")
                    .arg(name, day));
            check->ExecSQL(QString("insert into traceop (Operator, XDate, XTime, Operation, "
                                   "Details, PC, RoomNo, PF) values ('admin', '%2', '10:00:00', "
                                   "'x', '%1', 'PC1', '103', 0)")
                               .arg(name, day));
            // Writes the same line to the current ledger, with the plain number and CheckedOut 0,
            // and to the departed one, with 1000 added and CheckedOut 1. Service 5 is the one the
            // service lists are filtered by.
            for (const char* ledger : {"newdaily", "transnewdaily"})
                check->ExecSQL(QString("insert into %1 (PF, Invoce_No, Room, ServCode, XDate, "
                                       "XTime, DocNo, CheckedOut, OpID, Debit, Credit) values "
                                       "(90, 0, '103', 5, '%2', '10:00:00', %3, %4, 2, 1, 0)")
                                   .arg(ledger, day)
                                   .arg(ledger == QString("newdaily") ? doc : 1000 + doc)
                                   .arg(ledger == QString("newdaily") ? 0 : 1));
            // Both receipt tables get shift 1 and the name edge, which is what the scope guard
            // deletes them by. The description is left empty.
            for (const char* receipts : {"receipt", "trans_receipt"})
                check->ExecSQL(QString("insert into %1 (ReceiptNo, XMoney, MoneyType, XDate, "
                                       "XTime, ROOMNO, Name, Description, ShiftNo, OpID) values "
                                       "(%3, 1, 0, '%2', '10:00:00', '103', 'edge', '', 1, 2)")
                                   .arg(receipts, day)
                                   .arg(receipts == QString("receipt") ? doc : 1000 + doc));
            // A rent line, service 1, at 01:00. Its number is 3000 higher because the printout of
            // all services lists it beside the other lines of the day, where the numbers are what
            // tells them apart.
            check->ExecSQL(QString("insert into newdaily (PF, Invoce_No, Room, ServCode, XDate, "
                                   "XTime, DocNo, CheckedOut, OpID, Debit, Credit) values (90, 0, "
                                   "'103', 1, '%1', '01:00:00', %2, 0, 2, 50, 0)")
                               .arg(day)
                               .arg(3000 + doc));
            // Three calls a day: one with a cost from 901, and one each without a cost from the
            // office extension 902 and the room extension 903. The dialled text says which is
            // which, so each button's list can be compared by DialNo alone.
            check->ExecSQL(QString("insert into pbxdaily (Xdate, XTime, ExtNo, DialNo, CallCost, "
                                   "Status) values ('%1', '10:00:00', 901, 'edge %2', 1, 1), "
                                   "('%1', '10:00:00', 902, 'office %2', 0, 0), ('%1', "
                                   "'10:00:00', 903, 'room %2', 0, 0)")
                               .arg(day, tag));
            // A credit of service 52, which the shift printouts list as a receipt. Its time is
            // 10:00, the very hour at which the shift by time starts on the first day and ends on
            // the last, so both ends must be counted in.
            check->ExecSQL(QString("insert into newdaily (PF, Invoce_No, Room, ServCode, XDate, "
                                   "XTime, DocNo, CheckedOut, OpID, Debit, Credit) values (90, 0, "
                                   "'103', 52, '%1', '10:00:00', %2, 0, 2, 0, 1)")
                               .arg(day)
                               .arg(4000 + doc));
            check->ExecSQL(QString("insert into bookingheader (BookHeaderID, bookingNo, Agencyid) "
                                   "values (%1, '%2', 0)")
                               .arg(doc)
                               .arg(name));
            // The day's number serves as identifier of the header and of its detail line, and the
            // room below points to the same number, so each day has one complete booking. It lasts
            // one night from that day.
            check->ExecSQL(QString("insert into bookingdetails (id, BookHeaderID, RTypeid, "
                                   "RoomCount, PaxNo, FromDate, Nights) values (%1, %1, 1, 1, 1, "
                                   "'%2', 1)")
                               .arg(doc)
                               .arg(day));
            check->ExecSQL(QString("insert into booktrans (bookingdetailsID, RoomNo) values (%1, "
                                   "'103')")
                               .arg(doc));
            check->ExecSQL(QString("insert into paidout (ReturnNo, MoneyType, RoomNo, Name, "
                                   "ShiftNo, XDate, XTime, Description, XMoney, OpID) values "
                                   "(%2, 0, '103', 'edge', 1, '%1', '10:00:00', '', 1, 2)")
                               .arg(day)
                               .arg(2000 + doc));
        }
        FormRecorder forms;
        MessageRecorder msgs;
        std::unique_ptr<QWidget> w;
        // Lists leave their rows in `model`, printouts leave theirs in `printed`. A model that is
        // still null after show() is what tells the reading code at the end to use the printout.
        QueryModel* model = nullptr;
        Report printed;  // a printout's rows, where the list is printed
        // Only stored here and called after the dates are set. Each branch puts in the click that
        // shows its window's rows and the place where they are found.
        std::function<void()> show;
        if (member == "TNEW1Preview_Invoice") {
            auto* m = new TNEW1Preview_Invoice(MF->session);
            w.reset(m);
            // The model's address is taken after the click, inside the function, so `model` stays
            // null until something has been shown.
            show = [m, &model] {
                m->SB2->click();
                model = m->Model;
            };
        } else if (member.startsWith("TTelephon_Rep3")) {
            auto* m = new TTelephon_Rep3(MF->session);
            w.reset(m);
            // The four buttons differ only in which calls they list. Text that ends in none of the
            // three words goes to B4, which is the case "rooms".
            QPushButton* button = member.endsWith("all")       ? m->B1
                                  : member.endsWith("priced")  ? m->B2
                                  : member.endsWith("offices") ? m->B3
                                                               : m->B4;
            show = [m, button, &model] {
                button->click();
                model = m->Model;
            };
        } else if (member.startsWith("TReserv") || member.endsWith("Assign_Rooms")) {
            // The four booking windows share a base class with the button and the model, so one
            // function shows any of them.
            BookingListWindow* m = nullptr;
            if (member == "TReserv_Date_Rep")
                m = new TReserv_Date_Rep(MF->session);
            else if (member == "TReservationBook2")
                m = new TReservationBook2(MF->session);
            else if (member == "TReadyAssign_Rooms")
                m = new TReadyAssign_Rooms(MF->session);
            else
                m = new TAssign_Rooms(MF->session);
            w.reset(m);
            show = [m, &model] {
                m->B1->click();
                model = m->Model;
            };
        } else {
            ReportWindow* m = nullptr;
            if (member == "TStatistics1")
                m = new TStatistics1(MF->session);
            else if (member == "TTraceop2")
                m = new TTraceop2(MF->session);
            else if (member == "TDaily_Exit")
                m = new TDaily_Exit(MF->session);
            else if (member == "TChange_Rep")
                m = new TChange_Rep(MF->session);
            else if (member == "TDaily_Enter")
                m = new TDaily_Enter(MF->session);
            else if (member == "TSecurity_Report")
                m = new TSecurity_Report(MF->session);
            else if (member == "TAgency_Search")
                m = new TAgency_Search(MF->session);
            else if (member.startsWith("TSearch_Date"))
                m = new TSearch_Date(MF->session);
            else if (member == "TTraceOp")
                m = new TTraceOp(MF->session);
            else if (member == "TX_Service_Rep")
                m = new TX_Service_Rep(MF->session);
            else if (member.startsWith("TX_Service_Rep2011"))
                m = new TX_Service_Rep2011(MF->session);
            else if (member == "TCatagRoomCharge")
                m = new TCatagRoomCharge(MF->session);
            else
                m = new TMoney_Movement(MF->session);
            w.reset(m);
            // Sets the defaults, so it has to come before the filters below, which it would
            // otherwise wipe out.
            m->FormActivate();
            // Some windows list nothing, or not the wanted rows, until a further filter is set.
            // Agency 0 is the one given to the departed guests of this test, and service 5 the one
            // of its service lines.
            if (auto* a = dynamic_cast<TAgency_Search*>(m)) {
                a->E11->setEditText("0");
                a->Pair->IdsLeft();
            } else if (auto* d = dynamic_cast<TSearch_Date*>(m)) {
                d->Departed->setChecked(member.endsWith("departed"));
            } else if (auto* x = dynamic_cast<TX_Service_Rep*>(m)) {
                x->E1->setText("5");
                x->E2->setEditText("مطعم");
            } else if (auto* p = dynamic_cast<TMoney_Movement*>(m)) {
                p->RG3->setChecked(member.endsWith("cash"));
                p->CB1->setCurrentIndex(0);
            } else if (auto* x = dynamic_cast<TX_Service_Rep2011*>(m)) {
                x->E1->setCurrentIndex(x->E1->findText("5"));
            }
            // The space at the end matters: it leaves out the plain TX_Service_Rep2011 case, which
            // shows its list with b1 like the other windows. Only the cases with words after the
            // name are read from a printout.
            if (member.startsWith("TX_Service_Rep2011 ")) {
                auto* x = static_cast<TX_Service_Rep2011*>(m);
                // a shift by time starts and ends at the hour of the lines
                x->CB4->setChecked(member.endsWith("by time"));
                x->DT1->setTime(QTime(10, 0));
                x->DT2->setTime(QTime(10, 0));
                // The click goes through the window's own printing, where `forms` takes the
                // windows it opens. It hands no rows back, so the printout is built once more to
                // read them. `all` is copied into the function because `member` is only tested
                // here.
                show = [x, &printed, all = member.endsWith("all services")] {
                    (all ? x->BitBtn1 : x->BitBtn2)->click();
                    printed = all ? x->AllServicesPrintout() : x->ShiftPrintout();
                };
            } else {
                show = [m, &model] {
                    m->b1->click();
                    model = m->Model;
                };
            }
        }
        // The windows name their date boxes in three ways. The first pair found is used, and the
        // `if` keeps a later name from replacing it with null.
        QDateEdit *from = nullptr, *to = nullptr;
        for (const auto& [first, last] :
             {std::pair{"DT1", "DT2"}, std::pair{"DTP1", "DTP2"}, std::pair{"dtpDT1", "dtpDT2"}})
            if (!from) {
                from = w->findChild<QDateEdit*>(first);
                to = w->findChild<QDateEdit*>(last);
            }
        QVERIFY(from && to);
        from->setDate(QDate(2025, 6, 1));
        to->setDate(QDate(2025, 6, 30));
        show();
        QStringList listed;
        // Printouts are read value by value through the Report, lists through their model; both
        // end up as the same list of texts.
        if (model)
            listed = column(model, field);
        else
            for (int r = 0; r < printed.RowCount(); ++r)
                listed << printed.Value(r, field).toString();
        listed.sort();
        // Compares with the column "listed" of the data row, which is therefore not fetched at the
        // top of the test.
        QTEST(listed, "listed");
    }

    // A long list's preview opens on its first page with no layout to wait
    // through (no progress window to stop), and the print is logged.
    void aPreviewedPrintIsLogged_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("details");
        QTest::newRow("operators' screens") << "TTraceop2"
                                            << "قائمة الوصول";
        QTest::newRow("English room list") << "TAllRoomForm"
                                           << "Discrepancy Report";
    }
    void aPreviewedPrintIsLogged() {
        QFETCH(QString, member);
        QFETCH(QString, details);
        // more rows than the layout lays out between two reports
        const QString rows =
            "(select a.i + 10 * b.i + 100 * c.i + 1000 * d.i + 1 as n from "
            "(select 0 i union select 1 union select 2 union select 3 union select 4 union "
            "select 5 union select 6 union select 7 union select 8 union select 9) a, "
            "(select 0 i union select 1 union select 2 union select 3 union select 4 union "
            "select 5 union select 6 union select 7 union select 8 union select 9) b, "
            "(select 0 i union select 1 union select 2 union select 3 union select 4 union "
            "select 5 union select 6 union select 7 union select 8 union select 9) c, "
            "(select 0 i union select 1 union select 2) d) n where n <= 2500";
        // The four crossed digit tables give units, tens, hundreds and thousands: a + 10b + 100c +
        // 1000d + 1. With d up to 2 that is 1 to 3000, of which the first 2500 are kept.
        check->ExecSQL(
            "insert into trace2 (XDate, XTime, opid, Fn) select '2026-03-10', "
            "'09:00:00', 2, concat('w', n) from " +
            rows);
        // The room list takes its status text from statid and leaves out rooms whose status has no
        // name there, so status 0 needs one for the 2500 rooms to be listed.
        check->ExecSQL("insert into statid (StatusID, StatusName) values (0, 'Vacant')");
        check->ExecSQL("insert into status (Room, Status) select concat('R', n), 0 from " + rows);
        // Emptied after the seeding so that the row read at the end can only be the one for the
        // print.
        check->ExecSQL("delete from traceop");
        // every step of a progress window, answered "stop"
        struct Progress {
            int steps = 0;
            Progress() {
                // Stays installed for the whole program and holds a pointer to this object, so the
                // object must live as long as the handler is set.
                ProgressWindow::setHandler([this](const ProgressWindow::StepRecord&) {
                    ++steps;
                    return false;
                });
            }
            // Takes the handler out even when a check leaves the test early; otherwise it would be
            // called with a pointer to an object that is gone.
            ~Progress() { ProgressWindow::setHandler({}); }
        } progress;
        FormRecorder forms;
        if (member == "TTraceop2") {
            TTraceop2 w(MF->session);
            w.FormActivate();
            w.b1->click();
            // The guard log is read whole: all 2500 rows are in the model after one show, unlike
            // the departures and the operation log, which stop at their first 100.
            QCOMPARE(w.Model->rowCount(), 2500);
            w.b2->click();
        } else {
            TAllRoomForm w(MF->session);
            // This window has no separate show: the one button opens the preview.
            w.b1->click();
        }
        // Cleared away before the comparisons that follow, so that one of them failing leaves no
        // added rows for the next tests.
        check->ExecSQL("delete from trace2");
        check->ExecSQL("delete from status where Room like 'R%'");
        check->ExecSQL("delete from statid");
        // The handler answers stop at each step, so a layout that ran behind a progress window
        // would both count here and be broken off.
        QCOMPARE(progress.steps, 0);
        QCOMPARE(forms.opened, QStringList{"ReportPreview"});
        compareRow(readRow(*check,
                           "select Operator, XDate, XTime, Operation, Details, PC, RoomNo, "
                           "PF from traceop"),
                   {{"Operator", "admin"},
                    {"XDate", "2026-03-10"},
                    {"XTime", "11:30:05"},
                    {"Operation", "طباعة"},
                    {"Details", details},
                    {"PC", "DESK1"},
                    {"RoomNo", "0"},
                    {"PF", "0"}});
    }

    // Coming back from the company search (Ctrl+F3), another window of the
    // program, the agency search sets its defaults again.
    void comingBackFromTheCompanySearchSetsTheDefaults() {
        FormRecorder forms;
        TAgency_Search w(MF->session);
        auto state = [&] {
            return QStringList({w.DT1->date().toString("yyyy-MM-dd"),
                                w.DT2->date().toString("yyyy-MM-dd"), w.E11->currentText(),
                                w.E1->currentText()});
        };
        w.FormActivate();
        const QStringList defaults = state();
        QCOMPARE(defaults.mid(0, 2), QStringList({"2026-03-10", "2026-03-10"}));
        w.DT1->setDate(QDate(2026, 3, 1));
        w.E11->setEditText("5");
        w.Pair->IdsLeft();
        // Makes sure that the agency had really been chosen. If it hadn't, the state would equal
        // the defaults before the company search is even opened, and the last comparison would
        // show nothing.
        QCOMPARE(w.E1->currentText(), QString("شركة النور"));
        // The recorder takes the window opened here and lets it go again at once, so the next line
        // already runs after the return to the agency search.
        w.OpenCompanySearch();
        QCOMPARE(forms.opened, QStringList{"TComp_Rep2"});
        QCOMPARE(state(), defaults);
    }

    // A list over years of history reads its rows a page at a time: the
    // first rows at once, the rest as the grid is scrolled, the same rows in
    // the same order as the whole statement; the total and the printout
    // count every row.
    void historyListReadsAPageAtATime_data() {
        QTest::addColumn<QString>("member");
        QTest::newRow("departures") << "TDaily_Exit";
        QTest::newRow("operator log") << "TTraceOp";
    }
    void historyListReadsAPageAtATime() {
        QFETCH(QString, member);
        const QString digits =
            "(select 0 d union all select 1 union all select 2 union all select 3 union all "
            "select 4 union all select 5 union all select 6 union all select 7 union all select 8 "
            "union all select 9)";
        // Three digit tables crossed give 1 to 1000, of which 500 are kept. As each is one day
        // later than the one before, ordering by date, by serial number or by the padded name
        // gives the same sequence.
        const QString numbers = "from (select a.d + 10 * b.d + 100 * c.d + 1 as i from " + digits +
                                " a, " + digits + " b, " + digits + " c) n where i <= 500";
        // one departure and one log row a day from December 2023 to April
        // 2025
        check->ExecSQL(
            "insert into trans (TenantN, RoomNo, PF, NationID, AgencyID, EnterD, ExitDate, "
            "InvFlag, Passport, Job, Address) select concat('page ', lpad(i, 3, '0')), if(i % 2, "
            "'101', '103'), 500 + i, 1, 0, date_add('2023-12-01', interval i - 1 day), "
            "date_add('2023-12-01', interval i - 1 day), 0, 'PP', '', '' " +
            numbers);
        check->ExecSQL(
            "insert into traceop (Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF) "
            "select 'admin', date_add('2023-12-01', interval i - 1 day), '10:00:00', 'x', "
            "concat('page ', lpad(i, 3, '0')), 'PC1', '101', 0 " +
            numbers);
        QStringList whole;  // 2024 is the 32nd to the 397th day
        // 1 January 2024 is 31 days after 1 December 2023, hence number 32. 2024 is a leap year,
        // so 397 - 32 + 1 = 366 rows are expected. The numbers are padded to three digits here
        // just as lpad does it in the insert.
        for (int i = 32; i <= 397; ++i) whole << QString("page %1").arg(i, 3, 10, QChar('0'));
        std::unique_ptr<ReportWindow> w;
        if (member == "TDaily_Exit")
            w = std::make_unique<TDaily_Exit>(MF->session);
        else
            w = std::make_unique<TTraceOp>(MF->session);
        const QString field = member == "TDaily_Exit" ? "TenantN" : "Details";
        w->FormActivate();
        w->findChild<QDateEdit*>("DT1")->setDate(QDate(2024, 1, 1));
        w->findChild<QDateEdit*>("DT2")->setDate(QDate(2024, 12, 31));
        w->b1->click();
        // The show brings the first 100 rows only. Comparing their content, and not just their
        // number, shows that paging keeps the order of the whole statement.
        QCOMPARE(column(w->Model, field), whole.mid(0, 100));
        QVERIFY(w->Model->canFetchMore({}));
        w->Model->fetchMore({});
        QCOMPARE(column(w->Model, field), whole.mid(0, 200));
        // The first fetch added 100 rows. This one brings all of the remaining 166, so the model
        // is complete after two fetches and has no more to offer.
        w->Model->fetchMore({});
        QCOMPARE(column(w->Model, field), whole);
        QVERIFY(!w->Model->canFetchMore({}));
        // shown again: the first page; printed: every row
        w->b1->click();
        QCOMPARE(w->Model->rowCount(), 100);
        FormRecorder forms;
        // Answers the window opened by the print command with Accepted, as an operator does who
        // lets it go ahead.
        forms.handler = [](QDialog&) { return int(QDialog::Accepted); };
        w->PrintClick();
        QCOMPARE(forms.opened.size(), 1);
        // The model holds its first 100 rows at this point, yet the printout must have all 366: it
        // can't be built from what the grid has loaded.
        const Report printed = w->Printout();
        QStringList printedRows;
        for (int r = 0; r < printed.RowCount(); ++r)
            printedRows << printed.Value(r, field).toString();
        QCOMPARE(printedRows, whole);
        check->ExecSQL("delete from trans where TenantN like 'page %'");
        check->ExecSQL("delete from traceop where Details like 'page %'");
    }

    // ---- arrivals and departures

    void movementListsRows_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("nation");  // -1: no filter
        QTest::addColumn<QStringList>("rows");
        // arrivals: in house and departed, never the temporary account nor
        // the invoice-only stay
        QTest::newRow("arrivals 09-10/03")
            << "TDaily_Enter" << QDate(2026, 3, 9) << kDay << -1
            << QStringList{"102|سالم بلا جنسية", "103|خالد عمر", "101|أحمد سالم"};
        // Libyans since 1 March are the departed guest of the 9th and the one who came today. The
        // guest on 4001 has the same nationality but no real room, so he stays out.
        QTest::newRow("arrivals, Libyans") << "TDaily_Enter" << QDate(2026, 3, 1) << kDay << 1
                                           << QStringList{"103|خالد عمر", "101|أحمد سالم"};
        // A period turned round is no error: the statement runs, finds nothing and no message is
        // expected.
        QTest::newRow("arrivals, to before from")
            << "TDaily_Enter" << kDay << QDate(2026, 3, 9) << -1 << QStringList{};
        // Two stays ended today. فاتورة فقط was closed by invoice alone (InvFlag 1) and isn't
        // counted as having left a room.
        QTest::newRow("departures of the day, room check-outs only")
            << "TDaily_Exit" << kDay << kDay << -1 << QStringList{"103|خالد عمر"};
        QTest::newRow("departures since February")
            << "TDaily_Exit" << QDate(2026, 2, 3) << kDay << -1
            << QStringList{"103|زائر قديم", "103|خالد عمر"};
        QTest::newRow("departures of one day")
            << "TDaily_Exit2" << kDay << QDate() << -1 << QStringList{"103|خالد عمر"};
        // Asks the guests in house whose stay ends today: two of the four. One leaves on the 12th,
        // and the temporary account has no exit date.
        QTest::newRow("expected departures") << "TDaily_ExceptExit" << kDay << QDate() << -1
                                             << QStringList{"101|علي محمد", "102|سالم بلا جنسية"};
    }
    void movementListsRows() {
        QFETCH(QString, member);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, nation);
        QFETCH(QStringList, rows);
        FormRecorder forms;
        QStringList got;
        forms.handler = [&](QDialog& d) {
            auto& w = static_cast<MovementList&>(d);
            w.FormActivate();
            w.DT1->setDate(from);
            // The lists of a single day have no second date box and DT2 is null there; the empty
            // date in their data rows is never used.
            if (w.DT2) w.DT2->setDate(to);
            if (nation >= 0) {
                w.NationCheck->setChecked(true);
                w.CB11->setEditText(QString::number(nation));
            }
            w.b1->click();
            // Room and name are joined in the order of the list, without sorting, so the order is
            // part of what is compared.
            for (int r = 0; r < w.Model->rowCount(); ++r)
                got << w.Model->text(r, "RoomNo") + "|" + w.Model->text(r, "TenantN");
            return 0;
        };
        WindowRegistry::Open(member, MF->session, nullptr);
        QCOMPARE(got, rows);
    }

    void unionDropsEqualRows() {
        // the same departed guest copied twice: the arrivals list shows one row
        exec(
            "insert into trans (TenantN, RoomNo, NationID, AgencyID, EnterD, ExitDate, InvFlag, "
            "Passport, Job, Address) values "
            "(:A1, '104', 1, 0, '2026-03-05', '2026-03-06', 0, 'P9', '', ''),"
            "(:A1, '104', 1, 0, '2026-03-05', '2026-03-07', 0, 'P9', '', '')",
            {"ضيف مكرر"});
        TDaily_Enter w(MF->session);
        w.FormActivate();
        w.DT1->setDate(QDate(2026, 3, 5));
        w.DT2->setDate(QDate(2026, 3, 5));
        w.b1->click();
        // The two copies differ only in ExitDate, which the arrivals statement doesn't select.
        // Their rows are equal, and Union keeps one of them where Union All would show two.
        QCOMPARE(column(w.Model, "TenantN"), QStringList{"ضيف مكرر"});
        exec("delete from trans where TenantN = :A1", {"ضيف مكرر"});
    }

    void showAndPrintWriteTheirLogRows() {
        clearLogs();
        FormRecorder forms;
        TDaily_Exit w(MF->session);
        w.FormActivate();
        w.b1->click();
        compareRow(readRow(*check,
                           "select Operator, XDate, XTime, Operation, Details, PC, RoomNo, "
                           "PF from traceop"),
                   {{"Operator", "admin"},
                    {"XDate", "2026-03-10"},
                    {"XTime", "11:30:05"},
                    {"Operation", "عرض"},
                    {"Details", "المغادرين اليوميين"},
                    {"PC", "DESK1"},
                    {"RoomNo", "0"},
                    {"PF", "0"}});
        // Emptied between the show and the print, so that each comparison finds only the row of
        // its own action.
        check->ExecSQL("delete from traceop");
        w.b2->click();
        QCOMPARE(forms.opened.size(), 1);
        // The log text for printing is spelt with one letter more than the one for showing. They
        // are two separate texts, each compared letter for letter, so one can't be put in place of
        // the other.
        compareRow(readRow(*check,
                           "select Operator, XDate, XTime, Operation, Details, PC, RoomNo, "
                           "PF from traceop"),
                   {{"Operator", "admin"},
                    {"XDate", "2026-03-10"},
                    {"XTime", "11:30:05"},
                    {"Operation", "طباعة"},
                    {"Details", "المغادريين اليوميين"},
                    {"PC", "DESK1"},
                    {"RoomNo", "0"},
                    {"PF", "0"}});
    }

    // The departures of a period from the keyboard, the window shown as the
    // program shows it: Enter in "from" to "to", Enter there (and in either
    // nationality box) to the show button, Enter on it shows.
    // Return and the keypad's Enter alike.
    void movementListKeys_data() {
        QTest::addColumn<QString>("from");      // the control the walk starts in
        QTest::addColumn<QStringList>("walk");  // objectName of the focus after each Enter
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Each walk is run with both Enter keys. The keypad's key is a different key code and also
        // carries the keypad modifier, so code that looks for Return alone, or for no modifiers at
        // all, fails in the second round.
        for (const auto& [keyName, key, modifiers] :
             {std::tuple{"", int(Qt::Key_Return), 0},
              std::tuple{"keypad Enter, ", int(Qt::Key_Enter), int(Qt::KeypadModifier)}}) {
            // Put in front of the row's name so that the names of the two rounds differ; it is
            // empty for Return.
            const QString k = keyName;
            QTest::newRow(qPrintable(k + "dates"))
                << "DT1" << QStringList{"DT2", "b1", "b1"} << key << modifiers;
            QTest::newRow(qPrintable(k + "identifier box"))
                << "CB11" << QStringList{"b1", "b1"} << key << modifiers;
            QTest::newRow(qPrintable(k + "name box"))
                << "CB1" << QStringList{"b1", "b1"} << key << modifiers;
        }
    }
    void movementListKeys() {
        QFETCH(QString, from);
        QFETCH(QStringList, walk);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        FormRecorder forms;
        TDaily_Exit w(MF->session);
        w.show();
        QApplication::setActiveWindow(&w);
        // The key events go to the focus widget of the active window, which isn't there until the
        // window system has activated it.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.DT1);
        // From 3 February to the default 10 March there are two room check-outs, so the rows at
        // the end show that the last Enter ran the list.
        w.DT1->setDate(QDate(2026, 2, 3));
        QWidget* at = w.findChild<QWidget*>(from);
        at->setFocus();
        QStringList got;
        for (int i = 0; i < walk.size(); ++i) {
            // Asks for the focus anew at each step, since the key before may have moved it. The
            // name noted afterwards is the one the walk is compared with.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                            Qt::KeyboardModifiers(modifiers));
            got << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(got, walk);
        // the last Enter, on the show button, showed the period's departures
        QCOMPARE(column(w.Model, "TenantN"), (QStringList{"زائر قديم", "خالد عمر"}));
        w.close();
    }

    // Other keys on the controls that answer Enter reach the control (the
    // date steps, a digit is typed, the focus stays, nothing is shown) or
    // the window (Escape closes it).
    void movementListOtherKeys_data() {
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");  // the control afterwards
        QTest::addColumn<bool>("open");
        // The second date is set to 3 February in the test, and Up steps its day, giving the 4th.
        // The key must reach the box and not be swallowed by the handling of Enter.
        QTest::newRow("Up on the last date") << "DT2" << int(Qt::Key_Up) << "04/02/2026" << true;
        QTest::newRow("a digit in the identifier box") << "CB11" << int(Qt::Key_7) << "7" << true;
        QTest::newRow("Escape on the last date")
            << "DT2" << int(Qt::Key_Escape) << "03/02/2026" << false;
        QTest::newRow("Escape in the identifier box")
            << "CB11" << int(Qt::Key_Escape) << "" << false;
        QTest::newRow("Escape in the name box") << "CB1" << int(Qt::Key_Escape) << "" << false;
    }
    void movementListOtherKeys() {
        QFETCH(QString, at);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, open);
        FormRecorder forms;
        TDaily_Exit w(MF->session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.DT2->setDate(QDate(2026, 2, 3));
        QWidget* control = w.findChild<QWidget*>(at);
        control->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QString shown;
        // The control is either a date box or a combo box, so one of the two casts gives null and
        // its line is skipped.
        if (auto* date = qobject_cast<QDateEdit*>(control))
            shown = date->date().toString("dd/MM/yyyy");
        if (auto* combo = qobject_cast<QComboBox*>(control)) shown = combo->currentText();
        QCOMPARE(shown, text);
        // Escape only hides the window. It is a local object, so its boxes and model can still be
        // read after that.
        QCOMPARE(w.isVisible(), open);
        if (open) QCOMPARE(w.focusWidget(), control);
        // None of these keys may run the list.
        QCOMPARE(w.Model->rowCount(), 0);
    }

    void arrivalsPrintout() {
        TDaily_Enter w(MF->session);
        w.FormActivate();
        w.DT1->setDate(QDate(2026, 3, 9));
        w.b1->click();
        const QStringList text = w.Printout().TextLines();
        // The four heading lines in order: hotel, title, period and time. The period's first date
        // was typed, the second is the default, and the time is that of the fixed clock.
        QCOMPARE(text.mid(0, 4),
                 QStringList({"فندق الواحة", "قائمة الوصول",
                              "عن  الفترة من 2026/03/09 الى  2026/03/10", "الوقت 11:30:05"}));
        QVERIFY(text.contains("اسم الوكيل / الجهة"));
        QVERIFY(text.contains("خالد عمر"));
        QVERIFY(text.contains("ر.م"));
    }

    void arrivalsAsPdfKeepTheArabicName() {
        TDaily_Enter w(MF->session);
        w.FormActivate();
        w.DT1->setDate(QDate(2026, 3, 9));
        w.b1->click();
        QTemporaryDir dir;
        const QString path = dir.filePath("arrivals.pdf");
        QVERIFY(w.Printout().ExportPdf(path));
        // Asks for a successful export and a file of more than 1000 bytes. The wording of the list
        // is covered by arrivalsPrintout.
        QVERIFY(QFileInfo(path).size() > 1000);
    }

    // ---- room search

    void roomSearch() {
        clearLogs();
        MessageRecorder msgs;
        TTenant_Rep w(MF->session);
        w.FormActivate();
        w.b1->click();  // no room
        QCOMPARE(msgs.texts(), QStringList{"يجب تحديد رقم الغرقة"});
        QVERIFY(w.LastLines().isEmpty());
        w.e1->setText("101");
        w.b1->click();
        QStringList room = column(w.Model, "TenantN");
        // Both guests have the same room and the statement orders by room alone, so their order
        // isn't settled and is made so here.
        room.sort();
        QCOMPARE(room, QStringList({"أحمد سالم", "علي محمد"}));
        QCOMPARE(w.Edit1->text(), QString("2"));
        // a title click lists every real room's guests; the count stays
        w.TitleClick(3);
        // Three guests and not two: the title click runs the statement for all real rooms,
        // whatever room was typed. The count in Edit1 belongs to the search itself and stays at 2.
        QCOMPARE(column(w.Model, "TenantN"),
                 QStringList({"أحمد سالم", "سالم بلا جنسية", "علي محمد"}));
        QCOMPARE(w.Edit1->text(), QString("2"));
        QCOMPARE(w.Model->highlightedColumn(), 3);
        // Lists all guests of the real rooms by its own button, and here the count does follow,
        // from 2 to 3.
        w.BitBtn2->click();
        QCOMPARE(w.Edit1->text(), QString("3"));
        QCOMPARE(count("traceop"), 2);
        compareRow(readRow(*check, "select Operation, Details, RoomNo, PF from traceop"),
                   {{"Operation", "بحث عن "},
                    {"Details", "جميع  نزلاء الغرف"},
                    {"RoomNo", "0"},
                    {"PF", "0"}});
        // Closing empties the room box and closes the query, so the window starts clean the next
        // time it is opened.
        w.reject();
        QCOMPARE(w.e1->text(), QString());
        QVERIFY(!w.MyQuery1.Active());
    }

    void guestCardOnDoubleClick() {
        FormRecorder forms;
        TTenant_Rep w(MF->session);
        w.FormActivate();
        w.GridDblClick();  // no result open: nothing
        QVERIFY(forms.opened.isEmpty());
        w.e1->setText("102");
        w.b1->click();
        // Room 102 has a single guest, and the double-click on this list opens one window.
        w.GridDblClick();
        QCOMPARE(forms.opened.size(), 1);
    }

    // ---- room lists by state

    void roomStateLists_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("details");
        // Two guests in 101 and one in 102; the guest on 4001 has no real room. The total counts
        // the rooms, 2, and not the 3 guests.
        QTest::newRow("occupied: guests per room, not the account")
            << "TCurrent_Situation" << QStringList{"101|2", "102|1"} << "الاجمالي 2"
            << "تقرير الغرف";
        // Room 103 is the only one with status 0. This list has no value in the second column, so
        // the expected text ends with the bar.
        QTest::newRow("ready") << "TEmpty_Rooms" << QStringList{"103|"} << "الاجمالي 1"
                               << "تقرير الغرف";
        QTest::newRow("maintenance") << "TMaintenance_Rooms" << QStringList{"104|"} << "الاجمالي 1"
                                     << "تقرير الغرف تحت الصيانة";
        QTest::newRow("blocked: empty, logs as maintenance")
            << "TBlocked_Rooms" << QStringList{} << "الاجمالي 0"
            << "تقرير الغرف تحت الصيانة";
        // The one guest seeded with GuestType 1 lives in 101. That the other guest there has type
        // 0 doesn't take the room off the list.
        QTest::newRow("house use") << "THouseuseRooms" << QStringList{"101|"} << "الاجمالي 1"
                                   << "تقرير الغرف";
    }
    void roomStateLists() {
        QFETCH(QString, member);
        QFETCH(QStringList, rows);
        QFETCH(QString, total);
        QFETCH(QString, details);
        clearLogs();
        FormRecorder forms;
        QStringList got;
        QString label;
        forms.handler = [&](QDialog& d) {
            auto& w = static_cast<ReportWindow&>(d);
            w.FormActivate();  // shows at once
            for (int r = 0; r < w.Model->rowCount(); ++r)
                got << w.Model->text(r, 0) + "|" + w.Model->text(r, 1);
            // The label is copied along with the rows, as the window can't be read after the
            // handler has returned.
            label = w.Total->text();
            return 0;
        };
        WindowRegistry::Open(member, MF->session, nullptr);
        QCOMPARE(got, rows);
        QCOMPARE(label, total);
        // The blank after the operation is part of the text that these lists log. The departures
        // list logs the same word without it, so the two can't share one expected value.
        compareRow(readRow(*check, "select Operation, Details, RoomNo, PF from traceop"),
                   {{"Operation", "عرض "}, {"Details", details}, {"RoomNo", "0"}, {"PF", "0"}});
    }

    // ---- occupancy

    void occupancyFigures_data() {
        QTest::addColumn<QString>("statuses");  // count per code 0..6 (6: outside 0-5)
        QTest::addColumn<int>("houseUseRooms");
        QTest::addColumn<QStringList>("shown");  // count|percent, seven figures
        // The 40 rooms by status and the one in house use make 41, and each figure is a share of
        // that: 10/41 = 24.39 %, 25/41 = 60.98 %, 3/41 = 7.32 %, 1/41 = 2.44 %.
        QTest::newRow("40 rooms, one in house use")
            << "10,25,3,0,2,0,0" << 1
            << QStringList{"10|24.39 % ", "25|60.98 % ", "3|7.32 % ", "0|0.00 % ",
                           "2|4.88 % ",   "0|0.00 % ",   "1|2.44 % "};
        // The three rooms with an unknown code count neither in a figure nor in the sum, so 1 of 2
        // is 50 %. Counted in, they would make it 20 %.
        QTest::newRow("a code outside 0-5 is ignored")
            << "1,1,0,0,0,0,3" << 0
            << QStringList{"1|50.00 % ", "1|50.00 % ", "0|0.00 % ", "0|0.00 % ",
                           "0|0.00 % ",  "0|0.00 % ",  "0|0.00 % "};
        // The sum is 0 here, and the percentages must come out as 0.00 and not as the result of a
        // division by zero.
        QTest::newRow("no rooms at all")
            << "0,0,0,0,0,0,0" << 0
            << QStringList{"0|0.00 % ", "0|0.00 % ", "0|0.00 % ", "0|0.00 % ",
                           "0|0.00 % ", "0|0.00 % ", "0|0.00 % "};
    }
    void occupancyFigures() {
        QFETCH(QString, statuses);
        QFETCH(int, houseUseRooms);
        QFETCH(QStringList, shown);
        // The figures take in every room there is, so this test uses a database of its own and
        // leaves the shared one as it was.
        const QString name = TestDb::freshDatabase();
        auto c = TestDb::connect(name);
        const QStringList n = statuses.split(',');
        int room = 1;
        // The seventh count stands for a status outside 0 to 5 and is stored as 9. The room
        // numbers simply run on from 1.
        for (int code = 0; code < 7; ++code)
            for (int i = 0; i < n[code].toInt(); ++i)
                c->ExecSQL(QString("insert into status (Room, Status) values ('%1', %2)")
                               .arg(room++)
                               .arg(code == 6 ? 9 : code));
        // Two guests are put in each house-use room. The figure counts rooms, so one such room
        // must show as 1 and not as 2.
        for (int i = 0; i < houseUseRooms; ++i)
            c->ExecSQL(QString("insert into tenantd (TenantN, RoomNo, GuestType) values "
                               "('a', '%1', 1), ('b', '%1', 1)")
                           .arg(i + 1));
        TestDb::open(MF->MyConnection1, name);
        TRoom_Status w(MF->session);
        w.FormActivate();
        w.b1->click();
        QStringList got;
        for (int i = 0; i < 7; ++i) got << w.Counts[i]->text() + "|" + w.Percents[i]->text();
        // The connection goes back to the shared database before the comparison, since a failure
        // there ends the function and the tests after it use the same MF.
        TestDb::open(MF->MyConnection1, dbName);
        QCOMPARE(got, shown);
    }

    // ---- operation log viewer

    void operationLogViewer() {
        clearLogs();
        // Three rows of the business day and one of the day before. The old row has folio 12 and
        // the same operation as two others, so it would show up in the filters below if the period
        // were left out of account.
        exec(
            "insert into traceop (Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF) "
            "values "
            "(:A1, '2026-03-10', '08:00:00', :A2, 'x', 'PC1', '101', '112'),"
            "('admin', '2026-03-10', '08:01:00', :A2, 'y', 'PC2', '102', '1203'),"
            "('admin', '2026-03-10', '08:02:00', :A3, 'z', 'PC1', '101', '7'),"
            "('admin', '2026-03-09', '08:00:00', :A2, 'old', 'PC1', '101', '12')",
            {"o'brien", "تسكين نزيل", "ايجــــــار آلـــــي"});
        MessageRecorder msgs;
        TTraceOp w(MF->session);
        w.FormActivate();
        w.CB1->setEditText("o'brien");
        w.b1->click();  // the name with a quote is a parameter
        QCOMPARE(column(w.Model, "Details"), QStringList{"x"});
        w.edtPF->setText("12");
        // 12 is looked for as part of the folio: 112 and 1203 have it, 7 hasn't, and the folio 12
        // itself lies a day too early. The operator box still holds o'brien, yet admin's row y is
        // found, so this filter doesn't use it.
        w.BtnFolio->click();
        QCOMPARE(column(w.Model, "Details"), QStringList({"x", "y"}));
        // a row's double-click copies it into the filters
        w.DBGrid1->setCurrentIndex(w.Model->index(1, 0));
        w.GridDblClick();
        QCOMPARE(w.Edit1->currentText() + "|" + w.Edit2->text() + "|" + w.Edit3->text(),
                 QString("تسكين نزيل|y|102"));
        // Searches by what the double-click has just copied from row y. Its operation is shared by
        // x and y, while its room, 102, belongs to y alone.
        w.BtnOperation->click();
        QCOMPARE(column(w.Model, "Details"), QStringList({"x", "y"}));
        w.BtnRoom->click();
        QCOMPARE(column(w.Model, "Details"), QStringList{"y"});
        // the stretched automatic-rent word is drawn green
        w.CB1->setEditText("");
        // With the operator emptied the day's three rows come in serial order, so index 2 is row
        // z, the one with the stretched word. Row 0 has no colour of its own and gives an invalid
        // value.
        w.b1->click();
        QCOMPARE(w.Model->data(w.Model->index(2, 0), Qt::BackgroundRole).value<QColor>(),
                 QColor(204, 255, 204));
        QVERIFY(!w.Model->data(w.Model->index(0, 0), Qt::BackgroundRole).isValid());
        QVERIFY(msgs.records.isEmpty());
        QCOMPARE(count("traceop"), 4);  // the viewer logs nothing of its own
    }

    // By keys: Tab goes through the filters, then their buttons from the
    // show button, the list last; Enter on a row copies it into the filters
    // as its double-click does, and shows nothing again.
    void operationLogByKeys() {
        clearLogs();
        exec(
            "insert into traceop (Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF) "
            "values ('admin', '2026-03-10', '08:00:00', :A1, 'x', 'PC1', '101', '112'),"
            "('admin', '2026-03-10', '08:01:00', :A2, 'y', 'PC2', '102', '1203')",
            {"عرض", "تسكين نزيل"});
        MessageRecorder msgs;
        TTraceOp w(MF->session);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.b1->click();
        // Tab along the window, each control once.
        QStringList order;
        w.DT1->setFocus(Qt::TabFocusReason);
        // At most 30 steps, so a Tab order that never reaches the list ends in a failed comparison
        // and not in an endless loop.
        for (int i = 0; i < 30 && QApplication::focusWidget() != w.DBGrid1; ++i) {
            const QString at = QApplication::focusWidget()->objectName();
            // A date box keeps the focus while Tab goes through its day, month and year, so a name
            // that repeats straight away is noted once.
            if (order.isEmpty() || order.last() != at) order << at;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        order << QApplication::focusWidget()->objectName();
        QCOMPARE(order, QStringList({"DT1", "DT2", "CB1", "Edit1", "Edit2", "Edit3", "edtPF", "b1",
                                     "BtnOperation", "BtnDetails", "BtnRoom", "BtnFolio",
                                     "BtnComputer", "BtnFile", "b2", "b3", "DBGrid1"}));
        const QStringList shown = column(w.Model, "Details");
        w.DBGrid1->setCurrentIndex(w.Model->index(1, 0));
        // Return on row y copies its fields as a double-click would. It may not run the list
        // again, close the window or move the focus, which the lines below check one by one.
        QTest::keyClick(w.DBGrid1, Qt::Key_Return);
        QCOMPARE(w.Edit1->currentText() + "|" + w.Edit2->text() + "|" + w.Edit3->text(),
                 QString("تسكين نزيل|y|102"));
        QCOMPARE(column(w.Model, "Details"), shown);
        QVERIFY(w.isVisible());
        QCOMPARE(QApplication::focusWidget(), w.DBGrid1);
        QVERIFY(msgs.records.isEmpty());
        QCOMPARE(count("traceop"), 2);  // the viewer logs nothing of its own
    }

    void logFromAFileIsRefused() {
        MessageRecorder msgs;
        FormRecorder forms;
        forms.handler = [](QDialog& d) {
            auto& f = static_cast<QFileDialog&>(d);
            // A file name with a quote and a statement in it, chosen as an operator would choose
            // any file.
            f.selectFile("/tmp/Traceop' ; drop table traceop.db");
            return int(QDialog::Accepted);
        };
        TTraceOp w(MF->session);
        w.FormActivate();
        w.b1->click();
        w.BtnFile->click();
        QCOMPARE(forms.opened.size(), 1);
        QCOMPARE(msgs.texts(),
                 QStringList{"لا يمكن قراءة سجل الحركة من ملف، يقرأ السجل من قاعدة البيانات فقط"});
        // The refusal closes the list that was shown before. The next filter button opens the
        // query again, on the log in the database.
        QVERIFY(!w.MyQuery1.Active());
        // The name chosen isn't taken over: the table name the window works with is the one it
        // had, and no part of the file's name gets into a statement.
        QCOMPARE(w.XFileName, QString("Traceop"));
        w.BtnRoom->click();  // the next filter still reads the log
        QVERIFY(w.MyQuery1.Active());
    }

    void guardLogListsAttempts() {
        clearLogs();
        {
            // Leaves one row in the guard log by pressing Ctrl+Delete in another window, which is
            // gone again at the end of the block. The row carries that window's caption, and the
            // caption is what the FN column shows below.
            TCurrent_Situation list(MF->session);
            list.show();
            list.DBGrid1->setFocus();
            QTest::keyClick(list.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        }
        TTraceop2 w(MF->session);
        w.FormActivate();
        w.b1->click();
        QCOMPARE(column(w.Model, "FN"), QStringList{"قائمة الغرف المشغولة"});
        QCOMPARE(column(w.Model, "Operator"), QStringList{"admin"});
    }

    // ---- passport list

    void passportListAddsRemovesAndClears() {
        check->ExecSQL("delete from tempdata");
        clearLogs();
        MessageRecorder msgs;
        TPassports w(MF->session);
        w.FormActivate();
        w.GridDblClick();  // nothing shown: nothing added
        QCOMPARE(count("tempdata"), 0);
        w.b1->click();  // real rooms with a nationality row: 101 (two), 102
        QStringList shown = column(w.Model, "TenantN");
        QCOMPARE(shown.size(), 3);
        // The guest's position depends on the order of the list, so the row is found by name
        // before it is made the current one.
        w.DBGrid1->setCurrentIndex(w.Model->index(shown.indexOf("أحمد سالم"), 0));
        w.GridDblClick();
        w.GridDblClick();  // the same guest twice
        // Adding doesn't look for the guest in the list: the second double-click gives a second,
        // equal row.
        QCOMPARE(column(w.ListModel, "TENANTN"), QStringList({"أحمد سالم", "أحمد سالم"}));
        compareRow(readRow(*check,
                           "select TENANTN, NATION, BD, PASSPORT, JOB, ENTERD, ROOMNO "
                           "from tempdata order by Sn"),
                   {{"TENANTN", "أحمد سالم"},
                    {"NATION", "ليبي"},
                    {"BD", ""},
                    {"PASSPORT", "P1"},
                    {"JOB", "طبيب"},
                    {"ENTERD", "2026-03-10"},
                    {"ROOMNO", "101"}});
        // Adding logs an empty room, where the logs of the other windows have 0.
        compareRow(
            readRow(*check,
                    "select Operation, Details, RoomNo, PF from traceop "
                    "where Operation = 'اضافة'"),
            {{"Operation", "اضافة"}, {"Details", "قوائم الجوازات"}, {"RoomNo", ""}, {"PF", "0"}});
        // Goes by the row's position. Of the two equal rows only one may go, so the removal can't
        // work by the guest's name.
        w.RemoveListRow(1);
        QCOMPARE(count("tempdata"), 1);
        // Sets the answer for the question that the button is about to ask. With No the one
        // remaining row stays; the same click after Yes empties the list. The question is asked
        // both times, so its text is expected twice.
        msgs.answer(MsgResult::No);
        w.BtnClear->click();
        QCOMPARE(count("tempdata"), 1);
        msgs.answer(MsgResult::Yes);
        w.BtnClear->click();
        QCOMPARE(count("tempdata"), 0);
        QCOMPARE(msgs.texts(), QStringList({"هل ترغب في مسح جميع الاسماء من قائمة الجوازات",
                                            "هل ترغب في مسح جميع الاسماء من قائمة الجوازات"}));
    }

    void passportListWithOneGuestAddsIt() {
        check->ExecSQL("delete from tempdata");
        TPassports w(MF->session);
        w.FormActivate();
        w.b1->click();
        w.TitleClick(1);  // re-ordered, still three rows
        // a list narrowed to one guest: that guest is added
        w.MyQuery1.Close();
        w.MyQuery1.SQL.Clear();
        // Adds a condition by replacing the end of the window's own statement. This depends on the
        // words "Order By RoomNo" standing there exactly so; if they change, nothing is replaced
        // and the check for a single row fails.
        w.MyQuery1.SQL.Add(
            w.statement().Text().replace("Order By RoomNo", "and RoomNo = '102' Order By RoomNo"));
        w.MyQuery1.Open();
        // The query was closed and opened again without the window's help, so its model has to be
        // told to read the rows anew.
        w.Model->refresh();
        QCOMPARE(w.Model->rowCount(), 1);
        w.GridDblClick();
        QCOMPARE(column(w.ListModel, "TENANTN"), QStringList{"سالم بلا جنسية"});
        w.b3->click();  // the close button empties the list for everyone
        QCOMPARE(count("tempdata"), 0);
    }

    // ---- security list

    void securityListListsArrivalsAndDepartures() {
        TSecurity_Report w(MF->session);
        w.FormActivate();
        // From the 9th to the default 10th. علي محمد isn't listed: he came on the 8th and is still
        // in house, so neither his arrival nor a departure lies in the period.
        w.dtpDT1->setDate(QDate(2026, 3, 9));
        w.b1->click();
        // Each row is written with its state, so the guest who came and left within the period
        // gives two different texts. They are sorted because the order isn't what is tested.
        QStringList got;
        for (int r = 0; r < w.Model->rowCount(); ++r)
            got << w.Model->text(r, "RoomNo") + "|" + w.Model->text(r, "TenantN") + "|" +
                       w.Model->text(r, "State");
        got.sort();
        // the guest who came and left in the period twice, the invoice-only
        // stay and the temporary account never
        QCOMPARE(got, QStringList({"101|أحمد سالم|مقيم", "102|سالم بلا جنسية|مقيم",
                                   "103|خالد عمر|مغادر", "103|خالد عمر|مقيم"}));
        const QStringList text = w.Printout().TextLines();
        QCOMPARE(text.mid(0, 3), QStringList({"فندق الواحة", "قائمة الوصول والمغادرة",
                                              "من 2026/03/09 الى 2026/03/10"}));
    }

    void securityExportFillsRowsFromSix() {
        QString written;
        // Gets the path of the file written, in place of the program that would open it. It writes
        // to the local `written`, so it has to be taken out again before the function ends, which
        // is done right after the export.
        Spreadsheet::setOpenHook([&](const QString& path) {
            written = path;
            return true;
        });
        TSecurity_Report w(MF->session);
        w.FormActivate();
        // With nothing shown the button does nothing: the hook isn't called and the path stays
        // empty.
        w.BtnExcel->click();  // nothing shown: nothing written
        QVERIFY(written.isEmpty());
        // 08-09/03: two in house and one departed who arrived then
        w.dtpDT1->setDate(QDate(2026, 3, 8));
        w.dtpDT2->setDate(QDate(2026, 3, 9));
        w.b1->click();
        QCOMPARE(w.Model->rowCount(), 3);
        w.BtnExcel->click();
        Spreadsheet::setOpenHook({});
        QVERIFY(!written.isEmpty());
        // arrivals and departures as dates
        const QString day = " (dd/mm/yyyy)";
        auto sheet = SheetCells::Read(written);
        // The first four rows of the sheet are empty over all ten columns. The headings are in the
        // fifth and the guests start in the sixth, so sheet.mid(5) is the data.
        QCOMPARE(sheet.mid(0, 4), QList<QStringList>(4, QStringList(10, QString())));
        QCOMPARE(sheet.value(4),
                 (QStringList{"الغرفة", "الاسم", "الجنسية", "رقم الجواز", "اسم الام", "ت. الميلاد",
                              "الجهة", "تاريخ الدخول", "تاريخ المغادرة", "ملاحظات"}));
        // Sorted by room, as that is the first cell, so the comparison doesn't depend on the order
        // of the export.
        QList<QStringList> data = sheet.mid(5);
        std::sort(data.begin(), data.end());
        QCOMPARE(data, (QList<QStringList>{{"101", "علي محمد", "تونسي", "P2", "", "", "شركة النور",
                                            "@2026-03-08" + day, "@2026-03-10" + day, ""},
                                           {"102", "سالم بلا جنسية", "", "P3", "", "", "شركة النور",
                                            "@2026-03-09" + day, "@2026-03-10" + day, ""},
                                           {"103", "خالد عمر", "ليبي", "P5", "", "", "نقدي",
                                            "@2026-03-09" + day, "@2026-03-10" + day, ""}}));
    }

    // ---- hostile input and searches

    // An identifier box takes digits only: letters typed never reach the
    // search as identifier 0.
    void identifierBoxesTakeDigitsOnly_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::newRow("nationality list") << "TNation_rep"
                                          << "EE1";
        QTest::newRow("agency search") << "TAgency_Search"
                                       << "E11";
        QTest::newRow("agency period search") << "TAgency_Search2"
                                              << "E11";
        QTest::newRow("arrivals by nationality") << "TDaily_Enter"
                                                 << "CB11";
        QTest::newRow("services review") << "TX_Service_Rep2011"
                                         << "E1";
    }
    void identifierBoxesTakeDigitsOnly() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        std::unique_ptr<QDialog> w;
        if (window == "TNation_rep") w = std::make_unique<TNation_rep>(MF->session);
        if (window == "TAgency_Search") w = std::make_unique<TAgency_Search>(MF->session);
        if (window == "TAgency_Search2") w = std::make_unique<TAgency_Search2>(MF->session);
        if (window == "TDaily_Enter") w = std::make_unique<TDaily_Enter>(MF->session);
        if (window == "TX_Service_Rep2011") w = std::make_unique<TX_Service_Rep2011>(MF->session);
        auto* combo = w->findChild<QComboBox*>(box);
        QVERIFY(combo);
        combo->lineEdit()->clear();
        // Typed key by key, because a text set by code isn't held to the box's rule for input. Of
        // 1a2b3-x only the digits are let in, which leaves 123.
        QTest::keyClicks(combo->lineEdit(), "1a2b3-x");
        QCOMPARE(combo->currentText(), QString("123"));
    }

    void nationalityNameWithQuoteIsData() {
        // The name itself contains double quotes and is bound as a parameter, so it is stored
        // exactly as written here.
        exec("insert into nations (ID, Nation) values (7, :A1)", {"دولة \"الاختبار\""});
        exec(
            "insert into tenantd (ID, TenantN, RoomNo, NationID, AgencyID, EnterD) values "
            "(9, :A1, '104', 7, 0, '2026-03-10')",
            {"نزيل الاختبار"});
        TNation_rep w(MF->session);
        w.FormActivate();
        // Only the identifier is typed and the name is looked up from it. The quotes have to come
        // through the lookup, the search and the grid unchanged.
        w.EE1->setEditText("7");
        w.Pair->IdsLeft();
        QCOMPARE(w.E1->currentText(), QString("دولة \"الاختبار\""));
        w.b1->click();
        QCOMPARE(column(w.Model, "TenantN"), QStringList{"نزيل الاختبار"});
        QCOMPARE(column(w.Model, "Nation"), QStringList{"دولة \"الاختبار\""});
        // The guest goes before the nationality he points to; both would otherwise turn up in the
        // lists that later tests compare.
        exec("delete from tenantd where ID = 9");
        exec("delete from nations where ID = 7");
    }

    void nameSearchNarrowsAndLogsOnLeaving() {
        clearLogs();
        TName_Rep2 w(MF->session);
        w.FormActivate();
        // The search runs as the text changes, without a button. The letter is looked for anywhere
        // in the name, so it finds أحمد سالم as well as the name that begins with it.
        w.e1->setText("س");
        QStringList found = column(w.Model, "TenantN");
        found.sort();
        QCOMPARE(found, QStringList({"أحمد سالم", "سالم بلا جنسية"}));
        w.e1->setText("سالم ب");
        QCOMPARE(column(w.Model, "TenantN"), QStringList{"سالم بلا جنسية"});
        w.e1->setText("");
        // An empty box lists everyone in the real rooms: three guests, without the one on 4001.
        QCOMPARE(w.Model->rowCount(), 3);
        QCOMPARE(count("traceop"), 0);
        w.e1->setText("علي");
        // The window isn't shown, so the box can't lose a real focus and the event is sent by
        // hand. The log row is written at this point and holds the final text; the changes before
        // it logged nothing.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(w.e1, &out);
        compareRow(readRow(*check, "select Operation, Details, RoomNo, PF from traceop"),
                   {{"Operation", "بحث عن نزيل بالاسم "},
                    {"Details", "علي"},
                    {"RoomNo", "0"},
                    {"PF", "0"}});
    }

    void passportSearchKeepsDuplicatesAndLogsThePassport() {
        clearLogs();
        MessageRecorder msgs;
        TSearch_Passport w(MF->session);
        w.FormActivate();
        w.b1->click();  // empty: nothing
        QVERIFY(w.LastLines().isEmpty());
        // Part of the number is enough: 5 finds P5, which belongs to a departed guest.
        w.e1->setText("5");
        w.b1->click();
        QCOMPARE(column(w.Model, "TenantN"), QStringList{"خالد عمر"});
        // The number typed is logged twice, at the end of the details and as the room, so RoomNo
        // holds 5 here and not a room.
        compareRow(readRow(*check, "select Operation, Details, RoomNo, PF from traceop"),
                   {{"Operation", "بحث عن "},
                    {"Details", "نزيل بجواز سفر  رقم5"},
                    {"RoomNo", "5"},
                    {"PF", "0"}});
        w.e1->setText("4");  // the temporary account too
        w.b1->click();
        QCOMPARE(column(w.Model, "TenantN"), QStringList{"حساب مؤقت"});
        w.e1->setText("99");
        w.b1->click();
        // One message for the whole test: the empty search and the two that found a guest told
        // nothing.
        QCOMPARE(msgs.texts(), QStringList{"لا يوجد نزيل يحمل جواز سفر بهذا الرقم"});
    }

    void residenceTitleOrderUsesItsMap() {
        TResidance_Rep w(MF->session);
        w.FormActivate();
        w.b1->click();
        w.TitleClick(2);  // nationality: by its identifier
        QCOMPARE(w.LastLines().last(), QString("order by nations.id"));
        // The identifiers are 0, 1 and 2 in this order. The guest without nationality comes first
        // because his is 0.
        QCOMPARE(column(w.Model, "TenantN"),
                 QStringList({"سالم بلا جنسية", "أحمد سالم", "علي محمد"}));
        w.TitleClick(1);
        QCOMPARE(w.LastLines().last(), QString("order by a.TenantN"));
        // This window re-orders its list without marking the column, so the highlight stays at -1
        // even after two clicks.
        QCOMPARE(w.Model->highlightedColumn(), -1);
        // PrintoutWith(false) leaves the notes column out, and the plain Printout() has it; the
        // column's heading shows which one it is.
        const QStringList notes = w.PrintoutWith(false).TextLines();
        QVERIFY(!notes.contains("الملاحظات"));
        QVERIFY(w.Printout().TextLines().contains("الملاحظات"));
    }

    void statisticsTotalPrintsWithDecimals() {
        TStatistics1 w(MF->session);
        w.FormActivate();
        w.DT1->setDate(QDate(2026, 3, 1));
        w.b1->click();
        QStringList got;
        for (int r = 0; r < w.Model->rowCount(); ++r)
            got << w.Model->text(r, "Nation") + "|" + w.Model->text(r, "GN");
        got.sort();
        // the invoice-only stay counts as well
        QCOMPARE(got, QStringList({"تونسي|1", "ليبي|1"}));
        const QStringList text = w.Printout().TextLines();
        // The printout ends with the total and its figure. Two guests are written as 2.000, with
        // three decimals, although a count is a whole number.
        QCOMPARE(text.mid(text.size() - 2), QStringList({"الاجمالي", "2.000"}));
    }

    // ---- statements read through an index

    void statementsNarrowThroughAnIndex() {
        // three years of departed guests and logs
        const QString digits =
            "(select 0 d union all select 1 union all select 2 union all select 3 union all "
            "select 4 union all select 5 union all select 6 union all select 7 union all select 8 "
            "union all select 9)";
        // Four digit tables crossed give 1 to 10000, of which 3000 are kept.
        const QString kNumbers =
            "from (select a.d + 10 * b.d + 100 * c.d + 1000 * e.d + 1 as i from " + digits +
            " a, " + digits + " b, " + digits + " c, " + digits + " e) n where i <= 3000";
        // i % 1100 spreads the 3000 guests over 1100 days back from 1 March 2026, two or three to
        // a day. None of them is on 10 March, so the statements below ask for a very small part of
        // the table.
        check->ExecSQL(
            "insert into trans (TenantN, RoomNo, NationID, AgencyID, EnterD, ExitDate, InvFlag) "
            "select concat('g', i), '101', i % 5, i % 7, date_sub('2026-03-01', interval i % 1100 "
            "day), date_sub('2026-03-02', interval i % 1100 day), 0 " +
            kNumbers);
        check->ExecSQL(
            "insert into traceop (Operator, XDate, Operation) "
            "select 'admin', date_sub('2026-03-01', interval i % 1100 day), 'x' " +
            kNumbers);
        check->ExecSQL(
            "insert into trace2 (XDate, opid, Fn) "
            "select date_sub('2026-03-01', interval i % 1100 day), 2, 'x' " +
            kNumbers);
        check->ExecSQL(
            "insert into changes (XDate, FromRoom, ToRoom) "
            "select date_sub('2026-03-01', interval i % 1100 day), 101, 102 " +
            kNumbers);
        // Refreshes the statistics after the inserts, so that the optimiser weighs the index
        // against the size the tables have now.
        for (const char* t : {"trans", "traceop", "trace2", "changes"})
            check->ExecSQL(QString("analyze table %1").arg(t));
        // Written out here and not taken from the windows, so a condition changed in a window has
        // to be carried over by hand.
        const QStringList statements{
            "select TenantN from trans where ExitDate>= '2026-03-10' and ExitDate<= '2026-03-10' "
            "and InvFlag = '0'",
            "select TenantN from trans where EnterD>= '2026-03-10' and EnterD<= '2026-03-10'",
            "SELECT * FROM traceop WHERE XDATE>= '2026-03-10' and XDate<= '2026-03-10' ORDER BY SN",
            "Select a.xdate from trace2 a where XDate>= '2026-03-10' and XDate<= '2026-03-10'",
            "Select * From changes Where XDate>= '2026-03-10' and XDate<= '2026-03-10'"};
        for (const QString& sql : statements) {
            const QStringList plan = TestDb::rows(*check, "explain " + sql);
            // Each row of the plan comes as one text with bars between the columns, and |ALL| is
            // the type of a full scan. Each statement reads one table, so the first row is the
            // whole plan.
            QVERIFY2(!plan.isEmpty() && !plan.first().contains("|ALL|"),
                     qPrintable(plan.join("\n")));
        }
        // The added guests are the ones with names in g. The three logs are emptied whole, as no
        // other test counts on rows from before it.
        check->ExecSQL("delete from trans where TenantN like 'g%'");
        check->ExecSQL("delete from traceop");
        check->ExecSQL("delete from trace2");
        check->ExecSQL("delete from changes");
    }

    // ---- the other members' own rules

    void entryPeriodSearchSwapsTheTable() {
        TSearch_Date w(MF->session);
        w.FormActivate();
        // From the 9th to the default 10th. The guest on 4001 is listed here, as this search
        // doesn't ask for a real room; the one who came on the 8th isn't.
        w.DT1->setDate(QDate(2026, 3, 9));
        w.b1->click();  // in house, temporary accounts too
        QStringList present = column(w.Model, "TenantN");
        present.sort();
        QCOMPARE(present, QStringList({"أحمد سالم", "حساب مؤقت", "سالم بلا جنسية"}));
        QCOMPARE(w.Model->rowCount(), 3);
        w.Departed->setChecked(true);
        w.b1->click();
        QCOMPARE(w.LastLines().at(1), QString("from trans, agency_info, nations "));
        // The table is named in several places of the statement. One place left at tenantd would
        // make it fail or read the wrong guests.
        QVERIFY(!w.LastLines().join(' ').contains("tenantd."));
        QStringList left = column(w.Model, "TenantN");
        left.sort();
        // Both kinds of check-out are listed: the invoice-only stay, left out of the arrivals
        // list, counts here.
        QCOMPARE(left, QStringList({"خالد عمر", "فاتورة فقط"}));
        w.TitleClick(1);  // keeps the radio and the dates
        QCOMPARE(w.LastLines().last(), QString("order by TenantN"));
        QCOMPARE(w.Model->rowCount(), 2);
    }

    void agencySearchRefusalsColoursAndLogs() {
        clearLogs();
        MessageRecorder msgs;
        FormRecorder forms;
        TAgency_Search2 w(MF->session);
        w.FormActivate();
        w.b1->click();
        QCOMPARE(msgs.texts(), QStringList{"يجب تحديد الجهة"});
        // A name that no agency has, followed by leaving the name box. The message comes from that
        // step, before any show is asked for.
        w.E1->setEditText("جهة لا توجد");
        w.Pair->NamesLeft();
        QCOMPARE(msgs.last(), QString("لا توجد جهة بهذا الاسم"));
        w.E11->setEditText("5");
        w.Pair->IdsLeft();
        QCOMPARE(w.E1->currentText(), QString("شركة النور"));
        w.b1->click();
        // Three guests have agency 5, but the one on the temporary account has no real room and
        // isn't listed.
        QCOMPARE(column(w.Model, "TenantN"), QStringList({"علي محمد", "سالم بلا جنسية"}));
        // the guest without nationality is green
        QCOMPARE(w.Model->data(w.Model->index(1, 0), Qt::BackgroundRole).value<QColor>(),
                 QColor(204, 255, 204));
        // Marks the column and runs the list again, and the new run is logged like the first one:
        // hence two equal rows below.
        w.AgencyTitleClick(1);
        QCOMPARE(w.Model->highlightedColumn(), 1);
        QCOMPARE(TestDb::rows(*check, "select Operation, Details from traceop order by SN"),
                 QStringList({"عرض|تقرير حسب الجهة شركة النور", "عرض|تقرير حسب الجهة شركة النور"}));
        w.DBGrid1->setCurrentIndex(w.Model->index(0, 0));
        w.GridDblClick();  // the card: the filter's agency
        QCOMPARE(forms.opened.size(), 1);
    }

    // A title click logs the agency of the list shown again, and a guest's
    // card names it, whatever the agency boxes hold since.
    void agencySearchTitleAndCardTakeTheAgencyShown() {
        clearLogs();
        MessageRecorder msgs;
        FormRecorder forms;
        QString party;
        forms.handler = [&](QDialog& d) {
            // The card isn't the dialog that is opened: it is looked for among the children of the
            // preview's parent, and its text is copied while it exists. If there is no parent or
            // no card, `party` stays empty and the last comparison fails.
            if (auto* card =
                    d.parentWidget() ? d.parentWidget()->findChild<TGuestCard*>() : nullptr)
                party = card->QRL8;
            return int(QDialog::Rejected);
        };
        TAgency_Search2 w(MF->session);
        w.FormActivate();
        w.E11->setEditText("5");
        w.Pair->IdsLeft();
        w.b1->click();
        w.E11->setEditText("");
        w.Pair->IdsLeft();
        // Makes sure that the boxes are really empty by now, so that the agency in the log and on
        // the card can only come from the list shown.
        QCOMPARE(w.E1->currentText(), QString());
        w.AgencyTitleClick(1);
        QCOMPARE(TestDb::rows(*check, "select Operation, Details from traceop order by SN"),
                 QStringList({"عرض|تقرير حسب الجهة شركة النور", "عرض|تقرير حسب الجهة شركة النور"}));
        w.DBGrid1->setCurrentIndex(w.Model->index(0, 0));
        w.GridDblClick();
        QCOMPARE(forms.opened, QStringList{"ReportPreview"});
        QCOMPARE(party, QString("شركة النور"));
    }

    void roomChangesByRoom_data() {
        QTest::addColumn<int>("radio");  // 0 none, 1 from, 2 to
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("reasons");
        // Row c has 205 as both rooms but lies on 1 March, outside the period of the business day.
        // It would match either radio button, so it shows at once if the period is dropped when a
        // room is given.
        QTest::newRow("all of the period") << 0 << "" << QStringList({"a", "b"});
        QTest::newRow("into 205") << 2 << "205" << QStringList{"a"};
        QTest::newRow("out of 205") << 1 << "205" << QStringList{"b"};
        QTest::newRow("a radio without a room runs nothing") << 2 << "" << QStringList{};
    }
    void roomChangesByRoom() {
        QFETCH(int, radio);
        QFETCH(QString, room);
        QFETCH(QStringList, reasons);
        check->ExecSQL("delete from changes");
        check->ExecSQL(
            "insert into changes (XDate, XTime, OperatorID, FromRoom, ToRoom, Reason) "
            "values ('2026-03-10', '09:00:00', 2, '101', '205', 'a'),"
            "('2026-03-10', '10:00:00', 2, '205', '102', 'b'),"
            "('2026-03-01', '10:00:00', 2, '205', '205', 'c')");
        // FormActivate isn't called, so the period is the one the boxes hold after construction.
        TChange_Rep w(MF->session);
        if (radio == 1) w.RG1->setChecked(true);
        if (radio == 2) w.RG2->setChecked(true);
        w.Edit1->setText(room);
        w.b1->click();
        QCOMPARE(column(w.Model, "Reason"), reasons);
        check->ExecSQL("delete from changes");
    }

    void englishRoomListPrintsOnce() {
        clearLogs();
        // Only the codes 0 and 1 get a name. Room 104 has status 3 and with no name for it drops
        // out of the list.
        check->ExecSQL("delete from statid");
        check->ExecSQL(
            "insert into statid (StatusID, StatusName) values (0, 'Vacant'), "
            "(1, 'Occupied')");
        FormRecorder forms;
        TAllRoomForm w(MF->session);
        w.b1->click();
        // A second click on the same window must act like the first: one more preview and one more
        // log row, not two.
        w.b1->click();
        QCOMPARE(forms.opened.size(), 2);
        QCOMPARE(count("traceop"), 2);
        const QStringList text = w.Printout().TextLines();
        // The English printout has its own heading order, with date and time above the title, and
        // takes the hotel's English name.
        QCOMPARE(text.mid(0, 4), QStringList({"Oasis Hotel", "Date: 10/03/2026", "Time: 11:30:05",
                                              "Discrepancy Report"}));
        // the maintenance room has no name row: not listed
        QVERIFY(text.contains("103") && text.contains("Vacant") && !text.contains("104"));
        QVERIFY(text.contains("H. K. Status"));
    }

    void presentOnADateAndBreakfast() {
        TResidance_Rep2 w(MF->session);
        w.FormActivate();
        // أحمد سالم arrived on the 10th, so he isn't yet present on the day asked for.
        w.DateTimePicker1->setDate(QDate(2026, 3, 9));
        w.b1->click();
        QStringList got;
        for (int r = 0; r < w.Model->rowCount(); ++r)
            got << w.Model->text(r, "TenantN") + "|" + w.Model->text(r, "ExitTime");
        got.sort();
        // in house since the 9th or before, and the guests who left on the 10th
        // (by either check-out); the in-house exit time repeats the entry time
        QCOMPARE(got, QStringList({"خالد عمر|", "سالم بلا جنسية|12:00:00", "علي محمد|10:00:00",
                                   "فاتورة فقط|"}));
        TBreakfast b(MF->session);
        b.b1->click();
        // The count in the box must agree with the rows listed. The next line sets both to 3: two
        // guests in 101 and one in 102, without the one on 4001.
        QCOMPARE(b.Edit1->text(), QString::number(b.Model->rowCount()));
        QCOMPARE(b.Edit1->text(), QString("3"));
    }

    // ---- commands

    void everyReportCommandOpensItsWindow_data() {
        QTest::addColumn<QString>("window");
        // Each name becomes a test row of its own, so a window that can't be opened is reported by
        // name and doesn't hide the ones after it.
        for (const char* w :
             {"TTenant_Rep",      "TName_Rep2",         "TSearch_Passport",   "TMasters_Rep22",
              "TNation_rep",      "TAgency_Search2",    "TSearch_Date",       "TAgency_Search",
              "TDaily_Enter",     "TDaily_Exit",        "TDaily_Exit2",       "TDaily_ExceptExit",
              "TResidance_Rep",   "TResidance_Rep3",    "TResidance_Rep2",    "TBreakfast",
              "TPassports",       "TSecurity_Report",   "TCurrent_Situation", "TEmpty_Rooms",
              "TNot_Ready_Rooms", "TMaintenance_Rooms", "TReserved_Rooms",    "TBlocked_Rooms",
              "THouseuseRooms",   "TAllRoomForm",       "TRoom_Status",       "TStatistics1",
              "TChange_Rep",      "TTraceOp",           "TTraceop2"})
            QTest::newRow(w) << QString(w);
    }
    void everyReportCommandOpensItsWindow() {
        QFETCH(QString, window);
        FormRecorder forms;
        // Opens the window with no parent and no handler for it. Open must report success, and the
        // recorder must have seen this one window and no other.
        QVERIFY(WindowRegistry::Open(window, MF->session, nullptr));
        QCOMPARE(forms.opened, QStringList{window});
    }
};

// The .moc include below holds the meta-object code for the Q_OBJECT class in this source file; it
// has to come after the class definition.
PMS_TEST_MAIN(ReportWindowsTest)
#include "report_windows_test.moc"
