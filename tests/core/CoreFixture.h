#pragma once
// A main window on a fresh database of the test server, and small helpers
// to put operators, rights and rooms in it.
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "Seams.h"
#include "TestDb.h"
#include "core/Program.h"
#include "core/Secrets.h"
#include "core/TMF.h"
#include "core/WindowRegistry.h"

struct CoreFixture {
    QString dbName;
    std::unique_ptr<TMF> mf;

    void open() {
        Program::ResetTerminated();
        qputenv("QUORVINTALE_SECRETS", QByteArray("/nonexistent/secrets.ini"));
        Secrets::Reload();
        dbName = TestDb::freshDatabase();
        mf = std::make_unique<TMF>();
        TestDb::open(mf->MyConnection1, dbName);
    }
    void close() { mf.reset(); }

    QByteArray sql(const QString& statement) const {
        return TestDb::client(dbName, statement.toUtf8()).trimmed();
    }
    int count(const QString& table) const {
        return sql(QStringLiteral("select count(*) from ") + table).toInt();
    }

    // An operator with the password digest stored as the program stores it.
    void addOperator(int id, const QString& name, int level, const QString& password) const {
        sql(operatorRow(id, name, level, password));
    }
    // A rights row; `columns` like "A83=1, A8=0".
    void addRights(int id, const QString& name, const QString& columns = QString()) const {
        sql(rightsRow(id, name, columns));
    }
    // The statements of the two above, for a set-up that sends many at once
    // (each sql() call is a client process of its own).
    static QString operatorRow(int id, const QString& name, int level, const QString& password) {
        return QStringLiteral(
                   "insert into staffd (OperatorID, Operator, OpLevel, Password2) values "
                   "(%1, CAST(CONVERT('%2' USING cp1256) AS BINARY), %3, SHA1(CONVERT('%4' "
                   "USING cp1256)))")
            .arg(id)
            .arg(name)
            .arg(level)
            .arg(password);
    }
    static QString rightsRow(int id, const QString& name, const QString& columns = QString()) {
        QString statements = QStringLiteral(
                                 "insert into rightsnew (uname, UID) values (CAST(CONVERT('%1' "
                                 "USING cp1256) AS BINARY), %2)")
                                 .arg(name)
                                 .arg(id);
        if (!columns.isEmpty())
            statements +=
                QStringLiteral(";\nupdate rightsnew set %1 where UID=%2").arg(columns).arg(id);
        return statements;
    }
    // Every column granted.
    void grantAll(int id, const QString& name) const {
        QStringList all;
        for (int n = 1; n <= 100; ++n) all << QStringLiteral("A%1=1").arg(n);
        addRights(id, name, all.join(QStringLiteral(", ")));
    }
};

// A secrets file for one test, removed with it.
struct SecretsFile {
    QTemporaryDir dir;
    explicit SecretsFile(const QByteArray& content) {
        QFile f(dir.filePath(QStringLiteral("secrets.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(content);
        f.close();
        qputenv("QUORVINTALE_SECRETS", f.fileName().toLocal8Bit());
        Secrets::Reload();
    }
    ~SecretsFile() {
        qputenv("QUORVINTALE_SECRETS", QByteArray("/nonexistent/secrets.ini"));
        Secrets::Reload();
    }
};

inline QByteArray sha1Hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// Windows wired for one test: each records its name when opened (with the
// session it was opened for and the confirming operator handed to it) and
// may run an action while "open".
struct FakeWindows {
    QStringList opened;
    QStringList captions;
    QList<const Session*> sessions;
    QStringList confirmed;  // the ConfirmedOperator property, empty when none
    QStringList names;
    std::function<void(const QString&)> onOpen;
    explicit FakeWindows(const QStringList& classNames) : names(classNames) {
        for (const QString& n : classNames)
            WindowRegistry::Register(
                n, [this, n](Session& s, QWidget*, const WindowRegistry::Preset& p) {
                    QDialog d;
                    if (p) p(d);
                    sessions << &s;
                    confirmed << d.property("ConfirmedOperator").toString();
                    // A rack window is named with the member it shows.
                    const QString member = d.property("RackMember").toString();
                    opened << (member.isEmpty() ? n : n + QLatin1Char(':') + member);
                    captions << d.windowTitle();
                    if (onOpen) onOpen(n);
                    return 0;
                });
    }
    ~FakeWindows() {
        for (const QString& n : names) WindowRegistry::Unregister(n);
    }
};
