/*
 * Runs SQL over a MySQL session and keeps the rows in memory as raw bytes, which are turned into
 * Qt values when a field is read. Text passes through Windows-1256 both ways. A Query splits its
 * text into SQL pieces and parameters, writes the values in as literals, sends the whole statement
 * and stores the result. Two per-thread tables, the open transactions and what a connection holds
 * on the server, decide whether a statement that met a lost connection may run again on a new one;
 * opening, closing, locks and transactions must keep them true.
 */
#include "platform/Database.h"
#include "platform/ServerHeld.h"

#include <QCryptographicHash>
#include <QHash>
#include <atomic>

#include <algorithm>
#include <array>
#include <cstring>

#include <soci/mysql/soci-mysql.h>
#include <soci/soci.h>

#include <mysql.h>
#include <QStringDecoder>
#include <QStringEncoder>

namespace db {

QByteArray toAnsi(const QString& text) {
    // One encoder a thread: making one looks the code page up by its name.
    thread_local QStringEncoder enc("windows-1256", QStringEncoder::Flag::Stateless);
    QByteArray out = enc.encode(text);
    return out;
}

QString fromAnsi(const QByteArray& bytes) {
    // A code page of one byte a character: each byte's character, read from
    // the code page once, then every text by that table (every cell of every
    // list and printout comes through here).
    static const std::array<char16_t, 256> characters = [] {
        std::array<char16_t, 256> table{};
        QStringDecoder dec("windows-1256", QStringDecoder::Flag::Stateless);
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString c = dec.decode(QByteArray(&byte, 1));
            // A byte that does not decode to exactly one UTF-16 unit is entered as U+FFFD, so a
            // text keeps one character for each byte.
            table[b] = c.size() == 1 ? c.at(0).unicode() : char16_t(0xFFFD);
        }
        return table;
    }();
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (const char byte : bytes) *to++ = characters[uchar(byte)];
    return out;
}

namespace {

// The stand-in of one character Windows-1256 lacks, or an empty string.
QString equivalent(char32_t c) {
    switch (c) {
        case 0x06CC:  // Persian yeh
            return QString(QChar(0x064A));
        default:
            break;
    }
    if (c >= 0x0660 && c <= 0x0669) return QString(QChar(u'0' + (c - 0x0660)));  // Arabic-Indic
    if (c >= 0x06F0 && c <= 0x06F9) return QString(QChar(u'0' + (c - 0x06F0)));  // Persian
    // Compatibility normalization turns a shaped letter back into its plain one and a ligature
    // into several: U+FEFB becomes lam and alef, so the stored text can be longer than the typed
    // one.
    if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))  // presentation forms
        return QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC);
    return QString();
}

bool held(const QString& text) {
    return fromAnsi(toAnsi(text)) == text;
}

}  // namespace

QByteArray toStoredText(const QString& text, const QString& parameter) {
    if (held(text)) return toAnsi(text);
    QString out;
    out.reserve(text.size());
    // Walks whole code points, so that a character made of two QChars is tested and named as one.
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        const QString alt = equivalent(c);
        if (!alt.isEmpty() && held(alt))
            out += alt;
        else if (held(one))
            out += one;
        else
            throw Error(0, QStringLiteral("لا يمكن حفظ الحرف «%1» في قاعدة البيانات").arg(one),
                        parameter);
    }
    return toAnsi(out);
}

Error::Error(unsigned code, const QString& message, const QString& parameter)
    : std::runtime_error(message.toStdString()), code_(code), parameter_(parameter) {}

// ---------------------------------------------------------------- Connection

namespace {

// What a connection holds on the server that a new connection would not
// have: a lost connection is re-opened in place of a statement only when
// it held none of these.
struct Held {
    int namedLocks = 0;
    bool tablesLocked = false;
    bool lost = false;  // lost, and not yet re-opened
};

// The Transaction objects open on each connection (the program has one thread).
QHash<Connection*, Transaction*>& ActiveTransactions() {
    // Maps a connection to its innermost open Transaction. The table is per thread, so a
    // Transaction must end on the thread that began it.
    static thread_local QHash<Connection*, Transaction*> active;
    return active;
}

QHash<const Connection*, Held>& HeldBy() {
    static thread_local QHash<const Connection*, Held> held;
    return held;
}

// The client errors of a connection the server no longer knows (server
// gone away, connection lost during a statement, connection broken).
bool LostConnection(unsigned code) {
    return code == 2006 || code == 2013 || code == 2055;
}

// Notes a "lock tables"/"unlock tables" run through a statement.
void NoteTableLocks(const Connection* c, const QByteArray& stmt) {
    // Twelve characters just hold UNLOCK TABLE, so the spellings TABLE and TABLES are both
    // recognized, in either case and after leading blanks.
    const QByteArray head = stmt.trimmed().left(12).toUpper();
    if (head.startsWith("LOCK TABLE")) HeldBy()[c].tablesLocked = true;
    if (head.startsWith("UNLOCK TABLE")) HeldBy()[c].tablesLocked = false;
}

}  // namespace

Connection::Connection() = default;
Connection::~Connection() {
    // The table is keyed by address: a later connection made at the same address must not inherit
    // this one's record.
    HeldBy().remove(this);
}

// A value of the connector's connection string: in single quotes, with a
// backslash before each quote and backslash inside.
static QString quoted(QString v) {
    // Backslashes are doubled first; done second, this would also double the ones put before the
    // quotes. The value a'b becomes 'a\'b'.
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

void Connection::SetLike(const Connection& like) {
    Server = like.Server;
    Username = like.Username;
    Password = like.Password;
    Database = like.Database;
    Port = like.Port;
    CharSet = like.CharSet;
    UnixSocket = like.UnixSocket;
}

void Connection::Open() {
    if (Connected()) return;
    QStringList parts;
    if (!UnixSocket.isEmpty()) parts << QStringLiteral("unix_socket=") + quoted(UnixSocket);
    if (!Server.isEmpty()) parts << QStringLiteral("host=") + quoted(Server);
    if (!Username.isEmpty()) parts << QStringLiteral("user=") + quoted(Username);
    if (!Password.isEmpty()) parts << QStringLiteral("password=") + quoted(Password);
    if (!Database.isEmpty()) parts << QStringLiteral("db=") + quoted(Database);
    parts << QStringLiteral("port=%1").arg(Port);
    parts << QStringLiteral("charset=") + CharSet;
    try {
        // Kept in a local until the session settings are accepted too, so a failure at either step
        // leaves session_ empty and Connected() false.
        auto s = std::make_unique<soci::session>();
        s->open(soci::mysql, parts.join(QLatin1Char(' ')).toStdString());
        // A year of a list joined without repeats or ordered through a
        // temporary table (the arrivals: some 40 MB) is kept in the server's
        // memory; at the servers' usual 16 MB it goes to a table on disk and
        // takes three times as long. A server set higher keeps its own.
        s->once << "SET SESSION max_heap_table_size = GREATEST(@@max_heap_table_size, "
                   "67108864), tmp_table_size = GREATEST(@@tmp_table_size, 67108864)";
        session_ = std::move(s);
    } catch (const soci::mysql_soci_error& e) {
        // Caught before its base class soci_error to keep the server's error number, by which
        // AppErrors tells a server that is away from other failures.
        throw Error(e.err_num_, fromAnsi(QByteArray(e.what())));
    } catch (const soci::soci_error& e) {
        throw Error(0, fromAnsi(QByteArray(e.what())));
    }
    inTransaction_ = false;
    HeldBy().remove(this);
}

// Drops the whole record of what was held, the lost mark included, so code that closes because the
// connection was lost must set the mark afterwards, as Commit and runStatement do.
void Connection::Close() {
    if (session_) session_->close();
    session_.reset();
    inTransaction_ = false;
    HeldBy().remove(this);
}

bool Connection::Connected() const {
    // Tells only that a session object exists, without asking the server: a dropped connection
    // still counts as connected until a statement fails on it.
    return session_ != nullptr;
}

st_mysql* Connection::handle() const {
    if (!session_) throw Error(2006, QStringLiteral("Database connection is not open"));
    // The cast holds because Open makes its sessions with the MySQL backend. The handle belongs to
    // the session and must be fetched again after a re-open.
    return static_cast<soci::mysql_session_backend*>(session_->get_backend())->conn_;
}

soci::session& Connection::session() {
    if (!session_) throw Error(2006, QStringLiteral("Database connection is not open"));
    return *session_;
}

void Connection::check(int rc) const {
    if (rc == 0) return;
    MYSQL* h = handle();
    throw Error(mysql_errno(h), fromAnsi(QByteArray(mysql_error(h))));
}

// Database changes only once the server has accepted the name, since a re-open goes back to it and
// ServerLockName builds lock names from it.
void Connection::ChangeDatabase(const QString& name) {
    check(mysql_select_db(handle(), toAnsi(name).constData()));
    Database = name;
}

qint64 Connection::ExecSQL(const QString& sql) {
    Query q(this);
    q.SQL.setText(sql);
    return q.ExecSQL();
}

qint64 Connection::LastInsertId() const {
    return qint64(mysql_insert_id(handle()));
}

// Sent while inTransaction_ is still false, so that a connection found lost here may be re-opened
// and the statement repeated. The flag is set only after the server took the statement.
void Connection::StartTransaction() {
    Query q(this);
    q.SQL.setText(QStringLiteral("START TRANSACTION"));
    q.ExecSQL();
    inTransaction_ = true;
}

void Connection::Commit() {
    // Cleared before the attempt, so after a failed commit Transaction::active no longer offers
    // this transaction. If the connection is still open, the Transaction's destructor then sends a
    // rollback.
    inTransaction_ = false;
    try {
        session().commit();
    } catch (const soci::mysql_soci_error& e) {
        if (LostConnection(e.err_num_)) {
            Close();
            // Set after Close, which erases the record. The re-open still waits for the
            // Transaction object to go, because reopenIfLost refuses while one is registered.
            HeldBy()[this].lost = true;
        }
        throw Error(e.err_num_, fromAnsi(QByteArray(e.what())));
    } catch (const soci::soci_error& e) {
        throw Error(0, QString::fromUtf8(e.what()));
    }
}

void Connection::Rollback() {
    inTransaction_ = false;
    try {
        session().rollback();
    } catch (const soci::soci_error& e) {
        throw Error(0, QString::fromUtf8(e.what()));
    }
}

// The transaction is started before anything is registered: if that raises, no destructor runs to
// take an entry out. outer_ keeps the Transaction registered before, which end() puts back.
Transaction::Transaction(Connection& c) : c_(c) {
    c_.StartTransaction();
    outer_ = ActiveTransactions().value(&c_);
    ActiveTransactions().insert(&c_, this);
}

Transaction::~Transaction() {
    if (!done_) {
        // An exception leaving a destructor would end the program, so a failed rollback is
        // swallowed. On a closed connection there is nothing to roll back from here.
        try {
            if (c_.Connected()) c_.Rollback();
        } catch (...) {
        }
    }
    end();
}

void Transaction::commit() {
    c_.Commit();
    done_ = true;
    end();
}

// Runs from commit() and again from the destructor. The second run finds no locks and no entry of
// its own, so it changes nothing.
void Transaction::end() {
    locks_.clear();  // released only now that the transaction is over
    if (ActiveTransactions().value(&c_) == this) {
        if (outer_)
            ActiveTransactions().insert(&c_, outer_);
        else
            ActiveTransactions().remove(&c_);
    }
}

// Both conditions are needed: the entry stays until the object ends, while the flag falls as soon
// as a commit is tried or the connection is closed.
Transaction* Transaction::active(Connection& c) {
    Transaction* t = ActiveTransactions().value(&c);
    return t && c.InTransaction() ? t : nullptr;
}

// A name this transaction already holds is not asked for again, whatever the timeout. Since locks_
// outlasts the commit, a desk waiting for the lock gets it only after the rows are committed.
void Transaction::holdLock(const QString& name, int timeoutSeconds) {
    for (const auto& held : locks_)
        if (held.first == name) return;
    locks_.emplace_back(name, std::make_unique<NamedLock>(c_, name, timeoutSeconds));
}

// --------------------------------------------------------------------- Field

QString Field::AsString() const {
    if (null_) return QString();
    switch (kind_) {
        case Kind::Date: {
            const QDate d = AsDate();
            return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        }
        case Kind::DateTime: {
            const QDateTime dt = AsDateTime();
            if (!dt.isValid()) return QString();
            // Midnight is taken as no time: a value at 00:00:00 shows its date alone, one at
            // 00:00:01 shows both.
            if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
            return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        }
        case Kind::Time: {
            // Shown as hh:mm:ss, whatever fraction of a second is stored.
            const int dot = raw_.indexOf('.');
            return QString::fromLatin1(dot < 0 ? raw_ : raw_.left(dot));
        }
        case Kind::Text:
        case Kind::Blob:
            return fromAnsi(raw_);
        default:
            return QString::fromLatin1(raw_);
    }
}

qint64 Field::AsInteger() const {
    if (null_) return 0;
    bool ok = false;
    // Whole numbers are parsed as such first, since a double would lose digits above 2^53. A value
    // such as 12.50 fails here, goes by way of the double 12.5 and is rounded to 13.
    const qint64 v = raw_.trimmed().toLongLong(&ok);
    if (ok) return v;
    const double d = raw_.trimmed().toDouble(&ok);
    if (ok) return qRound64(d);
    if (kind_ == Kind::Text && raw_.trimmed().isEmpty()) return 0;
    throw Error(
        0,
        QStringLiteral("'%1' is not a valid integer value for field '%2'").arg(AsString(), name_));
}

double Field::AsFloat() const {
    // Checked before NULL, so reading an amount column with the wrong method raises even on a row
    // that has no value.
    if (kind_ == Kind::Decimal && scale_ == 3)
        throw Error(0, QStringLiteral("Field '%1' is an amount: read it with AsMoney").arg(name_));
    if (null_) return 0;
    bool ok = false;
    const double d = raw_.trimmed().toDouble(&ok);
    if (ok) return d;
    if (raw_.trimmed().isEmpty()) return 0;
    throw Error(0, QStringLiteral("'%1' is not a valid floating point value for field '%2'")
                       .arg(AsString(), name_));
}

Money Field::AsMoney() const {
    if (null_) return Money();
    bool ok = false;
    Money m = Money::parse(QString::fromLatin1(raw_), &ok);
    if (ok) return m;
    throw Error(0,
                QStringLiteral("'%1' is not a valid amount for field '%2'").arg(AsString(), name_));
}

QDate Field::AsDate() const {
    if (null_ || raw_.startsWith("0000-00-00")) return QDate();
    if (kind_ == Kind::Time) return QDate();
    return QDate::fromString(QString::fromLatin1(raw_.left(10)), QStringLiteral("yyyy-MM-dd"));
}

QTime Field::AsTime() const {
    if (null_) return QTime();
    QByteArray t = raw_;
    if (kind_ == Kind::DateTime || kind_ == Kind::Date) {
        if (kind_ == Kind::Date) return QTime(0, 0);
        // The date takes ten characters and the blank after it one, so the time starts at index
        // 11.
        t = raw_.mid(11);
    }
    const int dot = t.indexOf('.');
    if (dot >= 0) t = t.left(dot);
    // The pattern takes hours up to 23, so a TIME value such as 25:00:00, which the server can
    // hold, comes back as an invalid QTime.
    return QTime::fromString(QString::fromLatin1(t), QStringLiteral("H:mm:ss"));
}

QDateTime Field::AsDateTime() const {
    if (null_) return QDateTime();
    if (kind_ == Kind::Time) return QDateTime(QDate(1899, 12, 30), AsTime());
    const QDate d = AsDate();
    if (!d.isValid()) return QDateTime();
    return QDateTime(d, kind_ == Kind::DateTime ? AsTime() : QTime(0, 0));
}

// The result's type follows the column: amounts come as Money, texts and blobs as QString. A Float
// column gives a double, which literal() refuses when it is bound unchanged as a parameter.
QVariant Field::Value() const {
    if (null_) return QVariant();
    switch (kind_) {
        case Kind::Integer:
            return AsInteger();
        case Kind::Decimal:
            return QVariant::fromValue(AsMoney());
        case Kind::Float:
            return AsFloat();
        case Kind::Date:
            return AsDate();
        case Kind::Time:
            return AsTime();
        case Kind::DateTime:
            return AsDateTime();
        default:
            return AsString();
    }
}

// --------------------------------------------------------------------- Query

namespace {

struct Token {
    bool isParam;
    QString text;  // SQL piece or parameter name
};

// Finds the :Name places in one pass and leaves the rest as written. The text Id=:Id and T='10:30'
// gives the piece "Id=", the parameter Id and the piece " and T='10:30'".
std::vector<Token> readTokens(const QString& sql) {
    std::vector<Token> out;
    QString piece;
    const int n = int(sql.size());
    int i = 0;
    auto isIdentStart = [](QChar c) { return c.isLetter() || c == QLatin1Char('_'); };
    auto isIdent = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const QChar q = c;
            piece += c;
            ++i;
            while (i < n) {
                const QChar d = sql.at(i);
                piece += d;
                ++i;
                // A backslash takes the next character with it, so \' does not close the text.
                // Between backquotes it is an ordinary character.
                if (d == QLatin1Char('\\') && q != QLatin1Char('`') && i < n) {
                    piece += sql.at(i);
                    ++i;
                } else if (d == q) {
                    if (i < n && sql.at(i) == q) {  // doubled quote
                        piece += q;
                        ++i;
                    } else {
                        break;
                    }
                }
            }
            continue;
        }
        // Comments are copied unread, so a colon or an unpaired quote inside one starts neither a
        // parameter nor a text.
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n')) piece += sql.at(i++);
            continue;
        }
        if (c == QLatin1Char('#')) {
            while (i < n && sql.at(i) != QLatin1Char('\n')) piece += sql.at(i++);
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            const int stop = end < 0 ? n : end + 2;
            piece += sql.mid(i, stop - i);
            i = stop;
            continue;
        }
        // A colon starts a parameter only before a letter or underscore, and not after a colon,
        // letter, digit or underscore, so := and 12:30 stay SQL.
        if (c == QLatin1Char(':') && i + 1 < n && isIdentStart(sql.at(i + 1)) &&
            (i == 0 || (sql.at(i - 1) != QLatin1Char(':') && !isIdent(sql.at(i - 1))))) {
            int j = i + 1;
            while (j < n && isIdent(sql.at(j))) ++j;
            if (!piece.isEmpty()) out.push_back({false, piece});
            piece.clear();
            out.push_back({true, sql.mid(i + 1, j - i - 1)});
            i = j;
            continue;
        }
        piece += c;
        ++i;
    }
    if (!piece.isEmpty()) out.push_back({false, piece});
    return out;
}

Field::Kind kindOf(const MYSQL_FIELD& f) {
    switch (f.type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_LONGLONG:
        case MYSQL_TYPE_YEAR:
        case MYSQL_TYPE_BIT:
            return Field::Kind::Integer;
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL:
            return Field::Kind::Decimal;
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
            return Field::Kind::Float;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE:
            return Field::Kind::Date;
        case MYSQL_TYPE_TIME:
            return Field::Kind::Time;
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_TIMESTAMP:
            return Field::Kind::DateTime;
        case MYSQL_TYPE_TINY_BLOB:
        case MYSQL_TYPE_MEDIUM_BLOB:
        case MYSQL_TYPE_LONG_BLOB:
        case MYSQL_TYPE_BLOB:
            // The server reports TEXT and BLOB columns under the same types; the column's
            // character set number tells them apart.
            return f.charsetnr == 63 ? Field::Kind::Blob : Field::Kind::Text;
        case MYSQL_TYPE_NULL:
            return Field::Kind::Null;
        default:
            return Field::Kind::Text;
    }
}

QByteArray escaped(MYSQL* h, const QByteArray& b) {
    // Room for the worst case: two bytes out for each byte in, and a closing zero. The call
    // answers the length really used, to which the buffer is then cut.
    QByteArray out(b.size() * 2 + 1, '\0');
    const unsigned long len = mysql_real_escape_string(h, out.data(), b.constData(), b.size());
    out.resize(int(len));
    return "'" + out + "'";
}

QByteArray literal(MYSQL* h, const Param& p) {
    const QVariant& v = p.Value();
    if (!v.isValid() || v.isNull()) return "NULL";
    if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>().toSql().toLatin1();
    switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::Long:
            return v.toByteArray();
        case QMetaType::Bool:
            return v.toBool() ? "1" : "0";
        case QMetaType::Double:
        case QMetaType::Float:
            throw Error(0, QStringLiteral("Parameter '%1' is a floating-point number: amounts go "
                                          "as Money")
                               .arg(p.Name()));
        // A date or time that is none (read from a NULL or a zero date) is
        // NULL: an empty text or a zero date is refused by a strict server.
        case QMetaType::QDate:
            if (!v.toDate().isValid()) return "NULL";
            return "'" + v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + "'";
        case QMetaType::QTime:
            if (!v.toTime().isValid()) return "NULL";
            return "'" + v.toTime().toString(QStringLiteral("HH:mm:ss")).toLatin1() + "'";
        case QMetaType::QDateTime:
            if (!v.toDateTime().isValid()) return "NULL";
            return "'" + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1() +
                   "'";
        case QMetaType::QByteArray:
            return escaped(h, v.toByteArray());
        default:
            return escaped(h, toStoredText(v.toString(), p.Name()));
    }
}

// The pieces of `sql`, read once for a text used again at once: a statement
// is read for each parameter it is given (db::Prepare), then when it runs,
// and a long statement read a dozen times cost a save more than its round
// trips. One text per thread (a test runs a second desk on a thread).
const std::vector<Token>& tokenize(const QString& sql) {
    // The caller gets a reference to these tokens, which holds only until another text is read on
    // the same thread. A loop over them must not tokenize a different statement.
    thread_local QString lastSql;
    thread_local std::vector<Token> lastTokens;
    if (lastSql.isNull() || sql != lastSql) {
        lastTokens = readTokens(sql);
        // A null lastSql means that nothing was read yet, so a null text is remembered as an empty
        // one that is not null.
        lastSql = sql.isNull() ? QStringLiteral("") : sql;
    }
    return lastTokens;
}

}  // namespace

QStringList parameterNames(const QString& sql) {
    QStringList names;
    for (const Token& t : tokenize(sql))
        if (t.isParam) names << t.text;
    return names;
}

Query::Query(Connection* connection) : conn_(connection) {}
Query::~Query() = default;

void SqlText::stamp() {
    // One counter serves the whole program, so a number given to one text is not given again to
    // another, and syncParams can tell a change by the number alone.
    static std::atomic<quint64> versions{0};
    version_ = ++versions;
}

// Fits the parameters to the text after a change. Names are compared without case and repeats
// share one Param. Going from ":A, :b" to ":B, :c" keeps b with its value, drops A and adds c
// without a value.
void Query::syncParams() {
    if (paramsOf_ == SQL.Version()) return;  // read already
    paramsOf_ = SQL.Version();
    const QStringList names = parameterNames(SQL.Text());
    std::vector<std::unique_ptr<Param>> kept;
    for (const QString& n : names) {
        bool present = false;
        for (const auto& k : kept)
            if (k->Name().compare(n, Qt::CaseInsensitive) == 0) present = true;
        if (present) continue;
        std::unique_ptr<Param> p;
        // Entries already moved to the new list are null here, hence the test of old before its
        // name is read.
        for (auto& old : params_)
            if (old && old->Name().compare(n, Qt::CaseInsensitive) == 0) p = std::move(old);
        if (!p) p = std::make_unique<Param>(n);
        kept.push_back(std::move(p));
    }
    params_ = std::move(kept);
}

Param& Query::ParamByName(const QString& name) {
    syncParams();
    for (auto& p : params_)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0) return *p;
    throw Error(0, QStringLiteral("Parameter '%1' not found").arg(name));
}

// Copies only values that were given and whose names occur in this query's text; its other
// parameters stay as they were.
void Query::CopyParams(const Query& other) {
    syncParams();
    for (auto& p : params_)
        for (const auto& o : other.params_)
            if (o->Bound() && o->Name().compare(p->Name(), Qt::CaseInsensitive) == 0)
                *p = o->Value();
}

QByteArray Query::boundStatement() const {
    if (!conn_) throw Error(0, QStringLiteral("Query has no connection"));
    MYSQL* h = conn_->handle();
    QByteArray out;
    for (const Token& t : tokenize(SQL.Text())) {
        if (!t.isParam) {
            out += toAnsi(t.text);
            continue;
        }
        const Param* param = nullptr;
        for (const auto& p : params_)
            if (p->Name().compare(t.text, Qt::CaseInsensitive) == 0) param = p.get();
        // A parameter left without a value stops the statement here, before anything is sent to
        // the server.
        if (!param || !param->Bound())
            throw Error(0, QStringLiteral("Parameter '%1' has no value").arg(t.text), t.text);
        out += literal(h, *param);
    }
    return out;
}

// A connection lost on an earlier statement and not re-opened then (the
// server was still away) is opened again before the next statement.
// The statements left of a transaction whose connection was lost fail too:
// run on a new connection they would be written without the rest.
static void reopenIfLost(Connection* conn) {
    // Only a connection marked lost is opened again. One closed on purpose, or not opened yet, is
    // left so, and handle() then raises.
    if (conn->Connected() || !HeldBy().value(conn).lost) return;
    // Close has already cleared inTransaction_, so the registered Transaction object shows that
    // lost work is unfinished. The refusal lasts until that object and the holders of named locks
    // are gone.
    if (ActiveTransactions().contains(conn) || HeldBy().value(conn).namedLocks > 0)
        throw Error(2013, QStringLiteral("Lost connection to server during transaction"));
    conn->Open();
}

// Runs the statement. When the server no longer knows the connection (server
// restarted, connection ended), the connection is opened again with the same
// values and the statement runs once more, but only when the connection held
// nothing a new one would lack: inside a transaction, or with a named lock or
// table locks held, the lost work must not be replayed in part, so the
// statement fails and the connection is re-opened on the next statement.
static void runStatement(Connection* conn, const QByteArray& stmt) {
    MYSQL* h = conn->handle();
    if (mysql_real_query(h, stmt.constData(), stmt.size()) == 0) {
        NoteTableLocks(conn, stmt);
        return;
    }
    const unsigned code = mysql_errno(h);
    // Number and text are copied now, because the handle they come from goes away with Close.
    const Error lost(code, fromAnsi(QByteArray(mysql_error(h))));
    if (!LostConnection(code)) throw lost;
    // A copy, taken before Close erases the record; the decision to replay and the lock count
    // carried over both depend on it.
    const Held held = HeldBy().value(conn);
    const bool replay = !conn->InTransaction() && held.namedLocks == 0 && !held.tablesLocked;
    conn->Close();
    Held& after = HeldBy()[conn];
    after.lost = true;
    after.namedLocks = held.namedLocks;  // until their holders let go
    if (!replay) throw lost;
    conn->Open();
    // The earlier handle was freed with its session, so the new session's handle is needed. A
    // second failure raises, whatever its code.
    h = conn->handle();
    if (mysql_real_query(h, stmt.constData(), stmt.size()) != 0)
        throw Error(mysql_errno(h), fromAnsi(QByteArray(mysql_error(h))));
    NoteTableLocks(conn, stmt);
}

// Does nothing on an open query, even after its text or values have changed; reading again needs
// Close first.
void Query::Open() {
    if (active_) return;
    open(-1);
}

// Answers the number of rows the statement gave, not the number kept: with keep at 0 or below the
// rows are counted and none is stored.
qint64 Query::OpenLast(int keep) {
    Close();
    open(std::max(0, keep));
    return rowsAffected_;
}

void Query::open(int keepLast) {
    reopenIfLost(conn_);
    syncParams();
    const QByteArray stmt = boundStatement();
    runStatement(conn_, stmt);
    MYSQL* h = conn_->handle();
    // Rows to keep only the last of are taken from the server one at a time.
    MYSQL_RES* res = keepLast >= 0 ? mysql_use_result(h) : mysql_store_result(h);
    names_.clear();
    kinds_.clear();
    scales_.clear();
    rows_.clear();
    if (!res) {
        // No result set is normal for a statement that has no columns; with columns expected, it
        // means that reading the result failed.
        if (mysql_field_count(h) != 0)
            throw Error(mysql_errno(h), fromAnsi(QByteArray(mysql_error(h))));
        rowsAffected_ = qint64(mysql_affected_rows(h));
    } else {
        const unsigned nf = mysql_num_fields(res);
        MYSQL_FIELD* fields = mysql_fetch_fields(res);
        for (unsigned i = 0; i < nf; ++i) {
            names_ << fromAnsi(QByteArray(fields[i].name, int(fields[i].name_length)));
            kinds_.push_back(kindOf(fields[i]));
            scales_.push_back(int(fields[i].decimals));
        }
        if (keepLast < 0) rows_.reserve(size_t(mysql_num_rows(res)));
        qint64 read = 0;
        // The last rows kept in a ring whose texts are written over in place:
        // a long list passes through the memory of its last rows, with no
        // allocation for each row it lets go.
        std::vector<std::vector<std::pair<bool, QByteArray>>> ring;
        if (keepLast > 0) ring.reserve(size_t(keepLast));
        while (MYSQL_ROW r = mysql_fetch_row(res)) {
            ++read;
            // Rows not wanted are still fetched: the connection takes no other statement until the
            // result is read to its end.
            if (keepLast == 0) continue;
            unsigned long* lengths = mysql_fetch_lengths(res);
            std::vector<std::pair<bool, QByteArray>>* row;
            if (keepLast < 0) {
                row = &rows_.emplace_back();
            } else if (int(ring.size()) < keepLast) {
                row = &ring.emplace_back();
            } else {
                // Writes over the oldest row. With 3 rows kept out of 8, row 4 goes to slot 0 and
                // row 8 to slot 7 % 3 = 1. The slots then hold rows 7, 8 and 6, and reading starts
                // at 8 % 3 = 2, giving 6, 7, 8.
                row = &ring[size_t((read - 1) % keepLast)];
            }
            row->resize(nf);
            for (unsigned i = 0; i < nf; ++i) {
                auto& cell = (*row)[i];
                cell.first = !r[i];
                if (!r[i]) {
                    cell.second.clear();
                } else {
                    cell.second.resize(qsizetype(lengths[i]));
                    std::memcpy(cell.second.data(), r[i], lengths[i]);
                }
            }
        }
        // When rows are taken one at a time, a null row can mean the end or a broken connection,
        // and only the error number tells which. It is read before the result is freed.
        const unsigned failed = keepLast >= 0 ? mysql_errno(h) : 0;
        const QByteArray why = failed ? QByteArray(mysql_error(h)) : QByteArray();
        mysql_free_result(res);
        if (failed) throw Error(failed, fromAnsi(why));
        // The ring's oldest row first.
        const size_t start =
            ring.size() < size_t(std::max(keepLast, 1)) ? 0 : size_t(read % keepLast);
        // Runs only for a ring with rows in it, so the remainder by the ring's size is not taken
        // of zero.
        for (size_t i = 0; i < ring.size(); ++i)
            rows_.push_back(std::move(ring[(start + i) % ring.size()]));
        rowsAffected_ = read;
    }
    // Results of further statements in the same text are read and dropped; left waiting, they
    // would make the next statement on this connection fail.
    while (mysql_more_results(h) && mysql_next_result(h) == 0) {
        if (MYSQL_RES* extra = mysql_store_result(h)) mysql_free_result(extra);
    }
    active_ = true;
    First();
}

// The text, the parameter values and the row count of the last run are kept, so a following Open
// runs the same statement again.
void Query::Close() {
    active_ = false;
    rows_.clear();
    names_.clear();
    kinds_.clear();
    scales_.clear();
    row_ = -1;
    bof_ = eof_ = true;
}

qint64 Query::ExecSQL() {
    Close();
    reopenIfLost(conn_);
    syncParams();
    runStatement(conn_, boundStatement());
    MYSQL* h = conn_->handle();
    if (MYSQL_RES* res = mysql_store_result(h)) mysql_free_result(res);
    // Read before the loop below moves on, so the count is that of the first statement when the
    // text holds several.
    rowsAffected_ = qint64(mysql_affected_rows(h));
    while (mysql_more_results(h) && mysql_next_result(h) == 0) {
        if (MYSQL_RES* extra = mysql_store_result(h)) mysql_free_result(extra);
    }
    return rowsAffected_;
}

void Query::ReverseRows() {
    std::reverse(rows_.begin(), rows_.end());
    First();
}

void Query::First() {
    row_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
}

void Query::Next() {
    // On the last row the position stays and only eof_ is set, so a loop until Eof handles that
    // row once and then stops.
    if (rows_.empty() || row_ >= int(rows_.size()) - 1) {
        eof_ = true;
        return;
    }
    ++row_;
    bof_ = false;
}

void Query::Prior() {
    if (row_ <= 0) {
        bof_ = true;
        return;
    }
    --row_;
    eof_ = false;
}

void Query::Last() {
    row_ = int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
}

bool Query::Eof() const {
    return eof_;
}

void Query::setRecNo(int recNo) {
    if (rows_.empty()) return;
    // Numbers count from 1 and are brought into range: with 4 rows, 10 leads to the last row and 0
    // to the first.
    row_ = qBound(0, recNo - 1, int(rows_.size()) - 1);
    bof_ = row_ == 0;
    eof_ = false;
}

// When two columns bear the same name, as in a join, the first one is found.
int Query::indexOf(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i)
        if (names_.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Field Query::FieldAt(int row, int column) const {
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= names_.size())
        throw Error(0, QStringLiteral("No cell at row %1, column %2: the query holds %3 rows of "
                                      "%4 fields")
                           .arg(row)
                           .arg(column)
                           .arg(rows_.size())
                           .arg(names_.size()));
    const auto& v = rows_[size_t(row)][size_t(column)];
    return Field(names_.at(column), kinds_[size_t(column)], v.first, v.second,
                 scales_[size_t(column)]);
}

Field Query::Fields(int index) const {
    if (row_ < 0 || row_ >= int(rows_.size())) throw Error(0, QStringLiteral("No current record"));
    return FieldAt(row_, index);
}

Field Query::FieldAt(int row, const QString& name) const {
    const int i = indexOf(name);
    if (i < 0) throw Error(0, QStringLiteral("Field '%1' not found").arg(name));
    return FieldAt(row, i);
}

Field Query::FieldByName(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0) throw Error(0, QStringLiteral("Field '%1' not found").arg(name));
    // With no current row, a known name gives a NULL field of the column's kind, where
    // Fields(index) raises.
    if (row_ < 0)
        return Field(names_.at(i), kinds_[size_t(i)], true, QByteArray(), scales_[size_t(i)]);
    return FieldAt(row_, i);
}

}  // namespace db

namespace db {

// ---------------------------------------------------------------- NamedLock

QString ServerLockName(const Connection& c, const QString& kind) {
    const QString name = QStringLiteral("quorvintale.%1.%2").arg(kind, c.Database);
    if (name.size() <= 64) return name;
    // MySQL takes lock names of at most 64 characters. The SHA-1 digest has 40 hex digits; with
    // the prefix and dots of 13 that makes 53, which leaves 11 for `kind`.
    return QStringLiteral("quorvintale.%1.%2")
        .arg(kind,
             QString::fromLatin1(
                 QCryptographicHash::hash(c.Database.toUtf8(), QCryptographicHash::Sha1).toHex()));
}

NamedLock::NamedLock(Connection& c, const QString& name, int timeoutSeconds) : c_(c), name_(name) {
    // GET_LOCK answers 1 when the lock was got, 0 when the time ran out and NULL on an error; the
    // last two both raise.
    const Field got = Value(c_, QStringLiteral("SELECT GET_LOCK(:N, :T)"),
                            {{QStringLiteral("N"), name_}, {QStringLiteral("T"), timeoutSeconds}});
    if (got.IsNull() || got.AsInteger() != 1)
        throw Error(0, QStringLiteral("العملية مشغولة في جهاز آخر، يرجى المحاولة مرة أخرى"));
    // Counted only once the lock is held. If the constructor raises, no destructor runs, so
    // nothing is released or counted down.
    ++HeldBy()[&c_].namedLocks;
}

NamedLock::~NamedLock() {
    // A connection lost meanwhile released the lock with it (and was closed).
    if (c_.Connected()) {
        try {
            Exec(c_, QStringLiteral("DO RELEASE_LOCK(:N)"), {{QStringLiteral("N"), name_}});
        } catch (...) {
        }
    }
    // Counted down after a lost connection too, since runStatement carried the count over; at zero
    // the locks no longer stop a re-open. The test keeps the count from falling below zero when
    // Close has erased the record.
    if (HeldBy().value(&c_).namedLocks > 0) --HeldBy()[&c_].namedLocks;
}

// ------------------------------------------------------------------ helpers

QString HeldOnServer() {
    // Looks only at this thread's tables and names the first thing found, a transaction before
    // locks; an empty answer means that they show nothing held.
    for (auto t = ActiveTransactions().cbegin(); t != ActiveTransactions().cend(); ++t)
        if (t.key()->InTransaction()) return QStringLiteral("a transaction");
    for (const Held& held : HeldBy()) {
        if (held.namedLocks > 0) return QStringLiteral("a named lock");
        if (held.tablesLocked) return QStringLiteral("locked tables");
    }
    return QString();
}

Query& Prepare(Query& q, const QString& sql, Args args) {
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(sql);
    // An argument whose name does not occur in the text raises in ParamByName. A parameter without
    // an argument keeps the value it had if the query's earlier text used the same name.
    for (const Arg& a : args) a.set(q.ParamByName(a.name));
    return q;
}

qint64 Exec(Connection& c, const QString& sql, Args args) {
    Query q(&c);
    return Prepare(q, sql, args).ExecSQL();
}

Field Value(Connection& c, const QString& sql, Args args) {
    Query q(&c);
    Prepare(q, sql, args).Open();
    if (q.IsEmpty() || q.FieldCount() == 0) return Field();
    return q.Fields(0);
}

// Tells whether a row came, whatever its values, NULL included. The whole result is read for that,
// so a limit in the statement saves work.
bool Exists(Connection& c, const QString& sql, Args args) {
    Query q(&c);
    Prepare(q, sql, args).Open();
    return !q.IsEmpty();
}

}  // namespace db
