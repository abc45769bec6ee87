#include "platform/SqlDump.h"

#include <mysql.h>
#include <mysqld_error.h>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <memory>
#include <stdexcept>

namespace SqlDump {

namespace {

// Rows of one INSERT are gathered up to about this many bytes.
constexpr qsizetype kBatchBytes = 1 << 20;

[[noreturn]] void fail(MYSQL* h) {
    throw db::Error(mysql_errno(h), db::fromAnsi(QByteArray(mysql_error(h))));
}

struct ResultFree {
    void operator()(MYSQL_RES* r) const { mysql_free_result(r); }
};
using Result = std::unique_ptr<MYSQL_RES, ResultFree>;

// Runs one statement and discards whatever rows it returns. A statement the
// server finds empty (an executable comment for a newer server) is skipped.
void run(MYSQL* h, const QByteArray& statement) {
    if (mysql_real_query(h, statement.constData(), statement.size()) != 0) {
        if (mysql_errno(h) == ER_EMPTY_QUERY) return;
        fail(h);
    }
    int more = 0;
    do {
        Result(mysql_store_result(h));
        if (mysql_errno(h)) fail(h);
        more = mysql_next_result(h);
        if (more > 0) fail(h);
    } while (more == 0);
}

QByteArray identifier(QByteArray name) {
    return '`' + name.replace('`', "``") + '`';
}

// The rows a statement returns, as the session's character set gives them; a
// NULL is a null QByteArray.
using Row = QList<QByteArray>;
QList<Row> rows(MYSQL* h, const QByteArray& statement) {
    if (mysql_real_query(h, statement.constData(), statement.size()) != 0) fail(h);
    Result r(mysql_store_result(h));
    if (!r) fail(h);
    const unsigned columns = mysql_num_fields(r.get());
    QList<Row> out;
    while (MYSQL_ROW row = mysql_fetch_row(r.get())) {
        const unsigned long* lengths = mysql_fetch_lengths(r.get());
        Row values;
        for (unsigned i = 0; i < columns; ++i)
            values << (row[i] ? QByteArray(row[i], qsizetype(lengths[i])) : QByteArray());
        out << values;
    }
    return out;
}

QByteArray literal(MYSQL* h, const QByteArray& text) {
    QByteArray escaped(text.size() * 2 + 1, Qt::Uninitialized);
    escaped.truncate(
        qsizetype(mysql_real_escape_string(h, escaped.data(), text.constData(), text.size())));
    return '\'' + escaped + '\'';
}

// Session settings that scripts change, put back when the work is over.
class SessionGuard {
  public:
    explicit SessionGuard(db::Connection& c) : c_(c) {
        db::Query q(&c);
        q.SQL.Add(
            "SELECT @@character_set_client, @@character_set_results, @@collation_connection, "
            "@@sql_mode, @@foreign_key_checks, @@unique_checks, @@time_zone, @@autocommit, "
            "@@sql_notes, DATABASE()");
        q.Open();
        for (int i = 0; i < q.FieldCount(); ++i) saved_.push_back(q.Fields(i));
    }
    ~SessionGuard() {
        try {
            MYSQL* h = c_.handle();
            run(h, "UNLOCK TABLES");
            db::Query q(&c_);
            q.SQL.Add(
                "SET character_set_client= :X1, character_set_results= :X2, "
                "collation_connection= :X3, sql_mode= :X4, foreign_key_checks= :X5, "
                "unique_checks= :X6, time_zone= :X7, autocommit= :X8, sql_notes= :X9");
            for (int i = 0; i < 9; ++i) {
                db::Param& p = q.ParamByName(QStringLiteral("X%1").arg(i + 1));
                if (saved_[i].IsNull())
                    p.Clear();
                else if (saved_[i].kind() == db::Field::Kind::Integer)
                    p = saved_[i].AsInteger();
                else
                    p = saved_[i].AsString();
            }
            q.ExecSQL();
            if (!saved_[9].IsNull()) mysql_select_db(h, saved_[9].raw().constData());
        } catch (...) {
            // The connection is gone; there is no session left to put back.
        }
    }

  private:
    db::Connection& c_;
    std::vector<db::Field> saved_;
};

// Turns work done into percentages, each reported once and rising; 100 is
// kept for the end.
class Meter {
  public:
    Meter(const Progress& fn, qint64 total) : fn_(fn), total_(qMax<qint64>(total, 1)) {}
    void at(qint64 done) {
        const int p = int(qMin<qint64>(done * 100 / total_, 99));
        if (p > last_ && fn_) fn_(p);
        last_ = qMax(last_, p);
    }
    void finish() {
        if (fn_) fn_(100);
    }

  private:
    const Progress& fn_;
    qint64 total_;
    int last_ = -1;
};

bool isBinary(const MYSQL_FIELD& f) {
    switch (f.type) {
        case MYSQL_TYPE_BIT:
        case MYSQL_TYPE_GEOMETRY:
            return true;
        case MYSQL_TYPE_STRING:
        case MYSQL_TYPE_VAR_STRING:
        case MYSQL_TYPE_VARCHAR:
        case MYSQL_TYPE_TINY_BLOB:
        case MYSQL_TYPE_MEDIUM_BLOB:
        case MYSQL_TYPE_LONG_BLOB:
        case MYSQL_TYPE_BLOB:
            return f.charsetnr == 63;  // the "binary" character set
        default:
            return false;
    }
}

void appendValue(QByteArray& out, MYSQL* h, const MYSQL_FIELD& f, const char* v,
                 unsigned long len) {
    if (!v) {
        out += "NULL";
    } else if (IS_NUM(f.type)) {
        out.append(v, len);
    } else if (isBinary(f)) {
        out += len ? "0x" + QByteArray::fromRawData(v, qsizetype(len)).toHex().toUpper() : "''";
    } else {
        QByteArray escaped(qsizetype(len) * 2 + 1, Qt::Uninitialized);
        escaped.truncate(qsizetype(mysql_real_escape_string(h, escaped.data(), v, len)));
        out += '\'' + escaped + '\'';
    }
}

class Writer {
  public:
    explicit Writer(const QString& path) : file_(path) {
        if (!file_.open(QIODevice::WriteOnly))
            throw std::runtime_error(
                QStringLiteral("Cannot write %1: %2").arg(path, file_.errorString()).toStdString());
    }
    void write(const QByteArray& bytes) {
        if (file_.write(bytes) != bytes.size())
            throw std::runtime_error(QStringLiteral("Cannot write %1: %2")
                                         .arg(file_.fileName(), file_.errorString())
                                         .toStdString());
    }
    void commit() {
        if (!file_.commit())
            throw std::runtime_error(QStringLiteral("Cannot write %1: %2")
                                         .arg(file_.fileName(), file_.errorString())
                                         .toStdString());
    }

  private:
    QSaveFile file_;
};

// The first line of a backup of the whole database, by which the program's
// restore knows to empty the database before it runs the script.
const char kWholeMark[] = "-- quorvintale PMS whole database backup\n";

const char kHeader[] =
    "SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT, "
    "@OLD_CHARACTER_SET_RESULTS=@@CHARACTER_SET_RESULTS, "
    "@OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION;\n"
    "SET NAMES %1;\n"
    "SET @OLD_TIME_ZONE=@@TIME_ZONE, TIME_ZONE='+00:00';\n"
    "SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0;\n"
    "SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0;\n"
    "SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO';\n";

const char kFooter[] =
    "\nSET SQL_MODE=@OLD_SQL_MODE;\n"
    "SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS;\n"
    "SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS;\n"
    "SET TIME_ZONE=@OLD_TIME_ZONE;\n"
    "SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT;\n"
    "SET CHARACTER_SET_RESULTS=@OLD_CHARACTER_SET_RESULTS;\n"
    "SET COLLATION_CONNECTION=@OLD_COLLATION_CONNECTION;\n";

// The backup's own reads: one consistent snapshot of every InnoDB table, taken
// at the start, so that rows other workstations write meanwhile are in the
// backup as a whole or not at all. Nothing is locked; the snapshot ends with
// the backup, also when it fails.
class Snapshot {
  public:
    explicit Snapshot(MYSQL* h) : h_(h) {
        run(h_, "SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");
        run(h_, "START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY");
    }
    ~Snapshot() { mysql_real_query(h_, "ROLLBACK", 8); }  // fails only when the link is gone
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

  private:
    MYSQL* h_;
};

// A view, trigger, stored routine or event of the database.
struct Object {
    QByteArray kind;  // VIEW, TRIGGER, PROCEDURE, FUNCTION, EVENT
    QByteArray name;
    // Its CREATE statement in `client`, the character set it was made in;
    // empty when the user is not shown it.
    QByteArray create;
    QByteArray client, collation, sqlMode, timeZone;
    QList<QByteArray> columns;  // a view's
};

bool linkLost(MYSQL* h) {
    return mysql_errno(h) >= 2000 && mysql_errno(h) < 3000;  // the client library's own
}

// The database's views, triggers (each table's in the order they fire),
// routines and events, in the order a restore makes them, each with its
// text as the server shows it to this user. The session speaks utf8mb4.
QList<Object> ReadObjects(MYSQL* h) {
    QList<Object> out;
    const QByteArray lists[] = {
        "SELECT 'VIEW', TABLE_NAME, CHARACTER_SET_CLIENT, COLLATION_CONNECTION "
        "FROM information_schema.VIEWS WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME",
        "SELECT 'TRIGGER', TRIGGER_NAME, CHARACTER_SET_CLIENT, COLLATION_CONNECTION "
        "FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE() "
        "ORDER BY EVENT_OBJECT_TABLE, ACTION_TIMING, EVENT_MANIPULATION, ACTION_ORDER",
        "SELECT ROUTINE_TYPE, ROUTINE_NAME, CHARACTER_SET_CLIENT, COLLATION_CONNECTION "
        "FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE() "
        "ORDER BY ROUTINE_TYPE, ROUTINE_NAME",
        "SELECT 'EVENT', EVENT_NAME, CHARACTER_SET_CLIENT, COLLATION_CONNECTION "
        "FROM information_schema.EVENTS WHERE EVENT_SCHEMA = DATABASE() ORDER BY EVENT_NAME"};
    for (const QByteArray& list : lists)
        for (const Row& r : rows(h, list)) {
            Object o;
            o.kind = r[0];
            o.name = r[1];
            o.client = r[2].isEmpty() ? QByteArray("utf8mb4") : r[2];
            o.collation = r[3].isEmpty() ? QByteArray("utf8mb4_general_ci") : r[3];
            out << o;
        }
    for (Object& o : out) {
        if (o.kind == "VIEW")
            for (const Row& r :
                 rows(h,
                      "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA "
                      "= DATABASE() AND TABLE_NAME = " +
                          literal(h, o.name) + " ORDER BY ORDINAL_POSITION"))
                o.columns << r[0];
        // Its text in the character set it was written in, as a restore
        // gives it back.
        run(h, "SET character_set_results = " + o.client);
        const QByteArray show = "SHOW CREATE " + o.kind + ' ' + identifier(o.name);
        if (mysql_real_query(h, show.constData(), show.size()) != 0) {
            if (linkLost(h)) fail(h);
        } else {
            Result r(mysql_store_result(h));
            if (!r) fail(h);
            if (MYSQL_ROW row = mysql_fetch_row(r.get())) {
                const unsigned long* lengths = mysql_fetch_lengths(r.get());
                const auto at = [&](int i) {
                    return row[i] ? QByteArray(row[i], qsizetype(lengths[i])) : QByteArray();
                };
                if (o.kind == "VIEW") {
                    o.create = at(1);
                } else if (o.kind == "EVENT") {
                    o.sqlMode = at(1);
                    o.timeZone = at(2);
                    o.create = at(3);
                } else {
                    o.sqlMode = at(1);
                    o.create = at(2);
                }
            }
        }
        run(h, "SET character_set_results = utf8mb4");
    }
    return out;
}

// `create` without its DEFINER clause when it names another user than
// `self`: a restore by a user without the right to make objects for others
// would fail on it. Such an object comes back defined by whoever restores.
QByteArray OwnDefiner(const QByteArray& create, const QByteArray& self) {
    const qsizetype at = create.indexOf("DEFINER=");
    if (at < 0) return create;
    qsizetype end = at + 8;
    for (int part = 0; part < 2; ++part) {  // `user` @ `host`
        if (end < create.size() && create[end] == '`') {
            for (++end; end < create.size(); ++end)
                if (create[end] == '`') {
                    if (end + 1 < create.size() && create[end + 1] == '`')
                        ++end;
                    else
                        break;
                }
            ++end;
        } else {
            while (end < create.size() && create[end] != '@' && create[end] != ' ') ++end;
        }
        if (part == 0 && end < create.size() && create[end] == '@') ++end;
    }
    if (create.mid(at + 8, end - at - 8) == self) return create;
    while (end < create.size() && create[end] == ' ') ++end;
    return create.left(at) + create.mid(end);
}

// CURRENT_USER() as a DEFINER clause names it.
QByteArray Self(MYSQL* h) {
    const QByteArray user = rows(h, "SELECT CURRENT_USER()").value(0).value(0);
    const qsizetype at = user.lastIndexOf('@');
    return identifier(user.left(at)) + '@' + identifier(user.mid(at + 1));
}

// The script's lines that make the objects: placeholders for the views
// first (a view may read another), then each object in its own creation
// context (character set, SQL mode, an event's time zone).
QByteArray ObjectsScript(MYSQL* h, const QList<Object>& objects) {
    const QByteArray self = Self(h);
    QByteArray out;
    for (const Object& o : objects) {
        if (o.kind != "VIEW" || o.create.isEmpty()) continue;
        QByteArrayList columns;
        for (const QByteArray& c : o.columns) columns << "1 AS " + identifier(c);
        if (columns.isEmpty()) columns << "1";
        out += "\n-- View " + identifier(o.name) + ", in place until it is made\n" +
               "DROP VIEW IF EXISTS " + identifier(o.name) + ";\nCREATE VIEW " +
               identifier(o.name) + " AS SELECT " + columns.join(", ") + ";\n";
    }
    for (const Object& o : objects) {
        if (o.create.isEmpty()) {
            out += "\n-- Not shown to the user who took this backup, so not in it: " + o.kind +
                   ' ' + identifier(o.name) + "\n";
            continue;
        }
        QByteArray create = OwnDefiner(o.create, self);
        out += "\n--\n-- " + o.kind.left(1) + o.kind.mid(1).toLower() + ' ' + identifier(o.name) +
               "\n--\n\nSET character_set_client = " + o.client +
               ";\nSET character_set_results = " + o.client +
               ";\nSET collation_connection = " + o.collation + ";\n";
        if (o.kind != "VIEW") out += "SET sql_mode = " + literal(h, o.sqlMode) + ";\n";
        if (o.kind == "EVENT") out += "SET time_zone = " + literal(h, o.timeZone) + ";\n";
        // A view takes the place of its placeholder.
        if (o.kind == "VIEW") out += "DROP VIEW IF EXISTS " + identifier(o.name) + ";\n";
        out += "DELIMITER ;;\n" + create + ";;\nDELIMITER ;\n" +
               "SET NAMES utf8mb4;\nSET sql_mode = 'NO_AUTO_VALUE_ON_ZERO';\n"
               "SET time_zone = '+00:00';\n";
    }
    return out;
}

QString Named(const Object& o) {
    static const QHash<QByteArray, QString> words = {{"VIEW", QStringLiteral("العرض")},
                                                     {"TRIGGER", QStringLiteral("المشغل")},
                                                     {"PROCEDURE", QStringLiteral("الإجراء")},
                                                     {"FUNCTION", QStringLiteral("الدالة")},
                                                     {"EVENT", QStringLiteral("الحدث")}};
    return words.value(o.kind) + QLatin1Char(' ') + QString::fromUtf8(o.name);
}

// Empties the connection's database of what a backup of it holds: its
// events, routines, views and base tables (their triggers with them), as far
// as the user sees them.
void Empty(MYSQL* h) {
    run(h, "SET NAMES utf8mb4");
    run(h, "SET FOREIGN_KEY_CHECKS = 0");
    for (const Row& r : rows(h,
                             "SELECT EVENT_NAME FROM information_schema.EVENTS "
                             "WHERE EVENT_SCHEMA = DATABASE()"))
        run(h, "DROP EVENT IF EXISTS " + identifier(r[0]));
    for (const Row& r : rows(h,
                             "SELECT ROUTINE_TYPE, ROUTINE_NAME FROM "
                             "information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE()"))
        run(h, "DROP " + r[0] + " IF EXISTS " + identifier(r[1]));
    for (const Row& r : rows(h,
                             "SELECT TABLE_NAME, TABLE_TYPE = 'VIEW' FROM "
                             "information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                             "AND TABLE_TYPE IN ('BASE TABLE', 'VIEW')"))
        run(h, (r[1] == "1" ? "DROP VIEW IF EXISTS " : "DROP TABLE IF EXISTS ") + identifier(r[0]));
}

}  // namespace

Whole Survey(db::Connection& connection) {
    SessionGuard guard(connection);
    MYSQL* h = connection.handle();
    run(h, "SET NAMES utf8mb4");
    Whole w;
    // Each table's rows as the catalogue estimates them, at the size its
    // first rows take in the script.
    constexpr int kSample = 200;
    for (const Row& t : rows(h,
                             "SELECT TABLE_NAME, IFNULL(TABLE_ROWS, 0) FROM "
                             "information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                             "AND TABLE_TYPE = 'BASE TABLE'")) {
        const QByteArray select =
            "SELECT * FROM " + identifier(t[0]) + " LIMIT " + QByteArray::number(kSample);
        if (mysql_real_query(h, select.constData(), select.size()) != 0) fail(h);
        Result r(mysql_store_result(h));
        if (!r) fail(h);
        const unsigned columns = mysql_num_fields(r.get());
        const MYSQL_FIELD* fields = mysql_fetch_fields(r.get());
        QByteArray sample;
        while (MYSQL_ROW row = mysql_fetch_row(r.get())) {
            const unsigned long* lengths = mysql_fetch_lengths(r.get());
            sample += "(),\n";
            for (unsigned i = 0; i < columns; ++i) {
                sample += ',';
                appendValue(sample, h, fields[i], row[i], lengths[i]);
            }
        }
        const qint64 sampled = qint64(mysql_num_rows(r.get()));
        const qint64 tableRows = std::max(t[1].toLongLong(), sampled);
        w.bytes += 1024 + (sampled ? sample.size() * tableRows / sampled : 0);
    }
    for (const Object& o : ReadObjects(h))
        if (o.create.isEmpty()) w.notHeld << Named(o);
    return w;
}

void Backup(db::Connection& connection, const QString& filePath, const QStringList& tables,
            const Progress& progress) {
    // Starting the snapshot would commit the caller's open transaction.
    if (connection.InTransaction())
        throw db::Error(0, QStringLiteral("لا يمكن أخذ نسخة احتياطية أثناء عملية لم تكتمل"));
    SessionGuard guard(connection);
    MYSQL* h = connection.handle();
    // The whole database is read and written in utf8mb4, which carries any
    // name; a latin1 column's bytes go there and back as they are.
    const bool whole = tables.isEmpty();
    if (whole) run(h, "SET NAMES utf8mb4");
    // Timestamps are written in UTC, as the script reads them back.
    run(h, "SET time_zone='+00:00'");
    const Snapshot snapshot(h);

    QList<QByteArray> names;
    for (const QString& t : tables) names << db::toAnsi(t);
    QHash<QByteArray, qint64> estimate;  // the server's row estimate, by lower-case name
    for (const Row& r : rows(h,
                             "SELECT TABLE_NAME, TABLE_ROWS, TABLE_TYPE FROM "
                             "information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                             "ORDER BY TABLE_NAME")) {
        if (whole && r[2] == "BASE TABLE") names << r[0];
        estimate[r[0].toLower()] = r[1].toLongLong();
    }
    const QList<Object> objects = whole ? ReadObjects(h) : QList<Object>();
    qint64 total = objects.size();
    for (const QByteArray& t : names) total += 1 + estimate.value(t.toLower());
    Meter meter(progress, total);
    qint64 done = 0;

    Writer out(filePath);
    out.write(
        (whole ? QByteArray(kWholeMark) : QByteArray("-- quorvintale PMS database backup\n")) +
        '\n' + QByteArray(kHeader).replace("%1", whole ? "utf8mb4" : mysql_character_set_name(h)));

    for (const QByteArray& table : names) {
        const QByteArray name = identifier(table);
        const QByteArray show = "SHOW CREATE TABLE " + name;  // fails for an unknown table
        if (mysql_real_query(h, show.constData(), show.size()) != 0) fail(h);
        QByteArray create;
        {
            Result r(mysql_store_result(h));
            if (!r) fail(h);
            MYSQL_ROW row = mysql_fetch_row(r.get());
            create = QByteArray(row[1], qsizetype(mysql_fetch_lengths(r.get())[1]));
        }
        out.write("\n--\n-- Table " + name + "\n--\n\nDROP TABLE IF EXISTS " + name + ";\n" +
                  create + ";\n\n");

        const QByteArray select = "SELECT * FROM " + name;
        if (mysql_real_query(h, select.constData(), select.size()) != 0) fail(h);
        Result r(mysql_use_result(h));
        if (!r) fail(h);
        const unsigned columns = mysql_num_fields(r.get());
        const MYSQL_FIELD* fields = mysql_fetch_fields(r.get());
        QByteArray insert = "INSERT INTO " + name + " (";
        for (unsigned i = 0; i < columns; ++i)
            insert +=
                (i ? "," : "") + identifier(QByteArray(fields[i].name, fields[i].name_length));
        insert += ") VALUES\n";

        const qint64 rowsExpected = estimate.value(table.toLower());
        qint64 rows = 0;
        QByteArray batch;
        while (MYSQL_ROW row = mysql_fetch_row(r.get())) {
            const unsigned long* lengths = mysql_fetch_lengths(r.get());
            batch += batch.isEmpty() ? insert + '(' : QByteArray(",\n(");
            for (unsigned i = 0; i < columns; ++i) {
                if (i) batch += ',';
                appendValue(batch, h, fields[i], row[i], lengths[i]);
            }
            batch += ')';
            if (batch.size() >= kBatchBytes) {
                out.write(batch + ";\n");
                batch.clear();
            }
            if (++rows <= rowsExpected) meter.at(++done);
        }
        if (mysql_errno(h)) fail(h);
        if (!batch.isEmpty()) out.write(batch + ";\n");
        done += 1 + qMax<qint64>(rowsExpected - rows, 0);
        meter.at(done);
    }
    if (whole) {
        out.write(ObjectsScript(h, objects));
        meter.at(done += objects.size());
    }
    out.write(kFooter);
    out.commit();
    meter.finish();
}

QList<QByteArray> Statements(const QByteArray& script) {
    QList<QByteArray> out;
    QByteArray delimiter = ";";
    QByteArray current;
    bool started = false;  // `current` holds more than white space
    const auto flush = [&] {
        if (started) out << current.trimmed();
        current.clear();
        started = false;
    };
    const auto lineEnd = [&](qsizetype from) {
        const qsizetype e = script.indexOf('\n', from);
        return e < 0 ? script.size() : e;
    };
    const QByteArrayView all(script);
    const qsizetype n = script.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = script[i];
        if (!started && all.sliced(i)
                                .first(qMin<qsizetype>(10, n - i))
                                .compare("delimiter ", Qt::CaseInsensitive) == 0) {
            const qsizetype e = lineEnd(i);
            const QByteArray d = script.mid(i + 10, e - i - 10).simplified();
            if (!d.isEmpty()) delimiter = d.split(' ').first();
            current.clear();
            i = e;
        } else if (all.sliced(i).startsWith(delimiter)) {
            flush();
            i += delimiter.size();
        } else if (c == '\'' || c == '"' || c == '`') {
            qsizetype j = i + 1;
            while (j < n && script[j] != c) j += (script[j] == '\\' && c != '`') ? 2 : 1;
            j = qMin(j + 1, n);
            current += script.mid(i, j - i);
            started = true;
            i = j;
        } else if (c == '#' || (c == '-' && i + 1 < n && script[i + 1] == '-' &&
                                (i + 2 == n || QChar::isSpace(uchar(script[i + 2]))))) {
            i = lineEnd(i);
        } else if (c == '/' && i + 1 < n && script[i + 1] == '*' &&
                   !(i + 2 < n && (script[i + 2] == '!' ||
                                   (script[i + 2] == 'M' && i + 3 < n && script[i + 3] == '!')))) {
            // A plain comment; an executable one is left in the statement.
            const qsizetype e = script.indexOf("*/", i + 2);
            i = e < 0 ? n : e + 2;
            current += ' ';
        } else {
            current += c;
            started = started || !QChar::isSpace(uchar(c));
            ++i;
        }
    }
    flush();
    return out;
}

bool Restore(db::Connection& connection, const QString& filePath, const Progress& progress) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot read %1: %2").arg(filePath, file.errorString()).toStdString());
    const QByteArray script = file.readAll();
    file.close();
    Run(connection, script, progress);
    return script.startsWith(kWholeMark);
}

void Run(db::Connection& connection, const QByteArray& script, const Progress& progress) {
    const QList<QByteArray> statements = Statements(script);
    qint64 total = 0;
    for (const QByteArray& s : statements) total += s.size();
    Meter meter(progress, total);
    qint64 done = 0;

    SessionGuard guard(connection);
    MYSQL* h = connection.handle();
    // A backup of the whole database gives back that database and nothing
    // else: a table held under another spelling would stay beside it.
    if (script.startsWith(kWholeMark)) Empty(h);
    for (const QByteArray& s : statements) {
        run(h, s);
        meter.at(done += s.size());
    }
    meter.finish();
}

}  // namespace SqlDump
