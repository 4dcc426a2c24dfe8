#pragma once
// A fresh database with schema and seed for tests: a temporary SQLite file, or a uniquely
// named PostgreSQL database when VELNORA_TEST_PG names a server ("host=...;port=...;user=...").
// Installed as the program's connection (ConnectionForm().SQLConn), so TLib works on it.
//
// Cases on each engine: in a `_data()` function call addEngineColumn() then addEngineRows()
// (or QTest::addColumn<QString>("engine") and one row per availableEngines()); in the test
// call `TestDatabase tdb(engineFromData());` or `QFETCH(QString, engine); TestDatabase tdb(engine);`.

#include "platform/db/Database.h"
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class TestDatabase
{
public:
    // engine: "SQLite" or "PostgreSQL". installAsProgram: make it ConnectionForm().SQLConn.
    explicit TestDatabase(const QString &engine = QStringLiteral("SQLite"), bool installAsProgram = true);
    ~TestDatabase(); // closes and drops the database (PostgreSQL) / deletes the file
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    db::Database &db(); // the connection in use
    const db::ConnectionParams &params() const { return m_params; }
    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }

    // A second connection to the same database, opened in the calling thread (for tests of
    // two workstations). The caller owns it.
    std::unique_ptr<db::Database> openAnother() const;

    // Engines available in this run: always "SQLite", and "PostgreSQL" when VELNORA_TEST_PG is set.
    static QStringList availableEngines();
    static bool postgresAvailable();
    // Parses VELNORA_TEST_PG into connection parameters (database name left empty).
    static db::ConnectionParams postgresServer();
    // The same server's maintenance database "postgres" (to create or drop test databases).
    static db::ConnectionParams postgresAdmin();
    // Drops the PostgreSQL database `name` when present, ending its connections. Throws DbError.
    static void dropPostgres(const QString &name);

    // For `_data()` tables: the column "engine" and one row per available engine.
    static void addEngineColumn();
    static void addEngineRows(const QString &prefix = {});

    // The first user's password in test databases (UserName "admin", UserId -1).
    static QString firstUserPassword();

private:
    db::Database m_own;
    db::Database *m_db = nullptr;
    db::ConnectionParams m_params;
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_installed = false;
    bool m_valid = false;
    QString m_error;
};

// Sets a logged-in user on the session (for audit rows): id, names, display name and today.
void loginTestUser(qint64 userId = 1, const QString &today = QStringLiteral("1403/05/10"));
