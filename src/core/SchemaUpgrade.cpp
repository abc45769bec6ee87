#include "core/SchemaUpgrade.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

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

// The rights the loading user holds on the connection's database, directly
// or on every database.
QSet<QString> RightsHeld(db::Connection& c) {
    const QString user = db::Value(c, QStringLiteral("SELECT CURRENT_USER()")).AsString();
    const int at = user.lastIndexOf(QLatin1Char('@'));
    const QString grantee =
        QStringLiteral("'%1'@'%2'").arg(user.left(at), at < 0 ? QString() : user.mid(at + 1));
    db::Query q(&c);
    db::Prepare(q,
                QStringLiteral("SELECT privilege_type AS p FROM information_schema.user_privileges "
                               "WHERE grantee = :G UNION SELECT privilege_type FROM "
                               "information_schema.schema_privileges WHERE grantee = :G "
                               "AND DATABASE() LIKE table_schema"),
                {{QStringLiteral("G"), grantee}});
    q.Open();
    QSet<QString> held;
    for (q.First(); !q.Eof(); q.Next())
        held.insert(q.FieldByName(QStringLiteral("p")).AsString().toUpper());
    return held;
}

// Whether `text` names `table` as the server compares names: letter by
// letter, between characters that cannot be part of a name.
bool Names(const QString& text, const QString& table) {
    const QRegularExpression word(QStringLiteral("(^|[^0-9A-Za-z_$])") +
                                  QRegularExpression::escape(table) +
                                  QStringLiteral("([^0-9A-Za-z_$]|$)"));
    return word.match(text).hasMatch();
}

// The views, triggers, routines and events of the database that name one of
// `tables`, or whose text the user is not shown, into `s`.
void ReadNaming(db::Connection& c, const QStringList& tables, Survey& s) {
    struct Kind {
        const char* sql;
    };
    static const Kind kinds[] = {
        {"SELECT 'view' AS k, table_name AS n, view_definition AS d FROM "
         "information_schema.views WHERE table_schema = DATABASE()"},
        {"SELECT 'trigger' AS k, trigger_name AS n, action_statement AS d FROM "
         "information_schema.triggers WHERE trigger_schema = DATABASE()"},
        {"SELECT LOWER(routine_type) AS k, routine_name AS n, routine_definition AS d FROM "
         "information_schema.routines WHERE routine_schema = DATABASE()"},
        {"SELECT 'event' AS k, event_name AS n, event_definition AS d FROM "
         "information_schema.events WHERE event_schema = DATABASE()"},
    };
    for (const Kind& kind : kinds) {
        db::Query q(&c);
        db::Prepare(q, QString::fromLatin1(kind.sql));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const QString what = q.FieldByName(QStringLiteral("k")).AsString() + QLatin1Char(' ') +
                                 q.FieldByName(QStringLiteral("n")).AsString();
            const QString text = q.FieldByName(QStringLiteral("d")).AsString();
            if (text.trimmed().isEmpty())
                s.unreadable << what;
            else if (std::any_of(tables.begin(), tables.end(),
                                 [&](const QString& t) { return Names(text, t); }))
                s.naming << what;
        }
    }
    s.naming.sort();
    s.unreadable.sort();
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

QString Megabytes(qint64 bytes) {
    return QLocale::c().toString(std::max<qint64>(1, (bytes + (1 << 20) - 1) >> 20));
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

}  // namespace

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
    if (!s.toRename.isEmpty()) {
        const QSet<QString> held = RightsHeld(c);
        for (const char* right : {"SHOW VIEW", "TRIGGER", "EXECUTE", "EVENT"})
            if (!held.contains(QString::fromLatin1(right)) &&
                !held.contains(QStringLiteral("ALL PRIVILEGES")))
                s.rightsMissing << QString::fromLatin1(right);
        ReadNaming(c, s.toRename, s);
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
    return s;
}

QString Refusal(const Survey& s, const QString& database) {
    if (!s.refused()) return QString();
    QStringList parts;
    parts << QStringLiteral("لم يُحدَّث شيء في قاعدة البيانات «%1»:").arg(database);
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
                     "لإعادة تسمية الجداول بحروف صغيرة يجب أن يرى مستخدم قاعدة البيانات كل "
                     "عرض ومشغل وإجراء وحدث يسمّيها، وينقصه لذلك الحق: %1. يُمنح له (GRANT "
                     "على قاعدة البيانات) ثم يُعاد التحديث")
                     .arg(s.rightsMissing.join(QStringLiteral("، ")));
    if (!s.naming.isEmpty())
        parts << QStringLiteral(
                     "ما يلي يسمّي جداول ستُعاد تسميتها، ويتعطل بعدها: %1. يُحفظ نصه ويُحذف، ثم "
                     "يُعاد التحديث، ثم يُنشأ من جديد على أسماء الجداول بالحروف الصغيرة")
                     .arg(s.naming.join(QStringLiteral("، ")));
    if (!s.unreadable.isEmpty())
        parts << QStringLiteral(
                     "لا يستطيع مستخدم قاعدة البيانات قراءة نص ما يلي ليعرف أي جدول يسمّي: %1. "
                     "يُحذف (أو يُحدَّث بمستخدم يقرؤه) ثم يُعاد التحديث")
                     .arg(s.unreadable.join(QStringLiteral("، ")));
    return parts.join(QLatin1Char('\n'));
}

QString Cost(const Survey& s, const QString& database) {
    QStringList parts;
    parts << QStringLiteral("تحديث قاعدة البيانات «%1» لهذا الإصدار من البرنامج:").arg(database);
    parts << QStringLiteral(
                 "تؤخذ أولاً نسخة احتياطية كاملة منها في ملف (نحو %1 ميغابايت على "
                 "هذا الجهاز).")
                 .arg(Megabytes(s.bytes()));
    if (!s.toRename.isEmpty())
        parts << QStringLiteral("يُعاد تسمية %1 جدولاً بحروف صغيرة: %2.")
                     .arg(s.toRename.size())
                     .arg(s.toRename.join(QStringLiteral("، ")));
    if (!s.dated.isEmpty())
        parts << QStringLiteral(
                     "يُعاد بناء %1 جدولاً لتقبل تواريخها الفراغ، فيها نحو %2 صف و%3 ميغابايت، "
                     "ويحتاج خادم قاعدة البيانات مساحة فارغة لا تقل عن %4 ميغابايت (حجم أكبرها) "
                     "أثناء ذلك. قد يستغرق ذلك دقائق في فندق كبير، ولا يعمل البرنامج على قاعدة "
                     "البيانات حتى ينتهي.")
                     .arg(s.dated.size())
                     .arg(QLocale::c().toString(s.rows()), Megabytes(s.bytes()),
                          Megabytes(s.largest()));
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
    try {
        c.Open();
        const ServerCheck::Result server = ServerCheck::Check(c);
        if (!server.tooOld.isEmpty()) {
            ServerCheck::Result older;
            older.tooOld = server.tooOld;
            Messages::Error(ServerCheck::Message(older, database));
            return 1;
        }
        const Survey s = Read(c, ServerCheck::SchemaTables());
        if (s.refused()) {
            Messages::Error(Refusal(s, database));
            return 1;
        }
        if (!Messages::Confirm(Cost(s, database))) return 1;

        const QString folder = BackupFiles::DriveFolder(QStringLiteral("PMSBackup"));
        BackupFiles::MakeFolder(folder);
        const QString backup =
            BackupFiles::FileName(folder, database, QStringLiteral("Upgrade"), Clock::Now());
        {
            ProgressWindow window(QStringLiteral("نسخة احتياطية في %1").arg(backup), 100);
            SqlDump::Backup(c, Paths::Local(backup), {},
                            [&](int percent) { window.Step(percent); });
        }
        QFile schema(QStringLiteral(":/schema/schema.sql"));
        if (!schema.open(QIODevice::ReadOnly)) throw std::runtime_error("the schema is missing");
        {
            ProgressWindow window(QStringLiteral("تحديث قاعدة البيانات"), 100);
            Run(c, s, schema.readAll(), [&](const QString& text, int done, int total) {
                window.Step(done * 100 / std::max(total, 1), text);
            });
        }
        Messages::Info(QStringLiteral("حُدِّثت قاعدة البيانات «%1». النسخة الاحتياطية التي "
                                      "أُخذت قبل التحديث: %2")
                           .arg(database, backup));
        return 0;
    } catch (const std::exception& e) {
        Messages::Error(QStringLiteral("توقف تحديث قاعدة البيانات «%1»: %2")
                            .arg(database, QString::fromLocal8Bit(e.what())));
        return 1;
    }
}

}  // namespace SchemaUpgrade
