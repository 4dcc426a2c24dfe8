#pragma once
// Numbered schema migrations and the version table "SchemaVersion".
//
// Migrations are SQL files compiled into Qt resources under ":/migrations/" (any subfolder),
// named "<version>_<name>.sql"; a per-engine variant "<version>_<name>.sqlite.sql" or
// "<version>_<name>.postgresql.sql" replaces the common file on that engine. Scripts may use
// the tokens of Dialect::expandTokens. Statements end with ";" at the end of a line.
// Versions are unique integers; every version not yet recorded is applied in ascending order,
// each in its own transaction. Convention: subsystem number x 1000 + n (foundation 2001...).
// A folder adds its files with qt_add_resources(<target> <name> PREFIX /migrations/<area> ...).

#include "platform/db/Database.h"
#include <QList>
#include <functional>

namespace db {

struct Migration
{
    int version = 0;
    QString name;
    QString sql;                          // already chosen for the engine
    std::function<void(Database &)> code; // optional step run after sql
};

class Migrations
{
public:
    // Registers a migration written in C++ (runs in the same ordering as the files).
    static void addCode(int version, const QString &name, std::function<void(Database &)> code);

    // All migrations known to this program for the engine, ascending by version.
    static QList<Migration> available(Engine engine, const QString &resourceRoot = QStringLiteral(":/migrations"));

    // Versions recorded in the database (empty when the version table is missing).
    static QList<int> applied(Database &database);
    // The highest version this program knows.
    static int latestVersion(Engine engine);

    // Applies every missing migration; returns how many ran. Throws DbError on failure (the
    // failing migration is rolled back whole; earlier ones stay). Throws std::runtime_error
    // when the database holds a version newer than this program knows. Safe when several
    // connections migrate one database at once: a lock orders them and each migration runs once.
    // afterEach, when given, runs after each migration has committed.
    static int migrate(Database &database, const std::function<void(const Migration &)> &afterEach = {});
    // migrate() limited to the listed versions: the schema as it stood at an earlier version of
    // the program (every listed version must be known; throws std::runtime_error otherwise).
    static int migrateOnly(Database &database, const QList<int> &versions);

private:
    static int run(Database &database, const QList<int> *only, const std::function<void(const Migration &)> &afterEach);
};

} // namespace db
