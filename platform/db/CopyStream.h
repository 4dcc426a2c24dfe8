#pragma once
// Rows in bulk without statements built from them: PostgreSQL's COPY of named columns in its
// text format, streamed both ways so that memory does not grow with the table; and the settings
// under which a SQLite connection may look at a database file that came from elsewhere.

#include "platform/db/Database.h"

#include <QByteArrayView>
#include <functional>

namespace db {

// Hands each piece of `COPY table (columns) TO STDOUT` (text format, whole rows, each ending in
// a line feed) to sink. Table and column names must be plain identifiers. Throws DbError.
void copyOut(Database &database, const QString &table, const QStringList &columns,
             const std::function<void(QByteArrayView rows)> &sink);

// `COPY table (columns) FROM STDIN` (text format): the server reads what put() sends as values
// of those columns, never as statements.
class CopyIn
{
public:
    CopyIn(Database &database, const QString &table, const QStringList &columns); // throws DbError
    ~CopyIn();                                                                    // abandons an unfinished copy
    CopyIn(const CopyIn &) = delete;
    CopyIn &operator=(const CopyIn &) = delete;

    void put(QByteArrayView rows); // throws DbError
    void finish();                 // throws DbError with the server's reason (a bad row, a broken key)
    // Ends the copy as failed: the server drops what was sent and fails the transaction.
    void abandon();

private:
    void end(const char *failure);
    Database &m_database;
    bool m_open = false;
};

// SQLite: the defensive flag on (no writes to the schema or to an index's own tables by hand),
// functions and virtual tables untrusted when a schema names them, cell sizes checked on every
// read, no memory mapping. Call before a file from elsewhere is attached or read.
void hardenSqlite(Database &database);

} // namespace db
