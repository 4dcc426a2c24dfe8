#pragma once
// Table Log, the audit log: writing a row (on any connection: TLib::SetLog uses the program's,
// the services their own transaction), the viewers' queries and the guarded purge. Every typed
// value is bound; date parts are compared as numbers on both engines (the columns hold
// zero-padded texts).

#include "foundation/core/data/ListQuery.h"
#include "foundation/text/FoundationNamespace.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

namespace db {
class Database;
class BatchInsert;
} // namespace db

namespace foundation {

namespace LogData {

// One audit row: what was done, to which record, from which screen and action.
struct LogEntry
{
    QString Work;
    QString Cmnt;
    QString TableName;
    QString TableIdName;
    qint64 TableIdValue = 0;
    QString FormName;
    QString ActionName;
};

// True when an audit row may be written now: a user is logged in and has a display name.
bool canWrite();

// Inserts one Log row with the session's date, time, computer and user; LogId is maximum plus
// one, taken in the insert's transaction (retried on a collision). Does nothing when
// !canWrite(). Texts are cut to their columns.
void write(db::Database &database, const LogEntry &entry);
// The same row for work the program does by itself (start-up services): written also while
// nobody is logged in, then with UserId 0 and the display name as it stands (blank before the
// first login).
void writeUnattended(db::Database &database, const LogEntry &entry);

// Many unattended rows written by one transaction (a service's run): the table's lock is taken
// and the maximum read once, and each row takes the next key. Construct it inside the open
// transaction; the lock is held until that transaction ends.
class Batch
{
public:
    explicit Batch(db::Database &database);
    ~Batch();
    void write(const LogEntry &entry);
    void flush(); // stores what was written; before the transaction commits

private:
    std::unique_ptr<db::BatchInsert> m_rows;
    qint64 m_next = 0;
};

// ---- viewers ---------------------------------------------------------------------------------

// Users for the viewers' user combos: (UserId, Name + " " + Family), ordered by Family.
QList<QPair<qint64, QString>> Users();

// Today's rows of the live view; userId -1 means every user. The grid puts the newest first.
// Columns: LogId, Time, PCName, UserId, Karbar, Work, Cmnt.
ListQuery Today(int year, int month, int day, qint64 userId);

struct Filter
{
    QString year; // empty: no date condition at all, and the other filters are ignored
    int month = 1;
    QString day; // empty: any day
    bool byUser = false;
    qint64 userId = 0;
    QString work; // "contains", empty: any
    QString cmnt; // "contains", empty: any
};

// The filtered view. Columns: LogId, date ("yyyy/mm/dd"), Time, Karbar, PCName, UserId, Work, Cmnt.
ListQuery Search(const Filter &filter);

// The rows of one record, newest first, each as "Work|Karbar|yyyy/mm/dd|Time|PCName".
// Empty when any input is empty or the key is not a number.
QStringList recordHistory(const QString &tableName, const QString &tableIdName, const QString &tableIdValue);

// Deletes every Log row and, in the same transaction, writes one row that records the purge,
// the user and how many rows went. Returns that number.
qint64 deleteAll(const QString &formName, const QString &actionName);

// The texts of the purge's own Log row.
QString purgeWork();
QString purgeComment(qint64 count);

} // namespace LogData

} // namespace foundation
