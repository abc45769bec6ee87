// Eight workstations, each the program in a process of its own with its own
// connection, run desk operations drawn at random from a seed against one
// demo hotel at the same time; afterwards the front office's rules hold.
//
// The test binary is its own workstation: started with
// "--workstation <database> <desk> <seed> <operations>" it runs as desk
// `DESKn` and prints one line per operation kind: "<kind> <wrote> <refused>
// <failed>", then one "error <kind> <text>" line per failure.
#include <QApplication>
#include <QProcess>
#include <QtTest>
#include <functional>
#include <map>
#include <optional>

#include "DeskRules.h"
#include "Workstation.h"

namespace {

constexpr int kDesks = 8;
constexpr int kOperations = 1000;
constexpr quint32 kSeed = 20250310;

struct Tally {
    int wrote = 0, refused = 0, failed = 0;
};

// An in-house stay drawn from the desk's own reading of the tables.
struct Stay {
    QString room;
    int pf = 0, invoice = 0, guestId = 0;
};

int RunWorkstation(const QString& database, int desk, quint32 seed, int operations) {
    TMF mf;
    Workstation::Desk d(database, desk);
    std::mt19937 rng(seed + quint32(desk));
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    auto amount = [&] { return Money::parse(QString::number(5 + pick(200)) + ".250"); };
    auto room = [&] { return Workstation::kRooms[pick(Workstation::kRooms.size())]; };
    auto stay = [&]() -> std::optional<Stay> {
        const QStringList rows =
            d.rows("SELECT RoomNo, PF, Invoce_No, ID FROM tenantd ORDER BY ID");
        if (rows.isEmpty()) return std::nullopt;
        const QStringList f = rows[pick(rows.size())].split('|');
        return Stay{f[0], f[1].toInt(), f[2].toInt(), f[3].toInt()};
    };

    // kind, weight, operation (true when it wrote)
    using Op = std::function<bool()>;
    const std::vector<std::tuple<QString, int, Op>> ops = {
        {"check-in", 14, [&] { return d.checkIn(room(), pick(3) == 0, pick(100000)); }},
        {"receipt", 12,
         [&] {
             const auto s = stay();
             return s && d.receipt(s->room, s->pf, s->invoice, amount());
         }},
        {"refund", 6,
         [&] {
             const auto s = stay();
             return s && d.refund(s->room, s->invoice, amount());
         }},
        {"company receipt", 6, [&] { return d.companyReceipt(amount()); }},
        {"folio posting", 12,
         [&] {
             const auto s = stay();
             return s && d.post(s->room, s->pf, amount());
         }},
        {"transfer", 8,
         [&] {
             const auto a = stay(), b = stay();
             return a && b && d.transfer(a->room, a->pf, b->room, b->invoice);
         }},
        {"room change", 6,
         [&] {
             const auto s = stay();
             return s && d.changeRoom(s->room, s->pf, room());
         }},
        {"guest move", 6,
         [&] {
             const auto s = stay();
             return s && d.moveGuest(s->guestId, s->room, room());
         }},
        {"room check-out", 12,
         [&] {
             const auto s = stay();
             return s && d.checkOut(s->room, s->pf, false);
         }},
        {"invoice check-out", 5,
         [&] {
             const auto s = stay();
             return s && d.checkOut(s->room, s->pf, true);
         }},
        {"undo check-out", 8,
         [&] {
             const QStringList inv =
                 d.rows("SELECT DISTINCT Invoice_No FROM trans WHERE InvFlag=0 ORDER BY 1");
             return !inv.isEmpty() && d.undo(inv[pick(inv.size())].toInt());
         }},
        {"shift close", 1, [&] { return d.closeShift(); }},
    };
    int total = 0;
    for (const auto& op : ops) total += std::get<1>(op);

    std::map<QString, Tally> tally;
    QStringList errors;
    for (int i = 0; i < operations; ++i) {
        int w = pick(total);
        const auto* op = &ops.front();
        for (const auto& o : ops) {
            op = &o;
            if ((w -= std::get<1>(o)) < 0) break;
        }
        Tally& t = tally[std::get<0>(*op)];
        try {
            std::get<2> (*op)() ? ++t.wrote : ++t.refused;
        } catch (const std::exception& e) {
            ++t.failed;
            errors << std::get<0>(*op) + " " + QString::fromUtf8(e.what());
        }
        if (qEnvironmentVariableIsSet("DESK_STRESS_TRACE"))
            for (const QString& t : d.boxes.texts())
                QTextStream(stderr)
                    << "desk " << desk << " " << std::get<0>(*op) << ": " << t.simplified() << '\n';
        d.boxes.clear();
    }
    QTextStream out(stdout);
    for (const auto& [kind, t] : tally)
        out << kind << '\t' << t.wrote << '\t' << t.refused << '\t' << t.failed << '\n';
    for (const QString& e : errors) out << "error\t" << e << '\n';
    return 0;
}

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

        QList<QProcess*> desks;
        for (int n = 1; n <= kDesks; ++n) {
            auto* p = new QProcess(this);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(),
                     {"--workstation", desk.dbName, QString::number(n), QString::number(kSeed),
                      QString::number(kOperations / kDesks)});
            desks << p;
        }
        std::map<QString, Tally> tally;
        QStringList errors;
        for (QProcess* p : desks) {
            QVERIFY2(p->waitForFinished(170000), "a desk did not finish in time");
            QCOMPARE(p->exitCode(), 0);
            const QStringList lines =
                QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            for (const QString& line : lines) {
                const QStringList f = line.split('\t');
                if (f[0] == "error") {
                    errors << f.mid(1).join(' ');
                    continue;
                }
                Tally& t = tally[f[0]];
                t.wrote += f[1].toInt();
                t.refused += f[2].toInt();
                t.failed += f[3].toInt();
            }
        }
        // The server ends a finished desk's session a moment after the
        // process: the rules are read once only this process's remain.
        const QString others =
            "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB=DATABASE() AND ID<>"
            "CONNECTION_ID()";
        for (int i = 0; i < 600 && TestDb::rows(*desk.check, others).value(0).toInt() > 1; ++i)
            QTest::qWait(100);
        int ran = 0;
        for (const auto& [kind, t] : tally) {
            qInfo("%-18s wrote %4d  refused %4d  failed %3d", qPrintable(kind), t.wrote, t.refused,
                  t.failed);
            ran += t.wrote + t.refused + t.failed;
        }
        qInfo("operations run: %d; checked: %s", ran, qPrintable(DeskRules::Counts(*desk.check)));
        for (const auto& r : DeskRules::All()) qInfo("rule: %s", r.name);
        QCOMPARE(ran, kOperations);
        const QStringList broken = DeskRules::Broken(*desk.check);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.mid(0, 20).join('\n')));

        // The folio window's totals of every cash stay are its open lines' sums.
        QStringList wrong;
        const QStringList stays = TestDb::rows(
            *desk.check, "SELECT DISTINCT PF, RoomNo FROM tenantd WHERE AgencyID=0 ORDER BY PF");
        for (const QString& s : stays) {
            const QString pf = s.section('|', 0, 0), room = s.section('|', 1, 1);
            const Folio f = Load_Folio(*desk.check, ScratchName("TempPC1"), pf.toInt(), room);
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
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == "--workstation")
        return RunWorkstation(args.value(2), args.value(3).toInt(), args.value(4).toUInt(),
                              args.value(5).toInt());
    DeskStressTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "desk_stress_test.moc"
