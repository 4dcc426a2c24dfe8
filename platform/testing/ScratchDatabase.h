#pragma once
// Empty databases for tests on each engine: a temporary SQLite file, or a uniquely named
// PostgreSQL database on the server VELNORA_TEST_PG names ("host=...;port=...;user=..."),
// dropped again by the destructor. Tests create their own tables in it.
//
// Cases on each engine: in a `_data()` function call addEngineColumn() then addEngineRows(); in
// the test `QFETCH(QString, engine); ScratchDatabase sdb(engine);`.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QSqlDatabase;

// The engines of a test run and the PostgreSQL server's parameters.
struct TestEngines
{
    // Always "SQLite", and "PostgreSQL" when VELNORA_TEST_PG is set.
    static QStringList availableEngines();
    static bool postgresAvailable();
    static bool isPostgres(const QString &engine);
    // Parses VELNORA_TEST_PG into connection parameters (database name left empty).
    static db::ConnectionParams postgresServer();
    // The same server's maintenance database "postgres" (to create or drop test databases).
    static db::ConnectionParams postgresAdmin();
    // A Qt SQL connection named `connection` to `database` on that server, not yet open.
    static QSqlDatabase addPostgresConnection(const QString &connection, const QString &database);
    // Drops the PostgreSQL database `name` when present, ending its connections. Throws DbError.
    static void dropPostgres(const QString &name);
    // A database name no other test process uses at the same time: prefix_pid_counter_random.
    static QString uniqueName(const QString &prefix);

    // For `_data()` tables: the column "engine" and one row per available engine.
    static void addEngineColumn();
    static void addEngineRows(const QString &prefix = {});
};

class ScratchDatabase : public TestEngines
{
public:
    // engine: "SQLite" or "PostgreSQL". On failure isValid() is false and error() says why.
    explicit ScratchDatabase(const QString &engine = QStringLiteral("SQLite"));
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;

    db::Database &db() { return m_db; }
    const db::ConnectionParams &params() const { return m_params; }
    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    // A second connection to the same database, opened in the calling thread. The caller owns it.
    std::unique_ptr<db::Database> openAnother() const;

private:
    db::Database m_db;
    db::ConnectionParams m_params;
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_valid = false;
    QString m_error;
};
