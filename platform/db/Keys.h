#pragma once
// "Maximum plus one" keys that survive two writers: the key is taken inside the insert's
// transaction and a unique-key collision is retried with a fresh key.

#include "platform/db/Database.h"
#include <functional>

namespace db {

// MAX(keyField)+1 of table (optionally restricted by `where`, an SQL condition written by the
// program with "?" placeholders for `binds`); 1 when no row matches.
qint64 maxPlusOne(Database &database, const QString &keyField, const QString &table,
                  const QString &where = {}, const QVariantList &binds = {});

// Runs insert(key) with key = maxPlusOne(...) in a transaction (a savepoint when one is already
// open); on a unique-key collision takes a fresh key and tries again (up to `attempts` times).
// Returns the key that was stored. Other errors are thrown unchanged.
qint64 insertWithNewKey(Database &database, const QString &keyField, const QString &table,
                        const std::function<void(qint64 key)> &insert, const QString &where = {},
                        const QVariantList &binds = {}, int attempts = 50);

} // namespace db
