#pragma once
// One connection to the program's database (SQLite file or PostgreSQL server) over Qt SQL.
// Every statement goes through exec()/query() with bound values; a failed statement throws
// db::DbError carrying the driver's own error code, already classified.

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <stdexcept>
#include <vector>

namespace db {

enum class Engine { SQLite, PostgreSQL };

// What a failed statement means to the program, taken from the driver's native code.
enum class ErrorKind { None, UniqueViolation, ForeignKeyViolation, Other };

QString engineName(Engine engine);                        // "SQLite" / "PostgreSQL"
bool engineFromName(const QString &name, Engine *engine); // case-insensitive; false when unknown

struct ConnectionParams
{
    Engine engine = Engine::SQLite;
    QString databaseFile; // SQLite: path of the database file
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString user;
    QString password;
    QString databaseName; // PostgreSQL: the database on the server
    int connectTimeoutSeconds = 10;
};

// A database error. kind() is derived from nativeCode() (SQLite extended result code,
// PostgreSQL SQLSTATE); what() is the driver's text.
class DbError : public std::runtime_error
{
public:
    DbError(ErrorKind kind, const QString &nativeCode, const QString &text, const QString &statement = {});
    ErrorKind kind() const { return m_kind; }
    QString nativeCode() const { return m_nativeCode; }
    QString text() const { return m_text; }
    QString statement() const { return m_statement; }

private:
    ErrorKind m_kind;
    QString m_nativeCode;
    QString m_text;
    QString m_statement;
};

// Classifies a driver error: SQLite 2067/1555 unique, 787 foreign key; PostgreSQL 23505, 23503.
ErrorKind classifyError(Engine engine, const QString &nativeCode);

class Dialect;

class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens a connection in the calling thread (Qt SQL connections belong to their thread).
    // SQLite: foreign keys on, WAL journal, busy time-out. Throws DbError when it will not open.
    void open(const ConnectionParams &params);
    void close();
    bool isOpen() const;
    // Closes the connection and opens it again with the same settings, under the same name so
    // models reading through it carry on. Throws DbError when it will not open; it then stays
    // closed, and on PostgreSQL the next statement tries again.
    void reopen();

    Engine engine() const { return m_params.engine; }
    const ConnectionParams &params() const { return m_params; }
    const Dialect &dialect() const;
    QSqlDatabase handle() const; // the Qt connection (for models)
    QString connectionName() const { return m_connectionName; }

    // Prepares, binds (positional "?" or in order of appearance) and executes; throws DbError.
    // A statement that changes rows stays prepared on the connection for its next use.
    QSqlQuery exec(const QString &sql, const QVariantList &binds = {});
    // exec() for a query run many times whose earlier rows the caller has finished reading: it
    // stays prepared on the connection like a statement that changes rows. A caller that stops
    // before its last row calls finish(): on SQLite a kept statement left on a row holds the
    // connection's snapshot, hiding what others commit from every later read.
    QSqlQuery execPrepared(const QString &sql, const QVariantList &binds = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &binds = {});
    // Runs several statements separated by ";" at line ends (no binds); throws DbError.
    void execScript(const QString &script);

    bool tableExists(const QString &table);

    // Nesting depth of db::Transaction guards on this connection (0 = none open).
    int transactionDepth() const { return m_txDepth; }
    // Work outside the database that must follow the open transaction: `done` runs once the
    // outermost guard has committed, `undone` when the work is rolled back (the whole
    // transaction, or the savepoint it was registered under). Without an open transaction
    // `done` runs at once. Used for files stored beside their rows.
    void afterCommit(std::function<void()> done, std::function<void()> undone = {});

    // Throws DbError for the given failed query / raw Qt error.
    [[noreturn]] void raise(const QSqlError &error, const QString &statement = {}) const;

private:
    friend class Transaction;
    void startSession(); // opens the registered connection and sets it up
    void enableWal();
    // PostgreSQL: a connection the server closed (restarted, or ended the session) is opened
    // again before the next statement, outside a transaction or before one has begun on the
    // server. Throws DbError while the server cannot be reached.
    void reopenIfLost();
    QSqlQuery run(const QString &sql, const QVariantList &binds, bool reuse);
    // PostgreSQL: statements without a result (BEGIN, SAVEPOINT, RELEASE, a lock) wait and go
    // to the server together, in one round trip before the next statement; SQLite runs them at once.
    void defer(const QString &sql);
    // Sends what was deferred, alone; throws DbError when it fails.
    void flushDeferred();
    // PostgreSQL: what was deferred and the query `sql` in one round trip.
    QVariant scalarAfterDeferred(const QString &sql);
    ConnectionParams m_params;
    QString m_connectionName;
    int m_txDepth = 0;
    bool m_reopening = false;
    QList<QSqlQuery> m_failed;            // failed statements kept until their transaction is rolled back
    QHash<QString, QSqlQuery> m_prepared; // by statement text
    QStringList m_deferred;
    struct AfterCommit
    {
        int level;
        std::function<void()> done, undone;
    };
    std::vector<AfterCommit> m_afterCommit;
};

// True when text is a plain SQL identifier (letters, digits, underscore, not starting with a
// digit). Helpers that build statements from table or column names refuse anything else.
bool isIdentifier(const QString &text);
// Throws std::invalid_argument unless isIdentifier(text).
void requireIdentifier(const QString &text);

} // namespace db
