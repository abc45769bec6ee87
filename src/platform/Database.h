#pragma once
// The program's data access: one shared MySQL/MariaDB connection and query
// objects whose SQL text is cleared and added to, with named parameters
// (":X1", ":MasterNo"; names compare without letter case), open/execute, row
// navigation and field access by name.
//
// Text travels as the Windows-1256 bytes of the text over a latin1
// connection: the hotels' existing databases hold their Arabic that way.
// Parameter values are escaped by the connector and never pasted by callers.
// Every database error raises db::Error.
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/Money.h"

namespace soci {
class session;
}
struct st_mysql;

namespace db {

// Windows-1256, the ANSI code page of the hotels' workstations.
QByteArray toAnsi(const QString& text);
QString fromAnsi(const QByteArray& bytes);

class Error : public std::runtime_error {
  public:
    Error(unsigned code, const QString& message, const QString& parameter = QString());
    unsigned code() const { return code_; }
    QString text() const { return QString::fromUtf8(what()); }
    // The query parameter the error is about (a value that cannot be stored),
    // so that a window can point at its field; empty otherwise.
    const QString& parameter() const { return parameter_; }

  private:
    unsigned code_;
    QString parameter_;
};

// A text value as the database stores it: Windows-1256 bytes, byte for byte
// what the code page holds (the Persian keheh too, 0x98; see EitherKaf.h).
// Characters the code page lacks but has a faithful equivalent of are stored
// as that (Persian yeh as the Arabic yeh, Arabic-Indic and Persian digits as
// digits, Arabic presentation forms as their letters); any other such
// character raises db::Error naming it and `parameter`.
QByteArray toStoredText(const QString& text, const QString& parameter = QString());

class Connection {
  public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Set in this order before Open(), as the program does at start.
    QString Server;
    QString Username;
    QString Password;
    QString Database;
    int Port = 3306;
    QString CharSet = QStringLiteral("latin1");
    QString UnixSocket;  // optional: local socket instead of TCP (tests, demo)

    void Open();
    // Takes the values `like` opens with (server, user, password, database,
    // port, character set, socket): a connection of its own to the same
    // database, for work off the window's thread.
    void SetLike(const Connection& like);
    // Runs the SQL and keeps only its last `keep` rows, the others taken
    // from the server one at a time and let go (the end of a long list,
    // in the memory of a page); returns how many rows the statement gave.
    qint64 OpenLast(int keep);
    void Close();
    bool Connected() const;
    // Switches the open connection to another schema.
    void ChangeDatabase(const QString& name);

    // Runs a statement that returns no rows; returns the rows affected.
    qint64 ExecSQL(const QString& sql);
    qint64 LastInsertId() const;

    // All-or-nothing groups of writes. Note that MySQL ends an open
    // transaction at "lock table", so table locks never go inside one.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }

    st_mysql* handle() const;
    soci::session& session();

  private:
    void check(int rc) const;
    std::unique_ptr<soci::session> session_;
    bool inTransaction_ = false;
};

class NamedLock;

// Starts a transaction and rolls it back unless commit() is called. Server
// named locks taken through holdLock() stay held until the transaction has
// committed or rolled back, so another workstation waiting for one reads
// what this transaction wrote.
class Transaction {
  public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

    // The transaction open on `c` through a Transaction object, or null.
    static Transaction* active(Connection& c);
    // Takes the named lock (once per transaction) until the transaction ends.
    void holdLock(const QString& name, int timeoutSeconds = 30);

  private:
    void end();
    Connection& c_;
    bool done_ = false;
    Transaction* outer_ = nullptr;
    std::vector<std::pair<QString, std::unique_ptr<NamedLock>>> locks_;
};

// One value of a result row.
class Field {
  public:
    enum class Kind { Text, Integer, Decimal, Float, Date, Time, DateTime, Blob, Null };
    Field() = default;
    // `scale`: the decimals of a Decimal column (3 for amounts).
    Field(QString name, Kind kind, bool isNull, QByteArray raw, int scale = 0)
        : name_(std::move(name)), kind_(kind), null_(isNull), raw_(std::move(raw)), scale_(scale) {}

    const QString& FieldName() const { return name_; }
    Kind kind() const { return kind_; }
    bool IsNull() const { return null_; }
    // Dates read "dd/MM/yyyy", times "hh:mm:ss" (no fraction), others as stored.
    QString AsString() const;
    qint64 AsInteger() const;
    // Floating-point and non-money decimal columns (rates); an amount column
    // (three decimals) raises db::Error: amounts are read with AsMoney.
    double AsFloat() const;
    // Amounts: decimal and integer columns, or text holding a number.
    Money AsMoney() const;
    bool AsBoolean() const { return AsInteger() != 0; }
    QDate AsDate() const;
    QTime AsTime() const;
    QDateTime AsDateTime() const;
    QVariant Value() const;  // typed value; null QVariant for NULL
    const QByteArray& raw() const { return raw_; }

  private:
    QString name_;
    Kind kind_ = Kind::Null;
    bool null_ = true;
    QByteArray raw_;
    int scale_ = 0;
};

// The SQL text of a query, cleared and added to line by line.
class SqlText {
  public:
    void Clear() {
        lines_.clear();
        stamp();
    }
    void Add(const QString& line) {
        lines_ << line;
        stamp();
    }
    SqlText& operator<<(const QString& line) {
        Add(line);
        return *this;
    }
    QString Text() const { return lines_.join(QLatin1Char('\n')); }
    void setText(const QString& text) {
        lines_ = QStringList{text};
        stamp();
    }
    int Count() const { return int(lines_.size()); }
    // Which text this is: changed with every change of the text (a copy
    // keeps it), so a text already read for its parameters is not read
    // again.
    quint64 Version() const { return version_; }

  private:
    void stamp();
    QStringList lines_;
    quint64 version_ = 0;
};

class Query;

// A named parameter; assign any of QString, int, qint64, Money, QDate, QTime,
// QDateTime or bool; Clear() makes it NULL. Amounts go as Money only: there is
// no floating-point parameter. A parameter of the SQL that was never set
// stops the statement with db::Error.
class Param {
  public:
    explicit Param(QString name) : name_(std::move(name)) {}
    const QString& Name() const { return name_; }
    Param& operator=(const QVariant& v) {
        value_ = v;
        bound_ = true;
        return *this;
    }
    Param& operator=(const QString& v) { return *this = QVariant(v); }
    Param& operator=(const char* v) { return *this = QVariant(QString::fromUtf8(v)); }
    Param& operator=(int v) { return *this = QVariant(v); }
    Param& operator=(qint64 v) { return *this = QVariant(v); }
    Param& operator=(double v) = delete;
    Param& operator=(float v) = delete;
    Param& operator=(bool v) { return *this = QVariant(v ? 1 : 0); }
    Param& operator=(const Money& v) { return *this = QVariant::fromValue(v); }
    Param& operator=(const QDate& v) { return *this = QVariant(v); }
    Param& operator=(const QTime& v) { return *this = QVariant(v); }
    Param& operator=(const QDateTime& v) { return *this = QVariant(v); }
    void Clear() {
        value_ = QVariant();
        bound_ = true;
    }  // NULL
    const QVariant& Value() const { return value_; }
    bool Bound() const { return bound_; }

  private:
    QString name_;
    QVariant value_;
    bool bound_ = false;
};

class Query {
  public:
    explicit Query(Connection* connection = nullptr);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Connection* connection() const { return conn_; }
    void setConnection(Connection* c) { conn_ = c; }

    SqlText SQL;

    // The parameter of that name (letter case ignored); the names come from
    // the SQL text at the time of the call.
    Param& ParamByName(const QString& name);
    Param& operator[](const QString& name) { return ParamByName(name); }

    // Runs the SQL and buffers its rows. Like a dataset, opening a query that
    // is already open does nothing: callers Close() first.
    void Open();
    // Runs the SQL and keeps only its last `keep` rows, the others taken
    // from the server one at a time and let go (the end of a long list,
    // in the memory of a page); returns how many rows the statement gave.
    qint64 OpenLast(int keep);
    void Close();
    bool Active() const { return active_; }
    // Runs a statement that returns no rows; returns the rows affected.
    qint64 ExecSQL();
    qint64 Execute() { return ExecSQL(); }
    qint64 RowsAffected() const { return rowsAffected_; }

    // Navigation over the buffered rows.
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const;
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return rows_.empty(); }
    int RecordCount() const { return int(rows_.size()); }
    // The rows held in the other order (a list's end read backwards, shown
    // in the list's order), the first of them current.
    void ReverseRows();
    int RecNo() const { return row_ + 1; }  // 1-based, 0 when empty
    void setRecNo(int recNo);

    int FieldCount() const { return int(names_.size()); }
    QStringList FieldNames() const { return names_; }
    bool HasField(const QString& name) const { return indexOf(name) >= 0; }
    // Current row's field; throws db::Error for an unknown name or no row.
    Field FieldByName(const QString& name) const;
    Field Fields(int index) const;
    Field operator()(const QString& name) const { return FieldByName(name); }
    // Any row's field (grids); by name, db::Error for an unknown name.
    Field FieldAt(int row, int column) const;
    Field FieldAt(int row, const QString& name) const;

    // Takes the values `other` has bound to its parameters, for the
    // parameters of the same names (a statement built on another's text).
    void CopyParams(const Query& other);

    // The statement with the parameter values in place, as sent to the server.
    QByteArray boundStatement() const;

  private:
    // Open: every row (keepLast < 0) or only the last `keepLast`.
    void open(int keepLast);
    int indexOf(const QString& name) const;
    void syncParams();
    Connection* conn_;
    std::vector<std::unique_ptr<Param>> params_;
    quint64 paramsOf_ = 0;  // the SQL text's version params_ were read from
    QStringList names_;
    std::vector<Field::Kind> kinds_;
    std::vector<int> scales_;
    std::vector<std::vector<std::pair<bool, QByteArray>>> rows_;  // (null, bytes)
    int row_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool active_ = false;
    qint64 rowsAffected_ = 0;
};

// One row of a query's buffered rows (a page's neighbour, whose key values
// the next page is read from).
struct RowAt {
    const Query* query = nullptr;
    int row = 0;
};

// A server-wide named lock (GET_LOCK), held from construction until
// destruction and released on every path. Unlike "lock tables" it leaves an
// open transaction alone, so it may be taken inside one. Throws db::Error
// when the lock is not had within the timeout.
// The name of the server lock `kind` of the connection's database:
// "quorvintale.<kind>.<database>", the database by its SHA-1 digest when the
// name would pass the 64 characters a server lock name holds. Every lock the
// program takes is named here.
QString ServerLockName(const Connection& c, const QString& kind);

class NamedLock {
  public:
    NamedLock(Connection& c, const QString& name, int timeoutSeconds = 30);
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

  private:
    Connection& c_;
    QString name_;
};

// One named parameter of a one-statement helper: {"X1", value}; the value
// takes any type a Param takes.
struct Arg {
    template <class T>
    Arg(QString n, const T& v) : name(std::move(n)), set([v](Param& p) { p = v; }) {}
    QString name;
    std::function<void(Param&)> set;
};
using Args = std::initializer_list<Arg>;

// Clears the query, sets its SQL and binds the arguments (nothing runs yet).
Query& Prepare(Query& q, const QString& sql, Args args = {});
// Runs one statement that returns no rows; returns the rows affected.
qint64 Exec(Connection& c, const QString& sql, Args args = {});
// The first column of the first row; a null field when no row comes back.
Field Value(Connection& c, const QString& sql, Args args = {});
// Whether the statement returns a row.
bool Exists(Connection& c, const QString& sql, Args args = {});

// Splits an SQL text into its parameter names in order of appearance
// (":X1" outside quotes and comments; "::" and ":=" are not parameters).
QStringList parameterNames(const QString& sql);

}  // namespace db
