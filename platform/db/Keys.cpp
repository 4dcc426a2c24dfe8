#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"

#include <QRandomGenerator>
#include <QThread>
#include <limits>

namespace db {

QString maxKeyStatement(const QString &keyField, const QString &table, const QString &where)
{
    requireIdentifier(keyField);
    requireIdentifier(table);
    QString sql = QStringLiteral("SELECT MAX(") + keyField + QStringLiteral(") AS MaxKeyField FROM ") + table;
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral("\nWHERE ") + where;
    return sql;
}

qint64 nextKeyAfter(const QVariant &maximum)
{
    if (!maximum.isValid() || maximum.isNull())
        return 1;
    const qint64 max = maximum.toLongLong();
    // Past the top a key would wrap to the most negative number and be stored as if new.
    if (max == std::numeric_limits<qint64>::max())
        throw DbError(ErrorKind::Other, QString(),
                      QStringLiteral("کلید جدید از بیشینه عدد 64 بیتی (%1) بیشتر می شود").arg(max));
    return max + 1;
}

qint64 tableLockKey(const QString &table)
{
    // FNV-1a of the lower-case name: the same number on every workstation and program version.
    quint32 h = 2166136261u;
    for (const char c : table.toLower().toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    // The high word keeps these apart from the program's other application locks.
    return (qint64(0x4b455953) << 32) | h;
}

qint64 maxPlusOne(Database &database, const QString &keyField, const QString &table, const QString &where,
                  const QVariantList &binds)
{
    return nextKeyAfter(database.scalar(maxKeyStatement(keyField, table, where), binds));
}

namespace {

// True when a row of `table` holds `key`; read in a statement of its own, so on PostgreSQL it
// sees what others committed up to now.
bool keyStored(Database &database, const QString &keyField, const QString &table, qint64 key)
{
    return database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, keyField), {key})
               .toLongLong() > 0;
}

// How many numbers above the maximum a writer tries before it waits for the table's lock whole.
constexpr int kFreeKeysTried = 64;

// PostgreSQL: the first number above the table's maximum that no other open transaction holds,
// now held by this one until it ends (an application lock of the table's own space on the
// number); empty when every one tried is held.
QVariant firstFreeKey(Database &database, const QString &keyField, const QString &table)
{
    // No row at all when the numbers tried would pass the largest 64-bit number.
    const QString pick = QStringLiteral("WITH m AS (SELECT top FROM (SELECT COALESCE(MAX(%1), 0) AS top FROM %2) t "
                                        "WHERE top <= 9223372036854775807 - %3) "
                                        "SELECT k FROM m, generate_series(m.top + 1, m.top + %3) AS k "
                                        "WHERE pg_try_advisory_xact_lock(?, CAST(MOD(k, 2147483648) AS INTEGER)) "
                                        "LIMIT 1")
                             .arg(keyField, table)
                             .arg(kFreeKeysTried);
    // The two-number locks are a space of their own, apart from the program's one-number locks.
    const QVariant space = qint32(quint32(tableLockKey(table)));
    for (int tries = 0; tries < kFreeKeysTried; ++tries) {
        const QVariant key = database.scalar(pick, {space});
        if (!key.isValid() || key.isNull())
            return {};
        // The maximum was read before the number was locked: a writer that held it may have
        // committed it in between. Read after the lock, a stored number is seen.
        if (!keyStored(database, keyField, table, key.toLongLong()))
            return key;
    }
    return {};
}

} // namespace

qint64 insertWithNewKey(Database &database, const QString &keyField, const QString &table,
                        const std::function<void(qint64)> &insert, const QString &where, const QVariantList &binds,
                        int attempts)
{
    requireIdentifier(keyField);
    requireIdentifier(table);
    const bool freeKeys = database.engine() == Engine::PostgreSQL && where.trimmed().isEmpty();
    for (int attempt = 1;; ++attempt) {
        Transaction tx(database);
        qint64 key = 0;
        try {
            // Writers of single rows hold the table shared and each its own number, so none waits
            // for another's commit; a range's writer holds the table whole. Keys counted within a
            // part of the table are taken in turns, so each part stays numbered without gaps. The
            // retry below is only a guard for writers that do neither.
            if (freeKeys) {
                tx.lockShared(tableLockKey(table));
                const QVariant free = firstFreeKey(database, keyField, table);
                if (!free.isValid() || free.isNull()) {
                    // A maximum at the top of the numbers is refused in the program's words;
                    // otherwise every number tried is held by an open transaction: look again shortly.
                    maxPlusOne(database, keyField, table);
                    if (attempt >= attempts)
                        throw DbError(ErrorKind::Other, QString(),
                                      QStringLiteral("no free key in %1 after %2 attempts").arg(table).arg(attempt));
                    tx.rollback();
                    QThread::msleep(QRandomGenerator::global()->bounded(1, 2 + 3 * attempt));
                    continue;
                }
                key = free.toLongLong();
            } else {
                tx.lock(tableLockKey(table));
                key = maxPlusOne(database, keyField, table, where, binds);
            }
            insert(key);
            tx.commit();
            return key;
        } catch (const DbError &e) {
            if (e.kind() != ErrorKind::UniqueViolation || attempt >= attempts)
                throw;
            tx.rollback();
            // Retry only when the key itself was taken (another workstation stored it first;
            // its row is visible to the next statement, so a fresh maximum gives a free key).
            // A duplicate in another unique column is the caller's error.
            if (!keyStored(database, keyField, table, key))
                throw;
            // A writer that just lost tends to lose again to the same rival, who restarts
            // sooner; a short random pause breaks the rhythm.
            QThread::msleep(QRandomGenerator::global()->bounded(1, 2 + 3 * attempt));
        }
    }
}

} // namespace db
