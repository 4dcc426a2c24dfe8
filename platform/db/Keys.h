#pragma once
// "Maximum plus one" keys that survive several writers: the key is taken inside the insert's
// transaction, and a unique-key collision is retried with a fresh key. On PostgreSQL writers of
// single rows do not take turns: each takes the first number above the table's maximum that no
// other open transaction holds, and holds it to its end; a writer reserving a range of keys
// holds the table's lock whole (Transaction::lock(tableLockKey(table))), so single writers wait
// for it and it for them. SQLite's write transactions take turns anyway.

#include "platform/db/Database.h"
#include <functional>

namespace db {

// MAX(keyField)+1 of table (optionally restricted by `where`, an SQL condition written by the
// program with "?" placeholders for `binds`); 1 when no row matches.
qint64 maxPlusOne(Database &database, const QString &keyField, const QString &table, const QString &where = {},
                  const QVariantList &binds = {});

// The statement maxPlusOne runs (identifiers checked, std::invalid_argument otherwise), for
// connections that are not a db::Database; its one column is the maximum, NULL for no row.
QString maxKeyStatement(const QString &keyField, const QString &table, const QString &where = {});
// maximum + 1 of maxKeyStatement's answer; 1 when it is NULL or missing. Throws DbError when
// the maximum is already the largest 64-bit number.
qint64 nextKeyAfter(const QVariant &maximum);
// The application lock that orders the writers of one table (Transaction::lock).
qint64 tableLockKey(const QString &table);

// Runs insert(key) with key = maxPlusOne(...) in a transaction (a savepoint when one is already
// open); on a unique-key collision takes a fresh key and tries again (up to `attempts` times).
// Returns the key that was stored. Other errors are thrown unchanged. PostgreSQL: without `where`
// the key skips numbers other open transactions hold (see above) and the table's lock is held
// shared; with `where` (keys counted within a part of the table) the lock is held whole. Either
// lasts until the outermost transaction ends.
qint64 insertWithNewKey(Database &database, const QString &keyField, const QString &table,
                        const std::function<void(qint64 key)> &insert, const QString &where = {},
                        const QVariantList &binds = {}, int attempts = 50);

} // namespace db
