#include <QDateEdit>
#include <QTest>

#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/Functions.h"
#include "core/Program.h"
#include "core/Secrets.h"
#include "core/TMF.h"
#include "core/TNew_user.h"
#include "core/TOperatorList.h"
#include "core/TPasswordDlg.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"
#include "reception/TManuelRate2.h"
#include "reports/TRoom_Status.h"

// Two desks side by side in one program: the main window's session (desk 1)
// and a second session (desk 2), each with its own connection, operator,
// shift, business date, workstation and printing texts. Each connection is
// on a database of its own, so a row written through the other desk's
// connection would show in the wrong database. Windows of both desks are
// open at the same time; every row and log row names its own desk.
class TwoSessionsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    QString db1, db2;
    std::unique_ptr<db::Connection> c2;
    Session desk2;

    Session& desk1() { return mf->session; }
    db::Connection& c1() { return mf->MyConnection1; }

    static void exec(db::Connection& c, const QString& sql) { c.ExecSQL(sql); }
    static QStringList rows(db::Connection& c, const QString& sql) { return TestDb::rows(c, sql); }

    // The operation-log row of a desk: its operator and workstation, the
    // workstation's clock (another day than either business date).
    static QVariantMap logRow(const Session& s, int sn, const QString& operation,
                              const QString& details) {
        return {{"SN", QString::number(sn)},
                {"Operator", s.operatorName},
                {"XDate", "2026-03-12"},
                {"XTime", "14:25:36"},
                {"Operation", operation},
                {"Details", details},
                {"PC", s.workstation},
                {"RoomNo", ""},
                {"PF", "0"}};
    }
    static QVariantMap logRowAt(db::Connection& c, int sn) {
        return readRow(c, "select * from traceop where SN= :sn", {{"sn", sn}});
    }

    // Room 101's rent of a day as a desk posts it: its service line and its
    // folio line (of service code `code`), with the desk's shift and the
    // operator the line is posted in the name of.
    static QVariantMap rentDetailRow(db::Connection& c) {
        return readRow(c,
                       "SELECT DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, XDate, XTime, "
                       "ShiftNo, PF, Invoce_No, Code, Servcode FROM invdetails");
    }
    static QVariantMap rentDetail(int shift, const QString& day, const QString& dayText) {
        return {{"DocNo", 0},
                {"ROOM", "101"},
                {"Catagory", QStringLiteral("ايجار غرفة")},
                {"SERVICE", QStringLiteral("ايجار غرفة رقم 101 ليوم ") + dayText},
                {"Qty", 1},
                {"Price", "100.000"},
                {"Total", "100.000"},
                {"XDate", day},
                {"XTime", "14:25:36"},
                {"ShiftNo", shift},
                {"PF", 500},
                {"Invoce_No", 900},
                {"Code", 0},
                {"Servcode", 0}};
    }
    static QVariantMap rentLineRow(db::Connection& c, int code) {
        return readRow(c,
                       "SELECT PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
                       "CheckedOut, OpID, Debit, Credit, AgencyID, Total FROM newdaily WHERE "
                       "Room='101' and ServCode= :code",
                       {{"code", code}});
    }
    static QVariantMap rentLine(int shift, const QString& day, int opId) {
        return {{"PF", 500},           {"Invoce_No", 900},   {"Room", "101"},
                {"ServCode", 1},       {"ShiftNo", shift},   {"XDate", day},
                {"XTime", "14:25:36"}, {"DocNo", 0},         {"CheckedOut", 0},
                {"OpID", opId},        {"Debit", "100.000"}, {"Credit", "0.000"},
                {"AgencyID", 12},      {"Total", QVariant()}};
    }

    // A stay in room 101 (folio 500, invoice 900, company 12) priced 100.000
    // for one person, and a neighbour in room 102 whose folio lines (a
    // cancelled rent line, a cheque receipt) must come out untouched.
    static void stays(db::Connection& c) {
        exec(c,
             "INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, AgencyID) VALUES "
             "('a', '101', 500, 900, 12), ('b', '102', 501, 901, 0)");
        exec(c,
             "INSERT INTO price (Room, RType, Price, Price2, Price3, Price4, Price5, Price6) "
             "VALUES ('101', 2, 100, 120, 140, 160, 180, 200)");
        exec(c,
             "INSERT INTO newdaily (PF, Invoce_No, Room, ServCode, ShiftNo, XDate, Xtime, DocNo, "
             "CheckedOut, OpID, Debit, Credit, AgencyID) VALUES "
             "(501, 901, '102', 1, 3, '2026-03-09', '10:00:00', 0, 2, 6, 80, 0, 0), "
             "(501, 901, '102', 53, 3, '2026-03-09', '10:05:00', 44, 0, 6, 0, 80, 0)");
    }
    static QStringList neighbour(db::Connection& c) {
        return rows(c,
                    "SELECT Sn, PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
                    "CheckedOut, OpID, Debit, Credit, AgencyID FROM newdaily WHERE Room='102' "
                    "ORDER BY Sn");
    }

  private slots:
    void init() {
        Program::ResetTerminated();
        qputenv("QUORVINTALE_SECRETS", QByteArray("/nonexistent/secrets.ini"));
        Secrets::Reload();
        db1 = TestDb::freshDatabase();
        db2 = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(mf->MyConnection1, db1);
        c2 = TestDb::connect(db2);
        Clock::setFixed(QDateTime(QDate(2026, 3, 12), QTime(14, 25, 36)));

        Session& s1 = desk1();
        s1.operatorId = 1;
        s1.operatorName = QStringLiteral("سالم");
        s1.operatorLevel = 5;
        s1.shiftNo = 7;
        s1.businessDate = QDateTime(QDate(2026, 3, 11), QTime(0, 0));
        s1.workstation = QStringLiteral("DESK-1");
        s1.hotelCode = QStringLiteral("Ilmestra");
        s1.roomServicePercentage = 0.25;
        s1.printing.hotelName = QStringLiteral("فندق النخيل");

        desk2 = Session{};
        desk2.connection = c2.get();
        desk2.operatorId = 2;
        desk2.operatorName = QStringLiteral("خالد");
        desk2.operatorLevel = 5;
        desk2.shiftNo = 12;
        desk2.businessDate = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
        desk2.workstation = QStringLiteral("DESK-2");
        desk2.hotelCode = QStringLiteral("Ilmestra");
        desk2.roomServicePercentage = 0.10;
        desk2.printing.hotelName = QStringLiteral("فندق الواحة");
    }
    void cleanup() {
        mf.reset();
        c2.reset();
        Clock::setFixed(QDateTime());
    }

    // An operator added at each desk, the windows open side by side, desk 2
    // saving first: each database holds its own operator, rights row and
    // log row, the log naming the desk's operator and workstation; each
    // desk's operators' list shows its own and logs its own view.
    void operatorsAddedAndListedAtBothDesks() {
        MessageRecorder msgs;
        TNew_user add1(desk1(), mf.get());
        TNew_user add2(desk2);
        add1.E2->setText(QStringLiteral("نور"));
        add2.E2->setText(QStringLiteral("هدى"));
        for (TNew_user* w : {&add1, &add2}) {
            w->E3->setText(QStringLiteral("سري"));
            w->E4->setText(QStringLiteral("سري"));
        }
        add2.SB1Click();
        add1.SB1Click();
        QCOMPARE(msgs.texts(),
                 QStringList({"تم اضافة هذا المشغل بنجاح", "تم اضافة هذا المشغل بنجاح"}));

        QCOMPARE(rows(c1(), "select Operator from staffd"), QStringList{"نور"});
        QCOMPARE(rows(*c2, "select Operator from staffd"), QStringList{"هدى"});
        QCOMPARE(rows(c1(), "select concat(uname, '|', UID) from rightsnew"), QStringList{"نور|1"});
        QCOMPARE(rows(*c2, "select concat(uname, '|', UID) from rightsnew"), QStringList{"هدى|1"});
        compareRow(logRowAt(c1(), 1), logRow(desk1(), 1, "اضافة مشغل", "نور"));
        compareRow(logRowAt(*c2, 1), logRow(desk2, 1, "اضافة مشغل", "هدى"));

        TOperatorList list1(desk1(), mf.get());
        TOperatorList list2(desk2);
        list1.b1Click();
        list2.b1Click();
        QCOMPARE(list1.Model->rowCount(), 1);
        QCOMPARE(list2.Model->rowCount(), 1);
        QCOMPARE(list1.Model->text(0, QStringLiteral("Operator")), QStringLiteral("نور"));
        QCOMPARE(list2.Model->text(0, QStringLiteral("Operator")), QStringLiteral("هدى"));
        compareRow(logRowAt(c1(), 2), logRow(desk1(), 2, "عرض", "قائمة باسماء المشغلين"));
        compareRow(logRowAt(*c2, 2), logRow(desk2, 2, "عرض", "قائمة باسماء المشغلين"));
        QCOMPARE(rows(c1(), "select count(*) from traceop"), QStringList{"2"});
        QCOMPARE(rows(*c2, "select count(*) from traceop"), QStringList{"2"});
    }

    // The same stay's rent posted at each desk, each confirmed by an operator
    // who is not the one signed in there: the rent line carries the desk's
    // shift, the folio line the desk's shift and its confirming operator; a
    // room-service line takes the desk's own percentage. The neighbour's
    // lines stay as they were.
    void rentAndLinesPostedAtBothDesks() {
        stays(c1());
        stays(*c2);
        const QStringList neighbour1 = neighbour(c1()), neighbour2 = neighbour(*c2);

        Post_Room_Rent(desk2, 9, 0, "101", 500, 1, 0, Money::fromFils(100000), QDate(2026, 3, 14));
        Post_Room_Rent(desk1(), 4, 0, "101", 500, 1, 0, Money::fromFils(100000),
                       QDate(2026, 3, 11));
        Post_Daily_Line(desk1(), 4, "101", 500, 0, 900, 4, 12, Money::fromFils(40000),
                        QDate(2026, 3, 11));
        Post_Daily_Line(desk2, 4, "101", 500, 0, 900, 9, 12, Money::fromFils(40000),
                        QDate(2026, 3, 14));

        struct Desk {
            db::Connection& c;
            int shift, opId;
            QString day, dayText, roomService;
        };
        for (const Desk& d : {Desk{c1(), 7, 4, "2026-03-11", "11/03/2026", "50.000"},
                              Desk{*c2, 12, 9, "2026-03-14", "14/03/2026", "44.000"}}) {
            compareRow(rentDetailRow(d.c), rentDetail(d.shift, d.day, d.dayText));
            const QVariantMap rent = rentLine(d.shift, d.day, d.opId);
            compareRow(rentLineRow(d.c, 1), rent);
            QVariantMap service = rent;
            service.insert("ServCode", 4);
            service.insert("Debit", d.roomService);
            compareRow(rentLineRow(d.c, 4), service);
            QCOMPARE(rows(d.c, "select count(*) from newdaily where Room='101'"), QStringList{"2"});
        }
        QCOMPARE(neighbour(c1()), neighbour1);
        QCOMPARE(neighbour(*c2), neighbour2);
    }

    // The manual rent posted from each desk's window, open side by side,
    // desk 2 first: the rent line carries the desk's shift, its folio line
    // the operator who confirmed last at that desk (not the one signed in
    // there), the log row the desk's operator and workstation. The
    // neighbour's lines stay as they were.
    void manualRentAtBothDesks() {
        for (db::Connection* c : {&c1(), c2.get()}) {
            stays(*c);
            exec(*c, "UPDATE tenantd SET Single=1, GStatus=1");
        }
        const QStringList neighbour1 = neighbour(c1()), neighbour2 = neighbour(*c2);
        desk1().confirmedOperatorId = 4;
        desk2.confirmedOperatorId = 9;

        MessageRecorder msgs;
        TManuelRate2 w1(desk1(), mf.get());
        TManuelRate2 w2(desk2);
        w1.show();
        w2.show();
        QCOMPARE(w1.DTP1->date(), QDate(2026, 3, 11));
        QCOMPARE(w2.DTP1->date(), QDate(2026, 3, 14));
        w2.B1Click();
        w1.B1Click();

        struct Desk {
            const Session& s;
            db::Connection& c;
            int opId;
            QString day, dayText;
        };
        for (const Desk& d : {Desk{desk1(), c1(), 4, "2026-03-11", "11/03/2026"},
                              Desk{desk2, *c2, 9, "2026-03-14", "14/03/2026"}}) {
            compareRow(rentDetailRow(d.c), rentDetail(d.s.shiftNo, d.day, d.dayText));
            compareRow(rentLineRow(d.c, 1), rentLine(d.s.shiftNo, d.day, d.opId));
            QCOMPARE(rows(d.c, "select count(*) from newdaily where Room='101'"), QStringList{"1"});
            compareRow(logRowAt(d.c, 1), logRow(d.s, 1, QStringLiteral("تسجيل الايجار يدوي"),
                                                QStringLiteral("كل الغرف")));
            QCOMPARE(rows(d.c, "select count(*) from traceop"), QStringList{"1"});
            QCOMPARE(rows(d.c, "select count(*) from invdetails"), QStringList{"1"});
        }
        QCOMPARE(neighbour(c1()), neighbour1);
        QCOMPARE(neighbour(*c2), neighbour2);
    }

    // Each desk's room-status window, open side by side, counts its own
    // rooms and prints its own hotel's name.
    void roomStatusAtBothDesks() {
        exec(c1(), "INSERT INTO status (Room, Status) VALUES ('101', 1), ('102', 1), ('103', 0)");
        exec(*c2, "INSERT INTO status (Room, Status) VALUES ('201', 0), ('202', 3)");
        TRoom_Status w1(desk1(), mf.get());
        TRoom_Status w2(desk2);
        w1.b1Click();
        w2.b1Click();
        QCOMPARE(w1.Counts[0]->text() + "|" + w1.Counts[1]->text() + "|" + w1.Counts[3]->text(),
                 QStringLiteral("1|2|0"));
        QCOMPARE(w2.Counts[0]->text() + "|" + w2.Counts[1]->text() + "|" + w2.Counts[3]->text(),
                 QStringLiteral("1|0|1"));
        const QStringList printed1 = w1.Printout().TextLines();
        const QStringList printed2 = w2.Printout().TextLines();
        QVERIFY(printed1.contains(QStringLiteral("فندق النخيل")));
        QVERIFY(!printed1.contains(QStringLiteral("فندق الواحة")));
        QVERIFY(printed2.contains(QStringLiteral("فندق الواحة")));
        QVERIFY(!printed2.contains(QStringLiteral("فندق النخيل")));
    }

    // A save that moves the business date moves its own desk's: desk 2's
    // date follows desk 2's last closed day and the main window's status bar
    // does not change; desk 1's follows its own and is shown at once.
    void businessDateOfEachDesk() {
        exec(c1(), "INSERT INTO dailystatementnew (XDate) VALUES ('2026-03-10')");
        exec(*c2, "INSERT INTO dailystatementnew (XDate) VALUES ('2026-03-20')");
        desk1().businessDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        mf->ShowSession();
        QCOMPARE(mf->SB1->PanelLabel(0)->text(), QStringLiteral("01/03/2026"));

        Set_System_Date(desk2);
        QCOMPARE(desk2.businessDate, QDateTime(QDate(2026, 3, 21), QTime(0, 0)));
        QCOMPARE(desk1().businessDate, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        QCOMPARE(mf->SB1->PanelLabel(0)->text(), QStringLiteral("01/03/2026"));

        Set_System_Date(desk1());
        QCOMPARE(desk1().businessDate, QDateTime(QDate(2026, 3, 11), QTime(0, 0)));
        QCOMPARE(desk2.businessDate, QDateTime(QDate(2026, 3, 21), QTime(0, 0)));
        QCOMPARE(mf->SB1->PanelLabel(0)->text(), QStringLiteral("11/03/2026"));
    }

    // The password dialog of a desk confirms an operator of that desk's
    // database, hands the id back and keeps it as that desk's last
    // confirmation (a refusal too); the other desk's stays as it was.
    void confirmationAtEachDesk() {
        exec(c1(),
             "insert into staffd (OperatorID, Operator, OpLevel, Password2) values (4, 'a', 5, "
             "SHA1('4444'))");
        exec(*c2,
             "insert into staffd (OperatorID, Operator, OpLevel, Password2) values (9, 'b', 5, "
             "SHA1('9999'))");
        MessageRecorder msgs;
        FormRecorder forms;
        QString typed;
        forms.handler = [&](QDialog& w) { return AnswerPassword(w, typed); };
        mf->NewMainOperatorID = 77;
        desk2.confirmedOperatorId = 55;
        typed = QStringLiteral("9999");
        QCOMPARE(Confirm_Operator(desk2, nullptr), 9);
        QCOMPARE(desk2.confirmedOperatorId, 9);
        QCOMPARE(mf->NewMainOperatorID, 77);
        QCOMPARE(Confirm_Operator(desk1(), mf.get()), 0);
        QCOMPARE(mf->NewMainOperatorID, 0);
        QCOMPARE(desk2.confirmedOperatorId, 9);
        typed = QStringLiteral("4444");
        QCOMPARE(Confirm_Operator(desk1(), mf.get()), 4);
        QCOMPARE(mf->NewMainOperatorID, 4);
        QCOMPARE(desk2.confirmedOperatorId, 9);
        QCOMPARE(Confirm_Operator(desk2, nullptr), 0);
        QCOMPARE(desk2.confirmedOperatorId, 0);
        QCOMPARE(mf->NewMainOperatorID, 4);
        QCOMPARE(msgs.texts(), QStringList({"Incorrect Password ! ", "Incorrect Password ! "}));
    }
};

PMS_TEST_MAIN(TwoSessionsTest)
#include "two_sessions_test.moc"
