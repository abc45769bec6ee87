/*
 * Runs one long day of operations against the upgraded database and compares the rows they leave,
 * column by column, with rows written out in the test. A row read before a step serves as the
 * model for the row expected after it: copiedRow takes the model and the columns that differ.
 * Folio numbers, document numbers and running balances are literals, so a step added, dropped or
 * moved shifts the values later steps expect. Steps also feed one another: Lina's moved row is the
 * model for her departure, and 102's departure row is the model for its undoing.
 */
#include <QRegularExpression>
#include <QTest>

#include "RowCheck.h"
#include "SchemaLoad.h"
#include "TestApp.h"
#include "Workstation.h"
#include "cashier/GuestLeaving.h"
#include "reports/RevenueStatement.h"

// A hotel's database as the earlier program left it on a lax server (the
// carried-over hotel: tables in mixed case, zero and partial dates in every
// date column of its stays, date columns that took no NULL, a view and a
// trigger), brought up to date as the README tells a hotel, by its own
// database user, then a day of desk work on it through the program's own
// saves, on the server setting the suite runs. Business day 13/12/2026, the
// open shift 2, the clock at 11:00. In house: 101 (folio 5001, invoice 903,
// cash) محمد علي, whose arrival and departure were zero; 102 (5002, 904, cash)
// Sara and Lina Haddad, their dates zero or partial; 103 (5003, 905, the
// company) أحمد سالم. In history: 105 (invoice 901) and 106 (902), left on days
// stored zero.
namespace {

// The expected rows spell this day out as 2026-12-13, so a change here has to be carried into
// them. The walk-in's ExitDate, 2026-12-15, lies two days after it.
const QDate kDay{2026, 12, 13};
// Compared as one snapshot before and after the refused undo. A write to a table missing from this
// list would go unnoticed there.
const QStringList kTables = {"tenantd",    "trans",           "newdaily", "transnewdaily",
                             "invdetails", "transinvdetails", "receipt",  "paidout",
                             "movement",   "portfolio",       "status",   "dailystatementnew"};

// Every box the desk showed speaks Arabic: no server text reached the
// operator.
QStringList NotArabic(const QStringList& texts) {
    // One character from U+0600 to U+06FF is enough, so a message that mixes Arabic with a number
    // or a Latin name passes, while an empty text counts as not Arabic. The pattern is static, so
    // it is built once.
    static const QRegularExpression arabic(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
    QStringList wrong;
    for (const QString& t : texts)
        if (!t.contains(arabic)) wrong << t;
    return wrong;
}

}  // namespace

class CarriedOverDayTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    QString hotel;
    // Opened by the test from the database name, to read the tables back apart from MF->session,
    // through which the departure of a guest and the night audit run.
    std::unique_ptr<db::Connection> check;

    QVariantMap row(const QString& sql) { return readRow(*check, sql); }
    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }
    // Takes the row with the highest key for the one just written, so it has to be called right
    // after the save, before another step adds to the same table. For tenantd the caller passes ID
    // as the key.
    QVariantMap lastRow(const QString& table, const QString& key = "Sn") {
        return row(QString("SELECT * FROM %1 ORDER BY %2 DESC LIMIT 1").arg(table, key));
    }
    // A folio line the desk wrote today on shift 2 as operator 2, with the
    // running balance the hotel's trigger keeps in Total.
    static QVariantMap line(const QVariantMap& written, const QString& pf, const QString& invoice,
                            const QString& room, const QString& code, const QString& debit,
                            const QString& credit, const QString& doc, const QString& total) {
        // Sn comes from the written row itself, so it matches whatever number the server gave; the
        // other columns are checked against fixed values or the caller's. Total is the folio's
        // balance after this line: debits raise it and credits lower it.
        return {{"Sn", written.value("Sn")},
                {"PF", pf},
                {"Invoce_No", invoice},
                {"Room", room},
                {"ServCode", code},
                {"ShiftNo", "2"},
                {"XDate", "2026-12-13"},
                {"XTime", "11:00:00"},
                {"DocNo", doc},
                {"CheckedOut", "0"},
                {"OpID", "2"},
                {"Debit", debit},
                {"Credit", credit},
                {"AgencyID", "0"},
                {"Total", total}};
    }
    // Judges the boxes gathered since the last call, then clears them so that the next step
    // answers for its own. A step that showed no box passes too.
    void spokeArabic(Workstation::Desk& d) {
        QVERIFY2(NotArabic(d.boxes.texts()).isEmpty(),
                 qPrintable(NotArabic(d.boxes.texts()).join(" / ")));
        d.boxes.clear();
    }

  private slots:
    // The order matters: the upgrade returns the name of the database it made, and the connection
    // is opened on that name.
    void initTestCase() {
        mf = std::make_unique<TMF>();
        hotel = SchemaLoad::upgradedCarriedOverHotel();
        check = TestDb::connect(hotel);
    }

    void aDayOfDeskWorkPosts() {
        Workstation::Desk d(hotel, 1);
        d.workOn(kDay);
        // The expected lines and documents carry ShiftNo 2, the shift the carried-over hotel has
        // open, so the session has to stand on it before the first save.
        MF->session.shiftNo = 2;
        const QString op = QString::number(MF->session.operatorId);
        // Both guests are read before the first step touches them. Read after the move or the room
        // change, they would be compared with themselves and prove nothing.
        const QVariantMap lina = row("SELECT * FROM tenantd WHERE ID=3");
        const QVariantMap ahmed = row("SELECT * FROM tenantd WHERE ID=4");
        // The departed stays as the upgrade left them, kept to show at the end that the day's
        // departures and the undo did not alter them.
        const QStringList history = rows("SELECT * FROM trans ORDER BY Sn");

        // A walk-in into 201.
        QVERIFY(d.checkIn("201", false, 1));
        spokeArabic(d);
        const QVariantMap guest = lastRow("tenantd", "ID");
        // The walk-in takes folio 5004 and invoice 906, the next after 5003 and 905, the highest
        // in house. ID is copied from the row itself because the test does not foresee it.
        compareRow(guest, {{"ID", guest.value("ID")},
                           {"TenantN", "ضيف المحطة 1 رقم 1"},
                           {"RoomNo", "201"},
                           {"PF", "5004"},
                           {"Invoce_No", "906"},
                           {"AccNo", "0"},
                           {"AgencyID", "0"},
                           {"NationID", "3"},
                           {"EnterD", "2026-12-13"},
                           {"ETime", "11:00:00"},
                           {"ExitDate", "2026-12-15"},
                           {"BD", "17/05/1980"},
                           {"BP", ""},
                           {"Passport", "P1-1"},
                           {"NationalID", ""},
                           {"Gender", "ذكر"},
                           {"Job", ""},
                           {"Address", ""},
                           {"ComeFrom", ""},
                           {"Goingto", ""},
                           {"Email", ""},
                           {"GroupName", ""},
                           {"Company", ""},
                           {"GuestNotes", ""},
                           {"GuestType", "0"},
                           {"GStatus", "1"},
                           {"Single", "1"},
                           {"ShiftNo", "2"},
                           {"OpID", "2"},
                           {"Phone", ""},
                           {"MotherName", ""},
                           {"paxCount", "0"},
                           {"Blk", "0"}});
        // its first night, at the room's rate
        const QVariantMap night = lastRow("newdaily");
        // The check-in has already posted this line: 110.000 on a new folio, so the balance equals
        // the debit.
        compareRow(night,
                   line(night, "5004", "906", "201", "1", "110.000", "0.000", "0", "110.000"));

        // A service posted on 101, a receipt and a refund on 102.
        QVERIFY(d.post("101", 5001, Money::parse("25.000")));
        spokeArabic(d);
        const QVariantMap posted = lastRow("newdaily");
        // The balance of 85.000 after a debit of 25.000 means that folio 5001 stood at 60.000
        // before this posting.
        compareRow(posted,
                   line(posted, "5001", "903", "101", "2", "25.000", "0.000", "1", "85.000"));
        QVERIFY(d.receipt("102", 5002, 904, Money::parse("40.000")));
        spokeArabic(d);
        const QVariantMap receipt = lastRow("receipt");
        compareRow(receipt, {{"Sn", receipt.value("Sn")},
                             {"ReceiptNo", "9"},
                             {"XMoney", "40.000"},
                             {"XDate", "2026-12-13"},
                             {"XTime", "11:00:00"},
                             {"ROOMNO", "102"},
                             {"Name", "سالم احمد"},
                             {"MoneyType", "0"},
                             {"Description", "مدفـــوع تحت الحسـاب"},
                             {"Bank", ""},
                             {"CheckNo", ""},
                             {"Invoce_No", "904"},
                             {"ShiftNo", "2"},
                             {"OpID", "2"},
                             {"PF", "5002"}});
        const QVariantMap paid = lastRow("newdaily");
        // DocNo 9 is the number of the receipt checked above, which ties the line to its document.
        // The credit of 40.000 brings the balance from -7.500 to -47.500.
        compareRow(paid, line(paid, "5002", "904", "102", "52", "0.000", "40.000", "9", "-47.500"));
        QVERIFY(d.refund("102", 904, Money::parse("10.000")));
        spokeArabic(d);
        const QVariantMap refund = lastRow("paidout");
        compareRow(refund, {{"Sn", refund.value("Sn")},
                            {"ReturnNo", "4"},
                            {"XMoney", "10.000"},
                            {"XDate", "2026-12-13"},
                            {"XTime", "11:00:00"},
                            {"ROOMNO", "102"},
                            {"Name", "سالم احمد"},
                            {"Description", "ترجيع"},
                            {"ShiftNo", "2"},
                            {"Invoce_No", "904"},
                            {"PF", "5002"},
                            {"OpID", "2"},
                            {"MoneyType", "0"},
                            {"BankName", ""},
                            {"ChequeNo", ""}});
        const QVariantMap repaid = lastRow("newdaily");
        // The refund's own number, 4, stands in DocNo, and its debit gives back part of the
        // receipt: -47.500 + 10.000 = -37.500.
        compareRow(repaid,
                   line(repaid, "5002", "904", "102", "56", "10.000", "0.000", "4", "-37.500"));

        // Lina moves to 101; the company's stay changes room to 105.
        QVERIFY(d.moveGuest(3, "102", "101"));
        spokeArabic(d);
        // Found by name because the expected row allows the move to give her another ID. She takes
        // over the folio and invoice of room 101, 5001 and 903, and the rest of her row has to
        // come across unchanged.
        const QVariantMap moved = row("SELECT * FROM tenantd WHERE TenantN='Lina Haddad'");
        compareRow(moved, copiedRow(lina, moved,
                                    {{"ID", moved.value("ID")},
                                     {"RoomNo", "101"},
                                     {"PF", "5001"},
                                     {"Invoce_No", "903"},
                                     {"Single", "2"},
                                     {"GStatus", "0"},
                                     {"GroupName", ""},
                                     {"paxCount", "0"}}));
        QVERIFY(d.changeRoom("103", 5003, "105"));
        spokeArabic(d);
        // The stay keeps its row, folio and invoice; RoomNo alone may differ from the row read at
        // the start.
        compareRow(row("SELECT * FROM tenantd WHERE ID=4"),
                   copiedRow(ahmed, ahmed, {{"RoomNo", "105"}}));
        // DISTINCT yields the single value 105 only if no line of the folio still names 103.
        QCOMPARE(rows("SELECT DISTINCT Room FROM newdaily WHERE PF=5003"), QStringList{"105"});
        // The room left behind goes to status 2 and the new one to 1. Sorting by room keeps the
        // two results in a fixed order.
        QCOMPARE(rows("SELECT Room, Status FROM status WHERE Room IN ('103', '105') ORDER BY Room"),
                 (QStringList{"103|2", "105|1"}));

        // Lina leaves 101.
        QCOMPARE(int(Guest_Leaves(MF->session, moved.value("ID").toInt(), "101")),
                 int(LeavingResult::Done));
        spokeArabic(d);
        const QVariantMap left = lastRow("trans");
        // The invoice number is given by hand because the column is Invoce_No in tenantd and
        // Invoice_No in trans, so it cannot be copied by name. ID is expected as 0 in the history.
        compareRow(left, copiedRow(moved, left,
                                   {{"Sn", left.value("Sn")},
                                    {"ID", "0"},
                                    {"GroupName", ""},
                                    {"Invoice_No", "903"},
                                    {"ExitDate", "2026-12-13"},
                                    {"ExitTime", "11:00:00"},
                                    {"ShiftNo", "2"},
                                    {"OpID", op},
                                    {"InvFlag", "0"}}));

        // 101's invoice closed, 102 checked out (each settled first), and
        // 102's check-out undone.
        const QVariantMap mohamed = row("SELECT * FROM tenantd WHERE ID=1");
        // The last argument separates the two check-outs below: with true the departed row carries
        // InvFlag 1, with false it carries 0.
        QVERIFY(d.checkOut("101", 5001, true));
        spokeArabic(d);
        const QVariantMap invoiced = lastRow("trans");
        compareRow(invoiced, copiedRow(mohamed, invoiced,
                                       {{"Sn", invoiced.value("Sn")},
                                        {"Invoice_No", "903"},
                                        {"ExitDate", "2026-12-13"},
                                        {"ExitTime", "11:00:00"},
                                        {"OpID", op},
                                        {"paxCount", "0"},
                                        {"InvFlag", "1"}}));
        // Read before the check-out, since afterwards folio 5002 has no row left in tenantd to
        // serve as a model.
        const QVariantMap sara = row("SELECT * FROM tenantd WHERE ID=2");
        QVERIFY(d.checkOut("102", 5002, false));
        spokeArabic(d);
        const QVariantMap departed = lastRow("trans");
        compareRow(departed, copiedRow(sara, departed,
                                       {{"Sn", departed.value("Sn")},
                                        {"Invoice_No", "904"},
                                        {"ExitDate", "2026-12-13"},
                                        {"ExitTime", "11:00:00"},
                                        {"OpID", op},
                                        {"paxCount", "0"},
                                        {"InvFlag", "0"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM tenantd WHERE PF=5002"), QStringList{"0"});
        QVERIFY(d.undo(904));
        spokeArabic(d);
        const QVariantMap back = row("SELECT * FROM tenantd WHERE PF=5002");
        // The model is the departure row, not the guest's row from before, so this shows that the
        // history alone is enough to rebuild the stay. The ID may be new, and the invoice number
        // goes back under its tenantd spelling.
        compareRow(
            back,
            copiedRow(
                departed, back,
                {{"ID", back.value("ID")}, {"Invoce_No", "904"}, {"paxCount", "0"}, {"Blk", "0"}}));

        // A stay that left on a day stored zero is not brought back: refused
        // in Arabic, nothing changed.
        const QByteArray before = TestDb::snapshot(hotel, kTables);
        UndoStay s;
        // Invoice 901 is the stay of room 105 in the history. Undo_Checks hands back the refusal
        // as text, and the snapshot taken just before shows that asking changed nothing in the
        // listed tables.
        const QString refusal = Undo_Checks(MF->session, 901, s);
        QVERIFY(NotArabic({refusal}).isEmpty());
        QVERIFY(!refusal.isEmpty());
        QCOMPARE(TestDb::snapshot(hotel, kTables), before);
        // Sn <= 2 keeps to the rows that were there at the start; today's departures stand above
        // them.
        QCOMPARE(rows("SELECT * FROM trans WHERE Sn <= 2 ORDER BY Sn"), history);

        // The night audit: the day prepares and posts.
        using namespace RevenueStatement;
        // Prepare works out the day's row and WritePost stores that same row, so the outcome has
        // to be checked before p.row is used. It comes last so that the day's postings are already
        // in the books.
        const Prepared p = Prepare(MF->session.db(), Variant::Vintaro, kDay);
        QCOMPARE(int(p.outcome), int(Prepared::Outcome::Prepared));
        QCOMPARE(int(WritePost(MF->session.db(), Variant::Vintaro, p.row)),
                 int(PostOutcome::Posted));
        QVERIFY(IsPosted(MF->session.db(), kDay));
        spokeArabic(d);
    }
};

PMS_TEST_MAIN(CarriedOverDayTest)
#include "carried_over_day_test.moc"
