#include <QtTest>

#include "TestDb.h"
#include "platform/Database.h"

// The data-access layer against the private server: binding, Arabic text as
// Windows-1256 bytes, navigation, transactions and errors.
class DatabaseTest : public QObject {
    Q_OBJECT
    QString dbName;
    std::unique_ptr<db::Connection> conn;

  private slots:
    void initTestCase() {
        dbName = TestDb::freshDatabase();
        conn = TestDb::connect(dbName);
        conn->ExecSQL(
            "CREATE TABLE probe (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(100), "
            "amount DECIMAL(18,3) DEFAULT 0, d DATE, t TIME, dt DATETIME, n INT) "
            "ENGINE=InnoDB DEFAULT CHARSET=latin1");
    }
    void init() { conn->ExecSQL("DELETE FROM probe"); }

    void parameterNamesSkipQuotesAndComments() {
        QCOMPARE(db::parameterNames("select ':X9', \":x8\" from t where a= :X1 and b=:x13 -- :no\n"
                                    "and c = :MasterNo /* :X7 */ and d::int and @v:=1"),
                 QStringList({"X1", "x13", "MasterNo"}));
    }

    void boundValuesNeverChangeTheStatement() {
        const QString hostile = "O'Brien\"); DROP TABLE probe; -- \\";
        db::Query q(conn.get());
        q.SQL.Add("insert into probe (name, n) values (:X1, :x2)");
        q.ParamByName("x1") = hostile;  // letter case of names is ignored
        q.ParamByName("X2") = 7;
        QCOMPARE(q.ExecSQL(), 1);
        q.SQL.Clear();
        q.SQL.Add("select name from probe where name= :X1 and n= :X1N");
        q.ParamByName("X1") = hostile;
        q.ParamByName("X1N") = 7;
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        QCOMPARE(q.FieldByName("NAME").AsString(), hostile);
    }

    void repeatedParameterTakesOneValue() {
        db::Query q(conn.get());
        q.SQL.Add("select :X1 as a");
        q.SQL.Add("union");
        q.SQL.Add("select :x1 + 1");
        q.ParamByName("X1") = 41;
        q.Open();
        QCOMPARE(q.RecordCount(), 2);
        q.Next();
        QCOMPARE(q.FieldByName("a").AsInteger(), 42);
    }

    void arabicIsStoredAsWindows1256Bytes() {
        const QString text = QString::fromUtf8("شاغرة");
        db::Query q(conn.get());
        q.SQL.Add("insert into probe (name) values (:X1)");
        q["X1"] = text;
        q.ExecSQL();
        QCOMPARE(TestDb::client(dbName, "select HEX(name) from probe").trimmed(),
                 QByteArray("D4C7DB D1C9").replace(" ", ""));
        q.SQL.Clear();
        q.SQL.Add("select name from probe");
        q.Open();
        QCOMPARE(q.FieldByName("name").AsString(), text);
    }

    void rowWrittenByTheStockClientReadsBack() {
        // "نزيل" in windows-1256 is E4 D2 ED E1.
        TestDb::client(dbName, "insert into probe (name) values (UNHEX('E4D2EDE1'))");
        db::Query q(conn.get());
        q.SQL.Add("select name from probe where name = :X1");
        q["X1"] = QString::fromUtf8("نزيل");
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        QCOMPARE(q.FieldByName("name").AsString(), QString::fromUtf8("نزيل"));
    }

    void typedValuesRoundTrip() {
        db::Query q(conn.get());
        q.SQL.Add("insert into probe (name, amount, d, t, dt, n) values (:a, :b, :c, :d, :e, :f)");
        q["a"] = QString("x");
        q["b"] = Money::parse("12.346");
        q["c"] = QDate(2026, 12, 13);
        q["d"] = QTime(23, 59, 58);
        q["e"] = QDateTime(QDate(2026, 1, 2), QTime(6, 0, 0));
        q["f"].Clear();
        q.ExecSQL();
        q.SQL.Clear();
        q.SQL.Add("select * from probe");
        q.Open();
        QCOMPARE(q("amount").AsMoney(), Money::fromFils(12346));
        QCOMPARE(q("amount").AsString(), QString("12.346"));
        QCOMPARE(q("d").AsDate(), QDate(2026, 12, 13));
        QCOMPARE(q("d").AsString(), QString("13/12/2026"));
        QCOMPARE(q("t").AsTime(), QTime(23, 59, 58));
        QCOMPARE(q("dt").AsDateTime(), QDateTime(QDate(2026, 1, 2), QTime(6, 0, 0)));
        QVERIFY(q("n").IsNull());
        QCOMPARE(q("n").AsInteger(), 0);
    }

    void navigationAndLeftOpenQueries() {
        for (int i = 1; i <= 3; ++i)
            conn->ExecSQL(QString("insert into probe (n) values (%1)").arg(i));
        db::Query q(conn.get());
        q.SQL.Add("select n from probe order by n");
        q.Open();
        QList<qint64> seen;
        for (q.First(); !q.Eof(); q.Next()) seen << q("n").AsInteger();
        QCOMPARE(seen, QList<qint64>({1, 2, 3}));
        q.Last();
        QCOMPARE(q("n").AsInteger(), 3);
        // An open query keeps its rows: opening again without closing does nothing.
        conn->ExecSQL("insert into probe (n) values (4)");
        q.Open();
        QCOMPARE(q.RecordCount(), 3);
        q.Close();
        q.Open();
        QCOMPARE(q.RecordCount(), 4);
        // A missing row reads as empty values.
        q.Close();
        q.SQL.Clear();
        q.SQL.Add("select n from probe where n > 100");
        q.Open();
        QVERIFY(q.Eof());
        QCOMPARE(q("n").AsInteger(), 0);
        QCOMPARE(q("n").AsString(), QString());
    }

    void errorsRaiseAndTransactionsRollBack() {
        QVERIFY_THROWS_EXCEPTION(db::Error, conn->ExecSQL("select * from no_such_table"));
        {
            db::Transaction tr(*conn);
            conn->ExecSQL("insert into probe (n) values (1)");
        }  // not committed
        db::Query q(conn.get());
        q.SQL.Add("select count(*) c from probe");
        q.Open();
        QCOMPARE(q("c").AsInteger(), 0);
        {
            db::Transaction tr(*conn);
            conn->ExecSQL("insert into probe (n) values (1)");
            tr.commit();
        }
        q.Close();
        q.Open();
        QCOMPARE(q("c").AsInteger(), 1);
    }

    void tableNamesIgnoreLetterCase() {
        db::Query q(conn.get());
        q.SQL.Add("select count(*) c from PROBE");
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
    }

    void cleanupTestCase() { conn->ExecSQL("DROP DATABASE " + dbName); }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "database_test.moc"
