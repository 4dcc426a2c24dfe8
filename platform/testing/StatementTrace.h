#pragma once
// The statements a piece of work runs on a SQLite connection, as SQLite expands them (bound values
// written in): lets tests and benchmarks see what a screen or list asks of the database.

#include <QSqlDatabase>
#include <QStringList>

#include <functional>

// Runs `work`; on a PostgreSQL connection the list comes back empty.
QStringList tracedStatements(const QSqlDatabase &connection, const std::function<void()> &work);
