/*
 * Builds databases and users on the test server and runs scripts and the schema upgrade on them.
 * Scripts go through the mariadb client as a separate process, while the upgrade runs in this
 * process on its own connection. The carried-over hotel is made first, then surveyed and upgraded;
 * its view and trigger are dropped and made again around a second attempt if the first is refused.
 * Failed steps surface as exceptions, but load() hands a script's failure back in its result for
 * the caller to judge.
 */
#include "SchemaLoad.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUuid>
#include <stdexcept>

#include "TestDb.h"
#include "core/Secrets.h"
#include "core/ServerCheck.h"
#include "platform/Database.h"

namespace SchemaLoad {

namespace {

// Sixteen hex digits of a new UUID after the prefix, 18 characters with "u_": short enough for a
// user name, and with nothing that needs escaping in SQL.
QString unique(const char* prefix) {
    return QString::fromLatin1(prefix) + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

void mustLoad(const Loaded& l, const char* what) {
    if (l.exitCode != 0)
        throw std::runtime_error(std::string(what) + ": " + l.err.toStdString() +
                                 l.out.toStdString());
}

}  // namespace

void PointWorkstation(const QString& drives, const QString& database, const User& user) {
    qputenv("QUORVINTALE_DRIVES", drives.toLocal8Bit());
    const auto write = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        // A short write counts as a failure too, so no test goes on with half a file.
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            throw std::runtime_error("cannot write " + path.toStdString());
    };
    QDir().mkpath(drives + "/C/Hotel");
    // The database's name stands on the seventh line, after three empty ones.
    write(
        drives + "/C/Hotel/quorvintaleIP.txt",
        "localhost\n" + user.name().toLatin1() + "\nTempPC1\n\n\n\n" + database.toLatin1() + "\n");
    write(drives + "/secrets.ini", "[database]\npassword=" + user.password().toLatin1() + "\n");
    qputenv("QUORVINTALE_SECRETS", (drives + "/secrets.ini").toLocal8Bit());
    // Comes last: the secrets file must be written and the variable must point to it before the
    // reload.
    Secrets::Reload();
}

User::User(const QString& database, const QString& rights)
    : name_(unique("u_")), password_(unique("p_")) {
    // The multi-argument arg() fills all places in one pass, so a '%' inside a value is not taken
    // for a place.
    TestDb::client(database, QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY '%2';\n"
                                            "GRANT %3 ON `%4`.* TO '%1'@'localhost';\n")
                                 .arg(name_, password_, rights, database)
                                 .toLatin1());
}

User::~User() {
    // An exception leaving a destructor would end the test program, so a failed drop is only a
    // warning. The user belongs to the server, not to a database, hence any existing database
    // serves for the connection.
    try {
        TestDb::client(
            QStringLiteral("pms_template"),
            QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(name_).toLatin1());
    } catch (const std::exception& e) {
        qWarning("user %s not dropped: %s", qPrintable(name_), e.what());
    }
}

Loaded load(const QString& database, const QByteArray& script, const User* user,
            const QStringList& extraArgs) {
    QProcess p;
    // The client accepts --no-defaults only as its first argument; it keeps the machine's own
    // option files out.
    QStringList args{QStringLiteral("--no-defaults"), QStringLiteral("-S"), TestDb::socketPath()};
    if (user)
        args << QStringLiteral("--user=") + user->name()
             << QStringLiteral("--password=") + user->password();
    else
        args << QStringLiteral("--user=root");
    args << QStringLiteral("--default-character-set=latin1") << extraArgs << database;
    p.start(QStringLiteral("mariadb"), args);
    p.write(script);
    // Ends the script's input; without it the client would wait for more until the time limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) throw std::runtime_error("the stock client did not end");
    Loaded l;
    // A client that crashed has no exit code of its own and is given -1, so a test for 0 fails on
    // it as well.
    l.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    l.out = p.readAllStandardOutput();
    l.err = p.readAllStandardError();
    return l;
}

QByteArray schema() {
    return readFile(TestDb::sourceDir() + QStringLiteral("/schema/schema.sql"));
}

QString carriedOverHotel() {
    const QString name = unique("t_");
    TestDb::client(QStringLiteral("pms_template"),
                   "CREATE DATABASE " + name.toLatin1() + " CHARACTER SET latin1");
    // Registered before the fixture is loaded, so that a load that throws still leaves the
    // database to be dropped.
    TestDb::dropAtExit(name);
    const QByteArray fixture = readFile(
        TestDb::sourceDir() + QStringLiteral("/tests/core/fixtures/carried-over-hotel.sql.txt"));
    // The mode holds for one session only, so it has to travel in the same script as the fixture.
    mustLoad(load(name, "SET SESSION sql_mode = '';\n" + fixture), "carried-over hotel");
    return name;
}

QByteArray viewAndTriggerInLowerCase() {
    // The tables are named in lower case, the view and trigger keep their mixed case. The trigger
    // sets a running total: with open rows of the same PF adding up to 30, a new row of debit 20
    // and credit 5 gets 45; with no such rows IFNULL makes it 15.
    return "CREATE VIEW `InHouse` AS\n"
           "  SELECT RoomNo, TenantN, EnterD, ExitDate FROM tenantd WHERE GStatus = 1;\n"
           "CREATE TRIGGER `NewDaily_Total` BEFORE INSERT ON `newdaily` FOR EACH ROW\n"
           "  SET NEW.Total = (SELECT IFNULL(SUM(Debit - Credit), 0) FROM newdaily\n"
           "                   WHERE PF = NEW.PF AND CheckedOut = 0) + NEW.Debit - NEW.Credit;\n";
}

SchemaUpgrade::Survey upgrade(const QString& database, const User* user, const QByteArray& script) {
    db::Connection c;
    c.Username = user ? user->name() : QStringLiteral("root");
    if (user) c.Password = user->password();
    c.Database = database;
    c.UnixSocket = TestDb::socketPath();
    c.Open();
    const SchemaUpgrade::Survey s = SchemaUpgrade::Read(c, ServerCheck::SchemaTables());
    // A refused survey leaves the database as it was. The survey returned was read before the run,
    // so it describes the state before the upgrade. Only a null `script` stands for the checkout's
    // schema; an empty but non-null one is run as given.
    if (!s.refused()) SchemaUpgrade::Run(c, s, script.isNull() ? schema() : script);
    return s;
}

QString upgradedCarriedOverHotel() {
    const QString name = carriedOverHotel();
    const User user(name, QString::fromLatin1(kUpgradeRights));
    const SchemaUpgrade::Survey first = upgrade(name, &user);
    if (!first.refused()) return name;
    // Only the expected refusal may pass: exactly this trigger and this view, in this order, and
    // nothing else complained of.
    if (first.naming != QStringList{"trigger NewDaily_Total", "view InHouse"} ||
        !first.rightsMissing.isEmpty() || !first.unreadable.isEmpty() ||
        !first.twoSpellings.isEmpty())
        throw std::runtime_error(SchemaUpgrade::Refusal(first, name).toStdString());
    // What the README tells the hotel: drop them, upgrade, make them again.
    mustLoad(load(name, "DROP VIEW `InHouse`; DROP TRIGGER `NewDaily_Total`;"), "drop");
    const SchemaUpgrade::Survey second = upgrade(name, &user);
    if (second.refused())
        throw std::runtime_error(SchemaUpgrade::Refusal(second, name).toStdString());
    // Run as root, because kUpgradeRights does not include CREATE VIEW.
    mustLoad(load(name, viewAndTriggerInLowerCase()), "view and trigger again");
    return name;
}

}  // namespace SchemaLoad
