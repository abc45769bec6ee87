// The day's close with two desks at once, each on a connection of its own and
// through the program's own functions, overlapping for real: two desks
// preparing the revenue statement of one day, two desks preparing and
// posting it, a prepare while another desk's folio posting is in flight, and
// the night audit started while a save is in flight at another desk (or a
// save while the audit starts). Whatever the overlap, the books come out as
// one desk alone leaves them.
//
// The demo desk on business day 10/03/2025 (09/03/2025 posted): room 201's
// stay (cash) and room 202's (a company) with their lines, a cancelled line
// and a service detail each, a cheque receipt on 202, and the company
// accounts' receipt and refund (codes 77 and 78 on 99999), beside the demo
// hotel's other stays.
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <array>
#include <atomic>
#include <barrier>
#include <functional>
#include <mutex>
#include <thread>

#include "../cashier/FolioDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/DeskState.h"
#include "cashier/Folio.h"
#include "cashier/FolioCommands.h"
#include "core/Functions.h"
#include "core/TMF.h"
#include "platform/Clock.h"
#include "reports/RevenueStatement.h"

using namespace RevenueStatement;
Q_DECLARE_METATYPE(RevenueStatement::Variant)

namespace {

const QDate kDay = DemoDesk::kBusinessDay;
const QString kAuditText =
    "لا يمكنك اجراء هذه العملية الآن، يرجي الانتظار حتى ينتهي المراجع الليلي";
// The books the statement reads and the saves write.
const QStringList kBooks = {"tenantd", "newdaily", "invdetails",    "receipt",
                            "paidout", "vouchers", "forbiddensrvs", "portfolio"};

// A prepared row as text: its day and every column it holds.
QString RowText(const Row& r) {
    QStringList cols{r.day.toString(Qt::ISODate)};
    for (auto it = r.values.cbegin(); it != r.values.cend(); ++it)
        cols << it.key() + "=" + it.value().toString();
    return cols.join('|');
}
QString PreparedText(const Prepared& p) {
    return QString("%1 general %2 current %3 transfers %4 %5")
        .arg(int(p.outcome))
        .arg(p.general.toString(), p.current.toString())
        .arg(p.transfersDiffer)
        .arg(RowText(p.row));
}

// Runs `work` on a thread of its own; an exception's text is kept.
struct Desk {
    std::thread thread;
    std::atomic<bool> done{false};
    QString error;
    void start(std::function<void()> work) {
        thread = std::thread([this, work] {
            try {
                work();
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
            done = true;
        });
    }
    void join() {
        if (thread.joinable()) thread.join();
    }
    ~Desk() { join(); }
};

}  // namespace

class NightAuditDesksTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    std::unique_ptr<db::Connection> check, other;
    Session otherSession_;
    std::mutex boxesMutex;
    QStringList boxes;  // the boxes told (questions answered Yes)
    int pf201 = 0, pf202 = 0;

    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }
    void exec(const QString& sql) { check->ExecSQL(sql); }
    QByteArray snapshot(const QStringList& tables) { return TestDb::snapshot(desk.dbName, tables); }
    QStringList told() {
        std::lock_guard<std::mutex> hold(boxesMutex);
        return boxes;
    }

    // The other desk: the main window's session on the other connection.
    Session& otherSession() {
        otherSession_ = MF->session;
        otherSession_.connection = other.get();
        return otherSession_;
    }

    // Sessions of this hotel waiting: a statement running for a while (for
    // the front office lock, or for a row another transaction holds).
    int waiting() {
        return rows("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB='" + desk.dbName +
                    "' AND COMMAND='Query' AND TIME_MS > 300 AND ID<>CONNECTION_ID()")
            .value(0)
            .toInt();
    }
    // Waits until `n` sessions wait, or `finished` (a desk that went through
    // without waiting); false after 20 s.
    bool waitUntilWaiting(int n, const std::atomic<bool>* finished = nullptr) {
        for (int i = 0; i < 400; ++i) {
            if (waiting() >= n || (finished && *finished)) return true;
            QTest::qWait(50);
        }
        return false;
    }

    // The statement's tables, whole, in a fixed order.
    QStringList statementRows() {
        return rows("SELECT * FROM tempdailystnew ORDER BY XDate") + QStringList{"--"} +
               rows("SELECT * FROM roombalance ORDER BY RoomNo, Invoce_No") + QStringList{"--"} +
               rows("SELECT * FROM dailystatementnew ORDER BY XDate");
    }

    // Room 201's open restaurant line (code 2) as its folio window shows it.
    FolioLine restaurantLine201() {
        const int sn = rows(QString("SELECT Sn FROM newdaily WHERE ServCode=2 AND CheckedOut=0 "
                                    "AND PF=%1")
                                .arg(pf201))
                           .value(0)
                           .toInt();
        return FolioLine{sn, 2, kDay, "المطعم", "5", "10.000", "0.000"};
    }
    // A folio line of room 201, every column but its number.
    QVariantMap line201(const QString& where) {
        return readRow(
            *check,
            "SELECT PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, "
            "CheckedOut, OpID, Debit, Credit, AgencyID, Total FROM newdaily WHERE PF= :X1 "
            "AND " +
                where,
            {{"X1", pf201}});
    }
    // Room 201's restaurant line: posted at 09:00 (document 5, shift 4,
    // operator 1), or the charge of 5.000 the other desk posts (document 7,
    // at 11:00 on the desk's shift 5, in the name of its operator 2).
    QVariantMap restaurantLine(int checkedOut) const {
        return {{"PF", pf201},         {"Invoce_No", 40},    {"Room", "201"},
                {"ServCode", 2},       {"ShiftNo", 4},       {"XDate", "2025-03-10"},
                {"XTime", "09:00:00"}, {"DocNo", 5},         {"CheckedOut", checkedOut},
                {"OpID", 1},           {"Debit", "10.000"},  {"Credit", "0.000"},
                {"AgencyID", 0},       {"Total", QVariant()}};
    }
    QVariantMap chargeLine() const {
        return {{"PF", pf201},         {"Invoce_No", 40},    {"Room", "201"},
                {"ServCode", 2},       {"ShiftNo", 5},       {"XDate", "2025-03-10"},
                {"XTime", "11:00:00"}, {"DocNo", 7},         {"CheckedOut", 0},
                {"OpID", 2},           {"Debit", "5.000"},   {"Credit", "0.000"},
                {"AgencyID", 0},       {"Total", QVariant()}};
    }
    // Room 202's stay, which the saves on room 201 leave as it was.
    QByteArray neighbour() {
        const QString pf = QString::number(pf202);
        return TestDb::client(desk.dbName,
                              QString("SELECT * FROM newdaily WHERE PF=%1; "
                                      "SELECT * FROM invdetails WHERE PF=%1; "
                                      "SELECT * FROM tenantd WHERE PF=%1; "
                                      "SELECT * FROM receipt WHERE PF=%1; "
                                      "SELECT * FROM forbiddensrvs WHERE InvoiceNo=41;")
                                  .arg(pf)
                                  .toUtf8());
    }
    Folio otherFolio201() {
        Folio f = Load_Folio(otherSession(), "`TempPC2`", pf201, "201");
        f.RmNo = "201";
        return f;
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() {
        check = OpenFolioDesk(desk);
        other = TestDb::connect(desk.dbName);
        exec("CREATE TABLE TempPC2 LIKE temppc1");
        exec("UPDATE naflag SET NAF=0");
        MF->HotelReceiptNo = 1;  // documents numbered by hand
        boxes.clear();
        Messages::setHandler([this](const MessageRecord& m) {
            if (m.buttons == MsgButtons::YesNo) return MsgResult::Yes;
            std::lock_guard<std::mutex> hold(boxesMutex);
            boxes << m.text;
            return MsgResult::Ok;
        });
        pf201 = PutInHouse(*check, "201", 40, 0, {"سالم"});
        PutLine(*check, pf201, "201", 40, 1, "100.000", "0", 0, kDay);
        PutLine(*check, pf201, "201", 40, 2, "10.000", "0", 5, kDay);
        PutLine(*check, pf201, "201", 40, 52, "0", "110.000", 3, kDay);
        pf202 = PutInHouse(*check, "202", 41, 1, {"علي"});
        PutLine(*check, pf202, "202", 41, 1, "50.000", "0", 0, kDay);
        PutLine(*check, pf202, "202", 41, 54, "0", "12.500", 4, kDay);
        PutLine(*check, pf202, "202", 41, 14, "7.250", "0", 6, kDay.addDays(-1));
        PutEveryKindOfRow(*check, pf201, pf202);
        PutLine(*check, 0, "99999", 0, 77, "0", "200.000", 8, kDay);
        PutLine(*check, 0, "99999", 0, 78, "0", "15.000", 9, kDay);
    }

    void cleanup() {
        Messages::setHandler({});
        other.reset();
        Clock::setFixed({});
    }

    // Two desks prepare the same day at the same moment, again and again:
    // each time the statement's tables hold exactly what one prepare alone
    // leaves (the day's row, every balance row, no line counted twice), each
    // desk reads back that row, and the books are untouched.
    void twoPreparesOfOneDay_data() {
        QTest::addColumn<Variant>("variant");
        QTest::newRow("general") << Variant::Vintaro;
        QTest::newRow("general, query window") << Variant::VintaroQuery;
        QTest::newRow("ilmestra") << Variant::Ilmestra;
        QTest::newRow("morvel") << Variant::Morvel;
    }
    void twoPreparesOfOneDay() {
        QFETCH(Variant, variant);
        const QString alone = PreparedText(Prepare(*check, variant, kDay));
        const QStringList statement = statementRows();
        QCOMPARE(statement.first().left(11), QString("10/03/2025|"));
        const QByteArray books = snapshot(kBooks + QStringList{"naflag"});
        for (int round = 0; round < 15; ++round) {
            std::barrier start(2);
            Prepared a, b;
            Desk deskA, deskB;
            deskA.start([&] {
                start.arrive_and_wait();
                a = Prepare(MF->MyConnection1, variant, kDay);
            });
            deskB.start([&] {
                start.arrive_and_wait();
                b = Prepare(*other, variant, kDay);
            });
            deskA.join();
            deskB.join();
            const QByteArray where = QByteArray("round ") + QByteArray::number(round);
            QVERIFY2(deskA.error.isEmpty() && deskB.error.isEmpty(),
                     qPrintable(deskA.error + deskB.error));
            QVERIFY2(statementRows() == statement, where.constData());
            QVERIFY2(PreparedText(a) == alone, qPrintable(where + " desk A " + PreparedText(a)));
            QVERIFY2(PreparedText(b) == alone, qPrintable(where + " desk B " + PreparedText(b)));
        }
        QCOMPARE(snapshot(kBooks + QStringList{"naflag"}), books);
    }

    // Two desks prepare and post the same days at the same moment: each day
    // one desk posts and the other is refused (the day found posted before
    // or while it prepared, or posted first by the other), and the posted
    // rows, the scratch tables and the flag are what one desk alone leaves.
    void twoDesksPostTheSameDays() {
        const Variant v = Variant::Vintaro;
        const int days = 6;
        for (int i = 0; i < days; ++i) {
            exec("UPDATE naflag SET NAF=1");
            const Prepared p = Prepare(*check, v, kDay.addDays(i));
            QCOMPARE(int(WritePost(*check, v, p.row)), int(PostOutcome::Posted));
        }
        const QStringList alone = statementRows();
        QCOMPARE(rows("SELECT COUNT(*) FROM dailystatementnew"), QStringList{"7"});
        exec("DELETE FROM dailystatementnew WHERE XDate >= '2025-03-10'");
        exec("DELETE FROM tempdailystnew");
        const QByteArray books = snapshot(kBooks);

        for (int i = 0; i < days; ++i) {
            const QDate day = kDay.addDays(i);
            exec("UPDATE naflag SET NAF=1");
            std::barrier start(2);
            std::array<QString, 2> outcome;
            auto closeDay = [&](db::Connection& c, int n) {
                start.arrive_and_wait();
                const Prepared p = Prepare(c, v, day);
                if (p.outcome != Prepared::Outcome::Prepared)
                    outcome[n] = p.outcome == Prepared::Outcome::DayPosted ? "posted before"
                                                                           : "posted meanwhile";
                else
                    outcome[n] =
                        WritePost(c, v, p.row) == PostOutcome::Posted ? "posted" : "posted first";
            };
            Desk deskA, deskB;
            deskA.start([&] { closeDay(MF->MyConnection1, 0); });
            deskB.start([&] { closeDay(*other, 1); });
            deskA.join();
            deskB.join();
            QVERIFY2(deskA.error.isEmpty() && deskB.error.isEmpty(),
                     qPrintable(deskA.error + deskB.error));
            QVERIFY2(std::count(outcome.begin(), outcome.end(), "posted") == 1,
                     qPrintable(outcome[0] + ", " + outcome[1]));
            QCOMPARE(rows("SELECT NAF FROM naflag"), QStringList{"0"});
        }
        QCOMPARE(statementRows(), alone);
        QCOMPARE(snapshot(kBooks), books);
    }

    // Another desk posts a charge on room 201 and is held in the middle of
    // its save (a row it needs held by a third connection); the night
    // auditor prepares meanwhile. The prepare waits for the save in flight:
    // the statement holds the charge in every line and every balance row,
    // as a prepare alone leaves it once the charge is posted.
    void prepareWhileAPostingIsInFlight_data() {
        QTest::addColumn<Variant>("variant");
        QTest::newRow("general") << Variant::Vintaro;
        QTest::newRow("ilmestra") << Variant::Ilmestra;
        QTest::newRow("morvel") << Variant::Morvel;
    }
    void prepareWhileAPostingIsInFlight() {
        QFETCH(Variant, variant);
        const QString before = PreparedText(Prepare(*check, variant, kDay));
        const QByteArray neighbourBefore = neighbour();
        const Folio f = otherFolio201();
        const DeskState otherDesk = FolioDesk(otherSession(), MF->NewMainOperatorID);
        const PostingEntry charge{
            "2", "المطعم", "7", "5", "201", f.invoiceBox, QString::number(pf201)};

        auto holder = TestDb::connect(desk.dbName);
        holder->ExecSQL("START TRANSACTION");
        TestDb::rows(*holder, "SELECT ID FROM tenantd WHERE RoomNo='201' FOR UPDATE");
        CommandResult posted;
        Prepared during;
        Desk posting, auditor;
        auto release = qScopeGuard([&] { holder->ExecSQL("COMMIT"); });
        posting.start([&] { posted = Post_Direct(otherDesk, f, charge); });
        QVERIFY(waitUntilWaiting(1, &posting.done));
        auditor.start([&] { during = Prepare(MF->MyConnection1, variant, kDay); });
        QVERIFY(waitUntilWaiting(2, &auditor.done));
        release.dismiss();
        holder->ExecSQL("COMMIT");
        posting.join();
        auditor.join();
        QVERIFY2(posting.error.isEmpty() && auditor.error.isEmpty(),
                 qPrintable(posting.error + auditor.error));
        QVERIFY(posted.done);
        const QStringList statementDuring = statementRows();

        compareRow(line201("ServCode=2 AND DocNo=7"), chargeLine());
        QCOMPARE(neighbour(), neighbourBefore);
        const QString after = PreparedText(Prepare(*check, variant, kDay));
        QVERIFY(before != after);
        QCOMPARE(PreparedText(during), after);
        QCOMPARE(statementDuring, statementRows());
        QCOMPARE(told(), QStringList());
    }

    // The night auditor starts the audit while a save is in flight at
    // another desk (held in the middle by a row it needs), or a save is
    // pressed while the audit is starting (its flag's row held). The save
    // either completes before the audit has started, so the auditor finds
    // it done once the audit is on, or it is refused with the night-audit
    // message and writes nothing: it never goes through after the flag is
    // set.
    void auditStartAgainstASaveInFlight_data() {
        QTest::addColumn<QString>("save");
        QTest::addColumn<bool>("auditFirst");
        QTest::newRow("line deletion in flight, the audit started") << "deletion" << false;
        QTest::newRow("posting in flight, the audit started") << "posting" << false;
        QTest::newRow("audit starting, a line deletion pressed") << "deletion" << true;
        QTest::newRow("audit starting, a posting pressed") << "posting" << true;
    }
    void auditStartAgainstASaveInFlight() {
        QFETCH(QString, save);
        QFETCH(bool, auditFirst);
        const Folio f = otherFolio201();
        const DeskState otherDesk = FolioDesk(otherSession(), MF->NewMainOperatorID);
        const FolioLine line = restaurantLine201();
        const PostingEntry charge{
            "2", "المطعم", "7", "5", "201", f.invoiceBox, QString::number(pf201)};
        // What the save writes, as the night auditor's desk reads it.
        const QString written =
            save == "deletion"
                ? QString("SELECT COUNT(*) FROM newdaily WHERE CheckedOut=2 AND Sn=%1").arg(line.sn)
                : QString("SELECT COUNT(*) FROM newdaily WHERE ServCode=2 AND DocNo=7 AND PF=%1")
                      .arg(pf201);
        const QByteArray books = snapshot(kBooks + QStringList{"traceop"});
        const QByteArray neighbourBefore = neighbour();

        auto holder = TestDb::connect(desk.dbName);
        holder->ExecSQL("START TRANSACTION");
        TestDb::rows(*holder, auditFirst ? "SELECT NAF FROM naflag FOR UPDATE"
                                         : "SELECT ID FROM tenantd WHERE RoomNo='201' FOR UPDATE");
        CommandResult saved;
        QString seenOnceOn;  // the save's rows as the auditor finds them once the audit is on
        Desk saving, auditor;
        auto release = qScopeGuard([&] { holder->ExecSQL("COMMIT"); });
        auto runSave = [&] {
            saved = save == "deletion" ? Delete_Folio_Line(otherDesk, f, line, "201")
                                       : Post_Direct(otherDesk, f, charge);
        };
        auto startAudit = [&] {
            NightAuditor_On(MF->MyConnection1);
            seenOnceOn = TestDb::rows(MF->MyConnection1, written).value(0);
        };
        if (auditFirst) {
            auditor.start(startAudit);
            QVERIFY(waitUntilWaiting(1, &auditor.done));
            saving.start(runSave);
            QVERIFY(waitUntilWaiting(2, &saving.done));
        } else {
            saving.start(runSave);
            QVERIFY(waitUntilWaiting(1, &saving.done));
            auditor.start(startAudit);
            QVERIFY(waitUntilWaiting(2, &auditor.done));
        }
        release.dismiss();
        holder->ExecSQL("COMMIT");
        saving.join();
        auditor.join();
        QVERIFY2(saving.error.isEmpty() && auditor.error.isEmpty(),
                 qPrintable(saving.error + auditor.error));
        QCOMPARE(rows("SELECT NAF FROM naflag"), QStringList{"1"});
        if (saved.done) {
            QVERIFY2(!auditFirst, "the save went through while the audit was starting");
            QCOMPARE(seenOnceOn, QString("1"));
            if (save == "deletion")
                compareRow(line201(QString("Sn=%1").arg(line.sn)), restaurantLine(2));
            else
                compareRow(line201("ServCode=2 AND DocNo=7"), chargeLine());
            QCOMPARE(neighbour(), neighbourBefore);
            QCOMPARE(told(), QStringList());
        } else {
            QCOMPARE(told(), QStringList{kAuditText});
            QCOMPARE(snapshot(kBooks + QStringList{"traceop"}), books);
        }
        QCOMPARE(saved.done, !auditFirst);
    }
};

PMS_TEST_MAIN(NightAuditDesksTest)
#include "night_audit_desks_test.moc"
