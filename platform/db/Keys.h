#pragma once
// "Maximum plus one" keys that survive several writers: the key is taken inside the insert's
// transaction under a per-table lock, and a unique-key collision is retried with a fresh key.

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
// open) holding the table's lock until the outermost transaction ends; on a unique-key collision takes a fresh key and
// tries again (up to `attempts` times). Returns the key that was stored. Other errors are thrown unchanged.
qint64 insertWithNewKey(Database &database, const QString &keyField, const QString &table,
                        const std::function<void(qint64 key)> &insert, const QString &where = {},
                        const QVariantList &binds = {}, int attempts = 50);

} // namespace db
