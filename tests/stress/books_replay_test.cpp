// A few business days of the demo hotel replayed through the program's own
// saves: each morning the night's rent is posted for every stay, then several
// workstations work at once (each the program in a process of its own with
// its own connection), and each night the revenue statement is prepared and
// posted. Afterwards the books balance: each posted day's columns are that
// day's ledger lines, its current balance is its general balance and follows
// from the day before, every folio shows its lines, every closed invoice nets
// to zero, and the guests' balances list comes to the last general balance.
#include <QApplication>
#include <QTest>

#include "DeskRules.h"
#include "DeskRun.h"
#include "TestApp.h"
#include "reception/TManuelRate2.h"
#include "reports/GuestBalances.h"
#include "reports/RevenueStatement.h"

namespace {

constexpr int kDays = 5;
constexpr int kDesks = 3;
constexpr int kOperations = 30;  // per desk and day
constexpr quint32 kSeed = 20250311;

}  // namespace

class BooksReplayTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void daysOfSeveralDesksBalance() {
        using namespace RevenueStatement;
        DemoDesk desk;
        desk.open();
        db::Connection& check = *desk.check;
        Workstation::MakeScratchTables(check, kDesks);
        auto rows = [&](const QString& sql) { return TestDb::rows(check, sql); };

        QList<QDate> days;
        for (int i = 0; i < kDays; ++i) {
            const QDate day = DemoDesk::kBusinessDay.addDays(i);
            days << day;
            MF->ToDaySystemDate = QDateTime(day, QTime(0, 0));
            Clock::setFixed(QDateTime(day, QTime(8, 0)));
            if (i > 0) PostManualRent(MF->session, day);

            const DeskRun::Result run = DeskRun::Run(this, desk.dbName, kDesks, kSeed + quint32(i),
                                                     kOperations, day, 60000);
            DeskRun::SessionsEnded(check, 2);
            run.print();
            QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.mid(0, 20).join('\n')));
            QCOMPARE(run.ran(), kDesks * kOperations);

            const Prepared p = Prepare(check, Variant::Vintaro, day);
            QCOMPARE(int(p.outcome), int(Prepared::Outcome::Prepared));
            QCOMPARE(int(WritePost(check, Variant::Vintaro, p.row)), int(PostOutcome::Posted));

            // Each posted service column is the day's lines of its code.
            const std::optional<Row> posted = PostedRow(check, day);
            QVERIFY(posted);
            QStringList columns, ledger;
            for (const MapRow& m : ColumnMap(Variant::Vintaro)) {
                if (!m.posted || m.code > 99) continue;
                columns << QString("%1 %2").arg(m.column, posted->Value(m.column).toString());
                ledger << QString("%1 %2").arg(
                    m.column,
                    rows(QString("SELECT FORMAT(IFNULL(SUM(Debit + Credit), 0), 3, 'en_US') "
                                 "FROM newdaily WHERE XDate='%1' AND ServCode=%2 AND "
                                 "CheckedOut<>2")
                             .arg(day.toString(Qt::ISODate))
                             .arg(m.code))
                        .value(0)
                        .remove(','));
            }
            QCOMPARE(columns, ledger);
        }
        Clock::setFixed({});
        qInfo("checked: %s", qPrintable(DeskRules::Counts(check)));

        // The balances chain: each day opens with the day before's balance.
        QStringList chain;
        for (int i = 1; i < kDays; ++i)
            if (PostedRow(check, days[i])->Value("PrevBalance") !=
                PostedRow(check, days[i - 1])->Value("GenBalance"))
                chain << days[i].toString(Qt::ISODate);
        QVERIFY2(chain.isEmpty(), qPrintable("the balance does not follow on " + chain.join(' ')));

        // Every rule of the front office, among them: every posted day's
        // current balance is its general balance, every closed invoice nets
        // to zero.
        const QStringList broken = DeskRules::Broken(check);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));

        // Every in-house folio shows its open lines.
        QStringList wrong;
        const QStringList stays =
            rows("SELECT DISTINCT PF, RoomNo FROM tenantd WHERE AgencyID=0 ORDER BY PF");
        Session onCheck = MF->session;
        onCheck.connection = &check;
        for (const QString& s : stays) {
            const QString pf = s.section('|', 0, 0), room = s.section('|', 1, 1);
            const Folio f = Load_Folio(onCheck, ScratchName("TempPC1"), pf.toInt(), room);
            const QString shown = MoneyText(f.DebitSide) + "|" + MoneyText(f.CreditSide);
            const QString sums = rows(
                                     "SELECT IFNULL(SUM(Debit),0), IFNULL(SUM(Credit),0) FROM "
                                     "newdaily WHERE CheckedOut=0 AND PF=" +
                                     pf)
                                     .value(0);
            if (shown != sums) wrong << "folio " + pf + " shows " + shown + ", lines " + sums;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));

        // The guests' balances list comes to the last day's general balance,
        // and to the open lines of the stays in house.
        db::Query grid(&check);
        const GuestBalances::Result list =
            GuestBalances::Display(check, GuestBalances::Choice{}, false, grid);
        const Money general = PostedRow(check, days.last())->Value("GenBalance");
        QCOMPARE((list.debit - list.credit).toString(), general.toString());
        QCOMPARE(general.toString(),
                 rows("SELECT FORMAT(IFNULL(SUM(n.Debit - n.Credit), 0), 3, 'en_US') FROM "
                      "newdaily n WHERE n.CheckedOut=0 AND n.PF IN (SELECT PF FROM tenantd)")
                     .value(0)
                     .remove(','));
    }
};

int main(int argc, char** argv) {
    PmsApplication app(argc, argv);
    Application::Prepare(app);
    if (const int desk = DeskRun::RunIfDesk(app.arguments()); desk >= 0) return desk;
    BooksReplayTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "books_replay_test.moc"
