#include "core/SchemaUpgrade.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>

#include "core/ArabicCount.h"
#include "core/BackupFiles.h"
#include "core/ConnectionFile.h"
#include "core/Secrets.h"
#include "core/ServerCheck.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/ProgressWindow.h"
#include "platform/SqlDump.h"
#include "platform/StoredDates.h"

namespace SchemaUpgrade {

namespace {

struct Column {
    QString name, dataType, columnType, key;
    bool nullable = true, hasDefault = false;
};

struct Table {
    QString name;  // as spelled
    qint64 rows = 0, bytes = 0;
    QList<Column> columns;
    bool has(std::initializer_list<const char*> names) const {
        for (const char* n : names)
            if (std::none_of(columns.begin(), columns.end(), [n](const Column& c) {
                    return c.name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
                }))
                return false;
        return true;
    }
};

QString quoted(const QString& name) {
    return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) +
           QLatin1Char('`');
}

// A workstation's folio scratch table and its split table, as the
// connection files name them: "X" and "MasterX", each with its columns.
bool ScratchPair(const Table& scratch, const Table& split) {
    return scratch.has({"Sn", "XDATE", "XTIME", "AccNo", "Clasify", "DocNo", "Credit", "Debit"}) &&
           split.has({"sn", "AccNo", "Docno", "xdate", "Credit", "debit"});
}

// The base tables of the database with their columns, by name in lower case
// (a name held twice is two tables under one key).
QMap<QString, QList<Table>> ReadTables(db::Connection& c) {
    QMap<QString, Table> byName;
    db::Query q(&c);
    db::Prepare(q, QStringLiteral("SELECT table_name AS t, IFNULL(table_rows, 0) AS r, "
                                  "IFNULL(data_length, 0) + IFNULL(index_length, 0) AS b "
                                  "FROM information_schema.tables WHERE table_schema = DATABASE() "
                                  "AND table_type = 'BASE TABLE'"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        Table t;
        t.name = q.FieldByName(QStringLiteral("t")).AsString();
        t.rows = q.FieldByName(QStringLiteral("r")).AsInteger();
        t.bytes = q.FieldByName(QStringLiteral("b")).AsInteger();
        byName.insert(t.name, t);
    }
    q.Close();
    db::Prepare(
        q, QStringLiteral("SELECT table_name AS t, column_name AS n, data_type AS d, "
                          "column_type AS ty, is_nullable AS nl, column_default AS df, "
                          "column_key AS k FROM information_schema.columns "
                          "WHERE table_schema = DATABASE() ORDER BY table_name, ordinal_position"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        auto it = byName.find(q.FieldByName(QStringLiteral("t")).AsString());
        if (it == byName.end()) continue;  // a view
        Column col;
        col.name = q.FieldByName(QStringLiteral("n")).AsString();
        col.dataType = q.FieldByName(QStringLiteral("d")).AsString().toLower();
        col.columnType = q.FieldByName(QStringLiteral("ty")).AsString();
        col.nullable = q.FieldByName(QStringLiteral("nl")).AsString() == QLatin1String("YES");
        const db::Field def = q.FieldByName(QStringLiteral("df"));
        // MariaDB shows no default as the text NULL, MySQL as a NULL.
        col.hasDefault = !def.IsNull() && def.AsString() != QLatin1String("NULL");
        col.key = q.FieldByName(QStringLiteral("k")).AsString();
        it->columns << col;
    }
    QMap<QString, QList<Table>> out;
    for (const Table& t : byName) out[t.name.toLower()] << t;
    return out;
}

// The rights the loading user holds: on every database, and on the
// connection's database (a grant's name with LIKE's wildcards, which a
// server with partial revokes takes as letters).
struct Rights {
    QSet<QString> everywhere, here;
    bool partialRevokes = false;  // a MySQL server's: a revoke on one database hides
    bool held(const QString& right, const QSet<QString>& where) const {
        return where.contains(right) || where.contains(QStringLiteral("ALL PRIVILEGES")) ||
               where.contains(QStringLiteral("ALL"));
    }
};

// Whether the grant's database name `pattern` (as SHOW GRANTS writes it,
// without its quotes) takes `database`.
bool Grants(const QString& pattern, const QString& database, bool wildcards, bool exactNames) {
    QString rx;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern[i];
        if (ch == QLatin1Char('\\') && i + 1 < pattern.size())
            rx += QRegularExpression::escape(QString(pattern[++i]));
        else if (wildcards && ch == QLatin1Char('%'))
            rx += QStringLiteral(".*");
        else if (wildcards && ch == QLatin1Char('_'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(ch));
    }
    const QRegularExpression whole(QRegularExpression::anchoredPattern(rx),
                                   exactNames ? QRegularExpression::NoPatternOption
                                              : QRegularExpression::CaseInsensitiveOption);
    return whole.match(database).hasMatch();
}

// The session's rights as the server states them (SHOW GRANTS): the user's
// own and those of the roles it has enabled. MariaDB lists an enabled role's
// grants with the user's; MySQL 8 lists them when named (USING), and 5.7
// has no roles.
Rights RightsHeld(db::Connection& c, bool exactNames) {
    Rights r;
    QString show = QStringLiteral("SHOW GRANTS");
    if (!db::Value(c, QStringLiteral("SELECT VERSION()"))
             .AsString()
             .contains(QLatin1String("MariaDB"))) {
        db::Query v(&c);
        db::Prepare(v, QStringLiteral("SHOW VARIABLES LIKE 'partial_revokes'"));
        v.Open();
        r.partialRevokes = !v.Eof() && v.Fields(1).AsString().toUpper() == QLatin1String("ON");
        v.Close();
        QString roles;
        try {
            roles = db::Value(c, QStringLiteral("SELECT CURRENT_ROLE()")).AsString();
        } catch (const db::Error&) {
            // A server without roles.
        }
        if (!roles.isEmpty() && roles != QLatin1String("NONE"))
            show = QStringLiteral("SHOW GRANTS FOR CURRENT_USER() USING ") + roles;
    }
    const QString database = db::Value(c, QStringLiteral("SELECT DATABASE()")).AsString();
    static const QRegularExpression grant(
        QStringLiteral(R"(^GRANT (.+?) ON (\*\.\*|`((?:[^`]|``)*)`\.\*) TO )"));
    static const QRegularExpression columns(QStringLiteral(R"(\([^)]*\))"));
    db::Query q(&c);
    db::Prepare(q, show);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const auto m = grant.match(q.Fields(0).AsString());
        if (!m.hasMatch()) continue;  // a role granted, a table's or a routine's rights
        QSet<QString>* where = &r.everywhere;
        if (m.captured(2) != QLatin1String("*.*")) {
            const QString name = m.captured(3).replace(QStringLiteral("``"), QStringLiteral("`"));
            if (!Grants(name, database, !r.partialRevokes, exactNames)) continue;
            where = &r.here;
        }
        for (const QString& right : QString(m.captured(1)).remove(columns).split(QLatin1Char(',')))
            where->insert(right.simplified().toUpper());
    }
    return r;
}

// Whether `text` names `table` as the server compares names: letter by
// letter, between characters that cannot be part of a name; with
// `database`, only as that database's table (`db`.`table`, db.table).
bool Names(const QString& text, const QString& table, const QString& database = QString()) {
    const QString in = database.isEmpty() ? QString()
                                          : QRegularExpression::escape(database) +
                                                QStringLiteral("`?\\s*\\.\\s*`?");
    const QRegularExpression word(QStringLiteral("(^|[^0-9A-Za-z_$])") + in +
                                  QRegularExpression::escape(table) +
                                  QStringLiteral("([^0-9A-Za-z_$]|$)"));
    return word.match(text).hasMatch();
}

// The views, triggers, routines and events that name one of `tables`, or
// whose text the user is not shown, into `s`: those of the database, and
// those of every other database the user may see ("view db.X"), which break
// as well when a table they name is renamed.
void ReadNaming(db::Connection& c, const QStringList& tables, Survey& s) {
    struct Kind {
        const char *kind, *schema, *name, *text, *from;
    };
    static const Kind kinds[] = {
        {"'view'", "table_schema", "table_name", "view_definition", "views"},
        {"'trigger'", "trigger_schema", "trigger_name", "action_statement", "triggers"},
        {"LOWER(routine_type)", "routine_schema", "routine_name", "routine_definition", "routines"},
        {"'event'", "event_schema", "event_name", "event_definition", "events"},
    };
    const QString database = db::Value(c, QStringLiteral("SELECT DATABASE()")).AsString();
    QString like = database;
    like.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    for (const Kind& kind : kinds) {
        db::Query q(&c);
        db::Prepare(q,
                    QStringLiteral("SELECT %1 AS k, %2 AS s, %3 AS n, %4 AS d FROM "
                                   "information_schema.%5 WHERE %2 = DATABASE() OR "
                                   "IFNULL(%4, '') = '' OR %4 LIKE :P")
                        .arg(QString::fromLatin1(kind.kind), QString::fromLatin1(kind.schema),
                             QString::fromLatin1(kind.name), QString::fromLatin1(kind.text),
                             QString::fromLatin1(kind.from)),
                    {{QStringLiteral("P"), QLatin1Char('%') + like + QLatin1Char('%')}});
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const QString schema = q.FieldByName(QStringLiteral("s")).AsString();
            const bool here = schema == database;
            const QString what = q.FieldByName(QStringLiteral("k")).AsString() + QLatin1Char(' ') +
                                 (here ? QString() : schema + QLatin1Char('.')) +
                                 q.FieldByName(QStringLiteral("n")).AsString();
            const QString text = q.FieldByName(QStringLiteral("d")).AsString();
            if (text.trimmed().isEmpty())
                s.unreadable << what;
            else if (std::any_of(tables.begin(), tables.end(), [&](const QString& t) {
                         return Names(text, t, here ? QString() : database);
                     }))
                s.naming << what;
        }
    }
    s.naming.sort();
    s.unreadable.sort();
}

// The UPDATE triggers on the tables whose dates the upgrade sets NULL, into
// `s` ("table.trigger"): the hotel's own, which would run on every row.
void ReadFiring(db::Connection& c, Survey& s) {
    QSet<QString> updated;
    for (const DatedTable& d : s.dated)
        if (!d.update.isEmpty()) updated.insert(d.name);
    if (updated.isEmpty()) return;
    db::Query q(&c);
    db::Prepare(q, QStringLiteral("SELECT event_object_table AS t, trigger_name AS n FROM "
                                  "information_schema.triggers WHERE trigger_schema = DATABASE() "
                                  "AND event_manipulation = 'UPDATE'"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString table = q.FieldByName(QStringLiteral("t")).AsString().toLower();
        if (updated.contains(table))
            s.firing << table + QLatin1Char('.') + q.FieldByName(QStringLiteral("n")).AsString();
    }
    s.firing.sort();
}

// What the upgrade does to `t`: its date columns declared again, and its
// zero dates made NULL; `pending` when a run stopped before its end left the
// table in the record, its dates to clear whatever their declarations say.
DatedTable Dated(const Table& t, bool pending) {
    DatedTable d;
    d.name = t.name.toLower();
    d.rows = t.rows;
    d.bytes = t.bytes;
    QStringList modify;
    for (const Column& col : t.columns) {
        if (col.dataType != QLatin1String("date") && col.dataType != QLatin1String("datetime"))
            continue;
        const bool key = col.key == QLatin1String("PRI");
        if (!key) d.zeroable << col.name;
        if (col.hasDefault || (!col.nullable && !key)) {
            d.columns << col.name;
            modify << QStringLiteral("MODIFY %1 %2 %3")
                          .arg(quoted(col.name), col.columnType,
                               key ? QStringLiteral("NOT NULL")
                                   : QStringLiteral("NULL DEFAULT NULL"));
        }
    }
    if (d.columns.isEmpty() && !pending) return d;
    if (!modify.isEmpty())
        d.alter = QStringLiteral("ALTER TABLE %1 %2")
                      .arg(quoted(d.name), modify.join(QStringLiteral(", ")));
    if (!d.zeroable.isEmpty()) {
        QStringList sets, any;
        for (const QString& col : d.zeroable) {
            const QString zero = db::ZeroDate(quoted(col));
            sets << QStringLiteral("%1 = IF(%2, NULL, %1)").arg(quoted(col), zero);
            any << QLatin1Char('(') + zero + QLatin1Char(')');
        }
        d.update = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(quoted(d.name), sets.join(QStringLiteral(", ")),
                            any.join(QStringLiteral(" OR ")));
    }
    return d;
}

// Megabytes, rounded up: with a tenth below ten.
QString Megabytes(qint64 bytes) {
    if (bytes < 10 << 20)
        return QLocale::c().toString(std::max<qint64>(1, (bytes * 10 + (1 << 20) - 1) >> 20) / 10.0,
                                     'f', 1);
    return QLocale::c().toString((bytes + (1 << 20) - 1) >> 20);
}

// The session's SQL mode, set back as it was when this ends.
class SessionMode {
  public:
    explicit SessionMode(db::Connection& c)
        : c_(c), mode_(db::Value(c, QStringLiteral("SELECT @@SESSION.sql_mode")).AsString()) {}
    ~SessionMode() {
        try {
            db::Exec(c_, QStringLiteral("SET SESSION sql_mode = :M"),
                     {{QStringLiteral("M"), mode_}});
        } catch (...) {
            // The connection is gone, and its session with it.
        }
    }
    SessionMode(const SessionMode&) = delete;
    SessionMode& operator=(const SessionMode&) = delete;

  private:
    db::Connection& c_;
    QString mode_;
};

// The server's answer to a statement that waited too long for a table or a
// row another session holds.
constexpr unsigned kLockWaitTimeout = 1205;

// `text` kept left to right, whole, inside an Arabic sentence: a path, a
// statement, a server's own words.
QString Ltr(const QString& text) {
    return QStringLiteral("\u2066") + text + QStringLiteral("\u2069");
}

// "view X" as the operator reads it: عرض X.
QString Described(const QString& entry) {
    static const QMap<QString, QString> kinds{
        {QStringLiteral("view"), QStringLiteral("عرض")},
        {QStringLiteral("trigger"), QStringLiteral("مشغل")},
        {QStringLiteral("procedure"), QStringLiteral("إجراء")},
        {QStringLiteral("function"), QStringLiteral("دالة")},
        {QStringLiteral("event"), QStringLiteral("حدث")},
    };
    const int space = entry.indexOf(QLatin1Char(' '));
    return kinds.value(entry.left(space), entry.left(space)) + QLatin1Char(' ') +
           Ltr(entry.mid(space + 1));
}

QString Described(const QStringList& entries) {
    QStringList out;
    for (const QString& e : entries) out << Described(e);
    return out.join(QStringLiteral("، "));
}

// A session as the operator can find it: its number on the server, its user
// and workstation, and what it runs.
QString Described(const Session& session) {
    QString info = session.info.simplified();
    if (info.size() > 80) info = info.left(77) + QStringLiteral("...");
    return QStringLiteral("الجلسة %1 للمستخدم %2 من %3، %4")
        .arg(QString::number(session.id), Ltr(session.user), Ltr(session.host),
             info.isEmpty() ? QStringLiteral("لا تنفّذ شيئاً الآن")
                            : QStringLiteral("تنفّذ %1").arg(Ltr(info)));
}

ArabicCount::Noun SessionNoun() {
    return {QStringLiteral("جلسة واحدة"), QStringLiteral("جلستين"), QStringLiteral("جلسات"),
            QStringLiteral("جلسةً"), QStringLiteral("جلسة")};
}

// The session's waits for a table or a row another session holds, short
// while the upgrade runs, and as they were when this ends.
class ShortWaits {
  public:
    explicit ShortWaits(db::Connection& c) : c_(c) {
        db::Query q(&c);
        db::Prepare(q, QStringLiteral("SELECT @@SESSION.lock_wait_timeout AS l, "
                                      "@@SESSION.innodb_lock_wait_timeout AS i"));
        q.Open();
        lock_ = q.FieldByName(QStringLiteral("l")).AsInteger();
        innodb_ = q.FieldByName(QStringLiteral("i")).AsInteger();
        q.Close();
        set(kLockWaitSeconds, kLockWaitSeconds);
    }
    ~ShortWaits() {
        try {
            set(lock_, innodb_);
        } catch (...) {
            // The connection is gone, and its session with it.
        }
    }
    ShortWaits(const ShortWaits&) = delete;
    ShortWaits& operator=(const ShortWaits&) = delete;
    // Again, on a connection opened anew after it was lost.
    void renew() const { set(kLockWaitSeconds, kLockWaitSeconds); }

  private:
    void set(qint64 lock, qint64 innodb) const {
        db::Exec(c_,
                 QStringLiteral("SET SESSION lock_wait_timeout = %1, innodb_lock_wait_timeout = %2")
                     .arg(lock)
                     .arg(innodb));
    }
    db::Connection& c_;
    qint64 lock_ = 0, innodb_ = 0;
};

// On MySQL 8 the catalogue keeps tables' sizes and rows for a day by
// default; the survey and the cost box read them as they are now.
void FreshStatistics(db::Connection& c) {
    if (db::Exists(c, QStringLiteral("SHOW VARIABLES LIKE 'information_schema_stats_expiry'")))
        db::Exec(c, QStringLiteral("SET SESSION information_schema_stats_expiry = 0"));
}

// The free disk where `folder` (a program path) is or would be made.
qint64 FreeDisk(const QString& folder) {
    QString local = Paths::Local(folder);
    while (!QFileInfo::exists(local)) {
        const QString up = QFileInfo(local).absolutePath();
        if (up == local) return -1;
        local = up;
    }
    const QStorageInfo disk(local);
    return disk.isValid() ? disk.bytesAvailable() : -1;
}

}  // namespace

QList<Session> Sessions(db::Connection& c) {
    db::Query q(&c);
    db::Prepare(q, QStringLiteral("SELECT id AS i, user AS u, host AS h, info AS q FROM "
                                  "information_schema.processlist WHERE CAST(db AS BINARY) = "
                                  "CAST(DATABASE() AS BINARY) AND id <> CONNECTION_ID() AND "
                                  "command NOT IN ('Daemon', 'Killed', 'Quit') ORDER BY id"));
    q.Open();
    QList<Session> out;
    for (q.First(); !q.Eof(); q.Next()) {
        Session s;
        s.id = q.FieldByName(QStringLiteral("i")).AsInteger();
        s.user = q.FieldByName(QStringLiteral("u")).AsString();
        s.host = q.FieldByName(QStringLiteral("h")).AsString();
        s.info = q.FieldByName(QStringLiteral("q")).AsString();
        out << s;
    }
    return out;
}

qint64 Survey::rows() const {
    qint64 n = 0;
    for (const DatedTable& d : dated) n += d.rows;
    return n;
}

qint64 Survey::bytes() const {
    qint64 n = 0;
    for (const DatedTable& d : dated) n += d.bytes;
    return n;
}

qint64 Survey::largest() const {
    qint64 n = 0;
    for (const DatedTable& d : dated) n = std::max(n, d.bytes);
    return n;
}

Survey Read(db::Connection& c, const QStringList& schemaTables) {
    const bool exactNames =
        db::Value(c, QStringLiteral("SELECT @@lower_case_table_names")).AsInteger() == 0;
    const QMap<QString, QList<Table>> tables = ReadTables(c);
    // The program's tables: the schema's, and the scratch pairs.
    QStringList own;
    for (const QString& t : schemaTables)
        if (tables.contains(t)) own << t;
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        const QString split = QStringLiteral("master") + it.key();
        if (schemaTables.contains(it.key()) || schemaTables.contains(split) ||
            !tables.contains(split) || it->size() != 1 || tables[split].size() != 1)
            continue;
        if (ScratchPair(it->first(), tables[split].first())) own << it.key() << split;
    }
    std::sort(own.begin(), own.end());
    own.erase(std::unique(own.begin(), own.end()), own.end());

    Survey s;
    for (const QString& t : own) {
        const QList<Table>& held = tables[t];
        if (held.size() > 1) {
            QStringList names;
            for (const Table& h : held) names << h.name;
            names.sort();
            s.twoSpellings << names;
        } else if (exactNames && held.first().name != t) {
            s.toRename << held.first().name;
        }
    }
    // A run stopped before its end: the tables it had not finished.
    QSet<QString> pending;
    if (tables.contains(QLatin1String(ServerCheck::kUpgradeRecord))) {
        s.unfinished = true;
        db::Query q(&c);
        db::Prepare(q, QStringLiteral("SELECT TableName AS t FROM %1")
                           .arg(quoted(QLatin1String(ServerCheck::kUpgradeRecord))));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            pending.insert(q.FieldByName(QStringLiteral("t")).AsString());
    }
    for (const QString& t : own) {
        if (tables[t].size() != 1) continue;
        const DatedTable d = Dated(tables[t].first(), pending.contains(t));
        if (!d.columns.isEmpty() || pending.contains(t)) s.dated << d;
    }
    // The rights that show what the rename would break; and TRIGGER, which
    // shows what would run as dates become NULL.
    QStringList needed;
    if (!s.toRename.isEmpty()) needed << QStringLiteral("SHOW VIEW");
    if (!s.toRename.isEmpty() ||
        std::any_of(s.dated.begin(), s.dated.end(),
                    [](const DatedTable& d) { return !d.update.isEmpty(); }))
        needed << QStringLiteral("TRIGGER");
    if (!s.toRename.isEmpty()) needed << QStringLiteral("EXECUTE") << QStringLiteral("EVENT");
    if (!needed.isEmpty()) {
        const Rights rights = RightsHeld(c, exactNames);
        for (const QString& right : needed)
            if (rights.held(right, rights.here))
                continue;
            else if (!rights.held(right, rights.everywhere))
                s.rightsMissing << right;
            else if (rights.partialRevokes)
                s.globalOnly << right;
    }
    if (!s.toRename.isEmpty()) ReadNaming(c, s.toRename, s);
    ReadFiring(c, s);
    return s;
}

QString Refusal(const Survey& s, const QString& database) {
    if (!s.refused()) return QString();
    QStringList parts;
    parts << QStringLiteral("لم يُحدَّث شيء في قاعدة البيانات «%1»:").arg(database);
    if (!s.sessions.isEmpty()) {
        QStringList held;
        for (const Session& session : s.sessions) held << Described(session);
        parts << QStringLiteral(
                     "قاعدة البيانات مفتوحة الآن في %1 غير هذا التحديث: %2. يُغلق البرنامج "
                     "على كل جهاز آخر وكل أداة متصلة بقاعدة البيانات (أو تُنهى الجلسة على "
                     "الخادم)، ثم يُعاد التحديث")
                     .arg(ArabicCount::Of(s.sessions.size(), SessionNoun()),
                          held.join(QStringLiteral("؛ ")));
    }
    if (!s.twoSpellings.isEmpty()) {
        QStringList names;
        for (const QStringList& n : s.twoSpellings) names << n.join(QLatin1Char('/'));
        parts << QStringLiteral(
                     "الجداول التالية موجودة باسمين لا يختلفان إلا في الحروف الكبيرة والصغيرة: "
                     "%1. يُبقى من كل اثنين الجدول الذي فيه بيانات الفندق ويُحذف الآخر، ثم "
                     "يُعاد التحديث")
                     .arg(names.join(QStringLiteral("، ")));
    }
    if (!s.rightsMissing.isEmpty())
        parts << QStringLiteral(
                     "ليعرف التحديث ما يتعطل بإعادة تسمية الجداول أو يعمل أثناء إعادة بنائها "
                     "يجب أن يرى مستخدم قاعدة البيانات كل عرض ومشغل وإجراء وحدث، وينقصه لذلك "
                     "الحق: %1. يُمنح له (GRANT على قاعدة البيانات) ثم يُعاد التحديث")
                     .arg(s.rightsMissing.join(QStringLiteral("، ")));
    if (!s.globalOnly.isEmpty())
        parts << QStringLiteral(
                     "لمستخدم قاعدة البيانات الحق %1 على كل قواعد البيانات فقط، وهذا الخادم "
                     "يسحب الحقوق من قاعدة بيانات واحدة دون أن يظهر ذلك هنا (partial_revokes). "
                     "يُمنح له الحق على قاعدة البيانات نفسها (GRANT ... ON %2.*) ثم يُعاد "
                     "التحديث")
                     .arg(s.globalOnly.join(QStringLiteral("، ")), quoted(database));
    if (!s.naming.isEmpty())
        parts << QStringLiteral(
                     "ما يلي يسمّي جداول ستُعاد تسميتها، ويتعطل بعدها: %1. يُحفظ نصه ويُحذف، ثم "
                     "يُعاد التحديث، ثم يُنشأ من جديد على أسماء الجداول بالحروف الصغيرة")
                     .arg(Described(s.naming));
    if (!s.unreadable.isEmpty())
        parts << QStringLiteral(
                     "لا يستطيع مستخدم قاعدة البيانات قراءة نص ما يلي ليعرف أي جدول يسمّي: %1. "
                     "يُحذف (أو يُحدَّث بمستخدم يقرؤه) ثم يُعاد التحديث")
                     .arg(Described(s.unreadable));
    if (!s.firing.isEmpty()) {
        QStringList triggers;
        for (const QString& f : s.firing) {
            const int dot = f.indexOf(QLatin1Char('.'));
            triggers << QStringLiteral("مشغل %1 على الجدول %2").arg(f.mid(dot + 1), f.left(dot));
        }
        parts << QStringLiteral(
                     "ما يلي يعمل عند تعديل صفوف جداول يُمحى منها التاريخ الصفري (0000-00-00)، "
                     "فيكتب ما لم يكتبه أحد أو يوقف التحديث في منتصفه: %1. يُحفظ نصه ويُحذف، "
                     "ثم يُعاد التحديث، ثم يُنشأ من جديد")
                     .arg(triggers.join(QStringLiteral("، ")));
    }
    return parts.join(QLatin1Char('\n'));
}

QString Stopped(const std::exception& e, const QString& database, const Stop& at) {
    const auto* error = dynamic_cast<const db::Error*>(&e);
    const unsigned code = error ? error->code() : 0;
    QStringList parts;
    const QString again = at.step.isEmpty()
                              ? QStringLiteral("يُعاد التحديث بالأمر quorvintale --upgrade")
                              : QStringLiteral(
                                    "يُعاد التحديث بالأمر quorvintale --upgrade فيكمل "
                                    "ما بقي");
    const QString done = at.step.isEmpty()
                             ? QStringLiteral("لم يتغير شيء في قاعدة البيانات.")
                             : QStringLiteral(
                                   "بقي ما تم قبل «%1»، ولا يعمل البرنامج على قاعدة البيانات حتى "
                                   "يكتمل تحديثها.")
                                   .arg(at.step);
    if (code == kLockWaitTimeout) {
        QStringList holders;
        for (const Session& session : at.sessions) holders << Described(session);
        const QString what =
            at.tables.isEmpty() ? QStringLiteral("جداول قاعدة البيانات")
            : at.tables.size() == 1
                ? QStringLiteral("الجدول %1").arg(Ltr(at.tables.first()))
                : QStringLiteral("الجداول %1").arg(Ltr(at.tables.join(QStringLiteral(", "))));
        parts << QStringLiteral(
                     "توقف تحديث قاعدة البيانات «%1»: انتظر %2 ثوانٍ %3 وهو محجوز لجلسة "
                     "أخرى: %4. لم يتغير %3 بذلك. %5 تُغلق تلك الجلسة ثم %6.")
                     .arg(database, QString::number(kLockWaitSeconds), what,
                          holders.isEmpty()
                              ? QStringLiteral("جلسة لا يراها مستخدم قاعدة البيانات (يراها "
                                               "من له الحق PROCESS)")
                              : holders.join(QStringLiteral("؛ ")),
                          done, again);
    } else if (code == 2002 || code == 2003 || code == 2006 || code == 2013 || code == 2055) {
        parts << QStringLiteral(
                     "انقطع الاتصال بخادم قاعدة البيانات فتوقف تحديث قاعدة البيانات «%1». %2 "
                     "%3 بعد عودة الخادم.")
                     .arg(database, done, again);
    } else {
        parts << QStringLiteral(
                     "توقف تحديث قاعدة البيانات «%1» لخطأ لم يُتوقع. %2 %3 بعد إصلاح سببه.")
                     .arg(database, done, again);
    }
    if (!at.backup.isEmpty())
        parts << QStringLiteral("النسخة الاحتياطية التي أُخذت قبل التحديث: %1").arg(Ltr(at.backup));
    parts << QStringLiteral("نص الخطأ: %1").arg(Ltr(QString::fromUtf8(e.what())));
    return parts.join(QLatin1Char('\n'));
}

QString Cost(const Survey& s, const QString& database, const Backup& backup) {
    QStringList parts;
    parts << QStringLiteral("تحديث قاعدة البيانات «%1» لهذا الإصدار من البرنامج:").arg(database);
    parts << QStringLiteral("تؤخذ أولاً نسخة احتياطية كاملة منها، نحو %1 ميغابايت، في الملف %2")
                 .arg(Megabytes(backup.bytes), Ltr(backup.file));
    if (backup.free >= 0)
        parts << QStringLiteral("والمساحة الفارغة هناك %1 ميغابايت%2.")
                     .arg(Megabytes(backup.free),
                          backup.free < backup.bytes ? QStringLiteral("، ولا تكفيها") : QString());
    if (!backup.notHeld.isEmpty())
        parts << QStringLiteral("لا يرى مستخدم قاعدة البيانات نص ما يلي، فلا تحمله النسخة: %1.")
                     .arg(backup.notHeld.join(QStringLiteral("، ")));
    if (!s.toRename.isEmpty())
        parts << QStringLiteral("يُعاد تسمية %1 بحروف صغيرة: %2.")
                     .arg(ArabicCount::Of(s.toRename.size(), ArabicCount::Tables()),
                          s.toRename.join(QStringLiteral("، ")));
    if (!s.dated.isEmpty()) {
        // The largest first.
        QList<DatedTable> dated = s.dated;
        std::stable_sort(dated.begin(), dated.end(), [](const DatedTable& a, const DatedTable& b) {
            return a.bytes > b.bytes;
        });
        QStringList tables;
        for (const DatedTable& d : dated)
            tables << QStringLiteral("%1 (نحو %2 صف، %3 ميغابايت)")
                          .arg(d.name, QLocale::c().toString(d.rows), Megabytes(d.bytes));
        parts << QStringLiteral(
                     "يُعاد بناء %1 لتقبل تواريخها الفراغ: %2؛ فيها معاً نحو %3 صف و%4 "
                     "ميغابايت، ويحتاج خادم قاعدة البيانات مساحة فارغة لا تقل عن %5 ميغابايت "
                     "(حجم أكبرها) أثناء ذلك. قد يستغرق ذلك دقائق في فندق كبير، ولا يعمل "
                     "البرنامج على قاعدة البيانات حتى ينتهي.")
                     .arg(ArabicCount::Of(s.dated.size(), ArabicCount::Tables()),
                          tables.join(QStringLiteral("، ")), QLocale::c().toString(s.rows()),
                          Megabytes(s.bytes()), Megabytes(s.largest()));
    }
    parts << QStringLiteral("هل تريد المتابعة؟");
    return parts.join(QLatin1Char('\n'));
}

void Run(db::Connection& c, const Survey& s, const QByteArray& schema, const Progress& progress) {
    if (s.refused()) throw std::logic_error("a refused upgrade runs nothing");
    const int total = int(s.dated.size()) + 2;
    int done = 0;
    auto step = [&](const QString& text) {
        if (progress) progress(text, done, total);
        ++done;
    };
    const QString record = quoted(QLatin1String(ServerCheck::kUpgradeRecord));
    step(QStringLiteral("إعادة تسمية الجداول بحروف صغيرة"));
    // The record, before the first change: every table whose dates are to
    // be cleared. A stop anywhere after this leaves it for the next run.
    c.ExecSQL(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (TableName VARCHAR(64) NOT NULL, "
                             "PRIMARY KEY (TableName)) ENGINE=InnoDB DEFAULT CHARSET=latin1 "
                             "COLLATE=latin1_bin")
                  .arg(record));
    {
        db::Transaction plan(c);
        for (const DatedTable& d : s.dated)
            db::Exec(c, QStringLiteral("INSERT IGNORE INTO %1 (TableName) VALUES (:T)").arg(record),
                     {{QStringLiteral("T"), d.name}});
        plan.commit();
    }
    if (!s.toRename.isEmpty()) {
        QStringList pairs;
        for (const QString& t : s.toRename)
            pairs << quoted(t) + QStringLiteral(" TO ") + quoted(t.toLower());
        c.ExecSQL(QStringLiteral("RENAME TABLE ") + pairs.join(QStringLiteral(", ")));
    }
    {
        // Taking the zero dates the tables hold while they are altered and read.
        const SessionMode mode(c);
        db::Exec(c, QStringLiteral(
                        "SET SESSION sql_mode = 'STRICT_TRANS_TABLES,NO_ENGINE_SUBSTITUTION'"));
        for (const DatedTable& d : s.dated) {
            step(
                QStringLiteral("الجدول %1 (نحو %2 صف)").arg(d.name, QLocale::c().toString(d.rows)));
            // The ALTER commits on its own; a table whose ALTER was done by a
            // run that stopped has none left to do (its declarations need
            // none), and its dates are cleared with its line of the record
            // taken out, in one transaction.
            if (!d.alter.isEmpty()) c.ExecSQL(d.alter);
            db::Transaction cleared(c);
            if (!d.update.isEmpty()) c.ExecSQL(d.update);
            db::Exec(c, QStringLiteral("DELETE FROM %1 WHERE TableName = :T").arg(record),
                     {{QStringLiteral("T"), d.name}});
            cleared.commit();
        }
    }
    step(QStringLiteral("الجداول والفهارس الجديدة"));
    // The schema refuses a database whose upgrade is unfinished, but in the
    // upgrade's own session, which says so.
    db::Exec(c, QStringLiteral("SET @upgrade_run = 1"));
    SqlDump::Run(c, schema);
    db::Exec(c, QStringLiteral("SET @upgrade_run = NULL"));
    c.ExecSQL(QStringLiteral("DROP TABLE %1").arg(record));
    if (progress) progress(QString(), total, total);
}

int Command(db::Connection& c) {
    const QString path = ConnectionFile::Locate();
    if (path.isEmpty()) {
        Messages::Error(QStringLiteral("ملف الاتصال quorvintaleIP غير موجود"));
        return 1;
    }
    const ConnectionFile file = ConnectionFile::Read(path);
    c.Server = file.Server();
    c.Username = file.User();
    c.Password = Secrets::ConnectionPassword();
    c.Database = file.Database();
    c.Port = file.Port();
    c.CharSet = QStringLiteral("Latin1");
    const QString database = file.Database();
    QString written;   // the backup, once it is written
    QString step;      // the upgrade's step under way, once it runs
    QStringList held;  // the tables that step takes
    try {
        c.Open();
        const ServerCheck::Result server = ServerCheck::Check(c);
        if (!server.tooOld.isEmpty()) {
            ServerCheck::Result older;
            older.tooOld = server.tooOld;
            Messages::Error(ServerCheck::Message(older, database));
            return 1;
        }
        FreshStatistics(c);
        Survey s = Read(c, ServerCheck::SchemaTables());
        s.sessions = Sessions(c);
        if (s.refused()) {
            Messages::Error(Refusal(s, database));
            return 1;
        }
        const ShortWaits waits(c);
        // Nothing to rename or rebuild, and no run stopped before its end:
        // the schema adds what the database lacks (tables, keys, indexes)
        // and changes nothing else, so no backup is taken and nothing asked.
        const bool upToDate = s.toRename.isEmpty() && s.dated.isEmpty() && !s.unfinished;
        QString backup;
        if (!upToDate) {
            const QString folder = BackupFiles::DriveFolder(QStringLiteral("PMSBackup"));
            backup =
                BackupFiles::FileName(folder, database, QStringLiteral("Upgrade"), Clock::Now());
            const SqlDump::Whole whole = SqlDump::Survey(c);
            if (!Messages::Confirm(
                    Cost(s, database, {backup, whole.bytes, FreeDisk(folder), whole.notHeld})))
                return 1;
            BackupFiles::MakeFolder(folder);
            {
                ProgressWindow window(QStringLiteral("نسخة احتياطية في %1").arg(Ltr(backup)), 100,
                                      0);
                SqlDump::Backup(c, Paths::Local(backup), {}, [&](int percent) {
                    if (!window.Step(percent)) throw Cancelled();
                });
            }
            written = backup;
            // A desk may have started while the backup was written.
            s.sessions = Sessions(c);
            if (s.refused()) {
                Messages::Error(Refusal(s, database));
                return 1;
            }
        }
        QFile schema(QStringLiteral(":/schema/schema.sql"));
        if (!schema.open(QIODevice::ReadOnly)) throw std::runtime_error("the schema is missing");
        {
            ProgressWindow window(QStringLiteral("تحديث قاعدة البيانات"), 100, 0);
            Run(c, s, schema.readAll(), [&](const QString& text, int done, int total) {
                waits.renew();
                step = text;
                held.clear();
                for (const DatedTable& d : s.dated)
                    if (Names(text, d.name)) held << d.name;
                if (held.isEmpty() && done == 0) held = s.toRename;
                // The schema's step is the last and short: the upgrade ends.
                if (!window.Step(done * 100 / std::max(total, 1), text) && done < total - 1)
                    throw Cancelled();
            });
        }
        if (upToDate) {
            Messages::Info(QStringLiteral("قاعدة البيانات «%1» محدَّثة لهذا الإصدار من البرنامج: "
                                          "لا جدول فيها يُعاد تسميته أو بناؤه، فلم تؤخذ لها "
                                          "نسخة احتياطية.")
                               .arg(database));
            return 0;
        }
        Messages::Info(QStringLiteral("حُدِّثت قاعدة البيانات «%1». النسخة الاحتياطية التي "
                                      "أُخذت قبل التحديث: %2")
                           .arg(database, Ltr(backup)));
        return 0;
    } catch (const Cancelled&) {
        Messages::Warning(
            step.isEmpty()
                ? QStringLiteral("أُوقف تحديث قاعدة البيانات «%1» كما طلبت أثناء النسخة "
                                 "الاحتياطية، ولم يتغير فيها شيء.")
                      .arg(database)
                : QStringLiteral("أُوقف تحديث قاعدة البيانات «%1» كما طلبت قبل «%2»، وبقي ما "
                                 "تم قبله. لا يعمل البرنامج على قاعدة البيانات حتى يكتمل "
                                 "تحديثها: يُكمله تشغيله بالأمر quorvintale --upgrade مرة أخرى. "
                                 "النسخة الاحتياطية التي أُخذت قبل التحديث: %3")
                      .arg(database, step, Ltr(written)));
        return 1;
    } catch (const std::exception& e) {
        Stop at{step, held, written, {}};
        const auto* error = dynamic_cast<const db::Error*>(&e);
        if (error && error->code() == kLockWaitTimeout) {
            try {
                at.sessions = Sessions(c);
            } catch (const std::exception&) {
                // The sessions are a help; the stop is said without them.
            }
        }
        Messages::Error(Stopped(e, database, at));
        return 1;
    }
}

}  // namespace SchemaUpgrade
