/*
 * Reads and writes the name and value pairs of table Setting and looks up case files by number.
 * The settings screen loads all pairs with values(), and hands changed ones back to store(), which
 * writes them inside one transaction.
 */
#include "foundation/app/settings/SettingData.h"

#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace foundation {

namespace SettingData {

QHash<QString, QString> values(db::Database &database)
{
    QHash<QString, QString> out;
    QSqlQuery q = database.exec(QStringLiteral("SELECT SettingName, SettingValue FROM Setting"));
    // If a name occurs in two rows, the one read last wins.
    while (q.next())
        out.insert(q.value(0).toString(), q.value(1).toString());
    return out;
}

SaveOutcome store(db::Database &database, const QList<Row> &rows, const QObject *form)
{
    return saveInTransaction(database, form, QString(), [&rows](db::Database &d) {
        for (const Row &r : rows) {
            const QSqlQuery q = d.exec(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = ?"),
                                       {r.second, r.first});
            // No row touched means the name is not there yet, so it is inserted. Note the swapped
            // order of the bound values: the UPDATE takes value then name, the INSERT name then
            // value.
            if (q.numRowsAffected() == 0)
                d.exec(QStringLiteral("INSERT INTO Setting (SettingName, SettingValue) VALUES (?, ?)"),
                       {r.first, r.second});
        }
        return qint64(0);
    });
}

bool folderExists(db::Database &database, qint64 folderId)
{
    return database.scalar(QStringLiteral("SELECT COUNT(*) FROM Folder WHERE FolderId = ?"), {folderId}).toInt() > 0;
}

} // namespace SettingData

} // namespace foundation
