#pragma once
// Many workstations at once: each desk the program in a process of its own
// (the test binary started with "--workstation <database> <desk> <seed>
// <operations> <day>") running desk operations drawn at random from a seed
// on one business day, and the parent that starts them and sums what they
// did. A desk prints one line per operation kind "<kind> <wrote> <refused>
// <failed>", then one "error <kind> <text>" line per failure.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <QThread>
#include <functional>
#include <map>
#include <optional>

#include "Workstation.h"

namespace DeskRun {

struct Tally {
    int wrote = 0, refused = 0, failed = 0;
};

// An in-house stay drawn from the desk's own reading of the tables.
struct Stay {
    QString room;
    int pf = 0, invoice = 0, guestId = 0;
};

// The desk's side: `operations` operations of desk `desk` on `day`.
inline int RunDesk(const QString& database, int desk, quint32 seed, int operations,
                   const QDate& day) {
    TMF mf;
    Workstation::Desk d(database, desk);
    d.workOn(day);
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

// Runs a desk when the test binary was started as one; -1 when it was not.
inline int RunIfDesk(const QStringList& args) {
    if (args.value(1) != "--workstation") return -1;
    return RunDesk(args.value(2), args.value(3).toInt(), args.value(4).toUInt(),
                   args.value(5).toInt(), QDate::fromString(args.value(6), Qt::ISODate));
}

// The parent's side: what the desks did, summed.
struct Result {
    std::map<QString, Tally> tally;
    QStringList errors;  // failures, and desks that did not finish in time or well
    int ran() const {
        int n = 0;
        for (const auto& [kind, t] : tally) n += t.wrote + t.refused + t.failed;
        return n;
    }
    void print() const {
        for (const auto& [kind, t] : tally)
            qInfo("%-18s wrote %4d  refused %4d  failed %3d", qPrintable(kind), t.wrote, t.refused,
                  t.failed);
    }
};

// Desks 1..`desks` at once, `operations` each, on `day`; waits for them all.
inline Result Run(QObject* parent, const QString& database, int desks, quint32 seed, int operations,
                  const QDate& day, int timeoutMs) {
    QList<QProcess*> started;
    for (int n = 1; n <= desks; ++n) {
        auto* p = new QProcess(parent);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--workstation", database, QString::number(n), QString::number(seed),
                  QString::number(operations), day.toString(Qt::ISODate)});
        started << p;
    }
    Result r;
    for (QProcess* p : started) {
        if (!p->waitForFinished(timeoutMs) || p->exitCode() != 0) {
            r.errors << "a desk did not finish in time or well";
            p->kill();
            p->waitForFinished(10000);
            continue;
        }
        const QStringList lines =
            QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            const QStringList f = line.split('\t');
            if (f[0] == "error") {
                r.errors << f.mid(1).join(' ');
                continue;
            }
            Tally& t = r.tally[f[0]];
            t.wrote += f[1].toInt();
            t.refused += f[2].toInt();
            t.failed += f[3].toInt();
        }
    }
    qDeleteAll(started);
    return r;
}

// The server ends a finished desk's session a moment after its process:
// waits until only the caller's connections to the hotel remain.
inline void SessionsEnded(db::Connection& c, int own) {
    const QString others =
        "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB=DATABASE() AND ID<>"
        "CONNECTION_ID()";
    QElapsedTimer t;
    t.start();
    while (TestDb::rows(c, others).value(0).toInt() > own - 1 && t.elapsed() < 60000)
        QThread::msleep(100);
}

}  // namespace DeskRun
