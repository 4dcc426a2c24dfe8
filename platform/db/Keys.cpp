#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"

#include <QRandomGenerator>
#include <QThread>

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
    return maximum.toLongLong() + 1;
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
