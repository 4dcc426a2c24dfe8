#pragma once
// The maintenance database of the PostgreSQL test server, through one connection per thread
// that stays open: every new server connection costs a process on the server, and the tests
// create and drop databases by the hundred.

class QString;

namespace db {
class Database;
}

struct PostgresAdmin
{
    // This thread's connection to the server's database "postgres", opened on first use; needs
    // a QCoreApplication. One the server has closed is opened again by its next statement.
    // Throws db::DbError.
    static db::Database &connection();
    // Runs `sql` (no binds) on that connection (without an application, on one of its own).
    // Throws db::DbError. A statement that failed for a lost connection is tried once more: the
    // first statement after the server ended the connection can fail before that is found out,
    // and the next one opens it again.
    static void exec(const QString &sql);
    // Closes this thread's connection; the next connection() opens it again.
    static void close();
};
