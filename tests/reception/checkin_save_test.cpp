#include <QtTest>
#include <thread>

#include "DemoDesk.h"
#include "Seams.h"
#include "TestDb.h"
#include "core/Functions.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "reception/CheckInSave.h"

// Registering guests on the demo hotel: the rows a check-in writes, the
// refusals that write nothing, the hour rules of the first night, and
// invoice numbers across workstations. The business date is 10/03/2025.
namespace {

const QDate kBusiness(2025, 3, 10);
const QStringList kTables = {"Portfolio", "TenantD", "NewDaily",   "InvDetails", "Status",
                             "InvNo",     "Traceop", "PersonInfo", "Jobs",       "Places"};

CheckInEntry WalkIn(const QString& room = "101", const QString& name = "محمد علي الطاهر") {
    CheckInEntry e;
    e.room = room;
    e.guestName = name;
    e.nationId = "1";
    e.gender = e.genderText = "ذكر";
    e.birthDate = QDate(1980, 5, 17);
    e.passport = "LY445566";
    e.job = "مهندس";
    e.birthPlace = "طرابلس";
    e.address = "بنغازي";
    e.arrival = kBusiness;
    e.departure = kBusiness.addDays(2);
    e.guestType = 0;
    e.guestTypeText = "نزلاء";
    e.agencyId = "0";
    e.agencyName = "نقدي";
    e.agencyNameListed = true;
    e.shownInvoiceNo = 1;
    return e;
}

}  // namespace

class CheckInSaveTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    QString dbName;
    std::unique_ptr<db::Connection> check;

    void at(const QTime& t, const QDate& d = kBusiness) { Clock::setFixed(QDateTime(d, t)); }

    // Rows of a query, one text per row with the fields joined by "|".
    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }
    QString one(const QString& sql) { return rows(sql).value(0); }
    void exec(const QString& sql) { check->ExecSQL(sql); }

    QByteArray snapshot() {
        QByteArray all;
        for (const QString& t : kTables)
            all += TestDb::client(dbName, ("SELECT * FROM " + t + ";").toLatin1());
        return all;
    }

    CheckInResult save(const CheckInEntry& e, db::Connection* c = nullptr) {
        return Check_In_Guest(e, c);
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() {
        desk.open();
        dbName = desk.dbName;
        check = std::move(desk.check);
        at(QTime(10, 0));
    }

    void cleanup() { Clock::setFixed({}); }

    void walkInRegistersTheStay() {
        const CheckInResult r = save(WalkIn());
        QVERIFY(r.saved);
        QCOMPARE(r.invoiceNo, 1);
        QVERIFY(!r.invoiceChanged);
        const QString pf = QString::number(r.pf);
        QCOMPARE(rows("SELECT PF, RoomNo FROM Portfolio"), QStringList{pf + "|101"});
        QCOMPARE(rows("SELECT TenantN, EnterD, ETime, ExitDate, NationID, Passport, RoomNo, BD, "
                      "Invoce_No, PF, GStatus, Single, ShiftNo, OpID, Gender, GuestType, "
                      "AgencyID FROM TenantD"),
                 QStringList{"محمد علي الطاهر|10/03/2025|10:00:00|12/03/2025|1|LY445566|101|"
                             "17/05/1980|1|" +
                             pf + "|1|1|5|2|ذكر|0|0"});
        QCOMPARE(rows("SELECT Room, PF, Invoce_No, ServCode, XDate, Debit, Credit, OpID, DocNo "
                      "FROM NewDaily"),
                 QStringList{"101|" + pf + "|1|1|10/03/2025|110.000|0.000|2|0"});
        QCOMPARE(rows("SELECT ROOM, Qty, Price, Total, XDate, PF, Invoce_No, ShiftNo "
                      "FROM InvDetails"),
                 QStringList{"101|1|110.000|110.000|10/03/2025|" + pf + "|1|5"});
        QCOMPARE(one("SELECT Status, Description FROM Status WHERE Room='101'"), "1|مشغولة");
        QCOMPARE(one("SELECT MAX(InvoiceNO) FROM InvNo"), "2");
        QCOMPARE(rows("SELECT Operator, Operation, Details, PC, RoomNo, PF FROM Traceop "
                      "ORDER BY SN"),
                 QStringList({"admin|تسكين نزيل|محمد علي الطاهر 000001|DESK1|101|" + pf,
                              "admin|نزلاء|محمد علي الطاهر 000001|DESK1|101|" + pf}));
        QCOMPARE(rows("SELECT TenantN, NationID, BD, Passport FROM PersonInfo"),
                 QStringList{"محمد علي الطاهر|1|17/05/1980|LY445566"});
        QCOMPARE(rows("SELECT Job FROM Jobs"), QStringList{"مهندس"});
        QCOMPARE(rows("SELECT Place FROM Places ORDER BY Place"),
                 QStringList({"بنغازي", "طرابلس"}));

        // The same person and places again: nothing listed twice.
        save(WalkIn("102"));
        QCOMPARE(one("SELECT COUNT(*) FROM PersonInfo"), "1");
        QCOMPARE(one("SELECT COUNT(*) FROM Places"), "2");
    }

    void secondGuestJoinsTheStay() {
        const CheckInResult first = save(WalkIn());
        at(QTime(10, 30));
        CheckInEntry e = WalkIn("101", "سالم الهادي");
        e.guestType = -1;
        const CheckInResult second = save(e);
        QVERIFY(second.saved);
        QCOMPARE(second.pf, first.pf);
        QCOMPARE(second.invoiceNo, 1);
        QCOMPARE(rows("SELECT GStatus, Single, Invoce_No FROM TenantD ORDER BY ID"),
                 QStringList({"1|2|1", "0|2|1"}));
        QCOMPARE(one("SELECT COUNT(*) FROM Portfolio"), "1");
        QCOMPARE(rows("SELECT Debit FROM NewDaily"), QStringList{"130.000"});
        QCOMPARE(one("SELECT COUNT(*) FROM InvDetails"), "1");
        QCOMPARE(one("SELECT MAX(InvoiceNO) FROM InvNo"), "2");
        // No guest type chosen: one log row only.
        QCOMPARE(one("SELECT COUNT(*) FROM Traceop WHERE Details LIKE 'سالم%'"), "1");
    }

    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("night audit") << "UPDATE NAFlag SET NAF=1"
                                     << ""
                                     << "لا يمكنك اجراء هذه العملية الآن، يرجي الانتظار حتى "
                                        "ينتهي المراجع الليلي"
                                     << "";
        QTest::newRow("two letters") << ""
                                     << "name=مح"
                                     << "الرجاء ادخال اسم النزيل بصورة صحيحة"
                                     << "e1";
        QTest::newRow("arrival after business date") << ""
                                                     << "arrival=+1"
                                                     << "تاريخ الوصول غير مطابق لتاريخ اليوم"
                                                     << "";
        QTest::newRow("departure before arrival") << ""
                                                  << "departure=-1"
                                                  << "تاريخ الوصول اقل من  تاريخ المغادرة"
                                                  << "";
        QTest::newRow("prohibited passport")
            << "INSERT INTO Prohibted (Passport, Name) VALUES ('LY445566', 'x')"
            << ""
            << "رقم الجواز موجود في قائمة الممنوعين من السكن"
            << "e2";
        QTest::newRow("prohibited name")
            << "INSERT INTO Prohibted (Passport, Name) VALUES ('', 'محمد علي الطاهر')"
            << ""
            << "الاسم موجود في قائمة الممنوعين من السكن"
            << "e1";
        QTest::newRow("no party ID") << ""
                                     << "agencyId="
                                     << "يجب تحديد طريقة الدفع"
                                     << "E66";
        QTest::newRow("no party name") << ""
                                       << "agencyName="
                                       << "يجب تحديد طريقة الدفع"
                                       << "E6";
        QTest::newRow("unknown party") << ""
                                       << "unlisted"
                                       << "لا توجد جهة بهذا الاسم"
                                       << "";
        QTest::newRow("second paying party")
            << "guest of party 1"
            << ""
            << "لا يمكن تسكين اكثر من شخص في نفس الغرفة على حساب اكثر من جهة"
            << "";
    }

    void refusalsWriteNothing() {
        QFETCH(QString, setup);
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        if (setup == "guest of party 1") {
            CheckInEntry company = WalkIn("101", "ضيف الشركة");
            company.agencyId = "1";
            company.agencyName = Agency_Name(MF->MyConnection1, 1);
            QVERIFY(save(company).saved);
            // Rooms without guests keep their folio rows when the save is refused.
            exec("INSERT INTO Portfolio (RoomNo) VALUES ('109')");
        } else if (!setup.isEmpty()) {
            db::Query q(check.get());
            q.SQL.Add(setup);
            q.ExecSQL();
        }
        CheckInEntry e = WalkIn();
        if (change == "name=مح") e.guestName = "مح";
        if (change == "arrival=+1") e.arrival = kBusiness.addDays(1);
        if (change == "departure=-1") e.departure = kBusiness.addDays(-1);
        if (change == "agencyId=") e.agencyId.clear();
        if (change == "agencyName=") e.agencyName.clear();
        if (change == "unlisted") e.agencyNameListed = false;

        const QByteArray before = snapshot();
        const CheckInResult r = save(e);
        QVERIFY(!r.saved);
        QCOMPARE(r.message, message);
        QCOMPARE(r.focus, focus);
        QCOMPARE(r.clearAgencyId, change == "unlisted");
        QCOMPARE(snapshot(), before);
    }

    void nightAuditorMaySaveDuringTheAudit() {
        exec("UPDATE NAFlag SET NAF=1");
        MF->OperatorLevel = 9;
        QVERIFY(save(WalkIn()).saved);
    }

    void banWithoutPassportRefusesNoOneElse() {
        exec("INSERT INTO Prohibted (Passport, Name) VALUES ('', 'x')");
        CheckInEntry e = WalkIn();
        e.passport.clear();
        QVERIFY(save(e).saved);
    }

    void archivedFolioNumberIsNeverReused() {
        exec("INSERT INTO Trans (PF, RoomNo) VALUES (520, '105')");
        exec("ALTER TABLE Portfolio AUTO_INCREMENT=500");
        const QByteArray before = snapshot();
        CheckInResult r = save(WalkIn());
        QCOMPARE(r.message, "The PortFolio  #500  is already taken before in Trans !");
        QCOMPARE(snapshot(), before);
        r = save(WalkIn());
        QCOMPARE(r.message, "The PortFolio  #501  is already taken before in Trans !");
        exec("ALTER TABLE Portfolio AUTO_INCREMENT=521");
        QVERIFY(save(WalkIn()).saved);
        QCOMPARE(one("SELECT PF FROM TenantD"), "521");
    }

    void databaseErrorLeavesNothingWritten() {
        exec("DROP TABLE Places");
        const QStringList tables = {"Portfolio", "TenantD", "NewDaily", "InvDetails", "InvNo"};
        QStringList before;
        for (const QString& t : tables) before << one("SELECT COUNT(*) FROM " + t);
        QVERIFY_THROWS_EXCEPTION(db::Error, save(WalkIn()));
        QStringList after;
        for (const QString& t : tables) after << one("SELECT COUNT(*) FROM " + t);
        QCOMPARE(after, before);
        QCOMPARE(one("SELECT Status FROM Status WHERE Room='101'"), "0");
    }

    // The first night's rent and the re-pricing of the night by the hour of
    // the save; "second" adds a companion to the room at the same hour.
    void firstNightByTheHour_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("second");
        QTest::addColumn<QStringList>("rentLines");  // Debit|DocNo of the code-1 lines
        QTest::addColumn<QString>("service");        // line text of the first rent line
        const QString late = "دخول متأخر لغرفة  101 ليوم 10/03/2025";
        const QString day = "ايجار غرفة رقم 101 ليوم 10/03/2025";
        QTest::newRow("05:00") << QTime(5, 0) << false << QStringList{"110.000|0"} << late;
        QTest::newRow("06:00:00") << QTime(6, 0) << false << QStringList{"110.000|0"} << late;
        QTest::newRow("10:00 one person")
            << QTime(10, 0) << false << QStringList{"110.000|0"} << day;
        QTest::newRow("10:00 two persons")
            << QTime(10, 0) << true << QStringList{"130.000|0"} << day;
        QTest::newRow("15:00") << QTime(15, 0) << false << QStringList{"110.000|0"} << day;
        QTest::newRow("15:00 two persons")
            << QTime(15, 0) << true << QStringList{"130.000|0"} << day;
        QTest::newRow("03:00 two persons")
            << QTime(3, 0) << true << QStringList{"130.000|0"} << late;
    }

    void firstNightByTheHour() {
        QFETCH(QTime, time);
        QFETCH(bool, second);
        QFETCH(QStringList, rentLines);
        QFETCH(QString, service);
        at(time);
        QVERIFY(save(WalkIn()).saved);
        if (second) QVERIFY(save(WalkIn("101", "سالم الهادي")).saved);
        QCOMPARE(rows("SELECT Debit, DocNo FROM NewDaily WHERE ServCode=1"), rentLines);
        QCOMPARE(one("SELECT SERVICE FROM InvDetails"), service);
    }

    void companionWhileTheBusinessDateLagsIsNotCharged() {
        at(QTime(10, 0), kBusiness.addDays(1));
        QVERIFY(save(WalkIn()).saved);  // one person: the night is posted
        at(QTime(10, 30), kBusiness.addDays(1));
        QVERIFY(save(WalkIn("101", "سالم الهادي")).saved);
        QCOMPARE(rows("SELECT Debit FROM NewDaily WHERE ServCode=1"), QStringList{"110.000"});
    }

    void noRentAtCheckIn_data() {
        QTest::addColumn<int>("guestType");
        QTest::addColumn<int>("dailyRate");
        QTest::newRow("house use") << 1 << 0;
        QTest::newRow("hotel posts rent by hand") << 0 << 1;
    }

    void noRentAtCheckIn() {
        QFETCH(int, guestType);
        QFETCH(int, dailyRate);
        MF->HotelDailyRate = dailyRate;
        CheckInEntry e = WalkIn();
        e.guestType = guestType;
        e.guestTypeText = guestType ? "ادارة الفندق" : "نزلاء";
        QVERIFY(save(e).saved);
        QCOMPARE(one("SELECT COUNT(*) FROM TenantD"), "1");
        QCOMPARE(one("SELECT Status FROM Status WHERE Room='101'"), "1");
        QCOMPARE(one("SELECT COUNT(*) FROM NewDaily"), "0");
        QCOMPARE(one("SELECT COUNT(*) FROM InvDetails"), "0");
        QCOMPARE(one("SELECT MAX(InvoiceNO) FROM InvNo"), "2");
    }

    void specialPriceRepricesTheNight() {
        exec("INSERT INTO cashsp (roomno, price) VALUES ('101', '90.000')");
        QVERIFY(save(WalkIn()).saved);
        QVERIFY(save(WalkIn("101", "سالم الهادي")).saved);
        QCOMPARE(rows("SELECT Debit, DocNo FROM NewDaily WHERE ServCode=1"),
                 QStringList{"90.000|1"});
    }

    void twoWorkstationsTakeTwoInvoiceNumbers() {
        // Both forms showed invoice 1 for their vacant rooms.
        auto second = TestDb::connect(dbName);
        const CheckInResult a = save(WalkIn("101"));
        CheckInEntry other = WalkIn("102", "سالم الهادي");
        const CheckInResult b = save(other, second.get());
        QVERIFY(a.saved && b.saved);
        QCOMPARE(a.invoiceNo, 1);
        QVERIFY(!a.invoiceChanged);
        QCOMPARE(b.invoiceNo, 2);
        QVERIFY(b.invoiceChanged);
        QCOMPARE(rows("SELECT RoomNo, Invoce_No FROM TenantD ORDER BY ID"),
                 QStringList({"101|1", "102|2"}));
        QCOMPARE(one("SELECT MAX(InvoiceNO) FROM InvNo"), "3");
        QVERIFY(a.pf != b.pf);
    }

    void checkInWaitsForAnotherWorkstationsSave() {
        // Another workstation is in the middle of its save: this one waits
        // for it and then takes the number after the one it used.
        auto other = TestDb::connect(dbName);
        other->ExecSQL("DO GET_LOCK('quorvintale.folio', 5)");
        std::thread otherSave([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other->ExecSQL("INSERT INTO InvNo (InvoiceNO) VALUES (2)");
            other->ExecSQL("DO RELEASE_LOCK('quorvintale.folio')");
        });
        QElapsedTimer waited;
        waited.start();
        const CheckInResult r = save(WalkIn());
        otherSave.join();
        QVERIFY(waited.elapsed() >= 250);
        QCOMPARE(r.invoiceNo, 2);
        QVERIFY(r.invoiceChanged);
    }

    void businessDateAfterTheSave_data() {
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QDate>("after");
        QTest::newRow("quarnefel, any case") << "quarnefel" << QDate(2025, 3, 12);
        QTest::newRow("Gelvistro") << "Gelvistro" << kBusiness;
    }

    void businessDateAfterTheSave() {
        QFETCH(QString, hotel);
        QFETCH(QDate, after);
        MF->ThisHotel = hotel;
        at(QTime(10, 0), QDate(2025, 3, 12));
        CheckInEntry e = WalkIn();
        QVERIFY(save(e).saved);
        QCOMPARE(MF->ToDaySystemDate.date(), after);
    }
};

QTEST_MAIN(CheckInSaveTest)
#include "checkin_save_test.moc"
