#include "TestDb.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QUuid>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <mysql.h>

#include "platform/SqlDump.h"

namespace TestDb {

QString socketPath() {
    const QString dir = qEnvironmentVariable("QUORVINTALE_TEST_DB");
    if (dir.isEmpty())
        throw std::runtime_error("QUORVINTALE_TEST_DB is not set (run through ctest)");
    return dir + QStringLiteral("/mysqld.sock");
}

void open(db::Connection& connection, const QString& database) {
    connection.Close();
    connection.Username = QStringLiteral("root");
    connection.Database = database;
    connection.UnixSocket = socketPath();
    connection.Open();
}

std::unique_ptr<db::Connection> connect(const QString& database) {
    auto c = std::make_unique<db::Connection>();
    open(*c, database);
    return c;
}

QStringList rows(db::Connection& connection, const QString& sql) {
    db::Query q(&connection);
    q.SQL.Add(sql);
    q.Open();
    QStringList out;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList fields;
        for (int i = 0; i < q.FieldCount(); ++i) fields << q.Fields(i).AsString();
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

namespace {

// What the exit handler needs, kept in plain standard types: it runs after
// main() has returned, when Qt's globals may already be gone, and talks to
// the server through the connector's C interface alone.
struct CreatedDatabases {
    std::mutex lock;
    std::string socket;
    std::vector<std::string> names;
    pid_t owner = 0;  // a forked child does not drop its parent's databases
};

CreatedDatabases& created() {
    static auto* c = new CreatedDatabases;  // never destroyed: read at exit
    return *c;
}

bool keepAsked() {
    const char* v = std::getenv(kKeepVariable);
    return v && *v && std::string(v) != "0";
}

void dropCreated() {
    CreatedDatabases& c = created();
    std::lock_guard<std::mutex> guard(c.lock);
    if (c.names.empty() || c.owner != getpid()) return;
    if (keepAsked()) {
        for (const std::string& n : c.names)
            std::fprintf(stderr, "test database kept: %s (socket %s)\n", n.c_str(),
                         c.socket.c_str());
        return;
    }
    MYSQL* m = mysql_init(nullptr);
    if (!m) return;
    // A connection of a test left in a transaction would hold the drop back:
    // wait a little, then leave that one to the server's own clean-up.
    unsigned int timeout = 30;
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    if (mysql_real_connect(m, nullptr, "root", nullptr, nullptr, 0, c.socket.c_str(), 0)) {
        mysql_query(m, "SET SESSION lock_wait_timeout = 30");
        for (const std::string& n : c.names) {
            const std::string sql = "DROP DATABASE IF EXISTS `" + n + "`";
            if (mysql_query(m, sql.c_str()) != 0)
                std::fprintf(stderr, "test database %s not dropped: %s\n", n.c_str(),
                             mysql_error(m));
        }
    } else {
        std::fprintf(stderr, "test databases not dropped: %s\n", mysql_error(m));
    }
    mysql_close(m);
    c.names.clear();
}

}  // namespace

void dropAtExit(const QString& database) {
    CreatedDatabases& c = created();
    std::lock_guard<std::mutex> guard(c.lock);
    if (c.owner != getpid()) {
        // The first database of this process: the handler is registered once.
        if (c.owner == 0) std::atexit(dropCreated);
        c.owner = getpid();
        c.names.clear();
    }
    c.socket = socketPath().toStdString();
    c.names.push_back(database.toStdString());
}

QString freshDatabase() {
    const QString name = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    auto c = connect(QStringLiteral("pms_template"));
    c->ExecSQL(QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" CHARACTER SET latin1"));
    dropAtExit(name);
    db::Query q(c.get());
    q.SQL.Add(QStringLiteral(
        "SELECT table_name FROM information_schema.tables WHERE table_schema='pms_template'"));
    q.Open();
    for (; !q.Eof(); q.Next())
        c->ExecSQL(QStringLiteral("CREATE TABLE %1.`%2` LIKE pms_template.`%2`")
                       .arg(name, q.Fields(0).AsString()));
    return name;
}

QByteArray client(const QString& database, const QByteArray& sql, const QStringList& extraArgs) {
    QProcess p;
    QStringList args{QStringLiteral("--no-defaults"), QStringLiteral("-S"), socketPath(),
                     QStringLiteral("-uroot"),        QStringLiteral("-N"), QStringLiteral("-B")};
    args << extraArgs << database;
    p.start(QStringLiteral("mariadb"), args);
    p.write(sql);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("mariadb client failed: " +
                                 p.readAllStandardError().toStdString());
    return p.readAllStandardOutput();
}

QByteArray snapshot(const QString& database, const QStringList& tables) {
    QByteArray sql;
    for (const QString& t : tables) sql += "SELECT * FROM " + t.toLatin1() + ";\n";
    return client(database, sql);
}

QString sourceDir() {
    return QStringLiteral(PMS_SOURCE_DIR);
}

void loadDemo(const QString& database, const QDate& day) {
    const QString file = sourceDir() + "/schema/demo.sql";
    if (!QFile::exists(file)) throw std::runtime_error("schema/demo.sql missing");
    auto c = connect(database);
    if (day.isValid())
        db::Exec(*c, QStringLiteral("SET @demo_day = :D"), {{QStringLiteral("D"), day}});
    else
        c->ExecSQL(QStringLiteral("SET @demo_day = NULL"));
    SqlDump::Restore(*c, file);
}

}  // namespace TestDb
