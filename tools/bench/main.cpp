// bench: times the desk's actions on two hotel databases (a small one and a
// generated big one) through the program's own windows and routines,
// offscreen, and prints per action the median and 95th percentile time, the
// statements sent and the ratio big/small. Results also go to a CSV file.
//   bench --socket PATH --small DB --big DB [--runs 20] [--csv FILE]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "DeskActions.h"
#include "core/TMF.h"
#include "core/TPasswordDlg.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/Messages.h"

namespace {

struct Figures {
    int runs = 0;
    double median = 0, p95 = 0;  // milliseconds
    qint64 statements = 0;       // of the last run
    QString failure;
};

QStringList shownMessages;

long residentKb() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

std::vector<Figures> Measure(db::Connection& c, int runs) {
    Bench::SignInDesk(c);
    std::vector<Figures> out;
    for (const Bench::Action& a : Bench::DeskActions(c)) {
        Figures f;
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            Bench::SignInDesk(c);
            if (!a.prepare()) break;
            shownMessages.clear();
            const qint64 q0 = Bench::StatementsSent(c);
            QElapsedTimer t;
            t.start();
            const bool ok = a.run();
            const qint64 ns = t.nsecsElapsed();
            f.statements = Bench::StatementsSent(c) - q0 - 1;
            if (!ok) {
                f.failure = shownMessages.isEmpty() ? QString("no effect") : shownMessages.first();
                break;
            }
            ms.push_back(double(ns) / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        f.runs = int(ms.size());
        if (!ms.empty()) {
            f.median = ms[ms.size() / 2];
            f.p95 = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))];
        }
        std::fprintf(stderr, "  %-44s %3d runs  %8.2f ms  %s\n", qPrintable(a.name), f.runs, f.p95,
                     qPrintable(f.failure));
        out.push_back(f);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString socket, small, big, csv;
    int runs = 20;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--socket")
            socket = args[i + 1];
        else if (args[i] == "--small")
            small = args[i + 1];
        else if (args[i] == "--big")
            big = args[i + 1];
        else if (args[i] == "--runs")
            runs = args[i + 1].toInt();
        else if (args[i] == "--csv")
            csv = args[i + 1];
    }
    if (socket.isEmpty() || small.isEmpty() || big.isEmpty()) {
        std::fprintf(stderr,
                     "usage: bench --socket PATH --small DB --big DB [--runs N] [--csv FILE]\n");
        return 2;
    }
    Messages::setHandler([](const MessageRecord& m) {
        shownMessages << m.text;
        return m.buttons == MsgButtons::YesNo || m.buttons == MsgButtons::YesNoCancel
                   ? MsgResult::Yes
                   : MsgResult::Ok;
    });
    Forms::setHook([](QDialog& d) {
        if (auto* p = qobject_cast<TPasswordDlg*>(&d)) {
            p->Edit1->setText("1111");  // the demo password of operator 1, admin
            p->BitBtn2Click();
            return p->result();
        }
        return int(QDialog::Rejected);
    });

    TMF mf;
    std::vector<Figures> results[2];
    long memory[2] = {0, 0};
    const QString dbs[2] = {small, big};
    for (int h = 0; h < 2; ++h) {
        std::fprintf(stderr, "%s\n", qPrintable(dbs[h]));
        db::Connection& c = MF->MyConnection1;
        if (c.Connected()) c.Close();
        c.UnixSocket = socket;
        c.Username = "root";
        c.Database = dbs[h];
        c.Open();
        results[h] = Measure(c, runs);
        memory[h] = residentKb();
    }

    QStringList names;
    for (const Bench::Action& a : Bench::DeskActions(MF->MyConnection1)) names << a.name;
    QTextStream out(stdout);
    out << QString("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg("action", -44)
               .arg("small p50", 10)
               .arg("small p95", 10)
               .arg("big p50", 10)
               .arg("big p95", 10)
               .arg("stmts", 6)
               .arg("big/small", 10)
               .arg("runs", 5);
    QString table =
        "action,small_median_ms,small_p95_ms,big_median_ms,big_p95_ms,"
        "small_statements,big_statements,ratio,runs,note\n";
    for (int i = 0; i < names.size(); ++i) {
        const Figures& s = results[0][size_t(i)];
        const Figures& b = results[1][size_t(i)];
        const double ratio = s.median > 0 ? b.median / s.median : 0;
        QString stmts = QString::number(b.statements);
        if (s.statements != b.statements) stmts = QString::number(s.statements) + "/" + stmts;
        QString note = b.failure.isEmpty() ? s.failure : b.failure;
        out << QString("%1 %2 %3 %4 %5 %6 %7 %8 %9\n")
                   .arg(names[i], -44)
                   .arg(s.median, 10, 'f', 2)
                   .arg(s.p95, 10, 'f', 2)
                   .arg(b.median, 10, 'f', 2)
                   .arg(b.p95, 10, 'f', 2)
                   .arg(stmts, 6)
                   .arg(ratio, 10, 'f', 2)
                   .arg(QString("%1/%2").arg(s.runs).arg(b.runs), 5)
                   .arg(note);
        table += QString("\"%1\",%2,%3,%4,%5,%6,%7,%8,%9,\"%10\"\n")
                     .arg(names[i])
                     .arg(s.median, 0, 'f', 3)
                     .arg(s.p95, 0, 'f', 3)
                     .arg(b.median, 0, 'f', 3)
                     .arg(b.p95, 0, 'f', 3)
                     .arg(s.statements)
                     .arg(b.statements)
                     .arg(ratio, 0, 'f', 2)
                     .arg(b.runs)
                     .arg(note);
    }
    out << QString("resident memory: small %1 MB, after the big hotel %2 MB\n")
               .arg(memory[0] / 1024)
               .arg(memory[1] / 1024);
    if (!csv.isEmpty()) {
        QDir().mkpath(QFileInfo(csv).absolutePath());
        QFile f(csv);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(table.toUtf8());
        out << "written " << csv << "\n";
    }
    Clock::setFixed({});
    return 0;
}
