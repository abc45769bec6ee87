/*
 * Checks Check_In_Guest against a demo database that init() opens afresh for each test and each
 * data row, with the clock fixed. A test arranges rows through the `check` connection, saves a
 * filled form through the session, and reads the tables back. Successful saves are compared column
 * by column with expected rows; refusals are compared by a text snapshot of the tables taken just
 * before the save. Arrangement must therefore be finished before the snapshot, and the clock set
 * before the save.
 */
#include <QTest>
#include <thread>

#include "DemoDesk.h"
#include "KafSpelling.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/Functions.h"
#include "core/Numbering.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "reception/CheckInSave.h"
#include "reception/GuestDataSave.h"

// Registering guests on the demo hotel: the rows a check-in writes, the
// refusals that write nothing and the order in which they speak, the hour
// rules of the first night, and invoice numbers across workstations. The
// business date is 10/03/2025.
namespace {

// Default day of at() and the arrival of WalkIn(). The expected rows and the SQL texts spell the
// same day out as literals, so changing it here alone breaks them.
const QDate kBusiness(2025, 3, 10);
// The tables snapshot() covers. A refusal that wrote to a table missing from this list would go
// unnoticed, so a table the check-in starts writing belongs here too.
const QStringList kTables = {"portfolio", "tenantd", "newdaily",   "invdetails", "status",
                             "invno",     "traceop", "personinfo", "jobs",       "places"};

// A walk-in with every field of the form filled, each with its own value, so
// that a value written into the wrong column shows.
CheckInEntry WalkIn(const QString& room = "101", const QString& name = "محمد علي الطاهر") {
    // The entry passes all the checks as it stands, so a refusal test changes just the field it is
    // about. Companions are built from it as well, with the same room and another name.
    CheckInEntry e;
    e.room = room;
    e.guestName = name;
    e.nationId = "3";
    e.gender = e.genderText = "ذكر";
    e.birthDate = QDate(1980, 5, 17);
    // The passport ban in refusalsWriteNothing() is inserted with this number; the two must stay
    // equal.
    e.passport = "LY445566";
    e.nationalId = "119800517";
    e.job = "مهندس";
    e.birthPlace = "طرابلس";
    e.comeFrom = "مصراتة";
    e.goingTo = "سرت";
    e.email = "m.taher@example.ly";
    e.address = "بنغازي";
    e.company = "شركة البريقة";
    e.phone = "0912223344";
    e.motherName = "فاطمة";
    e.tripNo = "TR-12";
    e.notes = "غرفة هادئة";
    // Arrival on the business date is accepted, one day later is refused. The departure, two days
    // on, is stored as ExitDate 2025-03-12.
    e.arrival = kBusiness;
    e.departure = kBusiness.addDays(2);
    // Type 0 pays rent; 1 is house use and -1 means that no type was chosen. The text beside it
    // becomes the operation of the second log row.
    e.guestType = 0;
    e.guestTypeText = "نزلاء";
    // Party 0 is cash. The ID and the name must both be filled and the name flagged as listed,
    // otherwise the save is refused with a message of its own kind.
    e.agencyId = "0";
    e.agencyName = "نقدي";
    e.agencyNameListed = true;
    // The invoice number the form displayed. The save takes its own number from invno, and the
    // result's invoiceChanged tells whether the two differ. A fresh demo hotel hands out 1, so a
    // first save leaves it unchanged.
    e.shownInvoiceNo = 1;
    return e;
}

// The walk-in guest's row as the check-in writes it in room 101 (WalkIn()),
// with the values that differ from one save to another.
QVariantMap WalkInGuestRow(const QString& invoice, const QString& accNo, const QString& agencyId,
                           const QString& shiftNo, const QString& opId) {
    // Holds only after neighbours() and at the fixed 10:00: the neighbour's guest has ID 1, so
    // this one gets 2, and the folio counter was set to 300. The birth date is kept as dd/MM/yyyy
    // text while the other dates come back in ISO form. GStatus 1 marks the first guest of the
    // room; a companion gets 0.
    return {{"ID", "2"},
            {"TenantN", "محمد علي الطاهر"},
            {"RoomNo", "101"},
            {"PF", "300"},
            {"Invoce_No", invoice},
            {"AccNo", accNo},
            {"AgencyID", agencyId},
            {"NationID", "3"},
            {"EnterD", "2025-03-10"},
            {"ETime", "10:00:00"},
            {"ExitDate", "2025-03-12"},
            {"BD", "17/05/1980"},
            {"BP", "طرابلس"},
            {"Passport", "LY445566"},
            {"NationalID", "119800517"},
            {"Gender", "ذكر"},
            {"Job", "مهندس"},
            {"Address", "بنغازي"},
            {"ComeFrom", "مصراتة"},
            {"Goingto", "سرت"},
            {"Email", "m.taher@example.ly"},
            {"GroupName", "TR-12"},
            {"Company", "شركة البريقة"},
            {"GuestNotes", "غرفة هادئة"},
            {"GuestType", "0"},
            {"GStatus", "1"},
            {"Single", "1"},
            {"ShiftNo", shiftNo},
            {"OpID", opId},
            {"Phone", "0912223344"},
            {"MotherName", "فاطمة"},
            {"paxCount", "0"},
            {"Blk", "0"}};
}

// The first night's service line of that guest.
QVariantMap FirstNightDetail(const QString& invoice, const QString& shiftNo) {
    return {{"Sn", "2"},
            {"DocNo", "0"},
            {"ROOM", "101"},
            {"Catagory", "ايجار غرفة"},
            {"SERVICE", "ايجار غرفة رقم 101 ليوم 10/03/2025"},
            {"Qty", "1"},
            {"Price", "110.000"},
            {"Total", "110.000"},
            {"XDate", "2025-03-10"},
            {"XTime", "10:00:00"},
            {"ShiftNo", shiftNo},
            {"PF", "300"},
            {"Invoce_No", invoice},
            {"Code", "0"},
            {"Servcode", "0"}};
}

// The first night's folio line of that guest.
QVariantMap FirstNightLine(const QString& invoice, const QString& shiftNo, const QString& opId,
                           const QString& agencyId) {
    // ServCode 1 is the night's rent, and the tests find rent lines by it. `opId` here is the
    // operator who last confirmed, not the one signed in, which is why callers pass another number
    // than to WalkInGuestRow(). Total is expected to be NULL.
    return {
        {"Sn", "2"},         {"PF", "300"},          {"Invoce_No", invoice},  {"Room", "101"},
        {"ServCode", "1"},   {"ShiftNo", shiftNo},   {"XDate", "2025-03-10"}, {"XTime", "10:00:00"},
        {"DocNo", "0"},      {"CheckedOut", "0"},    {"OpID", opId},          {"Debit", "110.000"},
        {"Credit", "0.000"}, {"AgencyID", agencyId}, {"Total", QVariant()}};
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name. The helpers above the slots are private functions and are not run as tests
// themselves.
class CheckInSaveTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    // Opened again by init(), which takes the database name and the checking connection out of it.
    DemoDesk desk;
    QString dbName;
    // Used to arrange rows and to read results, apart from the session through which the saves are
    // made. init() moves it out of `desk`, so this object owns it from then on.
    std::unique_ptr<db::Connection> check;

    // The time stays fixed until the next call or cleanup(). Passing a later date than the
    // business date makes the hotel's date lag behind the clock.
    void at(const QTime& t, const QDate& d = kBusiness) { Clock::setFixed(QDateTime(d, t)); }

    // Rows of a query, one text per row with the fields joined by "|".
    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }
    // Returns an empty string when the query gives no row, so a missing row and an empty value
    // look the same here.
    QString one(const QString& sql) { return rows(sql).value(0); }
    void exec(const QString& sql) { check->ExecSQL(sql); }
    QVariantMap row(const QString& sql) { return readRow(*check, sql); }

    // Holds rows, not the AUTO_INCREMENT counters: a refused save may use up a folio number and
    // still leave the snapshot equal.
    QByteArray snapshot() { return TestDb::snapshot(dbName, kTables); }
    // Every row of the hotel that a save for `room` must leave as it is.
    QByteArray otherRooms(const QString& room) {
        // The room is joined into the SQL text as it is, so pass a plain room number.
        const QString r = "'" + room + "'";
        // Each query is ordered, so two results can be compared as bytes. Two things are left out
        // because a save may rightly change them: the folio row of room 109, which has no guests
        // and is cleared away, and booking R77, which arrives with the walk-in.
        return TestDb::client(
            dbName, ("SELECT * FROM tenantd WHERE RoomNo<>" + r + " ORDER BY ID;" +
                     "SELECT * FROM newdaily WHERE Room<>" + r + " ORDER BY Sn;" +
                     "SELECT * FROM invdetails WHERE ROOM<>" + r + " ORDER BY Sn;" +
                     "SELECT * FROM status WHERE Room<>" + r + " ORDER BY Room;" +
                     "SELECT * FROM portfolio WHERE RoomNo NOT IN (" + r + ", '109') ORDER BY PF;" +
                     "SELECT * FROM details WHERE ReservNo<>'R77' ORDER BY ReservNo;" +
                     "SELECT * FROM dailyreserv WHERE ReserveNo<>'R77' ORDER BY ReserveNo;")
                        .toUtf8());
    }

    // Another stay in room 102 (folio 250, invoice 30) with its night of
    // 10/03 posted, a folio row left behind by room 109, and two bookings.
    void neighbours() {
        // The stay's party, shift and operator (1, 4 and 3) differ from the signed-in session's
        // shift 5 and operator 2, so a value taken from the wrong stay shows. Its ID 1, like the
        // Sn 1 of the two lines below, makes the next numbers 2.
        exec(
            "INSERT INTO tenantd (ID, TenantN, RoomNo, PF, Invoce_No, AgencyID, EnterD, ExitDate, "
            "GStatus, Single, ShiftNo, OpID) VALUES (1, 'Hans Berger', '102', 250, 30, 1, "
            "'2025-03-09', '2025-03-15', 1, 1, 4, 3)");
        // Folio 251 has no guest row behind it, so a successful save removes it, while folio 250
        // has one and must survive.
        exec("INSERT INTO portfolio (PF, RoomNo) VALUES (250, '102'), (251, '109')");
        exec("UPDATE status SET Status=1 WHERE Room='102'");
        exec(
            "INSERT INTO newdaily (Sn, PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, "
            "DocNo, OpID, Debit, AgencyID) VALUES (1, 250, 30, '102', 1, 4, '2025-03-10', "
            "'08:00:00', 0, 3, 110, 1)");
        exec(
            "INSERT INTO invdetails (Sn, ROOM, Catagory, SERVICE, Qty, Price, Total, XDate, PF, "
            "Invoce_No) VALUES (1, '102', 'rent', 'night of 10/03', 1, 110, 110, '2025-03-10', "
            "250, 30)");
        // R77 is there for a check-in to mark as arrived; R78 shows that the marking stops at the
        // booking named in the entry.
        exec(
            "INSERT INTO details (ReservNo, Name, agencyID, Todate) VALUES "
            "('R77', 'Omar', 0, '2025-03-12'), ('R78', 'Lina', 0, '2025-03-13')");
        exec("INSERT INTO dailyreserv (ReserveNo, ArriveStatus) VALUES ('R77', 0), ('R78', 0)");
        // The next folio becomes 300, the PF that the expected rows carry. It lies above the
        // folios inserted here and above the 260 another test adds by hand.
        exec("ALTER TABLE portfolio AUTO_INCREMENT=300");
    }

    // Saves for the signed-in session, or for a desk like it on connection `c`.
    CheckInResult save(const CheckInEntry& e, db::Connection* c = nullptr) {
        // Without a connection the main window's own session is passed, and the save may change
        // it, for example by moving its business date.
        if (!c) return Check_In_Guest(MF->session, e);
        // With a connection a copy is passed instead, so what the save changes in it is dropped on
        // return and MF->session keeps its values.
        Session other = MF->session;
        other.connection = c;
        return Check_In_Guest(other, e);
    }

  private slots:
    // Runs once, before the first init(); the TMF object then serves the whole run.
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() {
        // Qt Test calls this before each data row too, so rows of one table do not see each
        // other's guests, bans or flags.
        desk.open();
        dbName = desk.dbName;
        check = std::move(desk.check);
        // Ten o'clock is past the 06:00 limit, so a first night is posted with the ordinary day
        // text unless a test sets an earlier hour.
        at(QTime(10, 0));
    }

    // Runs after a failed test as well, so a time fixed by one test does not carry over to the
    // next.
    void cleanup() { Clock::setFixed({}); }

    // Every row the first guest of a vacant room writes, column by column;
    // the rest of the hotel stays as it was.
    void walkInWritesEveryRow() {
        neighbours();
        // The highest number in invno is the next to be used. The hotel starts with 1, so adding
        // 41 makes the save take 41 and then write 42 for the next one.
        exec("INSERT INTO invno (InvoiceNO) VALUES (41)");
        // Differs from the signed-in operator 2, so the test can tell which of the two is stored:
        // the guest row gets 2, the folio line gets 8.
        MF->NewMainOperatorID = 8;
        CheckInEntry e = WalkIn();
        e.agencyId = "2";
        e.agencyName = "وكالة السفر الدولية";
        e.tempAccount = "7";
        e.bookingNo = "R77";
        e.shownInvoiceNo = 41;
        // Taken after the neighbours are in place and before the save; taking it later would
        // compare the result with itself.
        const QByteArray others = otherRooms("101");

        const CheckInResult r = save(e);
        QVERIFY(r.saved);
        QCOMPARE(r.pf, 300);
        QCOMPARE(r.invoiceNo, 41);
        QCOMPARE(r.persons, 1);
        QVERIFY(!r.invoiceChanged);

        // In order: invoice 41, temporary account 7, party 2, then the session's shift 5 and
        // operator 2.
        compareRow(row("SELECT * FROM tenantd WHERE RoomNo='101'"),
                   WalkInGuestRow("41", "7", "2", "5", "2"));
        compareRow(row("SELECT * FROM personinfo"), {{"ID", "1"},
                                                     {"TenantN", "محمد علي الطاهر"},
                                                     {"NationID", "3"},
                                                     {"Gender", "ذكر"},
                                                     {"BD", "17/05/1980"},
                                                     {"Passport", "LY445566"},
                                                     {"Job", "مهندس"},
                                                     {"BP", "طرابلس"},
                                                     {"ComeFrom", "مصراتة"},
                                                     {"Address", "بنغازي"},
                                                     {"Email", "m.taher@example.ly"},
                                                     {"Goingto", "سرت"},
                                                     {"Phone", "0912223344"},
                                                     {"MotherName", "فاطمة"}});
        QCOMPARE(rows("SELECT * FROM jobs"), QStringList{"مهندس"});
        // The address, the birth place and the place the guest comes from are listed. The
        // destination سرت is not, though it is stored with the guest and in the person's data.
        QCOMPARE(rows("SELECT * FROM places ORDER BY Place"),
                 QStringList({"بنغازي", "طرابلس", "مصراتة"}));
        // The first night: its service line and its folio line.
        compareRow(row("SELECT * FROM invdetails WHERE ROOM='101'"), FirstNightDetail("41", "5"));
        compareRow(row("SELECT * FROM newdaily WHERE Room='101'"),
                   FirstNightLine("41", "5", "8", "2"));
        // The comparisons above look at one row each; the counts rule out a second one.
        QCOMPARE(rows("SELECT COUNT(*) FROM invdetails WHERE ROOM='101'"), QStringList{"1"});
        QCOMPARE(rows("SELECT COUNT(*) FROM newdaily WHERE Room='101'"), QStringList{"1"});
        // The check-in and the guest type, in this order.
        const QStringList operations = {"تسكين نزيل", "نزلاء"};
        // Reads the log by position, so the order of the two rows counts. The details are the
        // guest's name and the invoice number padded to six digits: 41 becomes 000041.
        for (int i = 0; i < operations.size(); ++i)
            compareRow(row(QString("SELECT * FROM traceop ORDER BY SN LIMIT 1 OFFSET %1").arg(i)),
                       {{"SN", QString::number(i + 1)},
                        {"Operator", "admin"},
                        {"XDate", "2025-03-10"},
                        {"XTime", "10:00:00"},
                        {"Operation", operations[i]},
                        {"Details", "محمد علي الطاهر 000041"},
                        {"PC", "DESK1"},
                        {"RoomNo", "101"},
                        {"PF", "300"}});
        QCOMPARE(one("SELECT COUNT(*) FROM traceop"), "2");
        compareRow(row("SELECT * FROM status WHERE Room='101'"),
                   {{"Room", "101"}, {"Status", "1"}, {"Description", "مشغولة"}});
        // 1 was there, 41 was added by the test and used, 42 is the number the save left for the
        // next stay.
        QCOMPARE(rows("SELECT InvoiceNO FROM invno ORDER BY InvoiceNO"),
                 QStringList({"1", "41", "42"}));
        // The folio row of the room without guests is gone, the other stay's kept.
        QCOMPARE(rows("SELECT PF, RoomNo FROM portfolio ORDER BY PF"),
                 QStringList({"250|102", "300|101"}));
        // The booking arrived; the other booking did not.
        compareRow(row("SELECT * FROM details WHERE ReservNo='R77'"), {{"ReservNo", "R77"},
                                                                       {"Name", "Omar"},
                                                                       {"agencyID", "0"},
                                                                       {"FromDate", QVariant()},
                                                                       {"Todate", "2025-03-12"},
                                                                       {"RoomType", "0"},
                                                                       {"AccNo", "0"},
                                                                       {"Notes", ""},
                                                                       {"ArrivStatus", "وصـــول"}});
        compareRow(row("SELECT * FROM dailyreserv WHERE ReserveNo='R77'"),
                   {{"ReserveNo", "R77"}, {"ArriveStatus", "1"}});
        QCOMPARE(otherRooms("101"), others);
    }

    // A check-in saved for a second desk on a connection of its own (another
    // operator, shift and workstation, another operator who confirmed last
    // there, its business date behind): the guest row, the first night and
    // the log rows are that desk's, the save moves that desk's date, and the
    // main window's session keeps its date and last confirmation.
    void aSecondDeskChecksInAsItself() {
        neighbours();
        const QByteArray others = otherRooms("101");
        MF->NewMainOperatorID = 8;
        // The main session stands at 08/03 and the second desk below at 07/03. With two different
        // old dates, the test can see which session the save moved to 10/03.
        MF->session.businessDate = QDateTime(QDate(2025, 3, 8), QTime(0, 0));
        const std::unique_ptr<db::Connection> conn = TestDb::connect(dbName);
        // A copy, so the fields not set below are the main desk's. Set MF's values before this
        // line if the copy should have them too.
        Session desk2 = MF->session;
        desk2.connection = conn.get();
        desk2.operatorId = 6;
        desk2.operatorName = "huda";
        desk2.shiftNo = 9;
        desk2.workstation = "DESK2";
        desk2.confirmedOperatorId = 11;
        desk2.businessDate = QDateTime(QDate(2025, 3, 7), QTime(0, 0));
        // Counts the calls of the session's change callback. At least one is required; how many is
        // left open.
        int desk2Told = 0;
        desk2.changed = [&desk2Told] { ++desk2Told; };

        const CheckInResult r = Check_In_Guest(desk2, WalkIn());
        QVERIFY(r.saved);
        QCOMPARE(r.pf, 300);
        // The number is taken from the result, so the expected rows follow whatever invoice the
        // save gave.
        const QString invoice = QString::number(r.invoiceNo);
        QCOMPARE(desk2.businessDate, QDateTime(kBusiness, QTime(0, 0)));
        QVERIFY(desk2Told > 0);
        QCOMPARE(MF->session.businessDate, QDateTime(QDate(2025, 3, 8), QTime(0, 0)));
        QCOMPARE(MF->NewMainOperatorID, 8);

        // Shift 9 and operator 6 are the second desk's. The account and the party are 0, since
        // this walk-in has no temporary account and pays cash.
        compareRow(row("SELECT * FROM tenantd WHERE RoomNo='101'"),
                   WalkInGuestRow(invoice, "0", "0", "9", "6"));
        compareRow(row("SELECT * FROM invdetails WHERE ROOM='101'"),
                   FirstNightDetail(invoice, "9"));
        // Operator 11 is the one who last confirmed at the second desk. An 8 here would mean that
        // the main window's confirmation had been used.
        compareRow(row("SELECT * FROM newdaily WHERE Room='101'"),
                   FirstNightLine(invoice, "9", "11", "0"));
        const QStringList operations = {"تسكين نزيل", "نزلاء"};
        for (int i = 0; i < operations.size(); ++i)
            compareRow(row(QString("SELECT * FROM traceop ORDER BY SN LIMIT 1 OFFSET %1").arg(i)),
                       {{"SN", QString::number(i + 1)},
                        {"Operator", "huda"},
                        {"XDate", "2025-03-10"},
                        {"XTime", "10:00:00"},
                        {"Operation", operations[i]},
                        {"Details", "محمد علي الطاهر " +
                                        QString("%1").arg(r.invoiceNo, 6, 10, QLatin1Char('0'))},
                        {"PC", "DESK2"},
                        {"RoomNo", "101"},
                        {"PF", "300"}});
        QCOMPARE(one("SELECT COUNT(*) FROM traceop"), "2");
        QCOMPARE(otherRooms("101"), others);
    }

    void knownPersonJobAndPlacesAreNotListedTwice() {
        QVERIFY(save(WalkIn()).saved);
        // Read after the first stay, when the lists already hold this person, his job and his
        // places.
        const QByteArray lists = TestDb::client(dbName,
                                                "SELECT * FROM personinfo; SELECT * FROM jobs; "
                                                "SELECT * FROM places ORDER BY Place;");
        // The same name with another passport, in another room. The person is recognised by name,
        // and the stored passport is neither replaced nor joined by a second row.
        CheckInEntry again = WalkIn("103");
        again.passport = "LY000001";  // the register keeps the first stay's data
        QVERIFY(save(again).saved);
        QCOMPARE(TestDb::client(dbName,
                                "SELECT * FROM personinfo; SELECT * FROM jobs; "
                                "SELECT * FROM places ORDER BY Place;"),
                 lists);
    }

    // A companion joins the stay: his own row, the persons on every row of
    // the room, the night re-priced; the stay's other lines and the other
    // rooms stay as they were.
    void companionJoinsTheStay() {
        neighbours();
        // neighbours() leaves invno alone, so this stay gets invoice 1, the number used as a
        // literal in the lines inserted below.
        const CheckInResult first = save(WalkIn());
        QVERIFY(first.saved);
        const QString pf = QString::number(first.pf);
        // The stay's night of the day before and a charge of today.
        exec("INSERT INTO newdaily (PF, Invoce_No, Room, ServCode, XDate, Debit) VALUES (" + pf +
             ", 1, '101', 1, '2025-03-09', 110), (" + pf + ", 1, '101', 5, '2025-03-10', 25)");
        const QByteArray others = otherRooms("101");
        // Leaves out just the rent line of 10/03, the one line the companion changes. All of
        // invdetails is included: the companion adds no service line, and the first night's line
        // there keeps its price.
        const QByteArray stayLinesSql =
            "SELECT * FROM newdaily WHERE Room='101' AND NOT (XDate='2025-03-10' AND "
            "ServCode=1); SELECT * FROM invdetails;";
        const QByteArray stayLines = TestDb::client(dbName, stayLinesSql);
        // The guest row and the night are read before the companion arrives; the expected rows are
        // these with the few changed columns replaced.
        QVariantMap mainGuest = row("SELECT * FROM tenantd WHERE RoomNo='101'");
        QVariantMap night =
            row("SELECT * FROM newdaily WHERE PF=" + pf + " AND XDate='2025-03-10' AND ServCode=1");
        // A companion shares the stay's invoice, so the list of numbers must not grow.
        const QByteArray invNo = TestDb::client(dbName, "SELECT * FROM invno ORDER BY InvoiceNO;");

        // Half an hour later, so the companion's ETime differs from the first guest's and a copied
        // time would show.
        at(QTime(10, 30));
        CheckInEntry e = WalkIn("101", "سالم الهادي");
        // House use pays no first night of its own, but at this hour it still counts as a second
        // person in the price of the night.
        e.guestType = 1;
        e.guestTypeText = "ادارة الفندق";
        e.shownInvoiceNo = 1;
        const CheckInResult second = save(e);
        QVERIFY(second.saved);
        QCOMPARE(second.pf, first.pf);
        QCOMPARE(second.invoiceNo, 1);
        QCOMPARE(second.persons, 2);

        // Single holds the number of persons in the room and is brought up to date on the rows of
        // guests already there. The copy made for the companion below takes the 2 along.
        mainGuest["Single"] = "2";
        compareRow(row("SELECT * FROM tenantd WHERE RoomNo='101' ORDER BY ID LIMIT 1"), mainGuest);
        // Both entries come from WalkIn(), so folio, invoice, party and personal data are expected
        // to be equal. Only the columns set below differ.
        QVariantMap companion = mainGuest;
        companion["ID"] = QString::number(mainGuest["ID"].toInt() + 1);
        companion["TenantN"] = "سالم الهادي";
        companion["ETime"] = "10:30:00";
        companion["GuestType"] = "1";
        companion["GStatus"] = "0";
        compareRow(row("SELECT * FROM tenantd WHERE RoomNo='101' ORDER BY ID LIMIT 1 OFFSET 1"),
                   companion);
        // One person pays 110 and two pay 130. The existing line is changed; its other columns
        // stay as they were.
        night["Debit"] = "130.000";
        compareRow(
            row("SELECT * FROM newdaily WHERE PF=" + pf + " AND XDate='2025-03-10' AND ServCode=1"),
            night);
        QCOMPARE(TestDb::client(dbName, stayLinesSql), stayLines);
        // The companion lives on the first guest's folio; no second one is opened for the room.
        QCOMPARE(one("SELECT COUNT(*) FROM portfolio WHERE RoomNo='101'"), "1");
        QCOMPARE(TestDb::client(dbName, "SELECT * FROM invno ORDER BY InvoiceNO;"), invNo);
        // A guest type chosen: two log rows for the companion too.
        QCOMPARE(
            rows("SELECT Operation, Details FROM traceop WHERE Details LIKE 'سالم%' ORDER BY SN"),
            QStringList({"تسكين نزيل|سالم الهادي 000001", "ادارة الفندق|سالم الهادي 000001"}));
        QCOMPARE(otherRooms("101"), others);
    }

    void companionWithoutGuestTypeLogsOnce() {
        QVERIFY(save(WalkIn()).saved);
        CheckInEntry e = WalkIn("101", "سالم الهادي");
        // The entry still carries the text of a guest type, so it is the -1 that suppresses the
        // second log row. The guest row stores 0 in its place.
        e.guestType = -1;
        QVERIFY(save(e).saved);
        QCOMPARE(rows("SELECT GuestType FROM tenantd ORDER BY ID"), QStringList({"0", "0"}));
        QCOMPARE(rows("SELECT Operation FROM traceop WHERE Details LIKE 'سالم%'"),
                 QStringList{"تسكين نزيل"});
    }

    // Each fault alone, and pairs of faults where both checks would refuse:
    // the first one in the order of the checks speaks.
    void refusalsWriteNothing_data() {
        // The faults are names that the test turns into rows or changed fields. `focus` is the
        // form field the refusal points at, empty where it names none.
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString audit =
            "لا يمكنك اجراء هذه العملية الآن، يرجي الانتظار حتى ينتهي المراجع الليلي";
        const QString shortName = "الرجاء ادخال اسم النزيل بصورة صحيحة";
        const QString lateArrival = "تاريخ الوصول غير مطابق لتاريخ اليوم";
        const QString departure = "تاريخ الوصول اقل من  تاريخ المغادرة";
        const QString passport = "رقم الجواز موجود في قائمة الممنوعين من السكن";
        const QString bannedName = "الاسم موجود في قائمة الممنوعين من السكن";
        const QString noParty = "يجب تحديد طريقة الدفع";
        const QString unlisted = "لا توجد جهة بهذا الاسم";
        const QString twoParties = "لا يمكن تسكين اكثر من شخص في نفس الغرفة على حساب اكثر من جهة";
        // The pairs below join each check with the next one in the order: audit, name, arrival,
        // departure, passport, banned name, party ID, party name, unknown party, second party. A
        // new check needs a row of its own and a pair with each of its two neighbours.
        auto add = [](const char* name, const QStringList& faults, const QString& message,
                      const QString& focus) { QTest::newRow(name) << faults << message << focus; };
        add("night audit", {"audit"}, audit, "");
        add("two letters", {"short name"}, shortName, "e1");
        add("arrival after business date", {"late arrival"}, lateArrival, "");
        add("departure before arrival", {"early departure"}, departure, "");
        add("prohibited passport", {"banned passport"}, passport, "e2");
        add("prohibited name", {"banned name"}, bannedName, "e1");
        add("no party ID", {"no party ID"}, noParty, "E66");
        add("no party name", {"no party name"}, noParty, "E6");
        add("unknown party", {"unlisted party"}, unlisted, "");
        add("second paying party", {"second party"}, twoParties, "");
        // both refuse: the earlier check speaks
        add("audit before name", {"audit", "short name"}, audit, "");
        add("name before arrival", {"short name", "late arrival"}, shortName, "e1");
        add("arrival before departure", {"late arrival", "early departure"}, lateArrival, "");
        add("departure before passport", {"early departure", "banned passport"}, departure, "");
        add("passport before name ban", {"banned passport", "banned name"}, passport, "e2");
        add("name ban before party ID", {"banned name", "no party ID"}, bannedName, "e1");
        // Both faults give the same message, so only the focus, E66 or E6, shows which check
        // spoke.
        add("party ID before party name", {"no party ID", "no party name"}, noParty, "E66");
        add("party name before unknown party", {"no party name", "unlisted party"}, noParty, "E6");
        add("unknown party before second party", {"unlisted party", "second party"}, unlisted, "");
        add("audit before everything",
            {"second party", "unlisted party", "banned name", "short name", "audit"}, audit, "");
    }

    void refusalsWriteNothing() {
        QFETCH(QStringList, faults);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        CheckInEntry e = WalkIn();
        // Faults are applied in the order listed, and that matters for the second party: it saves
        // a guest first, which would be refused if the audit flag were already set. The last data
        // row therefore names it first and the audit last.
        for (const QString& f : faults) {
            if (f == "audit") exec("UPDATE naflag SET NAF=1");
            if (f == "short name") e.guestName = "مح";
            if (f == "late arrival") e.arrival = kBusiness.addDays(1);
            // One day before the arrival on 10/03, so the stay would end on 09/03.
            if (f == "early departure") e.departure = kBusiness.addDays(-1);
            // The name 'x' matches nobody, so the passport alone causes the refusal. The name ban
            // below has an empty passport for the same reason.
            if (f == "banned passport")
                exec("INSERT INTO prohibted (Passport, Name) VALUES ('LY445566', 'x')");
            if (f == "banned name") {
                db::Query q(check.get());
                q.SQL.Add("INSERT INTO prohibted (Passport, Name) VALUES ('', :X1)");
                // The Arabic name is bound as a parameter instead of being joined into the SQL
                // text.
                q["X1"] = e.guestName;
                q.ExecSQL();
            }
            if (f == "no party ID") e.agencyId.clear();
            if (f == "no party name") e.agencyName.clear();
            if (f == "unlisted party") e.agencyNameListed = false;
            if (f == "second party") {
                // The room's guest is a company's; this one pays cash.
                CheckInEntry company = WalkIn("101", "ضيف الشركة");
                // The party's name is looked up by its ID, so the pair belongs together and this
                // first save passes.
                company.agencyId = "1";
                company.agencyName = Agency_Name(MF->MyConnection1, 1);
                // Gives the company's guest a passport of his own, apart from that of the guest
                // under test.
                company.passport = "X1";
                QVERIFY(save(company).saved);
                // Rooms without guests keep their folio rows when the save is refused.
                exec("INSERT INTO portfolio (RoomNo) VALUES ('109')");
            }
        }

        // Taken after the faults, so that the bans, the audit flag and the company's guest count
        // as the state to be kept.
        const QByteArray before = snapshot();
        const CheckInResult r = save(e);
        QVERIFY(!r.saved);
        QCOMPARE(r.message, message);
        QCOMPARE(r.focus, focus);
        // The form is told to clear the party's ID in one case: when no party has the name
        // entered.
        QCOMPARE(r.clearAgencyId, message == "لا توجد جهة بهذا الاسم");
        QCOMPARE(snapshot(), before);
    }

    // One paying party per room, decided under the save's lock on every
    // guest row of the room, not on its first one only: room 101 holds the
    // stay of folio 260 (Karima, then Nuri), room 102 the neighbour stay. A
    // refusal writes nothing and leaves the lock free; the other rooms stay
    // as they were either way.
    void everyGuestOfTheRoomIsOnTheNewGuestsAccount_data() {
        QTest::addColumn<int>("first");      // Karima's party
        QTest::addColumn<int>("later");      // Nuri's party
        QTest::addColumn<QString>("other");  // what another desk does meanwhile
        QTest::addColumn<int>("party");      // the new guest's
        QTest::addColumn<bool>("saved");
        QTest::newRow("every guest cash, a cash companion") << 0 << 0 << "" << 0 << true;
        QTest::newRow("a company's guests, a cash companion") << 1 << 1 << "" << 0 << false;
        QTest::newRow("a later guest a company's, a cash companion") << 0 << 1 << "" << 0 << false;
        // Joining the later guest's company does not help: the first guest is on cash, and the new
        // guest's party must match that of every guest in the room.
        QTest::newRow("a later guest a company's, a companion of that company")
            << 0 << 1 << "" << 1 << false;
        // Both guests start on cash, so the entry would be accepted if the room were judged by
        // what it held before the other desk's save.
        QTest::newRow("another desk moved the stay to a company meanwhile")
            << 0 << 0 << "to a company" << 0 << false;
    }
    void everyGuestOfTheRoomIsOnTheNewGuestsAccount() {
        QFETCH(int, first);
        QFETCH(int, later);
        QFETCH(QString, other);
        QFETCH(int, party);
        QFETCH(bool, saved);
        neighbours();
        // Written directly because a check-in would refuse guests of two parties in one room.
        // Karima has GStatus 1 and Nuri 0, both with Single 2, as two check-ins would leave them.
        exec(QString("INSERT INTO tenantd (ID, TenantN, RoomNo, PF, Invoce_No, AgencyID, EnterD, "
                     "ExitDate, BD, GStatus, Single, ShiftNo, OpID) VALUES (5, 'Karima', '101', "
                     "260, 32, %1, '2025-03-09', '2025-03-12', '01/01/1990', 1, 2, 4, 3), (6, "
                     "'Nuri', '101', 260, 32, %2, '2025-03-09', '2025-03-12', '02/02/1992', 0, 2, "
                     "4, 3)")
                 .arg(first)
                 .arg(later));
        exec("INSERT INTO portfolio (PF, RoomNo) VALUES (260, '101')");
        exec("UPDATE status SET Status=1 WHERE Room='101'");
        CheckInEntry e = WalkIn();
        e.agencyId = QString::number(party);
        // Party 0 has its cash name given here as text; the others are looked up, so the name goes
        // with the ID.
        e.agencyName = party ? Agency_Name(MF->MyConnection1, party) : QString("نقدي");
        e.shownInvoiceNo = 32;
        // The second desk changes Nuri's party from cash to company 1 through the guest data save,
        // on a connection of its own. It is finished before the snapshots below, so its changes
        // belong to the state a refusal must keep.
        if (other == "to a company") {
            auto conn = TestDb::connect(dbName);
            Session desk2 = MF->session;
            desk2.connection = conn.get();
            desk2.workstation = "DESK2";
            const LoadedGuest g = LoadGuest(*conn, 6);
            GuestData now = g.data;
            now.agencyId = "1";
            now.agencyName = Agency_Name(*conn, 1);
            QVERIFY(SaveGuest(desk2, 6, "101", g.data, now, [] { return 3; }).saved);
        }
        const QByteArray others = otherRooms("101");
        const QByteArray before = snapshot();
        const CheckInResult r = save(e);
        QCOMPARE(r.saved, saved);
        QCOMPARE(otherRooms("101"), others);
        // The new guest joins folio 260 and invoice 32 of the stay. The checks after this block
        // are for refusals, hence the return.
        if (saved) {
            QCOMPARE(rows("SELECT TenantN, PF, Invoce_No, AgencyID FROM tenantd WHERE "
                          "RoomNo='101' ORDER BY ID"),
                     QStringList({"Karima|260|32|0", "Nuri|260|32|0", "محمد علي الطاهر|260|32|0"}));
            return;
        }
        QCOMPARE(r.message,
                 QString("لا يمكن تسكين اكثر من شخص في نفس الغرفة على حساب اكثر من جهة"));
        QCOMPARE(snapshot(), before);
        // IS_USED_LOCK gives NULL when no connection holds the lock, which compares equal to the
        // empty string here. A lock left behind would give a connection number and make other
        // desks wait.
        QCOMPARE(one(QString("SELECT IS_USED_LOCK('%1')")
                         .arg(Numbering::LockName(MF->MyConnection1, Numbering::Series::Folio))),
                 QString());
    }

    // A name is stored byte for byte with the kafs it was written with, so a
    // ban or an archived person may hold both. A banned name is refused
    // whichever kaf each letter was entered or typed with, and nothing is
    // written; an archived person is not archived again.
    void namesWithBothKafs_data() {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        // The name has two kafs, so a two-letter pattern settles the spelling of each one. Two
        // kinds of record, four stored and four typed spellings make 32 rows, among them those
        // where the stored and the typed name differ in one kaf or in both.
        const QString name = QString::fromUtf8("كامران پاكزاد");
        for (const char* kept : {"ban", "archive"})
            for (const char* stored : {"hk", "kh", "hh", "kk"})
                for (const char* typed : {"hh", "kk", "hk", "kh"})
                    QTest::newRow(QByteArray(kept) + ", stored " + stored + ", typed " + typed)
                        << kept << KafSpelled(name, stored) << KafSpelled(name, typed);
    }
    void namesWithBothKafs() {
        QFETCH(QString, kept);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        // A hexadecimal literal puts the exact bytes into the table, so the spelling under test
        // does not depend on how the SQL text is converted on its way.
        const QString bytes = "X'" + QString::fromLatin1(db::toAnsi(stored).toHex()) + "'";
        if (kept == "ban") {
            exec("INSERT INTO prohibted (Passport, Name) VALUES ('', " + bytes + ")");
            // The ban itself is in place before the snapshot.
            const QByteArray before = snapshot();
            const CheckInResult r = save(WalkIn("101", typed));
            QVERIFY(!r.saved);
            QCOMPARE(r.message, QString("الاسم موجود في قائمة الممنوعين من السكن"));
            QCOMPARE(r.focus, QString("e1"));
            QCOMPARE(snapshot(), before);
        } else {
            // Nation 5 and passport IR1 differ from the walk-in's 3 and LY445566, so overwriting
            // the archived person would show as well as adding him again.
            exec("INSERT INTO personinfo (TenantN, NationID, Passport) VALUES (" + bytes +
                 ", 5, 'IR1')");
            const QByteArray archive = TestDb::client(dbName, "SELECT * FROM personinfo");
            QVERIFY(save(WalkIn("101", typed)).saved);
            QCOMPARE(TestDb::client(dbName, "SELECT * FROM personinfo"), archive);
            // Matching ignores which kaf is used, but the guest row keeps the name as it was
            // typed.
            QCOMPARE(rows("SELECT TenantN FROM tenantd"), QStringList{typed});
        }
    }

    void nightAuditorMaySaveDuringTheAudit() {
        exec("UPDATE naflag SET NAF=1");
        // The same flag refuses the save in refusalsWriteNothing(); operator level 9 is what lets
        // it through here.
        MF->OperatorLevel = 9;
        QVERIFY(save(WalkIn()).saved);
    }

    void banWithoutPassportRefusesNoOneElse() {
        // A ban by name alone leaves the passport empty. An empty passport in the entry must not
        // match it, or guests without a passport would be refused because of someone else's ban.
        exec("INSERT INTO prohibted (Passport, Name) VALUES ('', 'x')");
        CheckInEntry e = WalkIn();
        e.passport.clear();
        QVERIFY(save(e).saved);
    }

    void archivedFolioNumberIsNeverReused() {
        // The archive holds 520 while the counter stands at 500. The numbers 500 and 501 are
        // refused though neither is in trans: a new folio must lie above the highest archived one.
        exec("INSERT INTO trans (PF, RoomNo) VALUES (520, '105')");
        exec("ALTER TABLE portfolio AUTO_INCREMENT=500");
        const QByteArray before = snapshot();
        CheckInResult r = save(WalkIn());
        QCOMPARE(r.message, "The PortFolio  #500  is already taken before in Trans !");
        QCOMPARE(snapshot(), before);
        // The refused save took its rows back but not the counter, so the second attempt gets 501.
        r = save(WalkIn());
        QCOMPARE(r.message, "The PortFolio  #501  is already taken before in Trans !");
        // 521 is the first number above the archived 520, and with it the save goes through.
        exec("ALTER TABLE portfolio AUTO_INCREMENT=521");
        QVERIFY(save(WalkIn()).saved);
        QCOMPARE(one("SELECT PF FROM tenantd"), "521");
    }

    void databaseErrorLeavesNothingWritten() {
        // Saving the guest's places now fails in the database, so the save breaks off with an
        // exception instead of returning a refusal.
        exec("DROP TABLE places");
        // snapshot() also reads the dropped table, so the rows are counted here table by table.
        const QStringList tables = {"portfolio", "tenantd", "newdaily", "invdetails", "invno"};
        QStringList before;
        for (const QString& t : tables) before << one("SELECT COUNT(*) FROM " + t);
        QVERIFY_THROWS_EXCEPTION(db::Error, save(WalkIn()));
        QStringList after;
        for (const QString& t : tables) after << one("SELECT COUNT(*) FROM " + t);
        QCOMPARE(after, before);
        // The room must still be vacant, or it would look occupied with no guest in it.
        QCOMPARE(one("SELECT Status FROM status WHERE Room='101'"), "0");
    }

    // The first night's rent and the re-pricing of the night by the hour of
    // the save; a companion (a paying guest, or house use) joins the room at
    // the same hour. House use re-prices only after 06:00.
    void firstNightByTheHour_data() {
        // The limit is 06:00:00 itself: up to and including it the service line has the late-entry
        // text, from 06:00:01 the day's rent text. The price does not depend on the hour: 110 for
        // one person and 130 for two, apart from the house-use companion.
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("companion");          // -1 none, else his guest type
        QTest::addColumn<QStringList>("rentLines");  // Debit|DocNo of the code-1 lines
        QTest::addColumn<QString>("service");        // line text of the first rent line
        const QString late = "دخول متأخر لغرفة  101 ليوم 10/03/2025";
        const QString day = "ايجار غرفة رقم 101 ليوم 10/03/2025";
        QTest::newRow("05:00") << QTime(5, 0) << -1 << QStringList{"110.000|0"} << late;
        QTest::newRow("06:00:00") << QTime(6, 0) << -1 << QStringList{"110.000|0"} << late;
        QTest::newRow("10:00 one person") << QTime(10, 0) << -1 << QStringList{"110.000|0"} << day;
        QTest::newRow("10:00 two persons") << QTime(10, 0) << 0 << QStringList{"130.000|0"} << day;
        QTest::newRow("15:00") << QTime(15, 0) << -1 << QStringList{"110.000|0"} << day;
        QTest::newRow("15:00 two persons") << QTime(15, 0) << 0 << QStringList{"130.000|0"} << day;
        // A paying companion raises the night to 130 before 06:00 as well; the house-use rows
        // below stay at 110 up to the limit.
        QTest::newRow("03:00 two persons") << QTime(3, 0) << 0 << QStringList{"130.000|0"} << late;
        QTest::newRow("05:00 house use joins")
            << QTime(5, 0) << 1 << QStringList{"110.000|0"} << late;
        QTest::newRow("06:00:00 house use joins")
            << QTime(6, 0) << 1 << QStringList{"110.000|0"} << late;
        // One second past the limit, the house-use companion counts as a second person and the
        // night goes from 110 to 130.
        QTest::newRow("06:00:01 house use joins")
            << QTime(6, 0, 1) << 1 << QStringList{"130.000|0"} << day;
        QTest::newRow("10:00 house use joins")
            << QTime(10, 0) << 1 << QStringList{"130.000|0"} << day;
    }

    void firstNightByTheHour() {
        QFETCH(QTime, time);
        QFETCH(int, companion);
        QFETCH(QStringList, rentLines);
        QFETCH(QString, service);
        // Both saves happen at this time, so the hour decides the first night and its re-pricing
        // alike.
        at(time);
        QVERIFY(save(WalkIn()).saved);
        if (companion >= 0) {
            CheckInEntry e = WalkIn("101", "سالم الهادي");
            e.guestType = companion;
            e.guestTypeText = companion ? "ادارة الفندق" : "نزلاء";
            QVERIFY(save(e).saved);
        }
        // A single rent line is expected even with a companion: re-pricing changes the line and
        // posts no second one. The service line below likewise keeps the text of the first save.
        QCOMPARE(rows("SELECT Debit, DocNo FROM newdaily WHERE ServCode=1"), rentLines);
        QCOMPARE(rows("SELECT SERVICE FROM invdetails"), QStringList{service});
    }

    void companionWhileTheBusinessDateLagsIsNotCharged() {
        // The clock is at 11/03 while the entries still arrive on 10/03.
        at(QTime(10, 0), kBusiness.addDays(1));
        QVERIFY(save(WalkIn()).saved);  // one person: the night is posted
        at(QTime(10, 30), kBusiness.addDays(1));
        QVERIFY(save(WalkIn("101", "سالم الهادي")).saved);
        // The second person would bring the night to 130, as in companionJoinsTheStay(), but with
        // the dates apart it stays at the 110 of one person.
        QCOMPARE(rows("SELECT Debit FROM newdaily WHERE ServCode=1"), QStringList{"110.000"});
    }

    void noRentAtCheckIn_data() {
        // Either setting alone keeps the rent away: a house-use guest with the daily rate at 0, or
        // a paying guest with it at 1.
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
        // Leaving out the rent leaves out nothing else: the guest is registered, the room is
        // occupied and the invoice number is used, so the highest in invno goes from 1 to 2.
        QCOMPARE(one("SELECT COUNT(*) FROM tenantd"), "1");
        QCOMPARE(one("SELECT Status FROM status WHERE Room='101'"), "1");
        QCOMPARE(one("SELECT COUNT(*) FROM newdaily"), "0");
        QCOMPARE(one("SELECT COUNT(*) FROM invdetails"), "0");
        QCOMPARE(one("SELECT MAX(InvoiceNO) FROM invno"), "2");
    }

    void specialPriceRepricesTheNight() {
        // A price of its own for room 101. With two persons the night costs these 90 and not 130,
        // and DocNo is 1 where nights at the ordinary price have 0.
        exec("INSERT INTO cashsp (roomno, price) VALUES ('101', '90.000')");
        QVERIFY(save(WalkIn()).saved);
        QVERIFY(save(WalkIn("101", "سالم الهادي")).saved);
        QCOMPARE(rows("SELECT Debit, DocNo FROM newdaily WHERE ServCode=1"),
                 QStringList{"90.000|1"});
    }

    void twoWorkstationsTakeTwoInvoiceNumbers() {
        // Both forms showed invoice 1 for their vacant rooms.
        auto second = TestDb::connect(dbName);
        const CheckInResult a = save(WalkIn("101"));
        CheckInEntry other = WalkIn("102", "سالم الهادي");
        // Saved through the second connection, as from another desk. Its entry shows invoice 1
        // too, which the first save has used by now.
        const CheckInResult b = save(other, second.get());
        QVERIFY(a.saved && b.saved);
        QCOMPARE(a.invoiceNo, 1);
        QVERIFY(!a.invoiceChanged);
        // The first save left 2 as the next number, so the second takes 2 and reports the change
        // from the 1 it showed. The highest number is then 3.
        QCOMPARE(b.invoiceNo, 2);
        QVERIFY(b.invoiceChanged);
        QCOMPARE(rows("SELECT RoomNo, Invoce_No FROM tenantd ORDER BY ID"),
                 QStringList({"101|1", "102|2"}));
        QCOMPARE(one("SELECT MAX(InvoiceNO) FROM invno"), "3");
        QVERIFY(a.pf != b.pf);
    }

    void checkInWaitsForAnotherWorkstationsSave() {
        // Another workstation is in the middle of its save: this one waits
        // for it and then takes the number after the one it used.
        auto other = TestDb::connect(dbName);
        // Takes the named lock that a save needs before it picks its numbers. The name comes from
        // Numbering, so the test and the save mean the same lock.
        other->ExecSQL(QString("DO GET_LOCK('%1', 5)")
                           .arg(Numbering::LockName(MF->MyConnection1, Numbering::Series::Folio)));
        // It goes on once this one waits for it.
        bool waited = false;
        // The connection's ID is read here, before the thread starts, because this connection will
        // then be blocked inside the save. The thread watches for it through `other`, which also
        // holds the lock.
        std::thread otherSave([&, id = TestDb::sessionId(MF->MyConnection1)] {
            waited = TestDb::waitUntilWaitingForLock(*other, id);
            // Written before the lock is released, so the waiting save finds 2 as the highest
            // number once it may go on. In the opposite order it could still read 1.
            other->ExecSQL("INSERT INTO invno (InvoiceNO) VALUES (2)");
            other->ExecSQL(
                QString("DO RELEASE_LOCK('%1')")
                    .arg(Numbering::LockName(MF->MyConnection1, Numbering::Series::Folio)));
        });
        const CheckInResult r = save(WalkIn());
        // Joined before any check: `waited` is set by the thread, and a failing check returns from
        // the test, which would destroy a thread still joinable and end the program.
        otherSave.join();
        QVERIFY(waited);
        QCOMPARE(r.invoiceNo, 2);
        // The form showed 1 and the save got 2, so the user has to be told.
        QVERIFY(r.invoiceChanged);
    }

    void businessDateAfterTheSave_data() {
        // Whether the business date follows the clock depends on the hotel's name: the first
        // hotel's moves on to 12/03, the second's stays at 10/03.
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QDate>("after");
        QTest::newRow("quarnefel, any case") << "quarnefel" << QDate(2025, 3, 12);
        QTest::newRow("Gelvistro") << "Gelvistro" << kBusiness;
    }

    void businessDateAfterTheSave() {
        QFETCH(QString, hotel);
        QFETCH(QDate, after);
        MF->ThisHotel = hotel;
        // Two days ahead of the business date, so a date that moved is told apart from one that
        // stayed.
        at(QTime(10, 0), QDate(2025, 3, 12));
        CheckInEntry e = WalkIn();
        QVERIFY(save(e).saved);
        QCOMPARE(MF->ToDaySystemDate.date(), after);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below, after the class.
PMS_TEST_MAIN(CheckInSaveTest)
#include "checkin_save_test.moc"
