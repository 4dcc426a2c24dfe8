/*
 * Streams rows through libpq's COPY calls on the connection that a Database holds, and tightens
 * the settings of a SQLite connection. A copy is started with a statement, its data is moved, and
 * the results are then read until none is left, since the connection takes no other command before
 * that. CopyIn keeps an open flag so that finish, abandon and the destructor end a copy only once.
 */
#include "platform/db/CopyStream.h"
#include "platform/db/NativeHandle.h"

namespace db {

namespace {

PGconn *connectionOf(Database &database)
{
    PGconn *conn = database.engine() == Engine::PostgreSQL ? postgresConnection(database.handle()) : nullptr;
    if (!conn)
        throw DbError(ErrorKind::Other, QString(), QStringLiteral("COPY needs an open PostgreSQL connection"));
    return conn;
}

// Table T with columns a and b gives "T" ("a", "b"). Quoted names keep their case on the server,
// so they must be spelled as stored there. The identifier check comes first, so no name can
// contain a quote that would end the quoting early.
QString quotedColumns(const QString &table, const QStringList &columns)
{
    requireIdentifier(table);
    QStringList quoted;
    for (const QString &c : columns) {
        requireIdentifier(c);
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
    }
    return QLatin1Char('"') + table + QStringLiteral("\" (") + quoted.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Takes over res and frees it, after copying out the code and text that point into it. With a null
// res the message comes from the connection and the code stays empty, which classifies as Other.
[[noreturn]] void raiseResult(PGresult *res, PGconn *conn, const QString &statement)
{
    const QString code = res ? QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE)) : QString();
    const QString text = QString::fromUtf8(res ? PQresultErrorMessage(res) : PQerrorMessage(conn)).trimmed();
    if (res)
        PQclear(res);
    throw DbError(classifyError(Engine::PostgreSQL, code), code, text, statement);
}

// Reads the results that follow a finished copy; throws the first failure.
void drainResults(PGconn *conn, const QString &statement)
{
    // The first failure is kept while the loop reads on to the end; throwing at once would leave
    // results waiting on the connection.
    PGresult *failed = nullptr;
    while (PGresult *res = PQgetResult(conn)) {
        if (PQresultStatus(res) != PGRES_COMMAND_OK && !failed)
            failed = res;
        else
            PQclear(res);
    }
    if (failed)
        raiseResult(failed, conn, statement);
}

} // namespace

void copyOut(Database &database, const QString &table, const QStringList &columns,
             const std::function<void(QByteArrayView rows)> &sink)
{
    PGconn *conn = connectionOf(database);
    const QString statement = QStringLiteral("COPY ") + quotedColumns(table, columns) + QStringLiteral(" TO STDOUT");
    PGresult *res = PQexec(conn, statement.toUtf8().constData());
    if (PQresultStatus(res) != PGRES_COPY_OUT)
        raiseResult(res, conn, statement);
    PQclear(res);
    for (;;) {
        char *row = nullptr;
        // The last argument 0 makes the call wait until a whole row has arrived.
        const int size = PQgetCopyData(conn, &row, 0);
        if (size < 0)
            break; // -1 done, -2 failed: the result says which
        // The view points into libpq's buffer, which is freed right after, so sink must copy
        // whatever it wants to keep.
        sink(QByteArrayView(row, size));
        PQfreemem(row);
    }
    drainResults(conn, statement);
}

CopyIn::CopyIn(Database &database, const QString &table, const QStringList &columns) : m_database(database)
{
    PGconn *conn = connectionOf(database);
    const QString statement = QStringLiteral("COPY ") + quotedColumns(table, columns) + QStringLiteral(" FROM STDIN");
    PGresult *res = PQexec(conn, statement.toUtf8().constData());
    if (PQresultStatus(res) != PGRES_COPY_IN)
        raiseResult(res, conn, statement);
    PQclear(res);
    // Set only when the server has entered copy mode; from here on the copy has to be ended.
    m_open = true;
}

CopyIn::~CopyIn()
{
    if (m_open)
        abandon();
}

void CopyIn::put(QByteArrayView rows)
{
    PGconn *conn = connectionOf(m_database);
    if (!m_open)
        throw DbError(ErrorKind::Other, QString(), QStringLiteral("COPY is not open"));
    // A failure here leaves the copy open, so the destructor still ends it.
    if (!rows.isEmpty() && PQputCopyData(conn, rows.data(), int(rows.size())) != 1)
        raiseResult(nullptr, conn, QStringLiteral("COPY"));
}

void CopyIn::finish()
{
    end(nullptr);
}

void CopyIn::abandon()
{
    // The server answers a copy ended with a failure text with an error, which end() throws. It is
    // swallowed here, also because the destructor comes this way.
    try {
        end("refused by the program");
    } catch (const DbError &) {
        // The failure was asked for.
    }
}

void CopyIn::end(const char *failure)
{
    if (!m_open)
        return;
    // Cleared before anything below can throw, so a finish() that fails is not followed by a
    // second end from the destructor.
    m_open = false;
    PGconn *conn = connectionOf(m_database);
    // A null failure completes the copy; a text makes the server reject it.
    if (PQputCopyEnd(conn, failure) != 1)
        raiseResult(nullptr, conn, QStringLiteral("COPY"));
    drainResults(conn, QStringLiteral("COPY"));
}

void hardenSqlite(Database &database)
{
    sqlite3 *conn = database.engine() == Engine::SQLite ? sqliteConnection(database.handle()) : nullptr;
    if (!conn)
        throw DbError(ErrorKind::Other, QString(), QStringLiteral("not an open SQLite connection"));
    int set = 0;
    // Each call writes the setting now in force to set, so the value is checked as well as the
    // return code: 1 for the defensive flag, 0 for the other two.
    if (sqlite3_db_config(conn, SQLITE_DBCONFIG_DEFENSIVE, 1, &set) != SQLITE_OK || set != 1 ||
        sqlite3_db_config(conn, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &set) != SQLITE_OK || set != 0 ||
        sqlite3_db_config(conn, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, &set) != SQLITE_OK || set != 0)
        throw DbError(ErrorKind::Other, QString(), QStringLiteral("SQLite refused its defensive settings"));
    database.exec(QStringLiteral("PRAGMA cell_size_check = ON"));
    database.exec(QStringLiteral("PRAGMA mmap_size = 0"));
}

} // namespace db
