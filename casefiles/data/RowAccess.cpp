/*
 * Builds one-row SELECT and UPDATE statements from table and column names given at run time. Names
 * cannot be bound as parameters, so read and update pass them through db::requireIdentifier before
 * joining them into the SQL, while values travel as binds. read leaves running its statement to
 * firstRow, which also takes ready-made SQL; update ends in updateShownRow.
 */
#include "casefiles/data/RowAccess.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/RecordSave.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace casefiles {

namespace RowAccess {

QVariantMap read(db::Database &database, const QString &table, const QString &keyColumn, const QVariant &key,
                 const QStringList &columns)
{
    db::requireIdentifier(table);
    db::requireIdentifier(keyColumn);
    for (const QString &c : columns)
        db::requireIdentifier(c);
    return firstRow(
        database,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns.join(QStringLiteral(", ")), table, keyColumn),
        {key}, columns);
}

QVariantMap firstRow(db::Database &database, const QString &sql, const QVariantList &binds, const QStringList &names)
{
    QSqlQuery q = database.exec(sql, binds);
    // Stays empty when the query gives no record. A record whose columns are all NULL still gets
    // its names as keys, so isEmpty() tells the two apart.
    QVariantMap row;
    if (!q.next())
        return row;
    // A NULL comes back from PostgreSQL as a typed zero: kept as no value.
    for (int i = 0; i < names.size(); ++i)
        row.insert(names.at(i), q.isNull(i) ? QVariant() : q.value(i));
    return row;
}

void update(db::Database &database, const QString &table, const QString &keyColumn, const QVariant &key,
            const QVariantMap &columns)
{
    db::requireIdentifier(table);
    db::requireIdentifier(keyColumn);
    // An empty SET list would be invalid SQL.
    if (columns.isEmpty())
        return;
    QStringList sets;
    QVariantList binds;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        db::requireIdentifier(it.key());
        sets << it.key() + QStringLiteral(" = ?");
        binds << it.value();
    }
    // The WHERE placeholder stands after those of SET, so the key is bound last.
    binds << key;
    updateShownRow(
        database,
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(QStringLiteral(", ")), keyColumn), binds);
}

} // namespace RowAccess

} // namespace casefiles
