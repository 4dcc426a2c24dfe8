/*
 * Gives a test a named Qt connection to an empty database and takes both away again. open()
 * chooses the engine and comes first, since close() and blobType() follow that choice. On
 * PostgreSQL a short-lived admin connection creates the database and another drops it. Queries and
 * database handles a test made must be gone before close(), because Qt expects no users of a
 * connection it removes.
 */
#pragma once

// A throwaway database for grid tests: a SQLite file in a temporary folder,
// or a fresh PostgreSQL database when VELNORA_TEST_PG names a server
// ("host=..;port=..;user=..") with the collation of the Persian order.

#include "platform/db/TextOrder.h"
#include "platform/testing/ScratchDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

class TestSqlDb
{
public:
    static bool postgresAvailable() { return TestEngines::postgresAvailable(); }

    // Opens the database; the connection name is connection().
    bool open(bool postgres)
    {
        m_postgres = postgres;
        // The name is fixed for each engine, so two objects open on the same engine would replace
        // each other's connection.
        m_connection = QStringLiteral("grid_test_") + (postgres ? QStringLiteral("pg") : QStringLiteral("lite"));
        if (!postgres) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
            db.setDatabaseName(m_dir.filePath(QStringLiteral("grid.db")));
            return db.open();
        }
        m_dbName = TestEngines::uniqueName(QStringLiteral("vgrid"));
        {
            // The block ends the lives of the query and the handle before removeDatabase, which
            // must find the connection unused.
            QSqlDatabase admin = pg(QStringLiteral("grid_test_admin"), QStringLiteral("postgres"));
            if (!admin.open())
                return false;
            QSqlQuery q(admin);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_dbName);
            if (!q.exec(QStringLiteral("CREATE DATABASE ") + m_dbName))
                return false;
        }
        QSqlDatabase::removeDatabase(QStringLiteral("grid_test_admin"));
        QSqlDatabase db = pg(m_connection, m_dbName);
        if (!db.open())
            return false;
        // The collation the program's databases have, which lists order text by.
        for (const QString &sql : db::textOrderStatements(db::Engine::PostgreSQL))
            if (!QSqlQuery(db).exec(sql))
                return false;
        return true;
    }

    void close()
    {
        // With false the look-up does not open the connection just to close it, and the temporary
        // handle is gone before the removal below.
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
        if (m_postgres) {
            {
                // PostgreSQL refuses to drop a database that has sessions, so the test's
                // connection is closed first and the drop runs from the "postgres" database.
                QSqlDatabase admin = pg(QStringLiteral("grid_test_admin"), QStringLiteral("postgres"));
                if (admin.open())
                    QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_dbName);
            }
            QSqlDatabase::removeDatabase(QStringLiteral("grid_test_admin"));
        }
    }

    QString connection() const { return m_connection; }
    bool isPostgres() const { return m_postgres; }
    QString blobType() const { return m_postgres ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"); }

private:
    static QSqlDatabase pg(const QString &connection, const QString &database)
    {
        return TestEngines::addPostgresConnection(connection, database);
    }

    // Deletes its folder when destroyed, so close() has no SQLite file to remove.
    QTemporaryDir m_dir;
    QString m_connection;
    QString m_dbName;
    bool m_postgres = false;
};
