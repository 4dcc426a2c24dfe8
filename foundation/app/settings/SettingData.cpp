#include "foundation/app/settings/SettingData.h"

#include "foundation/core/data/ConnectionForm.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace SettingData {

QHash<QString, QString> values()
{
    QHash<QString, QString> out;
    QSqlQuery q = SQLConn().exec(QStringLiteral("SELECT SettingName, SettingValue FROM Setting"));
    while (q.next())
        out.insert(q.value(0).toString(), q.value(1).toString());
    return out;
}

void store(const QList<Row> &rows)
{
    db::Database &d = SQLConn();
    db::Transaction t(d);
    for (const Row &r : rows) {
        const QSqlQuery q =
            d.exec(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = ?"), {r.second, r.first});
        if (q.numRowsAffected() == 0)
            d.exec(QStringLiteral("INSERT INTO Setting (SettingName, SettingValue) VALUES (?, ?)"),
                   {r.first, r.second});
    }
    t.commit();
}

bool folderExists(qint64 folderId)
{
    return SQLConn().scalar(QStringLiteral("SELECT COUNT(*) FROM Folder WHERE FolderId = ?"), {folderId}).toInt() > 0;
}

} // namespace SettingData
