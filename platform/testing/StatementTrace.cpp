/*
 * Installs a SQLite statement callback for the duration of the given work, and appends each
 * statement's text to a list as it starts.
 */
#include "platform/testing/StatementTrace.h"

#include "platform/db/NativeHandle.h"

QStringList tracedStatements(const QSqlDatabase &connection, const std::function<void()> &work)
{
    QStringList statements;
    sqlite3 *handle = db::sqliteConnection(connection);
    if (!handle) {
        work();
        return statements;
    }
    sqlite3_trace_v2(
        handle, SQLITE_TRACE_STMT,
        [](unsigned, void *list, void *statement, void *) {
            char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
            static_cast<QStringList *>(list)->append(QString::fromUtf8(sql));
            // The expanded text is allocated by SQLite and has to be released with its own free
            // function.
            sqlite3_free(sql);
            return 0;
        },
        &statements);
    work();
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    return statements;
}
