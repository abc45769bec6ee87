#include <QTest>

#include "../reception/DemoDesk.h"
#include "RowCheck.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/CheckOut.h"
#include "core/TMF.h"
#include "platform/Clock.h"

// The check-outs' moves of one stay to history, on a hotel where the stay
// leaving (folio 300, room 101, invoice 30) has a neighbour in room 102
// (folio 301, invoice 31) whose rows share document numbers, dates and
// services with it, and history rows of an earlier stay of room 101 (folio
// 250). Each move takes the leaving stay's rows and leaves every other row as
// it was. The clock reads 10/03/2025 11:15; the signed-in operator is 2.
class StayHistoryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;

    void exec(const QString& sql) { desk.check->ExecSQL(sql); }
    QStringList rows(const QString& sql) { return TestDb::rows(*desk.check, sql); }
    QVariantMap row(const QString& sql) { return readRow(*desk.check, sql); }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }
    void init() {
        desk.open();
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(11, 15, 0)));
        exec(
            "INSERT INTO tenantd (ID, TenantN, RoomNo, PF, Invoce_No, AccNo, AgencyID, NationID, "
            "EnterD, ETime, ExitDate, BD, BP, Passport, NationalID, Gender, Job, Address, "
            "ComeFrom, Goingto, Email, Company, GuestNotes, GuestType, GStatus, Single, ShiftNo, "
            "OpID, Phone, MotherName, GroupName) VALUES "
            "(1, 'Salem', '101', 300, 30, 7001, 2, 1, '2025-03-08', '13:45:00', '2025-03-12', "
            "'17/05/1980', 'Sirte', 'LY4455', '11980', 'M', 'Engineer', 'Benghazi', "
            "'Misrata', 'Tobruk', 's@x.ly', 'Brega', 'quiet', 1, 1, 2, 4, 6, '0912', 'Fatima', "
            "'Tour A'), "
            "(2, 'Huda', '101', 300, 30, 7001, 2, 2, '2025-03-08', NULL, NULL, "
            "'', '', '', '', 'F', '', '', '', '', '', '', '', 0, 0, 2, 4, 6, '', '', ''), "
            "(3, 'Omar', '102', 301, 31, 0, 0, 1, '2025-03-09', NULL, '2025-03-11', "
            "'', '', '', '', 'M', '', '', '', '', '', '', '', 0, 1, 1, 4, 2, '', '', '')");
        exec(
            "INSERT INTO invdetails (Sn, DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, "
            "XDate, XTime, ShiftNo, PF, Invoce_No, Code, Servcode) VALUES "
            "(1, 4, '101', 'Food', 'Lunch', 2, '6.500', '13.000', '2025-03-09', '13:00:00', 4, "
            "300, 30, 11, 5), "
            "(2, 4, '102', 'Food', 'Lunch', 1, '6.500', '6.500', '2025-03-09', '13:00:00', 4, "
            "301, 31, 11, 5), "
            "(3, 5, '101', 'Laundry', 'Shirts', 3, '1.000', '3.000', '2025-03-10', '09:00:00', "
            "5, 300, 30, 12, 6)");
        exec(
            "INSERT INTO transinvdetails (Sn, DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, "
            "XDate, XTime, ShiftNo, PF, Invoce_No, Code, Servcode) VALUES "
            "(1, 4, '101', 'Food', 'Dinner', 1, '9.000', '9.000', '2025-02-01', '20:00:00', 1, "
            "250, 25, 11, 5)");
        exec(
            "INSERT INTO newdaily (Sn, PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, "
            "DocNo, CheckedOut, OpID, Debit, Credit, AgencyID) VALUES "
            "(1, 300, 30, '101', 1, 4, '2025-03-09', '00:10:00', 0, 0, 2, '130.000', 0, 2), "
            "(2, 300, 30, '101', 5, 4, '2025-03-09', '13:00:00', 4, 0, 3, '13.000', 0, 2), "
            "(3, 300, 30, '101', 5, 5, '2025-03-10', '08:00:00', 6, 2, 3, '40.000', 0, 2), "
            "(4, 301, 31, '102', 1, 4, '2025-03-09', '00:10:00', 0, 0, 2, '90.000', 0, 0), "
            "(5, 301, 31, '102', 5, 4, '2025-03-09', '13:00:00', 4, 0, 3, '6.500', 0, 0), "
            "(6, 301, 31, '102', 5, 5, '2025-03-10', '08:30:00', 7, 2, 3, '2.000', 0, 0), "
            "(7, 300, 30, '101', 52, 5, '2025-03-10', '10:00:00', 9, 0, 2, 0, '143.000', 2)");
        exec(
            "INSERT INTO transnewdaily (Sn, PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, "
            "DocNo, CheckedOut, OpID, Debit, Credit, AgencyID) VALUES "
            "(1, 250, 25, '101', 1, 1, '2025-02-01', '00:10:00', 0, 1, 2, '120.000', 0, 0)");
    }
    void cleanup() { Clock::setFixed(QDateTime()); }

    // The guests to history: every column carried, the departure stamped
    // with the clock, the invoice, the signed-in operator and the flag; a
    // room check-out (flag 0) removes the stay's guest rows, an invoice-only
    // check-out (flag 1) keeps them.
    void guestsToHistory_data() {
        QTest::addColumn<int>("flag");
        QTest::newRow("room check-out") << 0;
        QTest::newRow("invoice only") << 1;
    }
    void guestsToHistory() {
        QFETCH(int, flag);
        MF->session.operatorId = 2;
        MF->NewMainOperatorID = 9;
        const QStringList tenants = rows("SELECT * FROM tenantd ORDER BY ID");
        const QVariantMap salem = row("SELECT * FROM tenantd WHERE ID = 1");
        const QVariantMap huda = row("SELECT * FROM tenantd WHERE ID = 2");
        const QString omar = rows("SELECT * FROM tenantd WHERE ID = 3").join("");
        Transaction_Tenant_Data(MF->session, 300, "30", flag);

        QCOMPARE(rows("SELECT ID FROM trans ORDER BY Sn"), QStringList({"1", "2"}));
        // What history holds of a guest row: its own columns, then the
        // departure's.
        auto history = [flag](const QVariantMap& guest, const QString& sn) {
            QVariantMap h;
            for (const char* column :
                 {"ID",         "TenantN",   "RoomNo",  "PF",         "AccNo",     "AgencyID",
                  "NationID",   "EnterD",    "ETime",   "BD",         "BP",        "Passport",
                  "NationalID", "Gender",    "Job",     "Address",    "ComeFrom",  "Goingto",
                  "Email",      "GroupName", "Company", "GuestNotes", "GuestType", "GStatus",
                  "Single",     "ShiftNo",   "Phone",   "MotherName"})
                h[column] = guest.value(column);
            h["Sn"] = sn;
            h["Invoice_No"] = "30";
            h["ExitDate"] = "2025-03-10";
            h["ExitTime"] = "11:15:00";
            h["OpID"] = "2";
            h["paxCount"] = "0";
            h["InvFlag"] = QString::number(flag);
            return h;
        };
        compareRow(row("SELECT * FROM trans WHERE ID = 1"), history(salem, "1"));
        compareRow(row("SELECT * FROM trans WHERE ID = 2"), history(huda, "2"));
        if (flag == 0)
            QCOMPARE(rows("SELECT * FROM tenantd ORDER BY ID"), QStringList{omar});
        else
            QCOMPARE(rows("SELECT * FROM tenantd ORDER BY ID"), tenants);
    }

    // The service details to history: the stay's own, the neighbour's line
    // of the same document and service stays, the earlier stay's history
    // row stays.
    void serviceDetailsToHistory() {
        const QString neighbour = rows("SELECT * FROM invdetails WHERE Sn = 2").join("");
        const QString earlier = rows("SELECT * FROM transinvdetails WHERE Sn = 1").join("");
        QVariantMap lunch = row("SELECT * FROM invdetails WHERE Sn = 1");
        QVariantMap shirts = row("SELECT * FROM invdetails WHERE Sn = 3");
        Transaction_InvDetails_Service_Data(MF->MyConnection1, 300);
        QCOMPARE(rows("SELECT * FROM invdetails ORDER BY Sn"), QStringList{neighbour});
        QCOMPARE(rows("SELECT Sn FROM transinvdetails ORDER BY Sn"), QStringList({"1", "2", "3"}));
        QCOMPARE(rows("SELECT * FROM transinvdetails WHERE Sn = 1").join(""), earlier);
        lunch["Sn"] = "2";
        shirts["Sn"] = "3";
        compareRow(row("SELECT * FROM transinvdetails WHERE Sn = 2"), lunch);
        compareRow(row("SELECT * FROM transinvdetails WHERE Sn = 3"), shirts);
    }

    // The folio lines: the stay's open lines are copied to history as
    // checked out and marked so; its deleted line is neither copied nor
    // revived; the neighbour's lines and the history of the earlier stay
    // are left alone.
    void folioLinesCheckedOut() {
        const QStringList neighbour = rows("SELECT * FROM newdaily WHERE PF = 301 ORDER BY Sn");
        const QString deleted = rows("SELECT * FROM newdaily WHERE Sn = 3").join("");
        const QString earlier = rows("SELECT * FROM transnewdaily WHERE Sn = 1").join("");
        QList<QVariantMap> open;
        for (int sn : {1, 2, 7})
            open << row(QString("SELECT * FROM newdaily WHERE Sn = %1").arg(sn));
        Convert_NewDaily_Service_CheckedOut(MF->MyConnection1, 300);

        QCOMPARE(rows("SELECT * FROM newdaily WHERE PF = 301 ORDER BY Sn"), neighbour);
        QCOMPARE(rows("SELECT * FROM newdaily WHERE Sn = 3").join(""), deleted);
        QCOMPARE(rows("SELECT * FROM transnewdaily WHERE Sn = 1").join(""), earlier);
        QCOMPARE(rows("SELECT Sn FROM transnewdaily ORDER BY Sn"),
                 QStringList({"1", "2", "3", "4"}));
        for (int i = 0; i < open.size(); ++i) {
            QVariantMap line = open[i];
            line["CheckedOut"] = "1";
            compareRow(row("SELECT * FROM newdaily WHERE Sn = " + line["Sn"].toString()), line);
            // history takes the line but not its shift or party
            line.remove("Total");
            line["Sn"] = QString::number(i + 2);
            line["ShiftNo"] = "0";
            line["AgencyID"] = "0";
            compareRow(row(QString("SELECT * FROM transnewdaily WHERE Sn = %1").arg(i + 2)), line);
        }
    }
};

PMS_TEST_MAIN(StayHistoryTest)
#include "stay_history_test.moc"
