// bench: times the desk's actions on hotel databases (a small one and a
// generated big one of five years, optionally the same of ten years) through
// the program's own windows and routines, offscreen, and prints per action
// the median and 95th percentile time, the statements sent, the ratio of the
// ten-year to the five-year hotel, the resident memory after the action as the
// program leaves it, the part of it the heap holds free, and the saves' times
// again with every commit written to disk (innodb_flush_log_at_trx_commit=1).
// A window's time runs until it is shown with its first screen painted; the
// painting's part of the ten-year median run is shown beside it.
// Results also go to a CSV file.
//   bench --socket PATH --small DB --big DB [--big10 DB] [--runs 50] [--csv FILE]
//         [--max-seconds S] [--only REGEX] [--samples FILE]
// --max-seconds ends an action's runs once they took S seconds together
// (after five runs at least): the runs column then says how many were made.
// --only times only the actions whose names match the regular expression.
// --samples adds every run's time to FILE, a line "hotel<TAB>action<TAB>ms"
// each (an action's failure: its note after an empty time), for figures made
// of several runs of the program (scripts/bench.sh --against).
#include <malloc.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "DeskActions.h"
#include "app/Application.h"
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
    double paintMedian = 0;      // of the median run's time, the windows' painting
    qint64 statements = 0;       // of the last run
    long residentKb = 0;         // the most after a run (what it opened still open)
    long heapFreeKb = 0;         // of it, what the heap held free then
    QString failure;
};

QStringList shownMessages;

// The resident memory now, as the program leaves it.
long residentKb() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The memory the heap holds free now: freed by the program and kept for its
// next allocations rather than given back to the system (at most what giving
// it back could save).
long heapFreeKb() {
    return long(mallinfo2().fordblks / 1024);
}

double maxSeconds = 0;    // 0: every action makes all its runs
QRegularExpression only;  // empty: every action
QFile samples;            // not open: no samples written

bool Chosen(const QString& action) {
    return only.pattern().isEmpty() || only.match(action).hasMatch();
}

// Adds an action's runs on `hotel` to the samples file.
void WriteSamples(const QString& hotel, const QString& action, const Figures& f,
                  const std::vector<std::pair<double, double>>& ms) {
    if (!samples.isOpen()) return;
    QString text;
    for (const auto& m : ms)
        text += QString("%1\t%2\t%3\n").arg(hotel, action).arg(m.first, 0, 'f', 3);
    if (!f.failure.isEmpty())
        text += QString("%1\t%2\t\t%3\n").arg(hotel, action, QString(f.failure).simplified());
    samples.write(text.toUtf8());
    samples.flush();
}

// Times every action on the hotel named `hotel` (`savesOnly`: the saves only;
// the others get no figures).
std::vector<Figures> Measure(db::Connection& c, const QString& hotel, int runs,
                             bool savesOnly = false) {
    Bench::SignInDesk(c);
    std::vector<Figures> out;
    for (const Bench::Action& a : Bench::DeskActions(c)) {
        Figures f;
        if ((savesOnly && !a.save) || !Chosen(a.name)) {
            out.push_back(f);
            continue;
        }
        std::vector<std::pair<double, double>> ms;  // the run's time and its painting's
        double spent = 0;
        for (int i = 0; i < runs; ++i) {
            if (maxSeconds > 0 && i >= 5 && spent > maxSeconds * 1000) break;
            // An error ends the action's runs and is its note; the other
            // actions still run.
            bool ok = false;
            qint64 ns = 0, q0 = 0, paint = 0;
            try {
                Bench::SignInDesk(c);
                if (!a.prepare()) break;
                shownMessages.clear();
                q0 = Bench::StatementsSent(c);
                const qint64 p0 = Bench::PaintNs();
                Bench::RunStarts();
                ok = a.run();
                ns = Bench::RunNs();
                paint = Bench::PaintNs() - p0;
            } catch (const std::exception& e) {
                f.failure = QString::fromUtf8(e.what());
                break;
            }
            f.statements = Bench::StatementsSent(c) - q0 - 1;
            if (!ok) {
                f.failure = shownMessages.isEmpty() ? QString("no effect") : shownMessages.first();
                break;
            }
            ms.push_back({double(ns) / 1e6, double(paint) / 1e6});
            spent += ms.back().first;
            if (const long kb = residentKb(); kb > f.residentKb) {
                f.residentKb = kb;
                f.heapFreeKb = heapFreeKb();
            }
        }
        if (a.finish) a.finish();
        WriteSamples(hotel, a.name, f, ms);
        std::sort(ms.begin(), ms.end());
        f.runs = int(ms.size());
        if (!ms.empty()) {
            f.median = ms[ms.size() / 2].first;
            f.paintMedian = ms[ms.size() / 2].second;
            f.p95 = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))].first;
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
    PmsApplication app(argc, argv);
    Application::Prepare(app);
    QString socket, small, big, big10, csv;
    int runs = 50;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--socket")
            socket = args[i + 1];
        else if (args[i] == "--small")
            small = args[i + 1];
        else if (args[i] == "--big")
            big = args[i + 1];
        else if (args[i] == "--big10")
            big10 = args[i + 1];
        else if (args[i] == "--runs")
            runs = args[i + 1].toInt();
        else if (args[i] == "--csv")
            csv = args[i + 1];
        else if (args[i] == "--max-seconds")
            maxSeconds = args[i + 1].toDouble();
        else if (args[i] == "--only")
            only.setPattern(args[i + 1]);
        else if (args[i] == "--samples")
            samples.setFileName(args[i + 1]);
    }
    if (socket.isEmpty() || small.isEmpty() || big.isEmpty()) {
        std::fprintf(stderr,
                     "usage: bench --socket PATH --small DB --big DB [--big10 DB] [--runs N] "
                     "[--csv FILE] [--max-seconds S] [--only REGEX] [--samples FILE]\n");
        return 2;
    }
    if (!samples.fileName().isEmpty() && !samples.open(QIODevice::WriteOnly | QIODevice::Append)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(samples.fileName()));
        return 2;
    }
    Messages::setHandler([](const MessageRecord& m) {
        shownMessages << m.text;
        return m.buttons == MsgButtons::YesNo || m.buttons == MsgButtons::YesNoCancel
                   ? MsgResult::Yes
                   : MsgResult::Ok;
    });
    Forms::setHook([](QDialog& d) {
        if (const int r = Bench::AnswerPreview(d); r >= 0) return r;
        if (auto* p = qobject_cast<TPasswordDlg*>(&d)) {
            p->Edit1->setText("1111");  // the demo password of operator 1, admin
            p->BitBtn2Click();
            return p->result();
        }
        return int(QDialog::Rejected);
    });

    TMF mf;
    QStringList dbs{small, big};
    if (!big10.isEmpty()) dbs << big10;
    std::vector<std::vector<Figures>> results;
    std::vector<Figures> onDisk;
    for (int h = 0; h < dbs.size(); ++h) {
        std::fprintf(stderr, "%s\n", qPrintable(dbs[h]));
        db::Connection& c = MF->MyConnection1;
        if (c.Connected()) c.Close();
        c.UnixSocket = socket;
        c.Username = "root";
        c.Database = dbs[h];
        c.Open();
        results.push_back(Measure(c, dbs[h], runs));
        if (h + 1 < dbs.size()) continue;
        // The saves again on the largest hotel, every commit written to disk
        // as a hotel's server does.
        std::fprintf(stderr, "%s, every commit on disk\n", qPrintable(dbs[h]));
        const QString flush =
            db::Value(c, QStringLiteral("SELECT @@global.innodb_flush_log_at_trx_commit"))
                .AsString();
        c.ExecSQL(QStringLiteral("SET GLOBAL innodb_flush_log_at_trx_commit = 1"));
        onDisk = Measure(c, dbs[h] + " disk", runs, true);
        c.ExecSQL(QStringLiteral("SET GLOBAL innodb_flush_log_at_trx_commit = ") + flush);
    }

    QStringList names;
    for (const Bench::Action& a : Bench::DeskActions(MF->MyConnection1)) names << a.name;
    const std::vector<Figures>& S = results[0];
    const std::vector<Figures>& B = results[1];
    const std::vector<Figures>& T = results.back();  // the ten-year hotel when there is one
    const bool ten = results.size() > 2;
    QTextStream out(stdout);
    // The table's columns: caption and width (negative: left aligned).
    const QList<QPair<QString, int>> columns{{"action", -44},
                                             {"small p50", 9},
                                             {"5y p50", 8},
                                             {"5y p95", 8},
                                             {ten ? "10y p50" : "", 8},
                                             {ten ? "10y p95" : "", 8},
                                             {ten ? "10y/5y" : "", 7},
                                             {"paint", 6},
                                             {"stmts", 6},
                                             {"RSS MB", 7},
                                             {"free MB", 8},
                                             {"disk p50", 9},
                                             {"disk p95", 9},
                                             {"runs", 9},
                                             {"", 0}};
    auto line = [&](const QStringList& cells) {
        QStringList padded;
        for (int i = 0; i < cells.size(); ++i) {
            const int w = columns[i].second;
            padded << (w < 0 ? cells[i].leftJustified(-w) : cells[i].rightJustified(w));
        }
        out << padded.join(' ').trimmed() << "\n";
    };
    QStringList captions;
    for (const auto& c : columns) captions << c.first;
    line(captions);
    QString table =
        "action,small_median_ms,small_p95_ms,big_median_ms,big_p95_ms,big10_median_ms,"
        "big10_p95_ms,ratio_10y_5y,paint_ms,statements,resident_mb,heap_free_mb,disk_median_ms,"
        "disk_p95_ms,runs,note\n";
    auto ms = [](double v) { return v > 0 ? QString::number(v, 'f', 2) : QString(); };
    for (int i = 0; i < names.size(); ++i) {
        if (!Chosen(names[i])) continue;
        const Figures& s = S[size_t(i)];
        const Figures& b = B[size_t(i)];
        const Figures& t = T[size_t(i)];
        const Figures d = onDisk.empty() ? Figures{} : onDisk[size_t(i)];
        const double ratio = ten && b.median > 0 ? t.median / b.median : 0;
        QString stmts = QString::number(t.statements);
        if (s.runs > 0 && s.statements != t.statements)
            stmts = QString::number(s.statements) + "/" + stmts;
        QString note =
            t.failure.isEmpty() ? (b.failure.isEmpty() ? s.failure : b.failure) : t.failure;
        QString runsText = QString("%1/%2").arg(s.runs).arg(b.runs);
        if (ten) runsText += QString("/%1").arg(t.runs);
        line({names[i], ms(s.median), ms(b.median), ms(b.p95), ten ? ms(t.median) : QString(),
              ten ? ms(t.p95) : QString(), ratio > 0 ? QString::number(ratio, 'f', 2) : QString(),
              ms(t.paintMedian), stmts, QString::number(t.residentKb / 1024),
              QString::number(t.heapFreeKb / 1024), ms(d.median), ms(d.p95), runsText, note});
        table += QString("\"%1\",%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,%12,%13,%14,%15,\"%16\"\n")
                     .arg(QString(names[i]).replace(QLatin1Char('"'), QLatin1String("\"\"")))
                     .arg(s.median, 0, 'f', 3)
                     .arg(s.p95, 0, 'f', 3)
                     .arg(b.median, 0, 'f', 3)
                     .arg(b.p95, 0, 'f', 3)
                     .arg(ten ? t.median : 0, 0, 'f', 3)
                     .arg(ten ? t.p95 : 0, 0, 'f', 3)
                     .arg(ratio, 0, 'f', 2)
                     .arg(t.paintMedian, 0, 'f', 3)
                     .arg(t.statements)
                     .arg(t.residentKb / 1024)
                     .arg(t.heapFreeKb / 1024)
                     .arg(d.median, 0, 'f', 3)
                     .arg(d.p95, 0, 'f', 3)
                     .arg(runsText)
                     .arg(note);
    }
    if (!csv.isEmpty()) {
        QDir().mkpath(QFileInfo(csv).absolutePath());
        QFile f(csv);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(table.toUtf8());
        out << "written " << csv << "\n";
    }
    Clock::setFixed({});
    return 0;
}
