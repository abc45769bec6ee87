#include "TestDb.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QUuid>
#include <stdexcept>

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

QString freshDatabase() {
    const QString name = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    auto c = connect(QStringLiteral("pms_template"));
    c->ExecSQL(QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" CHARACTER SET latin1"));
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
