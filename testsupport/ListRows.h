#pragma once
// The rows of a list's query, in key order or the order given, each as its columns by lower-case
// name (PostgreSQL answers in lower case).

#include "foundation/core/data/ListQuery.h"
#include "platform/db/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace foundation;

inline QList<QVariantMap> listRows(db::Database &d, const ListQuery &query, const QString &order = {})
{
    QSqlQuery q(d.handle());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT * FROM (%1) r ORDER BY %2")
                       .arg(query.sql, order.isEmpty() ? query.keyField : order)))
        qFatal("%s", qPrintable(q.lastError().text()));
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        for (int c = 0; c < q.record().count(); ++c)
            row.insert(q.record().fieldName(c).toLower(), q.value(c));
        rows.append(row);
    }
    return rows;
}
