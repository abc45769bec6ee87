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

}  // namespace

void Backup(db::Connection& connection, const QString& filePath, const QStringList& tables,
            const Progress& progress) {
    // Starting the snapshot would commit the caller's open transaction.
    if (connection.InTransaction())
        throw db::Error(0, QStringLiteral("لا يمكن أخذ نسخة احتياطية أثناء عملية لم تكتمل"));
    SessionGuard guard(connection);
    MYSQL* h = connection.handle();
    // Timestamps are written in UTC, as the script reads them back.
    run(h, "SET time_zone='+00:00'");
    const Snapshot snapshot(h);

    QStringList names = tables;
    QHash<QString, qint64> estimate;  // the server's row estimate, by lower-case name
    {
        db::Query q(&connection);
        q.SQL.Add(
            "SELECT TABLE_NAME, TABLE_ROWS, TABLE_TYPE FROM information_schema.TABLES "
            "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME");
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const QString name = q.Fields(0).AsString();
            if (tables.isEmpty() && q.Fields(2).AsString() == QLatin1String("BASE TABLE"))
                names << name;
            estimate[name.toLower()] = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
        }
    }
    qint64 total = 0;
    for (const QString& t : names) total += 1 + estimate.value(t.toLower());
    Meter meter(progress, total);
    qint64 done = 0;

    Writer out(filePath);
    out.write("-- quorvintale PMS database backup\n\n" +
              QByteArray(kHeader).replace("%1", mysql_character_set_name(h)));

    for (const QString& table : names) {
        const QByteArray name = identifier(db::toAnsi(table));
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

void Restore(db::Connection& connection, const QString& filePath, const Progress& progress) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot read %1: %2").arg(filePath, file.errorString()).toStdString());
    const QByteArray script = file.readAll();
    file.close();
    Run(connection, script, progress);
}

void Run(db::Connection& connection, const QByteArray& script, const Progress& progress) {
    const QList<QByteArray> statements = Statements(script);
    qint64 total = 0;
    for (const QByteArray& s : statements) total += s.size();
    Meter meter(progress, total);
    qint64 done = 0;

    SessionGuard guard(connection);
    MYSQL* h = connection.handle();
    for (const QByteArray& s : statements) {
        run(h, s);
        meter.at(done += s.size());
    }
    meter.finish();
}

}  // namespace SqlDump
