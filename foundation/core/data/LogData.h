#pragma once
// The writer of audit rows (table Log), on any connection. TLib::SetLog uses it on the
// program's connection; the services use it inside their own transaction.

#include <QString>

namespace db {
class Database;
}

namespace LogData {

// True when an audit row may be written now: a user is logged in and has a display name.
bool canWrite();

// Inserts one Log row with the session's date, time, computer and user; LogId is maximum plus
// one, taken in the insert's transaction (retried on a collision). Does nothing when
// !canWrite(). Texts are cut to their columns.
void write(db::Database &database, const QString &Work, const QString &Cmnt, const QString &TableName,
           const QString &TableIdName, qint64 TableIdValue, const QString &FormName, const QString &ActionName);

} // namespace LogData
