#include <QTest>

#include "DemoDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "reception/RoomMoves.h"

// The stay changes on a hotel where the stay changed has neighbours: another
// stay in another room, and rows that share the changed stay's room, folio or
// guest number. After each change every table it may touch holds what it
// held, except the rows the change is about.
//   101 (folio 300, invoice 30): Amal (main), Badr
//   104 (folio 301, invoice 31): Dalia (main), Emad
//   1010 (folio 302, invoice 32): Fadi (main), a room whose number begins
//        with the changed one's
// The workstation's clock stands after midnight (11/03 00:40); the business
// day is still 10/03.
namespace {

const QStringList kTables = {"tenantd",     "newdaily",  "receipt", "paidout",
                             "roombalance", "portfolio", "changes", "status",
                             "cashsp",      "traceop",   "temp"};

}  // namespace

class StayNeighboursTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;

    void exec(const QString& sql) { desk.check->ExecSQL(sql); }
    QStringList rows(const QString& sql) { return TestDb::rows(*desk.check, sql); }
    // Every row of the tables, but the rows `changed` names per table (a
    // condition on that table's columns).
    QStringList snapshot(const QMap<QString, QString>& changed = {}) {
        QStringList all;
        QMap<QString, QString> lower;
        for (auto it = changed.begin(); it != changed.end(); ++it)
            lower[it.key().toLower()] = it.value();
        for (const QString& t : kTables) {
            const QString where = lower.contains(t) ? " WHERE NOT (" + lower[t] + ")" : "";
            all << t << rows("SELECT * FROM " + t + where + " ORDER BY 1, 2");
        }
        return all;
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }
    void init() {
        desk.open();
        Clock::setFixed(QDateTime(QDate(2025, 3, 11), QTime(0, 40, 0)));
        exec(
            "INSERT INTO tenantd (ID, TenantN, RoomNo, PF, Invoce_No, AgencyID, GStatus, Single, "
            "EnterD) VALUES (1, 'Amal', '101', 300, 30, 0, 1, 2, '2025-03-08'), "
            "(2, 'Badr', '101', 300, 30, 0, 0, 2, '2025-03-08'), "
            "(3, 'Dalia', '104', 301, 31, 0, 1, 2, '2025-03-09'), "
            "(4, 'Emad', '104', 301, 31, 0, 0, 2, '2025-03-09'), "
            "(5, 'Fadi', '1010', 302, 32, 0, 1, 1, '2025-03-09')");
        exec("INSERT IGNORE INTO status (Room, Status, Description) VALUES ('1010', 1, 'x')");
        exec("UPDATE status SET Status = 1 WHERE Room IN ('101', '104', '1010')");
        exec(
            "INSERT INTO newdaily (Sn, PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, "
            "DocNo, CheckedOut, OpID, Debit, Credit, AgencyID) VALUES "
            "(1, 300, 30, '101', 1, 5, '2025-03-10', '00:10:00', 0, 0, 2, '130.000', 0, 0), "
            "(2, 301, 31, '104', 1, 5, '2025-03-10', '00:10:00', 0, 0, 2, '110.000', 0, 0), "
            "(3, 301, 31, '104', 52, 5, '2025-03-10', '09:00:00', 7, 0, 2, 0, '50.000', 0), "
            "(4, 302, 32, '1010', 1, 5, '2025-03-10', '00:10:00', 0, 0, 2, '90.000', 0, 0)");
        exec(
            "INSERT INTO receipt (Sn, ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, Invoce_No, "
            "ShiftNo, OpID, PF) VALUES "
            "(1, 7, '50.000', '2025-03-10', '09:00:00', '104', 'Dalia', 31, 5, 2, 301), "
            "(2, 8, '30.000', '2025-03-10', '10:00:00', '101', 'Amal', 30, 5, 2, 300)");
        exec(
            "INSERT INTO paidout (Sn, ReturnNo, XMoney, XDate, XTime, ROOMNO, Name, ShiftNo, "
            "Invoce_No, PF, OpID) VALUES "
            "(1, 4, '5.000', '2025-03-10', '11:00:00', '104', 'Dalia', 5, 31, 301, 2)");
        exec(
            "INSERT INTO roombalance (RoomNo, RmName, Pf, Invoce_No, TenantN, Debit, Credit) "
            "VALUES ('101', '101', 300, 30, 'Amal', '130.000', '30.000'), "
            "('104', '104', 301, 31, 'Dalia', '110.000', '50.000')");
        exec("INSERT INTO portfolio (PF, RoomNo) VALUES (300, '101'), (301, '104'), (302, '1010')");
    }
    void cleanup() { Clock::setFixed(QDateTime()); }

    // The room change after midnight: the history row carries the
    // workstation's date and time and the signed-in operator; the other
    // stays keep every row.
    void roomChangeAfterMidnight() {
        MF->OperatorIDNo = 2;
        MF->NewMainOperatorID = 7;  // confirmed for something else before
        const QMap<QString, QString> stay = {
            {"TenantD", "PF = 300"},   {"NewDaily", "PF = 300"},
            {"Receipt", "PF = 300"},   {"RoomBalance", "Pf = 300"},
            {"Portfolio", "PF = 300"}, {"Status", "Room IN ('101', '103')"},
            {"Changes", "1"},          {"Traceop", "1"}};
        const QStringList others = snapshot(stay);
        QVERIFY(!ChangeStayRoom(MF->session, "101", "103", 300, "noise", false).refused());
        QCOMPARE(snapshot(stay), others);
        QCOMPARE(rows("SELECT ID, RoomNo FROM tenantd WHERE PF = 300 ORDER BY ID"),
                 QStringList({"1|103", "2|103"}));
        compareRow(readRow(*desk.check, "SELECT * FROM changes"), {{"XDate", "2025-03-11"},
                                                                   {"XTime", "00:40:00"},
                                                                   {"OperatorID", "2"},
                                                                   {"FromRoom", "101"},
                                                                   {"ToRoom", "103"},
                                                                   {"Reason", "noise"}});
    }

    // The main guest: one room's guests change, whatever other rooms hold.
    void mainGuestOfOneRoom_data() {
        QTest::addColumn<int>("guest");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("mains");  // ID|GStatus of every guest
        QTest::newRow("the companion")
            << 2 << "101" << QStringList{"1|0", "2|1", "3|1", "4|0", "5|1"};
        QTest::newRow("the main guest again")
            << 1 << "101" << QStringList{"1|1", "2|0", "3|1", "4|0", "5|1"};
        QTest::newRow("the other room's companion")
            << 4 << "104" << QStringList{"1|1", "2|0", "3|0", "4|1", "5|1"};
    }
    void mainGuestOfOneRoom() {
        QFETCH(int, guest);
        QFETCH(QString, room);
        QFETCH(QStringList, mains);
        const QStringList before = snapshot({{"TenantD", "1"}});
        const QStringList guests = rows(
            "SELECT ID, TenantN, RoomNo, PF, Invoce_No, Single, EnterD FROM tenantd "
            "ORDER BY ID");
        MakeMainGuest(MF->MyConnection1, guest, room);
        QCOMPARE(rows("SELECT ID, GStatus FROM tenantd ORDER BY ID"), mains);
        QCOMPARE(rows("SELECT ID, TenantN, RoomNo, PF, Invoce_No, Single, EnterD FROM tenantd "
                      "ORDER BY ID"),
                 guests);
        QCOMPARE(snapshot({{"TenantD", "1"}}), before);
    }

    // One guest into another room: the guest's row is the only one that
    // leaves; the room left and the room joined keep their other guests and
    // the other stays keep everything.
    void guestMoveLeavesTheOthers() {
        const QMap<QString, QString> moved = {
            {"TenantD", "ID = 2 OR RoomNo = '104'"}, {"Traceop", "1"}, {"Portfolio", "PF = 301"}};
        const QStringList others = snapshot(moved);
        const QStringList joined = rows(
            "SELECT ID, TenantN, RoomNo, PF, Invoce_No, GStatus FROM tenantd WHERE "
            "RoomNo = '104' ORDER BY ID");
        QCOMPARE(int(MoveGuest(MF->session, 2, "101", "104")), int(GuestMoveResult::Moved));
        QCOMPARE(snapshot(moved), others);
        QCOMPARE(rows("SELECT TenantN, RoomNo, PF, Invoce_No, GStatus FROM tenantd WHERE "
                      "RoomNo = '104' ORDER BY ID"),
                 QStringList({"Dalia|104|301|31|1", "Emad|104|301|31|0", "Badr|104|301|31|0"}));
        QCOMPARE(rows("SELECT ID, TenantN, RoomNo, PF, Invoce_No, GStatus FROM tenantd WHERE "
                      "RoomNo = '104' AND ID < 5 ORDER BY ID"),
                 joined);
        QCOMPARE(rows("SELECT count(*) FROM tenantd WHERE ID = 2"), QStringList{"0"});
    }
};

PMS_TEST_MAIN(StayNeighboursTest)
#include "stay_neighbours_test.moc"
