#include "TestDb.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUuid>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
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

qint64 sessionId(db::Connection& connection) {
    return rows(connection, QStringLiteral("SELECT CONNECTION_ID()")).value(0).toLongLong();
}

bool waitUntilWaitingForLock(db::Connection& watcher, qint64 id, int limitMs) {
    const QString waiting = QStringLiteral(
                                "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=%1 "
                                "AND STATE='User lock'")
                                .arg(id);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (rows(watcher, waiting).value(0) != QLatin1String("1")) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

qint64 rowsRead(db::Connection& connection) {
    qint64 n = 0;
    for (const QString& r :
         rows(connection, QStringLiteral("SHOW SESSION STATUS WHERE Variable_name IN "
                                         "('Handler_read_next', 'Handler_read_prev', "
                                         "'Handler_read_rnd_next')")))
        n += r.section(QLatin1Char('|'), 1).toLongLong();
    return n;
}

qint64 statementsSent(db::Connection& connection) {
    // Straight through the connector: nothing but this one statement is sent.
    const char* sql = "SHOW SESSION STATUS LIKE 'Questions'";
    if (mysql_real_query(connection.handle(), sql, qstrlen(sql)) != 0) return -1;
    MYSQL_RES* res = mysql_store_result(connection.handle());
    MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr;
    const qint64 n = row && row[1] ? QByteArray(row[1]).toLongLong() : -1;
    if (res) mysql_free_result(res);
    return n;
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

namespace {

// A root connection of the fixture's own, on no database (so that it counts
// as a connection to none), that runs several statements in one round trip.
class Admin {
  public:
    Admin() : m_(mysql_init(nullptr)) {
        if (!m_) throw std::runtime_error("mysql_init failed");
        const std::string socket = socketPath().toStdString();
        if (!mysql_real_connect(m_, nullptr, "root", nullptr, nullptr, 0, socket.c_str(),
                                CLIENT_MULTI_STATEMENTS))
            fail();
    }
    ~Admin() { mysql_close(m_); }
    Admin(const Admin&) = delete;
    Admin& operator=(const Admin&) = delete;

    using Rows = std::vector<std::vector<std::string>>;
    // Runs `sql`, statements separated by ';'; returns the rows of each
    // statement that gives rows, in order (NULL as an empty text).
    std::vector<Rows> run(const std::string& sql) {
        std::vector<Rows> out;
        if (mysql_real_query(m_, sql.data(), sql.size()) != 0) fail();
        for (;;) {
            if (MYSQL_RES* r = mysql_store_result(m_)) {
                Rows rows;
                const unsigned int n = mysql_num_fields(r);
                while (MYSQL_ROW row = mysql_fetch_row(r)) {
                    const unsigned long* len = mysql_fetch_lengths(r);
                    rows.emplace_back();
                    for (unsigned int i = 0; i < n; ++i)
                        rows.back().emplace_back(row[i] ? std::string(row[i], len[i]) : "");
                }
                mysql_free_result(r);
                out.push_back(std::move(rows));
            } else if (mysql_field_count(m_) != 0) {
                fail();
            }
            const int next = mysql_next_result(m_);
            if (next > 0) fail();
            if (next < 0) return out;
        }
    }

  private:
    [[noreturn]] void fail() {
        throw std::runtime_error(std::string("test server: ") + mysql_error(m_));
    }
    MYSQL* m_;
};

std::string ident(const std::string& name) {
    std::string q = "`";
    for (char ch : name) q += ch == '`' ? std::string("``") : std::string(1, ch);
    return q + '`';
}

// What a case can see of a database: its character set, its tables'
// definitions and counters, which of them hold rows, and whatever else it
// holds (views, triggers, routines, events), as the statements that drop it.
struct Shape {
    std::string charset;
    std::map<std::string, std::string> tables;    // name: definition without its counter
    std::map<std::string, std::string> counters;  // name: its AUTO_INCREMENT option, if any
    std::set<std::string> filled;
    std::vector<std::string> drops;
};

Shape inspect(Admin& a, const std::string& db) {
    // Read where no temporary table on disk is needed, but for the triggers.
    const std::string in = "'" + db + "'";
    const std::vector<Admin::Rows> head = a.run(
        "SELECT default_character_set_name, default_collation_name FROM "
        "information_schema.schemata WHERE schema_name=" +
        in + "; SHOW FULL TABLES FROM " + ident(db) +
        "; SELECT trigger_name FROM information_schema.triggers WHERE trigger_schema=" + in +
        "; SELECT type, name FROM mysql.proc WHERE db=" + in +
        "; SELECT name FROM mysql.event WHERE db=" + in);
    if (head.size() != 5 || head[0].size() != 1) throw std::runtime_error("no database " + db);
    Shape s;
    s.charset = head[0][0][0] + " COLLATE " + head[0][0][1];
    std::vector<std::string> tables;
    for (const auto& t : head[1]) {
        if (t[1] == "VIEW")
            s.drops.push_back("DROP VIEW " + ident(db) + "." + ident(t[0]));
        else if (t[1] == "SEQUENCE")
            s.drops.push_back("DROP SEQUENCE " + ident(db) + "." + ident(t[0]));
        else
            tables.push_back(t[0]);
    }
    for (const auto& t : head[2])
        s.drops.push_back("DROP TRIGGER " + ident(db) + "." + ident(t[0]));
    for (const auto& r : head[3])
        s.drops.push_back("DROP " + r[0] + " " + ident(db) + "." + ident(r[1]));
    for (const auto& e : head[4]) s.drops.push_back("DROP EVENT " + ident(db) + "." + ident(e[0]));
    if (tables.empty()) return s;

    std::string sql;
    std::string probe;
    for (size_t i = 0; i < tables.size(); ++i) {
        const std::string t = ident(db) + "." + ident(tables[i]);
        sql += "SHOW CREATE TABLE " + t + ";";
        probe += (i ? " UNION ALL (SELECT " : "(SELECT ") + std::to_string(i) + " FROM " + t +
                 " LIMIT 1)";
    }
    const std::vector<Admin::Rows> shown = a.run(sql + probe);
    if (shown.size() != tables.size() + 1) throw std::runtime_error("tables of " + db + " moved");
    for (size_t i = 0; i < tables.size(); ++i) {
        // The counter is the one table option written "AUTO_INCREMENT=N".
        std::string definition = shown[i].at(0).at(1);
        std::string option;
        const size_t at = definition.rfind(" AUTO_INCREMENT=");
        if (at != std::string::npos) {
            size_t end = at + 16;
            while (end < definition.size() &&
                   std::isdigit(static_cast<unsigned char>(definition[end])))
                ++end;
            option = definition.substr(at, end - at);
            definition.erase(at, end - at);
        }
        s.counters[tables[i]] = option;
        s.tables[tables[i]] = definition;
    }
    for (const auto& row : shown.back()) s.filled.insert(tables[std::stoul(row.at(0))]);
    return s;
}

// The statements that make `now` (database `db`) look as `clean` again:
// what was added is dropped, a table changed or gone is made again from the
// template, rows are deleted and counters set back.
std::string restoring(const std::string& db, const Shape& now, const Shape& clean) {
    std::string sql = "SET SESSION foreign_key_checks=0;";
    for (const std::string& d : now.drops) sql += d + ";";
    const std::string in = ident(db) + ".";
    for (const auto& [name, definition] : now.tables) {
        const auto c = clean.tables.find(name);
        if (c == clean.tables.end()) {
            sql += "DROP TABLE " + in + ident(name) + ";";
        } else if (c->second != definition) {
            sql += "DROP TABLE " + in + ident(name) + "; CREATE TABLE " + in + ident(name) +
                   " LIKE pms_template." + ident(name) + ";";
        } else {
            if (now.filled.count(name)) sql += "DELETE FROM " + in + ident(name) + ";";
            const std::string& counter = clean.counters.at(name);
            if (now.counters.at(name) != counter)
                sql += "ALTER TABLE " + in + ident(name) +
                       (counter.empty() ? std::string(" AUTO_INCREMENT=1") : counter) + ";";
        }
    }
    for (const auto& [name, definition] : clean.tables)
        if (!now.tables.count(name))
            sql += "CREATE TABLE " + in + ident(name) + " LIKE pms_template." + ident(name) + ";";
    if (now.charset != clean.charset)
        sql += "ALTER DATABASE " + ident(db) + " CHARACTER SET " + clean.charset + ";";
    return sql;
}

// The databases this process made, to be handed again to later cases. A
// database made outside a case (initTestCase, or no test running) stays with
// whatever made it; one made in a case is handed again to a later case, once
// no connection is on it any more (every connection of its case closed or
// moved to another database), after being put back as it was made.
struct Pool {
    struct Entry {
        std::string name;
        std::string madeIn;  // the case it was last handed to
    };
    pid_t owner = 0;
    std::vector<Entry> entries;
    std::optional<Shape> clean;
};

Pool& pool() {
    static Pool p;
    if (p.owner != getpid()) p = Pool{getpid(), {}, std::nullopt};
    return p;
}

// The case running now (test function and data row), empty outside one.
std::string currentCase() {
    const char* function = QTest::currentTestFunction();
    if (!function || std::strcmp(function, "initTestCase") == 0 ||
        std::strcmp(function, "cleanupTestCase") == 0)
        return {};
    const char* tag = QTest::currentDataTag();
    return std::string(function) + '\n' + (tag ? tag : "");
}

bool putBack(Admin& a, const std::string& db, const Shape& clean) {
    try {
        const std::string sql = restoring(db, inspect(a, db), clean);
        a.run("SET SESSION lock_wait_timeout=10, innodb_lock_wait_timeout=10;" + sql);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "test database %s not put back: %s\n", db.c_str(), e.what());
        return false;
    }
}

}  // namespace

QString freshDatabase() {
    Pool& p = pool();
    const std::string here = currentCase();
    if (!here.empty() && p.clean && !keepAsked()) {
        Admin a;
        // A connection closed a moment ago is ended by the server a moment
        // later: a database only such a connection is on is waited for a
        // little, which costs less than a new one.
        for (int look = 0;; ++look) {
            std::set<std::string> busy;
            const auto connected = a.run("SHOW PROCESSLIST");  // this one is on no database
            for (const auto& row : connected.at(0)) busy.insert(row.at(3));
            bool waited = false;
            for (auto e = p.entries.begin(); e != p.entries.end();) {
                if (e->madeIn.empty() || e->madeIn == here) {
                    ++e;
                } else if (busy.count(e->name)) {
                    waited = true;
                    ++e;
                } else if (putBack(a, e->name, *p.clean)) {
                    e->madeIn = here;
                    return QString::fromStdString(e->name);
                } else {
                    e = p.entries.erase(e);  // left as it is; dropped at the end
                }
            }
            if (!waited || look == 10) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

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
    if (!p.clean) {
        Admin a;
        p.clean = inspect(a, name.toStdString());
    }
    p.entries.push_back({name.toStdString(), here});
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
    const QString dir = qEnvironmentVariable("QUORVINTALE_SOURCE_DIR");
    if (dir.isEmpty())
        throw std::runtime_error("QUORVINTALE_SOURCE_DIR is not set (run through ctest)");
    return dir;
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
