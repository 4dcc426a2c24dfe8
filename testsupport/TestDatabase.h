#pragma once
// A fresh database with schema and seed for tests: a temporary SQLite file, or a uniquely
// named PostgreSQL database when VELNORA_TEST_PG names a server ("host=...;port=...;user=...").
// Installed as the program's connection (ConnectionForm().SQLConn), so TLib works on it.
// Each TestDatabase copies a migrated template (the SQLite file, or PostgreSQL's CREATE DATABASE
// ... TEMPLATE): the suite run's, made once per folder and engine (SuiteTemplates.h), or else
// one migrated on first use in the test process.
//
// Cases on each engine: in a `_data()` function call addEngineColumn() then addEngineRows()
// (or QTest::addColumn<QString>("engine") and one row per availableEngines()); in the test
// call `TestDatabase tdb(engineFromData());` or `QFETCH(QString, engine); TestDatabase tdb(engine);`.

#include "platform/db/Database.h"
#include "platform/testing/ScratchDatabase.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class TestDatabase : public TestEngines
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

    // Makes the migrated template's copy that `to` names: the SQLite file, or the PostgreSQL
    // database on the server of VELNORA_TEST_PG. Throws on failure.
    static void copyTemplate(const db::ConnectionParams &to);

    // The first user's password in test databases (UserName "admin", UserId -1).
    static QString firstUserPassword();
    // Passwords::hashPassword(plain), computed once per process for each password: the slow
    // hash is what the login checks, not what a fixture needs to repeat.
    static QString passwordHash(const QString &plain);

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
