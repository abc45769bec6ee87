#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <csignal>

#include "SchemaLoad.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/SchemaUpgrade.h"
#include "core/ServerCheck.h"
#include "platform/Database.h"

// The upgrade of a hotel's database stopped anywhere: its program killed at
// a step or in the middle of a statement (the server goes on with the
// statement alone), its connection killed in the middle of one (the server
// takes it back), or a statement refused by a hotel's trigger. Until a run
// finishes it, the start check and the schema script name it and change
// nothing; the next run finishes it, and the database ends as a clean
// upgrade of the same start leaves it: every table with its rows (their
// count and CHECKSUM TABLE), every column's declaration, every index.
//
// Started with "--upgrade <database> <user> <password> <step> <what>" the
// test binary is the program running the upgrade: at the progress step
// whose text matches <step> it is killed (what: "die") or a hotel's trigger
// refusing every change to the history lines is made (what: "trigger");
// with what "last refused" the schema it runs ends in a statement the server
// refuses.

namespace {

// The carried-over hotel's history lines, as many as a hotel's year or two
// has, so that a statement over them runs long enough to be stopped.
constexpr int kHistoryLines = 100000;

int RunUpgrade(const QStringList& a) {
    const QString database = a.value(0), stepAt = a.value(3), what = a.value(4);
    db::Connection c;
    c.Username = a.value(1);
    c.Password = a.value(2);
    c.Database = database;
    c.UnixSocket = TestDb::socketPath();
    const QRegularExpression at(stepAt);
    try {
        c.Open();
        const SchemaUpgrade::Survey s = SchemaUpgrade::Read(c, ServerCheck::SchemaTables());
        if (s.refused()) throw std::runtime_error("refused");
        QByteArray schema = SchemaLoad::schema();
        if (what == "last refused") schema += "\nSELECT 1 FROM `no such table`;\n";
        SchemaUpgrade::Run(c, s, schema, [&](const QString& text, int, int) {
            if (stepAt.isEmpty() || !at.match(text).hasMatch()) return;
            if (what == "die") ::raise(SIGKILL);
            if (what == "trigger")
                TestDb::client(database,
                               "CREATE TRIGGER `ClosedStays` BEFORE UPDATE ON `transnewdaily` "
                               "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                               "'closed stays are not changed'");
        });
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << '\n';
        return 1;
    }
    QTextStream(stdout) << "done\n";
    return 0;
}

bool exactNames() {
    return TestDb::client("pms_template", "SELECT @@lower_case_table_names").trimmed() == "0";
}

// The table `lower` as `database` spells it (an earlier version's tables
// are in mixed case on a server that keeps names as they are written).
QString spelled(const QString& database, const QString& lower) {
    return QString::fromLatin1(TestDb::client(database,
                                              "SELECT table_name FROM information_schema.tables "
                                              "WHERE table_schema = DATABASE() AND "
                                              "LOWER(table_name) = '" +
                                                  lower.toLatin1() + "'"))
        .trimmed();
}

// The carried-over hotel with its view and trigger dropped, as the README
// tells a hotel, and kHistoryLines more history lines: a fifth with a zero
// date, some with a zero day.
QString startingHotel() {
    const QString name = SchemaLoad::carriedOverHotel();
    TestDb::client(
        name, QStringLiteral(
                  "SET SESSION sql_mode = ''; DROP VIEW `InHouse`; DROP TRIGGER `NewDaily_Total`;"
                  "INSERT INTO `%2` (PF, Invoce_No, Room, ServCode, ShiftNo, XDate, "
                  "XTime, DocNo, CheckedOut, OpID, Debit, Credit) SELECT 10000 + seq DIV 20, "
                  "5000 + seq DIV 20, 100 + seq MOD 40, seq MOD 60, 1 + seq MOD 3, "
                  "IF(seq MOD 5 = 0, '0000-00-00', IF(seq MOD 11 = 0, '2024-03-00', "
                  "DATE('2020-01-01') + INTERVAL seq MOD 2000 DAY)), SEC_TO_TIME(seq MOD "
                  "86400), seq, 1, 1 + seq MOD 9, (seq MOD 1000) / 8, 0 FROM seq_1_to_%1")
                  .arg(kHistoryLines)
                  .arg(spelled(name, "transnewdaily"))
                  .toLatin1());
    return name;
}

QStringList lines(const QByteArray& out) {
    QStringList l = QString::fromLatin1(out).split('\n', Qt::SkipEmptyParts);
    l.sort();
    return l;
}

// Every base table with its rows' count and checksum, every column with its
// place, type, nullability, default, collation and extra, every index with
// its uniqueness and columns in order: one line each, names as spelled.
QStringList state(const QString& database) {
    const QStringList tables = lines(
        TestDb::client(database,
                       "SELECT table_name FROM information_schema.tables WHERE table_schema = "
                       "DATABASE() AND table_type = 'BASE TABLE'"));
    QStringList quoted, counts;
    for (const QString& t : tables) {
        quoted << '`' + t + '`';
        counts << QStringLiteral("SELECT 'rows', '%1', COUNT(*) FROM `%1`").arg(t);
    }
    QStringList out = lines(TestDb::client(
        database,
        "CHECKSUM TABLE " + quoted.join(", ").toLatin1() + ";\n" +
            counts.join(" UNION ALL ").toLatin1() +
            ";\n"
            "SELECT CONCAT_WS(' ', 'column', CONCAT(table_name, '.', column_name), "
            "ordinal_position, column_type, is_nullable, IFNULL(column_default, '-'), "
            "IFNULL(collation_name, '-'), extra) FROM information_schema.columns WHERE "
            "table_schema = DATABASE();\n"
            "SELECT CONCAT_WS(' ', 'index', CONCAT(table_name, '.', index_name), "
            "IF(non_unique = 0, 'unique', 'non-unique'), GROUP_CONCAT(column_name ORDER BY "
            "seq_in_index)) FROM information_schema.statistics WHERE table_schema = DATABASE() "
            "GROUP BY table_name, index_name, non_unique;\n"));
    for (QString& l : out) l.remove(QRegularExpression("^" + database + "\\."));
    return out;
}

// The history lines' date as declared, and whether they hold a zero date:
// "NOT NULL, zero dates", "NULL, zero dates" or "NULL, none".
QString historyLines(const QString& database) {
    const QStringList found = lines(
        TestDb::client(database,
                       "SELECT table_name, is_nullable FROM information_schema.columns WHERE "
                       "table_schema = DATABASE() AND LOWER(table_name) = 'transnewdaily' AND "
                       "column_name = 'XDate'"));
    if (found.size() != 1) return "the history lines twice or missing";
    const QStringList f = found[0].split('\t');
    const QByteArray zero = TestDb::client(
        database, QStringLiteral("SET SESSION sql_mode = ''; SELECT COUNT(*) FROM `%1` WHERE "
                                 "MONTH(XDate) = 0 OR DAYOFMONTH(XDate) = 0")
                      .arg(f[0])
                      .toLatin1());
    return QString(f[1] == "YES" ? "NULL" : "NOT NULL") + ", " +
           (zero.trimmed() == "0" ? "none" : "zero dates");
}

}  // namespace

class UpgradeStopTest : public QObject {
    Q_OBJECT

    QStringList clean;       // the state of the starting hotel upgraded in one run
    QStringList cleanDated;  // the tables that run brought up to date, in its order

    // What the start check says of `database`.
    static ServerCheck::Result startCheck(const QString& database) {
        const auto c = TestDb::connect(database);
        return ServerCheck::Check(*c);
    }

    // Waits until no session but `watcher`'s is on `database`: a statement
    // of a killed program is over, ended or taken back by the server.
    static bool sessionsEnded(db::Connection& watcher, const QString& database) {
        for (int i = 0; i < 6000; ++i) {
            if (TestDb::rows(watcher,
                             "SELECT COUNT(*) FROM information_schema.processlist WHERE "
                             "db = '" +
                                 database + "' AND id <> CONNECTION_ID()") == QStringList{"0"})
                return true;
            QTest::qSleep(10);
        }
        return false;
    }

    // The session of `database` running a statement that begins with
    // `statement`, once it runs, as `watcher` sees it; 0 when none did
    // within a minute.
    static qint64 running(db::Connection& watcher, const QString& database,
                          const QString& statement) {
        for (int i = 0; i < 60000; ++i) {
            const QStringList id =
                TestDb::rows(watcher, "SELECT id FROM information_schema.processlist WHERE db = '" +
                                          database + "' AND info LIKE '" + statement + "%'");
            if (!id.isEmpty()) return id[0].toLongLong();
            QTest::qSleep(1);
        }
        return 0;
    }

  private slots:
    void initTestCase() {
        const QString hotel = startingHotel();
        const SchemaLoad::User user(hotel, QString::fromLatin1(SchemaLoad::kUpgradeRights));
        const SchemaUpgrade::Survey s = SchemaLoad::upgrade(hotel, &user);
        QVERIFY2(!s.refused(), qPrintable(SchemaUpgrade::Refusal(s, hotel)));
        QCOMPARE(historyLines(hotel), QString("NULL, none"));
        clean = state(hotel);
        for (const SchemaUpgrade::DatedTable& d : s.dated) cleanDated << d.name;
        QVERIFY(cleanDated.contains("transnewdaily"));
    }

    void aStopIsFinishedByTheNextRun_data() {
        // "die" and "trigger" at the progress step whose text matches `at`,
        // "last refused": the schema's last statement refused;
        // "kill" (the program) and "kill connection" once a statement that
        // begins with `at` runs, the program's user refused a new connection
        // since; "kill connection held": the same while it waits for a table
        // a session holds open
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("left");   // the history lines after the stop
        QTest::addColumn<bool>("recorded");  // the upgrade's record held after it
        // the first table it still names, and every later one; "the first":
        // each of them
        QTest::addColumn<QString>("from");
        QTest::newRow("killed before the rename") << "die"
                                                  << "^إعادة تسمية"
                                                  << "NOT NULL, zero dates" << false << QString("");
        QTest::newRow("killed before the first table")
            << "die"
            << "^الجدول "
            << "NOT NULL, zero dates" << true << QString("the first");
        QTest::newRow("killed before the history lines")
            << "die"
            << "^الجدول transnewdaily "
            << "NOT NULL, zero dates" << true << QString("transnewdaily");
        QTest::newRow("killed before the new tables and indexes")
            << "die"
            << "^الجداول والفهارس"
            << "NULL, none" << true << QString("");
        QTest::newRow("connection killed while the tables are renamed")
            << "kill connection held"
            << "RENAME TABLE"
            << "NOT NULL, zero dates" << true << QString("the first");
        QTest::newRow("killed while the history lines are rebuilt")
            << "kill"
            << "ALTER TABLE `transnewdaily`"
            << "NULL, zero dates" << true << QString("transnewdaily");
        QTest::newRow("connection killed while the history lines are rebuilt")
            << "kill connection"
            << "ALTER TABLE `transnewdaily`"
            << "NOT NULL, zero dates" << true << QString("transnewdaily");
        QTest::newRow("killed while their zero dates are cleared")
            << "kill"
            << "UPDATE `transnewdaily`"
            << "NULL, zero dates" << true << QString("transnewdaily");
        QTest::newRow("connection killed while their zero dates are cleared")
            << "kill connection"
            << "UPDATE `transnewdaily`"
            << "NULL, zero dates" << true << QString("transnewdaily");
        QTest::newRow("a hotel's trigger refuses their zero dates cleared")
            << "trigger"
            << "^الجدول transnewdaily "
            << "NULL, zero dates" << true << QString("transnewdaily");
        QTest::newRow("the schema's last statement refused")
            << "last refused" << QString() << "NULL, none" << true << QString("");
        QTest::newRow("connection killed while the schema makes their index")
            << "kill connection"
            << "CREATE INDEX ix_transnewdaily_servcode_xdate"
            << "NULL, none" << true << QString("");
    }
    void aStopIsFinishedByTheNextRun() {
        QFETCH(QString, how);
        QFETCH(QString, at);
        QFETCH(QString, left);
        QFETCH(bool, recorded);
        QFETCH(QString, from);
        if (how == "kill connection held" && !exactNames())
            QSKIP("the server keeps every table name in lower case: nothing to rename");
        const QString hotel = startingHotel();
        const SchemaLoad::User user(hotel, QString::fromLatin1(SchemaLoad::kUpgradeRights));
        auto watcher = TestDb::connect(hotel);
        const QString account = "ALTER USER '" + user.name() + "'@'localhost' ACCOUNT %1";
        std::unique_ptr<db::Connection> holder;
        if (how == "kill connection held") {
            holder = TestDb::connect(hotel);
            holder->StartTransaction();
            TestDb::rows(*holder, "SELECT COUNT(*) FROM `" + spelled(hotel, "tenantd") + "`");
        }

        QProcess upgrade;
        upgrade.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const bool atStep = how == "die" || how == "trigger" || how == "last refused";
        upgrade.start(
            QCoreApplication::applicationFilePath(),
            {"--upgrade", hotel, user.name(), user.password(), atStep ? at : QString(), how});
        QVERIFY(upgrade.waitForStarted());
        if (!atStep) {
            const qint64 id = running(*watcher, hotel, at);
            QVERIFY2(id != 0, qPrintable(at));
            if (how == "kill") {
                upgrade.kill();
            } else {
                // The server gone for the program: its connection ended, and
                // a new one refused.
                watcher->ExecSQL(account.arg("LOCK"));
                watcher->ExecSQL(QStringLiteral("KILL CONNECTION %1").arg(id));
            }
        }
        QVERIFY(upgrade.waitForFinished(120000));
        watcher->ExecSQL(account.arg("UNLOCK"));
        QVERIFY(upgrade.readAllStandardOutput().isEmpty());
        if (holder) holder->Rollback();
        holder.reset();
        QVERIFY(sessionsEnded(*watcher, hotel));
        watcher.reset();  // the next run finds no other session on the database
        QCOMPARE(historyLines(hotel), left);
        if (recorded)
            QCOMPARE(lines(TestDb::client(hotel, "SELECT TableName FROM quorvintale_upgrade")),
                     from.isEmpty()
                         ? QStringList()
                         : cleanDated.mid(from == "the first" ? 0 : cleanDated.indexOf(from)));

        // Until a run finishes it, the start check names it and the schema
        // script refuses to load, changing nothing.
        const ServerCheck::Result r = startCheck(hotel);
        QCOMPARE(r.unfinished, recorded);
        QVERIFY(!r.ok());
        QVERIFY2(ServerCheck::Message(r, hotel).endsWith(ServerCheck::kUpgradeCommand),
                 qPrintable(ServerCheck::Message(r, hotel)));
        const QStringList stopped = state(hotel);
        const SchemaLoad::Loaded refused = SchemaLoad::load(hotel, SchemaLoad::schema(), &user);
        QVERIFY(refused.exitCode != 0);
        QVERIFY2(refused.out.startsWith(recorded ? "refused\nAn upgrade of this database stopped "
                                                   "before its end: nothing loaded; finish it "
                                                   "with the program: quorvintale --upgrade\n"
                                                 : "refused\nA database of an earlier version ("),
                 refused.out.constData());
        QCOMPARE(state(hotel), stopped);

        if (how == "trigger") TestDb::client(hotel, "DROP TRIGGER `ClosedStays`");
        const SchemaUpgrade::Survey again = SchemaLoad::upgrade(hotel, &user);
        QVERIFY2(!again.refused(), qPrintable(SchemaUpgrade::Refusal(again, hotel)));
        QCOMPARE(again.unfinished, recorded);

        const QStringList finished = state(hotel);
        QStringList differ;
        for (const QString& l : clean)
            if (!finished.contains(l)) differ << "missing: " + l;
        for (const QString& l : finished)
            if (!clean.contains(l)) differ << "extra: " + l;
        QVERIFY2(differ.isEmpty(), qPrintable('\n' + differ.join('\n')));
        QVERIFY2(startCheck(hotel).ok(),
                 qPrintable(ServerCheck::Message(startCheck(hotel), hotel)));
        const SchemaLoad::Loaded loaded = SchemaLoad::load(hotel, SchemaLoad::schema(), &user);
        QCOMPARE(loaded.err, QByteArray());
        QCOMPARE(loaded.out, QByteArray());
    }
};

int main(int argc, char** argv) {
    PmsApplication app(argc, argv);
    Application::Prepare(app);
    const QStringList args = app.arguments();
    if (args.value(1) == "--upgrade") return RunUpgrade(args.mid(2));
    UpgradeStopTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "upgrade_stop_test.moc"
