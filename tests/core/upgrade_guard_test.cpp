#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include "SchemaLoad.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "core/ArabicCount.h"
#include "core/SchemaUpgrade.h"
#include "core/Secrets.h"
#include "core/ServerCheck.h"
#include "platform/Database.h"
#include "platform/ProgressWindow.h"

// What the upgrade of a hotel's database (the program started with
// --upgrade) does when something besides it is on the database or in the
// way: the hotel's triggers that would run as the dates change, views and
// routines of other databases that the rename would break, rights held
// through a role, another desk's session before the upgrade or holding a
// table during it, and the operator's cancel at each step where it may
// stop. Each refusal or stop leaves the database as the steps done left it,
// and a second run finishes it as a clean upgrade of the same start.

namespace {

bool exactNames() {
    return TestDb::client("pms_template", "SELECT @@lower_case_table_names").trimmed() == "0";
}

QStringList lines(const QByteArray& out) {
    QStringList l = QString::fromLatin1(out).split('\n', Qt::SkipEmptyParts);
    l.sort();
    return l;
}

QString unique(const char* prefix) {
    return QString::fromLatin1(prefix) + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

// The base tables of `database` as it spells them.
QStringList tables(const QString& database) {
    return QString::fromLatin1(
               TestDb::client(database,
                              "SELECT table_name FROM information_schema.tables WHERE "
                              "table_schema = DATABASE() AND table_type = 'BASE TABLE'"))
        .split('\n', Qt::SkipEmptyParts);
}

// `database` as a whole: every table (as spelled, or in lower case), its
// columns, its rows' checksum, every trigger, view and routine; one line
// each.
QStringList state(const QString& database, bool lower = false) {
    const QByteArray name = lower ? "LOWER(table_name)" : "table_name";
    QStringList out = lines(TestDb::client(
        database,
        "SELECT CONCAT_WS(' ', 'table', " + name +
            ", table_type, engine) FROM information_schema.tables WHERE table_schema = "
            "DATABASE();\n"
            "SELECT CONCAT_WS(' ', 'column', " +
            name +
            ", column_name, ordinal_position, column_type, is_nullable, IFNULL(column_default, "
            "'-')) FROM information_schema.columns WHERE table_schema = DATABASE();\n"
            "SELECT CONCAT_WS(' ', 'trigger', trigger_name, LOWER(event_object_table), "
            "action_timing, event_manipulation) FROM information_schema.triggers WHERE "
            "trigger_schema = DATABASE();\n"
            "SELECT CONCAT_WS(' ', 'routine', routine_type, routine_name) FROM "
            "information_schema.routines WHERE routine_schema = DATABASE();\n"));
    QStringList quoted;
    for (const QString& t : tables(database)) quoted << '`' + t + '`';
    for (const QString& l : lines(
             TestDb::client(database, "CHECKSUM TABLE " + quoted.join(", ").toLatin1() + ";\n"))) {
        const QStringList f = l.split('\t');
        const QString table = f[0].mid(f[0].indexOf('.') + 1);
        out << "checksum " + (lower ? table.toLower() : table) + ' ' + f.value(1);
    }
    out.sort();
    return out;
}

// `sql` with each {name} replaced by the table of that name in lower case as
// `database` spells it.
QByteArray spelled(const QString& database, const QByteArray& sql) {
    QHash<QString, QString> spelling;
    for (const QString& t : tables(database)) spelling.insert(t.toLower(), t);
    static const QRegularExpression name(R"(\{(\w+)\})");
    QString text = QString::fromLatin1(sql);
    for (auto m = name.match(text); m.hasMatch(); m = name.match(text))
        text.replace(m.capturedStart(), m.capturedLength(),
                     '`' + spelling.value(m.captured(1), m.captured(1)) + '`');
    return text.toLatin1();
}

// The carried-over hotel without its view and trigger (dropped as the
// README tells a hotel), which the rename would break.
QString hotelWithoutItsView() {
    const QString hotel = SchemaLoad::carriedOverHotel();
    TestDb::client(hotel, "DROP VIEW `InHouse`; DROP TRIGGER `NewDaily_Total`;");
    return hotel;
}

// A workstation whose connection file and secrets name `database` and a
// user of it holding the rights the README names for the upgrade.
class Workstation {
  public:
    explicit Workstation(const QString& database)
        : user_(database, QString::fromLatin1(SchemaLoad::kUpgradeRights)) {
        SchemaLoad::PointWorkstation(drives_.path(), database, user_);
    }
    const SchemaLoad::User& user() const { return user_; }
    // The backups written, by file name.
    QStringList backups() const {
        return QDir(drives_.path() + "/C/PMSBackup").entryList(QDir::Files);
    }

  private:
    QTemporaryDir drives_;
    SchemaLoad::User user_;
};

// The command run once; each step's text handed to `onStep`, which answers
// false to cancel.
struct Ran {
    int exit = -1;
    QList<MessageRecord> boxes;
    QStringList steps;  // each text once, in order
};
Ran command(const std::function<bool(const ProgressWindow::StepRecord&)>& onStep = {}) {
    Ran ran;
    MessageRecorder boxes;
    ProgressWindow::setHandler([&](const ProgressWindow::StepRecord& r) {
        if (!r.text.isEmpty() && !ran.steps.contains(r.text)) ran.steps << r.text;
        return onStep ? onStep(r) : true;
    });
    db::Connection c;
    c.UnixSocket = TestDb::socketPath();
    ran.exit = SchemaUpgrade::Command(c);
    ProgressWindow::setHandler({});
    ran.boxes = boxes.records;
    // Its session ended, as the program's ends when it exits: a run after
    // it does not find it on the database.
    if (c.Connected()) {
        const QByteArray id = QByteArray::number(TestDb::sessionId(c));
        c.Close();
        for (int i = 0; i < 100 && TestDb::client("pms_template",
                                                  "SELECT COUNT(*) FROM "
                                                  "information_schema.processlist WHERE id = " +
                                                      id) != "0\n";
             ++i)
            QTest::qWait(50);
    }
    return ran;
}

// The carried-over hotel without its view, upgraded in one run as root:
// what any stop and the run after it must end as.
QStringList cleanUpgrade() {
    const QString hotel = hotelWithoutItsView();
    const SchemaUpgrade::Survey s = SchemaLoad::upgrade(hotel);
    if (s.refused()) qFatal("%s", qPrintable(SchemaUpgrade::Refusal(s, hotel)));
    return state(hotel, true);
}

}  // namespace

class UpgradeGuardTest : public QObject {
    Q_OBJECT

  private slots:
    // The hotel's triggers on the program's tables: one that runs on UPDATE
    // on a table whose zero dates become NULL would write an audit row or
    // refuse midway; it is refused, named with its table, on every server,
    // and nothing changes. A trigger on INSERT there, or on UPDATE of the
    // hotel's own table, does not run and is left; a user without TRIGGER,
    // who would not be shown one, is refused.
    void triggersThatWouldRunAreRefused_data() {
        QTest::addColumn<QByteArray>("made");  // by root; {name}: a table as spelled
        QTest::addColumn<QString>("lacking");  // a right of kUpgradeRights the user lacks
        QTest::addColumn<QStringList>("firing");
        QTest::addColumn<QStringList>("rightsMissing");
        const QByteArray audit =
            "CREATE TABLE `StayAudit` (`Room` VARCHAR(10), `At` DATETIME) DEFAULT "
            "CHARSET=latin1;"
            "CREATE TRIGGER `AuditStay` AFTER UPDATE ON {tenantd} FOR EACH ROW INSERT INTO "
            "`StayAudit` VALUES (OLD.RoomNo, NOW());";
        const QByteArray closed =
            "CREATE TRIGGER `ClosedStays` BEFORE UPDATE ON {trans} FOR EACH ROW SIGNAL "
            "SQLSTATE '45000' SET MESSAGE_TEXT = 'a closed stay is not changed';";
        const QStringList none;
        QTest::newRow("an auditing trigger")
            << audit << QString() << QStringList{"tenantd.AuditStay"} << none;
        QTest::newRow("a refusing trigger")
            << closed << QString() << QStringList{"trans.ClosedStays"} << none;
        QTest::newRow("both") << audit + closed << QString()
                              << QStringList{"tenantd.AuditStay", "trans.ClosedStays"} << none;
        QTest::newRow("without TRIGGER")
            << audit << "TRIGGER" << QStringList{"tenantd.AuditStay"} << QStringList{"TRIGGER"};
        QTest::newRow("on INSERT, or on the hotel's own table: left")
            << QByteArray(
                   "CREATE TABLE `Notes` (`Id` INT, `Seen` DATE) DEFAULT CHARSET=latin1;"
                   "CREATE TRIGGER `NoteSeen` BEFORE UPDATE ON `Notes` FOR EACH ROW SET "
                   "NEW.Seen = CURDATE();"
                   "CREATE TRIGGER `Arrived` BEFORE INSERT ON {tenantd} FOR EACH ROW SET "
                   "@arrived = 1;")
            << QString() << none << none;
    }
    void triggersThatWouldRunAreRefused() {
        QFETCH(QByteArray, made);
        QFETCH(QString, lacking);
        QFETCH(QStringList, firing);
        QFETCH(QStringList, rightsMissing);
        const QString hotel = hotelWithoutItsView();
        TestDb::client(hotel, spelled(hotel, made));
        QString rights = QString::fromLatin1(SchemaLoad::kUpgradeRights);
        if (!lacking.isEmpty()) rights.remove(", " + lacking);
        const SchemaLoad::User user(hotel, rights);
        const QStringList before = state(hotel);
        const SchemaUpgrade::Survey s = SchemaLoad::upgrade(hotel, &user);
        // A release shows a user without TRIGGER the triggers, or not.
        if (lacking == "TRIGGER")
            QVERIFY2(s.firing.isEmpty() || s.firing == firing, qPrintable(s.firing.join(' ')));
        else
            QCOMPARE(s.firing, firing);
        QCOMPARE(s.rightsMissing, rightsMissing);
        QCOMPARE(s.naming, QStringList());
        if (firing.isEmpty() && rightsMissing.isEmpty()) {
            QVERIFY2(!s.refused(), qPrintable(SchemaUpgrade::Refusal(s, hotel)));
            QVERIFY(state(hotel) != before);
            QCOMPARE(lines(TestDb::client(hotel,
                                          "SELECT trigger_name FROM "
                                          "information_schema.triggers WHERE "
                                          "trigger_schema = DATABASE()")),
                     (QStringList{"Arrived", "NoteSeen"}));
            return;
        }
        QCOMPARE(state(hotel), before);
    }

    // A view or routine of another database that names a table to rename
    // with its database breaks as well: it is refused, named with its
    // database, when the user may see it; one naming a table of its own
    // database of the same name is not.
    void otherDatabasesNamingTheTablesAreRefused() {
        if (!exactNames()) QSKIP("the server keeps every table name in lower case");
        const QString hotel = hotelWithoutItsView();
        const QString other = unique("t_");
        TestDb::client("pms_template", "CREATE DATABASE " + other.toLatin1());
        TestDb::dropAtExit(other);
        const SchemaLoad::User user(hotel, QString::fromLatin1(SchemaLoad::kUpgradeRights));
        const QByteArray definer = "'" + user.name().toLatin1() + "'@'localhost'";
        TestDb::client(other,
                       // tablecase: as spelled
                       "CREATE TABLE `TenantD` (`RoomNo` VARCHAR(10));"
                       "CREATE VIEW `Guests` AS SELECT RoomNo FROM `" +
                           hotel.toLatin1() +
                           "`.`TenantD`;"
                           // tablecase: as spelled
                           "CREATE VIEW `OwnGuests` AS SELECT RoomNo FROM `TenantD`;"
                           "CREATE DEFINER = " +
                           definer + " PROCEDURE `Departed`() SELECT COUNT(*) FROM " +
                           hotel.toLatin1() +
                           ".Trans;"
                           "GRANT SELECT, SHOW VIEW, EXECUTE ON `" +
                           other.toLatin1() + "`.* TO " + definer + ";");
        const QStringList before = state(hotel), beforeOther = state(other);
        const SchemaUpgrade::Survey s = SchemaLoad::upgrade(hotel, &user);
        QCOMPARE(s.naming,
                 (QStringList{"procedure " + other + ".Departed", "view " + other + ".Guests"}));
        QCOMPARE(s.unreadable, QStringList());
        QCOMPARE(state(hotel), before);
        QCOMPARE(state(other), beforeOther);
    }

    // Rights granted to a role count when the session has it enabled (the
    // role the user's default), not when it is only granted.
    void rightsThroughARole_data() {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("the user's default role") << true;
        QTest::newRow("a role granted, not enabled") << false;
    }
    void rightsThroughARole() {
        QFETCH(bool, enabled);
        const QString hotel = SchemaLoad::carriedOverHotel();
        const SchemaLoad::User user(hotel);  // table rights only
        const QString role = unique("r_");
        const QByteArray account = "'" + user.name().toLatin1() + "'@'localhost'";
        TestDb::client(
            hotel, "CREATE ROLE " + role.toLatin1() +
                       "; GRANT SHOW VIEW, TRIGGER, EXECUTE, EVENT ON `" + hotel.toLatin1() +
                       "`.* TO " + role.toLatin1() + "; GRANT " + role.toLatin1() + " TO " +
                       account + ";" +
                       (enabled ? "SET DEFAULT ROLE " + role.toLatin1() + " FOR " + account + ";"
                                : QByteArray()));
        const QStringList before = state(hotel);
        const SchemaUpgrade::Survey s = SchemaLoad::upgrade(hotel, &user);
        TestDb::client("pms_template", "DROP ROLE " + role.toLatin1());
        if (s.refused()) QCOMPARE(state(hotel), before);
        const QStringList all{"SHOW VIEW", "TRIGGER", "EXECUTE", "EVENT"};
        QCOMPARE(s.rightsMissing, enabled        ? QStringList()
                                  : exactNames() ? all
                                                 : QStringList{"TRIGGER"});
        // Enabled, the role shows the hotel's view and trigger that the
        // rename would break.
        const QStringList shown{"trigger NewDaily_Total", "view InHouse"};
        QCOMPARE(s.naming, enabled && exactNames() ? shown : QStringList());
    }

    // Rights granted on a pattern of databases (LIKE's wildcards) count for
    // the databases it takes, and only for those.
    void rightsOnAPattern_data() {
        QTest::addColumn<QString>("pattern");  // %1: the hotel's database
        QTest::addColumn<bool>("takes");
        QTest::newRow("its first letters, then %") << "%1%" << true;
        QTest::newRow("one letter by _") << "_%1" << true;
        QTest::newRow("another name, then %") << "zz%" << false;
        QTest::newRow("an _ written out") << "\\_%1" << false;
    }
    void rightsOnAPattern() {
        QFETCH(QString, pattern);
        QFETCH(bool, takes);
        const QString hotel = SchemaLoad::carriedOverHotel();
        const SchemaLoad::User user(hotel);  // table rights only
        QString grant =
            pattern.contains(QLatin1String("%1"))
                ? pattern.arg(pattern.startsWith('_') || pattern.startsWith('\\') ? hotel.mid(1)
                                                                                  : hotel.left(6))
                : pattern;
        TestDb::client(hotel, "GRANT SHOW VIEW, TRIGGER, EXECUTE, EVENT ON `" + grant.toLatin1() +
                                  "`.* TO '" + user.name().toLatin1() + "'@'localhost';");
        const SchemaUpgrade::Survey s = SchemaLoad::upgrade(hotel, &user);
        const QStringList all{"SHOW VIEW", "TRIGGER", "EXECUTE", "EVENT"};
        QCOMPARE(s.rightsMissing, takes          ? QStringList()
                                  : exactNames() ? all
                                                 : QStringList{"TRIGGER"});
    }

    // Another session on the database when the upgrade starts (a desk left
    // open, idle or at work) is refused, named with its number, user and
    // what it runs; nothing is written, not even the backup. One opened
    // while the backup is written is refused after it, before any change.
    void anotherSessionIsRefused_data() {
        QTest::addColumn<QString>("runs");  // what it runs at that moment
        QTest::addColumn<bool>("late");     // opened while the backup is written
        QTest::newRow("idle") << QString() << false;
        QTest::newRow("at work") << "SELECT SLEEP(30)" << false;
        QTest::newRow("opened during the backup: refused after it") << QString() << true;
    }
    void anotherSessionIsRefused() {
        QFETCH(QString, runs);
        QFETCH(bool, late);
        const QString hotel = hotelWithoutItsView();
        const Workstation desk(hotel);
        // Another desk of the same user, as the hotel's workstations share it.
        db::Connection other;
        other.Username = desk.user().name();
        other.Password = desk.user().password();
        other.Database = hotel;
        other.UnixSocket = TestDb::socketPath();
        qint64 id = 0;
        if (!late) {
            other.Open();
            id = TestDb::sessionId(other);
        }
        QProcess work;
        if (!runs.isEmpty()) {
            // A session at work: the stock client's, running it.
            work.start("mariadb",
                       {"--no-defaults", "-S", TestDb::socketPath(), "--user=" + desk.user().name(),
                        "--password=" + desk.user().password(), hotel});
            work.write(runs.toLatin1() + ";\n");
            work.closeWriteChannel();
            QTRY_VERIFY(TestDb::client(hotel,
                                       "SELECT COUNT(*) FROM information_schema.processlist "
                                       "WHERE info = '" +
                                           runs.toLatin1() + "'")
                            .trimmed() == "1");
        }
        const qint64 worker =
            runs.isEmpty() ? 0
                           : TestDb::client(hotel,
                                            "SELECT id FROM information_schema.processlist WHERE "
                                            "info = '" +
                                                runs.toLatin1() + "'")
                                 .trimmed()
                                 .toLongLong();
        const QStringList before = state(hotel);
        const Ran ran = command([&](const ProgressWindow::StepRecord&) {
            if (!other.Connected()) {
                other.Open();
                id = TestDb::sessionId(other);
            }
            return true;
        });
        if (worker) TestDb::client(hotel, "KILL " + QByteArray::number(worker));
        work.waitForFinished();
        QCOMPARE(ran.exit, 1);
        // Refused before the question of what it will take, or after the
        // backup that came after it.
        QCOMPARE(ran.boxes.size(), late ? 2 : 1);
        QCOMPARE(int(ran.boxes.last().icon), int(MsgIcon::Error));
        const QString user = QStringLiteral("\u2066%1\u2069").arg(desk.user().name());
        QString expected = QStringLiteral(
                               "الجلسة %1 للمستخدم %2 من \u2066localhost\u2069، لا "
                               "تنفّذ شيئاً الآن")
                               .arg(id)
                               .arg(user);
        if (worker)
            expected += QStringLiteral(
                            "؛ الجلسة %1 للمستخدم %2 من \u2066localhost\u2069، تنفّذ "
                            "\u2066%3\u2069")
                            .arg(worker)
                            .arg(user, runs);
        QCOMPARE(ran.boxes.last().text,
                 QStringLiteral("لم يُحدَّث شيء في قاعدة البيانات «%1»:\nقاعدة البيانات مفتوحة "
                                "الآن في %2 غير هذا التحديث: %3. يُغلق البرنامج على كل جهاز "
                                "آخر وكل أداة متصلة بقاعدة البيانات (أو تُنهى الجلسة على "
                                "الخادم)، ثم يُعاد التحديث")
                     .arg(hotel, worker ? QStringLiteral("جلستين") : QStringLiteral("جلسة واحدة"),
                          expected));
        QCOMPARE(ran.steps.filter(QRegularExpression("^(?!نسخة احتياطية في )")), QStringList());
        QCOMPARE(desk.backups().size(), late ? 1 : 0);
        QCOMPARE(state(hotel), before);
    }

    // A session that takes a table after the check (a desk started during
    // the backup, which reads the table of the first rebuild in a
    // transaction it leaves open): the upgrade's ALTER waits the stated
    // time, then it stops naming the table and the session; the table is as
    // it was, and once the session ends a second run finishes.
    void aTableHeldStopsTheUpgradeNamingIt() {
        const QString hotel = hotelWithoutItsView();
        const Workstation desk(hotel);
        const QStringList clean = cleanUpgrade();
        const QStringList before = state(hotel, true);
        // Another desk of the same user, as the hotel's workstations share it.
        db::Connection holder;
        holder.Username = desk.user().name();
        holder.Password = desk.user().password();
        holder.Database = hotel;
        holder.UnixSocket = TestDb::socketPath();
        qint64 holderId = 0;
        QString table;
        QElapsedTimer waited;
        const Ran ran = command([&](const ProgressWindow::StepRecord& r) {
            static const QRegularExpression rebuild("^الجدول (\\w+) ");
            const auto m = rebuild.match(r.text);
            if (m.hasMatch() && table.isEmpty()) {
                table = m.captured(1);
                holder.Open();
                holderId = TestDb::sessionId(holder);
                db::Exec(holder, "START TRANSACTION");
                db::Value(holder, "SELECT COUNT(*) FROM `" + table + "`");
                waited.start();
            }
            return true;
        });
        const qint64 ms = waited.elapsed();
        QVERIFY(!table.isEmpty());
        const QStringList stopped = state(hotel, true);
        db::Exec(holder, "ROLLBACK");
        holder.Close();
        QTRY_COMPARE(TestDb::client(hotel,
                                    "SELECT COUNT(*) FROM information_schema.processlist "
                                    "WHERE id = " +
                                        QByteArray::number(holderId)),
                     QByteArray("0\n"));
        QCOMPARE(ran.exit, 1);
        QCOMPARE(ran.boxes.size(), 2);
        QCOMPARE(int(ran.boxes[1].icon), int(MsgIcon::Error));
        const QString text = ran.boxes[1].text;
        const QString step = ran.steps.filter(QRegularExpression("^الجدول " + table + " ")).first();
        QVERIFY2(text.startsWith(
                     QStringLiteral("توقف تحديث قاعدة البيانات «%1»: انتظر 10 ثوانٍ الجدول "
                                    "\u2066%2\u2069 وهو محجوز لجلسة أخرى: الجلسة %3 للمستخدم "
                                    "\u2066%5\u2069 من \u2066localhost\u2069، لا تنفّذ شيئاً "
                                    "الآن. لم يتغير الجدول \u2066%2\u2069 بذلك. بقي ما تم قبل "
                                    "«%4»، ولا يعمل البرنامج على قاعدة البيانات حتى يكتمل "
                                    "تحديثها. تُغلق تلك الجلسة ثم يُعاد التحديث بالأمر "
                                    "quorvintale --upgrade فيكمل ما بقي.\nالنسخة الاحتياطية "
                                    "التي أُخذت قبل التحديث: \u2066")
                         .arg(hotel, table)
                         .arg(holderId)
                         .arg(step, desk.user().name())),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("\nنص الخطأ: \u2066Lock wait timeout exceeded; try "
                                              "restarting transaction\u2069")),
                 qPrintable(text));
        QVERIFY2(ms >= 9500 && ms < 30000, qPrintable(QString::number(ms)));
        // The table held is as it was: declared and filled as before.
        const QString of = " " + table + " ";
        QVERIFY(!stopped.filter(of).isEmpty());
        QCOMPARE(stopped.filter(of), before.filter(of));

        const Ran again = command();
        QCOMPARE(again.exit, 0);
        QCOMPARE(state(hotel, true), clean);
    }

    // The operator's cancel at each step where the upgrade may stop: in the
    // backup (no backup kept, nothing changed), before the rename (nothing
    // changed), between two tables (the first rebuilt, the rest as they
    // were). It says where it stopped, exits with 1, and a second run
    // finishes as a clean upgrade of the same start.
    void aCancelStops_data() {
        QTest::addColumn<QString>("at");  // the step whose report is answered with a cancel
        QTest::newRow("in the backup") << "^نسخة احتياطية في ";
        QTest::newRow("before the rename") << "^إعادة تسمية الجداول";
        QTest::newRow("between two tables") << "second table";
    }
    void aCancelStops() {
        QFETCH(QString, at);
        const QString hotel = hotelWithoutItsView();
        const Workstation desk(hotel);
        const QStringList clean = cleanUpgrade();
        const QStringList before = state(hotel), beforeLower = state(hotel, true);
        QStringList rebuilt;  // the tables' steps reported, in order
        const Ran ran = command([&](const ProgressWindow::StepRecord& r) {
            static const QRegularExpression rebuild("^الجدول (\\w+) ");
            const auto m = rebuild.match(r.text);
            if (m.hasMatch() && !rebuilt.contains(m.captured(1))) rebuilt << m.captured(1);
            return at == "second table" ? rebuilt.size() < 2
                                        : !r.text.contains(QRegularExpression(at));
        });
        const QString first = rebuilt.value(0);  // the table rebuilt before the cancel
        QCOMPARE(ran.exit, 1);
        QCOMPARE(ran.boxes.size(), 2);
        QCOMPARE(int(ran.boxes[1].icon), int(MsgIcon::Warning));
        const QStringList backups = desk.backups();
        if (at.startsWith("^نسخة")) {
            QCOMPARE(ran.boxes[1].text,
                     QStringLiteral("أُوقف تحديث قاعدة البيانات «%1» كما طلبت أثناء النسخة "
                                    "الاحتياطية، ولم يتغير فيها شيء.")
                         .arg(hotel));
            QCOMPARE(backups, QStringList());
            QCOMPARE(state(hotel), before);
        } else {
            QCOMPARE(backups.size(), 1);
            // The backup's path whole, left to right, at the end.
            const QString text = ran.boxes[1].text;
            QVERIFY2(text.startsWith(
                         QStringLiteral("أُوقف تحديث قاعدة البيانات «%1» كما طلبت قبل «%2»، "
                                        "وبقي ما تم قبله. لا يعمل البرنامج على قاعدة البيانات "
                                        "حتى يكتمل تحديثها: يُكمله تشغيله بالأمر quorvintale "
                                        "--upgrade مرة أخرى. النسخة الاحتياطية التي أُخذت قبل "
                                        "التحديث: \u2066")
                             .arg(hotel, ran.steps.last())),
                     qPrintable(text));
            QVERIFY2(text.endsWith(backups.first() + QChar(0x2069)), qPrintable(text));
            QCOMPARE(text.count(QChar(0x2066)), 1);
            if (at.startsWith("^إعادة")) {
                QCOMPARE(state(hotel), before);
            } else {
                // Only the first table rebuilt differs from the start, and is
                // as a clean upgrade leaves it; beside it the upgrade's
                // record of the tables left, for the next run.
                QVERIFY(!first.isEmpty());
                const QStringList now = state(hotel, true);
                QStringList changed, record;
                for (const QString& l : now)
                    if (l.contains(QStringLiteral(" quorvintale_upgrade")))
                        record << l;
                    else if (!beforeLower.contains(l))
                        changed << l;
                QVERIFY(!record.isEmpty());
                QVERIFY(!changed.isEmpty());
                for (const QString& l : changed) {
                    QVERIFY2(l.contains(" " + first + " "), qPrintable(l));
                    QVERIFY2(clean.contains(l), qPrintable(l));
                }
            }
        }
        const Ran again = command();
        QCOMPARE(again.exit, 0);
        QCOMPARE(state(hotel, true), clean);
        const auto check = TestDb::connect(hotel);
        QVERIFY(ServerCheck::Check(*check).ok());
    }

    // The refusal's words for what the survey finds beyond the database's
    // own tables: other sessions, triggers that would run, rights held on
    // every database only where partial revokes may hide a revoke, and a
    // view of another database.
    void theRefusalNamesWhatIsInTheWay() {
        SchemaUpgrade::Survey s;
        s.sessions << SchemaUpgrade::Session{12, "desk", "10.0.0.7:50312", ""}
                   << SchemaUpgrade::Session{
                          15, "reports", "10.0.0.9:40100",
                          "SELECT RoomNo, TenantN, EnterD, ExitDate, GStatus, PF FROM tenantd "
                          "WHERE GStatus = 1 ORDER BY RoomNo"};
        s.naming << "view reports.Guests";
        s.firing << "tenantd.AuditStay"
                 << "trans.ClosedStays";
        s.globalOnly << "SHOW VIEW";
        QCOMPARE(SchemaUpgrade::Refusal(s, "hotel"),
                 QStringLiteral(
                     "لم يُحدَّث شيء في قاعدة البيانات «hotel»:\n"
                     "قاعدة البيانات مفتوحة الآن في جلستين غير هذا التحديث: الجلسة 12 للمستخدم "
                     "\u2066desk\u2069 من \u206610.0.0.7:50312\u2069، لا تنفّذ شيئاً الآن؛ "
                     "الجلسة 15 للمستخدم \u2066reports\u2069 من \u206610.0.0.9:40100\u2069، "
                     "تنفّذ \u2066SELECT RoomNo, TenantN, EnterD, ExitDate, GStatus, PF FROM "
                     "tenantd WHERE GSta...\u2069. يُغلق البرنامج على كل جهاز آخر "
                     "وكل أداة متصلة بقاعدة البيانات (أو تُنهى الجلسة على الخادم)، ثم يُعاد "
                     "التحديث\n"
                     "لمستخدم قاعدة البيانات الحق SHOW VIEW على كل قواعد البيانات فقط، وهذا "
                     "الخادم يسحب الحقوق من قاعدة بيانات واحدة دون أن يظهر ذلك هنا "
                     "(partial_revokes). يُمنح له الحق على قاعدة البيانات نفسها (GRANT ... ON "
                     "`hotel`.*) ثم يُعاد التحديث\n"
                     "ما يلي يسمّي جداول ستُعاد تسميتها، ويتعطل بعدها: عرض "
                     "\u2066reports.Guests\u2069. يُحفظ نصه ويُحذف، ثم يُعاد التحديث، ثم يُنشأ "
                     "من جديد على أسماء الجداول بالحروف الصغيرة\n"
                     "ما يلي يعمل عند تعديل صفوف جداول يُمحى منها التاريخ الصفري "
                     "(0000-00-00)، فيكتب ما لم يكتبه أحد أو يوقف التحديث في منتصفه: مشغل "
                     "AuditStay على الجدول tenantd، مشغل ClosedStays على الجدول trans. يُحفظ "
                     "نصه ويُحذف، ثم يُعاد التحديث، ثم يُنشأ من جديد"));
    }

    // Why the command stopped, in words, and what to do; the error's own
    // words last, kept whole left to right, as is the backup's path.
    void aStopIsSaidInWords_data() {
        QTest::addColumn<unsigned>("code");  // 0: not the server's
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QString>("backup");
        QTest::addColumn<QString>("said");
        const QString path = "D:\\PMSBackup\\hotelUpgrade2026-12-17 08-05.sql";
        const QString kept = QStringLiteral(
            "\nالنسخة الاحتياطية التي أُخذت قبل التحديث: "
            "\u2066D:\\PMSBackup\\hotelUpgrade2026-12-17 "
            "08-05.sql\u2069");
        const QString step = QStringLiteral("الجدول trans (نحو 12 صف)");
        QTest::newRow("the server gone in a step")
            << 2013u << "Lost connection to server during query" << step << QStringList{"trans"}
            << path
            << QStringLiteral(
                   "انقطع الاتصال بخادم قاعدة البيانات فتوقف تحديث قاعدة البيانات "
                   "«hotel». بقي ما تم قبل «الجدول trans (نحو 12 صف)»، ولا يعمل "
                   "البرنامج على قاعدة البيانات حتى يكتمل تحديثها. يُعاد التحديث "
                   "بالأمر quorvintale --upgrade فيكمل ما بقي بعد عودة الخادم.") +
                   kept +
                   QStringLiteral(
                       "\nنص الخطأ: \u2066Lost connection to server during "
                       "query\u2069");
        QTest::newRow("the server gone in the backup")
            << 2002u << "Can't connect to local server through socket '/run/mysqld/mysqld.sock' (2)"
            << QString() << QStringList() << QString()
            << QStringLiteral(
                   "انقطع الاتصال بخادم قاعدة البيانات فتوقف تحديث قاعدة البيانات "
                   "«hotel». لم يتغير شيء في قاعدة البيانات. يُعاد التحديث بالأمر "
                   "quorvintale --upgrade بعد عودة الخادم.\nنص الخطأ: \u2066Can't "
                   "connect to local server through socket "
                   "'/run/mysqld/mysqld.sock' (2)\u2069");
        QTest::newRow("the rename waited for a session its user cannot see")
            << 1205u
            << "Lock wait timeout exceeded; try restarting transaction"
            // tablecase: as spelled
            << QStringLiteral("إعادة تسمية الجداول بحروف صغيرة") << QStringList{"TenantD", "Trans"}
            << path
            << QStringLiteral(
                   "توقف تحديث قاعدة البيانات «hotel»: انتظر 10 ثوانٍ الجداول "
                   "\u2066TenantD, Trans\u2069 وهو محجوز لجلسة أخرى: جلسة لا يراها "
                   "مستخدم قاعدة البيانات (يراها من له الحق PROCESS). لم يتغير "
                   "الجداول \u2066TenantD, Trans\u2069 بذلك. بقي ما تم قبل «إعادة "
                   "تسمية الجداول بحروف صغيرة»، ولا يعمل البرنامج على قاعدة البيانات "
                   "حتى يكتمل تحديثها. تُغلق تلك الجلسة ثم يُعاد التحديث بالأمر "
                   "quorvintale --upgrade فيكمل ما بقي.") +
                   kept +
                   QStringLiteral(
                       "\nنص الخطأ: \u2066Lock wait timeout exceeded; try "
                       "restarting transaction\u2069");
        QTest::newRow("an error not foreseen")
            << 0u << "Cannot write D:/PMSBackup/x.sql: No space left on device" << QString()
            << QStringList() << QString()
            << QStringLiteral(
                   "توقف تحديث قاعدة البيانات «hotel» لخطأ لم يُتوقع. لم يتغير شيء "
                   "في قاعدة البيانات. يُعاد التحديث بالأمر quorvintale --upgrade "
                   "بعد إصلاح سببه.\nنص الخطأ: \u2066Cannot write D:/PMSBackup/x.sql: "
                   "No space left on device\u2069");
    }
    void aStopIsSaidInWords() {
        QFETCH(unsigned, code);
        QFETCH(QString, error);
        QFETCH(QString, step);
        QFETCH(QStringList, tables);
        QFETCH(QString, backup);
        QFETCH(QString, said);
        const SchemaUpgrade::Stop at{step, tables, backup, {}};
        if (code)
            QCOMPARE(SchemaUpgrade::Stopped(db::Error(code, error), "hotel", at), said);
        else
            QCOMPARE(SchemaUpgrade::Stopped(std::runtime_error(error.toStdString()), "hotel", at),
                     said);
    }

    // A count of things in a sentence: the noun as the number takes it.
    void arabicCounts_data() {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("said");
        QTest::newRow("1") << qint64(1) << "جدول واحد";
        QTest::newRow("2") << qint64(2) << "جدولان";
        QTest::newRow("3") << qint64(3) << "3 جداول";
        QTest::newRow("10") << qint64(10) << "10 جداول";
        QTest::newRow("11") << qint64(11) << "11 جدولاً";
        QTest::newRow("99") << qint64(99) << "99 جدولاً";
        QTest::newRow("100") << qint64(100) << "100 جدول";
        QTest::newRow("102") << qint64(102) << "102 جدول";
        QTest::newRow("103") << qint64(103) << "103 جداول";
        QTest::newRow("111") << qint64(111) << "111 جدولاً";
        QTest::newRow("1000") << qint64(1000) << "1000 جدول";
    }
    void arabicCounts() {
        QFETCH(qint64, n);
        QFETCH(QString, said);
        QCOMPARE(ArabicCount::Of(n, ArabicCount::Tables()), said);
    }
};

PMS_TEST_MAIN(UpgradeGuardTest)
#include "upgrade_guard_test.moc"
