// Eight workstations, each the program in a process of its own with its own
// connection, run desk operations drawn at random from a seed against one
// demo hotel at the same time; afterwards, once the night audit has posted
// the day's statement, the front office's rules hold.
#include <QApplication>
#include <QTest>

#include "DeskRules.h"
#include "DeskRun.h"
#include "TestApp.h"
#include "reports/RevenueStatement.h"

namespace {

constexpr int kDesks = 8;
constexpr int kOperations = 1000;
constexpr quint32 kSeed = 20250310;

}  // namespace

class DeskStressTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }

    // 1,000 operations of eight desks at once; every rule holds afterwards,
    // and no operation failed with a database error.
    void eightDesksAtOnce() {
        DemoDesk desk;
        desk.open();
        Workstation::MakeScratchTables(*desk.check, kDesks);

        const DeskRun::Result run = DeskRun::Run(
            this, desk.dbName, kDesks, kSeed, kOperations / kDesks, DemoDesk::kBusinessDay, 170000);
        DeskRun::SessionsEnded(*desk.check, 2);
        run.print();
        qInfo("operations run: %d; checked: %s", run.ran(),
              qPrintable(DeskRules::Counts(*desk.check)));
        for (const auto& r : DeskRules::All()) qInfo("rule: %s", r.name);
        QCOMPARE(run.ran(), kOperations);
        // The night audit closes the day: its statement prepared and posted.
        using namespace RevenueStatement;
        const Prepared day = Prepare(*desk.check, Variant::Vintaro, DemoDesk::kBusinessDay);
        QCOMPARE(int(day.outcome), int(Prepared::Outcome::Prepared));
        QCOMPARE(int(WritePost(*desk.check, Variant::Vintaro, day.row)), int(PostOutcome::Posted));
        const QStringList broken = DeskRules::Broken(*desk.check);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.mid(0, 20).join('\n')));

        // The folio window's totals of every cash stay are its open lines' sums.
        QStringList wrong;
        const QStringList stays = TestDb::rows(
            *desk.check, "SELECT DISTINCT PF, RoomNo FROM tenantd WHERE AgencyID=0 ORDER BY PF");
        Session onCheck = MF->session;
        onCheck.connection = desk.check.get();
        for (const QString& s : stays) {
            const QString pf = s.section('|', 0, 0), room = s.section('|', 1, 1);
            const Folio f = Load_Folio(onCheck, ScratchName("TempPC1"), pf.toInt(), room);
            const QString shown = MoneyText(f.DebitSide) + "|" + MoneyText(f.CreditSide);
            const QString sums = TestDb::rows(*desk.check,
                                              "SELECT IFNULL(SUM(Debit),0), IFNULL(SUM(Credit),0) "
                                              "FROM newdaily WHERE CheckedOut=0 AND PF=" +
                                                  pf)
                                     .value(0);
            if (shown != sums) wrong << "folio " + pf + " shows " + shown + ", lines " + sums;
        }
        qInfo("cash folios checked: %lld", qint64(stays.size()));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }
};

int main(int argc, char** argv) {
    PmsApplication app(argc, argv);
    Application::Prepare(app);
    if (const int desk = DeskRun::RunIfDesk(app.arguments()); desk >= 0) return desk;
    DeskStressTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "desk_stress_test.moc"
