#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/NativeHandle.h"
#include "platform/db/NulRefusal.h"
#include "platform/db/TextOrder.h"

#include <QAtomicInteger>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>
#include <QThread>
#include <utility>

namespace db {

QString nulRefusedText()
{
    return QStringLiteral("متن شامل نویسه NUL (کد صفر) است و در پایگاه داده ذخیره نمی شود");
}

QString engineName(Engine engine)
{
    return engine == Engine::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

bool engineFromName(const QString &name, Engine *engine)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("sqlite") || n == QLatin1String("sqlite3")) {
        *engine = Engine::SQLite;
        return true;
    }
    if (n == QLatin1String("postgresql") || n == QLatin1String("postgres") || n == QLatin1String("pg")) {
        *engine = Engine::PostgreSQL;
        return true;
    }
    return false;
}

DbError::DbError(ErrorKind kind, const QString &nativeCode, const QString &text, const QString &statement)
    : std::runtime_error(text.toStdString()), m_kind(kind), m_nativeCode(nativeCode), m_text(text),
      m_statement(statement)
{
}

ErrorKind classifyError(Engine engine, const QString &nativeCode)
{
    if (nativeCode.isEmpty())
        return ErrorKind::Other;
    if (engine == Engine::PostgreSQL) {
        if (nativeCode == QLatin1String("23505"))
            return ErrorKind::UniqueViolation;
        if (nativeCode == QLatin1String("23503"))
            return ErrorKind::ForeignKeyViolation;
        return ErrorKind::Other;
    }
    // SQLite extended result codes: SQLITE_CONSTRAINT_UNIQUE, _PRIMARYKEY, _FOREIGNKEY, and
    // _TRIGGER: triggers stand in for the references SQLite cannot add to an existing table.
    bool ok = false;
    const int code = nativeCode.toInt(&ok);
    if (!ok)
        return ErrorKind::Other;
    if (code == 2067 || code == 1555)
        return ErrorKind::UniqueViolation;
    if (code == 787 || code == 1811)
        return ErrorKind::ForeignKeyViolation;
    return ErrorKind::Other;
}

bool isIdentifier(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(text).hasMatch();
}

void requireIdentifier(const QString &text)
{
    if (!isIdentifier(text))
        throw std::invalid_argument("not a plain SQL identifier: " + text.toStdString());
}

namespace {
QString nextConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("velnora_db_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

const QString NulRefused = nulRefusedText();

void refuseNul(const QString &sql, const QVariantList &binds)
{
    // PostgreSQL cannot hold the character at all and SQLite cuts texts at it in places; both
    // refuse it here alike. Binary values (QByteArray) may hold any byte.
    const QChar nul(u'\0');
    bool found = sql.contains(nul);
    for (const QVariant &v : binds)
        found = found || (v.typeId() == QMetaType::QString && v.toString().contains(nul));
    if (found)
        throw DbError(ErrorKind::Other, QString(), NulRefused, sql);
}

} // namespace

Database::Database() = default;

Database::~Database()
{
    close();
}

void Database::open(const ConnectionParams &params)
{
    close();
    m_params = params;
    m_connectionName = nextConnectionName();
    const bool pg = params.engine == Engine::PostgreSQL;
    {
        QSqlDatabase d =
            QSqlDatabase::addDatabase(pg ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), m_connectionName);
        if (pg) {
            d.setHostName(params.host);
            d.setPort(params.port);
            d.setUserName(params.user);
            d.setPassword(params.password);
            d.setDatabaseName(params.databaseName);
            d.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(params.connectTimeoutSeconds));
        } else {
            d.setDatabaseName(params.databaseFile);
            d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
        }
    }
    try {
        startSession();
    } catch (...) {
        close();
        throw;
    }
}

void Database::startSession()
{
    {
        QSqlDatabase d = handle();
        if (!d.open()) {
            const QSqlError e = d.lastError();
            throw DbError(classifyError(m_params.engine, e.nativeErrorCode()), e.nativeErrorCode(), e.text().trimmed());
        }
    }
    if (m_params.engine == Engine::PostgreSQL) {
        // Lists order text by the server's ICU collation: a server without ICU is refused here,
        // in the same round trip as the session's settings.
        const bool icu = scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_collation WHERE collprovider = 'i') "
                                               "FROM set_config('client_min_messages', 'warning', false)"))
                             .toBool();
        if (const QString refusal = textOrderRefusal(icu); !refusal.isEmpty())
            throw DbError(ErrorKind::Other, QLatin1String(kNoTextOrderCode), refusal);
    } else {
        exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        enableWal();
        // In WAL mode NORMAL keeps the file consistent and avoids a sync per commit.
        exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        // A file that is not a database opens fine and fails only here.
        exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        installTextOrder(handle());
        keepOrderTwins(handle());
    }
}

void Database::reopen()
{
    if (m_connectionName.isEmpty()) {
        open(m_params);
        return;
    }
    // What waits for a transaction not yet begun on the server goes to the new session.
    const QStringList waiting = std::exchange(m_deferred, {});
    const auto restore = qScopeGuard([&] { m_deferred = waiting; });
    // Kept statements belong to the old session.
    m_failed.clear();
    m_prepared.clear();
    handle().close();
    m_reopening = true;
    const auto done = qScopeGuard([this] { m_reopening = false; });
    startSession();
}

void Database::enableWal()
{
    // The mode is kept in the file, so only its first opening switches it. Switching needs the
    // file to itself and SQLite does not wait for that (no busy handler): a second connection
    // opening while the first one writes retries for as long as the busy time-out would wait.
    if (scalar(QStringLiteral("PRAGMA journal_mode")).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) ==
        0)
        return;
    for (int attempt = 0;; ++attempt) {
        try {
            exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            return;
        } catch (const DbError &e) {
            const bool busy = e.nativeCode() == QLatin1String("5") || e.nativeCode() == QLatin1String("6");
            if (!busy || attempt >= 150)
                throw;
        }
        QThread::msleep(100);
    }
}

void Database::close()
{
    if (m_connectionName.isEmpty())
        return;
    // Kept statements are freed while their connection still can.
    m_failed.clear();
    m_prepared.clear();
    m_deferred.clear();
    {
        QSqlDatabase d = QSqlDatabase::database(m_connectionName, false);
        if (d.isOpen())
            d.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    m_txDepth = 0;
}

bool Database::isOpen() const
{
    return !m_connectionName.isEmpty() && QSqlDatabase::database(m_connectionName, false).isOpen();
}

const Dialect &Database::dialect() const
{
    static const Dialect sqlite(Engine::SQLite);
    static const Dialect postgres(Engine::PostgreSQL);
    return m_params.engine == Engine::PostgreSQL ? postgres : sqlite;
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void Database::raise(const QSqlError &error, const QString &statement) const
{
    const QString code = error.nativeErrorCode();
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    throw DbError(classifyError(m_params.engine, code), code, text, statement);
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &binds)
{
    // Only statements whose result nobody walks are kept: a caller may still be reading the
    // rows of a SELECT when the same text runs again.
    const QString verb = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    const bool changesRows =
        verb == QLatin1String("INSERT") || verb == QLatin1String("UPDATE") || verb == QLatin1String("DELETE");
    return run(sql, binds, changesRows);
}

QSqlQuery Database::execPrepared(const QString &sql, const QVariantList &binds)
{
    return run(sql, binds, true);
}

QSqlQuery Database::run(const QString &sql, const QVariantList &binds, bool reuse)
{
    if (m_connectionName.isEmpty())
        throw DbError(ErrorKind::Other, QString(), QStringLiteral("database connection is not open"), sql);
    refuseNul(sql, binds);
    reopenIfLost();
    flushDeferred();
    if (binds.isEmpty()) {
        // Unprepared: PostgreSQL cannot prepare commands such as BEGIN, SET or CREATE DATABASE.
        QSqlQuery q(handle());
        if (!q.exec(sql))
            raise(q.lastError(), sql);
        return q;
    }
    constexpr int kMaxPrepared = 200;
    QSqlQuery q;
    const auto kept = reuse ? m_prepared.constFind(sql) : m_prepared.constEnd();
    if (kept != m_prepared.constEnd()) {
        // Deliberately shared: a copy of a QSqlQuery is the same prepared statement.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        q = *kept;
        QT_WARNING_POP
    } else {
        q = QSqlQuery(handle());
        if (!q.prepare(sql))
            raise(q.lastError(), sql);
        if (reuse && m_prepared.size() < kMaxPrepared)
            m_prepared.insert(sql, q);
    }
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    if (!q.exec()) {
        m_prepared.remove(sql);
        // Freeing a failed PostgreSQL statement inside an aborted transaction is refused;
        // keep it until the transaction (or savepoint) has been rolled back.
        if (m_txDepth > 0 && m_params.engine == Engine::PostgreSQL)
            m_failed.append(q);
        raise(q.lastError(), sql);
    }
    return q;
}

void Database::defer(const QString &sql)
{
    if (m_params.engine == Engine::PostgreSQL)
        m_deferred.append(sql);
    else
        run(sql, {}, false);
}

void Database::flushDeferred()
{
    // Qt reports the first statement's outcome; a later one that fails leaves the transaction
    // failed, which the next statement reports.
    if (m_deferred.isEmpty())
        return;
    const QString text = m_deferred.join(QStringLiteral("; "));
    m_deferred.clear();
    QSqlQuery q(handle());
    if (!q.exec(text))
        raise(q.lastError(), text);
}

QVariant Database::scalar(const QString &sql, const QVariantList &binds)
{
    if (binds.isEmpty() && !m_deferred.isEmpty() && m_params.engine == Engine::PostgreSQL)
        return scalarAfterDeferred(sql);
    // The value is read before anything else can run, so the statement can stay prepared.
    QSqlQuery q = run(sql, binds, true);
    QVariant value;
    if (q.next())
        value = q.value(0);
    q.finish();
    return value;
}

PGconn *postgresConnection(const QSqlDatabase &db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn *const *>(h.constData());
}

sqlite3 *sqliteConnection(const QSqlDatabase &db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

namespace {

QVariant postgresValue(const PGresult *res)
{
    if (PQntuples(res) < 1 || PQnfields(res) < 1 || PQgetisnull(res, 0, 0))
        return {};
    const QString text = QString::fromUtf8(PQgetvalue(res, 0, 0));
    switch (PQftype(res, 0)) { // type oids of pg_type
    case 16:
        return text == QLatin1String("t");
    case 20:
    case 21:
    case 23:
        return text.toLongLong();
    case 700:
    case 701:
    case 1700:
        return text.toDouble();
    default:
        return text;
    }
}

} // namespace

QVariant Database::scalarAfterDeferred(const QString &sql)
{
    // Qt hands back the first result of several statements; libpq's PQexec the last, so what
    // waited and the query share one round trip, the query still seeing what the lock waited for.
    reopenIfLost();
    PGconn *conn = postgresConnection(handle());
    if (!conn) {
        flushDeferred();
        return scalar(sql);
    }
    refuseNul(sql, {});
    const QByteArray text = (m_deferred.join(QStringLiteral("; ")) + QStringLiteral("; ") + sql).toUtf8();
    m_deferred.clear();
    PGresult *res = PQexec(conn, text.constData());
    if (PQresultStatus(res) != PGRES_TUPLES_OK) {
        const QString code = QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE));
        const QString message = QString::fromUtf8(PQresultErrorMessage(res)).trimmed();
        PQclear(res);
        throw DbError(classifyError(m_params.engine, code), code, message, sql);
    }
    const QVariant value = postgresValue(res);
    PQclear(res);
    return value;
}

void Database::reopenIfLost()
{
    // Only where nothing of a transaction has reached the server yet: its work on the old
    // connection is gone, and carrying on in a new one would store half of it.
    if (m_params.engine != Engine::PostgreSQL || m_reopening ||
        (m_txDepth > 0 && (m_deferred.isEmpty() || m_deferred.first() != dialect().beginWrite())))
        return;
    QSqlDatabase d = handle();
    if (d.isOpen()) {
        PGconn *conn = postgresConnection(d);
        if (!conn)
            return;
        // Reading what waits on the idle connection is how libpq learns that the server closed
        // it: a first read takes the server's farewell message, the next one its end of stream.
        bool alive = true;
        for (int read = 0; read < 2 && alive; ++read)
            alive = PQconsumeInput(conn) == 1 && PQstatus(conn) == CONNECTION_OK;
        if (alive)
            return;
    }
    reopen();
}

void Database::execScript(const QString &script)
{
    // Statements end with ";" at a line end; lines starting with "--" are comments.
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1String("--")) || (t.isEmpty() && current.isEmpty()))
            continue;
        current += line + QLatin1Char('\n');
        if (t.endsWith(QLatin1Char(';'))) {
            QString stmt = current.trimmed();
            stmt.chop(1);
            if (!stmt.trimmed().isEmpty())
                exec(stmt);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        exec(current);
}

bool Database::tableExists(const QString &table)
{
    if (m_params.engine == Engine::PostgreSQL)
        return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                     "WHERE table_schema = current_schema() AND table_name = ?"),
                      {table.toLower()})
                   .toInt() > 0;
    return scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = ?"),
                  {table.toLower()})
               .toInt() > 0;
}

} // namespace db

namespace db {

void Database::afterCommit(std::function<void()> done, std::function<void()> undone)
{
    if (m_txDepth == 0) {
        if (done)
            done();
        return;
    }
    m_afterCommit.push_back({m_txDepth, std::move(done), std::move(undone)});
}

} // namespace db
