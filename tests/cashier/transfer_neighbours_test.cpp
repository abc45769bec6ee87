/*
 * Moves 50.000 from the folio of room 101 to that of room 102 by calling Transfer_Balance
 * directly, without a window, and checks the new pair of newdaily lines column by column. Before
 * each data row init lays down three stays and five lines whose document numbers cross between
 * rooms. theTwoLines copies newdaily and tenantd, runs the transfer, then splits newdaily at Sn 5:
 * the old part must equal the copy, the new part must be the expected pair.
 */
#include <QTest>

#include "../reception/DemoDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/Folio.h"
#include "cashier/FolioTransfer.h"
#include "core/TMF.h"
#include "platform/Clock.h"

// A balance moved between two folios on a hotel with a third stay: the pair
// of lines names each stay's own folio, invoice and paying party, the other
// room's invoice as its document, and the operator who confirmed the
// transfer (9), not the one signed in (2); no other line changes. Business
// day 10/03/2025, clock 12:20.
//   101 (folio 300, invoice 30, party 2): Salem (main), Huda
//   102 (folio 301, invoice 31, cash): Omar
//   103 (folio 302, invoice 32, party 3): Rami, whose lines share the
//        document numbers of the others
class TransferNeighboursTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;

    void exec(const QString& sql) { desk.check->ExecSQL(sql); }
    QStringList rows(const QString& sql) { return TestDb::rows(*desk.check, sql); }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }
    void init() {
        // Opened before the first exec, which works through desk.check.
        desk.open();
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(12, 20, 0)));
        MF->NewMainOperatorID = 9;
        exec(
            "INSERT INTO tenantd (ID, TenantN, RoomNo, PF, Invoce_No, AgencyID, GStatus, Single) "
            "VALUES (1, 'Salem', '101', 300, 30, 2, 1, 2), (2, 'Huda', '101', 300, 30, 2, 0, 2), "
            "(3, 'Omar', '102', 301, 31, 0, 1, 1), (4, 'Rami', '103', 302, 32, 3, 1, 1)");
        exec("UPDATE status SET Status = 1 WHERE Room IN ('101', '102', '103')");
        exec("INSERT INTO portfolio (PF, RoomNo) VALUES (300, '101'), (301, '102'), (302, '103')");
        // Sn is given as 1 to 5 so that Sn > 5 later picks out the transfer's own lines. Room 101
        // has 100.000 debit against 180.000 credit, which is the 80.000 of the first data row.
        exec(
            "INSERT INTO newdaily (Sn, PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, "
            "DocNo, CheckedOut, OpID, Debit, Credit, AgencyID) VALUES "
            "(1, 300, 30, '101', 1, 4, '2025-03-09', '00:10:00', 0, 0, 2, '100.000', 0, 2), "
            "(2, 300, 30, '101', 52, 4, '2025-03-09', '10:00:00', 31, 0, 2, 0, '180.000', 2), "
            "(3, 301, 31, '102', 1, 4, '2025-03-09', '00:10:00', 0, 0, 2, '90.000', 0, 0), "
            "(4, 302, 32, '103', 1, 4, '2025-03-09', '00:10:00', 30, 0, 2, '70.000', 0, 3), "
            "(5, 302, 32, '103', 55, 4, '2025-03-09', '11:00:00', 31, 0, 2, '5.000', 0, 3)");
    }
    void cleanup() { Clock::setFixed(QDateTime()); }

    // Which side takes which line follows the sign of the folio's balance.
    void theTwoLines_data() {
        QTest::addColumn<QString>("mony");
        QTest::addColumn<QString>("debitRoom");   // takes 55
        QTest::addColumn<QString>("creditRoom");  // takes 54
        QTest::addColumn<int>("logRows");
        // With 80.000 of credit, room 101 is debited 50.000 and keeps 30.000, while room 102 is
        // credited the same 50.000.
        QTest::newRow("credit balance") << "80.000"
                                        << "101"
                                        << "102" << 2;
        // The sign comes from the request's mony alone, as the seeded lines stay the same. Here
        // 101 owes 80.000, so it takes the credit, 102 takes the debit, and four log rows are due
        // instead of two.
        QTest::newRow("debit balance") << "-80.000"
                                       << "102"
                                       << "101" << 4;
    }
    void theTwoLines() {
        QFETCH(QString, mony);
        QFETCH(QString, debitRoom);
        QFETCH(QString, creditRoom);
        QFETCH(int, logRows);
        const QStringList before = rows("SELECT * FROM newdaily ORDER BY Sn");
        const QStringList tenants = rows("SELECT * FROM tenantd ORDER BY ID");
        TransferRequest r;
        r.fromRoom = "101";
        r.fromInvoice = "30";
        r.toRoom = "102";
        r.toInvoice = "31";
        r.toGuest = "Omar";
        // Less than the balance of 80.000, so a line posted with the whole balance would fail the
        // comparison.
        r.amount = Money::parse("50");
        r.mony = Money::parse(mony);
        r.shown = Read_Open_Lines(MF->MyConnection1, 300, 2);  // party 2 pays room 101
        MessageRecorder msgs;
        QVERIFY(Transfer_Balance(FolioDesk(MF->session, MF->NewMainOperatorID), r).done);
        QCOMPARE(msgs.texts(), QStringList{"تمت عملية نقل القيمة"});

        // All columns are compared, so even a changed flag on an old line of any of the three
        // rooms fails.
        QCOMPARE(rows("SELECT * FROM newdaily WHERE Sn <= 5 ORDER BY Sn"), before);
        QCOMPARE(rows("SELECT * FROM tenantd ORDER BY ID"), tenants);
        QCOMPARE(rows("SELECT count(*) FROM newdaily WHERE Sn > 5"), QStringList{"2"});
        struct Stay {
            const char* pf;
            const char* invoice;
            const char* party;
        };
        const QMap<QString, Stay> stays = {{"101", {"300", "30", "2"}},
                                           {"102", {"301", "31", "0"}}};
        // Builds the expected line from the room's own stay and the other room's invoice. For
        // example line("101", 55, "102") gives PF 300, Invoce_No 30, DocNo 31, Debit 50.000,
        // Credit 0.000 and AgencyID 2.
        auto line = [&](const QString& room, int code, const QString& otherRoom) {
            const Stay s = stays[room];
            return QVariantMap{{"PF", s.pf},
                               {"Invoce_No", s.invoice},
                               {"Room", room},
                               {"ServCode", QString::number(code)},
                               {"ShiftNo", "5"},
                               {"XDate", "2025-03-10"},
                               {"XTime", "12:20:00"},
                               {"DocNo", stays[otherRoom].invoice},
                               {"CheckedOut", "0"},
                               {"OpID", "9"},
                               {"Debit", code == 55 ? "50.000" : "0.000"},
                               {"Credit", code == 54 ? "50.000" : "0.000"},
                               {"AgencyID", s.party}};
        };
        auto read = [&](int code) {
            QVariantMap m =
                readRow(*desk.check,
                        QString("SELECT * FROM newdaily WHERE Sn > 5 AND ServCode = %1").arg(code));
            // Sn and Total are dropped because the expected map does not name them.
            m.remove("Sn");
            m.remove("Total");
            return m;
        };
        compareRow(read(55), line(debitRoom, 55, creditRoom));
        compareRow(read(54), line(creditRoom, 54, debitRoom));
        // The count has no filter, so it also relies on the seeding leaving traceop empty.
        QCOMPARE(rows("SELECT count(*) FROM traceop"), QStringList{QString::number(logRows)});
    }
};

PMS_TEST_MAIN(TransferNeighboursTest)
#include "transfer_neighbours_test.moc"
