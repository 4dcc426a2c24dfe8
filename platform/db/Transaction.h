#pragma once
// RAII transaction: rolls back in the destructor unless commit() was called. A guard opened
// while another is open on the same connection becomes a savepoint, so a nested failure can
// be undone (and retried) without losing the outer transaction.

#include <QString>

namespace db {

class Database;

class Transaction
{
public:
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();   // throws DbError when the commit fails
    void rollback(); // explicit early rollback; the destructor then does nothing
    bool isNested() const { return m_level > 1; }
    // Takes the application lock `key` for the rest of the outermost transaction (PostgreSQL);
    // a no-op on SQLite, whose write transaction is already exclusive.
    void lock(qint64 key);
    // lock() shared with the other holders of `key`; waits only while someone holds it whole.
    void lockShared(qint64 key);

private:
    Database &m_db;
    int m_level = 0;
    bool m_done = false;
    QString savepointName() const;
    void undoHooks();
};

} // namespace db
