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

qint64 insertWithNewKey(Database &database, const QString &keyField, const QString &table,
                        const std::function<void(qint64)> &insert, const QString &where, const QVariantList &binds,
                        int attempts)
{
    for (int attempt = 1;; ++attempt) {
        Transaction tx(database);
        qint64 key = 0;
        try {
            // Writers of one table take turns between reading the maximum and committing, so
            // none of them collides; the retry below is only a guard for writers that do not.
            tx.lock(tableLockKey(table));
            key = maxPlusOne(database, keyField, table, where, binds);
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
            const QVariant taken = database.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                                                       QStringLiteral(" WHERE ") + keyField + QStringLiteral(" = ?"),
                                                   {key});
            if (taken.toLongLong() == 0)
                throw;
            // A writer that just lost tends to lose again to the same rival, who restarts
            // sooner; a short random pause breaks the rhythm.
            QThread::msleep(QRandomGenerator::global()->bounded(1, 2 + 3 * attempt));
        }
    }
}

} // namespace db
