#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "TestApp.h"
#include "TestDb.h"

// Every statement of the program is SQL that MySQL 5.7 and 8.0 and MariaDB
// 10.3 and later all accept; the suite's server is MariaDB, which would take
// its own SQL too. This check reads the program's texts (the string literals
// of src, adjacent ones joined as the statements join them) and the scripts
// of schema/ for what only some of those servers parse; its samples show
// what it takes for such SQL and what it leaves alone.
// MySQL 8.0 returns grouped rows in no particular order (MariaDB and MySQL
// 5.7 sort them by the groups): a GROUP BY is followed by its ORDER BY in the
// same statement, unless it groups a subquery or a comment "grouped rows:"
// over the statement says why it needs none (rows read into figures by their
// key, an INSERT ... SELECT, a piece of a statement ordered where it is
// used).
namespace {

// What only some of the servers parse, by name.
const QList<std::pair<const char*, QRegularExpression>>& Constructs() {
    static const auto options = QRegularExpression::CaseInsensitiveOption;
    static const QList<std::pair<const char*, QRegularExpression>> list{
        {"SET STATEMENT", QRegularExpression(R"(\bSET\s+STATEMENT\b)", options)},
        {"WITH (common table expression)",
         QRegularExpression(R"(\bWITH\s+(RECURSIVE\s+)?\w+\s*(\([^()]*\)\s*)?AS\s*\()", options)},
        {"window function", QRegularExpression(R"(\)\s*OVER\b)", options)},
        {"RETURNING", QRegularExpression(R"(\bRETURNING\b)", options)},
        {"sequence",
         QRegularExpression(
             R"(\b(NEXTVAL|LASTVAL|SETVAL)\s*\(|\bNEXT\s+VALUE\s+FOR\b|\bSEQUENCE\b)", options)},
        {"IF [NOT] EXISTS on an index or a column",
         QRegularExpression(
             R"(\b(INDEX|KEY|COLUMN|ADD|DROP|CHANGE|MODIFY|RENAME)\s+IF\s+(NOT\s+)?EXISTS\b)",
             options)},
        {"EXCEPT or INTERSECT",
         QRegularExpression(R"(\b(EXCEPT|INTERSECT)\s+(ALL\s+|DISTINCT\s+)?(\(\s*)?SELECT\b)",
                            options)},
        {"LIMIT in an IN subquery",
         QRegularExpression(R"(\bIN\s*\(\s*SELECT\b[^()]*\bLIMIT\b)", options)},
        {"server setting of one server",
         QRegularExpression(R"(\b(max_statement_time|max_recursive_iterations)\b)", options)},
        {"ROWS EXAMINED", QRegularExpression(R"(\bROWS\s+EXAMINED\b)", options)},
        {"SKIP LOCKED or NOWAIT",
         QRegularExpression(R"(\bSKIP\s+LOCKED\b|\bNOWAIT\b|\bWAIT\s+\d)", options)},
        {"CREATE OR REPLACE", QRegularExpression(R"(\bCREATE\s+OR\s+REPLACE\b)", options)},
        {"CAST to a type MySQL 5.7 lacks",
         QRegularExpression(R"(\bCAST\s*\([^()]*\bAS\s+(INT|INTEGER|DOUBLE|FLOAT|REAL|VARCHAR)\b)",
                            options)},
        {"function of one server",
         QRegularExpression(
             R"(\b(REGEXP_(REPLACE|SUBSTR|INSTR|LIKE)|JSON_TABLE|NVL2?|ADD_MONTHS|TO_CHAR|CHR)\s*\()",
             options)},
    };
    return list;
}

// A string literal of a C++ text (adjacent ones joined): its first and last
// line, the C++ statement it is part of (counted by semicolons) and the line
// of the semicolon before that statement.
struct Literal {
    int line = 0;
    int lastLine = 0;
    int statement = 0;
    int statementAfter = 0;
    QString text;
};

// The comment that says why a statement's grouped rows need no ORDER BY.
const QString kGroupedRows = QStringLiteral("grouped rows:");

// The string literals of a C++ text, each with its line, adjacent ones (only
// blanks, line breaks or a `+` between them) joined into one; comments and
// character literals are passed over. `anyOrder` receives the lines of the
// comments that say "grouped rows:".
QList<Literal> Literals(const QString& text, QList<int>* anyOrder = nullptr) {
    QList<Literal> out;
    int line = 1, i = 0, statement = 0, statementAfter = 0;
    const int n = int(text.size());
    bool joinNext = false;
    while (i < n) {
        const QChar ch = text[i];
        if (ch == QLatin1Char('\n')) {
            ++line;
            ++i;
        } else if (text.mid(i, 2) == QLatin1String("//")) {
            const int start = i;
            while (i < n && text[i] != QLatin1Char('\n')) ++i;
            if (anyOrder && text.mid(start, i - start).contains(kGroupedRows, Qt::CaseInsensitive))
                anyOrder->append(line);
        } else if (text.mid(i, 2) == QLatin1String("/*")) {
            const int end = int(text.indexOf(QLatin1String("*/"), i + 2));
            const int stop = end < 0 ? n : end + 2;
            line += int(text.mid(i, stop - i).count(QLatin1Char('\n')));
            i = stop;
        } else if (ch == QLatin1Char('\'')) {
            for (++i; i < n && text[i] != QLatin1Char('\''); ++i)
                if (text[i] == QLatin1Char('\\')) ++i;
            ++i;
            joinNext = false;
        } else if (ch == QLatin1Char('"')) {
            const int start = line;
            QString s;
            for (++i; i < n && text[i] != QLatin1Char('"'); ++i) {
                if (text[i] == QLatin1Char('\\') && i + 1 < n) {
                    ++i;
                    s += text[i] == QLatin1Char('n') ? QLatin1Char(' ') : text[i];
                } else {
                    s += text[i];
                }
            }
            ++i;
            if (joinNext && !out.isEmpty()) {
                out.last().text += s;
                out.last().lastLine = line;
            } else {
                out.append({start, line, statement, statementAfter, s});
            }
            joinNext = true;
        } else {
            if (ch == QLatin1Char(';')) {
                ++statement;
                statementAfter = line;
            }
            if (!ch.isSpace() && ch != QLatin1Char('+') && ch != QLatin1Char(')') &&
                ch != QLatin1Char('(') && !ch.isLetterOrNumber() && ch != QLatin1Char('_'))
                joinNext = false;
            // QStringLiteral("a") + QStringLiteral("b"): the macro's name and
            // parentheses keep the two texts one statement.
            ++i;
        }
    }
    return out;
}

// Whether the GROUP BY at `at` of the literal `k` is one whose rows come
// in no order: it groups the outer statement (no parenthesis closes after
// it), no ORDER BY follows it in its literal or a later literal of the same
// C++ statement, and no "grouped rows:" comment stands between the
// statement before and the literal's end.
bool UnorderedGroups(const QList<Literal>& literals, int k, qsizetype at,
                     const QList<int>& anyOrder) {
    static const QRegularExpression order(QStringLiteral(R"(\bORDER\s+BY\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const Literal& l = literals[k];
    int depth = 0;
    for (qsizetype i = at; i < l.text.size(); ++i) {
        if (l.text[i] == QLatin1Char('(')) ++depth;
        if (l.text[i] == QLatin1Char(')') && --depth < 0) return false;  // a subquery's
    }
    if (order.match(l.text.mid(at)).hasMatch()) return false;
    for (int j = k + 1; j < literals.size() && literals[j].statement == l.statement; ++j)
        if (order.match(literals[j].text).hasMatch()) return false;
    for (int line : anyOrder)
        if (line >= l.statementAfter && line <= l.lastLine) return false;
    return true;
}

// What the check reports for one C++ text: "line: construct".
QStringList Flagged(const QString& text) {
    static const QRegularExpression groupBy(QStringLiteral(R"(\bGROUP\s+BY\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<int> anyOrder;
    const QList<Literal> literals = Literals(text, &anyOrder);
    QStringList found;
    for (int k = 0; k < literals.size(); ++k) {
        const Literal& l = literals[k];
        for (const auto& [name, pattern] : Constructs())
            if (pattern.match(l.text).hasMatch())
                found << QStringLiteral("%1: %2").arg(l.line).arg(QLatin1String(name));
        for (auto it = groupBy.globalMatch(l.text); it.hasNext();)
            if (UnorderedGroups(literals, k, it.next().capturedStart(), anyOrder))
                found << QStringLiteral("%1: GROUP BY without ORDER BY").arg(l.line);
    }
    return found;
}

// What the check reports for one SQL script: "line: construct". Comments
// ("-- " to the end of the line, "#" lines) are passed over; a construct may
// run over several lines.
QStringList FlaggedScript(const QString& script) {
    static const QRegularExpression comment(QStringLiteral(R"((^|[ \t])(--(?=\s|$)|#).*$)"),
                                            QRegularExpression::MultilineOption);
    QString text = script;
    // Blanked, not removed, so that offsets keep their lines.
    for (auto it = comment.globalMatch(script); it.hasNext();) {
        const auto m = it.next();
        text.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), ' '));
    }
    QStringList found;
    for (const auto& [name, pattern] : Constructs())
        for (auto it = pattern.globalMatch(text); it.hasNext();) {
            const int line = int(text.left(it.next().capturedStart()).count(QLatin1Char('\n'))) + 1;
            found << QStringLiteral("%1: %2").arg(line).arg(QLatin1String(name));
        }
    return found;
}

}  // namespace

class CommonSqlTest : public QObject {
    Q_OBJECT

  private slots:
    // The program's sources as they are.
    void theProgramSpeaksCommonSql() {
        QStringList found;
        QDirIterator it(TestDb::sourceDir() + QStringLiteral("/src"),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            for (const QString& hit : Flagged(QString::fromUtf8(f.readAll())))
                found << path.mid(TestDb::sourceDir().size() + 1) + QLatin1Char(':') + hit;
        }
        QVERIFY2(found.isEmpty(), qPrintable(QLatin1Char('\n') + found.join(QLatin1Char('\n'))));
    }

    // The scripts that make a hotel's database (the schema, the demo hotel),
    // as the stock client of any of the servers runs them.
    void theScriptsSpeakCommonSql() {
        QStringList found;
        QDirIterator it(TestDb::sourceDir() + QStringLiteral("/schema"), {QStringLiteral("*.sql")},
                        QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            for (const QString& hit : FlaggedScript(QString::fromLatin1(f.readAll())))
                found << path.mid(TestDb::sourceDir().size() + 1) + QLatin1Char(':') + hit;
        }
        QVERIFY2(found.isEmpty(), qPrintable(QLatin1Char('\n') + found.join(QLatin1Char('\n'))));
    }

    // Each sample is a piece of an SQL script; `flagged` what the check
    // reports.
    void scriptSamples_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("flagged");
        QTest::newRow("an index made if missing, over two lines")
            << "-- a table\n--\nCREATE TABLE IF NOT EXISTS `t` (`c` INT);  -- and its index\n"
               "CREATE INDEX IF NOT EXISTS\n  ix ON t (c);"
            << QStringList{"4: IF [NOT] EXISTS on an index or a column"};
        QTest::newRow("a column added if missing")
            << "ALTER TABLE t ADD COLUMN IF NOT EXISTS c INT;"
            << QStringList{"1: IF [NOT] EXISTS on an index or a column"};
        // What all of them take, and words in comments.
        QTest::newRow("an index made when information_schema lacks it")
            << "-- CREATE INDEX IF NOT EXISTS is MariaDB's only\n"
               "SET @s = IF((SELECT COUNT(*) FROM information_schema.statistics WHERE "
               "table_name = 't' AND index_name = 'ix') = 0, 'CREATE INDEX ix ON t (c)', "
               "'DO 0');\nPREPARE s FROM @s; EXECUTE s; DEALLOCATE PREPARE s;  # made or not\n"
               "DROP TABLE IF EXISTS t2; CREATE TABLE IF NOT EXISTS t2 (c INT, KEY ix2 (c));"
            << QStringList{};
    }
    void scriptSamples() {
        QFETCH(QString, script);
        QTEST(FlaggedScript(script), "flagged");
    }

    // Each sample is a piece of C++; `flagged` what the check reports.
    void samples_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("flagged");
        QTest::newRow("SET STATEMENT")
            << R"c(q("SET STATEMENT max_recursive_iterations=10 FOR SELECT 1");)c"
            << QStringList{"1: SET STATEMENT", "1: server setting of one server"};
        QTest::newRow("a recursive walk over two literals")
            << "QStringLiteral(\"WITH RECURSIVE walk(k) \"\n"
               "               \"AS (SELECT 1 UNION ALL SELECT k+1 FROM walk) SELECT k\");"
            << QStringList{"1: WITH (common table expression)"};
        QTest::newRow("a window function over two pieces joined by +")
            << "QStringLiteral(\"SELECT SUM(x) OVER \") +\n    QStringLiteral(\"(ORDER BY Sn)\");"
            << QStringList{"1: window function"};
        QTest::newRow("LIMIT in an IN subquery")
            << R"c(s("DELETE FROM t WHERE id IN (SELECT id FROM t ORDER BY id LIMIT 5)");)c"
            << QStringList{"1: LIMIT in an IN subquery"};
        QTest::newRow("an index made if missing")
            << "\n\"CREATE INDEX IF NOT EXISTS ix ON t (c)\""
            << QStringList{"2: IF [NOT] EXISTS on an index or a column"};
        QTest::newRow("INSERT RETURNING")
            << R"c("INSERT INTO t (a) VALUES (1) RETURNING id")c" << QStringList{"1: RETURNING"};
        QTest::newRow("CAST to INT") << R"c("SELECT CAST(RoomNo AS INT) FROM t")c"
                                     << QStringList{"1: CAST to a type MySQL 5.7 lacks"};
        // Grouped rows and their order.
        QTest::newRow("grouped rows shown in no order, over two literals")
            << "q(\"Select Count(a.debit) as N, b.rtype From newdaily a, price b \"\n"
               "  \"Where a.Room=b.room Group By b.rtype\");"
            << QStringList{"1: GROUP BY without ORDER BY"};
        QTest::newRow("the order of the next statement is not this one's")
            << "q(\"Select NATION From trans GROUP BY NATION\");\n"
               "r(\"Select Room From price Group By Room Order By Room\");"
            << QStringList{"1: GROUP BY without ORDER BY"};
        QTest::newRow("ordered in its lines, in its order line, in a subquery")
            << "Prepare(q, {QStringLiteral(\"Select NATION From trans\"), QStringLiteral(\"GROUP "
               "BY NATION\"),\n    QStringLiteral(\"ORDER BY NATION\")});\n"
               "s.Add(QStringLiteral(\"Group By a.NationID, b.Nation\"))\n"
               "    .Order(QStringLiteral(\"Order By a.NationID, b.Nation\"));\n"
               "q(\"Select Max(n) From (Select Count(*) as n From t Group By d) x\");"
            << QStringList{};
        QTest::newRow("rows in any order, said over the one statement")
            << "f();\n// grouped rows: in any order, each adds to its service's figure\n"
               "db::Prepare(q,\n    QStringLiteral(\"Select ServCode, Sum(Debit) as Debit From "
               "newdaily \"\n        \"Group By ServCode\"), {});\n"
               "q(\"Select STATUS, COUNT(STATUS) AS ST FROM status GROUP BY STATUS\");"
            << QStringList{"6: GROUP BY without ORDER BY"};
        // What all of them take.
        QTest::newRow("common SQL")
            << "q(\"SELECT CAST(RoomNo AS SIGNED) FROM tenantd FOR UPDATE\");\n"
               "q(\"(SELECT n FROM a ORDER BY n LIMIT 64) UNION ALL (SELECT n FROM b LIMIT "
               "64)\");\n"
               "q(\"Insert ignore into vouchers (docno, code) values (1, 2)\");\n"
               "q(\"DROP TABLE IF EXISTS t\"); q(\"SELECT x FROM t WHERE a IN (SELECT b FROM u)\");"
            << QStringList{};
        QTest::newRow("words in comments, captions and C++")
            << "// WITH RECURSIVE walk(k) AS (\n"
               "/* SET STATEMENT x=1 FOR */ label(\"except the first\");\n"
               "const int over = f(a) OVER (b); tr(\"لا يوجد رقم متاح\");"
            << QStringList{};
    }
    void samples() {
        QFETCH(QString, code);
        QTEST(Flagged(code), "flagged");
    }
};

PMS_TEST_MAIN(CommonSqlTest)
#include "common_sql_test.moc"
