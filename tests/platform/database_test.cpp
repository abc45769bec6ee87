#include <QTest>
#include <type_traits>

#include "TestDb.h"
#include "platform/Database.h"

// Amounts are never bound as floating-point numbers.
static_assert(!std::is_assignable_v<db::Param&, double>);
static_assert(!std::is_assignable_v<db::Param&, float>);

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
            "amount DECIMAL(18,3) DEFAULT 0, rate DECIMAL(18,4) DEFAULT 0, d DATE, t TIME, "
            "dt DATETIME, n INT) "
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

    // A date, time or moment that reads empty (NULL, or a zero date a lax
    // server once wrote) is written back as NULL, which every server takes
    // in every SQL mode, never as an empty text or a zero date; the row
    // beside it keeps its values.
    void emptyDatesAreWrittenBackAsNull_data() {
        QTest::addColumn<QString>("stored");  // d, t, dt as the row holds them
        QTest::newRow("NULL") << "NULL, NULL, NULL";
        QTest::newRow("zero date") << "'0000-00-00', '00:00:00', '0000-00-00 00:00:00'";
    }
    void emptyDatesAreWrittenBackAsNull() {
        QFETCH(QString, stored);
        TestDb::client(dbName,
                       "SET SESSION sql_mode=''; insert into probe (id, name, d, t, dt) "
                       "values (1, 'read', " +
                           stored.toLatin1() +
                           "), (2, 'beside', '2026-12-13', '06:00:00', "
                           "'2026-12-13 06:00:00')");
        db::Query q(conn.get());
        q.SQL.Add("select d, t, dt from probe where id = 1");
        q.Open();
        const QDate d = q("d").AsDate();
        const QDateTime dt = q("dt").AsDateTime();
        QVERIFY(!d.isValid());
        QVERIFY(!dt.isValid());
        db::Exec(*conn, "update probe set d = :D, t = :T, dt = :DT where id = 1",
                 {{"D", d}, {"T", QTime()}, {"DT", dt}});
        QCOMPARE(TestDb::client(dbName, "select id, name, d, t, dt from probe order by id"),
                 QByteArray("1\tread\tNULL\tNULL\tNULL\n"
                            "2\tbeside\t2026-12-13\t06:00:00\t2026-12-13 06:00:00\n"));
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

    void parameterNeverSetIsRefusedClearIsNull() {
        db::Query q(conn.get());
        q.SQL.Add("insert into probe (name, n) values (:X1, :X2)");
        q["X1"] = QString("never written");
        try {
            q.ExecSQL();
            QFAIL("a parameter without a value ran");
        } catch (const db::Error& e) {
            QCOMPARE(e.parameter(), QString("X2"));
        }
        QCOMPARE(TestDb::rows(*conn, "select count(*) from probe"), QStringList{"0"});
        q["X2"].Clear();
        QCOMPARE(q.ExecSQL(), 1);
        QCOMPARE(TestDb::rows(*conn, "select name, n is null from probe"),
                 QStringList{"never written|1"});
    }

    void amountsTravelAsMoneyOnly() {
        db::Query q(conn.get());
        q.SQL.Add("insert into probe (amount, rate) values (:A, :R)");
        q["A"] = QVariant(12.5);  // a double smuggled in through a variant
        q["R"] = 1;
        QVERIFY_THROWS_EXCEPTION(db::Error, q.ExecSQL());
        q["A"] = Money::parse("1234567890.125");
        q["R"] = QString("1.2345");
        q.ExecSQL();
        q.SQL.Clear();
        q.SQL.Add("select amount, rate, amount * 2 twice from probe");
        q.Open();
        QCOMPARE(q("amount").AsMoney(), Money::fromFils(1234567890125));
        QCOMPARE(q("twice").AsMoney(), Money::fromFils(2469135780250));
        QVERIFY_THROWS_EXCEPTION(db::Error, q("amount").AsFloat());
        QCOMPARE(q("rate").AsFloat(), 1.2345);
    }

    // What cannot be served says what, each error in its own words: a value
    // read as what its field does not hold names the value (as read) and the
    // field; a parameter or a field the statement lacks, a parameter left
    // without a value, a cell outside the rows and fields read, no current
    // row, and a call on a connection that is not open.
    void errorsSayWhat_data() {
        QTest::addColumn<QString>("call");  // how the statement's first row is read
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("an amount field holding a word")
            << "amount"
            << "select 'abc' as price" << 0 << "'abc' is not a valid amount for field 'price'";
        QTest::newRow("an amount field holding a date")
            << "amount"
            << "select cast('2025-03-10' as date) as day" << 0
            << "'10/03/2025' is not a valid amount for field 'day'";
        QTest::newRow("a floating-point field holding a word")
            << "float"
            << "select 'abc' as rate" << 0
            << "'abc' is not a valid floating point value for field 'rate'";
        QTest::newRow("an amount read as a floating-point number")
            << "float"
            << "select cast(2.5 as decimal(18,3)) as price" << 0
            << "Field 'price' is an amount: read it with AsMoney";
        QTest::newRow("an integer field holding a word")
            << "integer"
            << "select 'abc' as n" << 0 << "'abc' is not a valid integer value for field 'n'";
        QTest::newRow("a field the statement lacks")
            << "field rate"
            << "select 1 as n" << 0 << "Field 'rate' not found";
        QTest::newRow("a cell past the last row")
            << "cell 1 0"
            << "select 1 as n" << 0
            << "No cell at row 1, column 0: the query holds 1 rows of 1 fields";
        QTest::newRow("a cell past the last field")
            << "cell 0 1"
            << "select 1 as n" << 0
            << "No cell at row 0, column 1: the query holds 1 rows of 1 fields";
        QTest::newRow("a cell before the first row")
            << "cell -1 0"
            << "select 1 as n" << 0
            << "No cell at row -1, column 0: the query holds 1 rows of 1 fields";
        QTest::newRow("a field of no current row")
            << "current"
            << "select n from probe" << 0 << "No current record";
        QTest::newRow("a parameter the statement lacks")
            << "parameter X2"
            << "select :X1 as n" << 0 << "Parameter 'X2' not found";
        QTest::newRow("a parameter given no value")
            << "bind X1"
            << "select :X1 as n, :X2 as m" << 0 << "Parameter 'X2' has no value";
        const QString closed = "Database connection is not open";
        QTest::newRow("a statement, the connection not open") << "exec"
                                                              << "" << 2006 << closed;
        QTest::newRow("the last insert's number, the connection not open") << "insert id"
                                                                           << "" << 2006 << closed;
        QTest::newRow("a commit, the connection not open") << "commit"
                                                           << "" << 2006 << closed;
    }
    void errorsSayWhat() {
        QFETCH(QString, call);
        QFETCH(QString, sql);
        const QStringList w = call.split(' ');
        db::Connection notOpen;
        db::Query q(conn.get());
        q.SQL.Add(sql);
        try {
            if (call == "exec") {
                notOpen.ExecSQL("select 1");
            } else if (call == "insert id") {
                notOpen.LastInsertId();
            } else if (call == "commit") {
                notOpen.Commit();
            } else if (w[0] == "parameter") {
                q[w[1]] = 1;
            } else if (w[0] == "bind") {
                q[w[1]] = 1;
                q.Open();
            } else {
                q.Open();
                if (call == "amount") q.Fields(0).AsMoney();
                if (call == "float") q.Fields(0).AsFloat();
                if (call == "integer") q.Fields(0).AsInteger();
                if (call == "current") q.Fields(0);
                if (w[0] == "field") q.FieldByName(w[1]);
                if (w[0] == "cell") q.FieldAt(w[1].toInt(), w[2].toInt());
            }
            QFAIL("no error");
        } catch (const db::Error& e) {
            QTEST(int(e.code()), "code");
            QTEST(e.text(), "text");
        }
    }

    // A character Windows-1256 lacks is stored as its faithful equivalent or
    // refused, naming the character and the parameter; nothing is written then.
    void textTheCodePageCannotHold_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("storedHex");  // empty: refused
        QTest::addColumn<QString>("refused");
        QTest::newRow("arabic") << QString::fromUtf8("علي") << QByteArray("DAE1ED") << QString();
        QTest::newRow("persian yeh")
            << QString::fromUtf8("علی") << QByteArray("DAE1ED") << QString();
        // the code page holds the keheh (0x98): stored as it is, not as kaf
        QTest::newRow("persian keheh")
            << QString::fromUtf8("کمال") << QByteArray("98E3C7E1") << QString();
        QTest::newRow("arabic-indic digits")
            << QString::fromUtf8("غرفة ١٠٢") << QByteArray("DBD1DDC920313032") << QString();
        QTest::newRow("persian digits")
            << QString::fromUtf8("۴۵۶") << QByteArray("343536") << QString();
        QTest::newRow("lam-alef form") << QString::fromUtf8("ﻻ") << QByteArray("E1C7") << QString();
        // The presentation forms, at both ends of their two ranges (U+FB50 to
        // U+FDFF, U+FE70 to U+FEFF), and just outside them.
        QTest::newRow("U+FB50 alef wasla form: its letter is not in the code page")
            << QString(QChar(0xFB50)) << QByteArray() << QString(QChar(0xFB50));
        QTest::newRow("U+FB56 peh form") << QString(QChar(0xFB56)) << QByteArray("81") << QString();
        QTest::newRow("U+FDF2 allah ligature")
            << QString(QChar(0xFDF2)) << QByteArray("C7E1E1E5") << QString();
        QTest::newRow("U+FDFB jalla jalaluhu ligature")
            << QString(QChar(0xFDFB)) << QByteArray("CCE120CCE1C7E1E5") << QString();
        QTest::newRow("U+FE70 fathatan form")
            << QString(QChar(0xFE70)) << QByteArray("20F0") << QString();
        QTest::newRow("U+FEFC lam-alef final form")
            << QString(QChar(0xFEFC)) << QByteArray("E1C7") << QString();
        QTest::newRow("U+FE6B small commercial at, before the second range")
            << QString(QChar(0xFE6B)) << QByteArray() << QString(QChar(0xFE6B));
        QTest::newRow("U+FB29 plus sign form, before the first range")
            << QString(QChar(0xFB29)) << QByteArray() << QString(QChar(0xFB29));
        QTest::newRow("french letters")
            << QString::fromUtf8("Hélène Gül") << QByteArray("48E96CE86E652047FC6C") << QString();
        QTest::newRow("turkish dotless i")
            << QString::fromUtf8("Yılmaz") << QByteArray() << QString::fromUtf8("ı");
        QTest::newRow("turkish s cedilla")
            << QString::fromUtf8("Şahin") << QByteArray() << QString::fromUtf8("Ş");
        QTest::newRow("emoji") << QString::fromUtf8("نزيل 😀") << QByteArray()
                               << QString::fromUtf8("😀");
    }
    void textTheCodePageCannotHold() {
        QFETCH(QString, text);
        QFETCH(QByteArray, storedHex);
        QFETCH(QString, refused);
        db::Query q(conn.get());
        q.SQL.Add("insert into probe (name, n) values (:GuestName, 1)");
        q["GuestName"] = text;
        if (refused.isEmpty()) {
            try {
                q.ExecSQL();
            } catch (const db::Error& e) {
                QFAIL(qPrintable("refused: " + e.text()));
            }
            QCOMPARE(TestDb::rows(*conn, "select HEX(name), n from probe"),
                     QStringList{QString::fromLatin1(storedHex) + "|1"});
            return;
        }
        try {
            q.ExecSQL();
            QFAIL("the text was written");
        } catch (const db::Error& e) {
            QCOMPARE(e.text(),
                     QString::fromUtf8("لا يمكن حفظ الحرف «%1» في قاعدة البيانات").arg(refused));
            QCOMPARE(e.parameter(), QString("GuestName"));
        }
        QCOMPARE(TestDb::rows(*conn, "select count(*) from probe"), QStringList{"0"});
    }

    // Passwords reach the server as typed, whatever quotes, blanks and
    // backslashes they hold; a wrong one is still refused.
    void passwordsWithQuotesBlanksAndBackslashes() {
        const QStringList passwords = {"it's a \"pass\" word", "back\\slash\\", "'", "''x y'",
                                       " lead and trail ",     "a=b c=d"};
        for (int i = 0; i < passwords.size(); ++i) {
            const QString user = QString("pw_user%1").arg(i);
            db::Exec(*conn, "DROP USER IF EXISTS " + user + "@localhost");
            db::Exec(*conn, "CREATE USER " + user + "@localhost IDENTIFIED BY :P",
                     {{"P", passwords[i]}});
            db::Exec(*conn, "GRANT SELECT ON " + dbName + ".* TO " + user + "@localhost");
            db::Connection c;
            c.UnixSocket = TestDb::socketPath();
            c.Username = user;
            c.Password = passwords[i];
            c.Database = dbName;
            c.Open();
            QCOMPARE(db::Value(c, "select CURRENT_USER()").AsString(), user + "@localhost");
            db::Connection wrong;
            wrong.UnixSocket = TestDb::socketPath();
            wrong.Username = user;
            wrong.Password = passwords[i] + "x";
            QVERIFY_THROWS_EXCEPTION(db::Error, wrong.Open());
            db::Exec(*conn, "DROP USER " + user + "@localhost");
        }
    }

    // A list joined without repeats over a year goes through a temporary
    // table of some tens of megabytes: the connection keeps one of 24 MB in
    // the server's memory (not on disk, as the server's usual 16 MB would),
    // and a server set higher than the connection asks keeps its setting.
    void temporaryTablesOfAYearStayInMemory_data() {
        QTest::addColumn<qint64>("server");
        QTest::addColumn<qint64>("session");
        QTest::newRow("server at its usual 16 MB") << qint64(16) << qint64(64);
        QTest::newRow("server set to 128 MB") << qint64(128) << qint64(128);
    }
    void temporaryTablesOfAYearStayInMemory() {
        QFETCH(qint64, server);
        QFETCH(qint64, session);
        const qint64 mb = 1024 * 1024;
        const auto global = [this](qint64 bytes) {
            db::Exec(*conn, "SET GLOBAL max_heap_table_size = :B, tmp_table_size = :B",
                     {{"B", bytes}});
        };
        const qint64 heap = db::Value(*conn, "SELECT @@GLOBAL.max_heap_table_size").AsInteger();
        const qint64 tmp = db::Value(*conn, "SELECT @@GLOBAL.tmp_table_size").AsInteger();
        global(server * mb);
        auto c = TestDb::connect(dbName);
        db::Exec(*conn, "SET GLOBAL max_heap_table_size = :H, tmp_table_size = :T",
                 {{"H", heap}, {"T", tmp}});
        QCOMPARE(db::Value(*c, "SELECT @@SESSION.max_heap_table_size").AsInteger(), session * mb);
        QCOMPARE(db::Value(*c, "SELECT @@SESSION.tmp_table_size").AsInteger(), session * mb);
        const auto onDisk = [&c] {
            return db::Value(*c,
                             "SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                             "WHERE VARIABLE_NAME = 'CREATED_TMP_DISK_TABLES'")
                .AsInteger();
        };
        const qint64 before = onDisk();
        // 60,000 rows of 400 letters without repeats: some 24 MB
        const qint64 rows =
            db::Value(*c,
                      "SELECT COUNT(*) FROM (SELECT DISTINCT CAST(CONCAT(LPAD(a.seq, 2, '0'), "
                      "LPAD(b.seq, 3, '0'), REPEAT('x', 395)) AS CHAR(400)) AS v FROM "
                      "seq_0_to_59 a, seq_0_to_999 b) l")
                .AsInteger();
        QCOMPARE(rows, qint64(60000));
        QCOMPARE(onDisk(), before);
    }

    // One-statement helpers bind by name and run on the given connection.
    void helpersBindRunAndRead() {
        QCOMPARE(db::Exec(*conn,
                          "insert into probe (name, amount, n) values (:N, :A, :K), "
                          "(:N, :A, :K + 1)",
                          {{"N", QString::fromUtf8("نزيل")}, {"A", Money::fromFils(5)}, {"K", 7}}),
                 2);
        QCOMPARE(
            TestDb::rows(*conn, "select name, amount, n from probe order by n"),
            QStringList({QString::fromUtf8("نزيل|0.005|7"), QString::fromUtf8("نزيل|0.005|8")}));
        QCOMPARE(db::Value(*conn, "select max(n) from probe where name= :N",
                           {{"N", QString::fromUtf8("نزيل")}})
                     .AsInteger(),
                 8);
        QVERIFY(db::Value(*conn, "select n from probe where n > :K", {{"K", 100}}).IsNull());
        QVERIFY(db::Exists(*conn, "select 1 from probe where n= :K", {{"K", 8}}));
        QVERIFY(!db::Exists(*conn, "select 1 from probe where n= :K", {{"K", 9}}));
        db::Query q(conn.get());
        db::Prepare(q, "delete from probe where n= :K", {{"K", 7}});
        QCOMPARE(TestDb::rows(*conn, "select count(*) from probe"),
                 QStringList{"2"});  // not run yet
        QCOMPARE(q.ExecSQL(), 1);
        QCOMPARE(TestDb::rows(*conn, "select n from probe"), QStringList{"8"});
        QVERIFY_THROWS_EXCEPTION(db::Error, db::Exec(*conn, "delete from probe where n= :K"));
    }

    void namedLockKeepsOtherConnectionsOut() {
        auto other = TestDb::connect(dbName);
        const auto otherGets = [&] {
            try {
                db::NamedLock l(*other, "quorvintale.test", 0);
                return true;
            } catch (const db::Error&) {
                return false;
            }
        };
        {
            db::NamedLock held(*conn, "quorvintale.test", 0);
            QVERIFY(!otherGets());
        }
        QVERIFY(otherGets());  // released at the end of its scope
        try {
            db::NamedLock held(*conn, "quorvintale.test", 0);
            QVERIFY(!otherGets());
            throw std::runtime_error("handler failed");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(otherGets());  // released when an exception left its scope
        db::NamedLock held(*other, "quorvintale.test", 0);
        QVERIFY_THROWS_EXCEPTION(db::Error, db::NamedLock{*conn, "quorvintale.test", 0});
    }

    // A server lock is named after its kind and the database, at most the
    // 64 characters the server takes: a database whose plain name would be
    // longer is named by its digest, so two long names that share their
    // first characters still get locks of their own. Each name is taken.
    void serverLockNames_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("plainLength");
        QTest::addColumn<bool>("hashed");
        for (const char* kind : {"desk", "guestmove"}) {
            QTest::addRow("%s, plain name of 63", kind) << kind << 63 << false;
            QTest::addRow("%s, plain name of 64", kind) << kind << 64 << false;
            QTest::addRow("%s, plain name of 65", kind) << kind << 65 << true;
            QTest::addRow("%s, plain name of 128", kind) << kind << 128 << true;
        }
    }
    void serverLockNames() {
        QFETCH(QString, kind);
        QFETCH(int, plainLength);
        QFETCH(bool, hashed);
        const QString prefix = "quorvintale." + kind + ".";
        db::Connection hotel, sibling;
        hotel.Database = "hotel_" + QString(plainLength - int(prefix.size()) - 7, 'x') + "a";
        sibling.Database = hotel.Database.chopped(1) + "b";
        QCOMPARE(int(prefix.size() + hotel.Database.size()), plainLength);
        const QString name = db::ServerLockName(hotel, kind);
        const QString other = db::ServerLockName(sibling, kind);
        QVERIFY2(name.size() <= 64 && other.size() <= 64, qPrintable(name));
        QVERIFY(name.startsWith(prefix));
        QCOMPARE(name == prefix + hotel.Database, !hashed);
        QVERIFY(name != other);
        db::NamedLock held(*conn, name, 0);
        db::NamedLock beside(*conn, other, 0);
    }

    void namedLockLeavesTheTransactionOpen() {
        auto other = TestDb::connect(dbName);
        {
            db::Transaction tr(*conn);
            conn->ExecSQL("insert into probe (n) values (1)");
            db::NamedLock lock(*conn, "quorvintale.test", 0);
            conn->ExecSQL("insert into probe (n) values (2)");
            QCOMPARE(TestDb::rows(*other, "select count(*) from probe"), QStringList{"0"});
        }  // rolled back, lock and all
        QCOMPARE(TestDb::rows(*conn, "select count(*) from probe"), QStringList{"0"});
    }

    // The program names its tables in lower case and relies on no server
    // setting: another spelling reaches a table only on a server that ignores
    // letter case in table names, which a hotel's Linux server, as it comes,
    // and the suite's server do not (lower_case_table_names=0).
    void tableNamesAndLetterCase() {
        const bool exact =
            TestDb::rows(*conn, "select @@lower_case_table_names") == QStringList{"0"};
        QCOMPARE(TestDb::rows(*conn, "select count(*) from probe"), QStringList{"0"});
        db::Query q(conn.get());
        q.SQL.Add("select count(*) c from PROBE");
        if (exact) {
            QVERIFY_THROWS_EXCEPTION(db::Error, q.Open());
        } else {
            q.Open();
            QCOMPARE(q.RecordCount(), 1);
        }
    }

    // The end of a list: only its last rows kept, in the list's order, each
    // cell as the server gave it (a NULL or a short text after a long one
    // in the place it is kept in), and every row of the list counted.
    void openLastKeepsTheLastRowsInOrder_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("keep");
        QTest::newRow("no rows") << 0 << 4;
        QTest::newRow("fewer than kept") << 3 << 4;
        QTest::newRow("as many as kept") << 4 << 4;
        QTest::newRow("one more") << 5 << 4;
        QTest::newRow("twice over and one") << 9 << 4;
        QTest::newRow("a whole number of times") << 9 << 3;
        QTest::newRow("one kept") << 9 << 1;
        QTest::newRow("none kept") << 9 << 0;
    }
    void openLastKeepsTheLastRowsInOrder() {
        QFETCH(int, rows);
        QFETCH(int, keep);
        // Row i's name: none for every third, otherwise shorter row by row.
        auto name = [](int i) {
            return i % 3 == 0 ? QString() : QString(12 - i, QChar(u'\u0645'));
        };
        for (int i = 1; i <= rows; ++i) {
            db::Query ins(conn.get());
            ins.SQL.Add("insert into probe (n, name) values (:X1, :X2)");
            ins.ParamByName("X1") = i;
            if (name(i).isNull())
                ins.ParamByName("X2").Clear();
            else
                ins.ParamByName("X2") = name(i);
            ins.ExecSQL();
        }
        db::Query q(conn.get());
        q.SQL.Add("select n, name from probe order by n");
        QCOMPARE(q.OpenLast(keep), qint64(rows));
        const int kept = std::min(rows, keep);
        QCOMPARE(q.RecordCount(), kept);
        for (int r = 0; r < kept; ++r) {
            const int i = rows - kept + 1 + r;
            QCOMPARE(q.FieldAt(r, 0).AsInteger(), i);
            QCOMPARE(q.FieldAt(r, 1).IsNull(), name(i).isNull());
            QCOMPARE(q.FieldAt(r, 1).AsString(), name(i).isNull() ? QString() : name(i));
        }
    }

    void cleanupTestCase() { conn->ExecSQL("DROP DATABASE " + dbName); }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "database_test.moc"
