#include <QTest>
#include <memory>
#include <optional>

#include "TestDb.h"
#include "platform/Database.h"

// A connection the server no longer knows (server restarted, connection
// ended) is opened again in place of the next statement, which then runs,
// but only when the connection held nothing a new one would lack: work lost
// with a transaction or under a lock is never replayed in part; the
// statement fails, and the next action works on a re-opened connection.
class ConnectionLossTest : public QObject {
    Q_OBJECT
    QString dbName;
    std::unique_ptr<db::Connection> other;  // ends the connection under test

    QStringList rows(const QString& sql) { return TestDb::rows(*other, sql); }
    QString idOf(db::Connection& c) { return TestDb::rows(c, "SELECT CONNECTION_ID()").value(0); }
    void end(const QString& id) {
        other->ExecSQL("KILL CONNECTION " + id);
        for (int i = 0; i < 100; ++i) {
            if (rows("SELECT ID FROM information_schema.PROCESSLIST WHERE ID=" + id).isEmpty())
                return;
            QTest::qWait(50);
        }
        QFAIL("the connection stayed");
    }

  private slots:
    void initTestCase() {
        dbName = TestDb::freshDatabase();
        other = TestDb::connect(dbName);
        other->ExecSQL("CREATE TABLE k (n INT) ENGINE=InnoDB");
    }
    void init() { other->ExecSQL("DELETE FROM k"); }

    void lostConnection_data() {
        QTest::addColumn<QString>("holding");  // what the connection holds when it is lost
        QTest::addColumn<bool>("replayed");    // whether the next statement runs
        QTest::addColumn<QString>("kept");     // the rows of k afterwards
        QTest::newRow("nothing") << "nothing" << true << "2,3";
        QTest::newRow("a transaction with a row written") << "transaction" << false << "3";
        QTest::newRow("a named lock") << "named lock" << false << "3";
        QTest::newRow("table locks") << "table locks" << false << "3";
    }
    void lostConnection() {
        QFETCH(QString, holding);
        QFETCH(bool, replayed);
        QFETCH(QString, kept);

        auto c = TestDb::connect(dbName);
        const QString first = idOf(*c);
        {
            std::optional<db::Transaction> tx;
            std::optional<db::NamedLock> lock;
            if (holding == "transaction") {
                tx.emplace(*c);
                db::Exec(*c, "INSERT INTO k VALUES (1)");
            }
            if (holding == "named lock") lock.emplace(*c, "connection loss");
            if (holding == "table locks") c->ExecSQL("LOCK TABLES k WRITE");
            end(first);

            unsigned code = 0;
            try {
                db::Exec(*c, "INSERT INTO k VALUES (2)");
            } catch (const db::Error& e) {
                code = e.code();
            }
            QCOMPARE(code == 0, replayed);
            if (!replayed) {
                QVERIFY2(code == 2006 || code == 2013, qPrintable(QString::number(code)));
                // The rest of the work under the transaction or the named
                // lock fails too, written nowhere.
                if (tx || lock)
                    QVERIFY_THROWS_EXCEPTION(db::Error, db::Exec(*c, "INSERT INTO k VALUES (2)"));
                if (tx) QVERIFY_THROWS_EXCEPTION(db::Error, tx->commit());
            }
        }
        // The next action, on the same connection object.
        {
            db::Transaction tx(*c);
            db::Exec(*c, "INSERT INTO k VALUES (3)");
            tx.commit();
        }
        QVERIFY(idOf(*c) != first);
        QCOMPARE(rows("SELECT n FROM k ORDER BY n").join(','), kept);
        QCOMPARE(rows("SELECT IS_USED_LOCK('connection loss')"), QStringList{""});
        c->ExecSQL("UNLOCK TABLES");
    }

    // A statement that is refused by the server is not a lost connection:
    // nothing is re-opened and the transaction goes on.
    void refusedStatementKeepsTheConnection() {
        auto c = TestDb::connect(dbName);
        const QString id = idOf(*c);
        db::Transaction tx(*c);
        db::Exec(*c, "INSERT INTO k VALUES (1)");
        QVERIFY_THROWS_EXCEPTION(db::Error, db::Exec(*c, "INSERT INTO missing VALUES (1)"));
        db::Exec(*c, "INSERT INTO k VALUES (2)");
        tx.commit();
        QCOMPARE(idOf(*c), id);
        QCOMPARE(rows("SELECT n FROM k ORDER BY n").join(','), QString("1,2"));
    }
};

QTEST_GUILESS_MAIN(ConnectionLossTest)
#include "connection_loss_test.moc"
