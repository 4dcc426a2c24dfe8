#pragma once
// The drivers' own connection handles behind a Qt connection, for what Qt SQL does not offer
// (COPY, SQLite's connection settings). Null when the connection is of the other engine.

#include <QSqlDatabase>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace db {

PGconn *postgresConnection(const QSqlDatabase &db);
sqlite3 *sqliteConnection(const QSqlDatabase &db);

} // namespace db
