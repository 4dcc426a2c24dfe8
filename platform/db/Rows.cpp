#include "platform/db/Rows.h"

#include <QStringList>

namespace db {

void insertRow(Database &database, const QString &table, const QVariantMap &columns)
{
    requireIdentifier(table);
    QStringList names, marks;
    QVariantList binds;
    for (auto i = columns.cbegin(); i != columns.cend(); ++i) {
        requireIdentifier(i.key());
        names << i.key();
        marks << QStringLiteral("?");
        binds << i.value();
    }
    database.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                      QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                  binds);
}

} // namespace db
